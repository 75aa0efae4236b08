// SPDX-License-Identifier: GPL-3.0-or-later
// The tile sheet's parts share these: a tile is a 16 x 16 canvas; a hand-made tile is
// a TileDef (id, walkable, painter); the ground, water and plant painters and the colour
// ramps of the hand-made sets; and one function per set (art_tiles_*.cpp).
#pragma once

#include <functional>
#include <vector>

#include "tools/assetgen/art_raster.h"

namespace art::tiles {

using Tile = Canvas;  // 16 x 16

struct TileDef {
    int id;
    bool walk;
    std::function<void(Tile&)> paint;
};

inline const Ramp kGrass = ramp(rgb(88, 160, 72));
inline const Ramp kDirt = ramp(rgb(176, 140, 96));
inline const Ramp kStone = ramp(rgb(160, 156, 150));
inline const Ramp kWood = ramp(rgb(150, 100, 60));
inline const Ramp kWater = ramp(rgb(60, 120, 200));
inline const Ramp kLeaf = ramp(rgb(60, 130, 64));
inline const Ramp kPlaster = ramp(rgb(226, 210, 176));
inline const Ramp kRoofRed = ramp(rgb(180, 70, 56));
inline const Ramp kRoofBlue = ramp(rgb(72, 100, 160));
inline const Ramp kSnow = ramp(rgb(226, 234, 246));
inline const Ramp kIce = ramp(rgb(150, 200, 236));
inline const Ramp kSand = ramp(rgb(214, 190, 140));
inline const Ramp kRuin = ramp(rgb(176, 160, 130));
inline const Ramp kCave = ramp(rgb(110, 92, 80));
inline const Ramp kInWall = ramp(rgb(150, 130, 160));

// Shared painters (art_tiles_paint.cpp).
void tuft(Tile& t, int x, int y, uint32_t c);
void grass(Tile& t, int v);
void dirt(Tile& t, const Ramp& r);
void paving(Tile& t, int v);
void water(Tile& t, bool bank);
void bridge(Tile& t, bool vertical);  // planks over water
void objectOn(Tile& t, std::function<void(Tile&)> ground, const Mask& m, const Ramp& r,
              double bevel);
void treeTop(Tile& t, const Ramp& leaf, std::function<void(Tile&)> ground);
void treeTrunk(Tile& t, const Ramp& leaf, std::function<void(Tile&)> ground);
void pine(Tile& t, bool top, bool snowy, std::function<void(Tile&)> ground);

// Random-floor sets (floor F with its walls in the rows above) and simple floor sets
// (art_tiles_dungeon.cpp).
void drawShapedSet(Canvas& sheet, int f);
void drawSimpleSet(Canvas& sheet, int f);

// The hand-made maps' sets (ids in art_layout.h).
std::vector<TileDef> townTiles();   // art_tiles_town.cpp
std::vector<TileDef> fieldTiles();  // art_tiles_field.cpp
std::vector<TileDef> caveTiles();   // art_tiles_cave.cpp
std::vector<TileDef> placeTiles();  // art_tiles_places.cpp: dungeon dressing

}  // namespace art::tiles
