/*
 * Drives the shop scene one frame at a time through the shared frame dispatcher, with fake sound
 * handles and a logging kit standing in for the platform. The fixture's helpers build on each
 * other: open() runs the first frame, press() waits out the key cooldowns and holds keys for
 * exactly one frame, finishLine() confirms through a spoken line, and openToMenu() and
 * openToBuyList() chain these to reach a given shop state. Every test reads shop, party, scene and
 * sound state after these steps. Lines show a pattern: each shop's greeting, follow-up and
 * farewell are consecutive text numbers starting at 270 + 3 × (shop − 1).
 */
#include "menus/shop.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "assets/sound.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "data/items.h"
#include "field/map_data.h"
#include "menus/items.h"
#include "story/commands.h"
#include "story/destinations.h"
#include "story/interpreter.h"
#include "story/message_window.h"
#include "story/story_link.h"
#include "test_support.h"

namespace {

// Each sound table gets its own handle range: sound effects at 1000 + n, MP3 at 2000 + n and MIDI
// at 3000 + n. A logged play call can then be traced back to its table and slot.
constexpr int kMidiBase = 3000;
constexpr int kMp3Base = 2000;

class ShopTest : public GameTest {
   protected:
    void SetUp() override {
        GameTest::SetUp();
        resetShop();
        resetItemMenu();
        // Sound-effect handles span 1000 to 1000 + SE_SLOTS − 1. played() relies on this and reads
        // handles 1000 to 1999 back as effect indexes.
        for (int n = 0; n < SE_SLOTS; ++n) sounds.seHandles[n] = 1000 + n;
        for (int n = 0; n < MP3_SLOTS; ++n) sounds.mp3Music[n] = kMp3Base + n;
        for (int n = 0; n < MIDI_SLOTS; ++n) sounds.midiMusic[n] = kMidiBase + n;
        // A recognisable neutral record: the shop must leave its slots holding it.
        maps.mapEvents[0][0] = EventRecord{};
        maps.mapEvents[0][0].id = 4242;
        maps.mapEvents[0][0].script[0] = CMD_END;
        for (int i = 0; i < 3; ++i) maps.liveEvents[i].id = 77;
    }
    // Opens shop `n` and runs its first frame (brightness is full: no fade-in wait).
    static void open(int32_t n) {
        story.currentShop = n;
        sceneFlag(SLOT_SHOP) = 1;
        kitrec::log().sounds.clear();
        dispatchFrame();
    }
    // Idle frames (to outlast the key cooldowns), then one frame with the keys held.
    static std::vector<int> press(std::initializer_list<int> keys, int idle = 21) {
        holdKeys({});
        for (int i = 0; i < idle; ++i) dispatchFrame();
        holdKeys(keys);
        kitrec::log().sounds.clear();
        dispatchFrame();
        holdKeys({});
        return played();
    }
    static void idle(int frames) {
        holdKeys({});
        for (int i = 0; i < frames; ++i) dispatchFrame();
    }
    static std::vector<int> played() {
        std::vector<int> out;
        for (const auto& c : kitrec::log().sounds)
            if (c.kind == kitrec::SoundCall::PLAY && c.handle >= 1000 && c.handle < 2000)
                out.push_back(c.handle - 1000);
        return out;
    }
    // Confirms through the open message window until it closes; the text it showed.
    static int32_t finishLine() {
        idle(1);
        EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 1) << "a line is being spoken";
        const int32_t text = messageWindow.messageText;
        // Each confirm uses only 4 idle frames, and the 40-press limit keeps a line that never
        // closes from hanging the test. The text number is read before the presses, while the line
        // is still showing.
        for (int i = 0; i < 40 && sceneFlag(SLOT_MESSAGE); ++i) press({kit::KEY_Z}, 4);
        EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 0) << "the line ends";
        idle(1);
        return text;
    }
    // Open shop n and get through the greeting onto the menu.
    static void openToMenu(int32_t n) {
        open(n);
        finishLine();
        ASSERT_EQ(shop.shopState, SHOP_MENU);
    }
    static void openToBuyList(int32_t n) {
        openToMenu(n);
        // Confirming on the menu's first row plays effect 1 and opens the buy list.
        ASSERT_EQ(press({kit::KEY_Z}), (std::vector<int>{1}));
        ASSERT_EQ(shop.shopState, SHOP_BUY);
    }
    static bool drewText(int x, int y, const std::string& text) {
        for (const auto& t : kitrec::log().texts)
            if (t.x == x && t.y == y && t.text == text) return true;
        return false;
    }
    static int drewTextsAtX(int x) {
        int n = 0;
        for (const auto& t : kitrec::log().texts) n += t.x == x;
        return n;
    }
    // Fails on the first entry that addItem refuses, and reports its index.
    static void fillInventory(int id) {
        for (int i = 0; i < INVENTORY_CAPACITY; ++i) ASSERT_EQ(addItem(id), 1) << i;
    }
};

