// The picture half of the asset generator: every sheet decodes to a picture of the
// size the screens expect, the rectangles the screens cut hold pictures, random-floor
// tile sets cover every tile their shaping can write, and the output is reproducible.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/enc.h"
#include "battle/effect_table.h"
#include "tests/assetgen/generated_tree.h"
#include "tools/assetgen/art_layout.h"
#include "tools/assetgen/art_vuve.h"
#include "tools/assetgen/assetgen.h"

namespace {

namespace fs = std::filesystem;

// Key colours are compared with pixels packed as 0xRRGGBB by parseBmp. countOpaque counts a pixel
// only when it differs from the key it is given, and the moji sheet is checked against its own
// key.
constexpr uint32_t kKey = 0xFE01FE;
constexpr uint32_t kKeyMoji = 0xFF00FF;

// Reads the whole file as bytes; a missing file gives an empty vector, which parseBmp rejects by
// leaving the width at 0.
std::vector<uint8_t> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Pixels are stored row-major, so at(x, y) reads px[y * w + x]; callers must keep x below w and y
// below h.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// Reads n bytes from off as a little-endian number: the bytes 0x40 0x01 give 0x140, that is 320.
uint32_t le(const std::vector<uint8_t>& b, size_t off, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint32_t>(b[off + static_cast<size_t>(i)]) << (8 * i);
    return v;
}

// Reads an uncompressed 24-bit bottom-up BMP; w stays 0 when it is not one.
Picture parseBmp(const std::vector<uint8_t>& b) {
    Picture p;
    // The header checks are: at least the 54 header bytes, the 'BM' signature, 24 bits per pixel
    // at offset 28 and compression 0 at offset 30.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || le(b, 28, 2) != 24 || le(b, 30, 4) != 0) return p;
    const int w = static_cast<int>(le(b, 18, 4)), h = static_cast<int>(le(b, 22, 4));
    // Each row is padded to a multiple of 4 bytes. A 5-pixel row takes 15 bytes and is rounded up
    // to 16; a 320-pixel row takes 960 bytes and needs no padding.
    const size_t off = le(b, 10, 4), row = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
    // Rejecting a pixel area that runs past the buffer keeps every read in the loop below inside
    // b.
    if (w <= 0 || h <= 0 || off + row * static_cast<size_t>(h) > b.size()) return p;
    p.w = w;
    p.h = h;
    p.px.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are stored bottom-up, so picture row y comes from stored row h - 1 - y; in a
            // picture 240 high, y 0 reads stored row 239.
            const size_t i = off + row * static_cast<size_t>(h - 1 - y) + static_cast<size_t>(x) * 3;
            // Each stored pixel is blue, green, red; it is repacked as 0xRRGGBB so it can be
            // compared with the keys.
            p.px[static_cast<size_t>(y) * w + x] = (uint32_t{b[i + 2]} << 16) | (uint32_t{b[i + 1]} << 8) | b[i];
        }
    return p;
}

Picture decodeSheet(const fs::path& p) {
    const std::vector<uint8_t> enc = readAll(p);
    // The first call has no output buffer, and its result is used as the decoded size. The second
    // call fills a buffer of that size and must return the same count.
    const int32_t size = decodeEnc(enc.data(), enc.size(), nullptr, 0);
    if (size <= 0) return {};
    std::vector<uint8_t> bmp(static_cast<size_t>(size));
    if (decodeEnc(enc.data(), enc.size(), bmp.data(), bmp.size()) != size) return {};
    return parseBmp(bmp);
}

// How alike two 320 x 240 pictures are: the share of their pixels that agree, and the
// overlap of their outlines (pixels that differ from the right or lower neighbour), which
// a recolour keeps whole.
struct Likeness {
    double samePixels, sameOutline;
};
// Compares 319 x 239 pixels rather than 320 x 240, because each pixel's outline test reads its
// right and lower neighbours. ya and yb are the top rows of the two pictures on their sheets.
Likeness likeness(const Picture& a, int ya, const Picture& b, int yb) {
    int same = 0, both = 0, either = 0;
    for (int y = 0; y < 239; ++y)
        for (int x = 0; x < 319; ++x) {
            const uint32_t pa = a.at(x, ya + y), pb = b.at(x, yb + y);
            same += pa == pb;
            const bool ea = pa != a.at(x + 1, ya + y) || pa != a.at(x, ya + y + 1);
            const bool eb = pb != b.at(x + 1, yb + y) || pb != b.at(x, yb + y + 1);
            both += ea && eb;
            either += ea || eb;
        }
    // sameOutline is the count of outline pixels found in both pictures divided by the count found
    // in either. Two pictures without any outline count as 1.0, fully alike.
    return {same / (319.0 * 239.0), either > 0 ? static_cast<double>(both) / either : 1.0};
}

