// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/items.h"

#include <cstdio>
#include <cstring>

#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/draw.h"
#include "base/input.h"
#include "base/scene.h"
#include "battle/battle.h"
#include "data/gauge.h"
#include "data/inventory.h"
#include "data/items.h"
#include "menus/shop.h"

// The menu's one state; resetItemMenu restores its defaults.
ItemMenuState itemMenu;

namespace {

enum : int {
    SE_CONFIRM = 0,
    SE_CANCEL = 7,
    SE_CURSOR = 9,
    SE_USE = 91,
    SE_REFUSE = 102,
    SE_PAGE = 155,
};

// Tab to item kind; the sort tab has none.
constexpr int32_t kTabKinds[ITEM_TAB_COUNT] = {
    ITEM_CONSUMABLE, ITEM_RARE, ITEM_IMPORTANT, ITEM_HEAD, ITEM_BODY, ITEM_FEET, ITEM_ACCESSORY, -1,
};
// drawList joins these into one header line; the tab marker steps 30 pixels per tab.
constexpr const char* kTabLabels[ITEM_TAB_COUNT] = {"回復", "レア", "重要", "頭装",
                                                    "体装", "足装", "装飾", "整頓"};

constexpr SheetRect kListBackground = {0, 8400, 320, 8640};
constexpr SheetRect kTargetBackground = {0, 8640, 320, 8880};
constexpr SheetRect kRefusalBand = {0, 0, 320, 12};
constexpr SheetRect kTabMarkerStill = {0, 451, 32, 466};
// Frames and empty bars of the HP and SP gauges; drawTargets draws the fills next to them with
// widths from gaugeCounters.
constexpr SheetRect kHpFrame = {0, 720, 61, 723};
constexpr SheetRect kHpEmpty = {1, 727, 60, 728};
constexpr SheetRect kSpFrame = {0, 704, 52, 707};

// The kind view entry at a page, column and row; nullptr outside the 500 entries
// (the page limit of 26 reaches past the view's 25 pages).
const InventoryEntry* viewEntry(int32_t page, int32_t column, int32_t row) {
    // Slots run down column 0, then column 1, page after page, so the first slot of a page's
    // column 1 sits ITEM_LIST_ROWS past the page's first slot.
    const int32_t index = page * ITEM_PAGE_SIZE + column * ITEM_LIST_ROWS + row;
    if (index < 0 || index >= INVENTORY_CAPACITY) return nullptr;
    return &party.kindView[index];
}

// A slot counts only if it lies in range and its item id is not -1; every cursor move checks this,
// so the list cursor never steps onto an empty slot.
bool usedAt(int32_t page, int32_t column, int32_t row) {
    const InventoryEntry* e = viewEntry(page, column, row);
    return e != nullptr && e->itemId != -1;
}

// The entry under the list cursor, or an empty one.
InventoryEntry cursorEntry() {
    const InventoryEntry* e = viewEntry(itemMenu.itemPage, itemMenu.itemColumn, itemMenu.itemRow);
    if (e != nullptr) return *e;
    return InventoryEntry{-1, -1, -1, -1, -1, -1};
}

bool isActive(int32_t index) {
    return index >= 0 && index < ROSTER_SIZE && party.roster[index].active == 1;
}

// Two columns of ITEM_TARGET_ROWS roster rows each; column 1, row 0 is roster row
// ITEM_TARGET_ROWS.
int32_t targetIndex() {
    return itemMenu.targetColumn * ITEM_TARGET_ROWS + itemMenu.targetRow;
}

// The sort tab has no kind, so every entry of the view is set to -1 except its last field, which
// gets the entry's own index; the list then shows nothing.
void rebuildView() {
    const int32_t kind = itemTabKind(itemMenu.itemTab);
    if (kind != -1) {
        buildKindView(kind);
        return;
    }
    for (int i = 0; i < INVENTORY_CAPACITY; ++i)
        party.kindView[i] = InventoryEntry{-1, -1, -1, -1, -1, i};
}

// min(width, width x current / maximum) in floating point, truncated; 0 when the
// maximum is not positive.
int32_t gaugeCounter(int32_t current, int32_t maximum, int32_t width) {
    // With width 60, current 50 and maximum 200 this gives 15; a current of 300 would give 90,
    // which is capped at 60.
    if (maximum <= 0 || current <= 0) return 0;
    return gaugeFill(static_cast<double>(width) * current / maximum, width);
}

// The target cursor resets but the list cursor keeps its place. Gauge widths are cached for every
// active row so the target view starts from current HP and SP, and the fade blocks input until it
// ends.
void enter() {
    ItemMenuState& m = itemMenu;
    m.targetRow = 0;
    m.targetColumn = 0;
    for (int i = 0; i < ROSTER_SIZE; ++i) {
        const UnitRecord& r = party.roster[i];
        if (r.active != 1) continue;
        m.gaugeCounters[i][0] = gaugeCounter(r.hp, maxHp(r), HP_GAUGE_WIDTH);
        m.gaugeCounters[i][1] = gaugeCounter(r.sp, maxSp(r), SP_GAUGE_WIDTH);
    }
    m.itemMenuState = ITEM_MENU_TABS;
    fade.fadeInActive = 1;
    rebuildView();
}

// Back to the shop that opened the menu for selling: selling saleEntry when `sold`,
// else greeting again.
void returnItemMenuToShop(bool sold) {
    // itemForSale is cleared before handing back, so the next opening from elsewhere is not
    // treated as a sale.
    itemMenu.itemForSale = 0;
    sceneFlag(SLOT_ITEMS) = 0;
    itemMenu.itemMenuState = ITEM_MENU_ENTER;
    returnToShopFromItems(sold);
}

// The caller is checked in a set order: battle, then a shop sale, and otherwise camp.
void leaveMenu() {
    playSe(SE_CANCEL);
    sceneFlag(SLOT_ITEMS) = 0;
    itemMenu.itemMenuState = ITEM_MENU_ENTER;
    if (itemMenu.itemFromBattle) {
        returnItemUseToBattle(false);
    } else if (itemMenu.itemForSale) {
        returnItemMenuToShop(false);
    } else {
        switchScene(SCENE_CAMP);
    }
}

// Callers keep the tab within 0..ITEM_TAB_SORT. The cursor goes to the first slot of page 0 of the
// new view.
void changeTab(int32_t step) {
    ItemMenuState& m = itemMenu;
    m.itemTab += step;
    m.itemPage = 0;
    m.itemColumn = 0;
    m.itemRow = 0;
    playSe(SE_CURSOR);
    rebuildView();
}

void updateTabs() {
    ItemMenuState& m = itemMenu;
    if (isRight(dirRepeat) && m.itemTab < ITEM_TAB_SORT) {
        changeTab(1);
    } else if (isLeft(dirRepeat) && m.itemTab > 0) {
        changeTab(-1);
    }
    if (pressConfirm) {
        // On the sort tab, confirm sorts the whole inventory and stays on the tabs; any other tab
        // opens its list.
        if (m.itemTab == ITEM_TAB_SORT) {
            playSe(SE_PAGE);
            sortInventory(INVENTORY_CAPACITY);
        } else {
            playSe(SE_CONFIRM);
            m.itemMenuState = ITEM_MENU_LIST;
        }
        return;
    }
    // Cancel is looked at only when confirm was not pressed.
    if (pressCancel) leaveMenu();
}

// Across a page edge: the same row of the column there, else its row 0, else back.
void turnPage(int32_t page, int32_t column) {
    ItemMenuState& m = itemMenu;
    // Going right from page 0, column 1, row 7 tries page 1, column 0, row 7, then that column's
    // row 0; if both are empty nothing changes and no sound plays.
    if (usedAt(page, column, m.itemRow)) {
        m.itemPage = page;
        m.itemColumn = column;
        playSe(SE_PAGE);
    } else if (usedAt(page, column, 0)) {
        m.itemPage = page;
        m.itemColumn = column;
        m.itemRow = 0;
        playSe(SE_PAGE);
    }
}

// The text is copied into refusalLine, truncated to its size, and stays up until confirm or
// cancel.
void refuse(const char* text) {
    playSe(SE_REFUSE);
    std::snprintf(itemMenu.refusalLine, sizeof itemMenu.refusalLine, "%s", text);
    itemMenu.itemMenuState = ITEM_MENU_REFUSAL;
}

void confirmSale() {
    ItemMenuState& m = itemMenu;
    const InventoryEntry e = cursorEntry();
    // The entry's reserved field gives the position handed to the shop; an empty slot yields -1,
    // and confirm then does nothing.
    const int32_t p = e.itemId == -1 ? -1 : e.reserved;
    if (p == -1) return;
    const ItemRecord& it = item(e.itemId);
    char line[ITEM_REFUSAL_LINE_BYTES + 1];
    // Rare items, important items and anything with an owner are refused in that order. The
    // wearer's name is looked up only for an owner inside the roster.
    if (it.kind == ITEM_RARE) {
        std::snprintf(line, sizeof line, "%s%s", it.name, "はレアアイテムのため売却できません");
        refuse(line);
    } else if (it.kind == ITEM_IMPORTANT) {
        std::snprintf(line, sizeof line, "%s%s", it.name, "は重要アイテムのため売却できません");
        refuse(line);
    } else if (e.owner != -1) {
        const char* wearer =
            (e.owner >= 0 && e.owner < ROSTER_SIZE) ? party.roster[e.owner].name : "";
        std::snprintf(line, sizeof line, "%s%s%s%s", it.name, "は", wearer,
                      "が装備中のため売却できません");
        refuse(line);
    } else {
        m.saleEntry = p;
        m.itemRow = 0;
        returnItemMenuToShop(true);
    }
}

void confirmUse() {
    const ItemRecord& it = item(cursorEntry().itemId);
    // Anything but a consumable, or one flagged noMenuUse, ignores confirm without a sound.
    if (it.kind != ITEM_CONSUMABLE || it.noMenuUse == 1) return;
    playSe(SE_CONFIRM);
    std::snprintf(itemMenu.useLine, sizeof itemMenu.useLine, "%s%s", it.name, "を使用します。");
    itemMenu.itemMenuState = ITEM_MENU_TARGET;
}

void updateList() {
    ItemMenuState& m = itemMenu;
    if (isDown(dirRepeat) && m.itemRow < ITEM_LIST_ROWS - 1) {
        if (usedAt(m.itemPage, m.itemColumn, m.itemRow + 1)) {
            m.itemRow += 1;
            playSe(SE_CURSOR);
        }
    } else if (isUp(dirRepeat) && m.itemRow > 0) {
        if (usedAt(m.itemPage, m.itemColumn, m.itemRow - 1)) {
            m.itemRow -= 1;
            playSe(SE_CURSOR);
        }
    } else if (isRight(dirRepeat)) {
        if (m.itemColumn == 0) {
            if (usedAt(m.itemPage, 1, m.itemRow)) {
                m.itemColumn = 1;
                playSe(SE_CURSOR);
            }
        } else if (m.itemPage < ITEM_PAGE_LIMIT) {
            turnPage(m.itemPage + 1, 0);
        }
    } else if (isLeft(dirRepeat)) {
        if (m.itemColumn == 1) {
            if (usedAt(m.itemPage, 0, m.itemRow)) {
                m.itemColumn = 0;
                playSe(SE_CURSOR);
            }
        } else if (m.itemPage > 0) {
            turnPage(m.itemPage - 1, 1);
        }
    }
    // Cancel and confirm are read after movement in the same frame.
    if (pressCancel) {
        playSe(SE_CANCEL);
        m.itemMenuState = ITEM_MENU_TABS;
        return;
    }
    if (pressConfirm) {
        if (m.itemForSale)
            confirmSale();
        else
            confirmUse();
    }
}

void updateTarget() {
    ItemMenuState& m = itemMenu;
    const int32_t base = m.targetColumn * ITEM_TARGET_ROWS;
    if (isDown(dirRepeat) && m.targetRow < ITEM_TARGET_ROWS - 1) {
        if (isActive(base + m.targetRow + 1)) {
            m.targetRow += 1;
            playSe(SE_CURSOR);
        }
    } else if (isUp(dirRepeat) && m.targetRow > 0) {
        if (isActive(base + m.targetRow - 1)) {
            m.targetRow -= 1;
            playSe(SE_CURSOR);
        }
    } else if ((isLeft(dirRepeat) && m.targetColumn == 1) ||
               (isRight(dirRepeat) && m.targetColumn == 0)) {
        // A column switch needs the other column's first row active. The row is kept if active
        // there and otherwise reset to 0.
        const int32_t other = 1 - m.targetColumn;
        if (isActive(other * ITEM_TARGET_ROWS)) {
            m.targetColumn = other;
            if (!isActive(other * ITEM_TARGET_ROWS + m.targetRow)) m.targetRow = 0;
            playSe(SE_PAGE);
        }
    }
    if (pressCancel) {
        playSe(SE_CANCEL);
        m.itemMenuState = ITEM_MENU_LIST;
        return;
    }
    // An empty roster leaves nobody to choose: confirm then does nothing.
    if (pressConfirm && isActive(targetIndex())) {
        playSe(SE_USE);
        const UnitRecord& r = party.roster[targetIndex()];
        // The HP and SP before use are passed to useConsumableFrame on each apply frame.
        m.hpAtStart = r.hp;
        m.spAtStart = r.sp;
        m.itemMenuState = ITEM_MENU_APPLY;
    }
}

void updateApply() {
    ItemMenuState& m = itemMenu;
    const InventoryEntry e = cursorEntry();
    const ItemRecord& it = item(e.itemId);
    const int32_t target = targetIndex();
    // While this returns 1 the state stops here for the frame and comes back on the next one.
    if (useConsumableFrame(party.roster[target], it, m.hpAtStart, m.spAtStart, HP_GAUGE_WIDTH,
                           SP_GAUGE_WIDTH, m.gaugeCounters, target) == 1)
        return;
    if (m.useMessageTimer == 0)
        std::snprintf(m.useLine, sizeof m.useLine, "%s%s", it.name, "を使用しました。");
    m.useMessageTimer += 1;
    // The message starts on the first frame after the effect. The use completes on the frame the
    // timer passes ITEM_USE_MESSAGE_FRAMES, or sooner on confirm or cancel.
    if (m.useMessageTimer <= ITEM_USE_MESSAGE_FRAMES && !pressConfirm && !pressCancel) return;
    // The cursor entry is read again here; an empty slot passes -1.
    removeOneAt(e.itemId == -1 ? -1 : e.reserved);
    rebuildView();
    m.itemMenuState = ITEM_MENU_LIST;
    m.useMessageTimer = 0;
    // From battle the list cursor resets and the state goes back to ENTER, so the next opening
    // runs enter() again.
    if (m.itemFromBattle) {
        m.itemPage = 0;
        m.itemColumn = 0;
        m.itemRow = 0;
        sceneFlag(SLOT_ITEMS) = 0;
        m.itemMenuState = ITEM_MENU_ENTER;
        returnItemUseToBattle(true);
    }
}

void updateRefusal() {
    if (pressConfirm || pressCancel) {
        playSe(SE_CANCEL);
        itemMenu.itemMenuState = ITEM_MENU_LIST;
    }
}

void drawLine(int32_t font, int x, int y, const char* text) {
    drawShadowText(font, x, y, text, 255, 255, 255);
}

// The three description lines of the item under the list cursor.
void drawDescription(int x, int y, int lineHeight, int32_t font) {
    const ItemRecord& it = item(cursorEntry().itemId);
    for (int line = 0; line < 3; ++line)
        drawLine(font, x, y + lineHeight * line, it.description[line]);
}

void drawList(int32_t f) {
    const ItemMenuState& m = itemMenu;
    char text[64];
    std::snprintf(text, sizeof text, "%s　%s　%s　%s　%s　%s　%s　%s", kTabLabels[0], kTabLabels[1],
                  kTabLabels[2], kTabLabels[3], kTabLabels[4], kTabLabels[5], kTabLabels[6],
                  kTabLabels[7]);
    drawLine(fonts.fontList, 8, 4, text);
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < ITEM_LIST_ROWS; ++row) {
            const InventoryEntry* e = viewEntry(m.itemPage, column, row);
            if (e == nullptr || e->itemId == -1) continue;
            const ItemRecord& it = item(e->itemId);
            const int y = 26 + 15 * row;
            drawLine(fonts.fontList, 12 + 164 * column, y, it.name);
            if (m.itemForSale) {
                std::snprintf(text, sizeof text, "%5dG", it.sellPrice);
                drawLine(fonts.fontList, 126 + 164 * column, y, text);
            } else if (it.kind == ITEM_CONSUMABLE) {
                std::snprintf(text, sizeof text, "%3d個", e->count);
                drawLine(fonts.fontList, 126 + 164 * column, y, text);
            }
        }
    }
    // Shows the page as page + 1 over ITEM_PAGE_LIMIT.
    std::snprintf(text, sizeof text, "%2d / %2d", m.itemPage + 1, int{ITEM_PAGE_LIMIT});
    drawLine(fonts.fontSmall, 138, 180, text);
    if (m.itemMenuState == ITEM_MENU_LIST) drawDescription(18, 196, 14, fonts.fontList);
    // The marker animates only while the tabs have focus. Tab 7 (sort) puts it at x 213.
    const SheetRect marker = m.itemMenuState == ITEM_MENU_TABS
                                 ? SheetRect{32 * f, 451, 32 * f + 32, 466}
                                 : kTabMarkerStill;
    drawSheetRect(30 * m.itemTab + 3, 2, sheets.window, marker);
}

