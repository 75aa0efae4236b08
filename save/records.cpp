#include "save/records.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "app/paths.h"
#include "story/field_link.h"

RecordState records;

namespace {

long readFileBytes(const std::string& path, uint8_t* buffer, size_t capacity) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return -1;
    size_t got = std::fread(buffer, 1, capacity, f);
    if (got == capacity && std::fgetc(f) != EOF) got = capacity + 1;
    std::fclose(f);
    return static_cast<long>(got);
}

// A temporary file beside the record file, renamed over it once complete.
int writeFileSafely(const std::string& path, const uint8_t* bytes, size_t size) {
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) ::mkdir(path.substr(0, slash).c_str(), 0755);
    std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr) return 0;
    bool ok =
        std::fwrite(bytes, 1, size, f) == size && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return 0;
    }
    return 1;
}

}  // namespace

void setRecordFileNames() {
    records.timeFileName = userFilePath("QRM_DravimondTimeData");
    records.scoreFileName = userFilePath("QRM_DravimondScoreData");
}

int readTimeStamps() {
    uint8_t bytes[TIME_FILE_BYTES];
    long size = readFileBytes(records.timeFileName, bytes, sizeof(bytes));
    if (size < 0) return 0;
    return decodeTimeStamps(bytes, static_cast<size_t>(size), records.timeStamps);
}

int writeTimeStamps() {
    uint8_t bytes[TIME_FILE_BYTES];
    encodeTimeStamps(records.timeStamps, bytes);
    return writeFileSafely(records.timeFileName, bytes, sizeof(bytes));
}

int readScores() {
    uint8_t bytes[SCORE_FILE_BYTES];
    long size = readFileBytes(records.scoreFileName, bytes, sizeof(bytes));
    if (size < 0) return 0;
    return decodeScores(bytes, static_cast<size_t>(size), records.scores);
}

int writeScores() {
    uint8_t bytes[SCORE_FILE_BYTES];
    encodeScores(records.scores, bytes);
    return writeFileSafely(records.scoreFileName, bytes, sizeof(bytes));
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
