// SPDX-License-Identifier: GPL-3.0-or-later
// Text on the cp932 grid, the awkward code points, and the text entry.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/common_text.h"
#include "tests/sdl/sdl_test_support.h"

namespace {

using kittest::frame;
using kittest::rgb;
using kittest::utf8;

// The arguments for kit::createFont, with a name for failure messages.
struct FontCase {
    const char* name;
    int size;
    int thickness;
    int type;
};
// Each grid test runs over these four fonts: plain 10 and 11, smooth 14, and smooth 16 with
// thickness 3.
constexpr FontCase kFonts[] = {
    {"plain 10", 10, 1, kit::FONT_PLAIN},
    {"plain 11", 11, 1, kit::FONT_PLAIN},
    {"smooth 14", 14, 1, kit::FONT_EDGE_SMOOTH},
    {"smooth bold 16", 16, 3, kit::FONT_EDGE_SMOOTH},
};

// A cell's left edge and width in pixels, and whether it holds a space.
struct Cell {
    int x, w;
    bool blank;
};

// The grid cells a cp932 string occupies when drawn at x.
std::vector<Cell> cellsOf(const std::string& s, int x, int size) {
    std::vector<Cell> cells;
    for (size_t i = 0; i < s.size();) {
        // The lead byte decides the width: a two-byte character fills `size` pixels and a one-byte
        // character half that. At size 10, "Aあ" drawn at 20 gives A at 20 (width 5) and あ at 25
        // (width 10).
        bool full = textenc::cp932CharBytes(static_cast<unsigned char>(s[i])) == 2;
        int w = full ? size : size / 2;
        cells.push_back({x, w, s[i] == ' '});
        x += w;
        i += full ? 2 : 1;
    }
    return cells;
}

// Leftmost and rightmost columns with ink between columns [x0, x1) in rows [y0, y1).
std::pair<int, int> inkColumns(const std::vector<uint32_t>& px, int x0, int x1, int y0, int y1) {
    // hi stays -1 when nothing is inked, and lo is then INT_MAX.
    int lo = INT_MAX, hi = -1;
    // Rows and columns are clamped to the 320x240 frame, so ranges that reach past the edges scan
    // only what exists.
    for (int y = std::max(0, y0); y < std::min(240, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(320, x1); ++x) {
            // Any nonzero RGB counts as ink and alpha is ignored. This relies on the black screen
            // left by clearScreen.
            if (rgb(px[static_cast<size_t>(y * 320 + x)]) != 0) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        }
    }
    return {lo, hi};
}

class TextTest : public ::testing::Test {
protected:
    // Full brightness, blend mode 0 and a cleared screen, so any nonzero pixel is text ink.
    void SetUp() override {
        kit::setBrightness(255, 255, 255);
        kit::setBlendMode(0, 0);
        kit::clearScreen();
    }
    // Brightness is restored because one test lowers it and the kit keeps that setting.
    void TearDown() override { kit::setBrightness(255, 255, 255); }
};

TEST_F(TextTest, MixedWidthsFollowTheGrid) {
    // In cp932 this is six cells: A, あ, a space, B, い, 1. The full-width characters take whole
    // cells and the rest take half cells.
    const std::string text = "Aあ Bい1";
    for (const FontCase& f : kFonts) {
        int32_t font = kit::createFont(f.size, f.thickness, f.type);
        ASSERT_GE(font, 0) << f.name;
        kit::clearScreen();
        const int x = 20, y = 30;
        ASSERT_EQ(kit::drawString(x, y, text.c_str(), 0xFFFFFF, font, 0), 0);
        auto px = frame();
        auto cells = cellsOf(text, x, f.size);
        for (size_t i = 0; i < cells.size(); ++i) {
            const Cell& c = cells[i];
            // Columns are inset by one on each side, so ink spilling a pixel over from a neighbour
            // is not credited to this cell. Rows span the size plus 4.
            auto [lo, hi] = inkColumns(px, c.x + 1, c.x + c.w - 1, y, y + f.size + 4);
            if (c.blank) {
                EXPECT_EQ(hi, -1) << f.name << ": ink in the blank cell " << i;
            } else {
                EXPECT_NE(hi, -1) << f.name << ": no ink in cell " << i;
                // A full-width glyph must cover more than half its cell, so at size 14 it needs at
                // least 8 columns. This catches a half-width glyph drawn where a full one belongs.
                if (c.w == f.size) {
                    EXPECT_GT(hi - lo + 1, c.w / 2) << f.name << ": cell " << i;
                }
            }
        }
        const Cell& last = cells.back();
        // Everything to the right of the last cell, in all rows, must stay empty.
        auto [lo, hi] = inkColumns(px, last.x + last.w + 1, 320, 0, 240);
        EXPECT_EQ(hi, -1) << f.name << ": ink past the last cell";
        (void)lo;
    }
}

// Rows that reach into the frame keep their ink at its edges; rows wholly outside it
// draw nothing (and are not made).
TEST_F(TextTest, RowsAtTheFramesEdgesKeepTheirInk) {
    // Two full-width squares whose solid ink shows whether any part of a row was drawn.
    const std::string text = "■■";
    for (const FontCase& f : kFonts) {
        int32_t font = kit::createFont(f.size, f.thickness, f.type);
        ASSERT_GE(font, 0) << f.name;
        struct Case {
            int y;
            // y = -size/2 leaves half the row above the top edge, and 240 - size/2 leaves half
            // below the bottom. -2*size and 240 + size lie wholly outside the frame.
            bool ink;
        } cases[] = {{-f.size / 2, true},
                     {240 - f.size / 2, true},
                     {-2 * f.size, false},
                     {240 + f.size, false}};
        for (const Case& c : cases) {
            kit::clearScreen();
            ASSERT_EQ(kit::drawString(20, c.y, text.c_str(), 0xFFFFFF, font, 0), 0);
            auto [lo, hi] = inkColumns(frame(), 0, 320, 0, 240);
            EXPECT_EQ(hi != -1, c.ink) << f.name << " at y " << c.y;
            (void)lo;
        }
    }
}

// Each case is one awkward character or one malformed byte sequence. It must draw something, and
// only within its first cell.
TEST_F(TextTest, AwkwardCodePointsAndBadBytesPutInkInTheirCell) {
    struct Case {
        const char* name;
        const char* bytes;
    } cases[] = {
        {"fullwidth tilde 8160", "\x81\x60"}, {"fullwidth backslash 815F", "\x81\x5F"},
        {"ascii 5C", "\x5C"},                 {"NEC circled one 8740", "\x87\x40"},
        {"NEC roman one 8754", "\x87\x54"},   {"IBM small roman FA40", "\xFA\x40"},
        {"NEC-selected IBM ED40", "\xED\x40"}, {"lead then space", "\x81\x20"},
        {"lone lead byte", "\x81"},           {"byte FD", "\xFD"},
        {"halfwidth katakana B1", "\xB1"},
    };
    for (const FontCase& f : kFonts) {
        // The font handle is not checked here. A failed font would show up as a drawString failure
        // below.
        int32_t font = kit::createFont(f.size, f.thickness, f.type);
        for (const Case& c : cases) {
            kit::clearScreen();
            const int x = 40, y = 40;
            ASSERT_EQ(kit::drawString(x, y, c.bytes, 0xFFFFFF, font, 0), 0);
            auto px = frame();
            // Only the first cell is checked. For a lone lead byte and for "lead then space",
            // cellsOf makes that first cell full-width because of the lead byte.
            Cell cell = cellsOf(c.bytes, x, f.size).front();
            auto [lo, hi] = inkColumns(px, 0, 320, 0, 240);
            EXPECT_NE(hi, -1) << f.name << ", " << c.name << ": nothing drawn";
            // Allows one pixel of slack on each side: ink from cell.x - 1 through cell.x + cell.w.
            EXPECT_GE(lo, cell.x - 1) << f.name << ", " << c.name;
            EXPECT_LE(hi, cell.x + cell.w) << f.name << ", " << c.name;
        }
    }
}

TEST_F(TextTest, ColourIsScaledByBrightness) {
    int32_t font = kit::createFont(10, 1, kit::FONT_PLAIN);  // solid pixels, no smoothing
    kit::setBrightness(128, 128, 128);
    // 0xC86432 is red 200, green 100, blue 50.
    kit::drawString(0, 0, "あ", 0xC86432, font, 0);
    auto px = frame();
    uint32_t brightest = 0;
    // Scans a 12x14 block at the top left that holds the glyph.
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 12; ++x) brightest = std::max(brightest, rgb(px[y * 320 + x]));
    }
    // Each channel is scaled by 128/255 and truncated: 200 gives 100, 100 gives 50 and 50 gives
    // 25, so 0x643219 is expected.
    EXPECT_EQ(brightest, (200u * 128 / 255) << 16 | (100u * 128 / 255) << 8 | (50u * 128 / 255));
}

