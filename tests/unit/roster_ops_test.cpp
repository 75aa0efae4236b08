// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <cstring>

#include "data/inventory.h"
#include "data/roster_ops.h"
#include "data/techniques_traits.h"
#include "data/weapons.h"
#include "test_support.h"

namespace {

// Tests the roster operations: compaction and row swaps that keep inventory owners in step,
// joining, rejoining and recruiting, membership flags, weapon and item bonuses, level-up growth
// draws and condition changes. The fixture helpers write straight into the shared `party` roster
// and inventory. `wear` sets both sides of the link between an inventory entry and a row's equip
// slot, and the tests check that each operation leaves both sides agreeing. Each test builds a
// state, runs one operation and then reads back rows, entries or returned values.
class RosterTest : public GameTest {
protected:
    // A member made from template `id` in roster row `row`, wearing nothing.
    static UnitRecord& member(int row, int id, int active) {
        UnitRecord& r = party.roster[row];
        // Clearing the whole record first leaves every field not set below at zero, which is what
        // an empty row looks like.
        r = UnitRecord{};
        r.id = id;
        r.level = id;  // tells the rows apart
        r.active = active;
        // -1 marks "nothing held"; a 0 here would name inventory entry 0, which is the case the
        // empty-row test guards against.
        r.weaponId = -1;
        for (int32_t& e : r.equip) e = -1;
        r.condition = CONDITION_NORMAL;
        return r;
    }
    // The entry's owner and slot, and the row's equip slot pointing back at the entry, are set
    // together so the link is consistent before any operation runs.
    static void wear(int row, int position, int slot) {
        party.inventory[position].owner = row;
        party.inventory[position].slot = slot;
        party.roster[row].equip[slot] = position;
    }
};

// Active rows 0, 2 and 4 (ids 1, 4, 11) move to rows 0..2 in order, and former rows 3 and 1 (ids
// 5, 2) land at rows 3 and 4. So entry 0, worn by old row 2, must end up owned by row 1, and entry
// 2, worn by old row 1, by row 4.
TEST_F(RosterTest, CompactionKeepsOrderAndInventoryOwnersFollow) {
    // [A, x, B, y, C]: x and y are former members, rows 5.. are empty (all zero).
    member(0, 1, 1);
    member(1, 2, 0);
    member(2, 4, 1);
    member(3, 5, 0);
    member(4, 11, 1);
    // addItem appends, so these become entries 0..4. Entry 4 is never worn.
    for (int i = 0; i < 5; ++i) addItem(51);
    addItem(11);  // entry 5, worn by nobody
    wear(2, 0, 0);
    wear(4, 1, 0);
    wear(1, 2, 0);
    wear(3, 3, 0);
    compactRoster();
    const int wantIds[] = {1, 4, 11, 5, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(party.roster[i].id, wantIds[i]) << "row " << i;
    const int wantOwner[] = {1, 2, 4, 3};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(party.inventory[p].owner, wantOwner[p]) << "entry " << p;
        EXPECT_EQ(party.roster[wantOwner[p]].equip[0], p);
    }
    // Entry 4 is unworn, and zero-filled rows 5 and up have equip slots of 0 that must not be
    // taken as a claim on entry 0.
    EXPECT_EQ(party.inventory[4].owner, -1) << "an empty row wears nothing";
    EXPECT_EQ(party.inventory[5].owner, -1);
    for (int i = 5; i < ROSTER_SIZE; ++i) EXPECT_EQ(party.roster[i].id, 0);
}

// Row 1 is never filled. Compaction moves row 2 into it, and entry 0 must stay unowned afterward,
// so removing it still succeeds.
TEST_F(RosterTest, AnEmptyRowMovedByCompactionWearsNothing) {
    // An empty row is all zero; its equipment slots must not be read as entry 0.
    member(0, 1, 1);
    member(2, 4, 1);
    addItem(51);
    compactRoster();
    EXPECT_EQ(party.roster[1].id, 4);
    EXPECT_EQ(party.inventory[0].owner, -1);
    EXPECT_EQ(removeOneAt(0), 1);
}

// After the swap each entry's owner must follow its wearer to the other row, and the wearer's
// equip slot must still point back at the entry.
TEST_F(RosterTest, SwapRowsSwapsOwners) {
    member(0, 1, 1);
    member(1, 2, 1);
    addItem(51);
    addItem(52);
    wear(0, 0, 0);
    wear(1, 1, 0);
    swapRosterRows(0, 1);
    EXPECT_EQ(party.roster[0].id, 2);
    EXPECT_EQ(party.inventory[0].owner, 1);
    EXPECT_EQ(party.inventory[1].owner, 0);
    EXPECT_EQ(party.roster[party.inventory[0].owner].equip[0], 0);
}

TEST_F(RosterTest, JoiningRejoiningRecruiting) {
    setupStartingRoster();
    EXPECT_EQ(party.roster[0].id, FIRST_MEMBER_TEMPLATE);
    EXPECT_EQ(party.roster[0].active, 1);

    // Already active: true, nothing changes.
    UnitRecord before[ROSTER_SIZE];
    // The raw bytes of the roster are copied so that "nothing changes" is checked over every
    // field.
    std::memcpy(before, party.roster, sizeof before);
    EXPECT_TRUE(rejoinMember(FIRST_MEMBER_TEMPLATE));
    EXPECT_EQ(std::memcmp(before, party.roster, sizeof before), 0);

    // A member who left comes back with his own record, not the template.
    ASSERT_TRUE(joinMember(1));
    EXPECT_EQ(party.roster[1].id, 1);
    // Level 33 marks this record so the second join can show that the old row was reused rather
    // than rebuilt from the template.
    party.roster[1].level = 33;
    setMembership(1, 0);
    EXPECT_EQ(party.roster[1].active, 0);
    EXPECT_TRUE(joinMember(1));
    EXPECT_EQ(party.roster[1].level, 33);
    // Template 2 never joined, so there is no record to bring back.
    EXPECT_FALSE(rejoinMember(2));

    // Rows that are no character cannot be recruited; id 0 never names a member.
    EXPECT_FALSE(recruitMember(0));
    EXPECT_FALSE(recruitMember(3));  // a "NODATA" row
    EXPECT_FALSE(recruitMember(UNIT_TEMPLATE_COUNT));
    EXPECT_FALSE(rejoinMember(0));
    // Changing row 0's flag must leave every other row, from row 2 on, inactive.
    setMembership(0, 1);
    for (int i = 2; i < ROSTER_SIZE; ++i) EXPECT_EQ(party.roster[i].active, 0) << i;
}

// A member who joins above level 1 (アコース at 5, ミルフィ at 3) starts with that
// level's EXP and aims at the next level, not at level 2.
TEST_F(RosterTest, AMemberJoiningAboveLevelOneAimsAtTheNextLevel) {
    // The leader starts at level 1, so his next threshold is level 2's. Members 1 and 2 join above
    // level 1, so their EXP, level base and next target all come from their own starting level.
    setupStartingRoster();
    const UnitRecord& leader = party.roster[0];
    ASSERT_EQ(leader.level, 1);
    EXPECT_EQ(leader.exp, 0);
    EXPECT_EQ(leader.expNext, expThreshold(leader.id, 2));
    for (int id : {1, 2}) {
        ASSERT_TRUE(joinMember(id));
        const UnitRecord* r = nullptr;
        for (const UnitRecord& row : party.roster)
            if (row.id == id) r = &row;
        ASSERT_NE(r, nullptr);
        ASSERT_GT(r->level, 1) << id;
        EXPECT_EQ(r->exp, expThreshold(id, r->level)) << id;
        EXPECT_EQ(r->expLevelBase, expThreshold(id, r->level)) << id;
        EXPECT_EQ(r->expNext, expThreshold(id, r->level + 1)) << id;
        EXPECT_GT(r->expNext, r->exp) << id;
    }
}

TEST_F(RosterTest, RecruitingIntoAFullRosterChangesNothing) {
    // Every row holds an id; half are former members (i % 2 == 0). Recruiting must fail instead of
    // overwriting one of them.
    for (int i = 0; i < ROSTER_SIZE; ++i) member(i, 100 + i, i % 2);
    UnitRecord before[ROSTER_SIZE];
    std::memcpy(before, party.roster, sizeof before);
    EXPECT_FALSE(recruitMember(2));
    EXPECT_EQ(std::memcmp(before, party.roster, sizeof before), 0);
}

// Row 2 was never filled. Turning everyone active must skip it, because an empty row with active
// set would count as a member.
TEST_F(RosterTest, SetAllMembershipLeavesEmptyRowsAlone) {
    member(0, 1, 1);
    member(1, 2, 0);
    setAllMembership(1);
    EXPECT_EQ(party.roster[1].active, 1);
    EXPECT_EQ(party.roster[2].active, 0);
    setAllMembership(0);
    EXPECT_EQ(party.roster[0].active, 0);
}

TEST_F(RosterTest, StartingMemberCarriesHisWeaponBonus) {
    setupStartingRoster();
    const UnitRecord& r = party.roster[0];
    ASSERT_EQ(r.weaponId, 87);
    for (int i = 0; i < WEAPON_BONUS_STATS; ++i)
        EXPECT_EQ(r.bonus[weaponBonusStat(i)], weaponStatBonus(87, 0, i)) << i;
}

TEST_F(RosterTest, WeaponBonusThroughProficiencyNine) {
    // `r` is a copy, so the bonus changes below never reach the roster row.
    UnitRecord r = member(0, 1, 1);
    r.weaponId = 0;
    applyWeaponBonus(r);
    EXPECT_EQ(r.bonus[STAT_STR], 7);
    EXPECT_EQ(r.bonus[STAT_HIT], -5);
    // Twelve raises go past the cap. Proficiency stops at 9, and STR grows from 7 to 16 while HIT
    // stays at -5.
    for (int i = 0; i < 12; ++i) raiseProficiency(r);
    EXPECT_EQ(r.proficiency, 9) << "stops at the weapon's maximum";
    EXPECT_EQ(r.bonus[STAT_STR], 16);
    EXPECT_EQ(r.bonus[STAT_HIT], -5);
    EXPECT_EQ(weaponStatBonus(0, 9, 0), 16);
    removeWeaponBonus(r);
    for (int k = 0; k < GROWTH_COUNT; ++k) EXPECT_EQ(r.bonus[k], 0) << k;
    // With no weapon, applying the bonus and raising proficiency both leave the record unchanged.
    r.weaponId = -1;
    applyWeaponBonus(r);
    raiseProficiency(r);
    EXPECT_EQ(r.proficiency, 9);
    for (int k = 0; k < GROWTH_COUNT; ++k) EXPECT_EQ(r.bonus[k], 0) << k;
}

TEST_F(RosterTest, ItemBonusesAndTheirNotices) {
    UnitRecord& r = member(0, 1, 1);
    r.hpMaxBase = 100;
    r.hp = 100;
    // These items become entries 0, 1 and 2 and are worn in slots 3, 4 and 5 below.
    addItem(169);  // 命の指輪: HP +50
    addItem(500);  // a key: 開錠 +1
    addItem(224);  // 異常無効のお守り
    // An empty notice text means nothing reportable changed. The HP item only raises the maximum,
    // from 100 to 150.
    Notice n = applyItemBonuses(r, 0, 0, 3);
    EXPECT_STREQ(n.text, "");
    EXPECT_EQ(maxHp(r), 150);
    EXPECT_EQ(r.hp, 100) << "current HP does not rise";
    EXPECT_EQ(party.inventory[0].owner, 0);
    EXPECT_EQ(r.equip[3], 0);
    n = applyItemBonuses(r, 0, 1, 4);
    EXPECT_STREQ(n.text, "開錠のＬＶが上がりました");
    EXPECT_EQ(techLevel(r, TECH_UNLOCK), 1);
    // The charm raises several resistances; the notice names only the last positive one, and
    // poison shows the full 100.
    n = applyItemBonuses(r, 0, 2, 5);
    EXPECT_STREQ(n.text, "魅了耐性が上がりました") << "the last positive entry";
    EXPECT_EQ(r.resist[AILMENT_POISON], 100);

    // At the old maximum HP falls to the new one; a damaged member keeps his HP.
    r.hp = 150;
    n = removeItemBonuses(r, 0, 3);
    EXPECT_STREQ(n.text, "");
    EXPECT_EQ(r.hp, 100);
    EXPECT_EQ(r.equip[3], -1);
    EXPECT_EQ(party.inventory[0].owner, -1);
    applyItemBonuses(r, 0, 0, 3);
    r.hp = 60;
    removeItemBonuses(r, 0, 3);
    EXPECT_EQ(r.hp, 60);
    n = removeItemBonuses(r, 1, 4);
    EXPECT_STREQ(n.text, "開錠のＬＶが下がりました");
    EXPECT_EQ(techLevel(r, TECH_UNLOCK), 0);
}

// Growth k is k+1, and chances alternate between 0 and 100. For example, k = 1 gains 2 × 2 = 4 and
// k = 0 gains 1.
TEST_F(RosterTest, LevelUpDrawsThirteenTimesAndDoublesOnlyBelowTheChance) {
    UnitRecord r = member(0, 1, 1);
    for (int k = 0; k < GROWTH_COUNT; ++k) r.growth[k] = k + 1;
    for (int k = 0; k < GROWTH_COUNT; ++k) r.growthChance[k] = (k % 2) ? 100 : 0;
    // Seeding lets the test replay the sequence: the value drawn after levelUp must equal the draw
    // that follows GROWTH_COUNT draws from the same seed.
    std::srand(1234);
    const UnitRecord before = r;
    LevelUpResult up = levelUp(r);
    const int next = std::rand();
    std::srand(1234);
    for (int i = 0; i < GROWTH_COUNT; ++i) std::rand();
    EXPECT_EQ(std::rand(), next) << "exactly thirteen draws";
    EXPECT_EQ(r.level, before.level + 1);
    for (int k = 0; k < GROWTH_COUNT; ++k) {
        const int want = (k % 2) ? 2 * (k + 1) : k + 1;
        EXPECT_EQ(up.increment[k], want) << k;
        // Growth index k maps to baseStats below STAT_COUNT, to hpMaxBase at STAT_HP, and to
        // spMaxBase otherwise.
        const int after = k < STAT_COUNT ? r.baseStats[k] : k == STAT_HP ? r.hpMaxBase : r.spMaxBase;
        const int was = k < STAT_COUNT ? before.baseStats[k] : k == STAT_HP ? before.hpMaxBase : before.spMaxBase;
        EXPECT_EQ(after - was, want) << k;
    }
    // Raising the maximum HP does not heal.
    EXPECT_EQ(r.hp, before.hp);
}

TEST_F(RosterTest, ConditionHoldsAt150) {
    struct Case {
        int value, amount, want;
    } cases[] = {{100, 1, 101}, {149, 6, 155}, {155, 1, 150}, {150, -30, 150}, {100, -30, 70}};
    for (const Case& k : cases) {
        UnitRecord r{};
        r.condition = k.value;
        addCondition(r, k.amount);
        EXPECT_EQ(r.condition, k.want) << k.value << " + " << k.amount;
    }
    UnitRecord r{};
    r.condition = 140;
    // A fall halves condition: 140 becomes 70.
    conditionOnFall(r);
    EXPECT_EQ(r.condition, 70);
    conditionOnHit(r);
    EXPECT_EQ(r.condition, 70) << "without 戒律";
    // Hits raise condition by one only for a member whose skill word holds this technique.
    r.skillWordA[TECH_DISCIPLINE - 37] = 1000;
    conditionOnHit(r);
    EXPECT_EQ(r.condition, 71);
}

TEST_F(RosterTest, ConditionAfterBattleAndRest) {
    // These are copies of rows 0..3, and conditionAfterBattle works on the copies. Row 2's copy is
    // marked as fallen below.
    UnitRecord units[PARTY_SLOTS] = {member(0, 2, 1), member(1, 11, 1), member(2, 5, 1),
                                     member(3, 31, 1)};
    units[0].skillWordA[TECH_GENTLE - 37] = 1000;  // 温和
    units[2].ailment[AILMENT_DEATH] = 1;           // fallen: neither gives nor gets
    addItem(ITEM_MALE_CHARM);
    units[1].equip[3] = 0;
    units[0].equip[3] = 0;  // not a male character: no effect
    conditionAfterBattle(units);
    EXPECT_EQ(units[0].condition, 100);
    EXPECT_EQ(units[1].condition, 102);
    EXPECT_EQ(units[2].condition, 100);
    EXPECT_EQ(units[3].condition, 101);

    member(0, 36, 1).skillWordA[TECH_FREE_SPIRIT - 37] = 1000;  // 奔放
    member(1, 1, 1).condition = 60;
    // Rest lifts a member at 60 to 100, and the member with the free-spirit skill ends at 106.
    conditionAfterRest();
    EXPECT_EQ(party.roster[0].condition, 106);
    EXPECT_EQ(party.roster[1].condition, 100);
}

}  // namespace
