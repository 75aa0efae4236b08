// SPDX-License-Identifier: GPL-3.0-or-later
// SDL kit: one-line text entry. Typed text (SDL text input, IME included) is kept as
// cp932 within the entry's byte limit; Backspace removes one whole character, Return
// finishes and Escape cancels when the entry allows it.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/common_text.h"
#include "platform/kit_sdl_internal.h"

namespace kit::sdl {
namespace {

// The states checkKeyInput reports: stopEntry moves an entry out of kInProgress, and
// setActiveKeyInput puts it back.
enum : int { kInProgress = 0, kFinished = 1, kCancelled = 2 };
// Backspace's code, in the same numbering as KEY_RETURN and as the indices of the scripted key
// table.
constexpr int kKeyBackspace = 0x0E;

// One entry slot, found by handle - 1; a slot whose used is false is free, and makeKeyInput hands
// it out again.
struct KeyInput {
    bool used = false;
    // Limit on text.size() in cp932 bytes; makeKeyInput only accepts 1 to 4096.
    int maxBytes = 0;
    bool cancelAllowed = false;
    std::string text;  // cp932
    int state = kInProgress;
};

std::vector<KeyInput> g_inputs;
// Handle of the entry that receives typing and keys, -1 when none.
int32_t g_active = -1;
// Scripted key state from the previous scriptedKeyInputKeys call, used to see presses rather than
// held keys.
std::array<uint8_t, 256> g_prevScripted{};

// Handles are 1-based: 0, negatives, handles past the end and freed slots all give nullptr; with
// two slots, handle 3 is refused.
KeyInput* inputFor(int32_t handle) {
    if (handle < 1 || static_cast<size_t>(handle) > g_inputs.size()) return nullptr;
    KeyInput& k = g_inputs[static_cast<size_t>(handle - 1)];
    return k.used ? &k : nullptr;
}

// Only an unfinished active entry counts, so after Return or Escape, typing and keys are ignored
// until setActiveKeyInput is called again.
KeyInput* activeInput() {
    KeyInput* k = inputFor(g_active);
    return (k != nullptr && k->state == kInProgress) ? k : nullptr;
}

void stopEntry(KeyInput& k, int state) {
    k.state = state;
    // SDL text input is stopped only when video is initialised.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
}

// Byte offset where the last cp932 character of `text` starts.
size_t lastCharStart(const std::string& text) {
    // The walk starts at the front because a cp932 trail byte can look like a lead byte, so the
    // text can't be stepped backwards; for "A" plus one two-byte character, i goes 0, 1, 3 and 1
    // is returned, so both bytes go.
    size_t i = 0, last = 0;
    while (i < text.size()) {
        last = i;
        i += static_cast<size_t>(textenc::cp932CharBytes(static_cast<unsigned char>(text[i])));
    }
    return last;
}

}  // namespace

int activeKeyInput() { return activeInput() != nullptr ? g_active : -1; }

void appendTyped(const char* utf8) {
    KeyInput* k = activeInput();
    if (k == nullptr) return;
    std::string typed = textenc::utf8ToCp932(utf8);
    for (size_t i = 0; i < typed.size();) {
        auto lead = static_cast<unsigned char>(typed[i]);
        size_t len = static_cast<size_t>(textenc::cp932CharBytes(lead));
        // A character cut off at the end of the converted text is dropped.
        if (i + len > typed.size()) break;
        // Control bytes below 0x20 and 0x7F are skipped but consumed, so the characters after them
        // are still added.
        if (lead >= 0x20 && lead != 0x7F) {
            // Stops at the first character that doesn't fit, so later, shorter ones are never
            // added out of order; with maxBytes 5 and 4 bytes held, a two-byte character ends the
            // loop.
            if (k->text.size() + len > static_cast<size_t>(k->maxBytes)) break;
            k->text.append(typed, i, len);
        }
        i += len;
    }
}

void handleTextInputEvent(const SDL_Event& e) { appendTyped(e.text.text); }

void handleKeyInputKey(int keyCode) {
    KeyInput* k = activeInput();
    if (k == nullptr) return;
    if (keyCode == kKeyBackspace) {
        if (!k->text.empty()) k->text.erase(lastCharStart(k->text));
    } else if (keyCode == KEY_RETURN || keyCode == KEY_NUMPADENTER) {
        stopEntry(*k, kFinished);
    } else if (keyCode == KEY_ESCAPE && k->cancelAllowed) {
        stopEntry(*k, kCancelled);
    }
}

void scriptedKeyInputKeys() {
    const uint8_t* now = scriptedKeys();
    for (int code : {kKeyBackspace, static_cast<int>(KEY_RETURN),
                     static_cast<int>(KEY_NUMPADENTER), static_cast<int>(KEY_ESCAPE)}) {
        auto i = static_cast<size_t>(code);
        // Acts only on a press: a key still down from the previous call fires once.
        if (now[i] != 0 && g_prevScripted[i] == 0) handleKeyInputKey(code);
    }
    // The whole table is kept so that the next call can compare against it.
    std::memcpy(g_prevScripted.data(), now, 256);
}

void releaseKeyInputsOnEnd() {
    // Every handle becomes invalid.
    g_inputs.clear();
    g_active = -1;
}

}  // namespace kit::sdl

