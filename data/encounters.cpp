// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/encounters.h"

#include <cstdlib>
#include <cstring>

#include "data/inventory.h"

// Shared by events and battles; resetEncounters sets its start values.
EncounterState encounter;

namespace {
// Enemy slots in the order an ordinary battle visits them.
const int ROLL_ORDER[8] = {5, 6, 4, 7, 10, 8, 11, 9};
// Slot 5 skips the chance test, so a tier with any monster always yields at least one placed
// enemy.
enum : int { ALWAYS_FILLED_SLOT = 5 };

// Guards rollEncounter's redraw loop, which would never end on a tier with every cell -1.
bool tierHasMonster(const EncounterTier& t) {
    for (int32_t id : t.ids)
        if (id != -1) return true;
    return false;
}
}  // namespace

void resetEncounters() {
    std::memset(&encounter, 0, sizeof encounter);
    // The memset leaves zeros, but -1 is what marks an empty entry in both fixed lists, so each
    // one is set explicitly.
    for (int32_t& id : encounter.fixedEnemies) id = -1;
    for (int32_t& id : encounter.fixedParty) id = -1;
    encounter.musicOverrideNumber = -1;
    encounter.watchedUnit = -1;
}

void fillEnemySlot(BattleSlotsRef slots, int slot, int id) {
    if (slot < FIRST_ENEMY_SLOT || slot >= BATTLE_SLOTS) return;
    // An id outside the template table falls back to template 0 instead of reading past it.
    if (id < 0 || id >= UNIT_TEMPLATE_COUNT) id = 0;
    slots.units[slot] = unitTemplates[id];
    slots.units[slot].active = 1;
    slots.attackSteps[slot] = 0;
}

int chooseEncounterTier(const EncounterTier* tiers, int leaderLevel) {
    // Keeps the last tier whose level is at or below the leader's: levels 1, 10, 20 with leader
    // level 12 give tier 1. If no tier qualifies, currentTier keeps its previous value.
    for (int t = 0; t < ENCOUNTER_TIERS; ++t)
        if (tiers[t].tierLevel <= leaderLevel) encounter.currentTier = t;
    return encounter.currentTier;
}

int rollEncounter(const EncounterTier* tiers, int tier, BattleSlotsRef slots) {
    if (tier < 0 || tier >= ENCOUNTER_TIERS) return 0;
    const EncounterTier& list = tiers[tier];
    // With no monster in the list the draw would never end: no battle.
    if (!tierHasMonster(list)) return 0;
    int placed = 0;
    for (int slot : ROLL_ORDER) {
        // Other slots pass with 100 / (2 * slot) percent under integer division: slot 4 gives 12,
        // slot 6 gives 8 and slot 11 gives 4 (100 / 22).
        if (slot != ALWAYS_FILLED_SLOT && std::rand() % 100 >= 100 / (2 * slot)) continue;
        int cell;
        do {
            // Redrawing until a non-empty cell comes up means a monster listed in several cells is
            // drawn more often.
            cell = std::rand() % ENCOUNTER_CELLS;
        } while (list.ids[cell] == -1);
        fillEnemySlot(slots, slot, list.ids[cell]);
        ++placed;
    }
    return placed;
}

int loadFixedEnemies(const int32_t* fixedEnemies, BattleSlotsRef slots) {
    int placed = 0;
    for (int i = 0; i < FIXED_ENEMY_COUNT; ++i) {
        // Entry i maps to slot 4 + i; a -1 entry leaves that slot as it was rather than clearing
        // it.
        if (fixedEnemies[i] == -1) continue;
        fillEnemySlot(slots, FIRST_ENEMY_SLOT + i, fixedEnemies[i]);
        ++placed;
    }
    return placed;
}

void countDefeat(int race) {
    if (race >= 0 && race < RACE_COUNT) party.defeatCounters[race] += 1;
}

int totalDefeats() {
    int sum = 0;
    for (int32_t n : party.defeatCounters) sum += n;
    return sum;
}
