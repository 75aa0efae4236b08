// new_map_ex.enc: 16 x 16 map tiles, 20 per row. Random-floor tile sets (floor F with
// its walls in the rows above), the simple floor sets, and the town, field and cave
// sets the hand-made maps use (ids in art_layout.h).
#include <algorithm>
#include <functional>
#include <set>

#include "tools/assetgen/art_layout.h"
#include "tools/assetgen/art_scenery.h"
#include "tools/assetgen/art_sheets.h"

namespace art {

namespace {

using Tile = Canvas;  // 16 x 16

const int kShapedSets[19] = {140, 280, 420, 560, 700, 840, 980, 1120, 1260, 1400,
                             1540, 1680, 1840, 2280, 2720, 3160, 3600, 4040, 4480};

struct Theme {
    Ramp floor, wall, rim;
    uint32_t voidColor;
    int floorKind;  // 0 earth, 1 slabs, 2 mossy slabs, 3 ice, 4 dark tiles
};

Theme theme(int k) {
    switch (k % 5) {
        case 0: return {ramp(rgb(150, 118, 84)), ramp(rgb(92, 68, 54)), ramp(rgb(150, 120, 90)), rgb(16, 12, 20), 0};
        case 1: return {ramp(rgb(128, 134, 156)), ramp(rgb(66, 72, 108)), ramp(rgb(136, 146, 176)), rgb(16, 12, 20), 1};
        case 2: return {ramp(rgb(128, 138, 104)), ramp(rgb(76, 88, 70)), ramp(rgb(110, 150, 86)), rgb(16, 12, 20), 2};
        case 3: return {ramp(rgb(190, 220, 238)), ramp(rgb(96, 146, 198)), ramp(rgb(210, 236, 250)), rgb(16, 12, 20), 3};
        default: return {ramp(rgb(118, 80, 110)), ramp(rgb(70, 34, 66)), ramp(rgb(170, 70, 100)), rgb(16, 12, 20), 4};
    }
}

int themeOf(int f) {
    switch (f) {
        case layout::DUNGEON_F_EARTH: return 0;
        case layout::DUNGEON_F_STONE: return 1;
        case layout::DUNGEON_F_MOSS: return 2;
        case layout::DUNGEON_F_ICE: return 3;
        case layout::DUNGEON_F_DEMON: return 4;
        default: return f / 140;
    }
}

void tuft(Tile& t, int x, int y, uint32_t c) {
    t.set(x, y, c);
    t.set(x + 2, y, c);
    t.set(x + 1, y + 1, c);
}

void floorTile(Tile& t, const Theme& th, int variant) {
    const Ramp& r = th.floor;
    t.fill(0, 0, 16, 16, r[2]);
    switch (th.floorKind) {
        case 0:  // earth with a few pebbles
            for (int i = 0; i < 3; ++i) {
                const int x = (i * 5 + 2 + variant * 3) % 13 + 1, y = (i * 7 + 3 + variant * 5) % 13 + 1;
                t.set(x, y, r[4]);
                t.set(x + 1, y, r[3]);
                t.set(x, y + 1, r[1]);
                t.set(x + 1, y + 1, r[1]);
            }
            t.hline(0, 15, 15, r[1]);
            break;
        case 1:
        case 2:
        case 4:  // slabs 8 x 8 with a lit top-left and a dark joint
            for (int by = 0; by < 16; by += 8)
                for (int bx = (by / 8) * 4 - 4; bx < 16; bx += 8) {
                    t.hline(bx, bx + 7, by, r[3]);
                    t.vline(bx, by, by + 7, r[3]);
                    t.hline(bx, bx + 7, by + 7, r[0]);
                    t.vline(bx + 7, by, by + 7, r[1]);
                }
            if (th.floorKind == 2) {
                t.set(3, 5, rgb(90, 140, 70)), t.set(4, 6, rgb(90, 140, 70)), t.set(11, 13, rgb(90, 140, 70));
            }
            if (th.floorKind == 4) {
                t.set(4, 4, r[4]);
                t.set(12, 12, r[4]);
            }
            break;
        case 3:  // ice: smooth with a few glints
            t.line(2, 12, 6, 8, r[3]);
            t.line(9, 14, 13, 10, r[3]);
            t.set(4, 3, r[4]);
            t.set(12, 5, r[4]);
            break;
    }
    if (variant == 2) {  // crack
        t.line(3, 4, 7, 8, r[0]);
        t.line(7, 8, 6, 12, r[0]);
        t.line(7, 8, 11, 9, r[0]);
    } else if (variant == 3) {  // rubble
        t.fill(4, 9, 3, 2, th.wall[3]);
        t.fill(10, 4, 2, 2, th.wall[3]);
        t.set(5, 11, r[0]);
        t.set(11, 6, r[0]);
    }
}

// Rock seen from above: dark void with a rim along the sides that face open floor.
// Sides: N, E, S, W; notches: inner corners (NE, NW, SE, SW) where the floor pokes in.
struct Edges {
    bool n = false, e = false, s = false, w = false;
    bool ne = false, nw = false, se = false, sw = false;
};

void rockTop(Tile& t, const Theme& th, Edges ed) {
    const Ramp& r = th.rim;
    t.fill(0, 0, 16, 16, th.voidColor);
    auto band = [&](int x, int y, int w, int h) { t.fill(x, y, w, h, r[2]); };
    if (ed.n) band(0, 0, 16, 4);
    if (ed.s) band(0, 12, 16, 4);
    if (ed.w) band(0, 0, 4, 16);
    if (ed.e) band(12, 0, 4, 16);
    if (ed.nw) band(0, 0, 4, 4);
    if (ed.ne) band(12, 0, 4, 4);
    if (ed.sw) band(0, 12, 4, 4);
    if (ed.se) band(12, 12, 4, 4);
    // light outer lines (toward the floor) and dark inner lines (toward the void)
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (t.get(x, y) != r[2]) continue;
            const bool voidN = y > 0 && t.get(x, y - 1) == th.voidColor;
            const bool voidS = y < 15 && t.get(x, y + 1) == th.voidColor;
            const bool voidW = x > 0 && t.get(x - 1, y) == th.voidColor;
            const bool voidE = x < 15 && t.get(x + 1, y) == th.voidColor;
            if (voidS || voidE) t.set(x, y, r[0]);
            else if (voidN || voidW) t.set(x, y, r[3]);
        }
    if (ed.n) t.hline(0, 15, 0, r[4]);
    if (ed.w) t.vline(0, 0, 15, r[4]);
    if (ed.s) t.hline(0, 15, 15, r[1]);
    if (ed.e) t.vline(15, 0, 15, r[1]);
    if (ed.nw && !ed.n && !ed.w) t.set(0, 0, r[4]);
    // a few studs on the rim to give the stone some grain
    for (int k = 2; k < 16; k += 5) {
        if (ed.n) t.set(k, 2, r[3]);
        if (ed.s) t.set(k, 13, r[1]);
        if (ed.w) t.set(2, k, r[3]);
        if (ed.e) t.set(13, k, r[1]);
    }
}

// Wall faces below the rock's edge: `upper` is the top cell (shadowed by the ledge),
// the lower cell meets the floor.
void wallFace(Tile& t, const Theme& th, bool upper) {
    const Ramp& r = th.wall;
    switch (th.floorKind) {
        case 0: {  // rough rock face in horizontal strata
            t.fill(0, 0, 16, 16, r[2]);
            for (int y = 3; y < 16; y += 5) {
                t.hline(0, 15, y, r[0]);
                t.hline(0, 15, y + 1, r[3]);
                for (int x = (y * 3) % 7; x < 16; x += 7) t.vline(x, y + 1, std::min(15, y + 4), r[1]);
            }
            break;
        }
        case 3:  // ice wall: vertical facets
            t.fill(0, 0, 16, 16, r[2]);
            for (int x = 1; x < 16; x += 5) {
                t.vline(x, 0, 15, r[4]);
                t.vline(x + 1, 0, 15, r[3]);
                t.vline(x + 3, 0, 15, r[1]);
            }
            break;
        default:
            bricks(t, 0, 0, 16, 16, r, 8, 4);
            break;
    }
    if (upper) {
        t.hline(0, 15, 0, rgb(12, 8, 16));
        t.hline(0, 15, 1, r[0]);
    } else {
        t.hline(0, 15, 14, r[0]);
        t.hline(0, 15, 15, mix(r[0], rgb(0, 0, 0), 0.4));
    }
}

void pillar(Tile& t, const Theme& th) {
    floorTile(t, th, 0);
    Mask m(16, 16);
    m.rect(4, 1, 8, 14);
    m.rect(3, 12, 10, 3);
    m.rect(3, 0, 10, 3);
    outline(t, m, 0, 0, th.wall.outline());
    shade(t, m, 0, 0, th.wall, 3, 4);
}

void drawShapedSet(Canvas& sheet, int f) {
    const Theme th = theme(themeOf(f));
    auto at = [&](int id, const Tile& t) { sheet.blit(t, 0, 0, 16, 16, (id % 20) * 16, (id / 20) * 16); };
    auto rt = [&](int off, Edges e) {
        Tile t(16, 16);
        rockTop(t, th, e);
        at(f + off, t);
    };
    for (int v = 0; v < 4; ++v) {
        Tile t(16, 16);
        if (v == 1) pillar(t, th);
        else floorTile(t, th, v);
        at(f + v, t);
    }
    Edges e;
    e = {}; e.n = e.w = true; rt(-120, e);
    e = {}; e.n = true; rt(-119, e);
    e = {}; e.n = e.e = true; rt(-118, e);
    e = {}; e.w = true; rt(-100, e);
    e = {}; e.e = true; rt(-98, e);
    e = {}; e.s = e.w = true; rt(-80, e);
    e = {}; e.s = true; rt(-79, e);
    e = {}; e.s = e.e = true; rt(-78, e);
    e = {}; e.se = true; rt(-103, e);
    e = {}; e.sw = true; rt(-101, e);
    e = {}; e.ne = true; rt(-63, e);
    e = {}; e.nw = true; rt(-61, e);
    Tile up(16, 16), low(16, 16);
    wallFace(up, th, true);
    wallFace(low, th, false);
    at(f - 58, up);
    at(f - 38, low);
}

void drawSimpleSet(Canvas& sheet, int f) {
    const Theme th = theme(f % 20);
    auto at = [&](int id, const Tile& t) { sheet.blit(t, 0, 0, 16, 16, (id % 20) * 16, (id / 20) * 16); };
    Tile fl(16, 16), below(16, 16), above(16, 16);
    floorTile(fl, th, 0);
    Edges e;
    e.n = true;
    rockTop(below, th, e);
    wallFace(above, th, false);
    above.hline(0, 15, 0, th.rim[3]);
    above.hline(0, 15, 1, th.rim[2]);
    above.hline(0, 15, 2, th.wall[0]);
    at(f, fl);
    at(f + 160, below);
    at(f + 200, above);
}

// ---- hand-made map tiles ----

struct TileDef {
    int id;
    bool walk;
    std::function<void(Tile&)> paint;
};

const Ramp kGrass = ramp(rgb(88, 160, 72));
const Ramp kDirt = ramp(rgb(176, 140, 96));
const Ramp kStone = ramp(rgb(160, 156, 150));
const Ramp kWood = ramp(rgb(150, 100, 60));
const Ramp kWater = ramp(rgb(60, 120, 200));
const Ramp kLeaf = ramp(rgb(60, 130, 64));
const Ramp kPlaster = ramp(rgb(226, 210, 176));
const Ramp kRoofRed = ramp(rgb(180, 70, 56));
const Ramp kRoofBlue = ramp(rgb(72, 100, 160));
const Ramp kSnow = ramp(rgb(226, 234, 246));
const Ramp kIce = ramp(rgb(150, 200, 236));
const Ramp kSand = ramp(rgb(214, 190, 140));
const Ramp kRuin = ramp(rgb(176, 160, 130));
const Ramp kCave = ramp(rgb(110, 92, 80));
const Ramp kInWall = ramp(rgb(150, 130, 160));

void grass(Tile& t, int v) {
    t.fill(0, 0, 16, 16, kGrass[2]);
    const int pts[3][4] = {{2, 3, 10, 9}, {6, 11, 12, 2}, {1, 12, 9, 6}};
    tuft(t, pts[v % 3][0], pts[v % 3][1], kGrass[3]);
    tuft(t, pts[v % 3][2], pts[v % 3][3], kGrass[1]);
    t.set(pts[v % 3][2] + 5 > 15 ? 3 : pts[v % 3][2] + 5, 14, kGrass[3]);
}

void dirt(Tile& t, const Ramp& r) {
    t.fill(0, 0, 16, 16, r[2]);
    t.set(3, 4, r[1]), t.set(4, 4, r[3]), t.set(11, 9, r[1]), t.set(12, 9, r[3]), t.set(7, 13, r[1]);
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
    if (bank) {
        t.fill(0, 0, 16, 4, kGrass[2]);
        t.hline(0, 15, 4, kDirt[1]);
        t.hline(0, 15, 5, kWater[0]);
        tuft(t, 4, 1, kGrass[3]);
    }
}

void objectOn(Tile& t, std::function<void(Tile&)> ground, const Mask& m, const Ramp& r, double bevel) {
    ground(t);
    outline(t, m, 0, 0, r.outline());
    shade(t, m, 0, 0, r, bevel, 4);
}

void treeTop(Tile& t, const Ramp& leaf, std::function<void(Tile&)> ground) {
    ground(t);
    Mask m(16, 16);
    m.ellipse(8, 10, 8, 8);
    m.ellipse(8, 17, 8, 6);
    outline(t, m, 0, 0, leaf.outline());
    shade(t, m, 0, 0, leaf, 5, 4);
    t.set(5, 6, leaf[4]), t.set(6, 5, leaf[4]), t.set(10, 9, leaf[3]);
}

void treeTrunk(Tile& t, const Ramp& leaf, std::function<void(Tile&)> ground) {
    ground(t);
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
        t.fill(7, 7, 3, 7, kWood[1]);
        t.vline(7, 7, 13, kWood[3]);
    }
    if (snowy) {
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 15; ++y)
                if (m.at(x, y) && !m.at(x, y - 1)) t.set(x, y, kSnow[3]), t.set(x, y + 1, kSnow[2]);
    }
}

