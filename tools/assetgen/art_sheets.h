// SPDX-License-Identifier: GPL-3.0-or-later
// The sheets of the picture generator, one function each (art_*.cpp). Each returns the
// finished canvas; art_main.cpp encodes and writes them.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/art_raster.h"

namespace art {

Canvas makeLettering();         // moji.enc (transparent KEY_MOJI)
Canvas makeFullScreen();        // zengamenhaikeiExQRM.enc
Canvas makeWindowSheet();       // window.enc
Canvas makeFaces();             // kao.enc
Canvas makeCustomFace();        // Character80FaceEdit.bmp
Canvas makeSmallCharacters();   // minichr.enc
Canvas makeTiles();             // new_map_ex.enc
Canvas makeDestinations();      // flmap.enc
Canvas makeBattleSprites();     // chr64.enc
Canvas makeBattleBackgrounds(); // batlhaikei.enc
Canvas makeAnimations();        // at.enc
Canvas makeTrapAnimations();    // wanaanime.enc
Canvas makeEffects();           // effect.enc

// Tile ids the map compiler may walk on (sorted), from the tile sheet's design.
std::vector<int> walkableTiles();

// Scenes shared by several sheets (art_scenery.cpp), each a full 320 x 240 picture
// painted at (x, y) of the canvas.
enum class Scene {
    Title, Room, TownStreet, Plains, Mine, MistForest, Capital, Snowfield, IceCastle, Ruins,
    DemonShop, MistHeart, NightSky, Menu, StoryBase, Camp, ItemMenu, Formation, FloorClear,
    ShopFin, ShopDemon, ShopMarvel, CaveVoid, BattlePlains, BattleCave, BattleForest,
    FreeScenario, CharStatus, CharTech, CharTrait, CharEquip, Credits
};
void paintScene(Canvas& c, int x, int y, Scene s);

}  // namespace art
