// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry, the staged start-up behind the loading screen, the main loop and
// frame pacing.
#pragma once

#include <cstdint>

enum : int32_t { FRAME_BUDGET_MS = 16 };

struct StartupState {
    int32_t loadStage = 0;  // the stage and the loading-bar percentage at once
    int32_t loadingTipIndex = 0;
    int32_t fontLoading = -1;
    int32_t lastFrameEnd = 0;
};
extern StartupState startup;

// Hooks the harness hangs on the main loop; any may be null.
struct MainLoopHooks {
    void (*beforeFrame)(int frame) = nullptr;  // scripted input
    void (*afterDraw)(int frame) = nullptr;    // screenshots
    bool (*afterFrame)(int frame) = nullptr;   // state dumps; false ends the loop
    bool (*afterInit)() = nullptr;             // once the window is open; false ends the program
    // Once start-up has loaded everything (and shown what it could not load); false
    // ends the program before the first frame: what was loaded cannot be played.
    bool (*afterStartup)() = nullptr;
};

// Seeds the random generator: -1 = the calendar time.
void setRandomSeed(int64_t seed);

// The program: kit set-up, start-up, main loop, shutdown. 0 after a normal end,
// -1 when setting up the kit failed or a hook ended it before the main loop.
int runProgram(const MainLoopHooks& hooks);

void runStartup();
// Performs the step of the current stage and returns the next stage value.
int32_t runLoadStage(int32_t stage);
void drawLoadingScreen();
// Length in pixels of the loading bar for a stage value.
int loadingBarLength(int32_t stage);
int shouldQuit();
void paceFrame();
// "RPG『VESK』 ～ Oruneth ～ Ver.1.08." in cp932.
const char* buildWindowTitle();

void resetStartup();
