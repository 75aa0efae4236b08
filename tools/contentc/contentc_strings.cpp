// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/contentc/contentc_strings.h"

#include <iconv.h>

#include <algorithm>
#include <cstring>

namespace contentc {

// Converts the whole text in one iconv call; an invalid or unconvertible sequence makes iconv
// return -1, and then false is returned with out empty.
bool toCp932(const std::string& utf8, std::string& out) {
    out.clear();
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // iconv takes non-const char pointers, so it works on a copy of the input.
    std::string in = utf8;
    char* src = in.data();
    size_t srcLeft = in.size();
    // A cp932 character is at most two bytes and a UTF-8 one at least one, so twice the input size
    // is enough.
    std::string buf(in.size() * 2 + 8, '\0');
    char* dst = buf.data();
    size_t dstLeft = buf.size();
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) return false;
    out.assign(buf.data(), buf.size() - dstLeft);
    return true;
}

std::string cp(const std::string& utf8) {
    std::string out;
    // A failed conversion yields an empty string.
    toCp932(utf8, out);
    return out;
}

void copyText(char* dst, size_t width, const std::string& cp932) {
    std::memset(dst, 0, width);
    // Text longer than width - 1 bytes is cut there; width must be at least 1.
    std::memcpy(dst, cp932.data(), std::min(cp932.size(), width - 1));
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char ch : s) {
        if (ch == '\n') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    out.push_back(cur);
    // Example: "a\n\nb\n" gives "a", "", "b"; an empty text gives no lines.
    if (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

std::vector<std::string> utf8Chars(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length: below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, otherwise four.
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::optional<int64_t> parseInt(const std::string& s) {
    if (s.empty()) return std::nullopt;
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    // A bare sign is rejected, and the 12-character limit keeps std::stoll within range.
    if (i == s.size() || s.size() > 12) return std::nullopt;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return std::nullopt;
    return std::stoll(s);
}

int indentOf(const std::string& s) {
    int n = 0;
    for (char ch : s) {
        if (ch == ' ')
            ++n;
        else if (ch == '\t')
            n += 4;
        else
            break;
    }
    return n;
}

}  // namespace contentc
