/*
 * Keeps the one data directory the game reads from and joins relative paths onto it. findDataDir
 * picks the directory beside the executable when it holds material/, and otherwise the current
 * directory. setDataDir stores the result, turning an empty value into ".".
 */
#include "app/paths.h"

#include <filesystem>

namespace {
std::string gDataDir = ".";
}

void setDataDir(const std::string& dir) {
    gDataDir = dir.empty() ? "." : dir;
}

const std::string& dataDir() {
    return gDataDir;
}

std::string dataPath(const std::string& relative) {
    return (std::filesystem::path(gDataDir) / relative).string();
}

std::string findDataDir(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // On Linux, /proc/self/exe names the running executable, and argv0 is used only when that link
    // cannot be read.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0 != nullptr) exe = fs::absolute(argv0, ec);
    fs::path exeDir = exe.parent_path();
    if (!exeDir.empty() && fs::is_directory(exeDir / "material", ec)) return exeDir.string();
    if (fs::is_directory("material", ec)) return ".";
    return exeDir.empty() ? std::string(".") : exeDir.string();
}
