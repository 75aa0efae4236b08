// SPDX-License-Identifier: GPL-3.0-or-later
// Images, blending, brightness and boxes, checked on the frame's pixels.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/kit_sdl_paged.h"
#include "tests/sdl/sdl_test_support.h"

namespace {

using kittest::frame;
using kittest::makeBmp;
using kittest::rgb;

// Draws into the kit's 320×240 frame, reads it back through frame(), and checks each pixel against
// values the test works out from the same inputs. Before each test the fixture resets blend mode,
// brightness and transparent colour and paints the whole frame kBackground, so any pixel a draw
// leaves alone reads as that colour. After each test it resets the state again and releases every
// image. Images come from makeBmp bitmaps, PNG files or blank images and are cut with deriveImage
// or createDivImageFromMemory. The tests cover handle reuse, shared lifetime, bad input, and tall
// pictures kept in bands under a byte budget.
constexpr uint32_t kBackground = 0x14283C;  // (20, 40, 60)

// Returns the 8-bit channel at the given bit shift: channel(kBackground, 16) is 0x14, which is 20.
int channel(uint32_t c, int shift) {
    return static_cast<int>((c >> shift) & 0xFF);
}

// Clears, then fills every pixel; drawBox's far corner is exclusive, so (0,0)-(320,240) covers the
// frame exactly.
void fillBackground() {
    kit::clearScreen();
    kit::drawBox(0, 0, 320, 240, kBackground, true);
}

// Sets blend mode 0, full brightness and black as the transparent colour, so one case's state
// never reaches the next draw.
void resetDrawState() {
    kit::setBlendMode(0, 0);
    kit::setBrightness(255, 255, 255);
    kit::setTransColor(0, 0, 0);
}

// Compares red, green and blue separately within the tolerance, since blending and dimming round
// with integer division; a failure prints both whole colours in hex.
void expectNear(uint32_t actual, uint32_t expected, int tolerance, const std::string& what) {
    for (int shift : {16, 8, 0}) {
        EXPECT_NEAR(channel(actual, shift), channel(expected, shift), tolerance)
            << what << std::hex << ": got 0x" << actual << ", want 0x" << expected;
    }
}

class DrawTest : public ::testing::Test {
   protected:
    void SetUp() override {
        resetDrawState();
        fillBackground();
    }
    void TearDown() override {
        resetDrawState();
        kit::releaseAllImages();
    }
};

struct BlendCase {
    const char* name;
    bool transparent;
    int blendMode;
    int param;
    int bright;
};

// Draws a 3×1 image whose middle pixel is the key under each case and rebuilds each expected pixel
// as background + (dimmed source − background) × alpha / 255.
TEST_F(DrawTest, PixelsFollowTransparencyBlendAndBrightness) {
    const uint32_t key = 0xFF00FF;
    const std::vector<uint32_t> src = {0xC81E00, key, 0x0A9628};
    const BlendCase cases[] = {
        {"opaque", false, 0, 0, 255},       {"transparent", true, 0, 0, 255},
        {"alpha 128", true, 1, 128, 255},   {"brightness 128", true, 0, 0, 128},
        {"opaque dimmed", false, 0, 0, 90}, {"alpha and brightness", true, 1, 200, 100},
    };
    // Set once, before loading; resetDrawState sets black after every case, yet later cases still
    // expect the magenta pixel hidden, so the colour in force at creation decides which pixels are
    // keyed.
    kit::setTransColor(255, 0, 255);
    auto bmp = makeBmp(3, 1, src);
    int32_t img = kit::createImageFromMemory(bmp.data(), bmp.size());
    ASSERT_GE(img, 0);
    for (const BlendCase& c : cases) {
        fillBackground();
        kit::setBlendMode(c.blendMode, c.param);
        kit::setBrightness(c.bright, c.bright, c.bright);
        ASSERT_EQ(kit::drawImage(100, 50, img, c.transparent), 0) << c.name;
        // Reset before reading back: the pixels already drawn stay, and the next case starts from
        // the default state.
        resetDrawState();
        auto px = frame();
        for (int i = 0; i < 3; ++i) {
            const uint32_t s = src[static_cast<size_t>(i)];
            const bool keyed = s == key;
            // Blend mode 1 uses param as alpha, with keyed pixels always hidden; otherwise a pixel
            // is opaque unless it is keyed and drawn with transparency, so the opaque cases draw
            // magenta as is.
            int alpha =
                c.blendMode == 1 ? (keyed ? 0 : c.param) : (c.transparent && keyed ? 0 : 255);
            uint32_t want = 0;
            for (int shift : {16, 8, 0}) {
                // Brightness scales the source before blending: red 200 at brightness 90 gives 200
                // × 90 / 255 = 70.
                int m = channel(s, shift) * c.bright / 255;
                int b = channel(kBackground, shift);
                // For alpha 128, the first pixel's red is 20 + (200 − 20) × 128 / 255 = 20 + 90 =
                // 110.
                want |= static_cast<uint32_t>(b + (m - b) * alpha / 255) << shift;
            }
            // Partial alpha is allowed a tolerance of 2 for rounding; fully shown or fully hidden
            // pixels are allowed only 1.
            expectNear(rgb(px[50 * 320 + 100 + i]), want, alpha == 255 || alpha == 0 ? 1 : 2,
                       std::string(c.name) + " pixel " + std::to_string(i));
        }
        // x = 103 is just right of the three drawn pixels.
        EXPECT_EQ(rgb(px[50 * 320 + 103]), kBackground) << c.name << ": drew past the image";
    }
}

// Deletes one derived handle and expects every later derive to return that same handle, 500 times,
// so a freed handle number is reused instead of new ones being issued.
TEST_F(DrawTest, DeriveAndDeleteReuseTheSameHandle) {
    const std::vector<uint32_t> src = {0x110000, 0x220000, 0x330000, 0x440000};
    auto bmp = makeBmp(2, 2, src);
    int32_t owner = kit::createImageFromMemory(bmp.data(), bmp.size());
    ASSERT_GE(owner, 0);
    int32_t first = kit::deriveImage(owner, 1, 1, 1, 1);
    ASSERT_GE(first, 0);
    ASSERT_EQ(kit::deleteImage(first), 0);
    for (int i = 0; i < 500; ++i) {
        // Cuts column i % 2 as a 1×2 image and draws it at x = i % 2, so after the loop both
        // columns of the owner sit at the frame's top-left in their own places.
        int32_t d = kit::deriveImage(owner, i % 2, 0, 1, 2);
        ASSERT_EQ(d, first) << "iteration " << i;
        ASSERT_EQ(kit::drawImage(i % 2, 0, d, false), 0);
        ASSERT_EQ(kit::deleteImage(d), 0);
    }
    auto px = frame();
    // makeBmp's pixel list is row-major from the top, so entries 2 and 3 land on frame row 1, at
    // indices 320 and 321.
    EXPECT_EQ(rgb(px[0]), 0x110000u);
    EXPECT_EQ(rgb(px[1]), 0x220000u);
    EXPECT_EQ(rgb(px[320]), 0x330000u);
    EXPECT_EQ(rgb(px[321]), 0x440000u);
}

// Derived images keep using their source's texture: deleting an intermediate derive, or the owner
// itself, must leave every other handle drawable.
TEST_F(DrawTest, SharedTextureLivesWhileAnyHandleUsesIt) {
    auto bmp = makeBmp(2, 2, {0x110000, 0x220000, 0x330000, 0x440000});
    int32_t owner = kit::createImageFromMemory(bmp.data(), bmp.size());
    int32_t right = kit::deriveImage(owner, 1, 0, 1, 2);
    int32_t corner = kit::deriveImage(right, 0, 1, 1, 1);  // relative to its source
    // corner is (0,1) of the right column, which is owner pixel (1,1), 0x440000.
    ASSERT_GE(corner, 0);
    ASSERT_EQ(kit::deleteImage(right), 0);
    ASSERT_EQ(kit::drawImage(0, 0, owner, false), 0) << "deleting a derived image freed the owner";
    ASSERT_EQ(kit::deleteImage(owner), 0);
    // After deletion, the owner handle is refused both for drawing and for a second delete.
    EXPECT_EQ(kit::drawImage(0, 0, owner, false), -1);
    EXPECT_EQ(kit::deleteImage(owner), -1);
    ASSERT_EQ(kit::drawImage(10, 10, corner, false), 0);
    EXPECT_EQ(rgb(frame()[10 * 320 + 10]), 0x440000u);
    EXPECT_EQ(kit::deleteImage(corner), 0);
}

// Each case breaks one rule: zero width, negative height, x + w past the width (3 + 2 > 4), y + h
// past the height, negative x, handle −1, handle 0, and a handle never issued.
TEST_F(DrawTest, DeriveRejectsBadRectangles) {
    auto bmp = makeBmp(4, 4, std::vector<uint32_t>(16, 0x808080));
    int32_t owner = kit::createImageFromMemory(bmp.data(), bmp.size());
    ASSERT_GE(owner, 0);
    struct Case {
        int32_t source;
        int x, y, w, h;
    } cases[] = {{owner, 0, 0, 0, 1}, {owner, 0, 0, 1, -1},     {owner, 3, 0, 2, 1},
                 {owner, 0, 3, 1, 2}, {owner, -1, 0, 1, 1},     {-1, 0, 0, 1, 1},
                 {0, 0, 0, 1, 1},     {owner + 100, 0, 0, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(kit::deriveImage(c.source, c.x, c.y, c.w, c.h), -1)
            << c.source << " " << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
    // The whole 4×4 image is accepted, so a rectangle may reach the far edge exactly.
    EXPECT_GE(kit::deriveImage(owner, 0, 0, 4, 4), 0);
}

// drawBox takes two corners, the second exclusive: the filled box covers x 10–309 and y 224–227,
// and the outline covers 20–29 on each side with its inside left untouched.
TEST_F(DrawTest, BoxCornersAreExclusive) {
    const uint32_t white = 0xFFFFFF;
    ASSERT_EQ(kit::drawBox(10, 224, 310, 228, white, true), 0);
    ASSERT_EQ(kit::drawBox(20, 20, 30, 30, white, false), 0);
    auto px = frame();
    auto at = [&](int x, int y) { return rgb(px[static_cast<size_t>(y * 320 + x)]); };
    struct Probe {
        int x, y;
        bool ink;
    } probes[] = {{10, 224, true}, {309, 227, true}, {310, 224, false}, {10, 228, false},
                  {9, 224, false}, {10, 223, false}, {20, 20, true},    {29, 29, true},
                  {29, 20, true},  {25, 25, false},  {30, 30, false},   {30, 25, false}};
    // Each probe says whether the pixel must be exactly white; probes sit on corners, one pixel
    // past each edge, and at the outline's centre (25, 25).
    for (const Probe& p : probes) {
        EXPECT_EQ(at(p.x, p.y) == white, p.ink) << p.x << "," << p.y;
    }
}

// Brightness and blend mode apply to boxes as to images: a box at brightness 128, then a white box
// at alpha 128 beside it.
TEST_F(DrawTest, BoxUsesBrightnessAndBlend) {
    kit::setBrightness(128, 128, 128);
    kit::drawBox(0, 0, 4, 4, 0xC86432, true);
    kit::setBrightness(255, 255, 255);
    kit::setBlendMode(1, 128);
    kit::drawBox(4, 0, 8, 4, 0xFFFFFF, true);
    auto px = frame();
    // 200, 100 and 50 at brightness 128 give 100, 50 and 25, which is 0x643219.
    expectNear(rgb(px[0]), (200 * 128 / 255) << 16 | (100 * 128 / 255) << 8 | (50 * 128 / 255), 1,
               "dimmed box");
    uint32_t half = 0;
    for (int shift : {16, 8, 0}) {
        int b = channel(kBackground, shift);
        // For red: 20 + (255 − 20) × 128 / 255 = 20 + 117 = 137.
        half |= static_cast<uint32_t>(b + (255 - b) * 128 / 255) << shift;
    }
    expectNear(rgb(px[4]), half, 2, "half-transparent box");
}

// Cuts a 4×2 bitmap into four 2×1 cells, two per row; after the size, the arguments are cell
// count, columns, rows, cell width and cell height. Cells are numbered along each row first, so
// cell i holds red i + 1.
TEST_F(DrawTest, DivImageCutsCellsRowMajor) {
    const std::vector<uint32_t> src = {0x010000, 0x010000, 0x020000, 0x020000,
                                       0x030000, 0x030000, 0x040000, 0x040000};
    auto bmp = makeBmp(4, 2, src);
    int32_t cells[4] = {-1, -1, -1, -1};
    ASSERT_EQ(kit::createDivImageFromMemory(bmp.data(), bmp.size(), 4, 2, 2, 2, 1, cells), 0);
    for (int i = 0; i < 4; ++i) {
        int w = 0, h = 0;
        ASSERT_EQ(kit::imageSize(cells[i], &w, &h), 0);
        // w × 10 + h checks width 2 and height 1 at once.
        EXPECT_EQ(w * 10 + h, 21);
        kit::drawImage(i * 2, 0, cells[i], false);
    }
    auto px = frame();
    // Cell i, drawn at x = 2i, must show its own colour (i + 1) << 16.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rgb(px[static_cast<size_t>(i * 2)]), (i + 1u) << 16);
}

// Every layout here is refused: 5 cells need more than 2 × 2 slots, two 3-wide columns need 6 of
// the 4 pixels, and a count or width of zero is refused.
TEST_F(DrawTest, BadImageInputFailsCleanly) {
    auto bmp = makeBmp(4, 2, std::vector<uint32_t>(8, 0));
    int32_t out[8];
    struct Case {
        const char* name;
        int count, columns, rows, w, h;
    } layouts[] = {{"too many cells", 5, 2, 2, 2, 1},
                   {"cells past the edge", 2, 2, 1, 3, 1},
                   {"no cells", 0, 1, 1, 1, 1},
                   {"zero size", 1, 1, 1, 0, 1}};
    for (const Case& c : layouts) {
        EXPECT_EQ(kit::createDivImageFromMemory(bmp.data(), bmp.size(), c.count, c.columns, c.rows,
                                                c.w, c.h, out),
                  -1)
            << c.name;
    }
    // A null output array is refused even for a valid layout.
    EXPECT_EQ(kit::createDivImageFromMemory(bmp.data(), bmp.size(), 1, 1, 1, 1, 1, nullptr), -1);
    // A 'BM' signature with too few bytes behind it, then the first 40 bytes of a real bitmap,
    // which is shorter than its 54 bytes of headers.
    const std::vector<uint8_t> garbage = {'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<uint8_t> truncated(bmp.begin(), bmp.begin() + 40);
    EXPECT_EQ(kit::createImageFromMemory(garbage.data(), garbage.size()), -1);
    EXPECT_EQ(kit::createImageFromMemory(truncated.data(), truncated.size()), -1);
    EXPECT_EQ(kit::createImageFromMemory(nullptr, 0), -1);
    EXPECT_EQ(kit::loadImage("/nonexistent/picture.png"), -1);
    EXPECT_EQ(kit::loadImage(nullptr), -1);
    // A zero width is refused for a blank image.
    EXPECT_EQ(kit::makeImage(0, 4), -1);
    EXPECT_EQ(kit::imageSize(-1, nullptr, nullptr), -1);
}

// 24-bit bitmaps (the sheets' format) are read row by row into their texture; the
// pixels must be the ones SDL's own reader gives, for padded rows and either row order.
TEST_F(DrawTest, BitmapsDecodeLikeSdlsReader) {
    // Widths 1, 3, 4 and 5 give 3, 9, 12 and 15 bytes per row, so every width but 4 needs padding
    // to a multiple of four.
    for (int w : {1, 3, 4, 5}) {
        for (bool topDown : {false, true}) {
            const int h = 3;
            std::vector<uint32_t> src;
            for (int i = 0; i < w * h; ++i) src.push_back(0x010203u * static_cast<uint32_t>(i + 7));
            // Pixel 1 of each picture becomes the transparent colour, so every run has a keyed
            // pixel to check.
            src[1 % src.size()] = 0xFE01FE;  // the transparent colour below
            auto bmp = makeBmp(w, h, src);
            if (topDown) {  // the same picture stored top row first, with a negative height
                // Stored row length, rounded up to four bytes: width 5 gives (15 + 3) & ~3 = 16.
                const size_t row = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
                // Keeps the 54 bytes of file and info header, then appends the rows starting from
                // the last one stored, which reverses their order.
                std::vector<uint8_t> flipped(bmp.begin(), bmp.begin() + 54);
                for (int y = h - 1; y >= 0; --y)
                    flipped.insert(flipped.end(), bmp.begin() + 54 + static_cast<long>(row) * y,
                                   bmp.begin() + 54 + static_cast<long>(row) * (y + 1));
                const int32_t negative = -h;
                // Offset 22 is the info header's height field; a negative height marks rows stored
                // top row first.
                std::memcpy(&flipped[22], &negative, 4);
                bmp = flipped;
            }
            SCOPED_TRACE(std::to_string(w) + (topDown ? " top-down" : " bottom-up"));
            SDL_Surface* reference =
                SDL_LoadBMP_RW(SDL_RWFromConstMem(bmp.data(), static_cast<int>(bmp.size())), 1);
            ASSERT_NE(reference, nullptr);
            kit::setTransColor(254, 1, 254);
            int32_t img = kit::createImageFromMemory(bmp.data(), bmp.size());
            ASSERT_GE(img, 0);
            fillBackground();
            kit::drawImage(0, 0, img, true);
            auto px = frame();
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    Uint8 r, g, b;
                    // Reads the pixel's three bytes on the basis that the reference surface has 24
                    // bits per pixel; SDL_GetRGB then splits them into channels through the
                    // surface's format.
                    const auto* p = static_cast<const uint8_t*>(reference->pixels) +
                                    y * reference->pitch + x * 3;
                    uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
                    SDL_GetRGB(v, reference->format, &r, &g, &b);
                    uint32_t want = (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
                    // Keyed pixels show the background, because the image is drawn with
                    // transparency.
                    if (want == 0xFE01FE) want = kBackground;
                    EXPECT_EQ(rgb(px[static_cast<size_t>(y * 320 + x)]), want) << x << "," << y;
                }
            }
            SDL_FreeSurface(reference);
            // Frees this run's image before the next width and row order.
            kit::releaseAllImages();
        }
    }
    // Pixel rows cut short: refused, not read past the end.
    auto bmp = makeBmp(5, 4, std::vector<uint32_t>(20, 0x123456));
    // Drops the last 3 bytes, leaving the final 16-byte row short.
    bmp.resize(bmp.size() - 3);
    EXPECT_EQ(kit::createImageFromMemory(bmp.data(), bmp.size()), -1);
}

// Writes a 3×2 PNG with SDL_image and loads it both by path and from its bytes; both images must
// draw 0x336699. The file is removed at the end.
TEST_F(DrawTest, PngFromFileAndMemory) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0x336699);
    std::string path = kittest::dataDir() + "/tiny.png";
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    int32_t fromFile = kit::loadImage(path.c_str());
    int32_t fromMemory = kit::createImageFromMemory(bytes.data(), bytes.size());
    int w = 0, h = 0;
    ASSERT_EQ(kit::imageSize(fromFile, &w, &h), 0);
    // 3 × 10 + 2 = 32.
    EXPECT_EQ(w * 10 + h, 32);
    // Drawn with transparency while the key is black, so no pixel is hidden.
    kit::drawImage(0, 0, fromFile, true);
    kit::drawImage(5, 0, fromMemory, true);
    auto px = frame();
    // Pixel (1, 1) of the file image, and pixel (0, 0) of the memory image drawn at x = 5.
    EXPECT_EQ(rgb(px[321]), 0x336699u);
    EXPECT_EQ(rgb(px[5]), 0x336699u);
    std::remove(path.c_str());
}

// A 320×6000 sheet in which only row 5995 is marked; the 10-row strip cut from row 5990 must show
// that row at frame row 5 and plain grey one row above it.
TEST_F(DrawTest, TallSheetDrawsItsBottomRows) {
    const int w = 320, h = 6000;
    std::vector<uint32_t> src(static_cast<size_t>(w * h), 0x202020);
    for (int x = 0; x < w; ++x) src[static_cast<size_t>(5995 * w + x)] = 0x00FF80;
    auto bmp = makeBmp(w, h, src);
    int32_t sheet = kit::createImageFromMemory(bmp.data(), bmp.size());
    ASSERT_GE(sheet, 0);
    int32_t strip = kit::deriveImage(sheet, 0, 5990, 320, 10);
    ASSERT_EQ(kit::drawImage(0, 0, strip, false), 0);
    auto px = frame();
    EXPECT_EQ(rgb(px[5 * 320 + 300]), 0x00FF80u);
    EXPECT_EQ(rgb(px[4 * 320 + 300]), 0x202020u);
}

TEST_F(DrawTest, BlankImageIsTransparent) {
    int32_t blank = kit::makeImage(8, 8);
    ASSERT_GE(blank, 0);
    kit::drawImage(0, 0, blank, true);
    EXPECT_EQ(rgb(frame()[3 * 320 + 3]), kBackground);
}

// A picture as tall as the game's sheets is kept in bands of rows made on demand: a
// draw across band edges shows the same pixels as the picture whole, through the
// transparent colour, and bands given back over the budget are made again the same.
TEST_F(DrawTest, TallPictureDrawsTheSamePixelsAcrossItsBands) {
    constexpr int kW = 320, kH = 2100;  // 2.7 MB as one texture: kept in bands
    constexpr uint32_t kKey = 0xFF00FF;
    // Runs of colour with keyed gaps, and a band of noise that runs do not shorten.
    auto pixelAt = [](int x, int y) -> uint32_t {
        // Rows 1000–1127 form the noise band; the shift leaves a 24-bit value.
        if (y >= 1000 && y < 1128)
            return (static_cast<uint32_t>(x * 7919 + y * 104729) * 2654435761u) >> 8;
        // The key falls on every fifth 16×8 tile, counted diagonally.
        if ((x / 16 + y / 8) % 5 == 0) return kKey;
        // Otherwise red follows the row, green follows the column in steps of 10, and blue takes
        // the row's low 7 bits.
        return static_cast<uint32_t>(((y * 3) & 0xFF) << 16 | ((x / 10) & 0xFF) << 8 | (y & 0x7F));
    };
    std::vector<uint32_t> src(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) src[static_cast<size_t>(y) * kW + x] = pixelAt(x, y);
    kit::setTransColor(255, 0, 255);
    auto bmp = makeBmp(kW, kH, src);
    struct Cut {
        int x, y, w, h;
    };
    // Inside one band, across one edge, across two edges, the noise band, the last rows.
    const Cut cuts[] = {{8, 10, 64, 40},
                        {40, 100, 80, 60},
                        {0, 200, 48, 240},
                        {100, 990, 120, 150},
                        {200, 2060, 120, 40}};
    // The second budget, 200000 bytes, is far below the whole picture, so bands must be given back
    // and made again.
    for (size_t budget : {kit::sdl::PagedPicture::kBudgetBytes, size_t{200000}}) {
        kit::sdl::PagedPicture::setBudget(budget);
        int32_t sheet = kit::createImageFromMemory(bmp.data(), bmp.size());
        ASSERT_GE(sheet, 1);
        // A second round draws from bands that were either kept or made again after being given
        // back.
        for (int round = 0; round < 2; ++round) {
            for (const Cut& c : cuts) {
                fillBackground();
                int32_t part = kit::deriveImage(sheet, c.x, c.y, c.w, c.h);
                ASSERT_GE(part, 1);
                // Each cut is drawn at (5, 0) with transparency; the part is deleted before
                // reading back, and the pixels it drew stay.
                ASSERT_EQ(kit::drawImage(5, 0, part, true), 0);
                kit::deleteImage(part);
                auto px = frame();
                int wrong = 0;
                // Only rows that fit the 240-row frame are checked; every cut here is at most 240
                // rows tall.
                for (int y = 0; y < std::min(c.h, 240); ++y)
                    for (int x = 0; x < c.w; ++x) {
                        // The mask keeps the colour to 24 bits before comparing it with the key.
                        const uint32_t s = pixelAt(c.x + x, c.y + y) & 0xFFFFFFu;
                        const uint32_t want = s == kKey ? kBackground : s;
                        wrong += rgb(px[static_cast<size_t>(y) * 320 + 5 + x]) != want;
                    }
                EXPECT_EQ(wrong, 0) << "cut at row " << c.y << ", budget " << budget;
                // Row 0, one pixel right of the cut.
                EXPECT_EQ(rgb(px[5 + c.w]), kBackground) << "drew past the cut";
            }
            // After each round, the bytes held in bands stay within the budget.
            EXPECT_LE(kit::sdl::PagedPicture::heldBytes(), budget);
        }
        kit::deleteImage(sheet);
        // Deleting the sheet must give back every band.
        EXPECT_EQ(kit::sdl::PagedPicture::heldBytes(), 0u) << "bands outlived their picture";
    }
    // Restores the default budget for the tests that follow.
    kit::sdl::PagedPicture::setBudget(kit::sdl::PagedPicture::kBudgetBytes);
}

}  // namespace
