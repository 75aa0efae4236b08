// SPDX-License-Identifier: GPL-3.0-or-later
// Ini text in the private-profile style: [section] lines and key=value lines; names
// compare without case; a value is read as its leading integer. A UTF-8 byte-order mark
// at the start is read past, and kept when the text is written.
#pragma once

#include <string>

// The integer of `key` in `section`, or `def` when either is missing.
int iniReadInt(const std::string& text, const char* section, const char* key, int def);
// The value of `key` in `section` as written (spaces around it trimmed), or `def`.
std::string iniReadString(const std::string& text, const char* section, const char* key,
                          const std::string& def);
// `text` with `key` in `section` set to `value` (section and key added when missing);
// other lines are kept as they were.
std::string iniWriteString(const std::string& text, const char* section, const char* key,
                           const std::string& value);
