// SPDX-License-Identifier: GPL-3.0-or-later
// Screen mock-ups and enlarged crops of the sheets, for checking the pictures by eye.
#pragma once

#include <map>
#include <string>

#include "tools/assetgen/art_raster.h"

namespace art {

// Writes PNG files into `dir` from the finished sheets (keyed by file name without
// extension). False when a file cannot be written.
bool writePreviews(const std::string& dir, const std::map<std::string, Canvas>& sheets);

}  // namespace art
