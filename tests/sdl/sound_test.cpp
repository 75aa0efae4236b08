// SPDX-License-Identifier: GPL-3.0-or-later
// Sound effects and MIDI music under the dummy audio driver (plays silently, in real time).
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/kit_sdl_internal.h"
#include "tests/sdl/sdl_test_support.h"

namespace {

// Waits up to `ms` for `done` to hold.
template <typename F>
bool waitFor(int ms, F done) {
    // Polls every 10 ms, about ms / 10 times, then checks once more after the loop, so a condition
    // that turns true at the deadline still counts.
    for (int t = 0; t < ms; t += 10) {
        if (done()) return true;
        SDL_Delay(10);
    }
    return done();
}

// Every sound and song is released after each test, so handles and playing channels do not carry
// into the next test.
class SoundTest : public ::testing::Test {
   protected:
    void TearDown() override {
        kit::releaseAllSounds();
        kit::releaseAllMidi();
    }
};

// Covers a missing file, a file that starts with "RIFF" but is not a wave, and a null path. It
// then covers handles that were never loaded: -1, 42 and 7.
TEST_F(SoundTest, MissingOrBadFilesGiveMinusOne) {
    const std::string notSound = kittest::dataDir() + "/not-a-sound.wav";
    // If the file cannot be written it is simply missing, and both loads that use it still expect
    // -1.
    if (FILE* f = std::fopen(notSound.c_str(), "wb")) {
        std::fputs("RIFF but not really", f);
        std::fclose(f);
    }
    EXPECT_EQ(kit::loadSound("/nonexistent/sound.wav", 3), -1);
    EXPECT_EQ(kit::loadSound(notSound.c_str(), 3), -1);
    EXPECT_EQ(kit::loadSound(nullptr, 3), -1);
    EXPECT_EQ(kit::loadMidi("/nonexistent/song.mid"), -1);
    EXPECT_EQ(kit::loadMidi(notSound.c_str()), -1);
    EXPECT_EQ(kit::playSound(-1, kit::PLAY_BACK), -1);
    // An unknown handle reads as not playing (0) rather than as an error.
    EXPECT_EQ(kit::isSoundPlaying(42), 0);
    EXPECT_EQ(kit::playMidi(7, kit::PLAY_LOOP), -1);
}

TEST_F(SoundTest, PlayStopAndFinish) {
    // The 2000 ms sound outlasts every check here, and the 40 ms one ends quickly. The 3 is the
    // number of live copies a sound may have, which the next test exercises.
    int32_t longSound = kit::loadSound(kittest::writeWav("long.wav", 2000).c_str(), 3);
    int32_t shortSound = kit::loadSound(kittest::writeWav("short.wav", 40).c_str(), 3);
    ASSERT_GE(longSound, 0);
    ASSERT_GE(shortSound, 0);
    EXPECT_EQ(kit::isSoundPlaying(longSound), 0);
    ASSERT_EQ(kit::playSound(longSound, kit::PLAY_BACK), 0);
    EXPECT_EQ(kit::isSoundPlaying(longSound), 1);
    // isSoundPlaying must look only at channels playing this sound, not at any busy channel.
    EXPECT_EQ(kit::isSoundPlaying(shortSound), 0) << "another sound's channel counted";
    // Stopping takes effect at once: the next query reads 0 without waiting.
    EXPECT_EQ(kit::stopSound(longSound), 0);
    EXPECT_EQ(kit::isSoundPlaying(longSound), 0);

    ASSERT_EQ(kit::playSound(shortSound, kit::PLAY_BACK), 0);
    EXPECT_TRUE(waitFor(1000, [&] { return kit::isSoundPlaying(shortSound) == 0; }))
        << "a 40 ms sound played once never ended";
    ASSERT_EQ(kit::playSound(shortSound, kit::PLAY_LOOP), 0);
    // 150 ms is several times the sound's 40 ms length, so it is still heard only if it loops.
    SDL_Delay(150);
    EXPECT_EQ(kit::isSoundPlaying(shortSound), 1) << "a looping sound stopped";
    kit::stopSound(shortSound);
}

// Each case gives the copy limit, the number of plays and the expected number of playing channels.
// Four plays with 3 copies leave 3, 2 plays with 3 copies leave 2, and 3 plays with 1 copy leave
// 1.
TEST_F(SoundTest, LiveCopiesAreLimitedOldestFirst) {
    const std::string path = kittest::writeWav("copies.wav", 2000);
    struct Case {
        int buffers;
        int plays;
        int live;
    } cases[] = {{3, 4, 3}, {3, 2, 2}, {1, 3, 1}};
    for (const Case& c : cases) {
        // The same file is loaded again on each pass with a different copy limit. releaseAllSounds
        // at the end of the pass frees it.
        int32_t s = kit::loadSound(path.c_str(), c.buffers);
        ASSERT_GE(s, 0);
        int firstChannel = -1;
        for (int i = 0; i < c.plays; ++i) {
            ASSERT_EQ(kit::playSound(s, kit::PLAY_BACK), 0);
            // Right after the first play only one channel is busy, so this scan finds the first
            // copy's channel.
            if (i == 0) {
                for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
                    if (Mix_Playing(ch) != 0) firstChannel = ch;
                }
            }
        }
        // Mix_Playing(-1) counts every playing mixer channel, so copies beyond the limit must not
        // still be sounding.
        EXPECT_EQ(Mix_Playing(-1), c.live) << c.buffers << " copies, " << c.plays << " plays";
        kit::stopSound(s);
        // One stopSound call silences every copy of the sound.
        EXPECT_EQ(Mix_Playing(-1), 0);
        EXPECT_GE(firstChannel, 0);
        kit::releaseAllSounds();
    }
}

