// Shared pieces of the battle sprite sheet (chr64.enc): the cast (art_battlers.cpp),
// the monster families (art_monsters.cpp) and the bosses (art_bosses.cpp).
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/art_raster.h"

namespace art {

// Outlines and shades one shape in a single step.
inline void part(Canvas& c, const Mask& m, const Ramp& r, double bevel, uint32_t line,
                 int bands = 4) {
    outline(c, m, 0, 0, line);
    shade(c, m, 0, 0, r, bevel, bands);
}

// How a monster stands in one frame: shift, squash and how far its attack reaches out.
struct MonPose {
    int frame = 0;
    double dx = 0, dy = 0;  // body shift (right = toward the party)
    double squash = 0;      // 0 rest, > 0 flattened (wind-up), < 0 stretched
    double reach = 0;       // 0 rest .. 1 full strike
};
MonPose monsterPose(int frame);

// One variant of a family: main body, second colour, accent (eyes), the form (which
// shape of the family's drawing: parts added, removed or reshaped) and the scale the
// drawing is made at. `pad` is set by familyRow: the margin around the cell on the
// canvas the frame is drawn on.
struct Palette {
    uint32_t body, second, accent;
    int form = 0;
    double scale = 1;
    int pad = 0;
};

// Draws every frame of every palette of a family into row `row` (cells w x h): the
// variant v starts at column 6 v when the variants fit side by side on the sheet,
// otherwise on row `row + v`. `draw` paints one frame into a canvas with a margin of
// `pad` pixels around the cell. The six frames of a variant are then placed together,
// moved as one (the motion between frames kept) only as far as it takes to keep every
// frame one pixel inside its cell; what cannot be brought inside is clipped (a test
// finds it).
void placeFrames(Canvas& c, const Canvas (&frames)[6], int pad, int w, int h, int x0, int y0);
// 1 when the six frames together fit inside a w x h cell less its edge and are no taller
// than h - 4; otherwise about the share of their size that would fit (below 1).
double framesFit(const Canvas (&frames)[6], int w, int h);

template <typename Fn>
void familyRow(Canvas& c, int row, int w, int h, const std::vector<Palette>& variants, Fn draw) {
    const bool side = static_cast<int>(variants.size()) * 6 * w <= c.w;
    constexpr int kPad = 16;
    for (size_t v = 0; v < variants.size(); ++v) {
        // The largest scale, up to the variant's own, at which all six frames fit: the
        // first try at full scale tells how much smaller to start the next.
        Canvas frames[6];
        for (int step = 0; step <= 10;) {
            Palette look = variants[v];
            look.pad = kPad;
            look.scale *= 1 - 0.04 * step;
            for (int f = 0; f < 6; ++f) {
                frames[f] = Canvas(w + 2 * kPad, h + 2 * kPad, KEY);
                draw(frames[f], look, monsterPose(f));
            }
            const double need = framesFit(frames, w, h);
            if (need >= 1) break;
            step = std::max(step + 1, std::min(10, static_cast<int>((1 - need) / 0.04)));
        }
        const int k = static_cast<int>(v);
        placeFrames(c, frames, kPad, w, h, (side ? 6 * k : 0) * w, (side ? row : row + k) * h);
    }
}

// One family: its first row, its drawing and its variants; a cell size of its own when
// it is not the one drawFamilies is given (w 0).
struct Family {
    int row;
    void (*draw)(Canvas&, const Palette&, const MonPose&);
    std::vector<Palette> variants;
    int w = 0, h = 0;
};
template <size_t N>
void drawFamilies(Canvas& c, const Family (&families)[N], int w, int h) {
    for (const Family& f : families)
        familyRow(c, f.row, f.w ? f.w : w, f.w ? f.h : h, f.variants, f.draw);
}

void drawCast(Canvas& c);
void drawMonsters(Canvas& c);
void drawBigMonsters(Canvas& c);
void drawBosses(Canvas& c);

}  // namespace art

namespace art {

// A pen over one cell: shapes placed relative to the pose's shift (ox, oy), painted
// shaded with their own ramp's outline. Coordinates are those of a 32 x 48 design whose
// ground is y 46 and whose middle is x 16 (cx, cy); they are scaled by `s` about that
// point and put at (bx, by) of the canvas (the defaults leave them as they are).
struct Pen {
    Canvas& t;
    double ox = 0, oy = 0;
    double s = 1, bx = 16, by = 46, cx = 16, cy = 46;
    double X(double x) const { return bx + (x - cx) * s + ox; }
    double Y(double y) const { return by + (y - cy) * s + oy; }
    static int I(double v) { return static_cast<int>(std::floor(v + 0.5)); }
    Mask mk() const { return Mask(t.w, t.h); }
    Mask E(double x, double y, double rx, double ry) const {
        Mask m = mk();
        m.ellipse(X(x), Y(y), rx * s, ry * s);
        return m;
    }
    Mask P(std::vector<Pt> pts) const {
        for (Pt& p : pts) p.x = X(p.x), p.y = Y(p.y);
        Mask m = mk();
        m.polygon(pts);
        return m;
    }
    Mask L(double x0, double y0, double x1, double y1, int th) const {
        Mask m = mk();
        m.line(I(X(x0) - 0.5), I(Y(y0) - 0.5), I(X(x1) - 0.5), I(Y(y1) - 0.5), std::max(1, I(th * s)));
        return m;
    }
    Mask R(double x, double y, double w, double h) const {
        Mask m = mk();
        m.rect(I(X(x) - 0.5), I(Y(y) - 0.5), std::max(1, I(w * s)), std::max(1, I(h * s)));
        return m;
    }
    void draw(const Mask& m, uint32_t col, double bevel = 2, int bands = 4) const {
        part(t, m, ramp(col), bevel * std::max(1.0, s * 0.8), ramp(col).outline(), bands);
    }
    void dot(double x, double y, uint32_t c) const {
        const int k = s >= 1.45 ? 2 : 1;
        t.fill(I(X(x) - 0.5), I(Y(y) - 0.5), k, k, c);
    }
    // An eye (2 x 2, 3 x 3 at a large scale) with a light glint.
    void eye(double x, double y, uint32_t c) const {
        const int k = s >= 1.45 ? 3 : 2;
        t.fill(I(X(x) - 0.5), I(Y(y) - 0.5), k, k, c);
        t.set(I(X(x) - 0.5), I(Y(y) - 0.5), rgb(255, 255, 255));
    }
    void ln(double x0, double y0, double x1, double y1, uint32_t c) const {
        t.line(I(X(x0) - 0.5), I(Y(y0) - 0.5), I(X(x1) - 0.5), I(Y(y1) - 0.5), c);
    }
};
// A pen for one variant's frame on a canvas with a margin of look.pad around the cell:
// the design's middle 16 px left of the cell's right edge, as in a 32-px cell.
inline Pen lookPen(Canvas& t, const Palette& look, double dx, double dy) {
    return Pen{t, dx, dy, look.scale, t.w - look.pad - 16.0, t.h - look.pad - 2.0};
}
inline Mask operator|(Mask a, const Mask& b) {
    a.unite(b);
    return a;
}

}  // namespace art
