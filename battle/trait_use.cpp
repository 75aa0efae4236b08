// SPDX-License-Identifier: GPL-3.0-or-later
// The 特異 command from the choice on the trait page to the end of the trait's effect:
// the target, the cost, the success rolls, and the effect by its code (the shared kinds
// 1000..1008) or by the trait itself (the traits with an effect of their own). Damage
// and healing run through the shake and gauge phases like a hit, one target after the
// other when the trait strikes a group.
#include <cstdlib>
#include <initializer_list>

#include "assets/sound.h"
#include "base/input.h"
#include "base/scene.h"
#include "battle/battle.h"
#include "battle/traits.h"
#include "battle/traits_battle.h"
#include "battle/turn_flow.h"
#include "data/techniques_traits.h"
#include "menus/camp.h"
#include "menus/character.h"

namespace {

// Values of traitState.useStep; STEP_WAIT is not handled by updateTraitPhase, so while it is set
// the trait page runs.
enum : int32_t {
    STEP_OPEN = 0,
    STEP_WAIT = 1,
    STEP_TARGET = 2,
    STEP_PLAY = 3,  // the effect plays, then 30 frames
    PLAY_FRAMES = 30,
    // How far a missed target is pushed back: party slots move +8 in x, enemy slots -8.
    MISS_STEP_BACK = 8,
    TARGET_ONE_ENEMY = 0,
    TARGET_PARTY = 1,
    TARGET_ENEMIES = 2,
    TARGET_EVERY = 3,
    TARGET_USER = 4,
    TARGET_ONE_MEMBER = 5,
    TARGET_ONE_ENEMY_B = 6,
    TARGET_OTHERS = 7,
    TARGET_OTHER_MEMBER = 8,
    SUB_KIND_HEAL = 13,
    SE_TRAIT_ADD = 97,
    SE_ESCAPED = 193,
    POISON_TURNS = 7,
};

int evasion(int slot) {
    return statTotal(slot, STAT_FLEE);
}

bool targetsEnemy(int kind) {
    return kind == TARGET_ONE_ENEMY || kind == TARGET_ONE_ENEMY_B;
}

// The kinds that need a cursor choice: one enemy (0 or 6), one member (5) or another member (8).
bool chosenTarget(int kind) {
    return targetsEnemy(kind) || kind == TARGET_ONE_MEMBER || kind == TARGET_OTHER_MEMBER;
}

// A target must be alive; enemy kinds take slots on the other side from the user, every other kind
// the user's own side, and kind 8 also leaves the user out.
bool selectable(int slot, int kind) {
    int user = battle.actorSlot;
    if (!slotAlive(slot)) return false;
    if (targetsEnemy(kind)) return isPartySlot(slot) != isPartySlot(user);
    if (kind == TARGET_OTHER_MEMBER && slot == user) return false;
    return isPartySlot(slot) == isPartySlot(user);
}

// The lowest selectable slot, or -1 when none is; with -1 a confirm press is ignored in
// updateTargetStep.
int firstSelectable(int kind) {
    for (int s = 0; s < BATTLE_SLOTS; ++s)
        if (selectable(s, kind)) return s;
    return -1;
}

// The slots of a group target kind (1 the party, 2 the enemies, 3 every slot, 7 the
// party but the user); false for a kind that names one target.
bool inGroup(int kind, int slot) {
    int user = battle.actorSlot;
    if (!slotAlive(slot)) return false;
    switch (kind) {
        case TARGET_PARTY:
            return isPartySlot(slot) == isPartySlot(user);
        case TARGET_ENEMIES:
            return isPartySlot(slot) != isPartySlot(user);
        case TARGET_EVERY:
            return true;
        case TARGET_OTHERS:
            return isPartySlot(slot) == isPartySlot(user) && slot != user;
        default:
            return false;
    }
}

// Walks at most BATTLE_SLOTS steps around the ring; adding BATTLE_SLOTS keeps the index
// non-negative, so slot 0 with step -1 becomes BATTLE_SLOTS-1. If nothing else is selectable the
// target stays, and the cursor sound plays only when the slot actually changes.
void moveTarget(int kind, int step) {
    int slot = battle.targetSlot;
    for (int i = 0; i < BATTLE_SLOTS; ++i) {
        slot = (slot + step + BATTLE_SLOTS) % BATTLE_SLOTS;
        if (selectable(slot, kind)) {
            if (slot != battle.targetSlot) playSe(turn::SE_CURSOR);
            battle.targetSlot = slot;
            return;
        }
    }
}

// Hands the user's unit, the dark matter and the fixed-battle flag to the character screens, then
// switches scenes; STEP_WAIT keeps this from running again until battleTraitChosen comes back.
void openTraitPage() {
    int slot = battle.actorSlot;
    character.battleMember = &battle.battleUnits[slot];
    character.battleDarkMatter = battle.darkMatter;
    character.battleFixed = turn::fixedBattle() ? 1 : 0;
    // Counts party slots that are active and not dead.
    int standing = 0;
    for (int p = 0; p < PARTY_SLOTS; ++p)
        if (battle.battleUnits[p].active == 1 && battle.battleUnits[p].ailment[AILMENT_DEATH] != 1)
            standing += 1;
    character.battleStanding = standing;
    character.charState = CHAR_TRAIT_USE;
    character.traitSubstate = TRAIT_ENTER;
    camp.charTab = CHAR_TAB_TRAITS;
    sceneFlag(SLOT_BATTLE) = 0;
    sceneFlag(SLOT_CHARACTER) = 1;
    traitState.useStep = STEP_WAIT;
}

// TRAIT_ABYSS_FEAR always fails in a fixed battle. Otherwise the chance is a percentage from
// traitChance and the target's evasion; rand() % 100 < chance means 0 never succeeds and 100 or
// more always does.
bool rolls(int t, int target) {
    const TraitRecord& tr = trait(t);
    if (t == TRAIT_ABYSS_FEAR && turn::fixedBattle()) return false;
    int chance = traitChance(tr.effectParams[3], tr.rate, evasion(target));
    return std::rand() % 100 < chance;
}

// Only codes within the shared kinds are tallied, at index code - TRAIT_KIND_FIRST.
void countEffect(int code) {
    if (code >= TRAIT_KIND_FIRST && code < TRAIT_KIND_FIRST + TRAIT_KIND_COUNT)
        battleTally.traitEffects[code - TRAIT_KIND_FIRST] += 1;
}

// Lays a unit effect (kinds 1003, 1004 and the like) on one slot; a repeated use only
// restarts its time.
void layUnitEffect(int t, int slot) {
    // A repeat use only resets the timer, so stat and element buffs are never stacked on one slot.
    const TraitRecord& tr = trait(t);
    if (traitState.traitOnUnit[t][slot]) {
        traitState.traitUnitTime[t][slot] = tr.effectParams3[1];
        return;
    }
    SlotState& s = battle.slotStates[slot];
    UnitRecord& r = turn::unitAt(slot);
    traitStatChange(tr.effectParams[2], tr.effectParams[1], r, s.buff, r.hp, 1);
    if (tr.effectParams2[0] >= 0 && tr.effectParams2[0] < ELEMENT_COUNT)
        s.elementBuff[tr.effectParams2[0]] += tr.effectParams2[1];
    if (tr.effectParams2[2] >= 0 && tr.effectParams2[2] < ELEMENT_COUNT)
        s.elementBuff[tr.effectParams2[2]] += tr.effectParams2[3];
    // The user's element loses twice its affinity plus reserved516 after the buff is recorded:
    // affinity 20, reserve 0 and buff 10 give buffElementValue 10 and elementBuff -30.
    if (t == TRAIT_REFLECTION) {
        int e = unitElement(r);
        s.buffElement = e;
        s.buffElementValue = s.elementBuff[e];
        s.elementBuff[e] -= 2 * (r.affinity[e] + r.reserved516[e]);
    }
    if (t == TRAIT_BOUND_PRAYER) s.regenInterval -= tr.effectParams[1];
    traitState.traitOnUnit[t][slot] = 1;
    traitState.traitUnitTime[t][slot] = tr.effectParams3[1];
    refreshGauges(slot);
}

// A stunned slot is left alone, so a second stun never adds another STUN_DELAY; a new stun empties
// the stun gauge and pushes the slot's time back.
void stun(int slot) {
    SlotState& s = battle.slotStates[slot];
    if (s.stunned) return;
    s.stunned = 1;
    s.stunGauge = 0;
    s.time += STUN_DELAY;
    refreshGauges(slot);
}

// The effect plays, then PLAY_FRAMES more; then `next`.
void play(int next) {
    // missSlot is cleared here; missed() sets it afterwards when there is a target to push back.
    traitState.useStep = STEP_PLAY;
    traitState.nextPhase = next;
    traitState.missSlot = -1;
    battle.phaseTimer = 0;
}

// With target -1 (a group where no roll hit) only the play step runs: no pushback and no number.
void missed(int target, int next) {
    play(next);
    if (target < 0) return;
    traitState.missSlot = target;
    battle.slotStates[target].x += isPartySlot(target) ? MISS_STEP_BACK : -MISS_STEP_BACK;
    showNumber(target, 0, 3);
}

// The field effect lasts effectParams3[1]; TIME_STOP also records its user and pauses the music.
void startField(int t, int user) {
    const TraitRecord& tr = trait(t);
    traitState.traitTime[t] = tr.effectParams3[1];
    traitState.traitActive[t] = 1;
    if (t == TRAIT_TIME_STOP) {
        traitState.timeStopUser = user;
        pauseTimeStopMusic();
    }
}

// Damage of a trait on one target before the gauge: kinds 1001 and 1002 and the abyss
// traits, with the trait's element and the field's modifiers.
int32_t traitDamage(int t, int target) {
    // The abyss traits take v percent of the target's current HP and skip the element, field
    // modifiers and cap: v 25 on 400 HP gives 100.
    const TraitRecord& tr = trait(t);
    const UnitRecord& u = turn::unitAt(battle.actorSlot);
    const UnitRecord& d = turn::unitAt(target);
    int v = tr.effectParams[1];
    if (t == TRAIT_ABYSS_FEAR || t == TRAIT_ABYSS_RUIN)
        return static_cast<int32_t>(v / 100.0 * d.hp);
    // Matter damage scales with the dark matter taken in useTrait; other kinds scale with the
    // user's level.
    double damage = tr.effectCode == TRAIT_KIND_MATTER_DAMAGE ? double(v) * traitState.matterCount
                                                              : double(v) * u.level;
    int e = tr.element;
    if (e >= 0 && e < ELEMENT_COUNT) {
        double a = d.affinity[e] + battle.slotStates[target].elementBuff[e];
        // Affinity plus element buff reduces damage by that percentage: 600 with 50 gives 300, and
        // a negative sum raises it.
        damage -= damage * a / 100.0;
    }
    // Thunder on a frozen target deals triple damage and ends the freeze.
    if (e == ELEM_THUNDER && traitOn(TRAIT_FROZEN, target)) {
        damage *= 3;
        traitState.traitOnUnit[TRAIT_FROZEN][target] = 0;
        traitState.traitUnitTime[TRAIT_FROZEN][target] = 0;
    }
    if (traitRunning(TRAIT_FIRE_BOOST)) damage *= 2;
    if (traitRunning(TRAIT_RISEN_EARTH) && isPartySlot(target)) damage -= damage * 10 / 100;
    if (damage < 0) damage = 0;
    // The cap is applied before TRAIT_NULL_SKY, which then sets any damage to 0.
    if (damage > 99999) damage = 99999;
    if (traitRunning(TRAIT_NULL_SKY)) damage = 0;
    return static_cast<int32_t>(damage);
}

int32_t traitHealFor(int t) {
    const UnitRecord& u = turn::unitAt(battle.actorSlot);
    // Sub-kind 13 heals effectParams[1] times the user's level; every other heal comes from
    // traitHeal with the user's total knowledge stat, level and light affinity.
    if (trait(t).effectParams[2] == SUB_KIND_HEAL) return trait(t).effectParams[1] * u.level;
    return traitHeal(u.baseStats[STAT_KNOW] + u.bonus[STAT_KNOW], u.level, u.affinity[ELEM_LIGHT]);
}

bool heals(int t) {
    return trait(t).effectCode == TRAIT_KIND_HEAL;
}

bool damages(int t) {
    int code = trait(t).effectCode;
    return code == TRAIT_KIND_LEVEL_DAMAGE || code == TRAIT_KIND_MATTER_DAMAGE ||
           t == TRAIT_ABYSS_FEAR || t == TRAIT_ABYSS_RUIN;
}

// Damage or healing of the trait on `target` through the shake (damage) or the gauge
// (healing); the end of the action then takes the next marked slot.
void strike(int t, int target) {
    // Records the target's HP before the hit and clears critical; healing returns through
    // PHASE_GAUGE without the hit sound, and damage returns through PHASE_SHAKE.
    battle.targetSlot = target;
    battle.hpBefore = turn::unitAt(target).hp;
    battle.hitLanded = 1;
    battle.critical = 0;
    if (heals(t) || trait(t).effectParams[2] == SUB_KIND_HEAL) {
        battle.damage = traitHealFor(t);
        battle.isHealing = 1;
        battle.returnPhase = PHASE_GAUGE;
    } else {
        battle.damage = traitDamage(t, target);
        battle.isHealing = 0;
        playSe(turn::SE_HIT);
        battle.returnPhase = PHASE_SHAKE;
    }
    setPhase(PHASE_EFFECT);
}

// A trait that damages or heals: a group's slots whose roll succeeded are marked and
// struck in turn; a single target only on success.
void startStrikes(int t, int kind, int target) {
    // traitAction and nextDelay mark the action as a trait strike for the end of the action.
    traitState.traitAction = 1;
    battle.nextDelay = trait(t).effectParams3[0];
    if (chosenTarget(kind) || kind == TARGET_USER) {
        int s = kind == TARGET_USER ? battle.actorSlot : target;
        // A failed roll, or a chosen target of -1, ends in a miss that goes back to the clock.
        if (s >= 0 && rolls(t, s)) return strike(t, s);
        traitState.traitAction = 0;
        return missed(s, PHASE_CLOCK);
    }
    int first = -1;
    for (int s = 0; s < BATTLE_SLOTS; ++s) {
        // rolls() runs only for slots in the group, because && skips it for the others.
        battle.multiTargets[s] = inGroup(kind, s) && rolls(t, s) ? 1 : 0;
        if (battle.multiTargets[s] && first < 0) first = s;
    }
    if (first < 0) {
        traitState.traitAction = 0;
        return missed(-1, PHASE_CLOCK);
    }
    // multiAction makes the end of the action strike the remaining marked slots through
    // traitStrikeNext.
    battle.multiAction = 1;
    strike(t, first);
}

// The unit effects (kinds 1003 and 1004, 改心の光, 水面に映る未来, ディス・ヒート): group kinds
// lay it on every slot of the group without a roll, the others on the rolled target.
void unitEffects(int t, int kind, int target, bool hit) {
    // Group kinds lay the effect with no roll and no miss.
    if (kind == TARGET_PARTY || kind == TARGET_EVERY || kind == TARGET_ENEMIES ||
        kind == TARGET_OTHERS) {
        for (int s = 0; s < BATTLE_SLOTS; ++s)
            if (inGroup(kind, s)) layUnitEffect(t, s);
        return play(PHASE_CLOCK);
    }
    if (!hit) return missed(target, PHASE_CLOCK);
    layUnitEffect(t, target);
    // A sub-kind 13 trait also heals its target after laying the effect, through the strike path.
    if (trait(t).effectParams[2] == SUB_KIND_HEAL) {
        traitState.traitAction = 1;
        battle.nextDelay = trait(t).effectParams3[0];
        return strike(t, target);
    }
    play(PHASE_CLOCK);
}

void escapeTrait(int user) {
    // In a fixed battle the trait plays out and then goes to PHASE_ESCAPE_FAILED; otherwise the
    // battle is left at once, with no play step.
    if (turn::fixedBattle()) return play(PHASE_ESCAPE_FAILED);
    (void)user;
    playSe(SE_ESCAPED);
    leaveScene(SLOT_BATTLE, SCENE_BATTLE);
    setPhase(PHASE_ESCAPED);
}

void useTrait(int t, int target) {
    const TraitRecord& tr = trait(t);
    int user = battle.actorSlot;
    int kind = tr.effectParams[0];
    int v = tr.effectParams[1];
    // The cost is paid before any roll, so a miss still costs dark matter, and the store never
    // goes below 0.
    if (tr.element >= 0 && tr.element < ELEMENT_COUNT) battle.darkMatter[tr.element] -= tr.cost;
    if (battle.darkMatter[tr.element] < 0) battle.darkMatter[tr.element] = 0;
    startEffect(tr.param416, target >= 0 ? target : user);
    countEffect(tr.effectCode);
    turn::setDelay(user, tr.effectParams3[0]);
    if (tr.effectCode == TRAIT_KIND_MATTER_DAMAGE) {
        int e = tr.effectParams2[0];
        // Takes all the dark matter of the element named in effectParams2[0] and empties it; an
        // element out of range gives a count of 0.
        traitState.matterCount = e >= 0 && e < ELEMENT_COUNT ? battle.darkMatter[e] : 0;
        if (e >= 0 && e < ELEMENT_COUNT) battle.darkMatter[e] = 0;
    }
    if (damages(t) || heals(t)) return startStrikes(t, kind, target);
    // Only chosen-target kinds with a target can hit here; group kinds carry false.
    bool hit = chosenTarget(kind) && target >= 0 && rolls(t, target);
    // Dispatch runs in order: traits with their own effect, then the shared effect codes, then the
    // field traits, then the unit effects.
    switch (t) {
        case TRAIT_FROZEN:
            if (!hit) return missed(target, PHASE_CLOCK);
            traitState.traitOnUnit[t][target] = 1;
            traitState.traitUnitTime[t][target] = tr.effectParams3[1];
            return play(PHASE_CLOCK);
        case TRAIT_STAGNATION:
            // No roll: every living enemy's time grows by v.
            for (int s = ENEMY_SLOT_FIRST; s < BATTLE_SLOTS; ++s)
                if (slotAlive(s)) {
                    battle.slotStates[s].time += v;
                    refreshGauges(s);
                }
            return play(PHASE_CLOCK);
        case TRAIT_TREMOR:
            // Each living enemy rolls on its own; a successful roll adds v to its stagger gauge,
            // and the slot counts as staggered while the gauge is above 0.
            for (int s = ENEMY_SLOT_FIRST; s < BATTLE_SLOTS; ++s) {
                if (!slotAlive(s) || !rolls(t, s)) continue;
                battle.slotStates[s].staggerGauge += v;
                battle.slotStates[s].staggered = battle.slotStates[s].staggerGauge > 0 ? 1 : 0;
            }
            return play(PHASE_CLOCK);
        case TRAIT_LIGHTNING_ROD:
            if (!hit) return missed(target, PHASE_CLOCK);
            stun(target);
            return play(PHASE_CLOCK);
        case TRAIT_NERVE_THUNDER:
            for (int s = ENEMY_SLOT_FIRST; s < BATTLE_SLOTS; ++s)
                if (slotAlive(s)) stun(s);
            return play(PHASE_CLOCK);
        case TRAIT_FUTILE_WAR:
            return escapeTrait(user);
        case TRAIT_PLAGUE:
            if (!hit) return missed(target, PHASE_CLOCK);
            // Poisons both the user and the target, but an existing poison count is left as it is.
            for (int s : {user, target})
                if (turn::unitAt(s).ailment[AILMENT_POISON] == 0)
                    turn::unitAt(s).ailment[AILMENT_POISON] = POISON_TURNS;
            return play(PHASE_CLOCK);
        case TRAIT_BOUND_PRAYER:
            for (int p = 0; p < PARTY_SLOTS; ++p)
                if (p != user && slotAlive(p)) layUnitEffect(t, p);
            // The user's own time is set to effectParams3[1] after every other living member gets
            // the effect.
            battle.slotStates[user].time = tr.effectParams3[1];
            return play(PHASE_CLOCK);
        case TRAIT_SFTB:
            return play(PHASE_CLOCK);
        default:
            break;
    }
    switch (tr.effectCode) {
        case TRAIT_KIND_DARK_MATTER:
            // Adds effectParams2[3] to the dark matter of the element in effectParams2[0].
            if (tr.effectParams2[0] >= 0 && tr.effectParams2[0] < ELEMENT_COUNT)
                battle.darkMatter[tr.effectParams2[0]] += tr.effectParams2[3];
            playSe(SE_TRAIT_ADD);
            return play(PHASE_CLOCK);
        case TRAIT_KIND_STUN:
            // The group stun kinds stun every slot of the group with no roll.
            if (kind == TARGET_ENEMIES || kind == TARGET_EVERY) {
                for (int s = 0; s < BATTLE_SLOTS; ++s)
                    if (inGroup(kind, s)) stun(s);
                return play(PHASE_CLOCK);
            }
            if (!hit) return missed(target, PHASE_CLOCK);
            stun(target);
            return play(PHASE_CLOCK);
        case TRAIT_KIND_FIELD_ELEMENT:
        case TRAIT_KIND_GOLD:
            startField(t, user);
            return play(PHASE_CLOCK);
        default:
            break;
    }
    if (t == TRAIT_FIRE_BOOST || t == TRAIT_INSIGHT || t == TRAIT_TIME_STOP ||
        t == TRAIT_NULL_SKY || t == TRAIT_RISEN_EARTH) {
        startField(t, user);
        return play(PHASE_CLOCK);
    }
    // A self-targeting trait rolls against the user; other kinds pass the roll made above.
    unitEffects(t, kind, kind == TARGET_USER ? user : target,
                kind == TARGET_USER ? rolls(t, user) : hit);
}

void updateTargetStep() {
    const TraitRecord& tr = trait(traitState.usedTrait);
    int kind = tr.effectParams[0];
    // Cancel returns to STEP_OPEN, so the next frame reopens the trait page.
    if (pressCancel) {
        playSe(turn::SE_CANCEL);
        battle.isHealing = 0;
        traitState.useStep = STEP_OPEN;
        return;
    }
    if (input.dirRepeat == 4 || input.dirRepeat == 8) moveTarget(kind, -1);
    if (input.dirRepeat == 6 || input.dirRepeat == 2) moveTarget(kind, 1);
    // useStep is set to STEP_OPEN first, so the page opens again the next time this phase runs
    // after the trait.
    if (pressConfirm && battle.targetSlot >= 0) {
        traitState.useStep = STEP_OPEN;
        useTrait(traitState.usedTrait, battle.targetSlot);
    }
}

void updatePlayStep() {
    // Frames count only after the effect has finished, then PLAY_FRAMES more; a pushed-back missed
    // slot returns to its home x.
    if (battle.effectPlaying) return;
    battle.phaseTimer += 1;
    if (battle.phaseTimer < PLAY_FRAMES) return;
    int miss = traitState.missSlot;
    if (miss >= 0) battle.slotStates[miss].x = battle.slotStates[miss].homeX;
    traitState.missSlot = -1;
    traitState.useStep = STEP_OPEN;
    battle.isHealing = 0;
    setPhase(traitState.nextPhase);
}

}  // namespace

