// SPDX-License-Identifier: GPL-3.0-or-later
// Renders a composed song to audio with our own voices (for the OGG table): each
// General MIDI program maps to a voice family (piano, plucked string, strings, brass,
// reed, flute, organ, mallet, bass, lead) and each drum key to a small drum synth.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/audio_synth.h"

namespace audio {

namespace {

enum class Voice {
    Piano,
    EPiano,
    Mallet,
    Pluck,
    Harp,
    Pizz,
    Organ,
    Strings,
    Tremolo,
    Choir,
    Brass,
    Reed,
    Flute,
    Bass,
    SynthBass,
    Lead,
    Drive,
    Timpani
};

// The checks run in order, so the special cases must stay above the ranges they sit inside. For
// example, 38 is caught before the bass range, and 53, 101 and 102 before the strings and default
// rules. Program 40 falls to Strings, and any unlisted program above 87 takes the default.
Voice voiceOf(int program) {
    if (program <= 2) return Voice::Piano;
    if (program <= 5) return Voice::EPiano;
    if (program == 6 || program == 7) return Voice::Pluck;
    if (program <= 15) return Voice::Mallet;
    if (program <= 23) return Voice::Organ;
    if (program == 29 || program == 30) return Voice::Drive;
    if (program <= 28) return Voice::Pluck;
    if (program == 38) return Voice::SynthBass;
    if (program <= 39) return Voice::Bass;
    if (program == 44) return Voice::Tremolo;
    if (program == 45) return Voice::Pizz;
    if (program == 46) return Voice::Harp;
    if (program == 47) return Voice::Timpani;
    if (program == 53 || program == 102 || program == 101) return Voice::Choir;
    if (program <= 55) return Voice::Strings;
    if (program <= 63) return Voice::Brass;
    if (program <= 71) return Voice::Reed;
    if (program <= 79) return Voice::Flute;
    if (program <= 87) return Voice::Lead;
    if (program == 98 || program == 114 || program == 115) return Voice::Mallet;
    if (program == 104) return Voice::Pluck;
    return Voice::Strings;  // pads
}

float midiHz(int p) {
    // 69 maps to 440 Hz and each step is a semitone; 60 gives about 261.6 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(p - 69) / 12.0f);
}

float lpCoeff(float cutoff, int rate) {
    // The cutoff is clamped to 0.45 × rate, so the coefficient stays below 1. For example, 2400 Hz
    // at a rate of 44100 gives 1 − exp(−0.342), about 0.29.
    return 1.0f - std::exp(-kTwoPi * std::min(cutoff, rate * 0.45f) / static_cast<float>(rate));
}

// Adds one note into `out` from sample `at`.
void renderVoice(Buffer& out, int rate, Voice v, int pitch, size_t at, float dur, float amp,
                 uint32_t seed) {
    const float fr = static_cast<float>(rate);
    const float f = midiHz(pitch);
    // By default a note gets an 80 ms release. Sustained families get a longer release, while
    // struck and plucked families add a tail that outlasts the gate.
    float release = 0.08f;
    float tail = 0.0f;
    switch (v) {
        case Voice::Piano:
        case Voice::EPiano:
            tail = 0.35f;
            break;
        case Voice::Mallet:
            tail = 0.6f;
            break;
        case Voice::Pluck:
        case Voice::Harp:
        case Voice::Pizz:
            tail = 0.5f;
            break;
        case Voice::Strings:
        case Voice::Tremolo:
        case Voice::Choir:
            release = 0.3f;
            break;
        case Voice::Timpani:
            tail = 0.8f;
            break;
        default:
            break;
    }
    // For example, a 0.5 s piano note covers 0.5 + 0.08 + 0.35 = 0.93 s. out is grown with zeros
    // to fit, so a note near the end extends the buffer.
    float len = dur + release + tail;
    size_t n = static_cast<size_t>(len * fr);
    if (out.size() < at + n) out.resize(at + n, 0.0f);

    if (v == Voice::Pluck || v == Voice::Harp || v == Voice::Pizz) {
        // Of the three, Pizz uses the lowest damp value and Harp the highest.
        float damp = v == Voice::Pizz ? 0.985f : v == Voice::Harp ? 0.998f : 0.996f;
        // The pluck is capped at 2.5 s however long the note is; the loop below also stops at the
        // end of out.
        Buffer s = pluck(rate, std::min(len, 2.5f), f, damp, seed);
        float c = lpCoeff(v == Voice::Harp ? 3500.0f : 2800.0f, rate);
        OnePole lp;
        for (size_t i = 0; i < s.size() && at + i < out.size(); ++i) {
            float t = static_cast<float>(i) / fr;
            // The level holds at 1 until dur plus half the tail, then falls linearly to 0 by len.
            // For example, a 0.5 s pluck is full until 0.75 s and silent at 1.08 s.
            float env =
                t < dur + tail * 0.5f
                    ? 1.0f
                    : std::max(0.0f, 1.0f - (t - dur - tail * 0.5f) / (tail * 0.5f + release));
            out[at + i] += lp.lowpass(s[i], c) * env * amp * 1.4f;
        }
        return;
    }

    // Oscillators, filters and phases are fresh for every note. ph has four slots because the
    // piano uses up to four partials.
    Osc o1{Wave::Saw}, o2{Wave::Saw};
    Rng rng(seed);
    OnePole lp1, lp2;
    float ph[4] = {0, 0, 0, 0};
    float pm = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / fr;
        // Gated voices hold full level while the note is held, then ramp linearly to 0 over
        // release. For voices with no tail, that point is also the last sample.
        float gateEnv = t < dur ? 1.0f : std::max(0.0f, 1.0f - (t - dur) / release);
        float s = 0.0f;
        switch (v) {
            case Voice::Piano: {
                static const float kAmp[4] = {1.0f, 0.45f, 0.25f, 0.12f};
                for (int h = 0; h < 4; ++h) {
                    // Each of the four partials decays faster than the one below it: partial h
                    // decays at a rate of 1.2 + 1.5h per second. Wrapping each phase with floor
                    // keeps it in 0 to 1.
                    s += kAmp[h] * std::exp(-t * (1.2f + 1.5f * static_cast<float>(h))) *
                         std::sin(kTwoPi * ph[h]);
                    ph[h] += f * static_cast<float>(h + 1) / fr;
                    ph[h] -= std::floor(ph[h]);
                }
                // The piano ignores gateEnv. After dur it uses its own 80 ms exponential fade, on
                // top of a 3 ms attack ramp.
                s *= std::min(1.0f, t / 0.003f) * (t < dur ? 1.0f : std::exp(-(t - dur) / 0.08f));
                break;
            }
            case Voice::EPiano: {
                // The modulator runs at the note frequency, and its index of 1.5 fades with a 0.4
                // s constant, so the tone mellows.
                float idx = 1.5f * std::exp(-t / 0.4f);
                s = std::sin(kTwoPi * ph[0] + idx * std::sin(kTwoPi * pm)) * std::exp(-t / 1.4f);
                s *= std::min(1.0f, t / 0.002f) * (t < dur ? 1.0f : std::exp(-(t - dur) / 0.1f));
                ph[0] += f / fr;
                pm += f / fr;
                ph[0] -= std::floor(ph[0]);
                pm -= std::floor(pm);
                break;
            }
            case Voice::Mallet: {
                // The modulator runs at 3.5 times the frequency, and its index fades within about
                // 30 ms. There is no gate term, so the note rings out regardless of dur.
                float idx = 2.0f * std::exp(-t / 0.03f);
                s = std::sin(kTwoPi * ph[0] + idx * std::sin(kTwoPi * pm)) * std::exp(-t / 0.35f);
                s *= std::min(1.0f, t / 0.001f);
                ph[0] += f / fr;
                pm += f * 3.5f / fr;
                ph[0] -= std::floor(ph[0]);
                pm -= std::floor(pm);
                break;
            }
            case Voice::Timpani: {
                // The pitch starts 15% high and settles with a 50 ms constant; a short noise burst
                // rides on the attack. No gate is applied.
                float ff = f * (1.0f + 0.15f * std::exp(-t / 0.05f));
                s = std::sin(kTwoPi * ph[0]) * std::exp(-t / 0.5f) +
                    rng.bi() * 0.2f * std::exp(-t / 0.02f);
                ph[0] += ff / fr;
                ph[0] -= std::floor(ph[0]);
                break;
            }
            case Voice::Organ: {
                static const float kAmp[3] = {1.0f, 0.6f, 0.35f};
                static const float kMul[3] = {1.0f, 2.0f, 3.0f};
                for (int h = 0; h < 3; ++h) {
                    s += kAmp[h] * std::sin(kTwoPi * ph[h]);
                    ph[h] += f * kMul[h] / fr;
                    ph[h] -= std::floor(ph[h]);
                }
                // All three harmonics share the 0.6 level, a 10 ms ramp and the gate.
                s *= 0.6f * std::min(1.0f, t / 0.01f) * gateEnv;
                break;
            }
            case Voice::Strings:
            case Voice::Tremolo:
            case Voice::Choir: {
                float vib = 1.0f + 0.004f * std::sin(kTwoPi * 5.5f * t);
                // The two saws are detuned by ±0.3% under a shared 5.5 Hz vibrato, then pass
                // through two one-pole lowpasses in series. Choir uses a lower cutoff.
                s = o1.step(f * vib * 1.003f, fr) + o2.step(f * vib * 0.997f, fr);
                float cut = v == Voice::Choir ? 1100.0f : 2400.0f;
                s = lp2.lowpass(lp1.lowpass(s, lpCoeff(cut, rate)), lpCoeff(cut * 1.5f, rate));
                float attack = v == Voice::Tremolo ? 0.03f : 0.12f;
                s *= 0.5f * std::min(1.0f, t / attack) * gateEnv;
                // The Tremolo voice's level swings between 0.2 and 1.0 at 12 Hz, and it gets a
                // shorter attack than the other two.
                if (v == Voice::Tremolo) s *= 0.6f + 0.4f * std::sin(kTwoPi * 12.0f * t);
                break;
            }
            case Voice::Brass: {
                s = o1.step(f, fr);
                // The cutoff opens from 600 Hz to 3200 Hz over 60 ms, then settles toward 600 +
                // 2600 × 0.7 = 2420 Hz with a 0.3 s constant.
                float cut = 600.0f + 2600.0f * std::min(1.0f, t / 0.06f) *
                                         (0.7f + 0.3f * std::exp(-t / 0.3f));
                s = lp2.lowpass(lp1.lowpass(s, lpCoeff(cut, rate)), lpCoeff(cut * 1.5f, rate));
                s *= std::min(1.0f, t / 0.03f) * gateEnv;
                break;
            }
            case Voice::Reed: {
                // o1 is built as a saw and switched to Pulse25 on every sample here.
                o1.wave = Wave::Pulse25;
                float vib = 1.0f + 0.005f * std::sin(kTwoPi * 5.0f * t) * std::min(1.0f, t / 0.3f);
                s = o1.step(f * vib, fr);
                s = lp2.lowpass(lp1.lowpass(s, lpCoeff(1800.0f, rate)), lpCoeff(2600.0f, rate));
                s *= std::min(1.0f, t / 0.03f) * gateEnv;
                break;
            }
            case Voice::Flute: {
                float vib = 1.0f + 0.006f * std::sin(kTwoPi * 5.0f * t) * std::min(1.0f, t / 0.3f);
                s = std::sin(kTwoPi * ph[0]) + 0.15f * std::sin(kTwoPi * 2.0f * ph[0]);
                // The noise is lowpassed at 2500 Hz and added at 0.25, on top of the sine and its
                // 0.15 second harmonic.
                s += lp1.lowpass(rng.bi(), lpCoeff(2500.0f, rate)) * 0.25f;
                ph[0] += f * vib / fr;
                ph[0] -= std::floor(ph[0]);
                s *= std::min(1.0f, t / 0.04f) * gateEnv;
                break;
            }
            case Voice::Bass:
            case Voice::SynthBass: {
                o1.wave = v == Voice::Bass ? Wave::Triangle : Wave::Saw;
                s = o1.step(f, fr) + 0.6f * std::sin(kTwoPi * ph[0]);
                ph[0] += f / fr;
                ph[0] -= std::floor(ph[0]);
                // Because of the ternary, Bass keeps a fixed 700 Hz cutoff, while SynthBass starts
                // near 1800 Hz and closes toward 300 Hz with an 80 ms constant.
                float cut = v == Voice::Bass ? 700.0f : 300.0f + 1500.0f * std::exp(-t / 0.08f);
                s = lp1.lowpass(s, lpCoeff(cut, rate));
                // The level sags from 1 toward 0.55 with a 0.25 s constant while the gate is open.
                s *= std::min(1.0f, t / 0.004f) * (0.55f + 0.45f * std::exp(-t / 0.25f)) * gateEnv;
                break;
            }
            case Voice::Lead:
            case Voice::Drive: {
                o1.wave = v == Voice::Lead ? Wave::Square : Wave::Saw;
                float vib = 1.0f + 0.006f * std::sin(kTwoPi * 5.5f * t) * std::min(1.0f, t / 0.25f);
                s = o1.step(f * vib, fr);
                if (v == Voice::Drive) {
                    s += o2.step(f * vib * 1.006f, fr);
                    // Drive adds a second saw 0.6% sharp, then saturates the pair with tanh before
                    // filtering.
                    s = std::tanh(s * 3.0f) * 0.6f;
                    s = lp2.lowpass(lp1.lowpass(s, lpCoeff(2400.0f, rate)), lpCoeff(3200.0f, rate));
                } else {
                    s = lp1.lowpass(s, lpCoeff(3500.0f, rate)) * 0.6f;
                }
                s *= std::min(1.0f, t / 0.01f) * gateEnv;
                break;
            }
            default:
                break;
        }
        out[at + i] += s * amp;
    }
}

// Adds one drum hit (a General MIDI percussion key) from sample `at`.
void renderDrum(Buffer& out, int rate, int key, size_t at, float amp, uint32_t seed) {
    // b is built per key, then added at from; any key not listed gets a 30 ms noise tick.
    Buffer b;
    switch (key) {
        case 35:
        case 36:
            b = tone(rate, 0.28f, Wave::Sine, 130.0f, 42.0f, Adsr{0.001f, 0.05f, 0.5f, 0.2f});
            mixInto(b, noise(rate, 0.01f, seed), rate, 0.0f, 0.3f);
            gain(b, 1.3f);
            break;
        case 38:
        case 40:
        case 39: {
            b = noise(rate, 0.2f, seed);
            bandSweep(b, rate, 2500.0f, 1500.0f, 0.6f);
            expDecay(b, rate, key == 39 ? 0.05f : 0.07f);
            gain(b, 1.6f);
            Buffer body =
                tone(rate, 0.1f, Wave::Triangle, 220.0f, 160.0f, Adsr{0.001f, 0.03f, 0.3f, 0.06f});
            mixInto(b, body, rate, 0.0f, key == 39 ? 0.0f : 0.6f);
            break;
        }
        case 37:
        case 31:
        case 32:
        case 33:
        case 75:
        case 76:
        case 77: {
            // Key 75 gives 2500 Hz, 76 gives 1200 Hz and 77 gives 800 Hz; the other keys in this
            // group use 1700 Hz.
            float f = key == 75 ? 2500.0f : key == 76 ? 1200.0f : key == 77 ? 800.0f : 1700.0f;
            b = tone(rate, 0.05f, Wave::Sine, f, f * 0.9f, Adsr{0.0005f, 0.01f, 0.2f, 0.03f});
            mixInto(b, noise(rate, 0.006f, seed), rate, 0.0f, 0.4f);
            break;
        }
        case 42:
        case 44:
        case 46:
        case 54:
        case 69:
        case 70:
        case 82: {
            // Key 46 lasts 0.3 s, key 54 lasts 0.15 s and the rest 0.05 s; the decay is 35% of
            // that length.
            float d = key == 46 ? 0.3f : key == 54 ? 0.15f : 0.05f;
            b = noise(rate, d, seed);
            highSweep(b, rate, key == 54 ? 5000.0f : 7000.0f, 7000.0f, 0.7f);
            expDecay(b, rate, d * 0.35f);
            gain(b, 0.7f);
            break;
        }
        case 49:
        case 57:
        case 52:
        case 55:
        case 51:
        case 53:
        case 59: {
            // The ride keys get shorter, brighter noise and a higher FM layer; the other keys get
            // a 1.4 s wash.
            bool ride = key == 51 || key == 53 || key == 59;
            b = noise(rate, ride ? 0.5f : 1.4f, seed);
            highSweep(b, rate, ride ? 6000.0f : 4000.0f, 5000.0f, 0.7f);
            expDecay(b, rate, ride ? 0.12f : 0.45f);
            Buffer m = fmTone(rate, ride ? 0.5f : 1.0f, ride ? 3200.0f : 2100.0f, 1.41f, 1.5f, 0.2f,
                              ride ? 0.2f : 0.4f);
            mixInto(b, m, rate, 0.0f, 0.25f);
            gain(b, ride ? 0.45f : 0.7f);
            break;
        }
        case 41:
        case 43:
        case 45:
        case 47:
        case 48:
        case 50: {
            // The pitch steps 14 Hz per key from 70 Hz at key 41 up to 196 Hz at key 50, and each
            // hit starts 1.5 times higher.
            float f = 70.0f + static_cast<float>(key - 41) * 14.0f;
            b = tone(rate, 0.35f, Wave::Sine, f * 1.5f, f, Adsr{0.001f, 0.1f, 0.4f, 0.2f});
            mixInto(b, noise(rate, 0.015f, seed), rate, 0.0f, 0.2f);
            break;
        }
        default:
            b = noise(rate, 0.03f, seed);
            expDecay(b, rate, 0.01f);
            break;
    }
    if (out.size() < at + b.size()) out.resize(at + b.size(), 0.0f);
    for (size_t i = 0; i < b.size(); ++i) out[at + i] += b[i] * amp;
}

}  // namespace

