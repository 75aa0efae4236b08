// The composition engine. A track is a style (mode, tempo, instruments, accompaniment
// feel, drum pattern, melodic density), a key, a form made of 8-bar sections and a
// seed. Each section gets a chord progression and a motif (a 2-bar rhythm and a
// contour of scale steps); the melody repeats and varies the motif over the chords,
// snapping strong beats to chord tones, and cadences at the section's end. Bass,
// accompaniment, pad, counter-line and drums follow the chords. Loops end exactly on a
// bar boundary; jingles (fanfares, defeat) are written note by note from short scripts.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "tools/assetgen/audio_synth.h"

namespace audio {

namespace {

// ---- Scales and chords ------------------------------------------------------------

enum class Mode { Major, Minor, Dorian, HarmonicMinor, Phrygian, Lydian, Mixolydian };

const int kScales[7][7] = {
    {0, 2, 4, 5, 7, 9, 11},  // major
    {0, 2, 3, 5, 7, 8, 10},  // natural minor
    {0, 2, 3, 5, 7, 9, 10},  // dorian
    {0, 2, 3, 5, 7, 8, 11},  // harmonic minor
    {0, 1, 3, 5, 7, 8, 10},  // phrygian
    {0, 2, 4, 6, 7, 9, 11},  // lydian
    {0, 2, 4, 5, 7, 9, 10},  // mixolydian
};

bool minorish(Mode m) {
    return m == Mode::Minor || m == Mode::Dorian || m == Mode::HarmonicMinor || m == Mode::Phrygian;
}

int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

struct Key {
    int root;  // MIDI note of degree 0 in the melody's octave
    Mode mode;

