// SPDX-License-Identifier: GPL-3.0-or-later
// The constant item table: every object the party can own is one row.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/unit_record.h"

enum : int32_t {
    ITEM_COUNT = 742,
    ITEM_NAME_BYTES = 21,
    ITEM_TEXT_LINES = 5,
    ITEM_TEXT_BYTES = 81,
    STATE_RESET_COUNT = 8,  // seven ailments, then the condition value
    STATE_RESET_CONDITION = 7,
};

enum ItemKind : int32_t {
    ITEM_NONE = -1,
    ITEM_HEAD = 0,
    ITEM_BODY = 1,
    ITEM_FEET = 2,
    ITEM_ACCESSORY = 3,
    ITEM_CONSUMABLE = 4,
    ITEM_RARE = 5,
    ITEM_IMPORTANT = 6,
};

// Item ids the game's code names.
enum : int32_t {
    ITEM_HERB = 1,
    ITEM_PANACEA = 28,
    ITEM_MALE_CHARM = 369,
    ITEM_IRON_ORE = 513,
    ITEM_MAGIC_STONE = 514,
    ITEM_SECRET_BOOK = 525,
    ITEM_SWIFT_TABI = 600,
    ITEM_WARP_BOOK = 601,
};

struct ItemRecord {
    int32_t id;
    char name[ITEM_NAME_BYTES];
    char description[ITEM_TEXT_LINES][ITEM_TEXT_BYTES];
    char pad430[2];
    int32_t kind;  // ItemKind
    int32_t buyPrice;
    int32_t sellPrice;
    int32_t noMenuUse;
    int32_t hpRecovery;
    int32_t spRecovery;
    int32_t stateReset[STATE_RESET_COUNT];
    int32_t statBonus[GROWTH_COUNT];
    int32_t elementResist[ELEMENT_COUNT];
    int32_t skillLevel[SKILL_WORDS];
    int32_t stateGuard[RESIST_COUNT];
    int32_t reserved;
};
static_assert(sizeof(ItemRecord) == 756);
static_assert(offsetof(ItemRecord, name) == 4);
static_assert(offsetof(ItemRecord, description) == 25);
static_assert(offsetof(ItemRecord, kind) == 432);
static_assert(offsetof(ItemRecord, buyPrice) == 436);
static_assert(offsetof(ItemRecord, sellPrice) == 440);
static_assert(offsetof(ItemRecord, noMenuUse) == 444);
static_assert(offsetof(ItemRecord, hpRecovery) == 448);
static_assert(offsetof(ItemRecord, spRecovery) == 452);
static_assert(offsetof(ItemRecord, stateReset) == 456);
static_assert(offsetof(ItemRecord, statBonus) == 488);
static_assert(offsetof(ItemRecord, elementResist) == 540);
static_assert(offsetof(ItemRecord, skillLevel) == 572);
static_assert(offsetof(ItemRecord, stateGuard) == 720);
static_assert(offsetof(ItemRecord, reserved) == 752);

extern const ItemRecord itemTable[ITEM_COUNT];

// The row of an id; row 0 (the empty row) for an id out of range.
const ItemRecord& item(int id);
// Equipment kinds 0..3.
bool isEquipmentKind(int kind);
// Tab label of an item kind in the item menu.
const char* itemKindLabel(int kind);