TEST_F(ShopTest, TheBuiltInTableHoldsTheThreeShops) {
    struct Case {
        int32_t shop;
        std::vector<int32_t> stock;
        int32_t backgroundTop;
    };
    // The stock lists are in table order. Shops 0 and 19 are empty records whose fields read as 0,
    // and field 12 reads as −1 when there is no stock.
    const Case cases[] = {
        {1, {7, 8, 23, 24, 25, 26, 27}, 5040},
        {2, {147, 148, 149, 150, 151, 152, 153, 154, 158, 159}, 5760},
        {3, {1, 2, 21, 22, 23, 24, 25, 26, 27, 28}, 2160},
        {0, {}, 0},
        {19, {}, 0},
    };
    for (const Case& c : cases) {
        const ShopRecord& r = shopTable[c.shop];
        EXPECT_EQ(r.id, c.shop);
        ASSERT_EQ(shopStockCount(r), static_cast<int32_t>(c.stock.size())) << c.shop;
        for (size_t i = 0; i < c.stock.size(); ++i) {
            EXPECT_EQ(r.stock[i], c.stock[i]) << c.shop;
            EXPECT_NE(item(c.stock[i]).kind, ITEM_NONE) << c.shop << " sells a real item";
        }
        EXPECT_EQ(shopField(r, 27), c.backgroundTop);
        EXPECT_EQ(shopField(r, 12), c.stock.empty() ? -1 : c.stock[0]) << "field 12 is the stock";
    }
    // Field indexes outside 0 to SHOP_FIELDS − 1 read as 0 instead of failing.
    EXPECT_EQ(shopField(shopTable[1], -1), 0);
    EXPECT_EQ(shopField(shopTable[1], SHOP_FIELDS), 0);
}

TEST_F(ShopTest, EnteringCopiesTheLinesStartsTheMusicAndGreets) {
    struct Case {
        int32_t shop;
        int32_t midi, mp3;  // handle started, or -1
    };
    // Shops 1 and 3 start MIDI slots 4 and 25, shop 2 starts MP3 slot 22, and shop 4 starts no
    // music. Every case still expects exactly one stop of the field's MIDI.
    const Case cases[] = {
        {1, kMidiBase + 4, -1}, {2, -1, kMp3Base + 22}, {3, kMidiBase + 25, -1}, {4, -1, -1}};
    for (const Case& c : cases) {
        resetShop();
        sceneFlag(SLOT_MESSAGE) = 0;
        playMidiLoop(20);  // the field's music is playing
        kitrec::setup().midiPlaying = true;
        // The cursors start at nonzero values so the checks below show that entering the shop
        // resets them.
        shop.buyCursor = 5;
        shop.shopMenuCursor = 2;
        open(c.shop);
        const ShopRecord& r = shopTable[c.shop];
        // Live slot i, word k is copied from shop field 30 + 5i + k. For example, slot 2, word 0
        // comes from field 40.
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < SHOP_COPIED_WORDS; ++k)
                EXPECT_EQ(maps.liveEvents[i].script[k], shopField(r, 30 + 5 * i + k))
                    << "shop " << c.shop << " slot " << i << " word " << k;
        EXPECT_EQ(maps.liveEvents[0].id, 4242) << "the rest of each slot is neutral";
        EXPECT_EQ(shop.shopState, SHOP_SPEAK);
        EXPECT_EQ(shop.buyCursor, 0);
        EXPECT_EQ(shop.shopMenuCursor, 0);
        EXPECT_EQ(shop.shopLine, SHOP_LINE_GREETING);
        int midi = -1, mp3 = -1, stops = 0;
        for (const auto& s : kitrec::log().sounds) {
            if (s.kind == kitrec::SoundCall::PLAY_MIDI) midi = s.handle;
            if (s.kind == kitrec::SoundCall::PLAY && s.handle >= kMp3Base && s.handle < kMidiBase)
                mp3 = s.handle;
            stops += s.kind == kitrec::SoundCall::STOP_MIDI;
        }
        EXPECT_EQ(stops, 1) << "the field music stops, shop " << c.shop;
        EXPECT_EQ(midi, c.midi) << c.shop;
        EXPECT_EQ(mp3, c.mp3) << c.shop;
        idle(1);
        EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 1);
        EXPECT_EQ(shop.shopState, SHOP_WAIT_LINE);
        // Shop 4's greeting is not checked. The two states above are still checked for it.
        if (c.shop == 4) continue;
        // Greetings are 270, 273 and 276 for shops 1, 2 and 3.
        EXPECT_EQ(finishLine(), 270 + 3 * (c.shop - 1)) << "the greeting, shop " << c.shop;
        EXPECT_EQ(shop.shopState, SHOP_MENU);
    }
}