// Counts the pixels in the half-open box from x0 to x1 and y0 to y1 that differ from key.
int countOpaque(const Picture& p, int x0, int y0, int x1, int y1, uint32_t key) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += p.at(x, y) != key;
    return n;
}

// Every test of the suite shares one generated art tree; ok_ records whether generation succeeded,
// and each test asserts it first.
class ArtSheets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The fixture owns this heap object until TearDownTestSuite closes the tree and deletes
        // it.
        tree_ = new GeneratedTree(openGeneratedTree("vesk_art_", generateArt));
        // dir_ points into tree_, so it is valid only while tree_ lives.
        dir_ = &tree_->dir;
        ok_ = tree_->ok;
    }
    static void TearDownTestSuite() {
        closeGeneratedTree(*tree_);
        delete tree_;
        dir_ = nullptr;
    }
    // Sheets are read from material/picture/enc/<name>.enc under the generated tree.
    static fs::path enc(const std::string& name) { return *dir_ / "material/picture/enc" / (name + ".enc"); }
    static Picture sheet(const std::string& name) { return decodeSheet(enc(name)); }

    static GeneratedTree* tree_;
    static fs::path* dir_;
    static bool ok_;
};

GeneratedTree* ArtSheets::tree_ = nullptr;
fs::path* ArtSheets::dir_ = nullptr;
bool ArtSheets::ok_ = false;

