// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>
#include <string>
#include <vector>

#include "assets/sound.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "data/items.h"
#include "menus/items.h"
#include "test_support.h"

namespace {

// The first item id of a kind in the table.
int firstOfKind(int kind) {
    // The scan starts at 1, so the empty row 0 is never returned. It gives -1 when no row has the
    // kind, and the tests guard that only for ITEM_IMPORTANT.
    for (int id = 1; id < ITEM_COUNT; ++id)
        if (itemTable[id].kind == kind) return id;
    return -1;
}

// Builds expected lines from a table name and fixed text, so the expectations follow the table's
// names.
std::string joined(std::initializer_list<const char*> parts) {
    std::string s;
    for (const char* p : parts) s += p;
    return s;
}

class ItemMenuTest : public GameTest {
   protected:
    void SetUp() override {
        GameTest::SetUp();
        resetItemMenu();
        // The battle the menu hands back to runs in other tests: here only the menu's
        // own sounds are heard.
        installScene(SLOT_BATTLE, nullptr, nullptr);
        // Handles 1000 + n let played() map each recorded play back to its sound slot n.
        for (int n = 0; n < SE_SLOTS; ++n) sounds.seHandles[n] = 1000 + n;
        // Every record is reset to zeroes and left inactive, and then only member 0 is made active
        // with full HP and SP.
        for (int i = 0; i < ROSTER_SIZE; ++i) party.roster[i] = UnitRecord{};
        member(0, 100, 100, 20, 20);
    }
    static void member(int index, int hp, int hpMax, int sp, int spMax) {
        UnitRecord& r = party.roster[index];
        r = UnitRecord{};
        std::snprintf(r.name, sizeof r.name, "M%d", index);
        r.level = 1;
        r.hp = hp;
        r.hpMaxBase = hpMax;
        r.sp = sp;
        r.spMaxBase = spMax;
        // active = 1 is what makes a record a target and gives it gauge counters on entry, as the
        // tests below expect.
        r.active = 1;
    }
    static void give(int id, int times = 1) {
        // An ASSERT failure inside this helper returns only from the helper, so the calling test
        // goes on after a refused add.
        for (int i = 0; i < times; ++i) ASSERT_EQ(addItem(id), 1) << id;
    }
    void open() {
        // Raising the items scene flag and running one frame runs the menu's entry step.
        sceneFlag(SLOT_ITEMS) = 1;
        dispatchFrame();  // entry; brightness is full so the fade-in ends at once
    }
    // Idle frames (to outlast the key cooldowns), then one frame with the keys held.
    std::vector<int> press(std::initializer_list<int> keys, int idle = 21) {
        // Keys are released first so the idle frames do not repeat the previous press. The sound
        // log is cleared just before the key frame, so only that frame's sounds are returned.
        holdKeys({});
        for (int i = 0; i < idle; ++i) dispatchFrame();
        holdKeys(keys);
        kitrec::log().sounds.clear();
        dispatchFrame();
        holdKeys({});
        return played();
    }
    static std::vector<int> played() {
        std::vector<int> out;
        // Plays with handles outside 1000 to 1999 come from elsewhere and are dropped.
        for (const auto& c : kitrec::log().sounds)
            if (c.kind == kitrec::SoundCall::PLAY && c.handle >= 1000 && c.handle < 2000)
                out.push_back(c.handle - 1000);
        return out;
    }
    // Frames without keys, the menu running.
    static void idle(int frames) {
        holdKeys({});
        for (int i = 0; i < frames; ++i) dispatchFrame();
    }
    static bool drewText(int x, int y, const std::string& text) {
        // Position and text must both match exactly, so a shifted or changed draw fails.
        for (const auto& t : kitrec::log().texts)
            if (t.x == x && t.y == y && t.text == text) return true;
        return false;
    }
    // Opens on tab 0 and picks the first consumable for the first target.
    void startUse() {
        open();
        // Three confirms are needed: tab row to list, list to target choice, and target to
        // applying. The last one is expected to play sound slot 91.
        press({kit::KEY_Z});  // tab row -> list
        ASSERT_EQ(itemMenu.itemMenuState, ITEM_MENU_LIST);
        press({kit::KEY_Z});  // list -> target
        ASSERT_EQ(itemMenu.itemMenuState, ITEM_MENU_TARGET);
        EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{91}));
        ASSERT_EQ(itemMenu.itemMenuState, ITEM_MENU_APPLY);
    }
};

