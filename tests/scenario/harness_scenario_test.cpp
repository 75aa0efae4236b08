// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real executable headless with scripts and checks what it leaves behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "field/map_data.h"

namespace {

namespace fs = std::filesystem;

// Copies the bytes of a u8 literal into a std::string, since C++20 u8 literals are char8_t rather
// than char; the text stays UTF-8 so it can be searched for in stderr.
std::string utf8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

// The outcome of one run: the exit status, or -1 when the process did not exit normally, and
// everything it wrote to stderr.
struct Result {
    int status = -1;
    std::string err;
};

// Runs vesk with arguments (`env`: an env(1) prefix); stderr is captured.
Result runVesk(const std::string& args, const std::string& env = "") {
    // Named by the test process's pid; runs within one process happen one after another and each
    // removes the file once it has been read.
    fs::path errFile = fs::temp_directory_path() / ("vesk-stderr-" + std::to_string(getpid()));
    // The env prefix comes first so an "env VAR=..." or "env -u VAR" changes the environment of
    // vesk alone. With no prefix the leading space is harmless to the shell. stdout is dropped;
    // only stderr is kept.
    std::string cmd =
        env + " " + std::string(VESK_EXE) + " " + args + " 2>" + errFile.string() + " >/dev/null";
    int raw = std::system(cmd.c_str());
    Result r;
    // std::system gives a wait status; a run ended by a signal maps to -1, which never equals the
    // 0, 1 or 2 the tests expect.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errFile);
    std::stringstream s;
    s << in.rdbuf();
    r.err = s.str();
    fs::remove(errFile);
    return r;
}

// Gives each test its own directory under the temp path, named by pid and test name, so neither
// the tests of one run nor parallel runs share files.
class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vesk-scenario-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers from an earlier run with the same pid and name; the file count in
        // BadArgumentsStopBeforeTheGameStarts relies on the directory holding only what the test
        // wrote.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // The directory goes even when the test failed, so a failure leaves only the messages the
    // assertions printed.
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const char* name) { return (dir / name).string(); }
    void write(const char* name, const std::string& text) { std::ofstream(path(name)) << text; }
    nlohmann::json readJson(const char* name) {
        std::ifstream in(path(name));
        return nlohmann::json::parse(in);
    }
    fs::path dir;
};

TEST_F(ScenarioTest, HeadlessRunWithAScriptDumpsTheState) {
    write("script.txt",
          "# hold Down for a while, then confirm\n"
          "100-130 Down\n"
          "200 Z\n");
    // "100-130 Down" holds Down from frame 100 to 130, and "200 Z" presses Z on frame 200, so the
    // dumps at 100 and 200 land on those inputs; 299 is the last frame of the 300 played.
    Result r = runVesk("--headless --fast --seed 3 --frames 300 --input " + path("script.txt") +
                       " --dump-state 100:" + path("f100.json") + " --dump-state 200:" +
                       path("f200.json") + " --dump-state 299:" + path("f299.json") +
                       " --screenshot 5:" + path("shot.png"));
    ASSERT_EQ(r.status, 0) << r.err;

    nlohmann::json f100 = readJson("f100.json");
    EXPECT_EQ(f100["frame"], 100);
    EXPECT_EQ(f100["startup"]["loadStage"], 100);
    EXPECT_EQ(f100["scenes"]["SCENE_TITLE"], 1);
    EXPECT_EQ(f100["input"]["keyboardMode"], 1);
    EXPECT_EQ(f100["input"]["dirRepeat"], 2);
    EXPECT_EQ(f100["input"]["dirHeld"], 2);

    nlohmann::json f200 = readJson("f200.json");
    EXPECT_EQ(f200["input"]["pressConfirm"], 1);
    EXPECT_EQ(f200["input"]["heldZ"], 1);
    EXPECT_EQ(f200["input"]["dirHeld"], 0);

    // Frames 0 to 299 are 300 frames; 5 seconds and 0 frames left over is 300 = 5 x 60.
    nlohmann::json f299 = readJson("f299.json");
    // 300 frames: the clock counted every one of them.
    EXPECT_EQ(f299["playClock"]["playSeconds"], 5);
    EXPECT_EQ(f299["playClock"]["playFrames"], 0);
    EXPECT_EQ(f299["input"]["pressConfirm"], 0);
    EXPECT_EQ(f299["fade"]["screenBrightness"], 255);
    std::string title = f299["startup"]["windowTitle"];
    EXPECT_EQ(title, reinterpret_cast<const char*>(u8"RPG『VESK』 ～ Oruneth ～ Ver.1.08."));

    // The screenshot is a 320 x 240 PNG.
    std::ifstream png(path("shot.png"), std::ios::binary);
    // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type; width sits in
    // bytes 16 to 19 and height in 20 to 23, both big-endian. good() confirms all 24 bytes were
    // read before they are checked.
    unsigned char head[24] = {};
    png.read(reinterpret_cast<char*>(head), sizeof(head));
    ASSERT_TRUE(png.good());
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ((head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19]), 320);
    EXPECT_EQ((head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23]), 240);
}

