#include <cstdlib>
#include <string>

#include "app/scene.h"
#include "battle/battle.h"
#include "battle/battle_state.h"
#include "battle/damage.h"
#include "battle/result.h"
#include "battle/traits.h"
#include "data/inventory.h"
#include "story/field_link.h"
#include "test_support.h"

namespace {

class BattleRules : public GameTest {
   protected:
    void SetUp() override {
        GameTest::SetUp();
        resetBattle();
        resetTraitBattle();
        resetBattleResult();
    }
    UnitRecord& unit(int slot, int hp = 100) {
        UnitRecord& r = battle.battleUnits[slot];
        r = UnitRecord{};
        r.active = 1;
        r.hp = hp;
        r.hpMaxBase = 100;
        r.weaponId = -1;
        r.condition = 100;
        r.level = 1;
        battle.slotStates[slot] = slotTemplate(slot);
        return r;
    }
    // The random values 0..99 that rand() % 100 gives for the next draw under seeds 1..n.
    static int drawFor(unsigned seed) {
        std::srand(seed);
        return std::rand() % 100;
    }
};

TEST_F(BattleRules, HitChanceIsClampedAndStunAlwaysLands) {
    struct Case {
        int hit, flee, turns, stunned;
        int chance;
    } cases[] = {{50, 50, 0, 0, 1}, {100, 1, 9, 0, 99}, {100, 1, 10, 0, 98}, {10, 90, 0, 1, 100}};
    for (const Case& c : cases) {
        unit(0).baseStats[STAT_HIT] = c.hit;
        unit(4).baseStats[STAT_FLEE] = c.flee;
        battle.slotStates[4].turns = c.turns;
        battle.slotStates[4].stunned = c.stunned;
        for (unsigned seed = 1; seed < 60; ++seed) {
            int r = drawFor(seed);
            std::srand(seed);
            EXPECT_EQ(resolveHit(0, 4), r <= c.chance ? 1 : 0)
                << c.hit << " vs " << c.flee << " r " << r;
            EXPECT_EQ(battle.missRecorded, r <= c.chance ? 0 : 1);
        }
    }
}

TEST_F(BattleRules, PhysicalDamageFollowsTheDrawsInOrder) {
    UnitRecord& a = unit(0);
    a.baseStats[STAT_STR] = 60;
    unit(4).baseStats[STAT_VIT] = 20;
    for (unsigned seed = 1; seed < 30; ++seed) {
        std::srand(seed);
        int spread = std::rand() % 20;
        int crit = std::rand() % 100;  // limit 0: critical only on 0
        double d = 40.0 * (90 + spread) / 100;
        if (crit <= 0) d *= 1.25;
        std::srand(seed);
        EXPECT_EQ(calcDamage(0, 4), static_cast<int32_t>(d)) << seed;
        EXPECT_EQ(battle.critical, crit <= 0 ? 1 : 0);
    }
}

TEST_F(BattleRules, SacrificeDoublesAndNeverDoesNothing) {
    unit(0).baseStats[STAT_STR] = 1;
    unit(4).baseStats[STAT_VIT] = 500;
    battle.isSacrifice = 1;
    for (unsigned seed = 1; seed < 20; ++seed) {
        std::srand(seed);
        EXPECT_GE(calcDamage(0, 4), 1);
    }
}

TEST_F(BattleRules, StaggerThenStunAtTheSlotsThreshold) {
    unit(0);
    unit(12);
    battle.slotStates[12].staggered = 1;
    battle.slotStates[12].staggerGauge = 5;
    int hits = 0;
    while (!battle.slotStates[12].stunned && hits < 1000) {
        applyStagger(0, 12, 1);
        ++hits;
    }
    EXPECT_EQ(hits, 400);  // no weapon: one point per hit against threshold 400
    EXPECT_EQ(battle.slotStates[12].time, STUN_DELAY);
    applyStagger(0, 4, 0);
    EXPECT_EQ(battle.slotStates[4].stunGauge, 0);
}

TEST_F(BattleRules, GaugeRule) {
    struct Case {
        int value, maximum, width, length;
    } cases[] = {{1000, 1000, 60, 60},
                 {1, 1000, 60, 0},
                 {6000, 5000, 24, 24},
                 {5, 0, 52, 0},
                 {-3, 10, 60, 0}};
    for (const Case& c : cases) EXPECT_EQ(gaugeRule(c.value, c.maximum, c.width), c.length);
}

TEST_F(BattleRules, VictorySharesExpAmongSurvivorsOnly) {
    unit(0);
    unit(1);
    unit(2).ailment[AILMENT_DEATH] = 1;
    battle.spoilsExp = 101;
    startVictory();
    EXPECT_EQ(battle.spoilsExp, 50);
    EXPECT_EQ(battle.battlePhase, PHASE_SPOILS);
}

TEST_F(BattleRules, DefeatHalvesGoldTakesATenthOfSkillPointsAndRevivesTheLeader) {
    party.gold = 1001;
    party.skillPoints = 55;
    party.roster[0] = UnitRecord{};
    party.roster[0].active = 1;
    unit(0, 0).ailment[AILMENT_DEATH] = 1;
    defeatRule(PHASE_END_ACTION);
    ASSERT_EQ(battle.battlePhase, PHASE_WIPED);
    battle.phaseTimer = 999;
    updateWiped();
    EXPECT_EQ(party.gold, 500);
    EXPECT_EQ(party.skillPoints, 50);
    EXPECT_EQ(party.roster[0].hp, 1);
    EXPECT_EQ(party.roster[0].ailment[AILMENT_DEATH], 0);
    EXPECT_EQ(battle.battlePhase, PHASE_SETUP);
}

TEST_F(BattleRules, TheWatchedUnitAwakensOnceInsteadOfTheDefeat) {
    battleRequest.watchedUnitSet = 1;
    battleRequest.watchedUnit = 11;
    UnitRecord& fore = unit(0, 0);
    fore.id = 11;
    fore.ailment[AILMENT_DEATH] = 1;
    defeatRule(PHASE_END_ACTION);
    ASSERT_EQ(battle.battlePhase, PHASE_AWAKENING);
    for (int f = 0; f < 400 && battle.battlePhase == PHASE_AWAKENING; ++f) {
        stepAnimations();
        updateAwakening();
    }
    EXPECT_EQ(battle.battlePhase, PHASE_CLOCK);
    EXPECT_EQ(battle.battleUnits[0].id, unitTemplates[12].id);
    EXPECT_TRUE(slotAlive(0));
    EXPECT_EQ(battle.savedRecord.id, 11);
    // A second fall is the ordinary defeat.
    battle.battleUnits[0].ailment[AILMENT_DEATH] = 1;
    defeatRule(PHASE_END_ACTION);
    EXPECT_EQ(battle.battlePhase, PHASE_WIPED);
}

TEST_F(BattleRules, AllZeroAffinitiesAccumulateFire) {
    unit(0);
    accumulate(0);
    EXPECT_EQ(battle.darkMatter[ELEM_FIRE], 1);
    battle.battleUnits[0].affinity[ELEM_NONE] = 50;
    accumulate(0);
    EXPECT_EQ(battle.darkMatter[ELEM_FIRE], 2);  // 無 counts as 火
    battle.battleUnits[0].affinity[ELEM_WATER] = 60;
    accumulate(0);
    EXPECT_EQ(battle.darkMatter[ELEM_WATER], 1);
}

}  // namespace

namespace {

TEST_F(BattleRules, APhaseWithoutAHandlerIsSaidOnceShownAndTheClockGoesOn) {
    unit(0);
    unit(4);
    for (int round = 0; round < 2; ++round) {
        battle.battlePhase = 30999;  // no handler knows this phase
        testing::internal::CaptureStderr();
        battleUpdate();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("battle phase 30999") != std::string::npos, round == 0) << err;
        // Not silently the clock: a notice shows, and the clock follows it.
        EXPECT_EQ(battle.battlePhase, PHASE_NOTICE);
        EXPECT_NE(battle.notice[0], '\0');
        EXPECT_EQ(battle.returnPhase, PHASE_CLOCK);
    }
    for (int i = 0; i < 1000 && battle.battlePhase == PHASE_NOTICE; ++i) battleUpdate();
    EXPECT_EQ(battle.battlePhase, PHASE_CLOCK);
}

}  // namespace
