// SPDX-License-Identifier: GPL-3.0-or-later
// Key names as SDL spells them, mapped to our scan-code key numbering. Used by input
// scripts; the SDL kit maps real key events with its own scancode table.
#include <strings.h>

#include <cstddef>

#include "platform/kit.h"

namespace kit {
namespace {

// One row of the name table: the key's name as SDL spells it and its code in the Key enum's
// scan-code numbering.
struct KeyName {
    const char* name;
    int code;
};

// Both lookups scan this table from the top and stop at the first match. A code with no row has no
// name, so keyNameOf gives nullptr for it and no script can name it. Names are compared ignoring
// case, but inner spaces count, so "Keypad 8" must be written with its space.
constexpr KeyName kKeyNames[] = {
    {"Escape", 0x01},     {"1", 0x02},
    {"2", 0x03},          {"3", 0x04},
    {"4", 0x05},          {"5", 0x06},
    {"6", 0x07},          {"7", 0x08},
    {"8", 0x09},          {"9", 0x0A},
    {"0", 0x0B},          {"-", 0x0C},
    {"=", 0x0D},          {"Backspace", 0x0E},
    {"Tab", 0x0F},        {"Q", 0x10},
    {"W", 0x11},          {"E", 0x12},
    {"R", 0x13},          {"T", 0x14},
    {"Y", 0x15},          {"U", 0x16},
    {"I", 0x17},          {"O", 0x18},
    {"P", 0x19},          {"[", 0x1A},
    {"]", 0x1B},          {"Return", 0x1C},
    {"Left Ctrl", 0x1D},  {"A", 0x1E},
    {"S", 0x1F},          {"D", 0x20},
    {"F", 0x21},          {"G", 0x22},
    {"H", 0x23},          {"J", 0x24},
    {"K", 0x25},          {"L", 0x26},
    {";", 0x27},          {"'", 0x28},
    {"`", 0x29},          {"Left Shift", 0x2A},
    {"\\", 0x2B},         {"Z", 0x2C},
    {"X", 0x2D},          {"C", 0x2E},
    {"V", 0x2F},          {"B", 0x30},
    {"N", 0x31},          {"M", 0x32},
    {",", 0x33},          {".", 0x34},
    {"/", 0x35},          {"Right Shift", 0x36},
    {"Keypad *", 0x37},   {"Left Alt", 0x38},
    {"Space", 0x39},      {"CapsLock", 0x3A},
    {"F1", 0x3B},         {"F2", 0x3C},
    {"F3", 0x3D},         {"F4", 0x3E},
    {"F5", 0x3F},         {"F6", 0x40},
    {"F7", 0x41},         {"F8", 0x42},
    {"F9", 0x43},         {"F10", 0x44},
    {"Numlock", 0x45},    {"ScrollLock", 0x46},
    {"Keypad 7", 0x47},   {"Keypad 8", 0x48},
    {"Keypad 9", 0x49},   {"Keypad -", 0x4A},
    {"Keypad 4", 0x4B},   {"Keypad 5", 0x4C},
    {"Keypad 6", 0x4D},   {"Keypad +", 0x4E},
    {"Keypad 1", 0x4F},   {"Keypad 2", 0x50},
    {"Keypad 3", 0x51},   {"Keypad 0", 0x52},
    {"Keypad .", 0x53},   {"F11", 0x57},
    {"F12", 0x58},        {"Keypad Enter", 0x9C},
    {"Right Ctrl", 0x9D}, {"Keypad /", 0xB5},
    {"Right Alt", 0xB8},  {"Home", 0xC7},
    {"Up", 0xC8},         {"PageUp", 0xC9},
    {"Left", 0xCB},       {"Right", 0xCD},
    {"End", 0xCF},        {"Down", 0xD0},
    {"PageDown", 0xD1},   {"Insert", 0xD2},
    {"Delete", 0xD3},
};

// Indexed by PadButton value, so the order must follow the enum: kPadButtonNames[PADBTN_DPAD_UP]
// is "dpup", the twelfth entry.
constexpr const char* kPadButtonNames[PAD_BUTTON_COUNT] = {
    "a",     "b",          "x",          "y",            "back",
    "guide", "start",      "leftstick",  "rightstick",   "leftshoulder",
    "rightshoulder", "dpup", "dpdown",   "dpleft",       "dpright",
};

}  // namespace

// Linear search by code; the result points into the static table and is valid for the whole run.
const char* keyNameOf(int code) {
    for (const KeyName& k : kKeyNames) {
        if (k.code == code) return k.name;
    }
    return nullptr;
}

// Any value outside 0..PAD_BUTTON_COUNT-1, PAD_BUTTON_COUNT itself included, gives nullptr instead
// of reading past the table.
const char* padButtonName(int button) {
    return button >= 0 && button < PAD_BUTTON_COUNT ? kPadButtonNames[button] : nullptr;
}

int padButtonFromName(const char* name) {
    // A null name is answered here because strcasecmp must not be given a null pointer.
    if (name == nullptr) return -1;
    for (int b = 0; b < PAD_BUTTON_COUNT; ++b) {
        if (strcasecmp(kPadButtonNames[b], name) == 0) return b;
    }
    return -1;
}

// Case-insensitive, so "return", "RETURN" and "Return" all give the same code; an unknown name
// gives -1.
int keyCodeFromName(const char* name) {
    if (name == nullptr) return -1;
    for (const KeyName& k : kKeyNames) {
        if (strcasecmp(k.name, name) == 0) return k.code;
    }
    return -1;
}

}  // namespace kit
