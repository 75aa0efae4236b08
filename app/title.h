// SPDX-License-Identifier: GPL-3.0-or-later
// The title menu: a picture with the logo, a pulsing prompt, then three choices:
// a new game, load a saved game, or the volume settings.
#pragma once

#include <cstdint>

enum : int32_t { TITLE_ENTER = 0, TITLE_PROMPT = 1, TITLE_MENU = 2 };
enum : int32_t { TITLE_NEW_GAME = 0, TITLE_LOAD = 1, TITLE_VOLUME = 2 };

struct TitleState {
    int32_t step = TITLE_ENTER;
    int32_t cursor = 0;
    int32_t savingOff = 0;  // 1 while another running copy holds the save directory
};
extern TitleState title;

void updateTitle();
void drawTitle();
// The opening story (event 0, 0) in the event runner, returning to the story select.
void startNewGame();

void resetTitle();
