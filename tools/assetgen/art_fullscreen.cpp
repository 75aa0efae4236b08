// SPDX-License-Identifier: GPL-3.0-or-later
// zengamenhaikeiExQRM.enc: the full-screen pictures, one 320 x 240 row each.
#include "tools/assetgen/art_layout.h"
#include "tools/assetgen/art_sheets.h"

namespace art {

namespace {

// Encounter wipe: each one-pixel line is a stripe drawn from x = 0; together they
// form dark diagonal streaks with a red edge.
void wipeStripes(Canvas& c, int top) {
    // Draws 240 one-pixel lines, each spanning the full 320-px width.
    for (int i = 0; i < 240; ++i)
        for (int x = 0; x < 320; ++x) {
            const int k = (x + i * 2) % 40;
            uint32_t col = rgb(14, 10, 22);
            if (k < 14) col = rgb(34, 16, 40);
            if (k == 14 || k == 15) col = rgb(150, 30, 50);
            if (k == 16) col = rgb(230, 90, 90);
            c.set(x, top + i, col);
        }
}

}  // namespace

Canvas makeFullScreen() {
    using namespace layout;
    // Rows that no entry below paints keep this dark fill: 17, 18, 20, 22, 23, 25–33 and 37–46.
    Canvas c(320, 240 * BG_ROWS, rgb(16, 12, 20));
    struct Row {
        int row;
        Scene scene;
    };
    const Row rows[] = {
        {BG_ROW_STORY_BASE, Scene::StoryBase}, {BG_ROW_MENU, Scene::Menu},
        {BG_ROW_FORE_ROOM, Scene::Room},       {BG_ROW_TOWN_STREET, Scene::TownStreet},
        {BG_ROW_PLAINS, Scene::Plains},        {BG_ROW_OLD_MINE, Scene::Mine},
        {BG_ROW_MIST_FOREST, Scene::MistForest}, {BG_ROW_FLOOR_CLEAR, Scene::FloorClear},
        {BG_ROW_CAPITAL, Scene::Capital},      {BG_ROW_SHOP3, Scene::ShopMarvel},
        {BG_ROW_SNOWFIELD, Scene::Snowfield},  {BG_ROW_ICE_CASTLE, Scene::IceCastle},
        {BG_ROW_RUINS, Scene::Ruins},          {BG_ROW_DEMON_SHOP, Scene::DemonShop},
        {BG_ROW_MIST_HEART, Scene::MistHeart}, {BG_ROW_NIGHT_SKY, Scene::NightSky},
        {BG_ROW_CAVE_VOID, Scene::CaveVoid},   {BG_ROW_SHOP1, Scene::ShopFin},
        {BG_ROW_SHOP2, Scene::ShopDemon},      {BG_ROW_CAMP, Scene::Camp},
        {BG_ROW_ITEM_MENU, Scene::ItemMenu},   {BG_ROW_FORMATION, Scene::Formation},
        {BG_ROW_TITLE, Scene::Title},
    };
    // Row n is painted at y = 240 n, using the row constants.
    for (const Row& r : rows) paintScene(c, 0, 240 * r.row, r.scene);
    // Row 19 is drawn here pixel by pixel rather than by paintScene.
    wipeStripes(c, 240 * BG_ROW_WIPE_STRIPES);
    return c;
}

}  // namespace art
