// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/traits.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/sound.h"
#include "base/input.h"
#include "battle/battle.h"
#include "battle/battle_state.h"
#include "battle/traits_battle.h"
#include "data/inventory.h"
#include "data/techniques_traits.h"

// Per-row timers and on flags for the field effects and the per-slot effects of the running
// battle. resetTraitBattle restores the defaults.
TraitBattleState traitState;

namespace {

enum : int32_t { TRAIT_TICK = 30, SE_TRAIT_LEARNED = 19, TRAIT_LEARNED_FRAMES = 240 };

bool unitHasTraitEffect(const UnitRecord& r, int t) {
    return r.active == 1 && hasTrait(r, t);
}

}  // namespace

int unitElement(const UnitRecord& r) {
    // Picks the element of the running field-element effect with the most time left. A timer of 0
    // still counts, and because the comparison is strict, a tie keeps the lower row.
    int best = -1, bestTime = -1;
    for (int t = 0; t < BATTLE_TRAIT_ROWS; ++t) {
        if (!traitState.traitActive[t] || trait(t).effectCode != TRAIT_KIND_FIELD_ELEMENT) continue;
        if (traitState.traitTime[t] > bestTime) {
            bestTime = traitState.traitTime[t];
            best = trait(t).element;
        }
    }
    // With no field element, or one out of range, the element with the largest affinity plus
    // reserved516 wins. The >= hands a tie to the higher element: sums 30, 50, 50 pick element 2.
    // ELEM_NONE is then turned into ELEM_FIRE.
    if (best < 0 || best >= ELEMENT_COUNT) {
        best = 0;
        for (int e = 1; e < ELEMENT_COUNT; ++e)
            if (r.affinity[e] + r.reserved516[e] >= r.affinity[best] + r.reserved516[best])
                best = e;
    }
    return best == ELEM_NONE ? ELEM_FIRE : best;
}

void accumulate(int actorSlot) {
    // Adds one dark matter of the actor's element at this moment, so a running field element
    // redirects it.
    battle.darkMatter[unitElement(battle.battleUnits[actorSlot])] += 1;
}

bool traitRunning(int t) {
    return t >= 0 && t < BATTLE_TRAIT_ROWS && traitState.traitActive[t] != 0;
}

bool traitOn(int t, int slot) {
    return t >= 0 && t < BATTLE_TRAIT_ROWS && slot >= 0 && slot < BATTLE_SLOTS &&
           traitState.traitOnUnit[t][slot] != 0;
}

bool traitKindRunning(int code) {
    for (int t = 0; t < BATTLE_TRAIT_ROWS; ++t)
        if (traitState.traitActive[t] && trait(t).effectCode == code) return true;
    return false;
}

void tickTraits() {
    // During time stop only the time-stop row's own field timer runs. Every other field timer and
    // every per-slot timer stands still.
    bool timeStop = traitRunning(TRAIT_TIME_STOP);
    for (int t = 0; t < BATTLE_TRAIT_ROWS; ++t) {
        if (timeStop && t != TRAIT_TIME_STOP) continue;
        if (traitState.traitActive[t]) {
            traitState.traitTime[t] -= TRAIT_TICK;
            // The clamp at 0 matters because expireTraits tests for exactly 0. For example, 50
            // left becomes 20 and then 0.
            if (traitState.traitTime[t] < 0) traitState.traitTime[t] = 0;
        }
        if (timeStop) continue;
        for (int s = 0; s < BATTLE_SLOTS; ++s) {
            if (!traitState.traitOnUnit[t][s]) continue;
            traitState.traitUnitTime[t][s] -= TRAIT_TICK;
            if (traitState.traitUnitTime[t][s] < 0) traitState.traitUnitTime[t][s] = 0;
        }
    }
}

void expireTraits(int slot, bool force) {
    for (int t = 0; t < BATTLE_TRAIT_ROWS; ++t) {
        // Field effects end whatever slot is passed; the slot filter applies only to per-slot
        // effects.
        if (traitState.traitActive[t] && (force || traitState.traitTime[t] == 0)) {
            traitState.traitActive[t] = 0;
            traitState.traitTime[t] = 0;
            if (t == TRAIT_TIME_STOP) resumeTimeStopMusic();
        }
        for (int s = 0; s < BATTLE_SLOTS; ++s) {
            if (slot >= 0 && s != slot) continue;
            if (!traitState.traitOnUnit[t][s]) continue;
            // A per-slot effect also ends once its slot is no longer alive. undoUnitEffect then
            // takes back its stat or affinity changes.
            if (force || traitState.traitUnitTime[t][s] == 0 || !slotAlive(s)) {
                traitState.traitOnUnit[t][s] = 0;
                traitState.traitUnitTime[t][s] = 0;
                undoUnitEffect(t, s);
            }
        }
    }
}

