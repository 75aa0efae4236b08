// SPDX-License-Identifier: GPL-3.0-or-later
// The real game, frame by frame, headless (run from the build directory). Frame costs are
// CPU time of the main thread (CLOCK_THREAD_CPUTIME_ID), so the mixer's thread and the
// other processes on the machine do not count; wall times are reported beside them.
//
// - BM_BareKitLoop: the yardstick, a loop of the same kit doing only clear + present.
// - BM_ColdStartupInProcess: the kit started again and the whole start-up run with
//   nothing loaded and no glyph cached, up to the first title frame.
// - BM_ColdStartupProcess: `./vesk --headless --fast --frames 1` as a new process.
// - BM_PlayedRoute: the prologue route of tests/routes (built by playing): from the title
//   through the opening (message window with portraits), the story select, the plains,
//   the mine with a random battle and the Balrog's battle (animations, rewards) back to
//   the story select, with every glyph cache empty at the start (every font and picture
//   made again by a cold start-up): the first frame of every scene and the worst frame of
//   all, in ms and as ratios to the bare loop.
// - BM_PlayedWholeGame: the same for tests/routes/whole_game.txt and load_after.txt.
// - BM_WholeGameReplay/0 and /1: tests/routes/whole_game.txt replayed by ./vesk as the
//   scenario tests do, drawing only shot frames (/0) or every frame (/1): CPU, peak RSS.
// - The battle frames themselves: battle_bench.cpp.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/startup.h"
#include "base/heap.h"
#include "base/input_script.h"
#include "base/scene.h"
#include "bench/bench_support.h"
#include "platform/kit.h"

extern char** environ;

