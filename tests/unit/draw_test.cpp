// SPDX-License-Identifier: GPL-3.0-or-later
#include <vector>

#include "assets/sound.h"
#include "base/cursor.h"
#include "base/draw.h"
#include "base/input.h"
#include "test_support.h"

namespace {

// makeSheet gives a 320 x 480 image handle to draw from. playedSounds lists the handles of PLAY
// calls in the recording kit's sound log.
class DrawTest : public GameTest {
protected:
    int32_t makeSheet() { return kit::makeImage(320, 480); }
    std::vector<int32_t> playedSounds() {
        std::vector<int32_t> out;
        for (const auto& c : kitrec::log().sounds)
            if (c.kind == kitrec::SoundCall::PLAY) out.push_back(c.handle);
        return out;
    }
};

// selColor gives 0 when the row is the cursor row and 255 otherwise; -1 against -1 counts as
// equal.
TEST_F(DrawTest, SelColorMarksTheCursorRow) {
    EXPECT_EQ(selColor(3, 3), 0);
    EXPECT_EQ(selColor(2, 3), 255);
    EXPECT_EQ(selColor(-1, -1), 0);
}

// The rectangle is given as left, top, right, bottom: {0, 152, 6, 157} draws 6 wide and 5 high
// from y 152. The plain draw that follows records blend mode and parameter 0, so the blended call
// restores them.
TEST_F(DrawTest, SheetRectDrawsItsRectangleAndBlendIsResetAfterwards) {
    int32_t sheet = makeSheet();
    drawSheetRectBlend(10, 20, sheet, SheetRect{0, 152, 6, 157}, 1, 128);
    drawSheetRect(30, 40, sheet, SheetRect{8, 80, 16, 88});
    const auto& d = kitrec::log().draws;
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].x, 10);
    EXPECT_EQ(d[0].y, 20);
    EXPECT_EQ(d[0].srcY, 152);
    EXPECT_EQ(d[0].width, 6);
    EXPECT_EQ(d[0].height, 5);
    EXPECT_EQ(d[0].blendMode, 1);
    EXPECT_EQ(d[0].blendParam, 128);
    EXPECT_TRUE(d[0].transparent);
    EXPECT_EQ(d[1].blendMode, 0);
    EXPECT_EQ(d[1].blendParam, 0);
    EXPECT_EQ(d[1].srcX, 8);
    // Each cut is deleted after its draw: no handle is left alive but the sheet.
    int live = 0;
    // A live image handle counts 1, so a total of 1 means only the sheet is left.
    for (const auto& img : kitrec::log().images) live += img.live;
    EXPECT_EQ(live, 1);
}

// A rectangle whose right equals its left, or whose bottom equals its top, draws nothing, and so
// does sheet -1. The refused blended call also leaves blend mode at 0.
TEST_F(DrawTest, EmptyRectanglesAndMissingSheetsDrawNothing) {
    int32_t sheet = makeSheet();
    drawSheetRect(0, 0, sheet, SheetRect{5, 5, 5, 20});
    drawSheetRect(0, 0, sheet, SheetRect{5, 5, 20, 5});
    drawSheetRect(0, 0, -1, SheetRect{0, 0, 16, 16});
    drawSheetRectBlend(0, 0, -1, SheetRect{0, 0, 16, 16}, 1, 128);
    EXPECT_TRUE(kitrec::log().draws.empty());
    EXPECT_EQ(kitrec::log().blendMode, 0);
}

// The shadow copy is drawn first, in black and one pixel right and down (11, 21). The coloured
// text follows at the given position in font 3.
TEST_F(DrawTest, ShadowTextDrawsBlackOffsetFirst) {
    drawShadowText(3, 10, 20, "戻る", 0, 255, 255);
    const auto& t = kitrec::log().texts;
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].x, 11);
    EXPECT_EQ(t[0].y, 21);
    EXPECT_EQ(t[0].color, kit::color(0, 0, 0));
    EXPECT_EQ(t[1].x, 10);
    EXPECT_EQ(t[1].color, kit::color(0, 255, 255));
    EXPECT_EQ(t[1].font, 3);
}

