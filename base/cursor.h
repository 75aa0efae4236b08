// SPDX-License-Identifier: GPL-3.0-or-later
// Menu cursors moved by the repeating direction. They never wrap; a move plays the
// given sound effect, pushing against an end plays nothing.
#pragma once

#include <cstdint>

// Up moves toward low, down toward high.
int32_t moveCursorV(int32_t cursor, int32_t low, int32_t high, int se);
// Left moves toward low, right toward high.
int32_t moveCursorH(int32_t cursor, int32_t low, int32_t high, int se);
// Down moves toward low, up toward high.
int32_t moveCursorVInverted(int32_t cursor, int32_t low, int32_t high, int se);
