// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "build_config.h"
#include "platform/kit.h"

namespace fs = std::filesystem;

namespace {

// Set by setPortable. In portable mode the player's files stay beside the data instead of in the
// user's directories: oldSaveDir for saves, dataDir for settings, and screenshots/ under dataDir.
bool gPortable = false;
// Empty means no directory has been chosen yet. setPortable and resetUserDirs clear it, so the
// next userDataDir call chooses again from the mode and the environment.
std::string gUserDataDir;             // chosen on first use
// insert(...).second is false for a directory already in the set. Because userDataDir passes
// through ready on every call, this keeps a failing directory from raising a notice each time.
std::set<std::string> gReportedDirs;  // each failing directory is reported once

// The files the game keeps for the player, by the names it gives them.
constexpr const char* kUserFiles[] = {
    "DravimondSeveData1", "DravimondSeveData2",  "DravimondSeveData3",    "DravimondSeveData4",
    "DravimondSeveData5", "DravimondSystemData", "QRM_DravimondTimeData", "QRM_DravimondScoreData"};
// Written into the user data directory once no copy has failed. Its presence makes migrateOldSaves
// return early on every later start-up.
constexpr const char* kCopiedMark = ".old-saves-copied";

// Reads the kernel's link to the running binary first, because it names the real file even when
// the program was started through a symlink. Only when that read fails does it make argv0 absolute
// against the current directory. An empty result means the directory is unknown, and callers test
// for that.
fs::path executableDir(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0 != nullptr) exe = fs::absolute(argv0, ec);
    return exe.parent_path();
}

// Skips a HOME that is unset or relative and asks the password database for the real user's home
// instead. Returns "" when neither gives one, and xdgDir treats that as having no home.
std::string homeDir() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    const passwd* pw = getpwuid(getuid());
    return pw != nullptr && pw->pw_dir != nullptr ? pw->pw_dir : "";
}

// $VAR when it is an absolute path (relative ones are ignored, as the base directory
// rules say), else $HOME joined with `fallback`; then "vesk".
std::string xdgDir(const char* var, const char* fallback) {
    const char* v = std::getenv(var);
    if (v != nullptr && v[0] == '/') return (fs::path(v) / "vesk").string();
    std::string home = homeDir();
    // With no home at all, both data and settings fall back to material/Data under the data
    // directory, the same place the old saves are read from.
    if (home.empty()) return (fs::path(dataDir()) / "material" / "Data").string();
    return (fs::path(home) / fallback / "vesk").string();
}

void reportDirOnce(const std::string& dir, const std::string& reason) {
    if (!gReportedDirs.insert(dir).second) return;
    std::string text = "Cannot use the directory " + dir + " (" + reason +
                       "). Saves and settings will not be kept: make it writable, or set "
                       "XDG_DATA_HOME / XDG_CONFIG_HOME to a writable place.";
    kit::notice(text.c_str());
}

// The directory ready for writing, reported once when it is not.
const std::string& ready(const std::string& dir) {
    // Failure is only reported. The path is still returned and used, so later file writes there
    // fail on their own.
    std::string reason;
    if (!makeWritableDir(dir, &reason)) reportDirOnce(dir, reason);
    return dir;
}

std::string configDir() {
    return gPortable ? dataDir() : xdgDir("XDG_CONFIG_HOME", ".config");
}

std::string oldSaveDir() {
    return (fs::path(dataDir()) / "material" / "Data").string();
}

// Copies to "<to>.tmp", stamps that file with the source's modification time, then renames it over
// `to`, so `to` is either untouched or a complete copy. Keeping the time lets migrateOldSaves see
// the copy as up to date on the next run. On any error the temporary file is removed and `reason`
// is set.
bool copyKeepingTime(const fs::path& from, const fs::path& to, std::string* reason) {
    std::error_code ec;
    fs::path temp = to;
    temp += ".tmp";
    fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::last_write_time(temp, fs::last_write_time(from, ec), ec);
    if (!ec) fs::rename(temp, to, ec);
    if (ec) {
        fs::remove(temp);
        *reason = ec.message();
        return false;
    }
    return true;
}

}  // namespace

// The first candidate that contains a material directory wins. The second candidate is the
// executable's directory joined with the configured relative path, normalised so that ".." parts
// collapse.
std::string findDataDir(const char* argv0, std::string* tried) {
    std::error_code ec;
    fs::path exeDir = executableDir(argv0);
    std::vector<fs::path> places;
    if (!exeDir.empty()) {
        places.push_back(exeDir);
        places.push_back((exeDir / VESK_DATADIR_FROM_BIN).lexically_normal());
    }
    // The configured place itself, for an executable started through a link elsewhere.
    places.push_back(VESK_DATADIR_ABSOLUTE);
    // Resolved against the current working directory, so the returned path can be relative.
    places.push_back(".");
    for (const fs::path& p : places) {
        // Each candidate's material path is appended, separated by ", ".
        if (tried != nullptr) *tried += (tried->empty() ? "" : ", ") + (p / "material").string();
        if (fs::is_directory(p / "material", ec)) return p.string();
    }
    return exeDir.empty() ? std::string(".") : exeDir.string();
}

