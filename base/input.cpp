// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/input.h"

#include <cstring>

#include "base/options.h"
#include "platform/kit.h"

InputState input;

namespace {

// Indexed by the up/down/left/right bits of padIndex and keyIndex. Up+left (5) gives 7, down+right
// (10) gives 3, and opposite pairs such as up+down (3) or left+right (12) give 0.
constexpr int32_t kDirectionTable[16] = {0, 8, 2, 0, 4, 7, 1, 0, 6, 9, 3, 0, 0, 0, 0, 0};

// Keys that always stand for an action besides the ones the options bind: the
// numeric keypad's.
constexpr int kFixedKeys[ACTION_COUNT] = {kit::KEY_NUMPAD8,     kit::KEY_NUMPAD2, kit::KEY_NUMPAD4,
                                          kit::KEY_NUMPAD6,     kit::KEY_NUMPADENTER,
                                          kit::KEY_NUMPAD0,     kit::KEY_DECIMAL, kit::KEY_ADD};
// The four directions have no button (-1). readKeyButtons looks entries up only from
// ACTION_CONFIRM on.
constexpr int kActionButton[ACTION_COUNT] = {-1, -1, -1, -1, BUTTON_CONFIRM, BUTTON_CANCEL,
                                             BUTTON_2, BUTTON_3};

// Bound keys outside 0..255, such as an unbound -1, are skipped. The fixed keypad key of the
// action counts as well.
bool actionDown(const uint8_t* keys, int action) {
    for (int k : gameOptions.keys[action])
        if (k >= 0 && k < 256 && keys[k] != 0) return true;
    return keys[kFixedKeys[action]] != 0;
}

int padIndex(int32_t bits) {
    int index = 0;
    if (bits & kit::PAD_UP) index |= 1;
    if (bits & kit::PAD_DOWN) index |= 2;
    if (bits & kit::PAD_LEFT) index |= 4;
    if (bits & kit::PAD_RIGHT) index |= 8;
    return index;
}

bool keyDown(int key) {
    return input.keyBuffer[key] != 0;
}

// Builds the direction index from the keyboard buffer; `found` tells whether any
// direction key is down.
int keyIndex(bool* found) {
    int index = 0;
    if (actionDown(input.keyBuffer, ACTION_UP)) index |= 1;
    if (actionDown(input.keyBuffer, ACTION_DOWN)) index |= 2;
    if (actionDown(input.keyBuffer, ACTION_LEFT)) index |= 4;
    if (actionDown(input.keyBuffer, ACTION_RIGHT)) index |= 8;
    *found = index != 0;
    return index;
}

void refreshKeyboard() {
    uint8_t raw[256] = {};
    kit::keyStates(raw);
    // Only a state of exactly 1 counts as down. It is stored as 2, and any other state becomes 0.
    for (int i = 0; i < 256; ++i) input.keyBuffer[i] = raw[i] == 1 ? 2 : 0;
}

}  // namespace

int32_t directionFromBits(int index) {
    return kDirectionTable[index & 15];
}

int32_t keyboardPadBits(const uint8_t keys[256]) {
    int32_t bits = 0;
    for (int a = 0; a < ACTION_COUNT; ++a)
        if (actionDown(keys, a)) bits |= actionPadBit(a);
    // Bit 16 << BUTTON_4 is 256.
    if (keys[kit::KEY_B] != 0) bits |= 16 << BUTTON_4;
    return bits;
}

int32_t readPadDirRepeat() {
    uint8_t keys[256] = {};
    kit::keyStates(keys);
    // The keyboard is merged into the pad bits, so keys still work in joypad mode.
    input.padReading = kit::padInputState(kit::INPUT_KEY_PAD1) | keyboardPadBits(keys);
    input.padDirCounter += 1;
    int index = 0;
    // A direction is read only when the counter reaches PAD_DIR_PERIOD. The other frames give 0,
    // so a held direction yields one step every 10 frames.
    if (input.padDirCounter >= PAD_DIR_PERIOD) {
        index = padIndex(input.padReading);
        input.padDirCounter = 0;
    }
    return directionFromBits(index);
}

int32_t readPadDirHeld() {
    // This uses padReading from readPadDirRepeat, so it must come after that call in the same
    // frame.
    return directionFromBits(padIndex(input.padReading));
}

int32_t readPadButtons() {
    int32_t now = input.padReading;
    for (int n = 0; n < BUTTON_COUNT; ++n) {
        int32_t bit = 16 << n;
        // A flag is set only when a bit goes from clear to set. It then stays set until
        // clearPressedFlags, so holding a button does not set it again.
        if ((now & bit) && !(input.prevPad & bit)) input.pressed[n] = 1;
    }
    input.prevPad = now;
    return now;
}

