// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ini.h"

#include <sstream>
#include <string_view>
#include <vector>

namespace {

// A trailing '\r' is removed too, so the lines of a CRLF file read like LF ones.
std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return std::string(s.substr(b, e - b));
}

// Only A-Z are folded; other bytes, UTF-8 included, must match exactly.
bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of
// the first line.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool startsWithBom(const std::string& text) {
    return text.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0;
}

// getline drops each '\n'. A text ending in one gives no empty last line, and an empty text gives
// no lines.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(startsWithBom(text) ? text.substr(kUtf8Bom.size()) : text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "[name]" gives name; anything else gives nothing.
bool sectionName(const std::string& line, std::string* name) {
    std::string t = trim(line);
    // "[ Main ]" gives "Main". "[]" gives an empty name, which matches only an empty section
    // argument.
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
    *name = trim(std::string_view(t).substr(1, t.size() - 2));
    return true;
}

bool keyValue(const std::string& line, std::string* key, std::string* value) {
    // The line is split at the first '=', so a value may itself hold '='. A line with an empty key
    // is not taken as a key line.
    size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    *key = trim(std::string_view(line).substr(0, eq));
    *value = trim(std::string_view(line).substr(eq + 1));
    return !key->empty();
}

// Like the Windows integer read: leading digits with an optional sign; no digits = 0.
int leadingInt(const std::string& value) {
    const char* p = value.c_str();
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p++ - '0');
        if (v > 2147483647LL) v = 2147483647LL;
    }
    return static_cast<int>(negative ? -v : v);
}

}  // namespace

// Every section of that name is searched, and the first matching key in file order wins.
int iniReadInt(const std::string& text, const char* section, const char* key, int def) {
    std::string current;
    bool inSection = false;
    for (const std::string& line : splitLines(text)) {
        std::string name;
        if (sectionName(line, &name)) {
            inSection = iequals(name, section);
            continue;
        }
        std::string k, v;
        if (inSection && keyValue(line, &k, &v) && iequals(k, key)) return leadingInt(v);
    }
    return def;
}

std::string iniReadString(const std::string& text, const char* section, const char* key,
                          const std::string& def) {
    bool inSection = false;
    for (const std::string& line : splitLines(text)) {
        std::string name;
        if (sectionName(line, &name)) {
            inSection = iequals(name, section);
            continue;
        }
        std::string k, v;
        if (inSection && keyValue(line, &k, &v) && iequals(k, key)) return v;
    }
    return def;
}

std::string iniWriteString(const std::string& text, const char* section, const char* key,
                           const std::string& value) {
    std::vector<std::string> lines = splitLines(text);
    // sectionLine stays -1 while no such section has been seen. It holds the first header's index
    // once one is seen, and becomes -2 once the key is replaced in place.
    int sectionLine = -1;
    int lastInSection = -1;
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string name;
        if (sectionName(lines[i], &name)) {
            inSection = iequals(name, section);
            // Only the first header of a repeated section is recorded, but its later repeats are
            // still searched for the key.
            if (inSection && sectionLine < 0) {
                sectionLine = static_cast<int>(i);
                lastInSection = sectionLine;
            }
            continue;
        }
        if (!inSection) continue;
        std::string k, v;
        if (keyValue(lines[i], &k, &v) && iequals(k, key)) {
            // The whole line is rewritten: the key takes the caller's spelling, and any spaces
            // around '=' are dropped.
            lines[i] = std::string(key) + "=" + value;
            sectionLine = -2;  // done
            break;
        }
        // This tracks the last non-blank line of the section, so blank lines that end it stay
        // after the new key. "[A]", "x=1", "", "[B]" with y=2 gives "[A]", "x=1", "y=2", "",
        // "[B]".
        if (!trim(lines[i]).empty()) lastInSection = static_cast<int>(i);
    }
    // With no such section, the header and key are appended at the end of the text.
    if (sectionLine == -1) {
        lines.push_back(std::string("[") + section + "]");
        lines.push_back(std::string(key) + "=" + value);
    } else if (sectionLine >= 0) {
        lines.insert(lines.begin() + lastInSection + 1, std::string(key) + "=" + value);
    }
    std::string out(startsWithBom(text) ? kUtf8Bom : std::string_view());  // kept as found
    // Every line of the result ends with '\n', the last one included.
    for (const std::string& l : lines) out += l + "\n";
    return out;
}
