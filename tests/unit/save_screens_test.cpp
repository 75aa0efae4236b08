// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>

#include "assets/sound.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "data/roster_ops.h"
#include "field/field.h"
#include "field/map_data.h"
#include "save_test_support.h"
#include "story/field_link.h"
#include "story/interpreter.h"
#include "story/story_link.h"

namespace {

// Turns a u8 literal back into a std::string by reinterpreting its bytes, so labels can be
// compared with the UTF-8 texts the recorder returns.
std::string utf8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

// Fixture that drives the save and load scenes frame by frame. Each test starts with the save
// scenes installed, the effect handles mapped and the starting roster set up.
class SaveScreensTest : public SaveTest {
   protected:
    void SetUp() override {
        SaveTest::SetUp();
        installSaveScenes();
        // Effect n gets handle 1000 + n, so soundsPlayed can turn a recorded handle back into its
        // index; handle 1009, for example, reads as effect 9.
        for (int n = 0; n < SE_SLOTS; ++n) sounds.seHandles[n] = 1000 + n;
        setupStartingRoster();
    }
    // Raises the scene's flag and runs one frame, then up to 60 more while the fade-in lasts, so
    // no key reaches the screen during its fade.
    void open(SceneSlot slot) {
        sceneFlag(slot) = 1;
        dispatchFrame();
        for (int i = 0; i < 60 && fade.fadeInActive; ++i) dispatchFrame();
    }
    std::vector<int> press(std::initializer_list<int> keys) {
        // Releases all keys and runs 21 frames with nothing held before the single press frame.
        holdKeys({});
        for (int i = 0; i < 21; ++i) dispatchFrame();
        holdKeys(keys);
        // The sound log is cleared just before the press frame, so the returned list holds only
        // that frame's effects.
        kitrec::log().sounds.clear();
        dispatchFrame();
        holdKeys({});
        return soundsPlayed();
    }
    std::vector<int> soundsPlayed() {
        std::vector<int> out;
        // Only play calls on handles 1000 to 1999 count; stops and other handles are dropped.
        for (const auto& c : kitrec::log().sounds)
            if (c.kind == kitrec::SoundCall::PLAY && c.handle >= 1000 && c.handle < 2000)
                out.push_back(c.handle - 1000);
        return out;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) dispatchFrame();
    }
    // Saves into `slot` from the story select and waits out the message.
    void saveInto(int slot) {
        storyLink.fromStorySelect = 1;
        open(SLOT_SAVE);
        while (saveScreen.slotCursor < slot) press({kit::KEY_DOWN});
        while (saveScreen.slotCursor > slot) press({kit::KEY_UP});
        // The 125 frames cover the working frame and the 121 frames of the message, after which
        // the screen is choosing again.
        press({kit::KEY_Z});
        frames(125);
    }
};

TEST_F(SaveScreensTest, CursorRowsAreThreeBooksAndBack) {
    open(SLOT_SAVE);
    // Each DOWN from row 0 plays effect 9 and moves one row, so three moves reach the back row.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(press({kit::KEY_DOWN}), (std::vector<int>{9}));
    EXPECT_EQ(saveScreen.slotCursor, SLOT_SCREEN_BACK);
    // A fourth DOWN leaves the cursor on the back row, because the rows do not wrap.
    press({kit::KEY_DOWN});
    EXPECT_EQ(saveScreen.slotCursor, SLOT_SCREEN_BACK);
    // Clears the text log and draws one frame to check the three book labels, the back label and
    // the prompt.
    kitrec::log().texts.clear();
    dispatchFrame();
    std::vector<std::string> texts = kitrec::textsUtf8();
    for (const char8_t* label :
         {u8"記憶の書Ⅰ", u8"記憶の書Ⅱ", u8"記憶の書Ⅲ", u8"戻る", u8"記憶する書を選んでください"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), utf8(label)), texts.end());
}

TEST_F(SaveScreensTest, SaveWritesTheSlotAndStaysOnTheScreen) {
    storyLink.fromStorySelect = 1;
    party.gold = 321;
    open(SLOT_SAVE);
    // Row 1 is book II, whose file is slotFileNames[1].
    press({kit::KEY_DOWN});
    press({kit::KEY_Z});
    // The Z press only enters the working state and its message; the write happens on the
    // following frame.
    EXPECT_EQ(saveScreen.saveState, SLOT_SCREEN_WORKING);
    EXPECT_STREQ(saveScreen.message, "セーブ中です...");
    kitrec::log().sounds.clear();
    dispatchFrame();
    // That frame plays effect 33 and writes the slot file (600868 bytes) and the summary file
    // (3920 bytes).
    EXPECT_EQ(soundsPlayed(), (std::vector<int>{33}));
    EXPECT_EQ(saveScreen.saveState, SLOT_SCREEN_DONE);
    EXPECT_STREQ(saveScreen.message, "セーブしました");
    EXPECT_EQ(fileBytes(saveFiles.slotFileNames[1]).size(), 600868u);
    EXPECT_EQ(fileBytes(saveFiles.summaryFileName).size(), 3920u);
    // After 121 more frames the message has run out, and the screen returns to choosing and stays
    // open.
    frames(121);
    EXPECT_EQ(saveScreen.saveState, SLOT_SCREEN_CHOOSING);
    EXPECT_EQ(sceneFlag(SLOT_SAVE), 1);
}

