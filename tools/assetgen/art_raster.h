// SPDX-License-Identifier: GPL-3.0-or-later
// The small raster library the picture generator paints with: a canvas of 0xRRGGBB
// pixels, flat primitives, masks that get shaded from one light (top-left) in a few
// hard bands and outlined, text, and the writers for BMP, .enc and PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

constexpr uint32_t KEY = 0xFE01FE;       // "nothing" on every sheet but the lettering
constexpr uint32_t KEY_MOJI = 0xFF00FF;  // "nothing" on the lettering sheet

constexpr uint32_t rgb(int r, int g, int b) {
    return (static_cast<uint32_t>(r & 255) << 16) | (static_cast<uint32_t>(g & 255) << 8) |
           static_cast<uint32_t>(b & 255);
}
inline int red(uint32_t c) { return static_cast<int>((c >> 16) & 255); }
inline int green(uint32_t c) { return static_cast<int>((c >> 8) & 255); }
inline int blue(uint32_t c) { return static_cast<int>(c & 255); }

// Linear mix: t = 0 gives a, t = 1 gives b.
uint32_t mix(uint32_t a, uint32_t b, double t);

// A shade ramp of five colours from the deepest shadow (0) to the highlight (4),
// base colour at 2. Shadows lean toward cool purple, lights toward warm yellow.
struct Ramp {
    uint32_t c[5];
    uint32_t operator[](int i) const { return c[i < 0 ? 0 : (i > 4 ? 4 : i)]; }
    uint32_t outline() const;  // darker than the deepest shadow
};
Ramp ramp(uint32_t base);
Ramp ramp(uint32_t base, double spread);

// Deterministic generator for the few places that want variation.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1)); }
};
// Stable hash of cell coordinates, for placing details.
uint32_t hash3(int a, int b, int c);

struct Pt {
    double x, y;
};

class Mask;

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, uint32_t fillColor = KEY);

    int w = 0, h = 0;
    std::vector<uint32_t> px;

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    uint32_t get(int x, int y) const { return inside(x, y) ? px[static_cast<size_t>(y) * w + x] : KEY; }
    void set(int x, int y, uint32_t c) {
        if (inside(x, y)) px[static_cast<size_t>(y) * w + x] = c;
    }
    void fill(int x, int y, int width, int height, uint32_t c);
    void frame(int x, int y, int width, int height, uint32_t c);
    void hline(int x0, int x1, int y, uint32_t c);
    void vline(int x, int y0, int y1, uint32_t c);
    void line(int x0, int y0, int x1, int y1, uint32_t c);
    void ellipse(double cx, double cy, double rx, double ry, uint32_t c);
    void polygon(const std::vector<Pt>& pts, uint32_t c);
    // Vertical bands of colours (top to bottom) over a rectangle, no dithering.
    void bands(int x, int y, int width, int height, const std::vector<uint32_t>& colors);
    // Copies a rectangle; pixels equal to `key` in the source are skipped.
    void blit(const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy,
              bool flipX = false, uint32_t key = KEY);
    void blit(const Canvas& src, int dx, int dy) { blit(src, 0, 0, src.w, src.h, dx, dy); }
    // Paints the mask's pixels with one colour.
    void paint(const Mask& m, int ox, int oy, uint32_t c);
    // Replaces every pixel of colour `from` inside a rectangle.
    void recolor(int x, int y, int width, int height, uint32_t from, uint32_t to);
    // Outline around every non-key pixel of a rectangle (4-neighbour).
    void outlineOpaque(int x, int y, int width, int height, uint32_t c, uint32_t key = KEY);
    // Stamps a picture written as text: one character per pixel, '.' and ' ' skipped,
    // other characters looked up in `keys`/`colors` (same order).
    void stamp(const std::vector<const char*>& rows, int x, int y, const char* keys,
               const std::vector<uint32_t>& colors, bool flipX = false);

    std::vector<uint8_t> toBmp24() const;
};

// A one-bit shape built from primitives, then painted with shading and an outline.
class Mask {
public:
    Mask(int width, int height) : w(width), h(height), m(static_cast<size_t>(width) * height, 0) {}
    int w, h;
    std::vector<uint8_t> m;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && m[static_cast<size_t>(y) * w + x]; }
    void set(int x, int y, bool v = true) {
        if (x >= 0 && y >= 0 && x < w && y < h) m[static_cast<size_t>(y) * w + x] = v ? 1 : 0;
    }
    void ellipse(double cx, double cy, double rx, double ry, bool v = true);
    void polygon(const std::vector<Pt>& pts, bool v = true);
    void rect(int x, int y, int width, int height, bool v = true);
    void line(int x0, int y0, int x1, int y1, int thickness = 1, bool v = true);
    void unite(const Mask& o);
    void subtract(const Mask& o);
    void intersect(const Mask& o);
    Mask grown(int r) const;  // dilated by r pixels (square)
    bool empty() const;
};

// Shades a mask with a ramp as if it were a rounded relief lit from the top-left:
// `bevel` is how many pixels the edge takes to round off, `bands` limits the ramp
// (3..5 colours). Writes into the canvas at (ox, oy).
void shade(Canvas& c, const Mask& m, int ox, int oy, const Ramp& r, double bevel, int bands = 4);
// Dark outline just outside the mask (4-neighbour), skipping pixels of `inner`.
void outline(Canvas& c, const Mask& m, int ox, int oy, uint32_t color);

// Files.
std::vector<uint8_t> encodeEncFile(const std::vector<uint8_t>& data);
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> toPng(const Canvas& c);
// An RGBA PNG of 0xAARRGGBB pixels (icons).
std::vector<uint8_t> toPngArgb(const uint32_t* argb, int w, int h);

}  // namespace art
