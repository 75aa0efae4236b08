// The technique tab (raising technique levels for the party's Skill Points) and the
// trait tab (browsing the trait table and the element trees).
#include <cstdio>
#include <cstring>

#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/draw.h"
#include "base/input.h"
#include "base/scene.h"
#include "battle/traits_battle.h"
#include "data/inventory.h"
#include "data/techniques_traits.h"
#include "menus/character.h"
#include "menus/character_tabs.h"
#include "story/message_window.h"

namespace {

enum : int { SE_RAISED = 28, TEXT_TECHNIQUE_QUESTION = 298 };
// TRAIT_MARKS_Y is the sheets.window row that holds the 10-pixel tree marks and the 12-pixel
// highlight. Technique row i sits at y 54 + 11 * i, so row 3 is at 87. Cost icons start at x 163.
enum : int32_t { TRAIT_MARKS_Y = 1712, TECH_ROWS_Y = 54, TECH_ROW_PITCH = 11, COST_ICONS_X = 163 };
// The part of sheets.window blended behind the trait band, 320 pixels wide and 19 high.
constexpr SheetRect kBandBacking = {0, 272, 320, 291};

// The common refusal path. The text goes into techMessage, and TECH_MESSAGE makes drawTechniqueTab
// show it as a band until updateTechniques sees confirm or cancel.
void techRefuse(const char* text) {
    playSe(SE_REFUSE);
    setLine(character.techMessage, TECH_MESSAGE_BYTES, text);
    character.techSubstate = TECH_MESSAGE;
}

// Handles confirm on the technique list. The cursor index is mapped through availableTechnique,
// and a full level or a pool below techniqueCost(t, level, cap) is refused. Otherwise the success
// line is written now, the technique is kept in techChosen and the yes/no question opens;
// raiseChosen performs the raise after the answer.
void confirmTechnique(const UnitRecord& r) {
    CharacterState& c = character;
    const int32_t t = availableTechnique(r, c.techIndex);
    // -1 means the cursor index maps to no technique, so nothing happens and no sound plays.
    if (t == -1) return;
    const int level = techLevel(r, t);
    const int cap = techCap(r, t);
    if (level >= cap) {
        techRefuse("既に技術のＬＶは最大値です");
        return;
    }
    if (party.skillPoints < techniqueCost(t, level, cap)) {
        techRefuse("技術習得に必要なSkill Pointが不足しています");
        return;
    }
    playSe(SE_CONFIRM);
    // snprintf cuts the line at 96 bytes; setLine then fits it to TECH_MESSAGE_BYTES at a whole
    // character.
    char line[96];
    std::snprintf(line, sizeof(line), "%sのＬＶが 1 上昇しました", technique(t).name);
    setLine(c.techMessage, TECH_MESSAGE_BYTES, line);
    c.techChosen = t;
    c.techSubstate = TECH_CONFIRMING;
    c.techTimer = 0;
    askMenuQuestion(TEXT_TECHNIQUE_QUESTION);
}

// Down is taken only if the next index still maps to a technique, so the cursor stops at the
// list's end. The scroll keeps the cursor inside the TECH_ROWS visible rows: with techScroll 0,
// stepping onto index TECH_ROWS sets techScroll to 1.
void chooseTechnique(const UnitRecord& r) {
    CharacterState& c = character;
    if (isDown(dirRepeat)) {
        if (availableTechnique(r, c.techIndex + 1) != -1) {
            playSe(SE_CURSOR);
            c.techIndex += 1;
            if (c.techIndex >= TECH_ROWS + c.techScroll) c.techScroll += 1;
        }
        return;
    }
    if (isUp(dirRepeat)) {
        // The index is checked before subtracting, so availableTechnique is never asked for -1
        // here. The scroll drops only when the cursor rises above the first visible row.
        if (c.techIndex >= 1 && availableTechnique(r, c.techIndex - 1) != -1) {
            playSe(SE_CURSOR);
            c.techIndex -= 1;
            if (c.techScroll > 0 && c.techIndex < c.techScroll) c.techScroll -= 1;
        }
        return;
    }
    if (pressConfirm) {
        confirmTechnique(r);
        return;
    }
    if (pressCancel) {
        playSe(SE_CANCEL);
        // Cursor and scroll are cleared and the substate returns to TECH_ENTER, so the entry step
        // runs again on the next visit.
        c.charState = CHAR_BROWSE;
        c.techSubstate = TECH_ENTER;
        c.techIndex = 0;
        c.techScroll = 0;
    }
}

// Runs each frame in TECH_CONFIRMING and does nothing until the message window's question closes.
// A no returns to the list. After a yes, the first frame only sets techTimer to 1; the raise
// happens on the following frame, and then the line prepared by confirmTechnique is shown.
void raiseChosen(UnitRecord& r) {
    CharacterState& c = character;
    if (!questionClosed()) return;
    if (!answeredYes()) {
        playSe(SE_CANCEL);
        c.techTimer = 0;
        c.techSubstate = TECH_CHOOSING;
        return;
    }
    if (c.techTimer == 0) {
        c.techTimer = 1;
        return;
    }
    const int32_t t = c.techChosen;
    const int level = techLevel(r, t);
    const int cap = techCap(r, t);
    const int cost = techniqueCost(t, level, cap);
    // The pool and the level are checked again: nothing is spent without the raise.
    if (level < cap && party.skillPoints >= cost) {
        party.skillPoints -= cost;
        raiseTechLevel(r, t);
        playSe(SE_RAISED);
    }
    c.techTimer = 0;
    c.techSubstate = TECH_MESSAGE;
}

// Draws a centred line over a half-transparent backing at y 106. The x assumes 5 pixels per byte
// over 64 columns, so a 36-byte text starts at (32 - 18) * 5 = 70. The shadow colour goes first,
// one pixel right and down, so the main colour lands on top.
void traitBand(const char* text, int red, int green, int blue, int sr, int sg, int sb) {
    drawSheetRectBlend(0, 106, sheets.window, kBandBacking, 1, 128);
    const int len = static_cast<int>(std::strlen(text));
    const int x = (32 - len / 2) * 5;
    drawText(fonts.fontSmall, x + 1, 111, text, sr, sg, sb);
    drawText(fonts.fontSmall, x, 110, text, red, green, blue);
}

// Keeps the cursor where it is if the member holds that trait. Otherwise it jumps to the
// lowest-numbered held trait below TRAIT_BROWSE_COUNT; with no held trait the cursor stays put.
void placeTraitCursor(const UnitRecord& r) {
    CharacterState& c = character;
    if (hasTrait(r, c.traitPage * TRAIT_PAGE_ROWS + c.traitRow)) return;
    for (int t = 0; t < TRAIT_BROWSE_COUNT; ++t) {
        if (!hasTrait(r, t)) continue;
        c.traitPage = t / TRAIT_PAGE_ROWS;
        c.traitRow = t % TRAIT_PAGE_ROWS;
        return;
    }
}

// Moves by row within a page, and by page with left (4) and right (6). The flat index is traitPage
// * TRAIT_PAGE_ROWS + traitRow.
void moveTraitCursor() {
    CharacterState& c = character;
    if (isUp(dirRepeat)) {
        if (c.traitRow >= 1) {
            c.traitRow -= 1;
            // The row always moves up, but the sound plays only when the new index lies inside the
            // list.
            if (c.traitPage * TRAIT_PAGE_ROWS + c.traitRow < TRAIT_BROWSE_COUNT) playSe(SE_CURSOR);
        }
    } else if (isDown(dirRepeat)) {
        // Down stops at the page's last row and at the last trait.
        if (c.traitRow <= TRAIT_PAGE_ROWS - 2 &&
            c.traitPage * TRAIT_PAGE_ROWS + c.traitRow + 1 < TRAIT_BROWSE_COUNT) {
            c.traitRow += 1;
            playSe(SE_CURSOR);
        }
    } else if (dirRepeat == 4) {
        if (c.traitPage >= 1) {
            c.traitPage -= 1;
            playSe(SE_PAGE);
        }
    } else if (dirRepeat == 6) {
        // Right is taken only if the next page starts inside the list. With 10 rows and 25 traits,
        // page 1 row 7 is index 17; on page 2, row 7 would be 27, past the end, so the row resets
        // to 0.
        if (c.traitPage * TRAIT_PAGE_ROWS + TRAIT_PAGE_ROWS < TRAIT_BROWSE_COUNT) {
            c.traitPage += 1;
            if (c.traitPage * TRAIT_PAGE_ROWS + c.traitRow >= TRAIT_BROWSE_COUNT) c.traitRow = 0;
            playSe(SE_PAGE);
        }
    }
}

// Each of the first TRAIT_TREE_NODES traits with a treeX of 0 or more gets a 10-pixel mark at its
// tree position. The mark is taken from x 20 of the marks row when the member holds the trait, and
// from x 0 when not.
void drawTreeMarks(const UnitRecord& r) {
    for (int t = 0; t < TRAIT_TREE_NODES; ++t) {
        const TraitRecord& tr = trait(t);
        if (tr.treeX < 0) continue;
        const int markX = hasTrait(r, t) ? 20 : 0;
        drawSheetRect(tr.treeX, tr.treeY, sheets.window,
                      SheetRect{markX, TRAIT_MARKS_Y, markX + 10, TRAIT_MARKS_Y + 10});
    }
}

}  // namespace