TEST_F(ArtSheets, EverySheetDecodesAtItsSize) {
    ASSERT_TRUE(ok_);
    struct Case {
        const char* name;
        int minW, minH;
        bool exact;
    };
    // Only new_map_ex must match its size exactly. tileSolid assumes 20 tiles in each 320-pixel
    // row, and the walkable list's bound of 7500 is 20 tiles times 6000 / 16 = 375 rows.
    const Case cases[] = {
        {"chr64", 576, 3168, false},     {"minichr", 144, 560, false},   {"batlhaikei", 320, 2640, false},
        {"moji", 320, 672, false},       {"at", 320, 960, false},        {"zengamenhaikeiExQRM", 320, 11520, false},
        {"flmap", 320, 960, false},      {"new_map_ex", 320, 6000, true}, {"window", 320, 7440, false},
        {"wanaanime", 320, 480, false},  {"kao", 320, 5952, false},      {"effect", 320, 240, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture p = sheet(c.name);
        ASSERT_GT(p.w, 0) << "does not decode to a 24-bit BMP";
        if (c.exact) {
            EXPECT_EQ(p.w, c.minW);
            EXPECT_EQ(p.h, c.minH);
        } else {
            EXPECT_GE(p.w, c.minW);
            EXPECT_GE(p.h, c.minH);
        }
    }
    // The face picture is a plain BMP rather than an .enc sheet, so it is parsed directly.
    const Picture face = parseBmp(readAll(*dir_ / "material/picture/bmp/Character80FaceEdit.bmp"));
    EXPECT_EQ(face.w, 64);
    EXPECT_EQ(face.h, 64);
    // More than a third of it must be opaque, that is over 1365 of its 4096 pixels.
    EXPECT_GT(countOpaque(face, 0, 0, 64, 64, kKey), 64 * 64 / 3);
}

TEST_F(ArtSheets, ScreenRectanglesHoldPictures) {
    ASSERT_TRUE(ok_);
    struct Rect {
        const char* sheet;
        int x0, y0, x1, y1;
    };
    const Rect rects[] = {
        // title and floor clear
        {"moji", 0, 352, 80, 368}, {"moji", 80, 352, 160, 368}, {"moji", 160, 352, 240, 368},
        {"moji", 0, 368, 48, 384}, {"moji", 0, 384, 48, 400}, {"moji", 0, 400, 48, 416},
        {"moji", 48, 368, 96, 384}, {"moji", 48, 384, 96, 400}, {"moji", 48, 400, 96, 416},
        {"moji", 0, 448, 108, 462}, {"moji", 0, 480, 320, 544}, {"moji", 0, 608, 320, 672},
        {"zengamenhaikeiExQRM", 0, 11280, 320, 11520}, {"zengamenhaikeiExQRM", 0, 0, 320, 240},
        {"zengamenhaikeiExQRM", 0, 240, 320, 480}, {"zengamenhaikeiExQRM", 0, 1680, 320, 1920},
        {"zengamenhaikeiExQRM", 0, 4560, 320, 4800}, {"zengamenhaikeiExQRM", 0, 8160, 320, 8880},
        // window sheet
        {"window", 0, 80, 56, 88}, {"window", 312, 0, 320, 64}, {"window", 0, 152, 18, 157},
        {"window", 0, 272, 320, 291}, {"window", 0, 291, 320, 310}, {"window", 0, 451, 96, 466},
        {"window", 0, 536, 198, 602}, {"window", 0, 704, 52, 707}, {"window", 1, 708, 53, 709},
        {"window", 0, 720, 61, 723}, {"window", 1, 723, 61, 724}, {"window", 1, 727, 60, 728},
        {"window", 0, 912, 320, 976}, {"window", 0, 976, 320, 1040}, {"window", 0, 1040, 320, 1094},
        {"window", 0, 1094, 320, 1148}, {"window", 0, 1152, 128, 1286}, {"window", 0, 1286, 128, 1420},
        {"window", 144, 1152, 304, 1312}, {"window", 144, 1312, 304, 1472}, {"window", 0, 1420, 96, 1484},
        {"window", 0, 1484, 96, 1548}, {"window", 0, 6480, 320, 7440},
        {"window", 0, layout::WIN_COMMAND_ICONS_Y, 144, layout::WIN_COMMAND_ICONS_Y + 16},
        // destinations
        {"flmap", 0, 0, 320, 240}, {"flmap", 0, 240, 320, 480}, {"flmap", 0, 720, 320, 960},
        // leader and chests on the small-character sheet
        {"minichr", 0, 544, 144, 560}, {"minichr", 96, 16 * layout::MINI_ROW_CHESTS, 128, 16 * layout::MINI_ROW_CHESTS + 16},
    };
    std::string last;
    Picture p;
    for (const Rect& r : rects) {
        // The sheet is decoded again only when the name changes, so each run of rectangles on one
        // sheet decodes it once; the assignment inside the call updates last before the load.
        if (last != r.sheet) p = sheet(last = r.sheet);
        ASSERT_GT(p.w, 0);
        // The moji sheet is tested against its own key colour; every other sheet is tested against
        // kKey.
        const uint32_t key = last == "moji" ? kKeyMoji : kKey;
        SCOPED_TRACE(last + " (" + std::to_string(r.x0) + "," + std::to_string(r.y0) + ")");
        if (last == "moji") {  // lettering is centred: something somewhere
            EXPECT_GT(countOpaque(p, r.x0, r.y0, r.x1, r.y1, key), 0);
            // Every other rectangle is checked in 16-pixel strips clamped at x1. A rectangle 56
            // pixels wide is checked at x 0, 16, 32 and 48, and the last strip is only 8 pixels
            // wide.
            continue;
        }
        // panels and pictures: every 16-px column strip holds something
        for (int x = r.x0; x < r.x1; x += 16) EXPECT_GT(countOpaque(p, x, r.y0, std::min(r.x1, x + 16), r.y1, key), 0);
    }
}

TEST_F(ArtSheets, OverlaysLeaveTheirBackgroundVisible) {
    ASSERT_TRUE(ok_);
    const Picture moji = sheet("moji");
    ASSERT_GT(moji.w, 0);
    // The logo must cover more than 1024 (a twentieth) and fewer than 10240 (half) of the 20480
    // pixels in its 320 x 64 band.
    const int logo = countOpaque(moji, 0, 480, 320, 544, kKeyMoji);
    EXPECT_GT(logo, 320 * 64 / 20);
    EXPECT_LT(logo, 320 * 64 / 2) << "the logo must leave the title background visible";
    // No moji pixel may equal kKey, so all 320 x 672 pixels count as opaque against it.
    EXPECT_EQ(countOpaque(moji, 0, 0, 320, 672, kKey), 320 * 672) << "lettering uses (255, 0, 255)";

    const Picture win = sheet("window");
    ASSERT_GT(win.w, 0);
    struct Frame {
        int x, y, w, h;
    };
    // Each frame is given as x, y, width and height on the window sheet.
    for (const Frame f : {Frame{0, 976, 320, 64}, Frame{0, 1094, 320, 54}, Frame{0, 1286, 128, 134},
                          Frame{144, 1312, 160, 160}, Frame{0, 1484, 96, 64}, Frame{66, 536, 66, 66}}) {
        SCOPED_TRACE(std::to_string(f.y));
        // An 8-pixel inset inside each frame must be entirely key colour, so whatever lies behind
        // the frame shows through.
        EXPECT_EQ(countOpaque(win, f.x + 8, f.y + 8, f.x + f.w - 8, f.y + f.h - 8, kKey), 0) << "frame interior";
        // Row y + 1, from x + 1 to x + w - 1, must be solid: w - 2 pixels, which is 318 for a
        // frame 320 wide.
        EXPECT_EQ(countOpaque(win, f.x + 1, f.y + 1, f.x + f.w - 1, f.y + 2, kKey), f.w - 2) << "frame top edge";
    }
    // the fog has gaps so the world map shows through
    const Picture fl = sheet("flmap");
    // The fog must cover more than a fifth (15360) and less than nine tenths (69120) of the 76800
    // pixels.
    const int fog = countOpaque(fl, 0, 0, 320, 240, kKey);
    EXPECT_GT(fog, 320 * 240 / 5);
    EXPECT_LT(fog, 320 * 240 * 9 / 10);
}

TEST_F(ArtSheets, FacesFillEveryExpressionOfEveryNamedRow) {
    ASSERT_TRUE(ok_);
    const Picture kao = sheet("kao");
    ASSERT_GT(kao.w, 0);
    std::vector<int> rows;
    // The face rows run from FACE_ROW_FORE to FACE_ROW_HIGHWAYMAN inclusive, followed by four
    // creation rows starting at FACE_ROW_CREATION_FIRST.
    for (int r = layout::FACE_ROW_FORE; r <= layout::FACE_ROW_HIGHWAYMAN; ++r) rows.push_back(r);
    for (int k = 0; k < 4; ++k) rows.push_back(layout::FACE_ROW_CREATION_FIRST + k);
    for (int r : rows) {
        SCOPED_TRACE(r);
        std::vector<std::vector<uint32_t>> cells;
        for (int e = 0; e < 5; ++e) {
            // Each row holds five 64 x 64 expressions side by side, and each must be more than a
            // third opaque.
            EXPECT_GT(countOpaque(kao, 64 * e, 64 * r, 64 * e + 64, 64 * r + 64, kKey), 64 * 64 / 3);
            std::vector<uint32_t> cell;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) cell.push_back(kao.at(64 * e + x, 64 * r + y));
            // An expression is compared only with the ones before it in the same row.
            for (const auto& other : cells) EXPECT_NE(cell, other) << "two expressions are identical";
            cells.push_back(cell);
        }
    }
}