Buffer renderSong(const Song& song, int rate) {
    // Tick -> sample in integers so that the loop length is exact.
    const int64_t num = static_cast<int64_t>(rate) * 60;
    // A bpm below 1 is treated as 1, so den is never zero.
    const int64_t den = static_cast<int64_t>(std::max(1, song.bpm)) * kPpq;
    auto sampleAt = [&](int tick) {
        return static_cast<size_t>(static_cast<int64_t>(tick) * num / den);
    };
    const float secPerTick = 60.0f / static_cast<float>(std::max(1, song.bpm) * kPpq);
    size_t loopLen = sampleAt(song.endTick);

    // The buffer gets three extra seconds past the loop end for note tails and reverb.
    Buffer mix(loopLen + static_cast<size_t>(rate) * 3, 0.0f);
    // seed advances once per note across all parts, so each note gets a distinct seed and the part
    // order decides which seed each note gets.
    uint32_t seed = 1;
    for (const Part& part : song.parts) {
        float vol = static_cast<float>(part.volume) / 127.0f;
        // Squaring makes volume 64 come out near 0.254.
        vol *= vol;
        bool drums = part.channel == kDrumChannel;
        Voice v = voiceOf(part.program);
        for (const Note& n : part.notes) {
            float amp = vol * static_cast<float>(n.vel) / 127.0f * 0.35f;
            size_t at = sampleAt(n.tick);
            ++seed;
            // On the drum channel, pitch selects the drum key and the part's program is ignored.
            if (drums)
                renderDrum(mix, rate, n.pitch, at, amp, seed);
            else
                renderVoice(mix, rate, v, n.pitch, at, static_cast<float>(n.dur) * secPerTick, amp,
                            seed);
        }
    }
    reverb(mix, rate, 0.6f, 0.22f, 0.0f);
    if (song.loop) {
        // Fold everything after the loop point back onto its start.
        for (size_t i = loopLen; i < mix.size(); ++i) mix[i % loopLen] += mix[i];
        mix.resize(loopLen);
    } else {
        size_t end = mix.size();
        while (end > loopLen && std::fabs(mix[end - 1]) < 1e-4f) --end;
        mix.resize(end);
    }
    float top = 0.0f;
    for (float s : mix) top = std::max(top, std::fabs(s));
    // The mix is peak-normalized to 0.89; an all-silent mix is left untouched.
    if (top > 0.0f) gain(mix, 0.89f / top);
    return mix;
}

}  // namespace audio
