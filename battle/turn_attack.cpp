// SPDX-License-Identifier: GPL-3.0-or-later
// The attack chain: which techniques fire, their notices, the approach and the hit,
// the follow-up hit, hit and damage, the shake, the HP gauge (damage or healing) and
// the battle effects.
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
namespace {

// Returns the next fired technique after `after`, up to TECH_REVIVE; -1 scans from the start. It
// returns -1 when none remain, which ends the notice chain.
int nextFired(int after) {
    for (int t = after + 1; t <= TECH_REVIVE; ++t)
        if (battle.firedTechniques[t]) return t;
    return -1;
}

void beginAttack() {
    int actor = battle.actorSlot;
    // Both follow-up flags are cleared only here, so one attack allows at most one follow-up.
    battle.followUpPending = 0;
    battle.followUpUsed = 0;
    startAttackStep(actor, 1);
    if (isPartySlot(actor)) {
        // Only party attackers walk. weaponGrew, cleared in updateTechCheck, marks a growth for
        // this attack.
        battle.slotStates[actor].walkTimer = 1;
        if (learnWeaponGrowth(actor, battle.targetSlot)) {
            battle.weaponGrew = 1;
            playSe(SE_GROWTH);
        }
    }
    setPhase(PHASE_APPROACH);
}

void hitSound(int actor) {
    static const int PHYSICAL[7] = {2, 2, 4, 4, 5, 3, 6};
    static const int MAGIC[7] = {2, 2, 4, -1, 5, -1, 6};
    const WeaponRecord* w = weaponOf(unitAt(actor));
    // An attack step outside 1..3 reads the per-step tables as step 1.
    int step = battle.attackStep[actor] >= 1 && battle.attackStep[actor] <= 3
                   ? battle.attackStep[actor]
                   : 1;
    // A special effect for the step replaces both the normal effect and the hit sound.
    if (w != nullptr && w->stepSpecial[step - 1] > 0) {
        startEffect(w->stepSpecial[step - 1], battle.targetSlot);
        return;
    }
    // With no weapon, or under seal, effect 0 plays. A physical weapon needs an effect for the
    // step, and a magic weapon must be usable.
    bool usable = w != nullptr && !hasAilment(unitAt(actor), AILMENT_SEAL) &&
                  (w->attackMeans == MEANS_PHYSICAL ? w->stepEffect[step - 1] > 0
                                                    : magicWeaponUsable(actor, 1));
    startEffect(usable ? w->stepEffect[step - 1] : 0, battle.targetSlot);
    int category = w != nullptr ? w->category : 0;
    if (category < 0 || category > 6) category = 0;
    // A category outside 0..6 uses 0. A -1 entry plays no sound.
    int se = w != nullptr && w->attackMeans == MEANS_MAGIC ? MAGIC[category] : PHYSICAL[category];
    if (se >= 0) playSe(se);
}

// Screen box of a slot's sprite with its feet at (x, y).
struct Box {
    int left, top, right, bottom;
};
Box spriteBox(int slot, int x, int y) {
    const UnitRecord& r = unitAt(slot);
    return Box{x - r.drawOffsetX, y - r.drawOffsetY, x - r.drawOffsetX + r.cellWidth,
               y - r.drawOffsetY + r.cellHeight};
}

// Where a walking attacker stops: its sprite against the target's right edge, on the
// target's line; further right while that place would cover another unit standing there.
int walkStop(int actor, int target) {
    const SlotState& t = battle.slotStates[target];
    const UnitRecord& a = unitAt(actor);
    Box tb = spriteBox(target, t.x, t.y);
    int stopX = tb.right + a.drawOffsetX;
    for (bool moved = true; moved;) {
        moved = false;
        Box ab = spriteBox(actor, stopX, t.y);
        for (int s = 0; s < BATTLE_SLOTS; ++s) {
            if (s == actor || !slotAlive(s)) continue;
            const SlotState& o = battle.slotStates[s];
            Box ob = spriteBox(s, o.homeX, o.homeY);
            bool overlap = ab.left < ob.right && ob.left < ab.right && ab.top < ob.bottom &&
                           ob.top < ab.bottom;
            if (overlap) {
                // Each move puts the actor's left edge at the blocker's right edge, which lies
                // right of the old stop. stopX therefore only grows and the loop ends. Other units
                // are tested at their home positions.
                stopX = ob.right + a.drawOffsetX;
                moved = true;
            }
        }
    }
    return stopX;
}

bool mayFollowUp(int actor) {
    int id = unitAt(actor).id;
    // Ids 11 and 31 may always follow up. Id 36 may only while a TRAIT_DIS_HEAT row is on its
    // slot.
    if (id == 11 || id == 31) return true;
    if (id != 36) return false;
    for (int t = TRAIT_DIS_HEAT_FIRST; t <= TRAIT_DIS_HEAT_LAST; ++t)
        if (traitOn(t, actor)) return true;
    return false;
}

void healGauge() {
    int target = battle.targetSlot;
    UnitRecord& t = unitAt(target);
    int maximum = hpMaximum(t);
    // Revive aims at the maximum and regenerate at 1, always capped at the maximum. The number
    // shows goal minus hpBefore, so an overheal shows only what fits.
    int goal = battle.hpBefore + battle.damage;
    if (healKind == HEAL_REVIVE) goal = maximum;
    if (healKind == HEAL_REGENERATE) goal = 1;
    if (goal > maximum) goal = maximum;
    if (battle.phaseTimer == 0) {
        playSe(SE_HEAL);
        showNumber(target, goal - battle.hpBefore, 2);
    }
    battle.phaseTimer += 1;
    // Hp climbs maximum/GAUGE_HP per frame, at least 1, and snaps to goal after GAUGE_FRAMES.
    int step = maximum / GAUGE_HP > 0 ? maximum / GAUGE_HP : 1;
    t.hp = t.hp + step < goal ? t.hp + step : goal;
    refreshGauges(target);
    if (battle.phaseTimer < GAUGE_FRAMES) return;
    t.hp = goal;
    refreshGauges(target);
    battle.isHealing = 0;
    int kind = healKind;
    // healKind is cleared before the branch so that updateGauge stops coming here. A chi heal
    // gives the next turn to the healed slot. A recovery heal delays the actor by DELAY_RECOVERY
    // plus 30 per recovery level.
    healKind = HEAL_NONE;
    if (kind == HEAL_CHI) {
        battle.actorSlot = target;
        setPhase(PHASE_TURN_START);
    } else if (kind == HEAL_RECOVERY) {
        int actor = battle.actorSlot;
        setDelay(actor, DELAY_RECOVERY + 30 * techLevel(unitAt(actor), TECH_RECOVERY));
        setPhase(PHASE_CLOCK);
    } else {
        setPhase(PHASE_END_ACTION);
    }
}

}  // namespace

