// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assets/sound.h"
#include "base/input.h"
#include "base/scene.h"
#include "field/field.h"
#include "field/map_data.h"
#include "story/commands.h"
#include "story/field_link.h"
#include "story/interpreter.h"
#include "story/message_window.h"
#include "story/story_events.h"
#include "story/story_link.h"
#include "test_support.h"

namespace {

// Text record that SetUp fills with three lines; the choice, roulette and message scripts below
// all name it as their list.
constexpr int32_t kList = 2010;

// Story events played by the runner; fades are finished by hand.
class RunnerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Gives every sound-effect slot a handle of its own, 1000 + n, before any story plays a
        // sound.
        for (int n = 0; n < SE_SLOTS; ++n) sounds.seHandles[n] = 1000 + n;
        // The event scene flag starts raised; several tests check that leaving a story lowers it
        // to 0.
        sceneFlag(SLOT_EVENT) = 1;
        TextRecord& t = textTable[kList];
        // The record is cleared first, so any line or field past the three written here reads as
        // zero.
        std::memset(&t, 0, sizeof(t));
        t.lineCount = 3;
        std::strcpy(t.lines[0], "one");
        std::strcpy(t.lines[1], "two");
        std::strcpy(t.lines[2], "three");
    }
    // Writes the given words into story event (c, n) from word 0 on; the script is zeroed first,
    // so words left by an earlier test never follow them.
    void story(int c, int n, std::vector<int32_t> words) {
        EventRecord& e = *storyEvent(c, n);
        std::memset(e.script, 0, sizeof(e.script));
        for (size_t i = 0; i < words.size(); ++i) e.script[i] = words[i];
    }
    // Starts story (c, n) in the runner and lets its fade-in finish.
    void play(int c, int n) {
        storyLink.pendingStoryTable = c;
        storyLink.pendingStoryRecord = n;
        // Forcing the starting step makes the next update take the pending story, wherever an
        // earlier story left the runner.
        events.runnerStep = RUNNER_STARTING;
        updateEventRunner();
        // Fades are never animated here, so clearing the flag stands for the fade-in finishing;
        // until then the runner executes no command.
        fade.fadeInActive = 0;
    }
    // Runs one runner update with confirm and a direction repeat held, then releases both so a
    // press lasts exactly one update.
    void step(bool confirm = false, int dir = 0) {
        pressConfirm = confirm ? 1 : 0;
        dirRepeat = dir;
        updateEventRunner();
        pressConfirm = 0;
        dirRepeat = 0;
    }
};

TEST_F(RunnerTest, StartsThePendingStoryWithAFadeIn) {
    // Only the copy of the first word into live slot 0 is checked; the sound itself must not run
    // before the fade-in ends.
    story(4, 7, {CMD_SOUND, 9, CMD_END, 1});
    storyLink.pendingStoryTable = 4;
    storyLink.pendingStoryRecord = 7;
    updateEventRunner();
    EXPECT_EQ(events.runnerStep, RUNNER_RUNNING);
    EXPECT_EQ(fade.fadeInActive, 1);
    EXPECT_EQ(maps.liveEvents[0].script[0], CMD_SOUND);
    updateEventRunner();  // nothing while the fade-in runs
    EXPECT_EQ(events.scriptPc, 0);
}

// One row of the end table: the word given after CMD_END, the scene the runner must request and
// the story-select mode it must leave behind.
struct EndCase {
    int32_t where;
    int32_t scene;
    int32_t mode;
};

class RunnerEndTest : public RunnerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RunnerEndTest, EndLeavesForTheNamedList) {
    const EndCase k = GetParam();
    // 77 is a marker: rows expecting 77 prove that this CMD_END left the mode alone.
    storyLink.storySelectMode = 77;
    story(1, 1, {CMD_END, k.where});
    play(1, 1);
    step();
    EXPECT_EQ(scenes.nextScene, k.scene);
    EXPECT_EQ(storyLink.storySelectMode, k.mode);
    EXPECT_EQ(sceneFlag(SLOT_EVENT), 0);
    EXPECT_EQ(fade.fadeOutActive, 1);
    // The runner is back at its starting step, ready to take the next pending story.
    EXPECT_EQ(events.runnerStep, RUNNER_STARTING);
    // Ending refills live slot 0 from the map event table, checked through the first word of event
    // 0 of map 0.
    EXPECT_EQ(maps.liveEvents[0].script[0], maps.mapEvents[0][0].script[0]);
}

// Words 1 and 2 go to story select and set the mode to that word, 10 goes there too but keeps the
// mode at 77, and 3 or a negative word such as -5 go to the destination scene.
INSTANTIATE_TEST_SUITE_P(Where, RunnerEndTest,
                         ::testing::Values(EndCase{1, SCENE_STORY_SELECT, 1},
                                           EndCase{2, SCENE_STORY_SELECT, 2},
                                           EndCase{10, SCENE_STORY_SELECT, 77},
                                           EndCase{3, SCENE_DESTINATION, 77},
                                           EndCase{-5, SCENE_DESTINATION, 77}));

