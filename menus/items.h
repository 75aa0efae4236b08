// SPDX-License-Identifier: GPL-3.0-or-later
// The item menu: the inventory grouped by kind in tabs, the sort tab, using a
// consumable on a roster character, and the list the shop buys from. It is opened
// from the camp menu, from the battle's item command (itemFromBattle) and from the
// shop's sell choice (itemForSale).
#pragma once

#include <cstdint>

#include "data/unit_record.h"

enum : int32_t {
    ITEM_MENU_ENTER = 0,
    ITEM_MENU_TABS = 1,
    ITEM_MENU_LIST = 2,
    ITEM_MENU_TARGET = 3,
    ITEM_MENU_APPLY = 4,
    ITEM_MENU_REFUSAL = 100,
    ITEM_TAB_SORT = 7,
    ITEM_TAB_COUNT = 8,
    ITEM_PAGE_SIZE = 20,
    ITEM_LIST_ROWS = 10,
    ITEM_PAGE_LIMIT = 500 / 20 + 1,  // 26, as the page indicator shows it
    ITEM_TARGET_ROWS = 10,
    ITEM_USE_MESSAGE_FRAMES = 240,
    ITEM_USE_LINE_BYTES = 40,
    ITEM_REFUSAL_LINE_BYTES = 80,
};

struct ItemMenuState {
    int32_t itemMenuState = ITEM_MENU_ENTER;
    int32_t itemTab = 0;  // kept between openings
    int32_t itemPage = 0;
    int32_t itemColumn = 0;
    int32_t itemRow = 0;
    int32_t targetRow = 0;
    int32_t targetColumn = 0;
    int32_t hpAtStart = 0;
    int32_t spAtStart = 0;
    int32_t gaugeCounters[ROSTER_SIZE][2] = {};  // HP, SP filled widths
    int32_t useMessageTimer = 0;
    int32_t itemForSale = 0;
    int32_t itemFromBattle = 0;
    int32_t saleEntry = -1;  // inventory position handed to the shop
    char useLine[ITEM_USE_LINE_BYTES + 1] = {};
    char refusalLine[ITEM_REFUSAL_LINE_BYTES + 1] = {};
};
extern ItemMenuState itemMenu;

// The item kind a tab shows; -1 for the sort tab (and for a tab out of range).
int32_t itemTabKind(int32_t tab);
// The view index under the list cursor: page x 20 + column x 10 + row.
int32_t itemCursorIndex();

// Back to the battle that opened the menu (itemFromBattle); itemUsed after a use.
void returnItemUseToBattle(bool itemUsed);

void updateItemMenu();
void drawItemMenu();
void resetItemMenu();
