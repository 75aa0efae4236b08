// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "assets/sound.h"
#include "base/ini.h"
#include "base/paths.h"
#include "save/save_io.h"
#include "settings_dir_fixture.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

using SettingsTest = SettingsDirTest;

TEST_F(SettingsTest, ReadsKeysWithDefaultsForWhatIsMissing) {
    struct Case {
        const char* ini;
        int midi, mp3, se;
    };
    const Case cases[] = {
        {"", 255, 100, 100},
        {"[Music]\nSoundVolume=40\n", 255, 100, 40},
        {"[Music]\r\nMusicMidVolume = 12\r\nMusicMp3Volume=300\r\nSoundVolume=-5\r\n", 12, 300, -5},
        {"[Other]\nSoundVolume=1\n[music]\nsoundvolume=2\n", 255, 100, 2},
        {"[Music]\nSoundVolume=abc\nMusicMp3Volume=77dB\n", 255, 77, 0},
        {"garbage without sections\n=\n[", 255, 100, 100},
        // A UTF-8 byte-order mark, as some editors write one, is not part of [Music].
        {"\xEF\xBB\xBF[Music]\r\nMusicMidVolume=100\r\n", 100, 100, 100},
        {"\xEF\xBB\xBF\n[Music]\nSoundVolume=9\n", 255, 100, 9},
    };
    for (const Case& c : cases) {
        writeIni(c.ini);
        readSettings();
        EXPECT_EQ(volumes.midiVolume, c.midi) << c.ini;
        EXPECT_EQ(volumes.mp3Volume, c.mp3) << c.ini;
        EXPECT_EQ(volumes.seVolume, c.se) << c.ini;
    }
}

TEST_F(SettingsTest, NoFileGivesDefaultsAndWritingCreatesIt) {
    readSettings();
    EXPECT_EQ(volumes.midiVolume, 255);
    volumes = Volumes{1, 2, 3};
    ASSERT_EQ(writeSettings(), 1);
    EXPECT_EQ(readIni(), "[Music]\nMusicMidVolume=1\nMusicMp3Volume=2\nSoundVolume=3\n");
    EXPECT_FALSE(fs::exists(dir / "VESK.ini.tmp"));
}

TEST_F(SettingsTest, WritingKeepsOtherSectionsAndKeys) {
    writeIni("; my notes\n[Video]\nScale=3\n[Music]\nSoundVolume=40\nExtra=yes\n");
    volumes = Volumes{9, 8, 7};
    ASSERT_EQ(writeSettings(), 1);
    EXPECT_EQ(readIni(),
              "; my notes\n[Video]\nScale=3\n[Music]\nSoundVolume=7\nExtra=yes\n"
              "MusicMidVolume=9\nMusicMp3Volume=8\n");
    readSettings();
    EXPECT_EQ(volumes.midiVolume, 9);
    EXPECT_EQ(volumes.mp3Volume, 8);
    EXPECT_EQ(volumes.seVolume, 7);
}

// A file that starts with a byte-order mark keeps it and keeps one [Music].
TEST_F(SettingsTest, WritingAFileWithAByteOrderMarkKeepsOneSection) {
    writeIni("\xEF\xBB\xBF[Music]\nMusicMidVolume=100\n");
    readSettings();
    EXPECT_EQ(volumes.midiVolume, 100);
    volumes.midiVolume = 85;
    ASSERT_EQ(writeSettings(), 1);
    EXPECT_EQ(readIni(),
              "\xEF\xBB\xBF[Music]\nMusicMidVolume=85\nMusicMp3Volume=100\nSoundVolume=100\n");
}

TEST_F(SettingsTest, WindowSectionIsReadWithDefaultsAndWrittenBesideMusic) {
    struct Case {
        const char* ini;
        int scale;
        bool fullscreen;
    };
    const Case cases[] = {
        {"", 2, false},
        {"[Window]\nScale=3\nFullscreen=1\n", 3, true},
        {"[Window]\nScale=9\n", 2, false},  // out of 1..4: the default
        {"[Window]\nScale=0\nFullscreen=7\n", 2, true},
        {"[Music]\nScale=4\n", 2, false},  // another section's key
    };
    for (const Case& c : cases) {
        writeIni(c.ini);
        WindowSettings w = readWindowSettings();
        EXPECT_EQ(w.scale, c.scale) << c.ini;
        EXPECT_EQ(w.fullscreen, c.fullscreen) << c.ini;
    }
    writeIni("[Music]\nMusicMidVolume=12\nMusicMp3Volume=34\nSoundVolume=56\n");
    ASSERT_EQ(writeWindowSettings(WindowSettings{4, true}), 1);
    EXPECT_EQ(readIni(),
              "[Music]\nMusicMidVolume=12\nMusicMp3Volume=34\nSoundVolume=56\n"
              "[Window]\nScale=4\nFullscreen=1\n");
    readSettings();
    EXPECT_EQ(volumes.seVolume, 56);
    EXPECT_EQ(readWindowSettings(), (WindowSettings{4, true}));
}