TEST_F(SaveScreensTest, MessageCanBeSkippedAfterSixtyFrames) {
    saveScreen.saveState = SLOT_SCREEN_ENTER;
    open(SLOT_SAVE);
    press({kit::KEY_Z});
    frames(1);
    // Holding Z through the 30 frames right after the save does not end the message, which is
    // still done.
    holdKeys({kit::KEY_Z});
    frames(30);
    EXPECT_EQ(saveScreen.saveState, SLOT_SCREEN_DONE);
    holdKeys({});
    frames(30);
    // Alternating release and press gives a fresh Z every second frame, so within 40 rounds the
    // message is cut short and its timer is at or below zero.
    for (int i = 0; i < 40 && saveScreen.saveState == SLOT_SCREEN_DONE; ++i) {
        holdKeys({});
        dispatchFrame();
        holdKeys({kit::KEY_Z});
        dispatchFrame();
    }
    EXPECT_EQ(saveScreen.saveState, SLOT_SCREEN_CHOOSING);
    EXPECT_LE(saveScreen.messageTimer, 0);
}

TEST_F(SaveScreensTest, LeavingTheSaveScreenGoesBackToItsOpener) {
    struct Case {
        const char* name;
        int fromStorySelect, fromField;
        int key;
        int32_t next;
        int fieldFlag;
    };
    // Each case gives the opener, the key, the expected nextScene and whether the field's flag
    // must come back on.
    const Case cases[] = {{"story select, cancel", 1, 0, kit::KEY_X, SCENE_STORY_SELECT, 0},
                          {"story select, back row", 1, 0, kit::KEY_Z, SCENE_STORY_SELECT, 0},
                          {"field, cancel", 0, 1, kit::KEY_X, -7, 1},
                          {"neither", 0, 0, kit::KEY_X, SCENE_STORY_SELECT, 0}};
    for (const Case& c : cases) {
        resetSaveScreens();
        // nextScene starts at -7, so the field case can show that it requests no scene and only
        // raises the field flag.
        scenes.nextScene = -7;
        fade.fadeOutActive = 0;
        sceneFlag(SLOT_FIELD) = 0;
        sceneFlag(SLOT_STORY_SELECT) = 0;  // the previous case's return
        storyLink.fromStorySelect = c.fromStorySelect;
        field.campFromField = c.fromField;
        progressLink.returnPointValid = 1;
        events.touchedEvent = 9;
        open(SLOT_SAVE);
        // For the back-row case the cursor moves three rows down before Z.
        if (c.key == kit::KEY_Z)
            for (int i = 0; i < 3; ++i) press({kit::KEY_DOWN});
        // Leaving plays effect 7 in every case.
        EXPECT_EQ(press({c.key}), (std::vector<int>{7})) << c.name;
        EXPECT_EQ(sceneFlag(SLOT_SAVE), 0) << c.name;
        EXPECT_EQ(scenes.nextScene, c.next) << c.name;
        EXPECT_EQ(sceneFlag(SLOT_FIELD), c.fieldFlag) << c.name;
        EXPECT_EQ(storyLink.fromStorySelect, 0) << c.name;
        EXPECT_EQ(field.campFromField, 0) << c.name;
        EXPECT_EQ(saveScreen.saveState, SLOT_SCREEN_ENTER) << c.name;
        // Only a return to the field drops the return point, clears the touched event and leaves
        // no fade-out running.
        if (c.fromField) {
            EXPECT_EQ(progressLink.returnPointValid, 0);
            EXPECT_EQ(events.touchedEvent, 0);
            EXPECT_EQ(fade.fadeOutActive, 0);
        }
        // Thirty frames let whatever was requested settle before the next case.
        frames(30);
    }
}

