// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/camp.h"

#include <vector>

#include "assets/sound.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "data/roster_ops.h"
#include "field/field.h"
#include "menus/volume.h"
#include "story/story_link.h"
#include "test_support.h"

namespace {

// Sound effect slot n gets handle 1000 + n and music slot n gets handle 2000 + n, so recorded play
// calls can be told apart and turned back into slot numbers.
class CampTest : public GameTest {
   protected:
    void SetUp() override {
        GameTest::SetUp();
        for (int n = 0; n < SE_SLOTS; ++n) sounds.seHandles[n] = 1000 + n;
        for (int n = 0; n < MIDI_SLOTS; ++n) sounds.midiMusic[n] = 2000 + n;
        setupStartingRoster();
    }
    void open() {
        sceneFlag(SLOT_CAMP) = 1;
        dispatchFrame();  // entry; brightness is full so the fade-in ends at once
    }
    // Runs 21 frames with no key held, holds the given keys for exactly one frame, then releases
    // them. It returns the sound effect slots played in that one frame, leaving out music handles.
    std::vector<int> press(std::initializer_list<int> keys) {
        holdKeys({});
        for (int i = 0; i < 21; ++i) dispatchFrame();
        holdKeys(keys);
        // Clearing the log here keeps sounds from the idle frames out of the result.
        kitrec::log().sounds.clear();
        dispatchFrame();
        holdKeys({});
        std::vector<int> out;
        for (const auto& c : kitrec::log().sounds)
            if (c.kind == kitrec::SoundCall::PLAY && c.handle >= 1000 && c.handle < 2000)
                out.push_back(c.handle - 1000);
        return out;
    }
};

TEST_F(CampTest, GaugeLengths) {
    struct Case {
        int32_t max, current, width, length;
    };
    // Worked cases: 60 * 1 / 3 gives 20, 52 * 3 / 7 gives 22.28, truncated to 22. A current above
    // the maximum fills the width, and a zero or negative maximum gives 0 even with a huge
    // current.
    const Case cases[] = {{100, 0, 60, 0},
                          {100, 100, 60, 60},
                          {100, 50, 60, 30},
                          {3, 1, 60, 20},
                          {7, 3, 52, 22},
                          {100, 150, 60, 60},
                          {0, 0, 156, 0},
                          // a loaded value far out of range, either way
                          {1, 2000000000, 60, 60},
                          {3, -2000000000, 60, 0},
                          {-5, 2000000000, 60, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(gaugeLength(c.max, c.current, c.width), c.length) << c.max << "/" << c.current;
}

TEST_F(CampTest, CursorStopsAtTheEndsSilently) {
    open();
    // From the top, each of five downs plays sound slot 9 and the fifth reaches CAMP_VOLUME. A
    // sixth down plays nothing and leaves the cursor there.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(press({kit::KEY_DOWN}), (std::vector<int>{9}));
    EXPECT_EQ(camp.campCursor, CAMP_VOLUME);
    EXPECT_TRUE(press({kit::KEY_DOWN}).empty());
    EXPECT_EQ(camp.campCursor, CAMP_VOLUME);
    for (int i = 0; i < 5; ++i) press({kit::KEY_UP});
    EXPECT_TRUE(press({kit::KEY_UP}).empty());
    EXPECT_EQ(camp.campCursor, 0);
}

TEST_F(CampTest, CancelReturnsToTheOpenerAndClearsItsMark) {
    struct Case {
        int opener;
        int32_t back;
    };
    // Each case sets exactly one opener mark: field, destination or story select.
    for (Case c : {Case{0, SCENE_FIELD}, Case{1, SCENE_DESTINATION}, Case{2, SCENE_STORY_SELECT}}) {
        resetCamp();
        field.campFromField = c.opener == 0;
        storyLink.fromDestination = c.opener == 1;
        storyLink.fromStorySelect = c.opener == 2;
        open();
        // Cancel plays sound slot 32 and goes back to the scene that opened the camp.
        EXPECT_EQ(press({kit::KEY_X}), (std::vector<int>{32}));
        EXPECT_EQ(scenes.nextScene, c.back) << c.opener;
        EXPECT_EQ(sceneFlag(SLOT_CAMP), 0);
        EXPECT_EQ(field.campFromField, 0);
        EXPECT_EQ(storyLink.fromStorySelect, 0);
        // Only the destination mark survives the cancel; the other two are cleared.
        EXPECT_EQ(storyLink.fromDestination, c.opener == 1 ? 1 : 0);  // that mark stays
        fade = FadeState{};
    }
}

TEST_F(CampTest, VolumeRemembersTheMusicAndTheCampResumesIt) {
    field.campFromField = 1;
    open();
    // With music slot 20 playing, choosing the volume command records 20 in camp.returnMidi.
    playMidiLoop(20);
    kitrec::setup().midiPlaying = true;
    for (int i = 0; i < 5; ++i) press({kit::KEY_DOWN});
    press({kit::KEY_Z});
    EXPECT_EQ(scenes.nextScene, SCENE_VOLUME);
    EXPECT_EQ(volumeScreen.returnToCamp, 1);
    EXPECT_EQ(camp.returnMidi, 20);
    // Back from the volume screen: the field music plays again, the cursor is kept.
    fade = FadeState{};
    kitrec::log().sounds.clear();
    // Reopening after the volume screen must replay music handle 2020, which is slot 20, and clear
    // returnToCamp.
    open();
    bool resumed = false;
    for (const auto& c : kitrec::log().sounds)
        if (c.kind == kitrec::SoundCall::PLAY_MIDI && c.handle == 2020) resumed = true;
    EXPECT_TRUE(resumed);
    EXPECT_EQ(volumeScreen.returnToCamp, 0);
    EXPECT_EQ(camp.campCursor, CAMP_VOLUME);
    EXPECT_EQ(press({kit::KEY_X}), (std::vector<int>{32}));
    EXPECT_EQ(scenes.nextScene, SCENE_FIELD);  // still the opener
}

TEST_F(CampTest, InputModeSwitchNeedsAJoypadAndKeepsTheMenuOpen) {
    detectInputMode();
    open();
    // The fourth command down switches the input mode. While no joypad is reported, it shows one
    // message box and stays in keyboard mode. Once the kit reports a joypad, it switches to pad
    // mode, and the camp stays open in both cases.
    for (int i = 0; i < 4; ++i) press({kit::KEY_DOWN});
    press({kit::KEY_Z});
    EXPECT_EQ(input.keyboardMode, 1);
    EXPECT_EQ(kitrec::log().messageBoxes.size(), 1u);
    EXPECT_EQ(sceneFlag(SLOT_CAMP), 1);
    kitrec::setup().joypads = 1;
    press({kit::KEY_Z});
    EXPECT_EQ(input.padMode, 1);
    EXPECT_EQ(sceneFlag(SLOT_CAMP), 1);
}

TEST_F(CampTest, CommandsOpenTheirScenes) {
    struct Case {
        int downs;
        int32_t scene;
        int32_t tab;
    };
    for (Case c :
         {Case{0, SCENE_ITEMS, CHAR_TAB_STATUS}, Case{1, SCENE_CHARACTER, CHAR_TAB_EQUIPMENT},
          Case{2, SCENE_CHARACTER, CHAR_TAB_STATUS}, Case{3, SCENE_FORMATION, CHAR_TAB_STATUS}}) {
        resetCamp();
        fade = FadeState{};
        open();
        for (int i = 0; i < c.downs; ++i) press({kit::KEY_DOWN});
        // Each command plays sound slot 0 on confirm and sets the scene and character tab it opens
        // with.
        EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{0}));
        EXPECT_EQ(scenes.nextScene, c.scene) << c.downs;
        EXPECT_EQ(camp.charTab, c.tab) << c.downs;
    }
}

TEST_F(CampTest, DrawsTheActiveMembersWithFullAndEmptyGauges) {
    // Full HP draws the whole CAMP_HP_GAUGE length, and HP 0 draws nothing, as the second open
    // shows.
    party.roster[0].hp = maxHp(party.roster[0]);
    open();
    EXPECT_EQ(camp.campGauges[0][0], CAMP_HP_GAUGE);
    party.roster[0].hp = 0;
    resetCamp();
    open();
    EXPECT_EQ(camp.campGauges[0][0], 0);
    kitrec::log().texts.clear();
    // The entry frame alone is not checked for texts; the next frame must draw the member's name
    // and the keyboard-mode line.
    dispatchFrame();
    auto texts = kitrec::textsUtf8();
    bool name = false, mode = false;
    for (const auto& t : texts) {
        if (t == reinterpret_cast<const char*>(u8"フォア")) name = true;
        if (t == reinterpret_cast<const char*>(u8"※現在は【キーボード入力】モードです。"))
            mode = true;
    }
    EXPECT_TRUE(name);
    EXPECT_TRUE(mode);
}

}  // namespace
