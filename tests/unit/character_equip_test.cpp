// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>

#include "character_fixture.h"
#include "data/techniques_traits.h"
#include "data/weapons.h"

namespace {

int32_t findItemWhere(const std::function<bool(const ItemRecord&)>& pred) {
    // Ids are scanned from 1 upward, so the lowest matching id wins and id 0 is never tried.
    // Records whose name begins with a null byte are skipped as empty. The result is -1 when
    // nothing matches, which each caller checks with ASSERT_NE.
    for (int id = 1; id < ITEM_COUNT; ++id)
        if (item(id).name[0] != '\0' && pred(item(id))) return id;
    return -1;
}

// An item counts as plain when it raises no technique, guards no state and has at least one
// nonzero stat bonus. Wearing it only moves stats, so no technique refusal or raise notice can
// interfere with the bonus checks.
bool plain(const ItemRecord& it) {
    for (int32_t v : it.skillLevel)
        if (v != 0) return false;
    for (int32_t v : it.stateGuard)
        if (v != 0) return false;
    // The first nonzero stat bonus decides the result. An item whose bonuses are all zero falls
    // through to false, even if it is otherwise empty.
    for (int32_t v : it.statBonus)
        if (v != 0) return true;
    return false;
}

// The first technique an item raises, -1 for none.
int raisedTechnique(const ItemRecord& it) {
    // Only the first TRAINABLE_TECHNIQUES entries are scanned. A negative entry does not count as
    // raising a technique.
    for (int t = 0; t < TRAINABLE_TECHNIQUES; ++t)
        if (it.skillLevel[t] > 0) return t;
    return -1;
}

void setTechLevel(UnitRecord& r, int t, int level) {
    // The difference is added instead of the level being stored, so anything else kept in the same
    // word is preserved. For example, if techLevel reads 3 and 7 is wanted, the word grows by 4.
    r.skillWordA[t] += level - techLevel(r, t);
}

class EquipTest : public CharacterTest {
   protected:
    // Opens the equipment tab on `row` (1 head .. 7) and enters the item list.
    void toItems(int row) {
        // Confirming on the tab enters row selection. Row 0 is weapon development (DevelopTest
        // reaches it with no DOWN press), so item rows are counted from 1 by the DOWN presses.
        open(CHAR_TAB_EQUIPMENT);
        press({kit::KEY_Z});
        for (int i = 0; i < row; ++i) press({kit::KEY_DOWN});
        press({kit::KEY_Z});
        ASSERT_EQ(character.charState, CHAR_EQUIP_ITEM);
    }
    // Equip slots and inventory owners hold this inventory position, not the item id, so tests
    // must compare against it.
    int positionOf(int id) { return findItem(id); }
};

TEST_F(EquipTest, RemoveOnAnEmptySlotDoesNothing) {
    toItems(1);
    // The list opens on index -1, the remove entry above the first item.
    EXPECT_EQ(character.equipIndex, -1);
    // With no item in the slot, removing plays no sound, changes no state and leaves no notice.
    EXPECT_TRUE(press({kit::KEY_Z}).empty());
    EXPECT_EQ(character.charState, CHAR_EQUIP_ITEM);
    EXPECT_STREQ(character.equipNotice, "");
}

TEST_F(EquipTest, WearingAndRemovingMoveTheBonusesWithTheSlotSound) {
    struct Case {
        int row;
        int kind;
        int sound;
    };
    for (Case c :
         {Case{1, ITEM_HEAD, 131}, Case{3, ITEM_FEET, 131}, Case{5, ITEM_ACCESSORY, 132}}) {
        // SetUp is called again so each case starts from a fresh roster and inventory.
        SetUp();
        const int32_t id =
            findItemWhere([&](const ItemRecord& it) { return it.kind == c.kind && plain(it); });
        ASSERT_NE(id, -1) << c.kind;
        addItem(id);
        // The record is copied before wearing, so the bonuses can be compared after both wearing
        // and removing.
        const UnitRecord before = party.roster[0];
        toItems(c.row);
        // DOWN moves from the remove entry to the first listed item.
        EXPECT_EQ(press({kit::KEY_DOWN}), (std::vector<int>{9}));
        EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{c.sound}));
        const UnitRecord& r = party.roster[0];
        const int pos = positionOf(id);
        for (int k = 0; k < GROWTH_COUNT; ++k)
            EXPECT_EQ(r.bonus[k], before.bonus[k] + item(id).statBonus[k]) << k;
        // Row n maps to equip slot n-1.
        EXPECT_EQ(r.equip[c.row - 1], pos);
        EXPECT_EQ(party.inventory[pos].owner, 0);
        EXPECT_EQ(party.kindView[0].owner, 0);  // the view was rebuilt
        EXPECT_EQ(character.charState, CHAR_EQUIP_ITEM);

