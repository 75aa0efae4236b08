// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a battle: spoils, the victory count-up, the battle result scene that pays
// gold, skill points and EXP and raises levels, the defeat and the awakening.
#pragma once

#include <cstdint>

#include "data/unit_record.h"

enum : int32_t {
    RESULT_START = 0,
    RESULT_WAIT = 99,
    RESULT_MONEY = 1,
    RESULT_EXP = 2,
    RESULT_LEVELS = 3,
    RESULT_REWARD = 100,
    RESULT_LEAVE = 4,
    ITEM_LETTER = 404,
    LETTER_KILLS = 30,
};

struct ResultState {
    int32_t resultState = RESULT_START;
    int32_t resultTimer = 0;
    int32_t oldGold = 0;
    int32_t oldSkillPoints = 0;
    // The counted-up gold and skill points on the screen; the party's own counters get
    // the spoils in one step when the count has finished.
    int32_t shownGold = 0;
    int32_t shownSkillPoints = 0;
    int32_t oldExp[PARTY_SLOTS] = {};
    int32_t pendingLevel[PARTY_SLOTS] = {};
    int32_t shownLevel[PARTY_SLOTS] = {};
    int32_t levelBaseExp[PARTY_SLOTS] = {};
    int32_t expBarLen[PARTY_SLOTS] = {};
    int32_t shownGrowth[GROWTH_COUNT] = {};
    int32_t eventBattle = 0;  // the battle that ended was an event battle
    int32_t warpRequest = 0;  // the script goes on in the event runner after it
    int32_t letterShown = 0;  // the letter's message window was opened
};
extern ResultState result;

// The level-up view of the character screens, asked for by the result scene: the
// character screens open in `charState` 100 for `levelUpMember` and bring the result
// scene back through levelUpViewClosed().
struct LevelUpRequest {
    int32_t charState = 0;
    int32_t levelUpMember = -1;
};
extern LevelUpRequest levelUpRequest;
void levelUpViewClosed();

void updateBattleResult();
void drawBattleResult();
void resetBattleResult();
