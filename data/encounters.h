// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the monsters of a battle: the encounter tiers of the map for ordinary
// battles, the fixed lists that events hand over for scripted ones, and the defeat
// counters.
#pragma once

#include <cstdint>

#include "data/unit_record.h"

enum : int32_t {
    ENCOUNTER_TIERS = 3,
    ENCOUNTER_CELLS = 38,
    BATTLE_SLOTS = 13,  // party 0..3, enemies 4..12
    FIRST_ENEMY_SLOT = 4,
    FIXED_ENEMY_COUNT = 9,
};

// One tier of a map header's encounter table (40 words).
struct EncounterTier {
    int32_t ids[ENCOUNTER_CELLS];  // candidate monsters, -1 = empty cell
    int32_t unused38;
    int32_t tierLevel;  // lowest leader level for this tier
};
static_assert(sizeof(EncounterTier) == 160);

// What an event hands to the next battle, and the tier of the last ordinary battle.
struct EncounterState {
    int32_t currentTier;
    int32_t fixedBattle;
    int32_t fixedEnemies[FIXED_ENEMY_COUNT];  // slots 4..12, -1 = stays empty
    int32_t fixedPartyFlag;
    int32_t fixedParty[PARTY_SLOTS];
    int32_t musicOverrideFlag;
    int32_t musicOverrideTable;
    int32_t musicOverrideNumber;
    int32_t eventBattle;
    int32_t warpAfterBattle;
    int32_t watchedUnitFlag;
    int32_t watchedUnit;
};
extern EncounterState encounter;

// The battle's slots an encounter fills: records and attack steps, 13 each.
struct BattleSlotsRef {
    UnitRecord* units;
    int32_t* attackSteps;
};

// Copies template `id` into enemy slot `slot`, active, attack step 0.
void fillEnemySlot(BattleSlotsRef slots, int slot, int id);
int chooseEncounterTier(const EncounterTier* tiers, int leaderLevel);
// Number of monsters placed; 0 when the tier holds no monster (no battle).
int rollEncounter(const EncounterTier* tiers, int tier, BattleSlotsRef slots);
int loadFixedEnemies(const int32_t* fixedEnemies, BattleSlotsRef slots);
// One more enemy of `race` killed.
void countDefeat(int race);
int totalDefeats();

void resetEncounters();