int learnTraitCheck(int actorSlot) {
    if (!isPartySlot(actorSlot)) return 0;
    SlotState& st = battle.slotStates[actorSlot];
    if (st.traitsLearned >= st.traitsLearnedMax) return 0;
    int e = unitElement(battle.battleUnits[actorSlot]);
    double chance = 0.0;
    // Sums affinity/100 for the actor's element over living slots, adding for party slots and
    // subtracting for others. Party affinities 100 and 100 against one foe at 50 give 1.5, so
    // rolls 0 and 1 succeed; a sum of 0 or below never succeeds.
    for (int s = 0; s < BATTLE_SLOTS; ++s) {
        if (!slotAlive(s)) continue;
        double share = battle.battleUnits[s].affinity[e] / 100.0;
        chance += isPartySlot(s) ? share : -share;
    }
    if (std::rand() % 100 >= chance) return 0;
    // Returns 1 after a passed roll even when no unlearned row of that element remains.
    // learnedTrait then stays -1, and updateTraitLearned goes straight to PHASE_CLOCK.
    traitState.learnedTrait = -1;
    const UnitRecord& r = battle.battleUnits[actorSlot];
    // A trait is learned by its own element only: 無 traits (element 7) never match, as
    // the actor's element is never 無.
    for (int t = 0; t < LEARNABLE_TRAITS; ++t) {
        if (trait(t).element == e && !hasTrait(r, t)) {
            traitState.learnedTrait = t;
            break;
        }
    }
    return 1;
}

void updateTraitLearned() {
    int actor = battle.actorSlot;
    int t = traitState.learnedTrait;
    // On the first frame the trait's effect starts on the actor, and phaseTimer is set to 1 so
    // that this branch runs only once.
    if (battle.phaseTimer == 0 && traitState.learnStep == 0) {
        if (t < 0 || actor < 0) {
            setPhase(PHASE_CLOCK);
            return;
        }
        // The trait shows what it does before it is announced.
        startEffect(trait(t).param416, actor);
        battle.phaseTimer = 1;
        return;
    }
    if (traitState.learnStep == 0) {
        // Waits for that effect to end. Then it learns the trait on the battle copy, and also on
        // the roster entry of the same slot when that entry is active with the same id.
        if (battle.effectPlaying) return;
        traitState.learnStep = 1;
        battle.phaseTimer = 0;
        battle.slotStates[actor].traitsLearned += 1;
        UnitRecord& r = battle.battleUnits[actor];
        learnTrait(r, t);
        if (actor < PARTY_SLOTS && party.roster[actor].active == 1 &&
            party.roster[actor].id == r.id)
            learnTrait(party.roster[actor], t);
        std::snprintf(battle.notice, sizeof battle.notice, "%s%s%s%s%s", "特異", "『",
                      trait(t).name, "』", "会得!!");
        playSe(SE_TRAIT_LEARNED);
    }
    battle.phaseTimer += 1;
    // phaseTimer is 1 on the announcing frame, so a press on that frame does not close the notice.
    // It closes after 240 frames or at a later confirm or cancel.
    if (battle.phaseTimer >= TRAIT_LEARNED_FRAMES ||
        (battle.phaseTimer > 1 && (pressConfirm || pressCancel))) {
        battle.notice[0] = '\0';
        traitState.learnedTrait = -1;
        traitState.learnStep = 0;
        setPhase(PHASE_CLOCK);
    }
}

void fillDarkMatter() {
    // Every element starts at 0. Each party unit holding TRAIT_FLOWER adds that trait's second
    // effect parameter to its own element.
    for (int e = 0; e < ELEMENT_COUNT; ++e) battle.darkMatter[e] = 0;
    for (int p = 0; p < PARTY_SLOTS; ++p) {
        const UnitRecord& r = battle.battleUnits[p];
        if (unitHasTraitEffect(r, TRAIT_FLOWER))
            battle.darkMatter[unitElement(r)] += trait(TRAIT_FLOWER).effectParams[1];
    }
}

void resetTraitBattle() {
    // Value-initialising puts timeStopUser, learnedTrait, usedTrait and missSlot back to -1 and
    // nextPhase back to 1.
    traitState = TraitBattleState{};
}
