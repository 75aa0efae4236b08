// SPDX-License-Identifier: GPL-3.0-or-later
// The random dungeon "vuve": floors carved anew on every entry (a depth-first corridor
// digger, then walls shaped around the corridors), the floor banner shown before a new
// floor fades in, and the floor-clear sequence that pays the prize and hands over to
// the story for the next floor.
#pragma once

#include <cstdint>

#include "field/map_data.h"

enum : int32_t {
    DUNGEON_COUNT = 50,
    FLOORS_PER_DUNGEON = 50,
    CARVE_PATH = 5,  // a corridor cell still on the carving path
    MARK_START = 2,
    MARK_GOAL = 3,
    MARK_CHEST = 4,
    FLOOR_GOAL_SLOT = 3,
    FLOOR_CHEST_SLOT = 4,
    FLOOR_CHEST_UNOPENED_COLUMN = 6,
    FLOOR_BANNER_FRAMES = 120,
    FLOOR_CLEAR_HOLD = 120,
    FLOOR_CLEAR_END = 770,
    FLOOR_CLEAR_SLIDE = 16,
    FLOOR_CLEAR_MUSIC = 7,
    SE_FLOOR_PRIZE = 47,
    TEXT_FLOOR_PRIZE = 290,
};

// Floor record fields beyond those of a map header.
enum : int {
    FLOOR_TILE = 12,         // F: the floor tile of the floor's tile set
    FLOOR_CHEST_AGAIN = 13,  // chest item once opened in this run; -1 = no chest
    FLOOR_PRIZE_AGAIN = 14,
    FLOOR_CHEST_FIRST = 15,
    FLOOR_PRIZE_FIRST = 16,
};

// The event word that holds the item of a floor chest (the operand of its chest
// command).
enum : int { FLOOR_CHEST_ITEM_WORD = SCRIPT_FIRST_WORD + 1 };

enum : int32_t {
    CLEAR_ENTER = 0,
    CLEAR_FADE_IN = 1,
    CLEAR_SLIDE_IN = 2,
    CLEAR_HOLD = 3,
    CLEAR_SLIDE_OUT = 4,
    CLEAR_PRIZE = 5,
    CLEAR_PRIZE_SHOWN = 6,
    CLEAR_WAIT_END = 7,
};

struct FloorState {
    int32_t currentFloor = 0;
    int32_t floorCleared[DUNGEON_COUNT][FLOORS_PER_DUNGEON] = {};
    int32_t chestOpened[DUNGEON_COUNT][FLOORS_PER_DUNGEON] = {};
    int32_t deepestFloor[DUNGEON_COUNT] = {};

    int32_t carveGrid[MAP_MAX_HEIGHT][MAP_MAX_WIDTH] = {};
    int32_t markGrid[MAP_MAX_HEIGHT][MAP_MAX_WIDTH] = {};
    int32_t floorTiles[MAP_MAX_HEIGHT][MAP_MAX_WIDTH] = {};

    // The hand-made grid of the map slot a floor is built in, put back when a normal
    // map is entered again; -1 = none kept.
    int32_t keptGridMap = -1;
    int32_t keptGrid[MAP_MAX_HEIGHT][MAP_MAX_WIDTH] = {};

    // Floor banner (field state 100).
    char bannerText[32] = {};
    int32_t bannerStep = 0;  // 0 first frame, 1 fading in, 2 counting, 3 fading out
    int32_t bannerTimer = 0;

    // Floor-clear scene.
    int32_t clearStep = CLEAR_ENTER;
    int32_t clearCounter = 0;
    int32_t clearHold = 0;
    int32_t bannerX = -320;
};
extern FloorState floors;

// floorRecords[d][f]; indices outside the table give an empty record (no floor).
const MapHeader& floorRecord(int dungeon, int floor);

// The digger: fills carveGrid and markGrid for a w x h floor of tile F and places the
// leader on the start cell.
void carveFloor(int32_t f, int w, int h);
// Shapes floorTiles from carveGrid for the tile set of F.
void shapeFloor(int32_t f);
// Builds the floor of `currentMap` >= 10000 (called by enterMap).
void buildFloor();
// Puts back the hand-made grid a floor overwrote (called when a normal map is entered).
void restoreFloorGrid();

// Field state 100: the "地下 n 階" banner.
void updateFloorBanner();
void drawFloorBanner();

void updateFloorClear();
void drawFloorClear();

void resetFloors();
