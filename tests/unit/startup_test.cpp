// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/draw.h"
#include "base/input.h"
#include "base/paths.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "platform/common_text.h"
#include "story/destinations.h"
#include "story/story_link.h"
#include "story/text_table.h"
#include "test_support.h"

namespace {

class StartupTest : public GameTest {
protected:
    // Used as the afterFrame hook. It always returns false, and with it runProgram returns after
    // its first frame, so these tests run start-up and a single frame.
    static bool stopAtOnce(int) { return false; }
};

TEST_F(StartupTest, LoadingBarLengths) {
    // The length is stage * 300 / 100, so stage 1 gives 3, stage 99 gives 297 and stage 100 gives
    // the full 300.
    const std::pair<int32_t, int> cases[] = {{0, 0}, {1, 3}, {2, 6}, {40, 120}, {99, 297},
                                             {100, 300}};
    for (auto [stage, length] : cases) EXPECT_EQ(loadingBarLength(stage), length) << stage;
}

// A full start-up ends at stage 100 and draws one loading screen after each stage, plus the sound
// loaders' own screens. Each screen has exactly one blue bar and one flip.
TEST_F(StartupTest, StartupRunsEveryStageAndDrawsTheLoadingScreenAfterEach) {
    runStartup();
    EXPECT_EQ(startup.loadStage, 100);
    // One loading screen after each stage, and more while the sound tables load.
    std::vector<int> stages = {1, 2, 3};
    for (int v : {10, 15, 20, 25, 30, 32, 33, 34, 35, 36, 37, 38, 39, 40}) stages.push_back(v);
    // Stage 40 appears twice: once from inside the sound loaders and once more after their stage.
    stages.push_back(40);
    for (int v : {41, 42, 45, 46, 47}) stages.push_back(v);
    stages.push_back(50);
    for (int v = 52; v <= 88; v += 2) stages.push_back(v);
    for (int v : {90, 96, 97, 98, 99, 100}) stages.push_back(v);
    std::vector<int> expected;
    // Same formula as loadingBarLength, so stage 45 expects a bar 135 long.
    for (int v : stages) expected.push_back(v * 300 / 100);
    std::vector<int> bars;
    for (const kitrec::BoxCall& b : kitrec::log().boxes)
        if (b.color == kit::color(0, 0, 255)) bars.push_back(b.x2 - 10);
    EXPECT_EQ(bars, expected);
    // The flip count equals the number of bars, so no frame is flipped without a loading screen.
    EXPECT_EQ(kitrec::log().flips, static_cast<int>(expected.size()));
    EXPECT_EQ(kitrec::log().midiMode, 1);
    EXPECT_EQ(sceneFlag(SLOT_TITLE), 1);
    EXPECT_EQ(input.keyboardMode, 1);
    // The fonts: the loading font first, then the game fonts in their order.
    std::vector<int> sizes;
    for (const kitrec::FontInfo& f : kitrec::log().fonts) sizes.push_back(f.size);
    // Nine fonts are created: the loading font at size 10 first, then the game fonts in this
    // order.
    EXPECT_EQ(sizes, (std::vector<int>{10, 14, 16, 8, 10, 10, 11, 14, 10}));
    EXPECT_EQ(fonts.fontSmall != fonts.fontList, true);
    // Start-up never processes window messages.
    EXPECT_EQ(kitrec::callCount("processMessages"), 0);
}

// Spoiled values must come back after runStartup, which proves that start-up sets them itself and
// does not rely on the fixture's resetGameState.
TEST_F(StartupTest, StartupPutsTheGameStateToItsStartValues) {
    // A program start must not depend on a test's reset: spoil some start values.
    storyLink.destinationOpen[100] = 0;
    story.currentShop = 7;
    sceneFlag(SLOT_FIELD) = 1;
    runStartup();
    EXPECT_EQ(storyLink.destinationOpen[100], 1);
    EXPECT_EQ(storyLink.destinationOpen[199], 1);
    EXPECT_EQ(story.currentShop, -1);
    EXPECT_EQ(sceneFlag(SLOT_FIELD), 0);
    EXPECT_EQ(sceneFlag(SLOT_TITLE), 1);
    EXPECT_EQ(party.roster[0].id, 11);
}

TEST_F(StartupTest, LoadingScreenShowsTheChosenTipAndTheLabel) {
    // A fixed seed makes the tip choice repeatable; the check reads the chosen index back from
    // startup.loadingTipIndex rather than assuming it.
    setRandomSeed(7);
    runStartup();
    const TextRecord& tip = textRecord(TEXT_LOADING_TIPS + startup.loadingTipIndex);
    ASSERT_GT(tip.lineCount, 0);
    const auto& texts = kitrec::log().texts;
    // Last frame: the label and ten tip lines.
    ASSERT_GE(texts.size(), 11u);
    // The last eleven text calls belong to the final loading screen: the label first, then the
    // tip's ten lines.
    size_t first = texts.size() - 11;
    EXPECT_EQ(texts[first].text, "Now Loading ...");
    EXPECT_EQ(texts[first].x, 236);
    EXPECT_EQ(texts[first].y, 208);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(texts[first + 1 + i].text, std::string(tip.lines[i]));
        EXPECT_EQ(texts[first + 1 + i].x, 16);
        EXPECT_EQ(texts[first + 1 + i].y, 16 + 12 * i);
        EXPECT_EQ(texts[first + 1 + i].font, startup.fontLoading);
    }
}