TEST_F(SaveScreensTest, SavingTwiceShowsTheNewPlayTime) {
    playClock = PlayClock{0, 5, 6, 1};
    saveInto(0);
    playClock = PlayClock{0, 7, 8, 2};
    // The second save goes into the same book, since the screen stays on row 0 after the first.
    press({kit::KEY_Z});
    frames(125);
    // The screens are reset and the flag cleared, so the reopened screen holds nothing from the
    // first pass.
    resetSaveScreens();
    sceneFlag(SLOT_SAVE) = 0;
    open(SLOT_SAVE);  // reads the summary file anew
    kitrec::log().texts.clear();
    frames(25);
    std::vector<std::string> texts = kitrec::textsUtf8();
    // With clock {0,7,8,2} the row reads 2:08:07: hours come from element 3, minutes from element
    // 2 and seconds from element 1.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Play Time   2:08:07"), texts.end());
    EXPECT_EQ(saveFiles.summaries[0].clock[3], 2);
}

TEST_F(SaveScreensTest, LoadRestoresTheGameAndGoesOnAtTheSavedCell) {
    // The map and the negative camera cells are set before saving so the load can be checked
    // against them.
    maps.currentMap = 1;  // a 40 x 30 map
    field.camTileX = -11;
    field.camTileY = -6;
    field.campFromField = 1;
    party.gold = 4242;
    open(SLOT_SAVE);
    // Two DOWNs put the save into book III.
    press({kit::KEY_DOWN});
    press({kit::KEY_DOWN});
    press({kit::KEY_Z});
    frames(125);
    press({kit::KEY_X});  // back onto the field; the return point is dropped
    ASSERT_EQ(progressLink.returnPointValid, 0);

    resetGameState();  // every module, the save files' names included
    // The file names, scenes and effect handles are set again, as SetUp did, because the reset
    // cleared them.
    setSaveFileNames();
    setRecordFileNames();
    installSaveScenes();
    for (int n = 0; n < SE_SLOTS; ++n) sounds.seHandles[n] = 1000 + n;
    resetSaveScreens();
    open(SLOT_LOAD);
    press({kit::KEY_DOWN});
    press({kit::KEY_DOWN});
    // The press plays effect 34 and only enters the working state; the file is read on the next
    // frame.
    EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{34}));
    EXPECT_EQ(loadScreen.loadState, SLOT_SCREEN_WORKING);
    dispatchFrame();
    EXPECT_EQ(loadScreen.loadState, SLOT_SCREEN_DONE);
    EXPECT_STREQ(loadScreen.message, "ロードしました");
    EXPECT_EQ(party.gold, 4242);
    frames(121);
    EXPECT_EQ(sceneFlag(SLOT_LOAD), 0);
    // Either a request for the field or the field's raised flag counts as going on.
    EXPECT_EQ(scenes.nextScene == SCENE_FIELD || sceneFlag(SLOT_FIELD) == 1, true);
    EXPECT_EQ(maps.currentMap, 1);
    EXPECT_EQ(field.camTileX, -11);
    EXPECT_EQ(field.camTileY, -6);
}

TEST_F(SaveScreensTest, LoadOfAStorySaveGoesToTheStorySelect) {
    storyLink.routeMain = 1;
    // A save made from the story select, with the main route flag set.
    saveInto(2);
    resetGameState();  // every module, the save files' names included
    setSaveFileNames();
    setRecordFileNames();
    installSaveScenes();
    resetSaveScreens();
    open(SLOT_LOAD);
    press({kit::KEY_UP});  // 0 stays 0
    for (int i = 0; i < 2; ++i) press({kit::KEY_DOWN});
    press({kit::KEY_Z});
    frames(125);
    EXPECT_EQ(sceneFlag(SLOT_LOAD), 0);
    EXPECT_EQ(storyLink.routeMain, 1);
    EXPECT_TRUE(scenes.nextScene == SCENE_STORY_SELECT || sceneFlag(SLOT_STORY_SELECT) == 1);
    // Loading such a save opens the story select in mode 1.
    EXPECT_EQ(storyLink.storySelectMode, 1);
}

