// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/art_scenery.h"

#include <algorithm>
#include <cmath>

namespace art {

// The generator is used only while the wave table is set up, so prof below depends on x alone and
// can be called for x − 1, x and x + 1 in any order. Adding or reordering draws here changes every
// ridge drawn with that seed.
void ridge(Canvas& c, int x0, int width, int baseY, int amplitude, int bottom, uint32_t color, uint32_t rim,
           uint32_t seed, double waviness) {
    Rng r(seed);
    double ph[4], fq[4], am[4];
    for (int i = 0; i < 4; ++i) {
        ph[i] = r.range(0, 628) / 100.0;
        // Phases span about 0 to 2π. Each later wave is faster (0.008, 0.019, 0.030 and 0.041 per
        // pixel, before waviness and a 0.8–1.2 jitter) and weaker (weights 1, 0.43, 0.28, 0.20).
        fq[i] = (0.008 + 0.011 * i) * waviness * (0.8 + r.range(0, 40) / 100.0);
        am[i] = 1.0 / (1 + i * 1.3);
    }
    auto prof = [&](int x) {
        double v = 0;
        for (int i = 0; i < 4; ++i) v += am[i] * std::sin(x * fq[i] + ph[i]);
        // The weights sum to about 1.92, so dividing by 1.8 keeps the crest within roughly
        // `amplitude` pixels of baseY. A smaller y is higher on screen.
        return baseY - static_cast<int>(std::lround(v * amplitude / 1.8));
    };
    for (int x = x0; x < x0 + width; ++x) {
        const int top = prof(x);
        c.vline(x, top, bottom, color);
        // Lit where the slope rises to the right (faces the light).
        if (prof(x + 1) < top || prof(x - 1) > top) {
            c.set(x, top, rim);
            // On a steep rise, where the neighbour is more than one pixel higher, the rim is two
            // pixels deep so the lit edge stays unbroken.
            if (prof(x + 1) < top - 1) c.vline(x, top, top + 1, rim);
        }
    }
}

void pine(Canvas& c, int x, int baseY, int height, uint32_t lit, uint32_t body, uint32_t dark) {
    // There are at least two tiers and one trunk pixel. Height 26 gives 3 tiers and a 3-pixel
    // trunk; height 150 gives 21 tiers and an 18-pixel trunk.
    const int tiers = std::max(2, height / 7);
    const int trunkH = std::max(1, height / 8);
    c.vline(x, baseY - trunkH, baseY, dark);
    const int top = baseY - height;
    for (int t = 0; t < tiers; ++t) {
        const int ty = top + (height - trunkH) * t / tiers;
        // Each tier ends 2 rows below where the next one begins, so the stacked triangles overlap
        // and leave no gaps.
        const int by = top + (height - trunkH) * (t + 1) / tiers + 2;
        // Lower tiers are wider. For height 26 the first tier's half-width is about 6.07 and the
        // last about 9.88, which is 0.38 × height.
        const double halfW = (height * 0.16) + (height * 0.22) * (t + 1) / tiers;
        for (int y = ty; y <= by && y < baseY - trunkH + 1; ++y) {
            const double k = static_cast<double>(y - ty) / std::max(1, by - ty);
            // Within a tier the half-width grows from a quarter of halfW at the tier's top to all
            // of it at the bottom. A halfW of 6.07 gives hw 2 at the top and 6 at the bottom.
            const int hw = static_cast<int>(std::lround(halfW * (0.25 + 0.75 * k)));
            c.hline(x - hw, x + hw, y, body);
            c.set(x - hw, y, lit);
            if (hw > 2) c.set(x - hw + 1, y, lit);
            // The part right of hw / 2 is dark and the leftmost one or two pixels are lit, which
            // matches the top-left light.
            c.hline(x + hw / 2 + 1, x + hw, y, dark);
        }
    }
    // A single pixel tip sits above the top tier.
    c.set(x, top - 1, body);
}

void pineLine(Canvas& c, int x0, int width, int baseY, int treeHeight, int bottom, uint32_t lit, uint32_t body,
              uint32_t dark, uint32_t seed, int spacing) {
    Rng r(seed);
    // Solid forest floor runs from a fifth of the tree height above baseY down to bottom
    // inclusive, so the gaps between trunks never show what is behind.
    c.fill(x0, baseY - treeHeight / 5, width, bottom - baseY + treeHeight / 5 + 1, body);
    // The loop starts one spacing to the left and ends one spacing past the right, so jittered
    // trees still fill both edges. spacing must be positive, or x never advances.
    for (int x = x0 - spacing; x < x0 + width + spacing; x += spacing) {
        const int jx = x + r.range(-spacing / 3, spacing / 3);
        // Each tree is 70–120% of treeHeight. It is shifted sideways by up to a third of the
        // spacing, and its foot moves by ±2 rows.
        const int hh = treeHeight * r.range(70, 120) / 100;
        pine(c, jx, baseY + r.range(-2, 2), hh, lit, body, dark);
    }
}

void leafTree(Canvas& c, int x, int baseY, int r, const Ramp& leaves, uint32_t trunk) {
    // The mask is large enough to hold all four lobes around its centre (2r + 2, 2r + 2). The
    // right lobe reaches 1.25r from the centre and the top lobe 1.05r.
    Mask m(4 * r + 4, 4 * r + 4);
    const double cx = 2 * r + 2, cy = 2 * r + 2;
    m.ellipse(cx, cy, r, r * 0.85);
    m.ellipse(cx - r * 0.6, cy + r * 0.3, r * 0.6, r * 0.55);
    m.ellipse(cx + r * 0.6, cy + r * 0.25, r * 0.65, r * 0.55);
    m.ellipse(cx, cy - r * 0.45, r * 0.7, r * 0.6);
    // The canopy centre lands 1.5r above baseY. For r = 16 the 68-pixel mask goes to oy = baseY −
    // 58, and its lowest pixels sit near baseY − 10, over the top of the trunk.
    const int ox = x - static_cast<int>(cx), oy = baseY - r / 2 - static_cast<int>(cy) - r;
    // The trunk is drawn before the outline and shading, so the canopy covers the trunk's upper
    // end, which starts at baseY − r − 2.
    c.fill(x - 1, baseY - r - 2, 3, r + 2, trunk);
    outline(c, m, ox, oy, leaves.outline());
    shade(c, m, ox, oy, leaves, r * 0.9, 4);
}

void mistBand(Canvas& c, int x0, int width, int y, int thickness, uint32_t body, uint32_t top, uint32_t seed,
              int density) {
    Rng r(seed);
    // The wisp count scales with width, never fewer than two. A width of 320 gives 19 wisps at
    // density 6 and 9 wisps at density 3.
    const int n = std::max(2, width * density / 100);
    for (int i = 0; i < n; ++i) {
        // Centres may fall up to 20 pixels past either end, so wisps run off the edges of the
        // band.
        const double cx = x0 + r.range(-20, width + 20);
        const double cy = y + r.range(-thickness / 2, thickness / 2);
        const double rx = r.range(18, 46);
        // The half-height is about a third of the thickness and never under 2.
        const double ry = std::max(2, thickness / 3 + r.range(-1, 2));
        // top edge first, body one pixel lower: a lit crest on each wisp
        c.ellipse(cx, cy - 1, rx, ry, top);
        c.ellipse(cx + 2, cy + 1, rx - 1, ry, body);
    }
}

void townSilhouette(Canvas& c, int x0, int x1, int baseY, uint32_t color, uint32_t window, uint32_t seed,
                    int scale) {
    Rng r(seed);
    int x = x0;
    const int mid = (x0 + x1) / 2;
    while (x < x1) {
        const int bw = r.range(10, 18) * scale;
        // Houses within 30 × scale of the middle get walls 5 × scale taller, so the centre of the
        // row rises.
        const int wallH = r.range(8, 14) * scale + (std::abs(x - mid) < 30 * scale ? 5 * scale : 0);
        const int roofH = bw / 2 + r.range(0, 3);
        const int wallTop = baseY - wallH;
        c.fill(x, wallTop, bw, wallH + 1, color);
        c.polygon({{x - 1.0, wallTop + 0.5}, {x + bw / 2.0, wallTop - roofH + 0.0}, {x + bw + 1.0, wallTop + 0.5}},
                  color);
        // Each house has a one-in-three draw for a chimney near its right end.
        if (r.range(0, 2) == 0) c.fill(x + bw - 4 * scale, wallTop - roofH + 1, 2 * scale, roofH, color);
        // Window lights come from hash3 of the cell and the seed rather than from the generator,
        // so they do not shift the draws for later houses. A cell is lit when its hash is
        // divisible by 3.
        for (int wy = wallTop + 3 * scale; wy < baseY - 3 * scale; wy += 5 * scale)
            for (int wx = x + 2 * scale; wx < x + bw - 2 * scale; wx += 5 * scale)
                if (hash3(wx, wy, static_cast<int>(seed)) % 3 == 0) c.fill(wx, wy, 2 * scale, 2 * scale, window);
        // Gaps vary by ±2 × scale, so neighbouring houses may overlap. The last house starts
        // before x1 but may run past it.
        x += bw + r.range(-2, 2) * scale;
    }
    // church spire and clock tower
    const int sx = x0 + (x1 - x0) / 3;
    c.fill(sx - 4 * scale, baseY - 30 * scale, 8 * scale, 30 * scale, color);
    c.polygon({{sx - 5.0 * scale, baseY - 30.0 * scale}, {sx + 0.0, baseY - 52.0 * scale},
               {sx + 5.0 * scale, baseY - 30.0 * scale}},
              color);
    // The cross on the spire is a vertical bar from 58 to 52 × scale above the base, crossed at 56
    // × scale.
    c.vline(sx, baseY - 58 * scale, baseY - 52 * scale, color);
    c.hline(sx - 2 * scale, sx + 2 * scale, baseY - 56 * scale, color);
    c.fill(sx - 1 * scale, baseY - 24 * scale, 2 * scale, 4 * scale, window);
    const int tx = x0 + (x1 - x0) * 2 / 3;
    c.fill(tx - 5 * scale, baseY - 38 * scale, 10 * scale, 38 * scale, color);
    c.fill(tx - 6 * scale, baseY - 40 * scale, 12 * scale, 3 * scale, color);
    c.polygon({{tx - 6.0 * scale, baseY - 40.0 * scale}, {tx + 0.0, baseY - 50.0 * scale},
               {tx + 6.0 * scale, baseY - 40.0 * scale}},
              color);
    // The clock face uses the window colour, with two wall-coloured pixels as hands.
    c.ellipse(tx, baseY - 32 * scale, 3 * scale, 3 * scale, window);
    c.set(tx, baseY - 33 * scale, color);
    c.set(tx + 1, baseY - 32 * scale, color);
}

void stars(Canvas& c, int x0, int y0, int width, int height, uint32_t bright, uint32_t dim, uint32_t seed,
           int count) {
    Rng r(seed);
    for (int i = 0; i < count; ++i) {
        // width and height must be at least 1, because range(0, width − 1) takes a modulo by
        // width.
        const int x = x0 + r.range(0, width - 1), y = y0 + r.range(0, height - 1);
        // Every seventh star (i = 0, 7, 14, …) is a plus shape. Of the rest, those with i
        // divisible by 3 are bright. With count 40 that gives 6 crosses and 12 bright single
        // points.
        if (i % 7 == 0) {
            c.set(x, y, bright);
            c.set(x - 1, y, dim);
            c.set(x + 1, y, dim);
            c.set(x, y - 1, dim);
            c.set(x, y + 1, dim);
        } else {
            c.set(x, y, i % 3 ? dim : bright);
        }
    }
}

void planks(Canvas& c, int x, int y, int width, int height, const Ramp& r, int plankHeight) {
    c.fill(x, y, width, height, r[2]);
    for (int py = y; py < y + height; py += plankHeight) {
        c.hline(x, x + width - 1, py, r[3]);
        c.hline(x, x + width - 1, py + plankHeight - 1, r[1]);
        const int row = (py - y) / plankHeight;
        // Joints start at (row × 13) mod 29 and repeat every 29, 35 or 41 pixels depending on the
        // row. Rows 0–3 therefore begin at offsets 0, 13, 26 and 10.
        for (int px = x + (row * 13) % 29; px < x + width; px += 29 + (row % 3) * 6) {
            // Each joint is a dark line with a lit line beside it, one pixel shorter at both ends.
            c.vline(px, py, py + plankHeight - 1, r[0]);
            c.vline(px + 1, py + 1, py + plankHeight - 2, r[3]);
        }
    }
}

void bricks(Canvas& c, int x, int y, int width, int height, const Ramp& r, int bw, int bh) {
    // The r[1] base shows through as mortar in the one-pixel gap each brick leaves on its right
    // and bottom.
    c.fill(x, y, width, height, r[1]);
    for (int by = 0; by < height; by += bh) {
        // Odd rows start half a brick to the left and are clipped at the area's edge. With bw =
        // 16, a row-1 brick at bx = −8 becomes ax 0 and ex 7, a 7-pixel half brick.
        const int off = (by / bh % 2) ? bw / 2 : 0;
        for (int bx = -off; bx < width; bx += bw) {
            const int ax = std::max(0, bx), ex = std::min(width, bx + bw - 1);
            const int ey = std::min(height, by + bh - 1);
            // Slivers that clipping has left empty are skipped.
            if (ex <= ax) continue;
            c.fill(x + ax, y + by, ex - ax, ey - by, r[2]);
            // The top and left edges are lit and the bottom edge is shaded.
            c.hline(x + ax, x + ex - 1, y + by, r[3]);
            c.vline(x + ax, y + by, y + ey - 1, r[3]);
            c.hline(x + ax, x + ex - 1, y + ey - 1, r[1]);
        }
        // A dark line runs along each row's last pixel row. It is clamped to height − 1, so a
        // partial last row keeps the line inside the area.
        c.hline(x, x + width - 1, y + std::min(height - 1, by + bh - 1), r[0]);
    }
}

void doubleFrame(Canvas& c, int x, int y, int width, int height, uint32_t outer, uint32_t inner) {
    c.frame(x, y, width, height, outer);
    // The inner frame is inset 2 pixels on every side, so it is 4 pixels narrower and 4 shorter.
    c.frame(x + 2, y + 2, width - 4, height - 4, inner);
}

}  // namespace art
