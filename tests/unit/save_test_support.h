// SPDX-License-Identifier: GPL-3.0-or-later
// Shared set-up of the save tests: a fresh game in a private data directory.
#pragma once

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/paths.h"
#include "save/records.h"
#include "save/save_file.h"
#include "save/save_io.h"
#include "save/save_lock.h"
#include "save/save_screens.h"
#include "test_support.h"

class SaveTest : public GameTest {
   protected:
    std::string dir;
    void SetUp() override {
        GameTest::SetUp();
        char pattern[] = "/tmp/vesk-save-XXXXXX";
        dir = mkdtemp(pattern);
        setDataDir(dir);
        setPortable(true);  // the files in material/Data of this directory
        ::mkdir((dir + "/material").c_str(), 0755);
        ::mkdir((dir + "/material/Data").c_str(), 0755);
        resetSaveFiles();
        resetSaveScreens();
        resetRecords();
        setSaveFileNames();
        setRecordFileNames();
    }
    void TearDown() override {
        releaseSaveLock();
        setPortable(false);
        std::system(("rm -rf '" + dir + "'").c_str());
        setDataDir(".");
    }
    // Temporary files of replaceFile left in the save directory.
    int leftoverTemps() const {
        int n = 0;
        if (DIR* d = ::opendir(saveDirectory().c_str())) {
            while (const dirent* e = ::readdir(d)) n += isReplaceTempName(e->d_name) ? 1 : 0;
            ::closedir(d);
        }
        return n;
    }
};

// While alive, writes past `bytes` in any file fail (EFBIG) instead of raising SIGXFSZ.
struct FileSizeLimit {
    rlimit old{};
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit limit = old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old); }
};

inline std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
inline void putFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}
