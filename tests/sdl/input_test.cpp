// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard mapping, key and pad state, scripted input.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/kit_sdl_internal.h"
#include "tests/sdl/sdl_test_support.h"

namespace {

// Each case pairs an SDL scancode with the kit code that keyCodeForScancode must return. Keys the
// kit has no code for, such as the application key and the unknown scancode, must give -1.
TEST(InputTest, ScancodesMapToOurKeyCodes) {
    struct Case {
        SDL_Scancode scancode;
        int code;
    } cases[] = {
        {SDL_SCANCODE_RETURN, kit::KEY_RETURN}, {SDL_SCANCODE_UP, kit::KEY_UP},
        {SDL_SCANCODE_DOWN, kit::KEY_DOWN},     {SDL_SCANCODE_LEFT, kit::KEY_LEFT},
        {SDL_SCANCODE_RIGHT, kit::KEY_RIGHT},   {SDL_SCANCODE_Z, kit::KEY_Z},
        {SDL_SCANCODE_ESCAPE, kit::KEY_ESCAPE}, {SDL_SCANCODE_KP_8, kit::KEY_NUMPAD8},
        {SDL_SCANCODE_KP_ENTER, kit::KEY_NUMPADENTER}, {SDL_SCANCODE_F1, kit::KEY_F1},
        {SDL_SCANCODE_0, kit::KEY_0},           {SDL_SCANCODE_RSHIFT, kit::KEY_RSHIFT},
        {SDL_SCANCODE_KP_PLUS, kit::KEY_ADD},   {SDL_SCANCODE_KP_PERIOD, kit::KEY_DECIMAL},
        {SDL_SCANCODE_APPLICATION, -1},         {SDL_SCANCODE_UNKNOWN, -1},
    };
    for (const Case& c : cases) {
        // The SDL scancode name is streamed into the message so that a failure names the key.
        EXPECT_EQ(kit::sdl::keyCodeForScancode(c.scancode), c.code) << SDL_GetScancodeName(c.scancode);
    }
}

// The input-script names and the event table must agree on every key both know.
TEST(InputTest, ScancodeTableAgreesWithKeyNames) {
    int checked = 0;
    // The loop starts at 1, which skips SDL_SCANCODE_UNKNOWN. Only scancodes that both SDL and the
    // script-name lookup can name are compared.
    for (int sc = 1; sc < SDL_NUM_SCANCODES; ++sc) {
        const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
        // SDL gives an empty name to scancodes it has no name for, and those cannot be looked up
        // by name.
        if (name == nullptr || *name == '\0') continue;
        int byName = kit::keyCodeFromName(name);
        // A negative result means keyCodeFromName does not know this SDL name, so the key is not
        // in both tables and is skipped.
        if (byName < 0) continue;
        EXPECT_EQ(kit::sdl::keyCodeForScancode(static_cast<SDL_Scancode>(sc)), byName) << name;
        ++checked;
    }
    // Stops the test from passing with nothing checked, as it would if the name lookup returned -1
    // for everything. More than 80 keys must have been compared.
    EXPECT_GT(checked, 80);
}

// Keys are key states only: the game's input layer turns them into pad bits in joypad
// mode, by the keys the player bound.
TEST(InputTest, KeyEventsDriveKeyStatesNotPadBits) {
    // These keys include arrows, letters, a numpad key and Space, which a player might bind to the
    // pad. None of them may set pad bits here.
    struct Case {
        SDL_Scancode scancode;
        int code;
    } cases[] = {
        {SDL_SCANCODE_UP, kit::KEY_UP}, {SDL_SCANCODE_KP_2, kit::KEY_NUMPAD2},
        {SDL_SCANCODE_Z, kit::KEY_Z},   {SDL_SCANCODE_X, kit::KEY_X},
        {SDL_SCANCODE_W, kit::KEY_W},   {SDL_SCANCODE_SPACE, kit::KEY_SPACE},
    };
    for (const Case& c : cases) {
        // The event is only queued here. processMessages drains the queue and updates the kit's
        // key array.
        kittest::pushKey(c.scancode, true);
        ASSERT_EQ(kit::processMessages(), 0);
        // The array is zeroed on each pass so that a 1 left over from a previous key cannot
        // satisfy the check.
        uint8_t keys[256] = {};
        kit::keyStates(keys);
        EXPECT_EQ(keys[c.code], 1) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(kit::padInputState(kit::INPUT_KEY_PAD1), 0) << SDL_GetScancodeName(c.scancode);
        // Each key is released before the next case, so no key stays held into later cases or
        // later tests.
        kittest::pushKey(c.scancode, false);
        kit::processMessages();
        kit::keyStates(keys);
        EXPECT_EQ(keys[c.code], 0);
    }
}

// Scripted keys and scripted pad bits are merged with real events: scripted C and a real Left
// arrow both read as held.
TEST(InputTest, ScriptedInputIsAddedToRealInput) {
    uint8_t scripted[256] = {};
    scripted[kit::KEY_C] = 1;
    kit::setScriptedKeys(scripted);
    // Bit 10 (1024) is passed through unchanged as pad 1's state, as the check below expects.
    kit::setScriptedPad(1 << 10);
    kittest::pushKey(SDL_SCANCODE_LEFT, true);
    kit::processMessages();
    uint8_t keys[256] = {};
    kit::keyStates(keys);
    EXPECT_EQ(keys[kit::KEY_C], 1);
    EXPECT_EQ(keys[kit::KEY_LEFT], 1);
    EXPECT_EQ(kit::padInputState(kit::INPUT_KEY_PAD1), 1 << 10);
    // A query for a pad other than pad 1 reads 0 even while a scripted pad value is set.
    EXPECT_EQ(kit::padInputState(0x1002), 0) << "only the first pad exists";
    // Both scripted sources are cleared and Left is released, so later tests start with no input.
    kit::setScriptedKeys(nullptr);
    kit::setScriptedPad(0);
    kittest::pushKey(SDL_SCANCODE_LEFT, false);
    kit::processMessages();
    EXPECT_EQ(kit::padInputState(kit::INPUT_KEY_PAD1), 0);
    // No joypad is attached in the headless run, so the pad bits seen above came only from the
    // script.
    EXPECT_EQ(kit::joypadCount(), 0);
}

// Alt+Return toggles fullscreen and is consumed, so Return never reaches the key states.
TEST(InputTest, AltEnterIsNotAReturnPress) {
    kittest::pushKey(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    kit::processMessages();
    uint8_t keys[256] = {};
    kit::keyStates(keys);
    EXPECT_EQ(keys[kit::KEY_RETURN], 0);
    EXPECT_TRUE(kit::sdl::core().fullscreen);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << "no mouse pointer in fullscreen";
    // This key-up is only queued. It is handled together with the F4 press by the next
    // processMessages call.
    kittest::pushKey(SDL_SCANCODE_RETURN, false, KMOD_LALT);
    kittest::pushKey(SDL_SCANCODE_F4, true);  // back to windowed
    kit::processMessages();
    kittest::pushKey(SDL_SCANCODE_F4, false);
    kit::processMessages();
    // After F4 the kit is windowed again with the pointer shown, which also leaves later tests in
    // windowed mode.
    EXPECT_FALSE(kit::sdl::core().fullscreen);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE) << "the pointer is back in a window";
}

}  // namespace
