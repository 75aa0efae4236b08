// SPDX-License-Identifier: GPL-3.0-or-later
// .enc decoding, the encoder tool's output, and loading the sheets through the kit.
#include "assets/enc.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "assets/sheets.h"
#include "base/paths.h"
#include "platform/kit_record.h"
#include "tools/enc_encode.h"
#include "tools/picture_sample.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Appends `value` as four little-endian bytes, lowest first, the byte order of every header field.
void putLe32(Bytes* out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// An .enc file: header with the given fields, then the body. encodedSize 0 means the
// true size of the result.
Bytes makeEnc(uint32_t decodedSize, uint32_t escapeField, const Bytes& body,
              uint32_t encodedSize = 0) {
    // The header is decoded size, encoded size and escape field, 12 bytes in all. The encoded size
    // counts the header, so a 3-byte body gives 15.
    Bytes file;
    putLe32(&file, decodedSize);
    putLe32(&file, encodedSize ? encodedSize : static_cast<uint32_t>(12 + body.size()));
    putLe32(&file, escapeField);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes text(const char* s) {
    return Bytes(s, s + std::strlen(s));
}

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Decodes into a buffer with guard bytes after `capacity` (callers pass the header's
// decoded size or less); fails the test if the decoder wrote into the guard.
int32_t decodeChecked(const Bytes& file, size_t capacity, Bytes* out) {
    // capacity is followed by 32 guard bytes of 0xA5, and any changed guard byte means the decoder
    // wrote past capacity. Only the bytes inside capacity are copied out, and a negative result
    // copies none.
    constexpr size_t kGuard = 32;
    Bytes buffer(capacity + kGuard, 0xA5);
    const int32_t size = decodeEnc(file.data(), file.size(), buffer.data(), capacity);
    for (size_t i = capacity; i < buffer.size(); ++i) {
        if (buffer[i] != 0xA5) {
            ADD_FAILURE() << "byte " << i << " written past the capacity " << capacity;
            break;
        }
    }
    // A size larger than capacity is clamped so the assign never reads into the guard.
    const size_t written = size < 0 ? 0 : std::min(static_cast<size_t>(size), capacity);
    out->assign(buffer.begin(), buffer.begin() + static_cast<long>(written));
    return size;
}

// ---- Decoding valid files ------------------------------------------------------------

struct DecodeCase {
    const char* name;
    Bytes file;
    Bytes expected;
};

// Decodes through EncStream in pieces of `piece` bytes, then checks the rest of the
// body; the decoded size, or -1 where any step refuses.
int32_t decodeStreamed(const Bytes& file, size_t piece, Bytes* out) {
    // open reads the header, and size() then gives the decoded size that sizes the output. The
    // last piece may be shorter than `piece`, and finish decides whether the whole body was valid.
    auto stream = std::make_unique<EncStream>();
    if (!stream->open(file.data(), file.size())) return -1;
    out->assign(stream->size(), 0);
    for (size_t at = 0; at < out->size(); at += piece) {
        if (!stream->read(out->data() + at, std::min(piece, out->size() - at))) return -1;
    }
    return stream->finish() ? static_cast<int32_t>(stream->size()) : -1;
}

// For example, bytesFrom(0x40, 3) gives 40 41 42.
Bytes bytesFrom(uint8_t first, int count) {  // first, first + 1, ...
    Bytes b;
    for (int i = 0; i < count; ++i) b.push_back(static_cast<uint8_t>(first + i));
    return b;
}

// The body is literal bytes plus escape codes. Escape twice gives one escape byte, and escape, n,
// length copies earlier output. The distance is n when n is below the escape and n - 1 when it is
// above. For example, ABCDE then 10 05 03 copies 3 bytes from 5 back, giving ABCDEABC. With escape
// 0, n 2 is distance 1, so AB then 00 02 01 repeats B.
TEST(DecodeEnc, DecodesTheBodyCodes) {
    const Bytes abcde = text("ABCDE");
    const Bytes thirtyOne = bytesFrom(0x40, 31);  // no 0x10 among them
    const DecodeCase cases[] = {
        {"escape twice is one escape byte", makeEnc(1, 0x10, {0x10, 0x10}), {0x10}},
        {"distance below the escape is n", makeEnc(8, 0x10, concat(abcde, {0x10, 0x05, 0x03})),
         text("ABCDEABC")},
        {"distance above the escape is n - 1",
         makeEnc(34, 0x10, concat(thirtyOne, {0x10, 0x20, 0x03})),
         concat(thirtyOne, {0x40, 0x41, 0x42})},
        {"escape 0: n 2 is distance 1", makeEnc(3, 0x00, {'A', 'B', 0x00, 0x02, 0x01}),
         text("ABB")},
        {"escape 255: n 254 is the farthest distance",
         makeEnc(256, 0xFF, concat(bytesFrom(0, 254), {0xFF, 0xFE, 0x02})),
         concat(bytesFrom(0, 254), {0x00, 0x01})},
        {"length equal to the distance", makeEnc(8, 0x10, concat(text("WXYZ"), {0x10, 4, 4})),
         text("WXYZWXYZ")},
        {"a copy of a copy", makeEnc(9, 0x10, concat(text("abc"), {0x10, 3, 3, 0x10, 6, 3})),
         text("abcabcabc")},
        {"only the low byte of the escape field counts",
         makeEnc(3, 0x12345610, {0x56, 0x10, 0x10, 0x34}),
         {0x56, 0x10, 0x34}},
        {"encoded size 12 decodes to nothing", makeEnc(0, 0x10, {}), {}},
        {"bytes after the encoded size are ignored", makeEnc(2, 0x10, {'h', 'i', 0x10}, 14),
         text("hi")},
    };
    // Each case is decoded three ways: a size query with no destination, one pass into exactly the
    // decoded size, and the stream in 2-byte pieces.
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeEnc(c.file.data(), c.file.size(), nullptr, 0),
                  static_cast<int32_t>(c.expected.size()));
        Bytes out;
        EXPECT_EQ(decodeChecked(c.file, c.expected.size(), &out),
                  static_cast<int32_t>(c.expected.size()));
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(decodeStreamed(c.file, 2, &out), static_cast<int32_t>(c.expected.size()));
        EXPECT_EQ(out, c.expected);
    }
}

// ---- Damaged files -------------------------------------------------------------------

struct DamageCase {
    // When headerBad is set, even the size query with no destination must return -1.
    const char* name;
    Bytes file;
    bool headerBad;              // the size query without a destination fails too
    size_t capacity = SIZE_MAX;  // SIZE_MAX: the header's decoded size
};

TEST(DecodeEnc, RejectsDamagedFiles) {
    Bytes truncatedHeader = makeEnc(4, 0x10, text("ABCD"));
    // Eleven bytes, one short of the 12-byte header.
    truncatedHeader.resize(11);
    const DamageCase cases[] = {
        {"empty file", {}, true},
        {"file shorter than the header", truncatedHeader, true},
        {"encoded size below the header size", makeEnc(0, 0x10, {}, 11), true},
        {"encoded size beyond the end of the file", makeEnc(4, 0x10, text("ABCD"), 17), true},
        {"decoded size above 64 MiB", makeEnc(ENC_MAX_DECODED_SIZE + 1, 0x10, text("A")), true},
        {"decoded size 0xFFFFFFFF", makeEnc(0xFFFFFFFFu, 0x10, text("A")), true},
        {"copy reaching before the start", makeEnc(2, 0x10, {'A', 0x10, 0x05, 0x01}), false},
        {"copy from distance 0", makeEnc(4, 0x10, {'A', 0x10, 0x00, 0x01}), false},
        {"overlapping copy (length above distance)",
         makeEnc(7, 0x10, {'A', 'B', 'C', 'D', 0x10, 0x02, 0x03}), false},
        {"literals beyond the decoded size", makeEnc(2, 0x10, text("ABC")), false},
        {"escaped escape beyond the decoded size", makeEnc(0, 0x10, {0x10, 0x10}), false},
        {"copy beyond the decoded size", makeEnc(6, 0x10, concat(text("ABCD"), {0x10, 4, 4})),
         false},
        {"body ends after the escape", makeEnc(2, 0x10, {'A', 0x10}), false},
        {"body ends after the distance", makeEnc(2, 0x10, {'A', 0x10, 0x01}), false},
        {"escaped escape cut off by the encoded size", makeEnc(2, 0x10, {'A', 0x10, 0x10}, 14),
         false},
        {"copy length cut off by the encoded size",
         makeEnc(3, 0x10, {'A', 'B', 0x10, 0x01, 0x01}, 16), false},
        {"body shorter than the decoded size", makeEnc(10, 0x10, text("AB")), false},
        {"destination smaller than the decoded size", makeEnc(4, 0x10, text("ABCD")), false, 3},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.headerBad) {
            EXPECT_EQ(decodeEnc(c.file.data(), c.file.size(), nullptr, 0), -1);
        }
        // Exactly the claimed size, on the heap: a write or read past it trips ASan.
        const size_t claimed = c.file.size() >= 4 ? c.file[0] | c.file[1] << 8 : 0;
        // Cases with a bad header have no usable size, so 16 bytes stand in for the destination.
        const size_t capacity = c.capacity != SIZE_MAX ? c.capacity : c.headerBad ? 16 : claimed;
        Bytes exact(c.file);  // no slack after the file either
        exact.shrink_to_fit();
        Bytes out;
        EXPECT_EQ(decodeChecked(exact, capacity, &out), -1);
        // The stream sizes its output from the header itself, so the too-small destination case is
        // tried on the one-pass decoder only.
        if (c.capacity == SIZE_MAX) {
            EXPECT_EQ(decodeStreamed(exact, 3, &out), -1);
        }
    }
}

