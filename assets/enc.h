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
