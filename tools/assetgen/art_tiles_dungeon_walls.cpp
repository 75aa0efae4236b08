// SPDX-License-Identifier: GPL-3.0-or-later
// The random pit's walls: the cap that runs along the top of the rock where it meets open
// ground (a lit outer edge, a dark back edge toward the unseen rock, the material's joints
// or grain), and the two-cell wall face under a south cap (shadow under the lip, courses
// or strata, a dark base where it stands on the floor).
#include <algorithm>
#include <array>
#include <vector>

#include "tools/assetgen/art_tiles_dungeon.h"

namespace art::tiles {

namespace {

constexpr int kCap = 6;  // width of the cap band in pixels

bool hasJoints(Material m) {
    return m == Material::Stone || m == Material::Moss || m == Material::Demon;
}

// Grain and joints on the cap band (before its edge lines are drawn).
void capTexture(Tile& t, const Theme& th, const Mask& band) {
    const Ramp& r = th.cap;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (!band.at(x, y)) continue;
            const bool horizontal = band.at(x, y) && (y < kCap || y >= 16 - kCap);
            const bool vertical = x < kCap || x >= 16 - kCap;
            if (hasJoints(th.kind)) {
                // cap stones eight pixels long, a dark joint and a lit start
                if ((horizontal && !vertical && x % 8 == 7) ||
                    (vertical && !horizontal && y % 8 == 7))
                    t.set(x, y, r[0]);
                else if ((horizontal && !vertical && x % 8 == 0) ||
                         (vertical && !horizontal && y % 8 == 0))
                    t.set(x, y, r[3]);
            }
            const int k = (x * 7 + y * 11) % 19;
            switch (th.kind) {
                case Material::Earth:
                    if (k == 0) t.set(x, y, r[1]);
                    if (k == 0 && band.at(x - 1, y - 1)) t.set(x - 1, y - 1, r[3]);
                    break;
                case Material::Ice:
                    if (k == 0) t.set(x, y, r[4]);
                    if (k == 9) t.set(x, y, r[1]);
                    break;
                case Material::Moss:
                    if (k == 4 || k == 5) t.set(x, y, th.accent[k == 4 ? 2 : 3]);
                    break;
                case Material::Demon:
                    if (k == 0) t.set(x, y, th.accent[2]);
                    break;
                default:
                    if (k == 0) t.set(x, y, r[1]);
                    break;
            }
        }
}

}  // namespace

void rockTop(Tile& t, const Theme& th, Edges ed) {
    const Ramp& r = th.cap;
    const uint32_t rim = th.wall.outline();
    t.fill(0, 0, 16, 16, th.voidColor);
    Mask band(16, 16);
    if (ed.n) band.rect(0, 0, 16, kCap);
    if (ed.s) band.rect(0, 16 - kCap, 16, kCap);
    if (ed.w) band.rect(0, 0, kCap, 16);
    if (ed.e) band.rect(16 - kCap, 0, kCap, 16);
    if (ed.nw) band.rect(0, 0, kCap, kCap);
    if (ed.ne) band.rect(16 - kCap, 0, kCap, kCap);
    if (ed.sw) band.rect(0, 16 - kCap, kCap, kCap);
    if (ed.se) band.rect(16 - kCap, 16 - kCap, kCap, kCap);
    t.paint(band, 0, 0, r[2]);
    capTexture(t, th, band);
    // the back edge toward the rock: a dark line
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (!band.at(x, y)) continue;
            auto open = [&](int dx, int dy) {
                const int nx = x + dx, ny = y + dy;
                return nx >= 0 && ny >= 0 && nx < 16 && ny < 16 && !band.at(nx, ny);
            };
            if (open(1, 0) || open(0, 1) || open(-1, 0) || open(0, -1)) t.set(x, y, r[0]);
        }
    // the outer edge toward the ground: outlined, lit on the north and west, the south
    // lip catching the light above the face, the east side in shade
    if (ed.n) {
        t.hline(0, 15, 0, rim);
        t.hline(ed.w ? 1 : 0, ed.e ? 14 : 15, 1, r[4]);
        t.hline(ed.w ? 2 : 0, ed.e ? 13 : 15, 2, r[3]);
    }
    if (ed.w) {
        t.vline(0, 0, 15, rim);
        t.vline(1, ed.n ? 1 : 0, ed.s ? 13 : 15, r[4]);
    }
    if (ed.e) {
        t.vline(15, 0, 15, rim);
        t.vline(14, ed.n ? 1 : 0, ed.s ? 13 : 15, r[1]);
    }
    if (ed.s) {
        t.hline(ed.w ? 1 : 0, ed.e ? 14 : 15, 15, r[4]);
        t.hline(ed.w ? 2 : 0, ed.e ? 13 : 15, 14, r[3]);
        if (ed.w) t.set(0, 15, rim);
        if (ed.e) t.set(15, 15, rim);
    }
    // where the band turns an inner corner, its outer corner pixel meets the ground
    if (ed.nw && !ed.n && !ed.w) t.set(0, 0, rim);
    if (ed.ne && !ed.n && !ed.e) t.set(15, 0, rim);
    if (ed.sw && !ed.s && !ed.w) t.set(0, 15, rim);
    if (ed.se && !ed.s && !ed.e) t.set(15, 15, rim);
}