TEST_F(ShopTest, TheMenuMovesAndOpensItsThreeChoices) {
    openToMenu(1);
    // Moving plays effect 9. Pressing against either end of the three rows plays nothing and
    // leaves the cursor where it is.
    EXPECT_EQ(press({kit::KEY_UP}), (std::vector<int>{})) << "stays on the first row";
    EXPECT_EQ(press({kit::KEY_DOWN}), (std::vector<int>{9}));
    EXPECT_EQ(press({kit::KEY_DOWN}), (std::vector<int>{9}));
    EXPECT_EQ(press({kit::KEY_DOWN}), (std::vector<int>{}));
    EXPECT_EQ(shop.shopMenuCursor, 2);
    kitrec::log().texts.clear();
    idle(1);
    // The three rows are drawn 14 pixels apart, at y 8, 22 and 36.
    EXPECT_TRUE(drewText(16, 8, "買う"));
    EXPECT_TRUE(drewText(16, 22, "売る"));
    EXPECT_TRUE(drewText(16, 36, "店を出る"));

    // Selling hands over to the item menu in its sale mode.
    press({kit::KEY_UP});
    EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{1}));
    EXPECT_EQ(sceneFlag(SLOT_SHOP), 0);
    EXPECT_EQ(sceneFlag(SLOT_ITEMS), 1);
    EXPECT_EQ(itemMenu.itemForSale, 1);
}

TEST_F(ShopTest, LeavingSpeaksTheFarewellAndReturnsToTheOpener) {
    struct Case {
        const char* how;
        int key;
        int32_t routeMain, routeWorld;
        int32_t nextScene;
    };
    // Leaving by the exit row and leaving by cancel both play effect 7 and speak shop 3's
    // farewell, 278. With routeMain 1 the game returns to story select. With routeMain 0 and
    // routeWorld 1 it returns to the destination scene.
    const Case cases[] = {{"confirm on the exit row", kit::KEY_Z, 0, 1, SCENE_DESTINATION},
                          {"cancel", kit::KEY_X, 1, 0, SCENE_STORY_SELECT},
                          {"cancel, world map", kit::KEY_X, 0, 1, SCENE_DESTINATION}};
    for (const Case& c : cases) {
        resetShop();
        fade = FadeState{};
        // −7 is not a real scene, so the check on nextScene proves that leaving set it.
        scenes.nextScene = -7;
        storyLink.routeMain = c.routeMain;
        storyLink.routeWorld = c.routeWorld;
        openToMenu(3);
        if (c.key == kit::KEY_Z) {
            press({kit::KEY_DOWN});
            press({kit::KEY_DOWN});
        }
        EXPECT_EQ(press({c.key}), (std::vector<int>{7})) << c.how;
        EXPECT_EQ(finishLine(), 278) << c.how;
        idle(1);  // leaving
        EXPECT_EQ(sceneFlag(SLOT_SHOP), 0) << c.how;
        EXPECT_EQ(shop.shopState, SHOP_ENTER) << "the next visit greets again";
        EXPECT_EQ(fade.fadeOutActive, 1);
        EXPECT_EQ(scenes.nextScene, c.nextScene) << c.how;
        // All three live slots go back to the neutral record that SetUp marked with 4242.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(maps.liveEvents[i].id, 4242) << "slot " << i;
    }
}

