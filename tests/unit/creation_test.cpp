// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/creation.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assets/sound.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "data/techniques_traits.h"
#include "story/message_window.h"
#include "test_support.h"

namespace {

// Each test starts from a reset creation state and a roster holding one active member copied from
// the first-member template. The message scene slot has no handlers, so a question stays pending
// until answer() settles it. Sound effect slot n is given handle 1000 + n so that a played handle
// can be turned back into its slot number.
class CreationTest : public GameTest {
   protected:
    void SetUp() override {
        GameTest::SetUp();
        resetCreation();
        installScene(SLOT_MESSAGE, nullptr, nullptr);  // questions are answered by hand
        // The 1000 offset keeps these handles apart from any other played handle; for example,
        // slot 18 plays as handle 1018, and press() reports it as 18.
        for (int n = 0; n < SE_SLOTS; ++n) sounds.seHandles[n] = 1000 + n;
        // Every roster slot is emptied first, so slot 1 is free for the registration test and only
        // roster[0] is active.
        for (UnitRecord& r : party.roster) r = UnitRecord{};
        party.roster[0] = unitTemplates[FIRST_MEMBER_TEMPLATE];
        party.roster[0].active = 1;
    }
    // Raises the creation scene and runs at most 40 frames until the face page is up; the ASSERT
    // stops the test if the scene never reaches it.
    void open() {
        sceneFlag(SLOT_CREATE) = 1;
        for (int i = 0; i < 40 && creation.createPage != CREATE_FACE; ++i) dispatchFrame();
        ASSERT_EQ(creation.createPage, CREATE_FACE);
    }
    // Sound effects played by one press of `key`.
    std::vector<int> press(int key) {
        // Frames with no key held come first, so the press below starts from released keys rather
        // than from whatever the last call held.
        holdKeys({});
        for (int i = 0; i < 21; ++i) dispatchFrame();
        holdKeys({key});
        // The log is cleared just before the one pressed frame, so only sounds played on that
        // frame are collected.
        kitrec::log().sounds.clear();
        dispatchFrame();
        holdKeys({});
        // Only PLAY calls with a handle of 1000 or more are kept, and each becomes its slot number
        // by subtracting the offset.
        std::vector<int> out;
        for (const auto& c : kitrec::log().sounds)
            if (c.kind == kitrec::SoundCall::PLAY && c.handle >= 1000)
                out.push_back(c.handle - 1000);
        return out;
    }
    // Needs a pending question. It writes the answer and lowers the message flag, as the message
    // window would once it finished. The extra frame lets the creation page read the answer.
    void answer(int a) {
        ASSERT_EQ(sceneFlag(SLOT_MESSAGE), 1);
        messageWindow.questionAnswer = a;
        sceneFlag(SLOT_MESSAGE) = 0;
        dispatchFrame();
    }
    // Types `text` into the open text input and confirms it with `reply` to the question.
    void enter(const char* text, int reply) {
        // The first frame opens the text input (substate 1). A key-input status of 1 ends the
        // entry with `text`, and the next frame moves to substate 2 and asks the confirmation
        // question. One more frame after the answer lets the page act on it.
        dispatchFrame();
        ASSERT_EQ(creation.createSubstate, 1);
        kitrec::setKeyInput(creation.textInput, text, 1);
        dispatchFrame();
        ASSERT_EQ(creation.createSubstate, 2);
        EXPECT_EQ(messageWindow.questionText, TEXT_CREATE_CONFIRM);
        answer(reply);
        dispatchFrame();
    }
    // Jumps straight to `page` at its first substate, so a test can start mid-creation without
    // walking the earlier pages.
    void atPage(int32_t page) {
        creation.createPage = page;
        creation.createSubstate = 0;
    }
};

// Walks the first pages by key. On the face page RIGHT plays slot 18 and RETURN plays slot 0.
// After two steps right the portrait Y is 5696 + 128 while X keeps the template's value. DOWN then
// RETURN on the race page picks race 1.
TEST_F(CreationTest, PagesFromPortraitToTheRoll) {
    open();
    EXPECT_EQ(press(kit::KEY_RIGHT), (std::vector<int>{18}));
    press(kit::KEY_RIGHT);
    EXPECT_EQ(press(kit::KEY_RETURN), (std::vector<int>{0}));
    EXPECT_EQ(creation.createTemplate.portraitY, 5696 + 128);
    EXPECT_EQ(creation.createTemplate.portraitX, unitTemplates[CREATE_TEMPLATE].portraitX);
    ASSERT_EQ(creation.createPage, CREATE_RACE);
    press(kit::KEY_DOWN);
    press(kit::KEY_RETURN);
    EXPECT_EQ(creation.createTemplate.race, 1);
    ASSERT_EQ(creation.createPage, CREATE_NAME);

    enter("ミナ", 1);  // "no": the entry starts again with a fresh input
    EXPECT_EQ(creation.createPage, CREATE_NAME);
    // After the "no" exactly one key input is alive, so the old input is deleted when the fresh
    // one is made.
    EXPECT_EQ(kitrec::liveKeyInputs(), 1);
    enter("リーネ", 0);
    EXPECT_STREQ(creation.createTemplate.name, "リーネ");
    ASSERT_EQ(creation.createPage, CREATE_TITLE);
    enter("霧の剣士", 0);
    EXPECT_STREQ(creation.createTemplate.title, "霧の剣士");
    EXPECT_EQ(creation.createPage, CREATE_ROLL);
    // Confirming the title deletes the last input before the roll page.
    EXPECT_EQ(kitrec::liveKeyInputs(), 0);
    // The template outside the edited fields keeps its data values.
    EXPECT_EQ(creation.createTemplate.weaponId, unitTemplates[CREATE_TEMPLATE].weaponId);
}

// Confirming an empty entry asks nothing: the page drops to substate 0 with no question raised,
// and the following frame opens a new input (substate 1).
TEST_F(CreationTest, EmptyEntryStartsOverWithoutAsking) {
    atPage(CREATE_NAME);
    sceneFlag(SLOT_CREATE) = 1;
    dispatchFrame();
    kitrec::setKeyInput(creation.textInput, "", 1);
    dispatchFrame();
    EXPECT_EQ(creation.createSubstate, 0);
    EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 0);
    dispatchFrame();
    EXPECT_EQ(creation.createSubstate, 1);
    EXPECT_EQ(kitrec::liveKeyInputs(), 1);
}