int32_t readKeyDirRepeat() {
    // This refreshes keyBuffer for readKeyDirHeld and readKeyButtons, so it has to run before
    // them.
    refreshKeyboard();
    if (input.keyDirTimer >= 1) input.keyDirTimer -= 1;
    if (input.keyDirTimer < 0) input.keyDirTimer = 0;
    int index = 0;
    if (input.keyDirTimer == 0) {
        bool found = false;
        index = keyIndex(&found);
        // A press is reported at once and restarts the 10-frame timer. A key held from frame 1 is
        // reported again on frame 11, 21, and so on.
        if (found) input.keyDirTimer = KEY_DIR_PERIOD;
    }
    return directionFromBits(index);
}

int32_t readKeyDirHeld() {
    bool found = false;
    return directionFromBits(keyIndex(&found));
}

void readKeyButtons() {
    if (input.keyButtonCooldown >= 1) input.keyButtonCooldown -= 1;
    if (input.keyButtonCooldown < 0) input.keyButtonCooldown = 0;
    // During the 20-frame cooldown no new flag is set. When it is over, every action key down at
    // that moment sets its flag in the same pass.
    if (input.keyButtonCooldown == 0) {
        for (int a = ACTION_CONFIRM; a < ACTION_COUNT; ++a) {
            if (actionDown(input.keyBuffer, a)) {
                input.pressed[kActionButton[a]] = 1;
                input.keyButtonCooldown = KEY_BUTTON_COOLDOWN;
            }
        }
        if (keyDown(kit::KEY_B)) {
            input.pressed[BUTTON_4] = 1;
            input.keyButtonCooldown = KEY_BUTTON_COOLDOWN;
        }
    }
    input.heldSpace = keyDown(kit::KEY_SPACE) ? 1 : 0;
    // The confirm action's first key (Z unless the player chose another).
    const int confirmKey = gameOptions.keys[ACTION_CONFIRM][0];
    input.heldZ = confirmKey >= 0 && keyDown(confirmKey) ? 1 : 0;
}

void followPadConnections() {
    const int32_t connections = kit::padConnections();
    // Only a rise in the count switches modes; unplugging a pad leaves the mode as it is.
    if (connections == input.padConnectionsSeen) return;
    const bool plugged = connections > input.padConnectionsSeen;
    input.padConnectionsSeen = connections;
    if (plugged && input.keyboardMode && kit::joypadCount() >= 1) {
        input.padMode = 1;
        input.keyboardMode = 0;
    }
}

void readInput() {
    followPadConnections();
    if (input.padMode) {
        input.dirRepeat = readPadDirRepeat();
        input.dirHeld = readPadDirHeld();
        input.padState = readPadButtons();
    } else {
        input.dirRepeat = readKeyDirRepeat();
        input.dirHeld = readKeyDirHeld();
        readKeyButtons();
        input.padState = 0;
    }
    // This snapshot survives the later clearPressedFlags.
    std::memcpy(input.pressedThisFrame, input.pressed, sizeof(input.pressed));
}

void clearPressedFlags() {
    for (int n = 0; n <= 9; ++n) input.pressed[n] = 0;
}

int joypadCount() {
    return kit::joypadCount();
}

void detectInputMode() {
    const int pads = kit::joypadCount();
    // Recording the count at start-up keeps followPadConnections from reacting to pads that were
    // already present.
    input.padConnectionsSeen = kit::padConnections();
    if (pads >= 1) {
        input.padMode = 1;
        input.keyboardMode = 0;
    } else {
        input.padMode = 0;
        input.keyboardMode = 1;
    }
}

void switchInputMode() {
    if (input.padMode) {
        input.padMode = 0;
        input.keyboardMode = 1;
        return;
    }
    if (kit::joypadCount() >= 1) {
        input.padMode = 1;
        input.keyboardMode = 0;
    } else {
        kit::messageBox("警告", "ジョイパットが接続されていません");
    }
}

// Diagonal codes count for both of their axes: 7 is up and also left.
int isUp(int32_t dir) {
    return (dir == 7 || dir == 8 || dir == 9) ? 1 : 0;
}
int isDown(int32_t dir) {
    return (dir == 1 || dir == 2 || dir == 3) ? 1 : 0;
}
int isLeft(int32_t dir) {
    return (dir == 1 || dir == 4 || dir == 7) ? 1 : 0;
}
int isRight(int32_t dir) {
    return (dir == 3 || dir == 6 || dir == 9) ? 1 : 0;
}

void resetInput() {
    // This goes back to the defaults: keyboard mode, all timers and flags zero.
    input = InputState{};
}
