// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the asset generator's audio half: the files it writes for every filled sound
// slot, read back with independent readers (WAV header, a small SMF parser, libvorbisfile).
#include "tools/assetgen/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assets/sound_files.h"
#include "tests/assetgen/generated_tree.h"
#include "tools/assetgen/assetgen.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes; the result is empty when the file cannot be opened, and the
// parsers below reject that.
std::vector<uint8_t> readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f),
                                std::istreambuf_iterator<char>());
}

// Little-endian 16 bits: the bytes 0x44 0xAC give 0xAC44, which is 44100.
uint32_t le16(const uint8_t* p) {
    return p[0] | (p[1] << 8);
}
// Little-endian 32 bits, built from two 16-bit halves with the low half first.
uint32_t le32(const uint8_t* p) {
    return le16(p) | (le16(p + 2) << 16);
}
// Big-endian, as SMF headers are: the bytes 0x01 0xE0 give 480.
uint32_t be16(const uint8_t* p) {
    return (p[0] << 8) | p[1];
}
uint32_t be32(const uint8_t* p) {
    return (be16(p) << 16) | be16(p + 2);
}

// The whole tree is generated once (by the build, or once for the suite).
class GeneratedAudio : public ::testing::Test {
   protected:
    // The tree is built once before the first test and shared by all of them; ok_ records whether
    // generation succeeded.
    static void SetUpTestSuite() {
        tree_ = new GeneratedTree(openGeneratedTree("vesk-audio-test-", generateAudio));
        dir_ = &tree_->dir;
        ok_ = tree_->ok;
    }
    static void TearDownTestSuite() {
        closeGeneratedTree(*tree_);
        delete tree_;
        tree_ = nullptr;
        dir_ = nullptr;
    }
    // The sound tables return paths relative to the generated tree.
    static fs::path file(const char* rel) { return *dir_ / rel; }

    static GeneratedTree* tree_;
    static fs::path* dir_;
    static bool ok_;
};

GeneratedTree* GeneratedAudio::tree_ = nullptr;
fs::path* GeneratedAudio::dir_ = nullptr;
bool GeneratedAudio::ok_ = false;

template <typename F>
std::vector<int> filledSlots(F lookup, int count) {
    std::vector<int> slots;
    for (int n = 0; n < count; ++n)
        if (lookup(n) != nullptr) slots.push_back(n);
    return slots;
}

// ---- WAV ---------------------------------------------------------------------------

struct Wav {
    bool ok = false;
    std::string why;
    int rate = 0, channels = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Accepts only the canonical 44-byte layout: RIFF, a 16-byte PCM fmt chunk at offset 12 and the
// data chunk straight after it at 36. Any other chunk order or an extra chunk is reported in why.
Wav parseWav(const std::vector<uint8_t>& b) {
    Wav w;
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        w.why = "not RIFF/WAVE";
        return w;
    }
    // The RIFF size counts everything after the first 8 bytes of the file.
    if (le32(&b[4]) != b.size() - 8) {
        w.why = "RIFF size " + std::to_string(le32(&b[4])) + " vs file " + std::to_string(b.size());
        return w;
    }
    if (std::memcmp(&b[12], "fmt ", 4) != 0 || le32(&b[16]) != 16 || le16(&b[20]) != 1) {
        w.why = "fmt chunk is not 16-byte PCM";
        return w;
    }
    w.channels = static_cast<int>(le16(&b[22]));
    w.rate = static_cast<int>(le32(&b[24]));
    w.bits = static_cast<int>(le16(&b[34]));
    // Byte rate and block align must follow from the format: mono 16-bit at 22050 Hz gives 44100
    // bytes per second and 2 bytes per frame.
    if (le32(&b[28]) != static_cast<uint32_t>(w.rate * w.channels * w.bits / 8) ||
        le16(&b[32]) != static_cast<uint32_t>(w.channels * w.bits / 8)) {
        w.why = "byte rate or block align inconsistent";
        return w;
    }
    // The data size must reach exactly to the end of the file.
    if (std::memcmp(&b[36], "data", 4) != 0 || le32(&b[40]) != b.size() - 44) {
        w.why = "data chunk size does not match the file";
        return w;
    }
    // Samples are read as 16-bit little-endian, and the effect test checks separately that bits is
    // 16. A trailing odd byte is skipped.
    for (size_t i = 44; i + 1 < b.size(); i += 2)
        w.samples.push_back(static_cast<int16_t>(le16(&b[i])));
    w.ok = true;
    return w;
}

