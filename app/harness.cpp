// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/harness.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/harness_serve.h"
#include "build_config.h"
#include "app/startup.h"
#include "app/state_dump.h"
#include "base/paths.h"
#include "base/settings.h"
#include "field/map_data.h"
#include "platform/kit.h"

namespace {

// The short synopsis that runMain prints to stderr after a bad-argument message. It is also
// printed when --input names a directory, and both of those cases end with status 2.
constexpr const char* kUsage =
    "usage: vesk [--headless] [--fast] [--seed N] [--frames N] [--input FILE]\n"
    "            [--screenshot FRAME:PATH]... [--dump-state FRAME:PATH]... [--data DIR]\n"
    "            [--serve] [--draw-every-frame] | --help | --version\n";

// Printed to stdout for --help or -h. VESK_VERSION comes from build_config.h and is joined in by
// string-literal concatenation at compile time.
constexpr const char* kHelp =
    "RPG VESK ~ Oruneth ~ " VESK_VERSION ", a 2D role-playing game.\n"
    "\n"
    "usage: vesk [OPTION]...\n"
    "\n"
    "Keys:\n"
    "  arrows, keypad 2/4/6/8, W A S D   move, choose\n"
    "  Z, Enter, keypad Enter            confirm\n"
    "  X, Right Shift, keypad 0          cancel\n"
    "  C, V                              battle buttons\n"
    "  F1                                options: keys, pad buttons, message speed,\n"
    "                                    running in the background (the game pauses)\n"
    "  F4, Alt+Enter                     fullscreen on / off\n"
    "  F12                               screenshot\n"
    "  A game controller drives the game as well; the keyboard always answers.\n"
    "\n"
    "Files:\n"
    "  saves and records   $XDG_DATA_HOME/vesk/ (default ~/.local/share/vesk/)\n"
    "  settings VESK.ini   $XDG_CONFIG_HOME/vesk/ (default ~/.config/vesk/)\n"
    "  screenshots         $XDG_DATA_HOME/vesk/screenshots/\n"
    "  A file named 'portable' beside the executable keeps them all beside the data.\n"
    "\n"
    "Options:\n"
    "  --data DIR          read the game's data (material/) from DIR\n"
    "  --help              show this text and end\n"
    "  --version           show the version and end\n"
    "\n"
    "Options of the test harness:\n"
    "  --headless          no window and no sound devices\n"
    "  --fast              no frame pacing\n"
    "  --seed N            seed the random generator with N instead of the clock\n"
    "  --frames N          end after N frames\n"
    "  --input FILE        play an input script\n"
    "  --screenshot FRAME:PATH   write that frame as PNG (repeatable)\n"
    "  --dump-state FRAME:PATH   write the game state after that frame as JSON\n"
    "  --serve             (headless) read input step by step from stdin\n"
    "  --draw-every-frame  (headless) draw frames no screenshot shows too\n"
    "\n"
    "Exit status: 0 after a normal end, 2 for bad arguments, 1 when the game cannot run.\n"
    "See vesk(6).\n";

// Printed to stdout for --version. runMain picks it over kHelp when wantVersion is set, and either
// text ends the run with status 0.
constexpr const char* kVersion =
    "vesk " VESK_VERSION "\n"
    "Copyright (C) 2026 The VESK for Linux developers\n"
    "License GPL-3.0-or-later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// Checks that a file can be created at `path` without creating it.
bool writableTarget(const std::string& path, std::string* reason) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p(path);
    // A path ending in a separator, such as "out/", has an empty filename, so it can only name a
    // directory.
    if (p.filename().empty()) {
        *reason = "names a directory, not a file";
        return false;
    }
    // Passing ec keeps the filesystem calls from throwing. A status that cannot be read counts as
    // false, and the path goes on to the directory checks below.
    if (fs::is_directory(p, ec)) {
        *reason = "is a directory";
        return false;
    }
    fs::path dir = p.parent_path();
    // A bare name such as "shot.png" has an empty parent path, so the current directory is the one
    // that must exist and be writable.
    if (dir.empty()) dir = ".";
    if (!fs::is_directory(dir, ec)) {
        *reason = "directory " + dir.string() + " does not exist";
        return false;
    }
    // Only the directory's permission is needed to create a new file in it.
    if (access(dir.c_str(), W_OK) != 0) {
        *reason = "directory " + dir.string() + " is not writable";
        return false;
    }
    // A file that is already there must be writable itself. A file not yet there needs only the
    // directory checks above.
    if (fs::exists(p, ec) && access(p.c_str(), W_OK) != 0) {
        *reason = "file is not writable";
        return false;
    }
    return true;
}

