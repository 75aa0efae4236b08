// SPDX-License-Identifier: GPL-3.0-or-later
// The composition engine. A track is a style (mode, tempo, instruments and their
// layout, accompaniment feel, drum pattern, melodic density, song form), a key and a
// seed. The form lays the loop out in sections: a rondo of 8-bar sections, a ballad of
// verse and refrain after a short introduction, variations over a 4-bar ground bass, a
// drone piece of 6-bar calls and answers over a held pedal, a march with its strains
// and a trio in the subdominant, or 12-bar blues choruses. Each section gets a chord
// progression and a motif (a 2-bar rhythm and a contour of scale steps); the melody
// repeats and varies the motif over the chords, snapping strong beats to chord tones,
// and cadences at the section's end. The layout says which voices play: the full band,
// a ballad's few, a drone with its pedal, a brass band whose horns double the tune in
// thirds, a chamber group whose cello walks, a music box, a duo. Loops end exactly on a
// bar boundary; jingles (fanfares, defeat) are written note by note from short scripts.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "tools/assetgen/audio_synth.h"

namespace audio {

namespace {

// ---- Scales and chords ------------------------------------------------------------

enum class Mode { Major, Minor, Dorian, HarmonicMinor, Phrygian, Lydian, Mixolydian };

// Semitone offsets of the seven degrees for each Mode, in the enum's order, since Key::pitch picks
// the row with static_cast<int>(mode); a new mode needs a row at the matching position.
const int kScales[7][7] = {
    {0, 2, 4, 5, 7, 9, 11},  // major
    {0, 2, 3, 5, 7, 8, 10},  // natural minor
    {0, 2, 3, 5, 7, 9, 10},  // dorian
    {0, 2, 3, 5, 7, 8, 11},  // harmonic minor
    {0, 1, 3, 5, 7, 8, 10},  // phrygian
    {0, 2, 4, 6, 7, 9, 11},  // lydian
    {0, 2, 4, 5, 7, 9, 10},  // mixolydian
};

// Modes whose seventh degree Key::pitch may raise to a leading tone; Dorian and Phrygian count
// too, so their flat seventh also becomes 11 semitones over a dominant chord.
bool minorish(Mode m) {
    return m == Mode::Minor || m == Mode::Dorian || m == Mode::HarmonicMinor || m == Mode::Phrygian;
}

// Division that rounds toward negative infinity for a positive divisor, where plain / rounds
// toward zero: floorDiv(-1, 7) is -((1 + 6) / 7) = -1, while -1 / 7 is 0. Negative scale degrees
// depend on this to land in the octave below.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// A tonic pitch plus a mode; the melody, counter and accompaniment all turn scale degrees into
// MIDI pitches through it, and section() moves root for the length of a trio.
struct Key {
    int root;  // MIDI note of degree 0 in the melody's octave
    Mode mode;