        // UP returns to the remove entry, and confirming there empties the slot with the same slot
        // sound.
        press({kit::KEY_UP});
        EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{c.sound}));
        // Removing gives back exactly the pre-wear bonuses, and both the slot and the owner go
        // back to -1.
        for (int k = 0; k < GROWTH_COUNT; ++k) EXPECT_EQ(r.bonus[k], before.bonus[k]) << k;
        EXPECT_EQ(r.equip[c.row - 1], -1);
        EXPECT_EQ(party.inventory[pos].owner, -1);
    }
}

TEST_F(EquipTest, AnItemWornByAnotherMemberIsRefused) {
    const int32_t id =
        findItemWhere([](const ItemRecord& it) { return it.kind == ITEM_HEAD && plain(it); });
    ASSERT_NE(id, -1);
    addItem(id);
    member(1, "BB");
    // Member row 1 wears the item directly, without the menu, so the inventory entry's owner is 1
    // before member 0 tries it.
    applyItemBonuses(party.roster[1], 1, findItem(id), 0);
    const UnitRecord before = party.roster[0];
    toItems(1);
    press({kit::KEY_DOWN});
    EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{102}));
    EXPECT_EQ(character.charState, CHAR_EQUIP_NOTICE);
    // The refusal notice names the member already wearing the item.
    EXPECT_STREQ(character.equipNotice, "既にBBが装備中です");
    // The whole record of member 0 must be byte-identical after the refusal.
    EXPECT_EQ(std::memcmp(&before, &party.roster[0], sizeof(UnitRecord)), 0);
    EXPECT_EQ(party.inventory[findItem(id)].owner, 1);
    // X dismisses the notice and returns to the item list.
    EXPECT_EQ(press({kit::KEY_X}), (std::vector<int>{7}));
    EXPECT_EQ(character.charState, CHAR_EQUIP_ITEM);
}

TEST_F(EquipTest, TechniqueBonusesUpToTheLimit) {
    // An accessory raising a technique by less than 9 leaves room for both a refused and an
    // accepted starting level.
    const int32_t id = findItemWhere([](const ItemRecord& it) {
        const int t = raisedTechnique(it);
        return it.kind == ITEM_ACCESSORY && t != -1 && it.skillLevel[t] < 9;
    });
    ASSERT_NE(id, -1);
    const int t = raisedTechnique(item(id));
    const int bonus = item(id).skillLevel[t];
    struct Case {
        int level;
        bool refused;
    };
    // For example, with a bonus of 2 the cases start at 7 and 6. A sum of 9 is refused, while 6 +
    // 2 = 8 is accepted and ends at 8.
    for (Case c : {Case{9 - bonus, true}, Case{8 - bonus, false}}) {
        SetUp();
        addItem(id);
        setTechLevel(party.roster[0], t, c.level);
        // Row 4 is the accessory slot checked as equip[3].
        toItems(4);
        press({kit::KEY_DOWN});
        const auto sounds = press({kit::KEY_Z});
        // Both outcomes end in the notice state: one with the refusal, the other with the raise
        // message.
        EXPECT_EQ(character.charState, CHAR_EQUIP_NOTICE);
        std::string refusal = std::string("既に") + technique(t).name + "の技術ＬＶは最大値です";
        if (c.refused) {
            EXPECT_EQ(sounds, (std::vector<int>{102}));
            EXPECT_EQ(std::string(character.equipNotice), refusal);
            EXPECT_EQ(techLevel(party.roster[0], t), c.level);
            EXPECT_EQ(party.roster[0].equip[3], -1);
        } else {
            EXPECT_EQ(sounds, (std::vector<int>{132}));
            EXPECT_EQ(techLevel(party.roster[0], t), c.level + bonus);
            // The notice names the last raised technique.
            int last = t;
            // last starts at the first raised technique and moves to every later one that is
            // raised.
            for (int k = 0; k < TRAINABLE_TECHNIQUES; ++k)
                if (item(id).skillLevel[k] > 0) last = k;
            EXPECT_EQ(std::string(character.equipNotice),
                      std::string(technique(last).name) + "のＬＶが上がりました");
        }
    }
}

