// SPDX-License-Identifier: GPL-3.0-or-later
// The volume screen: three editors (MIDI music, MP3 music, effects) that change a
// volume while a sample plays, and write the settings file when the screen is left.
#pragma once

#include <cstdint>

enum : int32_t { VOLUME_ENTER = 0, VOLUME_MENU = 1, VOLUME_EDIT = 2 };
enum : int32_t { EDITOR_IDLE = 0, EDITOR_START = 1, EDITOR_EDITING = 2 };
enum : int32_t { VOLUME_ROW_MIDI = 0, VOLUME_ROW_MP3 = 1, VOLUME_ROW_SE = 2, VOLUME_ROW_BACK = 3 };

struct VolumeScreenState {
    int32_t step = VOLUME_ENTER;
    int32_t cursor = 0;  // kept between visits
    int32_t editor[3] = {};
    int32_t returnToCamp = 0;  // set by the camp menu when it opens this screen
};
extern VolumeScreenState volumeScreen;

void updateVolume();
void drawVolume();
void resetVolumeScreen();
