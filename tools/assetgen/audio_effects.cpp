// The game's sound effects: one designed recipe per filled slot. The table at the end
// maps each slot to a short name and its recipe; the recipes are built from a handful
// of families (interface blips and chimes, impacts, elements, creatures, places).
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "tools/assetgen/audio_synth.h"

namespace audio {

namespace {

constexpr int R = kSeRate;

float hz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

Buffer silence(float dur) {
    return Buffer(static_cast<size_t>(samplesFor(dur, R)), 0.0f);
}

// ---- Building blocks -------------------------------------------------------------

// A short enveloped note.
Buffer note(float midi, float dur, Wave w, float decayFrac = 0.5f, float sustain = 0.4f) {
    return tone(R, dur, w, hz(midi), hz(midi), Adsr{0.003f, dur * decayFrac, sustain, dur * 0.35f});
}

// A run of notes `step` seconds apart.
Buffer notes(std::initializer_list<float> midis, float step, float len, Wave w, float g = 1.0f) {
    Buffer out;
    float t = 0.0f;
    for (float m : midis) {
        mixInto(out, note(m, len, w), R, t, g);
        t += step;
    }
    return out;
}

// A struck bell: FM body with an inharmonic partial.
Buffer bell(float f, float dur, float bright = 1.0f) {
    Buffer b = fmTone(R, dur, f, 3.5f, 2.2f * bright, dur * 0.25f, dur * 0.35f);
    Buffer p = fmTone(R, dur, f * 2.76f, 1.0f, 0.0f, 1.0f, dur * 0.15f);
    mixInto(b, p, R, 0.0f, 0.35f);
    return b;
}

Buffer chime(std::initializer_list<float> midis, float step, float dur, float bright = 1.0f) {
    Buffer out;
    float t = 0.0f;
    for (float m : midis) {
        mixInto(out, bell(hz(m), dur, bright), R, t, 0.6f);
        t += step;
    }
    return out;
}

// Wooden mallet: a sine with a fast fourth partial (marimba-like).
Buffer mallet(float midi, float dur) {
    Buffer b = fmTone(R, dur, hz(midi), 4.0f, 1.2f, 0.03f, dur * 0.3f, 0.001f);
    return b;
}

// Filtered noise burst.
Buffer burst(float dur, float f0, float f1, float q, float tau, uint32_t seed, bool band = true) {
    Buffer n = noise(R, dur, seed);
    if (band)
        bandSweep(n, R, f0, f1, q);
    else
        lowSweep(n, R, f0, f1, q);
    expDecay(n, R, tau);
    fadeIn(n, R, 0.002f);
    return n;
}

// Swelling-then-fading band of noise: the air moving.
Buffer whoosh(float dur, float f0, float f1, float q, uint32_t seed) {
    Buffer n = noise(R, dur, seed);
    bandSweep(n, R, f0, f1, q);
    shape(n, R, Adsr{dur * 0.45f, dur * 0.2f, 0.5f, dur * 0.35f}, dur * 0.65f);
    return n;
}

// Low body of an impact: a sine falling in pitch.
Buffer thump(float f0, float f1, float dur) {
    return tone(R, dur, Wave::Sine, f0, f1, Adsr{0.001f, dur * 0.3f, 0.3f, dur * 0.6f});
}

Buffer click(float f, uint32_t seed) {
    return burst(0.012f, f, f, 1.5f, 0.003f, seed);
}

// Metallic ring: two inharmonic FM partials.
Buffer metal(float f, float dur, float g = 1.0f) {
    Buffer a = fmTone(R, dur, f, 1.414f, 3.0f, dur * 0.2f, dur * 0.3f, 0.001f);
    Buffer b = fmTone(R, dur, f * 2.71f, 1.13f, 1.5f, dur * 0.1f, dur * 0.18f, 0.001f);
    mixInto(a, b, R, 0.0f, 0.5f);
    gain(a, g);
    return a;
}

// Small upward chirps of bubbles at seeded times.
Buffer bubbles(float dur, int count, float lo, float hi, uint32_t seed) {
    Rng rng(seed);
    Buffer out = silence(dur);
    for (int i = 0; i < count; ++i) {
        float f = lo + (hi - lo) * rng.uni();
        float len = 0.025f + 0.03f * rng.uni();
        Buffer b =
            tone(R, len, Wave::Sine, f, f * 2.2f, Adsr{0.002f, len * 0.5f, 0.4f, len * 0.4f});
        mixInto(out, b, R, rng.uni() * (dur - len), 0.5f + 0.5f * rng.uni());
    }
    return out;
}

// Sparse high sine glints: sparkle, ice, light.
Buffer glints(float dur, int count, float lo, float hi, float len, uint32_t seed,
              bool rising = false) {
    Rng rng(seed);
    Buffer out = silence(dur + len);
    for (int i = 0; i < count; ++i) {
        float at =
            rising ? dur * static_cast<float>(i) / static_cast<float>(count) : rng.uni() * dur;
        float span = rising ? static_cast<float>(i) / static_cast<float>(count) : rng.uni();
        float f = lo + (hi - lo) * span;
        Buffer g = fmTone(R, len, f, 2.0f + rng.uni(), 0.6f, len * 0.3f, len * 0.3f, 0.002f);
        mixInto(out, g, R, at, 0.35f + 0.3f * rng.uni());
    }
    return out;
}

// Crackle: short high clicks at seeded times over a soft bed.
Buffer crackle(float dur, int count, uint32_t seed) {
    Rng rng(seed);
    Buffer out = silence(dur);
    for (int i = 0; i < count; ++i) {
        Buffer c = burst(0.008f + 0.01f * rng.uni(), 2500.0f + 4000.0f * rng.uni(), 1500.0f, 1.2f,
                         0.003f, seed * 31u + static_cast<uint32_t>(i), true);
        mixInto(out, c, R, rng.uni() * (dur - 0.02f), 0.4f + 0.6f * rng.uni());
    }
    return out;
}

// Noise through a band whose centre wanders with a slow LFO (wind).
Buffer wind(float dur, float centre, float depth, float lfo, float q, uint32_t seed) {
    Buffer n = noise(R, dur, seed);
    Svf f;
    for (size_t i = 0; i < n.size(); ++i) {
        float t = static_cast<float>(i) / R;
        float c = centre * (1.0f + depth * std::sin(kTwoPi * lfo * t) +
                            0.3f * depth * std::sin(kTwoPi * lfo * 2.3f * t + 1.0f));
        f.run(n[i], c, q, R);
        n[i] = f.band;
    }
    shape(n, R, Adsr{dur * 0.35f, dur * 0.2f, 0.7f, dur * 0.35f}, dur * 0.65f);
    return n;
}

// Deep rumble: low-passed noise with a wobbling sub tone.
Buffer rumble(float dur, float cutoff, uint32_t seed) {
    Buffer n = noise(R, dur, seed);
    lowSweep(n, R, cutoff, cutoff * 0.6f, 0.8f);
    gain(n, 3.0f);
    Buffer s =
        tone(R, dur, Wave::Sine, 45.0f, 38.0f, Adsr{0.02f, 0.1f, 0.8f, dur * 0.5f}, 3.0f, 0.08f);
    mixInto(n, s, R, 0.0f, 0.5f);
    shape(n, R, Adsr{0.03f, 0.2f, 0.7f, dur * 0.6f}, dur * 0.4f);
    return n;
}

// A creature's voice: saw through a formant band, pitch contour f0 -> f1.
Buffer voice(float f0, float f1, float dur, float vib, float formant, float growl, uint32_t seed) {
    Buffer v = tone(R, dur, Wave::Saw, f0, f1, Adsr{dur * 0.12f, dur * 0.3f, 0.75f, dur * 0.35f},
                    5.5f, vib, seed);
    Buffer n = noise(R, dur, seed + 7);
    shape(n, R, Adsr{dur * 0.1f, dur * 0.3f, 0.6f, dur * 0.35f}, dur * 0.6f);
    if (growl > 0.0f) ringMod(n, R, 30.0f);  // the rasp of a throat
    mixInto(v, n, R, 0.0f, growl);
    Buffer low = v;
    bandSweep(v, R, formant, formant * 0.7f, 1.6f);
    lowSweep(low, R, formant * 0.6f, formant * 0.4f, 0.7f);
    mixInto(v, low, R, 0.0f, 0.6f);
    drive(v, 2.0f);
    return v;
}

// ---- Interface ------------------------------------------------------------------

Buffer uiConfirm() {
    Buffer b = notes({84, 91}, 0.045f, 0.07f, Wave::Square, 0.5f);
    lowSweep(b, R, 5000.0f, 3000.0f);
    return b;
}
Buffer uiCancel() {
    Buffer b = notes({79, 72}, 0.05f, 0.08f, Wave::Square, 0.5f);
    lowSweep(b, R, 3000.0f, 1500.0f);
    return b;
}
Buffer uiPage() {
    Buffer s = whoosh(0.11f, 1800.0f, 4500.0f, 0.9f, 11);
    mixInto(s, click(2500.0f, 12), R, 0.085f, 0.6f);
    return s;
}
Buffer uiSoftTick() {
    Buffer b = tone(R, 0.03f, Wave::Sine, 1900.0f, 1500.0f, Adsr{0.001f, 0.01f, 0.2f, 0.015f});
    mixInto(b, click(4000.0f, 9), R, 0.0f, 0.15f);
    return b;
}
Buffer uiBlip() {
    return note(88, 0.035f, Wave::Pulse25, 0.5f, 0.5f);
}
Buffer uiCountTick() {
    return note(96, 0.018f, Wave::Square, 0.4f, 0.3f);
}
Buffer uiMenuSlide() {
    Buffer b = whoosh(0.12f, 900.0f, 3000.0f, 1.0f, 8);
    mixInto(b, uiSoftTick(), R, 0.06f, 0.5f);
    return b;
}
Buffer uiCommandMenu() {
    Buffer b = tone(R, 0.08f, Wave::Triangle, hz(76), hz(88), Adsr{0.002f, 0.04f, 0.5f, 0.03f});
    mixInto(b, note(88, 0.05f, Wave::Pulse25), R, 0.06f, 0.35f);
    return b;
}
Buffer uiPointAdd() {
    return notes({81, 88}, 0.04f, 0.06f, Wave::Pulse25, 0.6f);
}
Buffer uiPointRemove() {
    return notes({84, 77}, 0.04f, 0.06f, Wave::Pulse25, 0.6f);
}
Buffer uiItemTarget() {
    Buffer b = notes({79, 86}, 0.05f, 0.14f, Wave::Triangle);
    mixInto(b, click(3000.0f, 91), R, 0.0f, 0.3f);
    return b;
}
Buffer uiCamp() {
    Buffer b;
    mixInto(b, mallet(72, 0.35f), R, 0.0f);
    mixInto(b, mallet(79, 0.4f), R, 0.09f);
    reverb(b, R, 0.3f, 0.2f, 0.2f);
    return b;
}
Buffer uiRefuse() {
    Buffer out;
    for (int i = 0; i < 2; ++i) {
        Buffer a = tone(R, 0.12f, Wave::Square, 110.0f, 104.0f, Adsr{0.003f, 0.02f, 0.9f, 0.03f});
        Buffer b = tone(R, 0.12f, Wave::Saw, 117.0f, 111.0f, Adsr{0.003f, 0.02f, 0.9f, 0.03f});
        mixInto(a, b, R, 0.0f, 0.8f);
        lowSweep(a, R, 2000.0f, 1200.0f);
        mixInto(out, a, R, static_cast<float>(i) * 0.15f);
    }
    return out;
}

// ---- Chimes and jingles -----------------------------------------------------------

Buffer titleChime() {
    Buffer b = chime({84, 91, 96}, 0.0f, 1.4f, 1.2f);
    mixInto(b, glints(0.5f, 10, 3000.0f, 6000.0f, 0.3f, 17, true), R, 0.02f, 0.4f);
    reverb(b, R, 0.7f, 0.35f, 0.8f);
    return b;
}
Buffer savedChime() {
    Buffer b = chime({79, 84, 88}, 0.11f, 0.8f);
    reverb(b, R, 0.5f, 0.3f, 0.5f);
    return b;
}
Buffer loadChime() {
    Buffer b = chime({76, 83}, 0.12f, 0.9f, 0.8f);
    Buffer pad = tone(R, 0.6f, Wave::Triangle, hz(64), hz(64), Adsr{0.05f, 0.2f, 0.5f, 0.3f});
    mixInto(b, pad, R, 0.0f, 0.25f);
    reverb(b, R, 0.5f, 0.3f, 0.5f);
    return b;
}
Buffer yesChime(float root) {
    Buffer b = chime({root, root + 7.0f}, 0.07f, 0.6f, 0.9f);
    mixInto(b, notes({root + 12.0f}, 0.0f, 0.12f, Wave::Pulse25), R, 0.07f, 0.2f);
    reverb(b, R, 0.3f, 0.2f, 0.3f);
    return b;
}
Buffer levelUp() {
    Buffer lead = notes({67, 72, 76, 79}, 0.07f, 0.09f, Wave::Square, 0.45f);
    Buffer top =
        tone(R, 0.7f, Wave::Square, hz(84), hz(84), Adsr{0.005f, 0.1f, 0.6f, 0.35f}, 6.0f, 0.006f);
    mixInto(lead, top, R, 0.28f, 0.45f);
    Buffer harm = notes({64, 67, 72, 76}, 0.07f, 0.09f, Wave::Pulse25, 0.25f);
    mixInto(harm, tone(R, 0.7f, Wave::Pulse25, hz(79), hz(79), Adsr{0.005f, 0.1f, 0.6f, 0.35f}), R,
            0.28f, 0.25f);
    mixInto(lead, harm, R, 0.0f);
    Buffer bass = tone(R, 0.9f, Wave::Triangle, hz(48), hz(48), Adsr{0.005f, 0.2f, 0.5f, 0.4f});
    mixInto(lead, bass, R, 0.28f, 0.5f);
    lowSweep(lead, R, 6000.0f, 4000.0f);
    reverb(lead, R, 0.4f, 0.2f, 0.4f);
    return lead;
}
Buffer prizeJingle() {
    Buffer lead = notes({72, 76, 79, 84}, 0.09f, 0.1f, Wave::Square, 0.45f);
    mixInto(lead, notes({79, 84}, 0.18f, 0.2f, Wave::Square, 0.45f), R, 0.4f);
    mixInto(
        lead,
        tone(R, 0.6f, Wave::Square, hz(88), hz(88), Adsr{0.005f, 0.1f, 0.6f, 0.3f}, 6.0f, 0.006f),
        R, 0.76f, 0.45f);
    Buffer bass = notes({48, 55, 48}, 0.36f, 0.3f, Wave::Triangle, 0.6f);
    mixInto(lead, bass, R, 0.0f);
    mixInto(lead, glints(0.4f, 8, 3000.0f, 6000.0f, 0.2f, 47, true), R, 0.76f, 0.3f);
    lowSweep(lead, R, 6000.0f, 4000.0f);
    reverb(lead, R, 0.4f, 0.2f, 0.4f);
    return lead;
}
Buffer itemGet() {
    Buffer b = notes({79, 83, 86, 91}, 0.05f, 0.12f, Wave::Triangle);
    mixInto(b, glints(0.3f, 6, 3500.0f, 6500.0f, 0.15f, 44, true), R, 0.1f, 0.4f);
    reverb(b, R, 0.3f, 0.2f, 0.3f);
    return b;
}
Buffer savePoint() {
    Buffer b;
    for (float m : {60.0f, 67.0f, 72.0f, 76.0f}) {
        Buffer p =
            tone(R, 1.6f, Wave::Sine, hz(m), hz(m), Adsr{0.3f, 0.3f, 0.6f, 0.8f}, 4.0f, 0.004f);
        mixInto(b, p, R, 0.0f, 0.25f);
    }
    mixInto(b, chime({88, 91}, 0.15f, 1.0f, 0.7f), R, 0.25f, 0.8f);
    mixInto(b, glints(1.2f, 14, 2500.0f, 5500.0f, 0.3f, 107), R, 0.1f, 0.3f);
    reverb(b, R, 0.8f, 0.4f, 1.0f);
    return b;
}
Buffer shopBell() {
    Buffer b = bell(hz(93), 0.8f, 0.8f);
    mixInto(b, bell(hz(98), 0.8f, 0.8f), R, 0.1f, 0.8f);
    return b;
}
Buffer townBell() {
    Buffer b = bell(hz(57), 2.5f, 1.3f);
    mixInto(b, bell(hz(69), 2.0f, 0.6f), R, 0.0f, 0.3f);
    reverb(b, R, 0.8f, 0.3f, 1.0f);
    return b;
}
Buffer innRest() {
    Buffer b = chime({72, 76, 79, 76, 72, 67}, 0.22f, 0.9f, 0.5f);
    reverb(b, R, 0.7f, 0.35f, 0.8f);
    return b;
}

// ---- Weapons and impacts -------------------------------------------------------------

Buffer slash(float bright, float len) {
    Buffer b = burst(len, 7000.0f * bright, 1500.0f * bright, 1.8f, len * 0.35f, 2);
    gain(b, 2.0f);
    mixInto(b, metal(2400.0f * bright, len * 1.2f, 0.25f), R, 0.01f);
    return b;
}
Buffer blunt(float weight) {
    Buffer b = thump(170.0f / weight, 50.0f / weight, 0.22f * weight);
    Buffer n = burst(0.09f * weight, 1200.0f, 250.0f, 0.8f, 0.03f * weight, 3, false);
    mixInto(b, n, R, 0.0f, 1.5f);
    drive(b, 2.5f);
    return b;
}
Buffer pierce() {
    Buffer b = whoosh(0.1f, 2500.0f, 5500.0f, 2.0f, 4);
    Buffer t = thump(380.0f, 140.0f, 0.08f);
    mixInto(t, click(3000.0f, 40), R, 0.0f, 0.8f);
    mixInto(b, t, R, 0.09f);
    return b;
}
Buffer magicBolt() {
    Buffer z = tone(R, 0.35f, Wave::Square, 2200.0f, 180.0f, Adsr{0.002f, 0.1f, 0.5f, 0.15f}, 35.0f,
                    0.15f);
    ringMod(z, R, 310.0f);
    lowSweep(z, R, 6000.0f, 800.0f);
    mixInto(z, glints(0.2f, 6, 2500.0f, 5000.0f, 0.12f, 5), R, 0.0f, 0.5f);
    reverb(z, R, 0.3f, 0.2f, 0.2f);
    return z;
}
Buffer heavyHit() {
    Buffer b = thump(110.0f, 32.0f, 0.55f);
    Buffer n = burst(0.35f, 2500.0f, 90.0f, 0.7f, 0.1f, 6, false);
    mixInto(b, n, R, 0.0f, 2.0f);
    mixInto(b, burst(0.05f, 3000.0f, 1500.0f, 1.0f, 0.01f, 60), R, 0.0f, 0.8f);
    drive(b, 3.5f);
    reverb(b, R, 0.4f, 0.1f, 0.3f);
    return b;
}
Buffer hit(float pitch) {
    Buffer b = burst(0.12f, 3500.0f * pitch, 500.0f * pitch, 0.8f, 0.035f, 13, false);
    gain(b, 2.0f);
    mixInto(b, thump(230.0f * pitch, 80.0f * pitch, 0.1f), R, 0.0f, 0.8f);
    drive(b, 2.0f);
    return b;
}
Buffer crit() {
    Buffer b = slash(1.2f, 0.22f);
    mixInto(b, hit(1.0f), R, 0.02f, 0.8f);
    mixInto(b, metal(3300.0f, 0.5f, 0.4f), R, 0.02f);
    return b;
}
Buffer guardClank() {
    Buffer b = metal(900.0f, 0.45f, 0.8f);
    mixInto(b, burst(0.04f, 3000.0f, 2000.0f, 1.0f, 0.01f, 10), R, 0.0f, 0.8f);
    mixInto(b, thump(200.0f, 120.0f, 0.08f), R, 0.0f, 0.5f);
    return b;
}
Buffer miss() {
    return whoosh(0.22f, 600.0f, 2400.0f, 1.4f, 11);
}
Buffer partyHurt() {
    Buffer b = hit(0.7f);
    mixInto(b, tone(R, 0.2f, Wave::Square, 300.0f, 150.0f, Adsr{0.002f, 0.05f, 0.4f, 0.1f}), R,
            0.0f, 0.15f);
    return b;
}
Buffer swordClash() {
    Buffer b = metal(1500.0f, 0.7f);
    mixInto(b, metal(1780.0f, 0.6f, 0.7f), R, 0.006f);
    mixInto(b, burst(0.03f, 5000.0f, 3000.0f, 1.0f, 0.008f, 104), R, 0.0f, 1.0f);
    return b;
}
Buffer bowShot() {
    Buffer s = pluck(R, 0.35f, 160.0f, 0.995f, 105);
    lowSweep(s, R, 2500.0f, 800.0f);
    mixInto(s, whoosh(0.18f, 1500.0f, 4000.0f, 1.5f, 106), R, 0.03f, 0.8f);
    return s;
}
Buffer gunShot() {
    Buffer b = burst(0.05f, 6000.0f, 2000.0f, 0.8f, 0.012f, 107);
    gain(b, 1.5f);
    mixInto(b, thump(160.0f, 40.0f, 0.25f), R, 0.0f, 1.0f);
    drive(b, 3.0f);
    Buffer zing = tone(R, 0.3f, Wave::Sine, 1800.0f, 4200.0f, Adsr{0.002f, 0.1f, 0.3f, 0.15f});
    mixInto(b, zing, R, 0.02f, 0.3f);
    echo(b, R, 0.09f, 0.4f, 0.35f, 3);
    return b;
}
Buffer explosion(float size) {
    Buffer b = noise(R, 1.4f * size, 103);
    lowSweep(b, R, 5000.0f, 120.0f, 0.8f);
    expDecay(b, R, 0.35f * size);
    gain(b, 2.5f);
    mixInto(b, thump(80.0f, 28.0f, 0.9f * size), R, 0.0f, 1.2f);
    drive(b, 3.0f);
    reverb(b, R, 0.6f, 0.12f, 0.6f);
    return b;
}
Buffer flurry() {
    Buffer out;
    for (int i = 0; i < 4; ++i)
        mixInto(out, slash(0.8f + 0.15f * static_cast<float>(i), 0.12f), R,
                0.09f * static_cast<float>(i));
    mixInto(out, hit(1.0f), R, 0.36f, 0.8f);
    return out;
}
Buffer punch() {
    Buffer b = whoosh(0.07f, 800.0f, 2000.0f, 1.0f, 128);
    mixInto(b, hit(0.9f), R, 0.06f);
    return b;
}
Buffer spear() {
    Buffer b = whoosh(0.12f, 1200.0f, 3500.0f, 1.8f, 129);
    mixInto(b, thump(300.0f, 110.0f, 0.1f), R, 0.1f);
    mixInto(b, burst(0.05f, 4000.0f, 2500.0f, 1.5f, 0.01f, 130), R, 0.1f, 0.8f);
    return b;
}
Buffer axeChop() {
    Buffer b = whoosh(0.15f, 500.0f, 1800.0f, 1.2f, 131);
    Buffer c = blunt(1.2f);
    mixInto(c, burst(0.06f, 2500.0f, 1200.0f, 1.0f, 0.02f, 132), R, 0.0f, 1.0f);
    mixInto(b, c, R, 0.13f);
    return b;
}
Buffer counter() {
    Buffer b = swordClash();
    mixInto(b, slash(1.1f, 0.18f), R, 0.12f, 0.9f);
    return b;
}
Buffer bite() {
    Buffer out;
    for (int i = 0; i < 2; ++i) {
        Buffer c =
            burst(0.07f, 2500.0f, 800.0f, 1.0f, 0.02f, 117u + static_cast<uint32_t>(i), false);
        gain(c, 2.0f);
        mixInto(c, thump(260.0f, 120.0f, 0.06f), R, 0.0f, 0.6f);
        mixInto(out, c, R, 0.08f * static_cast<float>(i));
    }
    drive(out, 2.0f);
    return out;
}
Buffer claw() {
    Buffer out;
    for (int i = 0; i < 3; ++i)
        mixInto(out, burst(0.09f, 6500.0f, 2500.0f, 2.5f, 0.03f, 118u + static_cast<uint32_t>(i)),
                R, 0.035f * static_cast<float>(i), 1.0f - 0.2f * static_cast<float>(i));
    return out;
}
Buffer tailWhip() {
    Buffer b = whoosh(0.25f, 400.0f, 1600.0f, 1.0f, 119);
    Buffer c = burst(0.03f, 5000.0f, 3000.0f, 0.8f, 0.008f, 120);
    gain(c, 1.5f);
    mixInto(b, c, R, 0.22f);
    return b;
}

// ---- Elements ------------------------------------------------------------------------

Buffer fire(float size) {
    float dur = 0.8f + 0.7f * size;
    Buffer bed = noise(R, dur, 71);
    lowSweep(bed, R, 900.0f + 800.0f * size, 500.0f, 0.8f);
    shape(bed, R, Adsr{0.05f, 0.2f, 0.7f, dur * 0.5f}, dur * 0.5f);
    gain(bed, 1.5f + size);
    mixInto(bed, crackle(dur, static_cast<int>(25 + 25 * size), 72), R, 0.0f, 0.7f);
    if (size > 0.5f) {
        Buffer roar = whoosh(dur, 200.0f, 1400.0f, 0.8f, 73);
        gain(roar, 1.5f);
        mixInto(bed, roar, R, 0.0f);
        drive(bed, 1.5f);
    }
    return bed;
}
Buffer disHeat() {
    Buffer b = fire(1.0f);
    Buffer low = tone(R, 1.4f, Wave::Saw, 70.0f, 140.0f, Adsr{0.2f, 0.3f, 0.6f, 0.5f});
    lowSweep(low, R, 400.0f, 1500.0f);
    tremolo(low, R, 7.0f, 0.6f);  // the heat wavers
    mixInto(b, low, R, 0.0f, 0.4f);
    return b;
}
Buffer splash(float size) {
    float dur = 0.45f + 0.5f * size;
    Buffer b = burst(dur, 3500.0f, 500.0f, 0.9f, 0.12f + 0.15f * size, 73);
    gain(b, 2.0f);
    mixInto(b, bubbles(dur, static_cast<int>(8 + 14 * size), 300.0f, 900.0f, 74), R, 0.05f, 0.7f);
    if (size > 0.5f) {
        Buffer wave = noise(R, 1.4f, 75);
        lowSweep(wave, R, 300.0f, 2500.0f, 0.9f);
        shape(wave, R, Adsr{0.5f, 0.3f, 0.5f, 0.6f}, 0.8f);
        gain(wave, 1.8f);
        Buffer out = wave;
        mixInto(out, b, R, 0.6f);
        return out;
    }
    return b;
}
Buffer gust(float size) {
    float dur = 0.7f + 0.8f * size;
    Buffer w = wind(dur, 700.0f + 500.0f * size, 0.5f, 1.5f + 3.0f * size, 1.2f + 2.0f * size, 75);
    gain(w, 2.0f);
    if (size > 0.5f) mixInto(w, wind(dur, 2200.0f, 0.4f, 4.0f, 3.0f, 76), R, 0.0f, 1.0f);
    return w;
}
Buffer quake(float size) {
    float dur = 0.8f + 0.9f * size;
    Buffer b = rumble(dur, 160.0f, 77);
    Rng rng(78);
    int hits = 2 + static_cast<int>(3 * size);
    for (int i = 0; i < hits; ++i) {
        Buffer t = thump(90.0f, 40.0f, 0.3f);
        Buffer grit =
            burst(0.12f, 1500.0f, 300.0f, 0.8f, 0.04f, 79u + static_cast<uint32_t>(i), false);
        mixInto(t, grit, R, 0.0f, 1.2f * size);
        mixInto(b, t, R, rng.uni() * dur * 0.7f, 0.7f);
    }
    drive(b, 1.8f);
    return b;
}
Buffer thunder(float size) {
    Buffer crack = noise(R, 0.06f, 79);
    highSweep(crack, R, 1500.0f, 800.0f);
    expDecay(crack, R, 0.02f);
    gain(crack, 2.5f);
    float dur = 1.0f + 1.0f * size;
    Buffer roll = noise(R, dur, 80);
    lowSweep(roll, R, 1600.0f, 120.0f, 0.7f);
    Rng rng(81);
    float flicker = 1.0f;
    size_t hold = 0;
    for (size_t i = 0; i < roll.size(); ++i) {
        if (hold-- == 0) {
            hold = static_cast<size_t>(R / 40);
            flicker = 0.4f + 0.6f * rng.uni();
        }
        roll[i] *= flicker;
    }
    expDecay(roll, R, 0.4f + 0.3f * size, 0.05f);
    gain(roll, 3.0f);
    Buffer out = crack;
    mixInto(out, roll, R, 0.01f);
    if (size > 0.5f) mixInto(out, crack, R, 0.18f, 0.8f);
    mixInto(out, thump(70.0f, 30.0f, 0.5f), R, 0.0f, 0.6f);
    drive(out, 2.0f);
    return out;
}
Buffer shimmer(float size, uint32_t seed) {
    float dur = 0.8f + 0.8f * size;
    Buffer b = glints(dur, static_cast<int>(18 + 20 * size), 1800.0f, 5200.0f, 0.35f, seed, true);
    Buffer pad;
    for (float m : {84.0f, 88.0f, 91.0f}) {
        Buffer p = tone(R, dur, Wave::Sine, hz(m - 12.0f), hz(m),
                        Adsr{dur * 0.4f, 0.2f, 0.6f, dur * 0.4f}, 5.0f, 0.003f);
        mixInto(pad, p, R, 0.0f, 0.2f);
    }
    tremolo(pad, R, 9.0f, 0.5f);
    mixInto(b, pad, R, 0.0f);
    reverb(b, R, 0.7f, 0.35f, 0.7f);
    return b;
}
Buffer holy() {
    Buffer b;
    for (float m : {60.0f, 64.0f, 67.0f, 72.0f, 76.0f}) {
        Buffer p = tone(R, 1.8f, Wave::Saw, hz(m), hz(m), Adsr{0.5f, 0.3f, 0.7f, 0.8f}, 4.5f,
                        0.004f, static_cast<uint32_t>(m));
        lowSweep(p, R, 800.0f, 4000.0f);
        mixInto(b, p, R, 0.0f, 0.15f);
    }
    mixInto(b, shimmer(1.0f, 82), R, 0.3f, 0.7f);
    mixInto(b, bell(hz(96), 1.2f), R, 0.5f, 0.3f);
    return b;
}
Buffer darkPulse(float size) {
    Buffer out;
    int pulses = 2 + static_cast<int>(2 * size);
    for (int i = 0; i < pulses; ++i) {
        Buffer p = tone(R, 0.4f, Wave::Saw, 110.0f, 50.0f, Adsr{0.25f, 0.05f, 0.6f, 0.1f});
        ringMod(p, R, 37.0f);
        lowSweep(p, R, 1500.0f, 200.0f);
        mixInto(out, p, R, 0.22f * static_cast<float>(i), 1.0f);
    }
    Buffer drone = tone(R, 0.3f + 0.22f * static_cast<float>(pulses), Wave::Sine, 55.0f, 41.0f,
                        Adsr{0.1f, 0.2f, 0.8f, 0.3f});
    mixInto(out, drone, R, 0.0f, 0.6f);
    reverb(out, R, 0.7f, 0.35f, 0.7f);
    return out;
}
Buffer voidSwell() {
    Buffer n = noise(R, 1.2f, 98);
    lowSweep(n, R, 500.0f, 2500.0f, 2.0f);
    shape(n, R, Adsr{1.0f, 0.05f, 1.0f, 0.12f}, 1.05f);  // reversed-sounding swell
    Buffer b = darkPulse(1.0f);
    Buffer out = n;
    mixInto(out, b, R, 1.0f);
    mixInto(out, thump(60.0f, 25.0f, 0.8f), R, 1.05f, 1.2f);
    return out;
}
Buffer freeze(float size) {
    float dur = 0.6f + 0.6f * size;
    Buffer b = glints(dur, static_cast<int>(8 + 10 * size), 3500.0f, 7000.0f, 0.25f, 99);
    Buffer hiss = noise(R, dur, 100);
    highSweep(hiss, R, 4000.0f, 6000.0f);
    shape(hiss, R, Adsr{0.02f, 0.2f, 0.3f, dur * 0.5f}, dur * 0.4f);
    mixInto(b, hiss, R, 0.0f, 0.4f);
    mixInto(b, crackle(dur * 0.5f, 12, 101), R, dur * 0.5f, 0.6f);
    if (size > 0.5f) mixInto(b, gust(0.8f), R, 0.0f, 0.6f);
    Buffer crunch = burst(0.12f, 4500.0f, 2000.0f, 1.2f, 0.03f, 102);
    mixInto(b, crunch, R, dur * 0.8f, 0.8f);
    reverb(b, R, 0.5f, 0.25f, 0.4f);
    return b;
}
Buffer poisonBubbles(bool cloud) {
    float dur = cloud ? 1.2f : 0.8f;
    Buffer b = bubbles(dur, cloud ? 22 : 14, 180.0f, 500.0f, 22);
    Buffer sick =
        tone(R, dur, Wave::Triangle, 220.0f, 200.0f, Adsr{0.1f, 0.2f, 0.5f, 0.3f}, 3.0f, 0.03f);
    Buffer sick2 =
        tone(R, dur, Wave::Triangle, 233.0f, 212.0f, Adsr{0.1f, 0.2f, 0.5f, 0.3f}, 2.3f, 0.03f);
    mixInto(sick, sick2, R, 0.0f);
    mixInto(b, sick, R, 0.0f, 0.25f);
    if (cloud) {
        Buffer hiss = whoosh(dur, 2500.0f, 5000.0f, 0.7f, 23);
        mixInto(b, hiss, R, 0.0f, 0.8f);
    }
    return b;
}

// ---- Status and support ----------------------------------------------------------------

Buffer heal() {
    Buffer b;
    const float run[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i) {
        Buffer n = tone(R, 0.5f, Wave::Sine, hz(run[i]), hz(run[i]), Adsr{0.01f, 0.15f, 0.4f, 0.3f},
                        6.0f, 0.004f);
        mixInto(b, n, R, 0.07f * static_cast<float>(i), 0.45f);
    }
    mixInto(b, glints(0.6f, 12, 2500.0f, 5000.0f, 0.2f, 15, true), R, 0.1f, 0.35f);
    reverb(b, R, 0.6f, 0.3f, 0.6f);
    return b;
}
Buffer restoreSp() {
    Buffer b =
        tone(R, 0.7f, Wave::Triangle, hz(67), hz(91), Adsr{0.02f, 0.2f, 0.5f, 0.3f}, 8.0f, 0.01f);
    mixInto(b, glints(0.6f, 10, 2000.0f, 4500.0f, 0.2f, 16, true), R, 0.05f, 0.5f);
    reverb(b, R, 0.5f, 0.3f, 0.5f);
    return b;
}
Buffer buff(bool up) {
    Buffer b = tone(R, 0.55f, Wave::Pulse25, up ? hz(60) : hz(84), up ? hz(84) : hz(55),
                    Adsr{0.01f, 0.2f, 0.6f, 0.2f}, 14.0f, 0.02f);
    Buffer c = tone(R, 0.55f, Wave::Pulse25, up ? hz(67) : hz(78), up ? hz(91) : hz(49),
                    Adsr{0.01f, 0.2f, 0.6f, 0.2f}, 14.0f, 0.02f);
    mixInto(b, c, R, 0.0f, 0.6f);
    lowSweep(b, R, up ? 1500.0f : 5000.0f, up ? 6000.0f : 1200.0f);
    reverb(b, R, 0.4f, 0.25f, 0.3f);
    return b;
}
Buffer sleepLull() {
    Buffer b = notes({79, 76, 72, 67}, 0.18f, 0.35f, Wave::Sine);
    tremolo(b, R, 6.0f, 0.4f);
    reverb(b, R, 0.6f, 0.3f, 0.5f);
    return b;
}
Buffer paralysis() {
    Buffer b = tone(R, 0.6f, Wave::Saw, 60.0f, 60.0f, Adsr{0.005f, 0.1f, 0.8f, 0.15f});
    ringMod(b, R, 450.0f);
    tremolo(b, R, 28.0f, 0.9f);
    mixInto(b, crackle(0.6f, 30, 24), R, 0.0f, 0.6f);
    lowSweep(b, R, 5000.0f, 2000.0f);
    return b;
}
Buffer confusion() {
    Buffer b =
        tone(R, 0.8f, Wave::Triangle, hz(72), hz(72), Adsr{0.02f, 0.1f, 0.8f, 0.2f}, 7.0f, 0.12f);
    Buffer c =
        tone(R, 0.8f, Wave::Triangle, hz(79), hz(77), Adsr{0.02f, 0.1f, 0.8f, 0.2f}, 5.0f, 0.1f);
    mixInto(b, c, R, 0.0f, 0.7f);
    echo(b, R, 0.12f, 0.5f, 0.4f, 3);
    return b;
}
Buffer allyDown() {
    Buffer b = thump(140.0f, 50.0f, 0.3f);
    mixInto(b, burst(0.15f, 900.0f, 200.0f, 0.7f, 0.05f, 26, false), R, 0.0f, 1.2f);
    mixInto(b, notes({67, 63, 58}, 0.12f, 0.2f, Wave::Triangle, 0.5f), R, 0.1f);
    return b;
}
Buffer enemyKilled() {
    Buffer b = burst(0.6f, 2500.0f, 250.0f, 0.9f, 0.22f, 27);
    gain(b, 1.5f);
    Buffer fall = tone(R, 0.6f, Wave::Square, 700.0f, 70.0f, Adsr{0.005f, 0.2f, 0.5f, 0.25f});
    tremolo(fall, R, 22.0f, 0.8f);
    lowSweep(fall, R, 3000.0f, 400.0f);
    mixInto(b, fall, R, 0.0f, 0.45f);
    reverb(b, R, 0.5f, 0.25f, 0.4f);
    return b;
}
Buffer techniqueNotice() {
    Buffer b = whoosh(0.12f, 1500.0f, 6000.0f, 1.5f, 28);
    Buffer s = metal(3200.0f, 0.6f, 0.8f);
    mixInto(s, bell(hz(96), 0.6f), R, 0.0f, 0.4f);
    mixInto(b, s, R, 0.1f);
    reverb(b, R, 0.4f, 0.25f, 0.3f);
    return b;
}
Buffer weaponGrowth() {
    Buffer b = tone(R, 0.5f, Wave::Saw, hz(55), hz(79), Adsr{0.02f, 0.2f, 0.6f, 0.2f});
    lowSweep(b, R, 400.0f, 5000.0f);
    gain(b, 0.4f);
    mixInto(b, chime({79, 84, 91}, 0.06f, 0.8f), R, 0.42f);
    mixInto(b, glints(0.5f, 10, 3000.0f, 6000.0f, 0.2f, 29, true), R, 0.45f, 0.4f);
    reverb(b, R, 0.5f, 0.25f, 0.5f);
    return b;
}
Buffer storePower() {
    float dur = 1.4f;
    Buffer a = tone(R, dur, Wave::Saw, 80.0f, 330.0f, Adsr{0.6f, 0.3f, 0.9f, 0.2f});
    Buffer b = tone(R, dur, Wave::Saw, 81.5f, 336.0f, Adsr{0.6f, 0.3f, 0.9f, 0.2f});
    mixInto(a, b, R, 0.0f);
    lowSweep(a, R, 300.0f, 3500.0f, 1.5f);
    Buffer fizz = noise(R, dur, 97);
    bandSweep(fizz, R, 800.0f, 6000.0f, 1.2f);
    shape(fizz, R, Adsr{1.0f, 0.1f, 1.0f, 0.2f}, 1.2f);
    mixInto(a, fizz, R, 0.0f, 0.5f);
    tremolo(a, R, 14.0f, 0.3f);
    return a;
}
Buffer charge() {
    Buffer a = tone(R, 0.5f, Wave::Saw, 120.0f, 480.0f, Adsr{0.2f, 0.1f, 0.9f, 0.1f});
    lowSweep(a, R, 500.0f, 4000.0f, 1.5f);
    mixInto(a, bell(hz(91), 0.4f), R, 0.42f, 0.4f);
    return a;
}
Buffer drain() {
    Buffer a =
        tone(R, 0.8f, Wave::Triangle, 1200.0f, 150.0f, Adsr{0.05f, 0.2f, 0.7f, 0.2f}, 12.0f, 0.05f);
    Buffer n = whoosh(0.8f, 3000.0f, 400.0f, 2.0f, 120);
    mixInto(a, n, R, 0.0f, 0.7f);
    reverb(a, R, 0.5f, 0.25f, 0.4f);
    return a;
}
Buffer barrier() {
    Buffer a = tone(R, 0.9f, Wave::Sine, 220.0f, 220.0f, Adsr{0.05f, 0.2f, 0.7f, 0.4f});
    mixInto(a, tone(R, 0.9f, Wave::Sine, 331.0f, 331.0f, Adsr{0.05f, 0.2f, 0.7f, 0.4f}), R, 0.0f,
            0.6f);
    tremolo(a, R, 18.0f, 0.4f);
    mixInto(a, metal(1800.0f, 0.6f, 0.3f), R, 0.0f);
    mixInto(a, glints(0.6f, 8, 2500.0f, 4500.0f, 0.2f, 121), R, 0.1f, 0.3f);
    reverb(a, R, 0.5f, 0.3f, 0.5f);
    return a;
}
Buffer revive() {
    Buffer b = tone(R, 0.9f, Wave::Triangle, hz(48), hz(72), Adsr{0.3f, 0.2f, 0.6f, 0.3f});
    mixInto(b, chime({72, 79, 84, 88}, 0.08f, 1.0f), R, 0.4f);
    mixInto(b, shimmer(0.5f, 122), R, 0.3f, 0.5f);
    return b;
}
Buffer cureAilment() {
    Buffer b = chime({86, 91}, 0.06f, 0.5f);
    mixInto(b, glints(0.4f, 10, 3000.0f, 6000.0f, 0.15f, 123), R, 0.0f, 0.5f);
    mixInto(b, whoosh(0.3f, 2000.0f, 6000.0f, 1.0f, 124), R, 0.0f, 0.4f);
    reverb(b, R, 0.4f, 0.25f, 0.3f);
    return b;
}

// ---- Creatures ---------------------------------------------------------------------------

Buffer roar() {
    Buffer v = voice(170.0f, 95.0f, 1.1f, 0.06f, 700.0f, 0.6f, 108);
    mixInto(v, rumble(1.0f, 200.0f, 109), R, 0.0f, 0.4f);
    reverb(v, R, 0.5f, 0.25f, 0.4f);
    return v;
}
Buffer growl() {
    return voice(320.0f, 210.0f, 0.45f, 0.08f, 1100.0f, 0.4f, 110);
}
Buffer chitter() {
    Buffer out;
    Rng rng(111);
    for (int i = 0; i < 12; ++i) {
        Buffer c = burst(0.018f, 5000.0f + 1500.0f * rng.uni(), 3500.0f, 3.0f, 0.006f,
                         111u + static_cast<uint32_t>(i));
        mixInto(out, c, R, 0.04f * static_cast<float>(i) + 0.01f * rng.uni(),
                0.6f + 0.4f * rng.uni());
    }
    return out;
}
Buffer wingFlaps() {
    Buffer out;
    for (int i = 0; i < 4; ++i) {
        Buffer f =
            burst(0.12f, 600.0f, 200.0f, 0.8f, 0.04f, 112u + static_cast<uint32_t>(i), false);
        gain(f, 2.0f);
        mixInto(out, f, R, 0.16f * static_cast<float>(i), 1.0f - 0.15f * static_cast<float>(i));
    }
    return out;
}
Buffer howl() {
    Buffer v =
        tone(R, 1.4f, Wave::Triangle, 420.0f, 620.0f, Adsr{0.25f, 0.3f, 0.8f, 0.5f}, 5.0f, 0.02f);
    Buffer tail =
        tone(R, 0.7f, Wave::Triangle, 620.0f, 430.0f, Adsr{0.02f, 0.2f, 0.7f, 0.4f}, 5.0f, 0.02f);
    mixInto(v, tail, R, 0.75f);
    bandSweep(v, R, 900.0f, 800.0f, 0.8f);
    gain(v, 2.0f);
    reverb(v, R, 0.8f, 0.4f, 0.8f);
    return v;
}
Buffer ghostWail() {
    Buffer v = tone(R, 1.3f, Wave::Sine, 520.0f, 880.0f, Adsr{0.4f, 0.3f, 0.7f, 0.5f}, 4.0f, 0.05f);
    mixInto(v, tone(R, 1.3f, Wave::Sine, 530.0f, 860.0f, Adsr{0.4f, 0.3f, 0.7f, 0.5f}, 3.1f, 0.06f),
            R, 0.0f, 0.7f);
    mixInto(v, wind(1.3f, 1200.0f, 0.4f, 0.7f, 2.0f, 114), R, 0.0f, 0.8f);
    reverb(v, R, 0.9f, 0.45f, 1.0f);
    return v;
}
Buffer golemStomp() {
    Buffer out;
    for (int i = 0; i < 2; ++i) {
        Buffer s = blunt(1.8f);
        mixInto(s,
                burst(0.2f, 1200.0f, 200.0f, 0.8f, 0.06f, 115u + static_cast<uint32_t>(i), false),
                R, 0.0f, 1.5f);
        mixInto(out, s, R, 0.45f * static_cast<float>(i));
    }
    reverb(out, R, 0.4f, 0.2f, 0.3f);
    return out;
}
Buffer machine() {
    Buffer servo = tone(R, 0.45f, Wave::Square, 180.0f, 560.0f, Adsr{0.01f, 0.1f, 0.8f, 0.08f});
    lowSweep(servo, R, 1200.0f, 2500.0f, 2.0f);
    gain(servo, 0.6f);
    Buffer out = servo;
    mixInto(out, notes({93, 93, 100}, 0.08f, 0.06f, Wave::Square, 0.3f), R, 0.5f);
    mixInto(out, click(3000.0f, 116), R, 0.45f, 0.8f);
    return out;
}
Buffer slimeSquish() {
    Buffer b =
        tone(R, 0.25f, Wave::Sine, 180.0f, 520.0f, Adsr{0.005f, 0.1f, 0.4f, 0.1f}, 18.0f, 0.12f);
    mixInto(b, burst(0.15f, 800.0f, 400.0f, 1.5f, 0.05f, 96), R, 0.0f, 0.8f);
    return b;
}

// ---- Places and events --------------------------------------------------------------------

Buffer footstep(float pitch, uint32_t seed) {
    Buffer s = burst(0.07f, 900.0f * pitch, 300.0f * pitch, 0.8f, 0.02f, seed, false);
    gain(s, 2.0f);
    mixInto(s, thump(120.0f * pitch, 70.0f * pitch, 0.05f), R, 0.0f, 0.6f);
    return s;
}
Buffer stairs() {
    Buffer out;
    for (int i = 0; i < 5; ++i)
        mixInto(out, footstep(1.2f - 0.07f * static_cast<float>(i), 39u + static_cast<uint32_t>(i)),
                R, 0.16f * static_cast<float>(i), 1.0f - 0.12f * static_cast<float>(i));
    return out;
}
Buffer creak(float dur, float f0, float f1, uint32_t seed) {
    // A slow saw with a jittered rate through a resonant band: wood under stress.
    Buffer c = tone(R, dur, Wave::Saw, f0, f1, Adsr{0.05f, 0.1f, 0.8f, 0.1f}, 11.0f, 0.25f, seed);
    bandSweep(c, R, 900.0f, 1300.0f, 4.0f);
    gain(c, 2.5f);
    return c;
}
Buffer doorOpen() {
    Buffer b = creak(0.5f, 40.0f, 65.0f, 35);
    mixInto(b, blunt(1.3f), R, 0.5f, 0.7f);
    return b;
}
Buffer doorLocked() {
    Buffer out;
    for (int i = 0; i < 3; ++i) {
        Buffer r = metal(700.0f + 60.0f * static_cast<float>(i), 0.1f, 0.5f);
        mixInto(r, click(2000.0f, 36u + static_cast<uint32_t>(i)), R, 0.0f, 0.8f);
        mixInto(out, r, R, 0.07f * static_cast<float>(i));
    }
    mixInto(out, blunt(1.0f), R, 0.2f, 0.5f);
    return out;
}
Buffer chestOpen() {
    Buffer b = creak(0.35f, 55.0f, 80.0f, 37);
    mixInto(b, click(1800.0f, 370), R, 0.0f, 0.8f);
    mixInto(b, itemGet(), R, 0.35f, 0.6f);
    return b;
}
Buffer keyUnlock() {
    Buffer b = click(3000.0f, 38);
    mixInto(b, metal(1900.0f, 0.15f, 0.4f), R, 0.0f);
    mixInto(b, click(2200.0f, 380), R, 0.12f, 1.0f);
    mixInto(b, metal(1400.0f, 0.25f, 0.5f), R, 0.12f);
    return b;
}
Buffer warp() {
    Buffer a =
        tone(R, 0.8f, Wave::Saw, 150.0f, 1600.0f, Adsr{0.05f, 0.2f, 0.7f, 0.3f}, 9.0f, 0.03f);
    Buffer b =
        tone(R, 0.8f, Wave::Saw, 151.0f, 1620.0f, Adsr{0.05f, 0.2f, 0.7f, 0.3f}, 9.0f, 0.03f);
    mixInto(a, b, R, 0.0f);
    bandSweep(a, R, 300.0f, 5000.0f, 3.0f);
    mixInto(a, glints(0.6f, 10, 2000.0f, 5000.0f, 0.2f, 41, true), R, 0.2f, 0.4f);
    reverb(a, R, 0.6f, 0.3f, 0.5f);
    return a;
}
Buffer teleportOut() {
    Buffer a =
        tone(R, 0.6f, Wave::Sine, 2200.0f, 300.0f, Adsr{0.01f, 0.2f, 0.6f, 0.2f}, 30.0f, 0.05f);
    mixInto(a, whoosh(0.6f, 5000.0f, 500.0f, 2.0f, 178), R, 0.0f, 0.8f);
    reverb(a, R, 0.5f, 0.3f, 0.4f);
    return a;
}
Buffer trapSpring() {
    Buffer b = click(2500.0f, 42);
    Buffer twang =
        tone(R, 0.5f, Wave::Triangle, 320.0f, 300.0f, Adsr{0.002f, 0.1f, 0.5f, 0.3f}, 14.0f, 0.18f);
    mixInto(b, twang, R, 0.03f, 0.8f);
    mixInto(b, metal(1200.0f, 0.3f, 0.4f), R, 0.03f);
    return b;
}
Buffer fall() {
    Buffer w = tone(R, 0.7f, Wave::Sine, 1400.0f, 250.0f, Adsr{0.01f, 0.2f, 0.8f, 0.05f});
    gain(w, 0.5f);
    mixInto(w, blunt(1.6f), R, 0.72f, 1.0f);
    return w;
}
Buffer lever() {
    Buffer b = click(1500.0f, 46);
    mixInto(b, blunt(1.1f), R, 0.08f, 0.6f);
    mixInto(b, metal(600.0f, 0.2f, 0.4f), R, 0.08f);
    return b;
}
Buffer heartbeat() {
    Buffer out;
    for (int i = 0; i < 2; ++i) {
        float t0 = 0.8f * static_cast<float>(i);
        mixInto(out, thump(70.0f, 45.0f, 0.18f), R, t0, 1.0f);
        mixInto(out, thump(60.0f, 40.0f, 0.2f), R, t0 + 0.22f, 0.7f);
    }
    lowSweep(out, R, 300.0f, 300.0f);
    return out;
}
Buffer drip(float space) {
    Buffer d = tone(R, 0.12f, Wave::Sine, 900.0f, 1700.0f, Adsr{0.002f, 0.04f, 0.3f, 0.06f});
    if (space > 0.0f) {
        echo(d, R, 0.23f, 0.45f, 0.5f, 4);
        reverb(d, R, space, 0.4f, 0.8f);
    }
    return d;
}
Buffer intoWater() {
    Buffer b = thump(200.0f, 80.0f, 0.15f);
    mixInto(b, splash(0.3f), R, 0.0f);
    return b;
}
Buffer glassBreak() {
    Buffer b = burst(0.08f, 6000.0f, 3000.0f, 0.8f, 0.03f, 173);
    gain(b, 1.5f);
    Rng rng(174);
    for (int i = 0; i < 9; ++i)
        mixInto(b, fmTone(R, 0.3f, 2500.0f + 4000.0f * rng.uni(), 1.7f, 1.0f, 0.05f, 0.08f), R,
                0.02f + 0.25f * rng.uni(), 0.3f);
    return b;
}
Buffer magicCircle() {
    Buffer a = tone(R, 1.2f, Wave::Triangle, hz(60), hz(72), Adsr{0.3f, 0.2f, 0.7f, 0.4f});
    mixInto(a, tone(R, 1.2f, Wave::Triangle, hz(67), hz(79), Adsr{0.3f, 0.2f, 0.7f, 0.4f}), R, 0.0f,
            0.7f);
    tremolo(a, R, 6.0f, 0.7f);  // the spin
    mixInto(a, glints(1.0f, 12, 2000.0f, 4000.0f, 0.2f, 174), R, 0.1f, 0.4f);
    reverb(a, R, 0.6f, 0.3f, 0.6f);
    return a;
}
Buffer laser() {
    Buffer a = tone(R, 0.6f, Wave::Square, 1800.0f, 1500.0f, Adsr{0.005f, 0.1f, 0.8f, 0.15f}, 40.0f,
                    0.04f);
    ringMod(a, R, 230.0f);
    lowSweep(a, R, 5000.0f, 2500.0f);
    mixInto(a, thump(200.0f, 60.0f, 0.2f), R, 0.0f, 0.5f);
    return a;
}
Buffer missile() {
    Buffer w = tone(R, 0.6f, Wave::Sine, 2400.0f, 700.0f, Adsr{0.05f, 0.2f, 0.8f, 0.02f});
    gain(w, 0.5f);
    mixInto(w, explosion(0.6f), R, 0.6f, 1.0f);
    return w;
}
Buffer alarm() {
    Buffer out;
    for (int i = 0; i < 3; ++i) {
        Buffer a = tone(R, 0.25f, Wave::Square, 880.0f, 660.0f, Adsr{0.005f, 0.05f, 0.8f, 0.03f});
        lowSweep(a, R, 3000.0f, 3000.0f);
        mixInto(out, a, R, 0.3f * static_cast<float>(i));
    }
    return out;
}
Buffer fuse() {
    Buffer h = noise(R, 0.9f, 179);
    highSweep(h, R, 3000.0f, 4500.0f);
    tremolo(h, R, 23.0f, 0.4f);
    shape(h, R, Adsr{0.02f, 0.1f, 0.8f, 0.1f}, 0.8f);
    mixInto(h, crackle(0.9f, 20, 1790), R, 0.0f, 0.5f);
    return h;
}
Buffer encounterWipe(bool boss) {
    Buffer w = whoosh(0.7f, 300.0f, 4500.0f, 1.2f, 180);
    gain(w, 1.5f);
    Buffer up = tone(R, 0.5f, Wave::Saw, 200.0f, 900.0f, Adsr{0.2f, 0.1f, 0.6f, 0.15f});
    lowSweep(up, R, 600.0f, 3000.0f);
    mixInto(w, up, R, 0.05f, 0.2f);
    if (boss) {
        mixInto(w, heavyHit(), R, 0.55f, 0.9f);
        mixInto(w, darkPulse(0.0f), R, 0.55f, 0.5f);
    }
    reverb(w, R, 0.5f, 0.25f, 0.4f);
    return w;
}
Buffer coins() {
    Buffer out;
    Rng rng(182);
    const float at[] = {0.0f, 0.055f, 0.12f, 0.16f, 0.24f};
    for (int i = 0; i < 5; ++i) {
        float f = 2800.0f + 1400.0f * rng.uni();
        Buffer c = fmTone(R, 0.3f, f, 2.37f, 1.4f, 0.05f, 0.09f, 0.001f);
        mixInto(c, click(5000.0f, 182u + static_cast<uint32_t>(i)), R, 0.0f, 0.4f);
        mixInto(out, c, R, at[i], 0.6f + 0.3f * rng.uni());
    }
    return out;
}
Buffer awakening() {
    float dur = 2.6f;
    Buffer drone = tone(R, dur, Wave::Saw, 55.0f, 55.0f, Adsr{0.4f, 0.5f, 0.8f, 0.9f});
    mixInto(drone, tone(R, dur, Wave::Saw, 56.3f, 56.3f, Adsr{0.4f, 0.5f, 0.8f, 0.9f}), R, 0.0f);
    lowSweep(drone, R, 200.0f, 1400.0f, 1.3f);
    Buffer cluster;
    for (float m : {45.0f, 51.0f, 56.0f, 57.0f}) {  // a minor triad against its tritone
        Buffer c = tone(R, 1.8f, Wave::Saw, hz(m - 12.0f), hz(m), Adsr{0.9f, 0.2f, 0.8f, 0.6f},
                        5.0f, 0.006f);
        lowSweep(c, R, 300.0f, 2500.0f);
        mixInto(cluster, c, R, 0.0f, 0.25f);
    }
    mixInto(drone, cluster, R, 0.4f, 1.0f);
    mixInto(drone, heavyHit(), R, 0.0f, 0.8f);
    mixInto(drone, thunder(0.3f), R, 1.6f, 0.6f);
    mixInto(drone, rumble(dur, 150.0f, 184), R, 0.0f, 0.6f);
    drive(drone, 1.5f);
    reverb(drone, R, 0.9f, 0.4f, 1.2f);
    return drone;
}
Buffer escape() {
    Buffer out;
    for (int i = 0; i < 7; ++i) {
        float t = 0.0f;
        for (int k = 0; k < i; ++k) t += 0.11f - 0.008f * static_cast<float>(k);
        mixInto(out,
                footstep(1.1f + 0.05f * static_cast<float>(i), 193u + static_cast<uint32_t>(i)), R,
                t, 1.0f - 0.1f * static_cast<float>(i));
    }
    mixInto(out, whoosh(0.5f, 3000.0f, 600.0f, 1.2f, 1930), R, 0.35f, 0.7f);
    mixInto(out, notes({84, 79, 72}, 0.06f, 0.08f, Wave::Pulse25, 0.2f), R, 0.6f);
    return out;
}
Buffer escapeFailed() {
    Buffer b = footstep(1.1f, 194);
    mixInto(b, footstep(1.15f, 195), R, 0.1f);
    mixInto(b, blunt(1.2f), R, 0.25f);
    mixInto(b, notes({70, 66}, 0.15f, 0.25f, Wave::Triangle, 0.4f), R, 0.35f);
    return b;
}
Buffer knock() {
    Buffer out;
    for (int i = 0; i < 3; ++i) {
        Buffer k = thump(260.0f, 180.0f, 0.08f);
        mixInto(k, burst(0.03f, 1500.0f, 900.0f, 1.2f, 0.01f, 195u + static_cast<uint32_t>(i)), R,
                0.0f, 1.0f);
        mixInto(out, k, R, 0.16f * static_cast<float>(i));
    }
    reverb(out, R, 0.3f, 0.15f, 0.2f);
    return out;
}
Buffer pickaxe() {
    Buffer b = metal(1300.0f, 0.35f, 0.7f);
    mixInto(b, burst(0.09f, 3000.0f, 1200.0f, 0.9f, 0.03f, 196), R, 0.0f, 1.2f);
    mixInto(b, crackle(0.25f, 8, 197), R, 0.03f, 0.6f);
    echo(b, R, 0.21f, 0.35f, 0.35f, 3);
    return b;
}
Buffer bridgeCreak() {
    Buffer b = creak(0.6f, 30.0f, 48.0f, 197);
    mixInto(b, creak(0.45f, 50.0f, 35.0f, 198), R, 0.55f, 0.8f);
    return b;
}
Buffer smoke() {
    Buffer b = burst(0.4f, 1800.0f, 500.0f, 0.8f, 0.12f, 191);
    gain(b, 1.5f);
    mixInto(b, thump(180.0f, 90.0f, 0.1f), R, 0.0f, 0.6f);
    return b;
}
Buffer jump() {
    return tone(R, 0.2f, Wave::Square, 300.0f, 900.0f, Adsr{0.003f, 0.05f, 0.6f, 0.08f});
}
Buffer potion() {
    Buffer b = bubbles(0.5f, 10, 250.0f, 600.0f, 190);
    mixInto(b, tone(R, 0.06f, Wave::Sine, 500.0f, 1200.0f, Adsr{0.002f, 0.02f, 0.4f, 0.03f}), R,
            0.0f, 0.6f);
    return b;
}
Buffer summon() {
    Buffer b;
    for (float m : {36.0f, 43.0f, 48.0f, 55.0f, 63.0f}) {
        Buffer p = tone(R, 2.0f, Wave::Saw, hz(m), hz(m), Adsr{0.8f, 0.3f, 0.8f, 0.8f}, 3.0f,
                        0.005f, static_cast<uint32_t>(m));
        lowSweep(p, R, 200.0f, 2200.0f);
        mixInto(b, p, R, 0.0f, 0.2f);
    }
    mixInto(b, townBell(), R, 0.9f, 0.5f);
    reverb(b, R, 0.8f, 0.35f, 0.8f);
    return b;
}
Buffer meteor() {
    Buffer w = noise(R, 1.0f, 188);
    bandSweep(w, R, 4000.0f, 500.0f, 1.5f);
    shape(w, R, Adsr{0.6f, 0.1f, 1.0f, 0.05f}, 0.95f);
    gain(w, 1.5f);
    mixInto(w, explosion(1.2f), R, 0.95f);
    return w;
}
Buffer mistSwirl() {
    Buffer w = wind(2.0f, 500.0f, 0.6f, 0.4f, 2.5f, 165);
    gain(w, 1.5f);
    Buffer tones;
    for (float m : {62.0f, 63.0f, 69.0f}) {
        Buffer p = tone(R, 2.0f, Wave::Sine, hz(m), hz(m - 0.3f), Adsr{0.8f, 0.3f, 0.6f, 0.8f},
                        0.5f, 0.01f);
        mixInto(tones, p, R, 0.0f, 0.2f);
    }
    mixInto(w, tones, R, 0.0f);
    reverb(w, R, 0.9f, 0.4f, 1.0f);
    return w;
}
Buffer mistLifts() {
    Buffer b = shimmer(1.0f, 199);
    Buffer pad;
    for (float m : {55.0f, 62.0f, 67.0f, 71.0f, 74.0f}) {
        Buffer p =
            tone(R, 2.6f, Wave::Triangle, hz(m), hz(m), Adsr{1.0f, 0.3f, 0.8f, 1.0f}, 4.0f, 0.004f);
        mixInto(pad, p, R, 0.0f, 0.2f);
    }
    mixInto(pad, wind(2.6f, 800.0f, 0.4f, 0.3f, 1.5f, 1990), R, 0.0f, 0.5f);
    mixInto(pad, b, R, 0.8f);
    reverb(pad, R, 0.9f, 0.35f, 1.0f);
    return pad;
}
Buffer absorb() {
    Buffer n = noise(R, 0.9f, 166);
    bandSweep(n, R, 5000.0f, 300.0f, 3.0f);
    shape(n, R, Adsr{0.8f, 0.02f, 1.0f, 0.08f}, 0.82f);
    gain(n, 2.0f);
    mixInto(n, thump(90.0f, 40.0f, 0.4f), R, 0.82f, 1.0f);
    mixInto(n, darkPulse(0.0f), R, 0.8f, 0.4f);
    return n;
}
Buffer anvil() {
    Buffer b = metal(1100.0f, 0.9f, 1.0f);
    mixInto(b, metal(1650.0f, 0.6f, 0.5f), R, 0.0f);
    mixInto(b, burst(0.03f, 4000.0f, 2000.0f, 1.0f, 0.01f, 169), R, 0.0f, 0.8f);
    return b;
}
Buffer weaponDeveloped() {
    Buffer out;
    for (int i = 0; i < 3; ++i) mixInto(out, anvil(), R, 0.28f * static_cast<float>(i), 0.8f);
    mixInto(out, weaponGrowth(), R, 0.85f, 1.0f);
    return out;
}
Buffer equipArmour() {
    Buffer b = metal(650.0f, 0.3f, 0.7f);
    mixInto(b, burst(0.08f, 2000.0f, 800.0f, 0.9f, 0.03f, 131, false), R, 0.0f, 1.0f);
    mixInto(b, metal(820.0f, 0.25f, 0.5f), R, 0.08f);
    mixInto(b, thump(180.0f, 100.0f, 0.1f), R, 0.08f, 0.5f);
    return b;
}
Buffer equipAccessory() {
    Buffer out;
    Rng rng(132);
    for (int i = 0; i < 4; ++i)
        mixInto(out, fmTone(R, 0.35f, 3500.0f + 1500.0f * rng.uni(), 1.5f, 0.8f, 0.08f, 0.12f), R,
                0.045f * static_cast<float>(i), 0.5f);
    mixInto(out, notes({88, 93}, 0.06f, 0.1f, Wave::Triangle, 0.4f), R, 0.0f);
    return out;
}
Buffer presence() {
    Buffer b = tone(R, 1.6f, Wave::Saw, 41.0f, 41.0f, Adsr{0.9f, 0.3f, 0.8f, 0.4f});
    mixInto(b, tone(R, 1.6f, Wave::Saw, 58.0f, 58.0f, Adsr{0.9f, 0.3f, 0.8f, 0.4f}), R, 0.0f, 0.7f);
    lowSweep(b, R, 150.0f, 1200.0f, 1.4f);
    mixInto(b, heavyHit(), R, 1.2f, 0.7f);
    reverb(b, R, 0.7f, 0.3f, 0.6f);
    return b;
}

// ---- The slot table -----------------------------------------------------------------------

struct Recipe {
    int slot;
    const char* name;
    Buffer (*make)();
    float peak;  // loudness class: interface sounds sit below impacts
};

constexpr float kUi = 0.55f, kMid = 0.7f, kLoud = 0.85f;

const Recipe kRecipes[] = {
    {0, "confirm", uiConfirm, kUi},
    {1, "talk / page turn", uiPage, kUi},
    {2, "slash", [] { return slash(1.0f, 0.25f); }, kLoud},
    {3, "blunt hit", [] { return blunt(1.0f); }, kLoud},
    {4, "pierce / arrow", pierce, kLoud},
    {5, "magic bolt", magicBolt, kLoud},
    {6, "heavy hit", heavyHit, kLoud},
    {7, "cancel / close", uiCancel, kUi},
    {8, "menu slide", uiMenuSlide, kUi},
    {9, "cursor tick", uiSoftTick, kUi},
    {10, "guard clank", guardClank, kMid},
    {11, "miss swish", miss, kMid},
    {12, "critical hit", crit, kLoud},
    {13, "hit", [] { return hit(1.0f); }, kLoud},
    {14, "party member hurt", partyHurt, kLoud},
    {15, "healing", heal, kMid},
    {16, "power restored", restoreSp, kMid},
    {17, "bright chime", titleChime, kMid},
    {18, "cursor blip", uiBlip, kUi},
    {19, "level up", levelUp, kMid},
    {20, "status up", [] { return buff(true); }, kMid},
    {21, "status down", [] { return buff(false); }, kMid},
    {22, "poison", [] { return poisonBubbles(false); }, kMid},
    {23, "sleep", sleepLull, kMid},
    {24, "paralysis", paralysis, kMid},
    {25, "confusion", confusion, kMid},
    {26, "ally falls", allyDown, kMid},
    {27, "enemy killed", enemyKilled, kLoud},
    {28, "technique notice", techniqueNotice, kMid},
    {29, "weapon growth", weaponGrowth, kMid},
    {30, "counter attack", counter, kLoud},
    {31, "count-up tick", uiCountTick, kUi},
    {32, "open camp", uiCamp, kUi},
    {33, "saved", savedChime, kMid},
    {34, "load accepted", loadChime, kMid},
    {35, "door opens", doorOpen, kMid},
    {36, "door locked", doorLocked, kMid},
    {37, "chest opens", chestOpen, kMid},
    {38, "key turns", keyUnlock, kMid},
    {39, "stairs", stairs, kMid},
    {40, "footstep", [] { return footstep(1.0f, 40); }, kMid},
    {41, "warp", warp, kMid},
    {42, "trap springs", trapSpring, kMid},
    {43, "fall into a pit", fall, kLoud},
    {44, "item found", itemGet, kMid},
    {45, "town bell", townBell, kMid},
    {46, "lever", lever, kMid},
    {47, "prize jingle", prizeJingle, kMid},
    {48, "quake", [] { return quake(1.0f); }, kLoud},
    {71, "fire", [] { return fire(0.0f); }, kLoud},
    {72, "blaze", [] { return fire(1.0f); }, kLoud},
    {73, "water splash", [] { return splash(0.0f); }, kLoud},
    {74, "tidal wave", [] { return splash(1.0f); }, kLoud},
    {75, "wind gust", [] { return gust(0.0f); }, kLoud},
    {76, "whirlwind", [] { return gust(1.0f); }, kLoud},
    {77, "earth rumble", [] { return quake(0.3f); }, kLoud},
    {78, "rock crash", [] { return quake(1.0f); }, kLoud},
    {79, "thunder crack", [] { return thunder(0.0f); }, kLoud},
    {80, "thunderstorm", [] { return thunder(1.0f); }, kLoud},
    {81, "light shimmer", [] { return shimmer(0.3f, 81); }, kMid},
    {82, "holy light", holy, kMid},
    {83, "dark pulse", [] { return darkPulse(0.5f); }, kLoud},
    {85, "point removed", uiPointRemove, kUi},
    {91, "item target", uiItemTarget, kUi},
    {93, "point added", uiPointAdd, kUi},
    {97, "storing power", storePower, kMid},
    {98, "void", voidSwell, kLoud},
    {99, "freeze", [] { return freeze(0.0f); }, kMid},
    {100, "blizzard", [] { return freeze(1.0f); }, kLoud},
    {101, "poison cloud", [] { return poisonBubbles(true); }, kMid},
    {102, "refusal buzz", uiRefuse, kUi},
    {103, "explosion", [] { return explosion(1.0f); }, kLoud},
    {104, "sword clash", swordClash, kLoud},
    {105, "bow shot", bowShot, kLoud},
    {106, "magic gun shot", gunShot, kLoud},
    {107, "save point", savePoint, kMid},
    {108, "monster roar", roar, kLoud},
    {109, "proficiency yes", [] { return yesChime(79.0f); }, kMid},
    {110, "small growl", growl, kMid},
    {111, "insect chitter", chitter, kMid},
    {112, "wing flaps", wingFlaps, kMid},
    {113, "wolf howl", howl, kMid},
    {114, "ghost wail", ghostWail, kMid},
    {115, "golem stomp", golemStomp, kLoud},
    {116, "machine", machine, kMid},
    {117, "bite", bite, kLoud},
    {118, "claw", claw, kLoud},
    {119, "tail whip", tailWhip, kLoud},
    {120, "drain", drain, kMid},
    {121, "barrier", barrier, kMid},
    {122, "revive", revive, kMid},
    {123, "cure ailment", cureAilment, kMid},
    {124, "focus", charge, kMid},
    {125, "command menu", uiCommandMenu, kUi},
    {126, "boss presence", presence, kLoud},
    {127, "flurry", flurry, kLoud},
    {128, "punch", punch, kLoud},
    {129, "spear thrust", spear, kLoud},
    {130, "axe chop", axeChop, kLoud},
    {131, "equip armour", equipArmour, kMid},
    {132, "equip accessory", equipAccessory, kUi},
    {165, "mist swirl", mistSwirl, kMid},
    {166, "dark matter absorbed", absorb, kMid},
    {167, "development yes", [] { return yesChime(74.0f); }, kMid},
    {168, "weapon developed", weaponDeveloped, kMid},
    {169, "anvil", anvil, kMid},
    {170, "heartbeat", heartbeat, kLoud},
    {171, "cave drip", [] { return drip(0.8f); }, kMid},
    {172, "into the water", intoWater, kMid},
    {173, "glass breaks", glassBreak, kMid},
    {174, "magic circle", magicCircle, kMid},
    {175, "laser", laser, kMid},
    {176, "missile", missile, kLoud},
    {177, "alarm", alarm, kMid},
    {178, "vanish", teleportOut, kMid},
    {179, "fuse", fuse, kMid},
    {180, "encounter whoosh", [] { return encounterWipe(false); }, kMid},
    {181, "boss encounter", [] { return encounterWipe(true); }, kLoud},
    {182, "coins", coins, kMid},
    {183, "shop door bell", shopBell, kUi},
    {184, "awakening", awakening, kLoud},
    {185, "dis-heat", disHeat, kLoud},
    {186, "slime squish", slimeSquish, kMid},
    {187, "summon", summon, kMid},
    {188, "meteor", meteor, kLoud},
    {189, "earthquake", [] { return quake(1.6f); }, kLoud},
    {190, "drink", potion, kMid},
    {191, "puff of smoke", smoke, kMid},
    {192, "jump", jump, kUi},
    {193, "escaped", escape, kMid},
    {194, "escape failed", escapeFailed, kMid},
    {195, "knock", knock, kMid},
    {196, "pickaxe", pickaxe, kMid},
    {197, "creaking boards", bridgeCreak, kMid},
    {198, "rest at the inn", innRest, kMid},
    {199, "the mist lifts", mistLifts, kMid},
};

const Recipe* recipeFor(int slot) {
    for (const Recipe& r : kRecipes)
        if (r.slot == slot) return &r;
    return nullptr;
}

}  // namespace

Buffer synthEffect(int slot) {
    const Recipe* r = recipeFor(slot);
    if (r == nullptr) return {};
    Buffer b = r->make();
    finishEffect(b, R, r->peak);
    return b;
}

const char* effectName(int slot) {
    const Recipe* r = recipeFor(slot);
    return r != nullptr ? r->name : nullptr;
}

}  // namespace audio