// Every prefix of a valid file is damaged, and none may crash or read past its end.
TEST(DecodeEnc, RejectsEveryTruncation) {
    // Every prefix from 0 bytes up to one short of the whole file must fail in both decoders; the
    // ASSERT stops at the first prefix that decodes.
    const Bytes data = samplePictureBmp(32, 16, 24, 7);
    Bytes file;
    ASSERT_TRUE(encodeEnc(data.data(), data.size(), &file));
    for (size_t n = 0; n < file.size(); ++n) {
        Bytes prefix(file.begin(), file.begin() + static_cast<long>(n));
        prefix.shrink_to_fit();
        Bytes out;
        ASSERT_EQ(decodeChecked(prefix, data.size(), &out), -1) << "prefix of " << n;
        ASSERT_EQ(decodeStreamed(prefix, 64, &out), -1) << "prefix of " << n;
    }
}

// A picture larger than the stream's window, read in pieces of every awkward size,
// decodes to the same bytes as the one-pass decoder; reading on past the end fails.
TEST(EncStream, PiecesGiveTheSameBytesAsOnePass) {
    // Piece sizes of 1, 7, 963, 65536 and the whole picture must all give the picture's exact
    // bytes.
    const Bytes data = samplePictureBmp(320, 120, 24, 3);
    Bytes file;
    ASSERT_TRUE(encodeEnc(data.data(), data.size(), &file));
    for (size_t piece : {size_t{1}, size_t{7}, size_t{963}, size_t{65536}, data.size()}) {
        SCOPED_TRACE(piece);
        Bytes out;
        ASSERT_EQ(decodeStreamed(file, piece, &out), static_cast<int32_t>(data.size()));
        EXPECT_TRUE(out == data);
    }
    auto stream = std::make_unique<EncStream>();
    ASSERT_TRUE(stream->open(file.data(), file.size()));
    Bytes head(100);
    ASSERT_TRUE(stream->read(head.data(), head.size()));
    // After reading only 100 bytes, finish still validates the rest of the body and succeeds.
    EXPECT_TRUE(stream->finish()) << "the rest of the body is checked without being read";
    uint8_t more = 0;
    // Once finish has run, even a 1-byte read fails.
    EXPECT_FALSE(stream->read(&more, 1));
}