    // Pitch of a scale degree (any integer; 7 is the octave). Over a dominant chord in
    // a minor mode the seventh degree is raised (the leading tone).
    int pitch(int degree, bool leading = false) const {
        int oct = floorDiv(degree, 7);
        int d = degree - oct * 7;
        int semis = kScales[static_cast<int>(mode)][d];
        if (leading && d == 6 && minorish(mode)) semis = 11;
        return root + 12 * oct + semis;
    }
};

// Chord on degree c as scale degrees (root, third, fifth).
std::array<int, 3> triad(int c) {
    return {c, c + 2, c + 4};
}

bool isChordTone(int degree, int c) {
    int d = ((degree - c) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

int nearestChordTone(int degree, int c, int bias) {
    for (int off = 0; off < 4; ++off) {
        int first = bias >= 0 ? degree + off : degree - off;
        int second = bias >= 0 ? degree - off : degree + off;
        if (isChordTone(first, c)) return first;
        if (isChordTone(second, c)) return second;
    }
    return degree;
}

// Chord pitches voiced around `centre` (all within a sixth below to a fifth above).
std::vector<int> voicing(const Key& key, int c, int centre, bool leading) {
    std::vector<int> ps;
    for (int d : triad(c)) {
        int p = key.pitch(d, leading && c == 4);
        while (p > centre + 7) p -= 12;
        while (p < centre - 5) p += 12;
        ps.push_back(p);
    }
    std::sort(ps.begin(), ps.end());
    ps.erase(std::unique(ps.begin(), ps.end()), ps.end());
    return ps;
}

// ---- Styles ----------------------------------------------------------------------------

enum class Feel { Arp, Pad, Waltz, March, Drive, Bounce, Ostinato, Gallop, Riff };
enum class Beat { None, Soft, Pop, Battle, Heavy, March, Tribal, Shuffle, Mech, Waltz, Thunder };
enum class Harmony { Bright, Minor, Dark };

struct Style {
    Mode mode;
    int bpm;
    int meter;                             // beats per bar: 3 or 4
    int lead, counter, accomp, pad, bass;  // General MIDI programs, -1 = none
    Feel feel;
    Beat beat;
    int density;  // melody: 0 sparse, 1 medium, 2 busy
    Harmony harmony;
    int leadShift;  // semitones added to the melody's register
    bool staccato;
    // The order of sections a loop walks through, cut to the loop's length. A lowercase
    // letter is a quiet turn of its theme: the counter voice takes the tune an octave
    // down and the drums drop out until the last two bars.
    const char* plan = "ABACABCB";
};

// lead counter accomp pad bass
const Style kWorldMist{Mode::Minor,    76, 4,    68, 42, 46, 94, 32, Feel::Arp, Beat::None, 0,
                       Harmony::Minor, 0,  false};
const Style kWorldHope{Mode::Major,     96, 4,    73, 60, 46, 48, 33, Feel::Arp, Beat::Soft, 1,
                       Harmony::Bright, 0,  false};
const Style kTown{Mode::Major,     112, 4,     74,        71, 24, -1, 32, Feel::Arp, Beat::Soft, 1,
                  Harmony::Bright, 0,   false, "AABAbABC"};
const Style kHome{Mode::Major,     88, 3,    79, 42, 0, -1, 32, Feel::Waltz, Beat::None, 1,
                  Harmony::Bright, 0,  false};
const Style kShop{Mode::Mixolydian, 120, 4,   13, 21, 45, -1, 33, Feel::Bounce, Beat::Shuffle, 1,
                  Harmony::Bright,  0,   true};
const Style kCapital{Mode::Major,     104, 4,    56, 60, 48, -1, 58, Feel::March, Beat::March, 1,
                     Harmony::Bright, 0,   false};
const Style kHamlet{Mode::Major,     100, 3,    75, 24, 46, -1, 32, Feel::Waltz, Beat::Waltz, 1,
                    Harmony::Bright, 0,   false};
const Style kCave{Mode::Phrygian, 80,  4,    70, -1, 98, 95, 35, Feel::Pad, Beat::Tribal, 0,
                  Harmony::Dark,  -12, false};
const Style kForest{Mode::Dorian,   88, 4,    75, 53, 46, 94, 35, Feel::Arp, Beat::Soft, 0,
                    Harmony::Minor, 0,  false};
const Style kSnow{Mode::Minor,    92, 3,    8, 73, 44, -1, 32, Feel::Waltz, Beat::None, 1,
                  Harmony::Minor, 12, false};
const Style kIceCastle{Mode::HarmonicMinor, 84, 4,    6, 42, 19, -1, 42, Feel::Arp, Beat::None, 1,
                       Harmony::Minor,      0,  false};
const Style kRuins{Mode::Minor,   96, 4,    71, 104, 98, 95, 38, Feel::Ostinato, Beat::Mech, 1,
                   Harmony::Dark, 0,  false};
const Style kDemonShop{
    Mode::HarmonicMinor, 132, 4,   23, 71, 45, -1, 58, Feel::Bounce, Beat::Shuffle, 1,
    Harmony::Minor,      0,   true};
const Style kMistHeart{Mode::Phrygian, 70, 4,    53, 102, 98, 95, 42, Feel::Pad, Beat::Tribal, 0,
                       Harmony::Dark,  0,  false};
const Style kPit{Mode::Minor,    104, 4,    80, 84, 98, -1, 38, Feel::Ostinato, Beat::Pop, 1,
                 Harmony::Minor, 0,   false};
const Style kField{Mode::Major,     120, 4,     60,        73, 25, 48, 33, Feel::Arp, Beat::Pop, 1,
                   Harmony::Bright, 0,   false, "ABACBABC"};
// Battles: each its own band, tempo and groove.
const Style kBattle{Mode::Minor, 156,   4,           30,           61, 48,
                    -1,          34,    Feel::Drive, Beat::Battle, 2,  Harmony::Minor,
                    0,           false, "ABAbCAB"};
const Style kBattleRiff{
    Mode::Dorian,   148, 4,     29,       30, 27, -1, 33, Feel::Riff, Beat::Battle, 1,
    Harmony::Minor, 0,   false, "AABbACB"};
const Style kBattleBrass{
    Mode::HarmonicMinor, 132, 4,     56,       60, 48, -1, 58, Feel::March, Beat::March, 1,
    Harmony::Minor,      0,   false, "ABaBCAB"};
const Style kBattleStrings{
    Mode::Minor,    172, 4,     40,       71, 45, 44, 32, Feel::Ostinato, Beat::Pop, 2,
    Harmony::Minor, 0,   false, "ABACbAB"};
const Style kBattleSynth{
    Mode::Dorian,   162, 4,     80,       84, 98, -1, 38, Feel::Arp, Beat::Battle, 2,
    Harmony::Minor, 0,   false, "AABCaBC"};
const Style kBattleTribal{
    Mode::Phrygian, 138, 4,     72,       47, 46, -1, 35, Feel::Ostinato, Beat::Tribal, 2,
    Harmony::Dark,  0,   false, "ABAbCAB"};
const Style kBattleWaltz{
    Mode::HarmonicMinor, 180, 3,     40,       21, 24, -1, 32, Feel::Waltz, Beat::Waltz, 2,
    Harmony::Minor,      0,   false, "ABAbCAB"};
// Great foes: heavier, darker, each with its own colour.
const Style kBoss{
    Mode::HarmonicMinor, 164, 4,     19,        61, 48, 44, 38, Feel::Gallop, Beat::Heavy, 2,
    Harmony::Dark,       0,   false, "AABCbCAB"};
const Style kBossChoir{
    Mode::HarmonicMinor, 126, 4,     48,        53, 44, 19, 42, Feel::Ostinato, Beat::Heavy, 1,
    Harmony::Dark,       0,   false, "AABbCCAB"};
const Style kBossMetal{
    Mode::Phrygian, 184, 4,     30,        29, 30, -1, 34, Feel::Riff, Beat::Thunder, 2,
    Harmony::Dark,  0,   false, "AABACbCB"};
const Style kBossEpic{Mode::Minor, 144,   4,           60,           56, 48,
                      53,          58,    Feel::March, Beat::Battle, 1,  Harmony::Minor,
                      0,           false, "ABAbCCAB"};
const Style kBossMachine{
    Mode::Minor, 176,           4, 84,    80,        98, 95, 38, Feel::Drive, Beat::Thunder,
    2,           Harmony::Dark, 0, false, "AABCaCBB"};
const Style kCredits{Mode::Major,     92, 4,    73, 40, 0, 48, 32, Feel::Arp, Beat::Soft, 1,
                     Harmony::Bright, 0,  false};
const Style kTension{Mode::Phrygian, 100, 4,    44, 42, 45, -1, 42, Feel::Ostinato, Beat::Tribal, 0,
                     Harmony::Dark,  -12, false};
const Style kSad{Mode::Minor,    66, 4,    68, 42, 0, 48, 32, Feel::Arp, Beat::None, 0,
                 Harmony::Minor, 0,  false};
const Style kComedy{Mode::Major,     138, 4,   71, 70, 45, -1, 58, Feel::Bounce, Beat::Shuffle, 1,
                    Harmony::Bright, 0,   true};
const Style kMystery{Mode::Lydian,    80, 4,    98, 8, 46, 95, 35, Feel::Arp, Beat::None, 0,
                     Harmony::Bright, 0,  false};
const Style kCalm{Mode::Major,     80, 4,    0, 73, 0, 48, 32, Feel::Arp, Beat::None, 0,
                  Harmony::Bright, 0,  false};
const Style kCreation{Mode::Lydian,    100, 4,    5, 98, 46, 94, 33, Feel::Arp, Beat::Soft, 1,
                      Harmony::Bright, 0,   false};

// ---- Progressions (one chord per bar, scale degrees) --------------------------------

const int kBrightProgs[][8] = {
    {0, 4, 5, 3, 0, 4, 3, 4}, {0, 5, 3, 4, 0, 5, 1, 4}, {3, 4, 2, 5, 1, 4, 0, 4},
    {0, 3, 0, 4, 5, 3, 1, 4}, {0, 2, 3, 4, 5, 3, 1, 4},
};
const int kMinorProgs[][8] = {
    {0, 5, 2, 6, 0, 5, 3, 4}, {0, 3, 6, 2, 5, 1, 4, 4}, {0, 6, 5, 6, 0, 6, 5, 4},
    {0, 0, 5, 5, 3, 3, 4, 4}, {0, 3, 0, 5, 3, 6, 4, 4},
};
const int kDarkProgs[][8] = {
    {0, 1, 0, 1, 0, 5, 1, 4},
    {0, 0, 1, 1, 0, 0, 5, 4},
    {0, 5, 1, 0, 3, 1, 4, 4},
    {0, 6, 1, 0, 5, 1, 0, 4},
};

const int* pickProgression(Harmony h, Rng& rng) {
    switch (h) {
        case Harmony::Bright:
            return kBrightProgs[rng.below(5)];
        case Harmony::Minor:
            return kMinorProgs[rng.below(5)];
        case Harmony::Dark:
            return kDarkProgs[rng.below(4)];
    }
    return kBrightProgs[0];
}

// ---- Rhythm cells in sixteenths ----------------------------------------------------------

using Cell = std::vector<int>;

const std::vector<Cell>& cells(int meter, int density) {
    static const std::vector<Cell> k4[3] = {
        {{8, 8}, {12, 4}, {4, 4, 8}, {16}, {6, 2, 8}, {8, 4, 4}},
        {{4, 4, 4, 4},
         {6, 2, 4, 4},
         {4, 2, 2, 8},
         {2, 2, 4, 8},
         {4, 4, 8},
         {6, 2, 6, 2},
         {8, 4, 4},
         {4, 8, 4}},
        {{2, 2, 2, 2, 4, 4},
         {2, 2, 4, 2, 2, 4},
         {4, 2, 2, 2, 2, 4},
         {3, 3, 2, 4, 4},
         {2, 2, 2, 2, 2, 2, 4},
         {3, 3, 2, 3, 3, 2},
         {4, 4, 2, 2, 4}},
    };
    static const std::vector<Cell> k3[3] = {
        {{12}, {8, 4}, {6, 2, 4}, {4, 8}},
        {{4, 4, 4}, {6, 2, 4}, {4, 2, 2, 4}, {2, 2, 4, 4}, {8, 2, 2}},
        {{2, 2, 2, 2, 4}, {2, 2, 4, 2, 2}, {3, 3, 2, 2, 2}, {4, 2, 2, 2, 2}},
    };
    int d = std::clamp(density, 0, 2);
    return meter == 3 ? k3[d] : k4[d];
}

Cell cadenceCell(int meter, Rng& rng) {
    if (meter == 3) return rng.below(2) == 0 ? Cell{12} : Cell{4, 8};
    const Cell options[] = {{16}, {4, 12}, {8, 8}, {2, 2, 12}};
    return options[rng.below(4)];
}

struct Motif {
    Cell r0, r1, r2;
    std::vector<int> steps;
    int start;  // opening scale degree
};

Motif makeMotif(const Style& st, Rng& rng) {
    const std::vector<Cell>& cs = cells(st.meter, st.density);
    Motif m;
    m.r0 = cs[static_cast<size_t>(rng.below(static_cast<int>(cs.size())))];
    m.r1 = cs[static_cast<size_t>(rng.below(static_cast<int>(cs.size())))];
    m.r2 = cs[static_cast<size_t>(rng.below(static_cast<int>(cs.size())))];
    static const int kSteps[] = {-1, -1, 1, 1, -2, 2, 0, 1, -1, 2, -2, 3, -3};
    size_t n = m.r0.size() + m.r1.size();
    for (size_t i = 0; i < n; ++i) m.steps.push_back(kSteps[rng.below(13)]);
    const int starts[] = {2, 4, 7, 4};
    m.start = starts[rng.below(4)];
    return m;
}

// ---- Building a song -----------------------------------------------------------------------

struct Builder {
    Song song;
    Key key;
    Style st;
    int bar;  // ticks per bar
    int six;  // ticks per sixteenth
    Part* lead = nullptr;
    Part* counter = nullptr;
    Part* accomp = nullptr;
    Part* pad = nullptr;
    Part* bass = nullptr;
    Part* drums = nullptr;

    Builder(const std::string& title, const Style& style, int keyPc, int bpm, bool loop)
        : key{60 + keyPc + style.leadShift, style.mode}, st(style) {
        song.title = title;
        song.bpm = bpm;
        song.beatsPerBar = style.meter;
        song.loop = loop;
        six = kPpq / 4;
        bar = six * 4 * style.meter;
        song.parts.reserve(6);
        auto add = [&](const char* name, int ch, int program, int vol, int pan, int rev) -> Part* {
            if (program < 0) return nullptr;
            Part p;
            p.name = name;
            p.channel = ch;
            p.program = ch == kDrumChannel ? 0 : program;
            p.volume = vol;
            p.pan = pan;
            p.reverb = rev;
            song.parts.push_back(p);
            return &song.parts.back();
        };
        lead = add("melody", 0, style.lead, 110, 64, 50);
        counter = add("counter", 1, style.counter, 80, 40, 50);
        accomp = add("accompaniment", 2, style.accomp, 78, 88, 45);
        pad = add("pad", 3, style.pad, 64, 72, 60);
        bass = add("bass", 4, style.bass, 100, 64, 20);
        if (style.beat != Beat::None) drums = add("drums", kDrumChannel, 0, 90, 64, 30);
    }

    static void put(Part* p, int tick, int dur, int pitch, int vel) {
        if (p == nullptr || dur <= 0) return;
        p->notes.push_back(Note{tick, dur, std::clamp(pitch, 24, 108), std::clamp(vel, 1, 127)});
    }

    int keyPc() const { return ((key.root - st.leadShift) % 12 + 12) % 12; }

    // ---- Melody ----
    void melody(int t0, const int* prog, const Motif& m, int occurrence, bool quiet, Rng& rng) {
        // A quiet section hands the tune to the counter voice, an octave down.
        Part* voice = quiet && counter != nullptr ? counter : lead;
        int shift = quiet && counter != nullptr ? -12 : 0;
        const Cell* rhythms[8] = {&m.r0, &m.r1, &m.r0, &m.r2, &m.r0, &m.r1, &m.r2, nullptr};
        Cell cadence = cadenceCell(st.meter, rng);
        rhythms[7] = &cadence;
        const int phraseStart[4] = {m.start, m.start, m.start + 2, m.start + 1};
        const int lo = -3, hi = 11;
        int deg = m.start;
        size_t k = 0;
        for (int b = 0; b < 8; ++b) {
            if (b % 2 == 0) {
                deg = phraseStart[b / 2];
                k = 0;
            }
            int c = prog[b];
            int pos = 0;
            const Cell& cell = *rhythms[b];
            for (size_t i = 0; i < cell.size(); ++i, ++k) {
                int step = m.steps[k % m.steps.size()];
                if (b == 4 || b == 5) step = -step;  // the answer turns the contour over
                if (!(b % 2 == 0 && i == 0)) deg += step;
                bool strong = pos == 0 || (st.meter == 4 && pos == 8);
                if (deg > hi) deg = hi - (deg - hi);
                if (deg < lo) deg = lo + (lo - deg);
                if (strong) deg = nearestChordTone(deg, c, step);
                bool last = b == 7 && i + 1 == cell.size();
                if (last) {
                    // Cadence on the tonic (or, in a loop's middle section, the fifth).
                    int t = floorDiv(deg + 3, 7) * 7;
                    deg = std::clamp(t, 0, 7);
                }
                int len = cell[i] * six;
                int dur = len;
                if (st.staccato)
                    dur = std::min(len, six * 2);
                else if (i + 1 == cell.size() && b % 2 == 1 && !last)
                    dur = len * 3 / 4;  // breathe
                else
                    dur = len * 95 / 100;
                int vel = 86 + (pos == 0 ? 10 : 0) - (pos % 4 != 0 ? 8 : 0) +
                          (occurrence > 0 ? 4 : 0) - (quiet ? 12 : 0);
                put(voice, t0 + b * bar + pos * six, dur, key.pitch(deg, c == 4) + shift, vel);
                pos += cell[i];
            }
        }
    }

    // ---- Counter-line: guide tones in long notes, moving by the smallest step ----
    void counterLine(int t0, const int* prog) {
        int prev = key.pitch(2) - 12;
        for (int b = 0; b < 8; ++b) {
            int c = prog[b];
            int halves = st.meter == 4 ? 2 : 1;
            for (int h = 0; h < halves; ++h) {
                int best = prev, bestDist = 99;
                for (int d : triad(c)) {
                    for (int o = -2; o <= 1; ++o) {
                        int p = key.pitch(d + 7 * o, c == 4);
                        if (p < key.root - 14 || p > key.root + 4) continue;
                        int dist = std::abs(p - prev) + (p == prev && h == 1 ? 3 : 0);
                        if (dist < bestDist) {
                            bestDist = dist;
                            best = p;
                        }
                    }
                }
                int len = bar / halves;
                put(counter, t0 + b * bar + h * len, len * 96 / 100, best, 70);
                prev = best;
            }
        }
    }

    // ---- Accompaniment, pad, bass ----
    void accompany(int t0, const int* prog) {
        int centre = 60 + keyPc();
        if (centre > 66) centre -= 12;
        int bassRoot = 36 + keyPc();
        if (bassRoot > 43) bassRoot -= 12;
        int beat = six * 4;
        for (int b = 0; b < 8; ++b) {
            int c = prog[b];
            int t = t0 + b * bar;
            std::vector<int> ch = voicing(key, c, centre, true);
            int broot = bassRoot + ((key.pitch(c) - key.root) % 12 + 12) % 12;
            if (broot > bassRoot + 7) broot -= 12;
            int bfifth = broot + 7;
            if (pad != nullptr)
                for (int p : ch) put(pad, t, bar * 98 / 100, p, 58);
            switch (st.feel) {
                case Feel::Arp: {
                    static const int kPattern[] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1};
                    int step = st.density >= 2 ? six : six * 2;
                    int count = bar / step;
                    for (int i = 0; i < count; ++i) {
                        int idx = kPattern[i % 12];
                        int p = idx < 3 ? ch[static_cast<size_t>(idx) % ch.size()] : ch[0] + 12;
                        put(accomp, t + i * step, i + 1 < count ? step * 2 : step, p,
                            i == 0 ? 70 : 58);  // ring on, within the bar
                    }
                    put(bass, t, bar * 95 / 100, broot, 92);
                    break;
                }
                case Feel::Pad:
                    if (pad == nullptr)
                        for (int p : ch) put(accomp, t, bar * 98 / 100, p, 60);
                    else
                        for (int i = 0; i < st.meter; i += 2)
                            put(accomp, t + i * beat, beat, ch.back() + 12, 50);
                    put(bass, t, bar * 98 / 100, broot, 90);
                    break;
                case Feel::Waltz:
                    put(bass, t, beat * 95 / 100, broot, 94);
                    for (int i = 1; i < st.meter; ++i)
                        for (int p : ch) put(accomp, t + i * beat, beat * 60 / 100, p, 58);
                    break;
                case Feel::March:
                    put(bass, t, beat * 90 / 100, broot, 96);
                    put(bass, t + 2 * beat, beat * 90 / 100,
                        bfifth - 12 >= 28 ? bfifth - 12 : bfifth, 88);
                    for (int i : {1, 3})
                        for (int p : ch) put(accomp, t + i * beat, beat / 2, p, 64);
                    break;
                case Feel::Drive: {
                    for (int i = 0; i < bar / (six * 2); ++i) {
                        int p = (i % 4 == 3) ? broot + 12 : broot;
                        put(bass, t + i * six * 2, six * 2 * 85 / 100, p, i % 2 == 0 ? 100 : 84);
                    }
                    const int stabs[] = {0, 6, 12};
                    for (int s : stabs)
                        for (int p : {ch[0], ch[0] + 7, ch[0] + 12})
                            put(accomp, t + s * six, six * 3, p, 72);
                    break;
                }
                case Feel::Bounce:
                    put(bass, t, beat / 2, broot, 96);
                    put(bass, t + 2 * beat, beat / 2, bfifth, 88);
                    if (st.meter == 4) put(bass, t + 3 * beat + beat / 2, beat / 2, broot + 2, 72);
                    for (int i = 0; i < st.meter; ++i)
                        for (int p : ch) put(accomp, t + i * beat + beat / 2, six, p, 60);
                    break;
                case Feel::Ostinato: {
                    int low = ch[0] - 12 < 43 ? ch[0] : ch[0] - 12;
                    const int shape[8] = {0, 7, 12, 7, 3, 7, 12, 15};
                    int third = key.pitch(c + 2, c == 4) - key.pitch(c);
                    for (int i = 0; i < bar / (six * 2); ++i) {
                        int off = shape[i % 8];
                        if (off == 3 || off == 15) off = off - 3 + ((third % 12) + 12) % 12;
                        put(accomp, t + i * six * 2, six * 2 * 80 / 100, low + off,
                            i % 4 == 0 ? 76 : 60);
                    }
                    put(bass, t, bar * 98 / 100, broot, 88);
                    break;
                }
                case Feel::Riff: {
                    // Pushes of 3+3+2 sixteenths under power chords (root, fifth, octave).
                    const int hits[] = {0, 3, 6, 8, 11, 14};
                    for (int i = 0; i < 6; ++i) {
                        int len = (i % 3 == 2 ? 2 : 3) * six;
                        bool accent = i % 3 == 0;
                        int low = b % 2 == 1 && i == 5 ? broot + 12 : broot;
                        put(bass, t + hits[i] * six, len * 85 / 100, low, accent ? 106 : 90);
                        for (int p : {broot + 12, broot + 19, broot + 24})
                            put(accomp, t + hits[i] * six, len * 80 / 100, p, accent ? 80 : 66);
                    }
                    break;
                }
                case Feel::Gallop:
                    for (int i = 0; i < bar / (six * 4); ++i) {
                        int q = t + i * six * 4;
                        put(bass, q, six * 2 * 85 / 100, broot, 104);
                        put(bass, q + six * 2, six * 85 / 100, broot, 84);
                        put(bass, q + six * 3, six * 85 / 100, i % 2 == 1 ? broot + 12 : broot, 88);
                    }
                    for (int s : {0, 6, 12})
                        for (int p : ch) put(accomp, t + s * six, six * 3, p, 74);
                    break;
            }
        }
    }

    // ---- Drums: 16 sixteenths per pattern line ('x' strong, 'o' soft) ----
    void drumBar(int t, const char* pattern, int key, int vel) {
        int steps = bar / six;
        for (int i = 0; i < steps && pattern[i] != '\0'; ++i) {
            if (pattern[i] == '.') continue;
            put(drums, t + i * six, six, key, pattern[i] == 'x' ? vel : vel * 6 / 10);
        }
    }

    void drumSection(int t0, int occurrence, bool quiet) {
        if (drums == nullptr) return;
        for (int b = quiet ? 6 : 0; b < 8; ++b) {
            int t = t0 + b * bar;
            bool fill = b == 7;
            bool three = st.meter == 3;
            switch (st.beat) {
                case Beat::None:
                    break;
                case Beat::Soft:
                    drumBar(t, three ? "x..........." : "x.......o.......", 36, 70);
                    drumBar(t, three ? "o...o...o..." : "o.o.o.o.o.o.o.o.", 42, 50);
                    if (occurrence > 0)
                        drumBar(t, three ? "........x..." : "....o.......o...", 37, 50);
                    break;
                case Beat::Waltz:
                    drumBar(t, "x...........", 35, 72);
                    drumBar(t, "....o...o...", 42, 55);
                    if (b % 4 == 3) drumBar(t, "..........o.", 54, 50);
                    break;
                case Beat::Pop:
                    drumBar(t, "x.....o.x.......", 36, 92);
                    drumBar(t, fill ? "....x.......x.oo" : "....x.......x...", 38, 84);
                    drumBar(t, "x.x.x.x.x.x.x.x.", 42, 64);
                    if (b == 0) drumBar(t, "x", 49, 80);
                    break;
                case Beat::Battle:
                    drumBar(t, b % 2 == 0 ? "x.....x.x.x...o." : "x.....x.x.....x.", 36, 104);
                    drumBar(t, fill ? "....x.......xoxx" : "....x.......x...", 38, 96);
                    drumBar(t, fill ? "xxxxxxxx........" : "xoxoxoxoxoxoxoxo", 42, 66);
                    if (fill) {
                        drumBar(t, "............x.x.", 45, 90);
                        drumBar(t, ".............x.x", 41, 94);
                    }
                    if (b == 0) drumBar(t, "x", 49, 96);
                    break;
                case Beat::Heavy:
                    drumBar(t, "x.x...x.x.x...x.", 36, 110);
                    drumBar(t, fill ? "....x.......xxxx" : "....x.......x..o", 40, 100);
                    drumBar(t, "x.x.x.x.x.x.x.x.", 51, 70);
                    if (b % 4 == 0) drumBar(t, "x", 57, 100);
                    if (fill) drumBar(t, "........x.x.x.x.", 43, 96);
                    break;
                case Beat::March:
                    drumBar(t, "x.......x.......", 36, 84);
                    drumBar(t, fill ? "x.xxx.xxx.xxxxxx" : "x..ox.x.x..ox.oo", 38, 76);
                    if (b == 0) drumBar(t, "x", 49, 80);
                    break;
                case Beat::Tribal:
                    drumBar(t, three ? "x.....x....." : "x.....x...x.....", 41, 84);
                    drumBar(t, three ? "....o......." : "....o.......o.o.", 45, 70);
                    if (occurrence > 0 || b % 2 == 1)
                        drumBar(t, three ? "x..x..x..x.." : "x..x..x...x..x..", 75, 50);
                    break;
                case Beat::Shuffle:
                    drumBar(t, "x.......x.....o.", 36, 80);
                    drumBar(t, "....x.......x...", 37, 74);
                    drumBar(t, "x..ox..ox..ox..o", 42, 56);
                    if (b % 2 == 1) drumBar(t, "..........x...x.", 76, 60);
                    break;
                case Beat::Mech:
                    drumBar(t, "x.......x.......", 36, 86);
                    drumBar(t, "......x.......x.", 37, 70);
                    drumBar(t, "xoxoxoxoxoxoxoxo", 31, 50);
                    if (b % 4 == 3) drumBar(t, "............x.x.", 32, 60);
                    break;
                case Beat::Thunder:
                    drumBar(t, fill ? "xoxoxoxoxoxo...." : "xoxoxoxoxoxoxoxo", 36, 100);
                    drumBar(t, fill ? "....x...x.x.xxxx" : "....x.......x...", 38, 104);
                    drumBar(t, "x...x...x...x...", 51, 76);
                    if (b % 2 == 0) drumBar(t, "x", 49, 100);
                    if (fill) drumBar(t, "............x.x.", 45, 96);
                    break;
            }
        }
    }

    void section(int index, const int* prog, const Motif& m, int occurrence, bool quiet, Rng& rng) {
        int t0 = index * 8 * bar;
        melody(t0, prog, m, occurrence, quiet, rng);
        if (counter != nullptr && !quiet && (occurrence > 0 || index % 2 == 1))
            counterLine(t0, prog);
        accompany(t0, prog);
        drumSection(t0, occurrence, quiet);
    }

    Song finish(int bars) {
        song.bars = bars;
        song.endTick = bars * bar + (song.loop ? 0 : kPpq);
        std::vector<Part> kept;
        for (Part& p : song.parts)
            if (!p.notes.empty()) kept.push_back(std::move(p));
        song.parts = std::move(kept);
        return song;
    }
};

// Loops run at least this long before they come round, so a long stay on one screen
// does not wear the tune out. Rendered (OGG) tracks keep to the minute: they are the
// bulk of the music's bytes.
constexpr int kLoopSeconds = 64;
constexpr int kRenderedLoopSeconds = 60;

// The style's plan cut (or cycled) to the number of 8-bar sections that fill a loop of
// at least kLoopSeconds at this tempo.
std::string planFor(const Style& st, int bpm, int seconds) {
    int sectionTicks = 8 * st.meter * kPpq;
    int wanted = seconds * bpm * kPpq / 60;
    int n = std::max(2, (wanted + sectionTicks - 1) / sectionTicks);
    std::string plan = st.plan, out;
    for (int i = 0; i < n; ++i) out += plan[static_cast<size_t>(i) % plan.size()];
    return out;
}

Song composeLoop(const char* title, const Style& st, int keyPc, const char* form, uint32_t seed,
                 int bpm, int seconds) {
    if (bpm <= 0) bpm = st.bpm;
    Builder b(title, st, keyPc, bpm, true);
    std::string plan = *form != '\0' ? std::string(form) : planFor(st, bpm, seconds);
    form = plan.c_str();
    Rng rng(seed);
    struct Theme {
        const int* prog;
        Motif motif;
        int seen = 0;
    };
    Theme themes[3];
    for (Theme& t : themes) {
        t.prog = pickProgression(st.harmony, rng);
        t.motif = makeMotif(st, rng);
    }
    int n = 0;
    for (const char* f = form; *f != '\0'; ++f, ++n) {
        bool quiet = *f >= 'a' && *f <= 'z';
        char letter = quiet ? static_cast<char>(*f - 'a' + 'A') : *f;
        Theme& th = themes[std::clamp(letter - 'A', 0, 2)];
        Rng sectionRng(seed * 131u + static_cast<uint32_t>(letter) * 7u +
                       static_cast<uint32_t>(th.seen));
        b.section(n, th.prog, th.motif, th.seen, quiet, sectionRng);
        ++th.seen;
    }
    return b.finish(n * 8);
}

// ---- Jingles -----------------------------------------------------------------------------

// A scripted line: scale degree and length in sixteenths; degree 99 is a rest.
struct Step {
    int degree, len;
};

struct JingleDef {
    const char* title;
    Mode mode;
    int bpm;
    int keyPc;
    int lead, harmony, bass;
    std::vector<Step> line;
    std::vector<std::pair<int, int>> chords;  // (chord degree, sixteenths)
    bool timpani;
};

Song composeJingle(const JingleDef& j) {
    Song s;
    s.title = j.title;
    s.bpm = j.bpm;
    s.beatsPerBar = 4;
    s.loop = false;
    Key key{72 + j.keyPc - (j.keyPc > 5 ? 12 : 0), j.mode};
    int six = kPpq / 4;
    Part lead{"melody", 0, j.lead, 104, 64, 50, {}};
    Part harm{"harmony", 1, j.harmony, 80, 80, 50, {}};
    Part bass{"bass", 2, j.bass, 100, 64, 30, {}};
    Part drums{"drums", kDrumChannel, 0, 90, 64, 40, {}};
    int t = 0;
    for (const Step& st : j.line) {
        if (st.degree != 99)
            lead.notes.push_back({t, st.len * six * 92 / 100, key.pitch(st.degree, true), 100});
        t += st.len * six;
    }
    int ct = 0;
    for (auto [c, len] : j.chords) {
        for (int p : voicing(key, c, key.root - 12, true))
            harm.notes.push_back({ct, len * six * 95 / 100, p, 84});
        bass.notes.push_back(
            {ct, len * six * 95 / 100, key.pitch(c) - 36 + (key.pitch(c) - 36 < 34 ? 12 : 0), 96});
        ct += len * six;
    }
    int total = std::max(t, ct);
    if (j.timpani) {
        drums.notes.push_back({0, six, 49, 90});
        int last = ct - j.chords.back().second * six;
        for (int r = last; r < last + 8 * six && r<total; r += six / 2> 0 ? six / 2 : 1)
            drums.notes.push_back({r, six / 2, 41, 60 + (r - last) * 30 / (8 * six)});
        drums.notes.push_back({last, six, 57, 100});
    }
    for (Part* p : {&lead, &harm, &bass, &drums})
        if (!p->notes.empty()) s.parts.push_back(*p);
    int bar = six * 16;
    s.bars = (total + bar - 1) / bar;
    s.endTick = total + kPpq;
    return s;
}

const JingleDef kFloorClear{
    "Floor clear",
    Mode::Major,
    132,
    0,
    56,
    61,
    58,
    {{0, 2}, {2, 2}, {4, 2}, {7, 4}, {4, 2}, {7, 2}, {9, 2}, {11, 2}, {14, 14}},
    {{0, 8}, {4, 4}, {0, 20}},
    true};
const JingleDef kVictory{"Victory",
                         Mode::Major,
                         140,
                         7,
                         56,
                         61,
                         58,
                         {{4, 2},
                          {4, 2},
                          {4, 2},
                          {7, 6},
                          {99, 2},
                          {5, 2},
                          {6, 2},
                          {7, 2},
                          {9, 4},
                          {8, 4},
                          {7, 2},
                          {6, 2},
                          {7, 2},
                          {9, 2},
                          {11, 4},
                          {9, 2},
                          {11, 2},
                          {14, 16}},
                         {{0, 16}, {3, 8}, {4, 8}, {5, 4}, {4, 4}, {4, 8}, {0, 16}},
                         true};
const JingleDef kBossVictory{"Victory over a great foe",
                             Mode::Major,
                             108,
                             2,
                             61,
                             48,
                             58,
                             {{0, 4},
                              {4, 4},
                              {7, 8},
                              {6, 4},
                              {7, 4},
                              {9, 8},
                              {8, 4},
                              {9, 4},
                              {11, 4},
                              {9, 4},
                              {12, 6},
                              {11, 2},
                              {12, 4},
                              {13, 4},
                              {14, 24}},
                             {{0, 16}, {3, 16}, {5, 8}, {1, 8}, {4, 8}, {0, 24}},
                             true};
const JingleDef kDefeat{"Defeat",
                        Mode::HarmonicMinor,
                        60,
                        9,
                        68,
                        48,
                        42,
                        {{4, 6}, {3, 2}, {2, 8}, {1, 6}, {0, 2}, {-1, 8}, {0, 16}},
                        {{0, 8}, {3, 8}, {4, 16}, {0, 16}},
                        false};
const JingleDef kItemFanfare{"Treasure",
                             Mode::Major,
                             150,
                             5,
                             56,
                             9,
                             33,
                             {{4, 2}, {5, 2}, {6, 2}, {7, 6}, {9, 2}, {7, 2}, {11, 2}, {14, 10}},
                             {{0, 6}, {4, 6}, {0, 16}},
                             true};
const JingleDef kRestJingle{"A good night's rest",
                            Mode::Major,
                            84,
                            3,
                            46,
                            0,
                            32,
                            {{7, 4}, {4, 4}, {2, 4}, {4, 4}, {0, 4}, {2, 4}, {0, 16}},
                            {{0, 8}, {3, 8}, {4, 8}, {0, 16}},
                            false};
const JingleDef kJoined{"A new companion",
                        Mode::Major,
                        120,
                        10,
                        73,
                        48,
                        33,
                        {{0, 2}, {4, 2}, {7, 4}, {9, 2}, {7, 2}, {11, 4}, {9, 4}, {14, 12}},
                        {{0, 8}, {3, 8}, {4, 4}, {0, 12}},
                        false};

// ---- The track tables -----------------------------------------------------------------------

struct TrackDef {
    int slot;
    const char* name;
    const Style* style;  // nullptr: a jingle
    const JingleDef* jingle;
    int keyPc;
    const char* form;  // "": the style's plan, long enough for a full loop
    uint32_t seed;
    int bpm;  // 0: the style's
};

// Keys as pitch classes: C 0, C# 1, D 2, Eb 3, E 4, F 5, F# 6, G 7, Ab 8, A 9, Bb 10, B 11.
const TrackDef kMidiTracks[] = {
    {0, "World map (under the mist)", &kWorldMist, nullptr, 9, "", 100, 0},
    {1, "World map (clear skies)", &kWorldHope, nullptr, 2, "", 101, 0},
    {2, "The town of Oruneth", &kTown, nullptr, 7, "", 102, 0},
    {3, "Foa's house", &kHome, nullptr, 5, "", 103, 0},
    {4, "Fin's little shop", &kShop, nullptr, 0, "", 104, 0},
    {5, "Royal capital Regalia", &kCapital, nullptr, 10, "", 105, 0},
    {6, "Hamlets of the sages", &kHamlet, nullptr, 4, "", 106, 0},
    {7, "Floor clear", nullptr, &kFloorClear, 0, "", 0, 0},
    {8, "A good night's rest", nullptr, &kRestJingle, 0, "", 0, 0},
    {9, "A new companion", nullptr, &kJoined, 0, "", 0, 0},
    {10, "The old mine", &kCave, nullptr, 4, "", 110, 0},
    {11, "Forest of mist", &kForest, nullptr, 2, "", 111, 0},
    {12, "The snowfield", &kSnow, nullptr, 11, "", 112, 0},
    {13, "The ice castle", &kIceCastle, nullptr, 6, "", 113, 0},
    {14, "The ruins", &kRuins, nullptr, 1, "", 114, 0},
    {15, "The demon's shop", &kDemonShop, nullptr, 2, "", 115, 0},
    {16, "Heart of the mist", &kMistHeart, nullptr, 5, "", 116, 0},
    {17, "The great pit Vuve", &kPit, nullptr, 9, "", 117, 0},
    {18, "The great pit, deep floors", &kPit, nullptr, 3, "", 118, 92},
    {19, "Choosing a story", &kCalm, nullptr, 0, "", 119, 84},
    {20, "Oruneth plains", &kField, nullptr, 5, "", 120, 0},
    {21, "Mine depths", &kCave, nullptr, 0, "", 121, 72},
    {22, "Deep in the forest", &kForest, nullptr, 7, "", 122, 80},
    {23, "The north road", &kSnow, nullptr, 4, "", 123, 100},
    {24, "Inside the royal castle", &kCapital, nullptr, 2, "", 124, 92},
    {25, "Marveln's store", &kShop, nullptr, 9, "", 125, 126},
    {26, "Training grounds", &kField, nullptr, 10, "", 126, 140},
    {27, "Night in town", &kHome, nullptr, 8, "", 127, 72},
    {28, "Town festival", &kComedy, nullptr, 0, "", 128, 144},
    {29, "The three sages", &kMystery, nullptr, 4, "", 129, 0},
    {30, "Battle on the plains", &kBattle, nullptr, 9, "", 130, 152},
    {32, "Battle in the mine", &kBattleRiff, nullptr, 4, "", 132, 148},
    {33, "Battle in the forest", &kBattleTribal, nullptr, 2, "", 133, 140},
    {34, "Battle on the snowfield", &kBattleStrings, nullptr, 11, "", 134, 168},
    {35, "Battle in the ruins", &kBattleSynth, nullptr, 1, "", 135, 160},
    {36, "Battle in the great pit", &kBattleRiff, nullptr, 5, "", 136, 164},
    {37, "Battle in the mist", &kBattleTribal, nullptr, 7, "", 137, 132},
    {38, "Skirmish at the capital", &kBattleBrass, nullptr, 10, "", 138, 132},
    {39, "Practice bout", &kBattle, nullptr, 0, "", 139, 158},
    {40, "Greedy Balrog", &kBossEpic, nullptr, 2, "", 140, 140},
    {41, "The Winter Emperor", &kBossChoir, nullptr, 11, "", 141, 120},
    {42, "TR Genocider", &kBossMachine, nullptr, 1, "", 142, 176},
    {43, "Duel with Sion", &kBoss, nullptr, 4, "", 143, 160},
    {44, "Beast of the mist", &kBossMetal, nullptr, 5, "", 144, 180},
    {45, "Seres ablaze", &kBossChoir, nullptr, 9, "", 145, 132},
    {46, "Black blood", &kBossMetal, nullptr, 0, "", 146, 168},
    {48, "Volume check", &kCalm, nullptr, 0, "AB", 148, 100},
    {49, "Trial of the sages", &kBossEpic, nullptr, 7, "", 149, 132},
    {50, "Queen of the ice wraiths", &kBossChoir, nullptr, 6, "", 150, 112},
    {51, "The machine core", &kBossMachine, nullptr, 2, "", 151, 184},
    {52, "Master of the pit", &kBoss, nullptr, 3, "", 152, 166},
    {53, "The shadow mercenary", &kBossMetal, nullptr, 11, "", 153, 176},
    {54, "The Howling Demon", &kBossEpic, nullptr, 1, "", 154, 150},
    {55, "The Howling Demon unbound", &kBoss, nullptr, 2, "", 155, 172},
    {56, "Last breath of the mist", &kBossChoir, nullptr, 4, "", 156, 138},
    {57, "Something is wrong", &kTension, nullptr, 2, "", 157, 0},
    {58, "Sorrow", &kSad, nullptr, 9, "", 158, 0},
    {59, "A little mischief", &kComedy, nullptr, 5, "", 159, 0},
    {60, "Riddles", &kMystery, nullptr, 3, "", 160, 0},
    {61, "Ending: beyond the grey", &kCredits, nullptr, 2, "AABACAB", 161, 0},
    {62, "Mother's kitchen", &kHome, nullptr, 10, "", 162, 96},
    {63, "Foa's resolve", &kWorldHope, nullptr, 7, "", 163, 112},
    {64, "Seres", &kSnow, nullptr, 4, "", 164, 84},
    {65, "Sion, wandering sword", &kIceCastle, nullptr, 1, "", 165, 104},
    {66, "The mercenary Acos", &kCapital, nullptr, 3, "", 166, 88},
    {67, "Milfy's prayer", &kCreation, nullptr, 9, "", 167, 88},
    {68, "Seven years ago", &kSad, nullptr, 5, "", 168, 60},
    {69, "Hurry!", &kTension, nullptr, 4, "", 169, 156},
    {70, "Victory", nullptr, &kVictory, 0, "", 0, 0},
    {71, "Victory over a great foe", nullptr, &kBossVictory, 0, "", 0, 0},
    {72, "Defeat", nullptr, &kDefeat, 0, "", 0, 0},
    {73, "Treasure", nullptr, &kItemFanfare, 0, "", 0, 0},
    {74, "The demon's breath", &kMistHeart, nullptr, 10, "", 174, 64},
    {75, "The Winter Emperor's court", &kIceCastle, nullptr, 11, "", 175, 76},
    {76, "Hall of machines", &kRuins, nullptr, 6, "", 176, 112},
    {77, "The bottom of Vuve", &kPit, nullptr, 1, "", 177, 84},
    {78, "A quiet morning", &kTown, nullptr, 2, "", 178, 96},
    {79, "The sages wander", &kMystery, nullptr, 9, "", 179, 92},
    {80, "A bonus chapter", &kComedy, nullptr, 7, "", 180, 126},
    {81, "Setting out", &kField, nullptr, 0, "", 181, 120},
    {82, "The truth of the mist", &kTension, nullptr, 11, "", 182, 84},
    {83, "Clear skies over Oruneth", &kCredits, nullptr, 5, "", 183, 100},
    {84, "Clear!!", &kCalm, nullptr, 7, "", 184, 92},
    {87, "Coming soon", &kMystery, nullptr, 6, "", 187, 72},
    {88, "Sparring", &kBattleWaltz, nullptr, 3, "", 188, 176},
};

const TrackDef kOggTracks[] = {
    {0, "A calm afternoon (volume sample)", &kCalm, nullptr, 0, "", 200, 80},
    {1, "Grey mist", &kMistHeart, nullptr, 9, "", 201, 72},
    {2, "Oruneth", &kWorldHope, nullptr, 2, "", 202, 92},
    {3, "Someone new", &kCreation, nullptr, 7, "", 203, 92},
    {11, "Side stories", &kTown, nullptr, 5, "", 211, 132},
    {22, "Unease", &kTension, nullptr, 4, "", 222, 92},
    {23, "Tears", &kSad, nullptr, 2, "", 223, 70},
    {24, "Mischief", &kComedy, nullptr, 10, "", 224, 144},
    {25, "Secrets", &kMystery, nullptr, 1, "", 225, 84},
    {26, "Resolve", &kWorldHope, nullptr, 0, "", 226, 126},
    {27, "The demon's shadow", &kTension, nullptr, 6, "", 227, 76},
    {82, "Clash", &kBattle, nullptr, 9, "", 282, 156},
    {83, "Steel and smoke", &kBattleRiff, nullptr, 4, "", 283, 150},
    {84, "Cornered", &kBossChoir, nullptr, 2, "", 284, 128},
    {85, "Running battle", &kBattleStrings, nullptr, 7, "", 285, 172},
    {86, "Fury", &kBossMetal, nullptr, 11, "", 286, 178},
    {87, "Dance of blades", &kBattleWaltz, nullptr, 0, "", 287, 180},
    {88, "Frozen fight", &kBossEpic, nullptr, 6, "", 288, 140},
    {89, "Desperate stand", &kBoss, nullptr, 3, "", 289, 176},
};

template <size_t N>
const TrackDef* find(const TrackDef (&table)[N], int n) {
    for (const TrackDef& t : table)
        if (t.slot == n) return &t;
    return nullptr;
}

Song compose(const TrackDef* t, int loopSeconds) {
    if (t == nullptr) return Song{};
    if (t->jingle != nullptr) return composeJingle(*t->jingle);
    return composeLoop(t->name, *t->style, t->keyPc, t->form, t->seed, t->bpm, loopSeconds);
}

}  // namespace

const std::vector<int>& freepatsPrograms() {
    static const std::vector<int> kPrograms = {
        0,  1,  2,  4,  5,  6,  7,  8,  9,  13, 14,  15,  16,  19,  21,  23,  24,  25,
        26, 27, 28, 29, 30, 32, 33, 34, 35, 36, 37,  38,  40,  42,  44,  45,  46,  47,
        48, 53, 56, 57, 58, 59, 60, 61, 64, 65, 66,  67,  68,  69,  70,  71,  72,  73,
        74, 75, 76, 79, 80, 84, 88, 94, 95, 98, 101, 102, 104, 114, 115, 120, 122, 125};
    return kPrograms;
}

const std::vector<int>& freepatsDrumKeys() {
    static const std::vector<int> kKeys = [] {
        std::vector<int> k = {25, 26, 27};
        for (int n = 31; n <= 82; ++n) k.push_back(n);
        k.push_back(84);
        return k;
    }();
    return kKeys;
}

Song composeMidiTrack(int n) {
    return compose(find(kMidiTracks, n), kLoopSeconds);
}
Song composeOggTrack(int n) {
    return compose(find(kOggTracks, n), kRenderedLoopSeconds);
}

const char* midiTrackName(int n) {
    const TrackDef* t = find(kMidiTracks, n);
    return t != nullptr ? t->name : nullptr;
}
const char* oggTrackName(int n) {
    const TrackDef* t = find(kOggTracks, n);
    return t != nullptr ? t->name : nullptr;
}

}  // namespace audio
