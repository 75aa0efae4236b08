#include "story/field_link.h"

#include "app/scene.h"

BattleRequest battleRequest;
ProgressLink progressLink;
FloorLink floorLink;

void startFloorEffect(int32_t trapNumber) {
    floorLink.trapNumber = trapNumber;
    sceneFlag(SLOT_FLOOR_EFFECT) = 1;
}

void markFloorChestTaken() { floorLink.floorChestTaken = 1; }

// The time-record file arrives with the save files; the content never stamps.
void stampOnce(int32_t) {}

void resetFieldLink() {
    battleRequest = BattleRequest{};
    progressLink = ProgressLink{};
    floorLink = FloorLink{};
}
