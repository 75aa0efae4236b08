// SPDX-License-Identifier: GPL-3.0-or-later
// The end of an action: KO and revival, the sinking of a fallen enemy, the chain's
// next step (the ailment turn, extra attacks, the pre-emptive strike's return, the
// counterattack, the next of several targets), the delay of the turn, and escape.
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
#include "battle/traits_battle.h"
#include "battle/turn_flow.h"
#include "data/inventory.h"
#include "data/roster_ops.h"
#include "data/techniques_traits.h"
#include "menus/items.h"
#include "story/field_link.h"
#include "story/interpreter.h"

namespace turn {
namespace {

// Tries one revival technique for a unit at 0 HP. The technique must be at level 1 or more, the
// unit must not be sealed, and the contested roll of SKL, KNOW and levels against the opponent
// must succeed. On success only that technique stays fired, and the notice phase goes on to
// resolve, where the heal happens.
bool tryRevival(int target, int opponent, int t) {
    const UnitRecord& u = unitAt(target);
    if (techLevel(u, t) < 1 || hasAilment(u, AILMENT_SEAL)) return false;
    const UnitRecord& o = unitAt(opponent);
    if (!testTechnique(u.baseStats[STAT_SKL], o.baseStats[STAT_SKL], u.baseStats[STAT_KNOW],
                       o.baseStats[STAT_KNOW], techLevel(u, t), techLevel(o, t), t, target))
        return false;
    clearFired();
    battle.firedTechniques[t] = 1;
    battle.noticeTechnique = -1;
    setPhase(PHASE_TECH_NOTICE);
    return true;
}

// No counter comes during a counter, time stop or an attack on several targets. None comes if
// either unit is down or a unit hit itself. A sacrifice always provokes one, and so does an
// evading target after a recorded miss. Otherwise the target needs the counter technique, the
// attacker must not wear ITEM_LETTER_GUARD, and the contested roll must succeed.
bool counterFollows(int actor, int target) {
    if (battle.counterActive || traitRunning(TRAIT_TIME_STOP) || battle.multiAction) return false;
    if (actor < 0 || !slotAlive(actor) || !slotAlive(target) || actor == target) return false;
    if (battle.isSacrifice) return true;
    if (battle.slotStates[target].evading && battle.missRecorded) return true;
    const UnitRecord& d = unitAt(target);
    const UnitRecord& a = unitAt(actor);
    return techLevel(d, TECH_COUNTER) > 0 && !wearsItem(actor, ITEM_LETTER_GUARD) &&
           testTechnique(d.baseStats[STAT_SKL], a.baseStats[STAT_SKL], d.baseStats[STAT_KNOW],
                         a.baseStats[STAT_KNOW], techLevel(d, TECH_COUNTER),
                         techLevel(a, TECH_COUNTER), TECH_COUNTER, target);
}

// A set nextDelay wins. After that comes the all-enemies delay, else the attack delay, each plus
// the weapon's delay. With no weapon (delay 100): an attack gives 1550, several targets give 2600
// and a sacrifice gives 3000.
int32_t actionDelay(int slot) {
    if (battle.nextDelay > 0) return battle.nextDelay;
    if (battle.multiAction) return DELAY_ALL_ENEMIES + weaponDelay(slot);
    return DELAY_ATTACK + weaponDelay(slot);
}

void endTurn() {
    int turn = battle.turnSlot;
    // The delay is taken before the flags below are cleared, because actionDelay reads nextDelay
    // and multiAction.
    int32_t delay = turn >= 0 ? actionDelay(turn) : 0;
    battle.ailmentHit = 0;
    battle.isSacrifice = 0;
    battle.preemptState = 0;
    battle.extraAttacks = 0;
    battle.counterActive = 0;
    battle.nextDelay = 0;
    battle.multiAction = 0;
    traitState.traitAction = 0;
    if (turn >= 0 && slotActive(turn)) {
        // A charmed unit gets timer 0 and loses the charm, so its timer has already run out at the
        // next clock step.
        if (charmed(turn)) {
            delay = 0;
            unitAt(turn).ailment[AILMENT_CHARM] = 0;
        }
        setDelay(turn, delay);
    }
    // A surviving party member may learn a trait here; that phase runs before the clock resumes.
    if (turn >= 0 && isPartySlot(turn) && slotAlive(turn) && learnTraitCheck(turn)) {
        battle.actorSlot = turn;
        setPhase(PHASE_TRAIT_LEARNED);
        return;
    }
    setPhase(PHASE_CLOCK);
}

// After ailment damage the damaged unit's turn goes on, unless it fell.
void afterAilmentDamage(int target, bool enemiesLeft) {
    battle.ailmentHit = 0;
    // Ailment damage ran with actorSlot -1, so both the actor and the turn slot are restored here.
    // The commands built at startTurn still stand.
    if (slotAlive(target) && enemiesLeft) {
        battle.actorSlot = target;
        battle.turnSlot = target;
        battle.menuState = MENU_OPENING;
        setPhase(isPartySlot(target) ? PHASE_COMMAND : PHASE_ENEMY_TARGET);
        return;
    }
    // The ailment took the unit down: its turn ends here.
    if (!enemiesLeft) {
        startVictory();
        return;
    }
    // With turnSlot -1 no unit holds the turn, and setDelay ignores it.
    battle.turnSlot = -1;
    setPhase(PHASE_CLOCK);
}

// Spends one extra attack to start another attack on battle.targetSlot. Party members walk up
// again (walkTimer 1); enemies attack from where they stand.
void nextAttackStep(int actor) {
    battle.extraAttacks -= 1;
    startAttackStep(actor, 1);
    battle.slotStates[actor].walkTimer = isPartySlot(actor) ? 1 : 0;
    setPhase(PHASE_APPROACH);
}

// The attack chain's next link: an extra attack on the next enemy or the same one, the
// interrupted attack after a pre-emptive strike, or a counterattack. False when none.
bool chainGoesOn(int actor, int target) {
    // The order matters. A fallen target is replaced only while extra attacks remain. A living
    // target then gets, in turn, the pre-emptive return, the extra attacks and finally a counter.
    // Trait actions never chain.
    if (actor < 0 || traitState.traitAction) return false;
    if (!slotAlive(target) && battle.extraAttacks > 0) {
        int next = firstAliveSlot(otherFrom(actor), otherTo(actor));
        if (next >= 0) {
            battle.targetSlot = next;
            nextAttackStep(actor);
            return true;
        }
    }
    if (!slotAlive(target)) return false;
    // With preemptState 2, actor and target trade places back, and the interrupted attack restarts
    // from the technique check with state 1.
    if (battle.preemptState == 2) {
        swapActorTarget();
        battle.preemptState = 1;
        setPhase(PHASE_TECH_CHECK);
        return true;
    }
    if (battle.extraAttacks > 0) {
        nextAttackStep(actor);
        return true;
    }
    if (!counterFollows(actor, target)) return false;
    // For the counter the defender becomes the actor, and a charmed defender hits itself.
    // counterActive stops a counter to this counter.
    battle.firedTechniques[TECH_COUNTER] = 1;
    battle.counterActive = 1;
    battle.isSacrifice = 0;
    swapActorTarget();
    if (charmed(battle.actorSlot)) battle.targetSlot = battle.actorSlot;
    battle.noticeTechnique = -1;
    setPhase(PHASE_TECH_NOTICE);
    return true;
}

// An action on several targets goes on with the next marked one that is alive.
bool nextOfSeveral() {
    // Picks the lowest-numbered marked slot still alive. updateEndAction clears the just-resolved
    // target's mark first, so each target is resolved once.
    for (int s = 0; s < BATTLE_SLOTS; ++s) {
        if (battle.multiTargets[s] && slotAlive(s)) {
            if (traitState.traitAction) {
                traitStrikeNext(s);
                return true;
            }
            battle.targetSlot = s;
            setPhase(PHASE_RESOLVE);
            return true;
        }
    }
    return false;
}

}  // namespace

// Waits while the actor's attack step is nonzero. A living target ends the action, or first takes
// the pending follow-up hit. A target at 0 HP tries REVIVE, then REGENERATE only if revive failed.
// Failing both, it falls, and a fallen enemy adds spoils.
void updateKoCheck() {
    int actor = battle.actorSlot, target = battle.targetSlot;
    if (actor >= 0 && battle.attackStep[actor] != 0) return;
    UnitRecord& t = unitAt(target);
    if (t.hp > 0) {
        if (battle.followUpPending) {
            battle.followUpPending = 0;
            setPhase(PHASE_RESOLVE);
            return;
        }
        setPhase(PHASE_END_ACTION);
        return;
    }
    battle.followUpPending = 0;
    // Ailment damage has no actor (-1), so the target's own stats stand in for the opponent in the
    // revival roll.
    int opponent = actor >= 0 ? actor : target;
    if (tryRevival(target, opponent, TECH_REVIVE) || tryRevival(target, opponent, TECH_REGENERATE))
        return;
    if (!isPartySlot(target)) addSpoils(actor, target);
    playSe(SE_KILL);
    setPhase(PHASE_SINK);
}

// A party member falls at once. An enemy sinks one step per frame until it has sunk its cell
// height, all at once under fast-forward, and only then is it marked dead and inactive.
void updateSink() {
    int target = battle.targetSlot;
    UnitRecord& t = unitAt(target);
    SlotState& s = battle.slotStates[target];
    if (isPartySlot(target)) {
        t.ailment[AILMENT_DEATH] = 1;
        conditionOnFall(t);
        setPhase(PHASE_END_ACTION);
        return;
    }
    s.sink += 1;
    if (fastForward()) s.sink = t.cellHeight;
    if (s.sink < t.cellHeight) return;
    t.ailment[AILMENT_DEATH] = 1;
    t.active = 0;
    setPhase(PHASE_END_ACTION);
}

void updateEndAction() {
    int actor = battle.actorSlot, target = battle.targetSlot;
    if (actor >= 0 && battle.slotStates[actor].x != battle.slotStates[actor].homeX &&
        !battle.slotStates[actor].jumping)
        startJumpBack(actor);
    clearFired();
    // Defeat is checked first, so a wiped party gets no chain step and no victory.
    if (aliveCount(0, PARTY_SLOTS) == 0) {
        defeatRule(PHASE_END_ACTION);
        return;
    }
    bool enemiesLeft = aliveCount(ENEMY_SLOT_FIRST, BATTLE_SLOTS) > 0;
    if (battle.ailmentHit) {
        afterAilmentDamage(target, enemiesLeft);
        return;
    }
    // The chain is tried before the victory check, so it continues only when it finds a living
    // target.
    if (chainGoesOn(actor, target)) return;
    if (!enemiesLeft) {
        startVictory();
        return;
    }
    battle.multiTargets[target] = 0;
    if (battle.multiAction && actor >= 0 && nextOfSeveral()) return;
    endTurn();
}

// The banner shows for 120 frames; the command has already set the delay.
void updateEscapeFailed() {
    battle.phaseTimer += 1;
    if (battle.phaseTimer >= BANNER_FRAMES) setPhase(PHASE_CLOCK);
}

// The first frame starts a fade-in, and battleUpdate skips this handler while the fade runs. After
// 120 frames the party is written back, all traits expire and the spoils are zeroed, so the escape
// earns nothing. The next entry sets up a new battle.
void updateEscaped() {
    if (battle.phaseTimer == 0) fade.fadeInActive = 1;
    battle.phaseTimer += 1;
    if (battle.phaseTimer < BANNER_FRAMES) return;
    writePartyBack();
    expireTraits(-1, true);
    leaveScene(SLOT_BATTLE, SCENE_FIELD);
    restartFieldMusic();
    battle.spoilsExp = battle.spoilsGold = battle.spoilsSkillPoints = 0;
    clearBattleRequest();
    setPhase(PHASE_SETUP);
}

}  // namespace turn