TEST_F(SaveScreensTest, RefusedLoadsShowWhyAndReturnToTheList) {
    saveInto(0);
    std::vector<uint8_t> bytes = fileBytes(saveFiles.slotFileNames[0]);
    bytes[20 * 2084 + 500 * 24 + 1176] ^= 0x01;
    putFile(saveFiles.slotFileNames[1], bytes);
    struct Case {
        int slot;
        const char* message;
    };
    // The altered book is refused as another game's data, and the empty book as having nothing to
    // load.
    const Case cases[] = {{1, "「Oruneth」のセーブデータではありません"},
                          {2, "ロードする情報がありません"}};
    resetSaveScreens();
    party.gold = 8;
    for (const Case& c : cases) {
        sceneFlag(SLOT_LOAD) = 0;
        open(SLOT_LOAD);
        while (loadScreen.slotCursor < c.slot) press({kit::KEY_DOWN});
        // Each refusal plays effect 102 and leaves the game untouched, as the gold shows.
        EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{102})) << c.slot;
        EXPECT_EQ(loadScreen.loadState, SLOT_SCREEN_REFUSED) << c.slot;
        EXPECT_STREQ(loadScreen.message, c.message) << c.slot;
        EXPECT_EQ(party.gold, 8);
        // After 121 frames the refusal ends and the list is shown again with the screen still
        // open.
        frames(121);
        EXPECT_EQ(loadScreen.loadState, SLOT_SCREEN_CHOOSING) << c.slot;
        EXPECT_EQ(sceneFlag(SLOT_LOAD), 1);
    }
}

// The summary row of a book whose file is refused holds whatever the summary file
// said: it is shown as unreadable, never as stored (no Lv-2147483648, no name
// running past the panel). A good book beside it shows as always.
TEST_F(SaveScreensTest, ARefusedBookShowsAsUnreadableNotAsStored) {
    saveInto(0);
    saveInto(1);
    // The summary file's record of book I: levels and clock of no game, unterminated
    // names; and book I's file cut short, so the summary cannot be rebuilt from it.
    std::vector<uint8_t> summary = fileBytes(saveFiles.summaryFileName);
    // Book I's record is the first in the summary file. Its names are filled with 'W' to the full
    // buffer with no terminator, and its levels and clock are set to INT32_MIN.
    SlotSummary wild;
    std::memcpy(&wild, summary.data(), sizeof(wild));
    for (char* name : wild.names) std::memset(name, 'W', SUMMARY_NAME_BYTES);
    for (int32_t& level : wild.levels) level = INT32_MIN;
    for (int32_t& c : wild.clock) c = INT32_MIN;
    std::memcpy(summary.data(), &wild, sizeof(wild));
    putFile(saveFiles.summaryFileName, summary);
    std::vector<uint8_t> slot = fileBytes(saveFiles.slotFileNames[0]);
    // Dropping the last byte of book I's file gets it refused, so its row must come from the
    // damaged summary alone.
    slot.pop_back();
    putFile(saveFiles.slotFileNames[0], slot);

    resetSaveScreens();
    sceneFlag(SLOT_SAVE) = 0;
    // The load and save screens are both checked against the same files.
    for (SceneSlot screen : {SLOT_LOAD, SLOT_SAVE}) {
        sceneFlag(SLOT_LOAD) = sceneFlag(SLOT_SAVE) = 0;
        storyLink.fromStorySelect = 1;
        open(screen);
        kitrec::log().texts.clear();
        dispatchFrame();
        bool unreadable = false;
        for (const auto& t : kitrec::log().texts) {
            EXPECT_EQ(t.text.find("-2147483648"), std::string::npos) << t.text;
            EXPECT_EQ(t.text.find("WWW"), std::string::npos) << t.text;
            if (t.text == kDamagedBookRow) {
                unreadable = true;
                // The row must sit inside the panel from x 154, 128 wide, with a 4-pixel margin at
                // 5 pixels per byte; 20 bytes at x 160, for example, end at 260, within 278.
                EXPECT_GE(t.x, 154 + 4);
                EXPECT_LE(t.x + 5 * static_cast<int>(t.text.size()), 154 + 128 - 4);
            }
        }
        EXPECT_TRUE(unreadable) << screen;
        press({kit::KEY_DOWN});  // book II: its summary as saved
        kitrec::log().texts.clear();
        dispatchFrame();
        bool shown = false;
        // rfind at position 0 matches only texts that begin with "Play Time".
        for (const auto& t : kitrec::log().texts) shown = shown || t.text.rfind("Play Time", 0) == 0;
        EXPECT_TRUE(shown) << screen;
        press({kit::KEY_UP});
    }
}

TEST_F(SaveScreensTest, CancelledLoadGoesToTheTitle) {
    storyLink.fromStorySelect = 1;
    open(SLOT_LOAD);
    // Cancelling a load plays effect 7 and requests the title even when opened from the story
    // select.
    EXPECT_EQ(press({kit::KEY_X}), (std::vector<int>{7}));
    EXPECT_EQ(sceneFlag(SLOT_LOAD), 0);
    EXPECT_EQ(scenes.nextScene, SCENE_TITLE);
    EXPECT_EQ(storyLink.fromStorySelect, 0);
    EXPECT_EQ(loadScreen.loadState, SLOT_SCREEN_ENTER);
}

}  // namespace
