// SPDX-License-Identifier: GPL-3.0-or-later
// The town's tile set (ids T_* in art_layout.h): streets, walls, rooms and roofs.
#include "tools/assetgen/art_layout.h"
#include "tools/assetgen/art_scenery.h"
#include "tools/assetgen/art_tiles.h"

namespace art::tiles {

namespace {

// Streets and squares: grass, paving, steps, bridges, water, fences, trees and the things
// that stand about (well, signpost, barrels, stalls).
std::vector<TileDef> streetTiles() {
    using namespace layout;
    // Plain grass variant 0, captured by value wherever a tile needs a grass ground.
    auto G = [](Tile& t) { grass(t, 0); };
    return {
        {T_GRASS, true, G},
        {T_GRASS_B, true, [](Tile& t) { grass(t, 1); }},
        {T_FLOWERS, true,
         [](Tile& t) {
             grass(t, 2);
             // Flowers at (2,3), (7,10) and (12,3), each a four-pixel cross with a pale centre;
             // the middle one is yellow, the others pink.
             for (int k = 0; k < 3; ++k) {
                 const int x = 2 + k * 5, y = 3 + (k % 2) * 7;
                 const uint32_t c = k == 1 ? rgb(250, 240, 120) : rgb(240, 120, 150);
                 t.set(x, y - 1, c), t.set(x - 1, y, c), t.set(x + 1, y, c), t.set(x, y + 1, c),
                     t.set(x, y, rgb(255, 250, 230));
             }
         }},
        {T_PAVING, true, [](Tile& t) { paving(t, 0); }},
        {T_PAVING_B, true,
         [](Tile& t) {
             paving(t, 1);
             t.line(3, 3, 6, 6, kStone[0]);
         }},
        {T_DIRT, true, [](Tile& t) { dirt(t, kDirt); }},
        {T_STEPS, true,
         [](Tile& t) {
             // Four steps of four rows, each with step 4 on its top row and step 0 on its bottom
             // row.
             for (int y = 0; y < 16; y += 4) {
                 t.fill(0, y, 16, 4, kStone[2]);
                 t.hline(0, 15, y, kStone[4]);
                 t.hline(0, 15, y + 3, kStone[0]);
             }
         }},
        {T_BRIDGE_H, true,
         [](Tile& t) {
             bridge(t, false);
             // Rails along rows 2 and 13, the upper one lit and the lower one dark, over the ends
             // of the vertical boards bridge draws.
             t.hline(0, 15, 2, kWood[4]), t.hline(0, 15, 13, kWood[0]);
         }},
        {T_BRIDGE_V, true,
         [](Tile& t) {
             bridge(t, true);
             // Rails down columns 2 and 13 over the ends of the horizontal boards.
             t.vline(2, 0, 15, kWood[4]), t.vline(13, 0, 15, kWood[0]);
         }},
        {T_WATER, false, [](Tile& t) { water(t, false); }},
        {T_WATER_BANK, false, [](Tile& t) { water(t, true); }},
        {T_FENCE, false,
         [G](Tile& t) {
             G(t);
             // Posts at columns 2 and 12, three pixels wide, with a lit left edge and a dark right
             // edge.
             for (int x : {2, 12}) {
                 t.fill(x, 4, 3, 11, kWood[2]);
                 t.vline(x, 4, 14, kWood[3]);
                 t.vline(x + 2, 4, 14, kWood[0]);
             }
             // The rails are painted after the posts, so they pass in front of them.
             t.fill(0, 6, 16, 2, kWood[3]);
             t.fill(0, 11, 16, 2, kWood[1]);
         }},
        {T_HEDGE, false,
         [G](Tile& t) {
             Mask m(16, 16);
             // Two rounded lumps joined by a rectangle filling rows 8 to 14, so the hedge reaches
             // the bottom edge and joins hedge tiles on either side.
             m.ellipse(4, 8, 5, 6), m.ellipse(12, 8, 5, 6), m.rect(0, 8, 16, 7);
             objectOn(t, G, m, ramp(rgb(50, 120, 56)), 3);
         }},
        {T_TREE_TOP, false, [G](Tile& t) { treeTop(t, kLeaf, G); }},
        {T_TREE_TRUNK, false, [G](Tile& t) { treeTrunk(t, kLeaf, G); }},
        {T_WELL, false,
         [G](Tile& t) {
             G(t);
             Mask m(16, 16);
             m.ellipse(8, 9, 7, 6);
             outline(t, m, 0, 0, kStone.outline());
             shade(t, m, 0, 0, kStone, 3, 4);
             // Dark water inside the stone ring, then two posts and a crossbeam drawn over it.
             t.ellipse(8, 8, 4, 3, rgb(20, 30, 50));
             t.fill(1, 1, 2, 9, kWood[1]), t.fill(13, 1, 2, 9, kWood[1]),
                 t.fill(1, 1, 14, 2, kWood[2]);
         }},
        {T_SIGNPOST, false,
         [G](Tile& t) {
             G(t);
             // The post is drawn before the board; the board mask ends at row 8 and overlaps the
             // post's top.
             t.fill(7, 8, 2, 7, kWood[1]);
             Mask m(16, 16);
             m.rect(2, 2, 12, 7);
             // An empty ground keeps the grass and post already drawn under the board.
             objectOn(
                 t, [](Tile&) {}, m, kWood, 2);
             t.hline(4, 11, 4, kWood[0]), t.hline(4, 9, 6, kWood[0]);
         }},
        {T_BARREL, false,
         [](Tile& t) {
             paving(t, 0);
             Mask m(16, 16);
             m.ellipse(8, 9, 6, 7);
             // The paving comes first, so objectOn gets an empty ground that leaves it in place.
             objectOn(
                 t, [](Tile&) {}, m, kWood, 3);
             // Hoop lines drawn over the shaded barrel.
             t.hline(3, 12, 5, kStone[1]), t.hline(3, 12, 12, kStone[1]);
         }},
        {T_CRATE, false,
         [](Tile& t) {
             paving(t, 0);
             Mask m(16, 16);
             m.rect(2, 3, 12, 12);
             objectOn(
                 t, [](Tile&) {}, m, kWood, 2);
             // A diagonal brace and an inner frame drawn over the shaded crate.
             t.line(3, 4, 12, 13, kWood[1]);
             t.frame(3, 4, 10, 10, kWood[1]);
         }},
        {T_LAMPPOST, false,
         [](Tile& t) {
             paving(t, 0);
             t.fill(7, 5, 2, 10, rgb(50, 50, 60));
             // A dark lamp head on a post, with a lit pane inside it.
             t.fill(5, 1, 6, 5, rgb(50, 50, 60));
             t.fill(6, 2, 4, 3, rgb(255, 220, 120));
         }},
        {T_BENCH, false,
         [G](Tile& t) {
             G(t);
             // The seat is lighter than its front rail, with two legs below.
             t.fill(1, 6, 14, 3, kWood[3]);
             t.fill(1, 9, 14, 2, kWood[1]);
             t.fill(2, 11, 2, 4, kWood[0]), t.fill(12, 11, 2, 4, kWood[0]);
         }},
        {T_FLOWERBED, false,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, kStone[1]);
             t.fill(1, 1, 14, 14, rgb(90, 60, 40));
             for (int k = 0; k < 4; ++k) {
                 // Plants at (3,3), (10,3), (3,10) and (10,10): leaves in a 3x3 block from y+2 and
                 // a bloom at (x+1, y+1), pink for odd k and yellow for even k.
                 const int x = 3 + (k % 2) * 7, y = 3 + (k / 2) * 7;
                 t.fill(x, y + 2, 3, 3, kGrass[1]);
                 t.set(x + 1, y + 1, k % 2 ? rgb(250, 120, 140) : rgb(250, 230, 110));
             }
         }},
        {T_STALL, false,
         [](Tile& t) {
             paving(t, 0);
             // Awning stripes four pixels apart, red then cream, two columns each, on rows 0 to 6.
             for (int x = 0; x < 16; x += 4)
                 t.fill(x, 0, 2, 7, rgb(200, 60, 60)), t.fill(x + 2, 0, 2, 7, rgb(240, 236, 220));
             t.hline(0, 15, 7, rgb(90, 40, 40));
             t.fill(1, 9, 14, 6, kWood[2]);
             // Goods on the counter.
             t.ellipse(5, 10, 2, 1.5, rgb(230, 80, 60)),
                 t.ellipse(10, 10, 2, 1.5, rgb(240, 200, 70));
         }},
    };
}

