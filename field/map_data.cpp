// SPDX-License-Identifier: GPL-3.0-or-later
#include "field/map_data.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "assets/data_dir.h"
#include "field/floors.h"
#include "platform/kit.h"

MapData maps;

namespace {

constexpr const char* kMapFile = "material/etc/Map/MapData";
constexpr int kMapBytes = MAP_MAX_WIDTH * MAP_MAX_HEIGHT * 4;
bool gResetKeepsPages = false;

// Zeroes `n` bytes at `p`. The whole pages inside are handed back to the system instead
// of written (they read as zeros again and cost nothing until used): the maps are
// megabytes that a reset would otherwise fault in page by page.
void zeroPages(void* p, size_t n) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<uintptr_t>(p);
    const uintptr_t end = begin + n;
    const uintptr_t first = (begin + page - 1) & ~(page - 1);
    const uintptr_t last = end & ~(page - 1);
    if (page == 0 || last <= first) {
        std::memset(p, 0, n);
        return;
    }
    std::memset(p, 0, first - begin);
    std::memset(reinterpret_cast<void*>(last), 0, end - last);
    auto* middle = reinterpret_cast<void*>(first);
    if (madvise(middle, last - first, MADV_DONTNEED) != 0) std::memset(middle, 0, last - first);
}

// Cells arrive little-endian.
int32_t readLe32(const unsigned char* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) |
                                (static_cast<uint32_t>(p[3]) << 24));
}

}  // namespace

int32_t tileWalkable(int32_t tile) {
    if (tile <= 0 || tile >= TILE_COUNT) return TILE_BLOCKED;
    return builtinMaps().tileWalkable[tile];
}

const MapHeader& currentHeader() {
    static MapHeader none{};
    if (maps.currentMap < 0 || maps.currentMap >= MAP_COUNT) return none;
    return maps.headers[maps.currentMap];
}

int32_t tileAt(int x, int y) {
    if (maps.currentMap < 0 || maps.currentMap >= MAP_COUNT) return -1;
    if (x < 0 || y < 0 || x >= MAP_MAX_WIDTH || y >= MAP_MAX_HEIGHT) return -1;
    return maps.mapTiles[maps.currentMap][y][x];
}

int32_t& occupancyAt(int x, int y) {
    static int32_t outside = 0;
    if (x < 0 || y < 0 || x >= MAP_MAX_WIDTH || y >= MAP_MAX_HEIGHT) {
        outside = 0;
        return outside;
    }
    return maps.occupancy[y][x];
}

void loadMapFile() {
    std::memset(maps.mapTiles, 0, sizeof(maps.mapTiles));
    std::string path = dataPath(kMapFile);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        std::fprintf(stderr, "map file %s cannot be opened: %s; reinstall the game\n", path.c_str(),
                     std::strerror(errno));
        kit::messageBox(
            "CreateFileエラー",
            "ダンジョン情報のファイルオープンに失敗。配置先のディレクトリが削除された可能性が"
            "あります。");
        return;
    }
    // The file must hold exactly the 50 grids; anything else is damage, and a damaged
    // file is not half-used: every cell stays 0.
    static unsigned char buffer[MAP_FILE_BYTES + 1];
    size_t got = std::fread(buffer, 1, sizeof(buffer), f);
    std::fclose(f);
    if (got != static_cast<size_t>(MAP_FILE_BYTES)) {
        std::fprintf(stderr, "map file %s has %zu bytes, expected %d\n", path.c_str(), got,
                     MAP_FILE_BYTES);
        kit::messageBox("ReadFileエラー",
                        "ダンジョン情報のファイルが壊れています。ゲームを入れ直してください。");
        return;
    }
    for (int m = 0; m < MAP_COUNT; ++m) {
        const unsigned char* block = buffer + m * kMapBytes;
        for (int y = 0; y < MAP_MAX_HEIGHT; ++y)
            for (int x = 0; x < MAP_MAX_WIDTH; ++x) {
                int32_t v = readLe32(block + 4 * (y * MAP_MAX_WIDTH + x));
                // A cell outside -1..7499 cannot name a tile: treat it as blocked.
                maps.mapTiles[m][y][x] = (v < -1 || v >= TILE_COUNT) ? -1 : v;
            }
    }
}

void copyMapTables() {
    const BuiltinMaps& b = builtinMaps();
    std::memcpy(maps.headers, b.headers, sizeof(maps.headers));
    std::memcpy(maps.mapEvents, b.mapEvents, sizeof(maps.mapEvents));
    std::memcpy(maps.persistentObjects, b.persistentObjects, sizeof(maps.persistentObjects));
}

void restoreMapHeaders(int dungeon, int floor) {
    // (-1, -1) puts every built-in header back. A dungeon and floor copy that floor's
    // record over the dungeon's header slot.
    if (dungeon == -1 && floor == -1) {
        std::memcpy(maps.headers, builtinMaps().headers, sizeof(maps.headers));
    } else if (dungeon >= 0 && dungeon < MAP_COUNT) {
        maps.headers[dungeon] = floorRecord(dungeon, floor);
    }
}

void setMapResetKeepsPages(bool keep) {
    gResetKeepsPages = keep;
}

void resetMapData() {
    if (gResetKeepsPages)
        std::memset(&maps, 0, sizeof(maps));
    else
        zeroPages(&maps, sizeof(maps));
    maps.lastFieldMusic = -1;
    maps.savedFloorMap = -1;
}
