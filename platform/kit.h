// SPDX-License-Identifier: GPL-3.0-or-later
// Our thin game kit. Every window, drawing, text, sound, input and timing call of
// the game goes through these free functions. Two implementations exist and one is
// chosen at link time: kit_sdl (SDL2, the real game) and kit_record (no SDL; records
// every call so unit tests can check what a scene drew and played).
//
// Handles are int32_t; -1 means failure or none. Texts passed in are cp932 bytes,
// zero-terminated. Results follow the game's habits: 0 = success for set-up calls,
// non-zero = failure or quit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kit {

// ---- Options of the port (not part of the classic kit) -------------------------

struct Options {
    bool headless = false;     // dummy video and audio drivers, no window
    bool fast = false;         // sleepMs does nothing (tests and benchmarks)
    const char* dataDir = "";  // where material/ lives
    // Where F12 screenshots go (created with its parents on the first one);
    // empty = <dataDir>/screenshots.
    const char* screenshotDir = "";
    // The player's window: scale 1..4 (0 = the game's own choice) and fullscreen.
    int windowScale = 0;
    bool fullscreen = false;
};
// Called once before init().
void configure(const Options& options);

// ---- Window and frame ----------------------------------------------------------

void setRunWhileInactive(bool on);
void setWindowTitle(const char* text);
void setWindowIcon(int resourceId);
void setLogOutput(bool on);
void setScreenFormat(int width, int height, int colorBits, int refreshRate);
void setWindowScale(double scaleX, double scaleY);
int changeWindowMode(bool windowed);  // non-zero = failure
int init();                           // -1 = failure
int setDrawToBackBuffer();            // non-zero = failure
int clearScreen();                    // non-zero = failure
int processMessages();                // non-zero = quit (window closed)
int flip();
int32_t nowMs();  // millisecond clock
void sleepMs(int ms);
void end();
void releaseAllImages();
void releaseAllSounds();
void releaseAllMidi();
void releaseAllFonts();
// The current title in UTF-8 as the window shows it (cp932 converted).
const char* windowTitle();

// ---- Drawing -------------------------------------------------------------------

using Color = uint32_t;  // 0x00RRGGBB
Color color(int red, int green, int blue);

int32_t deriveImage(int32_t source, int x, int y, int width, int height);
int drawImage(int x, int y, int32_t image, bool transparent);
int deleteImage(int32_t image);
int setBlendMode(int mode, int param);            // 0/0 normal, 1 = alpha, param = opacity
int setBrightness(int red, int green, int blue);  // scales every later draw
int drawBox(int x1, int y1, int x2, int y2, Color c, bool filled);
int setTransColor(int red, int green, int blue);  // used by later image loads
int32_t loadImage(const char* path);
int32_t createImageFromMemory(const void* fileImage, size_t size);
// Cuts `count` cells (columns x rows of cellW x cellH) from an image file held in
// memory; writes the handles into `out`. Returns 0 on success, -1 on failure.
int createDivImageFromMemory(const void* fileImage, size_t size, int count, int columns, int rows,
                             int cellW, int cellH, int32_t* out);
// An image file given piece by piece, in order: `read` fills `out` with the next `n`
// bytes of the file and returns false when it cannot; `size` is the file's length. The
// loader takes what it needs and may stop before the end.
struct ImageSource {
    bool (*read)(void* context, uint8_t* out, size_t n) = nullptr;
    void* context = nullptr;
    size_t size = 0;
};
// As the memory versions, for a file image that is never whole in memory (a sheet
// decoded as it is read).
int32_t createImageFromSource(const ImageSource& source);
int createDivImageFromSource(const ImageSource& source, int count, int columns, int rows, int cellW,
                             int cellH, int32_t* out);
int32_t makeImage(int width, int height);
// Size of an image, 0 on success.
int imageSize(int32_t image, int* width, int* height);

// ---- Text ----------------------------------------------------------------------

// Font types: 0 plain (crisp, unsmoothed), 3 smoothed with a one-pixel edge.
enum : int { FONT_PLAIN = 0, FONT_EDGE_SMOOTH = 3 };
int32_t createFont(int size, int thickness, int fontType);
int drawString(int x, int y, const char* text, Color c, int32_t font, Color edgeColor);

// Text entry (one line, cp932). State: 0 in progress, 1 finished, 2 cancelled.
int32_t makeKeyInput(int maxBytes, bool cancelAllowed);
int setActiveKeyInput(int32_t input);
int checkKeyInput(int32_t input);
int getKeyInputString(char* out, int32_t input);  // out holds maxBytes + 1
int drawKeyInputString(int x, int y, int32_t input, int32_t font);
int deleteKeyInput(int32_t input);
// Scripted typing (harness and tests): UTF-8 text added to the active text entry as if
// it had been typed; nothing happens while no entry is active.
void typeScriptedText(const char* utf8);

// ---- Sound and MIDI ------------------------------------------------------------

// Sound and MIDI handles are never 0: the game's tables use 0 for an unfilled slot.
enum : int { PLAY_BACK = 1, PLAY_LOOP = 3 };
int32_t loadSound(const char* path, int bufferCount);
int32_t loadMidi(const char* path);
int selectMidiMode(int mode);
int playSound(int32_t sound, int playType);  // always from the start
int stopSound(int32_t sound);
int isSoundPlaying(int32_t sound);              // 1 = yes
int setSoundVolume(int32_t sound, int volume);  // 0..255
int playMidi(int32_t midi, int playType);
int stopMidi();
int isMidiPlaying();            // 1 = yes
int setMidiVolume(int volume);  // 0..255

