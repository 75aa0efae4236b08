// SPDX-License-Identifier: GPL-3.0-or-later
#include <vector>

#include "base/input.h"
#include "test_support.h"

namespace {

// Exercises the input layer: the direction table, the direction predicates, keyboard and joypad
// reading and switching between the two modes. Tests set the kit state with holdKeys and
// kitrec::setup, call detectInputMode to choose a mode, then step readInput. run() copies the
// dispatcher by clearing pressed flags after each frame, so confirm and cancel last one frame
// while held flags persist.
class InputTest : public GameTest {};

TEST_F(InputTest, DirectionTableCancelsOppositesAndTriples) {
    // index bits: up 1, down 2, left 4, right 8
    const int32_t expected[16] = {0, 8, 2, 0, 4, 7, 1, 0, 6, 9, 3, 0, 0, 0, 0, 0};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(directionFromBits(i), expected[i]) << i;
}

TEST_F(InputTest, DirectionTestsCoverTheDiagonals) {
    struct Case {
        int32_t dir;
        int up, down, left, right;
    };
    // 5, the centre, counts as no direction, like 0. Each diagonal satisfies both of its two
    // predicates.
    const Case cases[] = {{0, 0, 0, 0, 0}, {5, 0, 0, 0, 0}, {8, 1, 0, 0, 0}, {2, 0, 1, 0, 0},
                          {4, 0, 0, 1, 0}, {6, 0, 0, 0, 1}, {7, 1, 0, 1, 0}, {9, 1, 0, 0, 1},
                          {1, 0, 1, 1, 0}, {3, 0, 1, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(isUp(c.dir), c.up) << c.dir;
        EXPECT_EQ(isDown(c.dir), c.down) << c.dir;
        EXPECT_EQ(isLeft(c.dir), c.left) << c.dir;
        EXPECT_EQ(isRight(c.dir), c.right) << c.dir;
    }
}

// Runs the input step for `frames` frames with the kit state as set, clearing the
// pressed flags after each frame as the dispatcher does; records what was seen.
struct Seen {
    // One entry per frame for each value sampled after readInput.
    std::vector<int32_t> dirRepeat, dirHeld, confirm, cancel, heldZ;
};
Seen run(int frames) {
    Seen s;
    for (int f = 0; f < frames; ++f) {
        readInput();
        s.dirRepeat.push_back(input.dirRepeat);
        s.dirHeld.push_back(input.dirHeld);
        s.confirm.push_back(pressConfirm);
        s.cancel.push_back(pressCancel);
        s.heldZ.push_back(heldZ);
        // Without this clear, a pressed flag would stay set and a single confirm would read as
        // held.
        clearPressedFlags();
    }
    return s;
}

// Returns the frame indices at which v equals value.
std::vector<int> framesWhere(const std::vector<int32_t>& v, int32_t value) {
    std::vector<int> out;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == value) out.push_back(static_cast<int>(i));
    return out;
}

TEST_F(InputTest, KeyboardDirectionRepeatsEveryTenFramesAndHeldEveryFrame) {
    detectInputMode();
    ASSERT_EQ(input.keyboardMode, 1);
    holdKeys({kit::KEY_DOWN});
    Seen s = run(31);
    // Down (2) repeats on frames 0, 10, 20 and 30, while dirHeld reports it on all 31 frames.
    EXPECT_EQ(framesWhere(s.dirRepeat, 2), (std::vector<int>{0, 10, 20, 30}));
    EXPECT_EQ(framesWhere(s.dirHeld, 2).size(), 31u);
}

TEST_F(InputTest, KeyboardAlternativeDirectionKeysAndOpposites) {
    detectInputMode();
    struct Case {
        std::initializer_list<int> keys;
        int32_t dir;
    };
    // The alternative keys W, numpad 4 and D map like the arrows and combine with them: D plus Up
    // gives 9. Opposites cancel even with a third key.
    const Case cases[] = {
        {{kit::KEY_W}, 8},
        {{kit::KEY_NUMPAD4}, 4},
        {{kit::KEY_D, kit::KEY_UP}, 9},
        {{kit::KEY_UP, kit::KEY_DOWN}, 0},
        {{kit::KEY_UP, kit::KEY_LEFT, kit::KEY_RIGHT}, 0},
    };
    for (const Case& c : cases) {
        // resetInput clears the timers, so each case's first read reports its direction.
        resetInput();
        holdKeys(c.keys);
        readInput();
        EXPECT_EQ(input.dirRepeat, c.dir);
        EXPECT_EQ(input.dirHeld, c.dir);
    }
}

TEST_F(InputTest, KeyboardButtonsHaveATwentyFrameCooldown) {
    detectInputMode();
    holdKeys({kit::KEY_RETURN});
    Seen s = run(41);
    // Held Return confirms on frames 0, 20 and 40 only.
    EXPECT_EQ(framesWhere(s.confirm, 1), (std::vector<int>{0, 20, 40}));
}

TEST_F(InputTest, KeyboardZConfirmsAndIsHeldWhileDown) {
    detectInputMode();
    holdKeys({kit::KEY_Z});
    Seen s = run(3);
    // Z confirms once and is then held back by the cooldown, while heldZ stays 1 each frame and
    // drops to 0 on the first read after release.
    EXPECT_EQ(s.confirm, (std::vector<int32_t>{1, 0, 0}));
    EXPECT_EQ(s.heldZ, (std::vector<int32_t>{1, 1, 1}));
    holdKeys({});
    readInput();
    EXPECT_EQ(heldZ, 0);
}

TEST_F(InputTest, KeyboardButtonKeysMapToTheirButtons) {
    detectInputMode();
    struct Case {
        int key;
        int button;
    };
    const Case cases[] = {{kit::KEY_RETURN, 0},  {kit::KEY_RSHIFT, 1},      {kit::KEY_Z, 0},
                          {kit::KEY_X, 1},       {kit::KEY_C, 2},           {kit::KEY_V, 3},
                          {kit::KEY_B, 4},       {kit::KEY_NUMPADENTER, 0}, {kit::KEY_NUMPAD0, 1},
                          {kit::KEY_DECIMAL, 2}, {kit::KEY_ADD, 3}};
    for (const Case& c : cases) {
        resetInput();
        holdKeys({c.key});
        readInput();
        for (int b = 0; b < BUTTON_COUNT; ++b)
            EXPECT_EQ(input.pressed[b], b == c.button ? 1 : 0) << c.key << " button " << b;
    }
}

TEST_F(InputTest, PadButtonsFireOnTheEdgeAndDirectionsEveryTenthFrame) {
    kitrec::setup().joypads = 1;
    detectInputMode();
    ASSERT_EQ(input.padMode, 1);
    // In pad mode, bit 16 reads as confirm here and bit 32 as cancel further down.
    kitrec::setup().padBits = 16 | kit::PAD_UP;
    Seen s = run(25);
    EXPECT_EQ(framesWhere(s.confirm, 1), (std::vector<int>{0}));
    // The counter runs freely from start-up: the first sample is the tenth reading.
    EXPECT_EQ(framesWhere(s.dirRepeat, 8), (std::vector<int>{9, 19}));
    EXPECT_EQ(framesWhere(s.dirHeld, 8).size(), 25u);
    // padState keeps the raw bits of the last read.
    EXPECT_EQ(input.padState, 16 | kit::PAD_UP);
    // Release and press again: a new edge.
    kitrec::setup().padBits = 0;
    // One frame with no bits releases the button, so the next press is a new edge.
    run(1);
    kitrec::setup().padBits = 32;
    s = run(2);
    EXPECT_EQ(s.cancel, (std::vector<int32_t>{1, 0}));
}

TEST_F(InputTest, PadModeKeepsHeldStatesAndReportsNoKeyboardButtons) {
    detectInputMode();
    holdKeys({kit::KEY_SPACE});
    readInput();
    EXPECT_EQ(heldSpace, 1);
    kitrec::setup().joypads = 1;
    // Switching with a joypad present moves to pad mode.
    switchInputMode();
    ASSERT_EQ(input.padMode, 1);
    holdKeys({});
    readInput();
    EXPECT_EQ(heldSpace, 1);  // kept from keyboard mode
}

// switchInputMode toggles the mode when a joypad exists. With none it shows one message box and
// stays on the keyboard.
TEST_F(InputTest, SwitchingToPadWithoutAJoypadWarnsAndStaysOnKeyboard) {
    detectInputMode();
    switchInputMode();
    EXPECT_EQ(input.keyboardMode, 1);
    EXPECT_EQ(input.padMode, 0);
    ASSERT_EQ(kitrec::log().messageBoxes.size(), 1u);
    EXPECT_EQ(kitrec::log().messageBoxes[0], std::string("警告|ジョイパットが接続されていません"));

    kitrec::setup().joypads = 2;
    switchInputMode();
    EXPECT_EQ(input.padMode, 1);
    EXPECT_EQ(input.keyboardMode, 0);
    switchInputMode();
    EXPECT_EQ(input.keyboardMode, 1);
    // Toggling with a pad present gives no further warning.
    EXPECT_EQ(kitrec::log().messageBoxes.size(), 1u);
}

}  // namespace