TEST_F(ShopTest, TheBuyListShowsTheStockAndItsCursorStaysOnIt) {
    struct Case {
        int32_t shop;
        int32_t rows;
    };
    const Case cases[] = {{1, 7}, {2, 10}, {3, 10}};
    for (const Case& c : cases) {
        resetShop();
        openToBuyList(c.shop);
        party.gold = 0;
        // One piece of the first stock item is added so the buy list shows a held count for row 0,
        // where the cursor starts.
        addItem(shopTable[c.shop].stock[0]);
        kitrec::log().texts.clear();
        idle(1);
        EXPECT_EQ(drewTextsAtX(16), c.rows) << "one name per used entry, shop " << c.shop;
        for (int r = 0; r < c.rows; ++r) {
            const ItemRecord& it = item(shopTable[c.shop].stock[r]);
            char price[16];
            // The price is right-aligned in five digits, so a price of 12 appears as "   12 Gold".
            std::snprintf(price, sizeof price, "%5d Gold", it.buyPrice);
            EXPECT_TRUE(drewText(16, 32 + 14 * r, it.name)) << c.shop << " row " << r;
            EXPECT_TRUE(drewText(136, 32 + 14 * r, price)) << c.shop << " row " << r;
        }
        EXPECT_TRUE(drewText(196, 32, ":  1 個持っている")) << "the count held";
        EXPECT_TRUE(drewText(224, 4, "Gold         0"));
        // Twelve presses is more than the longest stock of 10, so the cursor must be stopped at
        // the last row.
        for (int i = 0; i < 12; ++i) press({kit::KEY_DOWN});
        EXPECT_EQ(shop.buyCursor, c.rows - 1) << "stops on the last used entry";
        EXPECT_EQ(press({kit::KEY_DOWN}), (std::vector<int>{}));
        EXPECT_EQ(press({kit::KEY_UP}), (std::vector<int>{9}));
        // Clearing entry 0 and compacting removes the added piece, so the next shop starts with an
        // empty inventory.
        party.inventory[0] = InventoryEntry{-1, -1, -1, 0, -1, 0};
        compactInventory(INVENTORY_CAPACITY);
    }
}

TEST_F(ShopTest, BuyingPaysOrRefuses) {
    struct Case {
        const char* what;
        int32_t shop, row;
        int32_t goldOverPrice;  // gold held minus the price
        int32_t preset;         // 0 nothing, 1 a full stack of the item, 2 a full inventory
        std::vector<int> sounds;
        const char* refusal;  // nullptr: bought
    };
    // A purchase plays effect 182 and a refusal plays effect 102. goldOverPrice sets the gold held
    // relative to the price, so a value of 0 leaves exactly 0 after buying.
    const Case cases[] = {
        {"exactly the price", 3, 0, 0, 0, {182}, nullptr},
        {"more than the price", 2, 3, 55, 0, {182}, nullptr},
        {"one gold short", 3, 9, -1, 0, {102}, "ＧＯＬＤが足りません"},
        {"the hundredth herb", 3, 0, 500, 1, {102}, "これ以上アイテムを持ちきれません"},
        {"a full inventory", 2, 0, 500, 2, {102}, "これ以上アイテムを持ちきれません"},
    };
    for (const Case& c : cases) {
        resetShop();
        resetPartyState();
        const int32_t id = shopTable[c.shop].stock[c.row];
        const int32_t price = item(id).buyPrice;
        if (c.preset == 1) {
            for (int i = 0; i < STACK_LIMIT; ++i) ASSERT_EQ(addItem(id), 1);
        }
        // Item 148 is used to fill every entry, one piece each, so no free entry is left for the
        // new item.
        if (c.preset == 2) fillInventory(148);  // rings do not stack
        const int32_t held = countItem(id);
        party.gold = price + c.goldOverPrice;
        openToBuyList(c.shop);
        for (int i = 0; i < c.row; ++i) press({kit::KEY_DOWN});
        EXPECT_EQ(press({kit::KEY_Z}), c.sounds) << c.what;
        if (c.refusal == nullptr) {
            EXPECT_EQ(party.gold, c.goldOverPrice) << c.what;
            EXPECT_EQ(countItem(id), held + 1) << c.what;
            EXPECT_EQ(shop.shopState, SHOP_BUY) << "the list stays open";
            continue;
        }
        EXPECT_EQ(party.gold, price + c.goldOverPrice) << c.what << ": nothing changes";
        EXPECT_EQ(countItem(id), held) << c.what;
        EXPECT_EQ(shop.shopState, SHOP_REFUSAL);
        EXPECT_STREQ(shop.refusalLine, c.refusal);
        kitrec::log().texts.clear();
        idle(1);
        // The refusal is centred on a 64-unit line, 5 pixels per byte of its UTF-8 text.
        // "ＧＯＬＤが足りません" is 10 characters of 3 bytes each, so x = (64 − 30) / 2 × 5 = 85.
        const int x = (64 - static_cast<int>(std::strlen(c.refusal))) / 2 * 5;
        EXPECT_TRUE(drewText(x, 110, c.refusal)) << c.what;
        // The same text is drawn a second time, one pixel right and one pixel down.
        EXPECT_TRUE(drewText(x + 1, 111, c.refusal)) << c.what;
        EXPECT_EQ(shop.shopState, SHOP_REFUSAL) << "the confirm that refused does not close it";
    }
}