// ---- Standard MIDI File --------------------------------------------------------------

struct Smf {
    bool ok = false;
    std::string why;
    // division is the header's ticks per quarter note. beatsPerBar and usPerQuarter stay at 4 and
    // 500000 (120 per minute) unless a time-signature or tempo event sets them.
    int format = -1, division = 0, beatsPerBar = 4;
    int usPerQuarter = 500000;  // the (single) tempo
    // Converts ticks to seconds: 1920 ticks at a division of 480 and 500000 µs per quarter give
    // 1920 * 0.5 / 480 = 2 s.
    double seconds(int ticks) const { return ticks * (usPerQuarter / 1e6) / division; }
    std::vector<int> trackEnds;  // tick of each track's end-of-track
    std::set<int> programs;      // program changes seen
    std::set<int> drumKeys;      // notes on channel 10
    int notes = 0;
};

// Reads a variable-length quantity of up to four bytes, seven bits from each, where the high bit
// means another byte follows: 0x81 0x00 is 128. Four bytes that all have the high bit set, or
// running into end, set bad and return 0.
uint32_t readVarLen(const std::vector<uint8_t>& b, size_t& p, size_t end, bool& bad) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        if (p >= end) break;
        uint8_t c = b[p++];
        v = (v << 7) | (c & 0x7F);
        if ((c & 0x80) == 0) return v;
    }
    bad = true;
    return 0;
}

Smf parseSmf(const std::vector<uint8_t>& b) {
    Smf s;
    auto fail = [&](const std::string& why) {
        s.why = why;
        s.ok = false;
        return s;
    };
    if (b.size() < 14 || std::memcmp(b.data(), "MThd", 4) != 0 || be32(&b[4]) != 6)
        return fail("bad header chunk");
    // Only formats 0 and 1 pass the check below, and the header's track count says how many MTrk
    // chunks must follow.
    s.format = static_cast<int>(be16(&b[8]));
    size_t tracks = be16(&b[10]);
    s.division = static_cast<int>(be16(&b[12]));
    if (s.format > 1) return fail("format " + std::to_string(s.format));
    size_t p = 14;
    for (size_t t = 0; t < tracks; ++t) {
        // Tracks are read in order, and each chunk's length bounds its events, so one track cannot
        // read into the next.
        if (p + 8 > b.size() || std::memcmp(&b[p], "MTrk", 4) != 0)
            return fail("missing track " + std::to_string(t));
        size_t len = be32(&b[p + 4]);
        size_t q = p + 8, end = q + len;
        if (end > b.size()) return fail("track " + std::to_string(t) + " runs past the file");
        // tick is the running sum of delta times, so at the end it holds the track's length in
        // ticks.
        int tick = 0;
        bool ended = false, bad = false;
        // Counts held notes per channel and key, which catches a note struck again before it is
        // released and a note released without being struck.
        std::map<std::pair<int, int>, int> on;  // (channel, key) -> count of held notes
        uint8_t running = 0;
        while (q < end && !ended) {
            tick += static_cast<int>(readVarLen(b, q, end, bad));
            if (bad || q >= end) return fail("truncated event");
            uint8_t st = b[q];
            // A meta event is 0xFF, a type, a variable length and the data; meta events leave
            // running status unchanged.
            if (st == 0xFF) {
                uint8_t type = b[q + 1];
                q += 2;
                size_t l = readVarLen(b, q, end, bad);
                if (bad || q + l > end) return fail("bad meta length");
                if (type == 0x2F) {
                    ended = true;
                    // End-of-track must be the last event in the chunk.
                    if (q + l != end) return fail("end-of-track before the chunk ends");
                }
                // The first data byte of the time signature is its numerator, taken as the beats
                // per bar. A later time signature or tempo overwrites an earlier one, so the last
                // one read is kept.
                if (type == 0x58 && l == 4) s.beatsPerBar = b[q];
                if (type == 0x51 && l == 3)
                    s.usPerQuarter = (b[q] << 16) | (b[q + 1] << 8) | b[q + 2];
                q += l;
                continue;
            }
            // A byte with the high bit set is a new status. A byte without it reuses the previous
            // status (running status), which is an error if no status has been seen yet.
            if (st & 0x80) {
                running = st;
                ++q;
            } else if (running == 0) {
                return fail("data byte without status");
            }
            int kind = running & 0xF0, ch = running & 0x0F;
            // Program change (0xC0) and channel pressure (0xD0) carry one data byte; every other
            // channel event carries two.
            int nData = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            // Any status of 0xF0 or above, sysex included, is refused.
            if (running >= 0xF0) return fail("system event in a track");
            if (q + static_cast<size_t>(nData) > end) return fail("truncated channel event");
            int d1 = b[q], d2 = nData > 1 ? b[q + 1] : 0;
            q += static_cast<size_t>(nData);
            if (kind == 0xC0) s.programs.insert(d1);
            // A note-on with velocity 0 counts as a note-off, as the SMF standard defines. Channel
            // index 9 is MIDI channel 10, which General MIDI uses for drums.
            if (kind == 0x90 && d2 > 0) {
                if (on[{ch, d1}]++ > 0)
                    return fail("note " + std::to_string(d1) + " struck while held");
                ++s.notes;
                if (ch == 9) s.drumKeys.insert(d1);
            } else if (kind == 0x80 || (kind == 0x90 && d2 == 0)) {
                if (on[{ch, d1}]-- <= 0) return fail("note-off without note-on");
            }
        }
        if (!ended) return fail("track " + std::to_string(t) + " has no end-of-track");
        // Every note must be released by the end of its track.
        for (auto& [k, n] : on)
            if (n != 0) return fail("note " + std::to_string(k.second) + " still held at the end");
        s.trackEnds.push_back(tick);
        p = end;
    }
    // No bytes may follow the last declared track.
    if (p != b.size()) return fail("bytes after the last track");
    s.ok = true;
    return s;
}

