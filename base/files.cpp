// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>


namespace {

constexpr char kTempMark[] = ".vesk-tmp-";
constexpr size_t kTempMarkLength = sizeof(kTempMark) - 1;
constexpr size_t kTempSuffixLength = 6;  // the XXXXXX mkstemp fills in
constexpr int kMaxAsideNumber = 999;

bool writeAll(int fd, const uint8_t* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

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

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

long readFileBytes(const std::string& path, uint8_t* buffer, size_t capacity) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return -1;
    size_t got = std::fread(buffer, 1, capacity, f);
    if (got == capacity && std::fgetc(f) != EOF) got = capacity + 1;
    std::fclose(f);
    return static_cast<long>(got);
}

int replaceFile(const std::string& path, const void* bytes, size_t size) {
    std::string dir = directoryOf(path);
    ::mkdir(dir.c_str(), 0755);  // a fresh installation has no Data directory yet
    std::string temp = path + kTempMark + std::string(kTempSuffixLength, 'X');
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return REPLACE_CREATE_FAILED;
    ::fchmod(fd, 0644);
    bool ok = writeAll(fd, static_cast<const uint8_t*>(bytes), size) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return REPLACE_FAILED;
    }
    syncDirectory(dir);
    return REPLACE_OK;
}

bool isReplaceTempName(const std::string& name) {
    size_t at = name.rfind(kTempMark);
    if (at == std::string::npos || at == 0) return false;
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
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(d);
    if (removed > 0) syncDirectory(dir);
    return removed;
}

std::string keepAside(const std::string& path) {
    for (int n = 1; n <= kMaxAsideNumber; ++n) {
        std::string aside = path + ".damaged-" + std::to_string(n);
        // A hard link never replaces an existing name; the old name goes afterwards.
        // Without hard links, a rename that refuses to replace does the same.
        bool moved = ::link(path.c_str(), aside.c_str()) == 0 && ::unlink(path.c_str()) == 0;
        if (!moved && errno != EEXIST)
            moved =
                ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0;
        if (moved) {
            syncDirectory(directoryOf(path));
            std::fprintf(stderr, "save: %s was damaged; kept as %s\n", baseName(path).c_str(),
                         baseName(aside).c_str());
            return aside;
        }
        if (errno != EEXIST) break;
    }
    std::fprintf(stderr, "save: %s is damaged and could not be kept aside\n", path.c_str());
    return "";
}
