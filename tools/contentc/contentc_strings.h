// SPDX-License-Identifier: GPL-3.0-or-later
// Text helpers shared by the record tables and the world: cp932 conversion, fixed-width
// text fields, trimming and splitting lines, UTF-8 characters and plain integers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace contentc {

// UTF-8 to cp932; false when a character has no cp932 form.
bool toCp932(const std::string& utf8, std::string& out);
// The cp932 form of a text the compiler itself writes (known to convert).
std::string cp(const std::string& utf8);
// Copies cp932 bytes into a zero-filled field of `width` bytes, keeping the final zero.
void copyText(char* dst, size_t width, const std::string& cp932);

// Without the spaces, tabs and carriage returns at either end.
std::string trim(const std::string& s);
// The lines of a text; a final newline does not start an empty line.
std::vector<std::string> splitLines(const std::string& s);
// UTF-8 characters of a string, one per entry.
std::vector<std::string> utf8Chars(const std::string& s);
// A decimal integer with an optional sign (at most 12 characters), or nothing.
std::optional<int64_t> parseInt(const std::string& s);
// Leading spaces of a line (a tab counts four).
int indentOf(const std::string& s);

}  // namespace contentc
