// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/common_files.h"

namespace {

// The marker between the target's name and mkstemp's six characters; isReplaceTempName finds
// leftover temporary files by the same text.
constexpr char kTempMark[] = ".vesk-tmp-";
constexpr size_t kTempMarkLength = sizeof(kTempMark) - 1;
constexpr size_t kTempSuffixLength = 6;  // the XXXXXX mkstemp fills in
// keepAside tries ".damaged-1" up to ".damaged-999", then gives up.
constexpr int kMaxAsideNumber = 999;
constexpr int kMaxLinkHops = 40;  // as the kernel allows

// A write may take fewer bytes than asked, so this loops until all are written. An interrupted
// call is retried, and a zero return becomes EIO so the caller can report a reason through errno.
bool writeAll(int fd, const uint8_t* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Forces a directory's entries (a rename, link or unlink in it) to disk. A directory that cannot
// be opened is passed over without a message.
void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// "Data/save.dat" gives "Data", "/save.dat" gives "/" and "save.dat" gives ".".
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

long readFileBytes(const std::string& path, uint8_t* buffer, size_t capacity,
                   long long* realSize) {
    if (realSize != nullptr) *realSize = -1;
    const int fd = openRegularFile(path.c_str());
    // EISDIR or EINVAL from the opener count as "not a file"; any other failure reads as missing.
    if (fd < 0) return errno == EISDIR || errno == EINVAL ? READ_NOT_A_FILE : READ_MISSING;
    struct stat st {};
    if (realSize != nullptr && ::fstat(fd, &st) == 0) *realSize = st.st_size;
    size_t got = 0;
    bool more = false;
    for (;;) {
        // One byte past the buffer tells a longer file from an exact one.
        uint8_t extra;
        const bool full = got == capacity;
        ssize_t n = full ? ::read(fd, &extra, 1) : ::read(fd, buffer + got, capacity - got);
        if (n < 0 && errno == EINTR) continue;
        // End of file or a read error ends the loop with whatever was read so far.
        if (n <= 0) break;
        if (full) {
            more = true;
            break;
        }
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // With capacity 10, a 10-byte file gives 10 because the extra read finds the end. An 11-byte
    // file gives 11, which the caller tells apart from an exact fit.
    return more ? static_cast<long>(capacity) + 1 : static_cast<long>(got);
}

std::string resolveLinks(const std::string& path) {
    std::string at = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        // The buffer is one byte more than the link's stated length, so a reply that fills it
        // shows the target was cut short. A stated length of 0 gets 4096.
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<size_t>(n) >= target.size()) return at;
        target.resize(static_cast<size_t>(n));
        // A relative target is taken from the link's directory. "Data/save.dat" leading to
        // "../keep/s.dat" becomes "Data/../keep/s.dat", and the loop goes on in case that is a
        // link too.
        at = target[0] == '/' ? target : directoryOf(at) + "/" + target;
    }
    return at;  // a loop of links: the rename below then fails and says so
}

int replaceFile(const std::string& path, const void* bytes, size_t size) {
    // Through a symbolic link the file it leads to is replaced, so the link stays.
    const std::string target = resolveLinks(path);
    const std::string dir = directoryOf(target);
    ::mkdir(dir.c_str(), 0755);  // a fresh installation has no Data directory yet
    // mkstemp overwrites the trailing X's in place and creates the file exclusively, so each
    // writer gets its own name. The name sits beside the target, on the filesystem the rename
    // needs.
    std::string temp = target + kTempMark + std::string(kTempSuffixLength, 'X');
    auto fail = [&](const char* step, int why) {
        std::fprintf(stderr, "files: cannot replace %s: %s: %s\n", target.c_str(), step,
                     std::strerror(why));
    };
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        fail("creating a temporary file beside it", errno);
        return REPLACE_CREATE_FAILED;
    }
    ::fchmod(fd, 0644);
    const char* step = nullptr;
    int why = 0;
    if (!writeAll(fd, static_cast<const uint8_t*>(bytes), size)) step = "writing";
    else if (::fsync(fd) != 0) step = "forcing it to disk";
    // errno is taken right after the failed step, before close can change it. A close failure is
    // reported only when nothing failed before it.
    if (step != nullptr) why = errno;
    if (::close(fd) != 0 && step == nullptr) {
        step = "closing";
        why = errno;
    }
    // rename swaps the target in one step, so readers see either the old file or the new one.
    if (step == nullptr && std::rename(temp.c_str(), target.c_str()) != 0) {
        step = "renaming the new file over it";
        why = errno;
    }
    if (step != nullptr) {
        // The temporary file is removed on any failure here; ones left behind by a crash are for
        // removeLeftoverTemps.
        std::remove(temp.c_str());
        fail(step, why);
        return REPLACE_FAILED;
    }
    // This makes the rename itself survive a crash.
    syncDirectory(dir);
    return REPLACE_OK;
}

bool isReplaceTempName(const std::string& name) {
    size_t at = name.rfind(kTempMark);
    // at == 0 refuses a name that is only the marker, with no file name before it.
    if (at == std::string::npos || at == 0) return false;
    // Exactly six letters or digits must follow the last marker. "save.dat.vesk-tmp-a1B2c3"
    // passes; "save.dat.vesk-tmp-a1B2c" does not.
    if (name.size() != at + kTempMarkLength + kTempSuffixLength) return false;
    for (size_t i = at + kTempMarkLength; i < name.size(); ++i) {
        char c = name[i];
        bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) return false;
    }
    return true;
}

int removeLeftoverTemps(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(d)) {
        std::string name = entry->d_name;
        if (!isReplaceTempName(name)) continue;
        std::string path = dir + "/" + name;
        struct stat st {};
        // lstat is used so that a link, a directory or anything else with such a name is left in
        // place.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(d);
    if (removed > 0) syncDirectory(dir);
    return removed;
}

std::string keepAside(const std::string& givenPath) {
    const std::string path = resolveLinks(givenPath);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "save: %s is not a regular file; left where it is\n", path.c_str());
        return "";
    }
    for (int n = 1; n <= kMaxAsideNumber; ++n) {
        std::string aside = path + ".damaged-" + std::to_string(n);
        // A hard link never replaces an existing name; the old name goes afterwards.
        // Without hard links, a rename that refuses to replace does the same.
        bool moved = ::link(path.c_str(), aside.c_str()) == 0 && ::unlink(path.c_str()) == 0;
        // link fails with EEXIST when the number is taken, and the loop tries the next number. Any
        // other link failure, such as a filesystem without hard links, falls back to renameat2,
        // which also answers EEXIST for a taken name.
        if (!moved && errno != EEXIST)
            moved =
                ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0;
        if (moved) {
            syncDirectory(directoryOf(path));
            std::fprintf(stderr, "save: %s was damaged; kept as %s\n", baseName(path).c_str(),
                         baseName(aside).c_str());
            return aside;
        }
        // Any failure other than a taken name ends the search.
        if (errno != EEXIST) break;
    }
    std::fprintf(stderr, "save: %s is damaged and could not be kept aside\n", path.c_str());
    return "";
}