TEST_F(ItemMenuTest, TabsNameTheirKinds) {
    const int32_t kinds[] = {ITEM_CONSUMABLE,
                             ITEM_RARE,
                             ITEM_IMPORTANT,
                             ITEM_HEAD,
                             ITEM_BODY,
                             ITEM_FEET,
                             ITEM_ACCESSORY,
                             -1,
                             -1,
                             -1};
    const int32_t tabs[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, -1};
    // Tabs 0 to 6 map to kinds, while tab 7, tab 8 and -1 have no kind and give -1.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(itemTabKind(tabs[i]), kinds[i]) << tabs[i];
}

TEST_F(ItemMenuTest, EntryFillsTheGaugeCountersOfActiveMembers) {
    struct Case {
        int hp, hpMax, sp, spMax, hpCounter, spCounter;
    };
    // Counters are value * gauge width / base maximum. 50/100 HP gives 30 of 60, and 3/7 SP gives
    // 22 of 52 (156 / 7 rounded down). Values above the maximum stop at the full width, and a zero
    // maximum gives 0.
    const Case cases[] = {{100, 100, 20, 20, 60, 52},
                          {50, 100, 3, 7, 30, 22},
                          {0, 100, 0, 10, 0, 0},
                          {150, 100, 30, 20, 60, 52},
                          {5, 0, 5, 0, 0, 0},
                          // a loaded value far out of range
                          {2000000000, 1, 2000000000, 3, 60, 52}};
    for (const Case& c : cases) {
        resetItemMenu();
        member(0, c.hp, c.hpMax, c.sp, c.spMax);
        // Record 1 is inactive, so its counter stays 0 even though it has HP.
        party.roster[1] = UnitRecord{};  // inactive: left alone
        party.roster[1].hp = 10;
        party.roster[1].hpMaxBase = 10;
        open();
        EXPECT_EQ(itemMenu.gaugeCounters[0][0], c.hpCounter) << c.hp << "/" << c.hpMax;
        EXPECT_EQ(itemMenu.gaugeCounters[0][1], c.spCounter) << c.sp << "/" << c.spMax;
        EXPECT_EQ(itemMenu.gaugeCounters[1][0], 0);
        EXPECT_EQ(itemMenu.itemMenuState, ITEM_MENU_TABS);
        sceneFlag(SLOT_ITEMS) = 0;
    }
}

