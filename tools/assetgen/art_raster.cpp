// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/art_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/enc_encode.h"

namespace art {

// Each of red, green and blue is interpolated linearly and rounded. t = 0 gives a and t = 1 gives
// b; black and white at t = 0.5 give 128 per channel, since lround(127.5) is 128.
uint32_t mix(uint32_t a, uint32_t b, double t) {
    auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return rgb(ch(red(a), red(b)), ch(green(a), green(b)), ch(blue(a), blue(b)));
}

Ramp ramp(uint32_t base) { return ramp(base, 1.0); }

// Five shades from dark to light with c[2] equal to base. The ends move toward a cool dark colour
// or a warm light one, and spread scales how far: at spread 1, c[0] is 62% of the way to the cool
// colour.
Ramp ramp(uint32_t base, double spread) {
    const uint32_t cool = rgb(28, 14, 54), warm = rgb(255, 246, 214);
    Ramp r;
    r.c[0] = mix(base, cool, 0.62 * spread);
    r.c[1] = mix(base, cool, 0.32 * spread);
    r.c[2] = base;
    r.c[3] = mix(base, warm, 0.30 * spread);
    r.c[4] = mix(base, warm, 0.58 * spread);
    return r;
}

// A mix of the darkest shade toward a near-black, so the outline is darker than c[0].
uint32_t Ramp::outline() const { return mix(c[0], rgb(12, 6, 20), 0.55); }

// Multiplies each input by its own constant, XORs the results and stirs the bits. It is a pure
// function, so equal inputs always give equal 32-bit values.
uint32_t hash3(int a, int b, int c) {
    uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u ^
                 static_cast<uint32_t>(c) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Pixels are row-major at index y * w + x. The size is computed in size_t before the multiply.
Canvas::Canvas(int width, int height, uint32_t fillColor)
    : w(width), h(height), px(static_cast<size_t>(width) * height, fillColor) {}

// The rectangle is clipped to the canvas first. Negative origins or an overrun edge draw only the
// visible part, and width or height ≤ 0 draws nothing.
void Canvas::fill(int x, int y, int width, int height, uint32_t c) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(w, x + width), y1 = std::min(h, y + height);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) px[static_cast<size_t>(yy) * w + xx] = c;
}

void Canvas::frame(int x, int y, int width, int height, uint32_t c) {
    hline(x, x + width - 1, y, c);
    hline(x, x + width - 1, y + height - 1, c);
    vline(x, y, y + height - 1, c);
    vline(x + width - 1, y, y + height - 1, c);
}

// The swap makes endpoint order irrelevant, and both ends are drawn.
void Canvas::hline(int x0, int x1, int y, uint32_t c) {
    if (x0 > x1) std::swap(x0, x1);
    for (int x = x0; x <= x1; ++x) set(x, y, c);
}

void Canvas::vline(int x, int y0, int y1, uint32_t c) {
    if (y0 > y1) std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y) set(x, y, c);
}

// Bresenham with integer error: both endpoints are drawn, in any direction. (0,0)→(3,1) sets
// (0,0), (1,0), (2,1) and (3,1).
void Canvas::line(int x0, int y0, int x1, int y1, uint32_t c) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

namespace {

template <typename Fn>
void forEllipse(double cx, double cy, double rx, double ry, Fn fn) {
    const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y) {
        // Rows are tested at their pixel centre, y + 0.5. Rows whose centre lies outside the
        // vertical radius are skipped.
        const double dy = (y + 0.5 - cy) / ry;
        if (dy * dy > 1.0) continue;
        const double half = rx * std::sqrt(1.0 - dy * dy);
        // Keeps the columns whose centre x + 0.5 lies within ±half of cx. On a row through the
        // centre with cx = 4 and rx = 2, this gives x = 2..5, four pixels wide.
        const int xa = static_cast<int>(std::ceil(cx - half - 0.5));
        const int xb = static_cast<int>(std::floor(cx + half - 0.5));
        for (int x = xa; x <= xb; ++x) fn(x, y);
    }
}

