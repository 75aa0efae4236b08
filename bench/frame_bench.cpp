// SPDX-License-Identifier: GPL-3.0-or-later
// Frame costs of the shell, headless: an idle frame (dispatch, draw, present) and the
// whole start-up.
#include <benchmark/benchmark.h>

#include "app/game_state.h"
#include "app/startup.h"
#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/scene.h"
#include "bench/bench_support.h"
#include "platform/kit.h"

namespace {

void ensureKit() {
    ensureHeadlessKit();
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

// Decoding every .enc sheet and making its textures (start-up stage 98). Run from the
// build directory so that material/ is found.
void BM_LoadAllSheets(benchmark::State& state) {
    ensureKit();
    for (auto _ : state) {
        resetSheets();
        loadAllSheets();
        state.PauseTiming();
        kit::releaseAllImages();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAllSheets)->Unit(benchmark::kMillisecond)->Iterations(5);

// Loading the three sound tables (start-up stages 3, 40 and 50).
void BM_LoadSoundTables(benchmark::State& state) {
    ensureKit();
    for (auto _ : state) {
        resetSound();
        loadMp3Table();
        loadMidiTable();
        loadSeTable();
        state.PauseTiming();
        kit::releaseAllSounds();
        kit::releaseAllMidi();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadSoundTables)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every frame timed on its own: the median and the worst of 3000 title frames
// (dispatch, draw, message pump, present).
void BM_IdleFrameSpread(benchmark::State& state) {
    ensureKit();
    resetGameState();
    runStartup();
    for (auto _ : state) timeFrames(state, 3000);
}
BENCHMARK(BM_IdleFrameSpread)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