void updateTechCheck() {
    int actor = battle.actorSlot;
    battle.weaponAllowed = magicWeaponUsable(actor, 1) ? 1 : 0;
    // When every foe is magic, all opponents are marked as one multi-action, but not during a
    // preempt or a counter.
    if (allEnemiesMagic(actor) && battle.preemptState == 0 && !battle.counterActive) {
        markAllOpponents(actor);
        battle.multiAction = 1;
    }
    battle.weaponGrew = 0;
    checkAttackTechniques(actor, battle.targetSlot);
    battle.noticeTechnique = -1;
    setPhase(PHASE_TECH_NOTICE);
}

void updateTechNotice() {
    if (battle.noticeTechnique >= 0) {
        battle.phaseTimer += 1;
        int length = NOTICE_FRAMES;
        // The fast-forward input held early cuts the notice to two frames.
        if (fastForward() && battle.phaseTimer <= 5) length = 2;
        if (battle.phaseTimer < length) return;
    }
    // Each fired technique shows for NOTICE_FRAMES with its own sound. Once none remain, the chain
    // moves on.
    int next = nextFired(battle.noticeTechnique);
    if (next >= 0) {
        battle.noticeTechnique = next;
        battle.phaseTimer = 0;
        playSe(SE_NOTICE);
        return;
    }
    battle.noticeTechnique = -1;
    bool revival = battle.firedTechniques[TECH_REGENERATE] || battle.firedTechniques[TECH_REVIVE];
    // Preempt state 2 swaps actor and target before an ordinary attack. Revival techniques skip
    // the approach and go straight to the heal in updateResolve.
    if (battle.preemptState == 2 && !revival) swapActorTarget();
    if (revival) {
        setPhase(PHASE_RESOLVE);
        return;
    }
    beginAttack();
}

void updateApproach() {
    int actor = battle.actorSlot, target = battle.targetSlot;
    SlotState& a = battle.slotStates[actor];
    if (a.walkTimer > 0) {
        const SlotState& t = battle.slotStates[target];
        int stopX = walkStop(actor, target);
        // A self-target or a non-party actor stays at its x and only lines up vertically.
        if (actor == target || !isPartySlot(actor)) stopX = a.x;
        int dx = stopX - a.x;
        // Moves at most WALK_STEP across and 3 up or down per frame. The walk ends on arrival or
        // after 120 frames.
        a.x += dx < -WALK_STEP ? -WALK_STEP : (dx > WALK_STEP ? WALK_STEP : dx);
        int dy = t.y - a.y;
        a.y += dy < -3 ? -3 : (dy > 3 ? 3 : dy);
        a.walkTimer += 1;
        if ((a.x == stopX && a.y == t.y) || a.walkTimer > 120) a.walkTimer = 0;
        return;
    }
    if (!battle.hitReached[actor]) return;
    battle.hitReached[actor] = 0;
    // A non-party attacker is nudged 2 right for the hit, and updateFollowUp moves it back.
    if (!isPartySlot(actor)) a.x += 2;
    hitSound(actor);
    setPhase(PHASE_FOLLOWUP);
}

