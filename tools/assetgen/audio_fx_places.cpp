// SPDX-License-Identifier: GPL-3.0-or-later
// Sound effects of places: steps, doors, chests and keys, traps and levers, water, glass,
// caves and mines.
#include "tools/assetgen/audio_effect_kit.h"

namespace audio::fx {

// ---- Places --------------------------------------------------------------------------------

Buffer footstep(float pitch, uint32_t seed) {
    // pitch scales the burst's frequencies and the thump's together; stairs passes values from 1.2
    // down to 0.92.
    Buffer s = burst(0.07f, 900.0f * pitch, 300.0f * pitch, 0.8f, 0.02f, seed, false);
    gain(s, 2.0f);
    mixInto(s, thump(120.0f * pitch, 70.0f * pitch, 0.05f), R, 0.0f, 0.6f);
    return s;
}
Buffer stairs() {
    Buffer out;
    // Five steps are placed 0.16 s apart. Each one is 0.07 lower in pitch and 0.12 quieter than
    // the last, so the fifth plays at level 0.52, and each uses its own seed from 39 to 43.
    for (int i = 0; i < 5; ++i)
        mixInto(out, footstep(1.2f - 0.07f * static_cast<float>(i), 39u + static_cast<uint32_t>(i)),
                R, 0.16f * static_cast<float>(i), 1.0f - 0.12f * static_cast<float>(i));
    return out;
}
Buffer creak(float dur, float f0, float f1, uint32_t seed) {
    // A slow saw with a jittered rate through a resonant band: wood under stress.
    Buffer c = tone(R, dur, Wave::Saw, f0, f1, Adsr{0.05f, 0.1f, 0.8f, 0.1f}, 11.0f, 0.25f, seed);
    // Every creak goes through the same 900 to 1300 Hz band, whatever f0 and f1 are.
    bandSweep(c, R, 900.0f, 1300.0f, 4.0f);
    gain(c, 2.5f);
    return c;
}
Buffer doorOpen() {
    Buffer b = creak(0.5f, 40.0f, 65.0f, 35);
    // The blunt hit is placed at 0.5 s, exactly where the 0.5 s creak ends.
    mixInto(b, blunt(1.3f), R, 0.5f, 0.7f);
    return b;
}
Buffer doorLocked() {
    Buffer out;
    for (int i = 0; i < 3; ++i) {
        // The three rattles rise in pitch (700, 760, 820) and start 0.07 s apart, each with a
        // click seeded 36 to 38.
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
    // itemGet starts at 0.35 s, where the 0.35 s creak ends.
    mixInto(b, itemGet(), R, 0.35f, 0.6f);
    return b;
}
Buffer keyUnlock() {
    Buffer b = click(3000.0f, 38);
    mixInto(b, metal(1900.0f, 0.15f, 0.4f), R, 0.0f);
    // A second click and metal pair follow 0.12 s after the first; it is lower (2200 and 1400) and
    // rings longer.
    mixInto(b, click(2200.0f, 380), R, 0.12f, 1.0f);
    mixInto(b, metal(1400.0f, 0.25f, 0.5f), R, 0.12f);
    return b;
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
    // The landing is placed at 0.72 s, just after the 0.7 s falling whistle ends.
    mixInto(w, blunt(1.6f), R, 0.72f, 1.0f);
    return w;
}
Buffer lever() {
    Buffer b = click(1500.0f, 46);
    mixInto(b, blunt(1.1f), R, 0.08f, 0.6f);
    mixInto(b, metal(600.0f, 0.2f, 0.4f), R, 0.08f);
    return b;
}
Buffer drip(float space) {
    Buffer d = tone(R, 0.12f, Wave::Sine, 900.0f, 1700.0f, Adsr{0.002f, 0.04f, 0.3f, 0.06f});
    // A space of zero or less returns the dry drip. A positive space adds four echoes and is
    // passed to reverb as its first argument.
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
    // Nine FM shards each take two draws from the fixed-seed rng: one sets the pitch to 2500 Hz
    // plus up to 4000, and the other sets the start to 0.02 s plus up to 0.25 s.
    for (int i = 0; i < 9; ++i)
        mixInto(b, fmTone(R, 0.3f, 2500.0f + 4000.0f * rng.uni(), 1.7f, 1.0f, 0.05f, 0.08f), R,
                0.02f + 0.25f * rng.uni(), 0.3f);
    return b;
}
Buffer knock() {
    Buffer out;
    // The three knocks start 0.16 s apart, and each has a burst seeded 195 + i.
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
    // The echo repeats the strike three times, 0.21 s apart.
    echo(b, R, 0.21f, 0.35f, 0.35f, 3);
    return b;
}
Buffer bridgeCreak() {
    Buffer b = creak(0.6f, 30.0f, 48.0f, 197);
    // The second creak falls from 50 to 35 and begins at 0.55 s, overlapping the end of the 0.6 s
    // first creak.
    mixInto(b, creak(0.45f, 50.0f, 35.0f, 198), R, 0.55f, 0.8f);
    return b;
}

}  // namespace audio::fx