// ---- Input ---------------------------------------------------------------------

int joypadCount();
enum : int { INPUT_KEY_PAD1 = 0x1001 };
int padInputState(int selector);
// Fills 256 bytes, one per key code, 1 = down. Returns 0.
int keyStates(uint8_t out[256]);

// Scripted input (harness and tests): keys and pad bits held on top of the real ones.
void setScriptedKeys(const uint8_t keys[256]);
void setScriptedPad(int bits);
// A scripted joypad counts as a connected one (an input script that holds pad bits).
void attachScriptedPad(bool attached);

// Key codes (scan-code numbering).
enum Key : int {
    KEY_ESCAPE = 0x01,
    KEY_1 = 0x02,
    KEY_0 = 0x0B,
    KEY_W = 0x11,
    KEY_RETURN = 0x1C,
    KEY_A = 0x1E,
    KEY_S = 0x1F,
    KEY_D = 0x20,
    KEY_LSHIFT = 0x2A,
    KEY_Z = 0x2C,
    KEY_X = 0x2D,
    KEY_C = 0x2E,
    KEY_V = 0x2F,
    KEY_B = 0x30,
    KEY_RSHIFT = 0x36,
    KEY_SPACE = 0x39,
    KEY_F1 = 0x3B,
    KEY_NUMPAD7 = 0x47,
    KEY_NUMPAD8 = 0x48,
    KEY_NUMPAD9 = 0x49,
    KEY_NUMPAD4 = 0x4B,
    KEY_NUMPAD5 = 0x4C,
    KEY_NUMPAD6 = 0x4D,
    KEY_ADD = 0x4E,
    KEY_NUMPAD1 = 0x4F,
    KEY_NUMPAD2 = 0x50,
    KEY_NUMPAD3 = 0x51,
    KEY_NUMPAD0 = 0x52,
    KEY_DECIMAL = 0x53,
    KEY_NUMPADENTER = 0x9C,
    KEY_UP = 0xC8,
    KEY_LEFT = 0xCB,
    KEY_RIGHT = 0xCD,
    KEY_DOWN = 0xD0,
};
// Key code for an SDL key name ("Return", "Z", "Up", "Keypad 8"...), -1 if unknown.
// Pure table lookup; no SDL needed.
int keyCodeFromName(const char* name);
// The SDL name of a key code ("Return", "Keypad 8"), nullptr if it has none.
const char* keyNameOf(int code);

// Controller buttons in the standard controller layout (A is the bottom face button).
enum PadButton : int {
    PADBTN_A,
    PADBTN_B,
    PADBTN_X,
    PADBTN_Y,
    PADBTN_BACK,
    PADBTN_GUIDE,
    PADBTN_START,
    PADBTN_LEFTSTICK,
    PADBTN_RIGHTSTICK,
    PADBTN_LEFTSHOULDER,
    PADBTN_RIGHTSHOULDER,
    PADBTN_DPAD_UP,
    PADBTN_DPAD_DOWN,
    PADBTN_DPAD_LEFT,
    PADBTN_DPAD_RIGHT,
    PAD_BUTTON_COUNT
};
// The name a settings file uses for a button ("a", "dpup"...), and back (-1 unknown).
const char* padButtonName(int button);
int padButtonFromName(const char* name);
// Which joypad bits each controller button sets (0 = none); every connected
// controller is read through it. The left stick always gives the four directions.
void setPadButtonBits(const int bits[PAD_BUTTON_COUNT]);
// The controller buttons held now on any controller, one bit per PadButton.
int padButtonsHeld();
// Counts controllers connected since start-up (a change means one was plugged in).
int padConnections();

// Pad bits: 1 down, 2 left, 4 right, 8 up, then 16 << n for button n. padInputState
// reads every connected controller and the scripted pad; keyboard keys are mapped to
// pad bits by the game's input layer.
enum : int { PAD_DOWN = 1, PAD_LEFT = 2, PAD_RIGHT = 4, PAD_UP = 8 };

// ---- Message box ---------------------------------------------------------------

void messageBox(const char* title, const char* text);  // cp932 texts

// ---- Port extras ---------------------------------------------------------------

// A problem the player must see (UTF-8 text naming the file and what to do): written
// to stderr at once and kept; showNotices() puts every kept one into one message box
// while a window is open, then forgets them.
void notice(const char* text);
void showNotices();
// The window as the player left it: integer scale 1..4 and fullscreen.
void windowState(int* scale, bool* fullscreen);

// F12 screenshots taken so far (tries that failed included); `name` receives the last
// one's file name without its directory, "" when it failed.
int screenshotsTaken(char* name, int nameBytes);
// Keeps a copy of the frame as drawn so far: an F12 screenshot of this frame shows
// the copy, not what is drawn over it afterwards (the game's own notices).
void keepFrameForScreenshots();

// Writes the current 320 x 240 frame as PNG. 0 on success, -1 on failure.
int saveScreenshot(const char* path);
// Reads the current frame as 0xAARRGGBB pixels (320 x 240). 0 on success.
int readFrame(uint32_t* pixels, int capacity);
// Off: clearScreen and the draw calls check their arguments and answer as usual but
// touch no pixels (headless runs skip the frames nobody looks at). On by default.
void setDrawing(bool on);

}  // namespace kit
