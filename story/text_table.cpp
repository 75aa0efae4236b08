// SPDX-License-Identifier: GPL-3.0-or-later
#include "story/text_table.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/common_text.h"

// The working table, indexed by record number; loadTextTable fills it at start-up and textRecord
// reads it.
TextRecord textTable[TEXT_RECORD_COUNT];

namespace {

// Zeroing the whole record sets every line byte to 0, so any line of up to 48 copied bytes stays
// terminated; -1 in both portrait fields means no portrait.
void clearRecord(TextRecord& r, int32_t number) {
    std::memset(&r, 0, sizeof(r));
    r.number = number;
    r.portraitX = -1;
    r.portraitY = -1;
}

}  // namespace

void loadTextTable() {
    // Every slot is cleared first, so a number that no built-in row names reads as an empty record
    // that still carries its own number.
    for (int32_t n = 0; n < TEXT_RECORD_COUNT; ++n) clearRecord(textTable[n], n);
    int count = 0;
    const BuiltinText* rows = builtinTexts(&count);
    for (int i = 0; i < count; ++i) {
        const BuiltinText& b = rows[i];
        // Rows numbered outside 0 to 2123 are dropped, and no message is printed for them.
        if (b.number < 0 || b.number >= TEXT_RECORD_COUNT) continue;
        TextRecord& r = textTable[b.number];
        r.portraitX = b.portraitX;
        r.portraitY = b.portraitY;
        r.kind = b.kind;
        r.lineCount = 0;
        for (int line = 0; line < TEXT_LINES && b.lines[line] != nullptr; ++line) {
            std::string text = b.lines[line];
            // A line of 49 bytes or more is cut to at most 48 at a character boundary. With 47
            // single-byte characters followed by a two-byte one, the loop stops at 47 because 47 +
            // 2 is more than 48.
            if (text.size() >= TEXT_LINE_BYTES) {
                // Never overflow a line: cut at a character boundary and say so.
                std::fprintf(stderr, "text %d line %d is longer than 48 bytes; cut\n", b.number,
                             line);
                size_t cut = 0;
                while (cut < text.size()) {
                    size_t len = static_cast<size_t>(
                        textenc::cp932CharBytes(static_cast<unsigned char>(text[cut])));
                    if (cut + len > TEXT_LINE_BYTES - 1) break;
                    cut += len;
                }
                text.resize(cut);
            }
            // No terminator is copied; the zeroed record already holds one after the text.
            std::memcpy(r.lines[line], text.data(), text.size());
            r.lineCount = line + 1;
        }
    }
}

const TextRecord& textRecord(int32_t number) {
    // Built once on first use and numbered -1; it is returned for any out-of-range number, so
    // callers never index past the table.
    static TextRecord empty = [] {
        TextRecord r;
        clearRecord(r, -1);
        return r;
    }();
    if (number < 0 || number >= TEXT_RECORD_COUNT) return empty;
    return textTable[number];
}
