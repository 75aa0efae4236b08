// SPDX-License-Identifier: GPL-3.0-or-later
// Building blocks for the painted 320 x 240 scenes: skies in hard bands, ridges,
// tree lines, mist veils, the town's silhouette, rooms and shop interiors.
#pragma once

#include <vector>

#include "tools/assetgen/art_raster.h"

namespace art {

// A ridge line filled downward to `bottom`: the profile is a sum of a few slow waves
// (seeded), lit one pixel on slopes that face the top-left.
void ridge(Canvas& c, int x0, int width, int baseY, int amplitude, int bottom, uint32_t color, uint32_t rim,
           uint32_t seed, double waviness = 1.0);
// A conifer of the given height standing on (x, baseY), three colours (lit, body, dark).
void pine(Canvas& c, int x, int baseY, int height, uint32_t lit, uint32_t body, uint32_t dark);
// A row of conifers whose feet stand on baseY; solid below it down to `bottom`.
void pineLine(Canvas& c, int x0, int width, int baseY, int treeHeight, int bottom, uint32_t lit,
              uint32_t body, uint32_t dark, uint32_t seed, int spacing);
// A round leafy tree (canopy radius r) standing on (x, baseY).
void leafTree(Canvas& c, int x, int baseY, int r, const Ramp& leaves, uint32_t trunk);
// Mist: long flat wisps along y, in two tones (body and lit top edge).
void mistBand(Canvas& c, int x0, int width, int y, int thickness, uint32_t body, uint32_t top, uint32_t seed,
              int density = 6);
// Houses, a church spire and a clock tower between x0 and x1, feet on baseY.
void townSilhouette(Canvas& c, int x0, int x1, int baseY, uint32_t color, uint32_t window, uint32_t seed,
                    int scale = 1);
// Stars: a few fixed points in two brightnesses over a rectangle.
void stars(Canvas& c, int x0, int y0, int width, int height, uint32_t bright, uint32_t dim, uint32_t seed,
           int count);
// A planked or bricked wall area.
void planks(Canvas& c, int x, int y, int width, int height, const Ramp& r, int plankHeight);
void bricks(Canvas& c, int x, int y, int width, int height, const Ramp& r, int bw, int bh);
// A decorative frame of double lines (menus and panels).
void doubleFrame(Canvas& c, int x, int y, int width, int height, uint32_t outer, uint32_t inner);

// Menu backgrounds (art_scenes_menu.cpp): a panel of blue glass with a silver edge on the
// rectangle's border; a whole screen of one panel; the camp; the character screens.
void menuPanel(Canvas& c, int x, int y, int w, int h, const Ramp& r, uint32_t accent);
void menuScreen(Canvas& c, uint32_t base, uint32_t accent);
void campScreen(Canvas& c, uint32_t base, uint32_t accent);
void characterScreen(Canvas& c, uint32_t base, uint32_t accent);

}  // namespace art