TEST_F(StartupTest, LoadingTipsFitTheirLines) {
    loadTextTable();
    for (int n = TEXT_LOADING_TIPS; n < TEXT_LOADING_TIPS + TEXT_LOADING_TIP_COUNT; ++n) {
        const TextRecord& r = textRecord(n);
        EXPECT_GT(r.lineCount, 0) << n;
        for (int i = 0; i < TEXT_LINES; ++i) {
            // Strictly less than TEXT_LINE_BYTES, so each line still has room for its terminating
            // null.
            EXPECT_LT(std::strlen(r.lines[i]), static_cast<size_t>(TEXT_LINE_BYTES)) << n;
            // Every tip line is valid cp932 (no replacement characters).
            EXPECT_EQ(textenc::cp932ToUtf8(r.lines[i]).find("\xEF\xBF\xBD"), std::string::npos)
                << n << ":" << i;
        }
    }
}

// Only two titles are set during a run: "Now Loading..." before start-up and the full game title
// once the last stage is done.
TEST_F(StartupTest, WindowTitleReadsNowLoadingUntilTheLastStage) {
    MainLoopHooks hooks;
    hooks.afterFrame = stopAtOnce;
    ASSERT_EQ(runProgram(hooks), 0);
    const auto& titles = kitrec::log().titles;
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Now Loading...");
    // The stored title is cp932 bytes, so it is compared to the source bytes here and to the UTF-8
    // form after conversion on the next check.
    EXPECT_EQ(titles[1], std::string("RPG『VESK』 ～ Oruneth ～") + " Ver." + "1.08.");
    EXPECT_EQ(textenc::cp932ToUtf8(titles[1]),
              reinterpret_cast<const char*>(u8"RPG『VESK』 ～ Oruneth ～ Ver.1.08."));
    // The title built by buildWindowTitle must stay under 52 bytes.
    EXPECT_LT(std::strlen(buildWindowTitle()), 52u);
}

TEST_F(StartupTest, EntryStepsRunInOrderAndShutDownInOrder) {
    MainLoopHooks hooks;
    hooks.afterFrame = stopAtOnce;
    ASSERT_EQ(runProgram(hooks), 0);
    std::vector<std::string> calls;
    // Per-frame calls are left out so the set-up and shut-down sequences can be compared by
    // position.
    for (const std::string& c : kitrec::log().calls)
        if (c != "createFont" && c != "clearScreen" && c != "flip" && c != "sleepMs")
            calls.push_back(c);
    std::vector<std::string> expectedStart = {
        "setRunWhileInactive(1)", "setWindowTitle", "setWindowIcon",   "setLogOutput",
        "setScreenFormat",        "setWindowScale", "changeWindowMode", "init",
        "setDrawToBackBuffer"};
    ASSERT_GE(calls.size(), expectedStart.size());
    // The first nine remaining calls must be the kit set-up, in this order, with init after the
    // window mode is chosen.
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 9), expectedStart);
    std::vector<std::string> expectedEnd = {"releaseAllImages", "releaseAllSounds",
                                            "releaseAllMidi", "releaseAllFonts", "end"};
    EXPECT_EQ(std::vector<std::string>(calls.end() - 5, calls.end()), expectedEnd);
    // Running while inactive is switched off after start-up.
    auto off = std::find(calls.begin(), calls.end(), "setRunWhileInactive(0)");
    auto lastTitle = std::find(calls.rbegin(), calls.rend(), "setWindowTitle");
    ASSERT_NE(off, calls.end());
    // rend() - lastTitle - 1 turns the reverse iterator into a forward index, so running while
    // inactive must be switched off after the last title change.
    EXPECT_GT(off - calls.begin(), calls.rend() - lastTitle - 1);
}

TEST_F(StartupTest, KitSetUpFailuresEndAtOnceWithoutDrawing) {
    // Each of the three set-up steps is failed on its own. Kit and game state are reset on every
    // pass because the fixture's SetUp runs only once per test.
    for (int which = 0; which < 3; ++which) {
        kitrec::reset();
        resetGameState();
        if (which == 0) kitrec::setup().changeWindowModeResult = 1;
        if (which == 1) kitrec::setup().initResult = -1;
        if (which == 2) kitrec::setup().drawToBackResult = 1;
        EXPECT_EQ(runProgram(MainLoopHooks{}), -1) << which;
        EXPECT_EQ(kitrec::log().flips, 0) << which;
        EXPECT_EQ(kitrec::log().clears, 0) << which;
        // A failed set-up returns -1 without calling end, clearing or flipping.
        EXPECT_EQ(kitrec::callCount("end"), 0) << which;
    }
}