// Splits VALUE at its first colon, so "120:out/a.png" gives frame 120 and path "out/a.png", and
// any later colons stay in the path. The path is checked for writability while parsing, so a bad
// target fails with status 2 before the game starts.
bool parseFramePath(const std::string& option, const std::string& value,
                    std::multimap<int64_t, std::string>* out, std::string* error) {
    size_t colon = value.find(':');
    int64_t frame = 0;
    // The colon test comes first so that substr is only reached with a separator present. "5:" is
    // refused because colon + 1 equals the size, which leaves an empty path.
    if (colon == std::string::npos || !parseInt(value.substr(0, colon), &frame) || frame < 0 ||
        frame >= HARNESS_MAX_FRAMES || colon + 1 >= value.size()) {
        *error = option + ": expected FRAME:PATH with FRAME 0.." + std::to_string(HARNESS_MAX_FRAMES - 1) +
                 ", got '" + value + "'";
        return false;
    }
    std::string path = value.substr(colon + 1);
    std::string reason;
    if (!writableTarget(path, &reason)) {
        *error = option + ": cannot write '" + path + "': " + reason;
        return false;
    }
    // The multimap keeps every path given for the same frame, so "10:a.png" and "10:b.png" are
    // both written.
    out->emplace(frame, path);
    return true;
}

// Holds the harness's state while the main loop runs.
struct HarnessRun {
    HarnessOptions options;
    // Serve mode appends new script lines here while the game runs, and beforeFrame reads them
    // through the cursor every frame.
    std::vector<ScriptHold> holds;
    // runMain resets this before the loop starts. beforeFrame then walks it frame by frame over
    // the holds.
    ScriptCursor cursor;
    // Set when a screenshot or dump cannot be written. afterFrame then stops the loop, and runMain
    // exits with 1.
    bool failed = false;
    // Starts at 0, so serve mode first reads commands after frame 0 has been played.
    int64_t servePause = 0;  // serve mode: the frame after which commands are read
    // Serve-mode dumps read this, because the serveIo lambdas capture nothing and are not given
    // the frame.
    int64_t frameNow = 0;    // the last frame played
};
// The main-loop hooks receive only a frame number, so the state they share lives here.
HarnessRun gRun;
// findDataDir fills this in runMain. It stays empty when --data named the directory, and afterInit
// then reports dataPath("material") instead.
std::string gDataPlacesTried;  // for the message when material/ is nowhere

// Once the window is open: without material/ nothing can be shown, so say where it was
// looked for and stop; otherwise bring old saves over.
bool afterInit() {
    std::error_code ec;
    // Checked once the window is open, so kit::notice can show the message. Returning false
    // reports the failure to the main loop.
    if (!std::filesystem::is_directory(dataPath("material"), ec)) {
        std::string text = "The game's data directory material/ was not found (looked in " +
                           (gDataPlacesTried.empty() ? dataPath("material") : gDataPlacesTried) +
                           "). Reinstall the game, or start it with --data DIR naming the "
                           "directory that holds material/.";
        kit::notice(text.c_str());
        return false;
    }
    migrateOldSaves();
    return true;
}

// Once start-up is done: maps that could not be read (named in a box already) leave
// nothing to play on, so the game ends instead of going on blank and blocked.
bool afterStartup() {
    return maps.fileStatus == MAP_FILE_OK;
}

