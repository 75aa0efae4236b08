// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/shop.h"

#include <cstdio>
#include <cstring>

#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/cursor.h"
#include "base/draw.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "data/items.h"
#include "field/map_data.h"
#include "menus/items.h"
#include "story/destinations.h"
#include "story/interpreter.h"
#include "story/message_window.h"

// Runs the shop as a state machine that updateShop advances once per frame. Entering copies the
// current record's three talk lists into live event slots 0..2, starts the fade and the music, and
// the shopkeeper then speaks the greeting through the message window before the buy, sell and
// leave menu appears. Buying stays inside this scene. Selling hands control to the item menu with
// itemForSale set, and comes back through returnToShopFromItems, which resumes at SHOP_SELL to pay
// for saleEntry. Every spoken line returns to the menu except the farewell, which leads to
// leaveShop.
ShopState shop;

namespace {

enum : int {
    SE_SELECT = 1,
    SE_CANCEL = 7,
    SE_CURSOR = 9,
    SE_REFUSE = 102,
    SE_TRADE = 182,
};

constexpr const char* kMenuLabels[3] = {"買う", "売る", "店を出る"};
constexpr const char* kNoGold = "ＧＯＬＤが足りません";
constexpr const char* kBagFull = "これ以上アイテムを持ちきれません";

constexpr SheetRect kBuyBackground = {0, 240, 320, 480};
constexpr SheetRect kMenuBacking = {0, 1420, 96, 1484};
constexpr SheetRect kMenuFrame = {0, 1484, 96, 1548};
constexpr SheetRect kRefusalBand = {0, 0, 320, 12};

// Empty record for a shop number outside the table: nothing for sale, no music, the
// lines end at once.
const ShopRecord& outsideShop() {
    // A copy of the empty record 0 with its id set to -1, built once on the first call; the
    // returned reference stays valid for the rest of the program.
    static const ShopRecord r = [] {
        ShopRecord e = shopTable[0];
        e.id = -1;
        return e;
    }();
    return r;
}

// Frame f of the pulsing cursor arrow: cells are 6 pixels wide and sit side by side on one strip,
// so frame 2 covers x 12..18 in rows 152..157 of the window sheet.
SheetRect arrow(int32_t f) {
    return SheetRect{6 * f, 152, 6 * f + 6, 157};
}

// Live slots 0..2 back to the neutral record.
void clearLineSlots() {
    for (int i = 0; i < SHOP_LINES; ++i) maps.liveEvents[i] = maps.mapEvents[0][0];
}

// MIDI wins when both are set, MP3 plays only when musicFirst is -1, and with both at -1 the shop
// stays silent after the stop.
void startMusic(const ShopRecord& r) {
    stopMusic();
    if (r.musicFirst != -1) {
        playMidiLoop(r.musicFirst);
    } else if (r.musicSecond != -1) {
        playMp3Loop(r.musicSecond);
    }
}

void enter() {
    const ShopRecord& r = currentShopRecord();
    clearLineSlots();
    for (int i = 0; i < SHOP_LINES; ++i) {
        int32_t* script = maps.liveEvents[i].script;
        for (int k = 0; k < SHOP_COPIED_WORDS; ++k)
            script[k] = shopField(r, SHOP_FIRST_LIST_FIELD + SHOP_LIST_FIELDS * i + k);
    }
    shop.shopLine = SHOP_LINE_GREETING;
    fade.fadeInActive = 1;
    shop.shopMenuCursor = 0;
    startMusic(r);
    events.touchedEvent = 0;
    events.scriptPc = 0;
    shop.buyCursor = 0;
    shop.shopState = SHOP_SPEAK;
}

void speak() {
    // The line number doubles as the live slot index, since enter put the greeting, follow-up and
    // farewell in slots 0, 1 and 2; the script starts from its first word.
    events.touchedEvent = shop.shopLine;
    events.scriptPc = 0;
    openMessageWindow();
    shop.shopState = SHOP_WAIT_LINE;
}

void waitLine() {
    // Waits while the message window's scene flag is still set; once it clears, the slot is
    // released, the farewell leads to leaving and any other line leads to the menu.
    if (sceneFlag(SLOT_MESSAGE)) return;
    events.scriptPc = 0;
    events.touchedEvent = 0;
    shop.shopState = shop.shopLine == SHOP_LINE_FAREWELL ? SHOP_LEAVE : SHOP_MENU;
}

void say(int32_t line) {
    shop.shopLine = line;
    shop.shopState = SHOP_SPEAK;
}

void updateMenu() {
    shop.shopMenuCursor = moveCursorV(shop.shopMenuCursor, 0, SHOP_MENU_LAST, SE_CURSOR);
    // Cancel leaves from any row, the same as confirming on the exit row.
    const bool leave = pressCancel || (pressConfirm && shop.shopMenuCursor == SHOP_MENU_EXIT);
    if (leave) {
        playSe(SE_CANCEL);
        say(SHOP_LINE_FAREWELL);
    } else if (pressConfirm && shop.shopMenuCursor == SHOP_MENU_BUY) {
        playSe(SE_SELECT);
        shop.shopState = SHOP_BUY;
    } else if (pressConfirm && shop.shopMenuCursor == SHOP_MENU_SELL) {
        playSe(SE_SELECT);
        // saleEntry is cleared before the item menu opens, so a sale only happens for an entry
        // chosen on this visit; the two scene flags swap so the item menu runs instead of the
        // shop.
        itemMenu.itemForSale = 1;
        itemMenu.saleEntry = -1;
        sceneFlag(SLOT_ITEMS) = 1;
        sceneFlag(SLOT_SHOP) = 0;
    }
}

void refuse(const char* line) {
    playSe(SE_REFUSE);
    std::snprintf(shop.refusalLine, sizeof shop.refusalLine, "%s", line);
    shop.shopState = SHOP_REFUSAL;
}

void buy(int32_t itemId) {
    const ItemRecord& it = item(itemId);
    // Gold is checked before adding, and gold is taken only after addItem succeeds, so a full-bag
    // refusal costs nothing; a price equal to the gold on hand is affordable.
    if (party.gold < it.buyPrice) {
        refuse(kNoGold);
    } else if (!addItem(itemId)) {
        refuse(kBagFull);
    } else {
        playSe(SE_TRADE);
        party.gold -= it.buyPrice;
    }
}

void updateBuyList() {
    const ShopRecord& r = currentShopRecord();
    const int32_t used = shopStockCount(r);
    // The cursor stays within 0..used-1; with an empty stock it stays at 0 and confirm buys
    // nothing. Confirm is checked before cancel, so pressing both buys.
    if (isDown(dirRepeat) && shop.buyCursor + 1 < used) {
        shop.buyCursor += 1;
        playSe(SE_CURSOR);
    } else if (isUp(dirRepeat) && shop.buyCursor > 0) {
        shop.buyCursor -= 1;
        playSe(SE_CURSOR);
    }
    if (pressConfirm) {
        if (shop.buyCursor < used) buy(r.stock[shop.buyCursor]);
    } else if (pressCancel) {
        playSe(SE_CANCEL);
        say(SHOP_LINE_FOLLOW_UP);
    }
}

void sell() {
    const int32_t p = itemMenu.saleEntry;
    // Cleared first, so a second pass through SHOP_SELL without a fresh choice pays nothing.
    itemMenu.saleEntry = -1;
    const bool held = p >= 0 && p < INVENTORY_CAPACITY && party.inventory[p].itemId != -1;
    // The item menu hands over only unworn, sellable entries; anything else is paid
    // for only if it really left the inventory.
    const int32_t price = held ? item(party.inventory[p].itemId).sellPrice : 0;
    // The price is read before removeOneAt, while the entry still names the item; the follow-up
    // line is said whether or not the sale happened.
    if (held && removeOneAt(p)) {
        playSe(SE_TRADE);
        party.gold += price;
    }
    say(SHOP_LINE_FOLLOW_UP);
}

void leaveShop() {
    clearLineSlots();
    // Back to SHOP_ENTER so that the next opening runs enter again.
    shop.shopState = SHOP_ENTER;
    sceneFlag(SLOT_SHOP) = 0;
    returnFromStory();  // starts the switch
}

void drawBuyList(int32_t f) {
    const ShopRecord& r = currentShopRecord();
    drawSheetRect(0, 0, sheets.zengamen, kBuyBackground);
    const int32_t used = shopStockCount(r);
    char text[48];
    for (int i = 0; i < used; ++i) {
        const ItemRecord& it = item(r.stock[i]);
        // Rows are 14 pixels apart starting at y 32, so ten entries end with a row at y 158, above
        // the description lines at y 196, 210 and 224; the arrow at 35 + 14 x cursor sits 3 pixels
        // into its row.
        const int y = 32 + 14 * i;
        drawShadowText(fonts.fontList, 16, y, it.name, 255, 255, 255);
        std::snprintf(text, sizeof text, "%5d Gold", it.buyPrice);
        drawShadowText(fonts.fontList, 136, y, text, 255, 255, 255);
        std::snprintf(text, sizeof text, ": %2d 個持っている", countItem(r.stock[i]));
        drawShadowText(fonts.fontList, 196, y, text, 255, 255, 255);
    }
    if (shop.buyCursor < used) {
        const ItemRecord& it = item(r.stock[shop.buyCursor]);
        for (int line = 0; line < 3; ++line)
            drawShadowText(fonts.fontSmall, 18, 196 + 14 * line, it.description[line], 255, 255,
                           255);
    }
    drawSheetRect(6, 35 + 14 * shop.buyCursor, sheets.window, arrow(f));
}

void drawMenu(int32_t f) {
    drawSheetRectBlend(2, 2, sheets.window, kMenuBacking, 1, 128);
    drawSheetRect(2, 2, sheets.window, kMenuFrame);
    for (int i = 0; i < 3; ++i)
        drawShadowText(fonts.fontSmall, 16, 8 + 14 * i, kMenuLabels[i], 255, 255, 255);
    drawSheetRect(6, 11 + 14 * shop.shopMenuCursor, sheets.window, arrow(f));
}

void drawRefusal() {
    drawSheetRectBlend(0, 110, sheets.zengamen, kRefusalBand, 1, 156);
    const int len = static_cast<int>(std::strlen(shop.refusalLine));
    int half = 64 - len;
    // Centres the line on a 64-column grid of 5-pixel cells by byte length: 30 bytes give half 17
    // and x 85, and 70 bytes give -6, then -3, so x is -15. Division truncates toward zero, so a
    // negative difference takes one off first: -5 becomes -3, not -2.
    half = half >= 0 ? half / 2 : (half - 1) / 2;  // rounded down
    const int x = half * 5;
    // A dark shadow one pixel right and down, then the pink text over it.
    drawText(fonts.fontSmall, x + 1, 111, shop.refusalLine, 100, 0, 0);
    drawText(fonts.fontSmall, x, 110, shop.refusalLine, 255, 100, 100);
}

}  // namespace