TEST_F(EquipTest, RefusalChecksEveryRaisedTechnique) {
    // equipRefusal is called directly, without the menu, and any item raising a technique will do.
    const int32_t id =
        findItemWhere([](const ItemRecord& it) { return raisedTechnique(it) != -1; });
    ASSERT_NE(id, -1);
    UnitRecord& r = party.roster[0];
    // The buffer starts empty so the test can see that an accepted check leaves it untouched.
    char notice[EQUIP_NOTICE_BYTES] = "";
    for (int t = 0; t < TRAINABLE_TECHNIQUES; ++t) setTechLevel(r, t, 0);
    EXPECT_FALSE(equipRefusal(r, id, notice, sizeof(notice)));
    EXPECT_STREQ(notice, "");
    // At level 8, every raised technique with a bonus of at least 1 reaches 9, so the item must be
    // refused.
    for (int t = 0; t < TRAINABLE_TECHNIQUES; ++t) setTechLevel(r, t, 8);
    EXPECT_TRUE(equipRefusal(r, id, notice, sizeof(notice)));
}

TEST_F(EquipTest, ResistanceNoticeNamesTheLastAilment) {
    const int32_t id = findItemWhere([](const ItemRecord& it) {
        // Items that raise a technique are excluded, so only the resistance notice can appear.
        if (it.kind != ITEM_ACCESSORY || raisedTechnique(it) != -1) return false;
        for (int32_t v : it.stateGuard)
            if (v > 0) return true;
        return false;
    });
    ASSERT_NE(id, -1);
    int last = -1;
    // last ends at the highest resistance index the item raises, because the notice names that
    // one.
    for (int a = 0; a < RESIST_COUNT; ++a)
        if (item(id).stateGuard[a] > 0) last = a;
    addItem(id);
    toItems(7);
    press({kit::KEY_DOWN});
    press({kit::KEY_Z});
    EXPECT_EQ(character.charState, CHAR_EQUIP_NOTICE);
    EXPECT_EQ(std::string(character.equipNotice),
              std::string(ailmentLabel(last)) + "耐性が上がりました");
}

TEST_F(EquipTest, PreviewShowsTheChangeAgainstTheWornItem) {
    const int32_t id =
        findItemWhere([](const ItemRecord& it) { return it.kind == ITEM_BODY && plain(it); });
    ASSERT_NE(id, -1);
    addItem(id);
    toItems(2);
    press({kit::KEY_DOWN});
    int k = 0;
    while (item(id).statBonus[k] == 0) ++k;
    char change[16];
    // For example, a bonus of 5 gives "+(  5)" and -3 gives "+( -3)".
    std::snprintf(change, sizeof(change), "+(%3d)", item(id).statBonus[k]);
    // Per the fixture's 0xRRGGBB form, a positive change is drawn as 0x00FFFF and a negative one
    // as 0xFF0000.
    const int64_t colour = item(id).statBonus[k] > 0 ? 0x00FFFF : 0xFF0000;
    EXPECT_EQ(colourOf(change), colour);
    press({kit::KEY_Z});  // worn: the same item now changes nothing
    EXPECT_FALSE(contains(frameTexts(), change));
}

// Weapon development.

struct DevPick {
    // -1 in both fields means no development was found.
    int32_t from = -1, target = -1;
};

// A weapon whose first target needs an item whose kind is (or is not) important.
DevPick pickDevelopment(bool importantItem) {
    // Only the first target of each weapon is considered. Out-of-range targets and targets needing
    // no item (-1) are skipped.
    for (int n = 1; n < WEAPON_COUNT; ++n) {
        const int32_t t = weapon(n).developsTo[0];
        if (t < 0 || t >= WEAPON_COUNT) continue;
        const int32_t need = weapon(t).developItem;
        if (need == -1) continue;
        // The first weapon whose required item's important-kind test equals the flag is returned.
        if ((item(need).kind == ITEM_IMPORTANT) == importantItem) return {n, t};
    }
    return {};
}