TEST_F(TextTest, SmoothFontHasAOnePixelEdge) {
    int32_t font = kit::createFont(14, 1, kit::FONT_EDGE_SMOOTH);
    kit::drawString(50, 50, "漢", 0xFFFFFF, font, 0);  // edge in the background colour
    auto body = inkColumns(frame(), 0, 320, 0, 240);
    kit::clearScreen();
    kit::drawString(50, 50, "漢", 0xFFFFFF, font, 0xFF0000);
    auto px = frame();
    auto both = inkColumns(px, 0, 320, 0, 240);
    // With an edge colour, the ink widens by exactly one column on each side.
    EXPECT_EQ(both.first, body.first - 1);
    EXPECT_EQ(both.second, body.second + 1);
    // At least one pixel must be exactly the edge colour at full alpha, not blended with the body.
    EXPECT_NE(std::find(px.begin(), px.end(), 0xFFFF0000u), px.end()) << "no pure edge pixel";
}

TEST_F(TextTest, BadFontOrTextFailsCleanly) {
    // Neither -1 nor 12345 is a font made by createFont here, so both draws fail.
    EXPECT_EQ(kit::drawString(0, 0, "A", 0xFFFFFF, -1, 0), -1);
    EXPECT_EQ(kit::drawString(0, 0, "A", 0xFFFFFF, 12345, 0), -1);
    int32_t font = kit::createFont(10, 1, kit::FONT_PLAIN);
    EXPECT_EQ(kit::drawString(0, 0, nullptr, 0xFFFFFF, font, 0), -1);
    // A size of 0 is refused.
    EXPECT_EQ(kit::createFont(0, 1, kit::FONT_PLAIN), -1);
}