// House walls, windows and doors, stone walls and the town's rampart and gate.
std::vector<TileDef> wallTiles() {
    using namespace layout;
    return {
        {T_WALL_L, false,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, kPlaster[2]);
             // A timber post on the left three columns, mirrored in T_WALL_R; every plaster wall
             // keeps the kPlaster[0] line on row 15.
             t.fill(0, 0, 3, 16, kWood[1]);
             t.vline(0, 0, 15, kWood[0]);
             t.hline(0, 15, 15, kPlaster[0]);
         }},
        {T_WALL_M, false,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, kPlaster[2]);
             // A horizontal beam on row 7 and one speck of shading.
             t.hline(0, 15, 7, kWood[1]);
             t.hline(0, 15, 15, kPlaster[0]);
             t.set(5, 3, kPlaster[1]);
         }},
        {T_WALL_R, false,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, kPlaster[2]);
             t.fill(13, 0, 3, 16, kWood[1]);
             t.vline(15, 0, 15, kWood[0]);
             t.hline(0, 15, 15, kPlaster[0]);
         }},
        {T_WALL_WINDOW, false,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, kPlaster[2]);
             // Dark frame, glass, a bright corner pane, mullions on column 8 and row 7, then a
             // sill under the frame.
             t.fill(3, 2, 10, 10, kWood[0]);
             t.fill(4, 3, 8, 8, rgb(150, 196, 232));
             t.fill(4, 3, 3, 3, rgb(220, 240, 255));
             t.vline(8, 3, 10, kWood[1]), t.hline(4, 11, 7, kWood[1]);
             t.fill(2, 12, 12, 2, kWood[2]);
         }},
        {T_DOOR, true,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, kPlaster[2]);
             t.fill(2, 1, 12, 15, kWood[0]);
             t.fill(3, 2, 10, 14, kWood[2]);
             // Boards on columns 5, 8 and 11, and a brass handle.
             for (int x = 5; x < 13; x += 3) t.vline(x, 2, 15, kWood[1]);
             t.fill(10, 8, 2, 2, rgb(230, 200, 90));
         }},
        {T_STONEWALL, false, [](Tile& t) { bricks(t, 0, 0, 16, 16, kStone, 8, 4); }},
        {T_STONEWALL_WINDOW, false,
         [](Tile& t) {
             bricks(t, 0, 0, 16, 16, kStone, 8, 4);
             // A dark arched opening with a lit pane inside it.
             t.fill(5, 2, 6, 10, rgb(30, 30, 50));
             t.ellipse(8, 3, 3, 2, rgb(30, 30, 50));
             t.fill(6, 4, 4, 7, rgb(250, 210, 120));
         }},
        {T_SHOP_SIGN, false,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, kPlaster[2]);
             // A bar on row 2 holds a framed board with a gold disc.
             t.hline(2, 13, 2, rgb(60, 60, 70));
             t.fill(3, 4, 10, 8, kWood[2]);
             t.frame(3, 4, 10, 8, kWood[0]);
             t.ellipse(8, 8, 2.5, 2.5, rgb(230, 190, 70));
         }},
        {T_RAMPART, false,
         [](Tile& t) { bricks(t, 0, 0, 16, 16, ramp(rgb(140, 132, 124)), 16, 5); }},
        {T_RAMPART_TOP, false,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, KEY);
             // Bricks on the lower ten rows and grass on the top six, then two blocks over the
             // grass at columns 2 to 6 and 10 to 14.
             bricks(t, 0, 6, 16, 10, ramp(rgb(140, 132, 124)), 16, 5);
             t.fill(0, 0, 16, 6, kGrass[2]);
             t.fill(2, 2, 5, 4, ramp(rgb(140, 132, 124))[3]);
             t.fill(10, 2, 5, 4, ramp(rgb(140, 132, 124))[3]);
         }},
        {T_GATE, true,
         [](Tile& t) {
             bricks(t, 0, 0, 16, 16, ramp(rgb(140, 132, 124)), 16, 5);
             // The arch is a rectangle plus an ellipse rounding its top, with bars at columns 3,
             // 6, 9 and 12.
             t.fill(2, 3, 12, 13, rgb(30, 24, 30));
             t.ellipse(8, 4, 6, 3, rgb(30, 24, 30));
             for (int x = 3; x < 14; x += 3) t.vline(x, 3, 15, rgb(80, 80, 90));
         }},
        {T_WALL_LANTERN, false,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, kPlaster[2]);
             t.hline(0, 15, 15, kPlaster[0]);
             // A lit pane inside a dark frame one pixel larger all round.
             t.fill(6, 4, 4, 6, rgb(255, 214, 110));
             t.frame(5, 3, 6, 8, rgb(50, 40, 40));
         }},
    };
}

