// Traps: the ailment a trap leaves, the effect animation, the pit's fall and the
// damage line.
#include "field/traps.h"

#include <cstring>

#include "base/scene.h"
#include "data/inventory.h"
#include "field/field.h"
#include "field/map_data.h"
#include "story/commands.h"
#include "story/interpreter.h"
#include "story/script_commands.h"
#include "test_support.h"

namespace {

class TrapsTest : public GameTest {
   protected:
    void SetUp() override {
        GameTest::SetUp();
        resetFloorEffect();
    }
    // A stepped-on trap in live slot 5: kind, effect, then the kind's words.
    void placeTrap(std::initializer_list<int32_t> words) {
        EventRecord& e = maps.liveEvents[5];
        std::memset(e.script, 0, sizeof(e.script));
        e.script[0] = CMD_TRAP_STEP;
        int k = 1;
        for (int32_t w : words) e.script[k++] = w;
        events.steppedEvent = 5;
        events.scriptPc = 0;
    }
    // Frames until the effect animation ends.
    int runAnimation() {
        int frames = 0;
        while (floorEffect.effectPhase == EFFECT_ANIMATING && sceneFlag(SLOT_FLOOR_EFFECT) &&
               floorEffect.effects[floorEffect.effectNumber].playing && frames < 1000) {
            updateFloorEffect();
            ++frames;
        }
        return frames;
    }
};

TEST_F(TrapsTest, EffectsPlayTheirFrameListsOnce) {
    const struct {
        int32_t effect;
        int frames;
    } cases[] = {{0, 100}, {3, 100}, {6, 140}};
    for (const auto& c : cases) {
        placeTrap({TRAP_AILMENT + 10, c.effect});
        startFloorEffect(c.effect);
        EXPECT_EQ(sceneFlag(SLOT_FLOOR_EFFECT), 1);
        EXPECT_EQ(floorEffect.fieldPaused, 1);
        EXPECT_EQ(runAnimation(), c.frames) << "effect " << c.effect;
        updateFloorEffect();  // an unknown kind just ends
        EXPECT_EQ(sceneFlag(SLOT_FLOOR_EFFECT), 0);
        EXPECT_EQ(floorEffect.fieldPaused, 0);
    }
}

TEST_F(TrapsTest, DamageLineShowsForThreeSeconds) {
    const struct {
        int32_t type, amount;
        const char* line;
    } cases[] = {{TRAP_HP, -12, "12 のダメージを受けた"}, {TRAP_SP, -5, "5 のＳＰを失った"}};
    for (const auto& c : cases) {
        placeTrap({TRAP_DAMAGE, 1, c.type, c.amount});
        startFloorEffect(1);
        runAnimation();
        updateFloorEffect();
        EXPECT_STREQ(floorEffect.damageLine, c.line);
        EXPECT_EQ(floorEffect.effectPhase, EFFECT_LINE);
        EXPECT_EQ(floorEffect.fieldPaused, 0) << "the party walks on under the line";
        for (int i = 0; i < DAMAGE_LINE_FRAMES - 1; ++i) updateFloorEffect();
        EXPECT_EQ(sceneFlag(SLOT_FLOOR_EFFECT), 1);
        updateFloorEffect();
        EXPECT_EQ(sceneFlag(SLOT_FLOOR_EFFECT), 0);
    }
}

TEST_F(TrapsTest, AilmentTrapSparesFallenAndInactiveMembers) {
    for (int i = 0; i < 4; ++i) {
        party.roster[i].active = 1;
        std::memset(party.roster[i].ailment, 0, sizeof(party.roster[i].ailment));
    }
    party.roster[1].ailment[6] = 1;  // fallen
    party.roster[2].active = 0;
    placeTrap({TRAP_AILMENT, 2, 0});
    startFloorEffect(2);
    EXPECT_EQ(party.roster[0].ailment[0], 1);
    EXPECT_EQ(party.roster[1].ailment[0], 0);
    EXPECT_EQ(party.roster[2].ailment[0], 0);
    EXPECT_EQ(party.roster[3].ailment[0], 1);

    // An ailment index outside the table changes nobody.
    std::memset(party.roster[0].ailment, 0, sizeof(party.roster[0].ailment));
    placeTrap({TRAP_AILMENT, 2, 99});
    startFloorEffect(2);
    for (int32_t a : party.roster[0].ailment) EXPECT_EQ(a, 0);
}

TEST_F(TrapsTest, PitFallsToItsDestination) {
    sceneFlag(SLOT_FIELD) = 1;
    placeTrap({TRAP_PIT, 7, SCENE_FIELD, 3, -12, -20});
    startFloorEffect(7);
    runAnimation();
    updateFloorEffect();
    EXPECT_EQ(sceneFlag(SLOT_FIELD), 0);
    EXPECT_EQ(fade.fadeOutActive, 1);
    EXPECT_EQ(scenes.nextScene, SCENE_FIELD);
    EXPECT_EQ(maps.currentMap, 3);
    EXPECT_EQ(field.camTileX, -12);
    EXPECT_EQ(field.camTileY, -20);
    EXPECT_EQ(field.fieldState, FIELD_ENTER);
    EXPECT_EQ(sceneFlag(SLOT_FLOOR_EFFECT), 0);
}

}  // namespace

namespace {

// A damage trap stepped on keeps its after-effect word as an examined one does: the thin
// ice (1) is gone for the rest of the visit, a sprung trap (2) hurts no more, a trap
// without one (0) hurts at every step.
TEST_F(TrapsTest, SteppedDamageTrapKeepsItsAfterEffect) {
    const struct {
        int32_t after;
        int hurts;  // of three steps
        int32_t active, noConfirm;
    } cases[] = {{0, 3, 1, 0}, {TRAP_AFTER_REMOVE, 1, 0, 0}, {TRAP_AFTER_OPENED, 1, 1, 1}};
    for (const auto& c : cases) {
        party.roster[0] = UnitRecord{};
        party.roster[0].active = 1;
        party.roster[0].hpMaxBase = 100;
        party.roster[0].hp = 100;
        EventRecord& e = maps.liveEvents[5];
        e.active = 1;
        e.noConfirm = 0;
        int hurts = 0;
        for (int step = 0; step < 3; ++step) {
            if (!e.active) continue;  // the field steps only onto present events
            placeTrap({TRAP_DAMAGE, 4, TRAP_HP, -15, 0, 0, 0, 0, 0, c.after});
            const int32_t before = party.roster[0].hp;
            runSteppedEvent();
            if (party.roster[0].hp < before) ++hurts;
            resetFloorEffect();
        }
        EXPECT_EQ(hurts, c.hurts) << "after-effect " << c.after;
        EXPECT_EQ(e.active, c.active) << "after-effect " << c.after;
        EXPECT_EQ(e.noConfirm, c.noConfirm) << "after-effect " << c.after;
    }
}

}  // namespace