// 164 ticks are two full cycles of 82: twenty ticks each of frames 0, 1, 2 and 1, then two ticks
// of 0.
TEST_F(DrawTest, PulseAnimShowsEachFrameForTwentyTicksOverAnEightyTwoTickCycle) {
    std::vector<int32_t> frames;
    for (int i = 0; i < 164; ++i) {
        stepFrameAnim(pulseAnim);
        frames.push_back(pulseAnim.frame);
    }
    std::vector<int32_t> cycle;
    for (int i = 0; i < 20; ++i) cycle.push_back(0);
    for (int i = 0; i < 20; ++i) cycle.push_back(1);
    for (int i = 0; i < 20; ++i) cycle.push_back(2);
    for (int i = 0; i < 20; ++i) cycle.push_back(1);
    cycle.push_back(0);
    cycle.push_back(0);
    std::vector<int32_t> twice = cycle;
    twice.insert(twice.end(), cycle.begin(), cycle.end());
    EXPECT_EQ(frames, twice);
}

// createFonts returns 1 and makes eight fonts in a fixed order, with the size, thickness and type
// listed per row. Two fonts with equal settings still get distinct handles.
TEST_F(DrawTest, FontsAreCreatedInTheirOrderAsSeparateHandles) {
    EXPECT_EQ(createFonts(), 1);
    const auto& f = kitrec::log().fonts;
    ASSERT_EQ(f.size(), 8u);
    const int expected[8][3] = {{14, 1, 3}, {16, 3, 3}, {8, 1, 0},  {10, 1, 0},
                                {10, 1, 0}, {11, 1, 0}, {14, 1, 3}, {10, 1, 3}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(f[i].size, expected[i][0]) << i;
        EXPECT_EQ(f[i].thickness, expected[i][1]) << i;
        EXPECT_EQ(f[i].type, expected[i][2]) << i;
    }
    EXPECT_NE(fonts.fontSmall, fonts.fontList);
    EXPECT_EQ(fonts.fontMessageSmall, 7);
}

// op is one of the cursor functions, called as (cursor, low, high, sound slot). The other fields
// are the held direction, the starting cursor, the expected result, and whether a move sound
// plays.
struct CursorCase {
    const char* name;
    int32_t (*op)(int32_t, int32_t, int32_t, int);
    int32_t dir;
    int32_t cursor;
    int32_t expected;
    bool sound;
};

// Directions follow the numeric keypad, as the cases show. In vertical moves 8 and 7 step down by
// one and 2 and 3 step up. Horizontal moves use 4, 6 and 1 and ignore 8. 0 and 5 move nothing. A
// cursor outside the range is pulled back to its edge without a sound, and no move wraps. Slot 9
// is given handle 42 so the move sound can be recognised.
TEST_F(DrawTest, CursorOperationsMoveWithinTheirRangeAndNeverWrap) {
    sounds.seHandles[9] = 42;
    const CursorCase cases[] = {
        {"V up at low", moveCursorV, 8, 0, 0, false},
        {"V down at low", moveCursorV, 2, 0, 1, true},
        {"V down at high", moveCursorV, 2, 3, 3, false},
        {"V up-left", moveCursorV, 7, 2, 1, true},
        {"V down-right", moveCursorV, 3, 2, 3, true},
        {"V left only", moveCursorV, 4, 2, 2, false},
        {"V none", moveCursorV, 0, 2, 2, false},
        {"V five", moveCursorV, 5, 2, 2, false},
        {"V above range pulled down", moveCursorV, 2, 9, 3, false},
        {"V below range pulled up", moveCursorV, 8, -4, 0, false},
        {"H left at low", moveCursorH, 4, 0, 0, false},
        {"H right", moveCursorH, 6, 0, 1, true},
        {"H down-left", moveCursorH, 1, 2, 1, true},
        {"H up", moveCursorH, 8, 2, 2, false},
        {"Inverted up adds", moveCursorVInverted, 8, 254, 255, true},
        {"Inverted up at top", moveCursorVInverted, 8, 255, 255, false},
        {"Inverted down subtracts", moveCursorVInverted, 2, 1, 0, true},
    };
    for (const CursorCase& c : cases) {
        kitrec::log().sounds.clear();
        input.dirRepeat = c.dir;
        // The inverted variant is given 0..255, so a step up from 254 lands on the top value and a
        // step from 255 stays.
        int32_t high = c.op == moveCursorVInverted ? 255 : 3;
        EXPECT_EQ(c.op(c.cursor, 0, high, 9), c.expected) << c.name;
        EXPECT_EQ(playedSounds(), c.sound ? std::vector<int32_t>{42} : std::vector<int32_t>{})
            << c.name;
    }
}

}  // namespace
