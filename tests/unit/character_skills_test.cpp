// SPDX-License-Identifier: GPL-3.0-or-later
#include "character_fixture.h"
#include "data/techniques_traits.h"

namespace {

// Clears every technique level and cap and every trait of a record.
void clearSkills(UnitRecord& r) {
    for (int w = 0; w < SKILL_WORDS; ++w) {
        // Both arrays are zeroed. setTechnique keeps levels in skillWordA and caps in skillWordB.
        r.skillWordA[w] = 0;
        r.skillWordB[w] = 0;
    }
}

void setTechnique(UnitRecord& r, int t, int level, int cap) {
    // Techniques below SKILL_WORDS use a word in plain units. Later ones share the word t -
    // SKILL_WORDS in thousands, so t = SKILL_WORDS + 2 going from level 0 to 3 adds 3000 to
    // skillWordA[2]. Adding differences keeps the other technique in the same word intact.
    if (t < SKILL_WORDS) {
        r.skillWordA[t] += level - techLevel(r, t);
        r.skillWordB[t] += cap - techCap(r, t);
    } else {
        r.skillWordA[t - SKILL_WORDS] += 1000 * (level - techLevel(r, t));
        r.skillWordB[t - SKILL_WORDS] += 1000 * (cap - techCap(r, t));
    }
}

// A trainable technique with a positive cost.
int costlyTechnique() {
    // The first trainable technique with a positive costBase is returned, or -1 if there is none.
    for (int t = 0; t < TRAINABLE_TECHNIQUES; ++t)
        if (technique(t).costBase > 0) return t;
    return -1;
}

TEST_F(CharacterTest, AvailableTechniquesAreThoseWithACapOrALevel) {
    UnitRecord& r = party.roster[0];
    clearSkills(r);
    // With everything cleared there is no available technique at any index.
    EXPECT_EQ(availableTechnique(r, 0), -1);
    setTechnique(r, 3, 0, 9);
    setTechnique(r, 10, 2, 0);  // a level lifted by equipment over a zero cap
    setTechnique(r, 40, 1, 1);  // a personality entry
    const int32_t expected[] = {3, 10, 40, -1};
    // Available techniques are numbered in technique order. An index past the last one gives -1,
    // and so does a negative index.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(availableTechnique(r, k), expected[k]) << k;
    EXPECT_EQ(availableTechnique(r, -1), -1);
}

class TechniqueTest : public CharacterTest {
   protected:
    int t = -1;
    // Every SetUp call, including those inside case loops, picks the technique again and clears
    // the skills of row 0.
    void SetUp() override {
        CharacterTest::SetUp();
        t = costlyTechnique();
        ASSERT_NE(t, -1);
        clearSkills(party.roster[0]);
    }
    void toTechniques() {
        open();
        // RIGHT moves from the status tab to tab 1, and confirm enters it. One idle frame then
        // reaches the choosing substate.
        press({kit::KEY_RIGHT});
        press({kit::KEY_Z});
        ASSERT_EQ(character.charState, CHAR_TECHNIQUE);
        idle(1);
        ASSERT_EQ(character.techSubstate, TECH_CHOOSING);
    }
};

TEST_F(TechniqueTest, RaisingWithExactlyTheCostEmptiesThePool) {
    setTechnique(party.roster[0], t, 2, 9);
    // Level 2 under a cap of 9, with the pool holding exactly the cost.
    const int cost = techniqueCost(t, 2, 9);
    party.skillPoints = cost;
    toTechniques();
    // Confirm asks question 298.
    EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{0}));
    answer(298, true);
    idle(1);
    EXPECT_EQ(party.skillPoints, cost);  // the first frame after the answer only counts
    kitrec::log().sounds.clear();
    idle(1);
    // On the second frame after the answer, sound 28 plays and the cost is taken.
    EXPECT_EQ(played(), (std::vector<int>{28}));
    EXPECT_EQ(party.skillPoints, 0);
    EXPECT_EQ(techLevel(party.roster[0], t), 3);
    EXPECT_EQ(character.techSubstate, TECH_MESSAGE);
    EXPECT_EQ(std::string(character.techMessage),
              std::string(technique(t).name) + "のＬＶが 1 上昇しました");
    // Thirty more frames leave the level and the points as they were.
    idle(30);
    EXPECT_EQ(party.skillPoints, 0);  // taken once
    EXPECT_EQ(techLevel(party.roster[0], t), 3);
    // X dismisses the message and returns to choosing.
    EXPECT_EQ(press({kit::KEY_X}), (std::vector<int>{0}));
    EXPECT_EQ(character.techSubstate, TECH_CHOOSING);
}

