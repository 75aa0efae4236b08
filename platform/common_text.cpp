// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/common_text.h"

#include <iconv.h>

#include <array>
#include <cerrno>

namespace textenc {
namespace {

// One converter per direction, opened on first use and kept for the whole run.
struct Converter {
    // Starts at iconv's failure value, which iconv_open also returns when it cannot open the pair
    // of encodings, so ok() and the destructor see one test for "not opened".
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    Converter(const char* to, const char* from) { cd = iconv_open(to, from); }
    ~Converter() {
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
    bool ok() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

// Function-local statics are opened on the first call and closed at program exit. UTF-32LE gives
// exactly four little-endian bytes per character and no byte-order mark.
Converter& toUtf32() {
    static Converter c("UTF-32LE", "CP932");
    return c;
}
Converter& fromUtf8() {
    static Converter c("CP932", "UTF-8");
    return c;
}

// Encodes one code point in one to four bytes by its range; for example U+00E9 is below 0x800, so
// it gives 0xC0|(0xE9>>6) = C3, then 0x80|0x29 = A9.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

int decodeCp932Char(const unsigned char* text, size_t available, uint32_t* codePoint) {
    *codePoint = 0xFFFD;
    // Nothing to read: zero bytes used. This is the only zero return, so a caller that loops on
    // the result must stop on empty input.
    if (available == 0) return 0;
    int len = cp932CharBytes(text[0]);
    // A two-byte lead whose second byte is cut off consumes only itself and leaves U+FFFD, so the
    // caller moves on by one byte.
    if (static_cast<size_t>(len) > available) {
        return 1;
    }
    if (text[0] < 0x80) {
        *codePoint = text[0];
        return 1;
    }
    Converter& conv = toUtf32();
    if (!conv.ok()) return len;
    // The second slot only pads the one-byte case; inLeft limits iconv to len bytes.
    char in[2] = {static_cast<char>(text[0]), static_cast<char>(len == 2 ? text[1] : 0)};
    unsigned char out[8] = {};
    char* inPtr = in;
    size_t inLeft = static_cast<size_t>(len);
    char* outPtr = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof(out);
    // Resets the converter's shift state, so a failure on an earlier character cannot affect this
    // one.
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    size_t r = iconv(conv.cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Success means exactly one four-byte UTF-32 unit was written. On any other result U+FFFD
    // stays, but len bytes are still consumed, so decoding stays on the character grid.
    if (r == static_cast<size_t>(-1) || outLeft != sizeof(out) - 4) return len;
    *codePoint = static_cast<uint32_t>(out[0]) | (static_cast<uint32_t>(out[1]) << 8) |
                 (static_cast<uint32_t>(out[2]) << 16) | (static_cast<uint32_t>(out[3]) << 24);
    return len;
}

std::string cp932ToUtf8(std::string_view cp932) {
    std::string out;
    // A first guess at the size; the string grows if the text needs more.
    out.reserve(cp932.size() * 3 / 2);
    const auto* p = reinterpret_cast<const unsigned char*>(cp932.data());
    size_t left = cp932.size();
    while (left > 0) {
        uint32_t cp = 0;
        // left is above zero here, so used is 1 or 2 and the loop always advances.
        int used = decodeCp932Char(p, left, &cp);
        appendUtf8(out, cp);
        p += used;
        left -= static_cast<size_t>(used);
    }
    return out;
}

std::string utf8ToCp932(std::string_view utf8) {
    std::string out;
    Converter& conv = fromUtf8();
    // Without a converter the UTF-8 bytes are returned unchanged.
    if (!conv.ok()) return std::string(utf8);
    std::string in(utf8);
    char* inPtr = in.data();
    size_t inLeft = in.size();
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        std::array<char, 256> buf{};
        char* outPtr = buf.data();
        size_t outLeft = buf.size();
        // E2BIG only means the 256-byte buffer filled. What was written is appended, and the loop
        // calls again with the input that remains.
        size_t r = iconv(conv.cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buf.data(), buf.size() - outLeft);
        // errno is read straight after the failing iconv. Any other error drops the lead byte and
        // every following continuation byte (top bits 10) and puts one '?' in its place.
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            // Skip one UTF-8 character that cp932 cannot hold.
            out += '?';
            ++inPtr;
            --inLeft;
            while (inLeft > 0 && (static_cast<unsigned char>(*inPtr) & 0xC0) == 0x80) {
                ++inPtr;
                --inLeft;
            }
        }
    }
    return out;
}

}  // namespace textenc