namespace {

// The heap as the game sets it up, before any benchmark runs.
[[maybe_unused]] const bool kHeapAsTheGame = (setUpHeap(), true);

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double wallMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Median CPU ms of a clear + present frame.
double bareFrameMs() {
    ensureHeadlessKit();
    std::vector<double> ms;
    for (int i = 0; i < 2000; ++i) {
        double t0 = SlowFrames::cpuMs();
        kit::clearScreen();
        kit::flip();
        ms.push_back(SlowFrames::cpuMs() - t0);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void BM_BareKitLoop(benchmark::State& state) {
    for (auto _ : state) state.counters["median_cpu_us"] = bareFrameMs() * 1e3;
}
BENCHMARK(BM_BareKitLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

// Everything the kit holds released and the kit shut down: the next start is cold
// (only the shared libraries and the page cache stay warm).
void coldKit() {
    ensureHeadlessKit();
    kit::releaseAllImages();
    kit::releaseAllSounds();
    kit::releaseAllMidi();
    kit::releaseAllFonts();
    kit::end();
    if (kit::init() != 0) std::abort();
    resetGameState();
    setRandomSeed(1);  // the route's battles are those of --seed 1
}

// One main-loop frame as runProgram plays it (fast: no pacing sleep).
void mainLoopFrame() {
    shouldQuit();
    kit::clearScreen();
    dispatchFrame();
    kit::processMessages();
    kit::flip();
}

void BM_ColdStartupInProcess(benchmark::State& state) {
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        coldKit();
        state.ResumeTiming();
        double c0 = processCpuMs(), w0 = wallMs();
        kit::init();
        runStartup();
        mainLoopFrame();
        cpu += processCpuMs() - c0;
        wall += wallMs() - w0;
    }
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
    state.counters["wall_ms"] = wall / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ColdStartupInProcess)->Unit(benchmark::kMillisecond)->Iterations(3);

// What one run of ./vesk cost: CPU (user + system) and wall ms, peak RSS in MB.
struct ProcessCost {
    double cpu = 0, wall = 0, rss = 0;
};

// The peak resident size of a running process in MB (VmHWM), 0 when it cannot be read.
double peakRssMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// Runs ./vesk with `args` (stdout and stderr to /dev/null); false when it cannot start or
// fails. The child's own rusage would count this process's memory as well (the spawned
// child starts in it), so its peak RSS is read from /proc while it runs.
bool runVesk(std::vector<std::string> args, ProcessCost* cost) {
    args.insert(args.begin(), "./vesk");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const double w0 = wallMs();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    rusage ru{};
    cost->rss = 0;
    while (wait4(pid, &status, WNOHANG, &ru) == 0) {
        cost->rss = std::max(cost->rss, peakRssMb(pid));
        usleep(20000);
    }
    cost->wall = wallMs() - w0;
    cost->cpu = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 +
                static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ColdStartupProcess(benchmark::State& state) {
    double cpu = 0, wall = 0, rss = 0;
    for (auto _ : state) {
        ProcessCost c;
        if (!runVesk({"--headless", "--fast", "--frames", "1"}, &c)) {
            state.SkipWithError("./vesk did not start or failed (run from the build directory)");
            return;
        }
        cpu += c.cpu;
        wall += c.wall;
        rss = std::max(rss, c.rss);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = cpu / n;
    state.counters["wall_ms"] = wall / n;
    state.counters["maxrss_mb"] = rss;
}
BENCHMARK(BM_ColdStartupProcess)->Unit(benchmark::kMillisecond)->Iterations(3);

// A route written by tests/routes/make_route.py: its input script and the frame of its
// last checkpoint (0 when it cannot be read).
std::string routeFile(const std::string& path, int* lastFrame) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    *lastFrame = 0;
    std::ifstream marks(path.substr(0, path.size() - 4) + ".checkpoints.json");
    std::string line;
    // {"frame": N, "name": ...} rows: the largest N.
    while (std::getline(marks, line)) {
        size_t at = line.find("\"frame\":");
        if (at != std::string::npos)
            *lastFrame = std::max(*lastFrame, std::atoi(line.c_str() + at + 8));
    }
    return text.str();
}

struct SceneCost {
    bool seen = false;
    double first = 0;  // the frame it became active and the next, the dearer one
    int firstFrames = 0;
    double worst = 0;
};

// Plays `routes` (files of tests/routes, one after the other, each from a cold start-up
// and a fresh game state, sharing one data directory and its saves) and reports the
// first and the worst frame of every scene, the median and the worst frame of all.
void playRoutes(benchmark::State& state, const std::vector<std::string>& routes, const char* label,
                StallProbe* probe = nullptr) {
    struct Leg {
        std::vector<ScriptHold> holds;
        int frames = 0;
    };
    std::vector<Leg> legs;
    for (const std::string& name : routes) {
        Leg leg;
        const std::string text = routeFile(std::string(VESK_ROUTES_DIR) + "/" + name, &leg.frames);
        std::string error;
        if (leg.frames == 0 || !parseInputScript(text, name, &leg.holds, &error)) {
            state.SkipWithError(("cannot read the route " + name + " " + error).c_str());
            return;
        }
        leg.frames += 120;
        legs.push_back(std::move(leg));
    }
    for (auto _ : state) {
        SlowFrames slow(label);
        std::vector<SceneCost> cost(SLOT_COUNT);
        std::vector<double> all;
        double worst = 0;
        int worstAt = 0, frameBase = 0;
        for (const Leg& leg : legs) {
            ScriptCursor cursor;
            std::string typed;
            coldKit();
            runStartup();
            for (int frame = 0; frame < leg.frames; ++frame) {
                uint8_t keys[256] = {};
                int pad = 0;
                cursor.frame(leg.holds, frame, keys, &pad, &typed);
                kit::setScriptedKeys(keys);
                kit::setScriptedPad(pad);
                if (!typed.empty()) kit::typeScriptedText(typed.c_str());
                bool before[SLOT_COUNT];
                for (int s = 0; s < SLOT_COUNT; ++s) before[s] = scenes.active[s] != 0;
                slow.begin();
                mainLoopFrame();
                const double ms = slow.end(frameBase + frame);
                all.push_back(ms);
                if (probe != nullptr && probe->run() > 4.0)
                    std::fprintf(stderr, "slow probe after frame %d\n", frameBase + frame);
                if (ms > worst) {
                    worst = ms;
                    worstAt = frameBase + frame;
                }
                for (int s = 0; s < SLOT_COUNT; ++s) {
                    SceneCost& c = cost[static_cast<size_t>(s)];
                    const bool now = scenes.active[s] != 0;
                    if (!now && !before[s]) continue;
                    if (!c.seen) c.seen = true;
                    if (c.firstFrames < 2) {
                        c.first = std::max(c.first, ms);
                        ++c.firstFrames;
                    }
                    c.worst = std::max(c.worst, ms);
                }
            }
            frameBase += leg.frames;
        }
        // VESK_BENCH_TIMES=FILE keeps every frame's CPU ms (and every probe's) in order, so
        // two runs can be set side by side frame by frame.
        if (const char* path = std::getenv("VESK_BENCH_TIMES")) {
            if (std::FILE* f = std::fopen(path, "w")) {
                for (double ms : all) std::fprintf(f, "f %.4f\n", ms);
                if (probe != nullptr)
                    for (double ms : probe->times()) std::fprintf(f, "p %.4f\n", ms);
                std::fclose(f);
            }
        }
        const double bare = bareFrameMs();
        std::sort(all.begin(), all.end());
        state.counters["bare_us"] = bare * 1e3;
        state.counters["median_ms"] = all[all.size() / 2];
        state.counters["worst_ms"] = worst;
        state.counters["worst_at"] = worstAt;
        state.counters["worst_x_bare"] = worst / bare;
        state.counters["over_4ms"] = slow.count();
        if (probe != nullptr) {
            state.counters["probe_median_ms"] = probe->median();
            state.counters["probe_worst_ms"] = probe->worst();
            state.counters["probe_over_4ms"] = probe->over(4.0);
        }
        for (int s = 0; s < SLOT_COUNT; ++s) {
            const SceneCost& c = cost[static_cast<size_t>(s)];
            if (!c.seen) continue;
            state.counters[std::string("first_ms:") + slotName(s)] = c.first;
            state.counters[std::string("worst_ms:") + slotName(s)] = c.worst;
        }
    }
}

void BM_PlayedRoute(benchmark::State& state) {
    playRoutes(state, {"prologue.txt"}, "prologue");
}
BENCHMARK(BM_PlayedRoute)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole-game route (every scene the game has up to where it was built: the camp and
// its screens, the shop, saving, the volume screen...) and then load_after.txt, which
// loads its last save from the title, in a data directory of its own (the saves and
// records the route writes stay out of the build's material/).
void playWholeGame(benchmark::State& state, StallProbe* probe) {
    namespace fs = std::filesystem;
    char dir[] = "/tmp/vesk-bench-data-XXXXXX";
    if (mkdtemp(dir) == nullptr) {
        state.SkipWithError("cannot make a data directory");
        return;
    }
    std::error_code ec;
    const fs::path material = fs::current_path() / "material";
    fs::create_directories(fs::path(dir) / "material" / "Data", ec);
    for (const auto& e : fs::directory_iterator(material, ec))
        if (e.path().filename() != "Data")
            fs::create_directory_symlink(e.path(), fs::path(dir) / "material" / e.path().filename(),
                                         ec);
    const std::string before = dataDir();
    setDataDir(dir);
    playRoutes(state, {"whole_game.txt", "load_after.txt"}, "whole-game", probe);
    setDataDir(before);
    fs::remove_all(dir, ec);
}
void BM_PlayedWholeGame(benchmark::State& state) {
    playWholeGame(state, nullptr);
}
BENCHMARK(BM_PlayedWholeGame)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same, with a stall probe of a frame's length after every frame: the frames over
// the budget set beside the probes over it, taken in the same minutes.
void BM_PlayedWholeGameBesideAProbe(benchmark::State& state) {
    StallProbe probe;
    playWholeGame(state, &probe);
}
BENCHMARK(BM_PlayedWholeGameBesideAProbe)->Unit(benchmark::kMillisecond)->Iterations(1);

// The probe alone, a million times (about four minutes): how long and how often this
// machine stalls a thread that only computes.
void BM_StallProbeAlone(benchmark::State& state) {
    for (auto _ : state) {
        StallProbe probe;
        for (int i = 0; i < 1000000; ++i) probe.run();
        state.counters["probe_median_ms"] = probe.median();
        state.counters["probe_worst_ms"] = probe.worst();
        for (double budget : {1.0, 2.0, 3.0, 4.0})
            state.counters["probe_over_" + std::to_string(static_cast<int>(budget)) + "ms"] =
                probe.over(budget);
    }
}
BENCHMARK(BM_StallProbeAlone)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole-game route replayed as the scenario tests replay it (./vesk --headless --fast,
// a new process), drawing every frame (argument 1: the player's memory, peak RSS) or only
// the frames shot (0: what a test costs). Saves go to a home of its own.
void BM_WholeGameReplay(benchmark::State& state) {
    int frames = 0;
    const std::string route = std::string(VESK_ROUTES_DIR) + "/whole_game.txt";
    routeFile(route, &frames);
    if (frames == 0) {
        state.SkipWithError("cannot read the whole-game route");
        return;
    }
    char home[] = "/tmp/vesk-bench-home-XXXXXX";
    if (mkdtemp(home) == nullptr) {
        state.SkipWithError("cannot make a home");
        return;
    }
    setenv("XDG_DATA_HOME", (std::string(home) + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (std::string(home) + "/config").c_str(), 1);
    std::vector<std::string> args = {"--headless", "--fast",   "--seed",
                                     "1",          "--frames", std::to_string(frames + 1),
                                     "--input",    route};
    if (state.range(0) != 0) args.push_back("--draw-every-frame");
    ProcessCost c;
    for (auto _ : state) {
        if (!runVesk(args, &c)) {
            state.SkipWithError("./vesk failed on the whole-game route");
            break;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    state.counters["frames"] = frames + 1;
    state.counters["cpu_ms"] = c.cpu;
    state.counters["wall_ms"] = c.wall;
    state.counters["cpu_us_per_frame"] = c.cpu * 1e3 / (frames + 1);
    state.counters["maxrss_mb"] = c.rss;
}
BENCHMARK(BM_WholeGameReplay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