class DevelopTest : public CharacterTest {
   protected:
    void arm(int32_t weaponId, int32_t proficiency) {
        UnitRecord& r = party.roster[0];
        // The old weapon's bonus must be removed while weaponId still names it. Changing the id
        // first would subtract the new weapon's bonus instead.
        removeWeaponBonus(r);
        r.weaponId = weaponId;
        r.proficiency = proficiency;
        applyWeaponBonus(r);
    }
    void toDevelopment() {
        open(CHAR_TAB_EQUIPMENT);
        press({kit::KEY_Z});
        press({kit::KEY_Z});
        ASSERT_EQ(character.charState, CHAR_DEVELOP);
        idle(60);  // fade out and in
        ASSERT_EQ(character.devSubstate, DEV_CHOOSING);
    }
};

TEST_F(DevelopTest, DevelopmentRefusalsChangeNothing) {
    const DevPick p = pickDevelopment(false);
    ASSERT_NE(p.from, -1);
    const WeaponRecord& t = weapon(p.target);
    const int32_t max = weapon(p.from).proficiencyMax;
    struct Case {
        int32_t proficiency, gold;
        bool withItem;
        std::string message;
    };
    // Each case breaks exactly one requirement: proficiency one below the maximum, one gold short,
    // or the item missing.
    const Case cases[] = {
        {max - 1, t.developGold, true, "熟練度が最大では無いため改造できません"},
        {max, t.developGold - 1, true, "必要Goldが不足しています"},
        {max, t.developGold, false, std::string(item(t.developItem).name) + "を所持していません"},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.withItem) addItem(t.developItem);
        party.gold = c.gold;
        arm(p.from, c.proficiency);
        const UnitRecord before = party.roster[0];
        toDevelopment();
        // Index 0 is the proficiency row, so DOWN selects the first development target.
        press({kit::KEY_DOWN});
        EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{102})) << c.message;
        EXPECT_EQ(character.devSubstate, DEV_MESSAGE);
        EXPECT_EQ(std::string(character.devMessage), c.message);
        // A refusal shows the message without asking the yes/no question.
        EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 0);
        EXPECT_EQ(party.gold, c.gold);
        EXPECT_EQ(std::memcmp(&before, &party.roster[0], sizeof(UnitRecord)), 0);
        // Confirm dismisses the message and returns to choosing.
        EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{7}));
        EXPECT_EQ(character.devSubstate, DEV_CHOOSING);
    }
}

TEST_F(DevelopTest, DevelopingSpendsGoldAndTheItemUnlessImportant) {
    for (bool important : {false, true}) {
        SetUp();
        const DevPick p = pickDevelopment(important);
        if (p.from == -1) continue;  // the data has no such development
        const WeaponRecord& t = weapon(p.target);
        addItem(t.developItem);
        // Gold equals the cost exactly, so a success leaves 0.
        party.gold = t.developGold;
        arm(p.from, weapon(p.from).proficiencyMax);
        const UnitRecord before = party.roster[0];
        toDevelopment();
        press({kit::KEY_DOWN});
        // Confirming plays nothing and asks the question, which the test answers next.
        EXPECT_EQ(press({kit::KEY_Z}), std::vector<int>{});
        answer(297, true);
        idle(1);
        // One frame after the answer, sound 167 plays. After 179 more frames the weapon is still
        // the old one, and on the 181st frame sound 168 plays and the swap happens.
        EXPECT_EQ(played(), (std::vector<int>{167}));
        idle(179);
        EXPECT_EQ(party.roster[0].weaponId, p.from);  // no key shortens the wait
        // The log is cleared so played() reports only the next frame.
        kitrec::log().sounds.clear();
        idle(1);
        EXPECT_EQ(played(), (std::vector<int>{168}));
        const UnitRecord& r = party.roster[0];
        EXPECT_EQ(r.weaponId, p.target);
        EXPECT_EQ(r.proficiency, 0);
        EXPECT_EQ(party.gold, 0);
        // An important item is kept after developing, and any other required item is used up.
        EXPECT_EQ(hasItem(t.developItem), important ? 1 : 0) << important;
        EXPECT_EQ(character.devSubstate, DEV_MESSAGE);
        EXPECT_EQ(character.devOnProficiency, 1);
        // The old weapon's bonus is gone and the new one's is in: the same as arming the
        // member with the new weapon at proficiency 0 from the start.
        UnitRecord expected = before;
        removeWeaponBonus(expected);
        expected.weaponId = p.target;
        expected.proficiency = 0;
        applyWeaponBonus(expected);
        for (int k = 0; k < GROWTH_COUNT; ++k) EXPECT_EQ(r.bonus[k], expected.bonus[k]) << k;
    }
}

