// SPDX-License-Identifier: GPL-3.0-or-later
// Logical input, refreshed once per frame by the dispatcher before any scene runs:
// a direction with key repeat (cursors), a direction without repeat (walking),
// pressed-button flags and held states. Two modes: joypad and keyboard.
#pragma once

#include <cstdint>

// Logical buttons.
enum : int {
    BUTTON_CONFIRM = 0,
    BUTTON_CANCEL = 1,
    BUTTON_2 = 2,
    BUTTON_3 = 3,
    BUTTON_4 = 4,
    BUTTON_5 = 5,
    BUTTON_COUNT = 11,
};

// Repeat periods in frames.
enum : int {
    PAD_DIR_PERIOD = 10,
    KEY_DIR_PERIOD = 10,
    KEY_BUTTON_COOLDOWN = 20,
};

struct InputState {
    int32_t padMode = 0;
    int32_t keyboardMode = 1;
    int32_t dirRepeat = 0;  // keypad numbering: 8 up, 2 down, 4 left, 6 right, 0 none
    int32_t dirHeld = 0;
    int32_t padState = 0;
    int32_t pressed[BUTTON_COUNT] = {};
    int32_t pressedThisFrame[BUTTON_COUNT] = {};  // copy kept after the clear (state dump)
    int32_t heldSpace = 0;
    int32_t heldZ = 0;
    // Timers and the previous pad reading live for the whole run.
    int32_t padDirCounter = 0;
    int32_t keyDirTimer = 0;
    int32_t keyButtonCooldown = 0;
    int32_t prevPad = 0;
    int32_t padReading = 0;  // this frame's pad bits, read once
    int32_t padConnectionsSeen = 0;  // kit::padConnections when last looked at
    uint8_t keyBuffer[256] = {};
};

extern InputState input;

// The pressed flags by the names scenes use.
inline int32_t& pressConfirm = input.pressed[BUTTON_CONFIRM];
inline int32_t& pressCancel = input.pressed[BUTTON_CANCEL];
inline int32_t& pressButton2 = input.pressed[BUTTON_2];
inline int32_t& pressButton3 = input.pressed[BUTTON_3];
inline int32_t& pressButton5 = input.pressed[BUTTON_5];
inline int32_t& dirRepeat = input.dirRepeat;
inline int32_t& dirHeld = input.dirHeld;
inline int32_t& heldSpace = input.heldSpace;
inline int32_t& heldZ = input.heldZ;
inline int32_t& padState = input.padState;

// Direction code for a 4-bit index (up 1, down 2, left 4, right 8).
int32_t directionFromBits(int index);

int32_t readPadDirRepeat();
int32_t readPadDirHeld();
int32_t readPadButtons();
int32_t readKeyDirRepeat();
int32_t readKeyDirHeld();
void readKeyButtons();

// The input step of a frame, by the current mode.
void readInput();
// Clears the pressed flags of buttons 0..9 (after the update pass).
void clearPressedFlags();

// The joypad bits the keyboard gives in joypad mode: the keys of each action (as the
// options bind them, and the numeric keypad's) set that action's bit.
int32_t keyboardPadBits(const uint8_t keys[256]);
// A controller plugged in while the game runs in keyboard mode switches it to joypad
// mode (the keyboard goes on answering there).
void followPadConnections();

// Start-up: joypad mode if a joypad is connected, else keyboard mode.
void detectInputMode();
// The camp menu's switch. Keyboard to joypad needs a connected joypad; without one a
// warning box is shown and keyboard mode stays.
void switchInputMode();
int joypadCount();

int isUp(int32_t dir);
int isDown(int32_t dir);
int isLeft(int32_t dir);
int isRight(int32_t dir);

void resetInput();