TEST_F(RunnerTest, AWordThatIsNotACommandLeavesAsAStoryEndsWithOneReport) {
    // With only the world route set, returnFromStory picks the destination scene (the fourth row
    // of the next test), which is what this unknown-word exit must reach.
    storyLink.routeWorld = 1;
    story(1, 2, {4444});
    play(1, 2);
    testing::internal::CaptureStderr();
    step();
    std::string err = testing::internal::GetCapturedStderr();
    // Exactly one newline means the bad word is reported once, not on every update.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_EQ(sceneFlag(SLOT_EVENT), 0);
    EXPECT_EQ(scenes.nextScene, SCENE_DESTINATION);
    EXPECT_EQ(fade.fadeOutActive, 1);
}

TEST_F(RunnerTest, ReturnFromStoryPrefersTheReturnPointThenTheRoutes) {
    struct Case {
        int valid, main, scenario, world;
        int32_t scene, mode;
    };
    // A valid return point wins and goes back to the field; without one, main plus scenario route
    // gives story select mode 1, scenario alone mode 2, world alone the destination with mode 0,
    // and no route story select with mode 10.
    for (const Case& c : {Case{1, 1, 0, 0, SCENE_FIELD, 0}, Case{0, 1, 1, 1, SCENE_STORY_SELECT, 1},
                          Case{0, 0, 1, 1, SCENE_STORY_SELECT, 2},
                          Case{0, 0, 0, 1, SCENE_DESTINATION, 0},
                          Case{0, 0, 0, 0, SCENE_STORY_SELECT, 10}}) {
        // Reset on every row, so a mode set by an earlier row cannot pass a later check.
        storyLink.storySelectMode = 0;
        // Return point: the valid flag, map 6, then -3 and -9, of which the map and field.camTileY
        // are checked.
        progressLink = ProgressLink{c.valid, 6, -3, -9};
        storyLink.routeMain = c.main;
        storyLink.routeScenario = c.scenario;
        storyLink.routeWorld = c.world;
        returnFromStory();
        EXPECT_EQ(scenes.nextScene, c.scene);
        EXPECT_EQ(storyLink.storySelectMode, c.mode);
        // Each path clears the return point, so it is used at most once.
        EXPECT_EQ(progressLink.returnPointValid, 0);
        if (c.valid) {
            EXPECT_EQ(maps.currentMap, 6);
            EXPECT_EQ(field.camTileY, -9);
        }
    }
}

TEST_F(RunnerTest, ChoiceJumpRemembersTheCursorForTheSameText) {
    // Words: the text record, then one table-record pair per line of text: (2, 10), (2, 11) and
    // (2, 12).
    story(1, 3, {CMD_CHOICE_JUMP, kList, 2, 10, 2, 11, 2, 12});
    story(2, 10, {CMD_END, 1});
    story(2, 11, {CMD_CHOICE_JUMP, kList, 2, 10, 2, 11, 2, 12});
    play(1, 3);
    step();
    EXPECT_EQ(sceneFlag(SLOT_TEXT_INPUT_OVERLAY), 1);
    EXPECT_EQ(events.choiceCount, 3);
    // The cursor counts from 1, so a fresh choice stands on the first of the three lines.
    EXPECT_EQ(events.choiceCursor, 1);
    // Direction 2 moves the cursor one line down, to 2; confirming then jumps to the second pair,
    // story (2, 11).
    step(false, 2);
    step(true);
    EXPECT_EQ(maps.liveEvents[0].script[0], CMD_CHOICE_JUMP);  // story (2, 11)
    EXPECT_EQ(sceneFlag(SLOT_TEXT_INPUT_OVERLAY), 0);
    EXPECT_EQ(events.scriptPc, 0);
    step();
    EXPECT_EQ(events.choiceCursor, 2);  // same text: where it was
    // Another text starts at the first line again.
    TextRecord& other = textTable[kList + 1];
    std::memset(&other, 0, sizeof(other));
    std::strcpy(other.lines[0], "a");
    std::strcpy(other.lines[1], "b");
    // Story (2, 11) now names the other record and lists two pairs.
    story(2, 11, {CMD_CHOICE_JUMP, kList + 1, 2, 10, 2, 12});
    // Clearing choiceStep and reloading the story starts the command afresh, as on entering the
    // story.
    events.choiceStep = 0;
    loadStoryEvent(2, 11);
    step();
    EXPECT_EQ(events.choiceCursor, 1);
    EXPECT_EQ(events.choiceWide, 0);
}

