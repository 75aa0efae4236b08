// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/enc.h"

#include <algorithm>
#include <cstring>

namespace {

// Reads a little-endian 32-bit value from four bytes.
uint32_t readLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

int32_t decodeEnc(const uint8_t* source, size_t sourceLength, uint8_t* destination,
                  size_t capacity) {
    // The header holds the decoded size at byte 0, the encoded size including the header at byte
    // 4, and the escape byte at byte 8. With a null destination only the header is checked and the
    // decoded size returned, so callers can size a buffer first.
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
        // Every write is checked against what is left of decodedSize, so the output never exceeds
        // the declared size.
        if (run > decodedSize - out) return -1;
        std::memcpy(destination + out, in, run);
        out += run;
        in = runEnd;
        if (in == end) break;

        // in[0] is the escape.
        if (end - in < 2) return -1;
        const uint8_t n = in[1];
        // The escape byte followed by itself stands for one literal escape byte.
        if (n == escape) {
            if (out >= decodedSize) return -1;
            destination[out++] = escape;
            in += 2;
            continue;
        }
        if (end - in < 3) return -1;
        // Otherwise n is a distance, and values above the escape count one less. For example, with
        // escape 0x80, n 0x90 gives distance 0x8F.
        const size_t distance = n < escape ? n : n - 1u;
        const size_t length = in[2];
        in += 3;
        // The length must not exceed the distance, so source and destination never overlap and
        // plain memcpy is enough. The distance also cannot reach before the start of the output.
        if (length > distance || distance > out || length > decodedSize - out) return -1;
        if (length > 0) std::memcpy(destination + out, destination + out - distance, length);
        out += length;
    }
    // The body must produce exactly the declared size; stopping short counts as a failure.
    if (out != decodedSize) return -1;
    return static_cast<int32_t>(decodedSize);
}

bool EncStream::open(const uint8_t* source, size_t sourceLength) {
    produced_ = 0;
    filled_ = 0;
    taken_ = 0;
    failed_ = false;
    // Only the header is checked here; errors in the body surface later, in read or finish.
    const int32_t size = decodeEnc(source, sourceLength, nullptr, 0);
    if (size < 0) {
        failed_ = true;
        return false;
    }
    size_ = static_cast<uint32_t>(size);
    escape_ = source[8];
    in_ = source + ENC_HEADER_SIZE;
    end_ = source + readLe32(source + 4);
    return true;
}

// Decodes tokens into the window until it is nearly full or the body ends. The window
// first slides so that only the last kKeep bytes (the reach of a back-reference) stay.
bool EncStream::decodeMore() {
    if (filled_ > kKeep) {
        std::memmove(window_, window_ + filled_ - kKeep, kKeep);
        taken_ -= filled_ - kKeep;
        filled_ = kKeep;
    }
    const size_t before = filled_;
    // Decoding stops while fewer than 256 bytes are free, so the next token, at most 255 bytes,
    // always fits.
    while (in_ < end_ && filled_ + 256 <= kWindow) {
        if (*in_ != escape_) {
            // Literals are limited both by window space and by what is left of the declared size.
            const size_t room = std::min<size_t>(kWindow - filled_, size_ - produced_);
            const void* found = std::memchr(in_, escape_, static_cast<size_t>(end_ - in_));
            const uint8_t* runEnd = found ? static_cast<const uint8_t*>(found) : end_;
            const size_t run = std::min(static_cast<size_t>(runEnd - in_), room);
            if (run == 0) return false;  // more literals than the decoded size
            std::memcpy(window_ + filled_, in_, run);
            in_ += run;
            filled_ += run;
            produced_ += run;
            continue;
        }
        if (end_ - in_ < 2) return false;
        const uint8_t n = in_[1];
        if (n == escape_) {
            if (produced_ >= size_) return false;
            window_[filled_++] = escape_;
            ++produced_;
            in_ += 2;
            continue;
        }
        if (end_ - in_ < 3) return false;
        const size_t distance = n < escape_ ? n : n - 1u;
        const size_t length = in_[2];
        in_ += 3;
        if (length > distance || distance > produced_ || length > size_ - produced_) return false;
        if (length > 0) std::memcpy(window_ + filled_, window_ + filled_ - distance, length);
        filled_ += length;
        produced_ += length;
    }
    // Reports success if new bytes arrived or the body ended.
    return filled_ > before || in_ == end_;
}

bool EncStream::read(uint8_t* out, size_t n) {
    while (n > 0 && !failed_) {
        if (taken_ == filled_) {
            // The stream fails if the body has ended with nothing buffered, if decoding fails, or
            // if decoding produces nothing new.
            if (in_ == end_ || !decodeMore() || taken_ == filled_) {
                failed_ = true;
                break;
            }
            continue;
        }
        const size_t k = std::min(n, filled_ - taken_);
        std::memcpy(out, window_ + taken_, k);
        out += k;
        n -= k;
        taken_ += k;
    }
    return !failed_;
}

bool EncStream::finish() {
    // Decodes the rest without handing it out, so a stream read only in part is still checked to
    // its end. The stream passes only if no step failed and exactly the declared size was
    // produced.
    while (!failed_ && in_ < end_) {
        taken_ = filled_;
        if (!decodeMore()) failed_ = true;
    }
    taken_ = filled_;  // the rest is checked, not handed out
    if (produced_ != size_) failed_ = true;
    return !failed_;
}
