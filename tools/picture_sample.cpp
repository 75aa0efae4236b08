// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/picture_sample.h"

#include <random>

namespace {

constexpr uint32_t kKey = 0xFE01FE;  // transparent colour of the sheets

// Appends the lowest `bytes` bytes of value, lowest first.
void putLe(std::vector<uint8_t>* out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// x and y lie within one 16x16 cell, and colors points at that cell's four colours. Bricks have a
// mortar row every eighth line and joints every eight columns, shifted by four on alternate
// courses.
uint32_t cellPixel(int kind, int x, int y, const uint32_t* colors) {
    switch (kind) {
        case 0:  // flat
            return colors[0];
        case 1:  // bricks
            if (y % 8 == 7) return colors[1];
            if ((x + (y / 8 % 2) * 4) % 8 == 0) return colors[1];
            return colors[0];
        case 2:  // checker
            return ((x / 4 + y / 4) % 2) ? colors[0] : colors[2];
        case 3:  // diagonal stripes
            return ((x + y) % 6 < 2) ? colors[3] : colors[0];
        default: {  // outlined round sprite on the key colour
            // dx and dy are doubled offsets from the cell centre at 7.5. So r2 > 196 means farther
            // than 7 pixels, which is transparent, and r2 > 144 means farther than 6, which is the
            // dark outline ring.
            const int dx = 2 * x - 15, dy = 2 * y - 15;
            const int r2 = dx * dx + dy * dy;
            if (r2 > 196) return kKey;
            if (r2 > 144) return 0x101010;
            return (dx + dy < -6) ? colors[2] : colors[1];
        }
    }
}

}  // namespace

// One mt19937 draws 16 palette colours, then a kind and four palette entries for each cell, in
// that order. The same seed and size therefore always give the same picture, and reordering the
// draws changes every one.
std::vector<uint8_t> samplePictureBmp(int width, int height, int bitsPerPixel, uint32_t seed) {
    std::mt19937 random(seed);
    uint32_t palette[16];
    for (uint32_t& c : palette) c = random() & 0xFFFFFF;
    // Partial cells round up: a width of 40 gives 3 cells across, the last cut short.
    const int cellsX = (width + 15) / 16, cellsY = (height + 15) / 16;
    std::vector<int> kinds(static_cast<size_t>(cellsX) * cellsY);
    std::vector<uint32_t> cellColors(kinds.size() * 4);
    for (size_t i = 0; i < kinds.size(); ++i) {
        kinds[i] = static_cast<int>(random() % 5);
        for (int k = 0; k < 4; ++k) cellColors[i * 4 + k] = palette[random() % 16];
    }

    const int bytesPerPixel = bitsPerPixel / 8;
    // Rows are padded to a multiple of four bytes: 10 pixels at 24 bits is 30 bytes, padded to 32.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * bytesPerPixel + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(height);
    std::vector<uint8_t> bmp;
    bmp.reserve(54 + pixelBytes);
    bmp.push_back('B');
    bmp.push_back('M');
    // The 54 header bytes are the 14-byte file header plus the 40-byte info header.
    putLe(&bmp, 54 + pixelBytes, 4);
    putLe(&bmp, 0, 4);
    putLe(&bmp, 54, 4);
    putLe(&bmp, 40, 4);  // BITMAPINFOHEADER
    putLe(&bmp, static_cast<uint32_t>(width), 4);
    putLe(&bmp, static_cast<uint32_t>(height), 4);
    putLe(&bmp, 1, 2);
    putLe(&bmp, static_cast<uint32_t>(bitsPerPixel), 2);
    putLe(&bmp, 0, 4);  // uncompressed
    putLe(&bmp, pixelBytes, 4);
    // 2835 pixels per metre horizontally and vertically.
    putLe(&bmp, 2835, 4);
    putLe(&bmp, 2835, 4);
    putLe(&bmp, 0, 4);
    putLe(&bmp, 0, 4);
    // A positive height means bottom-up storage, so the bottom row is written first.
    for (int y = height - 1; y >= 0; --y) {  // bottom-up rows
        const size_t rowStart = bmp.size();
        for (int x = 0; x < width; ++x) {
            const size_t cell = static_cast<size_t>(y / 16) * cellsX + x / 16;
            const uint32_t c = cellPixel(kinds[cell], x % 16, y % 16, &cellColors[cell * 4]);
            putLe(&bmp, c, 3);
            if (bytesPerPixel == 4) bmp.push_back(0);
        }
        while (bmp.size() - rowStart < rowBytes) bmp.push_back(0);
    }
    return bmp;
}
