// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the game and its headless harness:
//   vesk [--headless] [--fast] [--seed N] [--frames N] [--input FILE]
//        [--screenshot FRAME:PATH]... [--dump-state FRAME:PATH]... [--data DIR] [--serve]
// Exit status 0 after a normal end, 2 for bad arguments, 1 for a failure of the kit.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/input_script.h"

struct HarnessOptions {
    bool headless = false;
    bool fast = false;
    int64_t seed = -1;
    int64_t frames = -1;  // -1 = run until the window closes
    std::string inputFile;
    std::string dataDir;
    std::multimap<int64_t, std::string> screenshots;
    std::multimap<int64_t, std::string> dumps;
    bool serve = false;  // input step by step from stdin (app/harness_serve.h)
    // Headless runs draw only the frames a screenshot is taken of, unless this is set
    // (the game state never depends on drawing; --draw-every-frame checks that).
    bool drawEveryFrame = false;
    // --help / --version: parsing stops there (false with an empty error).
    bool wantHelp = false;
    bool wantVersion = false;
};

// Parses the arguments. On error writes one line to `error` and returns false.
bool parseHarnessOptions(int argc, char** argv, HarnessOptions* out, std::string* error);

// The game state as JSON text (the state dump).
std::string dumpGameState(int64_t frame);

// The whole program behind main().
int runMain(int argc, char** argv);
