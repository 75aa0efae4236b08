// The battle-side sheets, kept simple for now: batlhaikei.enc (backgrounds), at.enc
// (effect frames and banners), wanaanime.enc (trap animations) and effect.enc
// (full-screen flashes and field effect icons). The battle sprites are in
// art_battlers.cpp, art_monsters.cpp and art_bosses.cpp.
#include <cmath>

#include "tools/assetgen/art_layout.h"
#include "tools/assetgen/art_scenery.h"
#include "tools/assetgen/art_sheets.h"
#include "tools/assetgen/art_text.h"

namespace art {

Canvas makeBattleBackgrounds() {
    using namespace layout;
    Canvas c(320, 240 * 6, KEY);
    paintScene(c, 0, 240 * BATTLE_BG_PLAINS, Scene::BattlePlains);
    paintScene(c, 0, 240 * BATTLE_BG_CAVE, Scene::BattleCave);
    paintScene(c, 0, 240 * BATTLE_BG_FOREST, Scene::BattleForest);
    paintScene(c, 0, 240 * BATTLE_BG_SNOW, Scene::Snowfield);
    paintScene(c, 0, 240 * BATTLE_BG_RUINS, Scene::Ruins);
    paintScene(c, 0, 240 * BATTLE_BG_MIST_HEART, Scene::MistHeart);
    return c;
}

Canvas makeAnimations() {
    Canvas c(320, 960, KEY);
    const uint32_t cols[11] = {rgb(240, 240, 255), rgb(255, 220, 120), rgb(255, 250, 200), rgb(255, 120, 40),
                               rgb(150, 220, 255), rgb(255, 250, 90),  rgb(140, 255, 160), rgb(180, 90, 220),
                               rgb(120, 40, 140),  rgb(255, 255, 220), rgb(220, 30, 60)};
    for (int e = 0; e < 11; ++e)
        for (int f = 0; f < 5; ++f) {
            const int ox = 64 * f, oy = 64 * e;
            const Ramp r = ramp(cols[e]);
            const double t = (f + 1) / 5.0;
            Mask m(64, 64);
            switch (e) {
                case 0: m.line(8 + f * 4, 56 - f * 4, 20 + f * 8, 44 - f * 8, 3); m.line(10, 54, 16 + f * 9, 48 - f * 9, 1); break;
                case 1:
                case 2: m.polygon({{32, 32 - 20 * t}, {36, 28}, {32 + 20 * t, 32}, {36, 36}, {32, 32 + 20 * t}, {28, 36}, {32 - 20 * t, 32}, {28, 28}}); break;
                case 5: m.line(30, 0, 24 + f, 24, 3), m.line(24 + f, 24, 36, 34, 3), m.line(36, 34, 30, 63, 3); break;
                default: m.ellipse(32, 32, 6 + 22 * t, 6 + 22 * t); if (f > 1) m.ellipse(32, 32, 14 * t + 2, 14 * t + 2, false); break;
            }
            outline(c, m, ox, oy, r.outline());
            shade(c, m, ox, oy, r, 4, 4);
        }
    // banners
    const char8_t* words[5] = {u8"逃走成功", u8"うまく逃げ切った！", u8"逃走失敗", u8"回り込まれた！", u8"武器が成長した！"};
    for (int k = 0; k < 5; ++k) {
        const int y = layout::AT_BANNERS_Y + 32 * k;
        c.fill(0, y + 4, 320, 24, rgb(30, 24, 60));
        c.hline(0, 319, y + 4, rgb(220, 180, 90));
        c.hline(0, 319, y + 27, rgb(220, 180, 90));
        const std::string s = u8s(words[k]);
        drawTextOutlined(c, (320 - textWidth(s, Font::Bold)) / 2, y + 9, s, Font::Bold, rgb(255, 244, 210), rgb(40, 20, 10));
    }
    return c;
}

Canvas makeTrapAnimations() {
    Canvas c(320, 480, KEY);
    const uint32_t cols[10] = {rgb(200, 190, 170), rgb(190, 190, 200), rgb(150, 220, 100), rgb(255, 130, 40),
                               rgb(160, 220, 255), rgb(255, 240, 100), rgb(150, 130, 110), rgb(40, 30, 40),
                               rgb(190, 150, 255), rgb(255, 80, 80)};
    for (int e = 0; e < 10; ++e)
        for (int f = 0; f < 5; ++f) {
            const int ox = 64 * f, oy = 48 * e;
            const Ramp r = ramp(cols[e]);
            Mask m(64, 48);
            switch (e) {
                case 0: m.line(60 - f * 12, 20, 48 - f * 12, 24, 2); m.polygon({{44.0 - f * 12, 24}, {50.0 - f * 12, 20}, {50.0 - f * 12, 28}}); break;
                case 1: for (int k = 0; k < 5; ++k) m.polygon({{8.0 + k * 12, 46}, {14.0 + k * 12, 46 - (f + 1) * 7.0}, {20.0 + k * 12, 46}}); break;
                case 7: m.ellipse(32, 30, 8 + f * 4, 4 + f * 2); break;
                case 9: if (f % 2 == 0) m.polygon({{32, 4}, {40, 20}, {24, 20}}), m.rect(30, 24, 4, 14); break;
                default:
                    for (int k = 0; k < 3; ++k) m.ellipse(16 + k * 16, 40 - f * 6 - (k % 2) * 4, 5 + f, 4 + f);
                    break;
            }
            outline(c, m, ox, oy, r.outline());
            shade(c, m, ox, oy, r, 3, 4);
        }
    return c;
}

Canvas makeEffects() {
    Canvas c(320, 1456, KEY);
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
    for (int r = 110; r > 0; r -= 12) c.ellipse(160, 1080, r * 1.4, r, r % 24 == 2 ? rgb(120, 10, 30) : rgb(40, 0, 20));
    paintScene(c, 0, 1200, Scene::Snowfield);
    for (int k = 0; k < 10; ++k) {
        Mask m(16, 16);
        m.ellipse(8, 8, 3 + k % 4, 3 + k % 4);
        shade(c, m, 16 * k, layout::EFFECT_ICONS_Y, ramp(mix(rgb(120, 200, 255), rgb(255, 200, 100), k / 9.0)), 2, 4);
    }
    return c;
}

}  // namespace art
