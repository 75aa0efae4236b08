// SPDX-License-Identifier: GPL-3.0-or-later
// Story events: chapters of named events, numbered in order (a long event goes on in
// the records after it), assembled as runner scripts.
#include <algorithm>
#include <cstring>

#include "story/commands.h"
#include "story/script_limits.h"
#include "tools/contentc/contentc_strings.h"
#include "tools/contentc/contentc_world_internal.h"

namespace contentc {

namespace {

// One [[story]] entry: its chapter number, its file, a pointer into that file's parsed table (so
// the Doc must outlive it), the name "chapter name/event name" that keys c.storyByName, and the
// entry's line.
struct StoryDecl {
    int chapter;
    std::string file;
    const toml::table* table;
    std::string name;
    int line;
};

// A story event may fix its number (`number = 39`); the ones after it follow on.
int fixedNumber(const StoryDecl& s) {
    // Gives -1 when the key is absent or holds no integer, and every caller treats a negative
    // value as "no fixed number".
    const toml::node* n = s.table->get("number");
    return n ? static_cast<int>(n->value_or<int64_t>(-1)) : -1;
}

// The script of a story event; a `background` key adds its command in front.
void scriptOf(Ctx& c, const StoryDecl& s, std::string& text, int& line) {
    text.clear();
    line = s.line;
    // Without a script key the text stays empty and the line stays at the entry's own line.
    if (const toml::node* n = s.table->get("script")) {
        text = n->value_or<std::string>("");
        line = c.firstLineOf(s.file, lineOf(*n));
    }
    // The row name is used as written; writeStory checks that it is a known BG_ROW_* name.
    if (const toml::node* b = s.table->get("background")) {
        std::string row = b->value_or<std::string>("");
        text = "background " + row + " 2\n" + text;
        --line;  // the added line has no place in the file
    }
}

// Pieces: how a script is cut into records that continue each other.
bool cut(const Script& s, std::vector<std::pair<size_t, size_t>>& pieces) {
    size_t from = 0;
    // Each pass cuts one piece that must leave room for the continue jump, so it ends at a split
    // point at most SCRIPT_WORDS - CONTINUE_JUMP_WORDS words past from; only the last piece may
    // use all SCRIPT_WORDS. Example with limits of 60 and 4: a 100-word script with split points
    // 30, 50, 90 gives [0,50) and [50,100).
    while (s.words.size() - from > static_cast<size_t>(SCRIPT_WORDS)) {
        size_t best = 0;
        for (size_t p : s.splitPoints)
            if (p > from && p - from <= static_cast<size_t>(SCRIPT_WORDS - CONTINUE_JUMP_WORDS))
                best = p;
        // No split point fits the window; pieces is left partly filled and both callers then
        // ignore it.
        if (best == 0) return false;
        pieces.push_back({from, best});
        from = best;
    }
    pieces.push_back({from, s.words.size()});
    return true;
}

// The chapters and the story events they declare, in file order.
std::vector<StoryDecl> declareStory(Ctx& c, std::vector<Doc>& docs,
                                    std::map<int, std::string>& chapterFile) {
    std::vector<StoryDecl> decls;
    for (Doc& d : docs) {
        const toml::table* ch = d.table["chapter"].as_table();
        if (!ch) {
            c.diag.report(d.file, 1, "a story file needs a [chapter] table");
            continue;
        }
        Fields f(*ch, d.file, "chapter", c.diag);
        const int number = static_cast<int>(f.integer("number", -1, 0, STORY_CHAPTERS - 1));
        if (!ch->contains("number")) f.fail("'number' is missing");
        const std::string name = ch->get("name") ? ch->get("name")->value_or<std::string>("") : "";
        f.text("name", 100, true);
        f.finish();
        // Only [chapter] and the story array belong here; other tables are reported but do not
        // stop the chapter.
        for (const auto& [k, v] : d.table) {
            const std::string key(k.str());
            if (key != "chapter" && key != "story")
                c.diag.report(d.file, lineOf(v), "unknown table '" + key + "' in a story file");
        }
        if (number < 0) continue;
        // The first file to claim a chapter keeps it; the later file's events are not declared at
        // all.
        if (chapterFile.count(number)) {
            f.fail("chapter " + std::to_string(number) + " is also written in " +
                   chapterFile[number]);
            continue;
        }
        chapterFile[number] = d.file;
        if (const toml::array* a = d.table["story"].as_array()) {
            for (const toml::node& n : *a) {
                const toml::table* t = n.as_table();
                // Non-table entries in the story array are passed over without a report.
                if (!t) continue;
                decls.push_back(
                    {number, d.file, t,
                     name + "/" + (t->get("name") ? t->get("name")->value_or<std::string>("") : ""),
                     lineOf(n)});
            }
        }
    }
    return decls;
}

// Numbers every story event: provisional numbers, then a dry run to see how many
// records each event needs.
void numberStory(Ctx& c, const std::vector<StoryDecl>& decls,
                 std::map<int, std::string>& chapterFile) {
    // First pass: each event takes one slot, raised to its fixed number when that is higher, so
    // every name is in c.storyByName before any script is assembled.
    std::map<int, int> next;
    for (const StoryDecl& s : decls) {
        const int fixed = fixedNumber(s);
        if (fixed >= 0 && fixed > next[s.chapter]) next[s.chapter] = fixed;
        c.storyByName[s.name] = {s.chapter, next[s.chapter]++};
    }
    std::vector<int> count(decls.size(), 1);
    // In the dry run scripts are assembled only to count their pieces; an event whose script
    // cannot be cut keeps a count of 1, and writeStory reports it later.
    c.dry = true;
    for (size_t i = 0; i < decls.size(); ++i) {
        std::string text;
        int line;
        scriptOf(c, decls[i], text, line);
        Script s;
        s.story = true;
        c.assemble(decls[i].file, line, text, s);
        std::vector<std::pair<size_t, size_t>> pieces;
        if (cut(s, pieces)) count[i] = static_cast<int>(pieces.size());
    }
    c.dry = false;
    next.clear();
    // Second pass: each event takes as many slots as it has pieces. Example: event A with 3 pieces
    // gets 0 and fills 0..2, so at becomes 3; a following event fixed at 5 gets 5, while one fixed
    // at 1 is reported and gets 3.
    for (size_t i = 0; i < decls.size(); ++i) {
        int& at = next[decls[i].chapter];
        const int fixed = fixedNumber(decls[i]);
        if (fixed >= 0 && fixed < at)
            c.diag.report(decls[i].file, decls[i].line,
                          "story: number " + std::to_string(fixed) +
                              " is already taken (the events before it reach " +
                              std::to_string(at - 1) + ")");
        if (fixed > at) at = fixed;
        // Every event whose name occurs more than once in decls is reported, each occurrence
        // separately; c.storyByName ends up holding the last of them.
        if (c.storyByName.count(decls[i].name) && c.storyByName[decls[i].name].second != -1 &&
            std::count_if(decls.begin(), decls.end(),
                          [&](const StoryDecl& d) { return d.name == decls[i].name; }) > 1)
            c.diag.report(decls[i].file, decls[i].line,
                          "a second story event \"" + decls[i].name + "\"");
        c.storyByName[decls[i].name] = {decls[i].chapter, at};
        at += count[i];
    }
    // next now holds, per chapter, one past the last slot used, which is the number of slots the
    // chapter needs.
    for (auto [ch, n] : next)
        if (n > STORY_EVENTS_PER_CHAPTER)
            c.diag.report(chapterFile[ch], 1,
                          "chapter " + std::to_string(ch) + " needs " + std::to_string(n) +
                              " story events, at most 50");
}

// Assembles every story event into its records.
void writeStory(Ctx& c, const std::vector<StoryDecl>& decls) {
    for (size_t i = 0; i < decls.size(); ++i) {
        const StoryDecl& sd = decls[i];
        // The number range is checked again here against the chapter's slots; script and
        // background, read outside Fields, are touched before finish.
        Fields f(*sd.table, sd.file, "story", c.diag);
        std::string label = f.text("name", EVENT_LABEL_BYTES, true);
        f.integer("number", 0, 0, STORY_EVENTS_PER_CHAPTER - 1);
        if (const toml::node* b = sd.table->get("background")) {
            std::string row = b->value_or<std::string>("");
            if (row.rfind("BG_ROW_", 0) != 0 || !c.layout.count(row))
                f.failAt("background", "\"" + row + "\" is not a BG_ROW_* name");
            f.touch("background");
        }
        f.touch("script");
        f.finish();
        std::string text;
        int line;
        scriptOf(c, sd, text, line);
        Script s;
        s.story = true;
        // A failed assembly leaves the event's slots as they were.
        if (!c.assemble(sd.file, line, text, s)) continue;
        std::vector<std::pair<size_t, size_t>> pieces;
        if (!cut(s, pieces)) {
            c.report(sd.file, line,
                     "the script is " + std::to_string(s.words.size()) +
                         " words and cannot be continued: a block or a question crosses word 71");
            continue;
        }
        // The first slot comes from numberStory's second pass; piece p goes to slot first + p.
        const auto [chapter, first] = c.storyByName[sd.name];
        for (size_t p = 0; p < pieces.size(); ++p) {
            const int index = first + static_cast<int>(p);
            // Pieces past the chapter's last slot are dropped; numberStory has already reported
            // the overflow.
            if (index >= STORY_EVENTS_PER_CHAPTER) break;
            EventRecord& r = c.w.story[chapter][index];
            // Zeroing first leaves the words after the script and the unused label bytes at 0.
            std::memset(&r, 0, sizeof r);
            r.id = c.serial++;
            copyText(r.label, sizeof r.label, label);
            r.active = 1;
            const auto [a, b] = pieces[p];
            std::copy(s.words.begin() + a, s.words.begin() + b, r.script);
            // Every piece but the last ends with a jump to the next slot of the same chapter; the
            // window in cut leaves room for it after b - a words.
            if (p + 1 < pieces.size()) {
                const int32_t jump[CONTINUE_JUMP_WORDS] = {CMD_JUMP, JUMP_STORY, chapter,
                                                           index + 1};
                std::copy(jump, jump + CONTINUE_JUMP_WORDS, r.script + (b - a));
            }
            // A block is checked in the piece where it starts, with its mark counted from that
            // piece's first word.
            for (const Script::Block& bl : s.blocks)
                if (bl.at >= a && bl.at < b && bl.mark - a > MARK_SEARCH_LAST_WORD)
                    c.report(sd.file, bl.line,
                             bl.what + ": its mark falls at script word " +
                                 std::to_string(bl.mark - a) + ", the search stops at word 49");
        }
    }
}

}  // namespace

void readStory(Ctx& c, std::vector<Doc>& docs) {
    std::map<int, std::string> chapterFile;
    const std::vector<StoryDecl> decls = declareStory(c, docs, chapterFile);
    // writeStory reads the slots numberStory stores in c.storyByName, so the steps run in this
    // order.
    numberStory(c, decls, chapterFile);
    writeStory(c, decls);
}

}  // namespace contentc