void updateFollowUp() {
    int actor = battle.actorSlot;
    // A follow-up needs a party actor on step 1, button 2 pressed in this phase and no follow-up
    // yet. It restarts the approach with step 2.
    if (isPartySlot(actor) && battle.attackStep[actor] == 1 && !battle.followUpUsed &&
        pressButton2 && mayFollowUp(actor)) {
        battle.followUpUsed = 1;
        battle.followUpPending = 1;
        startAttackStep(actor, 2);
        setPhase(PHASE_APPROACH);
        return;
    }
    if (battle.effectPlaying) return;
    if (!isPartySlot(actor)) battle.slotStates[actor].x -= 2;
    setPhase(PHASE_RESOLVE);
}

void updateResolve() {
    int actor = battle.actorSlot, target = battle.targetSlot;
    UnitRecord& t = unitAt(target);
    battle.critical = 0;
    if (battle.firedTechniques[TECH_REVIVE] || battle.firedTechniques[TECH_REGENERATE]) {
        // Revival clears death, starts from 0 hp and heals to full or to 1 through the heal gauge.
        healKind = battle.firedTechniques[TECH_REVIVE] ? HEAL_REVIVE : HEAL_REGENERATE;
        t.ailment[AILMENT_DEATH] = 0;
        battle.hpBefore = 0;
        t.hp = 0;
        battle.damage = healKind == HEAL_REVIVE ? hpMaximum(t) : 1;
        battle.isHealing = 1;
        setPhase(PHASE_GAUGE);
        return;
    }
    battle.hitLanded = resolveHit(actor, target);
    if (battle.hitLanded) {
        battle.damage = calcDamage(actor, target);
        refreshGauges(actor);
        playSe(SE_HIT);
        if (battle.hitLanded && techLevel(t, TECH_DISCIPLINE) > 0) conditionOnHit(t);
    } else {
        battle.damage = 0;
    }
    // hpBefore is read after calcDamage, so the gauge starts from the hp at that point.
    battle.hpBefore = t.hp;
    setPhase(PHASE_SHAKE);
}

void updateShake() {
    int target = battle.targetSlot;
    SlotState& s = battle.slotStates[target];
    if (battle.phaseTimer == 0) {
        showNumber(target, battle.damage, !battle.hitLanded ? 3 : (battle.critical ? 1 : 0));
    }
    battle.phaseTimer += 1;
    int f = battle.phaseTimer;
    if (battle.hitLanded) {
        // Later tests win on shared frames: frame 12 ends at +3 and frame 20 at -3. A critical
        // also bobs 2 down on even frames.
        if (f % 3 == 0) s.x = s.homeX + 3;
        if (f % 4 == 0) s.x = s.homeX - 3;
        if (f % 6 == 0) s.x = s.homeX + 3;
        if (f % 5 == 0) s.x = s.homeX - 3;
        if (battle.critical) s.y = s.homeY + (f % 2 == 0 ? 2 : 0);
    } else {
        // A miss steps 3 right once and comes back at frame 29.
        if (f == 1) s.x = s.homeX + 3;
        if (f == 29) s.x = s.homeX;
    }
    if (f >= SHAKE_FRAMES || fastForward()) {
        // When the target is the actor, its position is left where it stands.
        if (!(battle.actorSlot == target)) {
            s.x = s.homeX;
            s.y = s.homeY;
        }
        setPhase(PHASE_GAUGE);
    }
}

void updateGauge() {
    if (battle.isHealing || healKind != HEAL_NONE) {
        healGauge();
        return;
    }
    int target = battle.targetSlot;
    UnitRecord& t = unitAt(target);
    int goal = battle.hpBefore - battle.damage;
    if (goal < 0) goal = 0;
    battle.phaseTimer += 1;
    // Foes, and any zero damage, jump to the goal at once. Party hp slides down by
    // maximum/GAUGE_HP per frame, at least 1. Fast forward brings the timer to 40.
    if (!isPartySlot(target) || battle.damage == 0) {
        t.hp = goal;
    } else {
        int step = hpMaximum(t) / GAUGE_HP > 0 ? hpMaximum(t) / GAUGE_HP : 1;
        t.hp = t.hp - step > goal ? t.hp - step : goal;
    }
    refreshGauges(target);
    if (fastForward() && battle.phaseTimer < 40) battle.phaseTimer = 40;
    if (battle.phaseTimer < GAUGE_FRAMES) return;
    t.hp = goal;
    refreshGauges(target);
    // Stagger follows only when there is an actor and the hit is neither an ailment hit nor a
    // trait action.
    if (battle.actorSlot >= 0 && !battle.ailmentHit && !traitState.traitAction)
        applyStagger(battle.actorSlot, target, battle.hitLanded);
    setPhase(PHASE_KO_CHECK);
}

void updateEffect() {
    battle.phaseTimer += 1;
    // Fast forward cuts any effect other than EFFECT_RECOVERY after its first frame. The phase
    // saved in returnPhase then resumes.
    bool skip = battle.effectNumber != EFFECT_RECOVERY && fastForward() && battle.phaseTimer > 1;
    if (battle.effectPlaying && !skip) return;
    battle.effectPlaying = 0;
    setPhase(battle.returnPhase);
}

}  // namespace turn