// Programs and drum keys that freepats.cfg gives a patch.
bool readFreepats(std::set<int>& programs, std::set<int>& drums) {
    // Reads TiMidity's freepats config from a fixed system path and returns false when the file is
    // absent.
    std::ifstream f("/etc/timidity/freepats.cfg");
    if (!f) return false;
    std::string line;
    std::set<int>* into = nullptr;
    while (std::getline(f, line)) {
        std::istringstream ls(line);
        std::string first;
        // Blank lines and '#' comments are skipped. 'drumset' sends the numbered lines that follow
        // to the drum keys and 'bank' sends them to the programs; lines starting with any other
        // word are ignored.
        if (!(ls >> first) || first[0] == '#') continue;
        if (first == "drumset")
            into = &drums;
        else if (first == "bank")
            into = &programs;
        else if (into != nullptr && std::isdigit(static_cast<unsigned char>(first[0])))
            into->insert(std::stoi(first));
    }
    return true;
}

// Jingles play once; every other MIDI track loops and must end on a bar line.
bool playsOnce(int n) {
    // Slots 7, 8, 9 and 70 to 73.
    return n == 7 || n == 8 || n == 9 || (n >= 70 && n <= 73);
}

// The volume screen's sample loops too, but only needs to be long enough to set a level
// by; the ending credits play once through all their sections.
bool shortOrLongByDesign(int n) {
    // These two slots are exempt only from the 60 to 120 second bound; the bar-line and 16-bar
    // checks still apply to them.
    return n == 48 || n == 61;
}

// Battle and great-foe tracks of the MIDI table.
std::vector<int> battleSlots() {
    // Slots 30 and 88, then 32 to 56 without 47 and 48, making 25 slots in all.
    std::vector<int> v = {30, 88};
    for (int n = 32; n <= 56; ++n)
        if (n != 47 && n != 48) v.push_back(n);
    return v;
}

}  // namespace

TEST_F(GeneratedAudio, EveryFilledSlotHasItsFile) {
    ASSERT_TRUE(ok_);
    struct Table {
        const char* name;
        const char* (*lookup)(int);
        int count;
        size_t filled;
    };
    // The expected counts of filled slots: 136 of 200 effects, 19 of 90 in the mp3 table and 85 of
    // 90 MIDI tracks.
    const Table tables[] = {
        {"effects", seFile, 200, 136}, {"mp3 table", mp3File, 90, 19}, {"midi", midiFile, 90, 85}};
    for (const Table& t : tables) {
        std::vector<int> slots = filledSlots(t.lookup, t.count);
        EXPECT_EQ(slots.size(), t.filled) << t.name;
        // Each filled slot's file must exist as a regular file in the tree.
        for (int n : slots)
            EXPECT_TRUE(fs::is_regular_file(file(t.lookup(n)))) << t.name << " slot " << n;
    }
    // The volume screen plays MIDI 48 as its sample: a short piece, not an empty slot.
    ASSERT_NE(midiFile(48), nullptr);
    EXPECT_TRUE(fs::is_regular_file(file(midiFile(48))));
    EXPECT_STREQ(audio::midiTrackName(48), "Volume check");
}

