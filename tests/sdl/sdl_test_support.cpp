// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sdl/sdl_test_support.h"

#include <SDL2/SDL.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kittest {
namespace {

// Set only in KitEnvironment::SetUp. The kit's options hold c_str() of this string, so it is
// assigned before configure and not changed afterwards.
std::string g_dataDir;

// Starts the kit once for the whole test program and shuts it down at the end.
class KitEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place with a unique suffix and creates the directory, so
        // tmpl then holds the final path.
        char tmpl[] = "/tmp/vesk-kit-sdl-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        g_dataDir = tmpl;
        kit::Options o;
        o.headless = true;
        o.fast = true;
        o.dataDir = g_dataDir.c_str();
        kit::configure(o);
        // configure is called before init. init must return 0, or the environment's setup fails.
        ASSERT_EQ(kit::init(), 0);
    }
    void TearDown() override {
        // The kit is ended before its data directory is removed.
        kit::end();
        // removeTree only unlinks the entries directly inside a directory and then calls rmdir.
        // The screenshots subdirectory must therefore be emptied and removed first, or the data
        // directory would not be empty and its rmdir would fail.
        removeTree(g_dataDir + "/screenshots");
        removeTree(g_dataDir);
    }
};

// Registering at static initialisation hands the environment to gtest, which owns it. The pointer
// is kept only so that the call is made.
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new KitEnvironment);

// Writes little-endian, low byte first, as the BMP and WAV headers store their fields: put16(v,
// 0x1234) appends 0x34 then 0x12.
void put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
// The low half goes first, so put32(v, 54) appends 36 00 00 00.
void put32(std::vector<uint8_t>& v, uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}

}  // namespace

const std::string& dataDir() { return g_dataDir; }

std::vector<uint8_t> makeBmp(int width, int height, const std::vector<uint32_t>& pixels) {
    // Each row is padded up to a multiple of 4 bytes. A width of 5 gives 15 bytes of pixels, and
    // (15 + 3) & ~3 gives 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t dataSize = rowBytes * static_cast<uint32_t>(height);
    std::vector<uint8_t> v;
    v.push_back('B');
    v.push_back('M');
    // The file size is the 14-byte file header plus the 40-byte info header (54 bytes) plus the
    // pixel data. The pixel offset is 54 and the info header size is 40.
    put32(v, 54 + dataSize);
    put32(v, 0);
    put32(v, 54);
    put32(v, 40);
    put32(v, static_cast<uint32_t>(width));
    // A positive height marks the rows as stored bottom-up, which the loop below follows.
    put32(v, static_cast<uint32_t>(height));
    put16(v, 1);
    put16(v, 24);
    // No compression, then the pixel data size, the two resolution fields and two zero palette
    // counts.
    put32(v, 0);
    put32(v, dataSize);
    put32(v, 2835);
    put32(v, 2835);
    put32(v, 0);
    put32(v, 0);
    for (int y = height - 1; y >= 0; --y) {  // bottom-up rows
        for (int x = 0; x < width; ++x) {
            // The input is top-down and row-major, so the file's first row is pixels[(height - 1)
            // * width ...].
            uint32_t p = pixels[static_cast<size_t>(y * width + x)];
            // The bytes go out blue, green, red: the low byte of 0xRRGGBB comes first.
            v.push_back(static_cast<uint8_t>(p));
            v.push_back(static_cast<uint8_t>(p >> 8));
            v.push_back(static_cast<uint8_t>(p >> 16));
        }
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < rowBytes; ++pad) v.push_back(0);
    }
    return v;
}

std::vector<uint32_t> frame() {
    // A 320x240 buffer. Its pixel count is passed so that readFrame knows how much it may write.
    std::vector<uint32_t> px(320 * 240);
    EXPECT_EQ(kit::readFrame(px.data(), static_cast<int>(px.size())), 0);
    return px;
}

std::string writeWav(const std::string& name, int ms) {
    const uint32_t rate = 22050;
    // At 22050 Hz, 2000 ms gives 22050 * 2000 / 1000 = 44100 samples. Multiplying before dividing
    // keeps short durations exact.
    const uint32_t samples = rate * static_cast<uint32_t>(ms) / 1000;
    std::vector<uint8_t> v;
    for (char ch : std::string("RIFF")) v.push_back(static_cast<uint8_t>(ch));
    // The RIFF size is the 36 header bytes after this field plus 2 bytes per 16-bit mono sample.
    put32(v, 36 + samples * 2);
    for (char ch : std::string("WAVEfmt ")) v.push_back(static_cast<uint8_t>(ch));
    put32(v, 16);
    put16(v, 1);  // PCM
    put16(v, 1);  // mono
    put32(v, rate);
    // The byte rate is rate * 2, followed by a block align of 2 bytes and 16 bits per sample.
    put32(v, rate * 2);
    put16(v, 2);
    put16(v, 16);
    for (char ch : std::string("data")) v.push_back(static_cast<uint8_t>(ch));
    put32(v, samples * 2);
    // The value flips every 50 samples between 0x0400 and 0xFC00 (-1024 as signed 16-bit). That
    // gives a 100-sample period, about 220 Hz at 22050 Hz.
    for (uint32_t i = 0; i < samples; ++i) put16(v, (i / 50) % 2 == 0 ? 0x0400 : 0xFC00);
    std::string path = g_dataDir + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    // EXPECT is used rather than ASSERT because gtest's fatal assertions cannot be used in a
    // function that returns a value. The path is returned either way.
    EXPECT_NE(f, nullptr);
    if (f != nullptr) {
        std::fwrite(v.data(), 1, v.size(), f);
        std::fclose(f);
    }
    return path;
}

void pushKey(int sdlScancode, bool down, int mod) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(sdlScancode);
    // sym is derived from the scancode, so code that reads either field sees the same key.
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    e.key.keysym.mod = static_cast<Uint16>(mod);
    // The event only takes effect when kit::processMessages drains SDL's queue.
    SDL_PushEvent(&e);
}

void removeTree(const std::string& dir) {
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return;
    // Entries are unlinked one level deep. A subdirectory is not descended into.
    while (dirent* ent = readdir(d)) {
        if (std::strcmp(ent->d_name, ".") == 0 || std::strcmp(ent->d_name, "..") == 0) continue;
        std::string p = dir + "/" + ent->d_name;
        unlink(p.c_str());
    }
    closedir(d);
    rmdir(dir.c_str());
}

}  // namespace kittest