void beforeFrame(int frame) {
    // One entry per key code, all cleared each frame, so only keys the script holds on this frame
    // read as down.
    uint8_t keys[256] = {};
    int pad = 0;
    std::string typed;
    // Asks the cursor what the script holds on this frame: the keys, the pad bits and any text
    // typed.
    gRun.cursor.frame(gRun.holds, frame, keys, &pad, &typed);
    kit::setScriptedKeys(keys);
    kit::setScriptedPad(pad);
    // A headless frame nobody sees is played without touching pixels. Serve mode may be
    // asked for a screenshot after any step, so it draws every frame.
    const HarnessOptions& o = gRun.options;
    // A scripted F12 writes the frame as the player sees it, so that frame is drawn too.
    if (o.headless && !o.serve && !o.drawEveryFrame)
        kit::setDrawing(o.screenshots.count(frame) > 0 || keys[0x58] != 0);
    // Text is handed to the kit only on frames where the script types some.
    if (!typed.empty()) kit::typeScriptedText(typed.c_str());
}

void afterDraw(int frame) {
    // Runs after the frame is drawn, so each picture shows this frame. Every path for the frame is
    // tried, even after one of them fails.
    auto range = gRun.options.screenshots.equal_range(frame);
    for (auto it = range.first; it != range.second; ++it) {
        if (kit::saveScreenshot(it->second.c_str()) != 0) {
            std::fprintf(stderr, "vesk: could not write screenshot %s\n", it->second.c_str());
            // A failure does not stop anything here. afterFrame sees the flag and ends the run.
            gRun.failed = true;
        }
    }
}

bool writeFileAtomically(const std::string& path, const std::string& text) {
    // The text goes to PATH.tmp first and is then renamed over PATH. On one file system the rename
    // replaces the old file in a single step, so a reader never sees a half-written dump.
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // When the temporary file cannot be opened nothing was created, so there is nothing to
        // remove.
        if (!out) return false;
        out << text;
        out.flush();
        // Write errors such as a full disk show up as a failed stream after the flush. The stream
        // is closed before the temporary file is removed.
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // A failed rename leaves PATH as it was and drops the temporary file.
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

ServeIo serveIo() {
    ServeIo io;
    // Returns false at the end of stdin, which serveCommands treats like quit.
    io.readLine = [](std::string* line) {
        return static_cast<bool>(std::getline(std::cin, *line));
    };
    // Each reply is flushed at once, so a tool reading the pipe sees it before the game blocks
    // waiting for the next command.
    io.reply = [](const std::string& line) {
        std::fprintf(stdout, "%s\n", line.c_str());
        std::fflush(stdout);
    };
    // Dumps gRun.frameNow, the last frame played, because the lambda is given only the path.
    io.writeDump = [](const std::string& path) {
        return writeFileAtomically(path, dumpGameState(gRun.frameNow));
    };
    // kit::saveScreenshot returns 0 on success, the same test afterDraw uses.
    io.writeShot = [](const std::string& path) { return kit::saveScreenshot(path.c_str()) == 0; };
    return io;
}

bool afterFrame(int frame) {
    // Dumps for frame N are written after N was played, so they hold the state that frame left
    // behind.
    auto range = gRun.options.dumps.equal_range(frame);
    for (auto it = range.first; it != range.second; ++it) {
        if (!writeFileAtomically(it->second, dumpGameState(frame))) {
            std::fprintf(stderr, "vesk: could not write state dump %s\n", it->second.c_str());
            gRun.failed = true;
        }
    }
    // A failed shot or dump ends the run here, before serve mode can take more commands.
    if (gRun.failed) return false;
    // frameNow moves forward only once this frame's dumps have succeeded.
    gRun.frameNow = frame;
    // servePause begins at 0. If "run 5" is sent at frame 0, serveCommands returns 5, frames 1 to
    // 4 play without stopping, and the next pause comes after frame 5.
    if (gRun.options.serve && frame >= gRun.servePause) {
        std::fprintf(stdout, "@at %d\n", frame);
        std::fflush(stdout);
        // Blocks on stdin until a command lets the game go on. It returns -1 after quit or at the
        // end of input, and that stops the loop.
        gRun.servePause = serveCommands(frame, &gRun.holds, serveIo());
        if (gRun.servePause < 0) return false;
    }
    // Decides whether another frame is played. With --frames 3, frames 0, 1 and 2 play, and at
    // frame 2 the test 3 < 3 fails. frames of -1 never ends the run here.
    return gRun.options.frames < 0 || frame + 1 < gRun.options.frames;
}

}  // namespace