TEST_F(GeneratedAudio, EffectsAreWellFormedAudibleAndUnclipped) {
    ASSERT_TRUE(ok_);
    for (int n : filledSlots(seFile, 200)) {
        SCOPED_TRACE("se " + std::to_string(n) + " " + audio::effectName(n));
        Wav w = parseWav(readFile(file(seFile(n))));
        ASSERT_TRUE(w.ok) << w.why;
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.bits, 16);
        // Every effect is mono and 16-bit, at one of two rates.
        EXPECT_TRUE(w.rate == 22050 || w.rate == 44100);
        ASSERT_FALSE(w.samples.empty());
        double sum = 0, sq = 0;
        int peak = 0, railed = 0;
        for (int16_t s : w.samples) {
            sum += s;
            sq += static_cast<double>(s) * s;
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            // Any sample at ±32767 counts as railed, and none may be.
            if (s >= 32767 || s <= -32767) ++railed;
        }
        double count = static_cast<double>(w.samples.size());
        double rms = std::sqrt(sq / count) / 32768.0;
        double seconds = count / w.rate;
        // The RMS as a share of full scale must exceed 0.03, about -30 dB.
        EXPECT_GT(rms, 0.03) << "too quiet";
        // The peak must lie between 40% (13107) and 95% (31129) of full scale.
        EXPECT_GE(peak, 32768 * 0.4);
        EXPECT_LE(peak, 32768 * 0.95) << "no headroom";
        EXPECT_EQ(railed, 0) << "clipped samples";
        // The mean, as a share of full scale, must stay below 0.03.
        EXPECT_LT(std::fabs(sum / count) / 32768.0, 0.03) << "DC offset";
        EXPECT_LE(seconds, 6.0);
        // No dead air before the sound: it rises above -40 dB of its peak within 60 ms
        // (swells may take longer to reach full strength).
        size_t first = 0;
        // first is the index of the first sample that reaches 1% of the peak, which is -40 dB; at
        // 22050 Hz the 60 ms limit is 1323 samples.
        while (first < w.samples.size() &&
               std::abs(static_cast<int>(w.samples[first])) < peak / 100)
            ++first;
        EXPECT_LE(static_cast<double>(first) / w.rate, 0.06) << "silence before the sound";
        // The last samples fade to (near) silence: no click when the chunk ends.
        EXPECT_LT(std::abs(static_cast<int>(w.samples.back())), 600);
    }
}

TEST_F(GeneratedAudio, BlowsStrikeAtOnce) {
    ASSERT_TRUE(ok_);
    // Weapon hits and impacts sync with the animation frame: the loudest moment comes first.
    for (int n : {2, 3, 4, 6, 13, 14, 103, 104, 106, 117, 128}) {
        Wav w = parseWav(readFile(file(seFile(n))));
        ASSERT_TRUE(w.ok) << n;
        // Where the loudest 10 ms window starts (single samples say little once driven).
        size_t win = static_cast<size_t>(w.rate / 100), best = 0;
        double bestEnergy = -1.0;
        // A 10 ms window is rate / 100 samples, 220 at 22050 Hz. Windows step by half that length,
        // so they overlap.
        for (size_t start = 0; start + win <= w.samples.size(); start += win / 2) {
            double e = 0;
            for (size_t i = start; i < start + win; ++i)
                e += static_cast<double>(w.samples[i]) * w.samples[i];
            // The strict comparison keeps the earliest of several equally loud windows.
            if (e > bestEnergy) {
                bestEnergy = e;
                best = start;
            }
        }
        double at = static_cast<double>(best) / w.rate;
        // Slots 4 and 128 are allowed 150 ms; the rest must peak within 60 ms.
        EXPECT_LE(at, n == 4 || n == 128 ? 0.15 : 0.06)
            << "se " << n << " " << audio::effectName(n);
    }
}

