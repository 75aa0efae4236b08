// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/save_check.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "data/items.h"
#include "data/weapons.h"

namespace {

// Shared by every check: each fault() call overwrites it, so a returned message stays valid only
// until the next check formats another.
char gFault[96];

// Formats take one or two ints; a one-argument format ignores b, and snprintf cuts a long message
// to fit the buffer with its terminating zero.
const char* fault(const char* format, int a, int b = 0) {
    std::snprintf(gFault, sizeof(gFault), format, a, b);
    return gFault;
}

bool inRange(int32_t v, int32_t lo, int32_t hiExclusive) {
    return v >= lo && v < hiExclusive;
}

// True when a zero byte lies within the field, so the name can be read as a C string without
// running past it.
bool terminated(const char* text, size_t size) {
    return std::memchr(text, 0, size) != nullptr;
}

// No member of a played game comes near this in HP, SP, a stat, a bonus, a growth or
// EXP (the last EXP threshold is about three million). Beyond it, the sums the screens
// and the battle make of these words (a maximum is base plus bonus) could overflow.
constexpr int32_t kAmountLimit = 100000000;

// Returns the address of the first word beyond ±kAmountLimit, or null. The order is the listed
// fixed words, then base stats, then growth and bonus. The limit itself passes: exactly 100000000
// is accepted.
const int32_t* amountOutOfRange(const UnitRecord& r) {
    const auto outside = [](int32_t v) { return v < -kAmountLimit || v > kAmountLimit; };
    for (const int32_t* v :
         {&r.hpMaxBase, &r.spMaxBase, &r.hp, &r.sp, &r.exp, &r.expNext, &r.expLevelBase})
        if (outside(*v)) return v;
    for (const int32_t& v : r.baseStats)
        if (outside(v)) return &v;
    for (const auto* words : {&r.growth, &r.bonus})
        for (const int32_t& v : *words)
            if (outside(v)) return &v;
    return nullptr;
}

// Checks run in order, and the first failure wins. Only an active row needs a template, a level
// from 1 to MAX_LEVEL and a terminated name. The weapon range is checked even on empty rows.
const char* rosterFault(const SlotImage& image, int i) {
    const UnitRecord& r = image.roster[i];
    if (!inRange(r.id, 0, UNIT_TEMPLATE_COUNT)) return fault("roster %d: template %d", i, r.id);
    if (r.active != 0 && r.active != 1) return fault("roster %d: active %d", i, r.active);
    if (r.active && r.id == 0) return fault("roster %d: active without a template", i);
    if (r.active && !inRange(r.level, 1, MAX_LEVEL + 1))
        return fault("roster %d: level %d", i, r.level);
    if (r.active && !terminated(r.name, sizeof(r.name)))
        return fault("roster %d: name without an end", i);
    if (!inRange(r.weaponId, -1, WEAPON_COUNT)) return fault("roster %d: weapon %d", i, r.weaponId);
    if (r.id == 0) return nullptr;  // an empty row: its equipment words were never used
    if (const int32_t* v = amountOutOfRange(r)) return fault("roster %d: amount %d", i, *v);
    // Cross-check both ways: equipment slot k pointing at entry `at` requires that entry to name
    // this row as owner and k as slot.
    for (int k = 0; k < EQUIP_SLOTS; ++k) {
        int32_t at = r.equip[k];
        if (at == -1) continue;
        if (!inRange(at, 0, INVENTORY_CAPACITY)) return fault("roster %d: equipment at %d", i, at);
        // `at` was range-checked above, so the index stays inside the inventory.
        const InventoryEntry& e = image.inventory[at];
        if (e.itemId == -1 || e.owner != i || e.slot != k)
            return fault("roster %d: equipment entry %d is not worn by it", i, at);
    }
    return nullptr;
}

// An itemId of -1 marks an empty entry. Any other id must be in the table and of a kind other than
// ITEM_NONE.
const char* inventoryFault(const SlotImage& image, int j) {
    const InventoryEntry& e = image.inventory[j];
    if (e.itemId != -1 &&
        (!inRange(e.itemId, 0, ITEM_COUNT) || itemTable[e.itemId].kind == ITEM_NONE))
        return fault("inventory %d: item %d", j, e.itemId);
    if (!inRange(e.owner, -1, ROSTER_SIZE)) return fault("inventory %d: wearer %d", j, e.owner);
    if (!inRange(e.slot, -1, EQUIP_SLOTS)) return fault("inventory %d: slot %d", j, e.slot);
    // A worn item must name its slot; an unworn one (owner -1) may still carry a slot value in
    // range.
    if (e.itemId != -1 && e.owner != -1 && e.slot == -1)
        return fault("inventory %d: worn by %d in no slot", j, e.owner);
    // The count may be 0 up to STACK_LIMIT inclusive.
    if (!inRange(e.count, 0, STACK_LIMIT + 1)) return fault("inventory %d: count %d", j, e.count);
    return nullptr;
}

const char* progressFault(const ProgressBlock& p) {
    if (p.gold < 0) return fault("gold %d", p.gold);
    if (p.skillPoints < 0) return fault("skill points %d", p.skillPoints);
    for (int k = 0; k < RACE_COUNT; ++k)
        if (p.defeatCounters[k] < 0) return fault("defeat counter %d: %d", k, p.defeatCounters[k]);
    // clock[0..2] must each be 0 to 59 and clock[3] non-negative; the message reports clock[0] and
    // clock[3] only.
    if (!inRange(p.clock[0], 0, 60) || !inRange(p.clock[1], 0, 60) || !inRange(p.clock[2], 0, 60) ||
        p.clock[3] < 0)
        return fault("play clock %d hours %d", p.clock[0], p.clock[3]);
    if (p.totalSteps < 0) return fault("steps %d", p.totalSteps);
    if (p.returnPointValid != 0 && p.returnPointValid != 1)
        return fault("return point mark %d", p.returnPointValid);
    // The camera tiles are stored negated, so returnCamTileX of -5 is tested as cell 5.
    if (p.returnPointValid == 1 &&
        !validReturnPoint(p.returnMap, -p.returnCamTileX, -p.returnCamTileY))
        return fault("return point on map %d at %d", p.returnMap, -p.returnCamTileX);
    if (p.fixupDone != 0 && p.fixupDone != 1) return fault("fix-up mark %d", p.fixupDone);
    return nullptr;
}

}  // namespace

