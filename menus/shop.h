// SPDX-License-Identifier: GPL-3.0-or-later
// The shop (SCENE_SHOP): a fixed list of up to ten items sold for gold, and buying back
// what the party owns through the item menu's sale mode. The shopkeeper speaks through
// the message window on live event slots 0..2. Opened from the world map and the story
// select (story.currentShop names the shop); leaves through the return point.
#pragma once

#include <cstddef>
#include <cstdint>

enum : int32_t {
    SHOP_COUNT = 20,
    SHOP_FIELDS = 135,
    SHOP_NAME_BYTES = 44,
    SHOP_STOCK = 10,
    SHOP_LINES = 3,
    SHOP_LIST_FIELDS = 5,
    SHOP_FIRST_LIST_FIELD = 30,
    SHOP_COPIED_WORDS = 10,  // each line's slot gets ten words from its list on
    SHOP_REFUSAL_BYTES = 80,
    SHOP_MENU_LAST = 2,
};

// shopState
enum : int32_t {
    SHOP_ENTER = 0,
    SHOP_SPEAK = 1,
    SHOP_WAIT_LINE = 2,
    SHOP_MENU = 3,
    SHOP_BUY = 4,
    SHOP_SELL = 5,
    SHOP_LEAVE = 7,
    SHOP_REFUSAL = 100,
};
// shopLine
enum : int32_t { SHOP_LINE_GREETING = 0, SHOP_LINE_FOLLOW_UP = 1, SHOP_LINE_FAREWELL = 2 };
// shopMenuCursor
enum : int32_t { SHOP_MENU_BUY = 0, SHOP_MENU_SELL = 1, SHOP_MENU_EXIT = 2 };

struct ShopRecord {
    int32_t id;
    char name[SHOP_NAME_BYTES];
    int32_t stock[SHOP_STOCK];  // item ids, -1 = empty; used entries first
    int32_t unread[5];
    int32_t backgroundTop;  // in the full-screen picture sheet, a multiple of 240
    int32_t musicFirst;     // MIDI, -1 none
    int32_t musicSecond;    // MP3, used when musicFirst is -1
    // Greeting, follow-up line, farewell: each talk command, text, end mark, 0, 0.
    int32_t commandLists[SHOP_LINES][SHOP_LIST_FIELDS];
    int32_t spare[SHOP_FIELDS - 45];
};
static_assert(sizeof(ShopRecord) == SHOP_FIELDS * 4);
static_assert(offsetof(ShopRecord, stock) == 12 * 4);
static_assert(offsetof(ShopRecord, backgroundTop) == 27 * 4);
static_assert(offsetof(ShopRecord, commandLists) == 30 * 4);

// The built-in shop table (record index = shop id).
extern const ShopRecord shopTable[SHOP_COUNT];

struct ShopState {
    int32_t shopState = SHOP_ENTER;
    int32_t shopLine = SHOP_LINE_GREETING;
    int32_t shopMenuCursor = 0;
    int32_t buyCursor = 0;
    char refusalLine[SHOP_REFUSAL_BYTES + 1] = {};
};
extern ShopState shop;

// The record of story.currentShop; an empty record (nothing for sale) for a number
// outside the table.
const ShopRecord& currentShopRecord();
// Field n (0..134) of a shop record; 0 outside the record.
int32_t shopField(const ShopRecord& r, int32_t n);
// The number of used stock entries (the used ones come first).
int32_t shopStockCount(const ShopRecord& r);

// The item menu hands back: sold = 1 after an entry was chosen for sale (saleEntry),
// 0 after a cancel (the shop greets again).
void returnToShopFromItems(bool sold);

void updateShop();
void drawShop();
void resetShop();
