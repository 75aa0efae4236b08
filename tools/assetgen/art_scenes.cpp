// The 320 x 240 scenes: title, story backgrounds, menus, shops, battle grounds.
#include <cmath>

#include "tools/assetgen/art_scenery.h"
#include "tools/assetgen/art_sheets.h"
#include "tools/assetgen/art_shops.h"

namespace art {

namespace {

// Paints into a private 320 x 240 canvas, then copies it into place.
struct Pic {
    // The canvas starts black (0) rather than KEY, so anything a painter leaves untouched is
    // copied as opaque black.
    Canvas c{320, 240, 0};
};

// The lit disc is 3 pixels smaller and shifted 2 up and to the left, so the body colour shows only
// as a crescent on the lower right. The craters sit low, one right of centre and one left: for r =
// 15 the first is at (x + 6.75, y + 3) with radii 3.3 × 2.7.
void moon(Canvas& c, int x, int y, int r, uint32_t body, uint32_t lit, uint32_t shadow) {
    c.ellipse(x, y, r, r, body);
    c.ellipse(x - 2, y - 2, r - 3, r - 3, lit);
    c.ellipse(x + r * 0.45, y + r * 0.2, r * 0.22, r * 0.18, shadow);
    c.ellipse(x - r * 0.3, y + r * 0.45, r * 0.15, r * 0.12, shadow);
}

// Nine hard bands run from deep blue-violet at the top to warm rose at the horizon. Rows below
// horizon are left untouched.
void skyDusk(Canvas& c, int horizon) {
    c.bands(0, 0, 320, horizon,
            {rgb(26, 22, 52), rgb(36, 28, 66), rgb(50, 36, 80), rgb(68, 46, 92), rgb(92, 58, 102),
             rgb(122, 72, 106), rgb(156, 92, 108), rgb(188, 118, 112), rgb(212, 148, 122)});
}

void title(Canvas& c) {
    // Layers go back to front, and each call overwrites what came before: sky, stars and moon, far
    // ridges, the town hill, two tree lines with mist between, framing pines and ground. Fixed
    // seeds (7 and 11–30) make every placement the same on each run.
    skyDusk(c, 150);
    // This draws 40 stars in the top 60 rows. Under stars' rule, 6 are plus shapes and 12 more are
    // bright points.
    stars(c, 0, 0, 320, 60, rgb(236, 228, 255), rgb(120, 108, 168), 7, 40);
    moon(c, 258, 60, 15, rgb(226, 214, 222), rgb(246, 240, 236), rgb(196, 180, 198));
    // mist streaks across the moon and the sky
    mistBand(c, 180, 140, 66, 3, rgb(150, 110, 132), rgb(176, 130, 146), 11, 3);
    mistBand(c, 0, 320, 96, 4, rgb(150, 96, 118), rgb(170, 112, 128), 12, 3);
    // far mountains and the old forest
    ridge(c, 0, 320, 118, 22, 240, rgb(98, 66, 104), rgb(130, 86, 118), 21, 1.2);
    ridge(c, 0, 320, 132, 14, 240, rgb(76, 54, 90), rgb(104, 70, 104), 22, 1.8);
    mistBand(c, 0, 320, 132, 6, rgb(140, 112, 140), rgb(168, 136, 158), 23, 5);
    // the town of Oruneth on its hill
    ridge(c, 40, 160, 150, 6, 240, rgb(52, 40, 72), rgb(70, 52, 86), 24, 0.6);
    // The town uses the same colour as the hill ridge beneath it, so houses and hill read as one
    // silhouette with only the windows lit.
    townSilhouette(c, 56, 186, 146, rgb(52, 40, 72), rgb(255, 196, 112), 25);
    pineLine(c, 0, 320, 168, 26, 240, rgb(62, 50, 84), rgb(44, 36, 64), rgb(34, 28, 52), 26, 11);
    mistBand(c, 0, 320, 168, 8, rgb(120, 108, 136), rgb(150, 138, 162), 27, 6);
    pineLine(c, 0, 320, 196, 34, 240, rgb(42, 36, 60), rgb(28, 24, 44), rgb(20, 16, 34), 28, 16);
    mistBand(c, 0, 320, 200, 8, rgb(104, 96, 122), rgb(132, 124, 150), 29, 6);
    // dark framing trees in front, left and right
    pine(c, 14, 244, 150, rgb(30, 26, 46), rgb(18, 14, 30), rgb(12, 10, 22));
    pine(c, 40, 244, 96, rgb(30, 26, 46), rgb(18, 14, 30), rgb(12, 10, 22));
    pine(c, 302, 244, 160, rgb(30, 26, 46), rgb(18, 14, 30), rgb(12, 10, 22));
    pine(c, 278, 244, 104, rgb(30, 26, 46), rgb(18, 14, 30), rgb(12, 10, 22));
    // A solid ground strip fills the last 14 rows and covers the trees' lower ends before the
    // final mist.
    c.fill(0, 226, 320, 14, rgb(18, 14, 30));
    mistBand(c, 0, 320, 232, 8, rgb(88, 82, 108), rgb(112, 106, 132), 30, 7);
}

void room(Canvas& c) {
    // フォア's room: dim, curtains drawn, a bed, a desk piled with books.
    const Ramp wall = ramp(rgb(96, 84, 112)), wood = ramp(rgb(120, 80, 52)), floorR = ramp(rgb(104, 70, 48));
    // The wall fills rows 0–149, with a darker vertical line every 16 pixels and a dark 6-row band
    // at the top.
    c.fill(0, 0, 320, 150, wall[2]);
    for (int x = 0; x < 320; x += 16) c.vline(x, 0, 149, wall[1]);
    c.fill(0, 0, 320, 6, wall[0]);
    // The skirting covers rows 140–149 and has a lit top edge.
    c.fill(0, 140, 320, 10, wood[1]);
    c.hline(0, 319, 140, wood[3]);
    // Nine 10-row plank courses cover rows 150–239.
    planks(c, 0, 150, 320, 90, floorR, 10);
    // window with closed curtains, a thin line of light
    c.fill(118, 24, 84, 76, wood[0]);
    c.fill(122, 28, 76, 68, rgb(48, 56, 96));
    c.fill(122, 28, 36, 68, rgb(140, 40, 56));
    c.fill(162, 28, 36, 68, rgb(140, 40, 56));
    // Fold lines fall every 6 pixels from x = 124. The one at x = 160 lands in the gap and is
    // painted over by the light strip on the next line, so the order of these two steps matters.
    for (int x = 124; x < 198; x += 6) c.vline(x, 30, 94, rgb(112, 28, 44));
    c.fill(158, 28, 4, 68, rgb(250, 226, 160));
    // The beam widens from the bottom of the gap (y 96) to the bottom edge. It is painted after
    // the planks so it lies on top of them.
    c.polygon({{158, 96}, {162, 96}, {200, 240}, {150, 240}}, rgb(140, 110, 84));
    // bed on the left
    c.fill(10, 120, 110, 60, wood[1]);
    c.fill(12, 112, 18, 20, wood[2]);
    c.fill(14, 126, 104, 30, rgb(200, 196, 214));
    c.fill(30, 130, 86, 28, rgb(80, 96, 150));
    c.hline(30, 115, 130, rgb(120, 136, 186));
    c.fill(16, 128, 14, 10, rgb(236, 232, 240));
    c.fill(10, 178, 110, 6, wood[0]);
    // desk on the right with books and a candle
    c.fill(220, 118, 90, 10, wood[3]);
    c.fill(220, 128, 90, 50, wood[1]);
    c.fill(226, 134, 30, 38, wood[0]);
    const uint32_t books[] = {rgb(160, 48, 48), rgb(56, 96, 150), rgb(72, 128, 72), rgb(188, 156, 72)};
    // Books are 4 pixels wide on a 5-pixel pitch. Tops drop by 2 × (i % 3) while heights shrink by
    // the same amount, so all eight end at y = 118, the desktop: 100 + 18, 102 + 16, 104 + 14.
    for (int i = 0; i < 8; ++i) c.fill(262 + i * 5, 100 + (i % 3) * 2, 4, 18 - (i % 3) * 2, books[i % 4]);
    // The candle also ends at y = 118, with its flame just above it.
    c.fill(236, 108, 4, 10, rgb(236, 228, 200));
    c.fill(237, 103, 2, 4, rgb(255, 200, 80));
    // clutter: clothes on the floor
    c.ellipse(160, 200, 22, 7, rgb(70, 84, 120));
    c.ellipse(190, 214, 16, 5, rgb(150, 60, 60));
    c.ellipse(110, 226, 14, 5, rgb(180, 176, 190));
}

void townStreet(Canvas& c) {
    // The sky covers only the top 100 rows. The houses and paving cover everything below.
    c.bands(0, 0, 320, 100, {rgb(110, 150, 204), rgb(130, 170, 214), rgb(152, 186, 222), rgb(176, 204, 228)});
    mistBand(c, 0, 320, 30, 4, rgb(206, 220, 236), rgb(236, 242, 248), 41, 3);
    const Ramp wallA = ramp(rgb(214, 196, 164)), roofA = ramp(rgb(176, 72, 56)), roofB = ramp(rgb(70, 96, 150));
    for (int i = 0; i < 5; ++i) {
        // Five houses, each 60 wide on a 68-pixel pitch from x = −10, so the first and last are
        // cut by the edges. Roofs alternate red and blue, and wall tops alternate rows 60 and 70.
        const int x = i * 68 - 10, top = 60 + (i % 2) * 10;
        // A height of 180 − top makes every wall end at row 179, where the paving starts.
        c.fill(x, top, 60, 120 - top + 60, wallA[2]);
        c.vline(x, top, 180, wallA[1]);
        c.vline(x + 59, top, 180, wallA[0]);
        const Ramp& roof = i % 2 ? roofB : roofA;
        // The roof overhangs the wall by 6 pixels on each side and peaks 34 rows above the wall
        // top. Darker lines are drawn every 6 rows.
        c.polygon({{x - 6.0, top + 0.0}, {x + 30.0, top - 34.0}, {x + 66.0, top + 0.0}}, roof[2]);
        for (int k = 0; k < 6; ++k) c.hline(x - 6 + k * 3, x + 65 - k * 3, top - 6 * k, roof[1]);
        c.fill(x + 8, top + 18, 14, 16, rgb(60, 52, 80));
        c.fill(x + 9, top + 19, 12, 7, rgb(160, 196, 230));
        c.fill(x + 38, top + 18, 14, 16, rgb(60, 52, 80));
        c.fill(x + 39, top + 19, 12, 7, rgb(160, 196, 230));
        // The door runs from row 144 to 179 and is split by a dark centre line.
        c.fill(x + 22, 144, 16, 36, rgb(100, 64, 44));
        c.vline(x + 30, 144, 179, rgb(70, 44, 30));
    }
    const Ramp stone = ramp(rgb(150, 144, 140));
    c.fill(0, 180, 320, 60, stone[2]);
    // Paving courses are 8 rows tall. Alternate courses shift by 8, so the 16-pixel stones are
    // staggered. Each stone has a lit top edge and shaded right and bottom edges.
    for (int y = 180; y < 240; y += 8)
        for (int x = (y / 8 % 2) * 8; x < 320; x += 16) {
            c.hline(x, x + 14, y, stone[3]);
            c.vline(x + 15, y, y + 7, stone[1]);
            c.hline(x, x + 15, y + 7, stone[1]);
        }
    mistBand(c, 0, 320, 236, 4, rgb(200, 200, 210), rgb(220, 220, 228), 42, 3);
}

void plains(Canvas& c, bool battle) {
    c.bands(0, 0, 320, 130, {rgb(96, 140, 208), rgb(112, 156, 216), rgb(132, 172, 224), rgb(156, 190, 230),
                             rgb(184, 208, 234)});
    const Ramp cloud = ramp(rgb(232, 236, 246));
    // The same three-ellipse cloud is shaded four times with three tones, at (10, 10), (110, 24),
    // (170, 38) and (270, 10).
    for (int i = 0; i < 4; ++i) {
        Mask m(90, 30);
        m.ellipse(30, 18, 22, 9);
        m.ellipse(52, 14, 18, 11);
        m.ellipse(68, 20, 16, 7);
        shade(c, m, 10 + i * 80 + (i % 2) * 20, 10 + (i % 3) * 14, cloud, 5, 3);
    }
    ridge(c, 0, 320, 118, 20, 240, rgb(120, 140, 180), rgb(150, 166, 200), 51, 1.0);
    ridge(c, 0, 320, 132, 10, 240, rgb(86, 124, 100), rgb(110, 148, 110), 52, 1.5);
    // Mist covers only the right part, x 220–319.
    mistBand(c, 220, 100, 128, 6, rgb(176, 180, 196), rgb(204, 206, 216), 53, 5);
    const Ramp grass = ramp(rgb(96, 156, 72));
    c.bands(0, 138, 320, 102, {grass[1], grass[2], grass[2], grass[3]});
    // 60 tufts are placed by hash3, so they never move between runs: x anywhere, y 146–237. Each
    // tuft is three pixels in a small caret.
    for (int i = 0; i < 60; ++i) {
        const uint32_t h = hash3(i, 5, 9);
        const int x = static_cast<int>(h % 320), y = 146 + static_cast<int>((h >> 9) % 92);
        c.set(x, y, grass[4]);
        c.set(x + 1, y - 1, grass[4]);
        c.set(x + 2, y, grass[4]);
    }
    // The story version has a dirt path narrowing toward row 138, with a lighter centre strip. The
    // battle version has an oval clearing in two grass tones instead.
    if (!battle) {
        c.polygon({{150, 138}, {170, 138}, {230, 240}, {110, 240}}, rgb(186, 160, 110));
        c.polygon({{156, 138}, {164, 138}, {200, 240}, {140, 240}}, rgb(204, 180, 128));
    } else {
        c.ellipse(160, 200, 130, 26, grass[1]);
        c.ellipse(160, 198, 120, 22, grass[2]);
    }
    // The smaller tree, standing higher at baseY 150, reads as farther away.
    leafTree(c, 30, 168, 16, ramp(rgb(64, 128, 60)), rgb(90, 60, 40));
    leafTree(c, 290, 180, 20, ramp(rgb(64, 128, 60)), rgb(90, 60, 40));
    leafTree(c, 262, 150, 10, ramp(rgb(72, 136, 66)), rgb(90, 60, 40));
}

void mine(Canvas& c, bool battle) {
    const Ramp rock = ramp(rgb(104, 84, 70)), timber = ramp(rgb(130, 92, 56));
    c.fill(0, 0, 320, 240, rgb(26, 20, 22));
    // The rock mask covers the top and both sides and leaves a trapezoid open from x 70–250 at row
    // 60, widening to the full width at row 150. It is used again below to keep glints on rock.
    Mask walls(320, 240);
    walls.polygon({{0, 0}, {320, 0}, {320, 150}, {270, 130}, {250, 60}, {70, 60}, {50, 130}, {0, 150}});
    shade(c, walls, 0, 0, rock, 18, 4);
    // The dark gallery mouth is 180 × 76, starting at (70, 60).
    c.fill(70, 60, 180, 76, rgb(14, 10, 14));
    // timber frame of the gallery
    c.fill(80, 56, 12, 84, timber[1]);
    c.fill(228, 56, 12, 84, timber[1]);
    c.vline(80, 56, 139, timber[3]);
    c.vline(228, 56, 139, timber[3]);
    c.fill(74, 50, 172, 12, timber[2]);
    c.hline(74, 245, 50, timber[3]);
    c.hline(74, 245, 61, timber[0]);
    const Ramp ground = ramp(rgb(86, 70, 60));
    c.bands(0, 136, 320, 104, {ground[0], ground[1], ground[2], ground[2]});
    if (!battle) {
        for (int y = 140; y < 240; y += 8) {
            // Sleepers every 8 rows widen with depth: half-width 14 at row 140 and 52 at row 236.
            const int hw = 14 + (y - 140) * 40 / 100;
            c.hline(160 - hw, 160 + hw, y, timber[1]);
        }
        // The rails diverge from x 150 and 170 at row 136 to x 100 and 220 at the bottom.
        c.line(150, 136, 100, 239, rgb(160, 160, 170));
        c.line(170, 136, 220, 239, rgb(160, 160, 170));
    }
    // lanterns
    for (int x : {86, 234}) {
        // Each lantern hangs on one of the two posts: a dark frame around a warm light with a
        // brighter core.
        c.fill(x - 3, 70, 6, 8, rgb(255, 196, 96));
        c.frame(x - 3, 70, 6, 8, rgb(60, 40, 30));
                c.fill(x - 2, 71, 4, 6, rgb(255, 230, 150));
    }
    // ore glints
    for (int i = 0; i < 14; ++i) {
        // There are 14 candidate points from hash3. Only those on rock and outside the box x
        // 67–253, y ≥ 47 (which holds the frame and mouth) are drawn, so fewer than 14 may appear.
        const uint32_t h = hash3(i, 1, 14);
        const int x = static_cast<int>(h % 320), y = static_cast<int>((h >> 10) % 130);
        if (walls.at(x, y) && !(x > 66 && x < 254 && y > 46)) {
            c.set(x, y, rgb(120, 220, 230));
            c.set(x + 1, y + 1, rgb(60, 140, 170));
        }
    }
}

void mistForest(Canvas& c, bool battle, bool heart) {
    // heart switches every colour to a purple palette and adds the glowing core. battle only
    // removes the path.
    const uint32_t top = heart ? rgb(40, 24, 48) : rgb(70, 78, 92);
    c.bands(0, 0, 320, 240,
            heart ? std::vector<uint32_t>{top, rgb(56, 32, 60), rgb(74, 42, 70), rgb(90, 56, 80), rgb(104, 72, 92)}
                  : std::vector<uint32_t>{top, rgb(90, 98, 110), rgb(112, 118, 128), rgb(132, 136, 144)});
    const uint32_t far = heart ? rgb(70, 44, 72) : rgb(100, 108, 118);
    const uint32_t mid = heart ? rgb(50, 30, 56) : rgb(68, 80, 84);
    const uint32_t nearC = heart ? rgb(30, 18, 36) : rgb(40, 52, 52);
    // Each layer's lit colour is its body mixed 10–15% toward white. Its dark colour is mixed
    // 20–40% toward black (0), deeper for nearer layers.
    pineLine(c, 0, 320, 120, 60, 240, mix(far, rgb(255, 255, 255), 0.15), far, mix(far, 0, 0.2), 61, 14);
    mistBand(c, 0, 320, 116, 12, heart ? rgb(130, 90, 120) : rgb(150, 154, 162),
             heart ? rgb(160, 110, 140) : rgb(180, 184, 190), 62, 8);
    // The middle layer has taller trees (80) spaced 22 apart, standing on row 164.
    pineLine(c, 0, 320, 164, 80, 240, mix(mid, rgb(255, 255, 255), 0.12), mid, mix(mid, 0, 0.3), 63, 22);
    mistBand(c, 0, 320, 162, 12, heart ? rgb(120, 80, 110) : rgb(140, 146, 152),
             heart ? rgb(150, 100, 130) : rgb(170, 174, 180), 64, 8);
    const Ramp ground = ramp(heart ? rgb(60, 40, 64) : rgb(62, 84, 64));
    // The ground covers rows 176–239. The path, when present, is a lighter trapezoid on it.
    c.bands(0, 176, 320, 64, {ground[1], ground[2], ground[2]});
    if (!battle) c.polygon({{150, 176}, {170, 176}, {210, 240}, {110, 240}}, ground[3]);
    // Two huge pines with feet at row 250, below the canvas, fill the left and right edges.
    pine(c, 20, 250, 200, mix(nearC, rgb(255, 255, 255), 0.1), nearC, mix(nearC, 0, 0.4));
    pine(c, 300, 250, 190, mix(nearC, rgb(255, 255, 255), 0.1), nearC, mix(nearC, 0, 0.4));
    mistBand(c, 0, 320, 214, 14, heart ? rgb(132, 92, 122) : rgb(160, 164, 170),
             heart ? rgb(170, 120, 150) : rgb(192, 196, 200), 65, 9);
    // The core is drawn last so it lies over the mist: three discs of radius 26, 18 and 8 centred
    // at (160, 120).
    if (heart) {
        c.ellipse(160, 120, 26, 26, rgb(120, 40, 80));
        c.ellipse(160, 120, 18, 18, rgb(180, 60, 100));
        c.ellipse(160, 120, 8, 8, rgb(250, 150, 170));
    }
}

void capital(Canvas& c) {
    c.bands(0, 0, 320, 140, {rgb(80, 120, 200), rgb(100, 140, 210), rgb(126, 162, 220), rgb(160, 190, 230)});
    const Ramp stone = ramp(rgb(196, 190, 184)), roof = ramp(rgb(60, 84, 150));
    // the city's outer rampart far behind, from the sky down to the paving
    const Ramp far = ramp(rgb(150, 150, 160));
    // The rampart covers rows 140–179. Above it sit 6-wide merlons every 10 pixels. Courses fall
    // every 8 rows, with joints every 24 pixels, offset 12 on alternating courses.
    c.fill(0, 140, 320, 40, far[2]);
    for (int x = 0; x < 320; x += 10) c.fill(x, 136, 6, 4, far[2]);
    c.hline(0, 319, 140, far[3]);
    for (int y = 148; y < 180; y += 8) c.hline(0, 319, y, far[1]);
    for (int y = 148; y < 180; y += 8)
        for (int x = (y / 8 % 2) * 12; x < 320; x += 24) c.vline(x, y, y + 7, far[1]);
    // castle: keep with towers
    auto tower = [&](int x, int w, int top) {
        // The lambda draws one tower from its top down to row 179: lit left edge, shaded right
        // edge, and a roof 1.2 × w tall that overhangs 3 pixels on each side. The roof's right
        // half is redrawn darker as the side away from the light, and slit windows go every 14
        // rows above row 170.
        c.fill(x, top, w, 180 - top, stone[2]);
        c.vline(x, top, 179, stone[3]);
        c.vline(x + w - 1, top, 179, stone[1]);
        c.polygon({{x - 3.0, top + 0.0}, {x + w / 2.0, top - w * 1.2}, {x + w + 3.0, top + 0.0}}, roof[2]);
        c.polygon({{x + w / 2.0, top - w * 1.2}, {x + w + 3.0, top + 0.0}, {x + w / 2.0, top + 0.0}}, roof[1]);
        for (int y = top + 8; y < 170; y += 14) c.fill(x + w / 2 - 1, y, 3, 5, rgb(40, 40, 70));
    };
    // The keep is 140 × 90 from (90, 90), with 5-pixel merlons on an 8-pixel pitch above it, and
    // is bricked from row 96 down.
    c.fill(90, 90, 140, 90, stone[2]);
    for (int x = 90; x < 230; x += 8) c.fill(x, 84, 5, 6, stone[2]);
    bricks(c, 90, 96, 140, 84, stone, 16, 8);
    // The side towers are 24 wide with tops at row 70. The central tower is 28 wide at row 40, so
    // its roof peaks near row 6.
    tower(70, 24, 70);
    tower(226, 24, 70);
    tower(146, 28, 40);
    // The gate is a 28-wide rectangle under the central tower plus an ellipse that gives it an
    // arched top.
    c.fill(146, 140, 28, 40, rgb(60, 44, 40));
    c.ellipse(160, 140, 14, 10, rgb(60, 44, 40));
    // banners
    for (int x : {120, 196}) {
        c.fill(x, 104, 10, 24, rgb(170, 40, 50));
        // A stone-coloured triangle cuts a notch into the lower edge of each banner.
        c.polygon({{x + 0.0, 128}, {x + 5.0, 123}, {x + 10.0, 128}}, stone[2]);
        c.fill(x + 3, 110, 4, 4, rgb(236, 200, 80));
    }
    // Paving covers rows 180–239 in 10-row courses, with joints every 20 pixels offset by 10 on
    // alternate courses.
    c.fill(0, 180, 320, 60, stone[1]);
    for (int y = 180; y < 240; y += 10) c.hline(0, 319, y, stone[0]);
    for (int y = 180; y < 240; y += 10)
        for (int x = (y / 10 % 2) * 10; x < 320; x += 20) c.vline(x, y, y + 9, stone[0]);
    leafTree(c, 30, 190, 18, ramp(rgb(60, 120, 64)), rgb(90, 60, 40));
    leafTree(c, 292, 190, 18, ramp(rgb(60, 120, 64)), rgb(90, 60, 40));
}

void snowfield(Canvas& c, bool castle) {
    c.bands(0, 0, 320, 140, {rgb(120, 136, 168), rgb(140, 156, 184), rgb(164, 178, 202), rgb(190, 200, 218)});
    // Both ridges use snow colours, with a brighter rim on the lit slopes.
    ridge(c, 0, 320, 100, 34, 240, rgb(200, 210, 228), rgb(236, 242, 250), 71, 1.3);
    ridge(c, 0, 320, 128, 14, 240, rgb(168, 180, 206), rgb(214, 222, 238), 72, 1.6);
    if (castle) {
        const Ramp ice = ramp(rgb(140, 190, 226));
        auto spire = [&](int x, int w, int top) {
            // Each spire is a triangle 199 rows tall with a base w wide, centred on x and starting
            // at row top. Its lower part runs under the snow bands painted later. The tallest
            // spire is drawn first, so the smaller ones overlap it.
            Mask m(w + 2, 200);
            m.polygon({{1.0, 199.0}, {w / 2.0 + 1, 0.0}, {w + 1.0, 199.0}});
            shade(c, m, x - w / 2 - 1, top, ice, w / 3.0, 4);
        };
        spire(160, 40, 20);
        spire(124, 26, 60);
        spire(196, 26, 60);
        spire(100, 16, 96);
        spire(220, 16, 96);
        c.fill(150, 150, 20, 26, rgb(40, 70, 110));
    } else {
        // Nine pines at x = 20 + 36i, plus 8 on odd i. Their feet cycle through rows 150, 154 and
        // 158 and their heights through 30, 36 and 42. The lit colour is near-white, so the lit
        // edges read as snow.
        for (int i = 0; i < 9; ++i)
            pine(c, 20 + i * 36 + (i % 2) * 8, 150 + (i % 3) * 4, 30 + (i % 3) * 6, rgb(236, 242, 250),
                 rgb(60, 90, 96), rgb(40, 60, 70));
    }
    const Ramp snow = ramp(rgb(222, 230, 242));
    c.bands(0, 170, 320, 70, {snow[2], snow[3], snow[3]});
    // 70 sparkles are placed by hash3 over the whole canvas, sky included, not only the ground.
    for (int i = 0; i < 70; ++i) {
        const uint32_t h = hash3(i, 7, 7);
        c.set(static_cast<int>(h % 320), static_cast<int>((h >> 8) % 240), rgb(250, 252, 255));
    }
}

void ruins(Canvas& c) {
    c.bands(0, 0, 320, 140, {rgb(150, 110, 90), rgb(180, 130, 96), rgb(206, 156, 110), rgb(226, 186, 132)});
    ridge(c, 0, 320, 130, 14, 240, rgb(150, 120, 100), rgb(176, 146, 120), 81, 1.0);
    const Ramp stone = ramp(rgb(170, 150, 120));
    for (int i = 0; i < 6; ++i) {
        // Pillar heights are 60 + (37i mod 50): 60, 97, 84, 71, 108 and 95 for i = 0..5. All stand
        // on row 176, 50 pixels apart from x = 30.
        const int x = 30 + i * 50, h = 60 + (i * 37 % 50);
        Mask m(20, h);
        m.rect(2, 0, 16, h);
        // Odd pillars lose a slanted top. The cleared quad runs 4 rows deep on the left and 12 + i
        // rows deep on the right.
        if (i % 2) m.polygon({{2, 0}, {18, 0}, {18, 12.0 + i}, {2, 4}}, false);
        shade(c, m, x, 176 - h, stone, 4, 4);
        c.fill(x, 176 - h, 20, 4, stone[3]);
        // The plinth is 24 wide, 2 pixels wider than the pillar on each side, at rows 172–177.
        c.fill(x - 2, 172, 24, 6, stone[1]);
    }
    c.fill(0, 176, 320, 64, rgb(190, 160, 120));
    c.bands(0, 176, 320, 64, {rgb(170, 140, 104), rgb(190, 160, 120), rgb(204, 176, 134)});
    // Twelve rubble stones are placed by hash3 at x 0–299, y 186–233, each a small shaded oval.
    for (int i = 0; i < 12; ++i) {
        const uint32_t h = hash3(i, 3, 81);
        const int x = static_cast<int>(h % 300), y = 186 + static_cast<int>((h >> 8) % 48);
        Mask m(12, 8);
        m.ellipse(6, 4, 5, 3);
        shade(c, m, x, y, stone, 3, 4);
    }
}

// One flat dark colour over the whole canvas.
void caveVoid(Canvas& c) { c.fill(0, 0, 320, 240, rgb(16, 12, 20)); }

void nightSky(Canvas& c) {
    c.bands(0, 0, 320, 240, {rgb(10, 10, 30), rgb(16, 16, 44), rgb(22, 22, 58), rgb(30, 30, 72), rgb(44, 40, 88)});
    // This draws 120 stars in the top 200 rows; 18 of them are plus shapes.
    stars(c, 0, 0, 320, 200, rgb(250, 250, 255), rgb(120, 120, 180), 91, 120);
    moon(c, 80, 60, 20, rgb(230, 226, 210), rgb(250, 248, 236), rgb(200, 196, 186));
    ridge(c, 0, 320, 210, 16, 240, rgb(16, 14, 32), rgb(30, 28, 54), 92, 1.0);
    // The town uses the ridge colour, so only its windows stand out against the hills.
    townSilhouette(c, 180, 300, 214, rgb(16, 14, 32), rgb(255, 210, 120), 93);
}

}  // namespace

void paintScene(Canvas& target, int x, int y, Scene s) {
    // Each call paints into a fresh black Pic, so a scene never picks up pixels from the target or
    // from an earlier scene.
    Pic p;
    Canvas& c = p.c;
    switch (s) {
        case Scene::Title: title(c); break;
        case Scene::Room: room(c); break;
        case Scene::TownStreet: townStreet(c); break;
        case Scene::Plains: plains(c, false); break;
        case Scene::BattlePlains: plains(c, true); break;
        case Scene::Mine: mine(c, false); break;
        case Scene::BattleCave: mine(c, true); break;
        case Scene::MistForest: mistForest(c, false, false); break;
        case Scene::BattleForest: mistForest(c, true, false); break;
        case Scene::MistHeart: mistForest(c, false, true); break;
        case Scene::Capital: capital(c); break;
        case Scene::Snowfield: snowfield(c, false); break;
        case Scene::IceCastle: snowfield(c, true); break;
        case Scene::Ruins: ruins(c); break;
        // Shops paint at the private canvas's origin. DemonShop and ShopDemon paint the same room,
        // and Credits below reuses the night sky.
        case Scene::DemonShop: paintShop(c, 0, 0, ShopRoom::Demon); break;
        case Scene::NightSky: nightSky(c); break;
        // The menu-type scenes differ only in their base and accent colours.
        case Scene::Menu: menuScreen(c, rgb(36, 40, 96), rgb(150, 170, 255)); break;
        case Scene::StoryBase: menuScreen(c, rgb(30, 34, 80), rgb(170, 150, 255)); break;
        case Scene::Camp: campScreen(c, rgb(40, 40, 100), rgb(255, 200, 140)); break;
        case Scene::ItemMenu: menuScreen(c, rgb(30, 48, 90), rgb(140, 220, 255)); break;
        case Scene::Formation: menuScreen(c, rgb(40, 44, 100), rgb(200, 200, 255)); break;
        case Scene::FloorClear: menuScreen(c, rgb(60, 36, 64), rgb(255, 210, 120)); break;
        case Scene::FreeScenario: menuScreen(c, rgb(34, 56, 70), rgb(150, 255, 210)); break;
        case Scene::Credits: nightSky(c); break;
        case Scene::ShopFin: paintShop(c, 0, 0, ShopRoom::Fin); break;
        case Scene::ShopDemon: paintShop(c, 0, 0, ShopRoom::Demon); break;
        case Scene::ShopMarvel: paintShop(c, 0, 0, ShopRoom::Marvel); break;
        case Scene::CaveVoid: caveVoid(c); break;
        case Scene::CharStatus: characterScreen(c, rgb(34, 42, 104), rgb(170, 190, 255)); break;
        case Scene::CharTech: characterScreen(c, rgb(30, 56, 96), rgb(150, 230, 255)); break;
        case Scene::CharTrait: characterScreen(c, rgb(52, 36, 96), rgb(210, 170, 255)); break;
        case Scene::CharEquip: characterScreen(c, rgb(64, 46, 64), rgb(255, 210, 160)); break;
    }
    // The whole 320 × 240 picture is copied to (x, y). blit skips pixels equal to the key, and
    // rgb() never yields a value above 0xFFFFFF, so no rgb-made colour is skipped. The black
    // background is copied too.
    target.blit(c, 0, 0, 320, 240, x, y, false, 0xFFFFFFFFu);
}

}  // namespace art
