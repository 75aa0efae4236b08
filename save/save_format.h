// SPDX-License-Identifier: GPL-3.0-or-later
// The byte layouts of the slot files, the slot summary file and the two record files,
// and the pure readers and writers of those bytes. Nothing here touches the game's
// live tables or the disk, so every reader can be fed any bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/inventory.h"
#include "data/unit_record.h"
#include "field/event_record.h"
#include "field/floors.h"
#include "field/map_data.h"
#include "story/story_link.h"

enum : int32_t {
    SAVE_SLOT_FILES = 5,  // names in the table; the screens offer the first three
    SUMMARY_RECORDS = 5,
    SUMMARY_MEMORY_RECORDS = 6,  // record 5 stays blank: the template of an empty slot
    SUMMARY_TITLE_BYTES = 61,
    SUMMARY_NAME_BYTES = 31,
    PROGRESS_BYTES = 1188,
    PROGRESS_TAG_BYTES = 10,
    TIME_STAMPS = 50,
    TIME_STAMP_FIELDS = 9,
    SCORE_ENTRIES = 220,
    SCORE_DUNGEONS = 50,
};

// Every byte of a slot or record file is the stored byte XOR this mask.
constexpr uint8_t SAVE_SCRAMBLE_MASK = 0xA7;

// The progress block: the counters and flags of a game that live outside the roster,
// the inventory and the map objects. Words nobody names are script variables, zero
// unless a script sets them.
struct ProgressBlock {
    int32_t gold;                                // 0
    int32_t skillPoints;                         // 4
    int32_t defeatCounters[RACE_COUNT];          // 8
    int32_t unused32;                            // 32, 199 at start
    int32_t scriptVars[21];                      // 36..119; word 36 is 1 at start
    int32_t clock[4];                            // 120: frames, seconds, minutes, hours
    int32_t clockFifth;                          // 136
    int32_t totalSteps;                          // 140
    int32_t returnMap;                           // 144
    int32_t returnCamTileX;                      // 148
    int32_t returnCamTileY;                      // 152
    int32_t destinationOpen[DESTINATION_COUNT];  // 156
    int32_t spare956;                            // 956
    int32_t fixupDone;                           // 960
    int32_t rotationCounter;                     // 964, the trio rotation of the scripts
    int32_t spare968[47];                        // 968..1155
    int32_t routeMain;                           // 1156
    int32_t routeScenario;                       // 1160
    int32_t routeWorld;                          // 1164
    int32_t returnPointValid;                    // 1168
    int32_t campCursorReset;                     // 1172
    char tag[PROGRESS_TAG_BYTES];                // 1176
    char padding[2];                             // 1186
};
static_assert(sizeof(ProgressBlock) == PROGRESS_BYTES);
static_assert(offsetof(ProgressBlock, scriptVars) == 36);
static_assert(offsetof(ProgressBlock, clock) == 120);
static_assert(offsetof(ProgressBlock, totalSteps) == 140);
static_assert(offsetof(ProgressBlock, destinationOpen) == 156);
static_assert(offsetof(ProgressBlock, fixupDone) == 960);
static_assert(offsetof(ProgressBlock, routeMain) == 1156);
static_assert(offsetof(ProgressBlock, returnPointValid) == 1168);
static_assert(offsetof(ProgressBlock, tag) == 1176);

// A whole slot file, block by block, in file order.
struct SlotImage {
    UnitRecord roster[ROSTER_SIZE];
    InventoryEntry inventory[INVENTORY_CAPACITY];
    ProgressBlock progress;
    EventRecord persistentObjects[MAP_COUNT][PERSISTENT_OBJECTS];
};
static_assert(sizeof(SlotImage) == 600868);
constexpr size_t SLOT_FILE_BYTES = sizeof(SlotImage);
// The part peekSlotFile reads: roster, inventory and progress.
constexpr size_t SLOT_PEEK_BYTES = offsetof(SlotImage, persistentObjects);

struct SlotSummary {
    char title[SUMMARY_TITLE_BYTES];
    char names[ROSTER_SIZE][SUMMARY_NAME_BYTES];
    char padding[3];
    int32_t levels[ROSTER_SIZE];  // 0 = not active
    int32_t clock[5];             // frames, seconds, minutes, hours, fifth value
};
static_assert(sizeof(SlotSummary) == 784);
static_assert(offsetof(SlotSummary, levels) == 684);
static_assert(offsetof(SlotSummary, clock) == 764);
constexpr size_t SUMMARY_FILE_BYTES = SUMMARY_RECORDS * sizeof(SlotSummary);

// One time stamp: the fields of a broken-down local time in the C library's order.
struct TimeStamp {
    int32_t f[TIME_STAMP_FIELDS];  // sec, min, hour, mday, mon, year - 1900, wday, yday, isdst
};
static_assert(sizeof(TimeStamp) == 36);
enum : int { STAMP_YEAR = 5 };
constexpr size_t TIME_FILE_BYTES = TIME_STAMPS * sizeof(TimeStamp);
constexpr size_t SCORE_FILE_BYTES = SCORE_ENTRIES * sizeof(int32_t);

// XOR of every byte with SAVE_SCRAMBLE_MASK; applying it twice gives the bytes back.
void scrambleBytes(uint8_t* bytes, size_t size);

// The tag a file of ours carries, and the one of the initial progress block.
inline constexpr char SAVE_TAG[] = "QRM";
inline constexpr char SAVE_TAG_INITIAL[] = "0.70.";
// 1 when the tag field (any bytes) reads "QRM" or "0.70.".
int tagAccepted(const char (&tag)[PROGRESS_TAG_BYTES]);

// Slot file bytes (as stored, scrambled) into `out`. Reads `limit` bytes of the image
// (SLOT_FILE_BYTES, or SLOT_PEEK_BYTES for a peek). 1 when the file holds exactly
// SLOT_FILE_BYTES and the tag is accepted; 0 otherwise, and `out` may hold anything.
int decodeSlotImage(const uint8_t* bytes, size_t size, size_t limit, SlotImage& out);
// The stored bytes of an image (SLOT_FILE_BYTES into `out`).
void encodeSlotImage(const SlotImage& image, uint8_t* out);

// Summary file bytes into records 0..4; returns how many whole records were read.
// Texts are cut at their last byte so that every one ends in a zero.
int decodeSummaries(const uint8_t* bytes, size_t size, SlotSummary* out);
// Whether a summary shows an empty slot.
int summaryEmpty(const SlotSummary& s);

// Record files (scrambled): 1 when the size is exact and the table was replaced;
// 0 leaves the table as it was.
int decodeTimeStamps(const uint8_t* bytes, size_t size, TimeStamp* out);
int decodeScores(const uint8_t* bytes, size_t size, int32_t* out);
void encodeTimeStamps(const TimeStamp* stamps, uint8_t* out);
// Values no game writes, as a short reason, or nullptr when the table is sound: a
// deepest floor (entries 0..49; the others are not used and may hold anything) outside
// 0..FLOORS_PER_DUNGEON - 1, a set time stamp (year not 0) with a field outside its
// calendar range.
const char* scoresFault(const int32_t* scores);
const char* timeStampsFault(const TimeStamp* stamps);
void encodeScores(const int32_t* scores, uint8_t* out);
