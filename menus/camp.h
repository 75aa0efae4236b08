// SPDX-License-Identifier: GPL-3.0-or-later
// The camp menu: the hub opened from the field, the world map and the story select.
// It shows the active members with their gauges and the party's counters, and opens
// the item menu, equipment, members, formation, the input-mode switch and the volumes.
#pragma once

#include <cstdint>

#include "data/unit_record.h"

enum : int32_t {
    CAMP_ITEMS = 0,
    CAMP_EQUIPMENT = 1,
    CAMP_MEMBERS = 2,
    CAMP_FORMATION = 3,
    CAMP_INPUT_MODE = 4,
    CAMP_VOLUME = 5,
    CAMP_LAST_COMMAND = 5,
    CAMP_ROWS_SHOWN = 7,
    CAMP_HP_GAUGE = 60,
    CAMP_SP_GAUGE = 52,
    CAMP_EXP_GAUGE = 156,
    CHAR_TAB_STATUS = 0,
    CHAR_TAB_EQUIPMENT = 3,
};

struct CampState {
    int32_t campState = 0;                    // 0 entry, 1 running
    int32_t campCursor = 0;                   // kept between visits
    int32_t campGauges[ROSTER_SIZE][3] = {};  // HP, SP, EXP lengths in pixels
    int32_t campReturnScene = -1;
    int32_t returnMidi = -1;  // music stopped for the volume screen
    int32_t returnMp3 = -1;
    int32_t charTab = CHAR_TAB_STATUS;  // the tab the character screens open on
};
extern CampState camp;

// width / (maximum / current) in floating point, truncated, at most width; 0 for 0.
int32_t gaugeLength(int32_t maximum, int32_t current, int32_t width);

void updateCamp();
void drawCamp();
void resetCamp();
