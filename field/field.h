// SPDX-License-Identifier: GPL-3.0-or-later
// The field: the current map with the party leader in the middle of the screen,
// moved one tile at a time; examining and stepping onto events, wanderers, the step
// count toward random battles, and the drawing of background, tiles and sprites.
#pragma once

#include <cstdint>

#include "base/draw.h"

enum : int32_t {
    FIELD_ENTER = 0,
    FIELD_FADE_IN = 1,
    FIELD_WAIT = 2,
    FIELD_STEP = 3,
    FIELD_FLOOR_BANNER = 100,
};

enum : int32_t {
    SAFE_STEPS = 64,        // steps after a battle that never meet monsters
    ENCOUNTER_CHANCE = 11,  // in 100, for every later step
    WANDER_WAIT = 60,       // frames a wanderer stands before a step
    ITEM_DASH_BOOTS = 600,  // 韋駄天の足袋
    LEADER_SPRITE_Y = 544,
};

struct FieldState {
    int32_t fieldState = FIELD_ENTER;
    int32_t camTileX = 0, camTileY = 0;
    int32_t camPixelX = 0, camPixelY = 0;
    int32_t facing = 0;
    int32_t stepDx = 0, stepDy = 0;
    int32_t walkSpeed = 0;
    int32_t stepPixels = 0;
    int32_t moving = 0;
    int32_t savedUnderParty = 0;
    int32_t stepCompleted = 0;             // a step ended since the last count
    int32_t leftCellX = 0, leftCellY = 0;  // the cell the current step leaves
    int32_t stepCount = 0;
    int32_t encountersOn = 1;
    int32_t campFromField = 0;
    int32_t dashOwned = 0;
    int32_t walkFrame = 0;
    int32_t totalSteps = 0;
    FrameAnim walkAnim;
};
extern FieldState field;

void updateField();
void drawField();

// Builds the working set of `maps.currentMap`: live slots, occupancy, map-entry
// scripts, music, the dash switch.
void enterMap();

int32_t leaderCellX();
int32_t leaderCellY();
int32_t originX();
int32_t originY();
// Places the leader on a cell (a warp): the negated cell, no pixel offset.
void placeLeader(int32_t cellX, int32_t cellY);

// Field steps the tests drive one by one.
void tryStep();
void advanceStep();
void countStep();
void updateWanderers();

void resetField();
