// SPDX-License-Identifier: GPL-3.0-or-later
// The values of a slot that has passed the tag check, tested before any of them
// reaches the live game: a slot whose values no game of ours can hold is refused as
// damaged instead of stranding the player or indexing past a table.
#pragma once

#include "save/save_format.h"

// nullptr when every value can belong to a game; otherwise what is wrong, in words
// for the log ("roster 3: weapon 999").
const char* slotImageFault(const SlotImage& image);

// Whether `map` and the cell (x, y) can be a place the party stands: a hand-made map
// that has a grid, or a random-dungeon floor, and a cell inside it.
bool validReturnPoint(int32_t map, int32_t cellX, int32_t cellY);