namespace kit {

using namespace kit::sdl;

void typeScriptedText(const char* utf8) { appendTyped(utf8); }

int32_t makeKeyInput(int maxBytes, bool cancelAllowed) {
    if (maxBytes <= 0 || maxBytes > 4096) {
        note("cannot make a text entry of %d bytes", maxBytes);
        return -1;
    }
    // The first free slot is reused; the handle is slot + 1.
    size_t slot = 0;
    while (slot < g_inputs.size() && g_inputs[slot].used) ++slot;
    if (slot == g_inputs.size()) g_inputs.emplace_back();
    g_inputs[slot] = KeyInput{true, maxBytes, cancelAllowed, {}, kInProgress};
    return static_cast<int32_t>(slot) + 1;
}

int setActiveKeyInput(int32_t input) {
    if (input == -1) {
        g_active = -1;
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
        return 0;
    }
    KeyInput* k = inputFor(input);
    if (k == nullptr) return -1;
    // Activating reopens a finished or cancelled entry but keeps its text.
    k->state = kInProgress;
    g_active = input;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StartTextInput();
    return 0;
}

int checkKeyInput(int32_t input) {
    const KeyInput* k = inputFor(input);
    return k != nullptr ? k->state : -1;
}

int getKeyInputString(char* out, int32_t input) {
    const KeyInput* k = inputFor(input);
    if (k == nullptr || out == nullptr) return -1;
    // out must hold text.size() + 1 bytes, the terminating NUL included, so at most maxBytes + 1.
    std::memcpy(out, k->text.c_str(), k->text.size() + 1);
    return 0;
}

int drawKeyInputString(int x, int y, int32_t input, int32_t font) {
    const KeyInput* k = inputFor(input);
    if (k == nullptr) return -1;
    const Color white = color(255, 255, 255);
    if (drawString(x, y, k->text.c_str(), white, font, 0) != 0) return -1;
    // The caret shows for 500 ms, then hides for 500 ms.
    bool caretOn = (nowMs() / 500) % 2 == 0;
    if (input == g_active && k->state == kInProgress && caretOn) {
        int size = fontSize(font);
        // The caret goes after the last cell, measured on the same grid drawString lays out.
        int cx = x + stringCellsWidth(k->text.c_str(), size);
        drawBox(cx, y, cx + 1, y + size, white, true);
    }
    return 0;
}

int deleteKeyInput(int32_t input) {
    KeyInput* k = inputFor(input);
    if (k == nullptr) return -1;
    // Deactivating first stops SDL text input; the slot is then free, and the next makeKeyInput
    // may return the same handle.
    if (input == g_active) setActiveKeyInput(-1);
    *k = KeyInput{};
    return 0;
}

}  // namespace kit