// Each page's cancel leads back to the page before it. On the two text pages the X key only types
// a letter, so cancel goes through the input's Escape status. Cancel on the face page leaves
// creation for story select.
TEST_F(CreationTest, CancelStepsBackOnePage) {
    struct Case {
        int32_t page, back;
    };
    const Case cases[] = {
        {CREATE_RACE, CREATE_FACE},         {CREATE_NAME, CREATE_RACE},
        {CREATE_TITLE, CREATE_NAME},        {CREATE_ROLL, CREATE_TITLE},
        {CREATE_STATS, CREATE_ROLL},        {CREATE_GROWTH, CREATE_STATS},
        {CREATE_ATTRIBUTES, CREATE_GROWTH}, {CREATE_SKILLS, CREATE_ATTRIBUTES},
    };
    // The scene flag is raised once; atPage() moves every case to its own page.
    sceneFlag(SLOT_CREATE) = 1;
    for (const Case& c : cases) {
        atPage(c.page);
        if (c.page == CREATE_NAME || c.page == CREATE_TITLE) {
            // While text is typed the cancel button is a letter; the entry's Escape cancels.
            EXPECT_TRUE(press(kit::KEY_X).empty()) << c.page;
            EXPECT_EQ(creation.createPage, c.page);
            kitrec::log().sounds.clear();
            // Status 2 on the input is the Escape. The first sound it plays must be slot 7, the
            // same slot that cancel plays on the other pages.
            kitrec::setKeyInput(creation.textInput, "", 2);
            dispatchFrame();
            ASSERT_FALSE(kitrec::log().sounds.empty()) << c.page;
            EXPECT_EQ(kitrec::log().sounds.front().handle - 1000, 7) << c.page;
        } else {
            EXPECT_EQ(press(kit::KEY_X).front(), 7) << c.page;
        }
        EXPECT_EQ(creation.createPage, c.back) << c.page;
    }
    EXPECT_EQ(kitrec::liveKeyInputs(), 0);  // inputs left behind are deleted
    // Cancel on the first page closes the creation scene and asks for the story select scene next.
    atPage(CREATE_FACE);
    press(kit::KEY_X);
    EXPECT_EQ(sceneFlag(SLOT_CREATE), 0);
    EXPECT_EQ(scenes.nextScene, SCENE_STORY_SELECT);
}

