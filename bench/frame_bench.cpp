// Frame costs of the shell, headless: an idle frame (dispatch, draw, present) and the
// whole start-up.
#include <benchmark/benchmark.h>

#include "app/game_state.h"
#include "app/scene.h"
#include "app/startup.h"
#include "platform/kit.h"

namespace {

void ensureKit() {
    static bool ready = [] {
        kit::Options o;
        o.headless = true;
        o.fast = true;
        kit::configure(o);
        return kit::init() == 0;
    }();
    if (!ready) std::abort();
}

void BM_Startup(benchmark::State& state) {
    ensureKit();
    for (auto _ : state) {
        resetGameState();
        runStartup();
    }
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IdleFrame(benchmark::State& state) {
    ensureKit();
    resetGameState();
    runStartup();
    for (auto _ : state) {
        kit::clearScreen();
        dispatchFrame();
        kit::processMessages();
        kit::flip();
    }
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace


