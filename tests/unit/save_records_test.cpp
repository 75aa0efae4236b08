// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>

#include "save_test_support.h"

namespace {

using RecordsTest = SaveTest;

std::tm timeAt(int year, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mday = day;
    t.tm_hour = 10;
    return t;
}

TEST_F(RecordsTest, StampIsSetOnlyTheFirstTime) {
    // The second call, a year later and on day 2, must leave stamp 3 as the first call set it.
    stampOnceAt(3, timeAt(2030, 1));
    stampOnceAt(3, timeAt(2031, 2));
    // Clearing the tables and setting the names again makes the checks below read the file rather
    // than memory.
    resetRecords();
    setRecordFileNames();
    ASSERT_EQ(readTimeStamps(), 1);
    EXPECT_EQ(records.timeStamps[3].f[STAMP_YEAR], 130);
    EXPECT_EQ(records.timeStamps[3].f[3], 1);
    EXPECT_EQ(records.timeStamps[4].f[STAMP_YEAR], 0);
    std::vector<uint8_t> bytes = fileBytes(records.timeFileName);
    ASSERT_EQ(bytes.size(), 1800u);
    // Stamp 3 starts at 3 × 36 = 108, and 5 four-byte fields further on is byte 128. Undoing the
    // mask there must give 130.
    EXPECT_EQ(bytes[3 * 36 + 5 * 4] ^ SAVE_SCRAMBLE_MASK, 130);
}

TEST_F(RecordsTest, StampOutsideTheTableWritesNothing) {
    // -1 and 50 lie just outside each end of the 50-stamp table, and 100000 lies far past it.
    for (int32_t i : {-1, 50, 100000}) {
        stampOnceAt(i, timeAt(2030, 1));
        EXPECT_TRUE(fileBytes(records.timeFileName).empty()) << i;
    }
}

TEST_F(RecordsTest, DeepestFloorOnlyGrows) {
    struct Step {
        int32_t dungeon, floor, expected;
    };
    // Trace: 2 is stored, 1 keeps 2, and 5 raises it to 5. Dungeons -1 and 50 are out of range, so
    // 5 stays.
    const Step steps[] = {{0, 2, 2}, {0, 1, 2}, {0, 5, 5}, {-1, 9, 5}, {50, 9, 5}};
    for (const Step& s : steps) {
        recordDeepestFloor(s.dungeon, s.floor);
        resetRecords();
        setRecordFileNames();
        ASSERT_EQ(readScores(), 1);
        EXPECT_EQ(records.scores[0], s.expected) << s.dungeon << "/" << s.floor;
    }
}

TEST_F(RecordsTest, UnusedScoresAreWrittenBackUnchanged) {
    std::vector<uint8_t> bytes(880);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7) ^ SAVE_SCRAMBLE_MASK;
    // The deepest floors (entries 0..49) are floors a dungeon has, entry 0 low so that
    // the new floor is stored; the unused entries hold anything.
    for (int i = 0; i < 200; ++i) bytes[i] = SAVE_SCRAMBLE_MASK;
    putFile(records.scoreFileName, bytes);
    recordDeepestFloor(0, 3);
    std::vector<uint8_t> after = fileBytes(records.scoreFileName);
    ASSERT_EQ(after.size(), 880u);
    EXPECT_EQ(after[0] ^ SAVE_SCRAMBLE_MASK, 3);
    // Bytes from 200 on hold the unused entries, and they must match what was put there.
    EXPECT_TRUE(std::equal(after.begin() + 200, after.end(), bytes.begin() + 200));
}

// Damaged record files read as nothing: the table keeps what it held.
TEST_F(RecordsTest, DamagedRecordFilesLeaveTheTables) {
    struct Case {
        const char* name;
        size_t timeSize, scoreSize;
    };
    // Each size is one byte short of or past the 1800-byte and 880-byte lengths.
    const Case cases[] = {{"empty", 0, 0}, {"short", 1799, 879}, {"long", 1801, 881}};
    for (const Case& c : cases) {
        records.timeStamps[7].f[STAMP_YEAR] = 120;
        records.scores[0] = 4;
        putFile(records.timeFileName, std::vector<uint8_t>(c.timeSize, 0x33));
        putFile(records.scoreFileName, std::vector<uint8_t>(c.scoreSize, 0x33));
        EXPECT_EQ(readTimeStamps(), 0) << c.name;
        EXPECT_EQ(readScores(), 0) << c.name;
        EXPECT_EQ(records.timeStamps[7].f[STAMP_YEAR], 120) << c.name;
        EXPECT_EQ(records.scores[0], 4) << c.name;
    }
}

}  // namespace
