// SPDX-License-Identifier: GPL-3.0-or-later
// moji.enc: title logo, prompt, title choices, footer and the floor-clear banner.
#include "tools/assetgen/art_layout.h"
#include "tools/assetgen/art_scenery.h"
#include "tools/assetgen/art_sheets.h"
#include "tools/assetgen/art_text.h"

namespace art {

namespace {

// Big lettering: one-bit glyphs grown into a bevelled metal face, a dark rim and a
// soft-coloured drop shadow.
void bevelText(Canvas& c, int x, int y, const std::string& text, Font font, int size, const Ramp& face,
               uint32_t rim, uint32_t shadow, int weight) {
    Mask m = textMask(text, font, size);
    if (weight > 0) {
        Mask bold(m.w + weight, m.h);
        for (int yy = 0; yy < m.h; ++yy)
            for (int xx = 0; xx < m.w; ++xx)
                if (m.at(xx, yy))
                    for (int k = 0; k <= weight; ++k) bold.set(xx + k, yy);
        m = bold;
    }
    const Mask ring = m.grown(1);
    Mask shadowMask = ring;
    c.paint(shadowMask, x + 2, y + 2, shadow);
    outline(c, ring, x, y, rim);
    c.paint(ring, x, y, rim);
    shade(c, m, x, y, face, 2.5, 5);
}

// The plate of the floor-clear banner: a dark ribbon with gold edges.
void banner(Canvas& c, int y) {
    const Ramp gold = ramp(rgb(212, 164, 64));
    c.fill(0, y + 10, 320, 44, rgb(34, 22, 46));
    c.hline(0, 319, y + 10, gold[1]);
    c.hline(0, 319, y + 11, gold[3]);
    c.hline(0, 319, y + 12, gold[1]);
    c.hline(0, 319, y + 51, gold[1]);
    c.hline(0, 319, y + 52, gold[3]);
    c.hline(0, 319, y + 53, gold[1]);
    for (int x = 8; x < 320; x += 16) {
        c.set(x, y + 15, gold[2]);
        c.set(x, y + 48, gold[2]);
    }
    bevelText(c, 40, y + 14, u8s(u8"階層踏破"), Font::Mincho, 30, gold, rgb(60, 20, 10), rgb(90, 40, 60), 1);
    const std::string sub = "FLOOR CLEAR!";
    drawTextOutlined(c, 210, y + 26, sub, Font::Bold, rgb(255, 240, 200), rgb(60, 20, 10));
}

}  // namespace

Canvas makeLettering() {
    Canvas c(320, 672, KEY);

    // Title prompt: three brightness steps of the same words (80 x 16 each).
    const std::string prompt = "PRESS Z KEY";
    const uint32_t promptColors[3] = {rgb(150, 146, 180), rgb(206, 202, 228), rgb(255, 252, 240)};
    for (int f = 0; f < 3; ++f) {
        const int w = textWidth(prompt, Font::Bold);
        drawTextOutlined(c, f * 80 + (80 - w) / 2, 352 + 1, prompt, Font::Bold, promptColors[f], rgb(20, 14, 36));
    }

    // Title choices: plain in the left column, highlighted on a bar in the right.
    const std::string choices[3] = {u8s(u8"最初から"), u8s(u8"続きから"), u8s(u8"音量設定")};
    for (int k = 0; k < 3; ++k) {
        Canvas cell(48, 16, KEY);
        drawText(cell, 0, 2, choices[k], Font::Normal, rgb(196, 194, 216), rgb(16, 12, 30));
        c.blit(cell, 0, 368 + 16 * k);
        Canvas hi(48, 16, KEY);
        hi.fill(0, 1, 48, 14, rgb(58, 40, 96));
        hi.hline(0, 47, 1, rgb(120, 96, 170));
        hi.hline(0, 47, 14, rgb(30, 20, 56));
        drawText(hi, 0, 2, choices[k], Font::Normal, rgb(255, 236, 150), rgb(110, 40, 20));
        c.blit(hi, 48, 368 + 16 * k);
    }

    // Footer (108 x 14).
    const std::string footer = "Ver.1.08.";
    drawTextOutlined(c, (108 - textWidth(footer, Font::Normal)) / 2, 448, footer, Font::Normal,
                     rgb(190, 186, 210), rgb(16, 12, 30));

    // Logo (320 x 64): "RPG" small, the big VESK and the sub-title.
    const Ramp steel = ramp(rgb(176, 186, 214), 1.0);
    const int logoW = textWidth("VESK", Font::Mincho, 46) + 4 * 3;
    bevelText(c, (320 - logoW) / 2, 480 - 2, "VESK", Font::Mincho, 46, steel, rgb(22, 16, 44), rgb(120, 40, 70), 3);
    drawTextOutlined(c, (320 - logoW) / 2 - 26, 480 + 6, "RPG", Font::Bold, rgb(236, 190, 110), rgb(40, 18, 16));
    const std::string sub = u8s(u8"〜 Oruneth 〜");
    const int subW = textWidth(sub, Font::Mincho, 14);
    drawTextOutlined(c, (320 - subW) / 2, 480 + 46, sub, Font::Mincho, rgb(236, 222, 240), rgb(30, 18, 48), 14);

    banner(c, 608);

    for (uint32_t& p : c.px)
        if (p == KEY) p = KEY_MOJI;
    return c;
}

}  // namespace art
