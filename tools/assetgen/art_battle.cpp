// The battle-side sheet kept simple for now: effect.enc (full-screen flashes and field
// effect icons). The battle sprites are in art_battlers.cpp, art_monsters.cpp and
// art_bosses.cpp; the effect frames, traps and battle backgrounds in art_effects*.cpp
// and art_scenes_battle.cpp.
#include <cmath>

#include "tools/assetgen/art_layout.h"
#include "tools/assetgen/art_scenery.h"
#include "tools/assetgen/art_sheets.h"
#include "tools/assetgen/art_text.h"

namespace art {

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
