// SPDX-License-Identifier: GPL-3.0-or-later
#include "story/field_link.h"

#include "base/scene.h"

BattleRequest battleRequest;
ProgressLink progressLink;
FloorLink floorLink;

// startFloorEffect lives with the traps (field/traps.cpp), markFloorChestTaken with the
// random floors (field/floors.cpp).

void resetFieldLink() {
    battleRequest = BattleRequest{};
    progressLink = ProgressLink{};
    floorLink = FloorLink{};
}
