// SPDX-License-Identifier: GPL-3.0-or-later
// A synthetic pixel-art picture as a BMP file: 16 x 16 cells of flat colours, bricks,
// checkers, stripes and outlined sprites on the magenta key colour, with a small
// palette. Stands in for a sheet when measuring the encoder and the decoder.
#pragma once

#include <cstdint>
#include <vector>

// bitsPerPixel is 24 or 32. Same arguments, same bytes.
std::vector<uint8_t> samplePictureBmp(int width, int height, int bitsPerPixel, uint32_t seed);
