// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/data_dir.h"

#include <filesystem>

namespace {

std::string gDataDir = ".";

}  // namespace

void setDataDir(const std::string& dir) {
    // An empty argument falls back to ".", never an empty directory.
    gDataDir = dir.empty() ? "." : dir;
}

const std::string& dataDir() {
    return gDataDir;
}

std::string dataPath(const std::string& relative) {
    // With std::filesystem's "/", an absolute argument replaces gDataDir entirely.
    return (std::filesystem::path(gDataDir) / relative).string();
}