// Every row of monster cells on the battle sheet: ordinary monsters in 64 x 48 cells, the
// big ones in 64 x 64, the last bosses in 96 x 96.
struct MonsterRow {
    int row, w, h;
};
// A row number counts in cells of that row's own height, so the row starts at y = row * h. Row 10
// of 48-pixel cells starts at y 480; row 10 of 96-pixel cells starts at y 960.
std::vector<MonsterRow> monsterRows() {
    std::vector<MonsterRow> rows;
    // The ranges are half-open at the _END constants; the two guardians and the three last bosses
    // are listed one by one.
    for (int r = layout::MON_ROW_GHOST; r < layout::MON_ROWS_48_END; ++r) rows.push_back({r, 64, 48});
    for (int r = layout::MON_ROWS_WIDE_FIRST; r < layout::MON_ROWS_WIDE_END; ++r) rows.push_back({r, 64, 48});
    for (int r = layout::MON_ROW64_GOLEM; r < layout::MON_ROWS_64_END; ++r) rows.push_back({r, 64, 64});
    for (int r : {layout::MON_ROW64_GUARDIAN3, layout::MON_ROW64_GUARDIAN4}) rows.push_back({r, 64, 64});
    for (int r : {layout::MON_ROW96_DEMON, layout::MON_ROW96_EMPEROR, layout::MON_ROW96_GENOCIDER})
        rows.push_back({r, 96, 96});
    return rows;
}