template <typename Fn>
void forPolygon(const std::vector<Pt>& pts, Fn fn) {
    // Fewer than three points enclose no area, so nothing is covered.
    if (pts.size() < 3) return;
    double minY = pts[0].y, maxY = pts[0].y;
    for (const Pt& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    std::vector<double> xs;
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        const double sy = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            const Pt& a = pts[i];
            const Pt& b = pts[(i + 1) % pts.size()];
            // The half-open test counts a vertex shared by two edges only once. It also skips
            // horizontal edges, so the division below never has b.y == a.y.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings are paired even-odd, and the pixel centres between each pair are
        // filled. An unpaired last crossing is ignored.
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            const int xa = static_cast<int>(std::ceil(xs[i] - 0.5));
            const int xb = static_cast<int>(std::floor(xs[i + 1] - 0.5));
            for (int x = xa; x <= xb; ++x) fn(x, y);
        }
    }
}

}  // namespace

void Canvas::ellipse(double cx, double cy, double rx, double ry, uint32_t c) {
    forEllipse(cx, cy, rx, ry, [&](int x, int y) { set(x, y, c); });
}

void Canvas::polygon(const std::vector<Pt>& pts, uint32_t c) {
    forPolygon(pts, [&](int x, int y) { set(x, y, c); });
}

void Canvas::bands(int x, int y, int width, int height, const std::vector<uint32_t>& colors) {
    const int n = static_cast<int>(colors.size());
    // Row i takes colour i * n / height: with height 10 and 3 colours, rows 0–3, 4–6 and 7–9 get
    // colours 0, 1 and 2. colors must not be empty.
    for (int i = 0; i < height; ++i) fill(x, y + i, width, 1, colors[static_cast<size_t>(i * n / height)]);
}

void Canvas::blit(const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy, bool flipX,
                  uint32_t key) {
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            // With flipX the row is read from its right end, mirroring the copy. Pixels equal to
            // key are skipped so the destination shows through.
            const uint32_t c = src.get(sx + (flipX ? sw - 1 - x : x), sy + y);
            if (c != key) set(dx + x, dy + y, c);
        }
}

void Canvas::paint(const Mask& m, int ox, int oy, uint32_t c) {
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.at(x, y)) set(ox + x, oy + y, c);
}

// Only exact matches of from are replaced, and coordinates outside the canvas are skipped.
void Canvas::recolor(int x, int y, int width, int height, uint32_t from, uint32_t to) {
    for (int yy = y; yy < y + height; ++yy)
        for (int xx = x; xx < x + width; ++xx)
            if (inside(xx, yy) && get(xx, yy) == from) set(xx, yy, to);
}

// Key-coloured pixels in the rectangle that touch a non-key pixel in it are collected first and
// recoloured after the scan. This way new outline pixels, which are excluded by the != c test
// anyway, do not spread the outline while it is being drawn.
void Canvas::outlineOpaque(int x, int y, int width, int height, uint32_t c, uint32_t key) {
    std::vector<Pt> marks;
    for (int yy = y; yy < y + height; ++yy)
        for (int xx = x; xx < x + width; ++xx) {
            if (get(xx, yy) != key) continue;
            auto solid = [&](int ax, int ay) {
                return ax >= x && ay >= y && ax < x + width && ay < y + height && get(ax, ay) != key &&
                       get(ax, ay) != c;
            };
            if (solid(xx - 1, yy) || solid(xx + 1, yy) || solid(xx, yy - 1) || solid(xx, yy + 1))
                marks.push_back({static_cast<double>(xx), static_cast<double>(yy)});
        }
    for (const Pt& p : marks) set(static_cast<int>(p.x), static_cast<int>(p.y), c);
}

