// SPDX-License-Identifier: GPL-3.0-or-later
// Battle backgrounds painted for places without a story scene (art_battle_places.cpp).
#pragma once

#include "tools/assetgen/art_raster.h"

namespace art {

enum class BattlePlace {
    TownGate, HamletGreen, CapitalRoad, IceHall, MountainPass, Grotto, LakeCave, Canyon,
    MistRoad, MistCave, LakeShore, BanditDen, PitRim, PitUpper, PitCrystal, PitMagma, PitBottom,
    MistHeart
};
// Paints the place's 320 x 240 picture at (0, y) of the canvas.
void paintBattlePlace(Canvas& target, int y, BattlePlace place);

}  // namespace art
