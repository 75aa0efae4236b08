// SPDX-License-Identifier: GPL-3.0-or-later
// The three shop interiors (art_shops.cpp).
#pragma once

#include "tools/assetgen/art_raster.h"

namespace art {

enum class ShopRoom { Fin, Demon, Marvel };
// Paints the shop's 320 x 240 room at (x, y) of the canvas.
void paintShop(Canvas& c, int x, int y, ShopRoom room);

}  // namespace art