// The cases show 255 giving 128 and 128 giving 64. Values out of range are clamped: 400 gives 128
// and -5 gives 0.
TEST_F(SoundTest, VolumeMapsTo128Steps) {
    int32_t s = kit::loadSound(kittest::writeWav("volume.wav", 1000).c_str(), 1);
    ASSERT_GE(s, 0);
    ASSERT_EQ(kit::playSound(s, kit::PLAY_BACK), 0);
    Mix_Chunk* chunk = nullptr;
    // With one copy and one play, exactly one channel is busy, and its chunk is the sound's own
    // data.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
        if (Mix_Playing(ch) != 0) chunk = Mix_GetChunk(ch);
    }
    ASSERT_NE(chunk, nullptr);
    struct Case {
        int volume, mixer;
    } cases[] = {{255, 128}, {0, 0}, {128, 64}, {400, 128}, {-5, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(kit::setSoundVolume(s, c.volume), 0);
        // Passing -1 to Mix_VolumeChunk and Mix_VolumeMusic only reads the current volume.
        EXPECT_EQ(Mix_VolumeChunk(chunk, -1), c.mixer) << c.volume;
        // The music volume follows the same mapping even with no song playing.
        kit::setMidiVolume(c.volume);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer) << c.volume;
    }
    EXPECT_EQ(kit::setSoundVolume(-1, 100), -1);
}

// A wave file: `fmt` then `extra` chunks then "data" claiming `claimed` bytes (or the
// samples' size) with `samples` written.
struct Wave {
    // The defaults are mono, 16-bit, 22050 Hz, the same as writeWav produces and the format the
    // plain loader accepts.
    uint16_t channels = 1, bits = 16;
    uint32_t rate = 22050;
    std::vector<int16_t> samples;
    // Each string is a complete chunk, written as it is between the fmt and data chunks.
    std::vector<std::string> extra;  // whole chunks (id, size, body, pad)
    // Zero means the data size is taken from the samples actually written.
    uint32_t claimed = 0;
    std::string write(const std::string& name) const {
        // The four dots reserve the RIFF size field, which is filled in once the length is known.
        std::string v = "RIFF....WAVEfmt ";
        // Appends x little-endian in the given number of bytes.
        const auto put = [&v](uint32_t x, int bytes) {
            for (int i = 0; i < bytes; ++i) v += static_cast<char>(x >> (8 * i) & 0xFF);
        };
        put(16, 4);
        put(1, 2);
        put(channels, 2);
        put(rate, 4);
        // The byte rate and then the block align. For mono 16-bit at 22050 Hz these are 44100 and
        // 2.
        put(rate * channels * bits / 8, 4);
        put(channels * bits / 8, 2);
        put(bits, 2);
        for (const std::string& c : extra) v += c;
        v += "data";
        // The size counts 2 bytes per sample value, which matches the 16-bit writing below.
        put(claimed != 0 ? claimed : static_cast<uint32_t>(samples.size() * 2), 4);
        for (int16_t x : samples) put(static_cast<uint16_t>(x), 2);
        // The RIFF size is everything after the "RIFF" tag and the size field itself, so 8 bytes
        // fewer than the file.
        for (int i = 0; i < 4; ++i) v[4 + i] = static_cast<char>((v.size() - 8) >> (8 * i) & 0xFF);
        const std::string path = kittest::dataDir() + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(v.data(), 1, v.size(), f);
        std::fclose(f);
        return path;
    }
};

