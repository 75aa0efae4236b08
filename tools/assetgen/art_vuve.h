// SPDX-License-Identifier: GPL-3.0-or-later
// The random pit's floor shaping, as the game does it, for checking that the shaped
// tile sets join up: carve a corridor maze, then turn rock next to floor into walls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace art {

// A carved and shaped floor: w x h cells of tile ids (0 = rock, not drawn).
struct ShapedFloor {
    int w = 0, h = 0;
    std::vector<int> tiles;
    int at(int x, int y) const { return tiles[static_cast<size_t>(y) * w + x]; }
};

// Carves a floor of w x h (w <= 80, h <= 60) with floor tile f, using `seed` for the
// random choices, and shapes its walls with the shaped-set rules.
ShapedFloor shapeFloor(int f, int w, int h, uint32_t seed);

}  // namespace art
