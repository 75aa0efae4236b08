// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/options.h"

#include <cstdio>

#include "base/ini.h"
#include "base/settings.h"
#include "platform/kit.h"

GameOptions gameOptions = defaultOptions();

namespace {

// One rebindable action: its ini key name and the joypad bit it sets. Entry i belongs to action i
// of the ACTION_ enum, so the order here must follow that enum.
struct ActionNames {
    const char* key;  // the ini key of the first key and of the pad button
    int bit;
};
constexpr ActionNames kActions[ACTION_COUNT] = {
    {"Up", kit::PAD_UP},  {"Down", kit::PAD_DOWN}, {"Left", kit::PAD_LEFT}, {"Right", kit::PAD_RIGHT},
    {"Confirm", 16},      {"Cancel", 32},          {"Button2", 64},         {"Button3", 128},
};

// The ini key of an action's second key slot, e.g. "Up2" or "Confirm2".
std::string secondKeyName(int action) {
    return std::string(kActions[action].key) + "2";
}

// The raw value of `key` in `section`, or false when it is not there.
bool iniValue(const std::string& text, const char* section, const std::string& key,
              std::string* out) {
    // The sentinel default tells a missing key from one present with an empty value. The empty
    // value still reaches the parsers, where it means none.
    const char* kMissing = "\x01";
    *out = iniReadString(text, section, key.c_str(), kMissing);
    return *out != kMissing;
}

// Joins entries with ", ", so two bad values read "[Keys] Up=foo, [Pad] Down=bar". A null list is
// allowed and ignored.
void addDamaged(std::string* damaged, const char* section, const std::string& key,
                const std::string& value) {
    if (damaged == nullptr) return;
    *damaged += std::string(damaged->empty() ? "" : ", ") + "[" + section + "] " + key + "=" + value;
}

// "none" or empty leaves a slot empty; a known key name sets it.
bool parseKey(const std::string& value, int* code) {
    // Fails without writing *code, so the caller's default stays in place. Escape, F1, F4 and F12
    // are refused, the same keys the options screen will not capture.
    if (value.empty() || value == "none") {
        *code = -1;
        return true;
    }
    int c = kit::keyCodeFromName(value.c_str());
    // Keys the game keeps for itself cannot be bound.
    if (c < 0 || c == kit::KEY_ESCAPE || c == kit::KEY_F1 || c == 0x3E /* F4 */ ||
        c == 0x58 /* F12 */)
        return false;
    *code = c;
    return true;
}

// Same contract as parseKey: "none" or empty clears the slot, an unknown name fails and leaves
// *button unchanged.
bool parsePadButton(const std::string& value, int* button) {
    if (value.empty() || value == "none") {
        *button = -1;
        return true;
    }
    int b = kit::padButtonFromName(value.c_str());
    if (b < 0) return false;
    *button = b;
    return true;
}

// One or two digits only, no sign or spaces. With 0..2, "2" is taken, while "3", "-1", "02x" and
// "007" fail, and *out is not written on failure.
bool parseChoice(const std::string& value, int low, int high, int* out) {
    if (value.empty() || value.size() > 2) return false;
    int v = 0;
    for (char ch : value) {
        if (ch < '0' || ch > '9') return false;
        v = v * 10 + (ch - '0');
    }
    if (v < low || v > high) return false;
    *out = v;
    return true;
}

}  // namespace

// Every action gets two key slots and one pad button; -1 in a slot means unbound. Both C and V
// have no second key.
GameOptions defaultOptions() {
    GameOptions o;
    const int keys[ACTION_COUNT][KEYS_PER_ACTION] = {
        {kit::KEY_UP, kit::KEY_W},       {kit::KEY_DOWN, kit::KEY_S},
        {kit::KEY_LEFT, kit::KEY_A},     {kit::KEY_RIGHT, kit::KEY_D},
        {kit::KEY_Z, kit::KEY_RETURN},   {kit::KEY_X, kit::KEY_RSHIFT},
        {kit::KEY_C, -1},                {kit::KEY_V, -1},
    };
    const int pad[ACTION_COUNT] = {kit::PADBTN_DPAD_UP,   kit::PADBTN_DPAD_DOWN, kit::PADBTN_DPAD_LEFT,
                                   kit::PADBTN_DPAD_RIGHT, kit::PADBTN_A,        kit::PADBTN_B,
                                   kit::PADBTN_X,          kit::PADBTN_Y};
    // Copies the local tables into the struct so the defaults live in one place. optionsFromIni
    // starts from them as well.
    for (int a = 0; a < ACTION_COUNT; ++a) {
        for (int k = 0; k < KEYS_PER_ACTION; ++k) o.keys[a][k] = keys[a][k];
        o.padButtons[a] = pad[a];
    }
    o.messageSpeed = MESSAGE_NORMAL;
    o.runInBackground = 0;
    return o;
}

