// SPDX-License-Identifier: GPL-3.0-or-later
// The .enc picture files: an image file squeezed with a one-escape-byte LZ code.
//
// Layout (little-endian):
//   0  u32  decoded size   bytes of the image file that decoding produces
//   4  u32  encoded size   size of the whole .enc file, these 12 bytes included
//   8  u32  escape value   only the low byte is used
//   12 ...  body           encoded size - 12 bytes
//
// Body: any byte but the escape is a literal; "esc esc" is a literal escape byte;
// "esc n L" copies L bytes from d bytes back in the output, where d = n when n is
// below the escape and d = n - 1 when it is above. L never exceeds d, so a copy never
// overlaps the bytes it writes.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t ENC_HEADER_SIZE = 12;
// No sheet comes near this; a larger decoded size means a damaged header.
constexpr uint32_t ENC_MAX_DECODED_SIZE = 64u * 1024u * 1024u;

// With destination == nullptr: checks the header against the file and returns its
// decoded size. With a destination of `capacity` bytes: decodes the body into it and
// returns the decoded size. Returns -1 for a damaged file: a header that does not fit
// the file (shorter than 12 bytes, encoded size below 12 or beyond sourceLength,
// decoded size above ENC_MAX_DECODED_SIZE), a capacity below the decoded size, a body
// that ends inside an escape sequence, a copy that reaches before the start of the
// output or overlaps itself, or a body that decodes to more or fewer bytes than the
// header says. Never reads past min(encoded size, sourceLength) and never writes past
// the decoded size. Bytes after the encoded size are ignored.
int32_t decodeEnc(const uint8_t* source, size_t sourceLength, uint8_t* destination,
                  size_t capacity);

// Decodes an .enc body a piece at a time, for a reader that takes the image file in
// order: a back-reference reaches at most 254 bytes back, so only a small window of the
// output is kept, never the whole image file. Rejects what decodeEnc rejects.
class EncStream {
   public:
    // Checks the header as decodeEnc does with no destination. `source` must outlive
    // the stream.
    bool open(const uint8_t* source, size_t sourceLength);
    uint32_t size() const { return size_; }
    // The next `n` decoded bytes; false for a damaged body or a read past the decoded
    // size (and failed() from then on).
    bool read(uint8_t* out, size_t n);
    // Decodes the rest; true when the whole body gave exactly size() bytes.
    bool finish();
    bool failed() const { return failed_; }

   private:
    bool decodeMore();

    static constexpr size_t kKeep = 256;          // history a back-reference may reach
    static constexpr size_t kWindow = 64 * 1024;  // decoded bytes held at a time
    const uint8_t* in_ = nullptr;
    const uint8_t* end_ = nullptr;
    uint8_t escape_ = 0;
    uint32_t size_ = 0;
    uint64_t produced_ = 0;  // bytes decoded so far
    size_t filled_ = 0;      // bytes of window_ holding output
    size_t taken_ = 0;       // bytes of window_ handed to the reader
    bool failed_ = false;
    uint8_t window_[kWindow];
};
