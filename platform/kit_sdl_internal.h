// SPDX-License-Identifier: GPL-3.0-or-later
// State shared by the parts of the SDL kit (window and frame, images, text, sound,
// input). Only kit_sdl*.cpp and the kit's own tests include this header.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

#include "platform/kit.h"

struct Mix_Chunk;

namespace kit::sdl {

constexpr int kScreenW = 320;
constexpr int kScreenH = 240;

struct Core {
    Options options;
    std::string dataDir;        // copy of options.dataDir
    std::string screenshotDir;  // copy of options.screenshotDir
    std::string titleUtf8 = "vesk";
    int scaleX = 2;
    int scaleY = 2;
    int playerScale = 0;  // the window's integer scale 1..4 once known
    bool runWhileInactive = true;
    bool logOutput = false;
    bool initialized = false;
    bool realWindow = false;  // a window on a real display (not the dummy driver)
    bool audioOpen = false;
    bool fullscreen = false;
    bool iconWanted = false;
    bool drawing = true;  // setDrawing: false = draw calls touch no pixels
    SDL_Window* window = nullptr;
    // The game draws with SDL's software renderer into `target`, so every frame is the
    // same bytes on every machine; `presenter` (accelerated with vsync where there is
    // one, else software; none headless) shows it in the window, scaled.
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* drawSurface = nullptr;  // what the software renderer renders onto
    SDL_Texture* target = nullptr;       // the 320 x 240 frame every draw goes to
    SDL_Renderer* presenter = nullptr;
    SDL_Texture* screen = nullptr;  // the frame uploaded to the presenter
    bool presenterAccelerated = false;
    bool presenterVsync = false;

    // Drawing state.
    int blendMode = 0;
    int blendParam = 255;
    int brightR = 255, brightG = 255, brightB = 255;
    int transR = 0, transG = 0, transB = 0;
};

Core& core();

// Prints one line to stderr, prefixed with "kit: ".
void warn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Prints one line to stdout, prefixed with "kit: ".
void note(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Colour multiplied by the current brightness, per channel (0..255 each).
SDL_Color brightened(Color c);
// Sets the blend and alpha modes of the current blend setting on a texture.
void applyBlend(SDL_Texture* texture, bool transparent);
// Blend mode and alpha for drawBox and other primitive draws.
SDL_BlendMode primitiveBlend(uint8_t* alpha);

// Makes the frame texture the render target again (after presenting).
void bindTarget();

// Writes the current frame as PNG to exactly `path`, which must not exist yet when
// `exclusive` is set (the file is created with O_EXCL); `kept`: the copy
// keepFrameForScreenshots made this frame, when there is one. 0 / -1.
int writeFramePng(const std::string& path, bool exclusive, bool kept);
// Writes a numbered screenshot into the screenshot directory; returns the path or "".
std::string takeNumberedScreenshot();

// Sub-systems called from init / end / processMessages.
void releaseImagesOnEnd();
void releaseGatherBuffer();  // every present: the buffer pictures were loaded through
void releaseFontsOnEnd();
void releaseKeyInputsOnEnd();
void openAudio();  // after SDL audio init; sets core().audioOpen
void closeAudio();
void pauseAudio(bool paused);
// A 16-bit PCM wave at the mixer's rate as a chunk, or nullptr for any other file (the
// mixer's loader then converts it, or says why it cannot).
Mix_Chunk* loadPlainWave(const char* path);
void serviceMusic();  // every present: starts a MIDI song its loader has made

// Input: event handling and per-frame book-keeping.
void handleInputEvent(const SDL_Event& event);
void clearHeldKeys();  // focus lost: nothing stays held
void closeControllers();
// Key code (our numbering) for an SDL scancode, -1 if unmapped.
int keyCodeForScancode(SDL_Scancode scancode);
// The 256 key states the harness currently holds (setScriptedKeys).
const uint8_t* scriptedKeys();

// Text entry.
void handleTextInputEvent(const SDL_Event& event);
void handleKeyInputKey(int keyCode);  // Backspace / Return / Escape for the active entry
int activeKeyInput();
// Lets scripted Return / Escape / Backspace presses reach the active text entry.
void scriptedKeyInputKeys();

// Text drawing helpers shared with the text entry.
int stringCellsWidth(const char* text, int fontSize);
int fontSize(int32_t font);

}  // namespace kit::sdl
