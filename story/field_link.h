// SPDX-License-Identifier: GPL-3.0-or-later
// What event scripts hand to modules that are written later: the battle set-up (fixed
// enemies and the battle options), the floor-effect scene of traps, the random
// dungeon's chest flag, the return point of the saved progress block and the time
// record file. Each block is plain state with the names its owner uses; the owner
// takes it over when it arrives.
#pragma once

#include <cstdint>

enum : int32_t { FIXED_ENEMY_SLOTS = 9, FIXED_PARTY_SLOTS = 4 };

// Read by the battle set-up, cleared by the battle when it ends.
struct BattleRequest {
    int32_t fixedEnemies[FIXED_ENEMY_SLOTS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t fixedPartySet = 0;
    int32_t fixedParty[FIXED_PARTY_SLOTS] = {-1, -1, -1, -1};
    int32_t battleMusicOverrideSet = 0;
    int32_t battleMusicTable = 0;  // 0 the MIDI table, 1 the MP3 table
    int32_t battleMusicNumber = -1;
    int32_t eventBattle = 0;
    int32_t watchedUnitSet = 0;
    int32_t watchedUnit = -1;
};
extern BattleRequest battleRequest;

// The parts of the saved progress block scripts read.
struct ProgressLink {
    int32_t returnPointValid = 0;  // 1 when saved from the field
    int32_t returnMap = 0;
    int32_t returnCamTileX = 0;
    int32_t returnCamTileY = 0;
};
extern ProgressLink progressLink;

// The floor-effect scene (traps) and the random floors.
struct FloorLink {
    int32_t trapNumber = -1;       // the trap the floor-effect scene plays
    int32_t floorChestTaken = 0;   // the current random floor's chest was opened
};
extern FloorLink floorLink;

// The floor-effect scene takes over with this trap: it blocks the field until it
// finishes the event.
void startFloorEffect(int32_t trapNumber);
// The chest of the current random floor has been taken.
void markFloorChestTaken();
// Sets time stamp `i` of the time-record file to now, only if it was never set
// (save/records.cpp).
void stampOnce(int32_t i);

void resetFieldLink();
