// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "assets/sound.h"
#include "base/input.h"
#include "base/paths.h"
#include "base/scene.h"
#include "base/settings.h"
#include "menus/volume.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

class VolumeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The directory name carries the process id, so test processes running side by side do not
        // share a settings file.
        dir = fs::temp_directory_path() / ("vesk-volume-" + std::to_string(getpid()));
        fs::create_directories(dir);
        setDataDir(dir.string());
        setPortable(true);  // VESK.ini in this directory
        buildSettingsPath();
        // Effect handles are 1000 + slot, so effects() can turn played handles back into effect
        // numbers. Handle 500 is the MP3 sample and 600 the MIDI one.
        for (int n = 0; n < SE_SLOTS; ++n) sounds.seHandles[n] = 1000 + n;
        sounds.mp3Music[0] = 500;
        sounds.midiMusic[48] = 600;  // the MIDI sample slot
        // The written file later shows these values as MIDI 255 and MP3 100.
        volumes = Volumes{255, 100, 100};
        sceneFlag(SLOT_VOLUME) = 1;
        frame();  // enters; brightness is full so the fade-in ends at once
    }
    void TearDown() override {
        // The data directory and portable mode are put back so these globals do not reach later
        // tests.
        fs::remove_all(dir);
        setDataDir(".");
        setPortable(false);
    }
    // One frame with these keys, after letting the repeat timers run out.
    void press(std::initializer_list<int> keys) {
        // 21 released frames let any key repeat run out, so the held keys count as a new press.
        // The sound log is cleared just before that frame, so effects() and played() see only its
        // calls.
        holdKeys({});
        for (int i = 0; i < 21; ++i) frame();
        holdKeys(keys);
        kitrec::log().sounds.clear();
        frame();
        holdKeys({});
    }
    void frame() { dispatchFrame(); }
    // Returns the effect numbers played in the logged frame, in order; the music handles are below
    // 1000 and are skipped.
    std::vector<int32_t> effects() {
        std::vector<int32_t> out;
        for (const auto& c : kitrec::log().sounds)
            if (c.kind == kitrec::SoundCall::PLAY && c.handle >= 1000) out.push_back(c.handle - 1000);
        return out;
    }
    bool played(kitrec::SoundCall::Kind kind, int32_t handle) {
        for (const auto& c : kitrec::log().sounds)
            if (c.kind == kind && c.handle == handle) return true;
        return false;
    }
    fs::path dir;
};

// Right and left step by 15 and clamp to 0..255, yet they still play effect 18 at the limit. Up
// and down step by 1 and play effect 9, and stay silent only when up finds 255 already set. So 241
// + 15 gives 255 and 14 − 15 gives 0.
TEST_F(VolumeTest, EditorStepsClampAndSoundAsDesigned) {
    press({kit::KEY_DOWN});  // MP3 row
    press({kit::KEY_Z});
    EXPECT_EQ(volumeScreen.step, VOLUME_EDIT);
    frame();  // the editor starts the MP3 sample
    struct Case {
        int32_t start;
        int key;
        int32_t result;
        std::vector<int32_t> sounds;
    };
    const std::vector<Case> cases = {
        {241, kit::KEY_RIGHT, 255, {18}}, {100, kit::KEY_RIGHT, 115, {18}},
        {14, kit::KEY_LEFT, 0, {18}},     {0, kit::KEY_LEFT, 0, {18}},
        {255, kit::KEY_UP, 255, {}},      {254, kit::KEY_UP, 255, {9}},
        {10, kit::KEY_DOWN, 9, {9}},
    };
    for (const Case& c : cases) {
        volumes.mp3Volume = c.start;
        press({c.key});
        EXPECT_EQ(volumes.mp3Volume, c.result) << c.start;
        EXPECT_EQ(effects(), c.sounds) << c.start;
        // The value is applied at once to the MP3 handles.
        EXPECT_TRUE(played(kitrec::SoundCall::VOLUME, 500)) << c.start;
    }
}

// Editing the effects row plays neither music sample, and X returns to the menu with effect 0. Two
// ups from the effects row then reach the MIDI row, whose editor plays only the MIDI sample.
TEST_F(VolumeTest, OnlyTheMp3EditorPlaysTheMp3SampleAndTheEffectEditorNone) {
    press({kit::KEY_DOWN});
    press({kit::KEY_DOWN});  // effects row
    press({kit::KEY_Z});
    kitrec::log().sounds.clear();
    frame();
    EXPECT_FALSE(played(kitrec::SoundCall::PLAY, 500));
    EXPECT_FALSE(played(kitrec::SoundCall::PLAY_MIDI, 600));
    press({kit::KEY_X});  // back to the menu
    EXPECT_EQ(volumeScreen.step, VOLUME_MENU);
    EXPECT_EQ(effects(), (std::vector<int32_t>{0}));

    press({kit::KEY_UP});
    press({kit::KEY_UP});  // MIDI row
    press({kit::KEY_Z});
    kitrec::log().sounds.clear();
    frame();
    EXPECT_TRUE(played(kitrec::SoundCall::PLAY_MIDI, 600));
    EXPECT_FALSE(played(kitrec::SoundCall::PLAY, 500));
}

struct LeaveCase {
    int32_t returnToCamp;
    int32_t next;
};
class VolumeLeaveTest : public VolumeTest, public ::testing::WithParamInterface<LeaveCase> {};

// Leaving with X plays effect 7, fades out to the title or the camp as returnToCamp selects, and
// writes all three volumes to VESK.ini.
TEST_P(VolumeLeaveTest, LeavingWritesTheFileAndReturnsToTheOpener) {
    volumeScreen.returnToCamp = GetParam().returnToCamp;
    volumes.seVolume = 40;
    press({kit::KEY_X});
    EXPECT_EQ(sceneFlag(SLOT_VOLUME), 0);
    EXPECT_EQ(fade.fadeOutActive, 1);
    EXPECT_EQ(scenes.nextScene, GetParam().next);
    EXPECT_EQ(effects(), (std::vector<int32_t>{7}));
    std::ifstream in(dir / "VESK.ini");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[Music]\nMusicMidVolume=255\nMusicMp3Volume=100\nSoundVolume=40\n");
}

INSTANTIATE_TEST_SUITE_P(Openers, VolumeLeaveTest,
                         ::testing::Values(LeaveCase{0, SCENE_TITLE}, LeaveCase{1, SCENE_CAMP}));

// Each row draws a shadow and then its colour, so odd entries are the coloured ones. Entry 1 is
// row 0 under the cursor in cyan and entry 3 is row 1 in white. Entry 7 is row 3 at y 8 + 14 × 3 =
// 50, since rows sit 14 apart from y 8.
TEST_F(VolumeTest, MenuDrawsTheTenRowsWithTheCursorRowCyan) {
    kitrec::log().texts.clear();
    frame();
    const auto& t = kitrec::log().texts;
    ASSERT_EQ(t.size(), 20u);  // shadow and colour for each of the ten rows
    EXPECT_EQ(t[1].color, kit::color(0, 255, 255));
    EXPECT_EQ(t[3].color, kit::color(255, 255, 255));
    EXPECT_EQ(t[7].text, std::string("戻る"));
    EXPECT_EQ(t[7].y, 8 + 14 * 3);
}

}  // namespace