// Every frame the battle's lists can read is drawn: the cast's sixteen frames, each
// monster family's six frames; no two characters or families share a drawing.
TEST_F(ArtSheets, BattleSpritesFillEveryFrameAndDiffer) {
    ASSERT_TRUE(ok_);
    const Picture chr = sheet("chr64");
    ASSERT_EQ(chr.w, layout::CHR_SHEET_W);
    ASSERT_EQ(chr.h, layout::CHR_SHEET_H);
    auto cell = [&](int x, int y, int w, int h) {
        std::vector<uint32_t> px;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) px.push_back(chr.at(x + i, y + j));
        return px;
    };
    struct Row {
        int row, w, h, frames;
    };
    std::vector<Row> rows;
    // Cast rows use 32 x 48 cells and include CHR_ROW_FORE_AWAKENED.
    for (int r = layout::CHR_ROW_FORE; r <= layout::CHR_ROW_FORE_AWAKENED; ++r)
        rows.push_back({r, 32, 48, layout::CHR_CAST_FRAMES});
    for (const MonsterRow& m : monsterRows()) rows.push_back({m.row, m.w, m.h, layout::MON_FRAMES});
    std::vector<std::vector<uint32_t>> firsts;
    for (const Row& r : rows) {
        SCOPED_TRACE("row " + std::to_string(r.row) + ", cell " + std::to_string(r.w) + " x " + std::to_string(r.h));
        const int y = r.row * r.h;
        // A frame must be more than a twelfth opaque: 128 pixels for a 32 x 48 cell, 256 for 64 x
        // 48 and 768 for 96 x 96.
        for (int f = 0; f < r.frames; ++f)
            EXPECT_GT(countOpaque(chr, f * r.w, y, f * r.w + r.w, y + r.h, kKey), r.w * r.h / 12) << "frame " << f;
        const std::vector<uint32_t> first = cell(0, y, r.w, r.h);
        // Frame 3 is treated as the attack frame and must differ from frame 0.
        EXPECT_NE(first, cell(3 * r.w, y, r.w, r.h)) << "the attack frame repeats the idle frame";
        // First frames of rows with different cell sizes always differ, because their vectors have
        // different lengths, so this check bites between rows of the same size.
        for (const auto& other : firsts) EXPECT_NE(first, other) << "two rows share a drawing";
        firsts.push_back(first);
    }
}

// No frame of a monster reaches its cell's edge: a lunge or a strike that did would be
// cut off on the battle screen. An ordinary monster stands 24 to 44 px tall, as the cast.
TEST_F(ArtSheets, MonsterFramesStayInsideTheirCells) {
    ASSERT_TRUE(ok_);
    const Picture chr = sheet("chr64");
    ASSERT_EQ(chr.h, layout::CHR_SHEET_H);
    for (const MonsterRow& m : monsterRows()) {
        const int y = m.row * m.h;
        for (int f = 0; f < layout::MON_FRAMES; ++f) {
            SCOPED_TRACE(testing::Message() << "row " << m.row << " (" << m.w << " x " << m.h << ") frame " << f);
            const int x = f * m.w;
            // The one-pixel border of every frame must be entirely key colour, so nothing drawn
            // touches the edge of the cell.
            EXPECT_EQ(countOpaque(chr, x, y, x + m.w, y + 1, kKey), 0) << "top edge";
            EXPECT_EQ(countOpaque(chr, x, y + m.h - 1, x + m.w, y + m.h, kKey), 0) << "bottom edge";
            EXPECT_EQ(countOpaque(chr, x, y, x + 1, y + m.h, kKey), 0) << "left edge";
            EXPECT_EQ(countOpaque(chr, x + m.w - 1, y, x + m.w, y + m.h, kKey), 0) << "right edge";
        }
        // The height check applies only to 48-pixel cells.
        if (m.h != 48) continue;
        int top = m.h, bottom = -1;
        // Scans frame 0, the first m.w columns, row by row. top ends as the first row with an
        // opaque pixel and bottom as the last; an empty frame leaves 48 and -1, giving a height of
        // -48, which fails the lower bound.
        for (int j = 0; j < m.h; ++j)
            if (countOpaque(chr, 0, y + j, m.w, y + j + 1, kKey) > 0) top = std::min(top, j), bottom = j;
        EXPECT_GE(bottom - top + 1, 24) << "row " << m.row;
        EXPECT_LE(bottom - top + 1, 44) << "row " << m.row;
    }
}

