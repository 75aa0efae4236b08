// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the asset layout (art_layout.h) with their numbers, for the content
// compiler, which refers to tiles and rows by name.
#pragma once

#include <string>

namespace art {

struct LayoutName {
    const char* name;
    int value;
};
// "NAME value" per line after a comment line; false when the file cannot be written.
bool writeLayoutNames(const std::string& path);

}  // namespace art