bool parseHarnessOptions(int argc, char** argv, HarnessOptions* out, std::string* error) {
    // Options are built in a local and copied to out only on success or for help/version. Any
    // other failure leaves out unchanged.
    HarnessOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argv entry as the value by advancing i. At the end of argv it reports
        // "missing value" instead.
        auto value = [&](std::string* v) {
            if (i + 1 >= argc) {
                *error = arg + ": missing value";
                return false;
            }
            *v = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fast") {
            o.fast = true;
        } else if (arg == "--seed") {
            if (!value(&v)) return false;
            // A negative seed is refused because -1 in the struct means no seed was given.
            if (!parseInt(v, &o.seed) || o.seed < 0 || o.seed > 0xFFFFFFFFLL) {
                *error = "--seed: expected a number 0..4294967295, got '" + v + "'";
                return false;
            }
        } else if (arg == "--frames") {
            if (!value(&v)) return false;
            if (!parseInt(v, &o.frames) || o.frames < 1 || o.frames > HARNESS_MAX_FRAMES) {
                *error = "--frames: expected a number 1.." + std::to_string(HARNESS_MAX_FRAMES) +
                         ", got '" + v + "'";
                return false;
            }
        } else if (arg == "--input") {
            if (!value(&v)) return false;
            // Only the name is stored here. runMain reads and parses the script.
            o.inputFile = v;
        } else if (arg == "--screenshot") {
            // Both options may repeat, and each use adds one entry to its multimap.
            if (!value(&v) || !parseFramePath(arg, v, &o.screenshots, error)) return false;
        } else if (arg == "--dump-state") {
            if (!value(&v) || !parseFramePath(arg, v, &o.dumps, error)) return false;
        } else if (arg == "--data") {
            if (!value(&v)) return false;
            // Checked here so a bad --data fails with status 2 before any window opens.
            std::error_code ec;
            if (!std::filesystem::is_directory(v, ec)) {
                *error = "--data: '" + v + "' is not a directory";
                return false;
            }
            o.dataDir = v;
        } else if (arg == "--serve") {
            o.serve = true;
        } else if (arg == "--draw-every-frame") {
            o.drawEveryFrame = true;
        } else if (arg == "--help" || arg == "-h") {
            *error = "";
            o.wantHelp = true;
            *out = o;
            return false;
        } else if (arg == "--version") {
            *error = "";
            o.wantVersion = true;
            *out = o;
            return false;
        } else {
            *error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Checked after the loop, so the order of --serve and --headless does not matter.
    if (o.serve && !o.headless) {
        *error = "--serve: runs headless only (add --headless)";
        return false;
    }
    // A picture or dump of a frame the run never reaches would silently not be written.
    for (const auto* wanted : {&o.screenshots, &o.dumps}) {
        // Skipped when the run has no frame limit or when nothing was asked for.
        if (o.frames < 0 || wanted->empty()) continue;
        // The multimap is ordered by frame, so rbegin is the latest frame asked for, and checking
        // it covers every entry. For example, --frames 100 with 100:a.png fails, because only
        // frames 0 to 99 are played.
        const auto& [frame, path] = *wanted->rbegin();
        if (frame >= o.frames) {
            *error = std::string(wanted == &o.dumps ? "--dump-state" : "--screenshot") +
                     ": frame " + std::to_string(frame) + " is never played (--frames " +
                     std::to_string(o.frames) + " plays frames 0.." +
                     std::to_string(o.frames - 1) + "), so '" + path + "' would not be written";
            return false;
        }
    }
    *out = o;
    return true;
}

std::string dumpGameState(int64_t frame) {
    return stateDumpJson(frame);
}

int runMain(int argc, char** argv) {
    std::string error;
    HarnessOptions options;
    // A false result with an empty error means help or version was asked for, not a bad argument.
    if (!parseHarnessOptions(argc, argv, &options, &error)) {
        if (error.empty()) {
            std::fputs(options.wantVersion ? kVersion : kHelp, stdout);
            return 0;
        }
        std::fprintf(stderr, "vesk: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    std::vector<ScriptHold> holds;
    if (!options.inputFile.empty()) {
        // A directory opens as a stream that reads nothing: it would play as an empty
        // script. A pipe is fine (a script made on the fly), and read to its end.
        std::error_code ec;
        // Checked before opening, because a directory would otherwise play as an empty script.
        if (std::filesystem::is_directory(options.inputFile, ec)) {
            std::fprintf(stderr, "vesk: --input: '%s' is a directory, not an input script\n%s",
                         options.inputFile.c_str(), kUsage);
            return 2;
        }
        std::ifstream in(options.inputFile, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "vesk: cannot read input script '%s': %s\n",
                         options.inputFile.c_str(), std::strerror(errno));
            return 2;
        }
        std::stringstream text;
        // The whole script is read into memory before it is parsed.
        text << in.rdbuf();
        // bad() catches read errors, while reaching the end of the file is normal.
        if (in.bad()) {
            std::fprintf(stderr, "vesk: cannot read input script '%s'\n",
                         options.inputFile.c_str());
            return 2;
        }
        // The parser's message already names the file, so it is printed as it is.
        if (!parseInputScript(text.str(), options.inputFile, &holds, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    // --data wins. Otherwise findDataDir searches for material/ and records where it looked for
    // afterInit's message.
    setDataDir(options.dataDir.empty() ? findDataDir(argv[0], &gDataPlacesTried) : options.dataDir);
    setPortable(portableBesideExecutable(argv[0]));
    // The default of -1 leaves seeding to the clock.
    if (options.seed >= 0) setRandomSeed(options.seed);

    // gRun is filled before kit::configure and runProgram because the hooks read it.
    gRun.options = options;
    gRun.holds = std::move(holds);
    gRun.cursor = ScriptCursor{};
    // A script that holds pad bits plays with a joypad connected.
    for (const ScriptHold& h : gRun.holds)
        if (h.padBits != 0) kit::attachScriptedPad(true);

    // kitOptions holds c_str pointers, so they must point into strings that outlive the calls
    // below, not into temporaries.
    const std::string shots = screenshotDir();
    kit::Options kitOptions;
    kitOptions.headless = options.headless;
    kitOptions.fast = options.fast;
    kitOptions.dataDir = dataDir().c_str();
    kitOptions.screenshotDir = shots.c_str();
    // The player's window from the last run; headless runs keep the game's own.
    WindowSettings window;
    // Only windowed runs read the saved window settings. Headless runs keep the default
    // WindowSettings and never write them back.
    if (!options.headless) {
        window = readWindowSettings();
        kitOptions.windowScale = window.scale;
        kitOptions.fullscreen = window.fullscreen;
    }
    kit::configure(kitOptions);

    MainLoopHooks hooks;
    hooks.beforeFrame = beforeFrame;
    hooks.afterDraw = afterDraw;
    hooks.afterFrame = afterFrame;
    hooks.afterInit = afterInit;
    hooks.afterStartup = afterStartup;
    int result = runProgram(hooks);
    // A kit failure exits with 1 and skips saving the window settings.
    if (result != 0) return 1;
    if (!options.headless) {
        WindowSettings now;
        kit::windowState(&now.scale, &now.fullscreen);
        // The window's scale and fullscreen state at exit are written back only when they differ
        // from what was read at start.
        if (!(now == window)) writeWindowSettings(now);
    }
    // A failed screenshot or dump gives status 1 even when the game ended normally.
    return gRun.failed ? 1 : 0;
}