TEST_F(ItemMenuTest, TabMovesStopAtTheEndsAndResetTheListCursor) {
    const int helmet = firstOfKind(ITEM_HEAD);
    give(ITEM_HERB);
    give(helmet);
    open();
    // Opening builds the view of tab 0, the consumables, so the herb comes first.
    EXPECT_EQ(party.kindView[0].itemId, ITEM_HERB);
    // Left at tab 0 has nowhere to go and plays nothing.
    EXPECT_TRUE(press({kit::KEY_LEFT}).empty());
    EXPECT_EQ(itemMenu.itemTab, 0);
    for (int tab = 1; tab <= 3; ++tab) {
        // The list cursor is moved off 0 before each tab move, to show that moving tabs resets it.
        itemMenu.itemPage = 2;
        itemMenu.itemColumn = 1;
        itemMenu.itemRow = 4;
        EXPECT_EQ(press({kit::KEY_RIGHT}), (std::vector<int>{9}));
        EXPECT_EQ(itemMenu.itemTab, tab);
        EXPECT_EQ(itemMenu.itemPage, 0);
        EXPECT_EQ(itemMenu.itemColumn, 0);
        EXPECT_EQ(itemMenu.itemRow, 0);
    }
    EXPECT_EQ(party.kindView[0].itemId, helmet) << "tab 3 shows head gear";
    EXPECT_EQ(party.kindView[0].reserved, 1) << "the inventory position";
    // Four more moves from tab 3 reach the sort tab. A further right is then refused silently, and
    // left goes back to tab 6.
    for (int i = 0; i < 4; ++i) press({kit::KEY_RIGHT});
    EXPECT_EQ(itemMenu.itemTab, ITEM_TAB_SORT);
    EXPECT_EQ(party.kindView[0].itemId, -1) << "the sort tab clears the view";
    EXPECT_TRUE(press({kit::KEY_RIGHT}).empty());
    EXPECT_EQ(itemMenu.itemTab, ITEM_TAB_SORT);
    EXPECT_EQ(press({kit::KEY_LEFT}), (std::vector<int>{9}));
    EXPECT_EQ(itemMenu.itemTab, 6);
}

TEST_F(ItemMenuTest, SortTabSortsStaysInTheTabRowAndShowsPageOneOf26) {
    const int armour = firstOfKind(ITEM_BODY);
    give(armour);
    give(ITEM_HERB);
    itemMenu.itemTab = ITEM_TAB_SORT;
    open();
    // Confirm in the sort tab plays slot 155 and sorts the inventory, herb before armour, without
    // leaving the tab row.
    EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{155}));
    EXPECT_EQ(party.inventory[0].itemId, ITEM_HERB);
    EXPECT_EQ(party.inventory[1].itemId, armour);
    EXPECT_EQ(itemMenu.itemMenuState, ITEM_MENU_TABS);
    EXPECT_EQ(party.kindView[0].itemId, -1);
    kitrec::log().texts.clear();
    idle(1);
    // The page counter is drawn at (138, 180), and the sort tab shows page 1 of 26 with no entries
    // listed.
    EXPECT_TRUE(drewText(138, 180, " 1 / 26"));
    EXPECT_FALSE(drewText(12, 26, item(ITEM_HERB).name)) << "the list stays empty";
}

TEST_F(ItemMenuTest, ListMovesRefuseEmptyEntries) {
    itemMenu.itemTab = 3;
    // Three helmets fill rows 0 to 2 of column 0 on page 0.
    give(firstOfKind(ITEM_HEAD), 3);
    open();
    press({kit::KEY_Z});
    ASSERT_EQ(itemMenu.itemMenuState, ITEM_MENU_LIST);
    struct Step {
        int key;
        int column, row;
        std::vector<int> se;
    };
    // Up at row 0, down past row 2, and either move into the empty column 1 are refused without
    // sound. A move that succeeds plays slot 9.
    const Step steps[] = {
        {kit::KEY_UP, 0, 0, {}},   {kit::KEY_DOWN, 0, 1, {9}}, {kit::KEY_DOWN, 0, 2, {9}},
        {kit::KEY_DOWN, 0, 2, {}}, {kit::KEY_RIGHT, 0, 2, {}}, {kit::KEY_LEFT, 0, 2, {}},
        {kit::KEY_UP, 0, 1, {9}},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(press({s.key}), s.se) << s.key;
        EXPECT_EQ(itemMenu.itemPage, 0);
        EXPECT_EQ(itemMenu.itemColumn, s.column);
        EXPECT_EQ(itemMenu.itemRow, s.row);
    }
    // Cancel in the list goes back to the tab row with slot 7.
    EXPECT_EQ(press({kit::KEY_X}), (std::vector<int>{7}));
    EXPECT_EQ(itemMenu.itemMenuState, ITEM_MENU_TABS);
}