std::vector<TileDef> townTiles() {
    using namespace layout;
    auto G = [](Tile& t) { grass(t, 0); };
    auto I = [](Tile& t) { planks(t, 0, 0, 16, 16, kWood, 4); };
    std::vector<TileDef> v = {
        {T_GRASS, true, G},
        {T_GRASS_B, true, [](Tile& t) { grass(t, 1); }},
        {T_FLOWERS, true, [](Tile& t) {
             grass(t, 2);
             for (int k = 0; k < 3; ++k) {
                 const int x = 2 + k * 5, y = 3 + (k % 2) * 7;
                 const uint32_t c = k == 1 ? rgb(250, 240, 120) : rgb(240, 120, 150);
                 t.set(x, y - 1, c), t.set(x - 1, y, c), t.set(x + 1, y, c), t.set(x, y + 1, c), t.set(x, y, rgb(255, 250, 230));
             }
         }},
        {T_PAVING, true, [](Tile& t) { paving(t, 0); }},
        {T_PAVING_B, true, [](Tile& t) { paving(t, 1); t.line(3, 3, 6, 6, kStone[0]); }},
        {T_DIRT, true, [](Tile& t) { dirt(t, kDirt); }},
        {T_STEPS, true, [](Tile& t) {
             for (int y = 0; y < 16; y += 4) {
                 t.fill(0, y, 16, 4, kStone[2]);
                 t.hline(0, 15, y, kStone[4]);
                 t.hline(0, 15, y + 3, kStone[0]);
             }
         }},
        {T_BRIDGE_H, true, [](Tile& t) {
             water(t, false);
             for (int x = 0; x < 16; x += 4) {
                 t.fill(x, 2, 4, 12, kWood[2]);
                 t.vline(x, 2, 13, kWood[3]);
                 t.vline(x + 3, 2, 13, kWood[0]);
             }
             t.hline(0, 15, 2, kWood[4]), t.hline(0, 15, 13, kWood[0]);
         }},
        {T_BRIDGE_V, true, [](Tile& t) {
             water(t, false);
             for (int y = 0; y < 16; y += 4) {
                 t.fill(2, y, 12, 4, kWood[2]);
                 t.hline(2, 13, y, kWood[3]);
                 t.hline(2, 13, y + 3, kWood[0]);
             }
             t.vline(2, 0, 15, kWood[4]), t.vline(13, 0, 15, kWood[0]);
         }},
        {T_WATER, false, [](Tile& t) { water(t, false); }},
        {T_WATER_BANK, false, [](Tile& t) { water(t, true); }},
        {T_FENCE, false, [G](Tile& t) {
             G(t);
             for (int x : {2, 12}) {
                 t.fill(x, 4, 3, 11, kWood[2]);
                 t.vline(x, 4, 14, kWood[3]);
                 t.vline(x + 2, 4, 14, kWood[0]);
             }
             t.fill(0, 6, 16, 2, kWood[3]);
             t.fill(0, 11, 16, 2, kWood[1]);
         }},
        {T_HEDGE, false, [G](Tile& t) {
             Mask m(16, 16);
             m.ellipse(4, 8, 5, 6), m.ellipse(12, 8, 5, 6), m.rect(0, 8, 16, 7);
             objectOn(t, G, m, ramp(rgb(50, 120, 56)), 3);
         }},
        {T_TREE_TOP, false, [G](Tile& t) { treeTop(t, kLeaf, G); }},
        {T_TREE_TRUNK, false, [G](Tile& t) { treeTrunk(t, kLeaf, G); }},
        {T_WELL, false, [G](Tile& t) {
             G(t);
             Mask m(16, 16);
             m.ellipse(8, 9, 7, 6);
             outline(t, m, 0, 0, kStone.outline());
             shade(t, m, 0, 0, kStone, 3, 4);
             t.ellipse(8, 8, 4, 3, rgb(20, 30, 50));
             t.fill(1, 1, 2, 9, kWood[1]), t.fill(13, 1, 2, 9, kWood[1]), t.fill(1, 1, 14, 2, kWood[2]);
         }},
        {T_SIGNPOST, false, [G](Tile& t) {
             G(t);
             t.fill(7, 8, 2, 7, kWood[1]);
             Mask m(16, 16);
             m.rect(2, 2, 12, 7);
             objectOn(t, [](Tile&) {}, m, kWood, 2);
             t.hline(4, 11, 4, kWood[0]), t.hline(4, 9, 6, kWood[0]);
         }},
        {T_BARREL, false, [](Tile& t) {
             paving(t, 0);
             Mask m(16, 16);
             m.ellipse(8, 9, 6, 7);
             objectOn(t, [](Tile&) {}, m, kWood, 3);
             t.hline(3, 12, 5, kStone[1]), t.hline(3, 12, 12, kStone[1]);
         }},
        {T_CRATE, false, [](Tile& t) {
             paving(t, 0);
             Mask m(16, 16);
             m.rect(2, 3, 12, 12);
             objectOn(t, [](Tile&) {}, m, kWood, 2);
             t.line(3, 4, 12, 13, kWood[1]);
             t.frame(3, 4, 10, 10, kWood[1]);
         }},
        {T_LAMPPOST, false, [](Tile& t) {
             paving(t, 0);
             t.fill(7, 5, 2, 10, rgb(50, 50, 60));
             t.fill(5, 1, 6, 5, rgb(50, 50, 60));
             t.fill(6, 2, 4, 3, rgb(255, 220, 120));
         }},
        {T_BENCH, false, [G](Tile& t) {
             G(t);
             t.fill(1, 6, 14, 3, kWood[3]);
             t.fill(1, 9, 14, 2, kWood[1]);
             t.fill(2, 11, 2, 4, kWood[0]), t.fill(12, 11, 2, 4, kWood[0]);
         }},
        {T_FLOWERBED, false, [](Tile& t) {
             t.fill(0, 0, 16, 16, kStone[1]);
             t.fill(1, 1, 14, 14, rgb(90, 60, 40));
             for (int k = 0; k < 4; ++k) {
                 const int x = 3 + (k % 2) * 7, y = 3 + (k / 2) * 7;
                 t.fill(x, y + 2, 3, 3, kGrass[1]);
                 t.set(x + 1, y + 1, k % 2 ? rgb(250, 120, 140) : rgb(250, 230, 110));
             }
         }},
        {T_STALL, false, [](Tile& t) {
             paving(t, 0);
             for (int x = 0; x < 16; x += 4) t.fill(x, 0, 2, 7, rgb(200, 60, 60)), t.fill(x + 2, 0, 2, 7, rgb(240, 236, 220));
             t.hline(0, 15, 7, rgb(90, 40, 40));
             t.fill(1, 9, 14, 6, kWood[2]);
             t.ellipse(5, 10, 2, 1.5, rgb(230, 80, 60)), t.ellipse(10, 10, 2, 1.5, rgb(240, 200, 70));
         }},
        {T_WALL_L, false, [](Tile& t) { t.fill(0, 0, 16, 16, kPlaster[2]); t.fill(0, 0, 3, 16, kWood[1]); t.vline(0, 0, 15, kWood[0]); t.hline(0, 15, 15, kPlaster[0]); }},
        {T_WALL_M, false, [](Tile& t) { t.fill(0, 0, 16, 16, kPlaster[2]); t.hline(0, 15, 7, kWood[1]); t.hline(0, 15, 15, kPlaster[0]); t.set(5, 3, kPlaster[1]); }},
        {T_WALL_R, false, [](Tile& t) { t.fill(0, 0, 16, 16, kPlaster[2]); t.fill(13, 0, 3, 16, kWood[1]); t.vline(15, 0, 15, kWood[0]); t.hline(0, 15, 15, kPlaster[0]); }},
        {T_WALL_WINDOW, false, [](Tile& t) {
             t.fill(0, 0, 16, 16, kPlaster[2]);
             t.fill(3, 2, 10, 10, kWood[0]);
             t.fill(4, 3, 8, 8, rgb(150, 196, 232));
             t.fill(4, 3, 3, 3, rgb(220, 240, 255));
             t.vline(8, 3, 10, kWood[1]), t.hline(4, 11, 7, kWood[1]);
             t.fill(2, 12, 12, 2, kWood[2]);
         }},
        {T_DOOR, true, [](Tile& t) {
             t.fill(0, 0, 16, 16, kPlaster[2]);
             t.fill(2, 1, 12, 15, kWood[0]);
             t.fill(3, 2, 10, 14, kWood[2]);
             for (int x = 5; x < 13; x += 3) t.vline(x, 2, 15, kWood[1]);
             t.fill(10, 8, 2, 2, rgb(230, 200, 90));
         }},
        {T_STONEWALL, false, [](Tile& t) { bricks(t, 0, 0, 16, 16, kStone, 8, 4); }},
        {T_STONEWALL_WINDOW, false, [](Tile& t) {
             bricks(t, 0, 0, 16, 16, kStone, 8, 4);
             t.fill(5, 2, 6, 10, rgb(30, 30, 50));
             t.ellipse(8, 3, 3, 2, rgb(30, 30, 50));
             t.fill(6, 4, 4, 7, rgb(250, 210, 120));
         }},
        {T_SHOP_SIGN, false, [](Tile& t) {
             t.fill(0, 0, 16, 16, kPlaster[2]);
             t.hline(2, 13, 2, rgb(60, 60, 70));
             t.fill(3, 4, 10, 8, kWood[2]);
             t.frame(3, 4, 10, 8, kWood[0]);
             t.ellipse(8, 8, 2.5, 2.5, rgb(230, 190, 70));
         }},
        {T_RAMPART, false, [](Tile& t) { bricks(t, 0, 0, 16, 16, ramp(rgb(140, 132, 124)), 16, 5); }},
        {T_RAMPART_TOP, false, [](Tile& t) {
             t.fill(0, 0, 16, 16, KEY);
             bricks(t, 0, 6, 16, 10, ramp(rgb(140, 132, 124)), 16, 5);
             t.fill(0, 0, 16, 6, kGrass[2]);
             t.fill(2, 2, 5, 4, ramp(rgb(140, 132, 124))[3]);
             t.fill(10, 2, 5, 4, ramp(rgb(140, 132, 124))[3]);
         }},
        {T_GATE, true, [](Tile& t) {
             bricks(t, 0, 0, 16, 16, ramp(rgb(140, 132, 124)), 16, 5);
             t.fill(2, 3, 12, 13, rgb(30, 24, 30));
             t.ellipse(8, 4, 6, 3, rgb(30, 24, 30));
             for (int x = 3; x < 14; x += 3) t.vline(x, 3, 15, rgb(80, 80, 90));
         }},
        {T_WALL_LANTERN, false, [](Tile& t) {
             t.fill(0, 0, 16, 16, kPlaster[2]);
             t.hline(0, 15, 15, kPlaster[0]);
             t.fill(6, 4, 4, 6, rgb(255, 214, 110));
             t.frame(5, 3, 6, 8, rgb(50, 40, 40));
         }},
        {T_FLOOR_WOOD, true, I},
        {T_RUG, true, [](Tile& t) {
             t.fill(0, 0, 16, 16, rgb(150, 50, 60));
             t.frame(1, 1, 14, 14, rgb(230, 190, 90));
             t.frame(3, 3, 10, 10, rgb(110, 30, 46));
             t.fill(6, 6, 4, 4, rgb(230, 190, 90));
         }},
        {T_INWALL, false, [](Tile& t) {
             t.fill(0, 0, 16, 16, kInWall[2]);
             for (int x = 0; x < 16; x += 4) t.vline(x, 0, 11, kInWall[1]);
             t.fill(0, 12, 16, 4, kWood[1]);
             t.hline(0, 15, 12, kWood[3]);
         }},
        {T_INWALL_WINDOW, false, [](Tile& t) {
             t.fill(0, 0, 16, 16, kInWall[2]);
             t.fill(0, 12, 16, 4, kWood[1]);
             t.fill(3, 1, 10, 10, kWood[0]);
             t.fill(4, 2, 8, 8, rgb(130, 30, 50));
             t.vline(8, 2, 9, rgb(250, 220, 150));
         }},
        {T_BED_TOP, false, [I](Tile& t) {
             I(t);
             t.fill(1, 0, 14, 16, kWood[1]);
             t.fill(2, 2, 12, 14, rgb(230, 226, 236));
             t.fill(4, 3, 8, 5, rgb(250, 250, 255));
             t.fill(2, 10, 12, 6, rgb(80, 96, 150));
             t.hline(2, 13, 10, rgb(130, 146, 196));
         }},
        {T_BED_BOTTOM, false, [I](Tile& t) {
             I(t);
             t.fill(1, 0, 14, 14, kWood[1]);
             t.fill(2, 0, 12, 12, rgb(80, 96, 150));
             t.hline(2, 13, 11, rgb(50, 60, 110));
             t.fill(1, 12, 14, 2, kWood[0]);
         }},
        {T_DESK, false, [I](Tile& t) {
             I(t);
             t.fill(0, 3, 16, 9, kWood[3]);
             t.hline(0, 15, 11, kWood[0]);
             t.fill(1, 12, 2, 4, kWood[0]), t.fill(13, 12, 2, 4, kWood[0]);
             t.fill(3, 4, 5, 4, rgb(236, 230, 210));
             t.fill(10, 1, 2, 5, rgb(236, 230, 210));
             t.set(10, 0, rgb(255, 200, 80));
         }},
        {T_CHAIR, false, [I](Tile& t) {
             I(t);
             t.fill(4, 2, 8, 4, kWood[2]);
             t.fill(4, 7, 8, 4, kWood[3]);
             t.fill(4, 11, 2, 4, kWood[0]), t.fill(10, 11, 2, 4, kWood[0]);
         }},
        {T_BOOKSHELF, false, [](Tile& t) {
             t.fill(0, 0, 16, 16, kWood[1]);
             const uint32_t b[4] = {rgb(170, 50, 50), rgb(60, 100, 160), rgb(70, 130, 70), rgb(200, 170, 80)};
             for (int s = 0; s < 2; ++s)
                 for (int x = 1; x < 15; x += 2) t.fill(x, 1 + s * 8, 2, 6 - (x % 3 == 0), b[(x + s) % 4]);
             t.hline(0, 15, 7, kWood[0]), t.hline(0, 15, 15, kWood[0]);
         }},
        {T_TABLE, false, [I](Tile& t) {
             I(t);
             Mask m(16, 16);
             m.ellipse(8, 8, 7, 6);
             outline(t, m, 0, 0, kWood.outline());
             shade(t, m, 0, 0, kWood, 3, 4);
             t.ellipse(8, 7, 2, 1.5, rgb(236, 236, 240));
         }},
        {T_CUPBOARD, false, [](Tile& t) {
             t.fill(0, 0, 16, 16, kWood[2]);
             t.frame(1, 1, 7, 14, kWood[0]), t.frame(8, 1, 7, 14, kWood[0]);
             t.set(6, 8, rgb(230, 200, 90)), t.set(9, 8, rgb(230, 200, 90));
         }},
        {T_POT_PLANT, false, [I](Tile& t) {
             I(t);
             Mask p(16, 16);
             p.polygon({{4, 9}, {12, 9}, {11, 15}, {5, 15}});
             outline(t, p, 0, 0, rgb(80, 30, 20));
             shade(t, p, 0, 0, ramp(rgb(190, 100, 60)), 2, 4);
             Mask l(16, 16);
             l.ellipse(8, 5, 5, 4), l.ellipse(5, 7, 3, 2), l.ellipse(11, 7, 3, 2);
             outline(t, l, 0, 0, kLeaf.outline());
             shade(t, l, 0, 0, kLeaf, 2, 4);
         }},
        {T_STAIRS_DOWN, true, [](Tile& t) {
             t.fill(0, 0, 16, 16, rgb(20, 16, 24));
             for (int k = 0; k < 4; ++k) {
                 t.fill(k, k * 4, 16 - 2 * k, 3, mix(kWood[3], rgb(20, 16, 24), k * 0.22));
             }
         }},
        {T_STAIRS_UP, true, [](Tile& t) {
             t.fill(0, 0, 16, 16, kWood[0]);
             for (int k = 0; k < 4; ++k) {
                 t.fill(0, 12 - k * 4, 16, 4, mix(kWood[2], kWood[4], k * 0.25));
                 t.hline(0, 15, 15 - k * 4, kWood[0]);
             }
         }},
        {T_INDOOR_DOOR, true, [](Tile& t) {
             t.fill(0, 0, 16, 16, kInWall[2]);
             t.fill(2, 1, 12, 15, kWood[0]);
             t.fill(3, 2, 10, 14, kWood[2]);
             t.fill(10, 8, 2, 2, rgb(230, 200, 90));
         }},
        {T_COUNTER, false, [I](Tile& t) {
             I(t);
             t.fill(0, 2, 16, 12, kWood[2]);
             t.hline(0, 15, 2, kWood[4]);
             t.hline(0, 15, 5, kWood[1]);
             t.hline(0, 15, 13, kWood[0]);
         }},
        {T_FIREPLACE, false, [](Tile& t) {
             bricks(t, 0, 0, 16, 16, ramp(rgb(150, 90, 70)), 8, 4);
             t.fill(3, 6, 10, 10, rgb(30, 20, 20));
             t.ellipse(8, 13, 4, 3, rgb(240, 120, 40));
             t.ellipse(8, 13, 2, 2, rgb(255, 220, 100));
         }},
        {T_BOOKPILE, false, [I](Tile& t) {
             I(t);
             const uint32_t b[5] = {rgb(170, 50, 50), rgb(60, 100, 160), rgb(70, 130, 70), rgb(200, 170, 80), rgb(120, 70, 150)};
             for (int k = 0; k < 5; ++k) {
                 t.fill(3 + (k % 2), 12 - k * 2, 10, 2, b[k]);
                 t.hline(3 + (k % 2), 12 + (k % 2), 12 - k * 2, mix(b[k], rgb(255, 255, 255), 0.4));
             }
         }},
        {T_CLOTHES, true, [I](Tile& t) {
             I(t);
             t.ellipse(6, 9, 5, 3, rgb(70, 84, 120));
             t.ellipse(11, 12, 4, 2, rgb(150, 60, 60));
             t.hline(3, 8, 8, rgb(100, 114, 150));
         }},
        {T_VOID, false, [](Tile& t) { t.fill(0, 0, 16, 16, rgb(8, 6, 12)); }},
    };
    // roofs: rows of tiles, ridge rows (upper) and eaves (lower), left/middle/right
    auto roof = [](const Ramp& r, int side, bool eave) {
        return [r, side, eave](Tile& t) {
            t.fill(0, 0, 16, 16, r[2]);
            for (int y = 0; y < 16; y += 4) {
                t.hline(0, 15, y, r[3]);
                t.hline(0, 15, y + 3, r[1]);
                for (int x = (y / 4 % 2) * 3; x < 16; x += 6) t.vline(x, y + 1, y + 2, r[1]);
            }
            if (side == 0) t.fill(0, 0, 2, 16, r[0]), t.vline(0, 0, 15, r.outline());
            if (side == 2) t.fill(14, 0, 2, 16, r[0]), t.vline(15, 0, 15, r.outline());
            if (eave) t.fill(0, 13, 16, 3, r[0]), t.hline(0, 15, 15, r.outline());
        };
    };
    for (int k = 0; k < 3; ++k) {
        v.push_back({T_ROOF_RED_L + k, false, roof(kRoofRed, k, false)});
        v.push_back({T_EAVE_RED_L + k, false, roof(kRoofRed, k, true)});
        v.push_back({T_ROOF_BLUE_L + k, false, roof(kRoofBlue, k, false)});
        v.push_back({T_EAVE_BLUE_L + k, false, roof(kRoofBlue, k, true)});
    }
    v.push_back({T_CHIMNEY, false, [roof](Tile& t) {
                     roof(kRoofRed, 1, false)(t);
                     bricks(t, 4, 0, 8, 12, ramp(rgb(150, 90, 70)), 4, 3);
                     t.fill(3, 0, 10, 2, rgb(60, 50, 50));
                 }});
    return v;
}

