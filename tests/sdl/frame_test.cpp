// SPDX-License-Identifier: GPL-3.0-or-later
// Window, frame read-back, screenshots, message pump and message box.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kit_sdl_internal.h"
#include "tests/sdl/sdl_test_support.h"

namespace {

using kittest::frame;
using kittest::rgb;
using kittest::utf8;

// Drives the kit's window, frame, screenshots and message pump through its public calls and
// inspects the results through SDL, the file system and captured stderr. filesIn, readAll and
// pngPixel read back what screenshots leave on disk. filesIn gives directory entries without . and
// .., and readAll gives a file's whole bytes, or nothing when it cannot be opened. pngPixel gives
// one pixel of a PNG converted to RGB888. The tests share one running kit, so those that change
// settings put them back, and the test that ends and restarts the kit is placed last.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    return names;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

uint32_t pngPixel(const std::string& path, int x, int y) {
    SDL_Surface* s = IMG_Load(path.c_str());
    EXPECT_NE(s, nullptr) << path;
    // A failed load is already recorded as a test failure; returning 0 lets the caller carry on.
    if (s == nullptr) return 0;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
    // Indexes rows by pitch / 4 because RGB888 keeps 4 bytes per pixel; the mask drops the unused
    // top byte.
    uint32_t p = static_cast<uint32_t*>(c->pixels)[y * (c->pitch / 4) + x] & 0xFFFFFF;
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
    return p;
}

TEST(FrameTest, WindowIsScaledAndTitledInUtf8) {
    // Scale 2 on the 320×240 frame gives a 640×480 window.
    kit::setWindowScale(2, 2);
    int w = 0, h = 0;
    SDL_GetWindowSize(kit::sdl::core().window, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    kit::setWindowTitle("オルネス ver1");  // cp932 in memory
    // The title must read back in UTF-8 both from the kit and from SDL.
    EXPECT_STREQ(kit::windowTitle(), utf8(u8"オルネス ver1"));
    EXPECT_STREQ(SDL_GetWindowTitle(kit::sdl::core().window), utf8(u8"オルネス ver1"));
    kit::setWindowIcon(103);
    EXPECT_EQ(kit::changeWindowMode(true), 0);
    EXPECT_EQ(kit::setDrawToBackBuffer(), 0);
}

TEST(FrameTest, ClearAndFlipKeepTheFrame) {
    kit::drawBox(0, 0, 320, 240, 0x123456, true);
    // Presenting must not alter what readFrame returns.
    EXPECT_EQ(kit::flip(), 0);
    EXPECT_EQ(rgb(frame()[100]), 0x123456u) << "presenting changed the frame";
    EXPECT_EQ(kit::clearScreen(), 0);
    auto px = frame();
    // Compared without rgb(): a cleared pixel is opaque black, alpha byte included.
    EXPECT_EQ(px[0], 0xFF000000u);
    EXPECT_EQ(px[320 * 240 - 1], 0xFF000000u);
    std::vector<uint32_t> small(100);
    // readFrame needs room for 320 × 240 = 76800 pixels, so a smaller count or a null buffer is
    // refused.
    EXPECT_EQ(kit::readFrame(small.data(), 100), -1);
    EXPECT_EQ(kit::readFrame(nullptr, 76800), -1);
}

// F12 screenshots take the next free numbered name and skip any that exist, so a file already
// there keeps its contents.
TEST(FrameTest, F12ScreenshotsNeverOverwrite) {
    const std::string dir = kittest::dataDir() + "/screenshots";
    mkdir(dir.c_str(), 0755);
    const std::string existing = dir + "/vesk-0001.png";
    {
        std::ofstream out(existing, std::ios::binary);
        out << "not really a png, but someone's file";
    }
    kit::drawBox(0, 0, 320, 240, 0x00A0FF, true);
    // Two presses, each pushed as key down then key up and pumped, give 0002 and 0003 after the
    // existing 0001.
    for (int i = 0; i < 2; ++i) {
        kittest::pushKey(SDL_SCANCODE_F12, true);
        kittest::pushKey(SDL_SCANCODE_F12, false);
        ASSERT_EQ(kit::processMessages(), 0);
    }
    EXPECT_EQ(readAll(existing), "not really a png, but someone's file");
    EXPECT_EQ(pngPixel(dir + "/vesk-0002.png", 10, 10), 0x00A0FFu);
    EXPECT_EQ(pngPixel(dir + "/vesk-0003.png", 319, 239), 0x00A0FFu);
    // A number taken behind our back is skipped too.
    { std::ofstream(dir + "/vesk-0004.png") << "x"; }
    // Only the key down is pumped before 0005 is checked, so the shot is taken on the press; the
    // release is pumped afterwards.
    kittest::pushKey(SDL_SCANCODE_F12, true);
    kit::processMessages();
    EXPECT_EQ(readAll(dir + "/vesk-0004.png"), "x");
    EXPECT_EQ(pngPixel(dir + "/vesk-0005.png", 0, 0), 0x00A0FFu);
    kittest::pushKey(SDL_SCANCODE_F12, false);
    kit::processMessages();
}

TEST(FrameTest, SaveScreenshotWritesWholeFilesOnly) {
    const std::string dir = kittest::dataDir() + "/shots";
    // The directory must be new, so that the final listing shows only this test's files.
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    kit::drawBox(0, 0, 320, 240, 0x405060, true);
    // A 1×1 white box in the far corner checks that the last pixel is saved.
    kit::drawBox(319, 239, 320, 240, 0xFFFFFF, true);
    const std::string good = dir + "/frame.png";
    ASSERT_EQ(kit::saveScreenshot(good.c_str()), 0);
    EXPECT_EQ(pngPixel(good, 0, 0), 0x405060u);
    EXPECT_EQ(pngPixel(good, 319, 239), 0xFFFFFFu);

    // A directory in the way: the temporary file is written, then cannot take its place.
    const std::string blocked = dir + "/blocked";
    ASSERT_EQ(mkdir(blocked.c_str(), 0755), 0);
    const std::string bad[] = {dir + "/missing/frame.png", blocked, ""};
    for (const std::string& path : bad) {
        EXPECT_EQ(kit::saveScreenshot(path.c_str()), -1) << path;
    }
    EXPECT_EQ(kit::saveScreenshot(nullptr), -1);
    auto left = filesIn(dir);
    std::sort(left.begin(), left.end());
    // Only the test's own directory and the good file may remain; no temporary file from a failed
    // save.
    EXPECT_EQ(left, (std::vector<std::string>{"blocked", "frame.png"})) << "left a partial file";
    rmdir(blocked.c_str());
    kittest::removeTree(dir);
}

// With running while inactive turned off, a focus loss must still not hold processMessages for 100
// ms when headless; focus and the setting are restored afterwards.
TEST(FrameTest, HeadlessNeverBlocksOnFocusLoss) {
    kit::setRunWhileInactive(false);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = SDL_GetWindowID(kit::sdl::core().window);
    SDL_PushEvent(&e);
    uint32_t start = SDL_GetTicks();
    EXPECT_EQ(kit::processMessages(), 0);
    EXPECT_LT(SDL_GetTicks() - start, 100u);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    kit::processMessages();
    kit::setRunWhileInactive(true);
}

TEST(FrameTest, ClockRunsAndFastSleepReturnsAtOnce) {
    int32_t a = kit::nowMs();
    // A 500 ms sleep must return in under 100 ms in this setup.
    kit::sleepMs(500);
    int32_t b = kit::nowMs();
    EXPECT_GE(b, a);
    EXPECT_LT(b - a, 100);
}

TEST(FrameTest, HeadlessMessageBoxGoesToStderrInUtf8) {
    ::testing::internal::CaptureStderr();
    kit::messageBox("エラー", "ファイルがありません");
    std::string err = ::testing::internal::GetCapturedStderr();
    // Headless, the box is written to stderr as the title, ": ", the message and a newline, in
    // UTF-8.
    EXPECT_EQ(err, std::string(utf8(u8"エラー: ファイルがありません\n")));
}

// Last in this file on purpose: it restarts the kit, as a closed window ends a run.
TEST(FrameTest, QuitIsReportedAndStays) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // Once a quit is seen, every later pump reports −1.
    EXPECT_EQ(kit::processMessages(), -1);
    EXPECT_EQ(kit::processMessages(), -1);
    kit::end();
    EXPECT_EQ(kit::processMessages(), -1) << "pumping without a window";
    // After init(), the pump works normally again for the tests that follow.
    ASSERT_EQ(kit::init(), 0);
    EXPECT_EQ(kit::processMessages(), 0);
}

}  // namespace
