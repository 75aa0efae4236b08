// SPDX-License-Identifier: GPL-3.0-or-later
// batlhaikei.enc: one 320 x 240 battle background per kind of place, row n at
// y = 240 n (rows named BATTLE_BG_* in art_layout.h). The plains, the mine, the forest,
// the snowfield, the ruins and the capital start from the
// region's painted scene; the others are painted in art_battle_places.cpp.
#include "tools/assetgen/art_battle_places.h"
#include "tools/assetgen/art_layout.h"
#include "tools/assetgen/art_scenery.h"
#include "tools/assetgen/art_sheets.h"

namespace art {

Canvas makeBattleBackgrounds() {
    using namespace layout;
    Canvas c(320, 240 * BATTLE_BG_ROWS, KEY);
    paintScene(c, 0, 240 * BATTLE_BG_PLAINS, Scene::BattlePlains);
    paintScene(c, 0, 240 * BATTLE_BG_CAVE, Scene::BattleCave);
    paintScene(c, 0, 240 * BATTLE_BG_FOREST, Scene::BattleForest);
    paintScene(c, 0, 240 * BATTLE_BG_SNOW, Scene::Snowfield);
    paintScene(c, 0, 240 * BATTLE_BG_RUINS, Scene::Ruins);
    paintScene(c, 0, 240 * BATTLE_BG_CAPITAL, Scene::Capital);
    struct Row {
        int row;
        BattlePlace place;
    };
    const Row rows[] = {
        {BATTLE_BG_TOWN_OUTSKIRTS, BattlePlace::TownGate},
        {BATTLE_BG_CAPITAL_ROAD, BattlePlace::CapitalRoad},
        {BATTLE_BG_HAMLET, BattlePlace::HamletGreen},
        {BATTLE_BG_ICE_CASTLE, BattlePlace::IceHall},
        {BATTLE_BG_GREAT_PIT, BattlePlace::PitRim},
        {BATTLE_BG_MOUNTAIN_PASS, BattlePlace::MountainPass},
        {BATTLE_BG_GROTTO, BattlePlace::Grotto},
        {BATTLE_BG_LAKE_CAVE, BattlePlace::LakeCave},
        {BATTLE_BG_CANYON, BattlePlace::Canyon},
        {BATTLE_BG_MIST_ROAD, BattlePlace::MistRoad},
        {BATTLE_BG_MIST_CAVE, BattlePlace::MistCave},
        {BATTLE_BG_LAKE_SHORE, BattlePlace::LakeShore},
        {BATTLE_BG_BANDIT_DEN, BattlePlace::BanditDen},
        {BATTLE_BG_PIT_UPPER, BattlePlace::PitUpper},
        {BATTLE_BG_PIT_CRYSTAL, BattlePlace::PitCrystal},
        {BATTLE_BG_PIT_MAGMA, BattlePlace::PitMagma},
        {BATTLE_BG_PIT_BOTTOM, BattlePlace::PitBottom},
        {BATTLE_BG_MIST_HEART, BattlePlace::MistHeart},
    };
    for (const Row& r : rows) paintBattlePlace(c, 240 * r.row, r.place);
    return c;
}

}  // namespace art