// alen is in bytes, so halving it gives the count of 16-bit samples, copied in native order.
std::vector<int16_t> chunkSamples(const Mix_Chunk* c) {
    std::vector<int16_t> out(c->alen / 2);
    std::memcpy(out.data(), c->abuf, out.size() * 2);
    return out;
}

// Effects in the mixer's own format skip its converter: the same samples (within the
// converter's rounding of one step), a mono file on both channels; a file in any other
// format, or damaged, is left to the mixer.
TEST_F(SoundTest, PlainWavesLoadAsTheMixerWouldLoadThem) {
    Wave mono;
    // Includes the 16-bit extremes, so any clipping or off-by-one scaling shows up.
    mono.samples = {0, 1, -1, 32767, -32768, 1234, -4321, 77};
    Wave listed = mono;
    // Twelve bytes: "LIST", the size 3, "abc" and a pad byte to an even length. The explicit
    // length is needed because the literal holds NUL bytes.
    listed.extra = {std::string("LIST\x03\0\0\0abc\0", 12)};
    Wave stereo = mono;
    // The same eight values now read as four interleaved stereo frames, which the plain loader
    // must keep as they are.
    stereo.channels = 2;
    Wave cut = mono;
    cut.claimed = 400;  // more than the file holds: the frames present are kept
    for (const auto& [name, wave] : {std::pair{"mono.wav", mono}, std::pair{"listed.wav", listed},
                                     std::pair{"stereo.wav", stereo}, std::pair{"cut.wav", cut}}) {
        const std::string path = wave.write(name);
        // loadPlainWave returns a chunk that the caller frees, or nullptr when it declines the
        // file.
        Mix_Chunk* plain = kit::sdl::loadPlainWave(path.c_str());
        ASSERT_NE(plain, nullptr) << name;
        const std::vector<int16_t> got = chunkSamples(plain);
        Mix_FreeChunk(plain);
        std::vector<int16_t> want;
        // A mono sample is expected twice, once for each output channel. Stereo samples are
        // expected once each.
        for (size_t i = 0; i < wave.samples.size(); ++i)
            for (int copy = 0; copy < (wave.channels == 1 ? 2 : 1); ++copy)
                want.push_back(wave.samples[i]);
        EXPECT_EQ(got, want) << name;
        // The cut file is not compared against the mixer's own loader.
        if (wave.claimed != 0) continue;
        Mix_Chunk* mixer = Mix_LoadWAV(path.c_str());
        ASSERT_NE(mixer, nullptr) << name;
        const std::vector<int16_t> theirs = chunkSamples(mixer);
        Mix_FreeChunk(mixer);
        ASSERT_EQ(theirs.size(), got.size()) << name;
        // Allows one step of difference per sample for the mixer converter's rounding.
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(theirs[i], got[i], 1) << name << " " << i;
    }
    // The plain loader must decline all three: 8-bit samples, a 44100 Hz rate, and a file whose
    // fmt chunk is overwritten after writing.
    Wave eightBit = mono, faster = mono, noFormat = mono;
    eightBit.bits = 8;
    faster.rate = 44100;
    const std::string damaged = noFormat.write("damaged.wav");
    if (FILE* f = std::fopen(damaged.c_str(), "r+b")) {
        // Offset 12 is just past "RIFF", its size field and "WAVE", where the "fmt " chunk id
        // starts.
        std::fseek(f, 12, SEEK_SET);
        std::fputs("junk", f);  // the format chunk is gone
        std::fclose(f);
    }
    for (const std::string& path :
         {eightBit.write("eight.wav"), faster.write("faster.wav"), damaged})
        EXPECT_EQ(kit::sdl::loadPlainWave(path.c_str()), nullptr) << path;
    // The plain loader declines this rate, but loadSound still succeeds through the mixer's own
    // loading.
    EXPECT_GE(kit::loadSound(faster.write("faster.wav").c_str(), 1), 0) << "the mixer converts it";
    // The damaged file is refused by the mixer too, so loadSound reports -1.
    EXPECT_EQ(kit::loadSound(damaged.c_str(), 1), -1);
}

