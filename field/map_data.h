// SPDX-License-Identifier: GPL-3.0-or-later
// Map data: the tile grids of the 50 maps (read from material/etc/Map/MapData), the
// map headers, tile walkability, the event tables, and the working set of the map
// being shown (live event slots and the occupancy grid).
#pragma once

#include <cstdint>

#include "field/event_record.h"

enum : int32_t {
    MAP_COUNT = 50,
    MAP_MAX_WIDTH = 80,
    MAP_MAX_HEIGHT = 60,
    MAP_FILE_BYTES = MAP_COUNT * MAP_MAX_WIDTH * MAP_MAX_HEIGHT * 4,
    TILE_COUNT = 7500,
    TILE_WALKABLE = 1,
    TILE_BLOCKED = 99,
    FIXED_EVENTS = 50,  // per map; slot k + 1 holds fixed event k
    PERSISTENT_OBJECTS = 15,
    PERSISTENT_SLOT_BASE = 50,
    LIVE_SLOTS = 70,
    OCCUPIED_BY_PARTY = 99,
    FLOOR_TEMPLATES = 10,
    RANDOM_FLOOR_BASE = 10000,
    MAP_HEADER_FIELDS = 140,
};

// Header fields by number.
enum : int {
    HDR_MAP = 0,
    HDR_WIDTH = 1,
    HDR_HEIGHT = 2,
    HDR_FIXED_EVENTS = 3,
    HDR_PERSISTENT_END = 4,  // 50 + number of persistent objects, or 0
    HDR_BACKGROUND_TOP = 5,
    HDR_BACKGROUND_MODE = 6,
    HDR_BATTLE_BACKGROUND = 7,
    HDR_BATTLE_MUSIC_1 = 8,
    HDR_BATTLE_MUSIC_2 = 9,
    HDR_FIELD_MUSIC_1 = 10,
    HDR_FIELD_MUSIC_2 = 11,
    HDR_ENCOUNTERS = 20,  // three tiers of 40 fields; -1 here = no random battles
};

struct MapHeader {
    int32_t f[MAP_HEADER_FIELDS];
};
static_assert(sizeof(MapHeader) == 560);

struct MapData {
    int32_t mapTiles[MAP_COUNT][MAP_MAX_HEIGHT][MAP_MAX_WIDTH];
    MapHeader headers[MAP_COUNT];  // working copies
    EventRecord mapEvents[MAP_COUNT][FIXED_EVENTS];
    EventRecord persistentObjects[MAP_COUNT][PERSISTENT_OBJECTS];  // saved with the game
    EventRecord liveEvents[LIVE_SLOTS];
    int32_t occupancy[MAP_MAX_HEIGHT][MAP_MAX_WIDTH];
    int32_t currentMap;
    int32_t lastFieldMusic;
    int32_t savedFloorMap;
    int32_t fileStatus;  // MAP_FILE_*, what loadMapFile found
};
extern MapData maps;

// The built-in tables the content compiler writes.
struct BuiltinMaps {
    const MapHeader* headers;                      // MAP_COUNT rows
    const EventRecord (*mapEvents)[FIXED_EVENTS];  // MAP_COUNT rows
    const EventRecord (*persistentObjects)[PERSISTENT_OBJECTS];
    const EventRecord* floorTemplates;  // FLOOR_TEMPLATES rows
    const int32_t* tileWalkable;        // TILE_COUNT entries
};
const BuiltinMaps& builtinMaps();

int32_t tileWalkable(int32_t tile);
const MapHeader& currentHeader();
// The tile at a cell of the current map; -1 outside the grid.
int32_t tileAt(int x, int y);
int32_t& occupancyAt(int x, int y);

enum : int32_t { MAP_FILE_MISSING = 0, MAP_FILE_OK = 1, MAP_FILE_DAMAGED = 2 };
// Start-up: reads the tile grids; MAP_FILE_*. A missing or damaged file (a wrong size,
// not matching the check beside it, field/map_check.h, or no check at all) is named
// in a message box and on stderr, and every cell stays 0: the game cannot be played
// from it, and the program ends after start-up (app/harness.cpp).
int loadMapFile();
void copyMapTables();
void restoreMapHeaders(int dungeon, int floor);

void resetMapData();
// Whether resetMapData hands the maps' pages back to the system (the default: a game
// resets rarely and keeps only what it touches) or writes zeros over them (a fuzz
// target resetting thousands of times would otherwise fault megabytes back in each time).
void setMapResetKeepsPages(bool keep);
