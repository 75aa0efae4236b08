// The story select (the hub between episodes) and the destination select (the world
// map), both built on one table of destinations.
#pragma once

#include <cstddef>
#include <cstdint>

#include "story/story_link.h"

enum : int32_t {
    DEST_NAME_BYTES = 41,
    DEST_DESCRIPTION_LINES = 3,
    DEST_DESCRIPTION_BYTES = 61,
    DEST_GROUP_MAIN = 1,
    DEST_GROUP_SCENARIO = 2,
    DEST_GROUP_WORLD = 3,
    DEST_ROW_CHAPTER_ONE = 110,   // opening it unlocks the free scenarios and the world map
    DEST_ROW_THREAT_LETTER = 60,  // opened once the mist is gone and item 404 is held
    ITEM_THREAT_LETTER = 404,
    CREATE_TEMPLATE_ID = 80,
    LIST_ROWS_SHOWN = 10,
    DEST_FINISHED = 99,  // a main-story row closed at its chapter's end
};

struct DestinationRecord {
    int32_t id;
    char name[DEST_NAME_BYTES];
    char description[DEST_DESCRIPTION_LINES][DEST_DESCRIPTION_BYTES];
    int32_t group;  // 1 main story, 2 free scenario, 3 world place; 0 or -1 empty
    int32_t storyChapter;
    int32_t storyRecord;
    int32_t scene;  // -1: the row cannot be chosen
    int32_t map;
    int32_t camTileX;
    int32_t camTileY;
    int32_t shopNumber;
    int32_t unread[4];
};
static_assert(offsetof(DestinationRecord, group) == 228);
static_assert(sizeof(DestinationRecord) == 276);

struct DestinationList {
    DestinationRecord rows[DESTINATION_COUNT];
    int32_t count;
};

enum : int32_t {
    STORY_ENTER = 0,
    STORY_MAIN_LIST = 1,
    STORY_SCENARIO_LIST = 2,
    STORY_WORLD_MAP = 3,
    STORY_TOP_MENU = 10,
    STORY_FADING_TO_LIST = 99,
    STORY_ANNOUNCE = 100,
};

struct StorySelectState {
    int32_t storySelectState;
    int32_t listStep[3];  // own step counters of states 1 and 2 (index by state)
    int32_t announceStep;
    int32_t cursor;
    int32_t topMenuLast;  // 3, or 4 with character creation
    char announcement[81];
    int32_t destinationStep;
    int32_t destinationCursor;
    int32_t currentShop;
    DestinationList storyList;
    DestinationList destinationList;
};
extern StorySelectState story;

// One showing of a list the player chooses from (the main-story list, the free
// scenarios, the world map), kept since start-up: how many rows were open, which of the
// first 64 can be chosen, and which the cursor stood on while the list was up.
struct ListVisit {
    int32_t list;  // 1 main story, 2 free scenarios, 3 world map
    int32_t count;
    uint64_t choosable;
    uint64_t reached;
};
enum : int32_t { LIST_VISITS_KEPT = 512 };
// The visits since start-up, oldest first (the last LIST_VISITS_KEPT of them).
int32_t listVisitCount();
const ListVisit& listVisit(int32_t i);

const DestinationRecord* destinationTable();
// Whether some row of the list can be chosen (its scene is not -1).
bool listHasChoice(const DestinationList& list);
// Fills `list` with the open rows of a group, in row order, padded with row 0.
int32_t buildDestinationList(DestinationList& list, int32_t group);
// Whether the mist marker (persistent object 1 of map 19) is still active.
bool fogMarkerActive();

void updateDestinationSelect();
void drawDestinationSelect();
void updateStorySelect();
void drawStorySelect();
void resetStorySelect();