TEST_F(ShopTest, TheRefusalClosesOnConfirmOrCancel) {
    for (int key : {kit::KEY_Z, kit::KEY_X}) {
        resetShop();
        party.gold = 0;
        openToBuyList(3);
        // With 0 gold, shop 3's first row is always refused.
        press({kit::KEY_Z});
        ASSERT_EQ(shop.shopState, SHOP_REFUSAL);
        // Both keys play effect 7 and go back to the buy list.
        EXPECT_EQ(press({key}), (std::vector<int>{7}));
        EXPECT_EQ(shop.shopState, SHOP_BUY);
    }
}

TEST_F(ShopTest, CancellingTheBuyListSpeaksTheFollowUpLine) {
    openToBuyList(2);
    EXPECT_EQ(press({kit::KEY_X}), (std::vector<int>{7}));
    EXPECT_EQ(shop.shopLine, SHOP_LINE_FOLLOW_UP);
    // Shop 2's follow-up line is 274, the text number after its greeting, 273.
    EXPECT_EQ(finishLine(), 274);
    EXPECT_EQ(shop.shopState, SHOP_MENU);
}

TEST_F(ShopTest, SellingThroughTheItemMenu) {
    struct Case {
        const char* what;
        int32_t stack;
        int32_t worn;  // 1: the entry is worn by roster row 0
        int32_t itemKind;
        bool sold;
    };
    const Case cases[] = {{"one of five herbs", 5, 0, ITEM_CONSUMABLE, true},
                          {"the last herb", 1, 0, ITEM_CONSUMABLE, true},
                          {"a worn accessory", 1, 1, ITEM_ACCESSORY, false}};
    for (const Case& c : cases) {
        resetShop();
        resetItemMenu();
        resetPartyState();
        std::snprintf(party.roster[0].name, sizeof party.roster[0].name, "M0");
        party.roster[0].active = 1;
        // The herb stacks. Item 147 is the accessory, and it goes on tab 6 of the item menu.
        const int32_t id = c.itemKind == ITEM_CONSUMABLE ? ITEM_HERB : 147;
        for (int i = 0; i < c.stack; ++i) ASSERT_EQ(addItem(id), 1);
        if (c.worn) {
            // Owner 0 in slot 3 marks the entry as worn by roster row 0, and the item menu refuses
            // to sell a worn entry.
            party.inventory[0].owner = 0;
            party.inventory[0].slot = 3;
        }
        party.gold = 10;
        itemMenu.itemTab = c.itemKind == ITEM_CONSUMABLE ? 0 : 6;
        openToMenu(1);
        press({kit::KEY_DOWN});
        press({kit::KEY_Z});  // 売る
        ASSERT_EQ(sceneFlag(SLOT_ITEMS), 1);
        idle(1);              // the item menu's entry
        press({kit::KEY_Z});  // tab row -> list
        ASSERT_EQ(itemMenu.itemMenuState, ITEM_MENU_LIST) << c.what;
        press({kit::KEY_Z});
        if (!c.sold) {
            EXPECT_EQ(itemMenu.itemMenuState, ITEM_MENU_REFUSAL) << "the item menu refuses";
            EXPECT_EQ(sceneFlag(SLOT_SHOP), 0) << c.what;
            EXPECT_EQ(party.gold, 10);
            EXPECT_EQ(party.inventory[0].itemId, id);
            sceneFlag(SLOT_ITEMS) = 0;
            continue;
        }
        EXPECT_EQ(sceneFlag(SLOT_SHOP), 1) << c.what;
        EXPECT_EQ(shop.shopState, SHOP_SELL);
        // The sale is paid on the shop's next frame, with no key held. That frame plays effect
        // 182, pays the item's sellPrice and removes one piece.
        EXPECT_EQ(press({}, 0), (std::vector<int>{182})) << c.what;
        EXPECT_EQ(party.gold, 10 + item(id).sellPrice) << c.what;
        EXPECT_EQ(countItem(id), c.stack - 1) << "one piece per confirmation";
        EXPECT_EQ(shop.shopLine, SHOP_LINE_FOLLOW_UP);
        // Shop 1's follow-up line is 271, and it is spoken after a sale.
        EXPECT_EQ(finishLine(), 271) << c.what;
        EXPECT_EQ(shop.shopState, SHOP_MENU) << c.what;
    }
}