bool portableBesideExecutable(const char* argv0) {
    std::error_code ec;
    fs::path exeDir = executableDir(argv0);
    // Any entry named portable counts, including a directory.
    return !exeDir.empty() && fs::exists(exeDir / "portable", ec);
}

void setPortable(bool on) {
    gPortable = on;
    // Clearing makes userDataDir choose again under the new mode.
    gUserDataDir.clear();
}

bool portable() {
    return gPortable;
}

bool makeWritableDir(const std::string& dir, std::string* reason) {
    std::error_code ec;
    // create_directories makes each missing level with mode 0777 less the umask.
    fs::create_directories(dir, ec);
    // An existing directory is not an error for create_directories, so this runs on every call.
    if (ec) {
        *reason = ec.message();
        return false;
    }
    if (!fs::is_directory(dir, ec)) {
        *reason = "not a directory";
        return false;
    }
    // Checked with the real user id. W is needed to create files here and X to reach the files
    // inside.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        *reason = std::strerror(errno);
        return false;
    }
    return true;
}

const std::string& userDataDir() {
    // The choice is cached, but ready still runs on every call; a failure is reported only the
    // first time.
    if (gUserDataDir.empty())
        gUserDataDir = gPortable ? oldSaveDir() : xdgDir("XDG_DATA_HOME", ".local/share");
    return ready(gUserDataDir);
}

std::string userFilePath(const std::string& name) {
    return (fs::path(userDataDir()) / name).string();
}

std::string settingsFilePath() {
    // Unlike the data directory, the settings directory is worked out again from the environment
    // on each call.
    return (fs::path(ready(configDir())) / "VESK.ini").string();
}

std::string screenshotDir() {
    // Not passed through ready, so the screenshot directory is not created here.
    if (gPortable) return (fs::path(dataDir()) / "screenshots").string();
    return (fs::path(xdgDir("XDG_DATA_HOME", ".local/share")) / "screenshots").string();
}

void migrateOldSaves() {
    if (gPortable) return;
    std::error_code ec;
    const fs::path from = oldSaveDir();
    const fs::path to = userDataDir();
    // Nothing to copy when there are no old saves, or when both paths are the same directory, as
    // with the no-home fallback.
    if (!fs::is_directory(from, ec) || fs::equivalent(from, to, ec)) return;
    // No mark is written in this case, so the copy is tried again at the next start-up.
    if (::access(to.c_str(), W_OK) != 0) return;  // already reported by userDataDir
    if (fs::exists(to / kCopiedMark, ec)) return;
    bool allCopied = true;
    int copied = 0;
    for (const char* name : kUserFiles) {
        const fs::path src = from / name;
        const fs::path dst = to / name;
        // A missing old file is skipped without counting as a failure.
        if (!fs::is_regular_file(src, ec)) continue;
        // A destination at least as new as its source is kept. Copies carry the source's time, so
        // an earlier copy compares equal and is skipped. A newer save made in the new place is
        // also left alone.
        if (fs::exists(dst, ec) && fs::last_write_time(dst, ec) >= fs::last_write_time(src, ec))
            continue;
        std::string reason;
        if (!copyKeepingTime(src, dst, &reason)) {
            std::string text = "Cannot copy the old save " + src.string() + " to " + dst.string() +
                               " (" + reason + "); it stays where it is.";
            kit::notice(text.c_str());
            allCopied = false;
            continue;
        }
        ++copied;
    }
    // The mark is written only when every copy attempted has succeeded.
    if (!allCopied) return;  // tried again next time
    // If the mark cannot be opened, nothing is written and the next start-up scans again; the
    // files it copied now compare equal and are skipped.
    std::FILE* mark = std::fopen((to / kCopiedMark).c_str(), "w");
    if (mark != nullptr) {
        std::fprintf(mark, "saves copied from %s\n", from.c_str());
        std::fclose(mark);
    }
    if (copied > 0)
        std::fprintf(stderr, "vesk: copied %d old save file(s) from %s to %s\n", copied,
                     from.c_str(), to.c_str());
}

// Clearing the reported set lets a directory that still fails be reported again.
void resetUserDirs() {
    gUserDataDir.clear();
    gReportedDirs.clear();
}