std::vector<TileDef> fieldTiles() {
    using namespace layout;
    auto G = [](Tile& t) { grass(t, 0); };
    const Ramp dark = ramp(rgb(60, 100, 64));
    auto D = [dark](Tile& t) {
        t.fill(0, 0, 16, 16, dark[2]);
        tuft(t, 3, 4, dark[3]), tuft(t, 10, 11, dark[1]);
    };
    auto S = [](Tile& t) {
        t.fill(0, 0, 16, 16, kSnow[2]);
        t.set(4, 5, kSnow[4]), t.set(11, 10, kSnow[1]), t.set(12, 10, kSnow[1]);
    };
    auto mist = [](Tile& t, bool thick) {
        const uint32_t a = rgb(190, 194, 204), b = rgb(216, 220, 228);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const int band = (y + (x / 4) % 2) % (thick ? 3 : 5);
                if (thick || band == 0) t.set(x, y, band == 0 ? b : a);
            }
    };
    std::vector<TileDef> v = {
        {F_GRASS, true, G},
        {F_GRASS_B, true, [](Tile& t) { grass(t, 1); }},
        {F_TALL_GRASS, true, [](Tile& t) {
             grass(t, 2);
             for (int x = 1; x < 16; x += 3) {
                 t.vline(x, 6 + x % 4, 14, kGrass[3]);
                 t.vline(x + 1, 8 + x % 3, 14, kGrass[1]);
             }
         }},
        {F_FLOWERS, true, [](Tile& t) {
             grass(t, 1);
             const uint32_t c[3] = {rgb(250, 240, 120), rgb(240, 140, 200), rgb(200, 220, 255)};
             for (int k = 0; k < 4; ++k) t.set(2 + k * 4, 3 + (k * 5) % 10, c[k % 3]), t.set(3 + k * 4, 4 + (k * 5) % 10, c[(k + 1) % 3]);
         }},
        {F_PATH, true, [](Tile& t) { dirt(t, kDirt); }},
        {F_PATH_B, true, [](Tile& t) { dirt(t, kDirt); t.fill(0, 0, 16, 2, kGrass[2]); tuft(t, 5, 0, kGrass[3]); }},
        {F_TREE_TOP, false, [G](Tile& t) { treeTop(t, kLeaf, G); }},
        {F_TREE_TRUNK, false, [G](Tile& t) { treeTrunk(t, kLeaf, G); }},
        {F_FOREST, false, [](Tile& t) {
             t.fill(0, 0, 16, 16, kLeaf[0]);
             for (int k = 0; k < 3; ++k) {
                 Mask m(16, 16);
                 m.ellipse(k == 1 ? 12 : 4, k == 2 ? 13 : 5, 6, 5);
                 shade(t, m, 0, 0, kLeaf, 3, 4);
             }
         }},
        {F_FOREST_EDGE, false, [G](Tile& t) {
             G(t);
             Mask m(16, 16);
             m.rect(0, 0, 16, 8);
             m.ellipse(4, 8, 5, 4);
             m.ellipse(12, 9, 5, 4);
             outline(t, m, 0, 0, kLeaf.outline());
             shade(t, m, 0, 0, kLeaf, 3, 4);
         }},
        {F_ROCK, false, [G](Tile& t) {
             Mask m(16, 16);
             m.polygon({{2, 14}, {3, 6}, {7, 2}, {12, 3}, {15, 9}, {14, 14}});
             objectOn(t, G, m, ramp(rgb(140, 136, 140)), 4);
         }},
        {F_WATER, false, [](Tile& t) { water(t, false); }},
        {F_WATER_BANK, false, [](Tile& t) { water(t, true); }},
        {F_BRIDGE_V, true, [](Tile& t) {
             water(t, false);
             for (int y = 0; y < 16; y += 4) {
                 t.fill(2, y, 12, 4, kWood[2]);
                 t.hline(2, 13, y, kWood[3]);
                 t.hline(2, 13, y + 3, kWood[0]);
             }
         }},
        {F_BRIDGE_H, true, [](Tile& t) {
             water(t, false);
             for (int x = 0; x < 16; x += 4) {
                 t.fill(x, 2, 4, 12, kWood[2]);
                 t.vline(x, 2, 13, kWood[3]);
                 t.vline(x + 3, 2, 13, kWood[0]);
             }
         }},
        {F_MIST, true, [mist, D](Tile& t) { D(t); mist(t, false); }},
        {F_MIST_WALL, false, [mist](Tile& t) { mist(t, true); }},
        {F_STUMP, false, [G](Tile& t) {
             G(t);
             Mask m(16, 16);
             m.ellipse(8, 10, 6, 5);
             outline(t, m, 0, 0, kWood.outline());
             shade(t, m, 0, 0, kWood, 2, 4);
             t.ellipse(8, 8, 4, 2.5, kWood[4]);
             t.ellipse(8, 8, 2, 1, kWood[2]);
         }},
        {F_BUSH, false, [G](Tile& t) {
             Mask m(16, 16);
             m.ellipse(5, 9, 5, 5), m.ellipse(11, 9, 5, 5), m.ellipse(8, 6, 5, 5);
             objectOn(t, G, m, ramp(rgb(70, 140, 60)), 3);
         }},
        {F_CLIFF, false, [](Tile& t) {
             const Ramp r = ramp(rgb(150, 120, 90));
             t.fill(0, 0, 16, 16, r[2]);
             for (int x = 1; x < 16; x += 4) t.vline(x, 0, 15, r[1]), t.vline(x + 1, 0, 15, r[3]);
             t.hline(0, 15, 15, r[0]);
         }},
        {F_FOREST_FLOOR, true, D},
        {F_FOREST_PATH, true, [](Tile& t) { dirt(t, ramp(rgb(130, 104, 76))); }},
        {F_DEAD_TREE, false, [D](Tile& t) {
             D(t);
             const uint32_t b = rgb(80, 66, 60);
             t.fill(7, 4, 2, 11, b);
             t.line(8, 7, 3, 2, b), t.line(8, 6, 13, 1, b), t.line(8, 9, 12, 6, b);
         }},
        {F_MUSHROOMS, true, [D](Tile& t) {
             D(t);
             for (int k = 0; k < 3; ++k) {
                 const int x = 3 + k * 4, y = 6 + (k % 2) * 5;
                 t.fill(x, y, 3, 2, rgb(200, 60, 60));
                 t.set(x + 1, y, rgb(250, 240, 230));
                 t.set(x + 1, y + 2, rgb(230, 220, 200));
             }
         }},
        {F_SNOW, true, S},
        {F_SNOW_B, true, [S](Tile& t) { S(t); t.hline(3, 8, 9, kSnow[1]); t.hline(4, 7, 8, kSnow[3]); }},
        {F_SNOW_PINE_TOP, false, [S](Tile& t) { pine(t, true, true, S); }},
        {F_SNOW_PINE_TRUNK, false, [S](Tile& t) { pine(t, false, true, S); }},
        {F_ICE_FLOOR, true, [](Tile& t) {
             t.fill(0, 0, 16, 16, kIce[3]);
             t.line(1, 13, 6, 8, kIce[4]);
             t.line(9, 15, 14, 10, kIce[4]);
             t.hline(0, 15, 15, kIce[2]);
         }},
        {F_ICE_WALL, false, [](Tile& t) {
             t.fill(0, 0, 16, 16, kIce[1]);
             for (int x = 1; x < 16; x += 5) t.vline(x, 0, 15, kIce[3]), t.vline(x + 3, 0, 15, kIce[0]);
         }},
        {F_SAND, true, [](Tile& t) { dirt(t, kSand); }},
        {F_RUIN_FLOOR, true, [](Tile& t) {
             t.fill(0, 0, 16, 16, kRuin[2]);
             t.frame(0, 0, 16, 16, kRuin[1]);
             t.hline(1, 14, 1, kRuin[3]);
             t.line(4, 6, 9, 10, kRuin[0]);
         }},
        {F_RUIN_WALL, false, [](Tile& t) { bricks(t, 0, 0, 16, 16, kRuin, 16, 8); t.set(5, 5, kRuin[0]); }},
        {F_RUIN_PILLAR, false, [](Tile& t) {
             t.fill(0, 0, 16, 16, kRuin[2]);
             Mask m(16, 16);
             m.rect(4, 0, 8, 16);
             outline(t, m, 0, 0, kRuin.outline());
             shade(t, m, 0, 0, kRuin, 3, 4);
             for (int x = 5; x < 12; x += 2) t.vline(x, 1, 14, kRuin[1]);
         }},
        {F_RUBBLE, true, [](Tile& t) {
             dirt(t, kSand);
             for (int k = 0; k < 3; ++k) {
                 Mask m(16, 16);
                 m.ellipse(3 + k * 5, 5 + (k % 2) * 6, 2, 1.5);
                 shade(t, m, 0, 0, kRuin, 1, 4);
             }
         }},
        {F_PINE_TOP, false, [G](Tile& t) { pine(t, true, false, G); }},
        {F_PINE_TRUNK, false, [G](Tile& t) { pine(t, false, false, G); }},
        {F_CLIFF_TOP, false, [](Tile& t) {
             grass(t, 0);
             const Ramp r = ramp(rgb(150, 120, 90));
             t.fill(0, 10, 16, 6, r[2]);
             t.hline(0, 15, 10, r[4]);
             t.hline(0, 15, 11, r[3]);
         }},
        {F_GRAVE, false, [G](Tile& t) {
             Mask m(16, 16);
             m.rect(4, 5, 8, 10);
             m.ellipse(8, 5, 4, 3);
             objectOn(t, G, m, ramp(rgb(150, 150, 160)), 2);
             t.vline(8, 6, 11, rgb(90, 90, 100)), t.hline(6, 10, 8, rgb(90, 90, 100));
         }},
        {F_CAMPFIRE, false, [](Tile& t) {
             dirt(t, kDirt);
             t.line(3, 13, 13, 9, kWood[0]), t.line(3, 9, 13, 13, kWood[1]);
             Mask m(16, 16);
             m.polygon({{8, 1}, {12, 8}, {11, 12}, {5, 12}, {4, 8}});
             shade(t, m, 0, 0, ramp(rgb(240, 120, 40)), 2, 4);
             t.ellipse(8, 10, 1.5, 2, rgb(255, 240, 150));
         }},
    };
    return v;
}

