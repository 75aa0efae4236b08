// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/inventory.h"

#include <algorithm>
#include <cstring>

PartyState party;

namespace {

bool validPosition(int p) { return p >= 0 && p < INVENTORY_CAPACITY; }

bool isConsumable(int itemId) { return item(itemId).kind == ITEM_CONSUMABLE; }

// After an entry has moved to `position`, its wearer's slot points at it again.
void repointWearer(int position) {
    const InventoryEntry& e = party.inventory[position];
    // An unworn entry has owner -1, so the roster is left alone.
    if (e.owner < 0 || e.owner >= ROSTER_SIZE) return;
    if (e.slot < 0 || e.slot >= EQUIP_SLOTS) return;
    party.roster[e.owner].equip[e.slot] = position;
}

// HP or SP step of useConsumableFrame; true when the gauge moved.
bool recoverStep(int32_t& current, int maximum, int atStart, int amount, int32_t& counter,
                 int gaugeWidth) {
    // Returns false once the recovered amount is reached, the value is at its maximum, or there is
    // no gauge width to step through.
    if (current - atStart >= amount || current >= maximum || gaugeWidth <= 0) return false;
    counter += 1;
    // The counter advances by one per call and the value becomes maximum * counter / width. With
    // maximum 120 and width 60, counter 31 gives 62.
    current = static_cast<int>(
        std::min<double>(maximum, static_cast<double>(maximum) * counter / gaugeWidth));
    // The value is clamped to the start value plus the item's amount. With start 50 and amount 30,
    // anything from 80 up is cut to 80, and the next call then returns false.
    if (current - atStart >= amount)
        current = atStart + amount;
    else if (current >= maximum)
        current = maximum;
    return true;
}

}  // namespace

void clearInventoryEntry(InventoryEntry& e, int position) {
    e.itemId = -1;
    e.owner = -1;
    e.slot = -1;
    e.count = 0;
    e.reserved = -1;
    e.selfIndex = position;
}

void resetPartyState() {
    // The memset leaves zeros, but the entries need -1 as their empty marker, so each one is
    // cleared explicitly.
    std::memset(&party, 0, sizeof party);
    for (int i = 0; i < INVENTORY_CAPACITY; ++i) {
        clearInventoryEntry(party.inventory[i], i);
        clearInventoryEntry(party.kindView[i], i);
    }
}

int addItem(int itemId) {
    // An id outside the table or an empty row is not an object one can hold.
    if (itemId < 0 || itemId >= ITEM_COUNT || itemTable[itemId].kind == ITEM_NONE) return 0;
    // Only consumables stack. Every other kind takes its own entry with count 0.
    const bool stacks = isConsumable(itemId);
    for (int i = 0; i < INVENTORY_CAPACITY; ++i) {
        InventoryEntry& e = party.inventory[i];
        // A full stack of 99 makes the add fail rather than opening a second stack.
        if (e.itemId == itemId && stacks) {
            if (e.count >= STACK_LIMIT) return 0;
            e.count += 1;
            return 1;
        }
        // An empty entry reached before a matching stack starts a new entry for the item.
        if (e.itemId == -1) {
            clearInventoryEntry(e, i);
            e.itemId = itemId;
            e.count = stacks ? 1 : 0;
            return 1;
        }
    }
    return 0;
}

int removeOneAt(int position) {
    if (!validPosition(position)) return 0;
    InventoryEntry& e = party.inventory[position];
    // A worn entry (owner set) cannot be removed.
    if (e.itemId == -1 || e.owner != -1) return 0;
    // A stack of two or more loses one. A last consumable or any other kind empties the entry, and
    // compaction closes the gap.
    if (isConsumable(e.itemId) && e.count >= 2) {
        e.count -= 1;
        return 1;
    }
    clearInventoryEntry(e, position);
    compactInventory(INVENTORY_CAPACITY);
    return 1;
}

int hasItem(int itemId) { return findItem(itemId) != -1 ? 1 : 0; }

int countItem(int itemId) {
    int result = 0;
    for (const InventoryEntry& e : party.inventory) {
        if (e.itemId != itemId || itemId == -1) continue;
        // Each non-stacking entry adds one. A stack's count replaces the running total, so a
        // single stack of 7 gives 7.
        if (e.count <= 0)
            result += 1;
        else
            result = e.count;
    }
    return result;
}

