// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <vector>

#include "data/encounters.h"
#include "data/inventory.h"
#include "test_support.h"

namespace {

class EncounterTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (EncounterTier& t : tiers) {
            for (int32_t& id : t.ids) id = -1;
            t.unused38 = 0;
        }
        // Tier levels of 1, 10 and 20 are the thresholds that TierByLeaderLevel checks against.
        tiers[0].tierLevel = 1;
        tiers[1].tierLevel = 10;
        tiers[2].tierLevel = 20;
        clearSlots();
    }
    // Puts every slot back to the first unit template with steps of 9, so a test can tell which
    // slots a roll wrote, because the slots a roll places come back with steps 0.
    void clearSlots() {
        for (int i = 0; i < BATTLE_SLOTS; ++i) {
            units[i] = unitTemplates[0];
            steps[i] = 9;
        }
    }
    BattleSlotsRef slots() { return BattleSlotsRef{units, steps}; }
    EncounterTier tiers[ENCOUNTER_TIERS];
    UnitRecord units[BATTLE_SLOTS];
    int32_t steps[BATTLE_SLOTS];
};

TEST_F(EncounterTest, TierByLeaderLevel) {
    // Each pair is a leader level and the tier expected for it: a tier is chosen once the level
    // reaches its tierLevel, so 19 gives tier 1 and 20 gives tier 2.
    const std::pair<int, int> cases[] = {{1, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {25, 2}};
    for (auto [level, tier] : cases) EXPECT_EQ(chooseEncounterTier(tiers, level), tier) << level;
    // No tier passes: the tier of the previous battle stays.
    tiers[0].tierLevel = 50;
    tiers[1].tierLevel = 60;
    tiers[2].tierLevel = 70;
    encounter.currentTier = 1;
    EXPECT_EQ(chooseEncounterTier(tiers, 3), 1);
}

TEST_F(EncounterTest, SlotFiveAlwaysAndTheOthersAtTheirChances) {
    tiers[0].ids[17] = 101;
    tiers[0].ids[30] = 107;
    // A fixed seed makes the 20000 rolls repeat exactly, so the percentage tolerances below give
    // the same result on every run.
    std::srand(20240601);
    const int battles = 20000;
    int filled[BATTLE_SLOTS] = {};
    int allEight = 0;
    for (int b = 0; b < battles; ++b) {
        clearSlots();
        // Only entries 17 and 30 of tier 0 hold ids, so every placed enemy must carry one of those
        // two.
        const int placed = rollEncounter(tiers, 0, slots());
        ASSERT_GE(placed, 1);
        ASSERT_EQ(units[5].active, 1);
        int count = 0;
        for (int s = FIRST_ENEMY_SLOT; s < BATTLE_SLOTS; ++s) {
            if (!units[s].active) continue;
            ++count;
            ++filled[s];
            ASSERT_TRUE(units[s].id == 101 || units[s].id == 107);
            ASSERT_EQ(steps[s], 0);
        }
        ASSERT_EQ(count, placed);
        ASSERT_EQ(units[12].active, 0) << "slot 12 is for fixed battles";
        allEight += count == 8;
    }
    // Slot and expected fill percentage, with a tolerance of 0.8 points, so slot 4 must land
    // between 11.2 and 12.8 percent; slot 5 is checked on its own because every battle fills it.
    const std::pair<int, int> chances[] = {{4, 12}, {6, 8}, {7, 7}, {8, 6}, {9, 5}, {10, 5}, {11, 4}};
    for (auto [slot, percent] : chances) {
        const double seen = 100.0 * filled[slot] / battles;
        EXPECT_NEAR(seen, percent, 0.8) << "slot " << slot;
    }
    EXPECT_EQ(filled[5], battles);
    // Eight enemies need all seven optional slots to fill in the same roll, and the product of
    // their chances is tiny.
    EXPECT_LT(allEight, 3) << "possible but rare";
}

TEST_F(EncounterTest, OneIdGivesCopiesAndAnEmptyTierGivesNoBattle) {
    tiers[1].ids[37] = 152;
    std::srand(5);
    // With a single id in tier 1, every active enemy slot must hold a copy of it.
    for (int b = 0; b < 200; ++b) {
        clearSlots();
        rollEncounter(tiers, 1, slots());
        for (int s = FIRST_ENEMY_SLOT; s < BATTLE_SLOTS; ++s) {
            if (units[s].active) {
                ASSERT_EQ(units[s].id, 152);
            }
        }
    }
    clearSlots();
    // Tier 2 has only -1 entries, so no enemy is placed and every slot stays inactive.
    EXPECT_EQ(rollEncounter(tiers, 2, slots()), 0);
    for (int s = 0; s < BATTLE_SLOTS; ++s) EXPECT_EQ(units[s].active, 0);
    EXPECT_EQ(rollEncounter(tiers, 3, slots()), 0);
}

TEST_F(EncounterTest, FixedEnemies) {
    int32_t fixed[FIXED_ENEMY_COUNT];
    for (int32_t& id : fixed) id = -1;
    fixed[8] = 256;
    // Only entry 8 of the fixed list is set; it lands in slot 12, which rolled battles never use,
    // and slots 0 to 11 stay inactive.
    EXPECT_EQ(loadFixedEnemies(fixed, slots()), 1);
    for (int s = 0; s < 12; ++s) EXPECT_EQ(units[s].active, 0) << s;
    EXPECT_EQ(units[12].id, 256);
    EXPECT_EQ(units[12].active, 1);
    EXPECT_EQ(units[12].hp, 1550);
}

TEST_F(EncounterTest, DefeatCountersPerRace) {
    // Six calls, including race 2 twice and race -1, leave counter 2 at 2 and a total of 4, so not
    // every call adds to the total.
    for (int race : {0, 2, 2, 5, 6, -1}) countDefeat(race);
    EXPECT_EQ(party.defeatCounters[2], 2);
    EXPECT_EQ(totalDefeats(), 4);
}

}  // namespace
