// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "character_fixture.h"
#include "data/weapons.h"

namespace {

TEST(AffinityGrade, LettersAndColoursAtTheBandEdges) {
    struct Case {
        int32_t value;
        const char* letter;
        kit::Color colour;
    };
    const Case cases[] = {
        {250, "S", 0x00FFFF}, {100, "S", 0x00FFFF}, {99, "A", 0xFFFF00},  {71, "A", 0xFFFF00},
        {70, "B", 0xFFFFFF},  {42, "B", 0xFFFFFF},  {41, "C", 0xFFFFFF},  {13, "C", 0xFFFFFF},
        {12, "D", 0xFFFFFF},  {-16, "D", 0xFFFFFF}, {-17, "E", 0xFF00FF}, {-45, "E", 0xFF00FF},
        {-46, "F", 0xFF0080}, {-74, "F", 0xFF0080}, {-75, "G", 0xFF0000}, {-400, "G", 0xFF0000},
    };
    for (const Case& c : cases) {
        const AffinityGrade g = affinityGrade(c.value);
        EXPECT_STREQ(g.letter, c.letter) << c.value;
        // For example, red 255, green 255 and blue 0 give 0xFFFF00.
        EXPECT_EQ(kit::Color((g.red << 16) | (g.green << 8) | g.blue), c.colour) << c.value;
    }
}

int32_t weaponWithMeans(int32_t means) {
    // The first named weapon with the means is returned, scanning from 1, or -1 if there is none.
    for (int n = 1; n < WEAPON_COUNT; ++n)
        if (weapon(n).attackMeans == means && weapon(n).name[0] != '\0') return n;
    return -1;
}

TEST_F(CharacterTest, AttackPowerFollowsTheWeaponsMeans) {
    UnitRecord& r = member(0, "A");
    r.baseStats[STAT_STR] = 30;
    r.bonus[STAT_STR] = 5;
    r.baseStats[STAT_MAG] = 50;
    r.bonus[STAT_MAG] = 7;
    struct Case {
        int32_t weaponId;
        int32_t power;
    };
    const int32_t physical = weaponWithMeans(MEANS_PHYSICAL);
    const int32_t magic = weaponWithMeans(MEANS_MAGIC);
    ASSERT_NE(physical, -1);
    ASSERT_NE(magic, -1);
    for (Case c : {Case{physical, effectiveStat(r, STAT_STR)},
                   Case{magic, effectiveStat(r, STAT_MAG)}, Case{-1, 0}}) {
        r.weaponId = c.weaponId;
        EXPECT_EQ(attackPower(r), c.power) << c.weaponId;
    }
    // The two stats must differ, or the first two cases could not show which stat was used.
    EXPECT_NE(effectiveStat(r, STAT_STR), effectiveStat(r, STAT_MAG));
}

TEST_F(CharacterTest, MagicWeaponAndNoWeaponOnTheStatusTab) {
    UnitRecord& r = member(0, "A");
    r.weaponId = weaponWithMeans(MEANS_MAGIC);
    open();
    auto texts = frameTexts();
    EXPECT_TRUE(contains(texts, "攻撃手段 魔法"));
    char power[32];
    // Power is drawn with %5d, so the weaponless value is four spaces and a 0.
    std::snprintf(power, sizeof(power), "攻撃力　 %5d", effectiveStat(r, STAT_MAG));
    EXPECT_TRUE(contains(texts, power));
    r.weaponId = -1;
    texts = frameTexts();
    EXPECT_TRUE(contains(texts, "攻撃力　     0"));
    // With no weapon, neither attack-means label is drawn.
    EXPECT_FALSE(contains(texts, "攻撃手段 物理"));
    EXPECT_FALSE(contains(texts, "攻撃手段 魔法"));
}

TEST_F(CharacterTest, FormerMembersAreGreyAndCanBeBrowsed) {
    member(1, "BB");
    member(2, "CC", 0);
    open();
    EXPECT_EQ(colourOf("BB"), 0xFFFFFF);
    // A member with active 0 is drawn in grey.
    EXPECT_EQ(colourOf("CC"), 0x9B9B9B);
    EXPECT_EQ(press({kit::KEY_DOWN}), (std::vector<int>{9}));
    // The cursor still reaches the inactive member.
    EXPECT_EQ(press({kit::KEY_DOWN}), (std::vector<int>{9}));
    EXPECT_EQ(character.selectedMember, 2);
    // Moving past the last row is silent and does not wrap.
    EXPECT_TRUE(press({kit::KEY_DOWN}).empty());
    EXPECT_EQ(character.selectedMember, 2);
}

TEST_F(CharacterTest, OneMemberMovesNowhereSilently) {
    open();
    EXPECT_TRUE(press({kit::KEY_DOWN}).empty());
    EXPECT_TRUE(press({kit::KEY_UP}).empty());
    EXPECT_EQ(character.selectedMember, 0);
}

TEST_F(CharacterTest, TheThirteenthMemberScrollsTheListByOne) {
    for (int row = 1; row < 14; ++row) member(row, "M");
    open();
    // Fourteen members with twelve visible rows. Index 12 scrolls by one.
    for (int i = 0; i < 11; ++i) press({kit::KEY_DOWN});
    EXPECT_EQ(character.memberScroll, 0);
    press({kit::KEY_DOWN});
    EXPECT_EQ(character.selectedMember, 12);
    EXPECT_EQ(character.memberScroll, 1);
    for (int i = 0; i < 11; ++i) press({kit::KEY_UP});
    // Moving up keeps the scroll until the cursor leaves the visible window at index 0.
    EXPECT_EQ(character.memberScroll, 1);
    press({kit::KEY_UP});
    EXPECT_EQ(character.selectedMember, 0);
    EXPECT_EQ(character.memberScroll, 0);
}

TEST_F(CharacterTest, TabsMoveWithoutWrapAndConfirmEntersTheirStates) {
    open();
    // LEFT on tab 0 is silent.
    EXPECT_TRUE(press({kit::KEY_LEFT}).empty());
    EXPECT_EQ(camp.charTab, 0);
    struct Case {
        int32_t tab;
        int32_t state;
    };
    const Case cases[] = {
        {0, CHAR_BROWSE}, {1, CHAR_TECHNIQUE}, {2, CHAR_TRAIT_BROWSE}, {3, CHAR_EQUIP_ROW}};
    for (const Case& c : cases) {
        if (c.tab > 0) {
            EXPECT_EQ(press({kit::KEY_RIGHT}), (std::vector<int>{18}));
        }
        EXPECT_EQ(camp.charTab, c.tab);
        const auto sounds = press({kit::KEY_Z});
        EXPECT_EQ(character.charState, c.state) << c.tab;
        // Confirm on tab 0 stays in browsing with no sound, while the other tabs play sound 0 and
        // enter their states.
        EXPECT_EQ(sounds, c.tab == 0 ? std::vector<int>{} : std::vector<int>{0}) << c.tab;
        // The state is reset by hand so the next case starts from browsing.
        character.charState = CHAR_BROWSE;
    }
    // RIGHT on the last tab is silent.
    EXPECT_TRUE(press({kit::KEY_RIGHT}).empty());
    EXPECT_EQ(camp.charTab, 3);
}

TEST_F(CharacterTest, EntryKeepsOnlyTheEquipmentTabAndCancelLeavesToTheCamp) {
    struct Case {
        int32_t asked, opened;
    };
    // Asking for tab 3 or 0 keeps it, while tab 2 opens as 0. The selected member is reset to 0 in
    // every case.
    for (Case c : {Case{3, 3}, Case{0, 0}, Case{2, 0}}) {
        resetCharacter();
        character.selectedMember = 5;
        open(c.asked);
        EXPECT_EQ(camp.charTab, c.opened);
        EXPECT_EQ(character.selectedMember, 0);
        EXPECT_EQ(press({kit::KEY_X}), (std::vector<int>{7}));
        EXPECT_EQ(sceneFlag(SLOT_CHARACTER), 0);
        // Cancel plays 7, closes the scene, sets the next scene to the camp and resets the tab.
        EXPECT_EQ(scenes.nextScene, SCENE_CAMP);
        EXPECT_EQ(camp.charTab, 0);
        EXPECT_EQ(character.charState, CHAR_ENTER);
        idle(30);
        sceneFlag(SLOT_CAMP) = 0;  // the fade entered the camp; the next case starts alone
    }
}

class LevelUpTest : public CharacterTest {
   protected:
    void startView() {
        member(1, "BB");
        UnitRecord& r = party.roster[1];
        // The level-up result for row 1 is stored, and the view state is set directly instead of
        // being reached through menus.
        character.levelUpGain = levelUp(r);
        character.charState = CHAR_LEVEL_UP;
        character.selectedMember = 1;
        camp.charTab = CHAR_TAB_EQUIPMENT;
        sceneFlag(SLOT_CHARACTER) = 1;
        holdKeys({});
        dispatchFrame();
    }
    bool closed() { return sceneFlag(SLOT_CHARACTER) == 0; }
};

TEST_F(LevelUpTest, ConfirmClosesOnlyAfterTheFirstHundredTwentyFrames) {
    startView();
    // Starting the view switches from the equipment tab to the status tab.
    EXPECT_EQ(camp.charTab, CHAR_TAB_STATUS);
    holdKeys({kit::KEY_Z});  // held: confirm fires again after every cooldown
    // Counting the frame from startView, a held confirm cannot close the view within 119 frames.
    for (int f = 0; f < 118 && !closed(); ++f) dispatchFrame();
    EXPECT_FALSE(closed());
    idle(20);
    holdKeys({kit::KEY_Z});
    // After 20 idle frames, a fresh press closes it, goes to the battle result and resets the
    // timer and state.
    dispatchFrame();
    EXPECT_TRUE(closed());
    EXPECT_EQ(scenes.nextScene, SCENE_BATTLE_RESULT);
    EXPECT_EQ(character.levelUpTimer, 0);
    EXPECT_EQ(character.charState, CHAR_ENTER);
}

TEST_F(LevelUpTest, ClosesByItselfAfterAThousandFrames) {
    startView();
    idle(999);
    // The view is still open after 1000 frames, including the one from startView, and closes on
    // the next frame.
    EXPECT_FALSE(closed());
    idle(1);
    EXPECT_TRUE(closed());
}

TEST_F(LevelUpTest, ShowsTheIncrementsInCyclingColoursWithoutTheList) {
    startView();
    const UnitRecord& r = party.roster[1];
    const int32_t* gain = character.levelUpGain.increment;
    char hp[48], str[32], lv[32];
    // For example, hp 40, maximum 55 and a gain of 3 give "HP    40/   55 ( 3UP)".
    std::snprintf(hp, sizeof(hp), "HP %5d/%5d (%2dUP)", r.hp, maxHp(r), gain[STAT_HP]);
    std::snprintf(str, sizeof(str), "%4d (%2dUP)", effectiveStat(r, STAT_STR), gain[STAT_STR]);
    std::snprintf(lv, sizeof(lv), "LVUP  %3d", r.level);
    const auto texts = frameTexts();
    EXPECT_TRUE(contains(texts, hp));
    EXPECT_TRUE(contains(texts, str));
    EXPECT_TRUE(contains(texts, lv));
    // The level-up view draws no member list.
    EXPECT_FALSE(contains(texts, party.roster[0].name));  // no member list
    std::vector<int64_t> colours;
    for (int f = 0; f < 3; ++f) colours.push_back(colourOf(lv));
    // Over three frames the level line cycles through three colours. Sorting checks the set of
    // colours, not their order.
    std::sort(colours.begin(), colours.end());
    EXPECT_EQ(colours, (std::vector<int64_t>{0xFF00FF, 0xFFFF00, 0xFFFFFF}));
}

}  // namespace
