// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/enc_encode.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "assets/enc.h"

namespace {

constexpr size_t kMinLength = 4;      // a copy costs three bytes: shorter ones never pay
constexpr size_t kMaxLength = 255;    // one length byte
constexpr size_t kMaxDistance = 254;  // n = d + 1 must stay a byte when d >= escape
constexpr int kHashBits = 16;
constexpr size_t kRing = 256;  // > kMaxDistance: chain links older than that are dead

uint32_t hash4(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return (v * 2654435761u) >> (32 - kHashBits);
}

// How many of the first `limit` bytes at a and b are equal, compared eight at a time
// (long runs of one colour make every candidate of a chain match for hundreds of bytes).
size_t commonLength(const uint8_t* a, const uint8_t* b, size_t limit) {
    size_t n = 0;
    for (; n + 8 <= limit; n += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
        if (x != y) return n + static_cast<size_t>(std::countr_zero(x ^ y) / 8);
    }
    while (n < limit && a[n] == b[n]) ++n;
    return n;
}

// Hash chains over the last kMaxDistance positions, keyed by the next four bytes.
struct MatchFinder {
    const uint8_t* data;
    size_t size;
    std::vector<int64_t> head;
    std::array<int64_t, kRing> prev;
    size_t inserted = 0;

    MatchFinder(const uint8_t* d, size_t s) : data(d), size(s), head(size_t{1} << kHashBits, -1) {
        prev.fill(-1);
    }

    // Adds every position below `pos` to the chains.
    void insertUpTo(size_t pos) {
        for (; inserted < pos; ++inserted) {
            if (inserted + kMinLength > size) continue;
            const uint32_t h = hash4(data + inserted);
            prev[inserted % kRing] = head[h];
            head[h] = static_cast<int64_t>(inserted);
        }
    }

    // Longest copy for `pos` (0 if none reaches kMinLength); its distance in *distance.
    size_t find(size_t pos, size_t* distance) const {
        if (pos + kMinLength > size) return 0;
        const size_t room = size - pos;
        const size_t ceiling = std::min({kMaxLength, kMaxDistance, room});
        size_t best = 0;
        for (int64_t cand = head[hash4(data + pos)]; cand >= 0;) {
            const size_t d = pos - static_cast<size_t>(cand);
            if (d > kMaxDistance) break;
            const size_t limit = std::min({kMaxLength, d, room});  // L <= d: no overlap
            if (limit > best && data[cand + best] == data[pos + best]) {
                const size_t length = commonLength(data + cand, data + pos, limit);
                if (length > best) {
                    best = length;
                    *distance = d;
                    if (best == ceiling) break;
                }
            }
            cand = prev[static_cast<size_t>(cand) % kRing];
        }
        return best >= kMinLength ? best : 0;
    }
};

void putLe32(std::vector<uint8_t>* out, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) (*out)[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

uint8_t rarestByte(const uint8_t* data, size_t size) {
    std::array<size_t, 256> counts{};
    for (size_t i = 0; i < size; ++i) ++counts[data[i]];
    size_t best = 0;
    for (size_t v = 1; v < 256; ++v) {
        if (counts[v] < counts[best]) best = v;
    }
    return static_cast<uint8_t>(best);
}

bool encodeEnc(const uint8_t* data, size_t size, std::vector<uint8_t>* out) {
    if (size > ENC_MAX_DECODED_SIZE) return false;
    const uint8_t escape = rarestByte(data, size);
    out->assign(ENC_HEADER_SIZE, 0);
    out->reserve(ENC_HEADER_SIZE + size / 2 + 64);

    auto literal = [&](uint8_t byte) {
        out->push_back(byte);
        if (byte == escape) out->push_back(escape);
    };

    MatchFinder finder(data, size);
    size_t pos = 0;
    while (pos < size) {
        finder.insertUpTo(pos);
        size_t distance = 0;
        size_t length = finder.find(pos, &distance);
        if (length > 0 && pos + 1 < size) {
            // Lazy step: a copy one byte later that is longer by two or more is worth a
            // literal now. (Longer by one is not: as copies may not overlap, a run
            // grows its reachable length by one per byte and would be spelt out.)
            finder.insertUpTo(pos + 1);
            size_t nextDistance = 0;
            if (finder.find(pos + 1, &nextDistance) > length + 1) {
                literal(data[pos]);
                ++pos;
                continue;
            }
        }
        if (length == 0) {
            literal(data[pos]);
            ++pos;
            continue;
        }
        const size_t n = distance < escape ? distance : distance + 1;
        out->push_back(escape);
        out->push_back(static_cast<uint8_t>(n));
        out->push_back(static_cast<uint8_t>(length));
        pos += length;
    }

    putLe32(out, 0, static_cast<uint32_t>(size));
    putLe32(out, 4, static_cast<uint32_t>(out->size()));
    putLe32(out, 8, escape);
    return true;
}
