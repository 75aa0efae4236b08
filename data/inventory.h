// SPDX-License-Identifier: GPL-3.0-or-later
// The party's one shared inventory of 500 entries, the gold and skill-point counters,
// and the operations every screen uses to give, take, test, count and use items.
// Worn equipment stays in the inventory: the entry names its wearer and the wearer's
// equipment slot holds the entry's position.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/items.h"
#include "data/unit_record.h"

enum : int32_t {
    INVENTORY_CAPACITY = 500,
    STACK_LIMIT = 99,
    HP_GAUGE_WIDTH = 60,
    SP_GAUGE_WIDTH = 52,
};

struct InventoryEntry {
    int32_t itemId;  // -1 = empty
    int32_t owner;   // roster index of the wearer, -1 = not worn
    int32_t slot;    // the wearer's equipment slot, -1 = not worn
    int32_t count;   // consumables 1..99, 0 for every other kind
    int32_t reserved;  // -1; in the kind view, the inventory position it came from
    int32_t selfIndex;
};
static_assert(sizeof(InventoryEntry) == 24);
static_assert(offsetof(InventoryEntry, owner) == 4);
static_assert(offsetof(InventoryEntry, slot) == 8);
static_assert(offsetof(InventoryEntry, count) == 12);
static_assert(offsetof(InventoryEntry, reserved) == 16);
static_assert(offsetof(InventoryEntry, selfIndex) == 20);

// The company: roster, inventory and the counters shared by the party.
struct PartyState {
    UnitRecord roster[ROSTER_SIZE];
    InventoryEntry inventory[INVENTORY_CAPACITY];
    InventoryEntry kindView[INVENTORY_CAPACITY];  // filled by buildKindView
    int32_t gold;
    int32_t skillPoints;
    int32_t defeatCounters[RACE_COUNT];  // enemies killed, per race
};
extern PartyState party;

int addItem(int itemId);
int removeOneAt(int position);
int hasItem(int itemId);
int countItem(int itemId);
int findItem(int itemId);
void compactInventory(int n);
void sortInventory(int n);
void buildKindView(int kind);

// One frame of using a consumable on a character; 1 while a gauge still moves.
// gaugeCounters holds an HP and an SP counter per roster character.
int useConsumableFrame(UnitRecord& character, const ItemRecord& used, int hpAtStart,
                       int spAtStart, int hpGaugeWidth, int spGaugeWidth,
                       int32_t (*gaugeCounters)[2], int index);

// Start-up values: empty inventory, counters 0, the roster all zero.
void resetPartyState();
// Empties one entry in place (selfIndex stays).
void clearInventoryEntry(InventoryEntry& e, int position);
