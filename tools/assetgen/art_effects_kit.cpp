// SPDX-License-Identifier: GPL-3.0-or-later
// Shapes the effect sheets are painted from (see art_effects.h).
#include <cmath>

#include "tools/assetgen/art_effects.h"

namespace art {

// Turns shapes into masks and paints them as three nested tones. glow calls one shape builder
// three times with less widening each time and paints outer, body, then core, so each smaller
// layer covers the middle of the larger one. Every motif builder takes a grow argument that
// enlarges its shape, so it can be called inside a glow builder. sparks places star4 shapes, and
// ring cuts one ellipse out of another. ELEMENT_GLOW holds one dark-to-light triple per element.
const Glow ELEMENT_GLOW[8] = {
    {rgb(168, 36, 24), rgb(248, 136, 32), rgb(255, 238, 150)},    // 火
    {rgb(28, 68, 168), rgb(72, 158, 240), rgb(214, 246, 255)},    // 水
    {rgb(30, 120, 84), rgb(118, 216, 148), rgb(236, 255, 228)},   // 風
    {rgb(104, 66, 38), rgb(186, 138, 78), rgb(248, 218, 158)},    // 土
    {rgb(128, 98, 18), rgb(250, 218, 58), rgb(255, 255, 220)},    // 雷
    {rgb(176, 146, 58), rgb(255, 232, 138), rgb(255, 255, 255)},  // 光
    {rgb(38, 10, 58), rgb(118, 48, 168), rgb(222, 170, 255)},     // 闇
    {rgb(88, 88, 118), rgb(188, 188, 220), rgb(255, 255, 255)},   // 無
};

void glow(Canvas& c, int ox, int oy, int w, int h, const Glow& g,
          const std::function<void(Mask&, int)>& shape, int spread) {
    Mask outer(w, h), body(w, h), core(w, h);
    // Body is always widened by 1, whatever spread is; with the default spread 1 the widenings are
    // 3, 1 and 0. Painting in this order lets the later, smaller layers overwrite the earlier
    // ones.
    shape(outer, spread + 2);
    shape(body, 1);
    shape(core, 0);
    c.paint(outer, ox, oy, g.outer);
    c.paint(body, ox, oy, g.body);
    c.paint(core, ox, oy, g.core);
}

void crescent(Mask& m, double cx, double cy, double r, double a0, double a1, double thick,
              int grow) {
    // The step count is about the arc length in pixels plus 2. For a sweep of 1.6 rad at r 16 that
    // is 25 + 2 = 27, which stamps 28 dots.
    const int steps = static_cast<int>(std::fabs(a1 - a0) * r) + 2;
    for (int i = 0; i <= steps; ++i) {
        const double u = static_cast<double>(i) / steps;
        const double a = a0 + (a1 - a0) * u;
        // sin(u·π) is 0 at both ends, so the crescent tapers. With grow 0 the end dots fall under
        // 0.3 and are skipped.
        const double th = thick * std::sin(u * M_PI) + grow;
        if (th <= 0.3) continue;
        m.ellipse(cx + std::cos(a) * r, cy + std::sin(a) * r, th / 2 + grow / 2.0 + 0.2,
                  th / 2 + grow / 2.0 + 0.2);
    }
}

void star4(Mask& m, double cx, double cy, double r, double waist, int grow) {
    const double R = r + grow, W = waist + grow;
    m.polygon({{cx, cy - R},
               {cx + W, cy - W},
               {cx + R, cy},
               {cx + W, cy + W},
               {cx, cy + R},
               {cx - W, cy + W},
               {cx - R, cy},
               {cx - W, cy - W}});
}

void ring(Mask& m, double cx, double cy, double rx, double ry, double th, int grow) {
    // The hole is cut in temporary masks, so shapes already in m are kept; grow shrinks the hole
    // and enlarges the outer edge.
    Mask in(m.w, m.h);
    in.ellipse(cx, cy, rx - th / 2 - grow, ry - th / 2 - grow);
    Mask out(m.w, m.h);
    out.ellipse(cx, cy, rx + th / 2 + grow, ry + th / 2 + grow);
    out.subtract(in);
    m.unite(out);
}

void sparks(Mask& m, double cx, double cy, double r, int n, double phase, double size, int grow) {
    for (int k = 0; k < n; ++k) {
        // hash3 depends only on k and n, so a spark sits in the same place in all three glow
        // layers and in every frame. It adds 0 to 0.99 rad to the angle and scales the radius by
        // 0.7 to 1.29.
        const double a = phase + k * 2 * M_PI / n + (hash3(k, n, 7) % 100) * 0.01;
        const double rr = r * (0.7 + (hash3(k, n, 9) % 60) * 0.01);
        star4(m, cx + std::cos(a) * rr, cy + std::sin(a) * rr, size, size * 0.35, grow);
    }
}

}  // namespace art
