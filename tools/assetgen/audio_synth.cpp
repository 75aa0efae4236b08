// SPDX-License-Identifier: GPL-3.0-or-later
// The synthesis toolkit shared by the effects and the music renderer.
#include "tools/assetgen/audio_synth.h"

#include <algorithm>
#include <cmath>

namespace audio {

// The multiply-add and the two xor-shift-multiply rounds spread each seed bit over the whole
// 32-bit state, so seeds 1 and 2 start the xorshift stream at unrelated points.
Rng::Rng(uint32_t seed) {
    // splitmix-style scramble so that nearby seeds give unrelated streams.
    uint32_t z = seed * 0x9E3779B9u + 0x7F4A7C15u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    z ^= z >> 16;
    // Xorshift maps a zero state to zero forever, so a scramble that lands on zero is replaced by
    // a fixed nonzero state.
    s_ = z != 0 ? z : 0x1234567u;
}

// Three xorshift steps (13, 17, 5) advance the state in place and return it, so the stream depends
// only on the seed and the number of calls made.
uint32_t Rng::next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
}

float Rng::uni() {
    // The top 24 bits fit a float mantissa exactly, and scaling by 2^-24 gives evenly spaced
    // values in [0, 1) that can never round up to 1.
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}
float Rng::bi() {
    return uni() * 2.0f - 1.0f;
}
int Rng::below(int n) {
    // The modulus takes the remainder of the raw 32-bit value; n of 0, 1 or a negative number
    // returns 0 without calling next().
    return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n));
}

