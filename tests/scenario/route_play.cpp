// SPDX-License-Identifier: GPL-3.0-or-later
#include "route_play.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace route {

namespace fs = std::filesystem;

namespace {

// Route files are looked up under the build's VESK_ROUTES_DIR; script and checkpoints add ".txt"
// or ".checkpoints.json" to the route's name.
fs::path routeFile(const std::string& name) { return fs::path(VESK_ROUTES_DIR) / name; }

// One dump per frame, named by its number: frame 1234 in dir gives dir/1234.json. play hands this
// same path to --dump-state, so at finds the file again from the frame alone.
std::string dumpPath(const fs::path& dir, int frame) {
    return (dir / (std::to_string(frame) + ".json")).string();
}

}  // namespace

// Two checkpoints on the same frame share one dump file, so they read the same state.
nlohmann::json Played::at(const std::string& name) const {
    auto it = frames.find(name);
    if (it == frames.end()) {
        ADD_FAILURE() << "no checkpoint '" << name << "' in the route";
        return nlohmann::json::object();
    }
    std::ifstream in(dumpPath(dir, it->second));
    if (!in) {
        ADD_FAILURE() << "no dump for checkpoint '" << name << "'";
        return nlohmann::json::object();
    }
    return nlohmann::json::parse(in);
}

// A line with no leading number (blank or '#') gives atoi 0 and is always kept. With upTo 500,
// "520 Z" is dropped, while "480-530 Left" is kept because atoi stops at the '-'.
std::string script(const std::string& name, int upTo) {
    std::ifstream in(routeFile(name + ".txt"));
    std::string out, line;
    while (std::getline(in, line)) {
        // Lines are "FRAME[-END] KEY..." or comments; a press starting after upTo is cut.
        if (!line.empty() && line[0] != '#' && std::atoi(line.c_str()) > upTo) continue;
        out += line + "\n";
    }
    return out;
}

// A missing file gives an empty map, and callers then fail their count checks. The file is a JSON
// array of objects with name and frame; if a name repeats, its last frame wins.
std::map<std::string, int> checkpoints(const std::string& name) {
    std::map<std::string, int> out;
    std::ifstream in(routeFile(name + ".checkpoints.json"));
    if (!in) return out;
    for (const auto& c : nlohmann::json::parse(in)) out[c["name"].get<std::string>()] = c["frame"].get<int>();
    return out;
}

Played play(const std::string& tag, const std::string& input, const std::map<std::string, int>& frames,
            int lastFrame, const fs::path& data, const std::map<std::string, int>& shots) {
    Played p;
    // The directory is named after the process id and emptied first, so neither another test
    // process nor an earlier run's dumps can be read by mistake.
    p.dir = fs::temp_directory_path() / ("vesk-" + tag + "-" + std::to_string(getpid()));
    fs::remove_all(p.dir);
    fs::create_directories(p.dir);
    p.frames = frames;
    std::ofstream(p.dir / "input.txt") << input;
    // The frame count is lastFrame + 1 (900 gives --frames 901), so the play goes one frame past
    // lastFrame.
    p.command = std::string(VESK_EXE) + " --headless --fast --seed 1 --frames " + std::to_string(lastFrame + 1) +
                " --input " + (p.dir / "input.txt").string();
    if (!data.empty()) p.command += " --data " + data.string();
    for (const auto& [name, f] : frames) p.command += " --dump-state " + std::to_string(f) + ":" + dumpPath(p.dir, f);
    for (const auto& [file, f] : shots) p.command += " --screenshot " + std::to_string(f) + ":" + (p.dir / file).string();
    // Output is thrown away. ran is true only on a normal exit with status 0; a signal or a
    // nonzero status leaves it false, even if some dumps were written.
    int raw = std::system((p.command + " >/dev/null 2>&1").c_str());
    p.ran = WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
    return p;
}

// Every entry of the built material is linked except Data, which is made as a real, empty
// directory, so anything written under data/material/Data stays inside dir and not in the build
// tree.
fs::path startSaveData(const fs::path& dir, const std::string& fixture) {
    const fs::path material = fs::path(VESK_EXE).parent_path() / "material";
    const fs::path data = dir / "data";
    fs::create_directories(data / "material" / "Data");
    for (const auto& e : fs::directory_iterator(material))
        if (e.path().filename() != "Data")
            fs::create_directory_symlink(e.path(), data / "material" / e.path().filename());
    // The fixture gets the data directory as its only argument; its output is discarded, and any
    // nonzero status counts as failure.
    const std::string command = fixture + " " + data.string() + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << command;
        return {};
    }
    return data;
}

// With first 100, gap 20 and count 3, this appends "100 key", "120 key" and "140 key" lines.
void presses(std::string& input, const char* key, int first, int gap, int count) {
    for (int i = 0; i < count; ++i) input += std::to_string(first + i * gap) + " " + key + "\n";
}

}  // namespace route
