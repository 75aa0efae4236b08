// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of a text-heavy frame with the SDL kit, headless, after the glyph cache is warm:
// ten lines of 24 full-width characters in each of three fonts (plain 10, plain 11,
// smoothed 14 with a black edge).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_sdl_internal.h"

namespace {

struct TextScene {
    int32_t fonts[3] = {-1, -1, -1};
    std::vector<std::string> lines;
};

TextScene& scene() {
    static TextScene s = [] {
        kit::Options o;
        o.headless = true;
        o.fast = true;
        kit::configure(o);
        if (kit::init() != 0) std::abort();
        TextScene t;
        t.fonts[0] = kit::createFont(10, 1, kit::FONT_PLAIN);
        t.fonts[1] = kit::createFont(11, 1, kit::FONT_PLAIN);
        t.fonts[2] = kit::createFont(14, 1, kit::FONT_EDGE_SMOOTH);
        // 24 full-width characters per line, a different mix on every line.
        const std::string pool =
            "旅の剣士は北の港町で古い地図を手に入れた。山を越え、森を抜け、"
            "湖のほとりの小さな村にたどり着くと、長老が静かに語り始めた。"
            "かつてこの地を守った騎士団の話、空に浮かぶ城の伝説、そして"
            "失われた王冠の行方。仲間たちは顔を見合わせ、夜明けを待った。";
        for (int line = 0; line < 10; ++line) {
            std::string s;
            size_t start = static_cast<size_t>(line) * 2 * 7 % (pool.size() - 48);
            start -= start % 2;
            s = pool.substr(start, 48);
            t.lines.push_back(s);
        }
        return t;
    }();
    return s;
}

void drawTextFrame(const TextScene& s) {
    kit::clearScreen();
    const int lineHeights[3] = {12, 13, 16};
    int y = 0;
    for (int f = 0; f < 3; ++f) {
        for (const std::string& line : s.lines) {
            kit::drawString(2, y % 230, line.c_str(), 0xFFFFFF, s.fonts[f], 0);
            y += lineHeights[f] / 2;
        }
    }
}

void BM_TextHeavyFrame(benchmark::State& state) {
    TextScene& s = scene();
    for (int i = 0; i < 3; ++i) drawTextFrame(s);  // warm the glyph cache
    SDL_Renderer* r = kit::sdl::core().renderer;
    for (auto _ : state) {
        drawTextFrame(s);
        SDL_RenderFlush(r);  // make sure queued copies are really drawn
    }
    state.counters["glyphs"] = 720;
}
BENCHMARK(BM_TextHeavyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same frame plus presenting it (scaled copy to the 640 x 480 window).
void BM_TextHeavyFrameWithFlip(benchmark::State& state) {
    TextScene& s = scene();
    for (int i = 0; i < 3; ++i) drawTextFrame(s);
    for (auto _ : state) {
        drawTextFrame(s);
        kit::flip();
    }
}
BENCHMARK(BM_TextHeavyFrameWithFlip)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

// vesk_bench links benchmark::benchmark without its main; this file provides it.