// copyCp932 keeps at most maxBytes bytes and never splits a two-byte character. For "aアイウエオカキク"
// with a limit of 16, a takes 1 byte and the seven katakana take 14, reaching 15. ク would end at
// byte 17, so it and everything after it are dropped.
TEST(CreationText, EntriesKeepWholeCharactersWithinTheirLimit) {
    struct Case {
        const char* text;
        int maxBytes;
        const char* kept;
    };
    const Case cases[] = {
        {"abcdefghijklmnopqrst", 20, "abcdefghijklmnopqrst"},
        {"abcdefghijklmnopqrstu", 20, "abcdefghijklmnopqrst"},
        {"アイウエオカキクケコ", 20, "アイウエオカキクケコ"},
        {"アイウエオカキクケaコ", 20, "アイウエオカキクケa"},  // コ would end at byte 21
        {"aアイウエオカキク", 16, "aアイウエオカキ"},
        {"ｱｲｳ剣", 4, "ｱｲｳ"},  // half-width kana take one byte
        {"", 16, ""},
    };
    for (const Case& c : cases) {
        char out[UNIT_NAME_BYTES] = {};
        // Each result is compared whole, so a character cut in half would show up as a stray
        // trailing byte.
        copyCp932(out, c.text, c.maxBytes);  // literals are cp932 bytes
        EXPECT_STREQ(out, c.kept) << c.maxBytes;
    }
    char out[UNIT_NAME_BYTES] = {};
    copyCp932(out, "ab\x83", 20);  // a lead byte without its second byte
    EXPECT_STREQ(out, "ab");
}

// Nine full-width characters make 18 bytes, and a brings it to 19. こ would end at byte 21, so the
// stored name stops after a, and byte 20 of the name is the terminator.
TEST_F(CreationTest, LongNameIsCutAtACharacterBoundary) {
    atPage(CREATE_NAME);
    sceneFlag(SLOT_CREATE) = 1;
    enter("あいうえおかきくけaこさし", 0);
    EXPECT_STREQ(creation.createTemplate.name, "あいうえおかきくけa");
    EXPECT_EQ(creation.createTemplate.name[20], '\0');
}