// Rooms: wooden floors, rugs, inner walls, beds, desks, shelves, stairs, counters.
std::vector<TileDef> roomTiles() {
    using namespace layout;
    // Wooden plank floor used as the ground by most room tiles; captured by value where needed.
    auto I = [](Tile& t) { planks(t, 0, 0, 16, 16, kWood, 4); };
    return {
        {T_FLOOR_WOOD, true, I},
        {T_RUG, true,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, rgb(150, 50, 60));
             t.frame(1, 1, 14, 14, rgb(230, 190, 90));
             t.frame(3, 3, 10, 10, rgb(110, 30, 46));
             t.fill(6, 6, 4, 4, rgb(230, 190, 90));
         }},
        {T_INWALL, false,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, kInWall[2]);
             // Vertical boards every 4 columns down to row 11, above a skirting from row 12.
             for (int x = 0; x < 16; x += 4) t.vline(x, 0, 11, kInWall[1]);
             t.fill(0, 12, 16, 4, kWood[1]);
             t.hline(0, 15, 12, kWood[3]);
         }},
        {T_INWALL_WINDOW, false,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, kInWall[2]);
             t.fill(0, 12, 16, 4, kWood[1]);
             t.fill(3, 1, 10, 10, kWood[0]);
             // A dark-framed window with a light strip down column 8.
             t.fill(4, 2, 8, 8, rgb(130, 30, 50));
             t.vline(8, 2, 9, rgb(250, 220, 150));
         }},
        {T_BED_TOP, false,
         [I](Tile& t) {
             I(t);
             // A bed frame holding a pillow and the folded edge of the blanket; T_BED_BOTTOM
             // carries the blanket on down.
             t.fill(1, 0, 14, 16, kWood[1]);
             t.fill(2, 2, 12, 14, rgb(230, 226, 236));
             t.fill(4, 3, 8, 5, rgb(250, 250, 255));
             t.fill(2, 10, 12, 6, rgb(80, 96, 150));
             t.hline(2, 13, 10, rgb(130, 146, 196));
         }},
        {T_BED_BOTTOM, false,
         [I](Tile& t) {
             I(t);
             // The blanket continues from the top piece and ends in a footboard on rows 12 and 13.
             t.fill(1, 0, 14, 14, kWood[1]);
             t.fill(2, 0, 12, 12, rgb(80, 96, 150));
             t.hline(2, 13, 11, rgb(50, 60, 110));
             t.fill(1, 12, 14, 2, kWood[0]);
         }},
        {T_DESK, false,
         [I](Tile& t) {
             I(t);
             // Desk top on rows 3 to 11 with legs below, a sheet of paper and a candle whose flame
             // is on row 0.
             t.fill(0, 3, 16, 9, kWood[3]);
             t.hline(0, 15, 11, kWood[0]);
             t.fill(1, 12, 2, 4, kWood[0]), t.fill(13, 12, 2, 4, kWood[0]);
             t.fill(3, 4, 5, 4, rgb(236, 230, 210));
             t.fill(10, 1, 2, 5, rgb(236, 230, 210));
             t.set(10, 0, rgb(255, 200, 80));
         }},
        {T_CHAIR, false,
         [I](Tile& t) {
             I(t);
             t.fill(4, 2, 8, 4, kWood[2]);
             t.fill(4, 7, 8, 4, kWood[3]);
             t.fill(4, 11, 2, 4, kWood[0]), t.fill(10, 11, 2, 4, kWood[0]);
         }},
        {T_BOOKSHELF, false,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, kWood[1]);
             const uint32_t b[4] = {rgb(170, 50, 50), rgb(60, 100, 160), rgb(70, 130, 70),
                                    rgb(200, 170, 80)};
             // Books two pixels wide at odd columns on two shelves starting at rows 1 and 9;
             // height is 6, or 5 when x % 3 == 0 (columns 3 and 9), and colour b[(x + s) % 4] uses
             // only b[1] and b[3] on the upper shelf and b[2] and b[0] on the lower.
             for (int s = 0; s < 2; ++s)
                 for (int x = 1; x < 15; x += 2)
                     t.fill(x, 1 + s * 8, 2, 6 - (x % 3 == 0), b[(x + s) % 4]);
             // Shelf boards under each row of books.
             t.hline(0, 15, 7, kWood[0]), t.hline(0, 15, 15, kWood[0]);
         }},
        {T_TABLE, false,
         [I](Tile& t) {
             I(t);
             Mask m(16, 16);
             m.ellipse(8, 8, 7, 6);
             outline(t, m, 0, 0, kWood.outline());
             shade(t, m, 0, 0, kWood, 3, 4);
             // A plate on the shaded round table.
             t.ellipse(8, 7, 2, 1.5, rgb(236, 236, 240));
         }},
        {T_CUPBOARD, false,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, kWood[2]);
             // Two door panels with a handle each.
             t.frame(1, 1, 7, 14, kWood[0]), t.frame(8, 1, 7, 14, kWood[0]);
             t.set(6, 8, rgb(230, 200, 90)), t.set(9, 8, rgb(230, 200, 90));
         }},
        {T_POT_PLANT, false,
         [I](Tile& t) {
             I(t);
             Mask p(16, 16);
             p.polygon({{4, 9}, {12, 9}, {11, 15}, {5, 15}});
             // The pot is outlined in a fixed colour instead of a ramp outline; the leaves, drawn
             // after, overlap its rim on row 9.
             outline(t, p, 0, 0, rgb(80, 30, 20));
             shade(t, p, 0, 0, ramp(rgb(190, 100, 60)), 2, 4);
             Mask l(16, 16);
             l.ellipse(8, 5, 5, 4), l.ellipse(5, 7, 3, 2), l.ellipse(11, 7, 3, 2);
             outline(t, l, 0, 0, kLeaf.outline());
             shade(t, l, 0, 0, kLeaf, 2, 4);
         }},
        {T_STAIRS_DOWN, true,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, rgb(20, 16, 24));
             for (int k = 0; k < 4; ++k) {
                 // Step k sits at rows 4k to 4k+2, inset k pixels each side and mixed toward the
                 // dark background by 0.22k, so at k=3 it is 16-6=10 wide and 66% dark, which
                 // makes the flight narrow and fade as it goes down.
                 t.fill(k, k * 4, 16 - 2 * k, 3, mix(kWood[3], rgb(20, 16, 24), k * 0.22));
             }
         }},
        {T_STAIRS_UP, true,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, kWood[0]);
             for (int k = 0; k < 4; ++k) {
                 // Steps are filled from the bottom: k=0 covers rows 12 to 15 in step 2 and k=3
                 // covers rows 0 to 3 mixed 75% toward step 4, each with a dark line on its lowest
                 // row.
                 t.fill(0, 12 - k * 4, 16, 4, mix(kWood[2], kWood[4], k * 0.25));
                 t.hline(0, 15, 15 - k * 4, kWood[0]);
             }
         }},
        {T_INDOOR_DOOR, true,
         [](Tile& t) {
             t.fill(0, 0, 16, 16, kInWall[2]);
             t.fill(2, 1, 12, 15, kWood[0]);
             t.fill(3, 2, 10, 14, kWood[2]);
             // Like T_DOOR but on the inner wall and without board lines.
             t.fill(10, 8, 2, 2, rgb(230, 200, 90));
         }},
        {T_COUNTER, false,
         [I](Tile& t) {
             I(t);
             // Counter front from row 2 to 13 over the floor, with a lit top edge, a dark line on
             // row 5 and a dark foot.
             t.fill(0, 2, 16, 12, kWood[2]);
             t.hline(0, 15, 2, kWood[4]);
             t.hline(0, 15, 5, kWood[1]);
             t.hline(0, 15, 13, kWood[0]);
         }},
        {T_FIREPLACE, false,
         [](Tile& t) {
             bricks(t, 0, 0, 16, 16, ramp(rgb(150, 90, 70)), 8, 4);
             // A dark hearth opening in the brick, with a fire ellipse and a brighter core.
             t.fill(3, 6, 10, 10, rgb(30, 20, 20));
             t.ellipse(8, 13, 4, 3, rgb(240, 120, 40));
             t.ellipse(8, 13, 2, 2, rgb(255, 220, 100));
         }},
        {T_BOOKPILE, false,
         [I](Tile& t) {
             I(t);
             const uint32_t b[5] = {rgb(170, 50, 50), rgb(60, 100, 160), rgb(70, 130, 70),
                                    rgb(200, 170, 80), rgb(120, 70, 150)};
             for (int k = 0; k < 5; ++k) {
                 // Books stacked upward at rows 12, 10, 8, 6 and 4, shifted one pixel right on odd
                 // k; the top row of each runs ten pixels, matching its width, mixed 40% toward
                 // white.
                 t.fill(3 + (k % 2), 12 - k * 2, 10, 2, b[k]);
                 t.hline(3 + (k % 2), 12 + (k % 2), 12 - k * 2, mix(b[k], rgb(255, 255, 255), 0.4));
             }
         }},
        {T_CLOTHES, true,
         [I](Tile& t) {
             I(t);
             // Two heaps of cloth on the floor and a lighter fold line.
             t.ellipse(6, 9, 5, 3, rgb(70, 84, 120));
             t.ellipse(11, 12, 4, 2, rgb(150, 60, 60));
             t.hline(3, 8, 8, rgb(100, 114, 150));
         }},
        {T_VOID, false, [](Tile& t) { t.fill(0, 0, 16, 16, rgb(8, 6, 12)); }},
    };
}

