// SPDX-License-Identifier: GPL-3.0-or-later
// The dressing of the dungeons: for the ruins, the ice castle and the heart of the mist
// a wall top and a wall face with torches, carvings, banners and glowing seams, floors
// for halls, corridors and worn corners, and standing landmarks (statues, braziers,
// crystals, lanterns); for the caves stalagmites, bones, mushrooms, shells, dripping and
// cracked faces, and the bandits' crates, barrels, table, bedrolls and fire.
#include <algorithm>

#include "tools/assetgen/art_layout.h"
#include "tools/assetgen/art_scenery.h"
#include "tools/assetgen/art_tiles.h"

namespace art::tiles {

namespace {

// Pure white, shared by the polished ice, frost, lantern and table tiles below.
const uint32_t WHITE = rgb(255, 255, 255);

// A wall face of courses of blocks with a shadow line at its foot.
void face(Tile& t, const Ramp& r, int course) {
    t.fill(0, 0, 16, 16, r[2]);
    // Each course gets step 3 on its first row and step 1 on its last; vertical joints start at
    // column 0 on even courses and 4 on odd ones, every 8 pixels, so blocks are staggered by half
    // a block.
    for (int y = 0; y < 16; y += course) {
        t.hline(0, 15, y, r[3]);
        t.hline(0, 15, y + course - 1, r[1]);
        for (int x = ((y / course) % 2) * 4; x < 16; x += 8) t.vline(x, y, y + course - 1, r[1]);
    }
    // The bottom two rows are darkened last, over the lower course's own edges.
    t.hline(0, 15, 15, r[0]);
    t.hline(0, 15, 14, mix(r[1], r[0], 0.5));
}

// The top of a wall seen from above: flat, darker, with a lit rim on its lower side
// when `rim`.
void top(Tile& t, uint32_t body, uint32_t fleck, uint32_t seed) {
    t.fill(0, 0, 16, 16, body);
    // Four flecks at positions from hash3 of the index and seed: x is the low byte mod 16 and y
    // the next byte mod 16, so a given seed always yields the same pattern, and two flecks may
    // land on the same pixel.
    for (int i = 0; i < 4; ++i) {
        const uint32_t k = hash3(i, static_cast<int>(seed), 31);
        t.set(static_cast<int>(k % 16), static_cast<int>((k >> 8) % 16), fleck);
    }
}

void floorTiles(Tile& t, const Ramp& r, int size) {
    t.fill(0, 0, 16, 16, r[2]);
    // Joints every `size` pixels in step 1, then a step 3 row one pixel below each horizontal
    // joint.
    for (int y = 0; y < 16; y += size) t.hline(0, 15, y, r[1]);
    for (int x = 0; x < 16; x += size) t.vline(x, 0, 15, r[1]);
    for (int y = 1; y < 16; y += size) t.hline(1, 15, y, r[3]);
}

void flame(Tile& t, int x, int y, uint32_t outer, uint32_t inner) {
    t.ellipse(x, y, 2.5, 3.5, outer);
    // The core is shifted one pixel down so the bright part sits at the base of the flame.
    t.ellipse(x, y + 1, 1.2, 2, inner);
}

// A standing thing on a floor: painted with a ramp, outlined.
void standing(Tile& t, std::function<void(Tile&)> ground, const Mask& m, const Ramp& r) {
    // Every standing landmark uses a fixed bevel of 2.
    objectOn(t, std::move(ground), m, r, 2);
}

}  // namespace

std::vector<TileDef> placeTiles() {
    using namespace layout;
    // Ruins: sandstone and bronze machines.
    static const Ramp ruin = ramp(rgb(176, 160, 130)), ruinDark = ramp(rgb(120, 104, 90)),
                      bronze = ramp(rgb(170, 120, 60)), moss = ramp(rgb(96, 140, 80));
    // Ice castle.
    static const Ramp ice = ramp(rgb(150, 200, 236)), iceDeep = ramp(rgb(80, 120, 180)),
                      royal = ramp(rgb(60, 70, 160));
    // Heart of the mist.
    static const Ramp mist = ramp(rgb(110, 80, 120)), mistStone = ramp(rgb(96, 88, 110)),
                      vein = ramp(rgb(220, 90, 150));
    // Caves.
    static const Ramp cave = kCave, wood = kWood;
    auto ruinFloor = [](Tile& t) {
        t.fill(0, 0, 16, 16, ruin[2]);
        t.frame(0, 0, 16, 16, ruin[1]);
        t.hline(1, 14, 1, ruin[3]);
    };
    auto iceFloor = [](Tile& t) {
        t.fill(0, 0, 16, 16, ice[2]);
        t.frame(0, 0, 16, 16, ice[1]);
        t.line(2, 13, 6, 9, ice[4]);
    };
    auto mistFloor = [](Tile& t) {
        t.fill(0, 0, 16, 16, mistStone[2]);
        t.set(3, 3, mistStone[3]), t.set(10, 7, mistStone[1]), t.set(6, 12, mistStone[1]);
    };
    auto caveFloor = [](Tile& t) {
        t.fill(0, 0, 16, 16, cave[2]);
        t.set(3, 4, cave[3]), t.set(4, 4, cave[1]), t.set(11, 10, cave[3]), t.set(12, 11, cave[1]);
    };
    auto caveFace = [](Tile& t) {
        t.fill(0, 0, 16, 16, cave[1]);
        // Seams on rows 2, 7 and 12, each dark with a lighter row under it; vertical cracks start
        // at column (y*5)%6, giving 4, 5 and 0, every 6 pixels.
        for (int y = 2; y < 16; y += 5) {
            t.hline(0, 15, y, cave[0]);
            t.hline(0, 15, y + 1, cave[2]);
            // The crack runs from y+1 to y+4 but is clamped to row 15, so the last course at y=12
            // stops at 15 rather than 16.
            for (int x = (y * 5) % 6; x < 16; x += 6) t.vline(x, y + 1, std::min(15, y + 4), cave[0]);
        }
        // The top row gets the lightest step of the ramp after the seams are drawn.
        t.hline(0, 15, 0, cave[3]);
    };
    std::vector<TileDef> v = {
        // ---- ruins ----
        {R_TOP, false, [](Tile& t) { top(t, ruinDark[0], ruinDark[1], 1); }},
        {R_FACE, false, [](Tile& t) { face(t, ruin, 8); }},
        {R_FACE_TORCH, false,
         [](Tile& t) {
             face(t, ruin, 8);
             // A bronze bracket with a cup rim on row 8, and the flame centred above it.
             t.fill(7, 8, 2, 5, bronze[1]);
             t.hline(5, 10, 8, bronze[3]);
             flame(t, 8, 5, rgb(250, 150, 50), rgb(255, 240, 150));
         }},
        {R_FACE_RELIEF, false,
         [](Tile& t) {
             face(t, ruin, 8);
             // A recessed panel with a ring, a bar and a stem carved into it.
             t.fill(3, 2, 10, 11, ruin[1]);
             t.ellipse(8, 6, 3, 3, ruin[3]);
             t.ellipse(8, 6, 1.5, 1.5, ruin[0]);
             t.hline(4, 11, 11, ruin[3]);
             t.vline(8, 9, 12, ruin[3]);
         }},
        {R_FACE_PANEL, false,
         [](Tile& t) {
             face(t, ruin, 8);
             // A bronze panel with two coloured lights and a glowing bar.
             t.fill(2, 2, 12, 10, bronze[1]);
             t.frame(2, 2, 12, 10, bronze[3]);
             t.fill(4, 4, 3, 2, rgb(120, 240, 220)), t.fill(9, 4, 3, 2, rgb(250, 90, 80));
             t.hline(4, 11, 8, rgb(120, 240, 220));
         }},
        {R_MOSAIC, true,
         [](Tile& t) {
             floorTiles(t, ruin, 8);
             // A 4x4 inlay centred where the 8-pixel grid lines cross, with two gold dots on its
             // diagonal and two red corner dots.
             t.fill(6, 6, 4, 4, rgb(70, 120, 150));
             t.set(7, 7, rgb(240, 220, 120)), t.set(8, 8, rgb(240, 220, 120));
             t.set(1, 1, rgb(170, 70, 60)), t.set(14, 14, rgb(170, 70, 60));
         }},
        {R_CRACKED, true,
         [ruinFloor](Tile& t) {
             ruinFloor(t);
             // Three cracks spread from the point (7, 8).
             t.line(2, 3, 7, 8, ruin[0]), t.line(7, 8, 6, 14, ruin[0]), t.line(7, 8, 13, 10, ruin[0]);
         }},
        {R_MOSS, true,
         [ruinFloor](Tile& t) {
             ruinFloor(t);
             t.ellipse(5, 10, 4, 3, moss[2]);
             t.ellipse(11, 4, 3, 2, moss[1]);
             t.set(4, 9, moss[4]);
         }},
        {R_GRATE, true,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, bronze[1]);
             // Bars at columns 1, 4, 7, 10 and 13, each with a dark gap just right of it; the
             // frame is drawn last, over the bar ends.
             for (int x = 1; x < 16; x += 3) t.vline(x, 1, 14, bronze[3]), t.vline(x + 1, 1, 14, rgb(30, 24, 20));
             t.frame(0, 0, 16, 16, bronze[0]);
         }},
        {R_CORRIDOR, true,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, ruin[1]);
             t.hline(0, 15, 0, ruin[0]);
             t.hline(0, 15, 8, ruin[0]);
             // Joints at column 4 in the upper slab row and column 12 in the lower, so the two
             // rows are staggered.
             t.vline(4, 0, 7, ruin[0]), t.vline(12, 8, 15, ruin[0]);
             t.hline(1, 14, 1, ruin[2]);
         }},
        {R_STATUE, false,
         [ruinFloor](Tile& t) {
             Mask m(16, 16);
             // Base block, body, head and two arms, combined into one mask so they share one
             // outline.
             m.rect(3, 12, 10, 4);
             m.rect(5, 5, 6, 7);
             m.ellipse(8, 3.5, 2.5, 2.5);
             m.rect(3, 6, 2, 4);
             m.rect(11, 6, 2, 4);
             // The grey ramp is built from a fixed colour on each call.
             standing(t, ruinFloor, m, ramp(rgb(150, 150, 140)));
         }},
        {R_BROKEN_PILLAR, false,
         [ruinFloor](Tile& t) {
             Mask m(16, 16);
             m.polygon({{4, 15}, {4, 6}, {7, 4}, {9, 7}, {12, 5}, {12, 15}});
             standing(t, ruinFloor, m, ruin);
             // The rubble is drawn after the pillar so it sits on top of its outline.
             t.ellipse(3, 14, 2, 1.5, ruin[1]);
         }},
        {R_BRAZIER, false,
         [ruinFloor](Tile& t) {
             Mask m(16, 16);
             // A bowl from row 7 to 11 on a stem two pixels wide down to row 15.
             m.polygon({{3, 7}, {13, 7}, {11, 11}, {9, 11}, {9, 15}, {7, 15}, {7, 11}, {5, 11}});
             standing(t, ruinFloor, m, bronze);
             flame(t, 8, 4, rgb(250, 130, 40), rgb(255, 230, 140));
         }},
        // ---- ice castle ----
        {I_TOP, false, [](Tile& t) { top(t, iceDeep[0], iceDeep[1], 2); }},
        {I_FACE, false, [](Tile& t) { face(t, ice, 8); }},
        {I_FACE_ICICLES, false,
         [](Tile& t) {
             face(t, ice, 8);
             // Icicles at columns 1, 5, 9 and 13 hang from the top row; the tip row 6 + x % 5
             // varies their length: 7, 6, 10 and 9.
             for (int x = 1; x < 16; x += 4) t.polygon({{x - 1.0, 0}, {x + 2.0, 0}, {x + 0.5, 6.0 + x % 5}}, ice[4]);
         }},
        {I_FACE_BANNER, false,
         [](Tile& t) {
             face(t, ice, 8);
             // The banner hangs from the top edge and ends in a point at row 15; its left edge
             // gets the lighter step.
             t.fill(4, 0, 8, 12, royal[2]);
             t.polygon({{4, 12}, {8, 15}, {12, 12}}, royal[2]);
             t.vline(4, 0, 12, royal[3]);
             t.fill(7, 4, 2, 4, rgb(240, 240, 255));
             t.hline(6, 9, 5, rgb(240, 240, 255));
         }},
        {I_FACE_TORCH, false,
         [](Tile& t) {
             face(t, ice, 8);
             t.fill(7, 8, 2, 5, iceDeep[1]);
             flame(t, 8, 5, rgb(90, 170, 255), rgb(220, 250, 255));
         }},
        {I_POLISHED, true,
         [](Tile& t) {
             floorTiles(t, ice, 8);
             // A single glint line across the tile grid.
             t.line(2, 13, 5, 10, WHITE);
         }},
        {I_CRACKED, true,
         [iceFloor](Tile& t) {
             iceFloor(t);
             t.line(3, 2, 8, 8, iceDeep[1]), t.line(8, 8, 14, 6, iceDeep[1]), t.line(8, 8, 6, 14, iceDeep[1]);
         }},
        {I_CARPET, true,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, royal[2]);
             // Gold borders on columns 1 and 14 run the full height so carpet tiles join top to
             // bottom.
             t.vline(1, 0, 15, rgb(220, 210, 140)), t.vline(14, 0, 15, rgb(220, 210, 140));
             t.set(8, 4, royal[4]), t.set(7, 11, royal[4]);
         }},
        {I_FROST, true,
         [iceFloor](Tile& t) {
             iceFloor(t);
             // Six sparkles at x = 2 + 2i and y = 3 + (5i) % 11: (2,3), (4,8), (6,13), (8,7),
             // (10,12) and (12,6).
             for (int i = 0; i < 6; ++i) t.set(2 + i * 2, 3 + (i * 5) % 11, WHITE);
             t.ellipse(10, 11, 3, 2, rgb(236, 244, 252));
         }},
        {I_STATUE, false,
         [iceFloor](Tile& t) {
             Mask m(16, 16);
             m.rect(3, 12, 10, 4);
             m.polygon({{5, 12}, {6, 4}, {10, 4}, {11, 12}});
             m.ellipse(8, 3, 2.5, 2.5);
             m.polygon({{10, 5}, {14, 1}, {14, 3}, {11, 7}});
             standing(t, iceFloor, m, ice);
         }},
        {I_CRYSTAL, false,
         [iceFloor](Tile& t) {
             Mask m(16, 16);
             m.polygon({{3, 15}, {5, 5}, {7, 9}, {9, 1}, {11, 8}, {13, 4}, {13, 15}});
             standing(t, iceFloor, m, ramp(rgb(120, 220, 250)));
         }},
        // ---- heart of the mist ----
        {M_TOP, false, [](Tile& t) { top(t, mist[0], mist[1], 3); }},
        {M_FACE, false,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, mist[1]);
             for (int y = 0; y < 16; y += 4)
                 for (int x = (y / 4 % 2) * 3; x < 16; x += 6) t.hline(x, x + 3, y + 1, mist[2]);
             t.hline(0, 15, 15, mist[0]);
         }},
        {M_FACE_GLOW, false,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, mist[1]);
             // A bright crack from the top edge down to the bottom, with a shorter branch on the
             // right.
             t.line(3, 0, 7, 6, vein[3]), t.line(7, 6, 5, 11, vein[3]), t.line(5, 11, 10, 15, vein[2]);
             t.line(12, 2, 10, 8, vein[2]);
             t.hline(0, 15, 15, mist[0]);
         }},
        {M_ROOTS, false,
         [mistFloor](Tile& t) {
             mistFloor(t);
             const uint32_t root = rgb(34, 20, 36), lit = rgb(80, 50, 80);
             // Three roots slanting from the bottom edge up and right, each two dark lines wide
             // with a lighter line on its left.
             for (int k = 0; k < 3; ++k) {
                 t.line(2 + k * 5, 15, 5 + k * 4, 0, root);
                 t.line(3 + k * 5, 15, 6 + k * 4, 0, root);
                 t.line(1 + k * 5, 15, 4 + k * 4, 0, lit);
             }
         }},
        {M_STONE, true, mistFloor},
        {M_VEINS, true,
         [mistFloor](Tile& t) {
             mistFloor(t);
             t.line(0, 9, 6, 7, vein[2]), t.line(6, 7, 10, 11, vein[2]), t.line(10, 11, 15, 9, vein[1]);
             t.set(6, 7, vein[4]);
         }},
        {M_BONES, true,
         [mistFloor](Tile& t) {
             mistFloor(t);
             t.line(3, 11, 11, 7, rgb(220, 214, 200));
             t.ellipse(3, 11, 1.5, 1.5, rgb(220, 214, 200)), t.ellipse(11, 7, 1.5, 1.5, rgb(220, 214, 200));
             t.ellipse(11, 12, 2.5, 2, rgb(230, 224, 210));
             t.set(10, 12, rgb(40, 30, 40)), t.set(12, 12, rgb(40, 30, 40));
         }},
        {M_MOSS, true,
         [mistFloor](Tile& t) {
             mistFloor(t);
             t.ellipse(6, 6, 4, 3, rgb(80, 110, 96));
             t.ellipse(11, 11, 3, 2, rgb(70, 100, 90));
             t.set(5, 5, rgb(170, 220, 190));
         }},
        {M_LANTERN, false,
         [mistFloor](Tile& t) {
             mistFloor(t);
             t.fill(7, 6, 2, 10, rgb(40, 30, 44));
             t.fill(5, 1, 6, 6, rgb(60, 40, 60));
             t.fill(6, 2, 4, 4, rgb(250, 170, 220));
             t.set(7, 3, WHITE);
         }},
        {M_PATH, true,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, mist[2]);
             // Stepping stones at (3,4), (8,11) and (13,4).
             for (int i = 0; i < 3; ++i) t.ellipse(3 + i * 5, 4 + (i % 2) * 7, 3, 2, mistStone[3]);
         }},
        // ---- caves ----
        {C_STALAGMITE, false,
         [caveFloor](Tile& t) {
             Mask m(16, 16);
             // Painted through standing so it gets the mask outline and shading over the floor.
             m.polygon({{3, 15}, {7, 1}, {9, 6}, {13, 15}});
             standing(t, caveFloor, m, ramp(rgb(140, 120, 104)));
         }},
        {C_BONES, true,
         [caveFloor](Tile& t) {
             caveFloor(t);
             t.line(2, 12, 10, 8, rgb(226, 220, 200));
             t.ellipse(2, 12, 1.5, 1.5, rgb(226, 220, 200)), t.ellipse(10, 8, 1.5, 1.5, rgb(226, 220, 200));
             t.ellipse(12, 4, 2.5, 2, rgb(236, 230, 214));
             t.set(11, 4, rgb(40, 30, 30)), t.set(13, 4, rgb(40, 30, 30));
         }},
        {C_MUSHROOMS, true,
         [caveFloor](Tile& t) {
             caveFloor(t);
             // Mushrooms at (3,7), (8,12) and (13,7); the stem is drawn first so the cap covers
             // its top, and the middle one gets its own cap colour.
             for (int k = 0; k < 3; ++k) {
                 const int x = 3 + k * 5, y = 7 + (k % 2) * 5;
                 t.vline(x, y, y + 3, rgb(220, 220, 200));
                 t.ellipse(x, y, 2.5, 1.5, k == 1 ? rgb(120, 220, 200) : rgb(90, 180, 220));
             }
         }},
        {C_FACE_CRACK, false,
         [caveFace](Tile& t) {
             caveFace(t);
             t.line(8, 0, 6, 6, rgb(20, 14, 16)), t.line(6, 6, 9, 11, rgb(20, 14, 16)), t.line(9, 11, 7, 15, rgb(20, 14, 16));
         }},
        {C_SHELLS, true,
         [caveFloor](Tile& t) {
             caveFloor(t);
             t.ellipse(4, 5, 2.5, 2, rgb(240, 210, 200));
             t.line(4, 3, 4, 7, rgb(200, 150, 140));
             t.ellipse(11, 11, 2, 1.5, rgb(230, 230, 240));
             t.ellipse(12, 4, 1.5, 1, rgb(250, 180, 170));
         }},
        {C_FACE_DRIP, false,
         [caveFace](Tile& t) {
             caveFace(t);
             t.vline(5, 0, 12, rgb(120, 190, 230)), t.vline(6, 0, 12, rgb(70, 140, 190));
             t.vline(11, 3, 9, rgb(120, 190, 230));
             t.ellipse(6, 14, 3, 1.5, rgb(70, 140, 190));
         }},
        {C_CRATE, false,
         [caveFloor](Tile& t) {
             caveFloor(t);
             // Drawn straight onto the floor with fills and lines, without a mask.
             t.fill(2, 3, 12, 12, wood[2]);
             t.frame(2, 3, 12, 12, wood[0]);
             t.line(2, 3, 13, 14, wood[1]);
             t.hline(3, 12, 4, wood[3]);
         }},
        {C_BARREL, false,
         [caveFloor](Tile& t) {
             caveFloor(t);
             Mask m(16, 16);
             m.ellipse(8, 9, 5, 6);
             // The floor is painted above, so standing gets an empty ground and the floor stays;
             // the hoops go on after shading.
             standing(t, [](Tile&) {}, m, wood);
             t.hline(3, 12, 6, rgb(90, 90, 100)), t.hline(3, 12, 12, rgb(90, 90, 100));
         }},
        {C_TABLE, false,
         [caveFloor](Tile& t) {
             caveFloor(t);
             t.fill(1, 5, 14, 6, wood[3]);
             t.hline(1, 14, 5, wood[4]);
             t.fill(2, 11, 2, 4, wood[0]), t.fill(12, 11, 2, 4, wood[0]);
             t.fill(4, 6, 3, 2, WHITE), t.fill(9, 7, 3, 2, rgb(230, 200, 80));
         }},
        {C_BEDROLL, true,
         [caveFloor](Tile& t) {
             caveFloor(t);
             t.fill(2, 3, 12, 10, rgb(140, 60, 50));
             t.fill(2, 3, 12, 3, rgb(200, 190, 170));
             t.frame(2, 3, 12, 10, rgb(80, 40, 30));
         }},
        {C_CAMPFIRE, false,
         [caveFloor](Tile& t) {
             caveFloor(t);
             t.ellipse(8, 12, 6, 2.5, rgb(90, 80, 80));
             t.line(3, 13, 13, 9, wood[0]), t.line(3, 9, 13, 13, wood[1]);
             Mask m(16, 16);
             m.polygon({{8, 1}, {12, 8}, {11, 12}, {5, 12}, {4, 8}});
             // The flame mask is shaded without an outline; the bright core is added after.
             shade(t, m, 0, 0, ramp(rgb(240, 120, 40)), 2, 4);
             t.ellipse(8, 10, 1.5, 2, rgb(255, 240, 150));
         }},
        {C_MOSS, true,
         [caveFloor](Tile& t) {
             caveFloor(t);
             t.ellipse(5, 5, 4, 3, rgb(80, 120, 70));
             t.ellipse(11, 11, 4, 3, rgb(70, 110, 64));
             t.set(4, 4, rgb(130, 170, 110));
         }},
        {C_FACE_ROOTS, false,
         [caveFace](Tile& t) {
             caveFace(t);
             t.line(3, 0, 5, 9, rgb(60, 40, 30)), t.line(5, 9, 4, 14, rgb(60, 40, 30));
             t.line(11, 0, 10, 6, rgb(60, 40, 30)), t.line(10, 6, 12, 11, rgb(60, 40, 30));
         }},
        {C_WET, true,
         [caveFloor](Tile& t) {
             caveFloor(t);
             t.ellipse(6, 8, 5, 3, rgb(80, 110, 130));
             t.hline(4, 7, 7, rgb(150, 190, 210));
         }},
    };
    // Ids come from art_layout.h; the second field is true for floors and corridors and false for
    // wall faces, tops and standing objects.
    return v;
}

}  // namespace art::tiles
