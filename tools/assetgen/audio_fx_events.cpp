// SPDX-License-Identifier: GPL-3.0-or-later
// Sound effects of events: encounters and escapes, warps and summons, meteors and mist,
// and machines (laser, missile, alarm, fuse).
#include "tools/assetgen/audio_effect_kit.h"

namespace audio::fx {

// ---- Encounters and escapes ----------------------------------------------------------------

Buffer encounterWipe(bool boss) {
    // An upward sweep of noise from 300 to 4500 Hz over 0.7 s.
    Buffer w = whoosh(0.7f, 300.0f, 4500.0f, 1.2f, 180);
    gain(w, 1.5f);
    Buffer up = tone(R, 0.5f, Wave::Saw, 200.0f, 900.0f, Adsr{0.2f, 0.1f, 0.6f, 0.15f});
    lowSweep(up, R, 600.0f, 3000.0f);
    // A saw rising from 200 to 900 Hz, with its filter opening, tucked in at 0.2 gain.
    mixInto(w, up, R, 0.05f, 0.2f);
    // The boss version adds a heavy hit and a dark pulse at 0.55 s. Both come before the reverb,
    // so they share its tail.
    if (boss) {
        mixInto(w, heavyHit(), R, 0.55f, 0.9f);
        mixInto(w, darkPulse(0.0f), R, 0.55f, 0.5f);
    }
    reverb(w, R, 0.5f, 0.25f, 0.4f);
    return w;
}
Buffer escape() {
    Buffer out;
    for (int i = 0; i < 7; ++i) {
        float t = 0.0f;
        // Each gap between steps is 8 ms shorter than the one before, so the steps fall at 0,
        // 0.11, 0.212, 0.306, 0.392, 0.470 and 0.540 s.
        for (int k = 0; k < i; ++k) t += 0.11f - 0.008f * static_cast<float>(k);
        mixInto(out,
                footstep(1.1f + 0.05f * static_cast<float>(i), 193u + static_cast<uint32_t>(i)), R,
                t, 1.0f - 0.1f * static_cast<float>(i));
    }
    mixInto(out, whoosh(0.5f, 3000.0f, 600.0f, 1.2f, 1930), R, 0.35f, 0.7f);
    // Three falling notes at 0.6 s, just after the last step.
    mixInto(out, notes({84, 79, 72}, 0.06f, 0.08f, Wave::Pulse25, 0.2f), R, 0.6f);
    return out;
}
Buffer escapeFailed() {
    Buffer b = footstep(1.1f, 194);
    mixInto(b, footstep(1.15f, 195), R, 0.1f);
    // The stumble is a blunt thud at 0.25 s. It is followed at 0.35 s by two falling notes.
    mixInto(b, blunt(1.2f), R, 0.25f);
    mixInto(b, notes({70, 66}, 0.15f, 0.25f, Wave::Triangle, 0.4f), R, 0.35f);
    return b;
}
Buffer jump() {
    return tone(R, 0.2f, Wave::Square, 300.0f, 900.0f, Adsr{0.003f, 0.05f, 0.6f, 0.08f});
}
Buffer smoke() {
    Buffer b = burst(0.4f, 1800.0f, 500.0f, 0.8f, 0.12f, 191);
    gain(b, 1.5f);
    mixInto(b, thump(180.0f, 90.0f, 0.1f), R, 0.0f, 0.6f);
    return b;
}
Buffer presence() {
    // Saws at 41 and 58 Hz swell over a 0.9 s attack while the filter opens. The heavy hit lands
    // at 1.2 s.
    Buffer b = tone(R, 1.6f, Wave::Saw, 41.0f, 41.0f, Adsr{0.9f, 0.3f, 0.8f, 0.4f});
    mixInto(b, tone(R, 1.6f, Wave::Saw, 58.0f, 58.0f, Adsr{0.9f, 0.3f, 0.8f, 0.4f}), R, 0.0f, 0.7f);
    lowSweep(b, R, 150.0f, 1200.0f, 1.4f);
    mixInto(b, heavyHit(), R, 1.2f, 0.7f);
    reverb(b, R, 0.7f, 0.3f, 0.6f);
    return b;
}
Buffer heartbeat() {
    Buffer out;
    for (int i = 0; i < 2; ++i) {
        float t0 = 0.8f * static_cast<float>(i);
        // Two beats 0.8 s apart. Each is a pair 0.22 s apart, and the second of the pair is lower
        // and softer.
        mixInto(out, thump(70.0f, 45.0f, 0.18f), R, t0, 1.0f);
        mixInto(out, thump(60.0f, 40.0f, 0.2f), R, t0 + 0.22f, 0.7f);
    }
    // Both ends are 300 Hz, so the sweep does not move.
    lowSweep(out, R, 300.0f, 300.0f);
    return out;
}
Buffer awakening() {
    float dur = 2.6f;
    Buffer drone = tone(R, dur, Wave::Saw, 55.0f, 55.0f, Adsr{0.4f, 0.5f, 0.8f, 0.9f});
    // Saws at 55 and 56.3 Hz beat about 1.3 times a second.
    mixInto(drone, tone(R, dur, Wave::Saw, 56.3f, 56.3f, Adsr{0.4f, 0.5f, 0.8f, 0.9f}), R, 0.0f);
    lowSweep(drone, R, 200.0f, 1400.0f, 1.3f);
    Buffer cluster;
    for (float m : {45.0f, 51.0f, 56.0f, 57.0f}) {  // a minor triad against its tritone
        // Each tone glides up an octave, from m minus 12 to m, over 1.8 s.
        Buffer c = tone(R, 1.8f, Wave::Saw, hz(m - 12.0f), hz(m), Adsr{0.9f, 0.2f, 0.8f, 0.6f},
                        5.0f, 0.006f);
        lowSweep(c, R, 300.0f, 2500.0f);
        mixInto(cluster, c, R, 0.0f, 0.25f);
    }
    // The cluster enters at 0.4 s, after the drone has begun.
    mixInto(drone, cluster, R, 0.4f, 1.0f);
    mixInto(drone, heavyHit(), R, 0.0f, 0.8f);
    // Thunder comes in at 1.6 s, when the cluster is fully built.
    mixInto(drone, thunder(0.3f), R, 1.6f, 0.6f);
    mixInto(drone, rumble(dur, 150.0f, 184), R, 0.0f, 0.6f);
    // Drive is applied after every layer is in, so the whole mix saturates together.
    drive(drone, 1.5f);
    reverb(drone, R, 0.9f, 0.4f, 1.2f);
    return drone;
}

// ---- Warps, summons and the arcane ---------------------------------------------------------

Buffer warp() {
    Buffer a =
        tone(R, 0.8f, Wave::Saw, 150.0f, 1600.0f, Adsr{0.05f, 0.2f, 0.7f, 0.3f}, 9.0f, 0.03f);
    // The second saw is 1 Hz above the first at the start and 20 Hz above at the end, so the
    // beating speeds up as the pitch climbs.
    Buffer b =
        tone(R, 0.8f, Wave::Saw, 151.0f, 1620.0f, Adsr{0.05f, 0.2f, 0.7f, 0.3f}, 9.0f, 0.03f);
    mixInto(a, b, R, 0.0f);
    bandSweep(a, R, 300.0f, 5000.0f, 3.0f);
    // Rising glints enter 0.2 s in.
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
Buffer magicCircle() {
    // Triangles glide up an octave: hz(60), about 261.6 Hz, to hz(72), about 523.3 Hz. A second
    // pair runs a fifth above.
    Buffer a = tone(R, 1.2f, Wave::Triangle, hz(60), hz(72), Adsr{0.3f, 0.2f, 0.7f, 0.4f});
    mixInto(a, tone(R, 1.2f, Wave::Triangle, hz(67), hz(79), Adsr{0.3f, 0.2f, 0.7f, 0.4f}), R, 0.0f,
            0.7f);
    tremolo(a, R, 6.0f, 0.7f);  // the spin
    mixInto(a, glints(1.0f, 12, 2000.0f, 4000.0f, 0.2f, 174), R, 0.1f, 0.4f);
    reverb(a, R, 0.6f, 0.3f, 0.6f);
    return a;
}
Buffer summon() {
    Buffer b;
    for (float m : {36.0f, 43.0f, 48.0f, 55.0f, 63.0f}) {
        // Each pad also passes an integer taken from its own note, 36 to 63, so every pad gets a
        // different value.
        Buffer p = tone(R, 2.0f, Wave::Saw, hz(m), hz(m), Adsr{0.8f, 0.3f, 0.8f, 0.8f}, 3.0f,
                        0.005f, static_cast<uint32_t>(m));
        lowSweep(p, R, 200.0f, 2200.0f);
        mixInto(b, p, R, 0.0f, 0.2f);
    }
    // The bell enters at 0.9 s, on top of the 0.8 s swell.
    mixInto(b, townBell(), R, 0.9f, 0.5f);
    reverb(b, R, 0.8f, 0.35f, 0.8f);
    return b;
}
Buffer meteor() {
    Buffer w = noise(R, 1.0f, 188);
    bandSweep(w, R, 4000.0f, 500.0f, 1.5f);
    shape(w, R, Adsr{0.6f, 0.1f, 1.0f, 0.05f}, 0.95f);
    gain(w, 1.5f);
    // The explosion lands at 0.95 s, which is the shape's 0.95 end argument, as the fall finishes.
    mixInto(w, explosion(1.2f), R, 0.95f);
    return w;
}
Buffer absorb() {
    Buffer n = noise(R, 0.9f, 166);
    bandSweep(n, R, 5000.0f, 300.0f, 3.0f);
    shape(n, R, Adsr{0.8f, 0.02f, 1.0f, 0.08f}, 0.82f);
    gain(n, 2.0f);
    // The thump at 0.82 s and the pulse at 0.8 s fall just after the 0.8 s attack of the inrushing
    // noise.
    mixInto(n, thump(90.0f, 40.0f, 0.4f), R, 0.82f, 1.0f);
    mixInto(n, darkPulse(0.0f), R, 0.8f, 0.4f);
    return n;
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
    // The shimmer enters 0.8 s into the 2.6 s pad.
    mixInto(pad, b, R, 0.8f);
    reverb(pad, R, 0.9f, 0.35f, 1.0f);
    return pad;
}

// ---- Machines ------------------------------------------------------------------------------

Buffer laser() {
    Buffer a = tone(R, 0.6f, Wave::Square, 1800.0f, 1500.0f, Adsr{0.005f, 0.1f, 0.8f, 0.15f}, 40.0f,
                    0.04f);
    // Ring modulation at 230 Hz roughens the slow fall from 1800 to 1500 Hz.
    ringMod(a, R, 230.0f);
    lowSweep(a, R, 5000.0f, 2500.0f);
    mixInto(a, thump(200.0f, 60.0f, 0.2f), R, 0.0f, 0.5f);
    return a;
}
Buffer missile() {
    Buffer w = tone(R, 0.6f, Wave::Sine, 2400.0f, 700.0f, Adsr{0.05f, 0.2f, 0.8f, 0.02f});
    gain(w, 0.5f);
    // The explosion lands at 0.6 s, as the 0.6 s falling whistle ends.
    mixInto(w, explosion(0.6f), R, 0.6f, 1.0f);
    return w;
}
Buffer alarm() {
    Buffer out;
    for (int i = 0; i < 3; ++i) {
        Buffer a = tone(R, 0.25f, Wave::Square, 880.0f, 660.0f, Adsr{0.005f, 0.05f, 0.8f, 0.03f});
        lowSweep(a, R, 3000.0f, 3000.0f);
        // Three 0.25 s beeps start every 0.3 s, leaving 50 ms of silence between them. Each falls
        // from 880 to 660 Hz.
        mixInto(out, a, R, 0.3f * static_cast<float>(i));
    }
    return out;
}
Buffer fuse() {
    Buffer h = noise(R, 0.9f, 179);
    highSweep(h, R, 3000.0f, 4500.0f);
    // Tremolo at 23 Hz makes the hiss sputter. Twenty crackles are laid over it at 0.5 gain.
    tremolo(h, R, 23.0f, 0.4f);
    shape(h, R, Adsr{0.02f, 0.1f, 0.8f, 0.1f}, 0.8f);
    mixInto(h, crackle(0.9f, 20, 1790), R, 0.0f, 0.5f);
    return h;
}

}  // namespace audio::fx
