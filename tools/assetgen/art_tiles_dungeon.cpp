// Random-floor tile sets: floor F with its rock tops and wall faces in the rows above,
// in five themes (earth, slabs, mossy slabs, ice, dark tiles); and the simple floor sets
// (one floor, the rock below it, the wall above).
#include <algorithm>

#include "tools/assetgen/art_layout.h"
#include "tools/assetgen/art_scenery.h"
#include "tools/assetgen/art_tiles.h"

namespace art::tiles {

namespace {

struct Theme {
    Ramp floor, wall, rim;
    uint32_t voidColor;
    int floorKind;  // 0 earth, 1 slabs, 2 mossy slabs, 3 ice, 4 dark tiles
};

Theme theme(int k) {
    switch (k % 5) {
        case 0:
            return {ramp(rgb(150, 118, 84)), ramp(rgb(92, 68, 54)), ramp(rgb(150, 120, 90)),
                    rgb(16, 12, 20), 0};
        case 1:
            return {ramp(rgb(128, 134, 156)), ramp(rgb(66, 72, 108)), ramp(rgb(136, 146, 176)),
                    rgb(16, 12, 20), 1};
        case 2:
            return {ramp(rgb(128, 138, 104)), ramp(rgb(76, 88, 70)), ramp(rgb(110, 150, 86)),
                    rgb(16, 12, 20), 2};
        case 3:
            return {ramp(rgb(190, 220, 238)), ramp(rgb(96, 146, 198)), ramp(rgb(210, 236, 250)),
                    rgb(16, 12, 20), 3};
        default:
            return {ramp(rgb(118, 80, 110)), ramp(rgb(70, 34, 66)), ramp(rgb(170, 70, 100)),
                    rgb(16, 12, 20), 4};
    }
}

int themeOf(int f) {
    switch (f) {
        case layout::DUNGEON_F_EARTH:
            return 0;
        case layout::DUNGEON_F_STONE:
            return 1;
        case layout::DUNGEON_F_MOSS:
            return 2;
        case layout::DUNGEON_F_ICE:
            return 3;
        case layout::DUNGEON_F_DEMON:
            return 4;
        default:
            return f / 140;
    }
}

void floorTile(Tile& t, const Theme& th, int variant) {
    const Ramp& r = th.floor;
    t.fill(0, 0, 16, 16, r[2]);
    switch (th.floorKind) {
        case 0:  // earth with a few pebbles
            for (int i = 0; i < 3; ++i) {
                const int x = (i * 5 + 2 + variant * 3) % 13 + 1,
                          y = (i * 7 + 3 + variant * 5) % 13 + 1;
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
                t.set(3, 5, rgb(90, 140, 70)), t.set(4, 6, rgb(90, 140, 70)),
                    t.set(11, 13, rgb(90, 140, 70));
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
            if (voidS || voidE)
                t.set(x, y, r[0]);
            else if (voidN || voidW)
                t.set(x, y, r[3]);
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
                for (int x = (y * 3) % 7; x < 16; x += 7)
                    t.vline(x, y + 1, std::min(15, y + 4), r[1]);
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

}  // namespace

void drawShapedSet(Canvas& sheet, int f) {
    const Theme th = theme(themeOf(f));
    auto at = [&](int id, const Tile& t) {
        sheet.blit(t, 0, 0, 16, 16, (id % 20) * 16, (id / 20) * 16);
    };
    auto rt = [&](int off, Edges e) {
        Tile t(16, 16);
        rockTop(t, th, e);
        at(f + off, t);
    };
    for (int v = 0; v < 4; ++v) {
        Tile t(16, 16);
        if (v == 1)
            pillar(t, th);
        else
            floorTile(t, th, v);
        at(f + v, t);
    }
    Edges e;
    e = {};
    e.n = e.w = true;
    rt(-120, e);
    e = {};
    e.n = true;
    rt(-119, e);
    e = {};
    e.n = e.e = true;
    rt(-118, e);
    e = {};
    e.w = true;
    rt(-100, e);
    e = {};
    e.e = true;
    rt(-98, e);
    e = {};
    e.s = e.w = true;
    rt(-80, e);
    e = {};
    e.s = true;
    rt(-79, e);
    e = {};
    e.s = e.e = true;
    rt(-78, e);
    e = {};
    e.se = true;
    rt(-103, e);
    e = {};
    e.sw = true;
    rt(-101, e);
    e = {};
    e.ne = true;
    rt(-63, e);
    e = {};
    e.nw = true;
    rt(-61, e);
    Tile up(16, 16), low(16, 16);
    wallFace(up, th, true);
    wallFace(low, th, false);
    at(f - 58, up);
    at(f - 38, low);
}

void drawSimpleSet(Canvas& sheet, int f) {
    const Theme th = theme(f % 20);
    auto at = [&](int id, const Tile& t) {
        sheet.blit(t, 0, 0, 16, 16, (id % 20) * 16, (id / 20) * 16);
    };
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

}  // namespace art::tiles
