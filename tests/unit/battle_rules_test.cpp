// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <string>

#include "base/input.h"
#include "base/scene.h"
#include "battle/battle.h"
#include "battle/battle_state.h"
#include "battle/damage.h"
#include "battle/result.h"
#include "battle/traits.h"
#include "battle/turn_flow.h"
#include "data/inventory.h"
#include "data/items.h"
#include "data/techniques_traits.h"
#include "story/field_link.h"
#include "story/interpreter.h"
#include "story/message_window.h"
#include "story/story_link.h"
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
                 {-3, 10, 60, 0},
                 // a loaded value far out of range, either way
                 {2000000000, 1, 60, 60},
                 {-2000000000, 3, 60, 0}};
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

// Where a lost battle leads: the field it was fought on, unless a story scene started it
// and there is no field to go back to (the scene's camera is no place to stand).
TEST_F(BattleRules, ADefeatInAStorySceneWithoutAReturnPointGoesBackToTheStorySelect) {
    struct Case {
        int32_t fromStory, returnPoint, scene;
    } cases[] = {
        {0, 0, SCENE_FIELD}, {0, 1, SCENE_FIELD}, {1, 1, SCENE_FIELD}, {1, 0, SCENE_STORY_SELECT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromStory) + "/" + std::to_string(c.returnPoint));
        party.roster[0] = UnitRecord{};
        party.roster[0].active = 1;
        unit(0, 0).ailment[AILMENT_DEATH] = 1;
        events.resumeRunnerAfterBattle = c.fromStory;
        progressLink.returnPointValid = c.returnPoint;
        storyLink.routeMain = 1;
        defeatRule(PHASE_END_ACTION);
        battle.phaseTimer = 999;
        updateWiped();
        EXPECT_EQ(scenes.nextScene, c.scene);
        EXPECT_EQ(events.resumeRunnerAfterBattle, 0);
    }
}

// The thirtieth kill brings the letter: its name in the message window, which takes the
// first confirm; the result goes on with the next.
TEST_F(BattleRules, TheLetterIsShownInTheMessageWindowBeforeTheResultGoesOn) {
    battle.letterKills = LETTER_KILLS;
    result.resultState = RESULT_REWARD;
    sceneFlag(SLOT_BATTLE_RESULT) = 1;
    updateBattleResult();
    EXPECT_TRUE(hasItem(ITEM_LETTER));
    EXPECT_EQ(battle.letterKills, 0);
    ASSERT_EQ(sceneFlag(SLOT_MESSAGE), 1);
    EXPECT_STREQ(messageWindow.itemNotice, item(ITEM_LETTER).name);
    for (int f = 0; f < 20; ++f) updateMessageWindow();
    pressConfirm = 1;
    updateBattleResult();
    EXPECT_EQ(result.resultState, RESULT_REWARD) << "the window is still open";
    updateMessageWindow();
    EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 0);
    pressConfirm = 1;
    updateBattleResult();
    EXPECT_EQ(result.resultState, RESULT_LEAVE);
    pressConfirm = 0;
}

