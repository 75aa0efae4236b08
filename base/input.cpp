#include "base/input.h"

#include <cstring>

#include "platform/kit.h"

InputState input;

namespace {

constexpr int32_t kDirectionTable[16] = {0, 8, 2, 0, 4, 7, 1, 0, 6, 9, 3, 0, 0, 0, 0, 0};

constexpr int kUpKeys[] = {kit::KEY_UP, kit::KEY_NUMPAD8, kit::KEY_W};
constexpr int kDownKeys[] = {kit::KEY_DOWN, kit::KEY_NUMPAD2, kit::KEY_S};
constexpr int kLeftKeys[] = {kit::KEY_LEFT, kit::KEY_NUMPAD4, kit::KEY_A};
constexpr int kRightKeys[] = {kit::KEY_RIGHT, kit::KEY_NUMPAD6, kit::KEY_D};

// Button keys in the order they are tested, with the button each sets.
struct ButtonKey {
    int key;
    int button;
};
constexpr ButtonKey kButtonKeys[] = {
    {kit::KEY_RETURN, BUTTON_CONFIRM},
    {kit::KEY_RSHIFT, BUTTON_CANCEL},
    {kit::KEY_Z, BUTTON_CONFIRM},
    {kit::KEY_X, BUTTON_CANCEL},
    {kit::KEY_C, BUTTON_2},
    {kit::KEY_V, BUTTON_3},
    {kit::KEY_B, BUTTON_4},
    {kit::KEY_NUMPADENTER, BUTTON_CONFIRM},
    {kit::KEY_NUMPAD0, BUTTON_CANCEL},
    {kit::KEY_DECIMAL, BUTTON_2},
    {kit::KEY_ADD, BUTTON_3},
};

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

template <size_t N>
bool anyDown(const int (&keys)[N]) {
    for (int k : keys) {
        if (keyDown(k)) return true;
    }
    return false;
}

// Builds the direction index from the keyboard buffer; `found` tells whether any
// direction key is down.
int keyIndex(bool* found) {
    int index = 0;
    if (anyDown(kUpKeys)) index |= 1;
    if (anyDown(kDownKeys)) index |= 2;
    if (anyDown(kLeftKeys)) index |= 4;
    if (anyDown(kRightKeys)) index |= 8;
    *found = index != 0;
    return index;
}

void refreshKeyboard() {
    uint8_t raw[256] = {};
    kit::keyStates(raw);
    for (int i = 0; i < 256; ++i) input.keyBuffer[i] = raw[i] == 1 ? 2 : 0;
}

}  // namespace

int32_t directionFromBits(int index) {
    return kDirectionTable[index & 15];
}

int32_t readPadDirRepeat() {
    input.padReading = kit::padInputState(kit::INPUT_KEY_PAD1);
    input.padDirCounter += 1;
    int index = 0;
    if (input.padDirCounter >= PAD_DIR_PERIOD) {
        index = padIndex(input.padReading);
        input.padDirCounter = 0;
    }
    return directionFromBits(index);
}

int32_t readPadDirHeld() {
    return directionFromBits(padIndex(input.padReading));
}

int32_t readPadButtons() {
    int32_t now = input.padReading;
    for (int n = 0; n < BUTTON_COUNT; ++n) {
        int32_t bit = 16 << n;
        if ((now & bit) && !(input.prevPad & bit)) input.pressed[n] = 1;
    }
    input.prevPad = now;
    return now;
}

int32_t readKeyDirRepeat() {
    refreshKeyboard();
    if (input.keyDirTimer >= 1) input.keyDirTimer -= 1;
    if (input.keyDirTimer < 0) input.keyDirTimer = 0;
    int index = 0;
    if (input.keyDirTimer == 0) {
        bool found = false;
        index = keyIndex(&found);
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
    if (input.keyButtonCooldown == 0) {
        for (const ButtonKey& bk : kButtonKeys) {
            if (keyDown(bk.key)) {
                input.pressed[bk.button] = 1;
                input.keyButtonCooldown = KEY_BUTTON_COOLDOWN;
            }
        }
    }
    input.heldSpace = keyDown(kit::KEY_SPACE) ? 1 : 0;
    input.heldZ = keyDown(kit::KEY_Z) ? 1 : 0;
}

void readInput() {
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
    std::memcpy(input.pressedThisFrame, input.pressed, sizeof(input.pressed));
}

void clearPressedFlags() {
    for (int n = 0; n <= 9; ++n) input.pressed[n] = 0;
}

int joypadCount() {
    return kit::joypadCount();
}

void detectInputMode() {
    if (kit::joypadCount() >= 1) {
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
    input = InputState{};
}
