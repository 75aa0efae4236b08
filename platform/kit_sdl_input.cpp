// SPDX-License-Identifier: GPL-3.0-or-later
// SDL kit: keyboard and game controllers mapped to our key codes and joypad bits, plus
// the scripted input the harness holds on top of them.
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/kit_sdl_internal.h"

namespace kit::sdl {
namespace {

struct ScanKey {
    SDL_Scancode scancode;
    int code;
};

// SDL scancodes and the key codes the game uses for them.
constexpr ScanKey kScanKeys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},       {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},            {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},            {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},            {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},            {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},            {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},       {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},          {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},            {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},            {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},            {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},            {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},            {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_RETURN2, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},        {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},            {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},            {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},            {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},            {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},        {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},            {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},            {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},            {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},        {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},        {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},  {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},        {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B},           {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},           {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},           {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},           {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},           {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45}, {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},         {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},         {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},         {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},         {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},         {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},         {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},          {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},        {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_RALT, 0xB8},         {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},           {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},         {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},          {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},     {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
};

// Every scancode starts unmapped (-1), then each table entry is filled in. A scancode listed twice
// would keep its last code, while two scancodes may share one code, as both Return keys do.
std::array<int16_t, SDL_NUM_SCANCODES> buildScanTable() {
    std::array<int16_t, SDL_NUM_SCANCODES> t{};
    t.fill(-1);
    for (const ScanKey& k : kScanKeys) t[k.scancode] = static_cast<int16_t>(k.code);
    return t;
}

const std::array<int16_t, SDL_NUM_SCANCODES> kScanTable = buildScanTable();

// Indexed by our key code. Every code in kScanKeys is below 256, so the indexing stays in range.
std::array<uint8_t, 256> g_held{};      // keys down on the real keyboard
std::array<uint8_t, 256> g_scripted{};  // keys the harness holds
// Joypad bits OR'ed into player 1's state on every read, whether or not the scripted pad is
// attached.
int g_scriptedPad = 0;
bool g_scriptedPadAttached = false;
std::vector<SDL_GameController*> g_controllers;

// The joypad bits of each controller button (setPadButtonBits); the defaults: the
// pad's cross for the directions, then A, B, X, Y, the shoulders, Back, Start and the
// sticks' buttons for buttons 0..9.
int g_buttonBits[PAD_BUTTON_COUNT] = {
    16,   32,   64,   128,  1024, 0,    2048, 4096,
    8192, 256,  512,  PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT,
};
// controllerButtons casts each index to SDL_GameControllerButton, so index b in g_buttonBits must
// be SDL's button b.
static_assert(PAD_BUTTON_COUNT == SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1,
              "our controller buttons follow SDL's numbering");
// Counts successful opens only; closing a controller does not lower it.
int g_connections = 0;  // controllers opened through their added event
// SDL axes run from -32768 to 32767. A stick must pass ±16000 to count as a direction, so -20000
// on X gives left.
constexpr int kStickDeadZone = 16000;

void openController(int deviceIndex) {
    // Joysticks without a game-controller mapping are ignored.
    if (SDL_IsGameController(deviceIndex) == SDL_FALSE) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // An already-open controller is skipped. This lets joypadCount and the added event both call
    // here without opening a device twice.
    for (SDL_GameController* gc : g_controllers) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc)) == id) return;
    }
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (gc == nullptr) {
        warn("cannot open game controller %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    g_controllers.push_back(gc);
    ++g_connections;
}

// Looks the controller up by instance id, which is what SDL's removed event carries (the added
// event carries a device index instead).
void closeController(SDL_JoystickID id) {
    for (size_t i = 0; i < g_controllers.size(); ++i) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(g_controllers[i])) == id) {
            SDL_GameControllerClose(g_controllers[i]);
            g_controllers.erase(g_controllers.begin() + static_cast<long>(i));
            return;
        }
    }
}

