// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the benchmarks: the headless kit, and frames timed one by one.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/paths.h"
#include "base/scene.h"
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

// Frames over the budget, told apart: each pass of a timed frame (every scene update and
// draw, and what the dispatcher does around them) is timed in CPU time of the main thread
// through the dispatcher's probe; a frame over `budgetMs` prints its number, its cost, its
// dearest passes and the scenes active on stderr. The monotonic clock at its start and end
// lets a profile (perf record -k CLOCK_MONOTONIC) be cut to the frame.
class SlowFrames {
   public:
    explicit SlowFrames(const char* route, double budgetMs = 4.0)
        : route_(route), budget_(budgetMs) {
        self_ = this;
        setScenePassProbe(&SlowFrames::onPass);
    }
    ~SlowFrames() {
        setScenePassProbe(nullptr);
        self_ = nullptr;
    }
    SlowFrames(const SlowFrames&) = delete;
    SlowFrames& operator=(const SlowFrames&) = delete;

    void begin() {
        passes_.clear();
        monoStart_ = monoMs();
        getrusage(RUSAGE_THREAD, &usage_);
        start_ = mark_ = cpuMs();
    }
    // Ends the frame `frame` (the rest of the dispatcher, the message pump and the present
    // count as "after"); returns its CPU ms.
    double end(int frame) {
        const double now = cpuMs();
        passes_.push_back({-1, false, now - mark_});
        const double ms = now - start_;
        if (ms > budget_) print(frame, ms);
        if (ms > budget_) ++count_;
        return ms;
    }
    int count() const { return count_; }

    static double cpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }

   private:
    struct Pass {
        int slot;  // -1: before the first pass (input) or after the last
        bool draw;
        double ms;
    };
    static double monoMs() {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
    static void onPass(int slot, bool draw) {
        SlowFrames* s = self_;
        const double now = cpuMs();
        s->passes_.push_back({slot, draw, now - s->mark_});
        s->mark_ = now;
    }
    void print(int frame, double ms) const {
        std::vector<Pass> dear = passes_;
        std::sort(dear.begin(), dear.end(),
                  [](const Pass& a, const Pass& b) { return a.ms > b.ms; });
        std::string text;
        char buf[160];
        for (size_t i = 0; i < dear.size() && i < 3; ++i) {
            const Pass& p = dear[i];
            std::snprintf(buf, sizeof buf, " %s%s %.2f", p.slot < 0 ? "dispatch" : slotName(p.slot),
                          p.slot < 0 ? "" : (p.draw ? ".draw" : ".update"), p.ms);
            text += buf;
        }
        std::string active;
        for (int s = 0; s < SLOT_COUNT; ++s)
            if (scenes.active[s]) active += std::string(active.empty() ? "" : ",") + slotName(s);
        // Page faults and the times the thread was switched out: a frame whose time went
        // to the kernel or to another thread shows it here.
        rusage now{};
        getrusage(RUSAGE_THREAD, &now);
        std::fprintf(stderr,
                     "slow frame %s %d: %.2f ms in %s;%s (faults %ld, switches %ld+%ld) (mono "
                     "%.3f..%.3f)\n",
                     route_, frame, ms, active.c_str(), text.c_str(),
                     now.ru_minflt + now.ru_majflt - usage_.ru_minflt - usage_.ru_majflt,
                     now.ru_nvcsw - usage_.ru_nvcsw, now.ru_nivcsw - usage_.ru_nivcsw, monoStart_,
                     monoMs());
    }

    static inline SlowFrames* self_ = nullptr;
    const char* route_;
    double budget_;
    std::vector<Pass> passes_;
    rusage usage_{};
    double start_ = 0, mark_ = 0, monoStart_ = 0;
    int count_ = 0;
};

// A control for the frame timings: fixed arithmetic in registers, no memory, no calls,
// timed with the same clock. Its work never changes, so a probe over the budget was
// slowed by the machine (the hypervisor or the kernel), not by what it computes.
class StallProbe {
   public:
    // Runs the work once; returns its CPU ms.
    double run() {
        const double t0 = SlowFrames::cpuMs();
        uint64_t x = seed_;
        for (int i = 0; i < kSteps; ++i) x = x * 6364136223846793005ull + 1442695040888963407ull;
        seed_ = x | 1;
        benchmark::DoNotOptimize(seed_);
        const double ms = SlowFrames::cpuMs() - t0;
        ms_.push_back(ms);
        return ms;
    }
    int over(double budgetMs) const {
        return static_cast<int>(
            std::count_if(ms_.begin(), ms_.end(), [budgetMs](double m) { return m > budgetMs; }));
    }
    double median() {
        if (ms_.empty()) return 0;
        std::vector<double> sorted = ms_;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2),
                         sorted.end());
        return sorted[sorted.size() / 2];
    }
    double worst() const { return ms_.empty() ? 0 : *std::max_element(ms_.begin(), ms_.end()); }
    const std::vector<double>& times() const { return ms_; }

   private:
    static constexpr int kSteps = 200000;  // about a quarter of a millisecond, as a frame
    uint64_t seed_ = 1;
    std::vector<double> ms_;
};