int findItem(int itemId) {
    if (itemId == -1) return -1;
    for (int i = 0; i < INVENTORY_CAPACITY; ++i)
        if (party.inventory[i].itemId == itemId) return i;
    return -1;
}

void compactInventory(int n) {
    n = std::clamp(n, 0, static_cast<int>(INVENTORY_CAPACITY));
    int to = 0;
    // Moves the filled entries among the first n to the front and keeps their order. Each moved
    // entry gets its new selfIndex, its wearer is repointed, and the vacated entry is cleared.
    for (int from = 0; from < n; ++from) {
        if (party.inventory[from].itemId == -1) continue;
        if (from != to) {
            party.inventory[to] = party.inventory[from];
            party.inventory[to].selfIndex = to;
            repointWearer(to);
            clearInventoryEntry(party.inventory[from], from);
        }
        ++to;
    }
}

void sortInventory(int n) {
    n = std::clamp(n, 0, static_cast<int>(INVENTORY_CAPACITY));
    InventoryEntry* inv = party.inventory;
    for (int i = 0; i < n; ++i) {
        if (inv[i].itemId == -1) continue;
        // For each filled i, scans j from the end down and swaps whenever j holds a smaller id.
        // The ids 5, 3, 1 become 1, 3, 5 after the first swap, and the later comparison leaves
        // them.
        for (int j = n - 1; j > i; --j) {
            if (inv[j].itemId == -1 || inv[i].itemId <= inv[j].itemId) continue;
            std::swap(inv[i], inv[j]);
            inv[i].selfIndex = i;
            inv[j].selfIndex = j;
            // Both entries moved, so both wearers' slots must follow.
            repointWearer(i);
            repointWearer(j);
        }
    }
}

void buildKindView(int kind) {
    for (int i = 0; i < INVENTORY_CAPACITY; ++i) {
        // The view is rebuilt from scratch each time, so entries from a previous kind cannot
        // linger.
        party.kindView[i] = InventoryEntry{-1, -1, -1, -1, -1, i};
    }
    int next = 0;
    for (int i = 0; i < INVENTORY_CAPACITY; ++i) {
        const InventoryEntry& e = party.inventory[i];
        // Entries after the first empty one are never looked at, so the inventory must be
        // compacted first.
        if (e.itemId == -1) break;
        if (item(e.itemId).kind != kind) continue;
        InventoryEntry& v = party.kindView[next++];
        v.itemId = e.itemId;
        v.owner = e.owner;
        v.count = e.count;
        // The slot is not copied and stays -1. reserved carries the source position back to the
        // caller.
        v.reserved = i;
    }
}

int useConsumableFrame(UnitRecord& character, const ItemRecord& used, int hpAtStart,
                       int spAtStart, int hpGaugeWidth, int spGaugeWidth,
                       int32_t (*gaugeCounters)[2], int index) {
    // The first seven fields clear the matching ailment.
    for (int a = 0; a < AILMENT_COUNT; ++a)
        if (used.stateReset[a] >= 1) character.ailment[a] = 0;
    // The eighth field lifts the condition value to at least 100 + its value (at most
    // the 150 hold). The rule is idempotent because this step runs every frame.
    const int conditionLift = used.stateReset[STATE_RESET_CONDITION];
    if (conditionLift >= 1) {
        const int floor = std::min<int>(CONDITION_HOLD, CONDITION_NORMAL + conditionLift);
        if (character.condition < floor) character.condition = floor;
    }
    // A dead character still has ailments cleared and condition lifted, but gets no HP or SP.
    const bool alive = character.ailment[AILMENT_DEATH] == 0;
    bool worked = false;
    // Both steps run every frame, and the result stays 1 while either gauge still moves.
    if (alive && recoverStep(character.hp, maxHp(character), hpAtStart, used.hpRecovery,
                             gaugeCounters[index][0], hpGaugeWidth))
        worked = true;
    if (alive && recoverStep(character.sp, maxSp(character), spAtStart, used.spRecovery,
                             gaugeCounters[index][1], spGaugeWidth))
        worked = true;
    return worked ? 1 : 0;
}