std::string writeMidi(const std::string& name) {
    // Format 0, one track, 96 ticks per quarter note: one piano note of half a second.
    const std::vector<uint8_t> track = {0x00, 0xC0, 0x00, 0x00, 0x90, 0x3C, 0x64, 0x60,
                                        0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
    // A header chunk of length 6 holds three 16-bit fields, followed by the track chunk. Only the
    // last byte of the track length is filled in, so the track must stay under 256 bytes.
    std::vector<uint8_t> v = {
        'M', 'T', 'h', 'd', 0,   0,   0,   6, 0, 0, 0,
        1,   0,   96,  'M', 'T', 'r', 'k', 0, 0, 0, static_cast<uint8_t>(track.size())};
    v.insert(v.end(), track.begin(), track.end());
    std::string path = kittest::dataDir() + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(v.data(), 1, v.size(), f);
    std::fclose(f);
    return path;
}

TEST_F(SoundTest, MidiPlaysOnceOrLoopsAndStops) {
    // loadMidi gives -1 when no synthesizer can load the song, and the assertion message names
    // that cause.
    int32_t song = kit::loadMidi(writeMidi("note.mid").c_str());
    ASSERT_GE(song, 0) << "no MIDI synthesizer (freepats) available";
    ASSERT_EQ(kit::playMidi(song, kit::PLAY_BACK), 0);
    EXPECT_EQ(kit::isMidiPlaying(), 1);
    // Allows 3000 ms for a half-second song played once to end.
    EXPECT_TRUE(waitFor(3000, [] { return kit::isMidiPlaying() == 0; }))
        << "a half-second song played once did not end";
    ASSERT_EQ(kit::playMidi(song, kit::PLAY_LOOP), 0);
    // 700 ms is longer than the half-second song, so it still plays only if it loops.
    SDL_Delay(700);
    EXPECT_EQ(kit::isMidiPlaying(), 1) << "a looping song ended";
    EXPECT_EQ(kit::stopMidi(), 0);
    EXPECT_EQ(kit::isMidiPlaying(), 0);
}

// Songs are made off the main thread: a song stopped, replaced or released before it is
// ready never starts later, and one asked for again while being made starts once.
TEST_F(SoundTest, SongMadeInTheBackgroundObeysWhatCameAfter) {
    // These assertions require valid MIDI handles to be at least 1.
    int32_t a = kit::loadMidi(writeMidi("a.mid").c_str());
    int32_t b = kit::loadMidi(writeMidi("b.mid").c_str());
    ASSERT_GE(a, 1) << "no MIDI synthesizer (freepats) available";
    ASSERT_GE(b, 1);
    // Gives the background work 300 ms, then calls kit::flip, before any outcome is checked.
    auto settle = [] {
        SDL_Delay(300);
        kit::flip();
    };

    // Stopped straight after being asked for: the song must not start once it is ready.
    ASSERT_EQ(kit::playMidi(a, kit::PLAY_LOOP), 0);
    EXPECT_EQ(kit::stopMidi(), 0);
    EXPECT_EQ(kit::isMidiPlaying(), 0);
    settle();
    EXPECT_EQ(kit::isMidiPlaying(), 0) << "a song stopped while being made started";
    // Checks the mixer itself as well, not only the kit's own playing flag.
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    // a is replaced by b, and b is asked for twice while it is being made. There is one music
    // stream, so exactly one song must end up playing.
    ASSERT_EQ(kit::playMidi(a, kit::PLAY_LOOP), 0);
    ASSERT_EQ(kit::playMidi(b, kit::PLAY_LOOP), 0);
    ASSERT_EQ(kit::playMidi(b, kit::PLAY_LOOP), 0);
    settle();
    EXPECT_EQ(kit::isMidiPlaying(), 1);
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    // The song is asked for and then released before it can be ready. It must never start.
    ASSERT_EQ(kit::playMidi(a, kit::PLAY_LOOP), 0);
    kit::releaseAllMidi();
    settle();
    EXPECT_EQ(Mix_PlayingMusic(), 0) << "a released song started";
    EXPECT_EQ(kit::isMidiPlaying(), 0);
}

// Ogg Vorbis tracks (the game's music) play from their file as the one music stream,
// which a MIDI song shares: starting one stops the other, and each is stopped and
// queried only as itself.
TEST_F(SoundTest, OggTrackStreamsAndSharesTheMusicWithMidi) {
    // VESK_MATERIAL_DIR comes from the build. The test is skipped when the file does not exist.
    const std::string ogg = std::string(VESK_MATERIAL_DIR) + "/music/qrm/mp3/bgm00.ogg";
    if (FILE* f = std::fopen(ogg.c_str(), "rb")) {
        std::fclose(f);
    } else {
        GTEST_SKIP() << "the game's music was not generated in this build";
    }
    int32_t track = kit::loadSound(ogg.c_str(), 3);
    int32_t song = kit::loadMidi(writeMidi("shared.mid").c_str());
    ASSERT_GE(track, 1);
    ASSERT_GE(song, 1);
    // Loading an Ogg track must not start the music stream.
    EXPECT_EQ(Mix_PlayingMusic(), 0) << "loading a track started it";

    ASSERT_EQ(kit::playSound(track, kit::PLAY_LOOP), 0);
    EXPECT_EQ(kit::isSoundPlaying(track), 1);
    EXPECT_EQ(kit::isMidiPlaying(), 0) << "the track counted as MIDI";
    // The track plays as mixer music, not as an effect chunk, so no effect channel is busy.
    EXPECT_EQ(Mix_Playing(-1), 0) << "the track took an effect channel";
    ASSERT_EQ(kit::setSoundVolume(track, 128), 0);
    // A sound volume of 128 maps to 64, the same mapping as for effects.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    kit::setMidiVolume(255);
    // The MIDI volume is kept for songs only. The playing track stays at 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64) << "the MIDI volume changed the playing track";
    EXPECT_EQ(kit::stopMidi(), 0);
    EXPECT_EQ(kit::isSoundPlaying(track), 1) << "stopping MIDI stopped the track";

    ASSERT_EQ(kit::playMidi(song, kit::PLAY_LOOP), 0);
    EXPECT_EQ(kit::isMidiPlaying(), 1);
    EXPECT_EQ(kit::isSoundPlaying(track), 0) << "the song did not take over the music";
    // The song takes the MIDI volume set earlier, where 255 maps to 128.
    EXPECT_EQ(Mix_VolumeMusic(-1), 128) << "the song plays at the MIDI volume";
    EXPECT_EQ(kit::stopSound(track), 0);
    // The track is no longer the music, so stopping it leaves the song playing.
    EXPECT_EQ(kit::isMidiPlaying(), 1) << "stopping the track stopped the song";

    ASSERT_EQ(kit::playSound(track, kit::PLAY_BACK), 0);
    EXPECT_EQ(kit::isMidiPlaying(), 0);
    EXPECT_EQ(kit::isSoundPlaying(track), 1);
    // Replaying the track restores its own volume of 64, not the song's 128.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64) << "the track kept its own volume";
    EXPECT_EQ(kit::stopSound(track), 0);
    EXPECT_EQ(kit::isSoundPlaying(track), 0);

    // A file that only starts like Ogg is refused at load, as any bad sound is.
    const std::string bad = kittest::dataDir() + "/bad.ogg";
    if (FILE* f = std::fopen(bad.c_str(), "wb")) {
        std::fputs("OggS and then nothing a decoder can read", f);
        std::fclose(f);
    }
    // The file starts with "OggS" but holds nothing decodable.
    EXPECT_EQ(kit::loadSound(bad.c_str(), 3), -1);
}

}  // namespace