// Returns the number of the k-th technique the member has, counting those with a cap or level
// above 0. It returns -1 for a negative k or when fewer exist. If techniques 2 and 5 qualify, k 0
// gives 2, k 1 gives 5 and k 2 gives -1. Each call scans the whole table; the cursor, rows,
// description and scroll arrows all count through it.
int32_t availableTechnique(const UnitRecord& r, int32_t k) {
    if (k < 0) return -1;
    int32_t seen = 0;
    for (int t = 0; t < TECHNIQUE_COUNT; ++t) {
        if (techCap(r, t) <= 0 && techLevel(r, t) <= 0) continue;
        if (seen == k) return t;
        seen += 1;
    }
    return -1;
}

// Advances one step per frame for the shown member. TECH_ENTER puts the cursor at the top before
// any input is read, and the default case closes a message on confirm or cancel.
void updateTechniques() {
    CharacterState& c = character;
    UnitRecord& r = shownMember();
    switch (c.techSubstate) {
        case TECH_ENTER:
            c.techIndex = 0;
            c.techScroll = 0;
            c.techSubstate = TECH_CHOOSING;
            return;
        case TECH_CHOOSING:
            chooseTechnique(r);
            return;
        case TECH_CONFIRMING:
            raiseChosen(r);
            return;
        default:
            if (pressConfirm || pressCancel) {
                playSe(SE_CONFIRM);
                c.techSubstate = TECH_CHOOSING;
            }
            return;
    }
}

