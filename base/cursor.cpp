// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/cursor.h"

#include "assets/sound.h"
#include "base/input.h"

namespace {

bool oneOf(int32_t dir, int32_t a, int32_t b, int32_t c) {
    return dir == a || dir == b || dir == c;
}

// Directions are given as the three codes that move toward low and toward high.
int32_t moveCursor(int32_t cursor, int32_t low, int32_t high, int se, const int32_t (&toLow)[3],
                   const int32_t (&toHigh)[3]) {
    // A value of 0 or 5 leaves the cursor unchanged. Diagonal codes appear in both axes' lists.
    int32_t dir = input.dirRepeat;
    if (dir == 0 || dir == 5) return cursor;
    // Both directions are checked in turn; a code in neither list does nothing. At an end the
    // cursor is clamped without a sound, which also pulls an out-of-range cursor back. For
    // example, cursor -3 with low 0 becomes 0 on a move toward low.
    if (oneOf(dir, toLow[0], toLow[1], toLow[2])) {
        if (cursor > low) {
            playSe(se);
            cursor -= 1;
        } else {
            cursor = low;
        }
    }
    if (oneOf(dir, toHigh[0], toHigh[1], toHigh[2])) {
        if (cursor < high) {
            playSe(se);
            cursor += 1;
        } else {
            cursor = high;
        }
    }
    return cursor;
}

}  // namespace

int32_t moveCursorV(int32_t cursor, int32_t low, int32_t high, int se) {
    return moveCursor(cursor, low, high, se, {7, 8, 9}, {1, 2, 3});
}

int32_t moveCursorH(int32_t cursor, int32_t low, int32_t high, int se) {
    return moveCursor(cursor, low, high, se, {4, 7, 1}, {6, 9, 3});
}

int32_t moveCursorVInverted(int32_t cursor, int32_t low, int32_t high, int se) {
    return moveCursor(cursor, low, high, se, {1, 2, 3}, {7, 8, 9});
}
