// SPDX-License-Identifier: GPL-3.0-or-later
// Random-floor tile sets: floor F with its wall caps and faces in the rows above, one
// material per depth band of the pit (earth, blue stone, mossy slabs, ice, the demon's
// basalt); and the simple floor sets (one floor, the rock below it, the wall above).
#include "tools/assetgen/art_tiles_dungeon.h"

#include <array>

#include "tools/assetgen/art_layout.h"

namespace art::tiles {

// Fields are filled in declaration order: kind, floor, wall, cap, accent, voidColor. Every
// material shares the same rock colour for voidColor.
Theme dungeonTheme(Material m) {
    const uint32_t rock = rgb(16, 12, 20);
    switch (m) {
        case Material::Earth:
            return {m,
                    ramp(rgb(128, 98, 72)),
                    ramp(rgb(104, 76, 58)),
                    ramp(rgb(176, 146, 106)),
                    ramp(rgb(150, 140, 128)),
                    rock};
        case Material::Stone:
            return {m,
                    ramp(rgb(108, 114, 138)),
                    ramp(rgb(80, 88, 126)),
                    ramp(rgb(150, 160, 186)),
                    ramp(rgb(120, 130, 160)),
                    rock};
        case Material::Moss:
            return {m,
                    ramp(rgb(112, 118, 98)),
                    ramp(rgb(84, 98, 80)),
                    ramp(rgb(140, 150, 120)),
                    ramp(rgb(92, 150, 70)),
                    rock};
        case Material::Ice:
            return {m,
                    ramp(rgb(156, 196, 226)),
                    ramp(rgb(88, 136, 194)),
                    ramp(rgb(222, 234, 248), 0.7),
                    ramp(rgb(200, 232, 250)),
                    rock};
        // Demon falls to this default, and so does any other value cast to Material.
        default:
            return {m,
                    ramp(rgb(104, 70, 72)),
                    ramp(rgb(54, 34, 68)),
                    ramp(rgb(130, 76, 100)),
                    ramp(rgb(236, 84, 56)),
                    rock};
    }
}

namespace {

// The named layout floors get their own material. For any other id, the material is taken from (f
// / 140) % 5; for example f = 700 gives 5 % 5 = 0, Earth, and f = 1840 gives 13 % 5 = 3, Ice.
Material materialOf(int f) {
    switch (f) {
        case layout::DUNGEON_F_EARTH:
            return Material::Earth;
        case layout::DUNGEON_F_STONE:
            return Material::Stone;
        case layout::DUNGEON_F_MOSS:
            return Material::Moss;
        case layout::DUNGEON_F_ICE:
            return Material::Ice;
        case layout::DUNGEON_F_DEMON:
            return Material::Demon;
        default:
            return static_cast<Material>((f / 140) % 5);
    }
}

// A pebble two pixels wide, lit top-left, with its shadow on the ground.
void pebble(Tile& t, int x, int y, const Ramp& p, uint32_t shadow) {
    // Occupies a 3 x 3 area from (x, y): the brightest ramp step at top-left, darker steps down
    // and right, and two shadow pixels below and to the right.
    t.set(x, y, p[4]);
    t.set(x + 1, y, p[2]);
    t.set(x, y + 1, p[2]);
    t.set(x + 1, y + 1, p[1]);
    t.set(x + 2, y + 1, shadow);
    t.set(x + 1, y + 2, shadow);
}

// Packed earth: three hollows, each a dark line with a lit ridge above it, plus two accent pebbles
// and a few specks.
void earthFloor(Tile& t, const Theme& th) {
    const Ramp& r = th.floor;
    t.fill(0, 0, 16, 16, r[2]);
    // trodden hollows and the ridges between them
    t.hline(1, 5, 4, r[1]), t.hline(2, 4, 5, r[1]), t.hline(1, 5, 3, r[3]);
    t.hline(9, 14, 10, r[1]), t.hline(10, 12, 11, r[1]), t.hline(9, 14, 9, r[3]);
    t.hline(5, 7, 14, r[1]), t.hline(5, 7, 13, r[3]);
    pebble(t, 11, 2, th.accent, r[1]);
    pebble(t, 3, 10, th.accent, r[1]);
    t.set(8, 6, r[1]), t.set(14, 14, r[1]), t.set(0, 12, r[3]);
}

// Flagstones in two offset rows with soft joints, lit along their top-left edges.
void slabFloor(Tile& t, const Theme& th) {
    const Ramp& r = th.floor;
    t.fill(0, 0, 16, 16, r[2]);
    const uint32_t lit = mix(r[2], r[3], 0.5), joint = r[1];
    // Joints at y = 7 and y = 15 split the tile into two rows of slabs. Vertical joints at x = 10
    // (top row) and x = 3 (bottom row) offset the rows. The lit lines sit one pixel below or right
    // of each joint.
    t.hline(0, 15, 7, joint), t.hline(0, 15, 15, joint);
    t.vline(10, 0, 6, joint), t.vline(3, 8, 14, joint);
    t.hline(0, 9, 0, lit), t.hline(11, 15, 0, lit), t.hline(0, 2, 8, lit), t.hline(4, 15, 8, lit);
    t.vline(11, 1, 6, lit), t.vline(4, 9, 14, lit);
    // one slab a shade darker, wear on the others
    for (int y = 9; y < 15; ++y) t.hline(5, 15, y, mix(r[2], r[1], 0.25));
    t.set(7, 3, r[1]), t.set(8, 4, r[1]), t.set(13, 12, r[1]), t.set(1, 11, r[3]);
    // Stone and Moss share this painter; only Moss gets the accent tufts.
    if (th.kind == Material::Moss) {
        const Ramp& m = th.accent;
        t.set(9, 7, m[2]), t.set(10, 7, m[1]), t.set(10, 6, m[3]), t.set(11, 7, m[2]);
        t.set(2, 15, m[2]), t.set(3, 15, m[1]), t.set(3, 14, m[3]);
        t.set(14, 3, m[2]);
    }
}

// Dark basalt, one square tile a cell with an engraved inner square.
void basaltFloor(Tile& t, const Theme& th) {
    const Ramp& r = th.floor;
    t.fill(0, 0, 16, 16, r[2]);
    // The cell is lit on its top and left edges and shaded on its bottom and right edges. The
    // engraved square is a dark frame with a lit inner bottom-right edge, so it reads as cut into
    // the surface.
    t.hline(0, 15, 0, r[3]), t.vline(0, 0, 15, r[3]);
    t.hline(1, 15, 15, r[0]), t.vline(15, 1, 15, r[0]);
    t.frame(4, 4, 8, 8, mix(r[2], r[1], 0.6));
    t.hline(5, 11, 11, mix(r[2], r[3], 0.5)), t.vline(11, 5, 11, mix(r[2], r[3], 0.5));
    t.set(7, 7, th.accent[0]), t.set(8, 8, th.accent[0]);
    t.set(2, 12, r[1]), t.set(13, 2, r[1]);
}

// Clear ice: a sheen across it, a crack, one glint.
void iceFloor(Tile& t, const Theme& th) {
    const Ramp& r = th.floor;
    t.fill(0, 0, 16, 16, r[2]);
    // Two parallel diagonals and a third lower one make the sheen. The short dark lines are the
    // crack. The glint at (12, 12) is the brightest ramp step with a plus of the next step around
    // it.
    t.line(0, 9, 9, 0, r[3]);
    t.line(0, 10, 10, 0, r[3]);
    t.line(6, 15, 15, 6, r[3]);
    t.line(2, 13, 5, 11, r[1]);
    t.line(5, 11, 7, 12, r[1]);
    t.line(11, 3, 13, 2, r[1]);
    t.set(12, 12, r[4]);
    t.set(11, 12, r[3]), t.set(13, 12, r[3]), t.set(12, 11, r[3]), t.set(12, 13, r[3]);
}

// Picks the base painter by material, with Stone and Moss sharing slabs. Variant 2 adds a
// three-branch crack. Variant 3 adds three pebbles in the cap colours, shadowed with the darkest
// floor step. Variants 0 and 1 add nothing.
void floorTile(Tile& t, const Theme& th, int variant) {
    switch (th.kind) {
        case Material::Earth:
            earthFloor(t, th);
            break;
        case Material::Ice:
            iceFloor(t, th);
            break;
        case Material::Demon:
            basaltFloor(t, th);
            break;
        default:
            slabFloor(t, th);
            break;
    }
    const Ramp& r = th.floor;
    if (variant == 2) {  // a crack
        t.line(3, 4, 7, 8, r[0]);
        t.line(7, 8, 6, 12, r[0]);
        t.line(7, 8, 11, 9, r[0]);
    } else if (variant == 3) {  // rubble fallen from the walls
        pebble(t, 4, 9, th.cap, r[0]);
        pebble(t, 10, 4, th.cap, r[0]);
        pebble(t, 7, 12, th.cap, r[0]);
    }
}

void pillar(Tile& t, const Theme& th) {
    // Plain floor with a shadow ellipse where the pillar stands. The mask is an 8-wide shaft with
    // a 10-wide base and capital, outlined in the wall's outline colour and shaded with the cap
    // ramp.
    floorTile(t, th, 0);
    t.ellipse(8, 14, 6, 1.5, th.floor[0]);
    Mask m(16, 16);
    m.rect(4, 1, 8, 14);
    m.rect(3, 12, 10, 3);
    m.rect(3, 0, 10, 3);
    outline(t, m, 0, 0, th.wall.outline());
    shade(t, m, 0, 0, th.cap, 3, 4);
}

}  // namespace

// For f = 140 (row 7, column 0), the floors take ids 140–143: plain, pillar, crack, rubble. The
// outer caps form a ring at ids 20–22, 40 and 42, and 60–62, with no centre tile. The inner
// corners go to 37, 39, 77 and 79. The upper and lower wall faces go to 82 and 102. walkableTiles
// marks f, f + 2 and f + 3, leaving the pillar blocked.
void drawShapedSet(Canvas& sheet, int f) {
    const Theme th = dungeonTheme(materialOf(f));
    // The same id-to-pixel placement as makeTiles.
    auto at = [&](int id, const Tile& t) {
        sheet.blit(t, 0, 0, 16, 16, (id % 20) * 16, (id / 20) * 16);
    };
    for (int v = 0; v < 4; ++v) {
        Tile t(16, 16);
        if (v == 1)
            pillar(t, th);
        else
            floorTile(t, th, v);
        at(f + v, t);
    }
    struct Cap {
        int off;
        Edges e;
    };
    // Builds an Edges from letters N, E, S and W and digits 1–4 for the inner corners. Any other
    // character is ignored.
    auto edges = [](const char* sides) {
        Edges e;
        for (const char* p = sides; *p; ++p) {
            switch (*p) {
                case 'N':
                    e.n = true;
                    break;
                case 'E':
                    e.e = true;
                    break;
                case 'S':
                    e.s = true;
                    break;
                case 'W':
                    e.w = true;
                    break;
                case '1':
                    e.ne = true;
                    break;
                case '2':
                    e.nw = true;
                    break;
                case '3':
                    e.se = true;
                    break;
                case '4':
                    e.sw = true;
                    break;
            }
        }
        return e;
    };
    // outer corners, sides, and the inner corners (1 NE, 2 NW, 3 SE, 4 SW)
    const Cap caps[] = {{-120, edges("NW")}, {-119, edges("N")}, {-118, edges("NE")},
                        {-100, edges("W")},  {-98, edges("E")},  {-80, edges("SW")},
                        {-79, edges("S")},   {-78, edges("SE")}, {-103, edges("3")},
                        {-101, edges("4")},  {-63, edges("1")},  {-61, edges("2")}};
    for (const Cap& c : caps) {
        Tile t(16, 16);
        rockTop(t, th, c.e);
        at(f + c.off, t);
    }
    // The lower face sits 20 ids, one sheet row, below the upper one, so the two halves stack into
    // one continuous wall.
    Tile up(16, 16), low(16, 16);
    wallFace(up, th, true);
    wallFace(low, th, false);
    at(f - 58, up);
    at(f - 38, low);
}

void drawSimpleSet(Canvas& sheet, int f) {
    // The material cycles with the id: 5280 % 5 = 0 is Earth, 5281 is Stone, and so on. Each run
    // of twenty ids therefore holds every material four times.
    const Theme th = dungeonTheme(static_cast<Material>(f % 5));
    auto at = [&](int id, const Tile& t) {
        sheet.blit(t, 0, 0, 16, 16, (id % 20) * 16, (id / 20) * 16);
    };
    Tile fl(16, 16), below(16, 16), above(16, 16);
    floorTile(fl, th, 0);
    // Only the north band, so the cap runs along the top edge of the rock tile.
    Edges e;
    e.n = true;
    rockTop(below, th, e);
    // the wall above the floor: a cap's lip over the lower face
    wallFace(above, th, false);
    // The lower face comes from the bottom half of the 32-row face, which has no lip shadow. The
    // three rows here add a lit cap lip and its outline on top.
    above.hline(0, 15, 0, th.cap[4]);
    above.hline(0, 15, 1, th.cap[3]);
    above.hline(0, 15, 2, th.wall.outline());
    at(f, fl);
    // The rock tile goes 8 sheet rows below the floor and the wall tile 10 rows below it; for f =
    // 5280 these are ids 5440 and 5480.
    at(f + 160, below);
    at(f + 200, above);
}

}  // namespace art::tiles