// ---- The encoder -----------------------------------------------------------------------

Bytes randomBytes(uint32_t seed, size_t size, int alphabet) {
    std::mt19937 random(seed);
    Bytes b(size);
    for (uint8_t& x : b) x = static_cast<uint8_t>(random() % static_cast<uint32_t>(alphabet));
    return b;
}

// Byte i is i*7 mod 256. Since 7 is odd, each run of 256 bytes holds every value once, so all
// values are equally common.
Bytes cycleOfAllValues(size_t size) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(i * 7);
    return b;
}

// The header must be exactly the data size, the file size, and rarestByte widened to 32 bits.
// Decoding into exactly the data size must give the data back.
void expectRoundTrip(const Bytes& data) {
    Bytes file;
    ASSERT_TRUE(encodeEnc(data.data(), data.size(), &file));
    ASSERT_GE(file.size(), ENC_HEADER_SIZE);
    Bytes header;
    putLe32(&header, static_cast<uint32_t>(data.size()));
    putLe32(&header, static_cast<uint32_t>(file.size()));
    putLe32(&header, rarestByte(data.data(), data.size()));
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 12), header);
    Bytes out;
    ASSERT_EQ(decodeChecked(file, data.size(), &out), static_cast<int32_t>(data.size()));
    EXPECT_TRUE(out == data) << "decoded bytes differ";
}