TEST_F(ItemMenuTest, PageTurnsKeepTheRowOrFallBackToRowZero) {
    itemMenu.itemTab = 3;
    give(firstOfKind(ITEM_HEAD), 25);  // page 0 full, page 1 rows 0..4 of column 0
    open();
    press({kit::KEY_Z});
    struct Step {
        int key;
        int page, column, row;
        std::vector<int> se;
    };
    // A page holds two columns of ten rows. Right from column 1 goes to column 0 of the next page
    // with slot 155 and keeps the row when that entry exists: page 1, row 1 is entry 21 of the 25.
    const Step steps[] = {
        {kit::KEY_DOWN, 0, 0, 1, {9}},    {kit::KEY_RIGHT, 0, 1, 1, {9}},
        {kit::KEY_RIGHT, 1, 0, 1, {155}},  // same row there
        {kit::KEY_RIGHT, 1, 0, 1, {}},     // column 1 of page 1 is empty
        {kit::KEY_LEFT, 0, 1, 1, {155}},  {kit::KEY_LEFT, 0, 0, 1, {9}},
        {kit::KEY_LEFT, 0, 0, 1, {}},  // no page before 0
    };
    for (const Step& s : steps) {
        EXPECT_EQ(press({s.key}), s.se) << s.key;
        EXPECT_EQ(itemMenu.itemPage, s.page);
        EXPECT_EQ(itemMenu.itemColumn, s.column);
        EXPECT_EQ(itemMenu.itemRow, s.row);
    }
    // Row 8 does not exist on page 1: the cursor lands on its row 0.
    itemMenu.itemColumn = 1;
    // Row 8 of page 1 would be entry 28, past the 25 helmets.
    itemMenu.itemRow = 8;
    EXPECT_EQ(press({kit::KEY_RIGHT}), (std::vector<int>{155}));
    EXPECT_EQ(itemMenu.itemPage, 1);
    EXPECT_EQ(itemMenu.itemColumn, 0);
    EXPECT_EQ(itemMenu.itemRow, 0);
    kitrec::log().texts.clear();
    idle(1);
    // The counter now reads page 2.
    EXPECT_TRUE(drewText(138, 180, " 2 / 26"));
}

TEST_F(ItemMenuTest, NoPageAfterTheLastUsedOneAndNoReadPastTheView) {
    itemMenu.itemTab = 3;
    // Twenty helmets fill page 0 exactly. Right from column 1 would land on page 1, whose entries
    // are all empty, so nothing moves or plays.
    give(firstOfKind(ITEM_HEAD), 20);
    open();
    press({kit::KEY_Z});
    itemMenu.itemColumn = 1;
    itemMenu.itemRow = 5;
    EXPECT_TRUE(press({kit::KEY_RIGHT}).empty());
    EXPECT_EQ(itemMenu.itemPage, 0);
    EXPECT_EQ(itemMenu.itemColumn, 1);
    EXPECT_EQ(itemMenu.itemRow, 5);
    // At the page limit the entries lie past the 500 of the view: nothing is read there.
    itemMenu.itemPage = ITEM_PAGE_LIMIT - 1;
    EXPECT_TRUE(press({kit::KEY_RIGHT}).empty());
    EXPECT_EQ(itemMenu.itemPage, ITEM_PAGE_LIMIT - 1);
    // Confirm on that page finds no entry, plays nothing and stays in the list.
    EXPECT_TRUE(press({kit::KEY_Z}).empty());
    EXPECT_EQ(itemMenu.itemMenuState, ITEM_MENU_LIST);
}

