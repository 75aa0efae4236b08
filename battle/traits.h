// SPDX-License-Identifier: GPL-3.0-or-later
// Traits in battle: the dark matter the 蓄積 command gathers, the effects that traits
// lay on the field or on slots with their timers, and learning a trait in battle.
// The effect timers are runtime words of the trait rows; the trait table itself is
// constant, so they live here, one set per trait row.
#pragma once

#include <cstdint>

#include "data/encounters.h"
#include "data/unit_record.h"

enum : int32_t {
    BATTLE_TRAIT_ROWS = 74,
    LEARNABLE_TRAITS = 37,  // rows 0..36 form the trees
    TRAIT_FIRE_BOOST = 0,
    TRAIT_FROZEN = 5,
    TRAIT_REFLECTION = 6,
    TRAIT_STAGNATION = 7,
    TRAIT_INSIGHT = 8,
    TRAIT_TIME_STOP = 9,
    TRAIT_NULL_SKY = 12,
    TRAIT_RISEN_EARTH = 16,
    TRAIT_TREMOR = 17,
    TRAIT_LIGHTNING_ROD = 21,
    TRAIT_NERVE_THUNDER = 23,
    TRAIT_CHANGE_OF_HEART = 26,
    TRAIT_FUTILE_WAR = 27,
    TRAIT_BOUND_PRAYER = 28,
    TRAIT_ABYSS_FEAR = 30,
    TRAIT_PLAGUE = 31,
    TRAIT_ABYSS_RUIN = 33,
    TRAIT_PETAL = 35,
    TRAIT_FLOWER = 36,
    TRAIT_DIS_HEAT_FIRST = 37,
    TRAIT_DIS_HEAT_LAST = 41,
    TRAIT_SFTB = 42,
    TRAIT_KIND_FIELD_ELEMENT = 1005,
    TRAIT_KIND_GOLD = 1008,
};

struct TraitBattleState {
    int32_t traitTime[BATTLE_TRAIT_ROWS] = {};
    int32_t traitActive[BATTLE_TRAIT_ROWS] = {};
    int32_t traitUnitTime[BATTLE_TRAIT_ROWS][BATTLE_SLOTS] = {};
    int32_t traitOnUnit[BATTLE_TRAIT_ROWS][BATTLE_SLOTS] = {};
    int32_t timeStopUser = -1;  // the only slot whose timer runs during time stop
    int32_t learnedTrait = -1;  // the trait PHASE_TRAIT_LEARNED announces
    int32_t useStep = 0;        // PHASE_TRAIT: open the trait page, wait, choose a target, play
    int32_t usedTrait = -1;
    int32_t nextPhase = 1;    // where PHASE_TRAIT goes once the effect has played
    int32_t missSlot = -1;    // the target that stepped back from a failed trait
    int32_t traitAction = 0;  // the action that runs is a trait's damage or healing
    int32_t matterCount = 0;  // dark matter a dark-matter attack counted before it was spent
    int32_t learnStep = 0;    // PHASE_TRAIT_LEARNED: 0 the effect plays, 1 the message
};
extern TraitBattleState traitState;

int unitElement(const UnitRecord& r);
void accumulate(int actorSlot);
bool traitRunning(int t);
bool traitOn(int t, int slot);
// Any of the field-wide effects of kind `code` runs.
bool traitKindRunning(int code);
void tickTraits();
// slot -1: every slot. force: end every effect whatever its time.
void expireTraits(int slot, bool force);
// After a party member's action: 1 when a trait is to be learned (PHASE_TRAIT_LEARNED).
int learnTraitCheck(int actorSlot);
void updateTraitLearned();
// Start of a battle: dark matter of 水仙の花 for the party in slots 0..3.
void fillDarkMatter();

void resetTraitBattle();
