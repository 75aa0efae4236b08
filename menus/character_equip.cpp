// SPDX-License-Identifier: GPL-3.0-or-later
// The equipment tab: choosing a slot, then an item of the slot's kind from the shared
// inventory, with a preview of what the change does.
#include <cstdio>
#include <cstring>

#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/draw.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "data/roster_ops.h"
#include "data/techniques_traits.h"
#include "data/weapons.h"
#include "menus/character.h"
#include "menus/character_tabs.h"

namespace {

// Sound ids for slotSound: slots 0 to 2 use the armour sound, and later slots use the accessory
// sound.
enum : int { SE_ARMOUR = 131, SE_ACCESSORY = 132 };

// Where the tab puts things in the left panel: the name on top; below it the portrait
// with the level, race and condition, which give way to the preview while an item is
// chosen (thirteen rows in two columns of 92 pixels); the element grades in two rows
// of four, each with room for its arrow and new grade; the eight slot rows at the
// bottom (names of 100 pixels end at x 129).
enum : int {
    NAME_Y = 27,
    TOP_Y = 43,
    INFO_X = 74,
    PREVIEW_COLUMN_ROWS = 7,
    PREVIEW_COLUMN_X = 98,
    PREVIEW_PITCH = 11,
    ELEMENTS_Y = 121,
    ELEMENT_CELL = 40,
    ELEMENT_PITCH = 11,
    SLOT_ROWS_Y = 144,
    SLOT_ROW_PITCH = 11,
};

// Row 0 is the weapon row, which opens development and so has no item kind. Row n from 1 to
// EQUIP_SLOTS is slot n - 1: head, body, feet, then four accessories.
constexpr int32_t kRowKinds[EQUIP_SLOTS + 1] = {ITEM_NONE,      ITEM_HEAD,      ITEM_BODY,
                                                ITEM_FEET,      ITEM_ACCESSORY, ITEM_ACCESSORY,
                                                ITEM_ACCESSORY, ITEM_ACCESSORY};

// Any row outside 0..EQUIP_SLOTS gives ITEM_NONE.
int32_t rowKind(int32_t row) {
    return (row >= 0 && row <= EQUIP_SLOTS) ? kRowKinds[row] : ITEM_NONE;
}

// party.kindView is filled by buildKindView for the current row's kind. It is rebuilt after row
// moves and after each equip change, so the owner marks stay current.
void rebuildView() {
    buildKindView(rowKind(character.equipRow));
}

// The view entry at a page and index, or null past the view's end or for the remove row.
const InventoryEntry* viewEntry(int32_t page, int32_t index) {
    // Pages hold EQUIP_PAGE_ENTRIES entries; for example, page 2 index 3 is entry 27. Index -1,
    // the remove row, gives null.
    const int32_t at = page * EQUIP_PAGE_ENTRIES + index;
    if (index < 0 || at < 0 || at >= INVENTORY_CAPACITY) return nullptr;
    return &party.kindView[at];
}

bool filled(int32_t page, int32_t index) {
    const InventoryEntry* e = viewEntry(page, index);
    return e != nullptr && e->itemId != -1;
}

int slotSound(int slot) {
    return slot <= 2 ? SE_ARMOUR : SE_ACCESSORY;
}

// The item id worn in a slot, -1 for none.
int32_t wornItem(const UnitRecord& r, int slot) {
    // r.equip holds inventory positions rather than item ids, and -1 or an out-of-range position
    // means nothing is worn.
    const int32_t at = r.equip[slot];
    if (at < 0 || at >= INVENTORY_CAPACITY) return -1;
    return party.inventory[at].itemId;
}

// Up and down move among rows 0..EQUIP_SLOTS, rebuilding the view and going back to page 0 even
// when the cursor is already at an end. Confirm on row 0 opens development, and on other rows it
// opens item choice. Cancel returns to browsing.
void chooseRow() {
    CharacterState& c = character;
    if (isUp(dirRepeat) || isDown(dirRepeat)) {
        const bool up = isUp(dirRepeat);
        if (up && c.equipRow >= 1) {
            c.equipRow -= 1;
            playSe(SE_CURSOR);
        } else if (!up && c.equipRow <= EQUIP_SLOTS - 1) {
            c.equipRow += 1;
            playSe(SE_CURSOR);
        }
        rebuildView();
        c.equipPage = 0;
        return;
    }
    if (pressConfirm) {
        playSe(SE_CONFIRM);
        if (c.equipRow == 0) {
            c.charState = CHAR_DEVELOP;
            c.devSubstate = DEV_ENTER;
            switchScene(SCENE_CHARACTER);
            return;
        }
        // The remove row is always there; only a stale item position falls back to it.
        if (c.equipIndex != -1 && !filled(c.equipPage, c.equipIndex)) {
            c.equipIndex = -1;
            c.equipPage = 0;
        }
        c.charState = CHAR_EQUIP_ITEM;
        return;
    }
    if (pressCancel) {
        playSe(SE_CANCEL);
        c.charState = CHAR_BROWSE;
    }
}

void takeNotice(const Notice& n) {
    setLine(character.equipNotice, EQUIP_NOTICE_BYTES, n.text);
}

// Only rows 1 and up reach here, so slot is never negative. The notice is cleared first, so a
// non-empty notice afterwards means the bonus code or a refusal wrote one. The remove row takes
// the worn item off; an entry worn by someone else, or one that would hit the technique limit, is
// refused; otherwise the entry replaces the worn item.
void confirmItem() {
    CharacterState& c = character;
    UnitRecord& r = shownMember();
    const int slot = c.equipRow - 1;
    c.equipNotice[0] = '\0';
    if (c.equipIndex == -1) {
        if (r.equip[slot] != -1) {
            takeNotice(removeItemBonuses(r, r.equip[slot], slot));
            playSe(slotSound(slot));
            // The notice state is entered only when the removal produced text; otherwise item
            // choice continues.
            if (c.equipNotice[0] != '\0') c.charState = CHAR_EQUIP_NOTICE;
        }
    } else if (const InventoryEntry* e = viewEntry(c.equipPage, c.equipIndex);
               e != nullptr && e->itemId != -1) {
        if (e->owner != -1) {
            playSe(SE_REFUSE);
            // An owner index outside the roster gives an empty name in the message.
            const char* wearer =
                (e->owner >= 0 && e->owner < ROSTER_SIZE) ? party.roster[e->owner].name : "";
            char line[96];
            std::snprintf(line, sizeof(line), "既に%sが装備中です", wearer);
            setLine(c.equipNotice, EQUIP_NOTICE_BYTES, line);
            c.charState = CHAR_EQUIP_NOTICE;
        } else if (equipRefusal(r, e->itemId, c.equipNotice, EQUIP_NOTICE_BYTES)) {
            playSe(SE_REFUSE);
            c.charState = CHAR_EQUIP_NOTICE;
        } else {
            const int32_t position = e->reserved;
            // The old item's bonuses come off first and its notice is discarded, so only the new
            // item's notice can show.
            if (r.equip[slot] != -1) removeItemBonuses(r, r.equip[slot], slot);
            takeNotice(applyItemBonuses(r, c.selectedMember, position, slot));
            playSe(slotSound(slot));
            if (c.equipNotice[0] != '\0') c.charState = CHAR_EQUIP_NOTICE;
        }
    }
    // Rebuilt after every confirm, so owner marks and greying match the change.
    rebuildView();
}

// Index -1 is the remove row, and 0..EQUIP_PAGE_ENTRIES - 1 are the entries on the page. Down
// moves only onto filled entries. dirRepeat 4 pages back, but only if the same index is the remove
// row or is filled there. dirRepeat 6 pages forward, keeping the index when the next page has an
// entry at it and otherwise jumping to its entry 0.
void chooseItem() {
    CharacterState& c = character;
    if (isUp(dirRepeat)) {
        if (c.equipIndex >= 0) {
            c.equipIndex -= 1;
            if (c.equipIndex == -1 || filled(c.equipPage, c.equipIndex)) playSe(SE_CURSOR);
        }
        return;
    }
    if (isDown(dirRepeat)) {
        if (c.equipIndex <= EQUIP_PAGE_ENTRIES - 2 &&
            c.equipPage * EQUIP_PAGE_ENTRIES + c.equipIndex + 1 < INVENTORY_CAPACITY) {
            if (filled(c.equipPage, c.equipIndex + 1)) {
                c.equipIndex += 1;
                playSe(SE_CURSOR);
            }
        }
        return;
    }
    if (dirRepeat == 4) {
        if (c.equipPage >= 1 && (c.equipIndex == -1 || filled(c.equipPage - 1, c.equipIndex))) {
            c.equipPage -= 1;
            playSe(SE_PAGE);
        }
        return;
    }
    if (dirRepeat == 6) {
        const int32_t next = c.equipPage + 1;
        if (next < EQUIP_PAGES &&
            c.equipPage * EQUIP_PAGE_ENTRIES + c.equipIndex + EQUIP_PAGE_ENTRIES <
                INVENTORY_CAPACITY) {
            if (c.equipIndex != -1 && filled(next, c.equipIndex)) {
                c.equipPage = next;
                playSe(SE_PAGE);
            } else if (filled(next, 0)) {
                c.equipPage = next;
                c.equipIndex = 0;
                playSe(SE_PAGE);
            }
        }
        return;
    }
    if (pressConfirm) {
        confirmItem();
        return;
    }
    if (pressCancel) {
        playSe(SE_CANCEL);
        c.charState = CHAR_EQUIP_ROW;
    }
}

// Row 0 shows the weapon's name, and row n the item worn in slot n - 1. The current row is
// highlighted in every state but browsing; the arrow shows only while choosing a row.
void drawEquipRows(const UnitRecord& r) {
    char line[64];
    for (int row = 0; row <= EQUIP_SLOTS; ++row) {
        const int y = SLOT_ROWS_Y + SLOT_ROW_PITCH * row;
        const char* name = "";
        if (row == 0) {
            if (r.weaponId >= 0 && r.weaponId < WEAPON_COUNT) name = weapon(r.weaponId).name;
        } else if (const int32_t id = wornItem(r, row - 1); id != -1) {
            name = item(id).name;
        }
        std::snprintf(line, sizeof(line), "%s %s", equipSlotLabel(row), name);
        const int red = row == character.equipRow && character.charState != CHAR_BROWSE ? 0 : 255;
        drawShadowText(fonts.fontSmall, 14, y, line, red, 255, 255);
    }
    if (character.charState == CHAR_EQUIP_ROW) {
        const int f = pulseAnim.frame;
        drawSheetRect(kLeftPanel.left, SLOT_ROWS_Y + SLOT_ROW_PITCH * character.equipRow,
                      sheets.window, SheetRect{80 * f, 1632, 80 * f + 8, 1642});
    }
}

// The remove row sits at y 26, followed by up to EQUIP_PAGE_ENTRIES entries 15 pixels apart,
// stopping at the first empty one. Entries someone wears are grey, and the page counter always
// shows EQUIP_PAGES as the total.
void drawCandidates() {
    const CharacterState& c = character;
    const bool choosing = c.charState == CHAR_EQUIP_ITEM || c.charState == CHAR_EQUIP_NOTICE;
    drawShadowText(fonts.fontSmall, LIST_X, 26, "はずす", choosing && c.equipIndex == -1 ? 0 : 255,
                   255, 255);
    for (int i = 0; i < EQUIP_PAGE_ENTRIES; ++i) {
        const InventoryEntry* e = viewEntry(c.equipPage, i);
        if (e == nullptr || e->itemId == -1) break;
        const int grey = e->owner != -1 ? 155 : 255;
        const int red = choosing && i == c.equipIndex ? 0 : grey;
        drawShadowText(fonts.fontSmall, LIST_X, 40 + 15 * i, item(e->itemId).name, red, grey, grey);
    }
    char page[32];
    std::snprintf(page, sizeof(page), "%2d / %2d", c.equipPage + 1, EQUIP_PAGES);
    drawShadowText(fonts.fontSmall, 256, 222, page, 255, 255, 255);
    if (choosing) {
        const int f = pulseAnim.frame;
        // The arrow sits one pixel above its text row.
        const int y = c.equipIndex == -1 ? 25 : 39 + 15 * c.equipIndex;
        drawSheetRect(LIST_CURSOR_X, y, sheets.window, SheetRect{80 * f, 1632, 80 * f + 8, 1642});
    }
}

// The element grid is two rows of four cells, 40 pixels wide; for example, element 6 goes to x
// left + 81, y 132.
int elementCellX(int el) {
    return kLeftPanel.left + 1 + ELEMENT_CELL * (el % 4);
}
int elementCellY(int el) {
    return ELEMENTS_Y + ELEMENT_PITCH * (el / 4);
}

// For each growth, shows the current value and the change from swapping the worn item for the
// candidate. On the remove row the candidate is -1, so the change is minus the worn item's bonus.
// Columns of seven rows sit 98 pixels apart, so growth 9 is row 2 of the second column.
void drawPreview(const UnitRecord& r) {
    const CharacterState& c = character;
    const int slot = c.equipRow - 1;
    const int32_t worn = wornItem(r, slot);
    const InventoryEntry* e = viewEntry(c.equipPage, c.equipIndex);
    const int32_t candidate = (e != nullptr && e->itemId != -1) ? e->itemId : -1;
    const ItemRecord& none = item(0);
    const ItemRecord& was = worn != -1 ? item(worn) : none;
    const ItemRecord& now = candidate != -1 ? item(candidate) : none;
    char line[32];
    for (int k = 0; k < GROWTH_COUNT; ++k) {
        const int x = kLeftPanel.left + 1 + PREVIEW_COLUMN_X * (k / PREVIEW_COLUMN_ROWS);
        const int y = TOP_Y + PREVIEW_PITCH * (k % PREVIEW_COLUMN_ROWS);
        int32_t value = 0;
        // HP and SP show their maximum base plus bonus rather than a base stat.
        if (k < STAT_COUNT) value = r.baseStats[k] + r.bonus[k];
        if (k == STAT_HP) value = r.hpMaxBase + r.bonus[k];
        if (k == STAT_SP) value = r.spMaxBase + r.bonus[k];
        const int32_t change =
            (candidate != -1 ? now.statBonus[k] : 0) - (worn != -1 ? was.statBonus[k] : 0);
        drawShadowText(fonts.fontSmall, x, y, statLabel(k), 255, 255, 255);
        std::snprintf(line, sizeof(line), "%4d", value);
        drawShadowText(fonts.fontSmall, x + 41, y, line, 255, 255, 255);
        std::snprintf(line, sizeof(line), "+(%3d)", change);
        // A loss shows red, a gain cyan and no change white.
        const int red = change < 0 ? 255 : change > 0 ? 0 : 255;
        const int gb = change < 0 ? 0 : 255;
        drawShadowText(fonts.fontSmall, x + 62, y, line, red, gb, gb);
    }
    // Only elements whose resistance would change get an arrow and the new grade: affinity plus
    // the candidate's resistance minus the worn item's. For example, 40 + 20 - 0 = 60 turns C into
    // B.
    for (int el = 0; el < ELEMENT_COUNT; ++el) {
        const int32_t a = candidate != -1 ? now.elementResist[el] : 0;
        const int32_t b = worn != -1 ? was.elementResist[el] : 0;
        if (a == b) continue;
        const int x = elementCellX(el);
        const int y = elementCellY(el);
        drawShadowText(fonts.fontSmall, x + 17, y, "→", 255, 255, 255);
        drawGrade(x + 28, y, r.affinity[el] + a - b);
    }
}

}  // namespace

