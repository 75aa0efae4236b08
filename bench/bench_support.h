// Shared by the benchmarks: the headless kit, and frames timed one by one.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "app/paths.h"
#include "app/scene.h"
#include "platform/kit.h"

// Starts the kit headless and without frame sleeping, once per process.
inline void ensureHeadlessKit() {
    static bool ready = [] {
        setPortable(true);  // record and settings files beside the data, not in the home
        kit::Options o;
        o.headless = true;
        o.fast = true;
        kit::configure(o);
        return kit::init() == 0;
    }();
    if (!ready) std::abort();
}

// Runs `frames` main-loop frames (clear, dispatch, message pump, present), timing each,
// and reports the median, the 99th percentile and the worst as counters.
inline void timeFrames(benchmark::State& state, int frames) {
    std::vector<double> us;
    us.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        kit::clearScreen();
        dispatchFrame();
        kit::processMessages();
        kit::flip();
        auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    state.counters["worst_at"] =
        static_cast<double>(std::max_element(us.begin(), us.end()) - us.begin());
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["worst_us"] = us.back();
}