// Roofs: rows of tiles, ridge rows (upper) and eaves (lower), left/middle/right; and a
// chimney on a red roof.
std::vector<TileDef> roofTiles() {
    using namespace layout;
    std::vector<TileDef> v;
    auto roof = [](const Ramp& r, int side, bool eave) {
        // The closure captures r by value, so it holds its own copy of the ramp after this lambda
        // returns.
        return [r, side, eave](Tile& t) {
            t.fill(0, 0, 16, 16, r[2]);
            // Rows of roof tiles every 4 pixels, lit on top and dark below, with joints on their
            // middle two rows offset 0 or 3 on alternate rows and every 6 columns.
            for (int y = 0; y < 16; y += 4) {
                t.hline(0, 15, y, r[3]);
                t.hline(0, 15, y + 3, r[1]);
                for (int x = (y / 4 % 2) * 3; x < 16; x += 6) t.vline(x, y + 1, y + 2, r[1]);
            }
            // side 0 darkens and outlines the left edge, side 2 the right, and side 1 leaves both
            // edges open; eave darkens the bottom three rows and outlines row 15.
            if (side == 0) t.fill(0, 0, 2, 16, r[0]), t.vline(0, 0, 15, r.outline());
            if (side == 2) t.fill(14, 0, 2, 16, r[0]), t.vline(15, 0, 15, r.outline());
            if (eave) t.fill(0, 13, 16, 3, r[0]), t.hline(0, 15, 15, r.outline());
        };
    };
    // k picks left, middle or right both as the side and as an offset from each *_L id, so these
    // ids need the middle and right ids directly after the left one.
    for (int k = 0; k < 3; ++k) {
        v.push_back({T_ROOF_RED_L + k, false, roof(kRoofRed, k, false)});
        v.push_back({T_EAVE_RED_L + k, false, roof(kRoofRed, k, true)});
        v.push_back({T_ROOF_BLUE_L + k, false, roof(kRoofBlue, k, false)});
        v.push_back({T_EAVE_BLUE_L + k, false, roof(kRoofBlue, k, true)});
    }
    v.push_back({T_CHIMNEY, false, [roof](Tile& t) {
                     // A middle red roof with a brick stack on columns 4 to 11 down to row 11 and
                     // a dark cap on its top two rows.
                     roof(kRoofRed, 1, false)(t);
                     bricks(t, 4, 0, 8, 12, ramp(rgb(150, 90, 70)), 4, 3);
                     t.fill(3, 0, 10, 2, rgb(60, 50, 50));
                 }});
    return v;
}

}  // namespace

std::vector<TileDef> townTiles() {
    // Streets come first, then walls, rooms and roofs in that order.
    std::vector<TileDef> v = streetTiles();
    for (std::vector<TileDef> part : {wallTiles(), roomTiles(), roofTiles()})
        v.insert(v.end(), part.begin(), part.end());
    return v;
}

}  // namespace art::tiles