namespace {

// Correction applied around a discontinuity of a naive saw or square.
float polyBlep(float t, float dt) {
    // Just after a wrap (t < dt) this returns a ramp from -1 up to 0; just before one (t > 1 - dt)
    // it returns a ramp from 0 up to 1, so the step is smoothed over one sample on each side.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

float Osc::step(float freq, float rate, Rng* rng) {
    // Clamping keeps the phase step below half a cycle, so one subtraction below always wraps the
    // phase; a negative frequency is clamped to 0 and freezes the phase.
    float dt = std::clamp(freq / rate, 0.0f, 0.49f);
    float p = phase;
    float out = 0.0f;
    switch (wave) {
        case Wave::Sine:
            out = std::sin(kTwoPi * p);
            break;
        case Wave::Triangle:
            // The ramp rises from -1 at p = 0 to +1 at p = 0.5 and falls back; it has no jumps, so
            // it gets no polyBLEP correction.
            out = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
            break;
        case Wave::Saw:
            // The naive ramp drops from +1 to -1 at the wrap, and subtracting the correction
            // rounds off that drop.
            out = 2.0f * p - 1.0f - polyBlep(p, dt);
            break;
        case Wave::Square:
        case Wave::Pulse25: {
            float width = wave == Wave::Square ? 0.5f : 0.25f;
            out = p < width ? 1.0f : -1.0f;
            // The jump from -1 to +1 at p = 0 is smoothed by adding the correction, and the jump
            // down at p = width by subtracting it at the shifted phase q.
            out += polyBlep(p, dt);
            // q is the phase measured from the falling edge, wrapped into [0, 1); for example p =
            // 0.1 with width 0.25 gives q = 0.85.
            float q = p - width;
            if (q < 0.0f) q += 1.0f;
            out -= polyBlep(q, dt);
            break;
        }
        case Wave::Noise:
            out = rng != nullptr ? rng->bi() : 0.0f;
            break;
    }
    // Noise still advances the phase, so switching the wave later keeps the phase continuous.
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
    return out;
}

float Adsr::at(float t, float gate) const {
    if (t < 0.0f) return 0.0f;
    // held() gives the level while the key is down: a linear rise to 1 over a, a linear fall to s
    // over d, then s. A zero a or d skips its stage instead of dividing by zero.
    auto held = [&](float u) {
        if (u < a) return a > 0.0f ? u / a : 1.0f;
        u -= a;
        if (u < d) return 1.0f - (1.0f - s) * (d > 0.0f ? u / d : 1.0f);
        return s;
    };
    // With a = 0.005, d = 0.1 and s = 0.7, t = 0.055 is 0.05 into the decay, which gives 1 - 0.3 *
    // 0.5 = 0.85.
    if (t < gate) return held(t);
    float level = held(gate);
    float u = t - gate;
    // The release ramps linearly from the level held at release time, so a note let go during the
    // attack fades from that lower level. A zero r cuts to silence at once.
    if (r <= 0.0f || u >= r) return 0.0f;
    return level * (1.0f - u / r);
}

void Svf::run(float x, float cutoff, float q, float rate) {
    // The upper bound keeps tan(pi * f / rate) finite and positive; the 10 Hz floor keeps g away
    // from zero.
    float f = std::clamp(cutoff, 10.0f, rate * 0.45f);
    float g = std::tan(kPi * f / rate);
    // q is floored at 0.05, so the damping k is at most 20 and a zero or negative q never divides.
    float k = 1.0f / std::max(q, 0.05f);
    float a1 = 1.0f / (1.0f + g * (g + k));
    float a2 = g * a1;
    float a3 = g * a2;
    float v3 = x - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    // Each integrator state becomes 2v - ic, the trapezoidal update that carries state between
    // samples; this state is why a filter that is kept between calls stays continuous while its
    // cutoff moves.
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    low = v2;
    band = v1;
    high = x - k * v1 - v2;
}

float glide(float f0, float f1, float t, float dur) {
    // Zero or negative durations, and any time past the end, snap to the target; the curve is
    // geometric, so f0 = 100, f1 = 400 at half the duration gives 100 * 4^0.5 = 200.
    if (dur <= 0.0f || t >= dur) return f1;
    if (t <= 0.0f) return f0;
    return f0 * std::pow(f1 / f0, t / dur);
}

int samplesFor(float seconds, int rate) {
    // Rounds to the nearest sample and never returns fewer than one, so 0.1 s at 22050 Hz gives
    // 2205 and a zero duration still gives a buffer of one sample.
    return std::max(1, static_cast<int>(seconds * static_cast<float>(rate) + 0.5f));
}

Buffer tone(int rate, float dur, Wave wave, float f0, float f1, const Adsr& env, float vibRate,
            float vibDepth, uint32_t seed) {
    // The key is released early enough for the release to end with the buffer; dur 0.5 with r 0.1
    // gives gate 0.4.
    float gate = std::max(0.0f, dur - env.r);
    Buffer b(static_cast<size_t>(samplesFor(dur, rate)));
    Osc osc{wave};
    Rng rng(seed);
    float fr = static_cast<float>(rate);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / fr;
        // The pitch glide finishes at release time and then holds f1; when the release is longer
        // than dur, gate is 0 and the glide spans the whole buffer.
        float f = glide(f0, f1, t, gate > 0.0f ? gate : dur);
        // Vibrato scales the glided pitch by up to plus or minus vibDepth, so depth 0.02 swings it
        // by 2 %.
        if (vibDepth > 0.0f) f *= 1.0f + vibDepth * std::sin(kTwoPi * vibRate * t);
        b[i] = osc.step(f, fr, &rng) * env.at(t, gate);
    }
    return b;
}

Buffer noise(int rate, float dur, uint32_t seed) {
    Buffer b(static_cast<size_t>(samplesFor(dur, rate)));
    Rng rng(seed);
    for (float& s : b) s = rng.bi();
    return b;
}

Buffer fmTone(int rate, float dur, float carrier, float ratio, float index, float indexDecay,
              float ampDecay, float attack) {
    Buffer b(static_cast<size_t>(samplesFor(dur, rate)));
    float fr = static_cast<float>(rate);
    float pc = 0.0f, pm = 0.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / fr;
        // The modulation index and the amplitude decay on separate time constants; each is floored
        // at 0.1 ms so a zero never divides.
        float idx = index * std::exp(-t / std::max(indexDecay, 1e-4f));
        float amp = std::exp(-t / std::max(ampDecay, 1e-4f));
        // The linear attack multiplies the decay curve; a zero attack never enters this branch, so
        // it never divides.
        if (t < attack) amp *= t / attack;
        b[i] = std::sin(kTwoPi * pc + idx * std::sin(kTwoPi * pm)) * amp;
        pc += carrier / fr;
        pm += carrier * ratio / fr;
        // Both phases are kept in cycles and wrapped to [0, 1), so float precision does not fade
        // over long notes.
        pc -= std::floor(pc);
        pm -= std::floor(pm);
    }
    return b;
}