TEST_F(RunnerTest, BackgroundModeTwoOnTheShownPictureDoesNotFade) {
    // Each command takes two words, a picture position and a mode: 0 with mode 2, then 480 with
    // mode 1, then 480 with the unknown mode 7.
    story(1, 4, {CMD_BACKGROUND, 0, 2, CMD_BACKGROUND, 480, 1, CMD_BACKGROUND, 480, 7});
    play(1, 4);
    step();
    // Position 0 is the picture already shown, so mode 2 only moves the pc past the command's
    // three words.
    EXPECT_EQ(events.scriptPc, 3);
    EXPECT_EQ(fade.fadeOutActive, 0);
    // Mode 1: fade out, change, fade in, go on.
    step();
    EXPECT_EQ(fade.fadeOutActive, 1);
    step();
    EXPECT_EQ(events.runnerBackgroundY, 0);  // still fading out
    // Ending the fade-out by hand lets the next update change the picture to 480 and start the
    // fade-in.
    fade.fadeOutActive = 0;
    step();
    EXPECT_EQ(events.runnerBackgroundY, 480);
    EXPECT_EQ(fade.fadeInActive, 1);
    fade.fadeInActive = 0;
    step();
    EXPECT_EQ(events.scriptPc, 6);
    // A mode other than 1 or 2 would wait forever: the story leaves instead.
    testing::internal::CaptureStderr();
    step();
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(sceneFlag(SLOT_EVENT), 0);
}

TEST_F(RunnerTest, AStoryBattleHandsBackToTheSameScript) {
    // The battle command takes eleven words, 130, eight -1 words and 14, which becomes the current
    // map; the sound and end follow at word 11.
    story(1, 5, {CMD_BATTLE, 130, -1, -1, -1, -1, -1, -1, -1, -1, 14, CMD_SOUND, 9, CMD_END, 1});
    play(1, 5);
    step();
    EXPECT_EQ(sceneFlag(SLOT_EVENT), 0);
    EXPECT_EQ(events.resumeRunnerAfterBattle, 1);
    EXPECT_EQ(events.scriptPc, 11);
    EXPECT_EQ(maps.currentMap, 14);
    EXPECT_EQ(scenes.nextScene, SCENE_BATTLE);
    // The battle ends and the runner is entered again.
    sceneFlag(SLOT_EVENT) = 1;
    updateEventRunner();
    // With the resume flag set, the runner keeps word 11 instead of loading a story again, and
    // clears the flag.
    EXPECT_EQ(events.scriptPc, 11);
    EXPECT_EQ(events.resumeRunnerAfterBattle, 0);
    fade.fadeInActive = 0;
    step();
    // After the fade, one update runs the sound and the end, whose word 1 leads to story select.
    EXPECT_EQ(scenes.nextScene, SCENE_STORY_SELECT);
}

TEST_F(RunnerTest, JumpsChainStoryEventsAndRefuseOnesOutsideTheTable) {
    story(1, 6, {CMD_JUMP, JUMP_STORY, 3, 8});
    story(3, 8, {CMD_JUMP, JUMP_STORY, 31, 0});
    play(1, 6);
    step();
    // Word 2 of story (3, 8) is 31, which tells it apart from story (1, 6).
    EXPECT_EQ(maps.liveEvents[0].script[2], 31);  // (3, 8) loaded
    testing::internal::CaptureStderr();
    step();
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    // A table number past the end loads the neutral record, whose first word is 0, instead of
    // reading outside the table.
    EXPECT_EQ(maps.liveEvents[0].script[0], 0);  // the neutral record
}

TEST_F(RunnerTest, RouletteStopsOnConfirmAndPlaysTheChosenPair) {
    story(1, 7, {CMD_ROULETTE, kList, 2, 20, 2, 21, 2, 22, ROULETTE_END});
    for (int n = 20; n <= 22; ++n) story(2, n, {CMD_SOUND, n});
    // A fixed seed makes the spin stop in the same place on every run.
    std::srand(5);
    play(1, 7);
    step();
    EXPECT_EQ(events.rouletteCount, 3);
    step();
    step();
    // The first confirm stops the spin; the choice read here must not change on the next update.
    step(true);
    int chosen = events.rouletteChoice;
    step();
    EXPECT_EQ(events.rouletteChoice, chosen);  // stopped
    step(true);
    step();
    // The choice counts from 0, so choice n plays story (2, 20 + n), whose word 1 is its own
    // record number.
    EXPECT_EQ(maps.liveEvents[0].script[1], 20 + chosen);
    EXPECT_EQ(events.rouletteStep, 0);
}

TEST_F(RunnerTest, EndToEndingOpensTheEndingAtOnce) {
    story(29, 49, {CMD_END_TO_ENDING});
    play(29, 49);
    step();
    EXPECT_EQ(sceneFlag(SLOT_ENDING), 1);
    EXPECT_EQ(sceneFlag(SLOT_EVENT), 0);
    // Unlike CMD_END, this exit starts no fade-out.
    EXPECT_EQ(fade.fadeOutActive, 0);
}

TEST_F(RunnerTest, NoCommandRunsWhileTheMessageWindowIsOpen) {
    story(1, 8, {CMD_MESSAGE, kList, MARK_END_LIST, CMD_END, 1});
    play(1, 8);
    step();
    EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 1);
    step();
    step();
    // The pc stays on the message command while the window is open, so the CMD_END after it never
    // runs and the event flag stays raised.
    EXPECT_EQ(events.scriptPc, 0);
    EXPECT_EQ(sceneFlag(SLOT_EVENT), 1);
}

}  // namespace
