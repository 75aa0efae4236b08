// SPDX-License-Identifier: GPL-3.0-or-later
// The recording kit: what unit tests link instead of SDL. Every kit call is written
// to a log that tests read; clock, keys, pads and failures are set by the test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit.h"

namespace kitrec {

struct ImageInfo {
    bool live = false;
    int32_t root = -1;  // the loaded image this one was cut from (itself for a root)
    int x = 0, y = 0, width = 0, height = 0;  // rectangle within the root
    std::string source;                       // path, "memory", "make"
    int transColor[3] = {0, 0, 0};            // transparent colour at load time
};

struct DrawCall {
    int x = 0, y = 0;
    int32_t image = -1;
    int32_t root = -1;
    int srcX = 0, srcY = 0, width = 0, height = 0;  // rectangle within the root image
    bool transparent = false;
    int blendMode = 0, blendParam = 0;
    int bright[3] = {255, 255, 255};
};

struct BoxCall {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    kit::Color color = 0;
    bool filled = false;
    int blendMode = 0, blendParam = 0;
    int bright[3] = {255, 255, 255};
};

struct TextCall {
    int x = 0, y = 0;
    std::string text;  // cp932 bytes as given
    kit::Color color = 0;
    int32_t font = -1;
    kit::Color edge = 0;
    int bright[3] = {255, 255, 255};
};

struct FontInfo {
    int size = 0, thickness = 0, type = 0;
};

struct SoundCall {
    enum Kind { PLAY, STOP, PLAY_MIDI, STOP_MIDI, VOLUME, MIDI_VOLUME } kind = PLAY;
    int32_t handle = -1;
    int value = 0;  // play type or volume
};

struct Log {
    std::vector<std::string> calls;  // every call by name, in order
    std::vector<ImageInfo> images;   // index = handle
    std::vector<DrawCall> draws;
    std::vector<BoxCall> boxes;
    std::vector<TextCall> texts;
    std::vector<FontInfo> fonts;  // index = handle
    std::vector<SoundCall> sounds;
    std::vector<std::string> soundFiles;    // index = handle - 1
    std::vector<std::string> midiFiles;     // index = handle - 1
    std::vector<std::string> titles;        // every window title set (cp932)
    std::vector<std::string> messageBoxes;  // "title|text" (cp932)
    std::vector<std::string> notices;       // every notice (UTF-8)
    int noticeBoxes = 0;                    // showNotices calls that had notices to show
    size_t noticesShown = 0;                // notices already put in a box
    std::vector<int> sleeps;
    int flips = 0;
    int clears = 0;
    int blendMode = 0, blendParam = 0;
    int bright[3] = {255, 255, 255};
    int trans[3] = {0, 0, 0};
    int midiMode = 0;
};

// Knobs a test turns before running code.
struct Setup {
    int32_t clockMs = 0;
    int sleepAdvancesClock = 1;  // sleepMs moves the clock forward
    int joypads = 0;
    int padBits = 0;
    int padButtons = 0;       // padButtonsHeld: one bit per kit::PadButton
    int padConnections = 0;   // padConnections
    int padButtonBits[16] = {};  // as setPadButtonBits last set them
    int screenshots = 0;         // screenshotsTaken
    std::string lastShotName;
    uint8_t keys[256] = {};
    int processMessagesResult = 0;
    int clearResult = 0;
    int changeWindowModeResult = 0;
    int initResult = 0;
    int drawToBackResult = 0;
    std::vector<std::string> missingFiles;  // loads of these paths fail
    std::vector<int32_t> playingSounds;     // isSoundPlaying reports 1 for these
    bool midiPlaying = false;
};

Log& log();
Setup& setup();
// Clears the log and the setup (a fresh kit for each test).
void reset();
// Count of calls with this name.
int callCount(const std::string& name);
// Texts drawn, in order, as UTF-8 (for readable assertions).
std::vector<std::string> textsUtf8();
// Fills a text input as if the player typed `text` (cp932) and sets its state
// (0 in progress, 1 finished, 2 cancelled). Unknown handles are ignored.
void setKeyInput(int32_t input, const std::string& text, int state);
// Count of text inputs made and not deleted.
int liveKeyInputs();

}  // namespace kitrec
