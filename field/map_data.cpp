// SPDX-License-Identifier: GPL-3.0-or-later
#include "field/map_data.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "assets/data_dir.h"
#include "base/files.h"
#include "field/floors.h"
#include "field/map_check.h"
#include "platform/kit.h"

MapData maps;

namespace {

constexpr const char* kMapFile = "material/etc/Map/MapData";  // named so in the box too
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

int loadMapFile() {
    std::memset(maps.mapTiles, 0, sizeof(maps.mapTiles));
    maps.fileStatus = MAP_FILE_MISSING;
    const std::string path = dataPath(kMapFile);
    // Read whole, one byte past the grids to tell a longer file; a pipe or a directory
    // at the name is refused without waiting on it.
    static uint8_t buffer[MAP_FILE_BYTES];
    long long realSize = -1;
    const long got = readFileBytes(path, buffer, sizeof(buffer), &realSize);
    if (got == READ_MISSING) {
        std::fprintf(stderr, "map file %s cannot be opened: %s; reinstall the game\n",
                     path.c_str(), std::strerror(errno));
        kit::messageBox(
            "CreateFileエラー",
            "ダンジョン情報のファイルオープンに失敗。配置先のディレクトリが削除された可能性が"
            "あります。");
        return maps.fileStatus;
    }
    // The file must hold exactly the 50 grids and match the check written beside it by
    // the content compiler; anything else is damage, and a damaged file is not half-used:
    // every cell stays 0 and the game does not go on.
    std::string why;
    if (got == READ_NOT_A_FILE) {
        why = "it is not a regular file";
    } else if (got != static_cast<long>(MAP_FILE_BYTES)) {
        why = "it has " + std::to_string(realSize) + " bytes, not " + std::to_string(MAP_FILE_BYTES);
    } else {
        char check[64] = {};
        const long checkSize =
            readFileBytes(path + MAP_CHECK_SUFFIX, reinterpret_cast<uint8_t*>(check),
                          sizeof(check) - 1);
        const std::string expected = mapCheckText(buffer, MAP_FILE_BYTES);
        if (checkSize < 0)
            why = "its check " + path + MAP_CHECK_SUFFIX + " is missing";
        else if (std::string(check, static_cast<size_t>(checkSize)) != expected)
            why = "it does not match its check " + path + MAP_CHECK_SUFFIX;
    }
    if (!why.empty()) {
        maps.fileStatus = MAP_FILE_DAMAGED;
        std::fprintf(stderr, "map file %s is damaged: %s; reinstall the game\n", path.c_str(),
                     why.c_str());
        kit::messageBox("ReadFileエラー",
                        "ダンジョン情報のファイル（material/etc/Map/MapData）が壊れています。"
                        "ゲームを入れ直してください。");
        return maps.fileStatus;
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
    maps.fileStatus = MAP_FILE_OK;
    return maps.fileStatus;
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
