// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the SDL kit tests: the kit is started once, headless, with a temporary
// data directory; small images and sounds are built in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit.h"

namespace kittest {

// UTF-8 text (u8"" literals are char8_t in C++20; plain literals here are cp932). Write
// the u8 at the literal: clang builds compile a copy of the sources with the plain
// literals turned into cp932, which must see which ones are UTF-8.
inline const char* utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// The data directory the kit was configured with (a fresh temporary directory).
const std::string& dataDir();

// A 24-bit BMP file image of `width` x `height` pixels given as 0xRRGGBB, row-major.
std::vector<uint8_t> makeBmp(int width, int height, const std::vector<uint32_t>& pixels);

// The current frame as 0xAARRGGBB pixels.
std::vector<uint32_t> frame();
inline uint32_t rgb(uint32_t argb) { return argb & 0xFFFFFFu; }

// Writes a mono 16-bit WAV of `ms` milliseconds (a quiet square wave) and returns its path.
std::string writeWav(const std::string& name, int ms);

// Pushes a key-down or key-up event through SDL's event queue.
void pushKey(int sdlScancode, bool down, int mod = 0);

// Removes every file directly inside `dir` and the directory itself.
void removeTree(const std::string& dir);

}  // namespace kittest