TEST_F(ItemMenuTest, OnlyUsableConsumablesOpenTheTargetChoice) {
    struct Case {
        int tab, id;
        bool opens;
    };
    // The herb opens the target choice with slot 0. The warp book (noMenuUse), head gear and a
    // rare item play nothing and stay in the list.
    const Case cases[] = {{0, ITEM_HERB, true},
                          {0, ITEM_WARP_BOOK, false},
                          {3, firstOfKind(ITEM_HEAD), false},
                          {1, firstOfKind(ITEM_RARE), false}};
    for (const Case& c : cases) {
        // Each case starts from an empty inventory, a reset menu and a reset fade, so the added
        // item is the only entry of its tab.
        resetPartyState();
        member(0, 50, 100, 20, 20);
        resetItemMenu();
        fade = FadeState{};
        give(c.id);
        itemMenu.itemTab = c.tab;
        open();
        press({kit::KEY_Z});
        EXPECT_EQ(press({kit::KEY_Z}), c.opens ? std::vector<int>{0} : std::vector<int>{}) << c.id;
        EXPECT_EQ(itemMenu.itemMenuState, c.opens ? ITEM_MENU_TARGET : ITEM_MENU_LIST) << c.id;
        if (c.opens) {
            // The line joins the item name with the fixed text the menu shows before use.
            EXPECT_EQ(std::string(itemMenu.useLine), joined({item(c.id).name, "を使用します。"}));
        }
        sceneFlag(SLOT_ITEMS) = 0;
    }
}

TEST_F(ItemMenuTest, HpItemOnAFullHpMemberEndsAtOnceAndIsConsumed) {
    // Two herbs are given, so the entry survives the use and its count can be seen to drop.
    give(ITEM_HERB, 2);
    startUse();
    idle(1);
    EXPECT_EQ(party.roster[0].hp, 100);
    // Full HP leaves nothing to heal, so one frame after the choice the use is done and the
    // message is up with its timer at 1.
    EXPECT_EQ(itemMenu.gaugeCounters[0][0], HP_GAUGE_WIDTH) << "no gauge movement";
    EXPECT_EQ(std::string(itemMenu.useLine), joined({item(ITEM_HERB).name, "を使用しました。"}));
    EXPECT_EQ(itemMenu.useMessageTimer, 1);
    EXPECT_EQ(party.inventory[0].count, 2) << "consumed when the message ends";
    // Confirm ends the message. Only then is one herb taken and the view rebuilt from the
    // inventory.
    press({kit::KEY_Z});
    EXPECT_EQ(party.inventory[0].count, 1);
    EXPECT_EQ(party.kindView[0].count, 1) << "the view is rebuilt";
    EXPECT_EQ(itemMenu.itemMenuState, ITEM_MENU_LIST);
    EXPECT_EQ(itemMenu.useMessageTimer, 0);
}

TEST_F(ItemMenuTest, GaugesFillBeforeTheMessageAndStopAtTheItemsAmount) {
    member(0, 10, 100, 20, 20);  // the herb heals 10
    give(ITEM_HERB);
    startUse();
    // hpAtStart records 10, the value the heal is measured from.
    EXPECT_EQ(itemMenu.hpAtStart, 10);
    int moving = 0;
    holdKeys({});
    // Frames are counted until the message timer starts, and the pre-use line must stay up
    // throughout.
    while (itemMenu.useMessageTimer == 0 && moving < 100) {
        EXPECT_EQ(std::string(itemMenu.useLine), joined({item(ITEM_HERB).name, "を使用します。"}));
        dispatchFrame();
        ++moving;
    }
    EXPECT_EQ(party.roster[0].hp, 20);
    // The HP counter goes from 6 (10 * 60 / 100) to 12 (20 * 60 / 100).
    EXPECT_EQ(itemMenu.gaugeCounters[0][0], 12);
    EXPECT_EQ(moving, 7) << "six frames of gauge, then the message frame";
    EXPECT_EQ(party.inventory[0].itemId, ITEM_HERB) << "consumed only when the message ends";
}

