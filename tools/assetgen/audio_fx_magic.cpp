// SPDX-License-Identifier: GPL-3.0-or-later
// Sound effects of magic: the elements (fire, water, wind, earth, thunder, light, dark,
// ice, poison), and status changes and support.
#include "tools/assetgen/audio_effect_kit.h"

namespace audio::fx {

// ---- Elements ------------------------------------------------------------------------------

Buffer fire(float size) {
    // Length grows linearly with size: 0.8 s at size 0 and 1.5 s at size 1, and the other
    // size-driven effects here scale the same way over 0 to 1.
    float dur = 0.8f + 0.7f * size;
    Buffer bed = noise(R, dur, 71);
    // Only the sweep's first frequency depends on size (900 at size 0, 1700 at size 1); the second
    // stays at 500.
    lowSweep(bed, R, 900.0f + 800.0f * size, 500.0f, 0.8f);
    // The attack and decay are fixed, but the release and the final argument both take half of
    // dur, so the bed's tail stretches with size.
    shape(bed, R, Adsr{0.05f, 0.2f, 0.7f, dur * 0.5f}, dur * 0.5f);
    gain(bed, 1.5f + size);
    // The crackle count truncates 25 + 25 * size to an int: size 0.5 gives 37 and size 1 gives 50.
    mixInto(bed, crackle(dur, static_cast<int>(25 + 25 * size), 72), R, 0.0f, 0.7f);
    // Only sizes strictly above 0.5 add the roar layer and the drive; size 0.5 itself keeps the
    // plain bed.
    if (size > 0.5f) {
        Buffer roar = whoosh(dur, 200.0f, 1400.0f, 0.8f, 73);
        gain(roar, 1.5f);
        mixInto(bed, roar, R, 0.0f);
        drive(bed, 1.5f);
    }
    return bed;
}
Buffer disHeat() {
    // Starting from fire(1.0) means the roar layer and drive are always present before the low
    // layer is added.
    Buffer b = fire(1.0f);
    // The low layer is a fixed 1.4 s saw rising from 70 to 140 Hz, independent of the fire's own
    // length of 1.5 s.
    Buffer low = tone(R, 1.4f, Wave::Saw, 70.0f, 140.0f, Adsr{0.2f, 0.3f, 0.6f, 0.5f});
    lowSweep(low, R, 400.0f, 1500.0f);
    tremolo(low, R, 7.0f, 0.6f);  // the heat wavers
    mixInto(b, low, R, 0.0f, 0.4f);
    return b;
}
Buffer splash(float size) {
    // At size 0.3, which intoWater uses, dur is 0.6 s and the burst's fifth argument is 0.165.
    float dur = 0.45f + 0.5f * size;
    Buffer b = burst(dur, 3500.0f, 500.0f, 0.9f, 0.12f + 0.15f * size, 73);
    gain(b, 2.0f);
    // The bubble count truncates 8 + 14 * size: size 0.3 gives 12 and size 1 gives 22.
    mixInto(b, bubbles(dur, static_cast<int>(8 + 14 * size), 300.0f, 900.0f, 74), R, 0.05f, 0.7f);
    if (size > 0.5f) {
        Buffer wave = noise(R, 1.4f, 75);
        lowSweep(wave, R, 300.0f, 2500.0f, 0.9f);
        shape(wave, R, Adsr{0.5f, 0.3f, 0.5f, 0.6f}, 0.8f);
        gain(wave, 1.8f);
        // For large splashes the 1.4 s wave becomes the base and the burst enters 0.6 s in, so the
        // sound opens on the swell; smaller splashes return the burst buffer unchanged.
        Buffer out = wave;
        mixInto(out, b, R, 0.6f);
        return out;
    }
    return b;
}
Buffer gust(float size) {
    float dur = 0.7f + 0.8f * size;
    // Four of wind's arguments scale with size; at size 1 they are 1200, 1.5 + 3.0 = 4.5 and 1.2 +
    // 2.0 = 3.2, with 0.5 fixed.
    Buffer w = wind(dur, 700.0f + 500.0f * size, 0.5f, 1.5f + 3.0f * size, 1.2f + 2.0f * size, 75);
    gain(w, 2.0f);
    // Large gusts add a second wind with fixed settings and its own seed, 76, so the two layers do
    // not share noise.
    if (size > 0.5f) mixInto(w, wind(dur, 2200.0f, 0.4f, 4.0f, 3.0f, 76), R, 0.0f, 1.0f);
    return w;
}
Buffer quake(float size) {
    float dur = 0.8f + 0.9f * size;
    Buffer b = rumble(dur, 160.0f, 77);
    Rng rng(78);
    // The hit count truncates 2 + 3 * size: size 0 gives 2, size 0.5 gives 3 and size 1 gives 5.
    int hits = 2 + static_cast<int>(3 * size);
    for (int i = 0; i < hits; ++i) {
        Buffer t = thump(90.0f, 40.0f, 0.3f);
        Buffer grit =
            burst(0.12f, 1500.0f, 300.0f, 0.8f, 0.04f, 79u + static_cast<uint32_t>(i), false);
        // The grit level is 1.2 * size, so at size 0 the hits carry no grit at all.
        mixInto(t, grit, R, 0.0f, 1.2f * size);
        // Each hit starts at a random point within the first 70% of dur, drawn from a fixed-seed
        // Rng, so hits may overlap and do not keep loop order.
        mixInto(b, t, R, rng.uni() * dur * 0.7f, 0.7f);
    }
    drive(b, 1.8f);
    return b;
}
Buffer thunder(float size) {
    // The crack is only 0.06 s long; the roll is placed 0.01 s after it and overlaps its tail.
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
    // This is a sample-and-hold flicker. On the first sample hold is 0, so a level in 0.4 to 1 is
    // drawn at once; it is then held for about R/40 samples before the next draw. The
    // post-decrement wraps hold below zero on a drawing sample, but hold is reassigned on the next
    // line.
    for (size_t i = 0; i < roll.size(); ++i) {
        if (hold-- == 0) {
            hold = static_cast<size_t>(R / 40);
            flicker = 0.4f + 0.6f * rng.uni();
        }
        roll[i] *= flicker;
    }
    // The decay grows with size, from 0.4 at size 0 to 0.7 at size 1.
    expDecay(roll, R, 0.4f + 0.3f * size, 0.05f);
    gain(roll, 3.0f);
    Buffer out = crack;
    mixInto(out, roll, R, 0.01f);
    // Large thunder mixes the same crack a second time, 0.18 s in and at 0.8 level, as a second
    // strike.
    if (size > 0.5f) mixInto(out, crack, R, 0.18f, 0.8f);
    mixInto(out, thump(70.0f, 30.0f, 0.5f), R, 0.0f, 0.6f);
    drive(out, 2.0f);
    return out;
}
Buffer shimmer(float size, uint32_t seed) {
    float dur = 0.8f + 0.8f * size;
    // The glint count truncates 18 + 20 * size: size 1 gives 38 and revive's size 0.5 gives 28.
    Buffer b = glints(dur, static_cast<int>(18 + 20 * size), 1800.0f, 5200.0f, 0.35f, seed, true);
    // pad starts empty, and each mixInto on the following lines is expected to extend it to fit
    // the tone.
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
    // Each of the five saws is seeded with its own note number cast to an integer (60, 64 and so
    // on), so no two voices share a seed.
    for (float m : {60.0f, 64.0f, 67.0f, 72.0f, 76.0f}) {
        Buffer p = tone(R, 1.8f, Wave::Saw, hz(m), hz(m), Adsr{0.5f, 0.3f, 0.7f, 0.8f}, 4.5f,
                        0.004f, static_cast<uint32_t>(m));
        lowSweep(p, R, 800.0f, 4000.0f);
        mixInto(b, p, R, 0.0f, 0.15f);
    }
    // A full-size shimmer with its own seed enters at 0.3 s, and the bell follows at 0.5 s.
    mixInto(b, shimmer(1.0f, 82), R, 0.3f, 0.7f);
    mixInto(b, bell(hz(96), 1.2f), R, 0.5f, 0.3f);
    return b;
}
Buffer darkPulse(float size) {
    Buffer out;
    // The pulse count truncates 2 + 2 * size: size 1 gives 4 pulses, starting 0.22 s apart.
    int pulses = 2 + static_cast<int>(2 * size);
    for (int i = 0; i < pulses; ++i) {
        Buffer p = tone(R, 0.4f, Wave::Saw, 110.0f, 50.0f, Adsr{0.25f, 0.05f, 0.6f, 0.1f});
        ringMod(p, R, 37.0f);
        lowSweep(p, R, 1500.0f, 200.0f);
        mixInto(out, p, R, 0.22f * static_cast<float>(i), 1.0f);
    }
    // The drone length follows the pulse count. With 4 pulses it lasts 1.18 s, while the last
    // pulse starts at 0.66 s and runs to 1.06 s.
    Buffer drone = tone(R, 0.3f + 0.22f * static_cast<float>(pulses), Wave::Sine, 55.0f, 41.0f,
                        Adsr{0.1f, 0.2f, 0.8f, 0.3f});
    mixInto(out, drone, R, 0.0f, 0.6f);
    reverb(out, R, 0.7f, 0.35f, 0.7f);
    return out;
}
Buffer voidSwell() {
    Buffer n = noise(R, 1.2f, 98);
    lowSweep(n, R, 500.0f, 2500.0f, 2.0f);
    // The 1.0 s attack peaks just before the 1.05 s mark, which is where the shape ends and where
    // the thump is placed. The noise itself is 1.2 s long.
    shape(n, R, Adsr{1.0f, 0.05f, 1.0f, 0.12f}, 1.05f);  // reversed-sounding swell
    // darkPulse enters at 1.0 s, so it begins at the peak of the swell.
    Buffer b = darkPulse(1.0f);
    Buffer out = n;
    mixInto(out, b, R, 1.0f);
    mixInto(out, thump(60.0f, 25.0f, 0.8f), R, 1.05f, 1.2f);
    return out;
}
Buffer freeze(float size) {
    // At size 1, dur is 1.2 s; the crackle then covers 0.6 s to 1.2 s and the crunch lands at 0.96
    // s.
    float dur = 0.6f + 0.6f * size;
    Buffer b = glints(dur, static_cast<int>(8 + 10 * size), 3500.0f, 7000.0f, 0.25f, 99);
    Buffer hiss = noise(R, dur, 100);
    highSweep(hiss, R, 4000.0f, 6000.0f);
    shape(hiss, R, Adsr{0.02f, 0.2f, 0.3f, dur * 0.5f}, dur * 0.4f);
    mixInto(b, hiss, R, 0.0f, 0.4f);
    // The crackle is half of dur long and starts at dur's midpoint, so it fills the second half
    // exactly.
    mixInto(b, crackle(dur * 0.5f, 12, 101), R, dur * 0.5f, 0.6f);
    // gust(0.8) itself passes gust's own above-0.5 test, so it brings both wind layers.
    if (size > 0.5f) mixInto(b, gust(0.8f), R, 0.0f, 0.6f);
    Buffer crunch = burst(0.12f, 4500.0f, 2000.0f, 1.2f, 0.03f, 102);
    mixInto(b, crunch, R, dur * 0.8f, 0.8f);
    reverb(b, R, 0.5f, 0.25f, 0.4f);
    return b;
}
Buffer poisonBubbles(bool cloud) {
    // cloud selects 1.2 s and 22 bubbles plus a whoosh; otherwise the effect is 0.8 s long with 14
    // bubbles.
    float dur = cloud ? 1.2f : 0.8f;
    Buffer b = bubbles(dur, cloud ? 22 : 14, 180.0f, 500.0f, 22);
    Buffer sick =
        tone(R, dur, Wave::Triangle, 220.0f, 200.0f, Adsr{0.1f, 0.2f, 0.5f, 0.3f}, 3.0f, 0.03f);
    Buffer sick2 =
        tone(R, dur, Wave::Triangle, 233.0f, 212.0f, Adsr{0.1f, 0.2f, 0.5f, 0.3f}, 2.3f, 0.03f);
    // The two close tones, 220→200 and 233→212 Hz, are summed first, so the 0.25 level below
    // applies to them together.
    mixInto(sick, sick2, R, 0.0f);
    mixInto(b, sick, R, 0.0f, 0.25f);
    if (cloud) {
        Buffer hiss = whoosh(dur, 2500.0f, 5000.0f, 0.7f, 23);
        mixInto(b, hiss, R, 0.0f, 0.8f);
    }
    return b;
}

// ---- Status and support --------------------------------------------------------------------

Buffer heal() {
    Buffer b;
    // The loop bound 6 must match this array's length. Notes start 0.07 s apart, so the last one
    // enters at 0.35 s.
    const float run[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i) {
        Buffer n = tone(R, 0.5f, Wave::Sine, hz(run[i]), hz(run[i]), Adsr{0.01f, 0.15f, 0.4f, 0.3f},
                        6.0f, 0.004f);
        mixInto(b, n, R, 0.07f * static_cast<float>(i), 0.45f);
    }
    // The glints come in at 0.1 s, after the first note and partway through the run.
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
    // up selects rising glides (hz(60)→hz(84) and hz(67)→hz(91)); otherwise the glides fall. The
    // filter sweep on the next lines flips direction with up as well.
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
    // The four note numbers descend from 79 to 67.
    Buffer b = notes({79, 76, 72, 67}, 0.18f, 0.35f, Wave::Sine);
    tremolo(b, R, 6.0f, 0.4f);
    reverb(b, R, 0.6f, 0.3f, 0.5f);
    return b;
}
Buffer paralysis() {
    Buffer b = tone(R, 0.6f, Wave::Saw, 60.0f, 60.0f, Adsr{0.005f, 0.1f, 0.8f, 0.15f});
    // A fixed 60 Hz saw is ring-modulated at 450 Hz, and its amplitude is then chopped at 28 Hz
    // with depth 0.9.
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
    // The three falling notes enter at 0.1 s, once the thump and burst have hit.
    mixInto(b, notes({67, 63, 58}, 0.12f, 0.2f, Wave::Triangle, 0.5f), R, 0.1f);
    return b;
}
Buffer enemyKilled() {
    Buffer b = burst(0.6f, 2500.0f, 250.0f, 0.9f, 0.22f, 27);
    gain(b, 1.5f);
    // A square wave falls from 700 to 70 Hz; its tremolo and a closing filter sit under the 0.6 s
    // burst.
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
    // The metal-and-bell layer enters at 0.1 s, near the end of the 0.12 s whoosh.
    mixInto(b, s, R, 0.1f);
    reverb(b, R, 0.4f, 0.25f, 0.3f);
    return b;
}
Buffer weaponGrowth() {
    Buffer b = tone(R, 0.5f, Wave::Saw, hz(55), hz(79), Adsr{0.02f, 0.2f, 0.6f, 0.2f});
    lowSweep(b, R, 400.0f, 5000.0f);
    gain(b, 0.4f);
    // The saw lasts 0.5 s; the chime at 0.42 s and the glints at 0.45 s arrive at the top of its
    // rise.
    mixInto(b, chime({79, 84, 91}, 0.06f, 0.8f), R, 0.42f);
    mixInto(b, glints(0.5f, 10, 3000.0f, 6000.0f, 0.2f, 29, true), R, 0.45f, 0.4f);
    reverb(b, R, 0.5f, 0.25f, 0.5f);
    return b;
}
Buffer storePower() {
    float dur = 1.4f;
    Buffer a = tone(R, dur, Wave::Saw, 80.0f, 330.0f, Adsr{0.6f, 0.3f, 0.9f, 0.2f});
    // The second saw runs slightly sharp of the first (81.5 against 80, and 336 against 330 Hz),
    // so the summed pair is not in unison.
    Buffer b = tone(R, dur, Wave::Saw, 81.5f, 336.0f, Adsr{0.6f, 0.3f, 0.9f, 0.2f});
    mixInto(a, b, R, 0.0f);
    lowSweep(a, R, 300.0f, 3500.0f, 1.5f);
    Buffer fizz = noise(R, dur, 97);
    bandSweep(fizz, R, 800.0f, 6000.0f, 1.2f);
    // The 1.0 s attack inside a 1.2 s shape makes the fizz grow for most of the effect.
    shape(fizz, R, Adsr{1.0f, 0.1f, 1.0f, 0.2f}, 1.2f);
    mixInto(a, fizz, R, 0.0f, 0.5f);
    tremolo(a, R, 14.0f, 0.3f);
    return a;
}
Buffer charge() {
    Buffer a = tone(R, 0.5f, Wave::Saw, 120.0f, 480.0f, Adsr{0.2f, 0.1f, 0.9f, 0.1f});
    lowSweep(a, R, 500.0f, 4000.0f, 1.5f);
    // The bell lands at 0.42 s, at the end of the 0.5 s saw's rise from 120 to 480 Hz.
    mixInto(a, bell(hz(91), 0.4f), R, 0.42f, 0.4f);
    return a;
}
Buffer drain() {
    Buffer a =
        tone(R, 0.8f, Wave::Triangle, 1200.0f, 150.0f, Adsr{0.05f, 0.2f, 0.7f, 0.2f}, 12.0f, 0.05f);
    // Both the tone and the whoosh fall over 0.8 s (1200→150 and 3000→400 Hz), so they move in the
    // same direction.
    Buffer n = whoosh(0.8f, 3000.0f, 400.0f, 2.0f, 120);
    mixInto(a, n, R, 0.0f, 0.7f);
    reverb(a, R, 0.5f, 0.25f, 0.4f);
    return a;
}
Buffer barrier() {
    // Two steady sines at 220 and 331 Hz are summed before the tremolo, so both layers wobble
    // together.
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
    // The chime enters at 0.4 s, as the 0.9 s rise from hz(48) to hz(72) nears its top; a
    // half-size shimmer starts at 0.3 s.
    mixInto(b, chime({72, 79, 84, 88}, 0.08f, 1.0f), R, 0.4f);
    mixInto(b, shimmer(0.5f, 122), R, 0.3f, 0.5f);
    return b;
}
Buffer cureAilment() {
    Buffer b = chime({86, 91}, 0.06f, 0.5f);
    mixInto(b, glints(0.4f, 10, 3000.0f, 6000.0f, 0.15f, 123), R, 0.0f, 0.5f);
    // The glints and the whoosh both start at 0 under the two-note chime.
    mixInto(b, whoosh(0.3f, 2000.0f, 6000.0f, 1.0f, 124), R, 0.0f, 0.4f);
    reverb(b, R, 0.4f, 0.25f, 0.3f);
    return b;
}

}  // namespace audio::fx
