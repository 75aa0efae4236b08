// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/formation.h"

#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/draw.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "data/roster_ops.h"

// The one formation state: resetFormation puts it back to FORM_ENTER with both cursors on column
// 0, row 0.
FormationState formation;

namespace {

enum : int { SE_CONFIRM = 0, SE_CANCEL = 7, SE_CURSOR = 9 };

// The label is drawn in the left column of the screen, and the three lines are the help shown for
// the member under the live cursor.
struct Position {
    const char* label;
    const char* lines[3];
};
// Positions of roster rows 0..3; every other row is a reserve.
constexpr Position kPositions[4] = {
    {"前衛", {"戦闘時に１番前に陣取る", "敵の攻撃を１番受けやすい", ""}},
    {"右衛", {"戦闘時に上部に陣取る", "", ""}},
    {"左衛", {"戦闘時に下部に陣取る", "", ""}},
    {"後衛", {"戦闘時に後ろに陣取る", "敵の攻撃を最も受けにくい", ""}},
};
constexpr Position kReserve = {"", {"控え", "", ""}};
// Indexed by formState, so entry 0 (FORM_ENTER) goes unused: drawFormation draws a prompt only in
// FORM_FIRST and FORM_SECOND.
constexpr const char* kPrompts[3] = {"", "配置変更するメンバーを選択してください",
                                     "入れ替え先を選択してください"};
constexpr SheetRect kBackground = {0, 8640, 320, 8880};
constexpr int32_t kCursorY = 1616;  // 12 x 12 pulse boxes, 80 apart

// Any row outside 0..3, negative ones included, falls back to the reserve entry.
const Position& positionOf(int32_t rosterRow) {
    return (rosterRow >= 0 && rosterRow < 4) ? kPositions[rosterRow] : kReserve;
}

// Column 1, row 3 gives roster row 13.
int32_t rosterRowOf(const FormCursor& c) {
    return c.column * 10 + c.row;
}

// A cell qualifies only if its roster row exists, is active and has a nonzero id, so a cursor can
// never come to rest on an empty row.
bool standable(int32_t column, int32_t row) {
    int32_t r = column * 10 + row;
    if (r < 0 || r >= ROSTER_SIZE) return false;
    return party.roster[r].active == 1 && party.roster[r].id != 0;
}

// A refused move leaves the cursor where it was and plays no sound.
void tryMove(FormCursor& c, int32_t column, int32_t row) {
    if (!standable(column, row)) return;
    c.column = column;
    c.row = row;
    playSe(SE_CURSOR);
}

// Left and right only for the plain directions, not diagonals.
void moveCursor(FormCursor& c) {
    if (isUp(dirRepeat) && c.row > 0) tryMove(c, c.column, c.row - 1);
    if (isDown(dirRepeat) && c.row < 9) tryMove(c, c.column, c.row + 1);
    // Sideways moves keep the row, so they fail when the other column has no member on that row.
    if (dirRepeat == 4 && c.column > 0) tryMove(c, c.column - 1, c.row);
    if (dirRepeat == 6 && c.column == 0) tryMove(c, c.column + 1, c.row);
}

// Column 0 draws at x 36 and column 1 at x 200, and the 12-pixel row step matches the name rows;
// the pulse frame picks which box is drawn.
void drawCursor(const FormCursor& c) {
    int32_t f = pulseAnim.frame;
    drawSheetRect(36 + 164 * c.column, 7 + 12 * c.row, sheets.window,
                  SheetRect{80 * f, kCursorY, 80 * f + 12, kCursorY + 12});
}

}  // namespace

void updateFormation() {
    switch (formation.formState) {
        // Input is held off until the fade clears fadeInActive.
        case FORM_ENTER:
            fade.fadeInActive = 1;
            formation.formState = FORM_FIRST;
            return;
        case FORM_FIRST:
            if (fade.fadeInActive) return;
            moveCursor(formation.formCursorA);
            if (pressConfirm) {
                playSe(SE_CONFIRM);
                // Cursor B starts from where it was last left, not from cursor A.
                formation.formState = FORM_SECOND;
            } else if (pressCancel) {
                playSe(SE_CANCEL);
                leaveScene(SLOT_FORMATION, SCENE_CAMP);
                // Resetting to FORM_ENTER makes the next visit start with a fade-in again.
                formation.formState = FORM_ENTER;
            }
            return;
        case FORM_SECOND:
            moveCursor(formation.formCursorB);
            if (pressConfirm) {
                swapRosterRows(rosterRowOf(formation.formCursorA),
                               rosterRowOf(formation.formCursorB));
                // Cursor A stays on its cell, which now holds the member that was chosen second.
                formation.formState = FORM_FIRST;
                playSe(SE_CONFIRM);
            } else if (pressCancel) {
                playSe(SE_CANCEL);
                formation.formState = FORM_FIRST;
            }
            return;
        default:
            return;
    }
}

void drawFormation() {
    drawSheetRect(0, 0, sheets.zengamen, kBackground);
    // Labels for rows 0..6 on the left: rows 0..3 get their position label and 4..6 the reserve
    // label.
    for (int i = 0; i <= 6; ++i)
        drawShadowText(fonts.fontSmall, 4, 4 + 12 * i, positionOf(i).label, 255, 255, 255);
    int32_t state = formation.formState;
    if (state == FORM_FIRST || state == FORM_SECOND) {
        drawShadowText(fonts.fontSmall, 4, 182, kPrompts[state], 255, 255, 255);
        // The help text follows whichever cursor is currently live.
        const FormCursor& c = state == FORM_FIRST ? formation.formCursorA : formation.formCursorB;
        const Position& p = positionOf(rosterRowOf(c));
        for (int k = 0; k < 3; ++k)
            drawShadowText(fonts.fontSmall, 4, 200 + 12 * k, p.lines[k], 255, 255, 255);
    }
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < 10; ++row) {
            const UnitRecord& r = party.roster[column * 10 + row];
            // Each column lists names only up to its first inactive row.
            if (r.active != 1) break;
            drawShadowText(fonts.fontSmall, column == 0 ? 48 : 212, 4 + 12 * row, r.name, 255, 255,
                           255);
        }
    }
    // The pulse animation advances once per draw, and both cursors read its frame.
    stepFrameAnim(pulseAnim);
    // During the second pick both cursors are drawn, so the first choice stays marked.
    if (state == FORM_FIRST || state == FORM_SECOND) drawCursor(formation.formCursorA);
    if (state == FORM_SECOND) drawCursor(formation.formCursorB);
}

void resetFormation() {
    formation = FormationState{};
}