TEST_F(TechniqueTest, RefusalsAndNoSpendNothing) {
    struct Case {
        int level, cap, points;
        const char* message;  // nullptr: asked, then answered no
    };
    // Level equal to the cap is refused as the maximum even below 9 (1 of 1). One point short is
    // refused. Exact points answered no changes nothing.
    const Case cases[] = {
        {9, 9, 999999, "既に技術のＬＶは最大値です"},
        {1, 1, 999999, "既に技術のＬＶは最大値です"},
        {2, 9, techniqueCost(t, 2, 9) - 1, "技術習得に必要なSkill Pointが不足しています"},
        {2, 9, techniqueCost(t, 2, 9), nullptr},
    };
    for (const Case& c : cases) {
        SetUp();
        setTechnique(party.roster[0], t, c.level, c.cap);
        party.skillPoints = c.points;
        toTechniques();
        const auto sounds = press({kit::KEY_Z});
        if (c.message) {
            EXPECT_EQ(sounds, (std::vector<int>{102}));
            EXPECT_EQ(std::string(character.techMessage), c.message);
            EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 0);
        } else {
            answer(298, false);
            kitrec::log().sounds.clear();
            idle(1);
            EXPECT_EQ(played(), (std::vector<int>{7}));
            EXPECT_EQ(character.techSubstate, TECH_CHOOSING);
        }
        // Every case ends with points and level unchanged.
        idle(5);
        EXPECT_EQ(party.skillPoints, c.points);
        EXPECT_EQ(techLevel(party.roster[0], t), c.level);
    }
}

TEST_F(TechniqueTest, NextCostOnlyBelowTheCap) {
    setTechnique(party.roster[0], t, 9, 9);
    // t is at its cap, so it gets no NEXT, while t + 1 is below its cap and gets one.
    setTechnique(party.roster[0], t + 1, 0, 9);
    toTechniques();
    const auto texts = frameTexts();
    char next[16];
    // For example, a cost of 120 gives "NEXT   120".
    std::snprintf(next, sizeof(next), "NEXT%6d", techniqueCost(t + 1, 0, 9));
    int nexts = 0;
    for (const auto& s : texts)
        if (s.rfind("NEXT", 0) == 0) ++nexts;
    EXPECT_EQ(nexts, 2);  // one row, drawn with its shadow
    EXPECT_TRUE(contains(texts, next));
}

TEST_F(TechniqueTest, ListScrollsPastTwelveRows) {
    // Fourteen entries with twelve visible rows force a scroll.
    for (int k = 0; k < 14; ++k) setTechnique(party.roster[0], k, 0, 9);
    toTechniques();
    for (int i = 0; i < 11; ++i) press({kit::KEY_DOWN});
    // Eleven DOWN presses reach index 11 without scrolling.
    EXPECT_EQ(character.techScroll, 0);
    // Index 12 is the first row that scrolls the list by one.
    EXPECT_EQ(press({kit::KEY_DOWN}), (std::vector<int>{9}));
    EXPECT_EQ(character.techIndex, 12);
    EXPECT_EQ(character.techScroll, 1);
    press({kit::KEY_DOWN});
    // At the last index, DOWN is silent and does not wrap.
    EXPECT_TRUE(press({kit::KEY_DOWN}).empty());
    EXPECT_EQ(character.techIndex, 13);
    EXPECT_EQ(press({kit::KEY_X}), (std::vector<int>{7}));
    EXPECT_EQ(character.charState, CHAR_BROWSE);
    // Leaving resets both the cursor and the scroll.
    EXPECT_EQ(character.techIndex, 0);
    EXPECT_EQ(character.techScroll, 0);
}

