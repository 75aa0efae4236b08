// SPDX-License-Identifier: GPL-3.0-or-later
// Sound effects of combat: weapons and impacts, and the voices and bodies of creatures.
#include "tools/assetgen/audio_effect_kit.h"

namespace audio::fx {

// ---- Weapons and impacts -------------------------------------------------------------------

Buffer slash(float bright, float len) {
    // Both ends of the noise sweep scale with bright, and the decay scales with len. Slot 2 passes
    // bright 1 and len 0.25, giving 7000 to 1500 Hz with a decay of 0.0875 s. The seed is always
    // 2, so every slash starts from the same noise.
    Buffer b = burst(len, 7000.0f * bright, 1500.0f * bright, 1.8f, len * 0.35f, 2);
    gain(b, 2.0f);
    // A quiet metallic ring at 0.25 gain, 1.2 times the noise's length, entering 10 ms after the
    // noise.
    mixInto(b, metal(2400.0f * bright, len * 1.2f, 0.25f), R, 0.01f);
    return b;
}
Buffer blunt(float weight) {
    // Weight divides both pitch ends and multiplies the length. Weight 1 gives 170 to 50 Hz over
    // 0.22 s. Weight 1.8, used by golemStomp, gives about 94 to 28 Hz over about 0.40 s.
    Buffer b = thump(170.0f / weight, 50.0f / weight, 0.22f * weight);
    Buffer n = burst(0.09f * weight, 1200.0f, 250.0f, 0.8f, 0.03f * weight, 3, false);
    mixInto(b, n, R, 0.0f, 1.5f);
    // Drive comes after the mix, so the thump and the noise saturate together.
    drive(b, 2.5f);
    return b;
}
Buffer pierce() {
    Buffer b = whoosh(0.1f, 2500.0f, 5500.0f, 2.0f, 4);
    // The impact is assembled on its own first, then placed at 0.09 s, just before the 0.1 s
    // whoosh ends. The flight therefore runs straight into the hit.
    Buffer t = thump(380.0f, 140.0f, 0.08f);
    mixInto(t, click(3000.0f, 40), R, 0.0f, 0.8f);
    mixInto(b, t, R, 0.09f);
    return b;
}
Buffer magicBolt() {
    Buffer z = tone(R, 0.35f, Wave::Square, 2200.0f, 180.0f, Adsr{0.002f, 0.1f, 0.5f, 0.15f}, 35.0f,
                    0.15f);
    // Ring modulation at 310 Hz adds sum and difference sidebands to the falling square, which
    // makes the sweep inharmonic.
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
    // Pitch scales both the noise sweep and the thump. partyHurt passes 0.7, giving noise from
    // 2450 to 350 Hz and a thump from 161 to 56 Hz.
    Buffer b = burst(0.12f, 3500.0f * pitch, 500.0f * pitch, 0.8f, 0.035f, 13, false);
    gain(b, 2.0f);
    mixInto(b, thump(230.0f * pitch, 80.0f * pitch, 0.1f), R, 0.0f, 0.8f);
    drive(b, 2.0f);
    return b;
}
Buffer crit() {
    // A brighter, shorter slash. The plain hit and a 3300 Hz ring both join 20 ms later.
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
    // A faint square falling from 300 to 150 Hz at 0.15 gain, laid over the lowered hit.
    mixInto(b, tone(R, 0.2f, Wave::Square, 300.0f, 150.0f, Adsr{0.002f, 0.05f, 0.4f, 0.1f}), R,
            0.0f, 0.15f);
    return b;
}
Buffer swordClash() {
    Buffer b = metal(1500.0f, 0.7f);
    // Two rings at 1500 and 1780 Hz. They are not in a harmonic ratio, and the second enters 6 ms
    // after the first.
    mixInto(b, metal(1780.0f, 0.6f, 0.7f), R, 0.006f);
    mixInto(b, burst(0.03f, 5000.0f, 3000.0f, 1.0f, 0.008f, 104), R, 0.0f, 1.0f);
    return b;
}
Buffer bowShot() {
    Buffer s = pluck(R, 0.35f, 160.0f, 0.995f, 105);
    lowSweep(s, R, 2500.0f, 800.0f);
    // The arrow's whoosh enters 30 ms after the plucked string starts.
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
    // The echo comes after drive, so each repeat carries the already distorted shot.
    echo(b, R, 0.09f, 0.4f, 0.35f, 3);
    return b;
}
Buffer explosion(float size) {
    // Size scales the noise's length, its decay and the thump's length. Size 1 gives 1.4 s of
    // noise. meteor's 1.2 gives 1.68 s, and missile's 0.6 gives 0.84 s.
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
    // Four slashes 0.09 s apart, with brightness 0.8, 0.95, 1.1 and 1.25. The closing hit lands at
    // 0.36 s, the slot after the last slash.
    for (int i = 0; i < 4; ++i)
        mixInto(out, slash(0.8f + 0.15f * static_cast<float>(i), 0.12f), R,
                0.09f * static_cast<float>(i));
    mixInto(out, hit(1.0f), R, 0.36f, 0.8f);
    return out;
}
Buffer punch() {
    Buffer b = whoosh(0.07f, 800.0f, 2000.0f, 1.0f, 128);
    // The hit lands at 60 ms, 10 ms before the 70 ms whoosh ends.
    mixInto(b, hit(0.9f), R, 0.06f);
    return b;
}
Buffer spear() {
    Buffer b = whoosh(0.12f, 1200.0f, 3500.0f, 1.8f, 129);
    // The impact and the point's crack both sit at 0.1 s, in the last 20 ms of the 0.12 s thrust.
    mixInto(b, thump(300.0f, 110.0f, 0.1f), R, 0.1f);
    mixInto(b, burst(0.05f, 4000.0f, 2500.0f, 1.5f, 0.01f, 130), R, 0.1f, 0.8f);
    return b;
}
Buffer axeChop() {
    Buffer b = whoosh(0.15f, 500.0f, 1800.0f, 1.2f, 131);
    // The chop is a slightly heavy blunt hit plus a woody crack. It is placed at 0.13 s, near the
    // end of the 0.15 s swing.
    Buffer c = blunt(1.2f);
    mixInto(c, burst(0.06f, 2500.0f, 1200.0f, 1.0f, 0.02f, 132), R, 0.0f, 1.0f);
    mixInto(b, c, R, 0.13f);
    return b;
}
Buffer counter() {
    Buffer b = swordClash();
    // The return slash follows the clash by 120 ms.
    mixInto(b, slash(1.1f, 0.18f), R, 0.12f, 0.9f);
    return b;
}
Buffer bite() {
    Buffer out;
    // Two bites 80 ms apart, with seeds 117 and 118 so their noise differs. Drive is applied once,
    // to the combined pair.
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
    // Three scratches 35 ms apart, with seeds 118 to 120 and gains of 1.0, 0.8 and 0.6.
    for (int i = 0; i < 3; ++i)
        mixInto(out, burst(0.09f, 6500.0f, 2500.0f, 2.5f, 0.03f, 118u + static_cast<uint32_t>(i)),
                R, 0.035f * static_cast<float>(i), 1.0f - 0.2f * static_cast<float>(i));
    return out;
}
Buffer tailWhip() {
    Buffer b = whoosh(0.25f, 400.0f, 1600.0f, 1.0f, 119);
    Buffer c = burst(0.03f, 5000.0f, 3000.0f, 0.8f, 0.008f, 120);
    gain(c, 1.5f);
    // The crack lands at 0.22 s, near the end of the 0.25 s swing.
    mixInto(b, c, R, 0.22f);
    return b;
}

// ---- Creatures -----------------------------------------------------------------------------

Buffer roar() {
    Buffer v = voice(170.0f, 95.0f, 1.1f, 0.06f, 700.0f, 0.6f, 108);
    // A 1 s rumble under the 1.1 s voice, at 0.4 gain.
    mixInto(v, rumble(1.0f, 200.0f, 109), R, 0.0f, 0.4f);
    reverb(v, R, 0.5f, 0.25f, 0.4f);
    return v;
}
Buffer growl() {
    return voice(320.0f, 210.0f, 0.45f, 0.08f, 1100.0f, 0.4f, 110);
}
Buffer chitter() {
    Buffer out;
    // One generator supplies every click's pitch, timing jitter and gain. Any change to the number
    // of uni() calls shifts all the later clicks.
    Rng rng(111);
    for (int i = 0; i < 12; ++i) {
        Buffer c = burst(0.018f, 5000.0f + 1500.0f * rng.uni(), 3500.0f, 3.0f, 0.006f,
                         111u + static_cast<uint32_t>(i));
        // Twelve clicks on a 40 ms grid, each pushed off it by up to 0.01 times a random draw.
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
        // Four flaps 0.16 s apart, with gains falling by 0.15 each time: 1.0, 0.85, 0.70 and 0.55.
        mixInto(out, f, R, 0.16f * static_cast<float>(i), 1.0f - 0.15f * static_cast<float>(i));
    }
    return out;
}
Buffer howl() {
    // The howl rises from 420 to 620 Hz, with a slow 0.25 s attack.
    Buffer v =
        tone(R, 1.4f, Wave::Triangle, 420.0f, 620.0f, Adsr{0.25f, 0.3f, 0.8f, 0.5f}, 5.0f, 0.02f);
    Buffer tail =
        tone(R, 0.7f, Wave::Triangle, 620.0f, 430.0f, Adsr{0.02f, 0.2f, 0.7f, 0.4f}, 5.0f, 0.02f);
    // The falling tail begins at 0.75 s, from the same 620 Hz the rise reaches.
    mixInto(v, tail, R, 0.75f);
    bandSweep(v, R, 900.0f, 800.0f, 0.8f);
    gain(v, 2.0f);
    reverb(v, R, 0.8f, 0.4f, 0.8f);
    return v;
}
Buffer ghostWail() {
    Buffer v = tone(R, 1.3f, Wave::Sine, 520.0f, 880.0f, Adsr{0.4f, 0.3f, 0.7f, 0.5f}, 4.0f, 0.05f);
    // A second sine about 10 to 20 Hz off the first beats against it, which makes the wail waver.
    mixInto(v, tone(R, 1.3f, Wave::Sine, 530.0f, 860.0f, Adsr{0.4f, 0.3f, 0.7f, 0.5f}, 3.1f, 0.06f),
            R, 0.0f, 0.7f);
    mixInto(v, wind(1.3f, 1200.0f, 0.4f, 0.7f, 2.0f, 114), R, 0.0f, 0.8f);
    reverb(v, R, 0.9f, 0.45f, 1.0f);
    return v;
}
Buffer golemStomp() {
    Buffer out;
    for (int i = 0; i < 2; ++i) {
        // Each stomp is a heavy blunt hit plus a debris burst, with seeds 115 and 116. The stomps
        // are 0.45 s apart.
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
    // The beeps start at 0.5 s, once the 0.45 s servo has stopped. The click at 0.45 s marks the
    // moment it halts.
    mixInto(out, notes({93, 93, 100}, 0.08f, 0.06f, Wave::Square, 0.3f), R, 0.5f);
    mixInto(out, click(3000.0f, 116), R, 0.45f, 0.8f);
    return out;
}
Buffer slimeSquish() {
    // A sine rising from 180 to 520 Hz, under a short band of noise.
    Buffer b =
        tone(R, 0.25f, Wave::Sine, 180.0f, 520.0f, Adsr{0.005f, 0.1f, 0.4f, 0.1f}, 18.0f, 0.12f);
    mixInto(b, burst(0.15f, 800.0f, 400.0f, 1.5f, 0.05f, 96), R, 0.0f, 0.8f);
    return b;
}

}  // namespace audio::fx