TEST_F(ShopTest, CancellingTheSaleGreetsAgain) {
    addItem(ITEM_HERB);
    openToMenu(3);
    press({kit::KEY_DOWN});
    press({kit::KEY_Z});
    idle(1);
    // Cancelling in the item menu hands control back to the shop without selling. The shop then
    // repeats shop 3's greeting, 276.
    press({kit::KEY_X});
    EXPECT_EQ(sceneFlag(SLOT_ITEMS), 0);
    EXPECT_EQ(sceneFlag(SLOT_SHOP), 1);
    EXPECT_EQ(countItem(ITEM_HERB), 1);
    idle(1);
    EXPECT_EQ(finishLine(), 276) << "the greeting";
    EXPECT_EQ(shop.shopState, SHOP_MENU);
}

TEST_F(ShopTest, ASaleEntryThatIsNotThereIsNotPaid) {
    struct Case {
        int32_t entry;
        bool worn;
    };
    // Entries −1 and INVENTORY_CAPACITY are out of range. Entry 3 is empty because only one item
    // was added, and entry 0 is set as worn.
    const Case cases[] = {{-1, false}, {INVENTORY_CAPACITY, false}, {3, false}, {0, true}};
    for (const Case& c : cases) {
        resetShop();
        resetPartyState();
        addItem(147);
        if (c.worn) party.inventory[0].owner = 0;
        party.gold = 50;
        story.currentShop = 1;
        itemMenu.saleEntry = c.entry;
        // The item menu's return is called directly, with saleEntry already set, to reach the
        // payment step.
        returnToShopFromItems(true);
        EXPECT_EQ(sceneFlag(SLOT_SHOP), 1);
        EXPECT_EQ(press({}, 0), (std::vector<int>{})) << c.entry;
        EXPECT_EQ(party.gold, 50) << c.entry;
        EXPECT_EQ(countItem(147), 1) << c.entry;
        EXPECT_EQ(shop.shopState, SHOP_SPEAK) << "the follow-up line all the same";
        sceneFlag(SLOT_SHOP) = 0;
    }
}

TEST_F(ShopTest, AShopNumberOutsideTheTableSellsNothing) {
    // Each number is outside the shop table: below it, exactly SHOP_COUNT, or far past it. Each
    // one still goes through the greeting, menu and buy list, but with no stock, so confirming
    // buys nothing and the cursor stays at 0.
    for (int32_t n : {-1, static_cast<int>(SHOP_COUNT), 100000}) {
        resetShop();
        sceneFlag(SLOT_MESSAGE) = 0;
        party.gold = 1000;
        open(n);
        idle(1);
        for (int i = 0; i < 40 && sceneFlag(SLOT_MESSAGE); ++i) press({kit::KEY_Z}, 4);
        idle(1);
        ASSERT_EQ(shop.shopState, SHOP_MENU) << n;
        press({kit::KEY_Z});
        ASSERT_EQ(shop.shopState, SHOP_BUY) << n;
        press({kit::KEY_DOWN});
        EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{})) << n;
        EXPECT_EQ(party.gold, 1000) << n;
        EXPECT_EQ(shop.buyCursor, 0);
        sceneFlag(SLOT_SHOP) = 0;
    }
}

}  // namespace
