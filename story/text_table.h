// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in text table: every dialogue, narration and prompt of the game lives in
// fixed 512-byte records of up to ten cp932 lines. Start-up copies the built-in rows
// into the working table.
#pragma once

#include <cstdint>

enum : int32_t {
    TEXT_RECORD_COUNT = 2124,
    TEXT_LINES = 10,
    TEXT_LINE_BYTES = 49,  // 48 bytes of text and the terminating zero
    TEXT_LOADING_TIPS = 1200,
    TEXT_LOADING_TIP_COUNT = 8,
};

enum : int32_t { TEXT_KIND_DIALOGUE = 0, TEXT_KIND_NARRATION = 1, TEXT_KIND_ITEM_NOTICE = 10 };

struct TextRecord {
    int32_t number;
    int32_t portraitX;  // -1 = no portrait
    int32_t portraitY;
    int32_t kind;
    int32_t lineCount;
    char lines[TEXT_LINES][TEXT_LINE_BYTES];
    char pad[2];
};
static_assert(sizeof(TextRecord) == 512);

extern TextRecord textTable[TEXT_RECORD_COUNT];

// Copies the built-in records into the working table (start-up).
void loadTextTable();
// A record of the working table, or an empty one for a number out of range.
const TextRecord& textRecord(int32_t number);

// One built-in row as authored (cp932 lines).
struct BuiltinText {
    int32_t number;
    int32_t portraitX;
    int32_t portraitY;
    int32_t kind;
    const char* lines[TEXT_LINES];
};
// The authored rows; returns their count.
const BuiltinText* builtinTexts(int* count);
