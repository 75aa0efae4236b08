// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "base/input.h"
#include "base/scene.h"
#include "test_support.h"

namespace {

// Each stub callback appends its name to this list, so a test can compare the exact order of
// updates and draws. SetUp clears it.
std::vector<std::string> gTrace;

void fieldUpdate() { gTrace.push_back("field.update"); }
void fieldDraw() { gTrace.push_back("field.draw"); }
void messageUpdate() {
    // Records the confirm-press flag as it stands during the update pass, which shows whether the
    // flag is visible to updates.
    gTrace.push_back(std::string("message.update confirm=") + std::to_string(pressConfirm));
}
void messageDraw() { gTrace.push_back("message.draw"); }
void flashUpdate() { gTrace.push_back("flash.update"); }
void flashDraw() { gTrace.push_back("flash.draw"); }
void campUpdate() { gTrace.push_back("camp.update"); }
void campDraw() { gTrace.push_back("camp.draw"); }
void titleUpdate() { gTrace.push_back("title.update"); }
void titleDraw() { gTrace.push_back("title.draw"); }

class SceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        gTrace.clear();
        // Stubs are installed in five slots only. TearDown sets these same slots back to null so
        // the stubs do not stay installed for other tests.
        installScene(SLOT_FIELD, fieldUpdate, fieldDraw);
        installScene(SLOT_MESSAGE, messageUpdate, messageDraw);
        installScene(SLOT_FLASH_OVERLAY, flashUpdate, flashDraw);
        installScene(SLOT_CAMP, campUpdate, campDraw);
        installScene(SLOT_TITLE, titleUpdate, titleDraw);
    }
    void TearDown() override {
        for (SceneSlot s : {SLOT_FIELD, SLOT_MESSAGE, SLOT_FLASH_OVERLAY, SLOT_CAMP, SLOT_TITLE})
            installScene(s, nullptr, nullptr);
    }
};

TEST_F(SceneTest, ActiveScenesUpdateThenDrawInTheirTableOrders) {
    // The flags are set in an order that differs from the expected trace, so the trace order can
    // only come from the update and draw tables. Holding Z makes the confirm flag 1 during the
    // update pass.
    sceneFlag(SLOT_MESSAGE) = 1;
    sceneFlag(SLOT_FIELD) = 1;
    sceneFlag(SLOT_FLASH_OVERLAY) = 1;
    sceneFlag(SLOT_CAMP) = 1;
    holdKeys({kit::KEY_Z});
    dispatchFrame();
    // Updates: field, camp, ..., message, flash. Draws: field, camp, ..., message, flash.
    std::vector<std::string> expected = {
        "field.update", "camp.update", "message.update confirm=1", "flash.update",
        "field.draw",   "camp.draw",   "message.draw",              "flash.draw"};
    // All updates run before any draw, and both passes follow their own table order.
    EXPECT_EQ(gTrace, expected);
    // The pressed flag was seen by the updates and is gone afterwards.
    EXPECT_EQ(pressConfirm, 0);
}

TEST_F(SceneTest, InactiveScenesDoNothingAndTheTablesHoldEverySceneOnce) {
    dispatchFrame();
    EXPECT_TRUE(gTrace.empty());
    int updates = 0, draws = 0;
    // Each call returns its table and writes the table's length into the counter: 22 update
    // entries and 23 draw entries.
    const SceneSlot* u = updateOrder(&updates);
    const SceneSlot* d = drawOrder(&draws);
    EXPECT_EQ(updates, 22);
    EXPECT_EQ(draws, 23);
    // The message window updates after every scene but the two overlays and draws
    // over everything but the flash.
    EXPECT_EQ(u[19], SLOT_MESSAGE);
    EXPECT_EQ(d[21], SLOT_MESSAGE);
    EXPECT_EQ(d[22], SLOT_FLASH_OVERLAY);
    EXPECT_EQ(d[20], SLOT_ENCOUNTER_WIPE);
    EXPECT_EQ(d[13], SLOT_TEXT_INPUT_OVERLAY);
}

// Leaves the title for `next` and counts the frames until the switch happens and
// then the frames of the fade-in started by the entered scene.
struct FadeCase {
    int32_t next;
    int fadeFrames;
};

class FadeTest : public SceneTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTest, FadeOutSwitchesAndFadeInTakeTheirFrames) {
    const FadeCase c = GetParam();
    sceneFlag(SLOT_TITLE) = 1;
    leaveScene(SLOT_TITLE, c.next);
    int frames = 0;
    // The 100-frame limit makes a fade that never ends fail this check instead of hanging the
    // test.
    while (fade.sceneSwitchReady == 0 && fade.fadeOutActive == 1 && frames < 100) {
        dispatchFrame();
        ++frames;
    }
    // The switch happens at the end of the frame whose fade step reaches 0.
    EXPECT_EQ(frames, c.fadeFrames);
    EXPECT_EQ(fade.screenBrightness, 0);
    // The brightness the kit logged matches the fade state, so the 0 was actually applied.
    EXPECT_EQ(kitrec::log().bright[0], 0);
    int slot = slotForCode(c.next);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(scenes.active[slot], 1);
    EXPECT_EQ(fade.sceneSwitchReady, 0);
    EXPECT_EQ(scenes.nextScene, c.next);  // stays and decides the fade-in speed

