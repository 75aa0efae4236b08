// SPDX-License-Identifier: GPL-3.0-or-later
// The heaviest field frame: a full view of tiles, 49 events of which half wander,
// drawn with the real sheets (run from the build directory). And entering a map.
#include <benchmark/benchmark.h>

#include <cstring>

#include "app/game_state.h"
#include "app/startup.h"
#include "base/scene.h"
#include "bench/bench_support.h"
#include "field/field.h"
#include "field/map_data.h"
#include "platform/kit.h"

namespace {

constexpr int kMap = 3;

void ensureGame() {
    static bool ready = [] {
        ensureHeadlessKit();
        resetGameState();
        runStartup();
        return true;
    }();
    if (!ready) std::abort();
}

// An 80 x 60 meadow with 49 people, every other one wandering.
void buildBusyMap() {
    // The town's grass (the first tile of the town set), walkable for the wanderers.
    constexpr int floor = 4620;
    const_cast<int32_t*>(builtinMaps().tileWalkable)[floor] = TILE_WALKABLE;
    for (int y = 0; y < MAP_MAX_HEIGHT; ++y)
        for (int x = 0; x < MAP_MAX_WIDTH; ++x) maps.mapTiles[kMap][y][x] = floor;
    MapHeader& h = maps.headers[kMap];
    h.f[HDR_WIDTH] = MAP_MAX_WIDTH;
    h.f[HDR_HEIGHT] = MAP_MAX_HEIGHT;
    h.f[HDR_FIXED_EVENTS] = FIXED_EVENTS - 1;
    h.f[HDR_PERSISTENT_END] = 0;
    h.f[HDR_BACKGROUND_MODE] = 1;
    for (int k = 0; k < FIXED_EVENTS - 1; ++k) {
        EventRecord& e = maps.mapEvents[kMap][k];
        std::memset(&e, 0, sizeof(e));
        e.x = (30 + (k % 7) * 3) * 16;
        e.y = (22 + (k / 7) * 2) * 16;
        e.active = 1;
        e.spriteRow = k % 18;
        e.moveType = (k % 2) ? 2 : 1;
        e.script[0] = -1;
    }
    maps.currentMap = kMap;
    placeLeader(40, 30);
    sceneFlag(SLOT_TITLE) = 0;
    sceneFlag(SLOT_FIELD) = 1;
    field.fieldState = FIELD_ENTER;
}

void BM_EnterMap(benchmark::State& state) {
    ensureGame();
    buildBusyMap();
    for (auto _ : state) enterMap();
}
BENCHMARK(BM_EnterMap)->Unit(benchmark::kMicrosecond);

void BM_HeaviestFieldFrame(benchmark::State& state) {
    ensureGame();
    buildBusyMap();
    for (int i = 0; i < 60; ++i) dispatchFrame();  // enter and fade in
    for (auto _ : state) timeFrames(state, 3000);
}
BENCHMARK(BM_HeaviestFieldFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
