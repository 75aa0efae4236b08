#include "assets/enc.h"

#include <cstring>

namespace {

uint32_t readLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

int32_t decodeEnc(const uint8_t* source, size_t sourceLength, uint8_t* destination,
                  size_t capacity) {
    if (source == nullptr || sourceLength < ENC_HEADER_SIZE) return -1;
    const uint32_t decodedSize = readLe32(source);
    const uint32_t encodedSize = readLe32(source + 4);
    const uint8_t escape = source[8];
    if (decodedSize > ENC_MAX_DECODED_SIZE) return -1;
    if (encodedSize < ENC_HEADER_SIZE || encodedSize > sourceLength) return -1;
    if (destination == nullptr) return static_cast<int32_t>(decodedSize);
    if (capacity < decodedSize) return -1;

    const uint8_t* in = source + ENC_HEADER_SIZE;
    const uint8_t* const end = source + encodedSize;
    size_t out = 0;
    while (in < end) {
        // Copy the run of literals up to the next escape in one go.
        const void* found = std::memchr(in, escape, static_cast<size_t>(end - in));
        const uint8_t* runEnd = found ? static_cast<const uint8_t*>(found) : end;
        const size_t run = static_cast<size_t>(runEnd - in);
        if (run > decodedSize - out) return -1;
        std::memcpy(destination + out, in, run);
        out += run;
        in = runEnd;
        if (in == end) break;

        // in[0] is the escape.
        if (end - in < 2) return -1;
        const uint8_t n = in[1];
        if (n == escape) {
            if (out >= decodedSize) return -1;
            destination[out++] = escape;
            in += 2;
            continue;
        }
        if (end - in < 3) return -1;
        const size_t distance = n < escape ? n : n - 1u;
        const size_t length = in[2];
        in += 3;
        if (length > distance || distance > out || length > decodedSize - out) return -1;
        if (length > 0) std::memcpy(destination + out, destination + out - distance, length);
        out += length;
    }
    if (out != decodedSize) return -1;
    return static_cast<int32_t>(decodedSize);
}