// Only the current column's rows are listed. Gauge fills come from the cached counters, not from
// current HP and SP, so they can animate during apply.
void drawTargets(int32_t f) {
    const ItemMenuState& m = itemMenu;
    char text[96];
    for (int i = 0; i < ITEM_TARGET_ROWS; ++i) {
        const int32_t index = m.targetColumn * ITEM_TARGET_ROWS + i;
        if (!isActive(index)) continue;
        const UnitRecord& r = party.roster[index];
        const int y = 16 * i;
        drawLine(fonts.fontSmall, 18, y + 6, r.name);
        std::snprintf(text, sizeof text, "%s %2d　%s %4d%s%4d　%s %3d%s%3d", "Lv", r.level, "HP",
                      r.hp, "/", maxHp(r), "SP", r.sp, "/", maxSp(r));
        drawLine(fonts.fontSmall, 158, y + 6, text);
        drawSheetRect(193, y + 16, sheets.window, kHpFrame);
        drawSheetRect(194, y + 17, sheets.window, kHpEmpty);
        const int32_t hpFill = m.gaugeCounters[index][0];
        // A fill of 0 or 1 leaves only the empty bar.
        if (hpFill > 1) drawSheetRect(194, y + 17, sheets.window, SheetRect{1, 723, hpFill, 724});
        drawSheetRect(262, y + 16, sheets.window, kSpFrame);
        const int32_t spFill = m.gaugeCounters[index][1];
        if (spFill > 1) drawSheetRect(263, y + 17, sheets.window, SheetRect{1, 708, spFill, 709});
        // An 8-pixel icon appears for each ailment with a count of 1 or more, laid out by ailment
        // index.
        for (int k = 0; k < AILMENT_COUNT; ++k) {
            if (r.ailment[k] >= 1)
                drawSheetRect(94 + 8 * k, y + 8, sheets.window,
                              SheetRect{8 * k, 80, 8 * k + 8, 88});
        }
    }
    std::snprintf(text, sizeof text, "%2d / %2d", m.targetColumn + 1, 2);
    drawLine(fonts.fontSmall, 138, 168, text);
    drawLine(fonts.fontSmall, 18, 182, m.useLine);
    drawDescription(18, 200, 12, fonts.fontSmall);
    drawSheetRect(6, 16 * m.targetRow + 9, sheets.window, SheetRect{6 * f, 152, 6 * f + 6, 157});
}