// Trait icons tell what a trait does by their picture, not by colour alone: the shapes
// drawn on the 50 badges (every pixel but the badge's own colour) all differ.
TEST_F(ArtSheets, TraitIconsArePicturesThatDiffer) {
    ASSERT_TRUE(ok_);
    const Picture fx = sheet("effect");
    // Fifty icons in rows of ten need five 16-pixel rows, that is 80 pixels below EFFECT_ICONS_Y.
    ASSERT_GE(fx.h, layout::EFFECT_ICONS_Y + 80);
    std::vector<std::vector<bool>> shapes;
    for (int t = 0; t < 50; ++t) {
        // Icon t sits at column t % 10 and row t / 10, so icon 23 is at x 48, 32 pixels below
        // EFFECT_ICONS_Y.
        const int x0 = 16 * (t % 10), y0 = layout::EFFECT_ICONS_Y + 16 * (t / 10);
        std::map<uint32_t, int> count;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) ++count[fx.at(x0 + x, y0 + y)];
        uint32_t back = 0;
        int most = 0;
        // The badge colour is the most common non-key colour in the 16 x 16 cell. On a tie the
        // lower colour value wins, because the map iterates in ascending order and only a strictly
        // larger count replaces it.
        for (const auto& [c, n] : count)
            if (c != kKey && n > most) back = c, most = n;
        std::vector<bool> shape;
        int drawn = 0;
        // Only the inner 12 x 12 area, which skips a 2-pixel margin on every side, makes up the
        // 144 flags of the shape.
        for (int y = 2; y < 14; ++y)
            for (int x = 2; x < 14; ++x) {
                const bool on = fx.at(x0 + x, y0 + y) != back;
                shape.push_back(on);
                drawn += on;
            }
        SCOPED_TRACE(t);
        // At least 16 of those 144 pixels must differ from the badge colour.
        EXPECT_GE(drawn, 16) << "no picture on the badge";
        for (size_t k = 0; k < shapes.size(); ++k) EXPECT_NE(shape, shapes[k]) << "the same picture as icon " << k;
        shapes.push_back(shape);
    }
}

// These are offsets from a floor set's base tile id. With 20 tiles in each sheet row, a multiple
// of 20 moves by whole rows: -120 is six rows straight above the base and -100 is five.
const int kShapedOffsets[] = {-120, -119, -118, -103, -101, -100, -98, -80, -79, -78, -63, -61, -58, -38, 0, 1, 2, 3};
const int kFloorSets[] = {layout::DUNGEON_F_EARTH, layout::DUNGEON_F_STONE, layout::DUNGEON_F_MOSS,
                          layout::DUNGEON_F_ICE, layout::DUNGEON_F_DEMON};

// A tile id maps to column id % 20 and row id / 20 of 16-pixel tiles, so id 5283 sits at x 48, y
// 4224. A tile is solid when all 256 of its pixels differ from kKey.
bool tileSolid(const Picture& tiles, int id) {
    return countOpaque(tiles, id % 20 * 16, id / 20 * 16, id % 20 * 16 + 16, id / 20 * 16 + 16, kKey) == 256;
}