    // Pitch of a scale degree (any integer; 7 is the octave). Over a dominant chord in
    // a minor mode the seventh degree is raised (the leading tone).
    int pitch(int degree, bool leading = false) const {
        // Splits the degree into an octave and a degree within the octave: with root 60 in minor,
        // degree -1 gives oct -1 and d 6, so 60 - 12 + 10 = 58, or 59 with the leading tone.
        int oct = floorDiv(degree, 7);
        int d = degree - oct * 7;
        int semis = kScales[static_cast<int>(mode)][d];
        // Only the seventh degree of a minorish mode is raised; in the other modes the flag
        // changes nothing, and harmonic minor already has 11 there.
        if (leading && d == 6 && minorish(mode)) semis = 11;
        return root + 12 * oct + semis;
    }
};

// Chord on degree c as scale degrees (root, third, fifth).
std::array<int, 3> triad(int c) {
    // Stacked thirds in scale steps; values above 6 are folded into higher octaves by Key::pitch.
    return {c, c + 2, c + 4};
}

// Distance from the chord root in scale steps, kept in 0..6 even for negative input; 0, 2 and 4
// are root, third and fifth. Degree 9 over chord 0 gives 2, a third an octave up.
bool isChordTone(int degree, int c) {
    int d = ((degree - c) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

// Searches outward one step at a time, trying the direction of bias first, where a zero bias
// counts as upward. Every degree lies within one scale step of a chord tone, so the loop returns
// by off 1: degree 3 over chord 0 becomes 4 with an upward bias and 2 with a downward one.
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
        // The leading tone is raised only in the dominant chord (c == 4); each pitch is then
        // folded by octaves into centre-5 .. centre+7. With centre 60 and a major key on 60, chord
        // 4 gives 67, 71, 74, and 74 folds to 62.
        int p = key.pitch(d, leading && c == 4);
        while (p > centre + 7) p -= 12;
        while (p < centre - 5) p += 12;
        ps.push_back(p);
    }
    std::sort(ps.begin(), ps.end());
    // Sorting first lets unique drop any repeated pitch, so a voicing may hold fewer than three
    // notes and callers index it modulo its size.
    ps.erase(std::unique(ps.begin(), ps.end()), ps.end());
    return ps;
}

// ---- Styles ----------------------------------------------------------------------------

enum class Feel { Arp, Pad, Waltz, March, Drive, Bounce, Ostinato, Gallop, Riff };
// The drum groove; drumSection maps each value to fixed sixteenth patterns, and with None the
// Builder makes no drum part at all.
enum class Beat { None, Soft, Pop, Battle, Heavy, March, Tribal, Shuffle, Mech, Waltz, Thunder };
enum class Harmony { Bright, Minor, Dark };
// Decides how layOut arranges a loop's sections and how many bars each one has.
enum class Form { Rondo, Ballad, Ground, Drone, March, Blues };
// Only BrassBand, Drone and Chamber change what the Builder writes (an added harmony voice, a held
// drone and no pad, a walking counter); the other values only set the text in Song::layout.
enum class Layout { Band, Ballad, Drone, BrassBand, Chamber, MusicBox, Duo };

// The text stored in Song::form; the empty fallback is reached only by a value outside the enum.
const char* formName(Form f) {
    switch (f) {
        case Form::Rondo: return "rondo of 8-bar sections";
        case Form::Ballad: return "ballad: introduction, verse and refrain";
        case Form::Ground: return "variations on a 4-bar ground";
        case Form::Drone: return "drone: 6-bar calls and answers over a pedal";
        case Form::March: return "march: introduction, two strains and a trio";
        case Form::Blues: return "12-bar blues choruses";
    }
    return "";
}
// The text stored in Song::layout, empty only for a value outside the enum.
const char* layoutName(Layout l) {
    switch (l) {
        case Layout::Band: return "band";
        case Layout::Ballad: return "ballad";
        case Layout::Drone: return "drone";
        case Layout::BrassBand: return "brass band";
        case Layout::Chamber: return "chamber";
        case Layout::MusicBox: return "music box";
        case Layout::Duo: return "duo";
    }
    return "";
}

// A track's recipe. The constants below fill these fields positionally in declaration order, so
// inserting a field shifts the meaning of every value after it.
struct Style {
    Mode mode;
    int bpm;
    int meter;                             // beats per bar: 3 or 4
    // A program of -1 makes Builder's add return nullptr, so that voice gets no part and every
    // put() aimed at it is dropped.
    int lead, counter, accomp, pad, bass;  // General MIDI programs, -1 = none
    Feel feel;
    Beat beat;
    int density;  // melody: 0 sparse, 1 medium, 2 busy
    Harmony harmony;
    // Added to the Key root, so -12 lowers the melody and the counter, whose range is set from
    // key.root, by an octave; keyPc() takes it off again so the accompaniment's register does not
    // move.
    int leadShift;  // semitones added to the melody's register
    // Caps each melody note at two sixteenths in melody(), in place of the usual legato lengths.
    bool staccato;
    // The order of sections a loop walks through, cut to the loop's length. A lowercase
    // letter is a quiet turn of its theme: the counter voice takes the tune an octave
    // down and the drums drop out until the last two bars.
    const char* plan = "ABACABCB";
    // Constants whose initializer stops at staccato get the default plan, the Rondo form and the
    // Band layout.
    Form form = Form::Rondo;
    Layout layout = Layout::Band;
};

// lead counter accomp pad bass
const Style kWorldMist{Mode::Minor,    76, 4,    68, 42, 46, 94, 32, Feel::Arp, Beat::None, 0,
                       Harmony::Minor, 0,  false};
const Style kWorldHope{Mode::Major,     96, 4,    73, 60, 46, 48, 33, Feel::Arp, Beat::Soft, 1,
                       Harmony::Bright, 0,  false};
// Its own plan replaces the default; the lowercase b is one quiet turn of theme B, with the
// counter carrying the tune and the drums only in its last two bars.
const Style kTown{Mode::Major,     112, 4,     74,        71, 24, -1, 32, Feel::Arp, Beat::Soft, 1,
                  Harmony::Bright, 0,   false, "AABAbABC"};
// Meter 3 selects the 12-sixteenth rhythm cells and 12-step drum patterns; with Beat::None no drum
// part is made.
const Style kHome{Mode::Major,     88, 3,    79, 42, 0, -1, 32, Feel::Waltz, Beat::None, 1,
                  Harmony::Bright, 0,  false};
// Staccato plus the Bounce feel: short melody notes over offbeat chord stabs.
const Style kShop{Mode::Mixolydian, 120, 4,   13, 21, 45, -1, 33, Feel::Bounce, Beat::Shuffle, 1,
                  Harmony::Bright,  0,   true};
const Style kCapital{Mode::Major,     104, 4,    56, 60, 48, -1, 58, Feel::March, Beat::March, 1,
                     Harmony::Bright, 0,   false};
// A leadShift of -12 puts the melody an octave down; with a pad present, the Pad feel leaves the
// accompaniment only a high chord tone every other beat.
const Style kCave{Mode::Phrygian, 80,  4,    70, -1, 98, 95, 35, Feel::Pad, Beat::Tribal, 0,
                  Harmony::Dark,  -12, false};
const Style kForest{Mode::Dorian,   88, 4,    75, 53, 46, 94, 35, Feel::Arp, Beat::Soft, 0,
                    Harmony::Minor, 0,  false};
// A leadShift of 12 raises the melody and the counter's range by an octave.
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
// planFor cycles this seven-letter plan to the number of sections the loop needs, so a plan
// shorter than that repeats from its first letter.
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

// Places with their own themes, each in its own form and with its own players.
// The capital marches with a brass band; the highway to it marches with strings.
const Style kCapitalMarch{Mode::Major, 104, 4, 56, 60, 61, -1, 58, Feel::March, Beat::March, 1,
                          Harmony::Bright, 0, false, "ABAB", Form::March, Layout::BrassBand};
// The March form lays out its own fixed sections, so the plan string is not read for this style or
// for the one above.
const Style kHighway{Mode::Mixolydian, 112, 4, 73, 40, 48, -1, 32, Feel::March, Beat::March, 1,
                     Harmony::Bright, 0, false, "ABAB", Form::March, Layout::Band};
// The lake hamlets rock on the water: flute over a ground, the cello walking, a harp.
const Style kLakeHamlets{Mode::Major, 96, 3, 73, 42, 46, -1, -1, Feel::Waltz, Beat::None, 1,
                         Harmony::Bright, 0, false, "", Form::Ground, Layout::Chamber};
// The pass hamlets: pan pipes and an oboe answering over an organ drone, hand drums.
const Style kPassHamlets{Mode::Dorian, 92, 4, 75, 68, -1, 19, -1, Feel::Pad, Beat::Tribal, 1,
                         Harmony::Minor, 0, false, "", Form::Drone, Layout::Drone};
// The woodland hamlets: a slow ocarina ballad over guitar and strings.
const Style kWoodHamlets{Mode::Major, 80, 4, 79, -1, 24, 48, 32, Feel::Arp, Beat::None, 1,
                         Harmony::Bright, 0, false, "", Form::Ballad, Layout::Ballad};
// Norde in the snow: a music-box waltz, celesta and harp over plucked strings.
const Style kNorde{Mode::Major, 108, 3, 8, -1, 46, -1, 45, Feel::Waltz, Beat::None, 1,
                   Harmony::Bright, 12, false, "ABACABAC", Form::Rondo, Layout::MusicBox};
// The grotto on the pass: a low clarinet over a held drone, soft toms.
const Style kGrotto{Mode::Phrygian, 72, 4, 71, 42, -1, 95, -1, Feel::Pad, Beat::Tribal, 0,
                    Harmony::Dark, -12, false, "", Form::Drone, Layout::Drone};
// Under the lake: glassy variations over a ground, a harp and a halo pad.
const Style kLakeCave{Mode::Minor, 84, 4, 98, -1, 46, 94, 32, Feel::Arp, Beat::None, 0,
                      Harmony::Minor, 0, false, "", Form::Ground, Layout::MusicBox};
// The bandits' den: a saxophone shuffling through blues choruses.
const Style kBandits{Mode::Mixolydian, 112, 4, 65, -1, 25, -1, 33, Feel::Bounce, Beat::Shuffle, 1,
                     Harmony::Bright, 0, false, "", Form::Blues, Layout::Band};
// The mist cave: voices and a cello over a grey drone, no drums.
const Style kMistCave{Mode::Phrygian, 66, 4, 53, 42, -1, 95, -1, Feel::Pad, Beat::None, 0,
                      Harmony::Dark, 0, false, "", Form::Drone, Layout::Drone};
// The hillside fields: an accordion and a guitar, nobody else.
const Style kHillside{Mode::Major, 126, 4, 21, -1, 24, -1, -1, Feel::Bounce, Beat::None, 1,
                      Harmony::Bright, 0, true, "ABACABCB", Form::Rondo, Layout::Duo};
// The ice castle's court: a harpsichord chaconne with a walking cello.
const Style kIceCourt{Mode::HarmonicMinor, 84, 4, 6, 42, 19, -1, 42, Feel::Arp, Beat::None, 1,
                      Harmony::Minor, 0, false, "", Form::Ground, Layout::Chamber};
// The heart of the mist: a drone piece, voices over the pedal, slow toms.
const Style kMistHeartDrone{Mode::Phrygian, 70, 4, 53, 102, -1, 95, -1, Feel::Pad, Beat::Tribal, 0,
                            Harmony::Dark, 0, false, "", Form::Drone, Layout::Drone};
// The pit's deep floors: strings over a lament ground; its bottom: an organ drone.
const Style kPitDeep{Mode::HarmonicMinor, 88, 4, 40, 42, 45, 48, -1, Feel::Ostinato, Beat::None, 1,
                     Harmony::Minor, 0, false, "", Form::Ground, Layout::Chamber};
// In the Drone layout the pad program goes to the drone part instead, and a bass of -1 leaves the
// held pedal as the only low voice.
const Style kPitBottom{Mode::Phrygian, 60, 4, 53, 19, -1, 95, -1, Feel::Pad, Beat::Tribal, 0,
                       Harmony::Dark, -12, false, "", Form::Drone, Layout::Drone};

// ---- Progressions (one chord per bar, scale degrees) --------------------------------

const int kBrightProgs[][8] = {
    {0, 4, 5, 3, 0, 4, 3, 4}, {0, 5, 3, 4, 0, 5, 1, 4}, {3, 4, 2, 5, 1, 4, 0, 4},
    {0, 3, 0, 4, 5, 3, 1, 4}, {0, 2, 3, 4, 5, 3, 1, 4},
};
// One chord per bar as scale degrees; every row in these three tables ends on degree 4, so each
// 8-bar section closes on the dominant, where minorish modes also raise the leading tone.
const int kMinorProgs[][8] = {
    {0, 5, 2, 6, 0, 5, 3, 4}, {0, 3, 6, 2, 5, 1, 4, 4}, {0, 6, 5, 6, 0, 6, 5, 4},
    {0, 0, 5, 5, 3, 3, 4, 4}, {0, 3, 0, 5, 3, 6, 4, 4},
};
// The dark rows lean on degree 1, which sits a semitone above the tonic in Phrygian.
const int kDarkProgs[][8] = {
    {0, 1, 0, 1, 0, 5, 1, 4},
    {0, 0, 1, 1, 0, 0, 5, 4},
    {0, 5, 1, 0, 3, 1, 4, 4},
    {0, 6, 1, 0, 5, 1, 0, 4},
};

// The bounds passed to below match the row counts (5, 5, 4); each call takes exactly one draw,
// which keeps the later draws of composeLoop in step.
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

// Each cell fills one bar: every 4/4 cell sums to 16 sixteenths and every 3/4 cell to 12. Density
// picks the row after clamping to 0..2, and any meter other than 3 uses the 4/4 cells.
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

// The final bar's rhythm, ending on a long note; each option also fills the bar exactly, e.g. {2,
// 2, 12} is 16.
Cell cadenceCell(int meter, Rng& rng) {
    if (meter == 3) return rng.below(2) == 0 ? Cell{12} : Cell{4, 8};
    const Cell options[] = {{16}, {4, 12}, {8, 8}, {2, 2, 12}};
    return options[rng.below(4)];
}

// A theme's melodic idea: three one-bar rhythms that melody() arranges over eight bars, a contour
// of scale steps, and the degree each phrase starts from.
struct Motif {
    Cell r0, r1, r2;
    std::vector<int> steps;
    int start;  // opening scale degree
};

Motif makeMotif(const Style& st, Rng& rng) {
    const std::vector<Cell>& cs = cells(st.meter, st.density);
    Motif m;
    // Three independent draws, so two or all three rhythms may be the same cell.
    m.r0 = cs[static_cast<size_t>(rng.below(static_cast<int>(cs.size())))];
    m.r1 = cs[static_cast<size_t>(rng.below(static_cast<int>(cs.size())))];
    m.r2 = cs[static_cast<size_t>(rng.below(static_cast<int>(cs.size())))];
    static const int kSteps[] = {-1, -1, 1, 1, -2, 2, 0, 1, -1, 2, -2, 3, -3};
    // One step per note of the first two-bar phrase (r0 then r1); melody() indexes steps modulo
    // their count, so a phrase with more notes, such as r0 then r2, wraps round the contour.
    size_t n = m.r0.size() + m.r1.size();
    for (size_t i = 0; i < n; ++i) m.steps.push_back(kSteps[rng.below(13)]);
    // The value 4 appears twice, so a start on the fifth is twice as likely as one on the third or
    // the octave.
    const int starts[] = {2, 4, 7, 4};
    m.start = starts[rng.below(4)];
    return m;
}

// ---- Building a song -----------------------------------------------------------------------

struct Builder {
    // Notes accumulate here through the part pointers; finish() drops empty parts and returns it.
    Song song;
    Key key;
    Style st;
    // With kPpq 480, six is 120, so bar is 1920 ticks in 4/4 and 1440 in 3/4.
    int bar;  // ticks per bar
    int six;  // ticks per sixteenth
    // Pointers into song.parts, null when the style lacks the voice, in which case put() ignores
    // notes for it. They stay valid only while song.parts keeps its reserved storage.
    Part* lead = nullptr;
    Part* counter = nullptr;
    Part* accomp = nullptr;
    Part* pad = nullptr;
    Part* bass = nullptr;
    Part* drums = nullptr;
    Part* harmony = nullptr;  // brass band: the tune a third below
    Part* drone = nullptr;    // drone: the held pedal (the style's pad program)