// The line is centred as if on 64 cells of 5 pixels, and strlen counts bytes, so a cp932 two-byte
// character takes two cells.
void drawRefusal() {
    drawSheetRect(0, 110, sheets.zengamen, kRefusalBand);
    const int len = static_cast<int>(std::strlen(itemMenu.refusalLine));
    int half = 64 - len;
    // Length 40 gives half 12 and x 60. Length 71 gives -7, then (-8) / 2 = -4, which is
    // floor(-3.5); plain division would give -3.
    half = half >= 0 ? half / 2 : (half - 1) / 2;  // rounded down
    const int x = half * 5;
    // The dark copy one pixel right and down is drawn first as a shadow.
    drawText(fonts.fontSmall, x + 1, 111, itemMenu.refusalLine, 100, 0, 0);
    drawText(fonts.fontSmall, x, 110, itemMenu.refusalLine, 255, 100, 100);
}

}  // namespace

// Out-of-range tabs map to -1 like the sort tab.
int32_t itemTabKind(int32_t tab) {
    return (tab >= 0 && tab < ITEM_TAB_COUNT) ? kTabKinds[tab] : -1;
}

// The same slot formula as viewEntry, but with no range check.
int32_t itemCursorIndex() {
    return itemMenu.itemPage * ITEM_PAGE_SIZE + itemMenu.itemColumn * ITEM_LIST_ROWS +
           itemMenu.itemRow;
}

