// SPDX-License-Identifier: GPL-3.0-or-later
// The three shop interiors, each its own room: Fin's little shop is a cottage front
// room with herbs under the beams and a window on the street; the demon's shop a violet
// vault of candles, chains and a glass case of charms; Marveln's store a tall hall of
// drawers and a glass counter on a tiled floor.
#include <cmath>

#include "tools/assetgen/art_scenery.h"
#include "tools/assetgen/art_shops.h"

namespace art {

namespace {

const uint32_t WHITE = rgb(255, 255, 255);

// Draws a bottle whose bottom row sits just above baseY. The width is h / 2 + 2, so h = 12 gives
// 8. The body covers rows baseY - h + 4 to baseY - 1. The 3-pixel neck overlaps the body's top
// row, the cork overlaps the neck's top row, and the frame is drawn last over the body's edge.
void bottle(Canvas& c, int x, int baseY, int h, uint32_t liquid) {
    const int w = h / 2 + 2;
    c.fill(x, baseY - h + 4, w, h - 4, liquid);
    c.fill(x + w / 2 - 1, baseY - h, 3, 5, rgb(190, 200, 210));
    c.fill(x + w / 2 - 1, baseY - h - 1, 3, 2, rgb(130, 90, 60));
    c.vline(x + 1, baseY - h + 5, baseY - 2, mix(liquid, WHITE, 0.55));
    // The frame colour is the liquid mixed with the value 0.
    c.frame(x, baseY - h + 4, w, h - 4, mix(liquid, 0, 0.45));
}

// ---- Fin's little shop ----
void finShop(Canvas& c) {
    // Paints into the canvas's own 0..319 x 0..239: the wall fills rows 0..159 and the floor
    // starts at 160. Ramp indices 0..4 are all used; in the menu code r[0] is the darkest tone.
    const Ramp plaster = ramp(rgb(230, 214, 180)), beam = ramp(rgb(120, 80, 50)), wood = ramp(rgb(166, 116, 70));
    c.fill(0, 0, 320, 160, plaster[2]);
    for (int i = 0; i < 50; ++i) {
        // The y of each speck is taken modulo 150, so all 50 specks stay above the floor line.
        const uint32_t k = hash3(i, 11, 1);
        c.set(static_cast<int>(k % 320), static_cast<int>((k >> 9) % 150), plaster[1]);
    }
    // timber frame
    for (int x : {0, 104, 216, 312}) c.fill(x, 0, 8, 160, beam[2]), c.vline(x, 0, 159, beam[3]);
    // A 12-row ceiling beam with a one-row dark edge at y = 12, under which the herbs hang.
    c.fill(0, 0, 320, 12, beam[1]);
    c.hline(0, 319, 12, beam[0]);
    // The brace is drawn twice, one pixel apart, to give a two-pixel-wide diagonal.
    c.line(8, 90, 104, 20, beam[2]);
    c.line(9, 90, 105, 20, beam[1]);
    // the window with curtains and the street outside
    c.fill(130, 30, 66, 58, rgb(150, 200, 236));
    // The lower 20 rows of the window (y 68..87) are overpainted with ground before the house and
    // its roof go in.
    c.fill(130, 68, 66, 20, rgb(120, 170, 100));
    c.fill(150, 52, 22, 18, rgb(210, 170, 130));
    c.polygon({{146, 52}, {161, 40}, {176, 52}}, rgb(170, 80, 62));
    c.frame(130, 30, 66, 58, beam[1]);
    // The mullions at x = 163 and y = 59 split the frame into four panes.
    c.vline(163, 30, 87, beam[1]);
    c.hline(130, 195, 59, beam[1]);
    // The curtains are quadrilaterals overlapping the window frame's outer edges, at x 124..146 on
    // the left and 180..202 on the right.
    c.polygon({{124, 26}, {146, 26}, {136, 90}, {124, 92}}, rgb(200, 90, 90));
    c.polygon({{180, 26}, {202, 26}, {202, 92}, {190, 90}}, rgb(200, 90, 90));
    c.fill(122, 88, 82, 6, wood[3]);
    // The blossom ellipses come first; the pot fills then cover their lower half, since each
    // blossom spans y 79..89 and each pot spans 84..87.
    for (int i = 0; i < 3; ++i) c.ellipse(134 + i * 28, 84, 6, 5, rgb(200, 80, 140)), c.fill(130 + i * 28, 84, 9, 4, rgb(150, 90, 60));
    // herbs drying from the beam
    for (int i = 0; i < 9; ++i) {
        // For i > 4 the bunches jump 204 px to the right section between beams. For example, i = 5
        // gives x = 14 + 55 + 204 = 273. Then i = 8 gives 306, which exceeds 300, so only eight
        // bunches are drawn.
        const int x = 14 + i * 11 + (i > 4 ? 104 + 100 : 0);
        if (x > 300) break;
        c.vline(x, 12, 20, rgb(90, 70, 50));
        const uint32_t leaf = i % 3 == 0 ? rgb(90, 150, 70) : (i % 3 == 1 ? rgb(120, 160, 80) : rgb(170, 130, 200));
        // Each leaf bunch is 8 px wide at the string and narrows to 2 px at y = 38.
        c.polygon({{x - 4.0, 20}, {x + 4.0, 20}, {x + 1.0, 38}, {x - 1.0, 38}}, leaf);
        c.vline(x, 20, 36, mix(leaf, 0, 0.3));
    }
    // the potion shelf on the left, the basket shelf on the right
    for (int s = 0; s < 3; ++s) {
        // Three shelves at y 60, 88 and 116, each a 4-row plank with a 2-row dark underside.
        const int y = 60 + s * 28;
        c.fill(14, y, 86, 4, wood[3]);
        c.fill(14, y + 4, 86, 2, wood[0]);
        const uint32_t liq[] = {rgb(220, 60, 70), rgb(70, 120, 230), rgb(90, 200, 110), rgb(240, 200, 70)};
        // Heights cycle 12, 14, 16 and colours cycle over four, both offset by the shelf number,
        // so each shelf shifts the pattern by one. The widest bottle (h = 16, width 10) still fits
        // the 14 px spacing.
        for (int i = 0; i < 6; ++i) bottle(c, 18 + i * 14, y, 12 + (i + s) % 3 * 2, liq[(i + s) % 4]);
    }
    for (int s = 0; s < 2; ++s) {
        // Two shelves at y 70 and 110. Each basket occupies the 14 rows just above its plank, with
        // weave lines every 4 px.
        const int y = 70 + s * 40;
        c.fill(224, y, 84, 4, wood[3]);
        c.fill(224, y + 4, 84, 2, wood[0]);
        for (int i = 0; i < 3; ++i) {
            const int x = 228 + i * 27;
            c.fill(x, y - 14, 24, 14, rgb(180, 140, 80));
            for (int k = 0; k < 24; k += 4) c.vline(x + k, y - 14, y - 1, rgb(150, 110, 60));
            const uint32_t fruit = (i + s) % 3 == 0 ? rgb(220, 50, 50) : ((i + s) % 3 == 1 ? rgb(250, 180, 60) : rgb(150, 200, 80));
            // The fruit sit on the basket's top row (y - 15, radius 3), so they poke above it.
            for (int k = 0; k < 4; ++k) c.ellipse(x + 4 + k * 5, y - 15, 3, 3, fruit);
        }
    }
    // floor and counter
    planks(c, 0, 160, 320, 80, ramp(rgb(140, 96, 60)), 10);
    // The counter front spans x 24..295, with a top lip 4 px wider on each side at rows 140..144.
    c.fill(24, 144, 272, 44, wood[2]);
    c.hline(24, 295, 144, wood[4]);
    c.fill(20, 140, 280, 5, wood[3]);
    c.fill(24, 184, 272, 4, wood[0]);
    // Panels start at x 30 with a 34 px pitch; the eighth, at x 268, ends at 295, flush with the
    // counter's right edge.
    for (int x = 30; x < 296; x += 34) c.frame(x, 150, 28, 30, wood[1]);
    c.fill(60, 128, 26, 12, rgb(120, 80, 40));
    c.fill(62, 126, 22, 4, rgb(150, 100, 50));
    c.fill(70, 130, 6, 4, rgb(230, 200, 80));
    c.fill(220, 122, 4, 18, rgb(200, 200, 200));
    c.ellipse(222, 120, 8, 5, rgb(200, 200, 200));
    c.ellipse(222, 116, 6, 4, rgb(240, 200, 70));
    // the cat asleep on the counter
    c.ellipse(260, 136, 12, 5, rgb(230, 150, 70));
    c.ellipse(270, 133, 5, 4, rgb(230, 150, 70));
    c.polygon({{267, 130}, {268, 126}, {270, 130}}, rgb(230, 150, 70));
    c.polygon({{271, 130}, {273, 126}, {274, 130}}, rgb(230, 150, 70));
    c.hline(251, 262, 136, rgb(190, 110, 50));
}

// ---- The demon's shop ----
void demonShop(Canvas& c) {
    const Ramp stone = ramp(rgb(66, 40, 76)), iron = ramp(rgb(90, 86, 100));
    // The whole room is filled first; bricks then cover only the upper 160 rows.
    c.fill(0, 0, 320, 240, stone[1]);
    bricks(c, 0, 0, 320, 160, stone, 22, 11);
    // an arch of bone over the back door and its curtain
    c.fill(130, 40, 60, 120, rgb(24, 10, 30));
    c.ellipse(160, 42, 30, 24, rgb(24, 10, 30));
    for (int i = 0; i < 7; ++i) {
        // The angle runs 0..π in steps of π/6, tracing the upper half of an ellipse. For example,
        // i = 0 gives (124, 44), i = 3 gives (160, 16) and i = 6 gives (196, 44). The int casts
        // truncate, so i = 1 gives 160 - 31 = 129.
        const double a = 3.14159 * i / 6;
        const int x = 160 - static_cast<int>(36 * std::cos(a)), y = 44 - static_cast<int>(28 * std::sin(a));
        c.ellipse(x, y, 6, 5, rgb(220, 210, 190));
        c.fill(x - 3, y + 1, 2, 2, rgb(30, 20, 30));
        c.fill(x + 1, y + 1, 2, 2, rgb(30, 20, 30));
    }
    // The two-column stripes repeat every 6 px, leaving 4-px gaps of the doorway's dark showing
    // between them.
    for (int x = 132; x < 190; x += 6) {
        c.vline(x, 50, 159, rgb(120, 30, 60));
        c.vline(x + 1, 50, 159, rgb(90, 20, 50));
    }
    // chains
    for (int x : {40, 280})
        for (int y = 0; y < 70; y += 6) c.ellipse(x, y, 2, 3, iron[3]);
    // floating candles
    for (int i = 0; i < 6; ++i) {
        const uint32_t k = hash3(i, 21, 4);
        // Candles sit 54 px apart with a 0..11 px jitter, and y falls in 14..43. The last one, i =
        // 5, lands at x 290..301, so the 4-px body stays on the canvas.
        const int x = 20 + i * 54 + static_cast<int>(k % 12), y = 14 + static_cast<int>((k >> 6) % 30);
        c.fill(x, y, 4, 10, rgb(230, 220, 200));
        c.ellipse(x + 2, y - 3, 2, 3, rgb(180, 120, 255));
        c.set(x + 2, y - 4, rgb(255, 240, 255));
    }
    // the glass case of charms on the left, the cauldron on the right
    c.fill(14, 86, 100, 70, rgb(30, 16, 40));
    c.frame(14, 86, 100, 70, rgb(200, 170, 90));
    // This is a 3 x 5 grid at 19 px and 20 px pitch. Each charm is a gold ellipse hollowed by a
    // smaller case-coloured one, with the gem and a one-pixel highlight above. The last ring,
    // centred on x = 104, ends inside the case's right edge at 113.
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 5; ++i) {
            const int x = 24 + i * 19, y = 98 + r * 20;
            const uint32_t gem = (i + r) % 4 == 0 ? rgb(255, 80, 120) : ((i + r) % 4 == 1 ? rgb(90, 220, 255) : ((i + r) % 4 == 2 ? rgb(140, 255, 120) : rgb(250, 220, 90)));
            c.ellipse(x + 4, y + 4, 5, 5, rgb(200, 170, 90));
            c.ellipse(x + 4, y + 4, 3, 3, rgb(30, 16, 40));
            c.ellipse(x + 4, y, 2, 2, gem);
            c.set(x + 3, y - 1, WHITE);
        }
    c.line(16, 88, 50, 120, rgb(120, 100, 150));
    c.fill(230, 118, 60, 36, rgb(40, 36, 46));
    c.ellipse(260, 118, 34, 10, rgb(60, 56, 66));
    c.ellipse(260, 118, 28, 7, rgb(120, 240, 120));
    for (int i = 0; i < 5; ++i) c.ellipse(246 + i * 7, 110 - (i % 2) * 6, 3, 3, rgb(170, 255, 170));
    c.fill(236, 154, 6, 6, rgb(40, 36, 46));
    c.fill(278, 154, 6, 6, rgb(40, 36, 46));
    c.ellipse(260, 164, 20, 4, rgb(255, 120, 40));
    // floor and the counter of black wood with a skull and a ledger
    const Ramp floor = ramp(rgb(60, 36, 58));
    c.fill(0, 160, 320, 80, floor[1]);
    for (int y = 160; y < 240; y += 12) c.hline(0, 319, y, floor[0]);
    for (int y = 160; y < 240; y += 12)
        for (int x = (y / 12 % 2) * 16; x < 320; x += 32) c.vline(x, y, y + 11, floor[0]);
    const Ramp black = ramp(rgb(50, 30, 40));
    c.fill(40, 150, 240, 40, black[2]);
    c.hline(40, 279, 150, black[4]);
    c.fill(36, 146, 248, 5, black[3]);
    // Triangles hang from the counter every 46 px, at x 50, 96, 142, 188 and 234.
    for (int x = 50; x < 280; x += 46) c.polygon({{x + 0.0, 160}, {x + 20.0, 160}, {x + 10.0, 180}}, rgb(150, 60, 90));
    c.ellipse(80, 138, 9, 8, rgb(230, 220, 200));
    c.fill(75, 138, 4, 4, rgb(40, 20, 40));
    c.fill(82, 138, 4, 4, rgb(40, 20, 40));
    c.fill(76, 144, 9, 3, rgb(230, 220, 200));
    c.fill(180, 138, 40, 8, rgb(120, 40, 40));
    c.fill(182, 137, 36, 2, rgb(240, 230, 200));
}

// ---- Marveln's store ----
void marvelStore(Canvas& c) {
    // The wall fills rows 0..149; a frieze covers rows 0..19 above a two-line moulding at y 20 and
    // 21.
    const Ramp wall = ramp(rgb(120, 150, 130)), wood = ramp(rgb(120, 76, 48));
    c.fill(0, 0, 320, 150, wall[2]);
    for (int x = 0; x < 320; x += 16) c.vline(x, 20, 149, wall[1]);
    c.fill(0, 0, 320, 20, wall[3]);
    c.hline(0, 319, 20, wood[3]);
    c.hline(0, 319, 21, wood[1]);
    // the hanging sign
    c.fill(120, 24, 80, 18, wood[2]);
    c.frame(120, 24, 80, 18, rgb(220, 180, 80));
    // The two cords run from the moulding at y 20 down to the sign's top edge at 24.
    c.vline(130, 20, 24, rgb(60, 50, 40));
    c.vline(190, 20, 24, rgb(60, 50, 40));
    for (int i = 0; i < 6; ++i) c.fill(128 + i * 11, 30, 7, 6, rgb(240, 210, 120));
    // tall cabinets of drawers on both sides
    for (int side : {0, 1}) {
        // The cabinets are 96 x 120 at x 10 and 214, with 8 rows of 4 drawers at a 23 x 14 px
        // pitch. The last drawer ends at x0 + 92, inside the frame.
        const int x0 = side ? 214 : 10;
        c.fill(x0, 30, 96, 120, wood[2]);
        c.frame(x0, 30, 96, 120, wood[0]);
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 4; ++k) {
                const int x = x0 + 4 + k * 23, y = 34 + r * 14;
                c.fill(x, y, 20, 11, wood[3]);
                c.frame(x, y, 20, 11, wood[1]);
                c.fill(x + 8, y + 4, 4, 3, rgb(230, 200, 90));
                c.fill(x + 3, y + 1, 14, 2, rgb(236, 230, 210));
            }
    }
    // wall lamps and the stair to the store room
    for (int x : {116, 204}) {
        c.fill(x - 1, 50, 3, 10, rgb(60, 50, 40));
        c.ellipse(x, 62, 6, 6, rgb(255, 220, 140));
        c.ellipse(x, 62, 3, 3, rgb(255, 250, 220));
    }
    // Each step moves 10 px right and shrinks 10 px, so all right edges stay at x 195. The steps
    // descend 12 rows each from y 70 and alternate between two wood tones.
    for (int s = 0; s < 6; ++s) c.fill(126 + s * 10, 70 + s * 12, 70 - s * 10, 12, wood[1 + s % 2]);
    // the checkered floor in perspective
    for (int y = 150; y < 240; ++y) {
        // t grows from 4/94 at y = 150 to 93/94 at y = 239. Taking the square root of t makes the
        // row bands taller toward the bottom, from row 1 at the top to row 7.
        const double t = (y - 146) / 94.0;
        const int row = static_cast<int>(std::sqrt(t) * 8);
        for (int x = 0; x < 320; ++x) {
            // Tile width grows with t, from about 20 px to about 58 px. Floor division centres the
            // checker on x = 160 and keeps negative columns distinct. For example, at x = 0, y =
            // 150, -160 / 19.7 floors to -9, and row 1 gives -8, which is even, so the tile is
            // light.
            const int col = static_cast<int>(std::floor((x - 160) / (18 + 40 * t)));
            c.set(x, y, (row + col) % 2 == 0 ? rgb(214, 206, 190) : rgb(120, 110, 100));
        }
    }
    // the glass counter
    c.fill(40, 150, 240, 36, rgb(150, 200, 210));
    c.frame(40, 150, 240, 36, wood[0]);
    c.fill(36, 146, 248, 6, wood[3]);
    c.fill(40, 186, 240, 6, wood[1]);
    for (int x = 100; x < 280; x += 60) c.vline(x, 152, 185, wood[1]);
    // Ten items at a 22 px pitch from x 52 cycle through bottle, box and round ware, all on the
    // baseline 176. Each glint line is drawn after its item, so it lies on top.
    for (int i = 0; i < 10; ++i) {
        const int x = 52 + i * 22, y = 176;
        if (i % 3 == 0) bottle(c, x, y, 14, rgb(220, 70, 90));
        else if (i % 3 == 1) c.fill(x, y - 10, 12, 10, rgb(190, 180, 140)), c.hline(x, x + 11, y - 6, rgb(150, 60, 50));
        else c.ellipse(x + 6, y - 5, 6, 5, rgb(230, 210, 120));
        c.line(x, 154, x + 8, 160, rgb(230, 250, 255));
    }
    c.fill(240, 132, 24, 14, rgb(170, 150, 60));
    c.fill(244, 128, 16, 4, rgb(200, 180, 80));
    c.fill(60, 134, 30, 12, rgb(236, 230, 210));
    c.hline(62, 88, 138, rgb(150, 140, 120));
    c.hline(62, 88, 142, rgb(150, 140, 120));
    // barrels of goods
    for (int i = 0; i < 2; ++i) {
        // The barrels stand at x 6 and 290; the second ends at 313.
        const int x = 6 + i * 284;
        c.fill(x, 196, 24, 30, wood[2]);
        c.hline(x, x + 23, 202, rgb(80, 80, 90));
        c.hline(x, x + 23, 218, rgb(80, 80, 90));
        c.ellipse(x + 12, 196, 12, 4, wood[3]);
        for (int k = 0; k < 4; ++k) c.ellipse(x + 5 + k * 5, 193, 3, 2, rgb(220, 200, 120));
    }
}

}  // namespace

void paintShop(Canvas& c, int x, int y, ShopRoom room) {
    // The room is painted into its own 320 x 240 canvas filled with 0, so every scene function
    // works from (0, 0). The canvas is then copied to (x, y).
    Canvas p(320, 240, 0);
    switch (room) {
        case ShopRoom::Fin: finShop(p); break;
        case ShopRoom::Demon: demonShop(p); break;
        case ShopRoom::Marvel: marvelStore(p); break;
    }
    c.blit(p, 0, 0, 320, 240, x, y, false, 0xFFFFFFFFu);
}

}  // namespace art
