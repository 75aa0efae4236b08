// SPDX-License-Identifier: GPL-3.0-or-later
// The places and the story: maps (tile grids, headers, fixed events, persistent
// objects), story events, the text table, the destinations and the tile walkability,
// compiled from content/maps, content/story, content/texts, content/speakers.toml,
// content/sounds.toml and content/destinations.toml.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "field/map_data.h"
#include "story/destinations.h"
#include "story/story_events.h"
#include "story/text_table.h"
#include "tools/contentc/contentc.h"

namespace contentc {

// Text records are numbered from here upward; 1200..1207 are skipped.
constexpr int FIRST_AUTO_TEXT = 300;
constexpr int FIRST_FIXED_TEXT = 270;  // the shopkeepers' lines and the fixed prompts start here

struct TextOut {
    int32_t number = 0;
    int32_t portraitX = -1;
    int32_t portraitY = -1;
    int32_t kind = TEXT_KIND_DIALOGUE;
    std::vector<std::string> lines;  // cp932
};

struct World {
    int32_t tiles[MAP_COUNT][MAP_MAX_HEIGHT][MAP_MAX_WIDTH];
    MapHeader headers[MAP_COUNT];
    EventRecord events[MAP_COUNT][FIXED_EVENTS];
    EventRecord objects[MAP_COUNT][PERSISTENT_OBJECTS];
    EventRecord floorTemplates[FLOOR_TEMPLATES];
    int32_t walkable[TILE_COUNT];
    EventRecord story[STORY_CHAPTERS][STORY_EVENTS_PER_CHAPTER];
    DestinationRecord destinations[DESTINATION_COUNT];
    std::map<int, TextOut> texts;
};

// What the world needs from outside content/: the asset generator's layout names
// (tile, sprite-row, face-row and picture-row names) and its list of walkable tiles.
struct WorldInputs {
    std::string layoutNames;  // "NAME value" lines written by vesk-assetgen --layout-names
    std::string walkableList;  // "" = every tile blocked
};

// Whether a content file belongs to the world rather than to the record tables.
bool isWorldFile(const std::string& path);

// Reads the world files among `files`; `records` gives the item and unit names.
bool compileWorld(const std::vector<std::string>& files, const WorldInputs& in,
                  const Tables& records, World& out, std::vector<std::string>& errors);

std::vector<GeneratedFile> emitWorld(const World& w);
// The map file: 50 maps x 60 rows x 80 cells of little-endian int32.
std::string mapFileBytes(const World& w);

}  // namespace contentc
