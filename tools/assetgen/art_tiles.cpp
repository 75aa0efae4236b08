// SPDX-License-Identifier: GPL-3.0-or-later
// new_map_ex.enc: 16 x 16 map tiles, 20 per row. This file places the sets on the sheet
// and lists the walkable ids: the random-floor sets (art_tiles_dungeon.cpp), the simple
// floor sets, and the town, field and cave sets the hand-made maps use (art_tiles_town.cpp,
// art_tiles_field.cpp, art_tiles_cave.cpp; ids in art_layout.h).
#include "tools/assetgen/art_tiles.h"

#include <set>

#include "tools/assetgen/art_sheets.h"

namespace art {

namespace {

using namespace tiles;

const int kShapedSets[19] = {140,  280,  420,  560,  700,  840,  980,  1120, 1260, 1400,
                             1540, 1680, 1840, 2280, 2720, 3160, 3600, 4040, 4480};

std::vector<TileDef> allDefs() {
    std::vector<TileDef> all = townTiles();
    for (auto& d : fieldTiles()) all.push_back(d);
    for (auto& d : caveTiles()) all.push_back(d);
    for (auto& d : placeTiles()) all.push_back(d);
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
