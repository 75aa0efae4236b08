// SPDX-License-Identifier: GPL-3.0-or-later
// Painters the hand-made tile sets share: grass tufts, dirt, paving, water and banks,
// objects standing on a ground, leafy trees and pines.
#include "tools/assetgen/art_tiles.h"

namespace art::tiles {

void tuft(Tile& t, int x, int y, uint32_t c) {
    t.set(x, y, c);
    t.set(x + 2, y, c);
    t.set(x + 1, y + 1, c);
}

// The layout is picked by v % 3, so for non-negative v a variant and the one three above it give
// the same tile.
void grass(Tile& t, int v) {
    t.fill(0, 0, 16, 16, kGrass[2]);
    const int pts[3][4] = {{2, 3, 10, 9}, {6, 11, 12, 2}, {1, 12, 9, 6}};
    tuft(t, pts[v % 3][0], pts[v % 3][1], kGrass[3]);
    tuft(t, pts[v % 3][2], pts[v % 3][3], kGrass[1]);
    // The lone pixel sits five columns right of the second tuft and wraps to column 3 past 15: v=0
    // gives 10+5=15, v=1 gives 17 and so column 3, v=2 gives 14.
    t.set(pts[v % 3][2] + 5 > 15 ? 3 : pts[v % 3][2] + 5, 14, kGrass[3]);
}

void dirt(Tile& t, const Ramp& r) {
    t.fill(0, 0, 16, 16, r[2]);
    t.set(3, 4, r[1]), t.set(4, 4, r[3]), t.set(11, 9, r[1]), t.set(12, 9, r[3]),
        t.set(7, 13, r[1]);
}

void paving(Tile& t, int v) {
    t.fill(0, 0, 16, 16, kStone[2]);
    for (int by = 0; by < 16; by += 8)
        for (int bx = ((by / 8 + v) % 2) * 4 - 4; bx < 16; bx += 8) {
            t.hline(bx + 1, bx + 6, by, kStone[3]);
            t.vline(bx, by, by + 7, kStone[1]);
            t.hline(bx, bx + 7, by + 7, kStone[0]);
        }
}

void water(Tile& t, bool bank) {
    t.fill(0, 0, 16, 16, kWater[2]);
    t.hline(2, 6, 5, kWater[3]);
    t.hline(9, 13, 11, kWater[3]);
    t.hline(3, 5, 12, kWater[1]);
    // The bank is painted after the ripples so it covers them in the top rows; the ripple on row 5
    // is replaced by the kWater[0] edge line.
    if (bank) {
        t.fill(0, 0, 16, 4, kGrass[2]);
        t.hline(0, 15, 4, kDirt[1]);
        t.hline(0, 15, 5, kWater[0]);
        tuft(t, 4, 1, kGrass[3]);
    }
}

// Wooden planks across water, running across (horizontal) or along (vertical) the tile.
void bridge(Tile& t, bool vertical) {
    // Planks cover columns or rows 2 to 13, leaving a two-pixel strip of water on each side.
    water(t, false);
    if (vertical) {
        for (int y = 0; y < 16; y += 4) {
            t.fill(2, y, 12, 4, kWood[2]);
            t.hline(2, 13, y, kWood[3]);
            t.hline(2, 13, y + 3, kWood[0]);
        }
    } else {
        for (int x = 0; x < 16; x += 4) {
            t.fill(x, 2, 4, 12, kWood[2]);
            t.vline(x, 2, 13, kWood[3]);
            t.vline(x + 3, 2, 13, kWood[0]);
        }
    }
}

void objectOn(Tile& t, std::function<void(Tile&)> ground, const Mask& m, const Ramp& r,
              double bevel) {
    // Ground goes first so the outlined and shaded mask lands on top of it.
    ground(t);
    outline(t, m, 0, 0, r.outline());
    shade(t, m, 0, 0, r, bevel, 4);
}

void treeTop(Tile& t, const Ramp& leaf, std::function<void(Tile&)> ground) {
    ground(t);
    Mask m(16, 16);
    m.ellipse(8, 10, 8, 8);
    // Centred at row 17 with radius 6, this ellipse carries the crown to the bottom edge;
    // treeTrunk's crown, centred at row -1, is the piece hanging from the top of the tile below.
    m.ellipse(8, 17, 8, 6);
    outline(t, m, 0, 0, leaf.outline());
    shade(t, m, 0, 0, leaf, 5, 4);
    t.set(5, 6, leaf[4]), t.set(6, 5, leaf[4]), t.set(10, 9, leaf[3]);
}

void treeTrunk(Tile& t, const Ramp& leaf, std::function<void(Tile&)> ground) {
    ground(t);
    // The shadow is painted before the trunk so the trunk covers its middle.
    t.ellipse(8, 14, 6, 2, kGrass[0]);
    Mask tr(16, 16);
    tr.rect(6, 4, 4, 11);
    tr.rect(5, 13, 6, 2);
    outline(t, tr, 0, 0, kWood.outline());
    shade(t, tr, 0, 0, kWood, 2, 4);
    Mask m(16, 16);
    m.ellipse(8, -1, 8, 6);
    outline(t, m, 0, 0, leaf.outline());
    shade(t, m, 0, -0, leaf, 4, 4);
}

void pine(Tile& t, bool top, bool snowy, std::function<void(Tile&)> ground) {
    ground(t);
    const Ramp leaf = ramp(rgb(40, 100, 70));
    Mask m(16, 16);
    if (top) {
        m.polygon({{8, 0}, {13, 8}, {11, 8}, {15, 16}, {1, 16}, {5, 8}, {3, 8}});
    } else {
        m.polygon({{2, -1}, {14, -1}, {16, 6}, {0, 6}});
        m.rect(7, 6, 3, 8);
    }
    outline(t, m, 0, 0, leaf.outline());
    shade(t, m, 0, 0, leaf, 3, 4);
    if (!top) {
        // Wood replaces the shaded needles on the trunk part of the mask.
        t.fill(7, 7, 3, 7, kWood[1]);
        t.vline(7, 7, 13, kWood[3]);
    }
    if (snowy) {
        // Snow goes on each mask pixel whose pixel above lies outside the mask, and on the one
        // below it; y stops at 14 so y + 1 stays on the tile.
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 15; ++y)
                if (m.at(x, y) && !m.at(x, y - 1)) t.set(x, y, kSnow[3]), t.set(x, y + 1, kSnow[2]);
    }
}

}  // namespace art::tiles
