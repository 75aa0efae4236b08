// SPDX-License-Identifier: GPL-3.0-or-later
// Battle backgrounds of the places that have no painted story scene of their own: the
// town's gate, the hamlet green, the capital's highway, the ice castle's hall, the
// mountain pass, the grotto, the lake cave, the canyon, the mist road and cave, the
// lake shore, the bandits' den, and the great pit from its rim down to its bottom.
// Every picture keeps its lower two thirds calm enough for the fighters to read on it.
#include <cmath>

#include "tools/assetgen/art_battle_places.h"
#include "tools/assetgen/art_scenery.h"

namespace art {

namespace {

const uint32_t WHITE = rgb(255, 255, 255);

// lighter blends a colour toward white by fraction t; darker blends toward the colour value 0 by
// the same rule, so t = 0 keeps the colour.
uint32_t lighter(uint32_t c, double t) { return mix(c, WHITE, t); }
uint32_t darker(uint32_t c, double t) { return mix(c, 0, t); }

// Small stones and tufts scattered over a ground band.
void speckle(Canvas& c, int x0, int y0, int w, int h, uint32_t a, uint32_t b, uint32_t seed, int n) {
    // Each of the n points comes from hash3 of its index and the seed, so the same seed always
    // lays the same pattern. x is k % w and y is (k >> 11) % h, so w and h must be above zero. Bit
    // 7 picks the colour, and one point in three gets a second pixel to its right that can reach
    // x0 + w.
    for (int i = 0; i < n; ++i) {
        const uint32_t k = hash3(i, static_cast<int>(seed), 17);
        const int x = x0 + static_cast<int>(k % static_cast<uint32_t>(w));
        const int y = y0 + static_cast<int>((k >> 11) % static_cast<uint32_t>(h));
        c.set(x, y, (k >> 7) % 2 ? a : b);
        if ((k >> 5) % 3 == 0) c.set(x + 1, y, a);
    }
}

// A rock lump shaded from the top-left.
void boulder(Canvas& c, int x, int y, int rx, int ry, const Ramp& r) {
    // The mask is the ellipse plus a one-pixel margin. The second rect clears everything below the
    // middle row, and the third refills from the middle row down ry / 2 + 1 rows inside the
    // margins, leaving a dome on a flat block. The softness is rx / 3 but never under 2: rx 20
    // gives about 6.7.
    Mask m(2 * rx + 2, 2 * ry + 2);
    m.ellipse(rx + 1, ry + 1, rx, ry);
    m.rect(0, ry + 1, 2 * rx + 2, ry + 1, false);
    m.rect(1, ry, 2 * rx, ry / 2 + 1);
    // The mask's centre column lands on x and its bottom row on y.
    shade(c, m, x - rx - 1, y - 2 * ry - 1, r, std::max(2.0, rx / 3.0), 4);
    outline(c, m, x - rx - 1, y - 2 * ry - 1, r.outline());
}

// A hanging or standing spike of rock (stalactite when `down`).
void spike(Canvas& c, int x, int y, int w, int len, bool down, const Ramp& r) {
    // The triangle has a one-pixel margin. A hanging spike has its base on the mask's top row and
    // its tip at the bottom; a standing spike is the reverse.
    Mask m(w + 2, len + 2);
    if (down)
        m.polygon({{1.0, 1.0}, {w + 1.0, 1.0}, {w / 2.0 + 1, len + 1.0}});
    else
        m.polygon({{1.0, len + 1.0}, {w + 1.0, len + 1.0}, {w / 2.0 + 1, 1.0}});
    // A hanging spike's top sits one row above y; a standing spike's base row lands on y, so y is
    // where it meets the ceiling or floor.
    shade(c, m, x - w / 2 - 1, down ? y - 1 : y - len - 1, r, w / 3.0 + 1, 4);
}

// A wall torch: bracket, flame and a soft glow ring.
void torch(Canvas& c, int x, int y) {
    // Two rings centred 4 rows above y give the glow, the 3-wide bracket runs 10 rows down from y,
    // and the two-layer flame sits between them.
    c.ellipse(x, y - 4, 11, 11, rgb(92, 60, 40));
    c.ellipse(x, y - 4, 7, 7, rgb(130, 84, 46));
    c.fill(x - 1, y, 3, 10, rgb(70, 46, 30));
    c.ellipse(x, y - 3, 3, 5, rgb(250, 150, 50));
    c.ellipse(x, y - 2, 2, 3, rgb(255, 230, 140));
}

void sky(Canvas& c, int h, std::initializer_list<uint32_t> cols) { c.bands(0, 0, 320, h, cols); }

// Each cloud is three overlapping ellipses in an 80 × 26 mask. x = k % 280 − 20 runs from −20 to
// 259, so a cloud can start off the left edge. y = (k >> 9) % yMax, so yMax must be above zero.
void clouds(Canvas& c, uint32_t base, uint32_t seed, int n, int yMax) {
    const Ramp cl = ramp(base);
    for (int i = 0; i < n; ++i) {
        const uint32_t k = hash3(i, static_cast<int>(seed), 5);
        Mask m(80, 26);
        m.ellipse(24, 16, 20, 8);
        m.ellipse(44, 12, 16, 10);
        m.ellipse(60, 17, 14, 6);
        shade(c, m, static_cast<int>(k % 280) - 20, static_cast<int>((k >> 9) % static_cast<uint32_t>(yMax)),
              cl, 4, 3);
    }
}

// Rails lie at y + 3 and y + 7. A post goes every 8 pixels as a lit column with a dark one beside
// it, so the post reads as lit on its left.
void fence(Canvas& c, int x0, int x1, int y, uint32_t lit, uint32_t dark) {
    c.hline(x0, x1, y + 3, lit);
    c.hline(x0, x1, y + 7, dark);
    for (int x = x0; x <= x1; x += 8) {
        c.vline(x, y, y + 10, lit);
        c.vline(x + 1, y, y + 10, dark);
    }
}

// ---- Places ------------------------------------------------------------------------------

// The gate of Oruneth at dusk: the town wall across the back, its arched gate and
// watch tower, a cobbled road out to the fighters, lamp posts.
void townGate(Canvas& c) {
    // The gate is drawn back to front: sky, clouds, the town beyond, the wall, the tower and gate,
    // then road and verges, so each layer covers the one before.
    sky(c, 110, {rgb(62, 60, 110), rgb(96, 80, 128), rgb(150, 100, 120), rgb(206, 134, 110),
                 rgb(236, 176, 120)});
    clouds(c, rgb(200, 140, 140), 31, 3, 50);
    townSilhouette(c, 0, 320, 70, rgb(88, 70, 104), rgb(255, 210, 130), 33, 1);
    const Ramp stone = ramp(rgb(158, 146, 132));
    c.fill(0, 62, 320, 66, stone[2]);
    bricks(c, 0, 66, 320, 62, stone, 20, 8);
    // Battlements are 7-pixel blocks every 12 pixels on top of the wall at row 56.
    for (int x = 0; x < 320; x += 12) c.fill(x, 56, 7, 7, stone[2]);
    c.hline(0, 319, 62, stone[4]);
    // the tower and the gate
    c.fill(196, 20, 52, 108, stone[1]);
    bricks(c, 196, 26, 52, 102, ramp(stone[1]), 13, 8);
    for (int x = 196; x < 248; x += 10) c.fill(x, 14, 6, 7, stone[1]);
    c.fill(214, 40, 10, 16, rgb(40, 30, 50));
    c.fill(216, 42, 6, 12, rgb(255, 200, 110));
    // The arch is a dark rectangle topped by an ellipse. The bars drawn from row 70 are then
    // covered again from row 96 down, so they show only across rows 70 to 95.
    c.fill(146, 72, 44, 56, rgb(34, 26, 34));
    c.ellipse(168, 74, 22, 14, rgb(34, 26, 34));
    for (int x = 150; x < 188; x += 6) c.vline(x, 70, 127, rgb(80, 66, 60));
    c.fill(150, 96, 36, 32, rgb(34, 26, 34));
    c.fill(164, 30, 2, 26, rgb(90, 80, 70));
    c.fill(166, 30, 16, 10, rgb(60, 100, 170));
    c.fill(170, 33, 6, 4, rgb(236, 200, 80));
    // road and verges
    const Ramp grass = ramp(rgb(100, 140, 74));
    c.bands(0, 128, 320, 112, {grass[1], grass[2], grass[2], grass[3]});
    const Ramp cob = ramp(rgb(150, 136, 120));
    c.polygon({{146, 128}, {190, 128}, {300, 240}, {30, 240}}, cob[2]);
    // The cobble rows recompute the road edges at each y with t = (y − 128) / 112: left 146 − 116t
    // and right 190 + 110t. At y 240 these give 30 and 300, the polygon's lower corners. Every
    // other row shifts its joints by 5, which staggers them; at y 132 the row spans 141 to 193.
    for (int y = 132; y < 240; y += 6) {
        const double t = (y - 128) / 112.0;
        const int l = static_cast<int>(146 - 116 * t), r = static_cast<int>(190 + 110 * t);
        c.hline(l, r, y, cob[1]);
        for (int x = l + (y / 6 % 2) * 5; x < r; x += 10) c.vline(x, y - 5, y - 1, cob[1]);
    }
    // Lamp posts stand at x 52 on the left and x 268 on the right, the right one 6 rows lower,
    // each with a lit 7 × 5 pane in its head.
    for (int side : {0, 1}) {
        const int x = side ? 268 : 52, y = side ? 196 : 190;
        c.fill(x - 1, y - 56, 3, 56, rgb(50, 44, 50));
        c.fill(x - 5, y - 64, 11, 9, rgb(50, 44, 50));
        c.fill(x - 3, y - 62, 7, 5, rgb(255, 214, 120));
    }
    fence(c, 0, 120, 150, rgb(170, 130, 90), rgb(110, 78, 50));
    speckle(c, 0, 140, 320, 100, grass[4], grass[0], 34, 80);
}

// The wall is w wide and 3w / 5 tall above baseY, and the roof apex rises 0.55w above the wall
// top. With w 50 that is a 30-row wall and a peak 27.5 rows higher. The right half of the roof
// gets the darker roof[1] for shade.
void cottage(Canvas& c, int x, int baseY, int w, const Ramp& wall, const Ramp& roof, bool thatch) {
    const int h = w * 3 / 5, top = baseY - h;
    c.fill(x, top, w, h, wall[2]);
    c.vline(x, top, baseY - 1, wall[3]);
    c.vline(x + w - 1, top, baseY - 1, wall[0]);
    // Plank lines every 5 rows are drawn only on walls whose roof is not thatch.
    if (!thatch)
        for (int yy = top + 3; yy < baseY; yy += 5) c.hline(x, x + w - 1, yy, wall[1]);
    c.polygon({{x - 5.0, top + 2.0}, {x + w / 2.0, top - w * 0.55}, {x + w + 5.0, top + 2.0}}, roof[2]);
    c.polygon({{x + w / 2.0, top - w * 0.55}, {x + w + 5.0, top + 2.0}, {x + w / 2.0, top + 2.0}}, roof[1]);
    // Thatch is 8 strokes 4 rows apart, each 3 pixels wider per side than the one above, following
    // the roof slope.
    if (thatch)
        for (int k = 0; k < 8; ++k) {
            const int yy = top - static_cast<int>(w * 0.55) + 4 + k * 4;
            c.hline(x + w / 2 - k * 3, x + w / 2 + k * 3, yy, roof[3]);
        }
    c.line(x - 5, top + 2, x + w / 2, top - static_cast<int>(w * 0.55), roof[4]);
    // The door is 8 × 13, centred on the wall's foot; each window is 6 × 6 inside an 8 × 8 frame.
    c.fill(x + w / 2 - 4, baseY - 13, 8, 13, rgb(90, 58, 40));
    c.fill(x + 4, top + 5, 6, 6, rgb(255, 214, 120));
    c.frame(x + 3, top + 4, 8, 8, wall[0]);
    c.fill(x + w - 12, top + 5, 6, 6, rgb(255, 214, 120));
    c.frame(x + w - 13, top + 4, 8, 8, wall[0]);
}

// A hamlet's green in the morning: cottages close behind, a well, a washing line,
// vegetable rows and a haystack; the sky is bright and the hills are near.
void hamletGreen(Canvas& c) {
    sky(c, 100, {rgb(120, 176, 230), rgb(146, 192, 236), rgb(176, 210, 240), rgb(206, 226, 240)});
    clouds(c, rgb(246, 246, 250), 41, 3, 40);
    ridge(c, 0, 320, 84, 12, 240, rgb(104, 150, 96), rgb(130, 172, 110), 42, 1.4);
    const Ramp wall = ramp(rgb(226, 206, 168)), straw = ramp(rgb(196, 156, 84)),
               red = ramp(rgb(170, 80, 62));
    // The three cottages have different widths and bases so they read at different depths; the
    // middle one uses the red roof.
    cottage(c, 14, 118, 50, wall, straw, true);
    cottage(c, 92, 108, 36, wall, red, false);
    cottage(c, 240, 120, 56, wall, straw, true);
    const Ramp grass = ramp(rgb(112, 170, 80));
    c.bands(0, 118, 320, 122, {grass[2], grass[2], grass[3], grass[2]});
    // vegetable rows
    for (int r = 0; r < 4; ++r) {
        // The four vegetable rows are furrows 6 rows apart, each with a plant every 6 pixels
        // sitting just above it.
        const int y = 126 + r * 6;
        c.hline(140, 226, y, rgb(120, 86, 56));
        for (int x = 142; x < 226; x += 6) c.ellipse(x, y - 1, 2, 2, rgb(64, 140, 60));
    }
    // the well
    const Ramp st = ramp(rgb(150, 146, 140));
    // The well is a brick drum with a dark water ellipse, two posts and a red roof triangle from y
    // 108 to 120.
    c.fill(40, 146, 30, 16, st[2]);
    bricks(c, 40, 146, 30, 16, st, 8, 5);
    c.ellipse(55, 146, 15, 4, st[3]);
    c.ellipse(55, 146, 11, 2, rgb(30, 40, 60));
    c.fill(41, 118, 3, 28, rgb(110, 76, 50));
    c.fill(66, 118, 3, 28, rgb(110, 76, 50));
    c.polygon({{36, 120}, {55, 108}, {74, 120}}, red[2]);
    // washing line
    c.vline(250, 128, 164, rgb(110, 76, 50));
    c.vline(312, 126, 162, rgb(110, 76, 50));
    c.line(250, 130, 312, 128, rgb(220, 220, 220));
    const uint32_t cloth[] = {rgb(240, 240, 240), rgb(120, 160, 220), rgb(230, 150, 150), rgb(240, 220, 120)};
    // Four cloths hang 14 pixels apart, alternating 12 and 16 rows long.
    for (int i = 0; i < 4; ++i) c.fill(256 + i * 14, 130, 9, 12 + (i % 2) * 4, cloth[i]);
    // haystack
    Mask hay(34, 28);
    // The last 4 rows of the ellipse are cleared to give the haystack a flat bottom.
    hay.ellipse(17, 20, 16, 14);
    hay.rect(0, 24, 34, 4, false);
    shade(c, hay, 96, 128, ramp(rgb(216, 180, 90)), 6, 4);
    speckle(c, 0, 150, 320, 90, grass[4], grass[1], 43, 90);
    // Fourteen two-pixel flowers are scattered over rows 170 to 235; the second pixel is always
    // the warm centre colour.
    for (int i = 0; i < 14; ++i) {
        const uint32_t k = hash3(i, 44, 3);
        const int x = static_cast<int>(k % 320), y = 170 + static_cast<int>((k >> 9) % 66);
        c.set(x, y, (k >> 4) % 2 ? rgb(250, 240, 120) : rgb(250, 250, 250));
        c.set(x + 1, y, rgb(250, 200, 80));
    }
}

// The highway to the capital: straight paved road to the horizon, poplars on both
// sides, milestones, and the capital's towers small and blue in the distance.
void capitalRoad(Canvas& c) {
    sky(c, 112, {rgb(90, 140, 214), rgb(110, 156, 222), rgb(140, 180, 230), rgb(180, 206, 236)});
    clouds(c, rgb(240, 240, 248), 51, 4, 46);
    ridge(c, 0, 320, 108, 6, 240, rgb(136, 160, 196), rgb(160, 180, 210), 52, 0.8);
    townSilhouette(c, 130, 200, 108, rgb(120, 140, 190), rgb(220, 230, 250), 53, 1);
    const Ramp field = ramp(rgb(150, 170, 80));
    c.bands(0, 108, 320, 132, {field[2], field[2], field[3], field[2], field[1]});
    for (int y = 112; y < 240; y += 5) c.hline(0, 319, y, field[1 + (y / 5) % 2]);
    const Ramp pave = ramp(rgb(176, 168, 156));
    // The road narrows from 30..290 at the bottom to 156..164 at y 108. Each cross line recomputes
    // both edges from t = (y − 108) / 132, so edges move 126t from the narrow end.
    c.polygon({{156, 108}, {164, 108}, {290, 240}, {30, 240}}, pave[2]);
    // The line spacing grows as 4 + (y − 108) / 12, so joints crowd toward the horizon: 4 rows
    // apart at y 110, 11 apart near y 200.
    for (int y = 110; y < 240; y += 4 + (y - 108) / 12) {
        const double t = (y - 108) / 132.0;
        c.hline(static_cast<int>(156 - 126 * t), static_cast<int>(164 + 126 * t), y, pave[1]);
    }
    c.line(156, 108, 30, 240, pave[0]);
    c.line(164, 108, 290, 240, pave[0]);
    // poplars shrinking toward the horizon
    const Ramp pop = ramp(rgb(60, 120, 66));
    // Poplar k uses t = 1 − k / 6 and squares it for perspective. k = 0 is 90 tall and 18 wide,
    // based at 230 and 172 pixels out from the centre, so part of it falls past both canvas edges.
    // k = 5 is about 14 tall and 3 wide, based near 113.
    for (int k = 0; k < 6; ++k) {
        const double t = 1.0 - k / 6.0;
        const int h = static_cast<int>(12 + 78 * t * t), w = std::max(3, h / 5);
        for (int side : {-1, 1}) {
            const int x = 160 + side * static_cast<int>(22 + 150 * t * t);
            const int base = static_cast<int>(110 + 120 * t * t);
            Mask m(w + 2, h + 2);
            m.ellipse(w / 2.0 + 1, h / 2.0 + 1, w / 2.0, h / 2.0);
            shade(c, m, x - w / 2 - 1, base - h - 1, pop, w / 3.0, 4);
            c.vline(x, base - 4, base, rgb(90, 60, 40));
        }
    }
    // A milestone stands on each verge at x 48 and 272.
    for (int side : {-1, 1}) {
        const int x = 160 + side * 112;
        c.fill(x - 4, 206, 9, 16, pave[3]);
        c.ellipse(x, 206, 4, 3, pave[3]);
        c.hline(x - 2, x + 2, 212, pave[0]);
    }
}

// Inside the ice castle: a hall of ice pillars, icicles hanging from the vault, a
// throne-blue glow far back and a polished floor that mirrors the pillars.
void iceHall(Canvas& c) {
    c.bands(0, 0, 320, 150, {rgb(20, 30, 64), rgb(30, 46, 86), rgb(40, 64, 108), rgb(54, 86, 130)});
    // Three concentric ellipses, brightening inward, give the glow at the back of the hall.
    c.ellipse(160, 110, 60, 70, rgb(70, 120, 170));
    c.ellipse(160, 110, 40, 50, rgb(100, 160, 210));
    c.ellipse(160, 110, 18, 26, rgb(170, 220, 250));
    const Ramp ice = ramp(rgb(120, 180, 220));
    const int xs[] = {24, 84, 236, 296};
    for (int i = 0; i < 4; ++i) {
        // The two outer pillars are 30 wide and reach from row 0 to 150; the inner two are 20 wide
        // and 118 tall. Each gets a 6-row cap and a 6-row base slab 3 pixels wider per side.
        const int w = i == 0 || i == 3 ? 30 : 20, h = i == 0 || i == 3 ? 150 : 118;
        Mask m(w, h);
        m.rect(0, 0, w, h);
        shade(c, m, xs[i] - w / 2, 150 - h, ice, w / 3.0, 4);
        c.fill(xs[i] - w / 2 - 3, 150 - h, w + 6, 6, ice[3]);
        c.fill(xs[i] - w / 2 - 3, 144, w + 6, 6, ice[1]);
    }
    // Sixteen icicles are set 20 pixels apart, each shifted by 0 to 7 pixels, 6 to 10 wide and 14
    // to 39 long.
    for (int i = 0; i < 16; ++i) {
        const uint32_t k = hash3(i, 61, 2);
        spike(c, 8 + i * 20 + static_cast<int>(k % 8), 0, 6 + static_cast<int>(k % 5),
              14 + static_cast<int>((k >> 6) % 26), true, ice);
    }
    const Ramp floor = ramp(rgb(150, 196, 226));
    c.bands(0, 150, 320, 90, {floor[1], floor[2], floor[2], floor[3]});
    for (int y = 150; y < 240; y += 14) c.hline(0, 319, y, floor[1]);
    // Floor lines run from a point a quarter of the way from 160 toward x at row 150 down to x at
    // row 239, so they fan out from the centre. x = 0 starts at 120.
    for (int x = -200; x < 520; x += 40) c.line(160 + (x - 160) / 4, 150, x, 239, floor[1]);
    // A 12-wide reflection strip sits under each pillar, halfway between the floor's light tone
    // and the ice's.
    for (int i = 0; i < 4; ++i) c.fill(xs[i] - 6, 152, 12, 40, mix(floor[3], ice[4], 0.5));
    for (int i = 0; i < 40; ++i) {
        const uint32_t k = hash3(i, 62, 9);
        c.set(static_cast<int>(k % 320), static_cast<int>((k >> 9) % 150), rgb(230, 246, 255));
    }
}

// The mountain pass: grey crags on both sides, a far snowy peak between them, a narrow
// stony trail and a few wind-bent pines.
void mountainPass(Canvas& c) {
    sky(c, 120, {rgb(110, 150, 200), rgb(136, 170, 210), rgb(170, 196, 222), rgb(200, 214, 228)});
    c.bands(0, 120, 320, 40, {rgb(150, 160, 170), rgb(130, 140, 146)});
    Mask peak(200, 110);
    // The peak's apex lands at canvas (160, 24), where the white snow cap polygon starts.
    peak.polygon({{0, 109}, {100, 4}, {200, 109}});
    shade(c, peak, 60, 20, ramp(rgb(170, 180, 200)), 20, 4);
    c.polygon({{160, 24}, {140, 48}, {150, 46}, {160, 56}, {172, 44}, {182, 50}}, rgb(246, 248, 252));
    const Ramp crag = ramp(rgb(120, 110, 104));
    Mask left(140, 200), right(140, 200);
    left.polygon({{0, 0}, {40, 10}, {70, 60}, {110, 90}, {120, 140}, {140, 199}, {0, 199}});
    right.polygon({{139, 0}, {100, 20}, {80, 70}, {36, 100}, {24, 150}, {0, 199}, {139, 199}});
    shade(c, left, 0, 20, crag, 14, 4);
    shade(c, right, 180, 20, crag, 14, 4);
    for (int i = 0; i < 18; ++i) {
        const uint32_t k = hash3(i, 71, 4);
        const int x = static_cast<int>(k % 320), y = 30 + static_cast<int>((k >> 8) % 120);
        // Crack marks are kept only where a crag mask covers the point. The masks are read with
        // the offsets they were shaded at: 20 rows down, and 180 pixels right for the right crag.
        if (left.at(x, y - 20) || right.at(x - 180, y - 20)) c.hline(x, x + 6, y, crag[0]);
    }
    const Ramp trail = ramp(rgb(150, 136, 116));
    c.bands(0, 150, 320, 90, {trail[1], trail[2], trail[2], trail[3]});
    speckle(c, 0, 150, 320, 90, trail[0], trail[4], 72, 120);
    // Three boulders at different sizes and rows, the small one at 120,160 furthest back, give the
    // trail depth.
    boulder(c, 40, 196, 20, 12, crag);
    boulder(c, 286, 214, 24, 14, crag);
    boulder(c, 120, 160, 8, 5, crag);
    pine(c, 30, 150, 46, rgb(120, 160, 120), rgb(52, 92, 70), rgb(32, 60, 50));
    pine(c, 294, 140, 56, rgb(120, 160, 120), rgb(52, 92, 70), rgb(32, 60, 50));
}

// A natural grotto: no timber, stalactites and stalagmites, a pale shaft of light.
void grotto(Canvas& c) {
    const Ramp rock = ramp(rgb(96, 90, 104));
    c.fill(0, 0, 320, 240, rgb(22, 20, 28));
    c.ellipse(170, 96, 120, 70, rgb(40, 38, 50));
    c.ellipse(170, 100, 90, 50, rgb(52, 50, 64));
    // Two trapezoids widening downward from the top edge, the inner one paler, form the shaft of
    // light.
    c.polygon({{150, 0}, {196, 0}, {236, 150}, {120, 150}}, rgb(64, 64, 80));
    c.polygon({{160, 0}, {186, 0}, {214, 150}, {140, 150}}, rgb(78, 80, 98));
    // Twelve stalactites are set 27 pixels apart, 10 to 19 wide and 20 to 59 long.
    for (int i = 0; i < 12; ++i) {
        const uint32_t k = hash3(i, 81, 1);
        spike(c, 10 + i * 27, 0, 10 + static_cast<int>(k % 10), 20 + static_cast<int>((k >> 5) % 40), true, rock);
    }
    Mask walls(320, 160);
    walls.polygon({{0, 0}, {40, 0}, {60, 70}, {30, 159}, {0, 159}});
    walls.polygon({{319, 0}, {286, 0}, {262, 80}, {290, 159}, {319, 159}});
    shade(c, walls, 0, 0, rock, 12, 4);
    const Ramp ground = ramp(rgb(76, 70, 78));
    c.bands(0, 150, 320, 90, {ground[1], ground[2], ground[2], ground[3]});
    speckle(c, 0, 150, 320, 90, ground[0], ground[4], 82, 90);
    // Seven stalagmites rise from rows 152 to 159, one per 46-pixel stretch, each 12 to 19 wide
    // and 18 to 39 tall.
    for (int i = 0; i < 7; ++i) {
        const uint32_t k = hash3(i, 83, 2);
        const int x = 20 + i * 46 + static_cast<int>(k % 12);
        spike(c, x, 152 + static_cast<int>((k >> 4) % 8), 12 + static_cast<int>(k % 8),
              18 + static_cast<int>((k >> 8) % 22), false, rock);
    }
    // The shaft's light falls on the floor as a trapezoid, 30% of the way from floor tone to pale
    // blue.
    c.polygon({{164, 150}, {182, 150}, {204, 200}, {140, 200}}, mix(ground[3], rgb(160, 170, 200), 0.3));
}

// The cave under the lake: blue water pools, dripping light through the roof, shells
// and wet rock glinting.
void lakeCave(Canvas& c) {
    const Ramp rock = ramp(rgb(60, 90, 110));
    c.bands(0, 0, 320, 150, {rgb(12, 24, 40), rgb(16, 34, 54), rgb(22, 46, 68), rgb(28, 58, 80)});
    // Five slanted beams, each 10 wide at the top and widening to 40 at row 150, fall from the
    // roof.
    for (int i = 0; i < 5; ++i) {
        const int x = 30 + i * 66;
        c.polygon({{x + 0.0, 0}, {x + 10.0, 0}, {x + 30.0, 150}, {x - 10.0, 150}}, rgb(30, 70, 96));
    }
    Mask walls(320, 150);
    // The jagged ceiling and the two side walls are one mask, so the shading treats them as one
    // rock mass.
    walls.polygon({{0, 0}, {320, 0}, {320, 40}, {270, 30}, {220, 50}, {160, 36}, {100, 52}, {50, 34}, {0, 46}});
    walls.polygon({{0, 46}, {34, 80}, {20, 149}, {0, 149}});
    walls.polygon({{319, 40}, {290, 90}, {300, 149}, {319, 149}});
    shade(c, walls, 0, 0, rock, 10, 4);
    // Stalactites hang from rows 30 to 45, below the ceiling edge, 22 pixels apart.
    for (int i = 0; i < 14; ++i) {
        const uint32_t k = hash3(i, 91, 7);
        spike(c, 12 + i * 22 + static_cast<int>(k % 8), 30 + static_cast<int>(k % 16), 8, 14 + static_cast<int>((k >> 5) % 18),
              true, rock);
    }
    // the pool across the back and the wet floor
    c.bands(0, 120, 320, 34, {rgb(30, 90, 130), rgb(40, 110, 150), rgb(50, 130, 170)});
    // Each water row gets dashes every 44 pixels, with a start hashed per row so the glints do not
    // line up.
    for (int y = 124; y < 154; y += 5)
        for (int x = static_cast<int>(hash3(y, 92, 0) % 40); x < 320; x += 44) c.hline(x, x + 14, y, rgb(120, 200, 230));
    const Ramp floor = ramp(rgb(70, 96, 104));
    c.bands(0, 154, 320, 86, {floor[1], floor[2], floor[2], floor[3]});
    speckle(c, 0, 160, 320, 80, floor[4], floor[0], 93, 70);
    for (int i = 0; i < 5; ++i) {
        // Puddles alternate between rows 190 and 214, each a dark ellipse with a bright streak up
        // and left of its centre.
        const int x = 30 + i * 64, y = 190 + (i % 2) * 24;
        c.ellipse(x, y, 22, 6, rgb(40, 110, 150));
        c.ellipse(x - 4, y - 2, 12, 2, rgb(110, 190, 220));
    }
    for (int i = 0; i < 6; ++i) {
        const uint32_t k = hash3(i, 94, 1);
        const int x = static_cast<int>(k % 300) + 10, y = 168 + static_cast<int>((k >> 7) % 60);
        c.ellipse(x, y, 3, 2, rgb(230, 200, 200));
        c.set(x - 1, y - 1, rgb(255, 240, 240));
    }
}

// The canyon to the ruins: red rock walls in layers, a strip of hot sky, a dry bed.
void canyon(Canvas& c) {
    sky(c, 80, {rgb(230, 170, 110), rgb(240, 196, 130), rgb(246, 216, 160)});
    const uint32_t layers[] = {rgb(170, 90, 60), rgb(190, 110, 70), rgb(150, 76, 56), rgb(200, 130, 84),
                               rgb(160, 86, 62)};
    Mask left(130, 200), right(150, 200);
    left.polygon({{0, 0}, {70, 0}, {90, 40}, {100, 90}, {126, 150}, {130, 199}, {0, 199}});
    right.polygon({{149, 0}, {60, 0}, {44, 50}, {30, 100}, {8, 150}, {0, 199}, {149, 199}});
    Mask far(140, 120);
    far.polygon({{0, 119}, {20, 30}, {60, 10}, {100, 40}, {139, 119}});
    // The far mesa is shaded first so the canyon walls cover its sides.
    shade(c, far, 90, 40, ramp(rgb(210, 150, 110)), 16, 3);
    // Strata are 12-row layers cycling through five colours, and each layer's first row is a
    // darker seam. On the left wall, a pixel whose neighbour 3 to the right is outside the mask
    // gets the lighter tone, lighting the face toward the gap. The right wall stays 15% darker.
    // Both walls are shifted 20 rows down, the right one also 170 pixels across.
    for (int y = 0; y < 200; ++y) {
        const uint32_t col = layers[(y / 12) % 5];
        const bool seam = y % 12 == 0;
        for (int x = 0; x < 130; ++x)
            if (left.at(x, y)) c.set(x, y + 20, seam ? darker(col, 0.3) : (left.at(x + 3, y) ? col : lighter(col, 0.2)));
        for (int x = 0; x < 150; ++x)
            if (right.at(x, y)) c.set(x + 170, y + 20, seam ? darker(col, 0.4) : darker(col, 0.15));
    }
    const Ramp bed = ramp(rgb(196, 150, 104));
    c.bands(0, 160, 320, 80, {bed[1], bed[2], bed[2], bed[3]});
    // Six cracks step down and right across the dry bed, 9 rows apart.
    for (int i = 0; i < 6; ++i) c.line(40 + i * 40, 170 + i * 9, 80 + i * 42, 176 + i * 9, bed[1]);
    speckle(c, 0, 160, 320, 80, bed[0], bed[4], 101, 100);
    boulder(c, 60, 214, 18, 10, ramp(rgb(170, 96, 66)));
    boulder(c, 250, 180, 12, 8, ramp(rgb(170, 96, 66)));
    // A bare shrub: a 3-wide stem with two branches.
    c.fill(286, 150, 3, 20, rgb(110, 80, 50));
    c.line(287, 154, 296, 146, rgb(110, 80, 50));
    c.line(287, 158, 278, 150, rgb(110, 80, 50));
}

// The mist road: dead trees and fence posts fading into grey, a muddy track.
void mistRoad(Canvas& c) {
    c.bands(0, 0, 320, 240, {rgb(110, 116, 124), rgb(126, 130, 138), rgb(140, 144, 150), rgb(150, 152, 156)});
    // The trunk is h / 15 + 2 wide and h tall, ending at base. Four branches, starting 8 rows
    // below the top and h / 6 apart, alternate sides, each bent in two segments. With h 90 the
    // trunk is 8 wide and the branches start 82, 67, 52 and 37 rows above base.
    auto deadTree = [&](int x, int base, int h, uint32_t col) {
        c.fill(x - h / 30 - 1, base - h, h / 15 + 2, h, col);
        for (int k = 0; k < 4; ++k) {
            const int y = base - h + 8 + k * h / 6, dir = k % 2 ? 1 : -1;
            c.line(x, y, x + dir * h / 4, y - h / 6, col);
            c.line(x + dir * h / 4, y - h / 6, x + dir * h / 3, y - h / 5, col);
        }
    };
    // Small grey trees go behind the first mist band and larger darker ones behind the second, so
    // fading reads as distance.
    for (int i = 0; i < 8; ++i) deadTree(20 + i * 42, 130, 50, rgb(120, 122, 130));
    mistBand(c, 0, 320, 126, 12, rgb(160, 162, 168), rgb(180, 182, 188), 111, 8);
    for (int i = 0; i < 5; ++i) deadTree(10 + i * 74, 170, 90, rgb(80, 82, 90));
    mistBand(c, 0, 320, 166, 12, rgb(150, 152, 158), rgb(172, 174, 180), 112, 8);
    const Ramp mud = ramp(rgb(96, 92, 84));
    c.bands(0, 176, 320, 64, {mud[1], mud[2], mud[2]});
    c.polygon({{140, 176}, {180, 176}, {250, 240}, {70, 240}}, mud[3]);
    for (int x = 0; x < 320; x += 40) {
        c.fill(x + 6, 186, 4, 22, rgb(70, 60, 52));
        c.line(x + 8, 194, x + 48, 194, rgb(90, 80, 70));
    }
    // The nearest tree's base is at 250, below the canvas, so its foot is hidden and it towers
    // over the right side.
    deadTree(300, 250, 200, rgb(40, 42, 48));
    mistBand(c, 0, 320, 220, 14, rgb(170, 172, 178), rgb(196, 198, 204), 113, 9);
}

// The mist cave: seen from inside, its wide mouth full of grey light, the mist rolling
// in over the floor; violet crystals glow in the walls.
void mistCave(Canvas& c) {
    const Ramp rock = ramp(rgb(70, 62, 84));
    c.fill(0, 0, 320, 240, rgb(34, 30, 44));
    // The bright bands are the outside seen through the mouth; the rock frame drawn next covers
    // all of them but the opening.
    c.bands(60, 30, 240, 130, {rgb(120, 118, 134), rgb(150, 148, 160), rgb(176, 174, 184), rgb(196, 194, 202)});
    pineLine(c, 60, 240, 150, 40, 160, rgb(150, 150, 160), rgb(128, 128, 140), rgb(110, 110, 122), 124, 18);
    mistBand(c, 60, 240, 140, 16, rgb(200, 198, 206), rgb(220, 218, 226), 125, 8);
    // The frame is a full rectangle with the mouth ellipse cleared. The bottom 20 rows are filled
    // again so the cave floor edge is straight.
    Mask frame(320, 170);
    frame.rect(0, 0, 320, 170);
    frame.ellipse(190, 120, 132, 96, false);
    frame.rect(0, 150, 320, 20);
    shade(c, frame, 0, 0, rock, 16, 4);
    for (int i = 0; i < 11; ++i) {
        const uint32_t k = hash3(i, 121, 3);
        spike(c, 70 + i * 22 + static_cast<int>(k % 8), 24 + static_cast<int>(k % 10), 8 + static_cast<int>(k % 6),
              16 + static_cast<int>((k >> 5) % 26), true, rock);
    }
    const Ramp violet = ramp(rgb(170, 110, 220));
    // Six crystals sit in the left wall, cycling x through 8, 24 and 40 and stepping 14 rows down
    // each time.
    for (int i = 0; i < 6; ++i) {
        const int x = 8 + (i % 3) * 16, y = 60 + i * 14;
        Mask m(10, 16);
        m.polygon({{1, 15}, {5, 0}, {9, 15}});
        shade(c, m, x, y, violet, 2, 4);
    }
    const Ramp floor = ramp(rgb(82, 76, 92));
    c.bands(0, 160, 320, 80, {floor[1], floor[2], floor[2], floor[3]});
    speckle(c, 0, 160, 320, 80, floor[0], floor[4], 126, 70);
    mistBand(c, 60, 260, 160, 12, rgb(170, 168, 184), rgb(196, 194, 206), 127, 8);
    mistBand(c, 0, 320, 200, 14, rgb(150, 146, 166), rgb(176, 172, 190), 128, 7);
    mistBand(c, 0, 320, 230, 10, rgb(160, 156, 176), rgb(186, 182, 200), 129, 9);
}

// The heart of the mist: a hollow of violet fog around a beating core, black roots
// twisting up from the ground toward it, motes of light drifting.
void mistHeart(Canvas& c) {
    c.bands(0, 0, 320, 240, {rgb(30, 16, 36), rgb(44, 24, 52), rgb(60, 32, 66), rgb(78, 44, 80), rgb(96, 60, 94)});
    // The rings shrink from r 120 to 22 in steps of 14, each blended toward pink by (120 − r) /
    // 120, so r 22 is 0.82 of the way.
    for (int r = 120; r > 20; r -= 14)
        c.ellipse(160, 96, r * 1.5, r * 0.8, mix(rgb(60, 30, 64), rgb(150, 80, 140), (120 - r) / 120.0));
    c.ellipse(160, 96, 26, 30, rgb(170, 50, 90));
    c.ellipse(160, 96, 18, 22, rgb(230, 90, 130));
    c.ellipse(158, 92, 8, 10, rgb(255, 190, 210));
    // roots reaching for the core
    for (int k = 0; k < 7; ++k) {
        int x = 10 + k * 50, y = 240;
        const int tx = 160 + (k - 3) * 12, ty = 130;
        for (int s = 0; s < 12; ++s) {
            const int nx = x + (tx - x) / (12 - s) + static_cast<int>(hash3(k, s, 201) % 9) - 4;
            const int ny = y + (ty - y) / (12 - s);
            for (int w = -2; w <= 2; ++w) c.line(x + w, y, nx + w, ny, w == -2 ? rgb(70, 40, 70) : rgb(24, 12, 26));
            x = nx;
            y = ny;
        }
    }
    const Ramp ground = ramp(rgb(56, 34, 60));
    Mask floor(320, 70);
    // The floor's top edge is jagged by 2 to 12 rows; shaded at row 170, it lets the roots show
    // above it.
    floor.polygon({{0, 12}, {80, 4}, {160, 10}, {240, 2}, {319, 8}, {319, 69}, {0, 69}});
    shade(c, floor, 0, 170, ground, 10, 4);
    mistBand(c, 0, 320, 168, 14, rgb(130, 90, 130), rgb(160, 116, 156), 202, 8);
    mistBand(c, 0, 320, 226, 12, rgb(140, 100, 140), rgb(170, 126, 166), 203, 9);
    // Forty motes lie in the upper 170 rows, half in each of two pinks by bit 3 of their hash.
    for (int i = 0; i < 40; ++i) {
        const uint32_t k = hash3(i, 204, 6);
        const int x = static_cast<int>(k % 320), y = static_cast<int>((k >> 9) % 170);
        c.set(x, y, (k >> 3) % 2 ? rgb(255, 200, 230) : rgb(200, 140, 200));
    }
}

// The lake shore: water to the far hills, reeds and a jetty, gulls.
void lakeShore(Canvas& c) {
    sky(c, 96, {rgb(120, 170, 226), rgb(150, 190, 232), rgb(186, 214, 238)});
    clouds(c, rgb(244, 244, 250), 131, 3, 36);
    ridge(c, 0, 320, 90, 10, 240, rgb(100, 130, 150), rgb(130, 156, 172), 132, 1.0);
    c.bands(0, 92, 320, 50, {rgb(70, 130, 180), rgb(80, 144, 190), rgb(96, 160, 200), rgb(110, 172, 206)});
    // Ripple dashes run every 36 pixels on every fourth water row, with a hashed start per row.
    for (int y = 96; y < 142; y += 4)
        for (int x = static_cast<int>(hash3(y, 133, 0) % 30); x < 320; x += 36) c.hline(x, x + 10, y, rgb(180, 220, 240));
    const Ramp wood = ramp(rgb(130, 96, 64));
    // The jetty deck is at rows 118 to 123 from x 220 to the right edge, with a post every 18
    // pixels.
    c.fill(220, 118, 100, 6, wood[2]);
    c.hline(220, 319, 118, wood[4]);
    for (int x = 224; x < 320; x += 18) c.fill(x, 124, 3, 18, wood[1]);
    // A small boat with a white triangular sail sits at the end of the jetty.
    c.fill(286, 104, 18, 8, rgb(150, 80, 60));
    c.polygon({{286, 104}, {296, 96}, {304, 104}}, rgb(230, 230, 230));
    const Ramp sand = ramp(rgb(200, 186, 140)), grass = ramp(rgb(110, 156, 84));
    c.bands(0, 142, 320, 20, {sand[3], sand[2]});
    c.bands(0, 162, 320, 78, {grass[2], grass[2], grass[3]});
    // Thirty reeds: the first fifteen root on the shore at row 160, the rest at row 236 in the
    // foreground. Each is 14 to 29 tall with a 3 × 6 brown head.
    for (int i = 0; i < 30; ++i) {
        const uint32_t k = hash3(i, 134, 5);
        const int x = static_cast<int>(k % 320), h = 14 + static_cast<int>((k >> 8) % 16);
        const int base = i < 15 ? 160 : 236;
        c.vline(x, base - h, base, rgb(90, 120, 60));
        c.fill(x - 1, base - h, 3, 6, rgb(130, 90, 50));
    }
    // Three gulls are drawn as small V shapes, each 50 pixels right and 8 rows lower than the
    // last.
    for (int i = 0; i < 3; ++i) {
        const int x = 60 + i * 50, y = 30 + i * 8;
        c.line(x - 5, y, x, y + 3, rgb(250, 250, 250));
        c.line(x, y + 3, x + 5, y, rgb(250, 250, 250));
    }
    speckle(c, 0, 166, 320, 74, grass[4], grass[0], 135, 70);
}

// The bandits' den: a cave with crates, barrels, a table with cards and a hanging lamp.
void banditDen(Canvas& c) {
    const Ramp rock = ramp(rgb(100, 80, 64)), wood = ramp(rgb(140, 96, 56));
    c.fill(0, 0, 320, 240, rgb(30, 22, 20));
    Mask walls(320, 150);
    // The wall mask fills the upper 150 rows and clears an ellipse centred on its bottom edge,
    // leaving the cave hollow open. Two warmer ellipses then fill the hollow.
    walls.polygon({{0, 0}, {320, 0}, {320, 150}, {0, 150}});
    walls.ellipse(160, 150, 120, 96, false);
    shade(c, walls, 0, 0, rock, 16, 4);
    c.ellipse(160, 150, 118, 94, rgb(54, 40, 34));
    c.ellipse(160, 150, 90, 70, rgb(66, 50, 40));
    torch(c, 60, 70);
    torch(c, 260, 70);
    // crates and barrels along the back
    for (int i = 0; i < 4; ++i) {
        const int x = 70 + i * 22, y = 124 - (i == 1 ? 18 : 0);
        c.fill(x, y, 20, 20, wood[2]);
        c.frame(x, y, 20, 20, wood[0]);
        c.line(x, y, x + 19, y + 19, wood[1]);
    }
    // Three barrels 20 apart, each with two metal hoops and a lighter lid ellipse.
    for (int i = 0; i < 3; ++i) {
        const int x = 206 + i * 20;
        c.fill(x, 118, 16, 26, wood[1]);
        c.hline(x, x + 15, 122, rgb(90, 90, 100));
        c.hline(x, x + 15, 138, rgb(90, 90, 100));
        c.ellipse(x + 8, 118, 8, 3, wood[3]);
    }
    // The lamp hangs from a cord running from the top edge to row 40.
    c.line(160, 0, 160, 40, rgb(60, 50, 40));
    c.fill(154, 40, 12, 10, rgb(255, 200, 100));
    c.frame(154, 40, 12, 10, rgb(60, 50, 40));
    const Ramp floor = ramp(rgb(90, 72, 58));
    c.bands(0, 144, 320, 96, {floor[1], floor[2], floor[2], floor[3]});
    // A floor ellipse blended 12% toward warm light is the lamp's glow on the ground.
    c.ellipse(160, 190, 110, 30, mix(floor[3], rgb(255, 200, 120), 0.12));
    speckle(c, 0, 150, 320, 90, floor[0], floor[4], 141, 80);
    // the table
    c.fill(130, 150, 60, 6, wood[3]);
    c.fill(134, 156, 4, 16, wood[0]);
    c.fill(182, 156, 4, 16, wood[0]);
    c.fill(140, 147, 6, 3, rgb(240, 240, 230));
    c.fill(150, 146, 6, 3, rgb(240, 240, 230));
    c.fill(168, 144, 5, 6, rgb(200, 170, 60));
}

// ---- The great pit, rim to bottom ----------------------------------------------------------

// At the rim: a cliff edge at dusk with the chasm falling away behind the fighters.
void pitRim(Canvas& c) {
    sky(c, 120, {rgb(50, 36, 70), rgb(80, 50, 84), rgb(130, 70, 90), rgb(190, 100, 90), rgb(226, 140, 100)});
    ridge(c, 0, 320, 96, 16, 240, rgb(70, 50, 70), rgb(96, 66, 86), 151, 1.2);
    // Two dark ellipses beyond the ridge are the open chasm, the inner one almost black.
    c.ellipse(160, 132, 170, 30, rgb(20, 10, 20));
    c.ellipse(160, 128, 150, 20, rgb(8, 4, 10));
    const Ramp rock = ramp(rgb(120, 96, 86));
    Mask edge(320, 110);
    // The cliff edge's top is jagged between rows 144 and 156 of the canvas once shaded at row
    // 130.
    edge.polygon({{0, 20}, {40, 14}, {90, 24}, {140, 18}, {200, 26}, {260, 16}, {319, 22}, {319, 109}, {0, 109}});
    shade(c, edge, 0, 130, rock, 12, 4);
    // Short dark ticks every 3 pixels, starting 0 to 5 rows below 146 and ending at 150, roughen
    // the lip.
    for (int x = 0; x < 320; x += 3) c.vline(x, 146 + static_cast<int>(hash3(x, 152, 0) % 6), 150, rock[0]);
    speckle(c, 0, 160, 320, 80, rock[4], rock[0], 153, 90);
    boulder(c, 290, 200, 18, 12, rock);
    // Four stakes each stand 2 rows higher than the last, with a rope line across them.
    for (int i = 0; i < 4; ++i) c.fill(30 + i * 12, 150 - i * 2, 2, 14, rgb(110, 80, 60));
    c.line(30, 152, 66, 144, rgb(160, 140, 110));
}

// Upper pit: earth walls with roots and old ladders, daylight far above.
void pitUpper(Canvas& c) {
    c.bands(0, 0, 320, 240, {rgb(40, 30, 28), rgb(56, 42, 36), rgb(70, 54, 44), rgb(84, 66, 52)});
    // The daylight ellipses are centred above the top edge, so only their lower parts show.
    c.ellipse(160, -20, 120, 50, rgb(200, 190, 160));
    c.ellipse(160, -20, 100, 40, rgb(236, 226, 190));
    const Ramp earth = ramp(rgb(120, 88, 62));
    Mask walls(320, 170);
    walls.polygon({{0, 0}, {70, 0}, {90, 60}, {70, 169}, {0, 169}});
    walls.polygon({{319, 0}, {250, 0}, {236, 70}, {256, 169}, {319, 169}});
    shade(c, walls, 0, 0, earth, 14, 4);
    // Ten roots start at hashed points and hang in 5 steps of 8 rows, drifting up to ±4 pixels
    // each step.
    for (int i = 0; i < 10; ++i) {
        const uint32_t k = hash3(i, 161, 3);
        int x = static_cast<int>(k % 320), y = static_cast<int>((k >> 9) % 120);
        for (int s = 0; s < 5; ++s) {
            const int nx = x + static_cast<int>((hash3(i, s, 162) % 9)) - 4, ny = y + 8;
            c.line(x, y, nx, ny, rgb(60, 40, 30));
            x = nx;
            y = ny;
        }
    }
    const Ramp wood = ramp(rgb(140, 104, 66));
    // The ladder has rungs every 10 rows between rails at x 96 and 110.
    for (int y = 20; y < 160; y += 10) c.hline(96, 110, y, wood[2]);
    c.vline(96, 14, 160, wood[1]);
    c.vline(110, 14, 160, wood[1]);
    c.ellipse(160, 110, 70, 20, rgb(24, 16, 18));
    const Ramp ground = ramp(rgb(104, 80, 60));
    c.bands(0, 150, 320, 90, {ground[1], ground[2], ground[2], ground[3]});
    speckle(c, 0, 150, 320, 90, ground[0], ground[4], 163, 110);
    boulder(c, 50, 210, 16, 10, earth);
}

// Middle pit: walls of crystal that glow green and blue, a cold light.
void pitCrystal(Canvas& c) {
    c.bands(0, 0, 320, 240, {rgb(10, 20, 30), rgb(14, 28, 42), rgb(18, 36, 52), rgb(22, 44, 60)});
    const Ramp rock = ramp(rgb(60, 70, 84));
    Mask walls(320, 160);
    // The wall mask frames a central opening from row 40, narrow at the top and widening toward
    // the sides lower down.
    walls.polygon({{0, 0}, {320, 0}, {320, 160}, {270, 120}, {250, 40}, {70, 40}, {50, 120}, {0, 160}});
    shade(c, walls, 0, 0, rock, 14, 4);
    const Ramp green = ramp(rgb(80, 210, 170)), blue = ramp(rgb(90, 150, 240));
    for (int i = 0; i < 14; ++i) {
        const uint32_t k = hash3(i, 171, 5);
        // The first seven crystals line the left wall 8 pixels apart from x 10; the other seven
        // line the right wall 9 apart from x 250. Colours alternate green and blue.
        const int x = i < 7 ? 10 + i * 8 : 250 + (i - 7) * 9, y = 30 + static_cast<int>((k >> 6) % 110);
        const int w = 6 + static_cast<int>(k % 6), len = 14 + static_cast<int>((k >> 12) % 20);
        Mask m(w + 2, len + 2);
        m.polygon({{1.0, len + 1.0}, {w / 2.0 + 1, 1.0}, {w + 1.0, len + 1.0}});
        shade(c, m, x, y, i % 2 ? green : blue, 2, 4);
    }
    c.ellipse(160, 90, 60, 40, rgb(20, 50, 60));
    c.ellipse(160, 90, 30, 20, rgb(40, 90, 100));
    const Ramp floor = ramp(rgb(50, 70, 80));
    c.bands(0, 150, 320, 90, {floor[1], floor[2], floor[2], floor[3]});
    // Eight jagged floor crystals, one per 40-pixel stretch, are shaded with their bottom row at
    // 170 to 229.
    for (int i = 0; i < 8; ++i) {
        const uint32_t k = hash3(i, 172, 1);
        const int x = 10 + i * 40 + static_cast<int>(k % 16), y = 170 + static_cast<int>((k >> 5) % 60);
        Mask m(12, 20);
        m.polygon({{1, 19}, {4, 2}, {7, 8}, {10, 0}, {11, 19}});
        shade(c, m, x, y - 20, i % 2 ? green : blue, 2, 4);
    }
    // The speckle mixes green glints with dark floor stones.
    speckle(c, 0, 150, 320, 90, green[4], floor[0], 173, 60);
}

// Deep pit: hot rock, rivers of magma down the walls, ash in the air.
void pitMagma(Canvas& c) {
    c.bands(0, 0, 320, 240, {rgb(30, 8, 8), rgb(50, 14, 10), rgb(70, 22, 14), rgb(90, 30, 16)});
    const Ramp rock = ramp(rgb(74, 50, 48));
    Mask walls(320, 170);
    walls.polygon({{0, 0}, {320, 0}, {320, 170}, {260, 140}, {240, 30}, {80, 30}, {60, 140}, {0, 170}});
    shade(c, walls, 0, 0, rock, 14, 4);
    // Three magma streams run down the left wall from x 14, 32 and 50, and two down the right from
    // x 260 and 286. Each wanders ±2 pixels every 6 rows and is two pixels wide, orange beside
    // yellow.
    for (int k = 0; k < 5; ++k) {
        int x = k < 3 ? 14 + k * 18 : 260 + (k - 3) * 26;
        for (int y = 0; y < 160; y += 6) {
            const int nx = x + static_cast<int>(hash3(k, y, 181) % 5) - 2;
            c.line(x, y, nx, y + 6, rgb(250, 120, 30));
            c.line(x + 1, y, nx + 1, y + 6, rgb(255, 200, 80));
            x = nx;
        }
    }
    // Three nested ellipses, hottest at the centre, form the lava pool.
    c.ellipse(160, 120, 80, 30, rgb(140, 40, 14));
    c.ellipse(160, 118, 60, 18, rgb(230, 100, 30));
    c.ellipse(160, 116, 30, 8, rgb(255, 200, 90));
    const Ramp floor = ramp(rgb(70, 46, 42));
    c.bands(0, 150, 320, 90, {floor[1], floor[2], floor[2], floor[3]});
    for (int i = 0; i < 6; ++i) {
        const int x = 20 + i * 54, y = 176 + (i % 3) * 20;
        c.line(x, y, x + 30, y + 4, rgb(230, 90, 30));
        c.line(x + 30, y + 4, x + 44, y - 2, rgb(230, 90, 30));
    }
    // Fifty motes fill the whole picture; one in three, where (k >> 3) % 3 is 0, is a glowing
    // ember and the rest are grey ash.
    for (int i = 0; i < 50; ++i) {
        const uint32_t k = hash3(i, 182, 2);
        c.set(static_cast<int>(k % 320), static_cast<int>((k >> 9) % 240), (k >> 3) % 3 ? rgb(120, 110, 110) : rgb(255, 160, 60));
    }
}

// The bottom of Vuve: black void, floating stones, a red eye of light far below.
void pitBottom(Canvas& c) {
    c.bands(0, 0, 320, 240, {rgb(6, 2, 10), rgb(12, 4, 18), rgb(20, 6, 26), rgb(28, 8, 32)});
    // The stars cover only the upper 150 rows, above the ground.
    stars(c, 0, 0, 320, 150, rgb(200, 120, 160), rgb(90, 50, 90), 191, 60);
    // Rings shrink from r 70 in steps of 10, wide and flat at 1.6r by 0.5r. Those where r is a
    // multiple of 20 (60, 40, 20) are brighter red, which gives bands around the eye.
    for (int r = 70; r > 0; r -= 10)
        c.ellipse(160, 100, r * 1.6, r * 0.5, r % 20 == 0 ? rgb(90, 10, 30) : rgb(40, 4, 20));
    c.ellipse(160, 100, 16, 6, rgb(250, 60, 60));
    const Ramp stone = ramp(rgb(80, 70, 90));
    // Seven floating stones sit 46 apart, each a four-point shape in a square w from 14 to 33
    // wide.
    for (int i = 0; i < 7; ++i) {
        const uint32_t k = hash3(i, 192, 3);
        const int x = 10 + i * 46, y = 30 + static_cast<int>((k >> 5) % 80), w = 14 + static_cast<int>(k % 20);
        Mask m(w, w);
        m.polygon({{0, w * 0.3}, {w * 0.5, 0}, {w - 1.0, w * 0.3}, {w * 0.6, w - 1.0}});
        shade(c, m, x, y, stone, 3, 4);
    }
    const Ramp floor = ramp(rgb(50, 40, 60));
    Mask ground(320, 90);
    ground.polygon({{0, 10}, {60, 4}, {140, 12}, {220, 2}, {319, 10}, {319, 89}, {0, 89}});
    shade(c, ground, 0, 150, floor, 10, 4);
    // Six red veins sit 56 apart, cycling through three rows 14 apart.
    for (int i = 0; i < 6; ++i) {
        const int x = 20 + i * 56;
        c.line(x, 176 + i % 3 * 14, x + 24, 184 + i % 3 * 14, rgb(150, 40, 80));
    }
    speckle(c, 0, 160, 320, 80, floor[4], floor[0], 193, 60);
}

}  // namespace

// Each place is painted on its own 320 × 240 canvas starting from colour 0, so every painter works
// in 0..319 × 0..239 whatever row y the picture lands at. A place missing from the switch is
// copied as that unpainted canvas.
void paintBattlePlace(Canvas& target, int y, BattlePlace place) {
    Canvas c(320, 240, 0);
    switch (place) {
        case BattlePlace::TownGate: townGate(c); break;
        case BattlePlace::HamletGreen: hamletGreen(c); break;
        case BattlePlace::CapitalRoad: capitalRoad(c); break;
        case BattlePlace::IceHall: iceHall(c); break;
        case BattlePlace::MountainPass: mountainPass(c); break;
        case BattlePlace::Grotto: grotto(c); break;
        case BattlePlace::LakeCave: lakeCave(c); break;
        case BattlePlace::Canyon: canyon(c); break;
        case BattlePlace::MistRoad: mistRoad(c); break;
        case BattlePlace::MistCave: mistCave(c); break;
        case BattlePlace::LakeShore: lakeShore(c); break;
        case BattlePlace::BanditDen: banditDen(c); break;
        case BattlePlace::PitRim: pitRim(c); break;
        case BattlePlace::PitUpper: pitUpper(c); break;
        case BattlePlace::PitCrystal: pitCrystal(c); break;
        case BattlePlace::PitMagma: pitMagma(c); break;
        case BattlePlace::PitBottom: pitBottom(c); break;
        case BattlePlace::MistHeart: mistHeart(c); break;
    }
    target.blit(c, 0, 0, 320, 240, 0, y, false, 0xFFFFFFFFu);
}

}  // namespace art
