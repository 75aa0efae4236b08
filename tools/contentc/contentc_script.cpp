// SPDX-License-Identifier: GPL-3.0-or-later
// The script assembler's line loop: comments, the text blocks under text commands,
// the marks written as lines of their own (answers, end-unless, the step quest's
// continuations), the checks every command gets (where it runs, its word count) and
// the checks at the end of a script. Each command's operands: contentc_script_ops.cpp.
#include "tools/contentc/contentc_script.h"

#include "story/script_limits.h"
#include "tools/contentc/contentc_strings.h"

namespace contentc {

// Each caller passes the code of the last command assembled, which is reset to 0 after every mark.
// The answer marks, end-unless and the end-of-script check use this test to decide whether a story
// event could run past that point.
bool leaves(int32_t code) {
    return code == CMD_END || code == CMD_JUMP || code == CMD_WARP || code == CMD_END_TO_ENDING ||
           code == CMD_CHOICE_JUMP || code == CMD_ROULETTE;
}

namespace {

// Searches the command table in order for an exact, case-sensitive match, and the first matching
// row wins. A null result makes assemble report an unknown command and skip the line.
const CommandInfo* byMnemonic(const std::string& m) {
    for (const CommandInfo& c : kCommands)
        if (m == c.mnemonic) return &c;
    return nullptr;
}

// Splits a command line into tokens; "[a, b]" becomes one token "[a,b]" kept whole.
std::vector<std::string> tokens(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        if (i >= s.size()) break;
        // A '[' counts only at the start of a token. The list runs to the nearest ']' and keeps
        // its inner blanks, so "battle [a, b] m" gives "battle", "[a, b]" and "m"; listItems
        // splits it later.
        if (s[i] == '[') {
            size_t e = s.find(']', i);
            // An unclosed '[' takes the rest of the line as one token.
            if (e == std::string::npos) e = s.size() - 1;
            out.push_back(s.substr(i, e - i + 1));
            i = e + 1;
            continue;
        }
        size_t e = i;
        while (e < s.size() && s[e] != ' ' && s[e] != '\t') ++e;
        out.push_back(s.substr(i, e - i));
        i = e;
    }
    return out;
}

// One script's lines and where the assembler is.
struct Lines {
    // The Lines keeps a reference to the caller's file name, so that string must outlive it.
    const std::string& file;
    int firstLine;
    std::vector<std::string> raw;
    int lineOf(size_t i) const { return firstLine + static_cast<int>(i); }
};

// The indented lines after a text command (at line `i`) are its text block; `i` moves
// to its last line.
std::vector<std::pair<int, std::string>> textBlockLines(const Lines& l, size_t& i, int indent) {
    // The block ends at the first non-blank line indented no deeper than the command. Blank lines
    // are kept as empty entries because they are part of the text, and comment lines are dropped.
    // Kept lines stay untrimmed, indentation included, for textBlock.
    std::vector<std::pair<int, std::string>> block;
    size_t j = i + 1;
    for (; j < l.raw.size(); ++j) {
        const std::string t = trim(l.raw[j]);
        if (t.empty()) {
            block.push_back({l.lineOf(j), ""});
            continue;
        }
        if (indentOf(l.raw[j]) <= indent) break;
        if (t[0] == '#') continue;
        block.push_back({l.lineOf(j), l.raw[j]});
    }
    while (!block.empty() && trim(block.back().second).empty()) block.pop_back();
    // The caller's for-loop then steps to the first line after the block. With no block, j is i+1
    // and i stays where it was. Example: a command at index 5, then "  hi", "" and "next" at
    // indent 0, gives one line and i = 7.
    i = j - 1;
    return block;
}

// "answer yes:" / "no:" / "third:": the mark where an answer of the question starts.
void answerMark(Ctx& c, Script& s, ScriptState& st, const std::vector<std::string>& ops,
                const std::string& file, int line, int32_t& lastCode) {
    static const char* const kinds[3] = {"yes:", "no:", "third:"};
    int k = -1;
    for (int j = 0; j < 3; ++j)
        if (ops.size() == 1 && ops[0] == kinds[j]) k = j;
    if (k < 0) return c.report(file, line, "write 'answer yes:', 'answer no:' or 'answer third:'");
    if (!st.ask) return c.report(file, line, "an answer without an ask2 or ask3 before it");
    ScriptState::Ask& ask = *st.ask;
    // Answers must follow yes, no, third with none skipped, and "third:" after an ask2 is refused
    // because k reaches ask.answers. When all the answers are already given, the expected name in
    // the message is empty.
    if (k != ask.next || k >= ask.answers)
        return c.report(file, line,
                        std::string("expected 'answer ") +
                            (ask.next < ask.answers ? kinds[ask.next] : "") +
                            "' here (answers come in the order yes, no, third)");
    // An open unless block is only reported, and the mark is still written.
    if (!st.unless.empty())
        c.report(file, st.unless.back().line,
                 st.unless.back().what + " is not closed before the answer");
    // Only the second and third answers need this, because control reaches them only by their
    // mark.
    if (k > 0 && s.story && !leaves(lastCode))
        c.report(file, line,
                 "the answer before must end with end, jump or warp (a story event would stop at "
                 "this mark)");
    // The answer marks are consecutive codes counting down from MARK_ANSWER_0, one per answer
    // index.
    s.words.push_back(MARK_ANSWER_0 - k);
    // Records the span from the ask command's first word to this mark.
    s.blocks.push_back({ask.at, s.words.size() - 1, ask.line, "the answer mark"});
    ask.next = k + 1;
    lastCode = 0;
}

// "near:" / "done:" / "owned:": the step quest goes on at fixed script words by the
// steps walked and item 600.
void stepQuestMark(Ctx& c, Script& s, const ScriptState& st, const std::string& mn,
                   const std::vector<std::string>& ops, const std::string& file, int line) {
    // The caller passes only these three mnemonics, so any other value means "owned:".
    const size_t at = mn == "near:"   ? STEP_QUEST_NEAR
                      : mn == "done:" ? STEP_QUEST_DONE
                                      : STEP_QUEST_HAVE_BOOTS;
    if (!st.stepQuest) {
        c.report(file, line, "'" + mn + "' belongs after a step-quest");
    } else if (s.words.size() > at) {
        c.report(file, line,
                 "'" + mn + "' starts at script word " + std::to_string(at) +
                     ", but the script before it already reaches word " +
                     std::to_string(s.words.size()));
    } else {
        // Pads with zeros so that the next command starts exactly at word `at`. For example, 20
        // words and at = 32 append 12 zeros.
        s.words.resize(at, 0);
    }
    // Stray operands are reported even when the mark was placed.
    if (!ops.empty()) c.report(file, line, "'" + mn + "' stands alone on its line");
}

// "end-unless": the mark that closes the innermost unless block; false without one.
bool endUnless(Ctx& c, Script& s, ScriptState& st, const std::string& file, int line,
               int32_t lastCode) {
    if (st.unless.empty()) {
        c.report(file, line, "end-unless without an unless block");
        return false;
    }
    // Blocks close innermost first, so nested unless blocks must end in reverse order of opening.
    const ScriptState::Open o = st.unless.back();
    st.unless.pop_back();
    if (s.story && !leaves(lastCode))
        c.report(file, line,
                 "the " + o.what +
                     " block must end with end, jump or warp before end-unless (a story event "
                     "would stop at its mark)");
    // Writes the closing mark chosen when the block opened; the recorded span runs from the
    // opening command's word to this mark.
    s.words.push_back(o.mark);
    s.blocks.push_back({o.at, s.words.size() - 1, o.line, o.what});
    return true;
}

// Every fixed-size command must come out at the table's word count.
void checkLength(Op& o) {
    // Counts the command's code word too.
    const size_t made = o.s.words.size() - o.start;
    // A battle is the code, the monster slots and, in story events only, the map word, which is
    // why a story battle has one word more. Other shapes expect what they made and never report.
    const size_t expect = o.ci.shape == SHAPE_FIXED    ? static_cast<size_t>(o.ci.words)
                          : o.ci.shape == SHAPE_BATTLE ? static_cast<size_t>(o.s.story ? 11 : 10)
                                                       : made;
    if (made != expect)
        o.c.report(o.file, o.line,
                   "'" + o.mn + "' assembled to " + std::to_string(made) +
                       " words, the command has " + std::to_string(expect));
}

// The checks at the end of a script: open blocks and answers, how a story event ends.
void finishChecks(Ctx& c, const Script& s, const ScriptState& st, const Lines& l, int32_t lastCode,
                  size_t errorsBefore) {
    // Each block still open is reported at the line that opened it.
    for (const ScriptState::Open& o : st.unless)
        c.report(l.file, o.line, o.what + " has no end-unless");
    if (st.ask && st.ask->next < st.ask->answers)
        c.report(l.file, st.ask->line,
                 std::string(st.ask->answers == 2 ? "ask2" : "ask3") + " needs 'answer " +
                     (st.ask->next == 0   ? "yes:"
                      : st.ask->next == 1 ? "no:"
                                          : "third:") +
                     "'");
    // Skipped for an empty script and whenever this script already has errors, so a failed last
    // line does not also raise an ending error. lineOf(size) - 1 is the last line's number: with
    // firstLine 10 and 5 lines it gives 14.
    if (s.story && !s.words.empty() && !leaves(lastCode) && c.diag.errors->size() == errorsBefore)
        c.report(l.file, l.lineOf(l.raw.size()) - 1,
                 "a story event must end with end, jump or warp");
}

}  // namespace

