// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scene_table.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/harness.h"
#include "app/startup.h"
#include "assets/sound.h"
#include "base/scene.h"
#include "field/map_data.h"
#include "story/commands.h"
#include "story/interpreter.h"
#include "test_support.h"

namespace {

// Every code a scene request can name (the codes with a slot).
std::vector<int32_t> requestableCodes() {
    std::vector<int32_t> codes;
    for (int32_t code = -1; code <= 200; ++code)
        if (slotForCode(code) >= 0) codes.push_back(code);
    return codes;
}

using SceneTableTest = GameTest;

TEST_F(SceneTableTest, TheRealStartUpWiresEveryRequestableScene) {
    // Something a test installed by hand before does not survive the start-up.
    installScene(SLOT_SHOP, nullptr, nullptr);
    runStartup();
    std::vector<int32_t> codes = requestableCodes();
    ASSERT_EQ(codes.size(), 19u);
    for (int32_t code : codes) {
        SceneSlot slot = static_cast<SceneSlot>(slotForCode(code));
        SceneOps ops = installedScene(slot);
        EXPECT_NE(ops.update, nullptr) << slotName(slot);
        EXPECT_NE(ops.draw, nullptr) << slotName(slot);
        // A request for it activates that scene and no other.
        for (int32_t& f : scenes.active) f = 0;
        testing::internal::CaptureStderr();
        enterScene(code);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << slotName(slot);
        for (int s = 0; s < SLOT_COUNT; ++s)
            EXPECT_EQ(scenes.active[s], s == slot ? 1 : 0) << slotName(slot) << " " << slotName(s);
    }
}

TEST_F(SceneTableTest, TheTableHoldsEverySlotWithTheResetOfItsModule) {
    int count = 0;
    const SceneWiring* rows = sceneWiring(&count);
    ASSERT_EQ(count, SLOT_COUNT);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(rows[i].slot, i);
        // Every scene draws or updates something; the overlays have only one of them.
        EXPECT_TRUE(rows[i].update != nullptr || rows[i].draw != nullptr) << slotName(i);
    }
    EXPECT_NE(rows[SLOT_SHOP].reset, nullptr);
}

TEST_F(SceneTableTest, EveryTestStartsFromTheWholeTable) {
    // What the previous fixture left (see the start-up test above) is gone.
    int count = 0;
    const SceneWiring* rows = sceneWiring(&count);
    for (int i = 0; i < count; ++i) {
        SceneOps ops = installedScene(static_cast<SceneSlot>(i));
        EXPECT_EQ(ops.update, rows[i].update) << slotName(i);
        EXPECT_EQ(ops.draw, rows[i].draw) << slotName(i);
    }
}

TEST_F(SceneTableTest, ASceneWithoutHandlersIsReportedOnceAndTheStorySelectOpens) {
    installScene(SLOT_SHOP, nullptr, nullptr);
    for (int round = 0; round < 2; ++round) {
        leaveScene(SLOT_DESTINATION, SCENE_SHOP);
        testing::internal::CaptureStderr();
        for (int i = 0; i < 40 && fade.fadeOutActive; ++i) dispatchFrame();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("scene 9 (SCENE_SHOP)") != std::string::npos, round == 0) << err;
        EXPECT_EQ(sceneFlag(SLOT_SHOP), 0);
        EXPECT_EQ(sceneFlag(SLOT_STORY_SELECT), 1);
        sceneFlag(SLOT_STORY_SELECT) = 0;
    }
}

TEST_F(SceneTableTest, VisitedCountsTheFramesEachSceneWasActiveUntilTheNextStartUp) {
    sceneFlag(SLOT_VOLUME) = 1;
    for (int i = 0; i < 3; ++i) dispatchFrame();
    sceneFlag(SLOT_VOLUME) = 0;
    sceneFlag(SLOT_SCREEN_SHAKE) = 1;  // ends itself after its frames
    for (int i = 0; i < 2; ++i) dispatchFrame();
    auto j = nlohmann::json::parse(dumpGameState(5));
    const auto& visited = j["scenes"]["visited"];
    ASSERT_EQ(visited.size(), static_cast<size_t>(SLOT_COUNT));
    EXPECT_EQ(visited["SCENE_VOLUME"], 3);
    EXPECT_EQ(visited["screenShake"], 1);  // without a duration its second update ends it
    EXPECT_EQ(visited["SCENE_FIELD"], 0);
    resetGameState();
    j = nlohmann::json::parse(dumpGameState(0));
    EXPECT_EQ(j["scenes"]["visited"]["SCENE_VOLUME"], 0);
}

TEST_F(SceneTableTest, CommandsRunCountsEveryRunOfEachCommandUntilTheNextStartUp) {
    for (int n = 0; n < SE_SLOTS; ++n) sounds.seHandles[n] = 1000 + n;
    EventRecord& e = maps.liveEvents[5];
    const int32_t words[] = {CMD_SOUND, 3, CMD_WAIT, 0, CMD_SOUND, 4, CMD_MIDI, 1, 0, CMD_END, 0};
    for (int i = 0; i < 11; ++i) e.script[i] = words[i];
    e.active = 1;
    events.touchedEvent = 5;
    events.scriptPc = 0;
    events.touchPending = 1;
    // Leading sound + the wait's first call; its second call; then the sound, the
    // MIDI command (no play mode: plays nothing but runs) and the end.
    for (int i = 0; i < 5 && events.touchPending; ++i) runFieldEvent();
    EXPECT_EQ(events.touchPending, 0);
    EXPECT_EQ(commandsRun(CMD_SOUND), 2);
    EXPECT_EQ(commandsRun(CMD_WAIT), 2);  // a waiting command counts once per call
    EXPECT_EQ(commandsRun(CMD_MIDI), 1);
    EXPECT_EQ(commandsRun(CMD_END), 1);
    auto j = nlohmann::json::parse(dumpGameState(1));
    const auto& run = j["event"]["commandsRun"];
    EXPECT_EQ(run.size(), static_cast<size_t>(kCommandCount));
    EXPECT_EQ(run["sound"], 2);
    EXPECT_EQ(run["wait"], 2);
    EXPECT_EQ(run["end"], 1);
    EXPECT_EQ(run["message"], 0);
    resetGameState();
    EXPECT_EQ(commandsRun(CMD_SOUND), 0);
}

}  // namespace
