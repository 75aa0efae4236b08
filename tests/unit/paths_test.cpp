// SPDX-License-Identifier: GPL-3.0-or-later
// Where the player's files go: the user directories, portable mode, the one-time copy
// of old saves. Also keeps every unit test away from the real home directory.
#include "base/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Points HOME and the XDG directories of the whole test program at a temporary tree.
class PrivateHome : public ::testing::Environment {
   public:
    // mkdtemp fills in the XXXXXX of pattern, giving a directory unique to this run. HOME and both
    // XDG variables are pointed at it, and resetUserDirs drops any directory worked out before, so
    // later lookups use the new variables.
    void SetUp() override {
        char pattern[] = "/tmp/vesk-unit-home-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        setenv("HOME", root.c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        resetUserDirs();
    }
    void TearDown() override { fs::remove_all(root); }
    std::string root;
};
// AddGlobalTestEnvironment hands the object to googletest. It runs SetUp before the first test and
// TearDown after the last, then deletes it.
PrivateHome* const gHome =
    static_cast<PrivateHome*>(::testing::AddGlobalTestEnvironment(new PrivateHome));

// Reads a whole file as a string; a missing file gives an empty string.
std::string readText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PathsTest : public GameTest {
   protected:
    void SetUp() override {
        GameTest::SetUp();
        char pattern[] = "/tmp/vesk-paths-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // PrivateHome has set all three variables, so none of these getenv results is null when
        // stored.
        saved = {std::getenv("HOME"), std::getenv("XDG_DATA_HOME"), std::getenv("XDG_CONFIG_HOME")};
        setenv("HOME", (dir / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "xdata").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir / "xconfig").c_str(), 1);
        // The game data directory gets its material folder, which holds the portable-mode Data
        // folder and the old save location.
        setDataDir((dir / "game").string());
        fs::create_directories(dir / "game" / "material");
        setPortable(false);
        resetUserDirs();
    }
    // Puts back the variables saved in SetUp, the data directory "." and non-portable mode. It
    // then resets the cached directories so the next test does not inherit this test's tree.
    void TearDown() override {
        setenv("HOME", saved[0].c_str(), 1);
        setenv("XDG_DATA_HOME", saved[1].c_str(), 1);
        setenv("XDG_CONFIG_HOME", saved[2].c_str(), 1);
        setDataDir(".");
        setPortable(false);
        resetUserDirs();
        fs::remove_all(dir);
    }
    // Writes text to p, creating parent folders, and dates the file ageSeconds in the past, so
    // migration tests can compare which copy is newer.
    void put(const fs::path& p, const std::string& text, int ageSeconds) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::seconds(ageSeconds));
    }
    fs::path dir;
    std::array<std::string, 3> saved;
};