TEST_F(ItemMenuTest, UseMessageLastsAtMost240FramesConfirmOrCancelShortenIt) {
    struct Case {
        int key;  // -1: none
        int frames;
    };
    // Without a key, the message ends on its 241st frame; confirm or cancel end it on the 31st.
    for (Case c : {Case{-1, 241}, Case{kit::KEY_Z, 31}, Case{kit::KEY_X, 31}}) {
        resetPartyState();
        member(0, 100, 100, 20, 20);
        resetItemMenu();
        fade = FadeState{};
        give(ITEM_HERB);
        startUse();
        // After frames - 1 idle frames, the timer equals frames - 1 and the use is still applying.
        idle(c.frames - 1);
        EXPECT_EQ(itemMenu.itemMenuState, ITEM_MENU_APPLY) << c.key;
        EXPECT_EQ(itemMenu.useMessageTimer, c.frames - 1);
        if (c.key == -1) {
            idle(1);
        } else {
            // idle is 0 so the key lands on the very next frame, since idle frames would advance
            // the timer first.
            press({c.key}, 0);
        }
        EXPECT_EQ(itemMenu.itemMenuState, ITEM_MENU_LIST) << c.key;
        // Only one herb was given, so ending the message empties its entry.
        EXPECT_EQ(party.inventory[0].itemId, -1) << "the last herb is gone";
        sceneFlag(SLOT_ITEMS) = 0;
    }
}

TEST_F(ItemMenuTest, TargetsOnlyActiveRecords) {
    // Records 0, 1, 2 and 10 are active, and the steps show record 10 at column 1, row 0.
    member(1, 10, 10, 1, 1);
    member(2, 10, 10, 1, 1);
    member(10, 10, 10, 1, 1);
    give(ITEM_HERB);
    open();
    press({kit::KEY_Z});
    press({kit::KEY_Z});
    ASSERT_EQ(itemMenu.itemMenuState, ITEM_MENU_TARGET);
    struct Step {
        int key;
        int column, row;
        std::vector<int> se;
    };
    // Row moves stop at the last active record of a column. Right from column 0 lands on row 0 of
    // column 1, and left goes back to row 0 of column 0, both with slot 155.
    const Step steps[] = {
        {kit::KEY_UP, 0, 0, {}},    {kit::KEY_DOWN, 0, 1, {9}}, {kit::KEY_DOWN, 0, 2, {9}},
        {kit::KEY_DOWN, 0, 2, {}},  {kit::KEY_LEFT, 0, 2, {}},  {kit::KEY_RIGHT, 1, 0, {155}},
        {kit::KEY_DOWN, 1, 0, {}},  {kit::KEY_RIGHT, 1, 0, {}}, {kit::KEY_LEFT, 0, 0, {155}},
        {kit::KEY_DOWN, 0, 1, {9}},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(press({s.key}), s.se) << s.key;
        EXPECT_EQ(itemMenu.targetColumn, s.column);
        EXPECT_EQ(itemMenu.targetRow, s.row);
    }
    // With record 10 inactive, column 1 is empty and right is refused silently.
    party.roster[10].active = 0;
    EXPECT_TRUE(press({kit::KEY_RIGHT}).empty()) << "nobody in the second column";
    EXPECT_EQ(itemMenu.targetColumn, 0);
    EXPECT_EQ(press({kit::KEY_X}), (std::vector<int>{7}));
    EXPECT_EQ(itemMenu.itemMenuState, ITEM_MENU_LIST);
}