void updateTraitPhase() {
    switch (traitState.useStep) {
        case STEP_OPEN:
            openTraitPage();
            return;
        case STEP_TARGET:
            updateTargetStep();
            return;
        case STEP_PLAY:
            updatePlayStep();
            return;
        default:
            return;  // the trait page runs
    }
}

// Called back from the trait page, it restores the battle scene; a negative t means the page was
// cancelled and returns to the command menu.
void battleTraitChosen(int t) {
    sceneFlag(SLOT_BATTLE) = 1;
    sceneFlag(SLOT_CHARACTER) = 0;
    character.battleMember = nullptr;
    if (t < 0) {
        traitState.useStep = STEP_OPEN;
        battle.menuState = MENU_OPENING;
        setPhase(PHASE_COMMAND);
        return;
    }
    traitState.usedTrait = t;
    int kind = trait(t).effectParams[0];
    // Chosen-target kinds wait for the cursor, starting at the first selectable slot; other kinds
    // are used at once, on the user for kind 4 and with no target otherwise.
    if (chosenTarget(kind)) {
        if (heals(t)) battle.isHealing = 1;
        battle.targetSlot = firstSelectable(kind);
        traitState.useStep = STEP_TARGET;
        return;
    }
    traitState.useStep = STEP_OPEN;
    useTrait(t, kind == TARGET_USER ? battle.actorSlot : -1);
}

// Strikes the next marked slot with the same trait, for a group trait.
void traitStrikeNext(int slot) {
    strike(traitState.usedTrait, slot);
}
