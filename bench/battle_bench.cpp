// SPDX-License-Identifier: GPL-3.0-or-later
// The battle's frames in the real game, headless: the battle route of tests/scenario/battle
// (built by playing, from the save vesk_battle_start_save writes through the real
// start-up) played frame by frame, every command and every trait kind used in four
// battles on the plains. Each frame's cost is CPU time of the main thread
// (CLOCK_THREAD_CPUTIME_ID): the median, 99th percentile and worst of all battle frames,
// and the same for the frames in which a trait's effect plays (the effect's pictures,
// five to eight units animating, damage and healing numbers).
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/startup.h"
#include "base/input_script.h"
#include "base/paths.h"
#include "base/scene.h"
#include "battle/battle_state.h"
#include "battle/traits.h"
#include "bench/bench_support.h"
#include "platform/kit.h"

#ifdef VESK_BATTLE_START_SAVE
namespace {

namespace fs = std::filesystem;

// A data directory with the game's pictures and the battle start save; "" on failure.
std::string battleData() {
    fs::path dir = fs::temp_directory_path() / ("vesk-bench-battle-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::path data = dir / "data";
    std::error_code ec;
    fs::create_directories(data / "material" / "Data", ec);
    for (const auto& e : fs::directory_iterator("material", ec))
        if (e.path().filename() != "Data")
            fs::create_directory_symlink(fs::absolute(e.path()),
                                         data / "material" / e.path().filename(), ec);
    // The fixture keeps its files in a home of its own; the benchmark's kit is portable
    // and reads them beside the data.
    fs::path home = dir / "home";
    std::string cmd = "HOME=" + home.string() + " XDG_DATA_HOME=" + (home / "data").string() +
                      " XDG_CONFIG_HOME=" + (home / "config").string() + " " +
                      std::string(VESK_BATTLE_START_SAVE) + " " + data.string() +
                      " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return "";
    for (const auto& e : fs::directory_iterator(home / "data" / "vesk", ec))
        fs::copy_file(e.path(), data / "material" / "Data" / e.path().filename(), ec);
    return data.string();
}

int lastCheckpoint(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    int last = 0;
    while (std::getline(in, line)) {
        size_t at = line.find("\"frame\":");
        if (at != std::string::npos) last = std::max(last, std::atoi(line.c_str() + at + 8));
    }
    return last;
}

void report(benchmark::State& state, const char* name, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    const std::string n(name);
    state.counters[n + "_frames"] = static_cast<double>(ms.size());
    state.counters[n + "_median_ms"] = ms[ms.size() / 2];
    state.counters[n + "_p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters[n + "_worst_ms"] = ms.back();
}

void BM_BattleFrames(benchmark::State& state) {
    const std::string route = std::string(VESK_SCENARIO_DIR) + "/battle/route";
    std::ifstream in(route + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    const int frames = lastCheckpoint(route + ".checkpoints.json");
    std::vector<ScriptHold> holds;
    std::string error;
    if (frames == 0 || !parseInputScript(text.str(), "route", &holds, &error)) {
        state.SkipWithError("cannot read the battle route");
        return;
    }
    ensureHeadlessKit();
    const std::string data = battleData();
    if (data.empty()) {
        state.SkipWithError("cannot write the battle start save (run from the build directory)");
        return;
    }
    for (auto _ : state) {
        resetGameState();
        setDataDir(data);
        setRandomSeed(1);
        runStartup();
        SlowFrames slow("battle");
        std::vector<double> fights, effects;
        double worst = 0;
        int worstAt = 0;
        for (int frame = 0; frame < frames; ++frame) {
            uint8_t keys[256] = {};
            int pad = 0;
            scriptedInputForFrame(holds, frame, keys, &pad);
            kit::setScriptedKeys(keys);
            kit::setScriptedPad(pad);
            const bool fighting = scenes.active[SLOT_BATTLE] != 0;
            const bool effect =
                fighting && battle.effectPlaying != 0 && battle.battlePhase == PHASE_TRAIT;
            slow.begin();
            shouldQuit();
            kit::clearScreen();
            dispatchFrame();
            kit::processMessages();
            kit::flip();
            const double ms = slow.end(frame);
            if (!fighting) continue;
            fights.push_back(ms);
            if (effect) effects.push_back(ms);
            if (ms > worst) {
                worst = ms;
                worstAt = frame;
            }
        }
        report(state, "battle", fights);
        report(state, "trait_effect", effects);
        state.counters["battle_worst_at"] = worstAt;
        state.counters["over_4ms"] = slow.count();
    }
    // The other benchmarks play from the build directory again.
    setDataDir(".");
    fs::remove_all(fs::path(data).parent_path());
}
BENCHMARK(BM_BattleFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
#endif  // VESK_BATTLE_START_SAVE (the tests build the start save)
