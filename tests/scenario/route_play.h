// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a route of tests/routes (an input script written by make_route.py and the frames
// it marked) in the real game, headless, with a state dump at every checkpoint.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace route {

struct Played {
    std::filesystem::path dir;            // dumps and screenshots
    std::map<std::string, int> frames;    // checkpoint name -> frame
    bool ran = false;                     // the game ran and exited with status 0
    std::string command;

    // The dump at a checkpoint; an empty object (and a test failure) for an unknown name.
    nlohmann::json at(const std::string& name) const;
};

// The route's input script (its presses up to frame `upTo`) and its checkpoints, read
// from tests/routes.
std::string script(const std::string& name, int upTo = 1 << 30);
std::map<std::string, int> checkpoints(const std::string& name);

// Plays `input` (a route's script, perhaps with more presses after it) until frame
// `lastFrame`, dumping the state at each of `frames`, in a fresh directory named after
// `tag`. `data`, when given, is the --data directory; `shots` names screenshots (file name
// in the run's directory -> frame).
Played play(const std::string& tag, const std::string& input, const std::map<std::string, int>& frames,
            int lastFrame, const std::filesystem::path& data = {},
            const std::map<std::string, int>& shots = {});

// A data directory `dir`/data holding the built pictures and sounds (linked) and a save
// written by the start-save program `fixture` into its first book. Empty when the
// program failed (the test fails with its command line).
std::filesystem::path startSaveData(const std::filesystem::path& dir, const std::string& fixture);

// Presses added after a route: `count` presses of key, one every `gap` frames from `first`.
void presses(std::string& input, const char* key, int first, int gap, int count);

}  // namespace route
