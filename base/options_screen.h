// SPDX-License-Identifier: GPL-3.0-or-later
// The options screen, opened with F1 over any screen: the game pauses under it (no
// update, no play clock, no fade runs; the screens below are still drawn). Rows: the
// keys and controller button of each action, the message speed, running in the
// background, back to the defaults, close. Leaving it writes VESK.ini.
// Also the short on-screen notice after an F12 screenshot.
#pragma once

#include <cstdint>

enum : int {
    OPTION_ROW_SPEED = 8,  // rows 0..7 are the actions (base/options.h)
    OPTION_ROW_BACKGROUND = 9,
    OPTION_ROW_RESET = 10,
    OPTION_ROW_CLOSE = 11,
    OPTION_ROWS = 12,
    OPTION_COLUMN_PAD = 2,  // columns 0, 1: the two keys; 2: the controller button
};
enum : int { CAPTURE_NONE = 0, CAPTURE_KEY = 1, CAPTURE_PAD = 2 };

struct OptionsScreen {
    int32_t open = 0;
    int32_t row = 0;
    int32_t column = 0;
    int32_t capture = CAPTURE_NONE;
    int32_t waitRelease = 0;  // nothing is read until every key and button is up
    int32_t resumeAfterRelease = 0;  // closed: the game resumes once all are up
    int32_t repeatTimer = 0;
    int32_t lastDir = 0;
    int32_t resetShown = 0;  // frames the "back to defaults" line stays
    uint8_t prevKeys[256] = {};
    int32_t prevPadBits = 0;
    int32_t prevPadButtons = 0;
    int32_t shotNoticeFrames = 0;  // the F12 notice
    int32_t shotsSeen = 0;
};
extern OptionsScreen optionsScreen;

// Called first in every dispatched frame: opens the screen on F1 and, while it is open
// (or the keys that closed it are still down), runs it. True = the game is paused this
// frame: the dispatcher only draws the scenes, then drawOptionsScreen.
bool optionsScreenFrame();
void drawOptionsScreen();
// The F12 notice at the top of the screen for two seconds after a screenshot.
void drawScreenshotNotice();

// What a cell of the screen shows (cp932): a key's short name, a button's name.
const char* shortKeyName(int code, char* out, int outBytes);
const char* padButtonLabel(int button);
// Width in pixels of a cp932 text in a font of `size` (full-width cells `size`, others
// size / 2).
int textPixels(const char* text, int size);

void resetOptionsScreen();
