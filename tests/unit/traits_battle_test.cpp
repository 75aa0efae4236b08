// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/traits_battle.h"

#include <gtest/gtest.h>

#include "base/input.h"
#include "base/scene.h"
#include "battle/battle_state.h"
#include "battle/traits.h"
#include "data/techniques_traits.h"
#include "story/interpreter.h"
#include "test_support.h"

namespace {

// The cases cover each branch. Base 80 less evasion 30 gives 50. Base 20 less evasion 50 clamps to
// 0. Base 150 clamps to 99. A base of -1 returns the fixed rate whatever the evasion, so 50 stays
// 50 under evasion 90, and a rate of 100 gets past the 99 cap.
TEST(TraitFormulas, ChanceIsBaseLessEvasionWithinZeroTo99OrTheFixedRate) {
    struct Case {
        int base, rate, evasion, chance;
    } cases[] = {{80, 100, 30, 50},
                 {20, 100, 50, 0},
                 {150, 100, 0, 99},
                 {-1, 50, 90, 50},
                 {-1, 100, 0, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(traitChance(c.base, c.rate, c.evasion), c.chance) << c.base << " " << c.evasion;
}

// The expected values fit knowledge × level × a light factor of (100 + light) / 100, truncated to
// a whole number before it multiplies. So 10 × 5 is 50, light 99 still gives a factor of 1, light
// 100 doubles the heal to 100, and light -100 drops it to 0.
TEST(TraitFormulas, HealIsKnowledgeTimesLevelTimesWholeLightFactor) {
    struct Case {
        int know, level, light, heal;
    } cases[] = {{10, 5, 0, 50}, {10, 5, 99, 50}, {10, 5, 100, 100}, {10, 5, -100, 0}};
    for (const Case& c : cases) EXPECT_EQ(traitHeal(c.know, c.level, c.light), c.heal);
}

// Each case applies a change with sign 1 and takes it back with -1. The expected gain is either a
// share of base plus bonus, 40 + 3 = 43 (50% gives 21, 150% gives 64, -100% gives -43), or v taken
// flat (-100, 20). Sub-kind 1300 also halves hp from 101 to 50, and the undo does not restore it.
TEST(TraitFormulas, StatChangeIsTakenBackExactlyButHalvedHpStays) {
    UnitRecord r{};
    for (int k = 0; k < STAT_COUNT; ++k) {
        r.baseStats[k] = 40;
        r.bonus[k] = 3;
    }
    struct Case {
        int subKind, v, stat, gain;
    } cases[] = {{1, 50, STAT_VIT, (40 + 3) * 50 / 100},
                 {103, -100, STAT_MRES, -(40 + 3)},
                 {1300, 100, STAT_STR, 40 + 3},
                 {5, 150, STAT_AGI, (40 + 3) * 3 / 2},
                 {7, -100, STAT_FLEE, -100},
                 {200, 50, STAT_MAG, (40 + 3) / 2},
                 {607, 20, STAT_HIT, 20},
                 {13, 18, STAT_STR, 0}};
    for (const Case& c : cases) {
        int32_t buff[STAT_COUNT] = {};
        int32_t hp = 101;
        traitStatChange(c.subKind, c.v, r, buff, hp, 1);
        EXPECT_EQ(buff[c.stat], c.gain) << c.subKind;
        EXPECT_EQ(hp, c.subKind == 1300 ? 50 : 101) << c.subKind;
        traitStatChange(c.subKind, c.v, r, buff, hp, -1);
        // After the undo every stat slot must read zero, not only the case's own stat.
        for (int k = 0; k < STAT_COUNT; ++k) EXPECT_EQ(buff[k], 0) << c.subKind << " stat " << k;
        EXPECT_EQ(hp, c.subKind == 1300 ? 50 : 101);
    }
}

// Slots 0 to 4 hold active units at level 3 with 100 hp and condition 100. Slot 0 is both actor
// and turn slot, and the level 3 is what the level-damage expectations multiply by.
class TraitUse : public GameTest {
   protected:
    void SetUp() override {
        GameTest::SetUp();
        // Both the battle and the trait state are reset, so nothing running from an earlier test
        // carries over.
        resetBattle();
        resetTraitBattle();
        for (int s = 0; s < 5; ++s) {
            UnitRecord& r = battle.battleUnits[s];
            r = UnitRecord{};
            r.active = 1;
            r.hp = 100;
            r.hpMaxBase = 100;
            r.weaponId = -1;
            r.condition = 100;
            r.level = 3;
            battle.slotStates[s] = slotTemplate(s);
        }
        battle.actorSlot = 0;
        battle.turnSlot = 0;
    }
};

// Refusals are checked in the order they are tried. Code 1 (not learned) comes before code 2 (no
// dark matter), and the per-trait codes follow once every element holds 9. A last argument of 1
// refuses trait 28 with code 8 while 2 allows it, and the true flag refuses trait 30 with code 4.
TEST_F(TraitUse, RefusalsComeInTheTraitPagesOrder) {
    UnitRecord& r = battle.battleUnits[0];
    int32_t dm[ELEMENT_COUNT] = {};
    EXPECT_EQ(traitUseRefusal(r, 2, dm, false, 4), 1);  // not learned
    for (int t : {2, 28, 30, 35, 42}) learnTrait(r, t);
    EXPECT_EQ(traitUseRefusal(r, 2, dm, false, 4), 2);  // no dark matter
    for (int32_t& d : dm) d = 9;
    EXPECT_EQ(traitUseRefusal(r, 2, dm, false, 4), 0);
    EXPECT_EQ(traitUseRefusal(r, 42, dm, false, 4), 7);
    EXPECT_EQ(traitUseRefusal(r, 28, dm, false, 1), 8);
    EXPECT_EQ(traitUseRefusal(r, 28, dm, false, 2), 0);
    EXPECT_EQ(traitUseRefusal(r, 35, dm, false, 4), 3);
    EXPECT_EQ(traitUseRefusal(r, 30, dm, true, 4), 4);
    EXPECT_EQ(traitUseRefusal(r, 30, dm, false, 4), 0);
    // A minCondition of -1 means no floor, so code 6 is tested only when trait 2 has one; one
    // point under the floor must refuse.
    if (trait(2).minCondition != -1) {
        r.condition = trait(2).minCondition - 1;
        EXPECT_EQ(traitUseRefusal(r, 2, dm, false, 4), 6);
    }
    // Each refusal code from 1 to 8 must map to a message.
    for (int reason = 1; reason <= 8; ++reason) EXPECT_STRNE(traitRefusalText(reason), "");
}

// The trait's element is stocked with exactly its cost. After the use, the element in
// effectParams2[0] must hold effectParams2[3], the tally must count one more dark-matter effect,
// and the user's time must equal effectParams3[0].
TEST_F(TraitUse, DarkMatterTraitPaysItsCostAndAddsItsAmount) {
    const TraitRecord& tr = trait(2);
    ASSERT_EQ(tr.effectCode, TRAIT_KIND_DARK_MATTER);
    battle.darkMatter[tr.element] = tr.cost;
    int64_t before = battleTally.traitEffects[0];
    battleTraitChosen(2);
    EXPECT_EQ(battle.darkMatter[tr.effectParams2[0]], tr.effectParams2[3]);
    EXPECT_EQ(battleTally.traitEffects[0], before + 1);
    EXPECT_EQ(battle.slotStates[0].time, tr.effectParams3[0]);
}

TEST_F(TraitUse, PartyWideUnitEffectIsUndoneWhenItExpires) {
    const TraitRecord& tr = trait(14);  // 土 affinity for every party member
    ASSERT_EQ(tr.effectParams[0], 1);
    battle.darkMatter[tr.element] = tr.cost;
    battleTraitChosen(14);
    for (int p = 0; p < PARTY_SLOTS; ++p) {
        EXPECT_TRUE(traitOn(14, p));
        EXPECT_EQ(battle.slotStates[p].elementBuff[tr.effectParams2[0]], tr.effectParams2[1]);
    }
    battleTraitChosen(14);  // a second use restarts the time, adds nothing
    EXPECT_EQ(battle.slotStates[0].elementBuff[tr.effectParams2[0]], tr.effectParams2[1]);
    // The loop ticks until 30 per tick reaches effectParams3[1]: a value of 90 gives 3 ticks, a
    // value of 100 gives 4.
    for (int i = 0; i * 30 < tr.effectParams3[1]; ++i) tickTraits();
    // An unforced expiry for slot 0 alone ends the effect and removes its element bonus only
    // there. The forced expiry with -1 then clears slot 1 as well.
    expireTraits(0, false);
    EXPECT_FALSE(traitOn(14, 0));
    EXPECT_EQ(battle.slotStates[0].elementBuff[tr.effectParams2[0]], 0);
    EXPECT_TRUE(traitOn(14, 1));  // other slots end at their own turn
    expireTraits(-1, true);
    EXPECT_EQ(battle.slotStates[1].elementBuff[tr.effectParams2[0]], 0);
}

TEST_F(TraitUse, TimeStopRecordsItsUserAndEndsWhenForced) {
    battle.darkMatter[trait(9).element] = trait(9).cost;
    battleTraitChosen(9);
    EXPECT_TRUE(traitRunning(9));
    EXPECT_EQ(traitState.timeStopUser, 0);
    // A forced expiry ends the time stop even though no time has ticked.
    expireTraits(-1, true);
    EXPECT_FALSE(traitRunning(9));
}

// A trait with dark matter to pay for it, used on `target` when it names one.
void useOn(int t, int target) {
    // The cost is added to whatever is already stocked, so dark matter a test sets beforehand
    // stays on top of the cost.
    battle.darkMatter[trait(t).element] += trait(t).cost;
    battleTraitChosen(t);
    // A target of -1 skips the pick for traits that need none. Otherwise one frame with confirm
    // held selects the slot, and the press is cleared so later frames see no input.
    if (target >= 0) {
        battle.targetSlot = target;
        pressConfirm = 1;
        updateTraitPhase();
        pressConfirm = 0;
    }
}

// Slot 5 is a copy of slot 4, so there are two enemies, and slot 4 resists half. With
// effectParams[1] at 10, level 3 gives 30, halved to 15 on slot 4. traitStrikeNext then moves to
// slot 5 for the full 30. Slot 5 is queued in multiTargets; the user's slot 0 is not.
TEST_F(TraitUse, GroupDamageStrikesEveryEnemyInTurnThroughTheShake) {
    const TraitRecord& tr = trait(19);  // level damage on all enemies
    ASSERT_EQ(tr.effectCode, TRAIT_KIND_LEVEL_DAMAGE);
    ASSERT_EQ(tr.effectParams[0], 2);
    battle.battleUnits[5] = battle.battleUnits[4];
    battle.slotStates[5] = slotTemplate(5);
    battle.battleUnits[4].affinity[tr.element] = 50;
    useOn(19, -1);
    EXPECT_EQ(battle.battlePhase, PHASE_EFFECT);
    EXPECT_EQ(battle.returnPhase, PHASE_SHAKE);
    EXPECT_EQ(battle.targetSlot, 4);
    EXPECT_EQ(battle.damage, tr.effectParams[1] * 3 / 2);  // level 3, half resisted
    EXPECT_EQ(battle.multiTargets[5], 1);
    EXPECT_EQ(battle.multiTargets[0], 0);
    EXPECT_EQ(battle.nextDelay, tr.effectParams3[0]);
    traitStrikeNext(5);
    EXPECT_EQ(battle.targetSlot, 5);
    EXPECT_EQ(battle.damage, tr.effectParams[1] * 3);
}

// The fire element holds 4 on top of the cost. The cost is paid first, then the 4 that remain
// scale the damage to effectParams[1] × 4 and are all consumed.
TEST_F(TraitUse, LavaCountsTheFireDarkMatterAndLeavesNone) {
    const TraitRecord& tr = trait(3);
    ASSERT_EQ(tr.effectCode, TRAIT_KIND_MATTER_DAMAGE);
    battle.darkMatter[ELEM_FIRE] = 4;  // the cost comes out of these first
    useOn(3, -1);
    EXPECT_EQ(battle.darkMatter[ELEM_FIRE], 0);
    EXPECT_EQ(battle.damage, tr.effectParams[1] * 4);
    EXPECT_EQ(battleTally.traitEffects[2] > 0, true);
}

// srand(1) fixes the stun roll and flee 0 removes evasion. The roll can still miss, so the
// no-double-delay check runs only when slot 4 was stunned. Once the stun is cleared, trait 23 must
// stun without any roll.
TEST_F(TraitUse, StunTraitAddsTheStunDelayOnce) {
    battle.battleUnits[4].baseStats[STAT_FLEE] = 0;
    battle.slotStates[4].time = 100;
    std::srand(1);
    useOn(21, 4);  // one enemy, base rate 80
    if (battle.slotStates[4].stunned) {
        EXPECT_EQ(battle.slotStates[4].time, 100 + STUN_DELAY);
        useOn(23, -1);  // every enemy, no roll: already stunned, nothing added
        EXPECT_EQ(battle.slotStates[4].time, 100 + STUN_DELAY);
    }
    battle.slotStates[4].stunned = 0;
    useOn(23, -1);
    EXPECT_EQ(battle.slotStates[4].stunned, 1);
}

TEST_F(TraitUse, UniqueTraitsActByTheirOwnRule) {
    // Slot 4's time starts at 500 so the set-back can be measured, while slot 1 must keep its
    // template time.
    battle.slotStates[4].time = 500;
    useOn(7, -1);  // 精神停滞: enemy timers set back, party untouched
    EXPECT_EQ(battle.slotStates[4].time, 500 + trait(7).effectParams[1]);
    EXPECT_EQ(battle.slotStates[1].time, slotTemplate(1).time);
    useOn(17, -1);  // 避けがたい地鳴り staggers (rate 100, evasion 0), never stuns
    EXPECT_EQ(battle.slotStates[4].staggered, 1);
    EXPECT_EQ(battle.slotStates[4].stunned, 0);
    useOn(31, 4);  // 病魔の感染: the user and the target are both poisoned
    EXPECT_GT(battle.battleUnits[0].ailment[AILMENT_POISON], 0);
    EXPECT_GT(battle.battleUnits[4].ailment[AILMENT_POISON], 0);
}

// Outside a fixed battle the escape happens at once. In a fixed battle the phase stays on the
// trait phase while the effect plays; once effectPlaying is cleared, 40 frames must reach the
// failed-escape phase.
TEST_F(TraitUse, FutileWarEscapesOnlyOutsideAFixedBattle) {
    useOn(27, -1);
    EXPECT_EQ(battle.battlePhase, PHASE_ESCAPED);
    resetScenes();
    events.fixedBattle = 1;
    setPhase(PHASE_TRAIT);
    useOn(27, -1);
    EXPECT_EQ(battle.battlePhase, PHASE_TRAIT);  // the effect plays, then the failure
    battle.effectPlaying = 0;
    for (int i = 0; i < 40; ++i) updateTraitPhase();
    EXPECT_EQ(battle.battlePhase, PHASE_ESCAPE_FAILED);
    // fixedBattle is global state, so it is cleared for the tests that follow.
    events.fixedBattle = 0;
}

}  // namespace
