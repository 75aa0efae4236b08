// The battle-side sheet kept simple for now: effect.enc (full-screen flashes and field
// effect icons, trait and ailment icons). The battle sprites are in art_battlers.cpp,
// art_monsters.cpp and art_bosses.cpp; the effect frames, traps and battle backgrounds in
// art_effects*.cpp and art_scenes_battle.cpp.
#include <cmath>

#include "tools/assetgen/art_layout.h"
#include "tools/assetgen/art_scenery.h"
#include "tools/assetgen/art_sheets.h"
#include "tools/assetgen/art_text.h"

namespace art {

void paintTraitIcons(Canvas& c);  // art_trait_icons.cpp

namespace {

// Ailment icons, 16 x 16 at (16 a, EFFECT_AILMENT_ICONS_Y): 猛毒 麻痺 石化 凍傷 封魔 魅了 死亡.
void ailmentIcons16(Canvas& c) {
    const uint32_t colors[7] = {rgb(150, 60, 200),  rgb(240, 220, 60), rgb(150, 150, 140),
                                rgb(140, 210, 255), rgb(90, 90, 220),  rgb(255, 120, 180),
                                rgb(90, 90, 90)};
    const int y = layout::EFFECT_AILMENT_ICONS_Y;
    for (int a = 0; a < 7; ++a) {
        Mask m(16, 16);
        m.ellipse(8, 8, 7, 7);
        Mask hole(16, 16);
        if (a == 0) hole.ellipse(6, 6, 2, 2);                                          // a bubble
        if (a == 1) hole.polygon({{9, 2}, {5, 9}, {8, 9}, {6, 14}, {11, 6}, {8, 6}});  // a spark
        if (a == 2) hole.rect(4, 7, 8, 2);                                             // a crack
        if (a == 3)
            hole.polygon({{8, 3}, {9, 8}, {13, 8}, {9, 9}, {8, 13}, {7, 9}, {3, 8}, {7, 8}});
        if (a == 4) hole.line(4, 4, 12, 12, 2);                                         // barred
        if (a == 5) hole.polygon({{8, 12}, {3, 7}, {5, 4}, {8, 6}, {11, 4}, {13, 7}});  // a heart
        if (a == 6) hole.rect(7, 3, 2, 10);                                             // a grave
        m.subtract(hole);
        shade(c, m, 16 * a, y, ramp(colors[a]), 2, 4);
    }
}

}  // namespace

Canvas makeEffects() {
    Canvas c(320, layout::EFFECT_AILMENT_ICONS_Y + 16, KEY);
    c.fill(0, 0, 320, 240, rgb(255, 255, 255));
    c.fill(0, 240, 320, 240, rgb(200, 30, 40));
    paintScene(c, 0, 480, Scene::MistHeart);
    c.fill(0, 720, 320, 240, rgb(20, 20, 50));
    for (int k = 0; k < 3; ++k) {
        int x = 60 + k * 100;
        for (int y = 720; y < 960; y += 12) {
            const int nx = x + static_cast<int>(hash3(k, y, 3) % 21) - 10;
            c.line(x, y, nx, y + 12, rgb(255, 255, 200));
            c.line(x + 1, y, nx + 1, y + 12, rgb(180, 200, 255));
            x = nx;
        }
    }
    c.fill(0, 960, 320, 240, rgb(10, 0, 10));
    for (int r = 110; r > 0; r -= 12)
        c.ellipse(160, 1080, r * 1.4, r, r % 24 == 2 ? rgb(120, 10, 30) : rgb(40, 0, 20));
    paintScene(c, 0, 1200, Scene::Snowfield);
    paintTraitIcons(c);
    ailmentIcons16(c);
    return c;
}

}  // namespace art