class TraitTest : public CharacterTest {
   protected:
    void toTraits() {
        open();
        press({kit::KEY_RIGHT});
        // Two RIGHT presses reach tab 2, the trait tab.
        press({kit::KEY_RIGHT});
        press({kit::KEY_Z});
        ASSERT_EQ(character.charState, CHAR_TRAIT_BROWSE);
        idle(1);
    }
};

TEST_F(TraitTest, EntryMovesTheCursorToTheFirstAcquiredTrait) {
    struct Case {
        int learned;  // -1: none
        int page, row;
        int expectPage, expectRow;
    };
    // A trait index is page * 10 + row, so learned trait 23 moves the cursor to page 2, row 3.
    // With nothing learned the cursor stays, and it also stays when it is already on the trait.
    const Case cases[] = {{23, 5, 4, 2, 3}, {-1, 5, 4, 5, 4}, {23, 2, 3, 2, 3}};
    for (const Case& c : cases) {
        SetUp();
        clearSkills(party.roster[0]);
        if (c.learned != -1) learnTrait(party.roster[0], c.learned);
        character.traitPage = c.page;
        character.traitRow = c.row;
        toTraits();
        EXPECT_EQ(character.traitPage, c.expectPage) << c.learned;
        EXPECT_EQ(character.traitRow, c.expectRow) << c.learned;
    }
}

TEST_F(TraitTest, CursorStaysWithinTheBrowsedTraits) {
    clearSkills(party.roster[0]);
    // The cursor starts on trait 67.
    character.traitPage = 6;
    character.traitRow = 7;
    toTraits();
    EXPECT_EQ(press({kit::KEY_RIGHT}), (std::vector<int>{155}));  // 77 would pass 73
    // The row resets to 0 on page 7 (trait 70), because row 7 would mean 77.
    EXPECT_EQ(character.traitPage, 7);
    EXPECT_EQ(character.traitRow, 0);
    // There is no page after 7, so RIGHT is silent.
    EXPECT_TRUE(press({kit::KEY_RIGHT}).empty());
    for (int i = 0; i < 3; ++i) press({kit::KEY_DOWN});
    // Row 3 is trait 73, the last browsed trait.
    EXPECT_EQ(character.traitRow, 3);
    EXPECT_TRUE(press({kit::KEY_DOWN}).empty());  // 74 is not browsed
    // LEFT keeps row 3, now on page 6 (trait 63), so DOWN can reach row 4.
    EXPECT_EQ(press({kit::KEY_LEFT}), (std::vector<int>{155}));
    EXPECT_EQ(character.traitPage, 6);
    EXPECT_EQ(press({kit::KEY_DOWN}), (std::vector<int>{9}));
    EXPECT_EQ(character.traitRow, 4);
    // Confirm does nothing while browsing traits.
    EXPECT_TRUE(press({kit::KEY_Z}).empty());
    EXPECT_EQ(press({kit::KEY_X}), (std::vector<int>{7}));
    EXPECT_EQ(character.charState, CHAR_BROWSE);
    // Leaving resets the trait substate so the next entry starts over.
    EXPECT_EQ(character.traitSubstate, TRAIT_ENTER);
}

TEST_F(TraitTest, UnknownTraitsAreHidden) {
    clearSkills(party.roster[0]);
    learnTrait(party.roster[0], 1);
    character.traitPage = 0;
    character.traitRow = 0;
    toTraits();
    const auto texts = frameTexts();
    // Only learned trait 1 shows its name. Unknown traits show the placeholder in grey.
    EXPECT_TRUE(contains(texts, trait(1).name));
    EXPECT_FALSE(contains(texts, trait(2).name));
    EXPECT_EQ(colourOf("？？？"), 0x9B9B9B);
}

}  // namespace