TEST_F(DevelopTest, AnsweringNoKeepsEverything) {
    const DevPick p = pickDevelopment(false);
    ASSERT_NE(p.from, -1);
    addItem(weapon(p.target).developItem);
    // Five gold more than the cost shows that a refusal by answer takes no gold at all.
    party.gold = weapon(p.target).developGold + 5;
    arm(p.from, weapon(p.from).proficiencyMax);
    toDevelopment();
    press({kit::KEY_DOWN});
    press({kit::KEY_Z});
    answer(297, false);
    idle(1);
    // Answering no plays sound 7 one frame later, and 200 more frames change nothing.
    EXPECT_EQ(played(), (std::vector<int>{7}));
    idle(200);
    EXPECT_EQ(party.roster[0].weaponId, p.from);
    EXPECT_EQ(party.gold, weapon(p.target).developGold + 5);
    EXPECT_EQ(character.devSubstate, DEV_CHOOSING);
}

TEST_F(DevelopTest, SecretBooksRaiseProficiencyUpToTheMaximum) {
    const DevPick p = pickDevelopment(false);
    ASSERT_NE(p.from, -1);
    const int32_t max = weapon(p.from).proficiencyMax;
    addItem(ITEM_SECRET_BOOK);
    addItem(ITEM_SECRET_BOOK);
    // One level below the maximum with two books: the first book reaches the maximum and the
    // second is then refused.
    arm(p.from, max - 1);
    toDevelopment();
    // With no DOWN press, the cursor is on the proficiency row, which asks question 299.
    EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{0}));
    answer(299, true);
    kitrec::log().sounds.clear();
    idle(1);
    EXPECT_EQ(played(), (std::vector<int>{109}));
    EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{29}));  // confirm shortens the wait
    EXPECT_EQ(party.roster[0].proficiency, max);
    EXPECT_EQ(countItem(ITEM_SECRET_BOOK), 1);
    EXPECT_EQ(std::string(character.devMessage), "武器の熟練度が 1 上昇しました");
    // This dismisses the raise message before the second attempt.
    press({kit::KEY_Z});
    // At the maximum the book is kept.
    EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{102}));
    EXPECT_EQ(std::string(character.devMessage), "既に武器の熟練度は最大値です");
    EXPECT_EQ(countItem(ITEM_SECRET_BOOK), 1);
    EXPECT_EQ(party.roster[0].proficiency, max);
}

TEST_F(DevelopTest, WithoutABookTheProficiencyRowOnlyNamesTheWeapon) {
    const DevPick p = pickDevelopment(false);
    ASSERT_NE(p.from, -1);
    arm(p.from, 0);
    toDevelopment();
    // With no book, confirming on the proficiency row only refuses with a message and leaves
    // proficiency at 0.
    EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{102}));
    EXPECT_EQ(std::string(character.devMessage), "現在装備している武器です");
    EXPECT_EQ(party.roster[0].proficiency, 0);
}

TEST_F(DevelopTest, CancelLeavesThroughAFadeToTheMemberList) {
    const DevPick p = pickDevelopment(false);
    ASSERT_NE(p.from, -1);
    arm(p.from, 0);
    toDevelopment();
    EXPECT_EQ(press({kit::KEY_X}), (std::vector<int>{7}));
    // Cancel passes through a leave state, and 60 frames later the member list is shown with the
    // character scene still open.
    EXPECT_EQ(character.charState, CHAR_DEVELOP_LEAVE);
    idle(60);
    EXPECT_EQ(character.charState, CHAR_BROWSE);
    EXPECT_EQ(sceneFlag(SLOT_CHARACTER), 1);
}

}  // namespace