TEST(EncodeEnc, RoundTripsThroughTheDecoder) {
    struct Case {
        const char* name;
        Bytes data;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"one byte", {0x42}},
        {"all the same byte", Bytes(100000, 0x77)},
        {"all the same zero byte", Bytes(3000, 0x00)},
        {"every value, equally often", cycleOfAllValues(256 * 40)},
        {"every value, short", cycleOfAllValues(300)},
        {"four-symbol alphabet", randomBytes(5, 50000, 4)},
        {"picture, 24-bit", samplePictureBmp(100, 60, 24, 3)},
    };
    const uint32_t seeds[] = {1, 2, 3, 99};
    // The sizes sit on the 254 to 257 boundaries and go up to 70000; each seed gives both a
    // full-range and a 16-symbol version of every size.
    const size_t sizes[] = {2, 3, 4, 5, 254, 255, 256, 257, 4096, 70000};
    for (uint32_t seed : seeds) {
        for (size_t size : sizes) {
            cases.push_back({"random", randomBytes(seed, size, 256)});
            cases.push_back({"random, 16 symbols", randomBytes(seed, size, 16)});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.data.size()) + " bytes");
        expectRoundTrip(c.data);
    }
}

// The escape is the least frequent byte value, and the lowest value wins a tie. In twoRare, six
// full cycles lose every 0x80 and 0x90, and one of each is added back. Both then occur once, so
// 0x80 wins. With only zero bytes, every other value occurs 0 times, so 0x01 is the lowest of
// them.
TEST(EncodeEnc, EscapeIsTheRarestByteLowestOnTies) {
    Bytes allButOne = cycleOfAllValues(512);
    std::erase(allButOne, 0x37);
    Bytes twoRare = concat(cycleOfAllValues(256 * 3), cycleOfAllValues(256 * 3));
    std::erase(twoRare, 0x90);
    std::erase(twoRare, 0x80);
    twoRare.push_back(0x90);
    twoRare.push_back(0x80);
    const struct {
        const char* name;
        Bytes data;
        uint8_t escape;
    } cases[] = {
        {"empty data", {}, 0x00},
        {"every value equally often", cycleOfAllValues(256 * 2), 0x00},
        {"one value missing", allButOne, 0x37},
        {"two values tied for rarest", twoRare, 0x80},
        {"only zero bytes", Bytes(10, 0x00), 0x01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rarestByte(c.data.data(), c.data.size()), c.escape);
        Bytes file;
        ASSERT_TRUE(encodeEnc(c.data.data(), c.data.size(), &file));
        // Byte 8 is the low byte of the escape field, the only byte the decoder uses.
        EXPECT_EQ(file[8], c.escape);
    }
}