// Refuses when any trainable technique's bonus would lift its level to TECHNIQUE_LEVEL_LIMIT or
// beyond; with a limit L, level L - 2 plus a bonus of 2 is refused. When several techniques fail,
// the last one found names the notice.
bool equipRefusal(const UnitRecord& r, int itemId, char* notice, int noticeBytes) {
    const ItemRecord& it = item(itemId);
    int refused = -1;
    for (int t = 0; t < TRAINABLE_TECHNIQUES; ++t) {
        const int32_t bonus = it.skillLevel[t];
        if (bonus > 0 && techLevel(r, t) + bonus >= TECHNIQUE_LEVEL_LIMIT) refused = t;
    }
    if (refused == -1) return false;
    char line[96];
    std::snprintf(line, sizeof(line), "既に%sの技術ＬＶは最大値です", technique(refused).name);
    setLine(notice, noticeBytes, line);
    return true;
}

// Called as browsing enters the equipment rows, so the candidate list matches the current row.
void enterEquipmentRows() {
    rebuildView();
}

// In the notice state, confirm or cancel closes the band and returns to item choice.
void updateEquipment() {
    CharacterState& c = character;
    switch (c.charState) {
        case CHAR_EQUIP_ROW:
            chooseRow();
            break;
        case CHAR_EQUIP_ITEM:
            chooseItem();
            break;
        default:
            if (pressConfirm || pressCancel) {
                playSe(SE_CANCEL);
                c.charState = CHAR_EQUIP_ITEM;
            }
            break;
    }
}

