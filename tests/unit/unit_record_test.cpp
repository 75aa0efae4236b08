// SPDX-License-Identifier: GPL-3.0-or-later
#include <nlohmann/json.hpp>

#include <cstring>

#include "app/state_dump.h"
#include "data/inventory.h"
#include "data/roster_ops.h"
#include "data/techniques_traits.h"
#include "data/unit_record.h"
#include "data/weapons.h"
#include "platform/common_text.h"
#include "test_support.h"

namespace {

class UnitRecordTest : public GameTest {};

// The cases mark the bands as 137 and up, 126–136, 113–125, 103–112, 88–102, 76–87, 63–75, 51–62,
// and 50 or below. Each edge is tested on both sides, and 200 and -40 show there is no clamp at
// either end.
TEST_F(UnitRecordTest, ConditionBands) {
    const std::pair<int, const char*> cases[] = {
        {200, "トランス"}, {150, "トランス"}, {137, "トランス"}, {136, "絶好調"}, {126, "絶好調"},
        {125, "好調"},     {113, "好調"},     {112, "良好"},     {103, "良好"},   {102, "普通"},
        {101, "普通"},     {100, "普通"},     {88, "普通"},      {87, "やや不調"}, {76, "やや不調"},
        {75, "不調"},      {63, "不調"},      {62, "風邪"},      {51, "風邪"},    {50, "即倒寸前"},
        {0, "即倒寸前"},   {-40, "即倒寸前"},
    };
    for (auto [value, label] : cases)
        EXPECT_STREQ(conditionLabelInfo(conditionLabel(value)).text, label) << value;
    // The top band's colour has no blue; the bottom band's has full red.
    EXPECT_EQ(conditionLabelInfo(conditionLabel(137)).blue, 0);
    EXPECT_EQ(conditionLabelInfo(conditionLabel(50)).red, 255);
}

// Technique t and t + 37 share word t % 37: the low three digits hold t and the thousands hold t +
// 37. So 1001 raised for technique 40 becomes 2001 (level 1 for 3, level 2 for 40), and raising 3
// then gives 2002.
TEST_F(UnitRecordTest, PackedSkillWords) {
    UnitRecord r{};
    r.skillWordA[3] = 1001;
    raiseTechLevel(r, 40);
    EXPECT_EQ(r.skillWordA[3], 2001);
    EXPECT_EQ(techLevel(r, 3), 1);
    EXPECT_EQ(techLevel(r, 40), 2);
    raiseTechLevel(r, 3);
    EXPECT_EQ(r.skillWordA[3], 2002);

    // skillWordB splits the same way for caps: 16009 gives technique 36 a cap of 9 and technique
    // 73 a cap of 16.
    r.skillWordB[36] = 16009;
    EXPECT_EQ(techCap(r, 36), 9);
    EXPECT_EQ(techCap(r, 73), 16);
    // Indices below 0 or past 73 read 0 for both level and cap.
    for (int t : {-1, 74, 1000}) {
        EXPECT_EQ(techLevel(r, t), 0);
        EXPECT_EQ(techCap(r, t), 0);
    }

    // Trait digits of word 5: traits 5, 42, 79 and 116.
    r.skillWordA[5] = 7;
    // Trait t sets digit 10^(6 + t / 37) of word t % 37. Traits 5, 42, 79 and 116 land on the
    // millions, ten-millions, hundred-millions and billions digits, so learning 42 twice gives
    // 1,121,000,007 with the technique 7 untouched. Trait 148 would need a fifth digit and reads
    // 0.
    learnTrait(r, 5);
    learnTrait(r, 42);
    learnTrait(r, 42);
    learnTrait(r, 79);
    learnTrait(r, 116);
    EXPECT_EQ(r.skillWordA[5], 1121000007);
    const std::pair<int, int> digits[] = {{5, 1}, {42, 2}, {79, 1}, {116, 1}, {6, 0}, {148, 0}, {-1, 0}};
    for (auto [t, d] : digits) EXPECT_EQ(traitDigit(r, t), d) << t;
    EXPECT_TRUE(hasTrait(r, 42));
    EXPECT_FALSE(hasTrait(r, 6));
    EXPECT_EQ(techLevel(r, 5), 7) << "trait digits leave the technique levels alone";
}

// Twelve learns of trait 0 stop at 9 and leave trait 37, the next digit of word 0, at 0. Trait 111
// sits on the billions digit of the 32-bit word and stops at 2, since 3,000,000,000 would pass
// 2,147,483,647.
TEST_F(UnitRecordTest, FullTraitDigitsNeverCarryIntoTheirNeighbours) {
    UnitRecord r{};
    for (int i = 0; i < 12; ++i) learnTrait(r, 0);
    for (int i = 0; i < 12; ++i) learnTrait(r, 111);
    EXPECT_EQ(traitDigit(r, 0), 9);
    EXPECT_EQ(traitDigit(r, 37), 0);
    EXPECT_EQ(traitDigit(r, 111), 2);
    EXPECT_GT(r.skillWordA[0], 0) << "the word stays positive";
}

TEST_F(UnitRecordTest, EffectiveValuesAndExp) {
    UnitRecord r{};
    r.baseStats[STAT_AGI] = 10;
    r.bonus[STAT_AGI] = -3;
    r.hpMaxBase = 50;
    r.bonus[STAT_HP] = 20;
    r.spMaxBase = 8;
    r.bonus[STAT_SP] = 2;
    // An effective stat is base plus bonus, 10 − 3 = 7. Stat index 11 reads 0, max hp is 50 + 20
    // and max sp is 8 + 2.
    EXPECT_EQ(effectiveStat(r, STAT_AGI), 7);
    EXPECT_EQ(effectiveStat(r, 11), 0);
    EXPECT_EQ(maxHp(r), 70);
    EXPECT_EQ(maxSp(r), 10);
    // Row 1's curve begins 29, 128, 273, 471 and rises to level 181.
    const int32_t start[] = {29, 128, 273, 471};
    for (int l = 2; l <= 5; ++l) EXPECT_EQ(expThreshold(1, l), start[l - 2]);
    // Row 1 of expTable starts with 1 and 104, and 104 is also template 1's expCurve.
    EXPECT_EQ(expTable[1][0], 1);
    EXPECT_EQ(expTable[1][1], 104);
    EXPECT_EQ(unitTemplates[1].expCurve, 104);
    // Thresholds must rise strictly from level 2 through MAX_LEVEL + 1. Level 1, level 182 and row
    // -1 all read 0.
    for (int l = 3; l <= MAX_LEVEL + 1; ++l) EXPECT_GT(expThreshold(1, l), expThreshold(1, l - 1));
    EXPECT_EQ(expThreshold(1, 1), 0);
    EXPECT_EQ(expThreshold(1, 182), 0);
    EXPECT_EQ(expThreshold(-1, 5), 0);
}

// Row 0 and NODATA rows need only matching ids. Every other row must start at condition 100 with
// full hp, inactive and with nothing equipped. Ids from 96 up are monsters and must carry a
// weapon; the rest must have level 2's threshold as expNext.
TEST_F(UnitRecordTest, TemplateRowsFollowTheTableRules) {
    EXPECT_STREQ(unitTemplates[0].name, "NODATA");
    EXPECT_EQ(unitTemplates[0].id, 0);
    EXPECT_STREQ(unitTemplates[11].name, "フォア");
    EXPECT_STREQ(unitTemplates[11].title, "Ｎｅｅｔ");
    EXPECT_EQ(unitTemplates[11].reserved2032, 3);
    EXPECT_STREQ(unitTemplates[80].title, "魔法剣士");
    for (int id = 1; id < UNIT_TEMPLATE_COUNT; ++id) {
        const UnitRecord& u = unitTemplates[id];
        EXPECT_EQ(u.id, id);
        if (std::strcmp(u.name, "NODATA") == 0) continue;
        EXPECT_EQ(u.condition, 100) << id;
        EXPECT_EQ(u.isMonster, id >= 96 ? 1 : 0) << id;
        EXPECT_EQ(u.hp, u.hpMaxBase) << id;
        EXPECT_EQ(u.animTick, -1) << id;
        EXPECT_EQ(u.reserved2080, 1) << id;
        EXPECT_EQ(u.active, 0) << id;
        for (int32_t e : u.equip) EXPECT_EQ(e, -1) << id;
        if (u.isMonster) {
            EXPECT_NE(u.weaponId, -1) << id;
        } else {
            EXPECT_EQ(u.expNext, expThreshold(id, 2)) << id;
        }
    }
    const UnitRecord& spider = unitTemplates[101];
    EXPECT_EQ(spider.level, 1);
    EXPECT_EQ(spider.race, 2);
    EXPECT_EQ(spider.baseStats[STAT_STR], 2);
    EXPECT_EQ(spider.baseStats[STAT_HIT], 70);
    EXPECT_EQ(spider.hpMaxBase, 5);
    EXPECT_EQ(spider.exp, 2);
    EXPECT_EQ(spider.weaponId, 205);
    const UnitRecord& demon = unitTemplates[256];
    EXPECT_EQ(demon.affinity[ELEM_LIGHT], -100);
    EXPECT_EQ(demon.affinity[ELEM_DARK], 100);
    EXPECT_EQ(demon.cellWidth, 96);
}

TEST_F(UnitRecordTest, TechniquesAndTraits) {
    EXPECT_STREQ(technique(0).name, "強打");
    EXPECT_STREQ(technique(0).conditionText, "【発動条件】物理攻撃開始時");
    EXPECT_STREQ(technique(0).effectText, "【効　　果】与えるダメージが上昇する");
    EXPECT_EQ(technique(0).costBase, 15);
    const struct {
        int level, cap, cost;
    } costs[] = {{0, 9, 105}, {8, 9, 225}, {0, 1, 225}};
    // Technique 0 has base 15. Level 0 of cap 9 costs 105, while level 8 of 9 and level 0 of 1,
    // each one short of its cap, both cost 225.
    for (auto k : costs) EXPECT_EQ(techniqueCost(0, k.level, k.cap), k.cost) << k.level << "/" << k.cap;
    const int buildUp[] = {5, 8, 9, 4, 6, 9};
    for (int t = 12; t <= 17; ++t) EXPECT_EQ(technique(t).buildUpCount, buildUp[t - 12]);
    // Only traits 0 to 36 have a tree, and TRAIT_COUNT itself reads false.
    for (int t = 0; t < TRAITS_IN_USE; ++t) EXPECT_EQ(traitHasTree(t), t <= 36) << t;
    EXPECT_FALSE(traitHasTree(TRAIT_COUNT));
    EXPECT_STREQ(trait(43).name, "ＮＯＤＡＴＡ");
    // Trees: root cost 1, two children of cost 2, one leaf under each.
    for (int e = 0; e < 7; ++e) {
        // Each element e owns traits 5e to 5e + 4. Root 5e costs 1, its children are 5e + 1 and 5e
        // + 2, and the leaves are 5e + 3 under 5e + 1 and 5e + 4 under 5e + 2.
        const TraitRecord& root = trait(5 * e);
        EXPECT_EQ(root.cost, 1);
        EXPECT_EQ(root.element, e);
        EXPECT_EQ(root.children[0], 5 * e + 1);
        EXPECT_EQ(root.children[1], 5 * e + 2);
        EXPECT_EQ(trait(5 * e + 1).children[0], 5 * e + 3);
        EXPECT_EQ(trait(5 * e + 2).children[0], 5 * e + 4);
    }
}

TEST_F(UnitRecordTest, WeaponRows) {
    EXPECT_STREQ(weapon(0).name, "バスタードソード");
    EXPECT_EQ(weapon(1).developGold, 1250);
    EXPECT_EQ(weapon(1).developItem, 513);
    EXPECT_EQ(weapon(6).attackMeans, MEANS_MAGIC);
    EXPECT_EQ(weapon(6).proficiencyMax, 7);
    // Weapon 87 branches into 88 and 89, which must differ in attack means.
    EXPECT_EQ(weapon(87).developsTo[0], 88);
    EXPECT_EQ(weapon(87).developsTo[1], 89);
    EXPECT_NE(weapon(88).attackMeans, weapon(89).attackMeans);
    EXPECT_EQ(weapon(208).attackMeans, MEANS_MAGIC);
    EXPECT_EQ(weapon(208).element, ELEM_WATER);
    EXPECT_STREQ(weapon(200 - 1).name, "ＮＯＤＡＴＡ");
    for (int t : weapon(72).developsTo) EXPECT_EQ(t, -1) << "a leaf has no targets";
}

// The starting roster is one member: template 11 with weapon 87 and seven equip slots. Two
// addItem(11) calls stack into one inventory entry of count 2. The name is compared after
// conversion from CP932 to UTF-8, the form the JSON dump holds.
TEST_F(UnitRecordTest, StateDumpShowsThePartyAfterStartUp) {
    setupStartingRoster();
    party.gold = 120;
    addItem(11);
    addItem(11);
    const nlohmann::json j = nlohmann::json::parse(stateDumpJson(0));
    ASSERT_EQ(j["roster"].size(), 1u);
    EXPECT_EQ(j["roster"][0]["id"], 11);
    EXPECT_EQ(j["roster"][0]["name"], textenc::cp932ToUtf8("フォア"));
    EXPECT_EQ(j["roster"][0]["weaponId"], 87);
    EXPECT_EQ(j["roster"][0]["equip"].size(), 7u);
    ASSERT_EQ(j["inventory"].size(), 1u);
    EXPECT_EQ(j["inventory"][0]["count"], 2);
    EXPECT_EQ(j["gold"], 120);
    EXPECT_EQ(j["skillPoints"], 0);
}

}  // namespace
