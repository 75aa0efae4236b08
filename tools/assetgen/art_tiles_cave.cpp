// SPDX-License-Identifier: GPL-3.0-or-later
// The cave and mine tile set (ids C_* in art_layout.h).
#include <algorithm>

#include "tools/assetgen/art_layout.h"
#include "tools/assetgen/art_tiles.h"

namespace art::tiles {

// Each entry pairs a layout id with its walkability and a painter. makeTiles paints every entry
// into a fresh 16 x 16 tile and blits it at ((id % 20) * 16, (id / 20) * 16), so the order here
// does not decide where a tile lands. walkableTiles keeps only the ids whose flag is true.
std::vector<TileDef> caveTiles() {
    using namespace layout;
    const Ramp& r = kCave;  // a static ramp: the lambdas below use it without capturing it
    // Plain cave floor: a mid-tone fill with a few lighter and darker specks. Several entries
    // below call it first as the ground under their object.
    auto Fl = [](Tile& t) {
        t.fill(0, 0, 16, 16, r[2]);
        t.set(3, 4, r[3]), t.set(4, 4, r[1]), t.set(11, 10, r[3]), t.set(12, 11, r[1]),
            t.set(7, 13, r[1]);
    };
    // Rock wall face with strata every five rows, at y = 2, 7 and 12. Each has a dark line, a mid
    // line under it, and cracks starting at x = (y * 5) % 6: x = 4 and 10 for y = 2, x = 5 and 11
    // for y = 7, and x = 0, 6 and 12 for y = 12.
    auto face = [](Tile& t, bool low) {
        t.fill(0, 0, 16, 16, r[1]);
        for (int y = 2; y < 16; y += 5) {
            t.hline(0, 15, y, r[0]);
            t.hline(0, 15, y + 1, r[2]);
            // The min keeps the last stratum's cracks inside the tile: for y = 12, y + 4 would be
            // 16, so they stop at 15.
            for (int x = (y * 5) % 6; x < 16; x += 6) t.vline(x, y + 1, std::min(15, y + 4), r[0]);
        }
        // The low face gets a near-black bottom row where it meets the floor; the other face gets
        // a lit top row instead.
        if (low)
            t.hline(0, 15, 15, rgb(20, 14, 16));
        else
            t.hline(0, 15, 0, r[3]);
    };
    // Ties are two pixels thick at k = 1, 5, 9 and 13, each spanning 12 pixels across the track.
    // The rails are drawn after the ties so the steel lies on top of them.
    auto rail = [](Tile& t, bool vertical) {
        t.fill(0, 0, 16, 16, r[2]);
        for (int k = 1; k < 16; k += 4) {
            if (vertical)
                t.fill(2, k, 12, 2, ramp(rgb(120, 84, 50))[2]);
            else
                t.fill(k, 2, 2, 12, ramp(rgb(120, 84, 50))[2]);
        }
        // Each rail is a lit line with a darker line beside it, at 4/5 and 11/12.
        const uint32_t steel = rgb(170, 170, 184), steelD = rgb(90, 90, 104);
        if (vertical)
            t.vline(4, 0, 15, steel), t.vline(5, 0, 15, steelD), t.vline(11, 0, 15, steel),
                t.vline(12, 0, 15, steelD);
        else
            t.hline(0, 15, 4, steel), t.hline(0, 15, 5, steelD), t.hline(0, 15, 11, steel),
                t.hline(0, 15, 12, steelD);
    };
    std::vector<TileDef> v = {
        {C_FLOOR, true, Fl},
        {C_FLOOR_B, true,
         [Fl](Tile& t) {
             Fl(t);
             t.line(2, 10, 6, 7, r[0]);
             t.line(6, 7, 9, 8, r[0]);
         }},
        {C_WALL_FACE, false, [face](Tile& t) { face(t, false); }},
        {C_ROCK_TOP, false, [](Tile& t) { t.fill(0, 0, 16, 16, rgb(16, 12, 20)); }},
        {C_RAIL_V, true, [rail](Tile& t) { rail(t, true); }},
        {C_RAIL_H, true, [rail](Tile& t) { rail(t, false); }},
        {C_ORE, false,
         [face](Tile& t) {
             // Ore sits on an ordinary wall face, so it reads as part of the wall and is not
             // walkable.
             face(t, false);
             const uint32_t o[3] = {rgb(120, 230, 240), rgb(60, 150, 180), rgb(230, 250, 255)};
             t.fill(4, 5, 3, 2, o[1]), t.set(4, 5, o[2]), t.fill(10, 9, 2, 3, o[0]),
                 t.set(10, 9, o[2]);
         }},
        {C_LADDER, true,
         [Fl](Tile& t) {
             Fl(t);
             // Two wooden stiles, with rungs at y = 2, 6, 10 and 14. Each rung has a narrower
             // shadow line under it.
             t.fill(3, 0, 2, 16, rgb(130, 90, 50)), t.fill(11, 0, 2, 16, rgb(130, 90, 50));
             for (int y = 2; y < 16; y += 4)
                 t.hline(3, 12, y, rgb(170, 120, 70)), t.hline(5, 10, y + 1, rgb(90, 60, 40));
         }},
        {C_STAIRS_DOWN, true,
         [](Tile& t) {
             // Four steps, each starting one pixel further in on both sides and 4 rows lower. Step
             // k is mixed k * 0.25 of the way toward the black base, so the step at y = 12 is 75%
             // dark and the stairs read as going down.
             t.fill(0, 0, 16, 16, rgb(12, 8, 12));
             for (int k = 0; k < 4; ++k)
                 t.fill(1 + k, k * 4, 14 - 2 * k, 3, mix(r[3], rgb(12, 8, 12), k * 0.25));
         }},
        {C_STAIRS_UP, true,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, r[0]);
             // The steps run from the bottom row up. Their colour moves toward the lightest ramp
             // entry as k rises, so the top step is lightest. A dark line marks the lower edge of
             // each step.
             for (int k = 0; k < 4; ++k)
                 t.fill(1, 12 - k * 4, 14, 4, mix(r[2], r[4], k * 0.25)),
                     t.hline(1, 14, 15 - k * 4, r[0]);
         }},
        {C_TIMBER, false,
         [face](Tile& t) {
             face(t, false);
             // A wooden frame of two posts and a lintel over the rock face, with dark lines on
             // their inner edges for shadow.
             const Ramp w = ramp(rgb(130, 90, 50));
             t.fill(1, 0, 3, 16, w[2]), t.fill(12, 0, 3, 16, w[2]), t.fill(0, 0, 16, 3, w[3]);
             t.vline(3, 3, 15, w[0]), t.vline(14, 3, 15, w[0]), t.hline(0, 15, 3, w[0]);
         }},
        {C_BOULDER, false,
         [Fl](Tile& t) {
             Mask m(16, 16);
             m.ellipse(8, 9, 7, 6);
             objectOn(t, Fl, m, ramp(rgb(120, 110, 104)), 4);
         }},
        {C_MINECART, false,
         [rail](Tile& t) {
             // The cart is drawn over a horizontal rail cell and covers both rails, so the cell is
             // marked not walkable.
             rail(t, false);
             Mask m(16, 16);
             // The trapezoid is wider at the top, giving the cart's sloped sides. The wheels are
             // drawn below it at y = 12.
             m.polygon({{1, 3}, {15, 3}, {13, 12}, {3, 12}});
             outline(t, m, 0, 0, rgb(30, 26, 30));
             shade(t, m, 0, 0, ramp(rgb(120, 110, 120)), 2, 4);
             t.fill(3, 3, 10, 3, rgb(70, 60, 60));
             t.fill(4, 3, 3, 2, rgb(120, 220, 230));
             t.fill(3, 12, 3, 3, rgb(40, 36, 40)), t.fill(10, 12, 3, 3, rgb(40, 36, 40));
         }},
        {C_PUDDLE, true,
         [Fl](Tile& t) {
             Fl(t);
             t.ellipse(8, 9, 6, 3.5, rgb(60, 80, 110));
             t.hline(5, 8, 8, rgb(110, 140, 170));
         }},
        {C_CRYSTAL, false,
         [Fl](Tile& t) {
             Fl(t);
             Mask m(16, 16);
             // Both crystals go into one mask so outline and shade treat them as a single shape.
             m.polygon({{7, 1}, {10, 5}, {9, 14}, {5, 14}, {4, 5}});
             m.polygon({{11, 6}, {14, 9}, {13, 14}, {10, 14}});
             outline(t, m, 0, 0, rgb(30, 50, 90));
             shade(t, m, 0, 0, ramp(rgb(110, 190, 240)), 2, 4);
         }},
        {C_TORCH_WALL, false,
         [face](Tile& t) {
             face(t, false);
             t.fill(7, 7, 2, 6, rgb(90, 60, 40));
             t.ellipse(8, 5, 2.5, 3.5, rgb(240, 130, 40));
             t.ellipse(8, 6, 1, 1.5, rgb(255, 240, 150));
         }},
        {C_RAIL_END, true,
         [rail](Tile& t) {
             rail(t, true);
             // A wooden buffer across the top four rows of a vertical rail ends the track.
             t.fill(2, 0, 12, 4, ramp(rgb(130, 90, 50))[2]);
             t.hline(2, 13, 3, ramp(rgb(130, 90, 50))[0]);
         }},
        {C_PIT, false,
         [Fl](Tile& t) {
             Fl(t);
             // An outer dark rim ellipse, then a darker, slightly lower ellipse for the hole.
             t.ellipse(8, 8, 7, 6, rgb(24, 18, 20));
             t.ellipse(8, 9, 6, 5, rgb(6, 4, 8));
         }},
        {C_WALL_FACE_LOW, false, [face](Tile& t) { face(t, true); }},
        {C_ROCK_EDGE, false,
         [](Tile& t) {
             // Uses the same near-black as C_ROCK_TOP, with a cave-coloured lip in the bottom four
             // rows: a highlight on its top row and a darker line on its last.
             t.fill(0, 0, 16, 16, rgb(16, 12, 20));
             t.fill(0, 12, 16, 4, kCave[3]);
             t.hline(0, 15, 12, kCave[4]);
             t.hline(0, 15, 15, kCave[1]);
         }},
    };
    return v;
}

}  // namespace art::tiles
