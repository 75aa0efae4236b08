// SPDX-License-Identifier: GPL-3.0-or-later
// Painting helpers shared by the effect sheets (at.enc, wanaanime.enc): glowing shapes
// in three hard tones (outer, body, core) and the small motifs effects are made of.
#pragma once

#include <functional>

#include "tools/assetgen/art_raster.h"

namespace art {

struct Glow {
    uint32_t outer, body, core;
};
// The element palettes, 火 水 風 土 雷 光 闇 無.
extern const Glow ELEMENT_GLOW[8];

// Paints a shape three times, widened by `spread` + 2 (outer), 1 (body) and not at all
// (core): the builder adds the shape to the mask for a given widening.
void glow(Canvas& c, int ox, int oy, int w, int h, const Glow& g,
          const std::function<void(Mask&, int)>& shape, int spread = 1);
// A crescent cut along a circle from angle a0 to a1 (radians), thickest in the middle.
void crescent(Mask& m, double cx, double cy, double r, double a0, double a1, double thick,
              int grow);
// A four-pointed star (spark) of radius r.
void star4(Mask& m, double cx, double cy, double r, double waist, int grow);
// A ring of radius r and thickness th.
void ring(Mask& m, double cx, double cy, double rx, double ry, double th, int grow);
// Deterministic particles around (cx, cy): n small diamonds at radius r, turned by phase.
void sparks(Mask& m, double cx, double cy, double r, int n, double phase, double size, int grow);

}  // namespace art
