// SPDX-License-Identifier: GPL-3.0-or-later
// Sound effects of the interface: cursor blips and ticks, menu slides, refusals, the
// chimes and jingles of saving, levelling and prizes, shops and the workshop.
#include "tools/assetgen/audio_effect_kit.h"

namespace audio::fx {

// ---- Interface -----------------------------------------------------------------------------

Buffer uiConfirm() {
    // MIDI 84 then 91, a fifth up. They are 45 ms apart but each lasts 70 ms, so they overlap.
    Buffer b = notes({84, 91}, 0.045f, 0.07f, Wave::Square, 0.5f);
    lowSweep(b, R, 5000.0f, 3000.0f);
    return b;
}
Buffer uiCancel() {
    // The mirror of confirm: 79 down to 72, with a darker filter.
    Buffer b = notes({79, 72}, 0.05f, 0.08f, Wave::Square, 0.5f);
    lowSweep(b, R, 3000.0f, 1500.0f);
    return b;
}
Buffer uiPage() {
    Buffer s = whoosh(0.11f, 1800.0f, 4500.0f, 0.9f, 11);
    // The click lands at 85 ms, near the end of the 0.11 s page whoosh.
    mixInto(s, click(2500.0f, 12), R, 0.085f, 0.6f);
    return s;
}
Buffer uiSoftTick() {
    Buffer b = tone(R, 0.03f, Wave::Sine, 1900.0f, 1500.0f, Adsr{0.001f, 0.01f, 0.2f, 0.015f});
    // A 30 ms sine falling from 1900 to 1500 Hz, with a click at 0.15 gain.
    mixInto(b, click(4000.0f, 9), R, 0.0f, 0.15f);
    return b;
}
Buffer uiBlip() {
    // MIDI 88 is about 1318.5 Hz.
    return note(88, 0.035f, Wave::Pulse25, 0.5f, 0.5f);
}
Buffer uiCountTick() {
    return note(96, 0.018f, Wave::Square, 0.4f, 0.3f);
}
Buffer uiMenuSlide() {
    Buffer b = whoosh(0.12f, 900.0f, 3000.0f, 1.0f, 8);
    // The slide ends on the soft cursor tick at 60 ms, mixed at half gain.
    mixInto(b, uiSoftTick(), R, 0.06f, 0.5f);
    return b;
}
Buffer uiCommandMenu() {
    // A glide up one octave, from hz(76), about 659 Hz, to hz(88), about 1319 Hz. A blip on 88
    // follows at 60 ms.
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
    // Notes 50 ms apart but 0.14 s long, so they ring together.
    Buffer b = notes({79, 86}, 0.05f, 0.14f, Wave::Triangle);
    mixInto(b, click(3000.0f, 91), R, 0.0f, 0.3f);
    return b;
}
Buffer uiCamp() {
    Buffer b;
    mixInto(b, mallet(72, 0.35f), R, 0.0f);
    // The second mallet, a fifth up, enters 90 ms after the first.
    mixInto(b, mallet(79, 0.4f), R, 0.09f);
    reverb(b, R, 0.3f, 0.2f, 0.2f);
    return b;
}
Buffer uiRefuse() {
    Buffer out;
    for (int i = 0; i < 2; ++i) {
        Buffer a = tone(R, 0.12f, Wave::Square, 110.0f, 104.0f, Adsr{0.003f, 0.02f, 0.9f, 0.03f});
        Buffer b = tone(R, 0.12f, Wave::Saw, 117.0f, 111.0f, Adsr{0.003f, 0.02f, 0.9f, 0.03f});
        // A square from 110 to 104 Hz mixed with a saw from 117 to 111 Hz. The 7 Hz gap between
        // them beats, which gives the buzz its roughness.
        mixInto(a, b, R, 0.0f, 0.8f);
        lowSweep(a, R, 2000.0f, 1200.0f);
        // Two buzzes of 0.12 s, starting 0.15 s apart.
        mixInto(out, a, R, static_cast<float>(i) * 0.15f);
    }
    return out;
}

// ---- Chimes and jingles --------------------------------------------------------------------

Buffer titleChime() {
    // A step of 0 strikes all three bells at once.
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
    // The pad at hz(64) sits an octave below the first chime note.
    Buffer pad = tone(R, 0.6f, Wave::Triangle, hz(64), hz(64), Adsr{0.05f, 0.2f, 0.5f, 0.3f});
    mixInto(b, pad, R, 0.0f, 0.25f);
    reverb(b, R, 0.5f, 0.3f, 0.5f);
    return b;
}
Buffer yesChime(float root) {
    // Root and fifth, with the octave above entering at 70 ms. Slot 109 passes 79 and slot 167
    // passes 74.
    Buffer b = chime({root, root + 7.0f}, 0.07f, 0.6f, 0.9f);
    mixInto(b, notes({root + 12.0f}, 0.0f, 0.12f, Wave::Pulse25), R, 0.07f, 0.2f);
    reverb(b, R, 0.3f, 0.2f, 0.3f);
    return b;
}
Buffer levelUp() {
    Buffer lead = notes({67, 72, 76, 79}, 0.07f, 0.09f, Wave::Square, 0.45f);
    Buffer top =
        tone(R, 0.7f, Wave::Square, hz(84), hz(84), Adsr{0.005f, 0.1f, 0.6f, 0.35f}, 6.0f, 0.006f);
    // The arpeggio's four notes at 70 ms steps end at 0.28 s, which is where the held top, the
    // harmony's held note and the bass all start.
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
    // The slower second phrase starts at 0.4 s, with notes at 0.4 and 0.58 s. The held 88 follows
    // at 0.76 s, 0.58 plus one more 0.18 step.
    mixInto(lead, notes({79, 84}, 0.18f, 0.2f, Wave::Square, 0.45f), R, 0.4f);
    mixInto(
        lead,
        tone(R, 0.6f, Wave::Square, hz(88), hz(88), Adsr{0.005f, 0.1f, 0.6f, 0.3f}, 6.0f, 0.006f),
        R, 0.76f, 0.45f);
    // Bass notes every 0.36 s, under the whole jingle.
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
        // Four sine pad notes at 0.25 gain. The chime enters 0.25 s into their 1.6 s.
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
    // hz(93) is 1760 Hz and hz(98) is about 2349 Hz. They are struck 0.1 s apart.
    Buffer b = bell(hz(93), 0.8f, 0.8f);
    mixInto(b, bell(hz(98), 0.8f, 0.8f), R, 0.1f, 0.8f);
    return b;
}
Buffer townBell() {
    // hz(57) is 220 Hz. The partner at hz(69), 440 Hz, is shorter and at 0.3 gain.
    Buffer b = bell(hz(57), 2.5f, 1.3f);
    mixInto(b, bell(hz(69), 2.0f, 0.6f), R, 0.0f, 0.3f);
    reverb(b, R, 0.8f, 0.3f, 1.0f);
    return b;
}
Buffer innRest() {
    // Six notes 0.22 s apart, rising and then falling. The last is struck at 1.1 s.
    Buffer b = chime({72, 76, 79, 76, 72, 67}, 0.22f, 0.9f, 0.5f);
    reverb(b, R, 0.7f, 0.35f, 0.8f);
    return b;
}

// ---- Shop, workshop and equipment ----------------------------------------------------------

Buffer coins() {
    Buffer out;
    Rng rng(182);
    // The fixed strike times. The loop below reads exactly five of them, so this array and the
    // loop bound must stay the same length.
    const float at[] = {0.0f, 0.055f, 0.12f, 0.16f, 0.24f};
    for (int i = 0; i < 5; ++i) {
        // Each coin's pitch is 2800 Hz plus 1400 times a draw from the generator seeded 182.
        float f = 2800.0f + 1400.0f * rng.uni();
        Buffer c = fmTone(R, 0.3f, f, 2.37f, 1.4f, 0.05f, 0.09f, 0.001f);
        mixInto(c, click(5000.0f, 182u + static_cast<uint32_t>(i)), R, 0.0f, 0.4f);
        mixInto(out, c, R, at[i], 0.6f + 0.3f * rng.uni());
    }
    return out;
}
Buffer potion() {
    Buffer b = bubbles(0.5f, 10, 250.0f, 600.0f, 190);
    mixInto(b, tone(R, 0.06f, Wave::Sine, 500.0f, 1200.0f, Adsr{0.002f, 0.02f, 0.4f, 0.03f}), R,
            0.0f, 0.6f);
    return b;
}
Buffer anvil() {
    Buffer b = metal(1100.0f, 0.9f, 1.0f);
    // A second ring at 1650 Hz, 1.5 times the first, struck at the same instant.
    mixInto(b, metal(1650.0f, 0.6f, 0.5f), R, 0.0f);
    mixInto(b, burst(0.03f, 4000.0f, 2000.0f, 1.0f, 0.01f, 169), R, 0.0f, 0.8f);
    return b;
}
Buffer weaponDeveloped() {
    Buffer out;
    // Three anvil strikes at 0, 0.28 and 0.56 s. The growth sound follows at 0.85 s.
    for (int i = 0; i < 3; ++i) mixInto(out, anvil(), R, 0.28f * static_cast<float>(i), 0.8f);
    mixInto(out, weaponGrowth(), R, 0.85f, 1.0f);
    return out;
}
Buffer equipArmour() {
    Buffer b = metal(650.0f, 0.3f, 0.7f);
    mixInto(b, burst(0.08f, 2000.0f, 800.0f, 0.9f, 0.03f, 131, false), R, 0.0f, 1.0f);
    // A second, higher plate settles at 80 ms, together with a soft thump.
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

}  // namespace audio::fx