namespace {

// A 16 x 32 face (the upper cell on top of the lower one), so courses run on across the
// two cells.
void faceTexture(Canvas& c, const Theme& th) {
    const Ramp& r = th.wall;
    switch (th.kind) {
        case Material::Earth: {
            // rough stones stacked in three courses, dark crevices between them
            c.fill(0, 0, 16, 32, r[0]);
            const std::vector<std::vector<Pt>> stones = {
                {{0, 1}, {6, 0}, {8, 2}, {8, 8}, {5, 10}, {1, 9}, {0, 6}},
                {{10, 1}, {14, 0}, {15, 3}, {15, 9}, {11, 10}, {10, 7}, {10, 3}},
                {{5, 12}, {9, 11}, {11, 13}, {11, 20}, {8, 21}, {5, 20}, {4, 15}},
                {{13, 12}, {18, 11}, {19, 14}, {19, 20}, {15, 21}, {13, 18}},
                {{0, 23}, {7, 22}, {8, 25}, {7, 32}, {1, 32}, {0, 27}},
                {{10, 23}, {14, 22}, {15, 26}, {15, 32}, {10, 32}, {9, 27}}};
            Canvas wide(48, 32, r[0]);
            for (const auto& poly : stones)
                for (int shift : {0, 16, 32}) {
                    Mask m(48, 32);
                    std::vector<Pt> p = poly;
                    for (Pt& q : p) q.x += shift;
                    m.polygon(p);
                    shade(wide, m, 0, 0, r, 2.0, 4);
                }
            c.blit(wide, 16, 0, 16, 32, 0, 0);
            c.set(6, 4, r[1]), c.set(7, 5, r[1]), c.set(8, 16, r[1]), c.set(3, 27, r[1]);
            break;
        }
        case Material::Ice: {
            c.fill(0, 0, 16, 32, r[2]);
            // tall facets, a bright edge where each begins and shade where it ends
            for (int x0 : {0, 9}) {
                c.vline(x0, 0, 31, r[4]);
                c.vline(x0 + 1, 0, 31, r[3]);
                c.vline((x0 + 15) % 16, 0, 31, r[1]);
            }
            c.line(7, 12, 10, 18, r[1]);
            c.line(2, 22, 4, 27, r[1]);
            c.set(8, 13, r[4]);
            c.set(13, 6, rgb(255, 255, 255));
            break;
        }
        default: {
            // dressed blocks 16 x 8 in offset courses, each lit along its top and left
            c.fill(0, 0, 16, 32, r[0]);
            for (int row = 0; row < 4; ++row) {
                const int y = row * 8, off = row % 2 ? 8 : 0;
                for (int bx = -16 + off; bx < 16; bx += 16) {
                    const uint32_t tone = row % 2 ? mix(r[2], r[1], 0.3) : r[2];
                    const int ax = std::max(0, bx), ex = std::min(15, bx + 14);
                    if (ex < ax) continue;
                    c.fill(ax, y, ex - ax + 1, 7, tone);
                    c.hline(ax, ex, y, r[3]);
                    if (bx >= 0) c.vline(bx, y, y + 6, r[3]);
                    c.hline(ax, ex, y + 6, r[1]);
                    if (bx + 14 <= 15) c.vline(bx + 14, y + 1, y + 6, r[1]);
                }
            }
            c.set(4, 11, r[1]), c.set(5, 12, r[1]), c.set(12, 27, r[1]), c.set(11, 3, r[1]);
            if (th.kind == Material::Demon) {
                // embers glowing in the joints and one vein through a block
                const Ramp& g = th.accent;
                c.line(3, 17, 6, 20, g[0]);
                c.line(6, 20, 5, 22, g[0]);
                c.set(5, 19, g[2]), c.set(6, 20, g[3]);
                c.set(11, 7, g[2]);
            }
            break;
        }
    }
}

}  // namespace

void wallFace(Tile& t, const Theme& th, bool upper) {
    const Ramp& r = th.wall;
    Canvas c(16, 32, r[2]);
    faceTexture(c, th);
    // shadow under the cap's lip
    c.hline(0, 15, 0, r.outline());
    for (int x = 0; x < 16; ++x) c.set(x, 1, mix(c.get(x, 1), r[0], 0.6));
    for (int x = 0; x < 16; ++x) c.set(x, 2, mix(c.get(x, 2), r[0], 0.3));
    // hanging growth under the lip
    if (th.kind == Material::Moss) {
        const Ramp& m = th.accent;
        for (auto [x, len] : {std::array<int, 2>{2, 7}, {3, 4}, {11, 9}, {12, 5}}) {
            c.vline(x, 1, len, m[2]);
            c.set(x, len, m[1]);
            c.set(x, 1, m[3]);
        }
        for (int x : {1, 4, 10, 13}) c.set(x, 1, m[2]), c.set(x, 2, m[1]);
    } else if (th.kind == Material::Ice) {
        const Ramp& m = th.accent;
        for (auto [x, len] : {std::array<int, 2>{3, 6}, {12, 8}}) {
            c.vline(x, 1, len, m[3]);
            c.vline(x + 1, 1, len - 2, m[2]);
            c.set(x, 1, m[4]);
            c.set(x - 1, 1, m[2]);
        }
    }
    // the base: darker toward the floor, a dark line where it stands
    for (int y = 26; y < 31; ++y)
        for (int x = 0; x < 16; ++x) c.set(x, y, mix(c.get(x, y), r[0], 0.12 * (y - 25)));
    c.hline(0, 15, 31, r.outline());
    if (th.kind == Material::Moss)
        for (int x : {3, 4, 9, 13}) c.set(x, 30, th.accent[1]), c.set(x, 29, th.accent[2]);
    if (th.kind == Material::Earth)
        for (int x : {2, 10}) c.set(x, 30, th.accent[3]), c.set(x + 1, 30, th.accent[1]);
    t.blit(c, 0, upper ? 0 : 16, 16, 16, 0, 0);
}

}  // namespace art::tiles
