// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/contentc/contentc_fields.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "tools/contentc/contentc.h"

namespace contentc {

// Reads content TOML files and checks their tables field by field. readToml loads a file and runs
// unsafeTomlLine, built on decode, breaksWhitespaceLookup and ValuePlaces, to refuse text toml++
// cannot read safely; it then parses the text and turns every failure into a Diagnostics report
// with a line. A Fields object wraps one table, and its typed readers fetch keys through get,
// which marks each key used. They report a bad value at the key's line and return the caller's
// default or an empty result, and finish, called after all reads, reports every key never read.
// Labels lets entries name indexes by label or by number.
int lineOf(const toml::node& n) {
    return static_cast<int>(n.source().begin.line);
}

namespace {

// toml++ 3.3 tests some non-ASCII characters for whitespace with a table lookup that
// falls off its end (undefined behaviour) for U+00A1..U+0499, U+2C5E..U+3057 (U+3000
// excepted) and U+FB26..U+FEFE: hiragana ぁ..じ, for one.
bool breaksWhitespaceLookup(char32_t c) {
    if (c <= 0xA0 || c >= 0xFEFF || c == 0x3000) return false;
    // Code points from U+00A0 up are split into blocks of 0x3FA, and blocks 0, 11 and 63 are the
    // failing ones. For example, U+3041 gives (0x3041 - 0xA0) / 0x3FA = 12193 / 1018 = 11, so it
    // is flagged.
    const uint32_t child = (static_cast<uint32_t>(c) - 0xA0) / 0x3FA;
    return child == 0 || child == 11 || child == 63;
}

// UTF-8 code point at s[i] and its length; an invalid sequence counts as one byte (0).
char32_t decode(const std::string& s, size_t i, size_t& n) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    n = 1;
    if (b < 0x80) return b;
    // The lead byte picks the length: 0xC0.. two bytes, 0xE0.. three, 0xF0.. four. A continuation
    // byte 0x80..0xBF as lead gives 0, as does a sequence running past the end.
    const size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    // 0x7F >> len keeps the lead byte's payload bits (0x1F, 0x0F or 0x07). For example, E3 81 81
    // gives 3, then (3 << 6) | 1 = 0xC1, then (0xC1 << 6) | 1 = 0x3041.
    char32_t c = b & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        const unsigned char x = static_cast<unsigned char>(s[i + k]);
        // A bad continuation byte returns 0 with n still 1, so the scan resumes at the next byte.
        if ((x & 0xC0) != 0x80) return 0;
        c = (c << 6) | (x & 0x3F);
    }
    n = len;
    return c;
}

// These are the characters a header name may begin with: bare-key characters, either quote, or
// ']'.
bool keyStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '"' || c == '\'' || c == ']';
}

// Where a value may start: after '=', and after '[' or ',' inside an array. A value
// that is not a string, array or inline table is read by toml++ as one run of
// characters up to whitespace, ',', ']', '}' or '#', quotes included.
class ValuePlaces {
   public:
    // Returns true when `c` (outside strings and comments) is a quote that toml++ would
    // read as part of such a run, or as following one on its line: not TOML, and the
    // characters after the quote would be tested as the run's (see below).
    bool quoteInsideBareValue(char32_t c) {
        // Fed one character at a time in document order. value_ means the next non-blank character
        // starts a value, and bare_ means a bare run is in progress. For example, in a = 1'x' the
        // '=' sets value_, the 1 sets bare_, and the quote returns true.
        const bool quote = c == '"' || c == '\'';
        if (bare_) {
            // These characters end a bare run and then get their normal handling in the switch, so
            // a ',' inside an array still marks the next value place.
            if (c == ',' || c == ']' || c == '}' || c == '#' || c == '\n')
                bare_ = false;  // and `c` is handled below
            else
                return quote;
        }
        switch (c) {
            case '=':
                value_ = true;
                break;
            case '[':
                // A '[' where a value may start opens an array. Otherwise it belongs to a table
                // header and is pushed as 'h', so a ',' inside it is not taken as a value place.
                open_.push_back(value_ ? '[' : 'h');
                break;  // array or table header
            case '{':
                // Inside an inline table a key follows '{', not a value.
                open_.push_back('{'), value_ = false;
                break;
            case ',':
                // After a comma a value follows only inside an array; inside an inline table a key
                // follows.
                value_ = !open_.empty() && open_.back() == '[';
                break;
            case ']':
            case '}':
                if (!open_.empty()) open_.pop_back();
                value_ = false;
                break;
            case '\n':
                // Inside open brackets a newline keeps the pending value place, so each line of a
                // multi-line array can start a value.
                if (open_.empty()) value_ = false;
                break;
            case ' ':
            case '\t':
            case '\r':
            case '#':
                break;
            default:
                // A quote opening a real string starts no bare run, and the caller skips the
                // string's characters.
                bare_ = value_ && !quote;
                value_ = false;
        }
        return false;
    }

