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
// - The battle frames themselves: battle_bench.cpp.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/input_script.h"
#include "app/scene.h"
#include "app/startup.h"
#include "bench/bench_support.h"
#include "platform/kit.h"

extern char** environ;

namespace {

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

void BM_ColdStartupProcess(benchmark::State& state) {
    double cpu = 0, wall = 0, rss = 0;
    for (auto _ : state) {
        const char* argv[] = {"./vesk", "--headless", "--fast", "--frames", "1", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        double w0 = wallMs();
        if (posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
            state.SkipWithError("cannot start ./vesk (run from the build directory)");
            return;
        }
        int status = 0;
        rusage ru{};
        wait4(pid, &status, 0, &ru);
        wall += wallMs() - w0;
        posix_spawn_file_actions_destroy(&actions);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("./vesk failed");
            return;
        }
        cpu += static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 +
               static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
        rss = std::max(rss, static_cast<double>(ru.ru_maxrss) / 1024.0);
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

void BM_PlayedRoute(benchmark::State& state) {
    int frames = 0;
    const std::string text = routeFile(std::string(VESK_ROUTES_DIR) + "/prologue.txt", &frames);
    if (frames == 0) {
        state.SkipWithError("cannot read the prologue route");
        return;
    }
    frames += 120;
    std::vector<ScriptHold> holds;
    std::string error;
    if (!parseInputScript(text, "route", &holds, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        coldKit();
        runStartup();
        SlowFrames slow("prologue");
        std::vector<SceneCost> cost(SLOT_COUNT);
        std::vector<double> all;
        double worst = 0;
        int worstAt = 0;
        for (int frame = 0; frame < frames; ++frame) {
            uint8_t keys[256] = {};
            int pad = 0;
            scriptedInputForFrame(holds, frame, keys, &pad);
            kit::setScriptedKeys(keys);
            kit::setScriptedPad(pad);
            bool before[SLOT_COUNT];
            for (int s = 0; s < SLOT_COUNT; ++s) before[s] = scenes.active[s] != 0;
            slow.begin();
            mainLoopFrame();
            const double ms = slow.end(frame);
            all.push_back(ms);
            if (ms > worst) {
                worst = ms;
                worstAt = frame;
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
        const double bare = bareFrameMs();
        std::sort(all.begin(), all.end());
        state.counters["bare_us"] = bare * 1e3;
        state.counters["median_ms"] = all[all.size() / 2];
        state.counters["worst_ms"] = worst;
        state.counters["worst_at"] = worstAt;
        state.counters["worst_x_bare"] = worst / bare;
        state.counters["over_4ms"] = slow.count();
        for (int s = 0; s < SLOT_COUNT; ++s) {
            const SceneCost& c = cost[static_cast<size_t>(s)];
            if (!c.seen) continue;
            state.counters[std::string("first_ms:") + slotName(s)] = c.first;
            state.counters[std::string("worst_ms:") + slotName(s)] = c.worst;
        }
    }
}
BENCHMARK(BM_PlayedRoute)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
