// SPDX-License-Identifier: GPL-3.0-or-later
// Enemies choose a target by fixed weights that favour the front position.
#include <cstdlib>

#include "battle/battle.h"
#include "battle/battle_state.h"
#include "battle/damage.h"

void chooseEnemyTarget() {
    int r = std::rand() % 100;
    int slot = r < 75 ? 0 : (r < 85 ? 1 : (r < 95 ? 2 : 3));
    int actor = battle.actorSlot;
    if (!slotAlive(slot) || isPartySlot(actor)) {
        battle.targetSlot = -1;
        return;
    }
    battle.targetSlot = slot;
    if (hasAilment(battle.battleUnits[actor], AILMENT_CHARM)) battle.targetSlot = actor;
    if (allEnemiesMagic(actor)) markAllOpponents(actor);
    setPhase(PHASE_TECH_CHECK);
}