   private:
    // A stack of open brackets: '[' for an array, 'h' for a header, '{' for an inline table.
    std::vector<char> open_;
    bool value_ = false, bare_ = false;
};

// The line of the first place toml++ 3.3 cannot read safely, with the reason; 0 if
// none. (1) A character it tests for whitespace (outside strings and comments; in a
// multi-line basic string right after a backslash or after the whitespace a line-ending
// backslash skips) whose test breaks. (2) A table header whose name does not start with
// a key character or a quote: it asserts that it does. (3) A quote inside or right after
// a bare value: toml++ goes on reading the string's characters as the value's, testing
// each for whitespace.
int unsafeTomlLine(const std::string& s, std::string& reason) {
    // A small state machine over string and comment kinds. It marks in tested each decoded
    // character toml++ checks for whitespace and runs it through breaksWhitespaceLookup.
    enum { NORMAL, COMMENT, BASIC, ML_BASIC, LITERAL, ML_LITERAL } st = NORMAL;
    bool escape = false, skipping = false, lineStart = true;
    int line = 1, depth = 0;
    ValuePlaces places;
    // Takes up to five quotes, so one or two quotes of content right before the closing three are
    // consumed with them. For example, a run of 4 sets n = 4.
    auto closing = [&](size_t i, char q) {  // a run of 3..5 quotes closes a multi-line string
        size_t n = 0;
        while (i + n < s.size() && s[i + n] == q && n < 5) ++n;
        return n >= 3 ? n : 0;
    };
    for (size_t i = 0, n = 1; i < s.size(); i += n) {
        const char32_t c = decode(s, i, n);
        const bool ws = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        bool tested = false;
        switch (st) {
            case NORMAL:
                tested = true;
                if (places.quoteInsideBareValue(c)) {
                    reason = "a string follows a value with no comma between them";
                    return line;
                }
                // Only a '[' first on its line and outside any bracket starts a header. depth
                // keeps array brackets on later lines of a multi-line value from counting.
                if (c == '[' && lineStart && depth == 0) {
                    // Steps over a second '[' for [[array]] headers, then over blanks, before
                    // checking the name's first character.
                    size_t j = i + 1 + (i + 1 < s.size() && s[i + 1] == '[');
                    while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
                    if (j < s.size() && !keyStart(s[j])) {
                        reason = "a table header starts with its name";
                        return line;
                    }
                }
                if (c == '[' || c == '{') ++depth;
                if ((c == ']' || c == '}') && depth > 0) --depth;
                // Leading blanks keep lineStart, and any other character clears it until a
                // newline.
                if (c != ' ' && c != '\t') lineStart = c == '\n';
                if (c == '#') {
                    st = COMMENT;
                } else if (c == '"' || c == '\'') {
                    // Three quotes open a multi-line string, and n = 3 steps over all of them.
                    const bool multi = s.compare(i, 3, c == '"' ? "\"\"\"" : "'''") == 0;
                    if (multi) n = 3;
                    st = c == '"' ? (multi ? ML_BASIC : BASIC) : (multi ? ML_LITERAL : LITERAL);
                }
                break;
            case COMMENT:
                if (c == '\n') {
                    st = NORMAL;
                    // The newline ending a comment is still fed to ValuePlaces, so it closes a
                    // bare run and, outside brackets, the value place.
                    places.quoteInsideBareValue(c);  // the line a comment ends
                }
                break;
            case BASIC:
                if (escape)
                    escape = false;
                else if (c == '\\')
                    escape = true;
                else if (c == '"' || c == '\n')
                    st = NORMAL;
                break;
            case LITERAL:
                if (c == '\'' || c == '\n') st = NORMAL;
                break;
            case ML_LITERAL:
                if (size_t q = closing(i, '\'')) n = q, st = NORMAL;
                break;
            case ML_BASIC:
                // The character right after a backslash is tested. If it is blank, the backslash
                // ends the line's content and the whitespace after it is skipped.
                if (escape) {
                    escape = false;
                    tested = true;
                    skipping = ws;
                    break;
                }
                // The first non-blank character after that skipped whitespace is tested too.
                if (skipping) {
                    if (ws) break;
                    skipping = false;
                    tested = true;
                }
                if (c == '\\')
                    escape = true;
                else if (size_t q = closing(i, '"'))
                    n = q, st = NORMAL;
                break;
        }
        if (tested && breaksWhitespaceLookup(c)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            reason = std::string("the character ") + code +
                     " may stand only inside a string (and not right after a backslash)";
            return line;
        }
        // Lines are counted in every state. lineStart is set only when the scan is back in NORMAL,
        // so lines inside a multi-line string never start a header.
        if (c == '\n') {
            ++line;
            lineStart = st == NORMAL;
        }
    }
    return 0;
}

}  // namespace