// While an item is chosen, the preview replaces the portrait block, and the element grades are
// always drawn. Candidates appear from row choice on, and the notice band is drawn last, over
// everything.
void drawEquipmentTab() {
    const UnitRecord& r = shownMember();
    const int32_t s = character.charState;
    const bool choosing = s == CHAR_EQUIP_ITEM || s == CHAR_EQUIP_NOTICE;
    const int left = kLeftPanel.left + 1;
    char line[64];
    drawMemberName(left, NAME_Y, r);
    if (choosing) {
        drawPreview(r);
    } else {
        drawPortrait(left, TOP_Y, r);
        std::snprintf(line, sizeof(line), "%s    %3d", "LV", r.level);
        drawShadowText(fonts.fontSmall, INFO_X, TOP_Y, line, 255, 255, 255);
        std::snprintf(line, sizeof(line), "%s %s", "種別", raceLabel(r.race));
        drawShadowText(fonts.fontSmall, INFO_X, TOP_Y + 12, line, 255, 255, 255);
        drawConditionLines(INFO_X, TOP_Y + 24, r);
    }
    for (int el = 0; el < ELEMENT_COUNT; ++el) {
        drawElementIcon(elementCellX(el), elementCellY(el) + 1, el);
        drawGrade(elementCellX(el) + 10, elementCellY(el), r.affinity[el]);
    }
    drawEquipRows(r);
    if (s == CHAR_EQUIP_ROW || choosing) drawCandidates();
    if (s == CHAR_EQUIP_NOTICE) drawBand(character.equipNotice);
}
