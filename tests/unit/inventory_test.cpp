// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/inventory.h"
#include "data/items.h"
#include "test_support.h"

namespace {

// Item ids of the table used here: a stacking potion, a helmet and a body armour.
constexpr int POTION = 11;
// Used only in cases where the herb's own id need not be known.
constexpr int HERB = ITEM_HERB;
constexpr int HELMET = 51;
constexpr int ARMOUR = 76;

class InventoryTest : public GameTest {
protected:
    // Puts the entry at `position` on roster row `row` in equipment slot `slot`.
    static void wear(int position, int row, int slot) {
        // Both sides of the link are set, the entry's owner and slot and the roster row's equip
        // index, because expectConsistent requires that the two agree.
        party.inventory[position].owner = row;
        party.inventory[position].slot = slot;
        party.roster[row].equip[slot] = position;
    }
    // Counts from the front up to the first entry whose itemId is -1. This equals the number of
    // used entries only while the table has no gaps, which expectConsistent checks.
    static int usedEntries() {
        int n = 0;
        while (n < INVENTORY_CAPACITY && party.inventory[n].itemId != -1) ++n;
        return n;
    }
    // Every invariant the operations keep.
    static void expectConsistent() {
        // Every entry, used or empty, must hold its own position in selfIndex. Every entry past
        // the first empty one must be empty. A worn entry must be pointed back at by its wearer's
        // equip slot.
        const int n = usedEntries();
        for (int i = 0; i < INVENTORY_CAPACITY; ++i) {
            const InventoryEntry& e = party.inventory[i];
            EXPECT_EQ(e.selfIndex, i);
            if (i >= n) {
                EXPECT_EQ(e.itemId, -1) << "gap before position " << i;
                continue;
            }
            if (e.owner != -1) {
                EXPECT_EQ(party.roster[e.owner].equip[e.slot], i) << "entry " << i;
            }
        }
    }
};

TEST_F(InventoryTest, TableShapeFacts) {
    EXPECT_EQ(item(HERB).kind, ITEM_CONSUMABLE);
    EXPECT_EQ(item(POTION).kind, ITEM_CONSUMABLE);
    EXPECT_EQ(item(HELMET).kind, ITEM_HEAD);
    EXPECT_EQ(item(ARMOUR).kind, ITEM_BODY);
    EXPECT_STREQ(item(0).name, "ＮＯＤＡＴＡ");
    EXPECT_EQ(item(ITEM_WARP_BOOK).noMenuUse, 1);
    EXPECT_EQ(item(-5).id, 0);  // out of range reads the empty row
}

TEST_F(InventoryTest, StacksStopAt99AndTheTableAt500) {
    for (int i = 0; i < STACK_LIMIT; ++i) ASSERT_EQ(addItem(POTION), 1);
    EXPECT_EQ(addItem(POTION), 0) << "the 100th potion is refused though entries are free";
    EXPECT_EQ(countItem(POTION), 99);
    EXPECT_EQ(usedEntries(), 1);

    // Helmets do not stack, so each call takes a new entry: 499 of them fill positions 1 to 499,
    // and the table is full.
    for (int i = 1; i < INVENTORY_CAPACITY; ++i) ASSERT_EQ(addItem(HELMET), 1) << i;
    EXPECT_EQ(addItem(HELMET), 0) << "the 501st entry";
    EXPECT_EQ(addItem(HERB), 0) << "a new consumable needs a free entry";
    EXPECT_EQ(countItem(HELMET), INVENTORY_CAPACITY - 1);
}

TEST_F(InventoryTest, AddRefusesIdsThatAreNoItem) {
    // Negative ids, id 0, id 9, ITEM_COUNT and an id far past the table are all refused, and the
    // table stays empty.
    for (int id : {-1, 0, 9, int{ITEM_COUNT}, 100000}) EXPECT_EQ(addItem(id), 0) << id;
    EXPECT_EQ(usedEntries(), 0);
}

TEST_F(InventoryTest, CountItem) {
    // The three helmets take positions 0 to 2 and the 42 potions share one entry at position 3,
    // which is why findItem(POTION) gives 3.
    for (int i = 0; i < 3; ++i) addItem(HELMET);
    for (int i = 0; i < 42; ++i) addItem(POTION);
    const std::pair<int, int> cases[] = {{HELMET, 3}, {POTION, 42}, {ARMOUR, 0}, {-1, 0}};
    for (auto [id, count] : cases) EXPECT_EQ(countItem(id), count) << id;
    EXPECT_EQ(hasItem(ARMOUR), 0);
    EXPECT_EQ(hasItem(POTION), 1);
    EXPECT_EQ(findItem(POTION), 3);
    EXPECT_EQ(findItem(ARMOUR), -1);
}

TEST_F(InventoryTest, RemovingTheLastOfAStackMovesLaterEntriesAndKeepsWornOnesWorn) {
    addItem(POTION);  // 0
    addItem(HELMET);  // 1
    addItem(ARMOUR);  // 2, worn by row 3 in the body slot
    addItem(HERB);    // 3
    addItem(HERB);
    wear(2, 3, 1);
    // The herb entry holds a count of 2, so removing one lowers the count and keeps the entry.
    EXPECT_EQ(removeOneAt(3), 1) << "two herbs: one goes";
    EXPECT_EQ(countItem(HERB), 1);
    // Removing the only potion empties position 0, and each later entry moves down one. The armour
    // goes from 2 to 1 and takes roster row 3's equip[1] with it.
    EXPECT_EQ(removeOneAt(0), 1);
    EXPECT_EQ(party.inventory[0].itemId, HELMET);
    EXPECT_EQ(party.inventory[1].itemId, ARMOUR);
    EXPECT_EQ(party.inventory[2].itemId, HERB);
    EXPECT_EQ(party.inventory[3].itemId, -1);
    EXPECT_EQ(party.roster[3].equip[1], 1);
    expectConsistent();
}

TEST_F(InventoryTest, RemoveRefusals) {
    addItem(ARMOUR);
    wear(0, 0, 1);
    // -1 and INVENTORY_CAPACITY are out of range, 0 is worn and 1 is empty, so none of these calls
    // changes the table.
    for (int position : {-1, 0, 1, int{INVENTORY_CAPACITY}}) EXPECT_EQ(removeOneAt(position), 0) << position;
    EXPECT_EQ(party.inventory[0].itemId, ARMOUR);
}

TEST_F(InventoryTest, SortPutsThePotionFirstAndTheArmoursWearerFollows) {
    addItem(ARMOUR);
    addItem(POTION);
    wear(0, 2, 1);
    // The sort orders by item id, so potion 11 comes before armour 76, and the armour's wearer is
    // re-pointed from 0 to 1.
    sortInventory(INVENTORY_CAPACITY);
    EXPECT_EQ(party.inventory[0].itemId, POTION);
    EXPECT_EQ(party.inventory[1].itemId, ARMOUR);
    EXPECT_EQ(party.roster[2].equip[1], 1);
    expectConsistent();
}

TEST_F(InventoryTest, SortAndCompactKeepEveryWearerPointingAtItsEntry) {
    const int ids[] = {ARMOUR, 150, HELMET, 80, 133, 148, 56, 90, 51, 135, 149, 77};
    // A fixed seed gives each round the same random items on every run.
    std::srand(7);
    for (int round = 0; round < 20; ++round) {
        resetPartyState();
        for (int i = 0; i < 40; ++i) addItem(ids[std::rand() % 12]);
        int worn = 0;
        // Clearing every equip slot of rows 0 to 3 leaves the wear() calls below as the only
        // wearers.
        for (int row = 0; row < 4; ++row)
            for (int slot = 0; slot < EQUIP_SLOTS; ++slot) party.roster[row].equip[slot] = -1;
        // Every fifth position is worn, up to eight. The row is worn % 4 and the slot is worn / 4;
        // for example, the sixth (worn 5, position 25) goes to row 1, slot 1.
        for (int p = 0; p < 40 && worn < 8; p += 5, ++worn) wear(p, worn % 4, worn / 4);
        sortInventory(INVENTORY_CAPACITY);
        // After the sort, item ids must not decrease along the first 40 positions.
        for (int i = 1; i < 40; ++i) ASSERT_LE(party.inventory[i - 1].itemId, party.inventory[i].itemId);
        expectConsistent();
        // Remove unworn entries from the front until none is left there.
        for (int p = 0; p < usedEntries();)
            if (party.inventory[p].owner == -1)
                removeOneAt(p);
            else
                ++p;
        // Only worn entries survive, so their number equals worn. The loop leaves p in place after
        // each removal because the next entry has moved down into p.
        EXPECT_EQ(usedEntries(), worn);
        expectConsistent();
    }
}

TEST_F(InventoryTest, KindViewHoldsOneKindWithItsInventoryPositions) {
    addItem(HELMET);
    addItem(POTION);
    addItem(POTION);
    addItem(ARMOUR);
    addItem(52);
    wear(0, 1, 0);
    // The head-gear view keeps only the helmet and id 52. The two potions share position 1 and the
    // armour is at 2, so reserved holds inventory positions 0 and 3.
    buildKindView(ITEM_HEAD);
    EXPECT_EQ(party.kindView[0].itemId, HELMET);
    EXPECT_EQ(party.kindView[0].owner, 1);
    // owner carries the wearer's row, yet slot reads -1 in the view even though the helmet is worn
    // in slot 0.
    EXPECT_EQ(party.kindView[0].slot, -1);
    EXPECT_EQ(party.kindView[0].reserved, 0);
    EXPECT_EQ(party.kindView[1].itemId, 52);
    EXPECT_EQ(party.kindView[1].reserved, 3);
    // Unused view entries read itemId -1 and count -1, while selfIndex still gives their position.
    EXPECT_EQ(party.kindView[2].itemId, -1);
    EXPECT_EQ(party.kindView[2].count, -1);
    EXPECT_EQ(party.kindView[2].selfIndex, 2);
    // In the consumable view, the two potions appear as one entry of count 2 at inventory position
    // 1.
    buildKindView(ITEM_CONSUMABLE);
    EXPECT_EQ(party.kindView[0].count, 2);
    EXPECT_EQ(party.kindView[0].reserved, 1);
    EXPECT_EQ(party.kindView[1].itemId, -1);
}

// Runs the item until it stops; returns the frames it took.
int useUntilDone(UnitRecord& c, const ItemRecord& it) {
    // Counters are seeded as the current value times the gauge width over the base maximum, or 0
    // when that maximum is 0. For example, 50 of 100 HP gives half of HP_GAUGE_WIDTH.
    int32_t counters[ROSTER_SIZE][2] = {};
    counters[0][0] = c.hpMaxBase > 0 ? c.hp * HP_GAUGE_WIDTH / c.hpMaxBase : 0;
    counters[0][1] = c.spMaxBase > 0 ? c.sp * SP_GAUGE_WIDTH / c.spMaxBase : 0;
    const int hp0 = c.hp, sp0 = c.sp;
    int frames = 0;
    // The loop runs while useConsumableFrame reports more work. The 1000-frame cap ends it if the
    // use never stops, and the caller's frame bound then fails.
    while (useConsumableFrame(c, it, hp0, sp0, HP_GAUGE_WIDTH, SP_GAUGE_WIDTH, counters, 0)) {
        if (++frames > 1000) break;
    }
    return frames;
}

TEST_F(InventoryTest, ConsumableUseStopsAtTheMaximumOrTheItemsAmount) {
    struct Case {
        int hp, maxHp, sp, maxSp, hpRecovery, spRecovery, dead, resetsDeath;
        int wantHp, wantSp;
    } cases[] = {
        {95, 100, 0, 0, 30, 0, 0, 0, 100, 0},   // stops at the maximum
        {10, 100, 0, 0, 30, 0, 0, 0, 40, 0},    // stops at the start value plus 30
        {0, 100, 0, 0, 1, 0, 1, 1, 1, 0},       // 瀕死治し on a fallen member
        {0, 100, 5, 20, 50, 10, 1, 0, 0, 5},    // a fallen member gains nothing
        {500, 999, 3, 40, 10000, 100, 0, 0, 999, 40},
    };
    // Worked rows: 95 + 30 stops at 100 and 10 + 30 gives 40. In the last row, 500 + 10000 is held
    // to 999 and 3 + 100 to 40.
    for (const Case& k : cases) {
        UnitRecord c{};
        c.hp = k.hp;
        c.hpMaxBase = k.maxHp;
        c.sp = k.sp;
        c.spMaxBase = k.maxSp;
        c.ailment[AILMENT_DEATH] = k.dead;
        ItemRecord it{};
        it.kind = ITEM_CONSUMABLE;
        it.hpRecovery = k.hpRecovery;
        it.spRecovery = k.spRecovery;
        it.stateReset[AILMENT_DEATH] = k.resetsDeath;
        const int frames = useUntilDone(c, it);
        // No use may take more frames than the two gauge widths together.
        EXPECT_LE(frames, HP_GAUGE_WIDTH + SP_GAUGE_WIDTH);
        EXPECT_EQ(c.hp, k.wantHp) << k.hp << "/" << k.maxHp;
        EXPECT_EQ(c.sp, k.wantSp) << k.sp << "/" << k.maxSp;
        // Death is cleared only by an item that resets it; otherwise the flag stays as it was.
        EXPECT_EQ(c.ailment[AILMENT_DEATH], k.resetsDeath ? 0 : k.dead);
    }
}

TEST_F(InventoryTest, ConditionItemsLiftTheConditionOnceWhateverTheFrames) {
    struct Case {
        int lift, before, after;
    } cases[] = {{15, 90, 115}, {15, 130, 130}, {37, 100, 137}, {80, 100, 150}, {15, 0, 115}};
    // The expected values fit after = max(before, min(100 + lift, 150)): 90 and 0 both rise to
    // 115, 130 stays, and 100 + 80 stops at 150. hpRecovery 50 makes the use run many frames, yet
    // the lift counts once.
    for (const Case& k : cases) {
        UnitRecord c{};
        c.hp = 10;
        c.hpMaxBase = 100;
        c.condition = k.before;
        ItemRecord it{};
        it.kind = ITEM_CONSUMABLE;
        it.hpRecovery = 50;
        it.stateReset[STATE_RESET_CONDITION] = k.lift;
        useUntilDone(c, it);
        EXPECT_EQ(c.condition, k.after) << k.lift << " on " << k.before;
    }
    // Table ids 7 and 13 are expected to carry a condition lift.
    EXPECT_GT(item(7).stateReset[STATE_RESET_CONDITION], 0);
    EXPECT_GT(item(13).stateReset[STATE_RESET_CONDITION], 0);
}

TEST_F(InventoryTest, PanaceaCuresTheFirstSixStates) {
    UnitRecord c{};
    for (int a = 0; a < AILMENT_COUNT; ++a) c.ailment[a] = 1;
    useUntilDone(c, item(ITEM_PANACEA));
    // Ailments below AILMENT_DEATH are cleared, while death itself stays set.
    for (int a = 0; a < AILMENT_DEATH; ++a) EXPECT_EQ(c.ailment[a], 0) << a;
    EXPECT_EQ(c.ailment[AILMENT_DEATH], 1);
}

}  // namespace
