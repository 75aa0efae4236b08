// SPDX-License-Identifier: GPL-3.0-or-later
// The check the content compiler writes beside the map file, and the game verifies
// before it uses a single cell: "<map file>.check" holds one line, the CRC-32 of the
// map file's bytes and their count ("crc32 1a2b3c4d 960000"). A map file that is
// damaged (cut short, overwritten, garbled on a disk) no longer matches it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

inline constexpr char MAP_CHECK_SUFFIX[] = ".check";

// CRC-32 of the IEEE 802.3 polynomial (as zlib and PNG use), bit by bit: the map file
// is checked once, at start-up.
inline uint32_t mapFileCrc32(const uint8_t* bytes, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The text of the check file for these map file bytes.
inline std::string mapCheckText(const uint8_t* bytes, size_t size) {
    char line[48];
    std::snprintf(line, sizeof(line), "crc32 %08x %zu\n", mapFileCrc32(bytes, size), size);
    return line;
}