bool readToml(const std::string& file, toml::table& out, Diagnostics& diag) {
    // Binary mode means the bytes scanned are exactly the bytes parsed, with no newline
    // translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        diag.report(file, 0, "cannot read the file");
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string reason;
    // The pre-scan runs before toml::parse, so a refused file is never handed to toml++.
    if (const int line = unsafeTomlLine(text, reason)) {
        diag.report(file, line, reason);
        return false;
    }
    try {
        // Parse failures arrive as toml::parse_error and are reported at their line.
        out = toml::parse(text, file);
    } catch (const toml::parse_error& err) {
        diag.report(file, static_cast<int>(err.source().begin.line),
                    std::string(err.description()));
        return false;
    }
    return true;
}

// Returns the one index whose nonempty name equals s, -1 if none matches and -2 if more than one
// does. For example, names {"a", "b", "a"} give -2 for "a".
int Labels::find(const std::string& s) const {
    int found = -1;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty() || names[i] != s) continue;
        if (found != -1) return -2;  // ambiguous
        found = static_cast<int>(i);
    }
    return found;
}

Fields::Fields(const toml::table& t, const std::string& file, const std::string& what,
               Diagnostics& d)
    : table_(t), file_(file), what_(what), diag_(d), line_(lineOf(t)) {}

bool Fields::has(const char* key) const {
    return table_.contains(key);
}

void Fields::failAt(const char* key, const std::string& reason) {
    const toml::node* n = table_.get(key);
    // Reports at the key's line when the key exists, otherwise at the table's line.
    diag_.report(file_, n ? lineOf(*n) : line_, what_ + ": '" + key + "' " + reason);
}

const toml::node* Fields::get(const char* key) {
    // Every typed reader goes through here, so a key read even once escapes finish's unknown-key
    // report; has() does not mark it.
    used_.insert(key);
    return table_.get(key);
}

int64_t Fields::integer(const char* key, int64_t def, int64_t lo, int64_t hi) {
    const toml::node* n = get(key);
    if (!n) return def;
    // value_exact rejects floats, so 3.0 is reported rather than read as 3.
    std::optional<int64_t> v = n->value_exact<int64_t>();
    if (!v) {
        failAt(key, "must be an integer");
        return def;
    }
    if (*v < lo || *v > hi) {
        failAt(key, "is " + std::to_string(*v) + ", outside " + std::to_string(lo) + ".." +
                        std::to_string(hi));
        return def;
    }
    return *v;
}

bool Fields::boolean(const char* key, bool def) {
    const toml::node* n = get(key);
    if (!n) return def;
    std::optional<bool> v = n->value_exact<bool>();
    if (!v) {
        failAt(key, "must be true or false");
        return def;
    }
    return *v;
}

