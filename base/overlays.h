// SPDX-License-Identifier: GPL-3.0-or-later
// Short full-screen effects over whatever scenes are active: the encounter wipe before
// a battle, the screen shake, and the flash that fades a picture out of white.
#pragma once

#include <cstdint>

enum : int32_t { WIPE_LINES = 240, WIPE_FRAMES = 15, WIPE_SHEET_ROW = 19 };

struct EncounterWipe {
    int32_t step = 0;
    int32_t frame = 0;
    int32_t lineLength[WIPE_LINES] = {};
};

struct ScreenShake {
    int32_t frame = 0;
    int32_t duration = 0;  // set by whoever starts the shake
    int32_t offsetX = 0;
    int32_t offsetY = 0;
};

struct FlashOverlay {
    int32_t step = 0;
    double decrement = 0.0;
    double opacity = 0.0;
    int32_t opacityInt = 0;
    int32_t sheetRow = 0;  // vertical offset in the effect sheet, pixels
    int32_t blendMode = 0;
    int32_t frames = 0;
    int32_t newBackgroundY = 0;  // the event runner's picture once the screen is dark
};

struct Overlays {
    EncounterWipe wipe;
    ScreenShake shake;
    FlashOverlay flash;
};
extern Overlays overlays;

// The wipe advances and draws in one call of the draw pass.
void drawEncounterWipe();
void updateScreenShake();
void updateFlash();
void drawFlash();

void startScreenShake(int32_t duration);
void startFlash(int32_t sheetRow, int32_t blendMode, int32_t frames, int32_t newBackgroundY);

// What the overlays need of the game above them: the field and the event runner. The
// scene table installs them with the scenes; a missing hook does nothing (or is false).
struct OverlayHooks {
    bool (*mapHasBattleMusic)() = nullptr;   // the wipe stops the field's music for it
    bool (*scriptOpenedBattle)() = nullptr;  // no field under the wipe of a script's battle
    void (*drawField)() = nullptr;
    void (*setRunnerBackground)(int32_t y) = nullptr;  // the flash's new picture
};
void setOverlayHooks(const OverlayHooks& hooks);

void resetOverlays();
