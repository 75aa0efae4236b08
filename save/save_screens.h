// SPDX-License-Identifier: GPL-3.0-or-later
// The save and load screens: the list of the three books of memory with the summary
// of the book under the cursor, and a short result message before going on.
#pragma once

#include <cstdint>

enum : int32_t {
    SLOT_SCREEN_ENTER = 0,
    SLOT_SCREEN_CHOOSING = 1,
    SLOT_SCREEN_WORKING = 2,
    SLOT_SCREEN_DONE = 3,
    SLOT_SCREEN_REFUSED = 4,  // load only
    SLOT_SCREEN_BACK = 3,     // the cursor row of "戻る"
    SLOT_COUNT_SHOWN = 3,
    SAVE_MESSAGE_BYTES = 40,
    LOAD_MESSAGE_BYTES = 60,
};

struct SaveScreenState {
    int32_t saveState = SLOT_SCREEN_ENTER;
    int32_t savingOff = 0;   // another copy of the game holds the saves (checked on entry)
    int32_t slotCursor = 0;  // kept between openings
    int32_t slotCount = SLOT_COUNT_SHOWN;
    int32_t messageTimer = 0;
    char message[SAVE_MESSAGE_BYTES] = {};
};
struct LoadScreenState {
    int32_t loadState = SLOT_SCREEN_ENTER;
    int32_t savingOff = 0;
    int32_t slotCursor = 0;
    int32_t slotCount = SLOT_COUNT_SHOWN;
    int32_t messageTimer = 0;
    char message[LOAD_MESSAGE_BYTES] = {};
};
// Shown under the prompt of both screens while saving is off, and the save screen's
// answer to choosing a book then (cp932 in the built game).
extern const char kSavingOffNotice[];
extern const char kSavingOffMessage[];
// The summary panel of a book whose file is refused, and the save screen's answer when
// the book chosen was saved into by another copy of the game since the list was read.
extern const char kDamagedBookRow[];
extern const char kBookChangedMessage[];

extern SaveScreenState saveScreen;
extern LoadScreenState loadScreen;

void updateSave();
void drawSave();
void updateLoad();
void drawLoad();
void installSaveScenes();
void resetSaveScreens();
