// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between the game's cp932 text and UTF-8 (console, window title, fonts).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace textenc {

// Converts cp932 bytes to UTF-8. A byte sequence that is not valid cp932 becomes
// U+FFFD (one per bad character) instead of failing.
std::string cp932ToUtf8(std::string_view cp932);

// Converts UTF-8 to cp932. Characters cp932 cannot hold become '?'.
std::string utf8ToCp932(std::string_view utf8);

// Length in bytes of the cp932 character starting with `lead` (2 for a lead byte,
// 1 otherwise). The game lays text out on this grid.
inline int cp932CharBytes(unsigned char lead) {
    return ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) ? 2 : 1;
}

// Decodes one cp932 character at text[0..] into a Unicode code point. Returns the
// number of bytes used (1 or 2); a bad sequence gives U+FFFD.
int decodeCp932Char(const unsigned char* text, size_t available, uint32_t* codePoint);

}  // namespace textenc