TEST_F(GeneratedAudio, InterfaceSoundsAreShort) {
    ASSERT_TRUE(ok_);
    // Cursor and menu sounds repeat fast; they must not smear into each other.
    const std::pair<int, double> limits[] = {{0, 0.25}, {7, 0.25}, {9, 0.08}, {18, 0.1}, {31, 0.06},
                                             {85, 0.2}, {93, 0.2}, {91, 0.3}, {125, 0.2}};
    for (auto [n, maxSeconds] : limits) {
        Wav w = parseWav(readFile(file(seFile(n))));
        ASSERT_TRUE(w.ok) << n;
        // Effects are mono, so the sample count divided by the rate is the length in seconds.
        EXPECT_LE(static_cast<double>(w.samples.size()) / w.rate, maxSeconds) << "se " << n;
    }
}

TEST_F(GeneratedAudio, MidiFilesParseAndUseOnlyPatchedInstruments) {
    ASSERT_TRUE(ok_);
    std::set<int> programs, drums;
    // Without the config file, the test checks against the programs and drum keys that the
    // generator itself declares.
    bool haveCfg = readFreepats(programs, drums);
    if (!haveCfg) {
        programs.insert(audio::freepatsPrograms().begin(), audio::freepatsPrograms().end());
        drums.insert(audio::freepatsDrumKeys().begin(), audio::freepatsDrumKeys().end());
    }
    for (int n : filledSlots(midiFile, 90)) {
        SCOPED_TRACE("midi " + std::to_string(n) + " " + audio::midiTrackName(n));
        Smf s = parseSmf(readFile(file(midiFile(n))));
        ASSERT_TRUE(s.ok) << s.why;
        EXPECT_TRUE(s.format == 0 || s.format == 1);
        // Every file must use the generator's ticks per quarter, audio::kPpq.
        EXPECT_EQ(s.division, audio::kPpq);
        EXPECT_GT(s.notes, 8);
        for (int p : s.programs)
            EXPECT_TRUE(programs.count(p)) << "program " << p << " has no patch";
        for (int k : s.drumKeys) EXPECT_TRUE(drums.count(k)) << "drum key " << k << " has no patch";
        // All tracks must end on the same tick, and the latest end is taken as the song's length.
        int end = *std::max_element(s.trackEnds.begin(), s.trackEnds.end());
        for (int e : s.trackEnds) EXPECT_EQ(e, end) << "tracks end at different ticks";
        // Ticks per bar is division times beats per bar; a waltz at a division of 480 has 1440.
        int bar = s.division * s.beatsPerBar;
        if (!playsOnce(n)) {
            EXPECT_EQ(end % bar, 0) << "loop does not end on a bar line";
            // A loop must last at least 16 bars.
            EXPECT_GE(end / bar, 16) << "loop too short to bear repeating";
            if (!shortOrLongByDesign(n)) {
                // A loop must take 60 to 120 seconds to come round.
                EXPECT_GE(s.seconds(end), 60.0) << "loop comes round too soon";
                EXPECT_LE(s.seconds(end), 120.0);
            }
        }
    }
}

TEST_F(GeneratedAudio, OggTracksDecodeToLoopsOfModerateLength) {
    ASSERT_TRUE(ok_);
    for (int n : filledSlots(mp3File, 90)) {
        SCOPED_TRACE("ogg " + std::to_string(n) + " " + audio::oggTrackName(n));
        fs::path p = file(mp3File(n));
        std::vector<uint8_t> bytes = readFile(p);
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(std::memcmp(bytes.data(), "OggS", 4), 0);
        OggVorbis_File vf;
        // ov_fopen returns 0 on success and fills vf, which ov_clear releases at the end.
        ASSERT_EQ(ov_fopen(p.string().c_str(), &vf), 0);
        vorbis_info* vi = ov_info(&vf, -1);
        ASSERT_NE(vi, nullptr);
        EXPECT_EQ(vi->channels, 1);
        // The argument -1 gives the total length over all logical bitstreams.
        double seconds = ov_time_total(&vf, -1);
        EXPECT_GE(seconds, 60.0);
        EXPECT_LE(seconds, 120.0);
        // Decode it all: the stream is intact and carries sound.
        char buf[8192];
        int section = 0;
        long total = 0;
        double sq = 0;
        for (;;) {
            // The arguments ask for little-endian, 16-bit, signed samples. got is a byte count: 0
            // at the end of the stream and negative on an error.
            long got = ov_read(&vf, buf, sizeof(buf), 0, 2, 1, &section);
            ASSERT_GE(got, 0) << "decode error";
            if (got == 0) break;
            for (long i = 0; i + 1 < got; i += 2) {
                int16_t s;
                std::memcpy(&s, buf + i, 2);
                sq += static_cast<double>(s) * s;
            }
            // Bytes divided by 2 gives samples; the tracks are mono, so this must equal the frame
            // count from ov_pcm_total.
            total += got / 2;
        }
        EXPECT_EQ(total, ov_pcm_total(&vf, -1));
        // The RMS over the whole decode must exceed 5% of full scale; max(1, total) keeps the
        // division defined for an empty stream.
        EXPECT_GT(std::sqrt(sq / static_cast<double>(std::max(1L, total))) / 32768.0, 0.05);
        ov_clear(&vf);
    }
}