// Out-of-range actions give 0, so OR-ing the result into a bit mask is harmless.
int actionPadBit(int action) {
    return action >= 0 && action < ACTION_COUNT ? kActions[action].bit : 0;
}

// Absent keys keep their default silently; present but unreadable ones keep it too and are listed
// in `damaged`.
GameOptions optionsFromIni(const std::string& text, std::string* damaged) {
    GameOptions o = defaultOptions();
    std::string v;
    for (int a = 0; a < ACTION_COUNT; ++a) {
        const std::string names[KEYS_PER_ACTION] = {kActions[a].key, secondKeyName(a)};
        for (int k = 0; k < KEYS_PER_ACTION; ++k) {
            if (iniValue(text, "Keys", names[k], &v) && !parseKey(v, &o.keys[a][k]))
                addDamaged(damaged, "Keys", names[k], v);
        }
        if (iniValue(text, "Pad", kActions[a].key, &v) && !parsePadButton(v, &o.padButtons[a]))
            addDamaged(damaged, "Pad", kActions[a].key, v);
    }
    // The speed must be 0..2 and the background flag 0..1. These are the indices the options
    // screen uses into its label tables.
    if (iniValue(text, "Options", "MessageSpeed", &v) && !parseChoice(v, 0, 2, &o.messageSpeed))
        addDamaged(damaged, "Options", "MessageSpeed", v);
    if (iniValue(text, "Options", "RunInBackground", &v) &&
        !parseChoice(v, 0, 1, &o.runInBackground))
        addDamaged(damaged, "Options", "RunInBackground", v);
    return o;
}

// Every slot is written on each save, an unbound or unnamed key as "none", so a later read
// restores exactly these values.
std::string optionsToIni(const std::string& text, const GameOptions& o) {
    std::string out = text;
    for (int a = 0; a < ACTION_COUNT; ++a) {
        const std::string names[KEYS_PER_ACTION] = {kActions[a].key, secondKeyName(a)};
        for (int k = 0; k < KEYS_PER_ACTION; ++k) {
            const char* name = o.keys[a][k] >= 0 ? kit::keyNameOf(o.keys[a][k]) : nullptr;
            out = iniWriteString(out, "Keys", names[k].c_str(), name != nullptr ? name : "none");
        }
        const char* pad = kit::padButtonName(o.padButtons[a]);
        out = iniWriteString(out, "Pad", kActions[a].key, pad != nullptr ? pad : "none");
    }
    out = iniWriteString(out, "Options", "MessageSpeed", std::to_string(o.messageSpeed));
    out = iniWriteString(out, "Options", "RunInBackground", std::to_string(o.runInBackground));
    return out;
}

// Running in the background is left to start-up. Only the pad button bits are applied here.
void loadOptions() {
    std::string damaged;
    gameOptions = optionsFromIni(readSettingsFileText(), &damaged);
    if (!damaged.empty()) {
        std::string text = "Settings in " + buildSettingsPath() +
                           " could not be read and were set back to their defaults: " + damaged +
                           ". Open the options screen with F1 to choose them again.";
        kit::notice(text.c_str());
    }
    applyPadButtons();
}

// Starts from the file as it is now, so lines outside the three sections survive the rewrite.
int saveOptions() {
    return writeSettingsFileText(optionsToIni(readSettingsFileText(), gameOptions));
}

// bits[b] is the joypad mask pad button b produces. The fixed buttons get their own bits first,
// then each action's bit is OR-ed onto the button bound to it. For example, Confirm bound to Start
// gives bits[START] = 2048 | 16 = 2064.
void applyPadButtons() {
    int bits[kit::PAD_BUTTON_COUNT] = {};
    // Buttons no action names keep their old bits (shoulders, Back, Start, the sticks).
    const int fixed[][2] = {{kit::PADBTN_LEFTSHOULDER, 256}, {kit::PADBTN_RIGHTSHOULDER, 512},
                            {kit::PADBTN_BACK, 1024},        {kit::PADBTN_START, 2048},
                            {kit::PADBTN_LEFTSTICK, 4096},   {kit::PADBTN_RIGHTSTICK, 8192}};
    for (const auto& f : fixed) bits[f[0]] = f[1];
    for (int a = 0; a < ACTION_COUNT; ++a) {
        int b = gameOptions.padButtons[a];
        // Unbound actions (-1) add nothing, so their bit comes from the keyboard alone.
        if (b >= 0 && b < kit::PAD_BUTTON_COUNT) bits[b] |= actionPadBit(a);
    }
    kit::setPadButtonBits(bits);
}

void applyOptions() {
    applyPadButtons();
    kit::setRunWhileInactive(gameOptions.runInBackground != 0);
}
