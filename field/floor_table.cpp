// SPDX-License-Identifier: GPL-3.0-or-later
// The floor records of the random dungeon (`floorRecords`, 50 dungeons x 50 floors),
// built from the short authored list below: only dungeon 0 has floors. Every floor is a
// map header plus the floor fields of floors.h.
#include <cstring>

#include "field/floors.h"

namespace {

// Authored floor bands of dungeon 0: floors first..last share a size, a tile set and
// their monsters.
struct FloorBand {
    int first, last;
    int width, height;
    int32_t floorTile;
    int32_t monsters[4];  // unit template rows, -1 = none
    int32_t minLevel;
    int32_t battleBackground;  // row of the battle-background sheet
    int32_t fieldMusic;        // MIDI track
};

// The pit opens in the middle of the journey: its first floors match the roads around it
// (leader about level 6) and every band goes deeper into the pit's own families. Its
// fights are fought on the earth walls near the top, among the crystals, by the magma
// and, on the last floor, at the bottom; its music darkens with the depth.
enum : int32_t {
    BG_PIT_UPPER = 19,
    BG_PIT_CRYSTAL = 20,
    BG_PIT_MAGMA = 21,
    BG_PIT_BOTTOM = 22,
    MUSIC_PIT = 17,
    MUSIC_PIT_DEEP = 18,
    MUSIC_PIT_BOTTOM = 77,
};
const FloorBand kBands[] = {
    {0, 4, 20, 20, 140, {143, 124, 125, 144}, 1, BG_PIT_UPPER, MUSIC_PIT},
    {5, 14, 30, 30, 280, {143, 144, 127, 129}, 6, BG_PIT_UPPER, MUSIC_PIT},
    {15, 24, 40, 30, 1540, {144, 145, 137, 136}, 8, BG_PIT_CRYSTAL, MUSIC_PIT},
    {25, 34, 50, 36, 1680, {145, 146, 147, 142}, 10, BG_PIT_CRYSTAL, MUSIC_PIT_DEEP},
    {35, 44, 60, 44, 2720, {147, 148, 149, 146}, 14, BG_PIT_MAGMA, MUSIC_PIT_DEEP},
    {45, 48, 70, 50, 2720, {149, 150, 148, 150}, 18, BG_PIT_MAGMA, MUSIC_PIT_DEEP},
    {49, 49, 80, 60, 1680, {150, 151, 149, 151}, 22, BG_PIT_BOTTOM, MUSIC_PIT_BOTTOM},
};

enum : int32_t {
    // Around the floor and in its uncut rock: the plain dark row of the full-screen sheet
    // (row 16), drawn once (mode 2), as the hand-made caves do.
    VUVE_BACKGROUND_TOP = 16 * 240,
    VUVE_BACKGROUND_MODE = 2,
    VUVE_BATTLE_MUSIC = 36,
    PRIZE_AGAIN = 1,  // 薬草
    CHEST_AGAIN = 2,  // 傷薬
};

// The first-time prize and chest climb from tonics to rings, earrings and the pit's stone.
const int32_t kFirstPrizes[] = {3, 12, 14, 4, 15, 158, 390};
const int32_t kFirstChests[] = {11, 3, 147, 152, 159, 16, 5};

MapHeader makeFloor(const FloorBand& b, int floor, int bandIndex) {
    MapHeader h;
    for (int32_t& v : h.f) v = -1;
    h.f[HDR_MAP] = 0;
    h.f[HDR_WIDTH] = b.width;
    h.f[HDR_HEIGHT] = b.height;
    h.f[HDR_FIXED_EVENTS] = 4;
    h.f[HDR_PERSISTENT_END] = 0;
    h.f[HDR_BACKGROUND_TOP] = VUVE_BACKGROUND_TOP;
    h.f[HDR_BACKGROUND_MODE] = VUVE_BACKGROUND_MODE;
    h.f[HDR_BATTLE_BACKGROUND] = b.battleBackground;
    h.f[HDR_BATTLE_MUSIC_1] = VUVE_BATTLE_MUSIC;
    h.f[HDR_FIELD_MUSIC_1] = b.fieldMusic;
    h.f[FLOOR_TILE] = b.floorTile;
    // Every third floor has no chest.
    h.f[FLOOR_CHEST_AGAIN] = floor % 3 == 2 ? -1 : CHEST_AGAIN;
    h.f[FLOOR_PRIZE_AGAIN] = PRIZE_AGAIN;
    h.f[FLOOR_CHEST_FIRST] = kFirstChests[bandIndex];
    h.f[FLOOR_PRIZE_FIRST] = kFirstPrizes[bandIndex];
    for (int tier = 0; tier < 3; ++tier) {
        int32_t* t = &h.f[HDR_ENCOUNTERS + 40 * tier];
        for (int k = 0; k < 38; ++k) t[k] = b.monsters[k % 4];
        t[38] = -1;
        t[39] = b.minLevel + 2 * tier;
    }
    return h;
}

// Dungeon 0's floors; every other floor is the one empty record (the whole 50 x 50
// table would be 1.4 MB written when the first floor is entered).
struct FloorTable {
    MapHeader none;
    MapHeader pit[FLOORS_PER_DUNGEON];
    FloorTable() {
        for (int32_t& v : none.f) v = -1;
        none.f[HDR_WIDTH] = none.f[HDR_HEIGHT] = 0;
        for (MapHeader& r : pit) r = none;
        int bandIndex = 0;
        for (const FloorBand& b : kBands) {
            for (int f = b.first; f <= b.last; ++f) pit[f] = makeFloor(b, f, bandIndex);
            ++bandIndex;
        }
    }
};

}  // namespace

const MapHeader& floorRecord(int dungeon, int floor) {
    static const FloorTable table;
    if (dungeon != 0 || floor < 0 || floor >= FLOORS_PER_DUNGEON) return table.none;
    return table.pit[floor];
}
