// window.enc: panel backings and frames, cursors, gauges and small icons.
#include "tools/assetgen/art_layout.h"
#include "tools/assetgen/art_scenery.h"
#include "tools/assetgen/art_sheets.h"

namespace art {

namespace {

// Backings are drawn half-transparent by the game: a solid indigo with a slightly
// lighter top, so the blend reads as deep blue glass.
void backing(Canvas& c, int x, int y, int w, int h) {
    c.bands(x, y, w, h, {rgb(40, 44, 132), rgb(32, 36, 116), rgb(26, 28, 100), rgb(20, 22, 84)});
    c.set(x, y, KEY);
    c.set(x + w - 1, y, KEY);
    c.set(x, y + h - 1, KEY);
    c.set(x + w - 1, y + h - 1, KEY);
}

// Frames: a bevelled silver border three pixels wide, transparent inside, with small
// gold studs in the corners. `glow` brightens the border (pulse frames).
void frame(Canvas& c, int x, int y, int w, int h, int glow = 0) {
    const uint32_t dark = rgb(12, 10, 34);
    const uint32_t lite = mix(rgb(196, 200, 232), rgb(255, 255, 255), glow * 0.3);
    const uint32_t mid = mix(rgb(116, 120, 178), rgb(200, 210, 255), glow * 0.3);
    c.frame(x, y, w, h, dark);
    c.frame(x + 1, y + 1, w - 2, h - 2, lite);
    c.frame(x + 2, y + 2, w - 4, h - 4, mid);
    c.frame(x + 3, y + 3, w - 6, h - 6, dark);
    // shade the lower and right sides of the bright ring
    c.hline(x + 2, x + w - 2, y + h - 2, mid);
    c.vline(x + w - 2, y + 2, y + h - 2, mid);
    for (int k : {0, 1}) {
        c.set(x + (k ? w - 1 : 0), y, KEY);
        c.set(x + (k ? w - 1 : 0), y + h - 1, KEY);
    }
    const Ramp gold = ramp(rgb(220, 170, 70));
    auto stud = [&](int sx, int sy) {
        c.fill(sx, sy, 3, 3, gold[2]);
        c.set(sx, sy, gold[4]);
        c.set(sx + 2, sy + 2, gold[0]);
    };
    if (w >= 24 && h >= 24) {
        stud(x + 1, y + 1);
        stud(x + w - 4, y + 1);
        stud(x + 1, y + h - 4);
        stud(x + w - 4, y + h - 4);
    }
}

void panelPair(Canvas& c, int x, int yBack, int yFrame, int w, int h) {
    backing(c, x, yBack, w, h);
    frame(c, x, yFrame, w, h);
}

const std::vector<uint32_t> kIconColors = {rgb(16, 10, 24)};

// 8 x 8 icons: key letters o outline, a/b/c/d ramp dark..light, w white.
void icon(Canvas& c, int x, int y, const std::vector<const char*>& rows, uint32_t base) {
    const Ramp r = ramp(base);
    c.stamp(rows, x, y, "oabcdw", {rgb(16, 10, 24), r[0], r[1], r[2], r[4], rgb(255, 255, 255)});
}

void ailmentIcons(Canvas& c) {
    const int y = layout::WIN_AILMENT_ICONS_Y;
    icon(c, 0, y, {"..oo....", ".occo...", ".occo...", "occcco..", "ocwccbo.", "occccbo.", ".obbbo..", "..ooo..."},
         rgb(150, 60, 200));  // 猛毒: a poison drop
    icon(c, 8, y, {".....oo.", "....odo.", "...odo..", "..oddoo.", ".ooddo..", "..odo...", ".odo....", ".oo....."},
         rgb(240, 210, 40));  // 麻痺: a bolt
    icon(c, 16, y, {"........", "..oooo..", ".occcbo.", "ocdccbbo", "occcbbbo", "ocbbbbao", ".oaaaao.", "..oooo.."},
         rgb(150, 146, 140));  // 石化: a stone
    icon(c, 24, y, {"...o....", ".o.d.o..", "..odo...", "oddwddo.", "..odo...", ".o.d.o..", "...o....", "........"},
         rgb(130, 200, 240));  // 凍傷: a snow crystal
    icon(c, 32, y, {"..oooo..", ".occccoo", "occ..odo", "oc..odco", "oc.odcco", "oodocco.", ".occcco.", "..oooo.."},
         rgb(110, 130, 230));  // 封魔: a barred circle
    icon(c, 40, y, {"........", ".oo.oo..", "odcocdo.", "ocwcccbo", "occcccbo", ".occcbo.", "..ocbo..", "...oo..."},
         rgb(240, 110, 170));  // 魅了: a heart
    icon(c, 48, y, {"..oooo..", ".occcco.", "occcccco", "ooocoooo", "oaocoaoo", ".occcco.", ".ocococ.", "..oooo.."},
         rgb(220, 216, 206));  // 死亡: a skull
}

void elementIcons(Canvas& c) {
    const int x = layout::WIN_ELEMENT_ICONS_X;
    icon(c, x, 0, {"...o....", "..odo...", "..odco..", ".odccbo.", ".ocdwbo.", "ocdwwcbo", "obccccbo", ".oooooo."},
         rgb(236, 90, 40));  // 火
    icon(c, x, 8, {"...oo...", "..odo...", ".odcco..", ".occcbo.", "ocwccbbo", "ocdcccbo", ".obbbbo.", "..oooo.."},
         rgb(60, 130, 230));  // 水
    icon(c, x, 16, {"..ooo...", ".odddo..", "o....do.", ".ooo.do.", "odddo.o.", "o...do..", ".oodo...", "..oo...."},
         rgb(80, 200, 110));  // 風
    icon(c, x, 24, {"........", "...oo...", "..odco..", ".odccbo.", ".occcbbo", "odccbbbo", "obbbbbao", "oooooooo"},
         rgb(170, 120, 60));  // 土
    icon(c, x, 32, {"....ooo.", "...oddo.", "..oddo..", ".oddddo.", ".ooddo..", "..odo...", ".odo....", ".oo....."},
         rgb(250, 220, 50));  // 雷
    icon(c, x, 40, {"...o....", "...d....", ".o.w.o..", "..dwd...", "odwwwdo.", "..dwd...", ".o.w.o..", "...d...."},
         rgb(255, 240, 170));  // 光
    icon(c, x, 48, {"..oooo..", ".obbbbo.", "obaaabbo", "obaoabco", "obaaabco", "obbbbcco", ".occcco.", "..oooo.."},
         rgb(130, 60, 170));  // 闇
    icon(c, x, 56, {"..oooo..", ".occcco.", "oco..oco", "oc....co", "oc....co", "oco..oco", ".occcco.", "..oooo.."},
         rgb(170, 170, 180));  // 無
}

void cursorArrow(Canvas& c, int x, int y, int w, int h, uint32_t col) {
    // a right-pointing wedge w x h with a dark rim
    for (int yy = 0; yy < h; ++yy) {
        const int half = h / 2;
        const int len = w - (yy <= half ? half - yy : yy - half) * w / (half + 1);
        c.hline(x, x + len - 1, y + yy, col);
        c.set(x + len - 1, y + yy, mix(col, 0, 0.5));
    }
}

void gauges(Canvas& c) {
    const uint32_t rim = rgb(16, 12, 30), in = rgb(40, 36, 60);
    auto gaugeFrame = [&](int x, int y, int w) {
        c.fill(x, y, w, 3, in);
        c.hline(x, x + w - 1, y, rim);
        c.hline(x, x + w - 1, y + 2, rim);
        c.set(x, y + 1, rim);
        c.set(x + w - 1, y + 1, rim);
    };
    auto fillRow = [&](int x0, int x1, int y, uint32_t a, uint32_t b) {
        for (int x = x0; x < x1; ++x) c.set(x, y, mix(a, b, static_cast<double>(x - x0) / (x1 - x0)));
    };
    gaugeFrame(0, 704, 52);
    fillRow(1, 53, 708, rgb(60, 120, 240), rgb(140, 210, 255));
    gaugeFrame(0, 720, 61);
    fillRow(1, 61, 723, rgb(60, 190, 80), rgb(190, 250, 120));
    c.hline(1, 59, 727, rgb(110, 30, 40));
    // camp EXP and battle time gauges
    const int ey = layout::WIN_CAMP_EXP_GAUGE_Y;
    c.fill(0, ey, 158, 5, in);
    c.frame(0, ey, 158, 5, rim);
    fillRow(1, 157, ey + 6, rgb(200, 140, 40), rgb(255, 230, 120));
    const int ty = layout::WIN_TIME_GAUGE_Y;
    gaugeFrame(0, ty, 26);
    fillRow(1, 25, ty + 4, rgb(200, 200, 220), rgb(255, 255, 255));
}

// One picture per battle command, in the command menu's order 1..9.
void commandIcons(Canvas& c) {
    const int y = layout::WIN_COMMAND_ICONS_Y;
    const uint32_t base[9] = {rgb(170, 110, 240), rgb(180, 150, 90),  rgb(240, 200, 80),
                              rgb(240, 90, 60),   rgb(200, 200, 210), rgb(120, 220, 200),
                              rgb(170, 90, 220),  rgb(90, 200, 110),  rgb(110, 230, 120)};
    for (int k = 0; k < 9; ++k) {
        const int x = 16 * k;
        const Ramp r = ramp(base[k]);
        Mask m(16, 16);
        switch (k) {
            case 0:  // store: power poured down into an orb
                m.ellipse(8, 11.5, 4.5, 3.5);
                m.rect(7, 0, 2, 3);
                m.polygon({{4, 3}, {12, 3}, {8, 7}});
                break;
            case 1: m.polygon({{3, 2}, {13, 2}, {13, 8}, {8, 14}, {3, 8}}); break;  // guard: shield
            case 2: m.polygon({{14, 8}, {8, 3}, {8, 6}, {2, 6}, {2, 10}, {8, 10}, {8, 13}}); break;  // retreat: away from the foes
            case 3:  // reckless: a sword through a burst
                m.polygon({{1, 6}, {5, 5}, {4, 1}, {8, 4}, {11, 1}, {10, 6}, {15, 8}, {10, 10},
                           {11, 15}, {7, 11}, {3, 14}, {5, 9}});
                m.line(2, 13, 13, 2, 2);
                break;
            case 4: m.line(3, 12, 12, 3, 2); m.line(3, 9, 6, 12, 2); break;  // attack: sword
            case 5:  // evade: a feather
                m.polygon({{13, 1}, {15, 3}, {9, 11}, {4, 13}, {6, 8}});
                m.line(2, 14, 8, 8, 1);
                break;
            case 6:  // trait: star
                m.polygon({{8, 1}, {10, 6}, {15, 7}, {11, 10}, {12, 15}, {8, 12}, {4, 15}, {5, 10}, {1, 7}, {6, 6}});
                break;
            case 7: m.rect(5, 2, 6, 3); m.ellipse(8, 10, 5, 5); break;  // item: potion
            default: m.rect(6, 2, 4, 12); m.rect(2, 6, 12, 4); break;  // recover: a cross
        }
        outline(c, m, x, y, r.outline());
        shade(c, m, x, y, r, 2.0, 4);
    }
}

void extras(Canvas& c) {
    for (int f = 0; f < 3; ++f) {
        const uint32_t col = mix(rgb(255, 200, 90), rgb(255, 255, 230), f * 0.5);
        // camp cursor (10 x 10), character-screen cursor (8 x 10), battle cursor (16 x 16)
        cursorArrow(c, 80 * f, layout::WIN_CAMP_CURSOR_Y, 10, 10, col);
        cursorArrow(c, 80 * f, layout::WIN_CHAR_CURSOR_Y, 8, 10, col);
        c.frame(80 * f, layout::WIN_FORMATION_CURSOR_Y, 12, 12, col);
        c.frame(80 * f + 1, layout::WIN_FORMATION_CURSOR_Y + 1, 10, 10, mix(col, 0, 0.4));
        Mask down(16, 16);
        down.polygon({{2, 3}, {14, 3}, {8, 13}});
        outline(c, down, 80 * f, layout::WIN_BATTLE_CURSOR_Y, rgb(40, 20, 10));
        shade(c, down, 80 * f, layout::WIN_BATTLE_CURSOR_Y, ramp(col), 2, 4);
        // trait cursor boxes
        c.frame(40 + 12 * f, layout::WIN_TRAIT_MARKS_Y, 12, 12, col);
    }
    const int ty = layout::WIN_TRAIT_MARKS_Y;
    const uint32_t marks[3] = {rgb(50, 46, 70), rgb(110, 120, 200), rgb(240, 200, 90)};
    for (int k = 0; k < 3; ++k) {
        Mask m(10, 10);
        m.polygon({{5, 0}, {10, 5}, {5, 10}, {0, 5}});
        c.paint(m, 10 * k, ty, rgb(10, 8, 20));
        Mask in(10, 10);
        in.polygon({{5, 1.5}, {8.5, 5}, {5, 8.5}, {1.5, 5}});
        shade(c, in, 10 * k, ty, ramp(marks[k]), 2, 4);
    }
    const int sy = layout::WIN_STATUS_ICONS_Y;
    icon(c, 0, sy, {"o.o..o.o", ".d.oo.d.", "o.oddo.o", ".oddddo.", ".oddddo.", "o.oddo.o", ".d.oo.d.", "o.o..o.o"},
         rgb(250, 230, 90));  // stun
    icon(c, 8, sy, {"...oo...", "..odco..", "..odco..", "..odco..", "..occo..", "...oo...", "..odco..", "...oo..."},
         rgb(250, 140, 60));  // stagger
    const int py = layout::WIN_TECH_PIPS_Y;
    c.fill(1, py + 1, 4, 4, rgb(120, 220, 255));
    c.frame(0, py, 6, 6, rgb(20, 30, 60));
    c.set(1, py + 1, rgb(230, 250, 255));
    c.frame(6, py, 6, 6, rgb(20, 30, 60));
    c.fill(7, py + 1, 4, 4, rgb(40, 50, 80));
}

}  // namespace

Canvas makeWindowSheet() {
    Canvas c(320, 7440, KEY);
    ailmentIcons(c);
    elementIcons(c);
    // cursor arrow, three pulse frames 6 x 5
    for (int f = 0; f < 3; ++f)
        cursorArrow(c, 6 * f, 152, 6, 5, mix(rgb(255, 190, 80), rgb(255, 255, 230), f * 0.5));
    // choice bars: glowing backing, opaque rim with an open middle
    c.bands(0, 272, 320, 19, {rgb(70, 90, 200), rgb(90, 116, 230), rgb(110, 140, 250), rgb(90, 116, 230), rgb(70, 90, 200)});
    c.frame(0, 291, 320, 19, rgb(20, 20, 60));
    c.frame(1, 292, 318, 17, rgb(200, 220, 255));
    for (int x = 3; x < 317; x += 4) {
        c.set(x, 291, rgb(200, 220, 255));
    }
    // item tab marker: a tab with a bright edge, three pulse frames (32 x 15)
    for (int f = 0; f < 3; ++f) {
        const int x = 32 * f, y = 451;
        const uint32_t col = mix(rgb(220, 170, 70), rgb(255, 245, 200), f * 0.5);
        c.hline(x + 2, x + 29, y, col);
        c.vline(x, y + 2, y + 14, col);
        c.vline(x + 31, y + 2, y + 14, col);
        c.set(x + 1, y + 1, col);
        c.set(x + 30, y + 1, col);
        c.hline(x + 2, x + 29, y + 1, mix(col, 0, 0.4));
    }
    // portrait frames, three pulse frames
    for (int f = 0; f < 3; ++f) frame(c, 66 * f, 536, 66, 66, f);
    gauges(c);
    panelPair(c, 0, 912, 976, 320, 64);
    panelPair(c, 0, 1040, 1094, 320, 54);
    panelPair(c, 0, 1152, 1286, 128, 134);
    panelPair(c, 144, 1152, 1312, 160, 160);
    panelPair(c, 0, 1420, 1484, 96, 64);
    commandIcons(c);
    extras(c);
    const Scene screens[4] = {Scene::CharStatus, Scene::CharTech, Scene::CharTrait, Scene::CharEquip};
    for (int t = 0; t < 4; ++t) paintScene(c, 0, 6480 + 240 * t, screens[t]);
    return c;
}

}  // namespace art