// processMessages returning -1 asks to close. The loop stops at its first check, before any frame,
// yet the program still returns 0 and calls end once.
TEST_F(StartupTest, CloseRequestEndsTheLoopAtTheFirstCheck) {
    kitrec::setup().processMessagesResult = -1;
    EXPECT_EQ(runProgram(MainLoopHooks{}), 0);
    EXPECT_EQ(playClock.playFrames, 0);  // no frame was dispatched
    EXPECT_EQ(kitrec::callCount("end"), 1);
}

TEST_F(StartupTest, WhatStartUpCouldNotLoadIsShownInOneBox) {
    // The data directory is restored before the checks below, so later tests look for data in ".".
    setDataDir("/nonexistent-vesk-data");  // no pictures to be found
    MainLoopHooks hooks;
    hooks.afterFrame = stopAtOnce;
    ASSERT_EQ(runProgram(hooks), 0);
    setDataDir(".");
    const auto& notices = kitrec::log().notices;
    ASSERT_FALSE(notices.empty());
    EXPECT_NE(notices[0].find("/nonexistent-vesk-data/material/picture/enc/chr64.enc"),
              std::string::npos)
        << notices[0];
    // Every load failure is collected and shown in a single notice box, and the first notice names
    // the full path that was tried.
    EXPECT_EQ(kitrec::log().noticeBoxes, 1);  // all of them together, once
}

TEST_F(StartupTest, AFailingCheckAfterTheWindowOpensEndsTheProgramWithoutStartUp) {
    MainLoopHooks hooks;
    // A false return from afterInit ends the program with -1 before start-up begins, so loadStage
    // stays 0; end is still called once.
    hooks.afterInit = [] {
        kit::notice("material/ was not found");
        return false;
    };
    EXPECT_EQ(runProgram(hooks), -1);
    EXPECT_EQ(startup.loadStage, 0);
    EXPECT_EQ(kitrec::log().noticeBoxes, 1);
    EXPECT_EQ(kitrec::callCount("end"), 1);
}

// What start-up loaded cannot be played (the game's maps are damaged): the program
// ends before its first frame, after start-up has said what it could not load.
TEST_F(StartupTest, AFailingCheckAfterStartUpEndsTheProgramBeforeTheFirstFrame) {
    MainLoopHooks hooks;
    // afterStartup runs after all 100 stages; returning false gives -1 before beforeFrame is ever
    // reached.
    hooks.afterStartup = [] { return false; };
    hooks.beforeFrame = [](int) { ADD_FAILURE() << "a frame was played"; };
    EXPECT_EQ(runProgram(hooks), -1);
    EXPECT_EQ(startup.loadStage, 100);
    EXPECT_EQ(playClock.playFrames, 0);
    EXPECT_EQ(kitrec::callCount("end"), 1);
}

TEST_F(StartupTest, ShouldQuitOnMessagesOrAFailingClear) {
    // shouldQuit returns -1 when clearing the screen fails or processMessages returns nonzero, and
    // 0 otherwise.
    EXPECT_EQ(shouldQuit(), 0);
    kitrec::setup().clearResult = 1;
    EXPECT_EQ(shouldQuit(), -1);
    kitrec::setup().clearResult = 0;
    kitrec::setup().processMessagesResult = 1;
    EXPECT_EQ(shouldQuit(), -1);
}

// The frame budget is 16 ms, and paceFrame sleeps 16 - work when that is positive. So work of 5 ms
// sleeps 11, while 16 or 40 ms do not sleep at all.
TEST_F(StartupTest, PaceFrameSleepsOnlyTheRestOfTheBudget) {
    kitrec::setup().clockMs = 100000;
    // The last frame end starts at 0, and 100000 ms have already passed, so the first call is far
    // over budget and does not sleep.
    paceFrame();  // the first frame measures from 0 and does not sleep
    EXPECT_TRUE(kitrec::log().sleeps.empty());
    const std::pair<int, int> cases[] = {{0, 16}, {5, 11}, {15, 1}, {16, 0}, {40, 0}};
    for (auto [work, sleep] : cases) {
        kitrec::log().sleeps.clear();
        kitrec::setup().clockMs += work;
        int32_t before = kitrec::setup().clockMs;
        paceFrame();
        if (sleep == 0) {
            EXPECT_TRUE(kitrec::log().sleeps.empty()) << work;
        } else {
            ASSERT_EQ(kitrec::log().sleeps.size(), 1u) << work;
            EXPECT_EQ(kitrec::log().sleeps[0], sleep) << work;
        }
        // The end of the frame is read after the sleep.
        EXPECT_EQ(startup.lastFrameEnd, before + sleep);
    }
}

}  // namespace
