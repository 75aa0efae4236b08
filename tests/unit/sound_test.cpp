// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/startup.h"
#include "assets/sound.h"
#include "base/paths.h"
#include "test_support.h"

namespace {

// Each test starts from GameTest's set-up, which resets the recording kit and the game state, so
// the kit's sound log begins empty and every table slot begins unfilled.
class SoundTest : public GameTest {
protected:
    // Calls the three table loaders directly, MP3 first, then MIDI, then effects, so the tests
    // below see every table filled without running the start-up stages.
    void loadAll() {
        loadMp3Table();
        loadMidiTable();
        loadSeTable();
    }
    // Sound calls of one kind, as (handle, value) pairs.
    static std::vector<std::pair<int32_t, int>> calls(kitrec::SoundCall::Kind kind) {
        // Keeps log order, so tests can check the order of calls as well as their count.
        std::vector<std::pair<int32_t, int>> out;
        for (const auto& c : kitrec::log().sounds)
            if (c.kind == kind) out.emplace_back(c.handle, c.value);
        return out;
    }
};

TEST_F(SoundTest, TablesFillExactlyTheirSlotsInSlotOrder) {
    loadAll();
    int se = 0, mp3 = 0, midi = 0;
    // A handle of 0 marks an unfilled slot and -1 a file that could not be loaded, so only h > 0
    // counts as a loaded sound.
    for (int32_t h : sounds.seHandles) se += h > 0;
    for (int32_t h : sounds.mp3Music) mp3 += h > 0;
    for (int32_t h : sounds.midiMusic) midi += h > 0;
    EXPECT_EQ(se, 136);
    EXPECT_EQ(mp3, 19);
    EXPECT_EQ(midi, 85);
    // Spot checks of the edges of the filled ranges.
    for (int n : {0, 48, 71, 83, 85, 91, 93, 97, 132, 165, 199}) EXPECT_GT(sounds.seHandles[n], 0) << n;
    // Each pair of checks sits on both sides of a boundary, so a filled range that is one slot too
    // long or too short fails here.
    for (int n : {49, 70, 84, 86, 92, 94, 96, 133, 164}) EXPECT_EQ(sounds.seHandles[n], 0) << n;
    for (int n : {4, 10, 12, 21, 28, 81}) EXPECT_EQ(sounds.mp3Music[n], 0) << n;
    for (int n : {31, 47, 85, 86, 89}) EXPECT_EQ(sounds.midiMusic[n], 0) << n;
    // Loaded in slot order: handles grow with the slot.
    EXPECT_LT(sounds.seHandles[0], sounds.seHandles[199]);
    // The MP3 table's paths end in .ogg, and the slot number appears in the file name.
    EXPECT_EQ(std::string(mp3File(82)), "material/music/cmn/mp3/battle/battle82.ogg");
}

// The loading bar is the blue box, and the test takes x2 - 10 as its length; loadingBarLength
// gives three per stage, so stage 30 draws a bar 90 long.
TEST_F(SoundTest, LoadersMoveTheLoadingBarThroughTheirValues) {
    // The start-up's stages, which hand the loaders the loading screen.
    loadMusicTable1();
    loadMusicTable2();
    loadSoundEffectTable();
    std::vector<int> bars;
    for (const kitrec::BoxCall& b : kitrec::log().boxes)
        if (b.color == kit::color(0, 0, 255)) bars.push_back(b.x2 - 10);
    std::vector<int> expected;
    // The expected sequence is the listed stages first, then every even stage from 52 to 88;
    // EXPECT_EQ on the vectors checks their order as well as their count.
    for (int v : {10, 15, 20, 25, 30, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 45, 46, 47})
        expected.push_back(loadingBarLength(v));
    for (int v = 52; v <= 88; v += 2) expected.push_back(loadingBarLength(v));
    EXPECT_EQ(bars, expected);
}

// The kit is told a file is missing by its full data path, so the entry must be built the same way
// the loader builds its lookup.
TEST_F(SoundTest, MissingFilesLeaveMinusOneAndPlayingThemDoesNothing) {
    kitrec::setup().missingFiles.push_back(dataPath(seFile(17)));
    loadAll();
    EXPECT_EQ(sounds.seHandles[17], -1);
    playSe(17);
    // Slot 50 is inside the gap 49..70 that the table leaves unfilled.
    playSe(50);   // unfilled
    playSe(-3);   // out of range
    // 200 is one past the last slot, 199, so it is rejected.
    playSe(200);  // out of range
    // MIDI slot 31 is unfilled, so this call is skipped as well.
    playMidiLoop(31);
    EXPECT_TRUE(kitrec::log().sounds.empty());
    playSe(18);
    ASSERT_EQ(calls(kitrec::SoundCall::PLAY).size(), 1u);
    EXPECT_EQ(calls(kitrec::SoundCall::PLAY)[0],
              std::make_pair(sounds.seHandles[18], static_cast<int>(kit::PLAY_BACK)));
}

// stopMusic walks the indices upward and, at each index, checks MIDI before MP3; it stops only the
// first track it finds playing.
TEST_F(SoundTest, StopMusicStopsTheFirstPlayingTrackMidiBeforeMp3) {
    loadAll();
    // MIDI 5 and MP3 2 both playing: index 2 comes first, so only the MP3 track stops.
    playMidiLoop(5);
    kitrec::setup().midiPlaying = true;
    kitrec::setup().playingSounds = {sounds.mp3Music[2]};
    stopMusic();
    EXPECT_EQ(calls(kitrec::SoundCall::STOP),
              (std::vector<std::pair<int32_t, int>>{{sounds.mp3Music[2], 0}}));
    EXPECT_TRUE(calls(kitrec::SoundCall::STOP_MIDI).empty());

    // MIDI 1 and MP3 1: MIDI is tested first at the same index.
    kitrec::log().sounds.clear();
    playMidiLoop(1);
    kitrec::setup().playingSounds = {sounds.mp3Music[1]};
    stopMusic();
    EXPECT_EQ(calls(kitrec::SoundCall::STOP_MIDI).size(), 1u);
    EXPECT_TRUE(calls(kitrec::SoundCall::STOP).empty());
}

// With nothing playing, both functions return -1. Otherwise they stop every playing track and
// return the highest index they stopped, so MP3 3 and 84 give 84 and two STOP calls.
TEST_F(SoundTest, StopAllReturnsTheHighestStoppedOrMinusOne) {
    loadAll();
    EXPECT_EQ(stopAllMp3(), -1);
    EXPECT_EQ(stopAllMidi(), -1);
    kitrec::setup().playingSounds = {sounds.mp3Music[3], sounds.mp3Music[84]};
    EXPECT_EQ(stopAllMp3(), 84);
    EXPECT_EQ(calls(kitrec::SoundCall::STOP).size(), 2u);
    playMidiLoop(20);
    kitrec::setup().midiPlaying = true;
    EXPECT_EQ(stopAllMidi(), 20);
    // stopAllMidi also forgets which track was playing, so isMidiPlaying reports 0 for it
    // afterwards.
    EXPECT_EQ(isMidiPlaying(20), 0);  // forgotten once stopped
}

// With Volumes{200, 50, 0}, applyVolumes first makes one MIDI volume call with 200, then sets 50
// on each loaded MP3 handle, then 0 on each loaded effect. The counts of 19 and 136 equal the
// loaded slots, so unfilled slots get no call.
TEST_F(SoundTest, VolumesApplyToEveryFilledHandleInOrder) {
    loadAll();
    volumes = Volumes{200, 50, 0};
    applyVolumes();
    auto all = kitrec::log().sounds;
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0].kind, kitrec::SoundCall::MIDI_VOLUME);
    EXPECT_EQ(all[0].value, 200);
    int mp3 = 0, se = 0;
    for (const auto& c : all) {
        if (c.kind != kitrec::SoundCall::VOLUME) continue;
        // A handle is counted as MP3 when it appears in the MP3 table; any other VOLUME call
        // counts as an effect.
        bool isMp3 = std::find(std::begin(sounds.mp3Music), std::end(sounds.mp3Music), c.handle) !=
                     std::end(sounds.mp3Music);
        if (isMp3) {
            EXPECT_EQ(c.value, 50);
            EXPECT_EQ(se, 0) << "MP3 volumes come before effect volumes";
            ++mp3;
        } else {
            EXPECT_EQ(c.value, 0);  // effect volume 0 silences every effect
            ++se;
        }
    }
    EXPECT_EQ(mp3, 19);
    EXPECT_EQ(se, 136);
}

}  // namespace