// ---- Text entry --------------------------------------------------------------

void pushText(const char* utf8) {
    // strncpy copies at most one byte less than the field, so the zeroed event keeps the text
    // terminated.
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
}

struct EntryCase {
    const char* name;
    int maxBytes;
    bool cancelAllowed;
    std::vector<const char*> steps;  // UTF-8 text, or <BS> <RET> <ESC> <SCRIPTED-RET> <TYPED>
    const char* text;                // expected cp932 text
    // checkKeyInput's result, as these cases use it: 0 while editing, 1 once finished with Return,
    // 2 once cancelled with Escape.
    int state;
};

TEST(TextEntryTest, TypingEditingAndFinishing) {
    const EntryCase cases[] = {
        {"limit never splits a character", 5, true, {utf8(u8"あいう"), utf8(u8"A")}, "あいA", 0},
        {"backspace removes one character", 10, true, {utf8(u8"Aあ"), "<BS>"}, "A", 0},
        {"backspace finds boundaries from the start", 10, true, {utf8(u8"メメ"), "<BS>"}, "メ", 0},
        {"backspace on empty text", 4, true, {"<BS>", "<BS>", utf8(u8"B")}, "B", 0},
        {"return finishes and later text is ignored", 8, true, {utf8(u8"AB"), "<RET>", utf8(u8"C")}, "AB", 1},
        {"escape cancels when allowed", 8, true, {utf8(u8"A"), "<ESC>"}, "A", 2},
        {"escape ignored when not allowed", 8, false, {utf8(u8"A"), "<ESC>", utf8(u8"B")}, "AB", 0},
        {"scripted return finishes", 8, false, {utf8(u8"Z"), "<SCRIPTED-RET>"}, "Z", 1},
        {"scripted typing keeps the limit", 4, true, {"<TYPED>", utf8(u8"Aいう"), "<SCRIPTED-RET>"}, "Aい", 1},
    };
    int32_t font = kit::createFont(10, 1, kit::FONT_PLAIN);
    for (const EntryCase& c : cases) {
        int32_t entry = kit::makeKeyInput(c.maxBytes, c.cancelAllowed);
        ASSERT_GE(entry, 0) << c.name;
        ASSERT_EQ(kit::setActiveKeyInput(entry), 0);
        bool typed = false;  // the step after <TYPED> is typed by the harness
        for (const char* step : c.steps) {
            std::string s(step);
            if (s == "<TYPED>") {
                typed = true;
                continue;
            }
            if (typed) {
                // Scripted text is given straight to the kit as UTF-8, with no SDL text event.
                kit::typeScriptedText(step);
                typed = false;
            } else if (s == "<BS>") {
                kittest::pushKey(SDL_SCANCODE_BACKSPACE, true);
            } else if (s == "<RET>") {
                kittest::pushKey(SDL_SCANCODE_RETURN, true);
            } else if (s == "<ESC>") {
                kittest::pushKey(SDL_SCANCODE_ESCAPE, true);
            } else if (s == "<SCRIPTED-RET>") {
                uint8_t keys[256] = {};
                keys[kit::KEY_RETURN] = 1;
                // The scripted Return is held for this step's processMessages call only.
                kit::setScriptedKeys(keys);
            } else {
                pushText(step);
            }
            ASSERT_EQ(kit::processMessages(), 0);
            // Cleared after every step, so a scripted key never carries into the next step or
            // case.
            kit::setScriptedKeys(nullptr);
        }
        // The three keys that steps may have pressed are released, so none stays down into the
        // next case.
        kittest::pushKey(SDL_SCANCODE_BACKSPACE, false);
        kittest::pushKey(SDL_SCANCODE_RETURN, false);
        kittest::pushKey(SDL_SCANCODE_ESCAPE, false);
        kit::processMessages();
        char out[64] = {};
        // 64 bytes is more than any case's limit needs.
        ASSERT_EQ(kit::getKeyInputString(out, entry), 0);
        EXPECT_STREQ(out, c.text) << c.name;
        EXPECT_EQ(kit::checkKeyInput(entry), c.state) << c.name;
        kit::clearScreen();
        EXPECT_EQ(kit::drawKeyInputString(0, 0, entry, font), 0);
        // An empty string leaves nothing to see, so ink is checked only when text is expected.
        if (std::strlen(c.text) > 0) {
            EXPECT_NE(inkColumns(frame(), 0, 320, 0, 20).second, -1) << c.name;
        }
        EXPECT_EQ(kit::deleteKeyInput(entry), 0);
        // Once deleted, the handle reads as -1.
        EXPECT_EQ(kit::checkKeyInput(entry), -1);
    }
    // A maximum of 0 bytes is refused, and a handle that was never made cannot be activated.
    EXPECT_EQ(kit::makeKeyInput(0, true), -1);
    EXPECT_EQ(kit::setActiveKeyInput(9999), -1);
}

}  // namespace

