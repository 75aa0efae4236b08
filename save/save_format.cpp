// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/save_format.h"

#include <cstring>

void scrambleBytes(uint8_t* bytes, size_t size) {
    // Eight bytes at a time: the load screen reads every slot file whole in one frame.
    constexpr uint64_t kMask8 = 0x0101010101010101ull * SAVE_SCRAMBLE_MASK;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        // The memcpy reads avoid unaligned word access. The tail loop finishes sizes that are not
        // a multiple of 8: size 13 is one word plus 5 bytes.
        std::memcpy(&word, bytes + i, 8);
        word ^= kMask8;
        std::memcpy(bytes + i, &word, 8);
    }
    for (; i < size; ++i) bytes[i] ^= SAVE_SCRAMBLE_MASK;
}

int tagAccepted(const char (&tag)[PROGRESS_TAG_BYTES]) {
    // Compared as C strings inside the field: a field without a zero never matches.
    const void* end = std::memchr(tag, 0, PROGRESS_TAG_BYTES);
    // Without this check, strcmp could read past the 10-byte field.
    if (end == nullptr) return 0;
    return std::strcmp(tag, SAVE_TAG) == 0 || std::strcmp(tag, SAVE_TAG_INITIAL) == 0;
}

int decodeSlotImage(const uint8_t* bytes, size_t size, size_t limit, SlotImage& out) {
    // Any length but the exact image size is refused before anything is copied.
    if (size != SLOT_FILE_BYTES || limit > SLOT_FILE_BYTES) return 0;
    auto* dest = reinterpret_cast<uint8_t*>(&out);
    std::memcpy(dest, bytes, limit);
    // Only the limit bytes are unscrambled in place in out; any bytes beyond them keep whatever
    // out held before.
    scrambleBytes(dest, limit);
    // The tag lies in the progress block, before the persistent objects, so a shorter read cannot
    // be checked and is refused.
    if (limit < SLOT_PEEK_BYTES) return 0;
    return tagAccepted(out.progress.tag);
}

void encodeSlotImage(const SlotImage& image, uint8_t* out) {
    std::memcpy(out, &image, SLOT_FILE_BYTES);
    scrambleBytes(out, SLOT_FILE_BYTES);
}

static void terminate(char* text, size_t size) {
    text[size - 1] = '\0';
}

int decodeSummaries(const uint8_t* bytes, size_t size, SlotSummary* out) {
    int whole = 0;
    for (int i = 0; i < SUMMARY_RECORDS; ++i) {
        // For example, a 2000-byte file gives 2 records: 1568 bytes fit, 2352 do not. Summary
        // bytes are not unscrambled.
        if (size < (i + 1) * sizeof(SlotSummary)) break;
        std::memcpy(&out[i], bytes + i * sizeof(SlotSummary), sizeof(SlotSummary));
        // This forces a terminator even if the file held none, so later string use stays inside
        // each field.
        terminate(out[i].title, SUMMARY_TITLE_BYTES);
        for (char* name : out[i].names) terminate(name, SUMMARY_NAME_BYTES);
        ++whole;
    }
    return whole;
}

int summaryEmpty(const SlotSummary& s) {
    // Only unit 0's level is looked at; the other fields do not matter.
    return s.levels[0] == 0;
}

int decodeTimeStamps(const uint8_t* bytes, size_t size, TimeStamp* out) {
    if (size != TIME_FILE_BYTES) return 0;
    std::memcpy(out, bytes, TIME_FILE_BYTES);
    scrambleBytes(reinterpret_cast<uint8_t*>(out), TIME_FILE_BYTES);
    return 1;
}

int decodeScores(const uint8_t* bytes, size_t size, int32_t* out) {
    if (size != SCORE_FILE_BYTES) return 0;
    std::memcpy(out, bytes, SCORE_FILE_BYTES);
    scrambleBytes(reinterpret_cast<uint8_t*>(out), SCORE_FILE_BYTES);
    return 1;
}

void encodeTimeStamps(const TimeStamp* stamps, uint8_t* out) {
    std::memcpy(out, stamps, TIME_FILE_BYTES);
    scrambleBytes(out, TIME_FILE_BYTES);
}

void encodeScores(const int32_t* scores, uint8_t* out) {
    std::memcpy(out, scores, SCORE_FILE_BYTES);
    scrambleBytes(out, SCORE_FILE_BYTES);
}

const char* scoresFault(const int32_t* scores) {
    // Only the first SCORE_DUNGEONS entries of the SCORE_ENTRIES table are checked.
    for (int d = 0; d < SCORE_DUNGEONS; ++d)
        if (scores[d] < 0 || scores[d] >= FLOORS_PER_DUNGEON) return "a deepest floor below 0 or past the last floor";
    return nullptr;
}

const char* timeStampsFault(const TimeStamp* stamps) {
    // sec, min, hour, mday, mon, year - 1900, wday, yday, isdst (a leap second allowed)
    constexpr int32_t kLow[TIME_STAMP_FIELDS] = {0, 0, 0, 1, 0, 1, 0, 0, -1};
    constexpr int32_t kHigh[TIME_STAMP_FIELDS] = {60, 59, 23, 31, 11, 9999 - 1900, 6, 365, 1};
    for (int i = 0; i < TIME_STAMPS; ++i) {
        const TimeStamp& t = stamps[i];
        // A year field of 0 means the stamp was never set; kLow places 0 below the valid range, so
        // such stamps are skipped rather than refused.
        if (t.f[STAMP_YEAR] == 0) continue;  // never set
        for (int k = 0; k < TIME_STAMP_FIELDS; ++k)
            if (t.f[k] < kLow[k] || t.f[k] > kHigh[k]) return "a time stamp outside the calendar";
    }
    return nullptr;
}
