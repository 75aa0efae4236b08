// SPDX-License-Identifier: GPL-3.0-or-later
// Character creation (SCENE_CREATE): the player designs one extra company member on a
// sequence of pages (portrait, race, name, title, a roll of four point pools and their
// distribution over stats, growth chances, element affinities and technique caps) and
// registers it. The pages edit the working copy of template 80; cancel steps back one
// page.
#pragma once

#include <cstdint>

#include "data/unit_record.h"

enum : int32_t {
    CREATE_ENTER = 0,
    CREATE_FADE_IN = 1,
    CREATE_FACE = 2,
    CREATE_RACE = 3,
    CREATE_NAME = 4,
    CREATE_TITLE = 5,
    CREATE_ROLL = 7,
    CREATE_STATS = 8,
    CREATE_GROWTH = 9,
    CREATE_ATTRIBUTES = 10,
    CREATE_SKILLS = 11,
    CREATE_REGISTER = 12,
};

enum : int32_t {
    CREATE_FACE_TOP = 5696,  // face sheet y of the first of the four portraits
    CREATE_FACE_COUNT = 4,
    NAME_INPUT_BYTES = 20,
    TITLE_INPUT_BYTES = 16,
    CREATE_SKILL_COUNT = SKILL_WORDS,  // techniques 0..36 carry a cap of their own
    CREATE_SKILL_ROWS = 12,
    CREATE_CAP_MAX = 9,
    TEXT_CREATE_REGISTER = 287,
    TEXT_CREATE_CONFIRM = 288,
    MP3_CREATE = 3,
};

struct CreationState {
    int32_t createPage = CREATE_ENTER;
    int32_t createSubstate = 0;
    int32_t faceCursor = 0;
    int32_t raceCursor = 0;
    int32_t statCursor = 0;
    int32_t growthCursor = 0;
    int32_t attributeCursor = 0;
    int32_t skillIndex = 0;
    int32_t skillScroll = 0;
    int32_t textInput = -1;  // kit text-input handle, -1 = none
    char enteredText[UNIT_NAME_BYTES] = {};
    int32_t statusPool = 0;
    int32_t growthPool = 0;
    int32_t attributePool = 0;
    int32_t skillPool = 0;
    // The game's working copy of template 80: created members are copied from here.
    UnitRecord createTemplate = {};
};
extern CreationState creation;

// Copies at most `maxBytes` bytes of cp932 text, never splitting a two-byte character,
// and terminates `out` (which holds maxBytes + 1).
void copyCp932(char* out, const char* text, int maxBytes);
// Template 80 before distributing: minimal stats, no growth, weak affinities, no caps.
void resetCreateTemplate(UnitRecord& t);
// The four pools, rolled anew.
void rollCreatePools();

void updateCreation();
void drawCreation();
void resetCreation();