namespace {

// The 10-pixel plain font shows the M+ bitmap glyph found by the character's JIS code.
TEST(BitmapFontTest, FullWidthCharactersUseTheirJisGlyph) {
    // The M+ bitmap font is opened directly as a reference. The test is skipped if it is missing.
    const char* path = "/usr/share/fonts/X11/misc/mplus_j10r.pcf.gz";
    TTF_Font* mplus = TTF_OpenFont(path, 10);
    if (mplus == nullptr) GTEST_SKIP() << "xfonts-mplus is not installed";
    // Each cp932 character is paired with the code whose reference glyph it must match.
    struct Case {
        const char* cp932;
        uint32_t jis;
    } cases[] = {{"あ", 0x2422}, {"漢", 0x3441}, {"\x81\x60", 0x2141}, {"\x81\x5F", 0x2140},
                 {"\x87\x40", 0x2D21}, {"\x88\x9F", 0x3021}, {"\xE0\x40", 0x5F21},
                 {"\xEA\xA4", 0x7426}, {"\x83\x80", 0x2560}, {"\x81\x9E", 0x217E}};
    int32_t font = kit::createFont(10, 1, kit::FONT_PLAIN);
    for (const Case& c : cases) {
        kit::clearScreen();
        kit::drawString(0, 0, c.cp932, 0xFFFFFF, font, 0);
        auto px = kittest::frame();
        // Solid rendering gives an 8-bit palettised surface whose index 0 is the background, so
        // any nonzero byte is ink.
        SDL_Surface* ref = TTF_RenderGlyph32_Solid(mplus, c.jis, SDL_Color{255, 255, 255, 255});
        ASSERT_NE(ref, nullptr);
        int mismatches = 0, inked = 0;
        // Compares the 12x12 block at the origin pixel by pixel. Positions outside the reference
        // glyph count as empty, so stray ink there is also a mismatch.
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                bool want = x < ref->w && y < ref->h &&
                            static_cast<uint8_t*>(ref->pixels)[y * ref->pitch + x] != 0;
                bool got = kittest::rgb(px[static_cast<size_t>(y * 320 + x)]) != 0;
                mismatches += want != got;
                inked += want;
            }
        }
        SDL_FreeSurface(ref);
        // The reference glyph must have ink, or two empty images would match.
        EXPECT_GT(inked, 0);
        EXPECT_EQ(mismatches, 0) << std::hex << "JIS 0x" << c.jis;
    }
    TTF_CloseFont(mplus);
}

}  // namespace