TEST_F(PathsTest, UserFilesGoWhereTheEnvironmentAndPortableModeSay) {
    struct Case {
        const char* name;
        const char* xdgData;    // nullptr = unset
        const char* xdgConfig;  // nullptr = unset
        bool portable;
        std::string save, settings, shots;  // relative to the test directory
    };
    const Case cases[] = {
        {"xdg set", "XD", "XC", false, "XD/vesk/DravimondSeveData1", "XC/vesk/VESK.ini",
         "XD/vesk/screenshots"},
        {"xdg unset", nullptr, nullptr, false, "home/.local/share/vesk/DravimondSeveData1",
         "home/.config/vesk/VESK.ini", "home/.local/share/vesk/screenshots"},
        {"xdg relative is ignored", "rel", "rel", false,
         "home/.local/share/vesk/DravimondSeveData1", "home/.config/vesk/VESK.ini",
         "home/.local/share/vesk/screenshots"},
        {"portable", "XD", "XC", true, "game/material/Data/DravimondSeveData1", "game/VESK.ini",
         "game/screenshots"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto env = [&](const char* var, const char* v) {
            if (v == nullptr) {
                unsetenv(var);
            } else {
                // Values starting with 'X' are made absolute under the test directory. Others are
                // passed as written, so "rel" stays a relative path, and the expected paths show
                // such a path is ignored in favour of HOME.
                setenv(var, v[0] == 'X' ? (dir / v).c_str() : v, 1);
            }
        };
        env("XDG_DATA_HOME", c.xdgData);
        env("XDG_CONFIG_HOME", c.xdgConfig);
        setPortable(c.portable);
        resetUserDirs();
        // Asking for a path is enough to create its folder, as the next two checks show.
        EXPECT_EQ(userFilePath("DravimondSeveData1"), (dir / c.save).string());
        EXPECT_EQ(settingsFilePath(), (dir / c.settings).string());
        EXPECT_EQ(screenshotDir(), (dir / c.shots).string());
        // The directories for saves and settings exist once asked for.
        EXPECT_TRUE(fs::is_directory((dir / c.save).parent_path()));
        EXPECT_TRUE(fs::is_directory((dir / c.settings).parent_path()));
        EXPECT_TRUE(kitrec::log().notices.empty());
    }
}

// With umask 027 each level is made 0777 & ~027 = 0750. The check covers the parents a and a/b as
// well as c.
TEST_F(PathsTest, DirectoriesAreMadeWithParentsUnderTheUmask) {
    mode_t old = umask(027);
    std::string reason;
    EXPECT_TRUE(makeWritableDir((dir / "a" / "b" / "c").string(), &reason)) << reason;
    umask(old);
    for (const char* p : {"a", "a/b", "a/b/c"}) {
        struct stat st;
        ASSERT_EQ(stat((dir / p).c_str(), &st), 0) << p;
        EXPECT_EQ(st.st_mode & 0777, 0750u) << p;
    }
}

// A plain file stands where the vesk folder's parent should be, so the folder cannot be made. Two
// lookups still give a single notice, and it names the blocked path.
TEST_F(PathsTest, AnUnusableDirectoryIsReportedOnceWithItsPath) {
    put(dir / "blocker", "a file where a directory should be", 0);
    setenv("XDG_DATA_HOME", (dir / "blocker").c_str(), 1);
    resetUserDirs();
    userFilePath("DravimondSeveData1");
    userFilePath("DravimondSystemData");
    ASSERT_EQ(kitrec::log().notices.size(), 1u);
    EXPECT_NE(kitrec::log().notices[0].find((dir / "blocker" / "vesk").string()),
              std::string::npos);
}

// Only save files are copied; unrelated stays behind. Source files are 100 s old. Slot 2 at the
// destination is 10 s old, so it is newer and kept. The summary at 1000 s is older and replaced.
TEST_F(PathsTest, OldSavesAreCopiedOnceWithoutLosingAnything) {
    const fs::path old = dir / "game" / "material" / "Data";
    const fs::path now = dir / "xdata" / "vesk";
    put(old / "DravimondSeveData1", "old slot 1", 100);
    put(old / "DravimondSeveData2", "old slot 2", 100);
    put(old / "DravimondSystemData", "old summary", 100);
    put(old / "unrelated", "not a save", 100);
    put(now / "DravimondSeveData2", "newer slot 2", 10);      // newer: stays
    put(now / "DravimondSystemData", "older summary", 1000);  // older: replaced

    migrateOldSaves();
    EXPECT_EQ(readText(now / "DravimondSeveData1"), "old slot 1");
    EXPECT_EQ(readText(now / "DravimondSeveData2"), "newer slot 2");
    EXPECT_EQ(readText(now / "DravimondSystemData"), "old summary");
    EXPECT_FALSE(fs::exists(now / "unrelated"));
    // The copy keeps the old file's time, and the old files stay where they were.
    EXPECT_EQ(fs::last_write_time(now / "DravimondSeveData1"),
              fs::last_write_time(old / "DravimondSeveData1"));
    EXPECT_EQ(readText(old / "DravimondSeveData1"), "old slot 1");
    // No temporary .tmp file is left at the destination after the copy.
    EXPECT_FALSE(fs::exists(now / "DravimondSeveData1.tmp"));

    // Once only: a slot the player deleted in the new place does not come back.
    fs::remove(now / "DravimondSeveData1");
    // The old files still exist, yet the second call copies nothing back, so the copy happens once
    // and not every time a file is missing.
    migrateOldSaves();
    EXPECT_FALSE(fs::exists(now / "DravimondSeveData1"));
    EXPECT_TRUE(kitrec::log().notices.empty());
}

TEST_F(PathsTest, PortableModeCopiesNothing) {
    put(dir / "game" / "material" / "Data" / "DravimondSeveData1", "slot", 100);
    setPortable(true);
    migrateOldSaves();
    // In portable mode nothing is copied, and the XDG data folder is never even created.
    EXPECT_FALSE(fs::exists(dir / "xdata"));
}

}  // namespace