const ShopRecord& currentShopRecord() {
    const int32_t n = story.currentShop;
    return (n >= 0 && n < SHOP_COUNT) ? shopTable[n] : outsideShop();
}

int32_t shopField(const ShopRecord& r, int32_t n) {
    if (n < 0 || n >= SHOP_FIELDS) return 0;
    int32_t word;
    // Word n sits at byte offset 4n, which the header's static_asserts tie to the record layout;
    // memcpy reads it without aliasing or alignment concerns.
    std::memcpy(&word, reinterpret_cast<const char*>(&r) + 4 * n, sizeof word);
    return word;
}

int32_t shopStockCount(const ShopRecord& r) {
    int32_t n = 0;
    while (n < SHOP_STOCK && r.stock[n] != -1) ++n;
    return n;
}

void returnToShopFromItems(bool sold) {
    sceneFlag(SLOT_SHOP) = 1;
    // A cancel goes back to SHOP_ENTER, so enter runs again with its fade, a music restart and the
    // greeting.
    shop.shopState = sold ? SHOP_SELL : SHOP_ENTER;
}

void updateShop() {
    // SHOP_ENTER runs before the fade check because enter itself starts the fade; every other
    // state waits until the fade has finished.
    if (shop.shopState == SHOP_ENTER) {
        enter();
        return;
    }
    if (fade.fadeInActive) return;
    switch (shop.shopState) {
        case SHOP_SPEAK:
            speak();
            break;
        case SHOP_WAIT_LINE:
            waitLine();
            break;
        case SHOP_MENU:
            updateMenu();
            break;
        case SHOP_BUY:
            updateBuyList();
            break;
        case SHOP_SELL:
            sell();
            break;
        case SHOP_LEAVE:
            leaveShop();
            break;
        case SHOP_REFUSAL:
            // Either button dismisses the refusal and returns to the buy list with the cursor
            // unchanged.
            if (pressConfirm || pressCancel) {
                playSe(SE_CANCEL);
                shop.shopState = SHOP_BUY;
            }
            break;
        default:
            break;
    }
}

void drawShop() {
    // The arrow animation advances once per drawn frame and is shared by the menu and the buy
    // list.
    stepFrameAnim(pulseAnim);
    const int32_t f = pulseAnim.frame;
    // The shop's background is a 320 by 240 band starting at backgroundTop.
    const SheetRect background = {0, currentShopRecord().backgroundTop, 320,
                                  currentShopRecord().backgroundTop + 240};
    drawSheetRect(0, 0, sheets.zengamen, background);
    if (shop.shopState == SHOP_BUY) drawBuyList(f);
    if (shop.shopState == SHOP_MENU) drawMenu(f);
    char gold[32];
    std::snprintf(gold, sizeof gold, "Gold%10d", party.gold);
    drawShadowText(fonts.fontSmall, 224, 4, gold, 255, 255, 255);
    // Drawn last so the refusal band lies over the background and the gold.
    if (shop.shopState == SHOP_REFUSAL) drawRefusal();
}

void resetShop() {
    // Back to SHOP_ENTER, with both cursors at 0 and the refusal line empty.
    shop = ShopState{};
}