// Each character's position in the NUL-terminated keys string selects colours[k]. '.' and space
// are transparent, and characters not in keys, or past the end of colors, are skipped.
void Canvas::stamp(const std::vector<const char*>& rows, int x, int y, const char* keys,
                   const std::vector<uint32_t>& colors, bool flipX) {
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string row = rows[r];
        const int n = static_cast<int>(row.size());
        for (int i = 0; i < n; ++i) {
            const char ch = row[static_cast<size_t>(i)];
            if (ch == '.' || ch == ' ') continue;
            for (size_t k = 0; keys[k]; ++k)
                if (keys[k] == ch && k < colors.size()) {
                    set(x + (flipX ? n - 1 - i : i), y + static_cast<int>(r), colors[k]);
                    break;
                }
        }
    }
}

std::vector<uint8_t> Canvas::toBmp24() const {
    // BMP rows are padded to a multiple of 4 bytes: w = 5 gives 15 bytes, padded to 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(h);
    std::vector<uint8_t> out;
    out.reserve(54 + pixelBytes);
    auto le = [&out](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    out.push_back('B');
    out.push_back('M');
    // The 14-byte file header plus the 40-byte BITMAPINFOHEADER make the pixel offset 54. 2835
    // pixels per metre is about 72 dpi.
    le(54 + pixelBytes, 4);
    le(0, 4);
    le(54, 4);
    le(40, 4);
    le(static_cast<uint32_t>(w), 4);
    le(static_cast<uint32_t>(h), 4);
    le(1, 2);
    le(24, 2);
    le(0, 4);
    le(pixelBytes, 4);
    le(2835, 4);
    le(2835, 4);
    le(0, 4);
    le(0, 4);
    // A positive height means rows are stored bottom-up, hence the reverse loop. Each pixel is
    // written as blue, green, red.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t c = px[static_cast<size_t>(y) * w + x];
            out.push_back(static_cast<uint8_t>(blue(c)));
            out.push_back(static_cast<uint8_t>(green(c)));
            out.push_back(static_cast<uint8_t>(red(c)));
        }
        for (uint32_t p = static_cast<uint32_t>(w) * 3; p < rowBytes; ++p) out.push_back(0);
    }
    return out;
}

// ---- masks ----

void Mask::ellipse(double cx, double cy, double rx, double ry, bool v) {
    forEllipse(cx, cy, rx, ry, [&](int x, int y) { set(x, y, v); });
}

void Mask::polygon(const std::vector<Pt>& pts, bool v) {
    forPolygon(pts, [&](int x, int y) { set(x, y, v); });
}

void Mask::rect(int x, int y, int width, int height, bool v) {
    for (int yy = y; yy < y + height; ++yy)
        for (int xx = x; xx < x + width; ++xx) set(xx, yy, v);
}

void Mask::line(int x0, int y0, int x1, int y1, int thickness, bool v) {
    // Steps follow the longer axis, so each step moves at most one pixel on either axis. Equal
    // endpoints draw a single square.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        const double t = steps ? static_cast<double>(i) / steps : 0.0;
        const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
        const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
        // The square is centred by (thickness − 1) / 2. An even thickness leans right and down:
        // thickness 4 covers x − 1..x + 2.
        rect(x - (thickness - 1) / 2, y - (thickness - 1) / 2, thickness, thickness, v);
    }
}

void Mask::unite(const Mask& o) {
    // Masks are combined cell by cell over the shorter length.
    for (size_t i = 0; i < m.size() && i < o.m.size(); ++i) m[i] |= o.m[i];
}

void Mask::subtract(const Mask& o) {
    for (size_t i = 0; i < m.size() && i < o.m.size(); ++i)
        if (o.m[i]) m[i] = 0;
}

void Mask::intersect(const Mask& o) {
    for (size_t i = 0; i < m.size() && i < o.m.size(); ++i) m[i] = m[i] && o.m[i];
}