// Battles are not one template in many keys: their bands and tempi differ, and a
// battle, a field, a town and a dungeon do not share a band either.
TEST_F(GeneratedAudio, BattleAndPlaceMusicHaveTheirOwnCharacters) {
    ASSERT_TRUE(ok_);
    // A band is the set of programs a track uses, and tracks with identical sets count once.
    std::set<std::set<int>> bands;
    std::set<int> tempi, meters;
    for (int n : battleSlots()) {
        Smf s = parseSmf(readFile(file(midiFile(n))));
        ASSERT_TRUE(s.ok) << n << ": " << s.why;
        bands.insert(s.programs);
        // Beats per minute from microseconds per quarter: 500000 gives 120.
        tempi.insert(60000000 / s.usPerQuarter);
        meters.insert(s.beatsPerBar);
    }
    EXPECT_GE(bands.size(), 8u) << "battle tracks share too few instrument sets";
    // The fastest and slowest battle tempi must be at least 40 beats per minute apart.
    EXPECT_GE(*tempi.rbegin() - *tempi.begin(), 40) << "battle tempi too alike";
    EXPECT_GE(meters.size(), 2u) << "every battle in one metre";
    std::set<std::set<int>> places;
    for (int n : {30, 20, 2, 10}) places.insert(parseSmf(readFile(file(midiFile(n)))).programs);
    // The four slots must use four different program sets.
    EXPECT_EQ(places.size(), 4u) << "battle, field, town and mine share instruments";
}

TEST_F(GeneratedAudio, RegeneratingGivesTheSameBytes) {
    ASSERT_TRUE(ok_);
    // Rebuilds a few slots in memory and compares them byte for byte with the files, which shows
    // the generation repeats exactly.
    for (int n : {0, 2, 19, 47, 97, 184, 199}) {
        audio::Buffer b = audio::synthEffect(n);
        EXPECT_EQ(audio::wavBytes(audio::toPcm16(b), audio::kSeRate, 1), readFile(file(seFile(n))))
            << "se " << n;
    }
    for (int n : {0, 7, 30, 40, 48, 61, 72, 88}) {
        EXPECT_EQ(audio::smfBytes(audio::composeMidiTrack(n)), readFile(file(midiFile(n))))
            << "midi " << n;
    }
    for (int n : {0, 82}) {
        std::vector<uint8_t> bytes;
        std::string error;
        // The last numeric argument depends only on n, so rebuilding slot n always passes the same
        // value.
        ASSERT_TRUE(audio::oggBytes(audio::renderSong(audio::composeOggTrack(n), audio::kMusicRate),
                                    audio::kMusicRate, audio::kOggQuality,
                                    0x56450000u + static_cast<uint32_t>(n), bytes, error));
        EXPECT_EQ(bytes, readFile(file(mp3File(n)))) << "ogg " << n;
    }
}

TEST(AudioWriters, PcmConversionClampsAndRounds) {
    // Full scale is ±32767 and never -32768; inputs past ±1 are clamped and the rest rounded to
    // nearest. 0.5 * 32767 = 16383.5 gives 16384, and -0.25 * 32767 = -8191.75 gives -8192.
    const std::pair<float, int16_t> cases[] = {{0.0f, 0},      {1.0f, 32767},   {-1.0f, -32767},
                                               {2.5f, 32767},  {-7.0f, -32767}, {0.5f, 16384},
                                               {-0.25f, -8192}};
    for (auto [in, out] : cases) EXPECT_EQ(audio::toPcm16({in})[0], out) << in;
}