// Clears itemFromBattle and raises the battle's scene flag before telling the battle whether an
// item was used.
void returnItemUseToBattle(bool itemUsed) {
    // The battle copies roster rows 0..3 back into its combatants, recomputes their
    // gauges and, after a use, sets the actor's wait and its item-used flag.
    itemMenu.itemFromBattle = 0;
    sceneFlag(SLOT_BATTLE) = 1;
    battleItemMenuClosed(itemUsed);
}

void updateItemMenu() {
    // The entry frame only runs enter(), so input from that frame is not acted on.
    if (itemMenu.itemMenuState == ITEM_MENU_ENTER) {
        enter();
        return;
    }
    if (fade.fadeInActive) return;
    switch (itemMenu.itemMenuState) {
        case ITEM_MENU_TABS:
            updateTabs();
            break;
        case ITEM_MENU_LIST:
            updateList();
            break;
        case ITEM_MENU_TARGET:
            updateTarget();
            break;
        case ITEM_MENU_APPLY:
            updateApply();
            break;
        case ITEM_MENU_REFUSAL:
            updateRefusal();
            break;
        default:
            break;
    }
}

void drawItemMenu() {
    // The pulse advances once per draw; tab marker and row pointers use its frame.
    stepFrameAnim(pulseAnim);
    const int32_t f = pulseAnim.frame;
    const int32_t state = itemMenu.itemMenuState;
    const bool targets = state == ITEM_MENU_TARGET || state == ITEM_MENU_APPLY;
    drawSheetRect(0, 0, sheets.zengamen, targets ? kTargetBackground : kListBackground);
    // The list stays drawn under the refusal band.
    if (state == ITEM_MENU_TABS || state == ITEM_MENU_LIST || state == ITEM_MENU_REFUSAL)
        drawList(f);
    if (state == ITEM_MENU_LIST || state == ITEM_MENU_REFUSAL)
        drawSheetRect(164 * itemMenu.itemColumn + 4, 15 * itemMenu.itemRow + 29, sheets.window,
                      SheetRect{6 * f, 152, 6 * f + 6, 157});
    if (targets) drawTargets(f);
    if (state == ITEM_MENU_REFUSAL) drawRefusal();
}

void resetItemMenu() {
    itemMenu = ItemMenuState{};
}