// Over 3000 rolling frames each pool must reach exactly its low value and stay at or below its
// high value. The three small pools must also hit their high value exactly; the skill pool only
// has to come within 40 of it. After the stop, the pools shown on the last frame are kept.
// Confirming resets the template, for example hit to 50 and fire affinity to -50.
TEST_F(CreationTest, RollsStayInRangeAndStopAtTheShownValues) {
    // A fixed seed makes the 3000 rolled frames the same on every run.
    std::srand(12345);
    atPage(CREATE_ROLL);
    sceneFlag(SLOT_CREATE) = 1;
    // lo starts far above any pool so the first sample replaces it; hi starts at 0.
    int lo[4] = {1 << 30, 1 << 30, 1 << 30, 1 << 30}, hi[4] = {};
    for (int i = 0; i < 3000; ++i) {
        dispatchFrame();
        const int v[4] = {creation.statusPool, creation.growthPool, creation.attributePool,
                          creation.skillPool};
        for (int k = 0; k < 4; ++k) {
            lo[k] = std::min(lo[k], v[k]);
            hi[k] = std::max(hi[k], v[k]);
        }
    }
    const int wantLo[4] = {16, 4, 28, 960}, wantHi[4] = {24, 6, 42, 1440};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(lo[k], wantLo[k]) << k;
        EXPECT_GT(hi[k], wantHi[k] - (k == 3 ? 40 : 1)) << k;
        EXPECT_LE(hi[k], wantHi[k]) << k;
    }
    // A frame with nothing held makes the Z below a fresh press. It also fixes the values that Z
    // should freeze.
    holdKeys({});
    dispatchFrame();
    const int shown[4] = {creation.statusPool, creation.growthPool, creation.attributePool,
                          creation.skillPool};
    holdKeys({kit::KEY_Z});
    dispatchFrame();
    holdKeys({});
    // Substate 2 is the stopped roll; the ten frames after it must not roll again.
    EXPECT_EQ(creation.createSubstate, 2);
    for (int i = 0; i < 10; ++i) dispatchFrame();
    const int kept[4] = {creation.statusPool, creation.growthPool, creation.attributePool,
                         creation.skillPool};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(kept[k], shown[k]) << k;
    press(kit::KEY_Z);
    dispatchFrame();
    EXPECT_EQ(creation.createPage, CREATE_STATS);
    EXPECT_EQ(creation.createTemplate.baseStats[STAT_HIT], 50);
    EXPECT_EQ(creation.createTemplate.hpMaxBase, 1);
    EXPECT_EQ(creation.createTemplate.affinity[ELEM_FIRE], -50);
    EXPECT_EQ(creation.createTemplate.affinity[ELEM_NONE], 0);
}

