// SPDX-License-Identifier: GPL-3.0-or-later
// The random pit's materials, shared by its floor painters (art_tiles_dungeon.cpp) and
// its wall painters (art_tiles_dungeon_walls.cpp). Each depth band of the pit has its own
// material: a floor, a wall face, the cap on top of the walls and one accent colour
// (pebbles, moss, frost, embers), lit from the top-left like the cave set.
#pragma once

#include "tools/assetgen/art_tiles.h"

namespace art::tiles {

enum class Material { Earth, Stone, Moss, Ice, Demon };

struct Theme {
    Material kind;
    Ramp floor, wall, cap, accent;
    uint32_t voidColor;
};

Theme dungeonTheme(Material m);

// Which sides of a rock cell face open ground: N, E, S, W bands and the inner-corner
// squares (NE, NW, SE, SW) where the band turns a corner.
struct Edges {
    bool n = false, e = false, s = false, w = false;
    bool ne = false, nw = false, se = false, sw = false;
};

// Rock seen from above: the dark mass with the walls' cap along the sides in `ed`.
void rockTop(Tile& t, const Theme& th, Edges ed);
// The two cells of wall face under a south cap: `upper` under the cap's lip, the
// lower one standing on the floor with its shadowed base.
void wallFace(Tile& t, const Theme& th, bool upper);

}  // namespace art::tiles
