// SPDX-License-Identifier: GPL-3.0-or-later
// An event record: one object on a map (stairs, doors, people, chests, traps) or one
// story scene. 182 int32 words; the script of 75 command words starts at word 32.
#pragma once

#include <cstddef>
#include <cstdint>

enum : int32_t {
    EVENT_WORDS = 182,
    EVENT_LABEL_BYTES = 64,
    SCRIPT_WORDS = 75,
    SCRIPT_FIRST_WORD = 32,
};

enum : int32_t { FACING_DOWN = 0, FACING_UP = 2, FACING_LEFT = 4, FACING_RIGHT = 6 };

// Triggers: how an event starts besides stepping onto it.
enum : int32_t {
    TRIGGER_NORMAL = 0,
    TRIGGER_CONFIRM_WARP = 2,
    TRIGGER_ON_ENTRY = 3,
    TRIGGER_HIDDEN_CHEST = 4,
};

struct EventRecord {
    int32_t id;
    char label[EVENT_LABEL_BYTES];
    int32_t x, y;  // pixels; the cell is (x / 16, y / 16)
    int32_t wanderTimer;
    int32_t spriteColumn;
    int32_t spriteRow;
    int32_t moveType;  // 0 still, 2 wanders, other positive: drawn facing; negative: hidden
    int32_t stepPixels;
    int32_t facing;
    int32_t passable;
    int32_t stepDx, stepDy;
    int32_t noConfirm;
    int32_t trigger;
    int32_t active;
    int32_t wandering;
    int32_t script[SCRIPT_WORDS];  // script word 0 is the first command
    int32_t spare[SCRIPT_WORDS];

    int32_t firstCommand() const { return script[0]; }
    // Script word 74 doubles as the item that hides a trigger-4 chest.
    int32_t chestItem() const { return script[SCRIPT_WORDS - 1]; }
};
static_assert(sizeof(EventRecord) == 728);
static_assert(offsetof(EventRecord, label) == 4);
static_assert(offsetof(EventRecord, x) == 17 * 4);
static_assert(offsetof(EventRecord, wanderTimer) == 19 * 4);
static_assert(offsetof(EventRecord, facing) == 24 * 4);
static_assert(offsetof(EventRecord, passable) == 25 * 4);
static_assert(offsetof(EventRecord, noConfirm) == 28 * 4);
static_assert(offsetof(EventRecord, trigger) == 29 * 4);
static_assert(offsetof(EventRecord, active) == 30 * 4);
static_assert(offsetof(EventRecord, wandering) == 31 * 4);
static_assert(offsetof(EventRecord, script) == 32 * 4);
static_assert(offsetof(EventRecord, spare) == 107 * 4);

// Word n of a record (0..181), for the commands that address words by number.
inline int32_t* eventWord(EventRecord& e, int n) {
    return reinterpret_cast<int32_t*>(&e) + n;
}