void drawTechniqueTab() {
    const CharacterState& c = character;
    const UnitRecord& r = shownMember();
    // The highlight, cursor and description appear only after the tab has been entered and its
    // entry step has run.
    const bool choosing = c.charState == CHAR_TECHNIQUE && c.techSubstate != TECH_ENTER;
    char line[32];
    // Name and Skill Points over twelve rows that end above the description panel; the
    // portrait in the member list's panel, above the description panel and under the
    // rows of a company of six (the names of a longer one run over it).
    drawPortrait(kRightPanel.right - 64 - 3, kTechTextPanel.top - 3 - 64, r);
    drawMemberName(6, 27, r);
    drawShadowText(fonts.fontSmall, 6, 42, "Skill Point", 255, 255, 255);
    // %10d right-aligns the pool in ten columns after the label.
    std::snprintf(line, sizeof(line), "%10d", party.skillPoints);
    drawShadowText(fonts.fontSmall, 64, 42, line, 255, 255, 255);
    for (int i = 0; i < TECH_ROWS; ++i) {
        // Rows are read from techScroll onward, and the first index with no technique ends the
        // list.
        const int32_t t = availableTechnique(r, c.techScroll + i);
        if (t == -1) break;
        const int y = TECH_ROWS_Y + TECH_ROW_PITCH * i;
        const int level = techLevel(r, t);
        const int cap = techCap(r, t);
        // The selected row loses its red and so draws in cyan.
        const int red = choosing && c.techScroll + i == c.techIndex ? 0 : 255;
        drawShadowText(fonts.fontSmall, 14, y, technique(t).name, red, 255, 255);
        drawPips(40, y + 2, level, cap);
        // A technique at its cap shows no NEXT cost.
        if (level < cap) {
            std::snprintf(line, sizeof(line), "NEXT%6d", techniqueCost(t, level, cap));
            drawShadowText(fonts.fontSmall, 140, y, line, 255, 255, 255);
        }
    }
    // The up arrow marks rows scrolled off above. The down arrow sits on the last row when another
    // technique follows the visible ones.
    if (c.techScroll > 0) drawShadowText(fonts.fontSmall, 188, TECH_ROWS_Y, "↑", 255, 255, 255);
    if (availableTechnique(r, c.techScroll + TECH_ROWS) != -1)
        drawShadowText(fonts.fontSmall, 188, TECH_ROWS_Y + TECH_ROW_PITCH * (TECH_ROWS - 1), "↓",
                       255, 255, 255);
    if (choosing) {
        // The pulse animation's frame picks the cursor sprite, with frames 80 pixels apart on the
        // sheet.
        const int f = pulseAnim.frame;
        drawSheetRect(4, TECH_ROWS_Y + TECH_ROW_PITCH * (c.techIndex - c.techScroll), sheets.window,
                      SheetRect{80 * f, 1632, 80 * f + 8, 1642});
        // The three lines run up to 310 pixels: a panel across the whole screen.
        drawBottomPanel();
        // Describes the technique under the cursor with its condition, effect and level lines, 12
        // pixels apart.
        const TechniqueRecord& tr = technique(availableTechnique(r, c.techIndex));
        const char* lines[3] = {tr.conditionText, tr.effectText, tr.levelText};
        for (int k = 0; k < 3; ++k)
            drawShadowText(fonts.fontSmall, kTechTextPanel.left + 2,
                           kTechTextPanel.top + 3 + 12 * k, lines[k], 255, 255, 255);
    }
    // The band is drawn last so it covers the rows and the panel.
    if (c.techSubstate == TECH_MESSAGE) drawBand(c.techMessage);
}

