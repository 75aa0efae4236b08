// SPDX-License-Identifier: GPL-3.0-or-later
// The field and forest tile set (ids F_* in art_layout.h).
#include "tools/assetgen/art_layout.h"
#include "tools/assetgen/art_scenery.h"
#include "tools/assetgen/art_tiles.h"

namespace art::tiles {

std::vector<TileDef> fieldTiles() {
    using namespace layout;
    // Plain grass, used as the ground under the objects in this set.
    auto G = [](Tile& t) { grass(t, 0); };
    const Ramp dark = ramp(rgb(60, 100, 64));
    // Forest floor: a darker fill with two tufts. It is the ground for mist, dead trees and
    // mushrooms, and is a tile of its own too.
    auto D = [dark](Tile& t) {
        t.fill(0, 0, 16, 16, dark[2]);
        tuft(t, 3, 4, dark[3]), tuft(t, 10, 11, dark[1]);
    };
    // Snow ground with a highlight and a small shadow. The snow pines and the drift tile draw on
    // top of it.
    auto S = [](Tile& t) {
        t.fill(0, 0, 16, 16, kSnow[2]);
        t.set(4, 5, kSnow[4]), t.set(11, 10, kSnow[1]), t.set(12, 10, kSnow[1]);
    };
    auto mist = [](Tile& t, bool thick) {
        const uint32_t a = rgb(190, 194, 204), b = rgb(216, 220, 228);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Columns go in groups of four, and every other group shifts the bands down one
                // row. Thin mist (period 5) paints only band 0 over the existing ground: rows 0,
                // 5, 10 and 15 for x 0–3, and rows 4, 9 and 14 for x 4–7. Thick mist (period 3)
                // paints every pixel, with band 0 lighter.
                const int band = (y + (x / 4) % 2) % (thick ? 3 : 5);
                if (thick || band == 0) t.set(x, y, band == 0 ? b : a);
            }
    };
    std::vector<TileDef> v = {
        {F_GRASS, true, G},
        {F_GRASS_B, true, [](Tile& t) { grass(t, 1); }},
        {F_TALL_GRASS, true,
         [](Tile& t) {
             grass(t, 2);
             // Blades stand at x = 1, 4, 7, 10 and 13 and reach down to y = 14. Their tops vary as
             // 6 + x % 4, so x = 1 starts at 7. The darker blade beside each starts at 8 + x % 3,
             // so x + 1 = 2 starts at 9.
             for (int x = 1; x < 16; x += 3) {
                 t.vline(x, 6 + x % 4, 14, kGrass[3]);
                 t.vline(x + 1, 8 + x % 3, 14, kGrass[1]);
             }
         }},
        {F_FLOWERS, true,
         [](Tile& t) {
             grass(t, 1);
             const uint32_t c[3] = {rgb(250, 240, 120), rgb(240, 140, 200), rgb(200, 220, 255)};
             // Flowers sit at x = 2, 6, 10 and 14, at y = 3 + (k * 5) % 10, which alternates 3, 8,
             // 3, 8. Each has a second pixel down-right in the next colour of the cycle.
             for (int k = 0; k < 4; ++k)
                 t.set(2 + k * 4, 3 + (k * 5) % 10, c[k % 3]),
                     t.set(3 + k * 4, 4 + (k * 5) % 10, c[(k + 1) % 3]);
         }},
        {F_PATH, true, [](Tile& t) { dirt(t, kDirt); }},
        {F_PATH_B, true,
         [](Tile& t) {
             dirt(t, kDirt);
             // The top two rows are grass with a tuft, so this path tile shows a grassy north
             // edge.
             t.fill(0, 0, 16, 2, kGrass[2]);
             tuft(t, 5, 0, kGrass[3]);
         }},
        {F_TREE_TOP, false, [G](Tile& t) { treeTop(t, kLeaf, G); }},
        {F_TREE_TRUNK, false, [G](Tile& t) { treeTrunk(t, kLeaf, G); }},
        {F_FOREST, false,
         [](Tile& t) {
             // Dense canopy: three shaded leaf clumps on the darkest leaf colour, centred at (4,
             // 5), (12, 5) and (4, 13).
             t.fill(0, 0, 16, 16, kLeaf[0]);
             for (int k = 0; k < 3; ++k) {
                 Mask m(16, 16);
                 m.ellipse(k == 1 ? 12 : 4, k == 2 ? 13 : 5, 6, 5);
                 shade(t, m, 0, 0, kLeaf, 3, 4);
             }
         }},
        {F_FOREST_EDGE, false,
         [G](Tile& t) {
             G(t);
             Mask m(16, 16);
             // The canopy mask fills the top half and bulges down in two lobes over grass, giving
             // the forest's southern edge.
             m.rect(0, 0, 16, 8);
             m.ellipse(4, 8, 5, 4);
             m.ellipse(12, 9, 5, 4);
             outline(t, m, 0, 0, kLeaf.outline());
             shade(t, m, 0, 0, kLeaf, 3, 4);
         }},
        {F_ROCK, false,
         [G](Tile& t) {
             Mask m(16, 16);
             m.polygon({{2, 14}, {3, 6}, {7, 2}, {12, 3}, {15, 9}, {14, 14}});
             objectOn(t, G, m, ramp(rgb(140, 136, 140)), 4);
         }},
        {F_WATER, false, [](Tile& t) { water(t, false); }},
        {F_WATER_BANK, false, [](Tile& t) { water(t, true); }},
        {F_BRIDGE_V, true, [](Tile& t) { bridge(t, true); }},
        {F_BRIDGE_H, true, [](Tile& t) { bridge(t, false); }},
        {F_MIST, true,
         [mist, D](Tile& t) {
             // Thin mist over forest floor stays walkable. The thick mist wall covers the whole
             // tile and is not walkable.
             D(t);
             mist(t, false);
         }},
        {F_MIST_WALL, false, [mist](Tile& t) { mist(t, true); }},
        {F_STUMP, false,
         [G](Tile& t) {
             G(t);
             Mask m(16, 16);
             // The outlined ellipse is the stump's side. The two smaller ellipses are its cut top
             // and inner ring.
             m.ellipse(8, 10, 6, 5);
             outline(t, m, 0, 0, kWood.outline());
             shade(t, m, 0, 0, kWood, 2, 4);
             t.ellipse(8, 8, 4, 2.5, kWood[4]);
             t.ellipse(8, 8, 2, 1, kWood[2]);
         }},
        {F_BUSH, false,
         [G](Tile& t) {
             Mask m(16, 16);
             // Three overlapping circles in one mask, so objectOn outlines and shades them as a
             // single bush.
             m.ellipse(5, 9, 5, 5), m.ellipse(11, 9, 5, 5), m.ellipse(8, 6, 5, 5);
             objectOn(t, G, m, ramp(rgb(70, 140, 60)), 3);
         }},
        {F_CLIFF, false,
         [](Tile& t) {
             const Ramp r = ramp(rgb(150, 120, 90));
             t.fill(0, 0, 16, 16, r[2]);
             // Vertical ribs every four pixels, each a dark line with a lit line beside it. A dark
             // bottom row marks the cliff's foot.
             for (int x = 1; x < 16; x += 4) t.vline(x, 0, 15, r[1]), t.vline(x + 1, 0, 15, r[3]);
             t.hline(0, 15, 15, r[0]);
         }},
        {F_FOREST_FLOOR, true, D},
        {F_FOREST_PATH, true, [](Tile& t) { dirt(t, ramp(rgb(130, 104, 76))); }},
        {F_DEAD_TREE, false,
         [D](Tile& t) {
             D(t);
             const uint32_t b = rgb(80, 66, 60);
             t.fill(7, 4, 2, 11, b);
             t.line(8, 7, 3, 2, b), t.line(8, 6, 13, 1, b), t.line(8, 9, 12, 6, b);
         }},
        {F_MUSHROOMS, true,
         [D](Tile& t) {
             D(t);
             for (int k = 0; k < 3; ++k) {
                 // Three caps at x = 3, 7 and 11, with y alternating 6, 11, 6. Each has a light
                 // spot on top and a pale stem pixel below.
                 const int x = 3 + k * 4, y = 6 + (k % 2) * 5;
                 t.fill(x, y, 3, 2, rgb(200, 60, 60));
                 t.set(x + 1, y, rgb(250, 240, 230));
                 t.set(x + 1, y + 2, rgb(230, 220, 200));
             }
         }},
        {F_SNOW, true, S},
        {F_SNOW_B, true,
         [S](Tile& t) {
             S(t);
             // A drift: a lit line above a shadow line.
             t.hline(3, 8, 9, kSnow[1]);
             t.hline(4, 7, 8, kSnow[3]);
         }},
        {F_SNOW_PINE_TOP, false, [S](Tile& t) { pine(t, true, true, S); }},
        {F_SNOW_PINE_TRUNK, false, [S](Tile& t) { pine(t, false, true, S); }},
        {F_ICE_FLOOR, true,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, kIce[3]);
             t.line(1, 13, 6, 8, kIce[4]);
             t.line(9, 15, 14, 10, kIce[4]);
             t.hline(0, 15, 15, kIce[2]);
         }},
        {F_ICE_WALL, false,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, kIce[1]);
             // Columns every five pixels, each with a light stripe and a dark stripe three pixels
             // to its right.
             for (int x = 1; x < 16; x += 5)
                 t.vline(x, 0, 15, kIce[3]), t.vline(x + 3, 0, 15, kIce[0]);
         }},
        {F_SAND, true, [](Tile& t) { dirt(t, kSand); }},
        {F_RUIN_FLOOR, true,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, kRuin[2]);
             // A framed slab with a lit line under its top edge and one crack.
             t.frame(0, 0, 16, 16, kRuin[1]);
             t.hline(1, 14, 1, kRuin[3]);
             t.line(4, 6, 9, 10, kRuin[0]);
         }},
        {F_RUIN_WALL, false,
         [](Tile& t) {
             bricks(t, 0, 0, 16, 16, kRuin, 16, 8);
             t.set(5, 5, kRuin[0]);
         }},
        {F_RUIN_PILLAR, false,
         [](Tile& t) {
             // A fluted column: the outlined, shaded shaft spans the full height, with dark flutes
             // at x = 5, 7, 9 and 11.
             t.fill(0, 0, 16, 16, kRuin[2]);
             Mask m(16, 16);
             m.rect(4, 0, 8, 16);
             outline(t, m, 0, 0, kRuin.outline());
             shade(t, m, 0, 0, kRuin, 3, 4);
             for (int x = 5; x < 12; x += 2) t.vline(x, 1, 14, kRuin[1]);
         }},
        {F_RUBBLE, true,
         [](Tile& t) {
             // Three small stones on sand at (3, 5), (8, 11) and (13, 5), shaded with the ruin
             // ramp. The tile stays walkable.
             dirt(t, kSand);
             for (int k = 0; k < 3; ++k) {
                 Mask m(16, 16);
                 m.ellipse(3 + k * 5, 5 + (k % 2) * 6, 2, 1.5);
                 shade(t, m, 0, 0, kRuin, 1, 4);
             }
         }},
        {F_PINE_TOP, false, [G](Tile& t) { pine(t, true, false, G); }},
        {F_PINE_TRUNK, false, [G](Tile& t) { pine(t, false, false, G); }},
        {F_CLIFF_TOP, false,
         [](Tile& t) {
             // Grass with the cliff's top edge in the bottom six rows: a lit line, then a lighter
             // band above the cliff colour.
             grass(t, 0);
             const Ramp r = ramp(rgb(150, 120, 90));
             t.fill(0, 10, 16, 6, r[2]);
             t.hline(0, 15, 10, r[4]);
             t.hline(0, 15, 11, r[3]);
         }},
        {F_GRAVE, false,
         [G](Tile& t) {
             Mask m(16, 16);
             // The slab and its rounded top share one mask, so they get one outline. A cross is
             // cut into the face.
             m.rect(4, 5, 8, 10);
             m.ellipse(8, 5, 4, 3);
             objectOn(t, G, m, ramp(rgb(150, 150, 160)), 2);
             t.vline(8, 6, 11, rgb(90, 90, 100)), t.hline(6, 10, 8, rgb(90, 90, 100));
         }},
        {F_CAMPFIRE, false,
         [](Tile& t) {
             dirt(t, kDirt);
             // Two crossed logs, a flame polygon over them, and a bright core at its base. The
             // tile is not walkable.
             t.line(3, 13, 13, 9, kWood[0]), t.line(3, 9, 13, 13, kWood[1]);
             Mask m(16, 16);
             m.polygon({{8, 1}, {12, 8}, {11, 12}, {5, 12}, {4, 8}});
             shade(t, m, 0, 0, ramp(rgb(240, 120, 40)), 2, 4);
             t.ellipse(8, 10, 1.5, 2, rgb(255, 240, 150));
         }},
    };
    return v;
}

}  // namespace art::tiles
