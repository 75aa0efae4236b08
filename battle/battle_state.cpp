// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/battle_state.h"

#include <cstring>

#include "data/gauge.h"
#include "story/field_link.h"
#include "story/interpreter.h"

// The one battle state that every battle file reads and writes; resetBattle replaces the whole of
// it with a value-initialised BattleState.
BattleState battle;

namespace {

// Each slot starts at its home point, with side 0 for party slots and 1 for enemy slots, a stun
// threshold of 100, room for one weapon growth and one learned trait, and a regen interval of
// 1000.
SlotState makeTemplate(int slot, int x, int y, int side) {
    SlotState s{};
    s.slotNo = slot;
    s.x = s.homeX = x;
    s.y = s.homeY = y;
    s.reserved20[1] = 8;
    s.side = side;
    s.stunThreshold = 100;
    s.weaponGrowthMax = 1;
    s.traitsLearnedMax = 1;
    s.regenInterval = 1000;
    return s;
}

struct TemplateTable {
    SlotState rows[BATTLE_SLOTS];
    TemplateTable() {
        // Home points per slot: party slots 0..3 stand on the right (x 225 to 280) and enemy slots
        // 4..12 on the left; slot 0, for example, starts at (225, 120).
        static const int X[BATTLE_SLOTS] = {225, 250, 250, 280, 33, 58, 8, 33, 82, 155, 105, 82, 8};
        static const int Y[BATTLE_SLOTS] = {120, 80, 160, 120, 80,  120, 120,
                                            160, 80, 120, 120, 160, 80};
        for (int s = 0; s < BATTLE_SLOTS; ++s)
            rows[s] = makeTemplate(s, X[s], Y[s], s < PARTY_SLOTS ? 0 : 1);
        // Slot 12 alone differs from the common template, with a stun threshold of 400 and its own
        // reserved20 values.
        rows[12].stunThreshold = 400;
        rows[12].reserved20[0] = 32;
        rows[12].reserved20[1] = 48;
    }
};
// Built once during static initialisation, so the references that slotTemplate returns stay valid
// for the whole run.
const TemplateTable kTemplates;

}  // namespace

const SlotState& slotTemplate(int slot) {
    return kTemplates.rows[slot];
}

// The range test comes before the array read, so -1 or any other out-of-range slot counts as
// inactive rather than being read.
bool slotActive(int slot) {
    return slot >= 0 && slot < BATTLE_SLOTS && battle.battleUnits[slot].active == 1;
}

bool slotAlive(int slot) {
    return slotActive(slot) && battle.battleUnits[slot].ailment[AILMENT_DEATH] == 0;
}

bool isPartySlot(int slot) {
    return slot >= 0 && slot < PARTY_SLOTS;
}

// Returns the lowest alive slot in [from, to), or -1. For example, (ENEMY_SLOT_FIRST,
// BATTLE_SLOTS) finds the first enemy still standing.
int firstAliveSlot(int from, int to) {
    for (int s = from; s < to; ++s)
        if (slotAlive(s)) return s;
    return -1;
}

int aliveCount(int from, int to) {
    int n = 0;
    for (int s = from; s < to; ++s) n += slotAlive(s) ? 1 : 0;
    return n;
}

// There is no range check here, so the caller must pass a valid slot and stat index.
int statTotal(int slot, int k) {
    const UnitRecord& r = battle.battleUnits[slot];
    return r.baseStats[k] + r.bonus[k] + battle.slotStates[slot].buff[k];
}

int hpMaximum(const UnitRecord& r) {
    return r.hpMaxBase + r.bonus[STAT_HP];
}

int spMaximum(const UnitRecord& r) {
    return r.spMaxBase + r.bonus[STAT_SP];
}

bool hasAilment(const UnitRecord& r, int a) {
    return r.ailment[a] != 0;
}

// A non-positive value or maximum returns 0 before the division. Example: value 30, maximum 120,
// width 60 hands 15.0 to gaugeFill.
int32_t gaugeRule(int32_t value, int32_t maximum, int32_t width) {
    if (maximum <= 0 || value <= 0) return 0;
    return gaugeFill(static_cast<double>(width) * value / maximum, width);
}

// Call after HP, SP or time change so that the bar lengths follow the numbers.
void refreshGauges(int slot) {
    const UnitRecord& r = battle.battleUnits[slot];
    SlotState& s = battle.slotStates[slot];
    s.hpBarLen = gaugeRule(r.hp, hpMaximum(r), GAUGE_HP);
    s.spBarLen = gaugeRule(r.sp, spMaximum(r), GAUGE_SP);
    s.timeBarLen = gaugeRule(s.time, TIME_GAUGE_MAX, GAUGE_TIME);
}

void setPhase(int32_t phase) {
    battle.battlePhase = phase;
    battle.phaseTimer = 0;
}

void clearBattleRequest() {
    battleRequest = BattleRequest{};
    events.fixedBattle = 0;
}

void resetBattle() {
    battle = BattleState{};
}