TEST_F(SettingsTest, AnUnwritableDirectoryFailsWithoutTouchingTheFile) {
    writeIni("[Music]\nSoundVolume=40\n");
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    volumes = Volumes{1, 2, 3};
    bool root = access(dir.c_str(), W_OK) == 0;  // root writes anyway
    int result = writeSettings();
    fs::permissions(dir, fs::perms::owner_all);
    if (!root) {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(readIni(), "[Music]\nSoundVolume=40\n");
    }
}

}  // namespace

namespace {

class SettingsSafetyTest : public SettingsTest {};

// A file far too large to be ours is refused with one message, the defaults are used,
// and writing keeps it under another name instead of writing over it.
TEST_F(SettingsSafetyTest, AnOversizedFileIsRefusedAndKeptAside) {
    std::string big = "[Music]\nSoundVolume=40\n" + std::string(SETTINGS_MAX_BYTES, ';') + "\n";
    writeIni(big);
    readSettings();
    readSettings();  // start-up reads twice; the player is told once
    EXPECT_EQ(volumes.seVolume, 100);
    EXPECT_EQ(kitrec::log().messageBoxes.size(), 1u);
    volumes = Volumes{1, 2, 3};
    ASSERT_EQ(writeSettings(), 1);
    EXPECT_EQ(readIni(), "[Music]\nMusicMidVolume=1\nMusicMp3Volume=2\nSoundVolume=3\n");
    std::ifstream kept(dir / "VESK.ini.damaged-1");
    std::stringstream s;
    s << kept.rdbuf();
    EXPECT_EQ(s.str(), big);

    // Exactly the limit is still a settings file.
    writeIni("[Music]\nSoundVolume=40\n" + std::string(SETTINGS_MAX_BYTES - 24, ';') + "\n");
    ASSERT_EQ(fs::file_size(dir / "VESK.ini"), SETTINGS_MAX_BYTES);
    readSettings();
    EXPECT_EQ(volumes.seVolume, 40);
}

// A settings file kept elsewhere and linked in (a dotfile manager, a synced folder):
// writes go through the link into the file it leads to, and the link stays.
TEST_F(SettingsSafetyTest, ALinkedFileIsWrittenThroughItsLink) {
    struct Case {
        const char* name;
        fs::path target;  // where the file really is
        std::string link;  // what the link holds
    };
    const Case cases[] = {
        {"relative link", dir / "dotfiles" / "VESK.ini", "dotfiles/VESK.ini"},
        {"absolute link", dir / "synced" / "VESK.ini", (dir / "synced" / "VESK.ini").string()},
        {"link to a link", dir / "deep" / "VESK.ini", "hop"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir / "VESK.ini");
        fs::create_directories(c.target.parent_path());
        std::ofstream(c.target) << "[Music]\nSoundVolume=40\n";
        if (std::string(c.name) == "link to a link")
            fs::create_symlink(c.target, dir / "hop");
        fs::create_symlink(c.link, dir / "VESK.ini");
        readSettings();
        EXPECT_EQ(volumes.seVolume, 40) << c.name;
        volumes = Volumes{1, 2, 3};
        ASSERT_EQ(writeSettings(), 1) << c.name;
        EXPECT_TRUE(fs::is_symlink(dir / "VESK.ini")) << c.name;
        EXPECT_EQ(fs::read_symlink(dir / "VESK.ini").string(), c.link) << c.name;
        std::ifstream in(c.target);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), "[Music]\nSoundVolume=3\nMusicMidVolume=1\nMusicMp3Volume=2\n")
            << c.name;
        for (const fs::path& d : {dir, c.target.parent_path()})
            for (const auto& e : fs::directory_iterator(d))
                EXPECT_FALSE(isReplaceTempName(e.path().filename().string())) << e.path();
        fs::remove(dir / "hop");
    }
}

// A named pipe at the file's name is not waited on: the defaults are used.
TEST_F(SettingsSafetyTest, APipeAtTheNameGivesTheDefaultsWithoutWaiting) {
    ASSERT_EQ(::mkfifo((dir / "VESK.ini").c_str(), 0644), 0);
    ::alarm(30);  // a read that waits on the pipe ends the test program instead
    readSettings();
    EXPECT_EQ(readWindowSettings(), WindowSettings{});
    ::alarm(0);
    EXPECT_EQ(volumes.midiVolume, 255);
    EXPECT_EQ(volumes.seVolume, 100);
}

TEST_F(SettingsSafetyTest, AFailedWriteIsToldAndLeavesNoTemporaryFile) {
    fs::create_directories(dir / "VESK.ini" / "in-the-way");  // nothing renames over this
    volumes = Volumes{1, 2, 3};
    EXPECT_EQ(writeSettings(), 0);
    ASSERT_EQ(kitrec::log().messageBoxes.size(), 1u);
    EXPECT_NE(kitrec::log().messageBoxes[0].find("VESK.ini"), std::string::npos);
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_FALSE(isReplaceTempName(e.path().filename().string())) << e.path();
}

}  // namespace
