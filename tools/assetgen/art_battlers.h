// Shared pieces of the battle sprite sheet (chr64.enc): the cast (art_battlers.cpp),
// the monster families (art_monsters.cpp) and the bosses (art_bosses.cpp).
#pragma once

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

// A colour set for one variant of a family: main body, second colour, accent (eyes).
struct Palette {
    uint32_t body, second, accent;
};

// Draws every frame of every palette of a family into row `row` (cells w x h): the
// variant v starts at column 6 v when the variants fit side by side on the sheet,
// otherwise on row `row + v`. `draw` paints one frame into a w x h canvas.
template <typename Fn>
void familyRow(Canvas& c, int row, int w, int h, const std::vector<Palette>& variants, Fn draw) {
    const bool side = static_cast<int>(variants.size()) * 6 * w <= c.w;
    for (size_t v = 0; v < variants.size(); ++v)
        for (int f = 0; f < 6; ++f) {
            Canvas t(w, h, KEY);
            draw(t, variants[v], monsterPose(f));
            const int k = static_cast<int>(v);
            c.blit(t, ((side ? 6 * k : 0) + f) * w, (side ? row : row + k) * h);
        }
}

// One family: its first row, its drawing and its colour variants.
struct Family {
    int row;
    void (*draw)(Canvas&, const Palette&, const MonPose&);
    std::vector<Palette> variants;
};
template <size_t N>
void drawFamilies(Canvas& c, const Family (&families)[N], int w, int h) {
    for (const Family& f : families) familyRow(c, f.row, w, h, f.variants, f.draw);
}

void drawCast(Canvas& c);
void drawMonsters(Canvas& c);
void drawBigMonsters(Canvas& c);
void drawBosses(Canvas& c);

}  // namespace art

namespace art {

// A pen over one cell: shapes placed relative to the pose's shift (ox, oy), painted
// shaded with their own ramp's outline.
struct Pen {
    Canvas& t;
    double ox = 0, oy = 0;
    Mask mk() const { return Mask(t.w, t.h); }
    Mask E(double x, double y, double rx, double ry) const {
        Mask s = mk();
        s.ellipse(x + ox, y + oy, rx, ry);
        return s;
    }
    Mask P(std::vector<Pt> pts) const {
        for (Pt& p : pts) p.x += ox, p.y += oy;
        Mask s = mk();
        s.polygon(pts);
        return s;
    }
    Mask L(double x0, double y0, double x1, double y1, int th) const {
        Mask s = mk();
        s.line(static_cast<int>(x0 + ox), static_cast<int>(y0 + oy), static_cast<int>(x1 + ox),
               static_cast<int>(y1 + oy), th);
        return s;
    }
    Mask R(double x, double y, double w, double h) const {
        Mask s = mk();
        s.rect(static_cast<int>(x + ox), static_cast<int>(y + oy), static_cast<int>(w),
               static_cast<int>(h));
        return s;
    }
    void draw(const Mask& s, uint32_t col, double bevel = 2, int bands = 4) const {
        part(t, s, ramp(col), bevel, ramp(col).outline(), bands);
    }
    void dot(double x, double y, uint32_t c) const {
        t.set(static_cast<int>(x + ox), static_cast<int>(y + oy), c);
    }
    // A 2 x 2 eye with a light glint.
    void eye(double x, double y, uint32_t c) const {
        t.fill(static_cast<int>(x + ox), static_cast<int>(y + oy), 2, 2, c);
        dot(x, y, rgb(255, 255, 255));
    }
    void ln(double x0, double y0, double x1, double y1, uint32_t c) const {
        t.line(static_cast<int>(x0 + ox), static_cast<int>(y0 + oy), static_cast<int>(x1 + ox),
               static_cast<int>(y1 + oy), c);
    }
};
inline Mask operator|(Mask a, const Mask& b) {
    a.unite(b);
    return a;
}

}  // namespace art