TEST_F(ItemMenuTest, SaleRefusesRareImportantAndWornItems) {
    member(3, 10, 10, 1, 1);
    // Record 3 gets a name so the worn-item refusal can name the wearer.
    std::snprintf(party.roster[3].name, sizeof party.roster[3].name, "%s", "リオ");
    const int rare = firstOfKind(ITEM_RARE);
    const int important = firstOfKind(ITEM_IMPORTANT);
    const int ring = firstOfKind(ITEM_ACCESSORY);
    ASSERT_NE(important, -1);
    struct Case {
        int tab, id;
        bool worn;
        std::string line;
    };
    const Case cases[] = {
        {1, rare, false, joined({item(rare).name, "はレアアイテムのため売却できません"})},
        {2, important, false, joined({item(important).name, "は重要アイテムのため売却できません"})},
        {6, ring, true, joined({item(ring).name, "は", "リオ", "が装備中のため売却できません"})},
    };
    for (const Case& c : cases) {
        resetPartyState();
        member(0, 100, 100, 20, 20);
        member(3, 10, 10, 1, 1);
        std::snprintf(party.roster[3].name, sizeof party.roster[3].name, "%s", "リオ");
        resetItemMenu();
        fade = FadeState{};
        give(c.id);
        if (c.worn) {
            // The ring is put on record 3 in slot 4 by hand, with both sides of the link set, so
            // the sale sees it as worn.
            party.inventory[0].owner = 3;
            party.inventory[0].slot = 4;
            party.roster[3].equip[4] = 0;
        }
        itemMenu.itemForSale = 1;
        itemMenu.itemTab = c.tab;
        open();
        press({kit::KEY_Z});
        // Each refusal plays slot 102, shows the refusal line and leaves saleEntry at -1.
        EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{102})) << c.id;
        EXPECT_EQ(itemMenu.itemMenuState, ITEM_MENU_REFUSAL);
        EXPECT_EQ(std::string(itemMenu.refusalLine), c.line);
        EXPECT_EQ(itemMenu.saleEntry, -1);
        kitrec::log().texts.clear();
        idle(1);
        // The line is centred in 64 byte columns of 5 pixels and rounded down, negative room
        // included. A 40-byte line gives room 24 and x = 60; a 67-byte line gives room -3, then
        // (-4) / 2 = -2 and x = -10.
        const int room = 64 - static_cast<int>(c.line.size());
        const int x = (room >= 0 ? room / 2 : (room - 1) / 2) * 5;  // rounded down
        EXPECT_TRUE(drewText(x, 110, c.line)) << c.id;
        // Cancel from the refusal returns to the list with slot 7 and never opens the shop.
        EXPECT_EQ(press({kit::KEY_X}), (std::vector<int>{7}));
        EXPECT_EQ(itemMenu.itemMenuState, ITEM_MENU_LIST);
        EXPECT_EQ(sceneFlag(SLOT_SHOP), 0);
        sceneFlag(SLOT_ITEMS) = 0;
    }
}

TEST_F(ItemMenuTest, SaleHandsTheEntryToTheShop) {
    const int helmet = firstOfKind(ITEM_HEAD);
    give(ITEM_HERB);
    // The herb takes inventory position 0, so the three helmets are at positions 1 to 3.
    give(helmet, 3);
    itemMenu.itemForSale = 1;
    itemMenu.itemTab = 3;
    open();
    kitrec::log().texts.clear();
    idle(1);
    char price[16];
    // In sale mode, the count column at x 126 shows the sell price right-aligned in five digits.
    std::snprintf(price, sizeof price, "%5dG", item(helmet).sellPrice);
    EXPECT_TRUE(drewText(126, 26, price)) << "the sell price in place of a count";
    press({kit::KEY_Z});
    press({kit::KEY_DOWN});
    press({kit::KEY_DOWN});
    // Confirm on view row 2 plays nothing here. It clears the items flag and raises the shop flag
    // without a fade-out.
    EXPECT_TRUE(press({kit::KEY_Z}).empty());
    EXPECT_EQ(itemMenu.saleEntry, 3) << "the inventory position, not the view index";
    EXPECT_EQ(itemMenu.itemRow, 0);
    EXPECT_EQ(itemMenu.itemForSale, 0);
    EXPECT_EQ(itemMenu.itemMenuState, ITEM_MENU_ENTER);
    EXPECT_EQ(sceneFlag(SLOT_ITEMS), 0);
    EXPECT_EQ(sceneFlag(SLOT_SHOP), 1);
    EXPECT_EQ(fade.fadeOutActive, 0);
    EXPECT_EQ(party.inventory[3].itemId, helmet) << "the shop removes it";
}

