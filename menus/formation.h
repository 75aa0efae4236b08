// SPDX-License-Identifier: GPL-3.0-or-later
// The formation screen: pick a member, then a second one, and the two exchange
// roster rows. Rows 0..3 are the battle positions, the rest are reserves.
#pragma once

#include <cstdint>

enum : int32_t { FORM_ENTER = 0, FORM_FIRST = 1, FORM_SECOND = 2 };

struct FormCursor {
    int32_t column = 0;  // 0..1
    int32_t row = 0;     // 0..9; roster row = column x 10 + row
};

struct FormationState {
    int32_t formState = FORM_ENTER;
    FormCursor formCursorA;  // both cursors keep their places between visits
    FormCursor formCursorB;
};
extern FormationState formation;

void updateFormation();
void drawFormation();
void resetFormation();