// Returns bit b set for each held SDL button b, before any mapping.
int controllerButtons(SDL_GameController* gc) {
    int held = 0;
    for (int b = 0; b < PAD_BUTTON_COUNT; ++b) {
        if (SDL_GameControllerGetButton(gc, static_cast<SDL_GameControllerButton>(b)) != 0)
            held |= 1 << b;
    }
    return held;
}

// ORs the mapped bits of every held button, then adds directions from the left stick; the D-pad
// and the stick can both set the same direction.
int controllerBits(SDL_GameController* gc) {
    int bits = 0;
    int held = controllerButtons(gc);
    for (int b = 0; b < PAD_BUTTON_COUNT; ++b) {
        if (held & (1 << b)) bits |= g_buttonBits[b];
    }
    int ax = SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTX);
    int ay = SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTY);
    if (ax < -kStickDeadZone) bits |= PAD_LEFT;
    if (ax > kStickDeadZone) bits |= PAD_RIGHT;
    if (ay < -kStickDeadZone) bits |= PAD_UP;
    if (ay > kStickDeadZone) bits |= PAD_DOWN;
    return bits;
}

}  // namespace

int keyCodeForScancode(SDL_Scancode scancode) {
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return -1;
    // Scancodes without an entry give -1.
    return kScanTable[scancode];
}

void handleInputEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int code = keyCodeForScancode(e.key.keysym.scancode);
            // Auto-repeated presses arrive as more key-down events and only set the key again.
            if (code >= 0) g_held[static_cast<size_t>(code)] = e.type == SDL_KEYDOWN ? 1 : 0;
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            openController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(e.cdevice.which);
            break;
        default:
            break;
    }
}

// Only real keys are released; scripted keys stay as the harness set them.
void clearHeldKeys() { g_held.fill(0); }

void closeControllers() {
    for (SDL_GameController* gc : g_controllers) SDL_GameControllerClose(gc);
    g_controllers.clear();
    // Held keys are cleared as well, so nothing stays down after shutdown.
    g_held.fill(0);
}

const uint8_t* scriptedKeys() { return g_scripted.data(); }

}  // namespace kit::sdl

namespace kit {

using namespace kit::sdl;

int joypadCount() {
    // Controllers plugged in before start-up are counted before their added events are
    // handled: open every one present (hot-plugged ones come through the events too).
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) openController(i);
    // The scripted pad counts as one more when attached.
    return static_cast<int>(g_controllers.size()) + (g_scriptedPadAttached ? 1 : 0);
}

int padInputState(int selector) {
    // Only player 1 has input. Every controller and the scripted pad are OR'ed together into it,
    // and any other selector reads 0.
    if (selector != INPUT_KEY_PAD1) return 0;
    int bits = g_scriptedPad;
    for (SDL_GameController* gc : g_controllers) bits |= controllerBits(gc);
    return bits;
}

// `bits` must hold PAD_BUTTON_COUNT entries. The new mapping applies from the next read onward.
void setPadButtonBits(const int bits[PAD_BUTTON_COUNT]) {
    for (int b = 0; b < PAD_BUTTON_COUNT; ++b) g_buttonBits[b] = bits[b];
}

// Raw SDL-numbered buttons, OR'ed over all controllers, without the mapping or the stick.
int padButtonsHeld() {
    int held = 0;
    for (SDL_GameController* gc : g_controllers) held |= controllerButtons(gc);
    return held;
}

int padConnections() {
    return g_connections;
}

int keyStates(uint8_t out[256]) {
    if (out == nullptr) return -1;
    // A key reads as down (1) when either the real keyboard or the harness holds it.
    for (size_t i = 0; i < 256; ++i) out[i] = (g_held[i] != 0 || g_scripted[i] != 0) ? 1 : 0;
    return 0;
}

void setScriptedKeys(const uint8_t keys[256]) {
    // A null array releases every scripted key.
    if (keys == nullptr) {
        g_scripted.fill(0);
    } else {
        std::memcpy(g_scripted.data(), keys, 256);
    }
}

void setScriptedPad(int bits) { g_scriptedPad = bits; }

void attachScriptedPad(bool attached) { g_scriptedPadAttached = attached; }

}  // namespace kit