bool Ctx::assemble(const std::string& file, int firstLine, const std::string& text, Script& s) {
    // Success means no new errors while assembling this script. Errors reported earlier, for other
    // scripts, do not count.
    const size_t errorsBefore = diag.errors->size();
    const Lines l{file, firstLine, splitLines(text)};
    ScriptState st;
    int32_t lastCode = 0;
    for (size_t i = 0; i < l.raw.size(); ++i) {
        const int line = l.lineOf(i);
        std::string body = l.raw[i];
        // A '#' anywhere on a command line starts a comment, including inside operands.
        const size_t hash = body.find('#');
        if (hash != std::string::npos) body = body.substr(0, hash);
        body = trim(body);
        if (body.empty()) continue;
        const int indent = indentOf(l.raw[i]);
        const std::vector<std::string> tok = tokens(body);
        // tok cannot be empty here because body is non-blank after trimming.
        const std::string mn = tok[0];
        const std::vector<std::string> ops(tok.begin() + 1, tok.end());
        // A split point is recorded at each line start that lies outside every unless block and
        // before any question. assemble never resets st.ask, so no split points follow a question.
        if (st.unless.empty() && !st.ask) s.splitPoints.push_back(s.words.size());

        if (mn == "answer") {
            answerMark(*this, s, st, ops, file, line, lastCode);
            continue;
        }
        if (mn == "near:" || mn == "done:" || mn == "owned:") {
            stepQuestMark(*this, s, st, mn, ops, file, line);
            lastCode = 0;
            continue;
        }
        if (mn == "end-unless") {
            if (endUnless(*this, s, st, file, line, lastCode)) lastCode = 0;
            continue;
        }
        const CommandInfo* ci = byMnemonic(mn);
        if (!ci) {
            report(file, line, "unknown command '" + mn + "'");
            continue;
        }
        // Where a command may run is only reported; the line is still assembled.
        if (s.story && !(ci->runs & RUNS_RUNNER))
            report(file, line, "'" + mn + "' does not run in story events");
        if (!s.story && !(ci->runs & (RUNS_FIELD | RUNS_STEPPED)))
            report(file, line, "'" + mn + "' runs only in story events");

        std::vector<std::pair<int, std::string>> blockLines;
        const bool takesText = ci->shape == SHAPE_TEXT_LIST || ci->shape == SHAPE_PAIRS ||
                               ci->shape == SHAPE_ROULETTE || ci->shape == SHAPE_LOCKED_CHEST;
        // Advances i past the block, so its lines are not read as commands.
        if (takesText) blockLines = textBlockLines(l, i, indent);
        std::vector<TextOut> records;
        const TextBox box = ci->code == CMD_CHOICE_JUMP ? TextBox::ChoiceList
                            : ci->code == CMD_ROULETTE  ? TextBox::Roulette
                                                        : TextBox::Message;
        // When the block fails to parse, its records are dropped but blockLines stay. The handlers
        // can then tell a failed block from a missing one.
        if (!blockLines.empty() && !textBlock(file, blockLines, records, box)) records.clear();
        std::vector<int32_t> textNumbers;
        for (const TextOut& r : records) textNumbers.push_back(addText(r, file, line));

        // start is the index of the command's code word, which is pushed next.
        Op op{*this,          s,          st,      *ci,        mn, ops, file, line,
              s.words.size(), blockLines, records, textNumbers};
        s.words.push_back(ci->code);
        opHandler(ci->code)(op);
        if (!op.ok) {
            // A spoiled line is cut back to its start, so none of its words remain and lastCode
            // keeps the previous command.
            s.words.resize(op.start);
            continue;
        }
        checkLength(op);
        lastCode = ci->code;
    }
    finishChecks(*this, s, st, l, lastCode, errorsBefore);
    return diag.errors->size() == errorsBefore;
}

}  // namespace contentc