// Each row is one key press on one page with a given start value and pool. The test checks the new
// value, the pool left, and the slot sounded (or none when se is -1). Hit moves by 10 for one
// point (50 to 60, pool 5 to 4). Spirit at 98 may pass 99 and end at 101, but at 99 it may not
// move. Left refunds points: growth strength 10 drops to 0 and gives the pool back 1, playing slot
// 85.
TEST_F(CreationTest, PointsMoveByTheirRatesWithinTheirLimits) {
    struct Case {
        int32_t page;
        int row;
        int32_t start;
        int key;
        int32_t pool;
        int32_t value, poolAfter, se;
    };
    // value -1000 marks "value unchanged"
    const Case cases[] = {
        {CREATE_STATS, STAT_HIT, 50, kit::KEY_RIGHT, 5, 60, 4, 93},
        {CREATE_STATS, STAT_HP, 1, kit::KEY_LEFT, 5, 1, 5, -1},  // HP maximum stays at 1
        {CREATE_STATS, STAT_SPI, 98, kit::KEY_RIGHT, 5, 101, 4,
         93},  // passes 99 by less than a rate
        {CREATE_STATS, STAT_SPI, 99, kit::KEY_RIGHT, 5, 99, 5, -1},
        {CREATE_STATS, STAT_STR, 1, kit::KEY_RIGHT, 0, 1, 0, -1},  // empty pool
        {CREATE_STATS, STAT_AGI, 1, kit::KEY_LEFT, 0, 1, 0, -1},   // below its rate of 2
        {CREATE_GROWTH, STAT_HP, 0, kit::KEY_RIGHT, 3, 100, 2, 93},
        {CREATE_GROWTH, STAT_HP, 100, kit::KEY_RIGHT, 3, 100, 3, -1},  // no longer below 60
        {CREATE_GROWTH, STAT_STR, 50, kit::KEY_RIGHT, 3, 60, 2, 93},
        {CREATE_GROWTH, STAT_STR, 10, kit::KEY_LEFT, 0, 0, 1, 85},
        {CREATE_ATTRIBUTES, ELEM_NONE, 0, kit::KEY_RIGHT, 2, 1, 1, 93},
        {CREATE_ATTRIBUTES, ELEM_NONE, 25, kit::KEY_RIGHT, 2, 25, 2, -1},
        {CREATE_ATTRIBUTES, ELEM_FIRE, -50, kit::KEY_RIGHT, 2, -40, 1, 93},
        {CREATE_ATTRIBUTES, ELEM_FIRE, 100, kit::KEY_RIGHT, 2, 100, 2, -1},
        {CREATE_ATTRIBUTES, ELEM_FIRE, -100, kit::KEY_LEFT, 0, -100, 0, -1},
        {CREATE_ATTRIBUTES, ELEM_NONE, -99, kit::KEY_LEFT, 0, -100, 1, 85},
    };
    sceneFlag(SLOT_CREATE) = 1;
    for (const Case& c : cases) {
        atPage(c.page);
        UnitRecord& t = creation.createTemplate;
        // value points at the field the row edits. On the stats page the HP and SP rows map to
        // hpMaxBase and spMaxBase rather than baseStats.
        int32_t* value = nullptr;
        if (c.page == CREATE_STATS) {
            creation.statCursor = c.row;
            creation.statusPool = c.pool;
            value = c.row == STAT_HP   ? &t.hpMaxBase
                    : c.row == STAT_SP ? &t.spMaxBase
                                       : &t.baseStats[c.row];
        } else if (c.page == CREATE_GROWTH) {
            creation.growthCursor = c.row;
            creation.growthPool = c.pool;
            value = &t.growthChance[c.row];
        } else {
            creation.attributeCursor = c.row;
            creation.attributePool = c.pool;
            value = &t.affinity[c.row];
        }
        *value = c.start;
        std::vector<int> se = press(c.key);
        // The pool is read back from the pool of the page under test, since each page spends its
        // own.
        const int32_t pool = c.page == CREATE_STATS    ? creation.statusPool
                             : c.page == CREATE_GROWTH ? creation.growthPool
                                                       : creation.attributePool;
        EXPECT_EQ(*value, c.value) << c.page << "/" << c.row << " from " << c.start;
        EXPECT_EQ(pool, c.poolAfter) << c.page << "/" << c.row << " from " << c.start;
        EXPECT_EQ(se, c.se < 0 ? std::vector<int>{} : std::vector<int>{c.se})
            << c.page << "/" << c.row;
    }
}

// Uses the first creation technique with a positive base cost. With a pool of 2*cost + 1, two
// raises bring the cap to 2 and leave 1. A third raise is refused without a sound, and a lowering
// refunds one cost. With a pool of 20*cost, twelve raises stop at cap 9.
TEST_F(CreationTest, SkillCapsCostTheirRate) {
    int t = 0;
    while (t < CREATE_SKILL_COUNT && technique(t).costBase <= 0) ++t;
    ASSERT_LT(t, CREATE_SKILL_COUNT);
    const int32_t cost = technique(t).costBase;
    sceneFlag(SLOT_CREATE) = 1;
    resetCreateTemplate(creation.createTemplate);
    atPage(CREATE_SKILLS);
    creation.skillIndex = t;
    // The scroll keeps the chosen row on screen: when t lies past the first page of rows, t
    // becomes the bottom visible row.
    creation.skillScroll = t >= CREATE_SKILL_ROWS ? t - CREATE_SKILL_ROWS + 1 : 0;
    creation.skillPool = cost * 2 + 1;
    press(kit::KEY_RIGHT);
    press(kit::KEY_RIGHT);
    EXPECT_EQ(techCap(creation.createTemplate, t), 2);
    EXPECT_TRUE(press(kit::KEY_RIGHT).empty());  // one short of the price
    EXPECT_EQ(creation.skillPool, 1);
    press(kit::KEY_LEFT);
    EXPECT_EQ(techCap(creation.createTemplate, t), 1);
    EXPECT_EQ(creation.skillPool, cost + 1);
    // Buying a cap leaves the technique's level at 0.
    EXPECT_EQ(techLevel(creation.createTemplate, t), 0);  // levels are learnt later
    creation.skillPool = cost * 20;
    for (int i = 0; i < 12; ++i) press(kit::KEY_RIGHT);
    EXPECT_EQ(techCap(creation.createTemplate, t), 9);
}