std::vector<TileDef> caveTiles() {
    using namespace layout;
    const Ramp& r = kCave;
    auto Fl = [r](Tile& t) {
        t.fill(0, 0, 16, 16, r[2]);
        t.set(3, 4, r[3]), t.set(4, 4, r[1]), t.set(11, 10, r[3]), t.set(12, 11, r[1]), t.set(7, 13, r[1]);
    };
    auto face = [r](Tile& t, bool low) {
        t.fill(0, 0, 16, 16, r[1]);
        for (int y = 2; y < 16; y += 5) {
            t.hline(0, 15, y, r[0]);
            t.hline(0, 15, y + 1, r[2]);
            for (int x = (y * 5) % 6; x < 16; x += 6) t.vline(x, y + 1, std::min(15, y + 4), r[0]);
        }
        if (low) t.hline(0, 15, 15, rgb(20, 14, 16));
        else t.hline(0, 15, 0, r[3]);
    };
    auto rail = [r](Tile& t, bool vertical) {
        t.fill(0, 0, 16, 16, r[2]);
        for (int k = 1; k < 16; k += 4) {
            if (vertical) t.fill(2, k, 12, 2, ramp(rgb(120, 84, 50))[2]);
            else t.fill(k, 2, 2, 12, ramp(rgb(120, 84, 50))[2]);
        }
        const uint32_t steel = rgb(170, 170, 184), steelD = rgb(90, 90, 104);
        if (vertical) t.vline(4, 0, 15, steel), t.vline(5, 0, 15, steelD), t.vline(11, 0, 15, steel), t.vline(12, 0, 15, steelD);
        else t.hline(0, 15, 4, steel), t.hline(0, 15, 5, steelD), t.hline(0, 15, 11, steel), t.hline(0, 15, 12, steelD);
    };
    std::vector<TileDef> v = {
        {C_FLOOR, true, Fl},
        {C_FLOOR_B, true, [Fl, r](Tile& t) { Fl(t); t.line(2, 10, 6, 7, r[0]); t.line(6, 7, 9, 8, r[0]); }},
        {C_WALL_FACE, false, [face](Tile& t) { face(t, false); }},
        {C_ROCK_TOP, false, [](Tile& t) { t.fill(0, 0, 16, 16, rgb(16, 12, 20)); }},
        {C_RAIL_V, true, [rail](Tile& t) { rail(t, true); }},
        {C_RAIL_H, true, [rail](Tile& t) { rail(t, false); }},
        {C_ORE, false, [face](Tile& t) {
             face(t, false);
             const uint32_t o[3] = {rgb(120, 230, 240), rgb(60, 150, 180), rgb(230, 250, 255)};
             t.fill(4, 5, 3, 2, o[1]), t.set(4, 5, o[2]), t.fill(10, 9, 2, 3, o[0]), t.set(10, 9, o[2]);
         }},
        {C_LADDER, true, [Fl](Tile& t) {
             Fl(t);
             t.fill(3, 0, 2, 16, rgb(130, 90, 50)), t.fill(11, 0, 2, 16, rgb(130, 90, 50));
             for (int y = 2; y < 16; y += 4) t.hline(3, 12, y, rgb(170, 120, 70)), t.hline(5, 10, y + 1, rgb(90, 60, 40));
         }},
        {C_STAIRS_DOWN, true, [r](Tile& t) {
             t.fill(0, 0, 16, 16, rgb(12, 8, 12));
             for (int k = 0; k < 4; ++k) t.fill(1 + k, k * 4, 14 - 2 * k, 3, mix(r[3], rgb(12, 8, 12), k * 0.25));
         }},
        {C_STAIRS_UP, true, [r](Tile& t) {
             t.fill(0, 0, 16, 16, r[0]);
             for (int k = 0; k < 4; ++k) t.fill(1, 12 - k * 4, 14, 4, mix(r[2], r[4], k * 0.25)), t.hline(1, 14, 15 - k * 4, r[0]);
         }},
        {C_TIMBER, false, [face](Tile& t) {
             face(t, false);
             const Ramp w = ramp(rgb(130, 90, 50));
             t.fill(1, 0, 3, 16, w[2]), t.fill(12, 0, 3, 16, w[2]), t.fill(0, 0, 16, 3, w[3]);
             t.vline(3, 3, 15, w[0]), t.vline(14, 3, 15, w[0]), t.hline(0, 15, 3, w[0]);
         }},
        {C_BOULDER, false, [Fl](Tile& t) {
             Mask m(16, 16);
             m.ellipse(8, 9, 7, 6);
             objectOn(t, Fl, m, ramp(rgb(120, 110, 104)), 4);
         }},
        {C_MINECART, false, [rail](Tile& t) {
             rail(t, false);
             Mask m(16, 16);
             m.polygon({{1, 3}, {15, 3}, {13, 12}, {3, 12}});
             outline(t, m, 0, 0, rgb(30, 26, 30));
             shade(t, m, 0, 0, ramp(rgb(120, 110, 120)), 2, 4);
             t.fill(3, 3, 10, 3, rgb(70, 60, 60));
             t.fill(4, 3, 3, 2, rgb(120, 220, 230));
             t.fill(3, 12, 3, 3, rgb(40, 36, 40)), t.fill(10, 12, 3, 3, rgb(40, 36, 40));
         }},
        {C_PUDDLE, true, [Fl](Tile& t) { Fl(t); t.ellipse(8, 9, 6, 3.5, rgb(60, 80, 110)); t.hline(5, 8, 8, rgb(110, 140, 170)); }},
        {C_CRYSTAL, false, [Fl](Tile& t) {
             Fl(t);
             Mask m(16, 16);
             m.polygon({{7, 1}, {10, 5}, {9, 14}, {5, 14}, {4, 5}});
             m.polygon({{11, 6}, {14, 9}, {13, 14}, {10, 14}});
             outline(t, m, 0, 0, rgb(30, 50, 90));
             shade(t, m, 0, 0, ramp(rgb(110, 190, 240)), 2, 4);
         }},
        {C_TORCH_WALL, false, [face](Tile& t) {
             face(t, false);
             t.fill(7, 7, 2, 6, rgb(90, 60, 40));
             t.ellipse(8, 5, 2.5, 3.5, rgb(240, 130, 40));
             t.ellipse(8, 6, 1, 1.5, rgb(255, 240, 150));
         }},
        {C_RAIL_END, true, [rail](Tile& t) {
             rail(t, true);
             t.fill(2, 0, 12, 4, ramp(rgb(130, 90, 50))[2]);
             t.hline(2, 13, 3, ramp(rgb(130, 90, 50))[0]);
         }},
        {C_PIT, false, [Fl](Tile& t) { Fl(t); t.ellipse(8, 8, 7, 6, rgb(24, 18, 20)); t.ellipse(8, 9, 6, 5, rgb(6, 4, 8)); }},
        {C_WALL_FACE_LOW, false, [face](Tile& t) { face(t, true); }},
        {C_ROCK_EDGE, false, [](Tile& t) {
             t.fill(0, 0, 16, 16, rgb(16, 12, 20));
             t.fill(0, 12, 16, 4, kCave[3]);
             t.hline(0, 15, 12, kCave[4]);
             t.hline(0, 15, 15, kCave[1]);
         }},
    };
    return v;
}