// Built-in maps use their header's size, clamped to the maximum grid. Random floors from
// RANDOM_FLOOR_BASE to RANDOM_FLOOR_BASE + MAP_COUNT - 1 use the full maximum grid. Every other
// map number fails.
bool validReturnPoint(int32_t map, int32_t cellX, int32_t cellY) {
    int32_t width = MAP_MAX_WIDTH, height = MAP_MAX_HEIGHT;
    if (inRange(map, 0, MAP_COUNT)) {
        const MapHeader& h = builtinMaps().headers[map];
        width = h.f[HDR_WIDTH];
        height = h.f[HDR_HEIGHT];
        if (width <= 0 || height <= 0) return false;  // a map with no grid
        if (width > MAP_MAX_WIDTH) width = MAP_MAX_WIDTH;
        if (height > MAP_MAX_HEIGHT) height = MAP_MAX_HEIGHT;
    } else if (!inRange(map, RANDOM_FLOOR_BASE, RANDOM_FLOOR_BASE + MAP_COUNT)) {
        return false;
    }
    return inRange(cellX, 0, width) && inRange(cellY, 0, height);
}

// Returns the first fault found, roster rows first, then inventory, then progress; null when the
// image is consistent. The text lives in gFault.
const char* slotImageFault(const SlotImage& image) {
    for (int i = 0; i < ROSTER_SIZE; ++i)
        if (const char* f = rosterFault(image, i)) return f;
    for (int j = 0; j < INVENTORY_CAPACITY; ++j)
        if (const char* f = inventoryFault(image, j)) return f;
    return progressFault(image.progress);
}
