// SPDX-License-Identifier: GPL-3.0-or-later
#include "story/ending.h"

#include <cstring>
#include <string>

#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "platform/common_text.h"
#include "test_support.h"

namespace {

// Fixture that resets the ending state and empties the roster before each test; its helpers build
// party members, start the ending scene and step frames until a condition holds.
class EndingTest : public GameTest {
   protected:
    void SetUp() override {
        GameTest::SetUp();
        resetEnding();
        for (UnitRecord& r : party.roster) r = UnitRecord{};
    }
    // A member whose attack list (kind 1) runs `ticks` frames and whose idle list loops.
    void member(int row, int ticks) {
        UnitRecord& r = party.roster[row];
        // Each row gets its own id, 11 plus the row, so members can be told apart.
        r.id = 11 + row;
        r.active = 1;
        r.cellWidth = 32;
        r.cellHeight = 48;
        // Every list is first filled with -1, which ends the list.
        for (auto& list : r.animLists)
            for (int32_t& w : list) w = -1;
        // Lists 0 and 1 hold two cells each for kinds 0 and 1. Lists 4 and 5 hold their tick
        // marks, so kind 0 changes cell at 20 and ends at 40, and kind 1 ends at `ticks`.
        r.animLists[0][0] = 0;
        r.animLists[0][1] = 1;
        r.animLists[4][0] = 0;
        r.animLists[4][1] = 20;
        r.animLists[4][2] = 40;
        r.animLists[1][0] = 2;
        r.animLists[1][1] = 3;
        r.animLists[5][0] = 0;
        r.animLists[5][1] = ticks / 2;
        r.animLists[5][2] = ticks;
    }
    void open() {
        // Setting the next scene and the ending flag makes the next dispatchFrame start the
        // ending.
        scenes.nextScene = SCENE_ENDING;
        sceneFlag(SLOT_ENDING) = 1;
    }
    // Frames until `done` holds (at most `limit`); -1 when it never does.
    template <typename F>
    int framesUntil(F done, int limit) {
        // The count includes the frame in which `done` first holds, so a return of 1 means the
        // first frame already met it.
        for (int n = 1; n <= limit; ++n) {
            dispatchFrame();
            if (done()) return n;
        }
        return -1;
    }
};

TEST(CreditContent, CountsAndGridFit) {
    int counts[12] = {};
    for (const CreditLine& l : creditLineData) {
        ASSERT_GE(l.kind, 0);
        ASSERT_LT(l.kind, 12);
        counts[l.kind] += 1;
        // strnlen stops at the buffer size, so a text with no terminator cannot be read past its
        // array.
        const int bytes = static_cast<int>(strnlen(l.text, CREDIT_TEXT_BYTES));
        EXPECT_LE(bytes, 80);
        if (l.kind == CREDIT_EMPTY) continue;
        EXPECT_GT(bytes, 0);
        // Centred on its grid, the line starts on screen and ends on it.
        const int width = l.kind == CREDIT_HEADING ? 8 : l.kind == CREDIT_SUBLINE ? 5 : 7;
        CreditLayout lay = creditLayout(l);
        EXPECT_GE(lay.x, 0) << textenc::cp932ToUtf8(l.text);
        EXPECT_LE(lay.x + width * bytes, 320) << textenc::cp932ToUtf8(l.text);
    }
    EXPECT_EQ(counts[CREDIT_HEADING], 9);
    EXPECT_EQ(counts[CREDIT_SECTION], 5);
    EXPECT_EQ(counts[CREDIT_ENTRY], 30);
    EXPECT_EQ(counts[CREDIT_SUBLINE], 18);
    // The last 14 lines must all be empty, so the roll ends in blank space.
    for (int i = CREDIT_LINE_COUNT - 14; i < CREDIT_LINE_COUNT; ++i)
        EXPECT_EQ(creditLineData[i].kind, CREDIT_EMPTY) << i;
    // A sub-line always follows an entry or another line of the same entry.
    for (int i = 0; i < CREDIT_LINE_COUNT; ++i)
        if (creditLineData[i].kind == CREDIT_SUBLINE) {
            ASSERT_GT(i, 0);
            EXPECT_EQ(creditLineData[i - 1].kind, CREDIT_ENTRY) << i;
        }
    // This total height is what the roll must scroll past. WholeEndingLeadsToTheStorySelect sees
    // the scroll stop at -3608.
    EXPECT_EQ(creditsHeightOf(creditLineData, CREDIT_LINE_COUNT), 3608);

    int walkIns = 0;
    for (int p = 0; p < CREDIT_PICTURE_COUNT; ++p) {
        const CreditPicture& c = creditPictureData[p];
        if (c.backgroundY != -1) {
            // Background offsets are whole multiples of the 240-pixel screen height.
            EXPECT_EQ(c.backgroundY % 240, 0) << p;
        }
        if (c.walkIn != -1) walkIns += 1;
    }
    EXPECT_EQ(walkIns, 5);
    for (int p : {3, 6, 10, 13, 17}) EXPECT_EQ(creditPictureData[p].walkIn, 0) << p;
}

TEST(CreditContent, LayoutPerKind) {
    struct Case {
        int32_t kind;
        const char* text;
        int32_t before, after, x;
    };
    // For headings, x is 8 times the start column on a 40-column grid, so "AB" starts at (40 - 2)
    // / 2 = 19 and x is 152.
    const Case cases[] = {
        {CREDIT_HEADING, "AB", 128, 64, 8 * 19},
        {CREDIT_HEADING, "ABC", 128, 64, 8 * 18},  // (40 - 3) / 2 truncates
        {CREDIT_SECTION, "ABCD", 56, 32, 7 * 21},
        {CREDIT_ENTRY, "ABCDEFGHIJ", 24, 24, 7 * 18},
        {CREDIT_SUBLINE, "ABCDE", 0, 0, 5 * 31},
        {CREDIT_EMPTY, "ignored", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The text buffer starts zeroed, so the copied string is terminated.
        CreditLine l{c.kind, {}};
        std::strcpy(l.text, c.text);
        CreditLayout lay = creditLayout(l);
        EXPECT_EQ(lay.spaceBefore, c.before) << c.kind << c.text;
        EXPECT_EQ(lay.spaceAfter, c.after) << c.kind << c.text;
        EXPECT_EQ(lay.x, c.x) << c.kind << c.text;
    }
}

TEST_F(EndingTest, RollLinesSitOnTheirLayout) {
    open();
    dispatchFrame();  // starts: the roll is drawn at scroll 240
    ASSERT_EQ(ending.scrollYInt, 240);
    int headingY = -1, entryY = -1, subY = -1;
    for (const kitrec::TextCall& t : kitrec::log().texts) {
        if (t.color == 0) continue;  // shadows
        // Only the first non-shadow draw of each of the first three lines records its y.
        if (t.text == creditLineData[0].text && headingY < 0) headingY = t.y;
        if (t.text == creditLineData[1].text && entryY < 0) entryY = t.y;
        if (t.text == creditLineData[2].text && subY < 0) subY = t.y;
    }
    // The heading sits at scroll 240 plus its spaceBefore of 128. The entry adds the heading's
    // spaceAfter of 64 and its own spaceBefore of 24.
    EXPECT_EQ(headingY, 240 + 128);
    EXPECT_EQ(entryY, 240 + 128 + 64 + 24);
    EXPECT_EQ(subY, entryY + 24);  // a sub-line takes no space of its own
    EXPECT_EQ(ending.creditsHeight, 3608);
}

TEST_F(EndingTest, WalkInTakesThirtyEightFramesAndAnEmptyRowLastsAPlainPicture) {
    member(0, 30);
    open();
    dispatchFrame();
    // Jumping straight to picture 3 skips the plain pictures before it.
    ending.pictureIndex = 3;  // a walk-in picture
    const int walk = framesUntil([] { return ending.endingState == ENDING_MEMBER; }, 100);
    EXPECT_EQ(walk, 38);
    EXPECT_EQ(ending.walkX, 240);
    EXPECT_EQ(party.roster[0].animKind, 1);
    // The picture ends 300 counted frames after the walk, once the attack list is over.
    const int stay = framesUntil([] { return ending.endingState == ENDING_CHANGING; }, 400);
    EXPECT_EQ(stay, 300);
    EXPECT_EQ(party.roster[0].animKind, 0);
    // After the stay, the walk moves on to the next roster row and walkX returns to -64.
    EXPECT_EQ(ending.walkMember, 1);
    EXPECT_EQ(ending.walkX, -64);

    // Row 1 is empty: the next walk-in picture behaves like a plain one.
    resetEnding();
    open();
    dispatchFrame();
    ending.pictureIndex = 6;
    // Pointing the walk at the empty row 1 makes picture 6 find no member.
    ending.walkMember = 1;
    const int plain = framesUntil([] { return ending.endingState == ENDING_CHANGING; }, 400);
    EXPECT_EQ(plain, 300);
    EXPECT_EQ(ending.walkX, -64);
}

TEST_F(EndingTest, CounterStopsDuringFadesWhileTheRollScrolls) {
    open();
    dispatchFrame();
    // The first picture has no walk-in, so it also lasts 300 frames.
    ASSERT_EQ(framesUntil([] { return ending.endingState == ENDING_CHANGING; }, 400), 300);
    const double scroll = ending.scrollY;
    int frames = 0;
    // The loop runs until the counter starts again, capped at 200 frames, and checks on each frame
    // that the counter stays 0 while a fade is active.
    while (ending.endingCounter == 0 && frames < 200) {
        dispatchFrame();
        frames += 1;
        if (fade.fadeOutActive || fade.fadeInActive) {
            ASSERT_EQ(ending.endingCounter, 0) << frames;
        }
    }
    EXPECT_EQ(ending.pictureIndex, 1);
    EXPECT_GT(frames, 50);  // a fade-out and a fade-in of 26 frames each
    // The roll rises half a pixel on every frame, fades included, so 60 frames would lower scrollY
    // by 30.
    EXPECT_DOUBLE_EQ(ending.scrollY, scroll - 0.5 * frames);
}

TEST_F(EndingTest, WholeEndingLeadsToTheStorySelect) {
    // Five members with 20-tick attack lists fill every walk-in. Member 0 is dead with a max hp of
    // 120, so the test can check the revival at the end.
    for (int row = 0; row < 5; ++row) member(row, 20);
    party.roster[0].hpMaxBase = 120;
    party.roster[0].hp = 0;
    party.roster[0].ailment[AILMENT_DEATH] = 1;
    open();
    const int toLogo = framesUntil([] { return ending.endingState == ENDING_LOGO; }, 20000);
    ASSERT_GT(toLogo, 0);
    EXPECT_EQ(ending.pictureIndex, 20);
    EXPECT_EQ(ending.walkMember, 5);
    // The lettering waits for the roll: it has passed the top after 7696 scrolled frames.
    const int rollDone = framesUntil([] { return ending.logoYInt < 240; }, 20000);
    ASSERT_GT(rollDone, 0);
    // Reaching -3608 from 240 means 3848 pixels, which at half a pixel per frame is 7696 frames.
    EXPECT_EQ(ending.scrollYInt, -3608);

    // Keys do nothing until the lettering stands at y 4.
    holdKeys({kit::KEY_Z});
    dispatchFrame();
    holdKeys({});
    for (int i = 0; i < 30; ++i) dispatchFrame();
    EXPECT_EQ(ending.endingState, ENDING_LOGO);
    ASSERT_GT(framesUntil([] { return ending.logoYInt == 4; }, 1000), 0);
    for (int i = 0; i < 30; ++i) dispatchFrame();
    EXPECT_EQ(ending.logoYInt, 4);  // it stops there
    EXPECT_EQ(party.roster[0].hp, 0);

    // X pressed once the lettering stands ends the ending. The state returns to start, the flag
    // clears, the story select comes next, and member 0 gets its full hp back with the death
    // ailment cleared.
    holdKeys({kit::KEY_X});
    dispatchFrame();
    holdKeys({});
    dispatchFrame();
    EXPECT_EQ(ending.endingState, ENDING_START);
    EXPECT_EQ(sceneFlag(SLOT_ENDING), 0);
    EXPECT_EQ(scenes.nextScene, SCENE_STORY_SELECT);
    EXPECT_EQ(party.roster[0].hp, 120);
    EXPECT_EQ(party.roster[0].ailment[AILMENT_DEATH], 0);
}

}  // namespace