    // The key root is 60 plus the pitch class plus the style's shift: pitch class 9 gives 69, or
    // 57 with a leadShift of -12.
    Builder(const std::string& title, const Style& style, int keyPc, int bpm, bool loop)
        : key{60 + keyPc + style.leadShift, style.mode}, st(style) {
        song.title = title;
        song.bpm = bpm;
        song.beatsPerBar = style.meter;
        song.loop = loop;
        six = kPpq / 4;
        bar = six * 4 * style.meter;
        song.form = formName(style.form);
        song.layout = layoutName(style.layout);
        // At most seven parts are added, since harmony needs BrassBand and drone needs Drone;
        // reserving eight means no push_back reallocates and strands the pointers returned
        // earlier.
        song.parts.reserve(8);
        auto add = [&](const char* name, int ch, int program, int vol, int pan, int rev) -> Part* {
            if (program < 0) return nullptr;
            Part p;
            p.name = name;
            p.channel = ch;
            // The drum channel always gets program 0, whatever the caller passes.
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
        const bool droning = style.layout == Layout::Drone;
        // A drone layout withholds the pad part, and its program goes to the drone part added
        // below.
        pad = add("pad", 3, droning ? -1 : style.pad, 64, 72, 60);
        bass = add("bass", 4, style.bass, 100, 64, 20);
        // Passing 0 as the program only keeps add from treating the drum part as absent.
        if (style.beat != Beat::None) drums = add("drums", kDrumChannel, 0, 90, 64, 30);
        if (style.layout == Layout::BrassBand)
            harmony = add("harmony", 5, style.counter >= 0 ? style.counter : style.lead, 84, 44, 45);
        // A fixed program is used for the drone when the style has no pad program.
        if (droning) drone = add("drone", 6, style.pad >= 0 ? style.pad : 19, 68, 64, 70);
    }

    // Drops notes for a missing part or with no length, and clamps pitch to 24..108 and velocity
    // to 1..127, so register shifts and velocity arithmetic can never write out-of-range values.
    static void put(Part* p, int tick, int dur, int pitch, int vel) {
        if (p == nullptr || dur <= 0) return;
        p->notes.push_back(Note{tick, dur, std::clamp(pitch, 24, 108), std::clamp(vel, 1, 127)});
    }

    // Removes the register shift and reduces to 0..11: root 57 with leadShift -12 gives (69 % 12)
    // = 9. Inside a trio section the keyShift is already in root, so this reports the shifted key.
    int keyPc() const { return ((key.root - st.leadShift) % 12 + 12) % 12; }

    // ---- Melody ----
    void melody(int t0, const std::vector<int>& prog, const Motif& m, int occurrence, bool quiet,
                Rng& rng) {
        // A quiet section hands the tune to the counter voice, an octave down.
        Part* voice = quiet && counter != nullptr ? counter : lead;
        // Only a present counter takes the quiet tune an octave down; with no counter the lead
        // keeps it at its own pitch, just 12 velocity softer.
        int shift = quiet && counter != nullptr ? -12 : 0;
        // Two-bar phrases run r0 r1, r0 r2, r0 r1, r2 r0; sections longer than eight bars, such as
        // a blues chorus, start the pattern again at b % 8.
        const Cell* rhythms[8] = {&m.r0, &m.r1, &m.r0, &m.r2, &m.r0, &m.r1, &m.r2, &m.r0};
        // The cadence cell is drawn once per section, and it is the only draw melody() makes from
        // the section's rng.
        Cell cadence = cadenceCell(st.meter, rng);
        // The opening degree of each of the four two-bar phrases: the third phrase starts two
        // steps higher and the fourth one step higher than the first two.
        const int phraseStart[4] = {m.start, m.start, m.start + 2, m.start + 1};
        // The melody's range in scale degrees; a note stepping past an edge is reflected inside,
        // so 13 becomes 11 - 2 = 9 and -5 becomes -3 + 2 = -1.
        const int lo = -3, hi = 11;
        const int bars = static_cast<int>(prog.size());
        int deg = m.start;
        size_t k = 0;
        for (int b = 0; b < bars; ++b) {
            // Each two-bar phrase restarts the contour at k = 0 from its own opening degree.
            if (b % 2 == 0) {
                deg = phraseStart[(b / 2) % 4];
                k = 0;
            }
            int c = prog[static_cast<size_t>(b)];
            int pos = 0;
            // The last bar of the section takes the cadence cell in place of its motif rhythm.
            const Cell& cell = b + 1 == bars ? cadence : *rhythms[b % 8];
            for (size_t i = 0; i < cell.size(); ++i, ++k) {
                int step = m.steps[k % m.steps.size()];
                if (b % 8 == 4 || b % 8 == 5) step = -step;  // the answer turns the contour over
                // The phrase's first note stays on its opening degree; each later note moves by
                // its step.
                if (!(b % 2 == 0 && i == 0)) deg += step;
                // Beat one is strong in every meter, and in 4/4 the third beat (sixteenth 8) is
                // strong as well.
                bool strong = pos == 0 || (st.meter == 4 && pos == 8);
                if (deg > hi) deg = hi - (deg - hi);
                if (deg < lo) deg = lo + (lo - deg);
                // Strong beats snap to a chord tone in the direction the line was moving, after
                // the range reflection.
                if (strong) deg = nearestChordTone(deg, c, step);
                bool last = b + 1 == bars && i + 1 == cell.size();
                if (last) {
                    // Cadence on the tonic (or, in a loop's middle section, the fifth).
                    int t = floorDiv(deg + 3, 7) * 7;
                    deg = std::clamp(t, 0, 7);
                }
                // Staccato caps notes at two sixteenths; otherwise the last note of a phrase's
                // second bar is cut to three quarters to leave a gap, and the rest sound 95
                // percent of their length.
                int len = cell[i] * six;
                int dur = len;
                if (st.staccato)
                    dur = std::min(len, six * 2);
                else if (i + 1 == cell.size() && b % 2 == 1 && !last)
                    dur = len * 3 / 4;  // breathe
                else
                    dur = len * 95 / 100;
                // Base 86, +10 on the downbeat, -8 off the eighth-note grid, +4 after the theme's
                // first hearing, -12 when quiet: a downbeat on a first hearing is 96, a sixteenth
                // at pos 2 is 78.
                int vel = 86 + (pos == 0 ? 10 : 0) - (pos % 4 != 0 ? 8 : 0) +
                          (occurrence > 0 ? 4 : 0) - (quiet ? 12 : 0);
                put(voice, t0 + b * bar + pos * six, dur, key.pitch(deg, c == 4) + shift, vel);
                // The brass band's second voice plays two steps below the tune, snapped downward
                // to a chord tone: melody degree 3 over chord 0 gives 1, which moves down to 0.
                if (harmony != nullptr && !quiet)
                    put(harmony, t0 + b * bar + pos * six, dur,
                        key.pitch(nearestChordTone(deg - 2, c, -1), c == 4), vel - 14);
                pos += cell[i];
            }
        }
    }

    // ---- Counter-line: guide tones in long notes, moving by the smallest step ----
    void counterLine(int t0, const std::vector<int>& prog) {
        // The previous pitch starts at the key's third an octave below the melody's register, so
        // the first counter note moves to the nearest chord tone from there.
        int prev = key.pitch(2) - 12;
        const int bars = static_cast<int>(prog.size());
        // The chamber cello plays on every beat and ignores the voice-leading search below.
        if (st.layout == Layout::Chamber) {
            // The cello walks: a chord tone on every beat, root on the downbeat.
            for (int b = 0; b < bars; ++b) {
                int c = prog[static_cast<size_t>(b)];
                const int shape[4] = {0, 2, 4, 2};
                for (int i = 0; i < st.meter; ++i) {
                    // Root, third, fifth, third of the chord an octave down, folded into root-17
                    // .. root-3; in 3/4 only the first three shapes are used. Each note lasts 85
                    // percent of a quarter.
                    int p = key.pitch(c + shape[i % 4] - 7, c == 4);
                    while (p > key.root - 3) p -= 12;
                    while (p < key.root - 17) p += 12;
                    put(counter, t0 + b * bar + i * six * 4, six * 4 * 85 / 100, p, i == 0 ? 78 : 64);
                }
            }
            return;
        }
        for (int b = 0; b < bars; ++b) {
            int c = prog[static_cast<size_t>(b)];
            // Two half-bar notes in 4/4, one whole-bar note in 3/4.
            int halves = st.meter == 4 ? 2 : 1;
            for (int h = 0; h < halves; ++h) {
                // Among the chord's tones in root-14 .. root+4 it takes the one closest to the
                // previous note; 99 exceeds any distance in that 18-semitone range, and if none
                // fits, prev is repeated.
                int best = prev, bestDist = 99;
                for (int d : triad(c)) {
                    for (int o = -2; o <= 1; ++o) {
                        int p = key.pitch(d + 7 * o, c == 4);
                        if (p < key.root - 14 || p > key.root + 4) continue;
                        // The extra 3 on a bar's second half discourages holding the same pitch
                        // through the whole bar when another chord tone is nearly as close.
                        int dist = std::abs(p - prev) + (p == prev && h == 1 ? 3 : 0);
                        if (dist < bestDist) {
                            bestDist = dist;
                            best = p;
                        }
                    }
                }
                // With bar 1920 in 4/4, each half is 960 ticks and sounds 921.
                int len = bar / halves;
                put(counter, t0 + b * bar + h * len, len * 96 / 100, best, 70);
                prev = best;
            }
        }
    }

    // ---- Accompaniment, pad, bass ----
    void accompany(int t0, const std::vector<int>& prog) {
        // Both registers depend only on the key's pitch class: centre ends up in 55..66 and
        // bassRoot in 32..43, whatever the melody's shift.
        int centre = 60 + keyPc();
        if (centre > 66) centre -= 12;
        int bassRoot = 36 + keyPc();
        if (bassRoot > 43) bassRoot -= 12;
        int beat = six * 4;
        const int bars = static_cast<int>(prog.size());
        if (drone != nullptr) {
            // The pedal: tonic and fifth held through the whole section.
            int low = bassRoot + 12;
            // The pedal spans the whole section less one sixteenth, so consecutive sections
            // re-strike it rather than overlapping.
            put(drone, t0, bars * bar - six, low, 60);
            put(drone, t0, bars * bar - six, low + 7, 52);
        }
        for (int b = 0; b < bars; ++b) {
            int c = prog[static_cast<size_t>(b)];
            int t = t0 + b * bar;
            std::vector<int> ch = voicing(key, c, centre, true);
            // The chord root's semitone distance above the tonic, added to bassRoot and folded
            // down when it would climb more than a fifth: in C major with bassRoot 36, chord 4
            // gives 43 and chord 5 gives 45, folded to 33.
            int broot = bassRoot + ((key.pitch(c) - key.root) % 12 + 12) % 12;
            if (broot > bassRoot + 7) broot -= 12;
            int bfifth = broot + 7;
            // The pad holds each voicing for 98 percent of the bar.
            if (pad != nullptr)
                for (int p : ch) put(pad, t, bar * 98 / 100, p, 58);
            switch (st.feel) {
                case Feel::Arp: {
                    // Indexes 0..2 pick voicing notes; 3 is the lowest note an octave up, so the
                    // line rises and falls across a bar.
                    static const int kPattern[] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1};
                    // Density 2 arpeggiates in sixteenths, anything less in eighths: 16 or 8 notes
                    // per 4/4 bar.
                    int step = st.density >= 2 ? six : six * 2;
                    int count = bar / step;
                    for (int i = 0; i < count; ++i) {
                        int idx = kPattern[i % 12];
                        // The modulo covers voicings that lost a duplicate and hold fewer than
                        // three notes.
                        int p = idx < 3 ? ch[static_cast<size_t>(idx) % ch.size()] : ch[0] + 12;
                        put(accomp, t + i * step, i + 1 < count ? step * 2 : step, p,
                            i == 0 ? 70 : 58);  // ring on, within the bar
                    }
                    put(bass, t, bar * 95 / 100, broot, 92);
                    break;
                }
                case Feel::Pad:
                    // Without a pad part the accompaniment holds the chord itself; with one it
                    // adds only the top note an octave up on beats one and three.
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
                    // March bass: root on beat one, fifth on beat three, dropped an octave unless
                    // that would go below 28.
                    put(bass, t, beat * 90 / 100, broot, 96);
                    put(bass, t + 2 * beat, beat * 90 / 100,
                        bfifth - 12 >= 28 ? bfifth - 12 : bfifth, 88);
                    for (int i : {1, 3})
                        for (int p : ch) put(accomp, t + i * beat, beat / 2, p, 64);
                    break;
                case Feel::Drive: {
                    // An eighth-note bass pulse, every fourth eighth an octave up, accenting the
                    // even ones.
                    for (int i = 0; i < bar / (six * 2); ++i) {
                        int p = (i % 4 == 3) ? broot + 12 : broot;
                        put(bass, t + i * six * 2, six * 2 * 85 / 100, p, i % 2 == 0 ? 100 : 84);
                    }
                    // Three dotted-eighth stabs at sixteenths 0, 6 and 12 on the voicing's lowest
                    // note, its fifth and its octave.
                    const int stabs[] = {0, 6, 12};
                    for (int s : stabs)
                        for (int p : {ch[0], ch[0] + 7, ch[0] + 12})
                            put(accomp, t + s * six, six * 3, p, 72);
                    break;
                }
                case Feel::Bounce:
                    put(bass, t, beat / 2, broot, 96);
                    put(bass, t + 2 * beat, beat / 2, bfifth, 88);
                    // In 4/4 a pickup a whole tone above the root falls on the second half of beat
                    // four.
                    if (st.meter == 4) put(bass, t + 3 * beat + beat / 2, beat / 2, broot + 2, 72);
                    for (int i = 0; i < st.meter; ++i)
                        for (int p : ch) put(accomp, t + i * beat + beat / 2, six, p, 60);
                    break;
                case Feel::Ostinato: {
                    // The ostinato starts an octave below the voicing unless that would fall below
                    // 43.
                    int low = ch[0] - 12 < 43 ? ch[0] : ch[0] - 12;
                    const int shape[8] = {0, 7, 12, 7, 3, 7, 12, 15};
                    int third = key.pitch(c + 2, c == 4) - key.pitch(c);
                    for (int i = 0; i < bar / (six * 2); ++i) {
                        int off = shape[i % 8];
                        // Offsets 3 and 15 become the chord's own third: over a major triad the
                        // third is 4, so they turn into 4 and 16.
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
                        // Lengths run 3, 3, 2, 3, 3, 2 sixteenths, 16 in all, filling a 4/4 bar.
                        int len = (i % 3 == 2 ? 2 : 3) * six;
                        bool accent = i % 3 == 0;
                        // On odd bars the last push jumps an octave up.
                        int low = b % 2 == 1 && i == 5 ? broot + 12 : broot;
                        put(bass, t + hits[i] * six, len * 85 / 100, low, accent ? 106 : 90);
                        for (int p : {broot + 12, broot + 19, broot + 24})
                            put(accomp, t + hits[i] * six, len * 80 / 100, p, accent ? 80 : 66);
                    }
                    break;
                }
                case Feel::Gallop:
                    // Per beat an eighth and two sixteenths; on odd beats the third hit is an
                    // octave up.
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
        // One character per sixteenth, read until the bar or the string ends; 'x' plays at vel and
        // any other non-dot character at 60 percent, so vel 70 gives 42.
        int steps = bar / six;
        for (int i = 0; i < steps && pattern[i] != '\0'; ++i) {
            if (pattern[i] == '.') continue;
            put(drums, t + i * six, six, key, pattern[i] == 'x' ? vel : vel * 6 / 10);
        }
    }

    void drumSection(int t0, int bars, int occurrence, bool quiet) {
        if (drums == nullptr) return;
        // A quiet section plays drums only in its last two bars.
        for (int b = quiet ? bars - 2 : 0; b < bars; ++b) {
            int t = t0 + b * bar;
            // The last bar of a section takes the fill variant of patterns that have one.
            bool fill = b + 1 == bars;
            bool three = st.meter == 3;
            switch (st.beat) {
                case Beat::None:
                    break;
                case Beat::Soft:
                    // 3/4 strings are 12 characters, so they fill exactly one bar of that meter.
                    drumBar(t, three ? "x..........." : "x.......o.......", 36, 70);
                    drumBar(t, three ? "o...o...o..." : "o.o.o.o.o.o.o.o.", 42, 50);
                    if (occurrence > 0)
                        drumBar(t, three ? "........x..." : "....o.......o...", 37, 50);
                    break;
                case Beat::Waltz:
                    // These strings are 12 long; in 4/4 the last four sixteenths would stay empty.
                    drumBar(t, "x...........", 35, 72);
                    drumBar(t, "....o...o...", 42, 55);
                    if (b % 4 == 3) drumBar(t, "..........o.", 54, 50);
                    break;
                case Beat::Pop:
                    // 16-step patterns in a 3/4 bar are cut after the first 12 characters by
                    // drumBar's step limit.
                    drumBar(t, "x.....o.x.......", 36, 92);
                    drumBar(t, fill ? "....x.......x.oo" : "....x.......x...", 38, 84);
                    drumBar(t, "x.x.x.x.x.x.x.x.", 42, 64);
                    // A one-character pattern plays a single hit on the downbeat, here only in a
                    // section's first bar.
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

    // One section from bar `startBar`; `tacet` leaves the tune out (an introduction);
    // `keyShift` moves the section's key (a march's trio).
    void section(int startBar, int index, const std::vector<int>& prog, const Motif& m,
                 int occurrence, bool quiet, bool tacet, int keyShift, Rng& rng) {
        // Tick of the section's first bar; bar numbers accumulate in composeLoop.
        int t0 = startBar * bar;
        const int bars = static_cast<int>(prog.size());
        // The shift must stay in place for the melody, counter and accompaniment alike and be
        // undone at the end, or every later section would stay in the trio's key.
        key.root += keyShift;
        if (!tacet) melody(t0, prog, m, occurrence, quiet, rng);
        // The counter joins from a theme's second hearing, in every odd-numbered section, or
        // always in a chamber layout, and sits out quiet sections, where melody() hands it the
        // tune.
        if (counter != nullptr && !quiet &&
            (occurrence > 0 || index % 2 == 1 || st.layout == Layout::Chamber))
            counterLine(t0, prog);
        accompany(t0, prog);
        drumSection(t0, bars, occurrence, quiet);
        key.root -= keyShift;
    }

    // The last call on a Builder: replacing song.parts leaves the part pointers pointing at
    // released storage.
    Song finish(int bars) {
        song.bars = bars;
        // A loop ends exactly on its last bar line so the repeat is seamless; other songs get one
        // quarter note of extra tail.
        song.endTick = bars * bar + (song.loop ? 0 : kPpq);
        std::vector<Part> kept;
        // Parts that received no notes, such as a counter that never entered, are dropped from the
        // written song.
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
// Length target for the OGG table, four seconds shorter than the MIDI table's.
constexpr int kRenderedLoopSeconds = 60;

// The style's plan cut (or cycled) to the number of 8-bar sections that fill a loop of
// at least kLoopSeconds at this tempo.
std::string planFor(const Style& st, int bpm, int seconds) {
    // A section is eight bars, so its ticks are 8 × meter × kPpq; the wanted length is seconds
    // converted to ticks at this tempo. At 64 s, 120 bpm, 4/4: 61440 wanted over 15360 per section
    // gives 4 sections.
    int sectionTicks = 8 * st.meter * kPpq;
    int wanted = seconds * bpm * kPpq / 60;
    // Rounded up, with at least two sections.
    int n = std::max(2, (wanted + sectionTicks - 1) / sectionTicks);
    std::string plan = st.plan, out;
    for (int i = 0; i < n; ++i) out += plan[static_cast<size_t>(i) % plan.size()];
    return out;
}

// A section of a loop: its chords (one per bar), which theme's motif it sings, and how.
struct Sec {
    // One chord per bar; its length sets the section's bar count.
    std::vector<int> prog;
    int theme = 0;
    bool quiet = false;
    bool tacet = false;
    int keyShift = 0;
};

// Copies n chords from a raw progression row.
std::vector<int> progOf(const int* p, int n) {
    return std::vector<int>(p, p + n);
}

// The sections of a loop of at least `seconds` in the style's form.
std::vector<Sec> layOut(const Style& st, int bpm, int seconds, const char* form,
                        const std::vector<std::vector<int>>& progs) {
    std::vector<Sec> out;
    // Bars needed for the length, rounded up and at least 16: 64 s at 96 bpm in 3/4 needs (6144 +
    // 179) / 180 = 35 bars.
    const int wantedBars = std::max(16, (seconds * bpm + st.meter * 60 - 1) / (st.meter * 60));
    int bars = 0;
    auto push = [&](Sec s) {
        bars += static_cast<int>(s.prog.size());
        out.push_back(std::move(s));
    };
    // A plan letter becomes a section: lowercase means quiet, A..C pick the theme, and anything
    // past C falls to theme C after the clamp; it takes the first len chords of that theme's
    // progression.
    auto letterSec = [&](char f, int len) {
        Sec s;
        s.quiet = f >= 'a' && f <= 'z';
        const char letter = s.quiet ? static_cast<char>(f - 'a' + 'A') : f;
        s.theme = std::clamp(letter - 'A', 0, 2);
        s.prog = std::vector<int>(progs[static_cast<size_t>(s.theme)].begin(),
                                  progs[static_cast<size_t>(s.theme)].begin() + len);
        return s;
    };
    switch (st.form) {
        case Form::Rondo: {
            // An explicit form string from the track table overrides the style plan; a rondo's
            // length comes only from the plan, not from wantedBars.
            std::string plan = *form != '\0' ? std::string(form) : planFor(st, bpm, seconds);
            for (char f : plan) push(letterSec(f, 8));
            break;
        }
        case Form::Ballad: {
            // Two bars of accompaniment alone, then verse (quiet) and refrain in turn.
            Sec intro;
            // Two bars: theme A's opening chord, then the dominant.
            intro.prog = {progs[0][0], 4};
            intro.tacet = true;
            push(intro);
            // Verse and refrain alternate until the bar target is met; the verse is quiet only the
            // first time round the cycle.
            const char* cycle = "aBAB";
            int i = 0;
            while (bars < wantedBars) push(letterSec(cycle[i++ % 4], 8));
            break;
        }
        case Form::Ground: {
            // The ground is theme A's first three chords and the dominant; the first
            // time it plays alone, then variations light, busy and light again.
            std::vector<int> ground = {progs[0][0], progs[0][1], progs[0][2], 4};
            // The four variations use themes A, B, C, B, whose motifs were made with densities 0,
            // 1, 2, 1.
            const int themeOf[] = {0, 1, 2, 1};
            // Runs until the bar target is met and then on to a whole number of four-variation
            // rounds.
            for (int i = 0; bars < wantedBars || i % 4 != 0; ++i) {
                Sec s;
                s.prog = ground;
                s.tacet = i == 0;
                s.theme = themeOf[i % 4];
                // The fifth ground of each eight is quiet, handing the tune to the counter.
                s.quiet = i % 8 == 4;
                push(s);
            }
            break;
        }
        case Form::Drone: {
            // Six bars on the tonic, leaning on the step below (or above, in Phrygian)
            // in the third and fifth bars; the call, then the answer in the other voice.
            const int lean = st.mode == Mode::Phrygian ? 1 : 6;
            // Sections come in call-and-answer pairs, so the loop never ends on an unanswered
            // call.
            for (int i = 0; bars < wantedBars || i % 2 != 0; ++i) {
                Sec s;
                s.prog = {0, 0, lean, 0, lean, 0};
                // Each pair switches motif between themes A and B; the answer of a pair is quiet,
                // so the counter voice sings it.
                s.theme = (i / 2) % 2;
                s.quiet = i % 2 == 1;
                push(s);
            }
            break;
        }
        case Form::March: {
            // Introduction on the tonic and dominant, strains A and B twice each, and
            // the trio (theme C) in the subdominant, softer the first time.
            Sec intro;
            // Tonic then dominant, without the tune.
            intro.prog = {0, 4};
            intro.tacet = true;
            push(intro);
            // The march has a fixed length of 2 + 32 + 16 = 50 bars whatever the wanted seconds.
            for (char f : std::string("AABB")) push(letterSec(f, 8));
            for (int k = 0; k < 2; ++k) {
                Sec trio = letterSec(k == 0 ? 'c' : 'C', 8);
                // Five semitones up puts the trio in the subdominant; section() applies and
                // removes the shift.
                trio.keyShift = 5;
                push(trio);
            }
            break;
        }
        case Form::Blues: {
            // A twelve-bar chord pattern replaces the theme's chords; letterSec still chooses the
            // motif and quietness.
            const std::vector<int> twelve = {0, 0, 0, 0, 3, 3, 0, 0, 4, 3, 0, 4};
            const char* cycle = "ABaB";
            int i = 0;
            while (bars < wantedBars) {
                Sec s = letterSec(cycle[i++ % 4], 8);
                s.prog = twelve;
                push(s);
            }
            break;
        }
    }
    return out;
}

Song composeLoop(const char* title, const Style& st, int keyPc, const char* form, uint32_t seed,
                 int bpm, int seconds) {
    // A table bpm of 0 falls back to the style's tempo.
    if (bpm <= 0) bpm = st.bpm;
    Builder b(title, st, keyPc, bpm, true);
    // The main rng is used only to pick the three themes; each section then gets its own rng.
    Rng rng(seed);
    struct Theme {
        const int* prog;
        Motif motif;
        int seen = 0;
    };
    Theme themes[3];
    std::vector<std::vector<int>> progs;
    // Three themes are always made in the same order, even when the form uses fewer, so every draw
    // and thus every song stays the same from run to run.
    for (int i = 0; i < 3; ++i) {
        Theme& t = themes[i];
        t.prog = pickProgression(st.harmony, rng);
        // In the ground form theme i gets density i, so the variations differ in how busy the tune
        // is.
        if (st.form == Form::Ground) {
            // Variations differ in how busy the tune is.
            Style dense = st;
            dense.density = i;
            t.motif = makeMotif(dense, rng);
        } else {
            t.motif = makeMotif(st, rng);
        }
        progs.push_back(progOf(t.prog, 8));
    }
    std::vector<Sec> secs = layOut(st, bpm, seconds, form, progs);
    int bar = 0, n = 0;
    for (const Sec& s : secs) {
        Theme& th = themes[s.theme];
        const char letter = static_cast<char>('A' + s.theme);
        // The section's rng depends only on the seed, the theme letter and how often the theme has
        // sung: seed 100, theme A, first hearing gives 100 × 131 + 65 × 7 + 0 = 13555.
        Rng sectionRng(seed * 131u + static_cast<uint32_t>(letter) * 7u +
                       static_cast<uint32_t>(th.seen));
        b.section(bar, n, s.prog, th.motif, th.seen, s.quiet, s.tacet, s.keyShift, sectionRng);
        // An introduction without the tune does not count as hearing the theme.
        if (!s.tacet) ++th.seen;
        bar += static_cast<int>(s.prog.size());
        ++n;
    }
    // bar is now the loop's total length in bars.
    return b.finish(bar);
}

// ---- Jingles -----------------------------------------------------------------------------

// A scripted line: scale degree and length in sixteenths; degree 99 is a rest.
struct Step {
    // A scripted melody note: scale degree and length in sixteenths.
    int degree, len;
};

struct JingleDef {
    const char* title;
    Mode mode;
    int bpm;
    int keyPc;
    int lead, harmony, bass;
    std::vector<Step> line;
    // Each chord is voiced in full and a bass note sounds under it for the given sixteenths.
    std::vector<std::pair<int, int>> chords;  // (chord degree, sixteenths)
    bool timpani;
};

// Jingles are written directly, without Builder: a melody, chords, a bass and an optional drum
// flourish, all starting at tick zero.
Song composeJingle(const JingleDef& j) {
    Song s;
    s.title = j.title;
    s.bpm = j.bpm;
    s.beatsPerBar = 4;
    s.loop = false;
    // Roots for pitch classes 0..5 sit at 72..77 and the others an octave lower, 66..71, keeping
    // fanfares in one register.
    Key key{72 + j.keyPc - (j.keyPc > 5 ? 12 : 0), j.mode};
    int six = kPpq / 4;
    Part lead{"melody", 0, j.lead, 104, 64, 50, {}};
    Part harm{"harmony", 1, j.harmony, 80, 80, 50, {}};
    Part bass{"bass", 2, j.bass, 100, 64, 30, {}};
    Part drums{"drums", kDrumChannel, 0, 90, 64, 40, {}};
    int t = 0;
    for (const Step& st : j.line) {
        // Degree 99 advances time without a note; every melody note asks for the leading tone,
        // which only minorish modes change.
        if (st.degree != 99)
            lead.notes.push_back({t, st.len * six * 92 / 100, key.pitch(st.degree, true), 100});
        t += st.len * six;
    }
    int ct = 0;
    for (auto [c, len] : j.chords) {
        // Chords are voiced around an octave below the tune's root.
        for (int p : voicing(key, c, key.root - 12, true))
            harm.notes.push_back({ct, len * six * 95 / 100, p, 84});
        // The bass is the chord root three octaves down, raised an octave when that falls below
        // 34: in C with root 72, chord 0 gives 36.
        bass.notes.push_back(
            {ct, len * six * 95 / 100, key.pitch(c) - 36 + (key.pitch(c) - 36 < 34 ? 12 : 0), 96});
        ct += len * six;
    }
    // The jingle lasts as long as the longer of the melody and the chords.
    int total = std::max(t, ct);
    if (j.timpani) {
        // With timpani on, key 49 sounds once at the start.
        drums.notes.push_back({0, six, 49, 90});
        // Start of the last chord; this relies on chords being non-empty.
        int last = ct - j.chords.back().second * six;
        // A roll in half-sixteenth strokes across the last chord's first eight sixteenths, capped
        // at the jingle's end; velocity climbs from 60 by up to 30 over that span, reaching 88 on
        // the last stroke at 900 ticks.
        for (int r = last; r < last + 8 * six && r<total; r += six / 2> 0 ? six / 2 : 1)
            drums.notes.push_back({r, six / 2, 41, 60 + (r - last) * 30 / (8 * six)});
        // An accent on key 57 lands with the final chord.
        drums.notes.push_back({last, six, 57, 100});
    }
    // Parts with no notes are not written.
    for (Part* p : {&lead, &harm, &bass, &drums})
        if (!p->notes.empty()) s.parts.push_back(*p);
    int bar = six * 16;
    // Bars counted in 4/4, rounded up.
    s.bars = (total + bar - 1) / bar;
    // A quarter note of tail after the last note lets it ring out.
    s.endTick = total + kPpq;
    return s;
}

// Melody and chords both last 32 sixteenths here, so total is 3840 ticks: two bars, endTick 4320.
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
// Degree 99 in the line is a rest of two sixteenths.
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
// No timpani, so there is no drum part; in harmonic minor degree -1 already has its 11 semitones.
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
    // The slot number callers ask for; the tables skip some numbers, such as 31 and 47, and find()
    // returns nullptr for those.
    int slot;
    const char* name;
    // When this is null the jingle field is used instead, and keyPc, form, seed and bpm are not
    // read.
    const Style* style;  // nullptr: a jingle
    const JingleDef* jingle;
    int keyPc;
    // A non-empty string is passed as layOut's form, where only the Rondo form reads it.
    const char* form;  // "": the style's plan, long enough for a full loop
    uint32_t seed;
    // Passed on to composeLoop, which treats 0 as the style's bpm.
    int bpm;  // 0: the style's
};

// Keys as pitch classes: C 0, C# 1, D 2, Eb 3, E 4, F 5, F# 6, G 7, Ab 8, A 9, Bb 10, B 11.
const TrackDef kMidiTracks[] = {
    {0, "World map (under the mist)", &kWorldMist, nullptr, 9, "", 100, 0},
    {1, "World map (clear skies)", &kWorldHope, nullptr, 2, "", 101, 0},
    {2, "The town of Oruneth", &kTown, nullptr, 7, "", 102, 0},
    {3, "Foa's house", &kHome, nullptr, 5, "", 103, 0},
    {4, "Fin's little shop", &kShop, nullptr, 0, "", 104, 0},
    {5, "Royal capital Regalia", &kCapitalMarch, nullptr, 10, "", 105, 0},
    {6, "The lake hamlets", &kLakeHamlets, nullptr, 4, "", 106, 0},
    {7, "Floor clear", nullptr, &kFloorClear, 0, "", 0, 0},
    {8, "A good night's rest", nullptr, &kRestJingle, 0, "", 0, 0},
    {9, "A new companion", nullptr, &kJoined, 0, "", 0, 0},
    {10, "The old mine", &kCave, nullptr, 4, "", 110, 0},
    {11, "Forest of mist", &kForest, nullptr, 2, "", 111, 0},
    {12, "The snowfield", &kSnow, nullptr, 11, "", 112, 0},
    {13, "The ice castle", &kIceCourt, nullptr, 6, "", 113, 0},
    {14, "The ruins", &kRuins, nullptr, 1, "", 114, 0},
    {15, "The demon's shop", &kDemonShop, nullptr, 2, "", 115, 0},
    {16, "Heart of the mist", &kMistHeartDrone, nullptr, 5, "", 116, 0},
    {17, "The great pit Vuve", &kPit, nullptr, 9, "", 117, 0},
    {18, "The great pit, deep floors", &kPitDeep, nullptr, 3, "", 118, 0},
    {19, "The hillside fields", &kHillside, nullptr, 7, "", 119, 0},
    {20, "Oruneth plains", &kField, nullptr, 5, "", 120, 0},
    {21, "Mine depths", &kCave, nullptr, 0, "", 121, 72},
    {22, "Deep in the forest", &kForest, nullptr, 7, "", 122, 80},
    {23, "The north road", &kSnow, nullptr, 4, "", 123, 100},
    {24, "Inside the royal castle", &kCapital, nullptr, 2, "", 124, 92},
    {25, "Marveln's store", &kShop, nullptr, 9, "", 125, 126},
    {26, "Training grounds", &kField, nullptr, 10, "", 126, 140},
    {27, "At the rim of the pit", &kTension, nullptr, 8, "", 127, 72},
    {28, "The grotto on the pass", &kGrotto, nullptr, 2, "", 128, 0},
    {29, "The pass hamlets", &kPassHamlets, nullptr, 9, "", 129, 0},
    {30, "Battle on the plains", &kBattle, nullptr, 9, "", 130, 152},
    {32, "Battle in the mine", &kBattleRiff, nullptr, 4, "", 132, 148},
    {33, "Battle in the forest", &kBattleTribal, nullptr, 2, "", 133, 140},
    {34, "Battle on the snowfield", &kBattleStrings, nullptr, 11, "", 134, 168},
    {35, "Battle in the ruins", &kBattleSynth, nullptr, 1, "", 135, 160},
    {36, "Battle in the great pit", &kBattleRiff, nullptr, 5, "", 136, 164},
    {37, "Battle in the mist", &kBattleTribal, nullptr, 7, "", 137, 132},
    {38, "Skirmish at the capital", &kBattleBrass, nullptr, 10, "", 138, 132},
    {39, "Norde, town in the snow", &kNorde, nullptr, 3, "", 139, 0},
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
    {65, "Under the lake", &kLakeCave, nullptr, 1, "", 165, 0},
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
    {77, "The bottom of Vuve", &kPitBottom, nullptr, 1, "", 177, 0},
    {78, "A quiet morning", &kTown, nullptr, 2, "", 178, 96},
    {79, "The woodland hamlets", &kWoodHamlets, nullptr, 9, "", 179, 0},
    {80, "The bandits' den", &kBandits, nullptr, 7, "", 180, 0},
    {81, "Setting out", &kField, nullptr, 0, "", 181, 120},
    {82, "The truth of the mist", &kTension, nullptr, 11, "", 182, 84},
    {83, "Clear skies over Oruneth", &kCredits, nullptr, 5, "", 183, 100},
    {84, "The mist cave", &kMistCave, nullptr, 7, "", 184, 0},
    {87, "The king's highway", &kHighway, nullptr, 6, "", 187, 0},
    {88, "Sparring", &kBattleWaltz, nullptr, 3, "", 188, 176},
};

// Loops for the rendered OGG table, composed to kRenderedLoopSeconds; the slot numbers are
// separate from the MIDI table's.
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

// Linear search by slot, returning the first matching row or nullptr; the array size comes from
// the template parameter.
template <size_t N>
const TrackDef* find(const TrackDef (&table)[N], int n) {
    for (const TrackDef& t : table)
        if (t.slot == n) return &t;
    return nullptr;
}

// An unknown slot yields an empty default Song with no parts; a jingle ignores loopSeconds.
Song compose(const TrackDef* t, int loopSeconds) {
    if (t == nullptr) return Song{};
    if (t->jingle != nullptr) return composeJingle(*t->jingle);
    return composeLoop(t->name, *t->style, t->keyPc, t->form, t->seed, t->bpm, loopSeconds);
}

}  // namespace

// A sorted list of General MIDI program numbers, built once on first call and returned by
// reference.
const std::vector<int>& freepatsPrograms() {
    static const std::vector<int> kPrograms = {
        0,  1,  2,  4,  5,  6,  7,  8,  9,  13, 14,  15,  16,  19,  21,  23,  24,  25,
        26, 27, 28, 29, 30, 32, 33, 34, 35, 36, 37,  38,  40,  42,  44,  45,  46,  47,
        48, 53, 56, 57, 58, 59, 60, 61, 64, 65, 66,  67,  68,  69,  70,  71,  72,  73,
        74, 75, 76, 79, 80, 84, 88, 94, 95, 98, 101, 102, 104, 114, 115, 120, 122, 125};
    return kPrograms;
}

const std::vector<int>& freepatsDrumKeys() {
    // Keys 25..27, 31..82 and 84, 56 in all, filled once on first call by the immediately invoked
    // lambda.
    static const std::vector<int> kKeys = [] {
        std::vector<int> k = {25, 26, 27};
        for (int n = 31; n <= 82; ++n) k.push_back(n);
        k.push_back(84);
        return k;
    }();
    return kKeys;
}

// MIDI loops are composed to at least kLoopSeconds.
Song composeMidiTrack(int n) {
    return compose(find(kMidiTracks, n), kLoopSeconds);
}
// OGG loops are composed to at least kRenderedLoopSeconds.
Song composeOggTrack(int n) {
    return compose(find(kOggTracks, n), kRenderedLoopSeconds);
}

// nullptr for a slot with no row in the table.
const char* midiTrackName(int n) {
    const TrackDef* t = find(kMidiTracks, n);
    return t != nullptr ? t->name : nullptr;
}
const char* oggTrackName(int n) {
    const TrackDef* t = find(kOggTracks, n);
    return t != nullptr ? t->name : nullptr;
}

}  // namespace audio