TEST_F(ArtSheets, RandomFloorTilesAreDrawnAndCoverTheShaping) {
    ASSERT_TRUE(ok_);
    const Picture tiles = sheet("new_map_ex");
    ASSERT_EQ(tiles.w, 320);
    for (int f : kFloorSets) {
        SCOPED_TRACE(f);
        // Every fixed offset of the shaping must land on a solid tile.
        for (int off : kShapedOffsets) EXPECT_TRUE(tileSolid(tiles, f + off)) << "offset " << off;
        // every tile the shaping writes on a few generated floors is a drawn tile
        std::set<int> used;
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            // Six floors of varying size. For seeds 1 to 6, the first size argument is 30, 40, 50,
            // 20, 30, 40 and the second is 28, 36, 20, 28, 36, 20.
            const art::ShapedFloor fl = art::shapeFloor(f, 20 + 10 * static_cast<int>(seed % 4), 20 + 8 * static_cast<int>(seed % 3), seed);
            // Id 0 is left out of the set, so it is never checked.
            for (int id : fl.tiles)
                if (id != 0) used.insert(id);
        }
        // The base tile itself must appear on at least one of the floors.
        EXPECT_TRUE(used.count(f));
        // A failure names the tile both by its id and by its offset from f, for example F-120.
        for (int id : used) EXPECT_TRUE(tileSolid(tiles, id)) << "tile " << id << " (F" << id - f << ")";
    }
    // 5280 / 20 = 264, so these twenty ids form one whole sheet row at y 4224; the offsets 160 and
    // 200 check the rows 8 and 10 below it.
    for (int f = 5280; f < 5300; ++f)
        for (int off : {0, 160, 200}) EXPECT_TRUE(tileSolid(tiles, f + off)) << f << "+" << off;
    // 6080 / 20 = 304, which is the row at y 4864, together with the rows 8 and 10 below it.
    for (int f = 6080; f < 6100; ++f)
        for (int off : {0, 160, 200}) EXPECT_TRUE(tileSolid(tiles, f + off)) << f << "+" << off;
}

TEST_F(ArtSheets, WalkableListMatchesTheTiles) {
    ASSERT_TRUE(ok_);
    // The file holds one id per line, and lines that are empty or start with '#' are skipped. A
    // missing file leaves the set empty, which the floor-set checks below then fail.
    std::ifstream in(*dir_ / "material/etc/tile_walkable.txt");
    std::set<int> walk;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') walk.insert(std::stoi(line));
    const Picture tiles = sheet("new_map_ex");
    for (int id : walk) {
        EXPECT_GT(id, 0);
        // 7500 is the number of tiles on the 320 x 6000 sheet: 20 in each row times 375 rows.
        EXPECT_LT(id, 7500);
        EXPECT_TRUE(tileSolid(tiles, id)) << "walkable tile " << id << " is not drawn";
    }
    for (int f : kFloorSets) {
        EXPECT_TRUE(walk.count(f)) << f;
        // f + 1, reported as the pillar, and the shaping offsets listed on the next line must not
        // be walkable.
        EXPECT_FALSE(walk.count(f + 1)) << "pillar " << f + 1;
        for (int off : {-120, -119, -100, -98, -79, -58, -38}) EXPECT_FALSE(walk.count(f + off)) << f + off;
    }
    const struct {
        int id;
        bool walkable;
    } named[] = {{layout::T_GRASS, true},   {layout::T_DOOR, true},      {layout::T_WATER, false},
                 {layout::T_WALL_M, false}, {layout::F_PATH, true},      {layout::F_TREE_TOP, false},
                 {layout::C_FLOOR, true},   {layout::C_WALL_FACE, false}, {layout::C_LADDER, true}};
    // Each named tile is checked both ways: it is in the list exactly when walkable is true.
    for (const auto& n : named) EXPECT_EQ(walk.count(n.id) == 1, n.walkable) << n.id;
}