// Leaving the stats page goes back to the roll page, which starts rolling again on the next frame
// with one sound. Stopping and confirming the new roll returns to stats with strength reset from
// 40 to 1.
TEST_F(CreationTest, BackingOutOfStatsRerollsAndResets) {
    sceneFlag(SLOT_CREATE) = 1;
    atPage(CREATE_STATS);
    creation.createTemplate.baseStats[STAT_STR] = 40;
    press(kit::KEY_X);
    ASSERT_EQ(creation.createPage, CREATE_ROLL);
    kitrec::log().sounds.clear();
    dispatchFrame();
    EXPECT_EQ(creation.createSubstate, 1);  // rolling again
    EXPECT_EQ(kitrec::log().sounds.size(), 1u);
    press(kit::KEY_Z);
    press(kit::KEY_Z);
    dispatchFrame();
    EXPECT_EQ(creation.createPage, CREATE_STATS);
    EXPECT_EQ(creation.createTemplate.baseStats[STAT_STR], 1);
}

TEST_F(CreationTest, RegistrationAddsRowEightyAndReturns) {
    sceneFlag(SLOT_CREATE) = 1;
    // The existing member starts at 1 HP so the check below shows that registration also restores
    // their HP.
    party.roster[0].hp = 1;
    std::strcpy(creation.createTemplate.name, "Rin");
    atPage(CREATE_REGISTER);
    dispatchFrame();
    EXPECT_EQ(messageWindow.questionText, TEXT_CREATE_REGISTER);
    // A "no" to the register question returns to the skills page without adding anyone.
    answer(1);
    EXPECT_EQ(creation.createPage, CREATE_SKILLS);
    atPage(CREATE_REGISTER);
    dispatchFrame();
    // A "yes" puts the template into the first free roster slot (slot 1 here) as an active member
    // with the entered name. Both members' HP is set to their maximum, the scene closes, and the
    // page goes back to CREATE_ENTER.
    answer(0);
    EXPECT_EQ(party.roster[1].id, CREATE_TEMPLATE);
    EXPECT_EQ(party.roster[1].active, 1);
    EXPECT_STREQ(party.roster[1].name, "Rin");
    EXPECT_EQ(party.roster[0].hp, maxHp(party.roster[0]));
    EXPECT_EQ(party.roster[1].hp, maxHp(party.roster[1]));
    EXPECT_EQ(sceneFlag(SLOT_CREATE), 0);
    EXPECT_EQ(scenes.nextScene, SCENE_STORY_SELECT);
    EXPECT_EQ(creation.createPage, CREATE_ENTER);
}

// Every roster slot holds a unit, but only the first four are active. Even so, the "yes" adds the
// creation template nowhere, and the scene still moves on to story select.
TEST_F(CreationTest, FullRosterRegistersNobody) {
    for (int i = 0; i < ROSTER_SIZE; ++i) {
        party.roster[i] = unitTemplates[FIRST_MEMBER_TEMPLATE];
        party.roster[i].active = i < 4 ? 1 : 0;
    }
    sceneFlag(SLOT_CREATE) = 1;
    atPage(CREATE_REGISTER);
    dispatchFrame();
    answer(0);
    for (const UnitRecord& r : party.roster) EXPECT_NE(r.id, CREATE_TEMPLATE);
    EXPECT_EQ(scenes.nextScene, SCENE_STORY_SELECT);
}

}  // namespace