TEST_F(ItemMenuTest, CancelInTheTabRowReturnsToTheOpener) {
    struct Case {
        int opener;  // 0 camp, 1 battle, 2 shop
        int32_t nextScene, fadeOut, battle, shop;
    };
    // nextScene is preset to -7, so only the camp case is expected to change it, and only that
    // case starts a fade-out.
    const Case cases[] = {{0, SCENE_CAMP, 1, 0, 0}, {1, -7, 0, 1, 0}, {2, -7, 0, 0, 1}};
    for (const Case& c : cases) {
        resetItemMenu();
        fade = FadeState{};
        sceneFlag(SLOT_BATTLE) = 0;
        sceneFlag(SLOT_SHOP) = 0;
        scenes.nextScene = -7;
        // Battle and shop openers are chosen by their flags; with neither set, the menu counts as
        // opened from camp.
        itemMenu.itemFromBattle = c.opener == 1;
        itemMenu.itemForSale = c.opener == 2;
        itemMenu.itemTab = 2;
        open();
        EXPECT_EQ(press({kit::KEY_X}), (std::vector<int>{7})) << c.opener;
        EXPECT_EQ(sceneFlag(SLOT_ITEMS), 0);
        EXPECT_EQ(itemMenu.itemMenuState, ITEM_MENU_ENTER);
        EXPECT_EQ(scenes.nextScene, c.nextScene) << c.opener;
        EXPECT_EQ(fade.fadeOutActive, c.fadeOut) << c.opener;
        EXPECT_EQ(sceneFlag(SLOT_BATTLE), c.battle) << c.opener;
        EXPECT_EQ(sceneFlag(SLOT_SHOP), c.shop) << c.opener;
        EXPECT_EQ(itemMenu.itemFromBattle, 0);
        EXPECT_EQ(itemMenu.itemForSale, 0);
        EXPECT_EQ(itemMenu.itemTab, 2) << "the tab is kept";
    }
}

TEST_F(ItemMenuTest, FromTheBattleOneUseReturnsAtOnce) {
    give(ITEM_HERB, 3);
    itemMenu.itemFromBattle = 1;
    startUse();
    // Confirm ends the message. From the battle, one herb is spent and control goes straight back
    // to the battle scene, with the list cursor reset to 0.
    press({kit::KEY_Z});
    EXPECT_EQ(party.inventory[0].count, 2);
    EXPECT_EQ(sceneFlag(SLOT_ITEMS), 0);
    EXPECT_EQ(sceneFlag(SLOT_BATTLE), 1);
    EXPECT_EQ(itemMenu.itemFromBattle, 0);
    EXPECT_EQ(itemMenu.itemMenuState, ITEM_MENU_ENTER);
    EXPECT_EQ(itemMenu.itemPage + itemMenu.itemColumn + itemMenu.itemRow, 0);
}

TEST_F(ItemMenuTest, ListDrawsNamesCountsAndTheSecondColumn) {
    give(ITEM_HERB, 3);
    const int helmet = firstOfKind(ITEM_HEAD);
    itemMenu.itemTab = 3;
    // With twelve helmets, entry 11 lands in column 1, row 1 of page 0.
    give(helmet, 12);
    open();
    kitrec::log().texts.clear();
    idle(1);
    // Column 1 starts at x 176 and rows are 15 pixels apart from y 26. Entry 12 would sit at row
    // 2, and it does not exist.
    EXPECT_TRUE(drewText(176, 26 + 15, item(helmet).name)) << "entry 11: column 1, row 1";
    EXPECT_FALSE(drewText(176, 26 + 30, item(helmet).name));
    // After a reset, the list shows tab 0: the herb's name is drawn at (12, 26) and its count of 3
    // at x 126.
    resetItemMenu();
    open();
    kitrec::log().texts.clear();
    idle(1);
    EXPECT_TRUE(drewText(12, 26, item(ITEM_HERB).name));
    EXPECT_TRUE(drewText(126, 26, "  3個"));
}

}  // namespace