TEST_F(ArtSheets, EveryBattleEffectFrameIsDrawnAndMoves) {
    ASSERT_TRUE(ok_);
    const Picture at = sheet("at");
    // The effect sheet must match the size given by EFFECT_SHEET_W and EFFECT_SHEET_H.
    ASSERT_EQ(at.w, EFFECT_SHEET_W);
    ASSERT_EQ(at.h, EFFECT_SHEET_H);
    int count = 0;
    const BattleEffect* rows = battleEffectRows(&count);
    for (int i = 0; i < count; ++i) {
        const BattleEffect& e = rows[i];
        std::vector<uint32_t> previous;
        for (int f = 0; f < e.frames; ++f) {
            SCOPED_TRACE(testing::Message() << "effect " << e.number << " frame " << f);
            int32_t r[4];
            // The test reads r as x0, y0, x1, y1, the order that countOpaque and the copy loop
            // use.
            effectFrameRect(e, f, r);
            // Each frame needs at least 12 opaque pixels.
            EXPECT_GE(countOpaque(at, r[0], r[1], r[2], r[3], kKey), 12);
            std::vector<uint32_t> px;
            for (int y = r[1]; y < r[3]; ++y)
                for (int x = r[0]; x < r[2]; ++x) px.push_back(at.at(x, y));
            // Frame 0 is compared with an empty vector.
            EXPECT_NE(px, previous) << "the same picture as the frame before";
            previous = px;
        }
    }
    // The trap cells: ten effects of five frames, each frame drawn and different.
    const Picture traps = sheet("wanaanime");
    // Trap frames are 64 x 48 cells, five across and ten down, making 320 x 480 in all.
    for (int e = 0; e < 10; ++e)
        for (int f = 0; f < 5; ++f) {
            SCOPED_TRACE(testing::Message() << "trap " << e << " frame " << f);
            EXPECT_GE(countOpaque(traps, 64 * f, 48 * e, 64 * f + 64, 48 * e + 48, kKey), 12);
        }
    // Battle backgrounds are whole pictures: no transparent pixel in any named row.
    const Picture bg = sheet("batlhaikei");
    // Every named background row must fit on the sheet, at 240 pixels per row.
    ASSERT_GE(bg.h, 240 * layout::BATTLE_BG_ROWS);
    // All 76800 pixels of each row must be opaque.
    for (int row = 0; row < layout::BATTLE_BG_ROWS; ++row)
        EXPECT_EQ(countOpaque(bg, 0, 240 * row, 320, 240 * row + 240, kKey), 320 * 240) << "row " << row;
}

// Every kind of place fights on its own ground and every shop has its own room: no two
// battle backgrounds, and no two shops, are one picture with additions or a recolour.
TEST_F(ArtSheets, BattleGroundsAndShopsAreTheirOwnPictures) {
    ASSERT_TRUE(ok_);
    const Picture bg = sheet("batlhaikei");
    ASSERT_GE(bg.h, 240 * layout::BATTLE_BG_ROWS);
    // Each unordered pair is compared once, with q always greater than r.
    for (int r = 0; r < layout::BATTLE_BG_ROWS; ++r)
        for (int q = r + 1; q < layout::BATTLE_BG_ROWS; ++q) {
            const Likeness l = likeness(bg, 240 * r, bg, 240 * q);
            // Fewer than half the pixels may match and fewer than half the outline pixels may
            // overlap, so a recolour, which keeps the outlines, still fails. The shops below use a
            // stricter limit of 0.3.
            EXPECT_LT(l.samePixels, 0.5) << "battle backgrounds " << r << " and " << q;
            EXPECT_LT(l.sameOutline, 0.5) << "battle backgrounds " << r << " and " << q;
        }
    const Picture full = sheet("zengamenhaikeiExQRM");
    const int shops[] = {layout::BG_ROW_SHOP1, layout::BG_ROW_SHOP2, layout::BG_ROW_SHOP3};
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            const Likeness l = likeness(full, 240 * shops[i], full, 240 * shops[j]);
            EXPECT_LT(l.samePixels, 0.3) << "shops " << i + 1 << " and " << j + 1;
            EXPECT_LT(l.sameOutline, 0.3) << "shops " << i + 1 << " and " << j + 1;
        }
}

TEST_F(ArtSheets, SameCodeWritesSameBytes) {
    ASSERT_TRUE(ok_);
    // The process id in the name gives this process its own directory; remove_all clears anything
    // left there from an earlier run.
    const fs::path again = fs::temp_directory_path() / ("vesk_art_again_" + std::to_string(::getpid()));
    fs::remove_all(again);
    ASSERT_TRUE(generateArt(again.string()));
    int compared = 0;
    // The tree under test may also hold the sounds: every picture file written again is
    // compared with its first version.
    for (const auto& e : fs::recursive_directory_iterator(again / "material")) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), again);
        ASSERT_TRUE(fs::exists(*dir_ / rel)) << rel;
        EXPECT_EQ(readAll(*dir_ / rel), readAll(e.path())) << rel;
        ++compared;
    }
    // The files this suite reads come to 14: the twelve sheets of the size test, the face BMP and
    // the walkable list.
    EXPECT_GE(compared, 14);
    // Only the second tree is removed here; TearDownTestSuite closes the first.
    fs::remove_all(again);
}

}  // namespace
