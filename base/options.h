// SPDX-License-Identifier: GPL-3.0-or-later
// The player's options (the F1 screen): the keys and controller buttons of each action,
// the message speed and whether the game keeps running while its window is not the
// active one. Stored in VESK.ini, sections [Keys], [Pad] and [Options]; a value that
// cannot be read falls back to its default and the player is told which.
#pragma once

#include <string>

// The actions a player can rebind, in the order the options screen lists them.
enum : int {
    ACTION_UP,
    ACTION_DOWN,
    ACTION_LEFT,
    ACTION_RIGHT,
    ACTION_CONFIRM,
    ACTION_CANCEL,
    ACTION_BUTTON2,
    ACTION_BUTTON3,
    ACTION_COUNT
};
enum : int { KEYS_PER_ACTION = 2 };
enum : int { MESSAGE_SLOW = 0, MESSAGE_NORMAL = 1, MESSAGE_FAST = 2 };

struct GameOptions {
    int keys[ACTION_COUNT][KEYS_PER_ACTION];  // key codes, -1 = none
    int padButtons[ACTION_COUNT];             // kit::PadButton, -1 = none
    int messageSpeed = MESSAGE_NORMAL;
    int runInBackground = 0;
    bool operator==(const GameOptions&) const = default;
};
extern GameOptions gameOptions;

GameOptions defaultOptions();
// The joypad bit an action sets (directions 8, 2, 4, 1... buttons 16, 32, 64, 128).
int actionPadBit(int action);

// Reads the three sections from settings text. Every value that is there but cannot be
// used is named in `damaged` (one "[Section] Key=value" per entry) and keeps its default.
GameOptions optionsFromIni(const std::string& text, std::string* damaged);
// `text` with the three sections written from `o` (other lines kept).
std::string optionsToIni(const std::string& text, const GameOptions& o);

// Reads them from VESK.ini into gameOptions, tells the player about damaged values
// (kit::notice) and hands the controller buttons to the kit (start-up sets running in
// the background itself, once start-up is over).
void loadOptions();
void applyPadButtons();
// Writes gameOptions into VESK.ini. 1 on success.
int saveOptions();
// Hands the controller buttons and the background setting to the kit.
void applyOptions();