std::vector<TileDef> allDefs() {
    std::vector<TileDef> all = townTiles();
    for (auto& d : fieldTiles()) all.push_back(d);
    for (auto& d : caveTiles()) all.push_back(d);
    return all;
}

}  // namespace

Canvas makeTiles() {
    Canvas c(320, 6000, KEY);
    for (int f : kShapedSets) drawShapedSet(c, f);
    for (int f = 5280; f < 5300; ++f) drawSimpleSet(c, f);
    for (int f = 6080; f < 6100; ++f) drawSimpleSet(c, f);
    for (const TileDef& d : allDefs()) {
        Tile t(16, 16, KEY);
        d.paint(t);
        c.blit(t, 0, 0, 16, 16, (d.id % 20) * 16, (d.id / 20) * 16, false, 0xFFFFFFFFu);
    }
    return c;
}

std::vector<int> walkableTiles() {
    std::set<int> w;
    for (int f : kShapedSets) w.insert({f, f + 2, f + 3});
    for (int f = 5280; f < 5300; ++f) w.insert(f);
    for (int f = 6080; f < 6100; ++f) w.insert(f);
    for (const TileDef& d : allDefs())
        if (d.walk) w.insert(d.id);
    return std::vector<int>(w.begin(), w.end());
}

}  // namespace art
