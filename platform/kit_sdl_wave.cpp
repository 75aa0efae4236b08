// SPDX-License-Identifier: GPL-3.0-or-later
// Sound effects stored as the mixer plays them: 16-bit PCM at its rate. Such a file is
// read once and its samples copied (a mono file widened) into one buffer of the exact
// size; the mixer's own loader converts through several buffers of a few times that.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/common_files.h"
#include "platform/kit_sdl_internal.h"

namespace kit::sdl {
namespace {

uint32_t le32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

bool readWhole(const char* path, std::vector<uint8_t>& out) {
    std::FILE* f = fopenRegularFile(path);
    if (f == nullptr) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    ok = size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(static_cast<size_t>(size));
        ok = std::fread(out.data(), 1, out.size(), f) == out.size();
    }
    std::fclose(f);
    return ok;
}

// The samples of a 16-bit PCM wave at `rate` with one or two channels, or none.
struct Samples {
    const uint8_t* data = nullptr;
    size_t frames = 0;
    int channels = 0;
};
Samples plainSamples(const std::vector<uint8_t>& file, int rate) {
    const uint8_t* d = file.data();
    const size_t n = file.size();
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) return {};
    const uint8_t* fmt = nullptr;
    size_t at = 12;
    while (at + 8 <= n) {
        const size_t len = le32(d + at + 4), body = at + 8, left = n - body;
        if (std::memcmp(d + at, "data", 4) == 0) {
            if (fmt == nullptr) return {};
            const int channels = le16(fmt + 2);
            if (le16(fmt) != 1 || le16(fmt + 14) != 16 || le32(fmt + 4) != uint32_t(rate) ||
                (channels != 1 && channels != 2))
                return {};
            return {d + body, std::min(len, left) / (2 * size_t(channels)), channels};
        }
        if (len > left) return {};
        if (std::memcmp(d + at, "fmt ", 4) == 0) {
            if (len < 16) return {};
            fmt = d + body;
        }
        at = body + len + (len & 1);
    }
    return {};
}

}  // namespace

Mix_Chunk* loadPlainWave(const char* path) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16LSB ||
        (channels != 1 && channels != 2))
        return nullptr;
    static std::vector<uint8_t> file;  // effects load one after another: one buffer serves
    if (!readWhole(path, file)) return nullptr;
    const Samples s = plainSamples(file, rate);
    if (s.frames == 0 || s.channels > channels) return nullptr;
    const size_t bytes = s.frames * 2 * size_t(channels);
    auto* out = static_cast<Uint8*>(SDL_malloc(bytes));
    if (out == nullptr) return nullptr;
    if (s.channels == channels) {
        std::memcpy(out, s.data, bytes);
    } else {
        for (size_t i = 0; i < s.frames; ++i) {
            std::memcpy(out + 4 * i, s.data + 2 * i, 2);
            std::memcpy(out + 4 * i + 2, s.data + 2 * i, 2);
        }
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(out, static_cast<Uint32>(bytes));
    if (chunk == nullptr) {
        SDL_free(out);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples with the chunk
    return chunk;
}

}  // namespace kit::sdl
