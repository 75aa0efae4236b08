// SPDX-License-Identifier: GPL-3.0-or-later
// A small synthesis toolkit: oscillators, noise, envelopes, filters, FM, plucked
// strings, echo and reverb. All of it works on mono float buffers at a given rate and
// is deterministic (the noise comes from our own seeded generator).
#pragma once

#include <cstdint>

#include "tools/assetgen/audio.h"

namespace audio {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 6.28318530717958647692f;

// xorshift32 with a scrambled seed: small, fast and the same everywhere.
class Rng {
   public:
    explicit Rng(uint32_t seed);
    uint32_t next();
    float uni();       // [0, 1)
    float bi();        // [-1, 1)
    int below(int n);  // [0, n)
   private:
    uint32_t s_;
};

enum class Wave { Sine, Triangle, Saw, Square, Pulse25, Noise };

// Band-limited-ish oscillator (polyBLEP edges) with a phase in [0, 1).
struct Osc {
    Wave wave = Wave::Sine;
    float phase = 0.0f;
    float step(float freq, float rate, Rng* rng = nullptr);
};

// Attack / decay / sustain / release in seconds; `gate` is how long the key is held.
struct Adsr {
    float a = 0.005f, d = 0.1f, s = 0.7f, r = 0.1f;
    float at(float t, float gate) const;
    float length(float gate) const { return gate + r; }
};

// Topology-preserving state-variable filter; cutoff may change every sample.
struct Svf {
    float ic1 = 0.0f, ic2 = 0.0f;
    float low = 0.0f, band = 0.0f, high = 0.0f;
    void run(float x, float cutoff, float q, float rate);
};

struct OnePole {
    float z = 0.0f;
    float lowpass(float x, float coeff) { return z += coeff * (x - z); }
};

// Pitch curve helpers: exponential glide from f0 to f1 over `dur` seconds.
float glide(float f0, float f1, float t, float dur);

int samplesFor(float seconds, int rate);

// Building blocks; times in seconds, frequencies in Hz.
Buffer tone(int rate, float dur, Wave wave, float f0, float f1, const Adsr& env,
            float vibRate = 0.0f, float vibDepth = 0.0f, uint32_t seed = 1);
Buffer noise(int rate, float dur, uint32_t seed);
Buffer fmTone(int rate, float dur, float carrier, float ratio, float index, float indexDecay,
              float ampDecay, float attack = 0.002f);
Buffer pluck(int rate, float dur, float freq, float damping, uint32_t seed);

// In-place processing.
void bandSweep(Buffer& b, int rate, float f0, float f1, float q);
void lowSweep(Buffer& b, int rate, float f0, float f1, float q = 0.7f);
void highSweep(Buffer& b, int rate, float f0, float f1, float q = 0.7f);
void shape(Buffer& b, int rate, const Adsr& env, float gate);
void expDecay(Buffer& b, int rate, float tau, float delay = 0.0f);
void fadeIn(Buffer& b, int rate, float seconds);
void drive(Buffer& b, float amount);
void gain(Buffer& b, float g);
void tremolo(Buffer& b, int rate, float hz, float depth);
void ringMod(Buffer& b, int rate, float hz);
void echo(Buffer& b, int rate, float delay, float feedback, float mix, int repeats);
void reverb(Buffer& b, int rate, float size, float mix, float tail);
void mixInto(Buffer& dst, const Buffer& src, int rate, float at, float g = 1.0f);

// DC block, fade the edges, trim silence at the end, normalise to `peak`.
void finishEffect(Buffer& b, int rate, float peak);

}  // namespace audio