// Browsing only, so confirm does nothing. Cancel returns to CHAR_BROWSE with the substate at
// TRAIT_ENTER, so the cursor is placed again on the next visit.
void updateTraitBrowse() {
    CharacterState& c = character;
    switch (c.traitSubstate) {
        case TRAIT_ENTER:
            placeTraitCursor(shownMember());
            c.traitSubstate = TRAIT_CHOOSING;
            return;
        case TRAIT_CHOOSING:
            moveTraitCursor();
            if (pressCancel) {
                playSe(SE_CANCEL);
                c.charState = CHAR_BROWSE;
                c.traitSubstate = TRAIT_ENTER;
            }
            return;
        default:
            if (pressConfirm || pressCancel) {
                playSe(SE_CANCEL);
                c.traitSubstate = TRAIT_CHOOSING;
            }
            return;
    }
}

// The trait page opened from battle. Confirm is acted on one frame later in TRAIT_CONFIRM. Cancel
// reports -1 to the battle through battleTraitChosen and returns to CHAR_ENTER.
void updateTraitUse() {
    CharacterState& c = character;
    switch (c.traitSubstate) {
        case TRAIT_ENTER:
            placeTraitCursor(shownMember());
            c.traitSubstate = TRAIT_CHOOSING;
            return;
        case TRAIT_CHOOSING:
            moveTraitCursor();
            if (pressConfirm) {
                c.traitSubstate = TRAIT_CONFIRM;
            } else if (pressCancel) {
                playSe(SE_CANCEL);
                c.charState = CHAR_ENTER;
                c.traitSubstate = TRAIT_ENTER;
                battleTraitChosen(-1);
            }
            return;
        case TRAIT_CONFIRM: {
            const int t = c.traitPage * TRAIT_PAGE_ROWS + c.traitRow;
            // traitUseRefusal is given the battle's dark matter, fixed flag and standing. Any
            // nonzero reason is shown through traitRefusalText and waits in TRAIT_MESSAGE for
            // confirm or cancel.
            const int reason = traitUseRefusal(shownMember(), t, c.battleDarkMatter,
                                               c.battleFixed != 0, c.battleStanding);
            if (reason != 0) {
                setLine(c.traitMessage, TRAIT_MESSAGE_BYTES, traitRefusalText(reason));
                playSe(SE_REFUSE);
                c.traitSubstate = TRAIT_MESSAGE;
                return;
            }
            playSe(SE_CONFIRM);
            c.charState = CHAR_ENTER;
            c.traitSubstate = TRAIT_ENTER;
            // The number passed to the battle is the cursor's flat index.
            battleTraitChosen(t);
            return;
        }
        default:
            if (pressConfirm || pressCancel) {
                playSe(SE_CANCEL);
                c.traitSubstate = TRAIT_CHOOSING;
            }
            return;
    }
}

