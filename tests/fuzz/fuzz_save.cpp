// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the readers of the slot files, the slot summary file and the two
// record files. The first byte picks the reader; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "save/save_format.h"

namespace {
SlotImage image;
SlotSummary summaries[SUMMARY_MEMORY_RECORDS];
TimeStamp stamps[TIME_STAMPS];
int32_t scores[SCORE_ENTRIES];
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t* file = data + 1;
    size_t fileSize = size - 1;
    switch (data[0] % 4) {
        case 0: {
            // Short inputs are padded out to a whole slot so that the tag check runs.
            static uint8_t padded[SLOT_FILE_BYTES];
            if (fileSize < SLOT_FILE_BYTES) {
                std::memset(padded, 0, sizeof(padded));
                std::memcpy(padded + SLOT_PEEK_BYTES - sizeof(ProgressBlock), file, fileSize);
                decodeSlotImage(padded, SLOT_FILE_BYTES, SLOT_PEEK_BYTES, image);
            }
            decodeSlotImage(file, fileSize, SLOT_FILE_BYTES, image);
            break;
        }
        case 1: {
            int whole = decodeSummaries(file, fileSize, summaries);
            for (int i = 0; i < whole; ++i) {
                if (std::strlen(summaries[i].title) >= SUMMARY_TITLE_BYTES) __builtin_trap();
                for (const char* name : summaries[i].names)
                    if (std::strlen(name) >= SUMMARY_NAME_BYTES) __builtin_trap();
                summaryEmpty(summaries[i]);
            }
            break;
        }
        case 2:
            if (decodeTimeStamps(file, fileSize, stamps)) timeStampsFault(stamps);
            break;
        default:
            if (decodeScores(file, fileSize, scores)) scoresFault(scores);
            break;
    }
    return 0;
}