// The match finder must find the long copies: a weak one still round-trips but
// leaves the sheets several times larger.
TEST(EncodeEnc, CompressesRepetitiveAndPictureData) {
    const struct {
        const char* name;
        Bytes data;
        double maxRatio;  // encoded size / input size
    } cases[] = {
        // Copies of up to 254 bytes (252 for 4-byte pixels) at 3 bytes each, after a
        // short start where the reachable distance doubles.
        {"one repeated byte", Bytes(100000, 0x77), 3.0 / 240},
        {"repeated 4-byte pixel",
         [] {
             // 25000 copies of a 4-byte pattern make 100000 bytes, the same size as the one-byte
             // case.
             Bytes b;
             for (int i = 0; i < 25000; ++i) b.insert(b.end(), {0xFE, 0x01, 0xFE, 0x00});
             return b;
         }(),
         3.0 / 240},
        {"picture, 32-bit", samplePictureBmp(320, 240, 32, 11), 0.5},
        {"picture, 24-bit", samplePictureBmp(320, 240, 24, 12), 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file;
        ASSERT_TRUE(encodeEnc(c.data.data(), c.data.size(), &file));
        // The header is added to the bound, so the 12 fixed bytes never count against the ratio.
        EXPECT_LT(static_cast<double>(file.size()),
                  c.maxRatio * static_cast<double>(c.data.size()) + ENC_HEADER_SIZE);
        Bytes out;
        ASSERT_EQ(decodeChecked(file, c.data.size(), &out), static_cast<int32_t>(c.data.size()));
        EXPECT_TRUE(out == c.data);
    }
}

TEST(EncodeEnc, RefusesDataTooLargeForTheFormat) {
    // Only the size is looked at before refusing; the bytes need not be readable.
    const uint8_t byte = 0;
    Bytes file;
    // One byte over ENC_MAX_DECODED_SIZE must be refused.
    EXPECT_FALSE(encodeEnc(&byte, size_t{ENC_MAX_DECODED_SIZE} + 1, &file));
}

// ---- Loading sheets through the recording kit ---------------------------------------

// A BMP header that gives only the picture size: all the recording kit reads.
Bytes bmpHeader(int width, int height) {
    // The 54 bytes are "BM", file size 54, a reserved 0, pixel offset 54, info header size 40,
    // width and height, with the rest zero.
    Bytes b = {'B', 'M'};
    putLe32(&b, 54);
    putLe32(&b, 0);
    putLe32(&b, 54);
    putLe32(&b, 40);
    putLe32(&b, static_cast<uint32_t>(width));
    putLe32(&b, static_cast<uint32_t>(height));
    b.resize(54, 0);
    return b;
}

// The twelve sheet files in the order loadAllSheets is expected to load them; index 7 is the tile
// sheet.
const char* const kEncNames[] = {"chr64.enc",     "minichr.enc",    "batlhaikei.enc",
                                 "moji.enc",      "at.enc",         "zengamenhaikeiExQRM.enc",
                                 "flmap.enc",     "new_map_ex.enc", "window.enc",
                                 "wanaanime.enc", "kao.enc",        "effect.enc"};

class SheetLoading : public ::testing::Test {
   protected:
    // Each test gets its own directory from mkdtemp with material/picture/enc/ inside it, set as
    // the data directory, and starts with sheets and the recording kit reset. TearDown deletes the
    // directory and clears the data directory again.
    void SetUp() override {
        char pattern[] = "/tmp/vesk-sheets-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        encDir_ = dir_ + "/material/picture/enc/";
        ASSERT_EQ(std::system(("mkdir -p " + encDir_).c_str()), 0);
        setDataDir(dir_.c_str());
        resetSheets();
        kitrec::reset();
    }
    void TearDown() override {
        std::system(("rm -rf " + dir_).c_str());
        setDataDir("");
        resetSheets();
    }

    void writeFile(const std::string& path, const Bytes& bytes) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    void writeEnc(const char* name, const Bytes& decoded) {
        Bytes file;
        ASSERT_TRUE(encodeEnc(decoded.data(), decoded.size(), &file));
        writeFile(encDir_ + name, file);
    }
    // Handles index the recording kit's image list. An unknown handle records a failure and
    // returns an empty record, so the caller's checks can still run.
    const kitrec::ImageInfo& image(int32_t handle) {
        static const kitrec::ImageInfo none;
        const auto& images = kitrec::log().images;
        if (handle < 0 || static_cast<size_t>(handle) >= images.size()) {
            ADD_FAILURE() << "no image " << handle;
            return none;
        }
        return images[static_cast<size_t>(handle)];
    }

    std::string dir_, encDir_;
};

TEST_F(SheetLoading, SheetBecomesAnImageOfTheDecodedFile) {
    // A header-only BMP is enough, since the recording kit takes only the size from it.
    writeEnc("chr64.enc", bmpHeader(320, 480));
    const int32_t handle = loadSheet((encDir_ + "chr64.enc").c_str());
    ASSERT_NE(handle, -1);
    EXPECT_EQ(image(handle).width, 320);
    EXPECT_EQ(image(handle).height, 480);
}

// cut.enc loses its last byte after encoding. huge.enc claims a decoded size of 0x7FFFFFFF with no
// body. notimage.enc decodes fine but is not a BMP. Each case prints one line to stderr: four
// spaces, the error kind, the path, the reason, and a newline.
TEST_F(SheetLoading, BadFilesGiveMinusOneAndAMessageWithThePath) {
    Bytes truncated;
    ASSERT_TRUE(encodeEnc(bmpHeader(64, 64).data(), 54, &truncated));
    truncated.pop_back();
    writeFile(encDir_ + "cut.enc", truncated);
    writeFile(encDir_ + "huge.enc", makeEnc(0x7FFFFFFF, 0x10, {}));
    writeEnc("notimage.enc", text("plain text, not a picture"));
    const struct {
        const char* name;
        std::string message;  // after the data directory's enc/ path
    } cases[] = {
        {"absent.enc",
         "    File open Error!! " + encDir_ + "absent.enc: No such file or directory\n"},
        {"cut.enc",
         "    Decode Error!! " + encDir_ + "cut.enc: damaged or not a picture file of this game\n"},
        {"huge.enc", "    Decode Error!! " + encDir_ +
                         "huge.enc: damaged or not a picture file of this game\n"},
        {"notimage.enc",
         "    Image Error!! " + encDir_ + "notimage.enc: the decoded picture cannot be read\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        const int32_t handle = loadSheet((encDir_ + c.name).c_str());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(handle, -1);
    }
    // A directory opens but cannot be read as a file.
    testing::internal::CaptureStderr();
    // Passing the directory itself must also fail and print something.
    EXPECT_EQ(loadSheet(encDir_.c_str()), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

// Tiles are 16 x 16 and are taken row by row, 20 per row. Tile 21 is at (16, 16), and tile 7499 is
// in row 374, column 19, at (304, 5984). After sorting, no two neighbours are equal, so every
// handle is distinct, and the smallest is not -1.
TEST_F(SheetLoading, TileSheetIsCutInto7500Tiles) {
    writeEnc("new_map_ex.enc", bmpHeader(320, 6000));
    loadTileSheet((encDir_ + "new_map_ex.enc").c_str());
    const struct {
        int index, x, y;
    } probes[] = {{0, 0, 0}, {19, 304, 0}, {20, 0, 16}, {21, 16, 16}, {7499, 304, 5984}};
    for (const auto& p : probes) {
        SCOPED_TRACE(p.index);
        const kitrec::ImageInfo& tile = image(sheets.mapTiles[p.index]);
        EXPECT_EQ(tile.x, p.x);
        EXPECT_EQ(tile.y, p.y);
        EXPECT_EQ(tile.width, 16);
        EXPECT_EQ(tile.height, 16);
    }
    std::vector<int32_t> handles(std::begin(sheets.mapTiles), std::end(sheets.mapTiles));
    std::sort(handles.begin(), handles.end());
    EXPECT_EQ(std::adjacent_find(handles.begin(), handles.end()), handles.end());
    EXPECT_NE(handles.front(), -1);
}

TEST_F(SheetLoading, BadTileSheetLeavesTilesUnset) {
    // 240 rows give only 15 rows of tiles.
    writeEnc("small.enc", bmpHeader(320, 240));  // too small to cut 375 rows from
    for (const char* name : {"absent.enc", "small.enc"}) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        loadTileSheet((encDir_ + name).c_str());
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
        // For both the missing file and the short one, every tile stays -1.
        for (int32_t tile : sheets.mapTiles) ASSERT_EQ(tile, -1);
    }
}

TEST_F(SheetLoading, LoadsEverySheetInOrderWithItsTransparentColour) {
    // Each sheet a different height, so the images tell which file they came from.
    for (int i = 0; i < 12; ++i) {
        // Sheet i is 100 + i rows high, except the tile sheet, which needs 6000 rows to cut all
        // its tiles.
        writeEnc(kEncNames[i], bmpHeader(320, i == 7 ? 6000 : 100 + i));
    }
    loadAllSheets();

    const int32_t handles[] = {sheets.chr64,  sheets.minichr,   sheets.batlhaikei, sheets.moji,
                               sheets.at,     sheets.zengamen,  sheets.flmap,      -1,
                               sheets.window, sheets.wanaanime, sheets.kao,        sheets.effect};
    int32_t previous = -1;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(kEncNames[i]);
        // The tile sheet keeps no handle of its own here, so its image is found as the root of
        // tile 0.
        const int32_t handle = i == 7 ? image(sheets.mapTiles[0]).root : handles[i];
        ASSERT_NE(handle, -1);
        // Handles must grow with the list order, which shows the files were loaded in that order.
        EXPECT_GT(handle, previous) << "loaded out of order";
        previous = handle;
        EXPECT_EQ(image(handle).height, i == 7 ? 6000 : 100 + i);
        // The transparent colour is 254, 1, 254 for every sheet except index 3, which uses 255, 0,
        // 255.
        const int expected[3] = {i == 3 ? 255 : 254, i == 3 ? 0 : 1, i == 3 ? 255 : 254};
        EXPECT_EQ(std::vector<int>(image(handle).transColor, image(handle).transColor + 3),
                  std::vector<int>(expected, expected + 3));
    }
    // The custom face loads after all sheets, from the bmp/ directory rather than enc/; slots
    // after 0 stay empty.
    const int32_t face = sheets.customFaces[0];
    ASSERT_NE(face, -1);
    EXPECT_GT(face, previous);
    EXPECT_EQ(image(face).source, dir_ + "/material/picture/bmp/Character80FaceEdit.bmp");
    EXPECT_EQ(image(face).transColor[0], 254);
    for (int slot = 1; slot < CUSTOM_FACE_COUNT; ++slot) EXPECT_EQ(sheets.customFaces[slot], -1);
}

TEST_F(SheetLoading, MissingDataLeavesEveryHandleUnsetAndTellsThePlayerOnce) {
    // No .enc files are written, so all twelve sheets fail, and the face file is reported missing
    // as well.
    kitrec::setup().missingFiles.push_back(dir_ + "/material/picture/bmp/Character80FaceEdit.bmp");
    testing::internal::CaptureStderr();
    loadAllSheets();
    const std::string out = testing::internal::GetCapturedStderr();
    for (const char* name : kEncNames) {
        EXPECT_NE(out.find("    File open Error!! " + encDir_ + name + ": "), std::string::npos)
            << name;
    }
    EXPECT_NE(out.find("Character80FaceEdit.bmp"), std::string::npos);
    // One notice for the player, naming the first file and the count.
    ASSERT_EQ(kitrec::log().notices.size(), 1u);
    // rfind(..., 0) == 0 means the notice starts with the count: 13 is the twelve sheets plus the
    // face.
    EXPECT_EQ(kitrec::log().notices[0].rfind("13 picture file(s) could not be used", 0), 0u);
    EXPECT_NE(kitrec::log().notices[0].find(encDir_ + "chr64.enc"), std::string::npos);
    for (int32_t h :
         {sheets.chr64, sheets.minichr, sheets.batlhaikei, sheets.moji, sheets.at, sheets.zengamen,
          sheets.flmap, sheets.window, sheets.wanaanime, sheets.kao, sheets.effect,
          sheets.mapTiles[0], sheets.mapTiles[7499], sheets.customFaces[0]}) {
        EXPECT_EQ(h, -1);
    }
}

// Face numbers 80 to 99 map to slots 0 to 19, but a slot counts only while it holds a handle.
// Numbers outside that range give -1, and emptying slot 0 makes face 80 give -1 too.
TEST_F(SheetLoading, CustomFaceSlots) {
    sheets.customFaces[0] = 5;
    sheets.customFaces[19] = 6;
    const struct {
        int faceNumber, slot;
    } cases[] = {{80, 0}, {81, -1}, {98, -1}, {99, 19}, {79, -1}, {100, -1}, {0, -1}, {-1, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(customFaceSlot(c.faceNumber), c.slot) << "face " << c.faceNumber;
    }
    sheets.customFaces[0] = -1;
    EXPECT_EQ(customFaceSlot(80), -1);
}

TEST_F(SheetLoading, CustomFaceDrawsItsTopLeft64Square) {
    sheets.customFaces[0] = kit::loadImage("face.bmp");  // 64 x 64 in the recording kit
    // The image is made 128 x 96 so the draw can be seen taking only its top-left 64 x 64.
    kitrec::log().images[static_cast<size_t>(sheets.customFaces[0])].width = 128;
    kitrec::log().images[static_cast<size_t>(sheets.customFaces[0])].height = 96;
    drawCustomFace(0, 12, 34);
    ASSERT_EQ(kitrec::log().draws.size(), 1u);
    const kitrec::DrawCall& d = kitrec::log().draws[0];
    EXPECT_EQ(d.root, sheets.customFaces[0]);
    EXPECT_EQ(std::vector<int>({d.x, d.y, d.srcX, d.srcY, d.width, d.height}),
              std::vector<int>({12, 34, 0, 0, 64, 64}));
    EXPECT_TRUE(d.transparent);
    // After the draw, the cut-out handle is no longer live; only the face image remains.
    EXPECT_FALSE(image(d.image).live) << "the cut-out image is kept";

    // Slot 1 is empty, and -1 and 20 are not slots, so none of them adds a draw.
    for (int slot : {1, -1, 20}) drawCustomFace(slot, 0, 0);  // empty or no such slot
    EXPECT_EQ(kitrec::log().draws.size(), 1u);
}

}  // namespace

namespace {

// The custom face as shipped is a template: a member of face 80 keeps the portrait
// picked in creation. A picture the player saved over it (no mark) is the face.
TEST_F(SheetLoading, ShippedFaceTemplateFillsNoSlotButThePlayersPictureDoes) {
    ASSERT_EQ(std::system(("mkdir -p " + dir_ + "/material/picture/bmp").c_str()), 0);
    const std::string path = dir_ + "/material/picture/bmp/Character80FaceEdit.bmp";
    Bytes bmp = bmpHeader(64, 64);
    // The template mark bytes are written at CUSTOM_FACE_MARK_OFFSET of an otherwise plain 64 x 64
    // header.
    std::copy(std::begin(CUSTOM_FACE_TEMPLATE_MARK), std::end(CUSTOM_FACE_TEMPLATE_MARK),
              bmp.begin() + CUSTOM_FACE_MARK_OFFSET);
    writeFile(path, bmp);
    loadAllSheets();
    EXPECT_EQ(sheets.customFaces[0], -1);
    EXPECT_EQ(customFaceSlot(80), -1);
    for (const std::string& n : kitrec::log().notices)
        EXPECT_EQ(n.find("Character80FaceEdit"), std::string::npos) << "the template is no problem";

    // The same file without the mark fills slot 0 and makes face 80 usable.
    writeFile(path, bmpHeader(64, 64));
    loadAllSheets();
    EXPECT_NE(sheets.customFaces[0], -1);
    EXPECT_EQ(customFaceSlot(80), 0);
}

}  // namespace