Buffer pluck(int rate, float dur, float freq, float damping, uint32_t seed) {
    Buffer b(static_cast<size_t>(samplesFor(dur, rate)));
    // The delay-line length sets the pitch: 22050 / 440 + 0.5 rounds down to 50 samples; a floor
    // of two keeps the line usable.
    int period = std::max(2, static_cast<int>(static_cast<float>(rate) / freq + 0.5f));
    Buffer line(static_cast<size_t>(period));
    Rng rng(seed);
    for (float& s : line) s = rng.bi();
    // A gentle low-pass on the excitation keeps the attack from being all hiss.
    for (size_t i = 1; i < line.size(); ++i) line[i] = 0.5f * (line[i] + line[i - 1]);
    size_t pos = 0;
    for (float& s : b) {
        size_t nextPos = (pos + 1) % line.size();
        float out = line[pos];
        // Each pass through the line averages neighbouring samples and scales them by damping, so
        // high partials die first and a damping below 1 lets the whole string decay.
        line[pos] = damping * 0.5f * (line[pos] + line[nextPos]);
        s = out;
        pos = nextPos;
    }
    return b;
}

void bandSweep(Buffer& b, int rate, float f0, float f1, float q) {
    Svf f;
    // A fresh filter for each call starts from zero state, and the cutoff glides across the
    // buffer's full length.
    float dur = static_cast<float>(b.size()) / static_cast<float>(rate);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        f.run(b[i], glide(f0, f1, t, dur), q, static_cast<float>(rate));
        b[i] = f.band;
    }
}

void lowSweep(Buffer& b, int rate, float f0, float f1, float q) {
    Svf f;
    float dur = static_cast<float>(b.size()) / static_cast<float>(rate);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        f.run(b[i], glide(f0, f1, t, dur), q, static_cast<float>(rate));
        b[i] = f.low;
    }
}

void highSweep(Buffer& b, int rate, float f0, float f1, float q) {
    Svf f;
    float dur = static_cast<float>(b.size()) / static_cast<float>(rate);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        f.run(b[i], glide(f0, f1, t, dur), q, static_cast<float>(rate));
        b[i] = f.high;
    }
}

void shape(Buffer& b, int rate, const Adsr& env, float gate) {
    for (size_t i = 0; i < b.size(); ++i)
        b[i] *= env.at(static_cast<float>(i) / static_cast<float>(rate), gate);
}

void expDecay(Buffer& b, int rate, float tau, float delay) {
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate) - delay;
        // Samples before delay keep their level; after it they fall by a factor of e every tau
        // seconds.
        if (t > 0.0f) b[i] *= std::exp(-t / tau);
    }
}