TEST(AudioWriters, SmfHoldsNotesUpToTheEndAndNoFurther) {
    audio::Song s;
    s.title = "t";
    s.bpm = 120;
    s.beatsPerBar = 4;
    s.endTick = 4 * audio::kPpq;
    audio::Part p;
    p.name = "p";
    p.program = 0;
    // The third note would otherwise end at tick 1800 + 600 = 2400.
    p.notes = {
        {0, 480, 60, 90}, {480, 480, 60, 90}, {1800, 600, 64, 90}};  // the last overruns the end
    s.parts.push_back(p);
    Smf parsed = parseSmf(audio::smfBytes(s));
    ASSERT_TRUE(parsed.ok) << parsed.why;
    EXPECT_EQ(parsed.notes, 3);
    // The file has two tracks, and both must end at endTick. The parse succeeds with no note left
    // held, so the overrunning note still gets its release without lengthening the song.
    ASSERT_EQ(parsed.trackEnds.size(), 2u);
    EXPECT_EQ(parsed.trackEnds[0], 4 * audio::kPpq);
    EXPECT_EQ(parsed.trackEnds[1], 4 * audio::kPpq);
}

TEST(AudioRender, LoopLengthIsExactAndWrapsTheTail) {
    audio::Song s;
    s.bpm = 100;
    s.beatsPerBar = 4;
    s.endTick = 4 * audio::kPpq;
    s.loop = true;
    audio::Part p;
    p.program = 48;  // strings: a slow release that spills past the loop point
    // The note starts at tick 3 * kPpq and lasts one beat, so it ends exactly at the loop point.
    p.notes = {{3 * audio::kPpq, audio::kPpq, 60, 100}};
    s.parts.push_back(p);
    audio::Buffer b = audio::renderSong(s, 22050);
    // Four beats at 100 per minute last 2.4 s: 22050 * 60 * 4 / 100 = 52920 samples, with nothing
    // added for the tail.
    ASSERT_EQ(b.size(), static_cast<size_t>(22050 * 60 * 4 / 100));
    // The release after the loop point lands at the start instead of being cut.
    float head = 0.0f;
    // The first 2000 samples, about 91 ms, must hold the release that wrapped round from the end.
    for (size_t i = 0; i < 2000; ++i) head = std::max(head, std::fabs(b[i]));
    EXPECT_GT(head, 0.01f);
}

// The loops are not one template: they come in at least four song forms and four
// layouts of players, a waltz among them; a loop of each form renders with our voices
// at a fair level and without clipping.
TEST(AudioCompose, LoopsComeInManyFormsAndLayoutsAndDoNotClip) {
    std::map<std::string, int> firstOfForm;
    std::set<std::string> layouts;
    bool waltz = false;
    for (int n = 0; n < 90; ++n) {
        // Only named tracks that loop are counted.
        if (audio::midiTrackName(n) == nullptr) continue;
        audio::Song s = audio::composeMidiTrack(n);
        if (!s.loop) continue;
        SCOPED_TRACE(s.title);
        EXPECT_FALSE(s.form.empty());
        EXPECT_FALSE(s.layout.empty());
        // emplace keeps the first slot found for each form, so exactly one track of each form is
        // rendered below.
        firstOfForm.emplace(s.form, n);
        layouts.insert(s.layout);
        waltz = waltz || s.beatsPerBar == 3;
    }
    EXPECT_GE(firstOfForm.size(), 4u);
    EXPECT_GE(layouts.size(), 4u);
    EXPECT_TRUE(waltz);
    for (const auto& [form, n] : firstOfForm) {
        SCOPED_TRACE(form);
        audio::Buffer b = audio::renderSong(audio::composeMidiTrack(n), audio::kMusicRate);
        ASSERT_FALSE(b.empty());
        double peak = 0, sq = 0;
        for (float v : b) {
            peak = std::max(peak, static_cast<double>(std::fabs(v)));
            sq += static_cast<double>(v) * v;
        }
        // The float render's peak must be at most 1.0 and its RMS above 0.02.
        EXPECT_LE(peak, 1.0) << "clips";
        EXPECT_GT(std::sqrt(sq / static_cast<double>(b.size())), 0.02) << "too quiet";
    }
}