// A script that holds pad bits plays with a joypad: the game starts in joypad mode and
// the pad's first button starts a new game as Z does.
TEST_F(ScenarioTest, PadBitsInAScriptPlayWithAJoypad) {
    // Pad:16 on frame 5 and again on frame 40, at the frames where the keyboard route presses Z
    // for a new game.
    write("script.txt", "5 Pad:16\n40 Pad:16\n");
    Result r = runVesk("--headless --fast --seed 1 --frames 1501 --input " + path("script.txt") +
                       " --dump-state 1500:" + path("pad.json"));
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json pad = readJson("pad.json");
    EXPECT_EQ(pad["input"]["padMode"], 1);
    EXPECT_EQ(pad["input"]["keyboardMode"], 0);
    EXPECT_EQ(pad["scenes"]["SCENE_TITLE"], 0);
    EXPECT_EQ(pad["scenes"]["SCENE_EVENT"], 1) << "the opening plays";
}

TEST_F(ScenarioTest, TitleToVolumeScreenAndBackSavesTheSettings) {
    // Text after # on a script line is ignored. One Left takes 15 from 255, giving the 240 checked
    // in the dump at 150 and in the saved file.
    write("script.txt",
          "5 Z            # the prompt opens the menu\n"
          "30 Down\n"
          "45 Down        # on the volume choice\n"
          "60 Return      # fade out to the volume screen\n"
          "130 Z          # edit the MIDI volume\n"
          "140 Left       # 255 - 15\n"
          "160 X          # done editing\n"
          "185 X          # leave: writes VESK.ini, back to the title\n");
    // The settings go to the player's configuration directory.
    Result r = runVesk("--headless --fast --seed 1 --frames 260 --input " + path("script.txt") +
                           " --dump-state 61:" + path("a.json") + " --dump-state 120:" +
                           path("b.json") + " --dump-state 150:" + path("c.json") +
                           " --dump-state 259:" + path("d.json"),
                       "env XDG_CONFIG_HOME=" + path("config"));
    ASSERT_EQ(r.status, 0) << r.err;
    // Frame 61 is one frame after Return: the title has already handed over to scene 102 and the
    // fade-out runs.
    nlohmann::json a = readJson("a.json");
    EXPECT_EQ(a["scenes"]["SCENE_TITLE"], 0);
    EXPECT_EQ(a["scenes"]["nextScene"], 102);
    EXPECT_EQ(a["fade"]["fadeOutActive"], 1);
    nlohmann::json b = readJson("b.json");
    EXPECT_EQ(b["scenes"]["SCENE_VOLUME"], 1);
    EXPECT_EQ(b["volume"]["step"], 1);
    EXPECT_EQ(b["fade"]["screenBrightness"], 255);
    nlohmann::json c = readJson("c.json");
    EXPECT_EQ(c["volume"]["step"], 2);
    EXPECT_EQ(c["volume"]["editor"][0], 2);
    EXPECT_EQ(c["volume"]["midiVolume"], 240);
    nlohmann::json d = readJson("d.json");
    EXPECT_EQ(d["scenes"]["SCENE_VOLUME"], 0);
    EXPECT_EQ(d["scenes"]["SCENE_TITLE"], 1);
    EXPECT_EQ(d["title"]["step"], 1);
    std::ifstream ini(dir / "config" / "vesk" / "VESK.ini");
    std::stringstream text;
    text << ini.rdbuf();
    // Compared whole, so the order of the keys and their layout are checked as well as the volume.
    EXPECT_EQ(text.str(), "[Music]\nMusicMidVolume=240\nMusicMp3Volume=100\nSoundVolume=100\n");
}