void fadeIn(Buffer& b, int rate, float seconds) {
    size_t n = std::min(b.size(), static_cast<size_t>(samplesFor(seconds, rate)));
    // The gain ramps from 0 at the first sample toward 1, and a fade longer than the buffer is cut
    // to the buffer length.
    for (size_t i = 0; i < n; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void drive(Buffer& b, float amount) {
    // Dividing by tanh(amount) makes a full-scale input of 1 come out at 1 again, so only the
    // curve of the wave changes; amount 3 lifts 0.3 to about 0.72.
    float norm = 1.0f / std::tanh(amount);
    for (float& s : b) s = std::tanh(s * amount) * norm;
}

void gain(Buffer& b, float g) {
    for (float& s : b) s *= g;
}

void tremolo(Buffer& b, int rate, float hz, float depth) {
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        // The gain swings between 1 and 1 - depth; depth 0.5 moves it between 0.5 and 1 at hz
        // cycles per second.
        b[i] *= 1.0f - depth * 0.5f * (1.0f + std::sin(kTwoPi * hz * t));
    }
}

void ringMod(Buffer& b, int rate, float hz) {
    // The sine starts at phase 0, so the first sample always becomes 0.
    for (size_t i = 0; i < b.size(); ++i)
        b[i] *= std::sin(kTwoPi * hz * static_cast<float>(i) / static_cast<float>(rate));
}

void echo(Buffer& b, int rate, float delay, float feedback, float mix, int repeats) {
    size_t d = static_cast<size_t>(samplesFor(delay, rate));
    size_t orig = b.size();
    // The buffer grows by one delay per repeat, so the last echo fits entirely.
    b.resize(orig + d * static_cast<size_t>(repeats), 0.0f);
    // The echoes read from this copy of the original samples, because writes at i + d*r fall
    // inside the original span whenever d*r < orig.
    Buffer dry(b.begin(), b.begin() + static_cast<long>(orig));
    float g = mix;
    // Echo r has gain mix * feedback^(r-1); mix 0.5, feedback 0.5 and 3 repeats give 0.5, 0.25 and
    // 0.125.
    for (int r = 1; r <= repeats; ++r) {
        for (size_t i = 0; i < orig; ++i) b[i + d * static_cast<size_t>(r)] += dry[i] * g;
        g *= feedback;
    }
}

void reverb(Buffer& b, int rate, float size, float mix, float tail) {
    // Schroeder: four parallel combs into two all-passes. Delays in samples at 22050.
    static const int kComb[4] = {1116, 1188, 1277, 1356};
    static const int kAll[2] = {556, 341};
    float scale = static_cast<float>(rate) / 22050.0f;
    size_t orig = b.size();
    // The appended silence gives the reverb room to ring out past the dry sound.
    b.resize(orig + static_cast<size_t>(samplesFor(tail, rate)), 0.0f);
    Buffer wet(b.size(), 0.0f);
    for (int c = 0; c < 4; ++c) {
        // The comb lengths scale with rate and run from 60 % at size 0 to 100 % at size 1; at
        // 44100 Hz and size 1 the first comb is 2232 samples.
        size_t len =
            static_cast<size_t>(static_cast<float>(kComb[c]) * scale * (0.6f + 0.4f * size));
        Buffer line(len, 0.0f);
        // Feedback rises from 0.70 to 0.97 with size, which sets how long each comb rings.
        float fb = 0.70f + 0.27f * size;
        float damp = 0.0f;
        size_t p = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            float y = line[p];
            // A one-pole low-pass in the feedback path darkens each trip around the comb, so the
            // tail loses treble as it decays.
            damp = y * 0.6f + damp * 0.4f;
            line[p] = b[i] + damp * fb;
            // Each of the four combs adds a quarter of its output, so their sum stays near the
            // input level.
            wet[i] += y * 0.25f;
            p = (p + 1) % len;
        }
    }
    for (int a = 0; a < 2; ++a) {
        size_t len = static_cast<size_t>(static_cast<float>(kAll[a]) * scale);
        Buffer line(len, 0.0f);
        size_t p = 0;
        for (float& s : wet) {
            float buf = line[p];
            float out = -s + buf;
            // The all-pass feeds back with gain 0.5, and the output is the delayed sample minus
            // the input, which smears echoes in time.
            line[p] = s + buf * 0.5f;
            s = out;
            p = (p + 1) % len;
        }
    }
    // The dry part is scaled by 1 - mix/2 and the wet by mix, so mix 1 gives half dry and full
    // wet.
    for (size_t i = 0; i < b.size(); ++i) b[i] = b[i] * (1.0f - mix * 0.5f) + wet[i] * mix;
}

void mixInto(Buffer& dst, const Buffer& src, int rate, float at, float g) {
    // The start time is rounded to the nearest sample, and a start at or before zero mixes from
    // the first sample.
    size_t off = at <= 0.0f ? 0 : static_cast<size_t>(at * static_cast<float>(rate) + 0.5f);
    if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[off + i] += src[i] * g;
}

void finishEffect(Buffer& b, int rate, float peak) {
    if (b.empty()) return;
    // DC blocker (about 20 Hz).
    float r = 1.0f - kTwoPi * 20.0f / static_cast<float>(rate);
    float x1 = 0.0f, y1 = 0.0f;
    for (float& s : b) {
        float y = s - x1 + r * y1;
        x1 = s;
        y1 = y;
        s = y;
    }
    float top = 0.0f;
    for (float s : b) top = std::max(top, std::fabs(s));
    if (top <= 0.0f) return;
    // Trim the tail once it is 60 dB below the peak.
    size_t end = b.size();
    while (end > 1 && std::fabs(b[end - 1]) < top * 0.001f) --end;
    // The tail is cut just after the last sample above 0.1 % of the peak, with 10 ms kept past
    // that point.
    end = std::min(b.size(), end + static_cast<size_t>(rate / 100));
    b.resize(end);
    // The fade-out lasts 20 ms but never more than a quarter of the buffer, and the last sample
    // goes to exactly 0.
    size_t fadeOut = std::min(b.size() / 4, static_cast<size_t>(rate / 50));
    for (size_t i = 0; i < fadeOut; ++i)
        b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    // The fade-in lasts about half a millisecond, at least one sample, so the first sample is 0.
    size_t fadeIn = std::min(b.size() / 4, static_cast<size_t>(rate / 2000 + 1));
    for (size_t i = 0; i < fadeIn; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    // top was measured before the fades, so a peak sample caught in a fade ends up below peak and
    // no sample exceeds it.
    gain(b, peak / top);
}

}  // namespace audio
