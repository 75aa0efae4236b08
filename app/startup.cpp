// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/game_state.h"
#include "base/draw.h"
#include "base/options.h"
#include "base/scene.h"
#include "platform/kit.h"
#include "story/text_table.h"

StartupState startup;

namespace {

// -1 means no seed was given, so runStartup seeds from the calendar time instead. Any value of
// zero or more makes the random sequence repeatable.
int64_t gSeed = -1;

constexpr const char* kTitleLoading = "Now Loading...";
constexpr const char* kTitleName = "RPG『VESK』 ～ Oruneth ～";
constexpr const char* kTitleVersionLabel = " Ver.";
constexpr const char* kTitleVersion = "1.08.";

// The music is stopped first and the kit is ended last, after its images, sounds, MIDI data and
// fonts have been released.
void shutdown() {
    stopMusicForShutdown();
    kit::releaseAllImages();
    kit::releaseAllSounds();
    kit::releaseAllMidi();
    kit::releaseAllFonts();
    kit::end();
}

}  // namespace

void setRandomSeed(int64_t seed) {
    gSeed = seed;
}

const char* buildWindowTitle() {
    // The buffer is static, so the returned pointer stays valid after the call. Each strncat is
    // limited to the room left in the 52 bytes, so a longer title is cut short rather than
    // overrunning the buffer.
    static char title[52];
    std::memset(title, 0, sizeof(title));
    std::strncat(title, kTitleName, sizeof(title) - 1);
    std::strncat(title, kTitleVersionLabel, sizeof(title) - 1 - std::strlen(title));
    std::strncat(title, kTitleVersion, sizeof(title) - 1 - std::strlen(title));
    return title;
}

int loadingBarLength(int32_t stage) {
    // The stage value doubles as a percentage of a 300-pixel bar. For example, stage 40 gives 40 *
    // 300 / 100 = 120, so the blue bar runs from x 10 to 130 over the grey one that spans 10 to
    // 310.
    return stage * 300 / 100;
}

void drawLoadingScreen() {
    kit::clearScreen();
    kit::Color white = kit::color(255, 255, 255);
    kit::drawString(236, 208, "Now Loading ...", white, startup.fontLoading, 0);
    kit::drawBox(10, 224, 310, 228, kit::color(128, 128, 128), true);
    kit::drawBox(10, 224, 10 + loadingBarLength(startup.loadStage), 228, kit::color(0, 0, 255),
                 true);
    // loadingTipIndex is picked once in runStartup, from 0 to 7, so the same tip stays on screen
    // for the whole load.
    const TextRecord& tip = textRecord(TEXT_LOADING_TIPS + startup.loadingTipIndex);
    for (int i = 0; i < TEXT_LINES; ++i) {
        kit::drawString(16, 16 + 12 * i, tip.lines[i], white, startup.fontLoading, 0);
    }
    kit::flip();
}

int32_t runLoadStage(int32_t stage) {
    // Each case does one step and returns the next stage value, which is also the bar percentage,
    // so the jumps (3 to 40, 50 to 90) set how far the bar moves after each step. Stage 99 and any
    // unknown stage return 100, which ends the loop in runStartup.
    switch (stage) {
        case 0:
            initGameState();
            return 1;
        case 1:
            createFonts();
            return 2;
        case 2:
            kit::selectMidiMode(1);
            return 3;
        case 3:
            loadMusicTable1();
            return 40;
        case 40:
            loadMusicTable2();
            return 50;
        case 50:
            loadSoundEffectTable();
            return 90;
        case 90:
            readSettingsAtStartup();
            return 96;
        case 96:
            rereadSettings();
            return 97;
        case 97:
            applyStartupVolumes();
            return 98;
        case 98:
            loadImageSheets();
            return 99;
        case 99:
            kit::setWindowTitle(buildWindowTitle());
            return 100;
        default:
            return 100;
    }
}

void runStartup() {
    // The generator is seeded before the tip is picked, so a given seed also fixes which tip is
    // shown.
    std::srand(static_cast<unsigned>(gSeed >= 0 ? gSeed : std::time(nullptr)));
    // This font is created before any stage runs because drawLoadingScreen uses it after every
    // stage, including stage 0, which comes before createFonts.
    startup.fontLoading = kit::createFont(10, 1, kit::FONT_PLAIN);
    startup.loadingTipIndex = std::rand() % 8;
    // Runs one stage per pass and redraws after each one, so the bar advances as the stages
    // finish. The loop stops once a stage returns 100.
    while (startup.loadStage < 100) {
        startup.loadStage = runLoadStage(startup.loadStage);
        drawLoadingScreen();
    }
}

int shouldQuit() {
    if (kit::processMessages() != 0) return -1;
    if (kit::clearScreen() != 0) return -1;
    return 0;
}

void paceFrame() {
    // This is the time since the last frame ended. Only the rest of the 16 ms budget is slept: a
    // frame that took 10 ms sleeps 6 ms, and one that took 20 ms does not sleep at all.
    int32_t elapsed = kit::nowMs() - startup.lastFrameEnd;
    if (FRAME_BUDGET_MS - elapsed > 0) kit::sleepMs(FRAME_BUDGET_MS - elapsed);
    startup.lastFrameEnd = kit::nowMs();
}

int runProgram(const MainLoopHooks& hooks) {
    kit::setRunWhileInactive(true);
    kit::setWindowTitle(kTitleLoading);
    kit::setWindowIcon(103);
    kit::setLogOutput(false);
    kit::setScreenFormat(320, 240, 16, 60);
    kit::setWindowScale(2.0, 2.0);
    // Windowed mode, the 320x240 format and the 2x scale are all set before kit::init. Each set-up
    // failure returns -1 before start-up runs.
    if (kit::changeWindowMode(true) != 0) return -1;
    if (kit::init() == -1) return -1;
    if (kit::setDrawToBackBuffer() != 0) return -1;
    // If afterInit refuses, the notices collected so far are shown before the shutdown.
    if (hooks.afterInit && !hooks.afterInit()) {
        kit::showNotices();
        shutdown();
        return -1;
    }

    runStartup();
    loadOptions();       // the player's keys, buttons and options (F1)
    kit::showNotices();  // whatever start-up could not load, in one box
    if (hooks.afterStartup && !hooks.afterStartup()) {
        shutdown();
        return -1;
    }
    // Running while inactive was forced on for the load; from here on, the player's option decides
    // it.
    kit::setRunWhileInactive(gameOptions.runInBackground != 0);

    for (int frame = 0;; ++frame) {
        // shouldQuit ends the loop when processing messages or clearing the screen fails.
        if (shouldQuit() != 0) break;
        if (hooks.beforeFrame) hooks.beforeFrame(frame);
        kit::clearScreen();
        dispatchFrame();
        if (hooks.afterDraw) hooks.afterDraw(frame);
        // This is a second message pass, after drawing. A -1 here ends the loop before flip, so
        // the frame just drawn is never shown.
        if (kit::processMessages() == -1) break;
        kit::flip();
        paceFrame();
        if (hooks.afterFrame && !hooks.afterFrame(frame)) break;
    }
    shutdown();
    return 0;
}

void resetStartup() {
    startup = StartupState{};
}
