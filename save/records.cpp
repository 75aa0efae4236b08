// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/records.h"

#include <cstdio>
#include <cstring>

#include "field/floors.h"
#include "save/save_io.h"
#include "save/save_lock.h"
#include "story/field_link.h"

RecordState records;

namespace {

// The file into `out` when it is exactly `size` bytes long and its values are ones a
// game writes. A file of another size or with impossible values is set aside (by the
// copy that writes the save directory) so that the next write does not bury it; the
// table keeps what it held. Anything but a regular file at the name is left alone.
int readRecordFile(const std::string& path, size_t size,
                   const char* (*decode)(const uint8_t*, size_t, void*), void* out) {
    uint8_t bytes[TIME_FILE_BYTES > SCORE_FILE_BYTES ? TIME_FILE_BYTES : SCORE_FILE_BYTES];
    long long realSize = -1;
    long got = readFileBytes(path, bytes, size, &realSize);
    if (got == READ_NOT_A_FILE) {
        std::fprintf(stderr, "records: %s is not a regular file; not read\n", path.c_str());
        return 0;
    }
    if (got < 0) return 0;
    const char* fault = decode(bytes, static_cast<size_t>(got), out);
    if (fault == nullptr) return 1;
    if (realSize != static_cast<long long>(size))
        std::fprintf(stderr, "records: %s is %lld bytes, not %zu\n", path.c_str(), realSize, size);
    else
        std::fprintf(stderr, "records: %s holds %s\n", path.c_str(), fault);
    if (acquireSaveLock() == SAVE_LOCK_HELD) keepAside(path);
    return 0;
}

// Each decodes into a scratch table and hands it over only when it is sound.
const char* decodeStamps(const uint8_t* bytes, size_t size, void* out) {
    TimeStamp scratch[TIME_STAMPS];
    if (!decodeTimeStamps(bytes, size, scratch)) return "a wrong size";
    if (const char* fault = timeStampsFault(scratch)) return fault;
    std::memcpy(out, scratch, sizeof(scratch));
    return nullptr;
}
const char* decodeScoreBlock(const uint8_t* bytes, size_t size, void* out) {
    int32_t scratch[SCORE_ENTRIES];
    if (!decodeScores(bytes, size, scratch)) return "a wrong size";
    if (const char* fault = scoresFault(scratch)) return fault;
    std::memcpy(out, scratch, sizeof(scratch));
    return nullptr;
}

// Record files are written only by the copy that holds the save directory.
int writeRecordFile(const std::string& path, const uint8_t* bytes, size_t size) {
    if (!savingAllowed()) return 0;
    return replaceFile(path, bytes, size) == REPLACE_OK;
}

}  // namespace

void setRecordFileNames() {
    const std::string dir = saveDirectory();
    records.timeFileName = dir + "/QRM_DravimondTimeData";
    records.scoreFileName = dir + "/QRM_DravimondScoreData";
}

int readTimeStamps() {
    return readRecordFile(records.timeFileName, TIME_FILE_BYTES, decodeStamps, records.timeStamps);
}

int writeTimeStamps() {
    uint8_t bytes[TIME_FILE_BYTES];
    encodeTimeStamps(records.timeStamps, bytes);
    return writeRecordFile(records.timeFileName, bytes, sizeof(bytes));
}

int readScores() {
    return readRecordFile(records.scoreFileName, SCORE_FILE_BYTES, decodeScoreBlock,
                          records.scores);
}

int writeScores() {
    uint8_t bytes[SCORE_FILE_BYTES];
    encodeScores(records.scores, bytes);
    return writeRecordFile(records.scoreFileName, bytes, sizeof(bytes));
}

void readRecordsAtStartup() {
    setRecordFileNames();
    readTimeStamps();
    readScores();
    for (int d = 0; d < SCORE_DUNGEONS && d < DUNGEON_COUNT; ++d) {
        int32_t kept = records.scores[d];
        if (kept >= 0 && kept < FLOORS_PER_DUNGEON && floors.deepestFloor[d] < kept)
            floors.deepestFloor[d] = kept;
    }
}

void stampOnceAt(int32_t i, const std::tm& now) {
    if (i < 0 || i >= TIME_STAMPS) {
        std::fprintf(stderr, "records: time stamp %d outside the table; not set\n", i);
        return;
    }
    setRecordFileNames();
    readTimeStamps();
    TimeStamp& t = records.timeStamps[i];
    if (t.f[STAMP_YEAR] != 0) return;
    const int32_t fields[TIME_STAMP_FIELDS] = {now.tm_sec,  now.tm_min,  now.tm_hour,
                                               now.tm_mday, now.tm_mon,  now.tm_year,
                                               now.tm_wday, now.tm_yday, now.tm_isdst};
    std::memcpy(t.f, fields, sizeof(fields));
    writeTimeStamps();
}

void stampOnce(int32_t i) {
    std::time_t clock = std::time(nullptr);
    std::tm now{};
    localtime_r(&clock, &now);
    stampOnceAt(i, now);
}

void recordDeepestFloor(int32_t dungeon, int32_t floor) {
    if (dungeon < 0 || dungeon >= SCORE_DUNGEONS) return;
    if (floor < 0 || floor >= FLOORS_PER_DUNGEON) return;  // no floor the file may hold
    setRecordFileNames();
    readScores();
    if (records.scores[dungeon] < floor) {
        records.scores[dungeon] = floor;
        writeScores();
    }
}

void resetRecords() {
    records.timeFileName.clear();
    records.scoreFileName.clear();
    std::memset(records.timeStamps, 0, sizeof(records.timeStamps));
    std::memset(records.scores, 0, sizeof(records.scores));
}
