// batlhaikei.enc: one 320 x 240 battle background per region of the world, row n at
// y = 240 n (rows named BATTLE_BG_* in art_layout.h). Most start from the region's
// painted scene; the regions without one get their own touches here.
#include "tools/assetgen/art_layout.h"
#include "tools/assetgen/art_scenery.h"
#include "tools/assetgen/art_sheets.h"

namespace art {

namespace {

// A small cottage with a gabled roof, feet on baseY.
void cottage(Canvas& c, int x, int baseY, int w, const Ramp& wall, const Ramp& roof) {
    const int h = w * 2 / 3, top = baseY - h;
    c.fill(x, top, w, h, wall[2]);
    c.vline(x, top, baseY - 1, wall[3]);
    c.vline(x + w - 1, top, baseY - 1, wall[0]);
    c.polygon({{x - 4.0, top + 1.0}, {x + w / 2.0, top - w / 2.0}, {x + w + 4.0, top + 1.0}},
              roof[2]);
    for (int k = 0; k < w / 6; ++k) c.hline(x - 4 + k * 3, x + w + 3 - k * 3, top - 3 * k, roof[1]);
    c.line(x - 4, top + 1, x + w / 2, top - w / 2, roof[3]);
    c.fill(x + w / 2 - 3, baseY - 10, 6, 10, rgb(90, 58, 40));
    c.fill(x + 4, top + 5, 5, 5, rgb(255, 214, 120));
    c.frame(x + 3, top + 4, 7, 7, wall[0]);
}

void fence(Canvas& c, int x0, int x1, int y, uint32_t lit, uint32_t dark) {
    c.hline(x0, x1, y + 3, lit);
    c.hline(x0, x1, y + 7, dark);
    for (int x = x0; x <= x1; x += 8) {
        c.vline(x, y, y + 10, lit);
        c.vline(x + 1, y, y + 10, dark);
    }
}

void townOutskirts(Canvas& c, int y) {
    paintScene(c, 0, y, Scene::BattlePlains);
    Canvas sil(320, 240, KEY);
    townSilhouette(sil, 150, 316, 134, rgb(104, 112, 150), rgb(250, 220, 150), 61, 1);
    c.blit(sil, 0, 0, 320, 240, 0, y);
    fence(c, 0, 110, y + 142, rgb(170, 130, 90), rgb(110, 78, 50));
}

void hamlet(Canvas& c, int y) {
    paintScene(c, 0, y, Scene::BattlePlains);
    const Ramp wall = ramp(rgb(206, 186, 150)), straw = ramp(rgb(190, 150, 80)),
               slate = ramp(rgb(110, 110, 140));
    cottage(c, 70, y + 142, 30, wall, straw);
    cottage(c, 200, y + 140, 26, wall, slate);
    cottage(c, 236, y + 144, 34, wall, straw);
    fence(c, 110, 190, y + 134, rgb(170, 130, 90), rgb(110, 78, 50));
}

void greatPit(Canvas& c, int y) {
    paintScene(c, 0, y, Scene::BattleCave);
    // the pit: rings of rock stepping down into the dark behind the fighters
    const uint32_t rings[] = {rgb(70, 58, 64), rgb(52, 42, 52), rgb(36, 28, 40), rgb(22, 16, 28),
                              rgb(10, 6, 14)};
    for (int k = 0; k < 5; ++k) c.ellipse(160, y + 120, 150 - 24 * k, 34 - 6 * k, rings[k]);
    for (int k = 0; k < 4; ++k)
        c.ellipse(160, y + 120 - 34 + 6 * k + 1, 150 - 24 * k - 2, 1,
                  mix(rings[k], rgb(200, 170, 140), 0.3));
    stars(c, 60, y + 100, 200, 30, rgb(200, 90, 70), rgb(110, 50, 50), 62, 10);
}

}  // namespace

Canvas makeBattleBackgrounds() {
    using namespace layout;
    Canvas c(320, 240 * BATTLE_BG_ROWS, KEY);
    paintScene(c, 0, 240 * BATTLE_BG_PLAINS, Scene::BattlePlains);
    paintScene(c, 0, 240 * BATTLE_BG_CAVE, Scene::BattleCave);
    paintScene(c, 0, 240 * BATTLE_BG_FOREST, Scene::BattleForest);
    paintScene(c, 0, 240 * BATTLE_BG_SNOW, Scene::Snowfield);
    paintScene(c, 0, 240 * BATTLE_BG_RUINS, Scene::Ruins);
    paintScene(c, 0, 240 * BATTLE_BG_MIST_HEART, Scene::MistHeart);
    townOutskirts(c, 240 * BATTLE_BG_TOWN_OUTSKIRTS);
    paintScene(c, 0, 240 * BATTLE_BG_CAPITAL_ROAD, Scene::Capital);
    hamlet(c, 240 * BATTLE_BG_HAMLET);
    paintScene(c, 0, 240 * BATTLE_BG_ICE_CASTLE, Scene::IceCastle);
    greatPit(c, 240 * BATTLE_BG_GREAT_PIT);
    return c;
}

}  // namespace art
