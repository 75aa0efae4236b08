// SPDX-License-Identifier: GPL-3.0-or-later
// Reading one content record (a TOML table) with its checks: each getter validates the
// value's type, range and width and reports "file:line: reason"; finish() reports keys
// that no getter asked for (typos).
#pragma once

#include <toml++/toml.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace contentc {

struct Diagnostics {
    std::vector<std::string>* errors;
    void report(const std::string& file, int line, const std::string& reason) {
        errors->push_back(file + ":" + std::to_string(line) + ": " + reason);
    }
};

int lineOf(const toml::node& n);

// Reads one TOML file into `out`; false (with the reason reported) when it cannot be
// read or parsed.
bool readToml(const std::string& file, toml::table& out, Diagnostics& diag);

// A label list with its meaning (index), for enum fields and named bonus tables.
struct Labels {
    std::vector<std::string> names;  // index = value; "" = no name
    int find(const std::string& s) const;
};

class Fields {
   public:
    Fields(const toml::table& t, const std::string& file, const std::string& what, Diagnostics& d);
    int line() const { return line_; }
    bool has(const char* key) const;
    void fail(const std::string& reason) { diag_.report(file_, line_, what_ + ": " + reason); }
    void failAt(const char* key, const std::string& reason);

    int64_t integer(const char* key, int64_t def, int64_t lo, int64_t hi);
    bool boolean(const char* key, bool def);
    double number(const char* key, double def, double lo, double hi);
    // { "label" = [a, b], ... } -> index and the two values.
    struct Pair {
        int index;
        int64_t a, b;
    };
    std::vector<Pair> namedPairs(const char* key, const Labels& labels, int64_t lo, int64_t hi);
    // cp932 bytes of a text that must fit in `width` bytes with its terminating zero.
    std::string text(const char* key, int width, bool required);
    std::vector<std::string> texts(const char* key, int maxLines, int width);
    // An integer array of at most maxCount entries (exactly when `exact`).
    std::vector<int64_t> ints(const char* key, int maxCount, bool exact, int64_t lo, int64_t hi);
    std::vector<std::vector<int64_t>> intLists(const char* key, int maxLists, int maxCount,
                                               int64_t lo, int64_t hi);
    // A string that must be one of the labels; returns its index or `def`.
    int choice(const char* key, const Labels& labels, int def);
    // { "label" = value, ... } -> index/value pairs; a key may also be a number.
    std::vector<std::pair<int, int64_t>> named(const char* key, const Labels& labels, int64_t lo,
                                               int64_t hi);
    // Either numbers or label strings in an array.
    std::vector<int> refs(const char* key, const Labels& labels, int maxCount);
    // Marks a key as read by code that took it apart itself.
    void touch(const char* key) { used_.insert(key); }
    void finish();

   private:
    const toml::node* get(const char* key);
    // Walks a { "label" = value } table: reports a missing table, unknown and ambiguous
    // names, and hands each known (index, name, value) to `use`.
    void eachNamed(const char* key, const Labels& labels, const char* example,
                   const std::function<void(int, const std::string&, const toml::node&)>& use);
    const toml::table& table_;
    std::string file_;
    std::string what_;
    Diagnostics& diag_;
    int line_;
    std::set<std::string> used_;
};

}  // namespace contentc
