// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the script assembler: the state of the script being assembled (open blocks,
// the question, the step quest) and one command line as its handler sees it.
// contentc_script.cpp walks the lines; contentc_script_ops.cpp assembles each command.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "story/commands.h"
#include "tools/contentc/contentc_world_internal.h"

namespace contentc {

// What the lines so far have opened.
struct ScriptState {
    struct Open {  // an unless-* block waiting for its end-unless
        int32_t code, mark;
        size_t at;
        int line;
        std::string what;
    };
    std::vector<Open> unless;
    struct Ask {  // the question whose answers follow
        int answers;
        int next = 0;
        size_t at;
        int line;
    };
    std::optional<Ask> ask;
    bool stepQuest = false;
};

// One command line: its operands, its text block and the words it adds.
struct Op {
    Ctx& c;
    Script& s;
    ScriptState& st;
    const CommandInfo& ci;
    const std::string& mn;
    const std::vector<std::string>& ops;
    const std::string& file;
    int line;
    size_t start;                                                // the command's first word
    const std::vector<std::pair<int, std::string>>& blockLines;  // its text block
    const std::vector<TextOut>& records;                         // the block's records
    std::vector<int32_t>& textNumbers;                           // and their numbers
    bool ok = true;

    std::vector<int32_t>& words() { return s.words; }
    void add(std::initializer_list<int32_t> w) { s.words.insert(s.words.end(), w); }
    // Reports the reason; the line assembles to nothing.
    void fail(const std::string& reason) {
        c.report(file, line, reason);
        ok = false;
    }
    // Exactly `n` operands, or "'mnemonic' takes `how`".
    bool need(size_t n, const char* how) {
        if (ops.size() == n) return true;
        fail("'" + mn + "' takes " + how);
        return false;
    }
    // A looked-up operand; a failed look-up spoils the line.
    void push(std::optional<int> v) {
        if (!v) ok = false;
        s.words.push_back(v.value_or(0));
    }
    std::optional<int> number(const std::string& tok) { return c.number(tok, file, line); }
};

using OpHandler = void (*)(Op&);
// The handler of a command; commands without one take plain numbers (or layout names).
OpHandler opHandler(int32_t code);

// Commands after which a story event does not go on: the choice and the roulette load
// the chosen story event in its place.
bool leaves(int32_t code);

}  // namespace contentc
