// SPDX-License-Identifier: GPL-3.0-or-later
// The recording kit. Nothing is drawn or played; every call lands in kitrec::log().
#include "platform/kit_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/common_text.h"

namespace kitrec {
namespace {

// Everything the kit was asked to do; tests read it through log().
Log gLog;
// Canned answers that tests fill in through setup() before calling the code under test.
Setup gSetup;
// Held on top of gSetup.keys; keyStates reports a key as down if either array has it.
uint8_t gScriptedKeys[256] = {};
// ORed with gSetup.padBits in padInputState.
int gScriptedPad = 0;
// Adds one to joypadCount while true.
bool gScriptedPadAttached = false;
// Kept here so the pointer windowTitle returns stays valid until the next setWindowTitle or reset.
std::string gTitleUtf8;
// gKeyInputs and gKeyInputState are parallel, indexed by handle, and only shrink in reset, so a
// deleted entry can still be read.
std::vector<std::string> gKeyInputs;  // text of each key input, index = handle
std::vector<int> gKeyInputState;
// Entries made minus entries deleted, read by tests through liveKeyInputs.
int gLiveKeyInputs = 0;

// Only some calls note their name. Draw, blend, brightness and sound calls go to their own lists
// in gLog instead.
void note(const char* name) {
    gLog.calls.emplace_back(name);
}

// Exact string match against setup().missingFiles; loadImage, loadSound and loadMidi return -1 for
// such a path.
bool missing(const char* path) {
    const auto& m = gSetup.missingFiles;
    return std::find(m.begin(), m.end(), std::string(path)) != m.end();
}

// A handle is an index into gLog.images. Deleted images stay in the vector with live false, so
// handles are never reused.
bool validImage(int32_t h) {
    return h >= 0 && static_cast<size_t>(h) < gLog.images.size() && gLog.images[h].live;
}

// A new root image is its own root. It takes a copy of the transparent colour in force now; later
// setTransColor calls do not change it.
int32_t addImage(const std::string& source, int width, int height) {
    ImageInfo info;
    info.live = true;
    info.root = static_cast<int32_t>(gLog.images.size());
    info.width = width;
    info.height = height;
    info.source = source;
    std::memcpy(info.transColor, gLog.trans, sizeof(info.transColor));
    gLog.images.push_back(info);
    return info.root;
}

// The width and height of a BMP or PNG held in memory, or false.
bool imageFileSize(const uint8_t* p, size_t n, int* w, int* h) {
    // BMP: the int32 width sits at offset 18 and the height at 22. A negative height marks a
    // top-down bitmap, so its magnitude is used.
    if (n >= 26 && p[0] == 'B' && p[1] == 'M') {
        int32_t bw, bh;
        std::memcpy(&bw, p + 18, 4);
        std::memcpy(&bh, p + 22, 4);
        *w = bw;
        *h = bh < 0 ? -bh : bh;
        return bw > 0 && bh != 0;
    }
    // PNG: after the 8-byte signature and the IHDR length and type, width and height are
    // big-endian at 16 and 20.
    if (n >= 24 && p[0] == 0x89 && p[1] == 'P' && p[2] == 'N' && p[3] == 'G') {
        *w = (p[16] << 24) | (p[17] << 16) | (p[18] << 8) | p[19];
        *h = (p[20] << 24) | (p[21] << 16) | (p[22] << 8) | p[23];
        return *w > 0 && *h > 0;
    }
    return false;
}

}  // namespace

Log& log() {
    return gLog;
}
Setup& setup() {
    return gSetup;
}

// Puts every piece of recorded and scripted state back to its start value; tests call it between
// cases.
void reset() {
    gLog = Log{};
    gSetup = Setup{};
    std::memset(gScriptedKeys, 0, sizeof(gScriptedKeys));
    gScriptedPad = 0;
    gScriptedPadAttached = false;
    gTitleUtf8.clear();
    gKeyInputs.clear();
    gKeyInputState.clear();
    gLiveKeyInputs = 0;
}

// Counts exact names only, so "setRunWhileInactive(1)" and "setRunWhileInactive(0)" are counted
// apart.
int callCount(const std::string& name) {
    return static_cast<int>(std::count(gLog.calls.begin(), gLog.calls.end(), name));
}

// Lets a test play the player: sets what the entry holds and its state (0 typing, 1 finished, 2
// cancelled). An unknown handle is ignored.
void setKeyInput(int32_t input, const std::string& text, int state) {
    if (input < 0 || static_cast<size_t>(input) >= gKeyInputs.size()) return;
    gKeyInputs[input] = text;
    gKeyInputState[input] = state;
}

int liveKeyInputs() {
    return gLiveKeyInputs;
}

std::vector<std::string> textsUtf8() {
    std::vector<std::string> out;
    for (const TextCall& t : gLog.texts) out.push_back(textenc::cp932ToUtf8(t.text));
    return out;
}

}  // namespace kitrec