// 水仙の花 fills dark matter from the members of the battle being set up, not from the
// slots the last battle left behind.
TEST_F(BattleRules, TheFlowerCountsTheMembersOfTheNewBattle) {
    for (UnitRecord& r : party.roster) r.active = 0;
    UnitRecord& lead = party.roster[0];
    lead = UnitRecord{};
    lead.active = 1;
    lead.hp = lead.hpMaxBase = 50;
    lead.affinity[ELEM_EARTH] = 30;
    learnTrait(lead, TRAIT_FLOWER);
    unit(0).active = 0;  // the last battle's slot 0 held nobody
    events.fixedBattle = 1;
    for (int32_t& id : battleRequest.fixedEnemies) id = -1;
    battleRequest.fixedEnemies[0] = 1;
    setupBattle();
    EXPECT_EQ(battle.darkMatter[ELEM_EARTH], trait(TRAIT_FLOWER).effectParams[1]);
    EXPECT_EQ(battle.darkMatter[ELEM_FIRE], 0);
    events.fixedBattle = 0;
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

namespace {

// Timers running out together: the lower slot acts first, the other on the next clock
// frame; every slot's timer keeps running meanwhile, so a slot after the actor is never
// held back by it.
TEST_F(BattleRules, ClockTiesGoToTheLowerSlotAndNoSlotStarves) {
    for (int s : {1, 6}) {
        unit(s);
        battle.slotStates[s].time = 20;
    }
    battle.battlePhase = PHASE_CLOCK;
    battle.actorSlot = 6;  // the last actor: the scan must not start behind it
    turn::updateClock();
    EXPECT_EQ(battle.actorSlot, 1);
    EXPECT_EQ(battle.slotStates[6].time, 0) << "slot 6 ran out too and waits";
    battle.slotStates[1].time = 5000;  // slot 1's action set its timer back
    battle.battlePhase = PHASE_CLOCK;
    turn::updateClock();
    EXPECT_EQ(battle.actorSlot, 6);
}

// A trait is learned from the actor's own element only: a 火 member who has the whole
// 火 tree learns nothing, not a 無 trait.
TEST_F(BattleRules, LearningInBattleKeepsToTheActorsElement) {
    UnitRecord& r = unit(0);
    r.affinity[ELEM_FIRE] = 20000;  // the roll always succeeds
    battle.slotStates[0].traitsLearnedMax = 5;
    int firstFire = -1;
    for (int t = 0; t < 37; ++t)
        if (trait(t).element == ELEM_FIRE && firstFire < 0) firstFire = t;
    ASSERT_GE(firstFire, 0);
    ASSERT_EQ(learnTraitCheck(0), 1);
    EXPECT_EQ(traitState.learnedTrait, firstFire);
    for (int t = 0; t < 37; ++t)
        if (trait(t).element == ELEM_FIRE) learnTrait(r, t);
    ASSERT_EQ(learnTraitCheck(0), 1);
    EXPECT_EQ(traitState.learnedTrait, -1) << "no 無 trait stands in for 火";
}

// The first joypad button (bit value 16) hurries an attack along; bit 1 << 16 is no
// button at all.
TEST_F(BattleRules, FastForwardIsTheFirstJoypadButton) {
    const struct {
        int32_t pad;
        bool hurries;
    } cases[] = {{16, true}, {16 | 1, true}, {1 << 16, false}, {32, false}, {0, false}};
    for (const auto& c : cases) {
        input.padState = c.pad;
        EXPECT_EQ(fastForward(), c.hurries) << c.pad;
    }
    input.padState = 0;
}

// A damage number or "MISS" goes once the hit has been shown, and a new turn never
// starts under the last one.
TEST_F(BattleRules, DamageNumbersExpire) {
    for (int kind : {0, 3}) {
        unit(4);
        showNumber(4, 12, kind);
        for (int f = 1; f < DAMAGE_NUMBER_FRAMES; ++f) stepAnimations();
        EXPECT_EQ(battle.number.shown, 1) << kind;
        stepAnimations();
        EXPECT_EQ(battle.number.shown, 0) << kind;
    }
    unit(1);
    battle.slotStates[1].time = 1;
    showNumber(4, 7, 0);
    battle.battlePhase = PHASE_CLOCK;
    turn::updateClock();
    ASSERT_EQ(battle.actorSlot, 1);
    EXPECT_EQ(battle.number.shown, 0);
}

// The cast's battle sprites are 32 x 48 cells with frames 0..7 in a row: every frame a
// member's animations show is on the sheet, the awakened フォア included.
TEST_F(BattleRules, MembersAnimateWithFramesOnTheirSheet) {
    for (int id : {1, 11, 12}) {  // the 剣士 animations: アコース, フォア, awakened フォア
        const UnitRecord& r = unitTemplates[id];
        EXPECT_EQ(r.cellHeight, 48) << id;
        for (int kind = 0; kind < 4; ++kind)
            for (int k = 0; k < ANIM_LIST_WORDS && r.animLists[kind][k] >= 0; ++k)
                EXPECT_LT(r.sheetColumn + r.animLists[kind][k], 8)
                    << "unit " << id << " kind " << kind;
    }
    const UnitRecord& awakened = unitTemplates[12];
    EXPECT_EQ(awakened.cellWidth, 32);
    EXPECT_EQ(awakened.sheetRow, 11) << "the awakened row of the cast sheet";
}

// The awakening: the watched フォア stands up as his awakened form, is drawn from his
// own frames through the pose, and takes the next turn, not the enemy.
TEST_F(BattleRules, TheAwakenedHeroActsNext) {
    battle.battleUnits[0] = unitTemplates[11];
    battle.battleUnits[0].active = 1;
    battle.battleUnits[0].ailment[AILMENT_DEATH] = 1;
    battle.slotStates[0] = slotTemplate(0);
    battle.slotStates[0].time = 4000;
    unit(4);
    battle.slotStates[4].time = 1;  // the enemy is about to act
    battleRequest.watchedUnitSet = 1;
    battleRequest.watchedUnit = 11;
    defeatRule(PHASE_END_ACTION);
    ASSERT_EQ(battle.battlePhase, PHASE_AWAKENING);
    int frames = 0;
    while (battle.battlePhase == PHASE_AWAKENING && frames < 1000) {
        updateAwakening();
        stepAnimations();
        EXPECT_LT(battle.battleUnits[0].battleFrame, 8) << "frame " << frames;
        ++frames;
    }
    EXPECT_EQ(battle.battleUnits[0].id, 12);
    ASSERT_EQ(battle.battlePhase, PHASE_CLOCK);
    turn::updateClock();
    EXPECT_EQ(battle.actorSlot, 0);
}

}  // namespace
