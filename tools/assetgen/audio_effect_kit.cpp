// SPDX-License-Identifier: GPL-3.0-or-later
// Building blocks of the sound effects: enveloped notes and runs, bells and mallets,
// filtered bursts and swells of noise, impacts, metal, bubbles, glints, crackle, wind,
// rumble and creature voices.
#include "tools/assetgen/audio_effect_kit.h"

namespace audio::fx {

// Builds one note whose pitch stays fixed, since the same converted pitch is passed as both start
// and end; decayFrac scales the decay time with dur, and the release is always 35% of dur, so a
// 0.4 s note gets a 0.14 s release.
Buffer note(float midi, float dur, Wave w, float decayFrac, float sustain) {
    return tone(R, dur, w, hz(midi), hz(midi), Adsr{0.003f, dur * decayFrac, sustain, dur * 0.35f});
}

// Lays the notes out one after another, step seconds apart, so three notes with step 0.1 start at
// 0, 0.1 and 0.2; if len exceeds step the notes overlap.
Buffer notes(std::initializer_list<float> midis, float step, float len, Wave w, float g) {
    Buffer out;
    float t = 0.0f;
    for (float m : midis) {
        mixInto(out, note(m, len, w), R, t, g);
        t += step;
    }
    return out;
}

// Mixes a second partial at 2.76 times f, a ratio that is not a whole number, into the main tone
// at 0.35 gain; bright scales only the main tone's modulation depth.
Buffer bell(float f, float dur, float bright) {
    Buffer b = fmTone(R, dur, f, 3.5f, 2.2f * bright, dur * 0.25f, dur * 0.35f);
    Buffer p = fmTone(R, dur, f * 2.76f, 1.0f, 0.0f, 1.0f, dur * 0.15f);
    mixInto(b, p, R, 0.0f, 0.35f);
    return b;
}

Buffer chime(std::initializer_list<float> midis, float step, float dur, float bright) {
    Buffer out;
    float t = 0.0f;
    for (float m : midis) {
        mixInto(out, bell(hz(m), dur, bright), R, t, 0.6f);
        t += step;
    }
    return out;
}

Buffer mallet(float midi, float dur) {
    // Uses short fixed timing values, so a longer dur mainly lengthens the tail through dur * 0.3.
    Buffer b = fmTone(R, dur, hz(midi), 4.0f, 1.2f, 0.03f, dur * 0.3f, 0.001f);
    return b;
}

// Picks a band-pass or low-pass sweep from f0 to f1, then applies a decay set by tau and a 2 ms
// fade-in.
Buffer burst(float dur, float f0, float f1, float q, float tau, uint32_t seed, bool band) {
    Buffer n = noise(R, dur, seed);
    if (band)
        bandSweep(n, R, f0, f1, q);
    else
        lowSweep(n, R, f0, f1, q);
    expDecay(n, R, tau);
    fadeIn(n, R, 0.002f);
    return n;
}

Buffer whoosh(float dur, float f0, float f1, float q, uint32_t seed) {
    Buffer n = noise(R, dur, seed);
    bandSweep(n, R, f0, f1, q);
    shape(n, R, Adsr{dur * 0.45f, dur * 0.2f, 0.5f, dur * 0.35f}, dur * 0.65f);
    return n;
}

Buffer thump(float f0, float f1, float dur) {
    return tone(R, dur, Wave::Sine, f0, f1, Adsr{0.001f, dur * 0.3f, 0.3f, dur * 0.6f});
}

// Because f0 and f1 are equal, the filter does not sweep; the click relies on burst's default for
// the band argument.
Buffer click(float f, uint32_t seed) {
    return burst(0.012f, f, f, 1.5f, 0.003f, seed);
}

Buffer metal(float f, float dur, float g) {
    Buffer a = fmTone(R, dur, f, 1.414f, 3.0f, dur * 0.2f, dur * 0.3f, 0.001f);
    // The second partial sits at 2.71 times f, which gives an inharmonic, clangy mix at half gain
    // before g scales the whole sound.
    Buffer b = fmTone(R, dur, f * 2.71f, 1.13f, 1.5f, dur * 0.1f, dur * 0.18f, 0.001f);
    mixInto(a, b, R, 0.0f, 0.5f);
    gain(a, g);
    return a;
}

Buffer bubbles(float dur, int count, float lo, float hi, uint32_t seed) {
    Rng rng(seed);
    Buffer out = silence(dur);
    for (int i = 0; i < count; ++i) {
        float f = lo + (hi - lo) * rng.uni();
        float len = 0.025f + 0.03f * rng.uni();
        Buffer b =
            tone(R, len, Wave::Sine, f, f * 2.2f, Adsr{0.002f, len * 0.5f, 0.4f, len * 0.4f});
        // Each start is scaled by dur - len, so even a draw of 1 ends the bubble exactly at dur.
        mixInto(out, b, R, rng.uni() * (dur - len), 0.5f + 0.5f * rng.uni());
    }
    return out;
}

Buffer glints(float dur, int count, float lo, float hi, float len, uint32_t seed, bool rising) {
    Rng rng(seed);
    // The buffer is padded by len so that a glint starting near dur still fits.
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

Buffer wind(float dur, float centre, float depth, float lfo, float q, uint32_t seed) {
    Buffer n = noise(R, dur, seed);
    // The filter is declared outside the loop so its state carries from one sample to the next
    // while the cutoff changes.
    Svf f;
    for (size_t i = 0; i < n.size(); ++i) {
        float t = static_cast<float>(i) / R;
        // Two sines at lfo and 2.3 times lfo move the cutoff around centre; with depth 0.5, a peak
        // of the first sine while the second is at zero gives 1.5 times centre.
        float c = centre * (1.0f + depth * std::sin(kTwoPi * lfo * t) +
                            0.3f * depth * std::sin(kTwoPi * lfo * 2.3f * t + 1.0f));
        f.run(n[i], c, q, R);
        n[i] = f.band;
    }
    shape(n, R, Adsr{dur * 0.35f, dur * 0.2f, 0.7f, dur * 0.35f}, dur * 0.65f);
    return n;
}

Buffer rumble(float dur, float cutoff, uint32_t seed) {
    Buffer n = noise(R, dur, seed);
    // The cutoff slides down to 60% of its start, for example from 200 Hz to 120 Hz.
    lowSweep(n, R, cutoff, cutoff * 0.6f, 0.8f);
    gain(n, 3.0f);
    Buffer s =
        tone(R, dur, Wave::Sine, 45.0f, 38.0f, Adsr{0.02f, 0.1f, 0.8f, dur * 0.5f}, 3.0f, 0.08f);
    mixInto(n, s, R, 0.0f, 0.5f);
    shape(n, R, Adsr{0.03f, 0.2f, 0.7f, dur * 0.6f}, dur * 0.4f);
    return n;
}

Buffer voice(float f0, float f1, float dur, float vib, float formant, float growl, uint32_t seed) {
    Buffer v = tone(R, dur, Wave::Saw, f0, f1, Adsr{dur * 0.12f, dur * 0.3f, 0.75f, dur * 0.35f},
                    5.5f, vib, seed);
    Buffer n = noise(R, dur, seed + 7);
    shape(n, R, Adsr{dur * 0.1f, dur * 0.3f, 0.6f, dur * 0.35f}, dur * 0.6f);
    // Ring modulation runs only when growl is positive; when growl is 0, the noise is still mixed
    // in, but at zero gain.
    if (growl > 0.0f) ringMod(n, R, 30.0f);  // the rasp of a throat
    mixInto(v, n, R, 0.0f, growl);
    // The copy is taken before bandSweep, so both filters work on the same dry mix of tone and
    // noise, and the low layer is then blended back in at 0.6.
    Buffer low = v;
    bandSweep(v, R, formant, formant * 0.7f, 1.6f);
    lowSweep(low, R, formant * 0.6f, formant * 0.4f, 0.7f);
    mixInto(v, low, R, 0.0f, 0.6f);
    drive(v, 2.0f);
    return v;
}

}  // namespace audio::fx