double Fields::number(const char* key, double def, double lo, double hi) {
    const toml::node* n = get(key);
    if (!n) return def;
    // value<double> also accepts an integer, so 2 reads as 2.0.
    std::optional<double> v = n->value<double>();
    if (!v) {
        failAt(key, "must be a number");
        return def;
    }
    if (*v < lo || *v > hi) {
        failAt(key, "is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        return def;
    }
    return *v;
}

namespace {
// Converts to cp932 and checks the result fits a fixed field of width bytes including the
// terminator; for example, width 17 allows 16 bytes. Any failure yields an empty string.
std::string checkedText(Fields& f, const char* key, const std::string& utf8, int width) {
    std::string cp;
    if (!toCp932(utf8, cp)) {
        f.failAt(key, "holds a character that cp932 cannot store: \"" + utf8 + "\"");
        return "";
    }
    if (static_cast<int>(cp.size()) > width - 1) {
        f.failAt(key, "\"" + utf8 + "\" is " + std::to_string(cp.size()) +
                          " bytes in cp932, the field holds " + std::to_string(width - 1));
        return "";
    }
    // A zero byte would end the stored text early, so it is refused.
    if (cp.find('\0') != std::string::npos) {
        f.failAt(key, "holds a zero byte");
        return "";
    }
    return cp;
}
}  // namespace

std::string Fields::text(const char* key, int width, bool required) {
    const toml::node* n = get(key);
    if (!n) {
        // A missing required key is reported against the whole table, since it has no line of its
        // own.
        if (required) fail(std::string("'") + key + "' is missing");
        return "";
    }
    std::optional<std::string> v = n->value_exact<std::string>();
    if (!v) {
        failAt(key, "must be a string");
        return "";
    }
    return checkedText(*this, key, *v, width);
}

std::vector<std::string> Fields::texts(const char* key, int maxLines, int width) {
    std::vector<std::string> out;
    const toml::node* n = get(key);
    if (!n) return out;
    const toml::array* a = n->as_array();
    if (!a) {
        failAt(key, "must be an array of strings");
        return out;
    }
    if (static_cast<int>(a->size()) > maxLines) {
        failAt(key,
               "has " + std::to_string(a->size()) + " lines, at most " + std::to_string(maxLines));
        return out;
    }
    for (const toml::node& e : *a) {
        std::optional<std::string> v = e.value_exact<std::string>();
        if (!v) {
            failAt(key, "must be an array of strings");
            return {};
        }
        // A line that fails checkedText is stored as empty and the rest are still read, while a
        // non-string element discards every line.
        out.push_back(checkedText(*this, key, *v, width));
    }
    return out;
}

std::vector<int64_t> Fields::ints(const char* key, int maxCount, bool exact, int64_t lo,
                                  int64_t hi) {
    std::vector<int64_t> out;
    const toml::node* n = get(key);
    if (!n) return out;
    const toml::array* a = n->as_array();
    if (!a) {
        failAt(key, "must be an array of integers");
        return out;
    }
    // With exact, the array needs exactly maxCount entries; without it, up to maxCount.
    if (static_cast<int>(a->size()) > maxCount ||
        (exact && static_cast<int>(a->size()) != maxCount)) {
        failAt(key, "has " + std::to_string(a->size()) + " entries, " +
                        (exact ? "needs " : "at most ") + std::to_string(maxCount));
        return out;
    }
    // The first bad element discards the whole result.
    for (const toml::node& e : *a) {
        std::optional<int64_t> v = e.value_exact<int64_t>();
        if (!v) {
            failAt(key, "must be an array of integers");
            return {};
        }
        if (*v < lo || *v > hi) {
            failAt(key, "holds " + std::to_string(*v) + ", outside " + std::to_string(lo) + ".." +
                            std::to_string(hi));
            return {};
        }
        out.push_back(*v);
    }
    return out;
}

std::vector<std::vector<int64_t>> Fields::intLists(const char* key, int maxLists, int maxCount,
                                                   int64_t lo, int64_t hi) {
    std::vector<std::vector<int64_t>> out;
    const toml::node* n = get(key);
    if (!n) return out;
    const toml::array* a = n->as_array();
    if (!a || static_cast<int>(a->size()) > maxLists) {
        failAt(key, "must be an array of at most " + std::to_string(maxLists) + " integer lists");
        return out;
    }
    // Each inner list may hold up to maxCount integers in lo..hi, and any bad list or value
    // empties the whole result.
    for (const toml::node& e : *a) {
        const toml::array* inner = e.as_array();
        if (!inner || static_cast<int>(inner->size()) > maxCount) {
            failAt(key, "lists hold at most " + std::to_string(maxCount) + " integers");
            return {};
        }
        std::vector<int64_t> list;
        for (const toml::node& x : *inner) {
            std::optional<int64_t> v = x.value_exact<int64_t>();
            if (!v || *v < lo || *v > hi) {
                failAt(key, "holds a value that is not an integer in " + std::to_string(lo) + ".." +
                                std::to_string(hi));
                return {};
            }
            list.push_back(*v);
        }
        out.push_back(list);
    }
    return out;
}

int Fields::choice(const char* key, const Labels& labels, int def) {
    const toml::node* n = get(key);
    if (!n) return def;
    std::optional<std::string> v = n->value_exact<std::string>();
    if (!v) {
        failAt(key, "must be a string");
        return def;
    }
    // Both -1 and -2 count as errors, and the message lists every nonempty label.
    int i = labels.find(*v);
    if (i < 0) {
        std::string all;
        for (const std::string& s : labels.names)
            if (!s.empty()) all += (all.empty() ? "" : ", ") + s;
        failAt(key, "\"" + *v + "\" is not one of " + all);
        return def;
    }
    return i;
}

namespace {
// A label or a decimal number naming an index.
int resolve(const Labels& labels, const std::string& s) {
    // Digit strings shorter than six characters cannot overflow stoi and are read as indexes, so a
    // digits-only key never reaches labels.find. For example, "12" gives 12 when there are more
    // than 12 names, else -1.
    if (!s.empty() && s.find_first_not_of("0123456789") == std::string::npos && s.size() < 6) {
        int v = std::stoi(s);
        return v < static_cast<int>(labels.names.size()) ? v : -1;
    }
    return labels.find(s);
}
}  // namespace

void Fields::eachNamed(const char* key, const Labels& labels, const char* example,
                       const std::function<void(int, const std::string&, const toml::node&)>& use) {
    const toml::node* n = get(key);
    if (!n) return;
    const toml::table* t = n->as_table();
    if (!t) {
        failAt(key, std::string("must be a table such as ") + example);
        return;
    }
    // Each entry is resolved on its own: bad names are reported and skipped while the others still
    // reach use.
    for (const auto& [k, v] : *t) {
        std::string name(k.str());
        int i = resolve(labels, name);
        if (i == -2) {
            failAt(key, "name \"" + name + "\" is ambiguous; use its number");
        } else if (i < 0) {
            failAt(key, "has an unknown name \"" + name + "\"");
        } else {
            use(i, name, v);
        }
    }
}

std::vector<std::pair<int, int64_t>> Fields::named(const char* key, const Labels& labels,
                                                   int64_t lo, int64_t hi) {
    std::vector<std::pair<int, int64_t>> out;
    eachNamed(key, labels, "{ \"力\" = 1 }",
              [&](int i, const std::string& name, const toml::node& v) {
                  std::optional<int64_t> x = v.value_exact<int64_t>();
                  // An entry with a bad value is reported and left out, and the other entries are
                  // kept.
                  if (!x || *x < lo || *x > hi) {
                      failAt(key, "value of \"" + name + "\" must be an integer in " +
                                      std::to_string(lo) + ".." + std::to_string(hi));
                      return;
                  }
                  out.emplace_back(i, *x);
              });
    return out;
}

std::vector<Fields::Pair> Fields::namedPairs(const char* key, const Labels& labels, int64_t lo,
                                             int64_t hi) {
    std::vector<Pair> out;
    eachNamed(key, labels, "{ \"強打\" = [1, 9] }",
              [&](int i, const std::string& name, const toml::node& v) {
                  const toml::array* a = v.as_array();
                  std::optional<int64_t> x, y;
                  // Both halves are read only from a two-element array; anything else leaves x and
                  // y empty and fails below.
                  if (a && a->size() == 2) {
                      x = (*a)[0].value_exact<int64_t>();
                      y = (*a)[1].value_exact<int64_t>();
                  }
                  if (!x || !y || *x < lo || *x > hi || *y < lo || *y > hi) {
                      failAt(key, "value of \"" + name + "\" must be two integers in " +
                                      std::to_string(lo) + ".." + std::to_string(hi));
                      return;
                  }
                  out.push_back({i, *x, *y});
              });
    return out;
}

std::vector<int> Fields::refs(const char* key, const Labels& labels, int maxCount) {
    std::vector<int> out;
    const toml::node* n = get(key);
    if (!n) return out;
    const toml::array* a = n->as_array();
    if (!a || static_cast<int>(a->size()) > maxCount) {
        failAt(key, "must be an array of at most " + std::to_string(maxCount) + " entries");
        return out;
    }
    for (const toml::node& e : *a) {
        int i = -1;
        // A number must index a nonempty label, and a string goes through Labels::find.
        if (std::optional<int64_t> v = e.value_exact<int64_t>()) {
            i = (*v >= 0 && *v < static_cast<int64_t>(labels.names.size()) &&
                 !labels.names[*v].empty())
                    ? static_cast<int>(*v)
                    : -1;
            if (i < 0) failAt(key, "refers to " + std::to_string(*v) + ", which does not exist");
        } else if (std::optional<std::string> s = e.value_exact<std::string>()) {
            i = labels.find(*s);
            if (i == -2) failAt(key, "name \"" + *s + "\" is ambiguous; use its number");
            if (i == -1) failAt(key, "refers to \"" + *s + "\", which does not exist");
        } else {
            failAt(key, "entries must be numbers or names");
        }
        // Bad entries are reported and skipped, so the result can be shorter than the array.
        if (i >= 0) out.push_back(i);
    }
    return out;
}

void Fields::finish() {
    // Runs after all reads and reports, at its own line, every key in the table that get never
    // saw.
    for (const auto& [k, v] : table_) {
        std::string key(k.str());
        if (!used_.count(key))
            diag_.report(file_, lineOf(v), what_ + ": unknown key '" + key + "'");
    }
}

}  // namespace contentc