Mask Mask::grown(int r) const {
    Mask g(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!at(x, y)) continue;
            // A square dilation: each set cell stamps a (2r + 1)-wide square, so r = 1 turns one
            // cell into 3×3.
            g.rect(x - r, y - r, 2 * r + 1, 2 * r + 1);
        }
    return g;
}

bool Mask::empty() const {
    for (uint8_t v : m)
        if (v) return false;
    return true;
}

void shade(Canvas& c, const Mask& m, int ox, int oy, const Ramp& r, double bevel, int bands) {
    // Chamfer distance to the outside, then a rounded profile, then the light.
    const int W = m.w + 2, H = m.h + 2;
    const double big = 1e9;
    std::vector<double> d(static_cast<size_t>(W) * H, 0.0);
    auto D = [&](int x, int y) -> double& { return d[static_cast<size_t>(y) * W + x]; };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) D(x, y) = m.at(x - 1, y - 1) ? big : 0.0;
    const double s = 1.0, dg = 1.41421356;
    // This is a two-pass chamfer transform. The forward pass takes left and upper neighbours, the
    // backward pass right and lower ones, with cost 1 straight and √2 diagonal. The result
    // approximates the distance to the nearest outside cell; edge cells get 1.
    for (int y = 1; y < H - 1; ++y)
        for (int x = 1; x < W - 1; ++x) {
            double& v = D(x, y);
            v = std::min({v, D(x - 1, y) + s, D(x, y - 1) + s, D(x - 1, y - 1) + dg, D(x + 1, y - 1) + dg});
        }
    for (int y = H - 2; y >= 1; --y)
        for (int x = W - 2; x >= 1; --x) {
            double& v = D(x, y);
            v = std::min({v, D(x + 1, y) + s, D(x, y + 1) + s, D(x + 1, y + 1) + dg, D(x - 1, y + 1) + dg});
        }
    auto height = [&](int x, int y) {
        // D − 0.5 is capped at bevel, so cells deeper than the bevel form a flat top. The
        // quarter-circle profile rises steeply at the edge: with bevel 2, an edge cell (D = 1) has
        // t = 0.25 and height ≈ 1.32.
        const double t = std::min(D(x, y) - 0.5, bevel) / bevel;
        if (t <= 0) return 0.0;
        return bevel * std::sqrt(1.0 - (1.0 - t) * (1.0 - t));
    };
    const double lx = -0.55, ly = -0.62, lz = 0.56;
    // Fewer bands drop the darkest shade, then the brightest: bands = 3 uses only shades 1..3.
    const int lo = bands >= 5 ? 0 : 1, hi = bands >= 4 ? 4 : 3;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            if (!m.at(x, y)) continue;
            // Central differences on the height field. The +1 offsets account for the padding, so
            // mask cell (x, y) is grid cell (x + 1, y + 1).
            const double gx = (height(x + 2, y + 1) - height(x, y + 1)) * 0.5;
            const double gy = (height(x + 1, y + 2) - height(x + 1, y)) * 0.5;
            const double nx = -gx, ny = -gy, nz = 1.0;
            // The light vector is about unit length and points from the upper left toward the
            // viewer. A flat top has normal (0, 0, 1), giving dot = 0.56 and shade 2, the base
            // colour.
            const double dot = (nx * lx + ny * ly + nz * lz) / std::sqrt(nx * nx + ny * ny + nz * nz);
            int idx;
            if (dot < 0.12) idx = 0;
            else if (dot < 0.42) idx = 1;
            else if (dot < 0.80) idx = 2;
            else if (dot < 0.95) idx = 3;
            else idx = 4;
            idx = std::clamp(idx, lo, hi);
            c.set(ox + x, oy + y, r[idx]);
        }
}

void outline(Canvas& c, const Mask& m, int ox, int oy, uint32_t color) {
    // The loops run one cell past each side, so empty cells bordering the mask's edge are outlined
    // too. Each marked cell is 4-adjacent to the mask.
    for (int y = -1; y <= m.h; ++y)
        for (int x = -1; x <= m.w; ++x) {
            if (m.at(x, y)) continue;
            if (m.at(x - 1, y) || m.at(x + 1, y) || m.at(x, y - 1) || m.at(x, y + 1))
                c.set(ox + x, oy + y, color);
        }
}

