// SPDX-License-Identifier: GPL-3.0-or-later
// Which file each filled sound slot plays. The asset generator writes these files.
#include "assets/sound_files.h"

#include <cstdio>
#include <string>

namespace {

// Filled slots as inclusive ranges.
struct Range {
    int first, last;
};
constexpr Range kSeSlots[] = {{0, 48},  {71, 83},   {85, 85},  {91, 91},
                              {93, 93}, {97, 132}, {165, 199}};
constexpr Range kMp3Slots[] = {{0, 3}, {11, 11}, {22, 27}, {82, 89}};
constexpr Range kMidiSlots[] = {{0, 30}, {32, 46}, {48, 84}, {87, 88}};

template <size_t N>
bool filled(const Range (&ranges)[N], int n) {
    for (const Range& r : ranges)
        if (n >= r.first && n <= r.last) return true;
    return false;
}

// Paths are built once per slot and kept (the tables are constant).
const char* slotPath(std::string (&cache)[256], int n, const char* format) {
    if (cache[n].empty()) {
        char buf[96];
        std::snprintf(buf, sizeof(buf), format, n);
        cache[n] = buf;
    }
    return cache[n].c_str();
}

}  // namespace

const char* seFile(int n) {
    static std::string cache[256];
    if (n < 0 || n >= 200 || !filled(kSeSlots, n)) return nullptr;
    return slotPath(cache, n, "material/music/wav/se%03d.wav");
}

const char* mp3File(int n) {
    static std::string cache[256];
    if (n < 0 || n >= 90 || !filled(kMp3Slots, n)) return nullptr;
    if (n >= 82) return slotPath(cache, n, "material/music/cmn/mp3/battle/battle%02d.ogg");
    return slotPath(cache, n, "material/music/qrm/mp3/bgm%02d.ogg");
}

const char* midiFile(int n) {
    static std::string cache[256];
    if (n < 0 || n >= 90 || !filled(kMidiSlots, n)) return nullptr;
    return slotPath(cache, n, "material/music/mid/track%02d.mid");
}