// Argument errors end with status 2, and stderr must begin with the given text (rfind at 0 matches
// only a prefix).
TEST_F(ScenarioTest, BadArgumentsStopBeforeTheGameStarts) {
    write("bad.txt", "10 Return\n20 Sideways\n");
    struct Case {
        std::string args;
        std::string stderrStart;
    };
    const Case cases[] = {
        {"--headless --nope", "vesk: unknown option '--nope'"},
        {"--headless --input " + path("bad.txt"), path("bad.txt") + ":2: unknown key 'Sideways'"},
        {"--headless --input " + path("missing.txt"), "vesk: cannot read input script"},
        {"--headless --screenshot 3:" + path("no/such/dir.png"), "vesk: --screenshot: cannot write"},
        {"--headless --frames -4", "vesk: --frames: expected a number 1..2147483647"},
        // A directory opens as an empty stream: it is not an empty script.
        {"--headless --input " + dir.string(), "vesk: --input: '" + dir.string() + "' is a directory"},
        {"--headless --frames 5 --dump-state 50:" + path("F.json"), "vesk: --dump-state: frame 50 is never played"},
        {"--headless --frames 5 --screenshot 5:" + path("F.png"), "vesk: --screenshot: frame 5 is never played"},
    };
    for (const Case& c : cases) {
        Result r = runVesk(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err.rfind(c.stderrStart, 0), 0u) << c.args << "\n" << r.err;
    }
    // Nothing was written into the scenario directory but the script.
    int files = 0;
    // Only bad.txt may remain; a run that failed on its arguments left no dump, screenshot or
    // stderr file here.
    for (const auto& e : fs::directory_iterator(dir)) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

// Missing or damaged data ends with status 1, and each listed text must appear somewhere in
// stderr.
TEST_F(ScenarioTest, WhatTheGameCannotRunWithoutEndsItWithStatusOneAndSaysWhy) {
    fs::create_directories(dir / "empty");
    // The built data with the map file replaced by random bytes, or without it.
    const fs::path built = fs::path(VESK_EXE).parent_path() / "material";
    for (const char* name : {"badmap", "nomap"}) {
        fs::create_directories(dir / name / "material" / "etc" / "Map");
        // Everything in the built material except etc is linked in; etc/Map is made fresh with
        // only MapData.check copied, so the two copies differ from the build only in MapData:
        // random in badmap, missing in nomap.
        for (const auto& e : fs::directory_iterator(built))
            if (e.path().filename() != "etc")
                fs::create_directory_symlink(e.path(), dir / name / "material" / e.path().filename());
        fs::copy_file(built / "etc" / "Map" / "MapData.check", dir / name / "material/etc/Map/MapData.check");
    }
    {
        std::ofstream out(dir / "badmap/material/etc/Map/MapData", std::ios::binary);
        // A fixed linear congruential sequence seeded with 7, so every run writes the same bytes;
        // MAP_FILE_BYTES gives the file the expected size, so it is rejected by the check and not
        // by its length.
        uint32_t x = 7;
        for (int i = 0; i < MAP_FILE_BYTES; ++i) out.put(static_cast<char>((x = x * 1103515245u + 12345u) >> 16));
    }
    struct Case {
        const char* name;
        std::string env, args;
        std::vector<std::string> said;  // every one appears on stderr
    };
    const Case cases[] = {
        {"no material/", "", "--headless --fast --frames 5 --data " + path("empty"),
         {"material/ was not found", path("empty") + "/material", "--data DIR"}},
        // Maps of random bytes (of the right size) do not match their check: the file is
        // named and the game ends instead of going on blank and blocked.
        {"damaged map file", "", "--headless --fast --frames 5 --data " + path("badmap"),
         {utf8(u8"ReadFileエラー"), "material/etc/Map/MapData", path("badmap") + "/material/etc/Map/MapData",
          "does not match its check"}},
        {"no map file", "", "--headless --fast --frames 5 --data " + path("nomap"),
         {utf8(u8"CreateFileエラー"), path("nomap") + "/material/etc/Map/MapData"}},
        {"no display", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--fast --frames 5",
         {"no display", "DISPLAY=unset", "--headless"}},
    };
    // Each case runs with its own environment prefix; the display case drops --headless with the
    // display variables unset.
    for (const Case& c : cases) {
        Result r = runVesk(c.args, c.env);
        EXPECT_EQ(r.status, 1) << c.name << "\n" << r.err;
        for (const std::string& text : c.said)
            EXPECT_NE(r.err.find(text), std::string::npos) << c.name << ": " << text << "\n" << r.err;
    }
}

}  // namespace

namespace {

// --help names the keys, the files and the options before the harness flags; --version
// the version and the licence. Both end at once with status 0 and open no window.
TEST_F(ScenarioTest, HelpAndVersionAreForPlayers) {
    const std::string out = path("out.txt");
    // stdout and stderr both go to the file, so the version text is found wherever it is written.
    int raw = std::system((std::string(VESK_EXE) + " --version >" + out + " 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    std::ifstream vin(out);
    std::stringstream version;
    version << vin.rdbuf();
    // The output must begin with this line; rfind at 0 matches only at the start.
    EXPECT_EQ(version.str().rfind("vesk 1.08\n", 0), 0u) << version.str();
    EXPECT_NE(version.str().find("GPL-3.0-or-later"), std::string::npos);

    raw = std::system((std::string(VESK_EXE) + " --help >" + out + " 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    std::ifstream hin(out);
    std::stringstream help;
    help << hin.rdbuf();
    const std::string h = help.str();
    for (const char* want : {"Keys:", "F1", "F12", "Files:", "VESK.ini", "--data", "--version",
                             "Options of the test harness:", "--headless", "vesk(6)"}) {
        EXPECT_NE(h.find(want), std::string::npos) << want;
    }
    // Both strings were checked to be present above, so neither find returns npos here.
    EXPECT_LT(h.find("Keys:"), h.find("--headless")) << "the player's part comes first";
}

}  // namespace
