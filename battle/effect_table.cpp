// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the battle effect table (see effect_table.h). Frames are 64 x 64 (the
// awakening 96 x 96) on rows of the 640-pixel-wide animation sheet; one effect a row,
// the rows above and below the banner strip at y 768..959.
#include "battle/effect_table.h"

#include <iterator>

namespace {

// number, x, y, w, h, frames, delay, se, anchor
constexpr BattleEffect ROWS[] = {
    {0, 0, 0, 64, 64, 5, 3, -1, EffectAnchor::Target},    // plain hit
    {1, 0, 64, 64, 64, 5, 3, -1, EffectAnchor::Target},   // sword slash
    {2, 0, 128, 64, 64, 7, 3, -1, EffectAnchor::Target},  // cross slash
    {3, 0, 192, 64, 64, 6, 3, -1, EffectAnchor::Target},  // dagger cuts
    {4, 0, 256, 64, 64, 6, 3, -1, EffectAnchor::Target},  // spear thrust
    {5, 0, 320, 64, 64, 7, 3, -1, EffectAnchor::Target},  // hammer / axe smash
    {6, 0, 384, 64, 64, 6, 3, -1, EffectAnchor::Target},  // arrow
    {7, 0, 448, 64, 64, 5, 3, -1, EffectAnchor::Target},  // fist
    {8, 0, 512, 64, 64, 6, 3, -1, EffectAnchor::Target},  // gun shot
    {9, 0, 576, 64, 64, 6, 3, -1, EffectAnchor::Target},  // claws
    {10, 0, 3456, 96, 96, 10, 6, -1,
     EffectAnchor::Target},                                // awakening (its step plays 184 itself)
    {11, 0, 640, 64, 64, 6, 3, -1, EffectAnchor::Target},  // bite
    {15, 0, 704, 64, 64, 8, 4, 22, EffectAnchor::Target},  // poison
    {16, 0, 960, 64, 64, 8, 4, 99, EffectAnchor::Target},  // frostbite
    {17, 0, 1024, 64, 64, 8, 4, 124, EffectAnchor::Target},  // chi
    {18, 0, 1088, 64, 64, 8, 4, 15, EffectAnchor::Target},   // recovery
    {20, 0, 1152, 64, 64, 6, 3, 71, EffectAnchor::Target},   // bolt 火
    {21, 0, 1216, 64, 64, 6, 3, 73, EffectAnchor::Target},   // bolt 水
    {22, 0, 1280, 64, 64, 6, 3, 75, EffectAnchor::Target},   // bolt 風
    {23, 0, 1344, 64, 64, 6, 3, 77, EffectAnchor::Target},   // bolt 土
    {24, 0, 1408, 64, 64, 6, 3, 79, EffectAnchor::Target},   // bolt 雷
    {25, 0, 1472, 64, 64, 6, 3, 81, EffectAnchor::Target},   // bolt 光
    {26, 0, 1536, 64, 64, 6, 3, 83, EffectAnchor::Target},   // bolt 闇
    {27, 0, 1600, 64, 64, 6, 3, 5, EffectAnchor::Target},    // bolt 無
    {50, 0, 1664, 64, 64, 5, 3, 10, EffectAnchor::Target},   // guard
    {51, 0, 1728, 64, 64, 5, 3, 11, EffectAnchor::Target},   // evade
    {52, 0, 1792, 64, 64, 6, 3, 30, EffectAnchor::Target},   // counter
    {53, 0, 1856, 64, 64, 8, 4, 122, EffectAnchor::Target},  // stand up
    {60, 0, 1920, 64, 64, 8, 4, 72, EffectAnchor::Target},   // burst 火
    {61, 0, 1984, 64, 64, 8, 4, 74, EffectAnchor::Target},   // burst 水
    {62, 0, 2048, 64, 64, 8, 4, 76, EffectAnchor::Target},   // burst 風
    {63, 0, 2112, 64, 64, 8, 4, 189, EffectAnchor::Target},  // burst 土
    {64, 0, 2176, 64, 64, 8, 4, 80, EffectAnchor::Target},   // burst 雷
    {65, 0, 2240, 64, 64, 8, 4, 82, EffectAnchor::Target},   // burst 光
    {66, 0, 2304, 64, 64, 8, 4, 83, EffectAnchor::Target},   // burst 闇
    {67, 0, 2368, 64, 64, 8, 4, 103, EffectAnchor::Target},  // burst 無
    {70, 0, 2432, 64, 64, 8, 4, 174, EffectAnchor::Target},  // aura 火
    {71, 0, 2496, 64, 64, 8, 4, 174, EffectAnchor::Target},  // aura 水
    {72, 0, 2560, 64, 64, 8, 4, 174, EffectAnchor::Target},  // aura 風
    {73, 0, 2624, 64, 64, 8, 4, 174, EffectAnchor::Target},  // aura 土
    {74, 0, 2688, 64, 64, 8, 4, 174, EffectAnchor::Target},  // aura 雷
    {75, 0, 2752, 64, 64, 8, 4, 174, EffectAnchor::Target},  // aura 光
    {76, 0, 2816, 64, 64, 8, 4, 174, EffectAnchor::Target},  // aura 闇
    {77, 0, 2880, 64, 64, 8, 4, 174, EffectAnchor::Target},  // aura 無
    {80, 0, 2944, 64, 64, 7, 4, 173, EffectAnchor::Target},  // armour break
    {81, 0, 3008, 64, 64, 7, 4, 24, EffectAnchor::Target},   // stun
    {82, 0, 3072, 64, 64, 8, 4, 82, EffectAnchor::Target},   // holy heal
    {83, 0, 3136, 64, 64, 8, 4, 97, EffectAnchor::Target},   // dark matter
    {84, 0, 3200, 64, 64, 8, 5, 98, EffectAnchor::Screen},   // time stop
    {85, 0, 3264, 64, 64, 7, 4, 182, EffectAnchor::Target},  // gold
    {86, 0, 3328, 64, 64, 8, 4, 185, EffectAnchor::Target},  // dis-heat
    {87, 0, 3392, 64, 64, 8, 4, 187, EffectAnchor::Target},  // S.F.T.B
};

constexpr bool sortedAndInside() {
    for (size_t i = 0; i < std::size(ROWS); ++i) {
        const BattleEffect& e = ROWS[i];
        if (i > 0 && ROWS[i - 1].number >= e.number) return false;
        if (e.number < 0 || e.number >= FX_NUMBERS || e.frames <= 0 || e.delay <= 0) return false;
        const int perRow = (EFFECT_SHEET_W - e.x) / e.w;
        const int rows = (e.frames + perRow - 1) / perRow;
        if (e.y + rows * e.h > EFFECT_SHEET_H) return false;
        if (e.y < EFFECT_BANNERS_END && e.y + rows * e.h > EFFECT_BANNERS_Y) return false;
    }
    return true;
}
static_assert(sortedAndInside(), "effect rows must be sorted, fit the sheet and miss the banners");

}  // namespace

const BattleEffect* battleEffect(int32_t n) {
    for (const BattleEffect& e : ROWS)
        if (e.number == n) return &e;
    return nullptr;
}

const BattleEffect* battleEffectRows(int* count) {
    *count = static_cast<int>(std::size(ROWS));
    return ROWS;
}

void effectFrameRect(const BattleEffect& e, int f, int32_t out[4]) {
    if (f < 0) f = 0;
    if (f >= e.frames) f = e.frames - 1;
    const int perRow = (EFFECT_SHEET_W - e.x) / e.w;
    out[0] = e.x + (f % perRow) * e.w;
    out[1] = e.y + (f / perRow) * e.h;
    out[2] = out[0] + e.w;
    out[3] = out[1] + e.h;
}