void drawTraitTab() {
    const CharacterState& c = character;
    const UnitRecord& r = shownMember();
    drawMemberName(6, 4, r);
    drawTreeMarks(r);
    const bool use = c.charState == CHAR_TRAIT_USE;
    // Outside the browse and use states, only the name and the tree marks are drawn.
    if (c.charState != CHAR_TRAIT_BROWSE && !use) return;
    const int32_t shown = c.traitPage * TRAIT_PAGE_ROWS + c.traitRow;
    const TraitRecord& under = trait(shown);
    const bool known = hasTrait(r, shown);
    // One icon of the element per point of the cost, 9 pixels apart from x 163 (clear of
    // the longest name), and "コスト" after them.
    int icons = 0;
    // An icon is drawn only while it, its 8-pixel width and 34 pixels for the label end by
    // kTitlePlate.right (316). Since 163 + 9 * i + 42 <= 316 holds up to i 12, at most 13 icons
    // appear however large the cost.
    while (icons < under.cost && COST_ICONS_X + 9 * icons + 8 + 34 <= kTitlePlate.right) {
        drawElementIcon(COST_ICONS_X + 9 * icons, 6, under.element);
        ++icons;
    }
    drawShadowText(fonts.fontSmall, COST_ICONS_X + 9 * icons + 2, 5, "コスト", 255, 255, 255);
    for (int i = 0; i < TRAIT_PAGE_ROWS; ++i) {
        const int32_t t = c.traitPage * TRAIT_PAGE_ROWS + i;
        if (t >= TRAIT_BROWSE_COUNT) break;
        if (hasTrait(r, t)) {
            // On the use page, a held trait that traitAvailability rejects is greyed to 155.
            // Unheld traits always show ？？？ in grey.
            const bool grey = use && traitAvailability(r, t, c.battleDarkMatter) != 0;
            const int shade = grey ? 155 : 255;
            drawShadowText(fonts.fontSmall, LIST_X, 26 + 16 * i, trait(t).name, shade, shade,
                           shade);
        } else
            drawShadowText(fonts.fontSmall, LIST_X, 26 + 16 * i, "？？？", 155, 155, 155);
    }
    const int f = pulseAnim.frame;
    drawSheetRect(LIST_CURSOR_X, 25 + 16 * c.traitRow, sheets.window,
                  SheetRect{80 * f, 1632, 80 * f + 8, 1642});
    // The trait's lines (up to 210 pixels) and the page in the panel across the bottom.
    drawBottomPanel();
    // An unheld trait hides its three lines behind question marks.
    for (int k = 0; k < 3; ++k)
        drawShadowText(fonts.fontSmall, kTechTextPanel.left + 2, kTechTextPanel.top + 3 + 12 * k,
                       known ? under.textLines[k] : "？？？？？？？？？？？？？", 255, 255, 255);
    char page[32];
    // The page number is shown 1-based against TRAIT_PAGES.
    std::snprintf(page, sizeof(page), "%2d / %2d", c.traitPage + 1, TRAIT_PAGES);
    drawShadowText(fonts.fontSmall, 270, kTechTextPanel.top + 27, page, 255, 255, 255);
    // A trait with a tree gets the animated 12-pixel highlight one pixel up and left of its
    // 10-pixel mark. A trait without one shows the blue band instead.
    if (!traitHasTree(shown)) {
        traitBand("この特異はスキルツリーが存在しません", 100, 100, 250, 0, 0, 100);
    } else {
        drawSheetRect(under.treeX - 1, under.treeY - 1, sheets.window,
                      SheetRect{40 + 12 * f, TRAIT_MARKS_Y, 52 + 12 * f, TRAIT_MARKS_Y + 12});
    }
    if (c.traitSubstate == TRAIT_MESSAGE) drawBand(c.traitMessage);
}
