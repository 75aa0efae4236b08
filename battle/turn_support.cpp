// SPDX-License-Identifier: GPL-3.0-or-later
// The helpers every file of the turn flow uses.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/sound.h"
#include "base/input.h"
#include "base/scene.h"
#include "battle/battle.h"
#include "battle/battle_state.h"
#include "battle/damage.h"
#include "battle/traits.h"
#include "battle/turn_flow.h"
#include "data/inventory.h"
#include "data/roster_ops.h"
#include "data/techniques_traits.h"
#include "menus/items.h"
#include "story/field_link.h"
#include "story/interpreter.h"

namespace turn {

// The phase that starts a heal sets this; healGauge reads it and resets it to HEAL_NONE when the
// heal ends.
int32_t healKind = HEAL_NONE;

// Indexes battleUnits with no range check, so slot must be a real battle slot and never -1.
UnitRecord& unitAt(int slot) {
    return battle.battleUnits[slot];
}

bool fixedBattle() {
    return events.fixedBattle == 1;
}

bool charmed(int slot) {
    return hasAilment(unitAt(slot), AILMENT_CHARM);
}

// Together with otherTo, gives the half-open range [from, to) of the slot's opponents.
int otherFrom(int slot) {
    return isPartySlot(slot) ? ENEMY_SLOT_FIRST : 0;
}

int otherTo(int slot) {
    return isPartySlot(slot) ? static_cast<int>(BATTLE_SLOTS) : static_cast<int>(PARTY_SLOTS);
}

void setDelay(int slot, int32_t delay) {
    if (slot < 0 || slot >= static_cast<int>(BATTLE_SLOTS)) return;  // no unit has the turn
    // tickSlot counts this timer down by the slot's speed; the turn comes when it reaches 0.
    battle.slotStates[slot].time = delay;
    refreshGauges(slot);
}

int weaponDelay(int slot) {
    const WeaponRecord* w = weaponOf(unitAt(slot));
    return w != nullptr ? w->delay : DEFAULT_WEAPON_DELAY;
}

// equip holds inventory positions, and negative or out-of-range ones count as empty. Enemy slots
// never wear items.
bool wearsItem(int slot, int itemId) {
    if (!isPartySlot(slot)) return false;
    for (int32_t pos : unitAt(slot).equip)
        if (pos >= 0 && pos < INVENTORY_CAPACITY && party.inventory[pos].itemId == itemId)
            return true;
    return false;
}

void swapActorTarget() {
    int a = battle.actorSlot;
    battle.actorSlot = battle.targetSlot;
    battle.targetSlot = a;
}

void clearFired() {
    for (int32_t& f : battle.firedTechniques) f = 0;
}

}  // namespace turn
