// SPDX-License-Identifier: GPL-3.0-or-later
// Serve mode of the harness (--serve): the game pauses after every step and takes its
// next input from stdin, so a tool that builds input scripts by playing can look at the
// state before it chooses the next key, in one run of the game.
//
// Commands, one per line; each is answered on stdout by one line starting with '@':
//   START[-END] KEY...   an input script line for frames after the last one played: "@ok"
//   run N                play N more frames (N >= 1): "@at FRAME", the last frame played
//   dump PATH            the state dump of the last frame played, written to PATH: "@ok"
//   shot PATH            that frame's picture as PNG: "@ok"
//   quit                 stop the game: "@bye" (end of input stops it too)
// A bad command is answered "@error REASON" and changes nothing (a run past
// HARNESS_MAX_FRAMES too).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/input_script.h"

// The main loop counts frames in an int: no run goes past frame HARNESS_MAX_FRAMES - 1.
constexpr int64_t HARNESS_MAX_FRAMES = 2147483647;

struct ServeIo {
    std::function<bool(std::string*)> readLine;          // false at the end of input
    std::function<void(const std::string&)> reply;      // one line, without its newline
    std::function<bool(const std::string&)> writeDump;  // path -> written
    std::function<bool(const std::string&)> writeShot;  // path -> written
};

// Takes commands after `frame` was played until one lets the game go on. Returns the
// frame to pause after next, or -1 when the game is to stop.
int64_t serveCommands(int64_t frame, std::vector<ScriptHold>* holds, const ServeIo& io);