// ---- files ----

std::vector<uint8_t> encodeEncFile(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    // On a failed encode the partial output is dropped and an empty vector is returned.
    if (!encodeEnc(data.data(), data.size(), &out)) out.clear();
    return out;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "vesk-assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs even after a short write. The result is false if either the write or the close
    // fails, but a message is printed only when opening fails.
    return std::fclose(f) == 0 && ok;
}

namespace {

// Reflected CRC-32 with polynomial 0xEDB88320, as PNG requires. The table is built on the first
// call. The pre- and post-inversion let a previous result be passed in to continue over more
// bytes.
uint32_t crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t v = i;
            for (int k = 0; k < 8; ++k) v = (v & 1) ? 0xEDB88320u ^ (v >> 1) : v >> 1;
            table[i] = v;
        }
        made = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 255] ^ (crc >> 8);
    return ~crc;
}

void be32(std::vector<uint8_t>& o, uint32_t v) {
    for (int i = 3; i >= 0; --i) o.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The length counts only the data, while the CRC covers the 4-byte type plus the data.
void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    be32(png, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    be32(png, crc32(body.data(), body.size()));
}

}  // namespace

namespace {

// A PNG of filtered rows (`raw`: a 0 filter byte before each row), stored uncompressed.
std::vector<uint8_t> pngFromRows(const std::vector<uint8_t>& raw, int w, int h, uint8_t colorType) {
    // A zlib stream with 0x78 0x01, holding stored deflate blocks of at most 65535 bytes. Each
    // block gives LEN and its ones' complement, and a first byte of 1 marks the final block. The
    // pos == 0 test makes empty input still produce one empty final block.
    std::vector<uint8_t> z = {0x78, 0x01};
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n & 255));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n & 255));
        z.push_back(static_cast<uint8_t>((~n >> 8) & 255));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
        if (last) break;
    }
    // Adler-32 of the uncompressed bytes, modulo 65521, appended big-endian as zlib requires.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    be32(z, (b << 16) | a);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> ihdr;
    be32(ihdr, static_cast<uint32_t>(w));
    be32(ihdr, static_cast<uint32_t>(h));
    // Bit depth 8, the colour type, then compression, filter and interlace methods, all 0.
    ihdr.insert(ihdr.end(), {8, colorType, 0, 0, 0});
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    return png;
}

}  // namespace

std::vector<uint8_t> toPng(const Canvas& c) {
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(c.h) * (c.w * 3 + 1));
    for (int y = 0; y < c.h; ++y) {
        // Each row starts with filter type 0 (None), followed by RGB bytes for PNG colour type 2.
        raw.push_back(0);
        for (int x = 0; x < c.w; ++x) {
            const uint32_t p = c.px[static_cast<size_t>(y) * c.w + x];
            raw.push_back(static_cast<uint8_t>(red(p)));
            raw.push_back(static_cast<uint8_t>(green(p)));
            raw.push_back(static_cast<uint8_t>(blue(p)));
        }
    }
    return pngFromRows(raw, c.w, c.h, 2);
}

std::vector<uint8_t> toPngArgb(const uint32_t* argb, int w, int h) {
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(h) * (w * 4 + 1));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = argb[static_cast<size_t>(y) * w + x];
            raw.push_back(static_cast<uint8_t>(red(p)));
            raw.push_back(static_cast<uint8_t>(green(p)));
            raw.push_back(static_cast<uint8_t>(blue(p)));
            // Alpha comes from the top byte of each ARGB value, which fits colour type 6 (RGBA).
            raw.push_back(static_cast<uint8_t>(p >> 24));
        }
    }
    return pngFromRows(raw, w, h, 6);
}

}  // namespace art
