// SPDX-License-Identifier: GPL-3.0-or-later
// flmap.enc: the fog overlay, the painted world map of the frontier and the
// free-scenario list background.
#include <cmath>

#include "tools/assetgen/art_scenery.h"
#include "tools/assetgen/art_sheets.h"
#include "tools/assetgen/art_text.h"

namespace art {

namespace {

// Fog drawn opaque over the world map: wisps of grey with transparent gaps between.
void fog(Canvas& c) {
    // Fixed seed 301; every range call below draws from this one generator in turn, so adding or
    // removing a draw shifts every later wisp.
    Rng r(301);
    for (int band = 0; band < 9; ++band) {
        // Nine bands 27 px apart, centred at y 14, 41 … 230, cover the 240-px strip at the top of
        // the sheet.
        const int y = 14 + band * 27;
        for (int i = 0; i < 7; ++i) {
            // Centres from -20 to 340 let wisps run off both edges of the 320-px width; each is 22
            // to 48 px wide and 4 to 8 px tall.
            const double cx = r.range(-20, 340), rx = r.range(22, 48), ry = r.range(4, 8);
            const double cy = y + r.range(-6, 6);
            c.ellipse(cx, cy, rx, ry, rgb(150, 154, 166));
            // Each layer is offset up and left and drawn lighter over the last, which shades the
            // wisp.
            c.ellipse(cx - 3, cy - 2, rx - 6, ry - 2, rgb(178, 182, 192));
            // The clamp keeps the core at least 1 px tall: ry 4 would otherwise give 0.
            c.ellipse(cx - 6, cy - 3, rx * 0.5, std::max(1.0, ry - 4), rgb(206, 208, 216));
        }
    }
}

// Draws a 320 x 240 map whose top edge is at y = oy; masks use local coordinates and are painted
// with the (0, oy) offset.
void worldMap(Canvas& c, int oy) {
    const Ramp paper = ramp(rgb(214, 196, 150));
    const Ramp sea = ramp(rgb(96, 140, 176));
    c.fill(0, oy, 320, 240, sea[2]);
    // Wave dashes every 9 px; the start x alternates 0 and 9 by (y / 9) % 2, and dashes are 4 px
    // long every 18. With oy 240, the first row is y 246, 246 / 9 = 27 is odd, so it starts at x
    // 9.
    for (int y = oy + 6; y < oy + 240; y += 9)
        for (int x = (y / 9 % 2) * 9; x < 320; x += 18) c.hline(x, x + 3, y, sea[3]);
    // the land: the frontier and the continent beyond
    Mask land(320, 240);
    land.polygon({{40, 0}, {320, 0}, {320, 240}, {60, 240}, {44, 200}, {26, 160}, {34, 120}, {20, 80}, {30, 40}});
    land.ellipse(60, 150, 30, 26);
    Mask bay(320, 240);
    bay.ellipse(30, 100, 16, 12);
    // The bay is cut from the land before any outline is drawn, so the coastline follows it.
    land.subtract(bay);
    // Layered order: the land grown by 2 px is outlined and filled as a shallow rim, then the
    // land's own outline and fill cover it, leaving a 2-px shore band.
    outline(c, land.grown(2), 0, oy, sea[1]);
    c.paint(land.grown(2), 0, oy, sea[3]);
    outline(c, land, 0, oy, rgb(80, 60, 40));
    c.paint(land, 0, oy, paper[2]);
    // Each region ellipse is clipped to the land so its colour never spills into the sea.
    auto region = [&](double cx, double cy, double rx, double ry, uint32_t col) {
        Mask m(320, 240);
        m.ellipse(cx, cy, rx, ry);
        m.intersect(land);
        c.paint(m, 0, oy, col);
    };
    region(250, 30, 90, 40, rgb(236, 240, 246));   // north snowfield
    region(120, 150, 60, 40, rgb(170, 190, 110));  // plains
    region(190, 130, 34, 30, rgb(110, 130, 100));  // forest of mist
    region(250, 200, 60, 40, rgb(206, 180, 120));  // ruins' dunes
    // mountains (old mine) and forest symbols
    for (int k = 0; k < 6; ++k) {
        // Six peaks 11 px apart; odd k moves 3 px right and 8 px down, giving a zigzag range.
        const int x = 70 + k * 11 + (k % 2) * 3, y = oy + 196 + (k % 2) * 8;
        c.polygon({{x - 7.0, y + 0.0}, {x + 0.0, y - 10.0}, {x + 7.0, y + 0.0}}, rgb(130, 110, 90));
        c.polygon({{x + 0.0, y - 10.0}, {x + 7.0, y + 0.0}, {x + 1.0, y + 0.0}}, rgb(100, 84, 70));
        c.polygon({{x - 2.0, y - 7.0}, {x + 0.0, y - 10.0}, {x + 2.0, y - 7.0}}, rgb(240, 240, 240));
    }
    for (int k = 0; k < 14; ++k) {
        // Fourteen trees in rows of five: k / 5 gives rows 0, 1 and 2 (5, 5 and 4 trees), each row
        // 10 px lower and 4 px further right.
        const int x = 168 + (k % 5) * 10 + (k / 5) * 4, y = oy + 116 + (k / 5) * 10;
        c.polygon({{x - 4.0, y + 4.0}, {x + 0.0, y - 5.0}, {x + 4.0, y + 4.0}}, rgb(60, 90, 70));
        c.vline(x, y + 4, y + 5, rgb(80, 60, 40));
    }
    for (int k = 0; k < 8; ++k) {
        const int x = 200 + k * 14, y = oy + 40 + (k % 3) * 6;
        c.polygon({{x - 8.0, y + 4.0}, {x + 0.0, y - 10.0}, {x + 8.0, y + 4.0}}, rgb(170, 186, 210));
        c.polygon({{x + 0.0, y - 10.0}, {x + 8.0, y + 4.0}, {x + 1.0, y + 4.0}}, rgb(130, 150, 186));
    }
    // roads
    const uint32_t road = rgb(150, 110, 70);
    // Steps along the longer axis with integer interpolation; i % 4 < 2 sets two pixels and skips
    // two. For (84,150)–(150,120), n is 66.
    auto dashed = [&](int x0, int y0, int x1, int y1) {
        const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= n; ++i)
            if (i % 4 < 2) c.set(x0 + (x1 - x0) * i / n, oy + y0 + (y1 - y0) * i / n, road);
    };
    dashed(84, 150, 150, 120);
    dashed(150, 120, 190, 130);
    dashed(150, 120, 170, 70);
    dashed(170, 70, 250, 40);
    dashed(84, 150, 90, 186);
    dashed(190, 130, 250, 196);
    dashed(250, 196, 286, 150);
    // places: a small picture and a name each
    struct Place {
        int x, y;
        const char8_t* name;
        int kind;  // 0 town, 1 capital, 2 cave, 3 castle, 4 ruins, 5 pit, 6 forest
    };
    const Place places[] = {
        {84, 150, u8"オルネス", 0},   {170, 70, u8"王都レガリア", 1}, {90, 188, u8"古い坑道", 2},
        {192, 130, u8"迷いの森", 6},  {254, 38, u8"氷の城", 3},      {250, 196, u8"遺跡", 4},
        {286, 150, u8"ヴーヴの大穴", 5}, {130, 140, u8"オルネス平原", 7},
    };
    // Kind 7 (the plains) matches no case, so only its label is drawn.
    for (const Place& p : places) {
        const int x = p.x, y = oy + p.y;
        switch (p.kind) {
            case 0:
            case 1: {
                // The capital is drawn at double scale: s 2 makes a 16 x 12 body under a roof
                // twice as tall.
                const int s = p.kind == 1 ? 2 : 1;
                c.fill(x - 4 * s, y - 4 * s, 8 * s, 6 * s, rgb(236, 230, 220));
                c.frame(x - 4 * s, y - 4 * s, 8 * s, 6 * s, rgb(70, 50, 40));
                c.polygon({{x - 5.0 * s, y - 4.0 * s}, {x + 0.0, y - 9.0 * s}, {x + 5.0 * s, y - 4.0 * s}},
                          p.kind ? rgb(70, 90, 160) : rgb(180, 70, 56));
                break;
            }
            case 2:
                c.ellipse(x, y, 5, 4, rgb(40, 30, 30));
                c.ellipse(x, y + 1, 3, 3, rgb(10, 8, 10));
                break;
            case 3:
                c.polygon({{x - 6.0, y + 3.0}, {x - 3.0, y - 10.0}, {x + 0.0, y + 3.0}}, rgb(150, 210, 240));
                c.polygon({{x - 2.0, y + 3.0}, {x + 2.0, y - 14.0}, {x + 6.0, y + 3.0}}, rgb(190, 230, 250));
                break;
            case 4:
                // Three ruin pillars 5 px apart; the middle one is 2 px lower and 2 px shorter.
                for (int k = 0; k < 3; ++k) c.fill(x - 6 + k * 5, y - 6 + (k % 2) * 2, 3, 8 - (k % 2) * 2, rgb(150, 130, 100));
                break;
            case 5:
                c.ellipse(x, y, 9, 6, rgb(60, 40, 40));
                c.ellipse(x, y + 1, 7, 4, rgb(10, 6, 10));
                break;
            default:
                break;
        }
        const std::string name = u8s(p.name);
        const int w = textWidth(name, Font::Small);
        // Centres the label under the place, then clamps it to x between 4 and 316 - w so it stays
        // inside the frame.
        const int tx = std::min(316 - w, std::max(4, x - w / 2));
        drawTextOutlined(c, tx, y + 5, name, Font::Small, rgb(50, 34, 24), rgb(236, 222, 186));
    }
    // the compass and the frame of an old map
    c.ellipse(296, oy + 218, 10, 10, paper[3]);
    c.polygon({{296, oy + 206.0}, {299, oy + 218.0}, {296, oy + 230.0}, {293, oy + 218.0}}, rgb(150, 50, 40));
    c.polygon({{284, oy + 218.0}, {296, oy + 215.0}, {308, oy + 218.0}, {296, oy + 221.0}}, rgb(60, 50, 40));
    // The frame comes after the map content so that it lies on top of it.
    doubleFrame(c, 0, oy, 320, 240, rgb(70, 50, 30), rgb(150, 120, 80));
    drawTextOutlined(c, 8, oy + 6, u8s(u8"オルネス辺境"), Font::Bold, rgb(70, 40, 20), rgb(236, 222, 186));
}

}  // namespace

Canvas makeDestinations() {
    // The sheet is filled with KEY, so the gaps between fog wisps stay KEY.
    Canvas c(320, 960, KEY);
    fog(c);
    // Layout: fog y 0–239, map 240–479, night sky 480–719 and free-scenario background 720–959.
    worldMap(c, 240);
    paintScene(c, 0, 480, Scene::NightSky);
    paintScene(c, 0, 720, Scene::FreeScenario);
    return c;
}

}  // namespace art