    // The test starts the fade-in itself and expects it to take the same number of frames as the
    // fade-out, because the speed depends on the code left in scenes.nextScene.
    fade.fadeInActive = 1;
    frames = 0;
    while (fade.fadeInActive == 1 && frames < 100) {
        dispatchFrame();
        ++frames;
    }
    EXPECT_EQ(frames, c.fadeFrames);
    EXPECT_EQ(fade.screenBrightness, 255);
}

// From full brightness 255, a step of 50 reaches 205 after one frame (as the brightness test
// shows) and reaches 0 on the sixth frame. The 26-frame cases fit a step of 10: 255 − 250 = 5
// after 25 frames, then 0 on frame 26.
INSTANTIATE_TEST_SUITE_P(Speeds, FadeTest,
                         ::testing::Values(FadeCase{SCENE_FIELD, 26}, FadeCase{SCENE_ITEMS, 6},
                                           FadeCase{SCENE_CAMP, 6}, FadeCase{SCENE_CHARACTER, 6},
                                           FadeCase{SCENE_FORMATION, 6},
                                           FadeCase{SCENE_STORY_SELECT, 26}));

TEST_F(SceneTest, EnterSceneWithNoneOrAnUnknownCodeActivatesNothing) {
    // −1 means no scene, and 8, 10, 103 and 999 are codes with no slot. Each one still clears
    // sceneSwitchReady and leaves every slot inactive.
    for (int32_t code : {-1, 8, 10, 103, 999}) {
        fade.sceneSwitchReady = 1;
        enterScene(code);
        EXPECT_EQ(fade.sceneSwitchReady, 0) << code;
        for (int s = 0; s < SLOT_COUNT; ++s) EXPECT_EQ(scenes.active[s], 0) << code;
    }
}

TEST_F(SceneTest, EveryCodeNamesItsSlot) {
    const std::pair<int32_t, SceneSlot> codes[] = {
        {0, SLOT_DESTINATION}, {1, SLOT_FIELD},         {2, SLOT_MESSAGE},
        {3, SLOT_CAMP},        {4, SLOT_ITEMS},         {5, SLOT_CHARACTER},
        {6, SLOT_BATTLE},      {7, SLOT_BATTLE_RESULT}, {9, SLOT_SHOP},
        {15, SLOT_TITLE},      {16, SLOT_EVENT},        {17, SLOT_ENDING},
        {21, SLOT_LOAD},       {22, SLOT_SAVE},         {100, SLOT_FORMATION},
        {101, SLOT_STORY_SELECT}, {102, SLOT_VOLUME},   {104, SLOT_CREATE},
        {105, SLOT_FLOOR_CLEAR}};
    for (auto [code, slot] : codes) {
        // Resetting before each code means only the slot that code enters can be active.
        resetScenes();
        enterScene(code);
        EXPECT_EQ(scenes.active[slot], 1) << code;
    }
}

TEST_F(SceneTest, BrightnessSetAtTheEndOfAFrameAppliesToTheNextFramesDraws) {
    sceneFlag(SLOT_FIELD) = 1;
    fade.fadeOutActive = 1;
    scenes.nextScene = SCENE_CAMP;
    // One frame is enough to lower the brightness and have the kit record it.
    dispatchFrame();
    EXPECT_EQ(fade.screenBrightness, 205);
    EXPECT_EQ(kitrec::log().bright[0], 205);
}

TEST_F(SceneTest, PlayClockRollsOverAndRunsOnTheTitle) {
    sceneFlag(SLOT_TITLE) = 1;
    // After 59 frames the frame count is 59. The 60th frame wraps it to 0 and adds one second, and
    // this also shows the clock runs while only the title is active.
    for (int i = 0; i < 59; ++i) dispatchFrame();
    EXPECT_EQ(playClock.playFrames, 59);
    EXPECT_EQ(playClock.playSeconds, 0);
    dispatchFrame();
    EXPECT_EQ(playClock.playFrames, 0);
    EXPECT_EQ(playClock.playSeconds, 1);

    // With 59 frames, seconds and minutes all at their limit, one tick carries through every
    // field: those three return to 0 and hours goes from 7 to 8.
    playClock = PlayClock{59, 59, 59, 7};
    tickPlayClock();
    EXPECT_EQ(playClock.playFrames, 0);
    EXPECT_EQ(playClock.playSeconds, 0);
    EXPECT_EQ(playClock.playMinutes, 0);
    EXPECT_EQ(playClock.playHours, 8);
}

}  // namespace