namespace kit {

using kitrec::gLog;
using kitrec::gSetup;
using kitrec::note;

void configure(const Options&) {
    note("configure");
}

// The flag is part of the recorded name so callCount can tell the two settings apart.
void setRunWhileInactive(bool on) {
    note(on ? "setRunWhileInactive(1)" : "setRunWhileInactive(0)");
}
void setWindowTitle(const char* text) {
    note("setWindowTitle");
    // The raw cp932 title goes to the log; a UTF-8 copy backs windowTitle.
    gLog.titles.emplace_back(text);
    kitrec::gTitleUtf8 = textenc::cp932ToUtf8(text);
}
const char* windowTitle() {
    return kitrec::gTitleUtf8.c_str();
}
void setWindowIcon(int) {
    note("setWindowIcon");
}
void setLogOutput(bool) {
    note("setLogOutput");
}
void setScreenFormat(int, int, int, int) {
    note("setScreenFormat");
}
void setWindowScale(double, double) {
    note("setWindowScale");
}
// The set-up calls answer with setup()'s values so tests can drive the game's failure paths.
int changeWindowMode(bool) {
    note("changeWindowMode");
    return gSetup.changeWindowModeResult;
}
int init() {
    note("init");
    return gSetup.initResult;
}
int setDrawToBackBuffer() {
    note("setDrawToBackBuffer");
    return gSetup.drawToBackResult;
}
int clearScreen() {
    note("clearScreen");
    ++gLog.clears;
    return gSetup.clearResult;
}
int processMessages() {
    note("processMessages");
    return gSetup.processMessagesResult;
}
int flip() {
    note("flip");
    ++gLog.flips;
    return 0;
}
// The clock moves only when a test changes clockMs, or through sleepMs when sleepAdvancesClock is
// on: clockMs 1000, then sleepMs(16), reads 1016.
int32_t nowMs() {
    return gSetup.clockMs;
}
void sleepMs(int ms) {
    note("sleepMs");
    gLog.sleeps.push_back(ms);
    if (gSetup.sleepAdvancesClock) gSetup.clockMs += ms;
}
void end() {
    note("end");
}
void releaseAllImages() {
    note("releaseAllImages");
}
void releaseAllSounds() {
    note("releaseAllSounds");
}
void releaseAllMidi() {
    note("releaseAllMidi");
}
void releaseAllFonts() {
    note("releaseAllFonts");
}

// Each part is cut to 8 bits: color(257, 2, 3) gives 0x010203.
Color color(int red, int green, int blue) {
    return (static_cast<Color>(red & 255) << 16) | (static_cast<Color>(green & 255) << 8) |
           static_cast<Color>(blue & 255);
}

// The rectangle must lie inside the source. Its offset is stored relative to the root: a cut at
// (10, 5) from an image at (20, 0) is recorded at (30, 5). Root and transparent colour come from
// the source.
int32_t deriveImage(int32_t source, int x, int y, int width, int height) {
    if (!kitrec::validImage(source) || width <= 0 || height <= 0) return -1;
    const kitrec::ImageInfo& src = gLog.images[source];
    if (x < 0 || y < 0 || x + width > src.width || y + height > src.height) return -1;
    kitrec::ImageInfo info = src;
    info.x = src.x + x;
    info.y = src.y + y;
    info.width = width;
    info.height = height;
    info.source = "derived";
    gLog.images.push_back(info);
    return static_cast<int32_t>(gLog.images.size() - 1);
}

// Blend mode, parameter and brightness are copied at draw time, so each record shows the state in
// force for that draw.
int drawImage(int x, int y, int32_t image, bool transparent) {
    if (!kitrec::validImage(image)) return -1;
    const kitrec::ImageInfo& info = gLog.images[image];
    kitrec::DrawCall d;
    d.x = x;
    d.y = y;
    d.image = image;
    d.root = info.root;
    d.srcX = info.x;
    d.srcY = info.y;
    d.width = info.width;
    d.height = info.height;
    d.transparent = transparent;
    d.blendMode = gLog.blendMode;
    d.blendParam = gLog.blendParam;
    std::memcpy(d.bright, gLog.bright, sizeof(d.bright));
    gLog.draws.push_back(d);
    return 0;
}

// Only this handle is marked dead; images derived from it keep their own flag.
int deleteImage(int32_t image) {
    if (!kitrec::validImage(image)) return -1;
    gLog.images[image].live = false;
    return 0;
}

// Not noted as a call; only later draw records show it.
int setBlendMode(int mode, int param) {
    gLog.blendMode = mode;
    gLog.blendParam = param;
    return 0;
}

int setBrightness(int red, int green, int blue) {
    gLog.bright[0] = red;
    gLog.bright[1] = green;
    gLog.bright[2] = blue;
    return 0;
}

// No checks: the box is recorded as given, with the blend and brightness in force now.
int drawBox(int x1, int y1, int x2, int y2, Color c, bool filled) {
    kitrec::BoxCall b;
    b.x1 = x1;
    b.y1 = y1;
    b.x2 = x2;
    b.y2 = y2;
    b.color = c;
    b.filled = filled;
    b.blendMode = gLog.blendMode;
    b.blendParam = gLog.blendParam;
    std::memcpy(b.bright, gLog.bright, sizeof(b.bright));
    gLog.boxes.push_back(b);
    return 0;
}

// Affects only images added after this call.
int setTransColor(int red, int green, int blue) {
    gLog.trans[0] = red;
    gLog.trans[1] = green;
    gLog.trans[2] = blue;
    return 0;
}

// No file is read: every path not listed as missing gives a 64 x 64 image.
int32_t loadImage(const char* path) {
    note("loadImage");
    if (kitrec::missing(path)) return -1;
    return kitrec::addImage(path, 64, 64);
}

int32_t createImageFromMemory(const void* fileImage, size_t size) {
    note("createImageFromMemory");
    int w = 0, h = 0;
    if (!kitrec::imageFileSize(static_cast<const uint8_t*>(fileImage), size, &w, &h)) return -1;
    return kitrec::addImage("memory", w, h);
}

int createDivImageFromMemory(const void* fileImage, size_t size, int count, int columns, int rows,
                             int cellW, int cellH, int32_t* out) {
    note("createDivImageFromMemory");
    int w = 0, h = 0;
    if (!kitrec::imageFileSize(static_cast<const uint8_t*>(fileImage), size, &w, &h)) return -1;
    // The cells must fit in the grid and the grid in the image. Cells run row by row: with 4
    // columns of 16 x 8, cell 5 is cut at (16, 8). The root's handle is not handed back.
    if (count > columns * rows || columns * cellW > w || rows * cellH > h) return -1;
    int32_t root = kitrec::addImage("memory", w, h);
    for (int i = 0; i < count; ++i) {
        out[i] = deriveImage(root, (i % columns) * cellW, (i / columns) * cellH, cellW, cellH);
    }
    return 0;
}

// The recording kit reads the whole file image and records it as a memory image.
int32_t createImageFromSource(const ImageSource& source) {
    // The whole file is asked for in one read of source.size bytes. A missing or failing reader
    // gives -1.
    std::vector<uint8_t> bytes(source.size);
    if (source.read == nullptr || !source.read(source.context, bytes.data(), bytes.size()))
        return -1;
    return createImageFromMemory(bytes.data(), bytes.size());
}

int createDivImageFromSource(const ImageSource& source, int count, int columns, int rows, int cellW,
                             int cellH, int32_t* out) {
    std::vector<uint8_t> bytes(source.size);
    if (source.read == nullptr || !source.read(source.context, bytes.data(), bytes.size()))
        return -1;
    return createDivImageFromMemory(bytes.data(), bytes.size(), count, columns, rows, cellW, cellH,
                                    out);
}

int32_t makeImage(int width, int height) {
    if (width <= 0 || height <= 0) return -1;
    return kitrec::addImage("make", width, height);
}

int imageSize(int32_t image, int* width, int* height) {
    if (!kitrec::validImage(image)) return -1;
    *width = gLog.images[image].width;
    *height = gLog.images[image].height;
    return 0;
}

// Handles are list indices from 0.
int32_t createFont(int size, int thickness, int fontType) {
    note("createFont");
    gLog.fonts.push_back(kitrec::FontInfo{size, thickness, fontType});
    return static_cast<int32_t>(gLog.fonts.size() - 1);
}

// Records the brightness in force but not the blend mode.
int drawString(int x, int y, const char* text, Color c, int32_t font, Color edgeColor) {
    kitrec::TextCall t;
    t.x = x;
    t.y = y;
    t.text = text;
    t.color = c;
    t.font = font;
    t.edge = edgeColor;
    std::memcpy(t.bright, gLog.bright, sizeof(t.bright));
    gLog.texts.push_back(t);
    return 0;
}

// A new entry starts empty and in progress (state 0); its handle is its index.
int32_t makeKeyInput(int, bool) {
    note("makeKeyInput");
    kitrec::gKeyInputs.emplace_back();
    kitrec::gKeyInputState.push_back(0);
    kitrec::gLiveKeyInputs += 1;
    return static_cast<int32_t>(kitrec::gKeyInputs.size() - 1);
}
int setActiveKeyInput(int32_t) {
    note("setActiveKeyInput");
    return 0;
}
void typeScriptedText(const char*) {
    note("typeScriptedText");
}
// Returns the state set by setKeyInput, or -1 for an unknown handle.
int checkKeyInput(int32_t input) {
    if (input < 0 || static_cast<size_t>(input) >= kitrec::gKeyInputState.size()) return -1;
    return kitrec::gKeyInputState[input];
}
int getKeyInputString(char* out, int32_t input) {
    if (input < 0 || static_cast<size_t>(input) >= kitrec::gKeyInputs.size()) return -1;
    std::strcpy(out, kitrec::gKeyInputs[input].c_str());
    return 0;
}
int drawKeyInputString(int, int, int32_t, int32_t) {
    note("drawKeyInputString");
    return 0;
}
// Only the live count drops; the entry's text and state stay readable.
int deleteKeyInput(int32_t) {
    note("deleteKeyInput");
    kitrec::gLiveKeyInputs -= 1;
    return 0;
}

int32_t loadSound(const char* path, int) {
    note("loadSound");
    if (kitrec::missing(path)) return -1;
    gLog.soundFiles.emplace_back(path);
    // The count after the push, so the first sound is 1 and 0 never appears, and handle h names
    // soundFiles[h - 1].
    return static_cast<int32_t>(gLog.soundFiles.size());  // handles start at 1
}
int32_t loadMidi(const char* path) {
    note("loadMidi");
    if (kitrec::missing(path)) return -1;
    gLog.midiFiles.emplace_back(path);
    return static_cast<int32_t>(gLog.midiFiles.size());  // handles start at 1
}
int selectMidiMode(int mode) {
    note("selectMidiMode");
    gLog.midiMode = mode;
    return 0;
}
int playSound(int32_t sound, int playType) {
    if (sound < 0) return -1;
    gLog.sounds.push_back({kitrec::SoundCall::PLAY, sound, playType});
    return 0;
}
int stopSound(int32_t sound) {
    if (sound < 0) return -1;
    gLog.sounds.push_back({kitrec::SoundCall::STOP, sound, 0});
    return 0;
}
// Playing means listed in setup().playingSounds; nothing tracks play and stop calls.
int isSoundPlaying(int32_t sound) {
    const auto& p = gSetup.playingSounds;
    return std::find(p.begin(), p.end(), sound) != p.end() ? 1 : 0;
}
int setSoundVolume(int32_t sound, int volume) {
    if (sound < 0) return -1;
    gLog.sounds.push_back({kitrec::SoundCall::VOLUME, sound, volume});
    return 0;
}
int playMidi(int32_t midi, int playType) {
    if (midi < 0) return -1;
    gLog.sounds.push_back({kitrec::SoundCall::PLAY_MIDI, midi, playType});
    return 0;
}
int stopMidi() {
    // MIDI records carry -1 as their handle, since there is only one MIDI stream.
    gLog.sounds.push_back({kitrec::SoundCall::STOP_MIDI, -1, 0});
    return 0;
}
int isMidiPlaying() {
    return gSetup.midiPlaying ? 1 : 0;
}
int setMidiVolume(int volume) {
    gLog.sounds.push_back({kitrec::SoundCall::MIDI_VOLUME, -1, volume});
    return 0;
}

int joypadCount() {
    return gSetup.joypads + (kitrec::gScriptedPadAttached ? 1 : 0);
}
// The selector is ignored; set-up and scripted bits are ORed.
int padInputState(int) {
    return gSetup.padBits | kitrec::gScriptedPad;
}
int keyStates(uint8_t out[256]) {
    // Any non-zero entry in either array reports as 1.
    for (int i = 0; i < 256; ++i) out[i] = (gSetup.keys[i] || kitrec::gScriptedKeys[i]) ? 1 : 0;
    return 0;
}
void setScriptedKeys(const uint8_t keys[256]) {
    std::memcpy(kitrec::gScriptedKeys, keys, 256);
}
void setScriptedPad(int bits) {
    kitrec::gScriptedPad = bits;
}
// Stored in setup() so tests can check the mapping the game chose.
void setPadButtonBits(const int bits[PAD_BUTTON_COUNT]) {
    for (int b = 0; b < PAD_BUTTON_COUNT; ++b) gSetup.padButtonBits[b] = bits[b];
}
int padButtonsHeld() {
    return gSetup.padButtons;
}
int padConnections() {
    return gSetup.padConnections;
}
int screenshotsTaken(char* name, int nameBytes) {
    if (name != nullptr && nameBytes > 0) {
        // snprintf truncates to nameBytes and always ends the name with a zero byte.
        std::snprintf(name, static_cast<size_t>(nameBytes), "%s", gSetup.lastShotName.c_str());
    }
    return gSetup.screenshots;
}
void keepFrameForScreenshots() {
    note("keepFrameForScreenshots");
}
void attachScriptedPad(bool attached) {
    kitrec::gScriptedPadAttached = attached;
}

void messageBox(const char* title, const char* text) {
    note("messageBox");
    // Title and text are kept joined by "|" so one string comparison checks both.
    gLog.messageBoxes.push_back(std::string(title) + "|" + text);
}

void notice(const char* text) {
    gLog.notices.push_back(text);
}

void showNotices() {
    // A box is counted only when notices arrived since the last show: 3 notices with 1 shown
    // counts one box and marks 3 shown; a second call adds none.
    if (gLog.notices.size() > gLog.noticesShown) ++gLog.noticeBoxes;
    gLog.noticesShown = gLog.notices.size();
}

void windowState(int* scale, bool* fullscreen) {
    *scale = 2;
    *fullscreen = false;
}

// No pixels exist here, so frame capture always fails.
int saveScreenshot(const char*) {
    return -1;
}
int readFrame(uint32_t*, int) {
    return -1;
}
void setDrawing(bool) {}

}  // namespace kit
