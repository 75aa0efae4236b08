#include "tools/contentc/contentc_world.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "app/scene.h"
#include "story/commands.h"
#include "tools/contentc/contentc_fields.h"

namespace contentc {

bool isWorldFile(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string dir = p.parent_path().filename().string();
    const std::string name = p.filename().string();
    return dir == "maps" || dir == "story" || dir == "texts" || name == "speakers.toml" ||
           name == "destinations.toml" || name == "sounds.toml";
}

namespace {

const char* const EMPTY_ROW_NAME = "ＮＯＤＡＴＡ";

std::string cp(const std::string& utf8) {
    std::string out;
    toCp932(utf8, out);
    return out;
}

void copyText(char* dst, size_t width, const std::string& cp932) {
    std::memset(dst, 0, width);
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
    if (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

// UTF-8 characters of a string, one per entry.
std::vector<std::string> utf8Chars(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::optional<int64_t> parseInt(const std::string& s) {
    if (s.empty()) return std::nullopt;
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size() || s.size() > 12) return std::nullopt;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return std::nullopt;
    return std::stoll(s);
}

struct StoryDecl {
    int chapter;
    std::string file;
    const toml::table* table;
    std::string name;
    int line;
};

class Ctx;

// One script being assembled.
struct Script {
    bool story = false;
    int limit = SCRIPT_WORDS;
    std::vector<int32_t> words;
    std::vector<size_t> splitPoints;  // command starts where a story event may be cut
    struct Block {
        size_t at;      // the command (or, for answers, the ask)
        size_t mark;    // where its mark is
        int line;
        std::string what;
    };
    std::vector<Block> blocks;
};

class Ctx {
public:
    Ctx(World& w, const Tables& t, std::vector<std::string>& errors) : diag{&errors}, w(w), t(t) {}
    Diagnostics diag;
    World& w;
    const Tables& t;
    bool dry = false;  // counting words only: no texts, no messages
    std::vector<std::string> scratch;

    std::map<std::string, int> layout;
    std::map<std::string, int> faceRow;
    std::map<std::string, int> expressions;
    std::map<std::string, int> se, midi, mp3;
    std::map<std::string, int> mapByName;
    int mapWidth[MAP_COUNT] = {};
    int mapHeight[MAP_COUNT] = {};
    bool mapAuthored[MAP_COUNT] = {};
    std::map<int, std::map<std::string, int>> objectByName;
    std::map<std::string, std::pair<int, int>> storyByName;
    std::map<std::string, int> destByName;
    std::set<int> textNumbersUsed;
    int nextText = FIRST_AUTO_TEXT;
    int fullInventoryText = -1;
    std::map<std::string, std::vector<std::string>> rawLines;
    int serial = 1;

    void report(const std::string& file, int line, const std::string& reason) {
        if (dry) return;
        diag.report(file, line, reason);
    }

    const std::vector<std::string>& linesOf(const std::string& file) {
        auto it = rawLines.find(file);
        if (it != rawLines.end()) return it->second;
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return rawLines[file] = splitLines(text);
    }
    // Line in the file of the first line of a multi-line string that starts at `line`.
    int firstLineOf(const std::string& file, int line) {
        const std::vector<std::string>& l = linesOf(file);
        if (line >= 1 && line <= static_cast<int>(l.size())) {
            std::string s = trim(l[line - 1]);
            if (s.size() >= 3 && (s.compare(s.size() - 3, 3, "\"\"\"") == 0 ||
                                  s.compare(s.size() - 3, 3, "'''") == 0))
                return line + 1;
        }
        return line;
    }

    int addText(const TextOut& text, const std::string& file, int line) {
        if (dry) return FIRST_AUTO_TEXT;
        while (textNumbersUsed.count(nextText) ||
               (nextText >= TEXT_LOADING_TIPS && nextText < TEXT_LOADING_TIPS + TEXT_LOADING_TIP_COUNT))
            ++nextText;
        if (nextText >= TEXT_RECORD_COUNT) {
            report(file, line, "the text table is full (records up to " +
                                   std::to_string(TEXT_RECORD_COUNT - 1) + ")");
            return 0;
        }
        TextOut t = text;
        t.number = nextText;
        w.texts[nextText] = t;
        textNumbersUsed.insert(nextText);
        return nextText++;
    }

    // ---- names ------------------------------------------------------------------
    std::optional<int> named(const std::vector<const char*>& names, int count, const std::string& tok,
                             const char* what, const std::string& file, int line,
                             const std::function<bool(int)>& ok) {
        if (auto v = parseInt(tok)) {
            if (*v >= 0 && *v < count && ok(static_cast<int>(*v))) return static_cast<int>(*v);
            report(file, line, std::string(what) + " " + tok + " does not exist");
            return std::nullopt;
        }
        const std::string c = cp(tok);
        int found = -1;
        for (int i = 0; i < count; ++i)
            if (names[i][0] && c == names[i] && ok(i)) {
                if (found != -1) {
                    report(file, line, std::string(what) + " name \"" + tok + "\" is ambiguous; use its number");
                    return std::nullopt;
                }
                found = i;
            }
        if (found < 0) {
            report(file, line, "no " + std::string(what) + " is called \"" + tok + "\"");
            return std::nullopt;
        }
        return found;
    }
    std::optional<int> item(const std::string& tok, const std::string& f, int l) {
        std::vector<const char*> n;
        for (const ItemRecord& r : t.items) n.push_back(r.name);
        return named(n, ITEM_COUNT, tok, "item", f, l, [&](int i) { return t.items[i].name[0] != 0; });
    }
    std::optional<int> unit(const std::string& tok, const std::string& f, int l, bool monster) {
        std::vector<const char*> n;
        for (const UnitRecord& r : t.units) n.push_back(r.name);
        std::optional<int> u = named(n, UNIT_TEMPLATE_COUNT, tok, monster ? "monster" : "unit", f, l,
                                     [&](int i) { return i > 0 && std::strcmp(t.units[i].name, "NODATA") != 0; });
        if (u && monster && !t.units[*u].isMonster) {
            report(f, l, "\"" + tok + "\" is not a monster");
            return std::nullopt;
        }
        return u;
    }
    std::optional<int> map(const std::string& tok, const std::string& f, int l, bool randomFloor = false) {
        if (auto v = parseInt(tok)) {
            if ((*v >= 0 && *v < MAP_COUNT) || (randomFloor && *v >= RANDOM_FLOOR_BASE && *v < RANDOM_FLOOR_BASE + MAP_COUNT))
                return static_cast<int>(*v);
            report(f, l, "map " + tok + " does not exist");
            return std::nullopt;
        }
        auto it = mapByName.find(tok);
        if (it == mapByName.end()) {
            report(f, l, "no map is called \"" + tok + "\"");
            return std::nullopt;
        }
        return it->second;
    }
    std::optional<std::pair<int, int>> storyRef(const std::string& tok, const std::string& f, int l) {
        auto it = storyByName.find(tok);
        if (it != storyByName.end()) return it->second;
        const size_t slash = tok.find('/');
        if (slash != std::string::npos) {
            auto a = parseInt(tok.substr(0, slash)), b = parseInt(tok.substr(slash + 1));
            if (a && b && *a >= 0 && *a < STORY_CHAPTERS && *b >= 0 && *b < STORY_EVENTS_PER_CHAPTER)
                return std::make_pair(static_cast<int>(*a), static_cast<int>(*b));
        }
        report(f, l, "no story event is called \"" + tok + "\" (write 章名/出来事名)");
        return std::nullopt;
    }
    std::optional<int> dest(const std::string& tok, const std::string& f, int l) {
        if (auto v = parseInt(tok)) {
            if (*v >= 0 && *v < DESTINATION_COUNT) return static_cast<int>(*v);
        } else if (auto it = destByName.find(tok); it != destByName.end()) {
            return it->second;
        }
        report(f, l, "no destination is called \"" + tok + "\"");
        return std::nullopt;
    }
    std::optional<int> sound(const std::map<std::string, int>& table, const std::string& tok,
                             const char* what, const std::string& f, int l) {
        if (auto v = parseInt(tok)) return static_cast<int>(*v);
        auto it = table.find(tok);
        if (it != table.end()) return it->second;
        report(f, l, std::string("no ") + what + " is called \"" + tok + "\" in sounds.toml");
        return std::nullopt;
    }
    // A number or a name of the asset generator's layout.
    std::optional<int> number(const std::string& tok, const std::string& f, int l) {
        if (auto v = parseInt(tok)) return static_cast<int>(*v);
        auto it = layout.find(tok);
        if (it != layout.end()) return it->second;
        report(f, l, "\"" + tok + "\" is neither a number nor a known name");
        return std::nullopt;
    }
    std::optional<int> object(int map, const std::string& tok, const std::string& f, int l) {
        if (auto v = parseInt(tok)) {
            if (*v >= 0 && *v < PERSISTENT_OBJECTS) return static_cast<int>(*v);
        } else if (auto it = objectByName[map].find(tok); it != objectByName[map].end()) {
            return it->second;
        }
        report(f, l, "map " + std::to_string(map) + " has no persistent object \"" + tok + "\"");
        return std::nullopt;
    }

    // ---- scripts ------------------------------------------------------------------
    bool assemble(const std::string& file, int firstLine, const std::string& text, Script& s);
    bool textBlock(const std::string& file, const std::vector<std::pair<int, std::string>>& lines,
                   std::vector<TextOut>& out);
};

const CommandInfo* byMnemonic(const std::string& m) {
    for (const CommandInfo& c : kCommands)
        if (m == c.mnemonic) return &c;
    return nullptr;
}

// Commands after which a story event does not go on: the choice and the roulette
// load the chosen story event in its place.
bool leaves(int32_t code) {
    return code == CMD_END || code == CMD_JUMP || code == CMD_WARP || code == CMD_END_TO_ENDING ||
           code == CMD_CHOICE_JUMP || code == CMD_ROULETTE;
}

// Splits a command line into tokens; "[a, b]" becomes one token "[a,b]" kept whole.
std::vector<std::string> tokens(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        if (i >= s.size()) break;
        if (s[i] == '[') {
            size_t e = s.find(']', i);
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

std::vector<std::string> listItems(const std::string& bracket) {
    std::vector<std::string> out;
    std::string inner = bracket.substr(1, bracket.size() >= 2 ? bracket.size() - 2 : 0);
    std::string cur;
    auto flush = [&] {
        std::string t = trim(cur);
        if (!t.empty()) out.push_back(t);
        cur.clear();
    };
    for (char ch : inner) {
        if (ch == ',' || ch == ' ' || ch == '\t') flush();
        else cur += ch;
    }
    flush();
    return out;
}

bool Ctx::textBlock(const std::string& file, const std::vector<std::pair<int, std::string>>& lines,
                    std::vector<TextOut>& out) {
    bool ok = true;
    std::vector<int> recordLine;
    for (const auto& [line, raw] : lines) {
        const std::string s = trim(raw);
        if (s.size() >= 2 && s.front() == '[' && s.back() == ']') {
            const std::string inner = s.substr(1, s.size() - 2);
            TextOut t;
            if (inner == "ナレーション") {
                t.kind = TEXT_KIND_NARRATION;
            } else if (inner == "アイテム") {
                t.kind = TEXT_KIND_ITEM_NOTICE;
            } else {
                const size_t slash = inner.find('/');
                const std::string who = inner.substr(0, slash);
                const std::string expr = slash == std::string::npos ? "通常" : inner.substr(slash + 1);
                auto f = faceRow.find(who);
                auto e = expressions.find(expr);
                if (f == faceRow.end()) {
                    report(file, line, "unknown speaker \"" + who + "\" (see speakers.toml)");
                    ok = false;
                } else if (e == expressions.end()) {
                    report(file, line, "unknown expression \"" + expr + "\"");
                    ok = false;
                } else {
                    t.portraitX = 64 * e->second;
                    t.portraitY = 64 * f->second;
                }
            }
            out.push_back(t);
            recordLine.push_back(line);
            continue;
        }
        if (out.empty()) {
            report(file, line, "a text block starts with its speaker, such as [ナレーション]");
            return false;
        }
        std::string c;
        if (!toCp932(s, c)) {
            report(file, line, "holds a character that cp932 cannot store");
            ok = false;
            continue;
        }
        if (c.size() > TEXT_LINE_BYTES - 1) {
            report(file, line, "the line is " + std::to_string(c.size()) + " bytes in cp932, at most " +
                                   std::to_string(TEXT_LINE_BYTES - 1));
            ok = false;
        }
        if (out.back().lines.size() == TEXT_LINES) {
            report(file, line, "a text record holds at most ten lines");
            ok = false;
            continue;
        }
        out.back().lines.push_back(c);
    }
    for (size_t i = 0; i < out.size(); ++i) {
        while (!out[i].lines.empty() && out[i].lines.back().empty()) out[i].lines.pop_back();
        if (out[i].lines.empty()) {
            report(file, recordLine[i], "the text record has no lines");
            ok = false;
        }
    }
    return ok;
}

int indentOf(const std::string& s) {
    int n = 0;
    for (char ch : s) {
        if (ch == ' ') ++n;
        else if (ch == '\t') n += 4;
        else break;
    }
    return n;
}

bool Ctx::assemble(const std::string& file, int firstLine, const std::string& text, Script& s) {
    const size_t errorsBefore = diag.errors->size();
    const std::vector<std::string> raw = splitLines(text);
    struct Open {
        int32_t code, mark;
        size_t at;
        int line;
        std::string what;
    };
    std::vector<Open> unless;
    struct Ask {
        int answers;
        int next = 0;
        size_t at;
        int line;
    };
    std::optional<Ask> ask;
    int32_t lastCode = 0;
    bool stepQuest = false;
    auto& W = s.words;
    for (size_t i = 0; i < raw.size(); ++i) {
        const int line = firstLine + static_cast<int>(i);
        std::string body = raw[i];
        const size_t hash = body.find('#');
        if (hash != std::string::npos) body = body.substr(0, hash);
        body = trim(body);
        if (body.empty()) continue;
        const int indent = indentOf(raw[i]);
        std::vector<std::string> tok = tokens(body);
        const std::string mn = tok[0];
        std::vector<std::string> ops(tok.begin() + 1, tok.end());
        if (unless.empty() && !ask) s.splitPoints.push_back(W.size());

        if (mn == "answer") {
            static const char* const kinds[3] = {"yes:", "no:", "third:"};
            int k = -1;
            for (int j = 0; j < 3; ++j)
                if (ops.size() == 1 && ops[0] == kinds[j]) k = j;
            if (k < 0) {
                report(file, line, "write 'answer yes:', 'answer no:' or 'answer third:'");
                continue;
            }
            if (!ask) {
                report(file, line, "an answer without an ask2 or ask3 before it");
                continue;
            }
            if (k != ask->next || k >= ask->answers) {
                report(file, line, std::string("expected 'answer ") +
                                       (ask->next < ask->answers ? kinds[ask->next] : "") +
                                       "' here (answers come in the order yes, no, third)");
                continue;
            }
            if (!unless.empty()) report(file, unless.back().line, unless.back().what + " is not closed before the answer");
            if (k > 0 && s.story && !leaves(lastCode))
                report(file, line, "the answer before must end with end, jump or warp (a story event would stop at this mark)");
            W.push_back(MARK_ANSWER_0 - k);
            s.blocks.push_back({ask->at, W.size() - 1, ask->line, "the answer mark"});
            ask->next = k + 1;
            lastCode = 0;
            continue;
        }
        if (mn == "near:" || mn == "done:" || mn == "owned:") {
            // step-quest continues at fixed script words by the steps walked and item 600.
            const size_t at = mn == "near:" ? 13 : mn == "done:" ? 22 : 32;
            if (!stepQuest) {
                report(file, line, "'" + mn + "' belongs after a step-quest");
            } else if (W.size() > at) {
                report(file, line, "'" + mn + "' starts at script word " + std::to_string(at) +
                                       ", but the script before it already reaches word " + std::to_string(W.size()));
            } else {
                W.resize(at, 0);
            }
            if (!ops.empty()) report(file, line, "'" + mn + "' stands alone on its line");
            lastCode = 0;
            continue;
        }
        if (mn == "end-unless") {
            if (unless.empty()) {
                report(file, line, "end-unless without an unless block");
                continue;
            }
            const Open o = unless.back();
            unless.pop_back();
            if (s.story && !leaves(lastCode))
                report(file, line, "the " + o.what + " block must end with end, jump or warp before end-unless (a story event would stop at its mark)");
            W.push_back(o.mark);
            s.blocks.push_back({o.at, W.size() - 1, o.line, o.what});
            lastCode = 0;
            continue;
        }
        const CommandInfo* ci = byMnemonic(mn);
        if (!ci) {
            report(file, line, "unknown command '" + mn + "'");
            continue;
        }
        if (s.story && !(ci->runs & RUNS_RUNNER))
            report(file, line, "'" + mn + "' does not run in story events");
        if (!s.story && !(ci->runs & (RUNS_FIELD | RUNS_STEPPED)))
            report(file, line, "'" + mn + "' runs only in story events");

        // The indented lines after a text command are its text block.
        std::vector<std::pair<int, std::string>> blockLines;
        const bool takesText = ci->shape == SHAPE_TEXT_LIST || ci->shape == SHAPE_PAIRS ||
                               ci->shape == SHAPE_ROULETTE || ci->shape == SHAPE_LOCKED_CHEST;
        if (takesText) {
            size_t j = i + 1;
            for (; j < raw.size(); ++j) {
                const std::string t = trim(raw[j]);
                if (t.empty()) {
                    blockLines.push_back({firstLine + static_cast<int>(j), ""});
                    continue;
                }
                if (indentOf(raw[j]) <= indent) break;
                if (t[0] == '#') continue;
                blockLines.push_back({firstLine + static_cast<int>(j), raw[j]});
            }
            while (!blockLines.empty() && trim(blockLines.back().second).empty()) blockLines.pop_back();
            i = j - 1;
            // Skip blank lines consumed at the end.
            while (i + 1 < raw.size() && trim(raw[i + 1]).empty() && false) ++i;
        }
        std::vector<TextOut> records;
        if (!blockLines.empty() && !textBlock(file, blockLines, records)) records.clear();
        std::vector<int32_t> textNumbers;
        for (const TextOut& r : records) textNumbers.push_back(addText(r, file, line));

        const size_t start = W.size();
        W.push_back(ci->code);
        bool ok = true;
        auto need = [&](size_t n, const char* how) {
            if (ops.size() != n) {
                report(file, line, "'" + mn + "' takes " + how);
                ok = false;
                return false;
            }
            return true;
        };
        auto push = [&](std::optional<int> v) {
            if (!v) ok = false;
            W.push_back(v.value_or(0));
        };
        switch (ci->code) {
        case CMD_MESSAGE:
        case CMD_ASK2:
        case CMD_ASK3:
        case CMD_STEP_QUEST:
            for (const std::string& o : ops) push(number(o, file, line));
            for (int32_t n : textNumbers) W.push_back(n);
            if (W.size() == start + 1) {
                report(file, line, "'" + mn + "' needs a text block or text numbers");
                ok = false;
            }
            W.push_back(MARK_END_LIST);
            if (ci->code == CMD_STEP_QUEST) stepQuest = true;
            if (ci->code == CMD_ASK2 || ci->code == CMD_ASK3) {
                if (ask) report(file, line, "only one question per script");
                ask = Ask{ci->code == CMD_ASK2 ? 2 : 3, 0, start, line};
            }
            break;
        case CMD_WARP:
            if (!ops.empty() && ops[0] == "field") {
                if (!need(4, "'field', a map and the arrival cell x y")) break;
                std::optional<int> m = map(ops[1], file, line, true);
                auto x = parseInt(ops[2]), y = parseInt(ops[3]);
                if (!x || !y) {
                    report(file, line, "the arrival cell must be two numbers");
                    ok = false;
                } else if (m && *m < MAP_COUNT && mapAuthored[*m] &&
                           (*x < 0 || *y < 0 || *x >= mapWidth[*m] || *y >= mapHeight[*m])) {
                    report(file, line, "the arrival cell (" + ops[2] + ", " + ops[3] + ") is outside map " + ops[1]);
                    ok = false;
                }
                W.insert(W.end(), {SCENE_FIELD, m.value_or(0), static_cast<int32_t>(-x.value_or(0)),
                                   static_cast<int32_t>(-y.value_or(0))});
                if (!m) ok = false;
            } else if (!ops.empty() && ops[0] == "story") {
                if (!need(2, "'story' and a story event")) break;
                auto r = storyRef(ops[1], file, line);
                if (!r) ok = false;
                W.insert(W.end(), {SCENE_EVENT, r ? r->first : 0, r ? r->second : 0, 0});
            } else {
                if (!need(4, "'field MAP X Y', 'story 章/出来事' or four numbers")) break;
                for (const std::string& o : ops) push(number(o, file, line));
            }
            break;
        case CMD_GIVE_ITEM:
        case CMD_CHEST:
        case CMD_TAKE_ITEM:
            if (ops.empty() || ops.size() > (ci->code == CMD_TAKE_ITEM ? 1u : 5u)) {
                need(1, "an item");
                break;
            }
            push(item(ops[0], file, line));
            if (ci->code == CMD_TAKE_ITEM) break;
            if (ops.size() > 1) {
                for (size_t k = 1; k < ops.size(); ++k) push(number(ops[k], file, line));
                while (W.size() < start + 6) W.push_back(0);
            } else {
                if (fullInventoryText < 0 && !dry) {
                    TextOut t;
                    t.kind = TEXT_KIND_NARRATION;
                    t.lines = {cp("持ち物がいっぱいで、これ以上持てない。")};
                    fullInventoryText = addText(t, file, line);
                }
                W.insert(W.end(), {CMD_MESSAGE, dry ? FIRST_AUTO_TEXT : fullInventoryText, MARK_END_LIST, CMD_END});
            }
            break;
        case CMD_BATTLE: {
            if (ops.empty() || ops[0].front() != '[' || ops.size() > (s.story ? 2u : 1u)) {
                report(file, line, std::string("'battle' takes a list of monsters [a, b]") +
                                       (s.story ? " and the map whose header gives the background and music" : ""));
                ok = false;
                break;
            }
            std::vector<std::string> names = listItems(ops[0]);
            if (names.empty() || names.size() > 9) {
                report(file, line, "a battle has one to nine monsters");
                ok = false;
            }
            for (size_t k = 0; k < 9; ++k)
                if (k < names.size()) push(unit(names[k], file, line, true));
                else W.push_back(-1);
            if (s.story) push(ops.size() == 2 ? map(ops[1], file, line) : std::optional<int>(0));
            break;
        }
        case CMD_OPEN_DESTINATION:
            if (ops.empty() || ops.size() > 2) {
                need(1, "a destination and optionally the value (1 lists it)");
                break;
            }
            W.push_back(DESTINATION_ROW);
            push(dest(ops[0], file, line));
            push(ops.size() == 2 ? number(ops[1], file, line) : std::optional<int>(1));
            break;
        case CMD_JOIN:
            if (!need(1, "a unit")) break;
            push(unit(ops[0], file, line, false));
            W.insert(W.end(), {0, 0, 0, 0});
            break;
        case CMD_BACKGROUND: {
            if (!need(2, "a picture (BG_ROW_*) and the mode 1 or 2")) break;
            auto v = parseInt(ops[0]);
            std::optional<int> y = v ? std::optional<int>(static_cast<int>(*v)) : number(ops[0], file, line);
            if (y && !v) *y *= 240;
            push(y);
            auto mode = parseInt(ops[1]);
            if (!mode || (*mode != 1 && *mode != 2)) {
                report(file, line, "the background mode is 1 (always fade) or 2 (fade only if it changes)");
                ok = false;
            }
            W.push_back(static_cast<int32_t>(mode.value_or(1)));
            break;
        }
        case CMD_JUMP:
            if (!ops.empty() && ops[0] == "story") {
                if (!need(2, "'story' and a story event")) break;
                auto r = storyRef(ops[1], file, line);
                if (!r) ok = false;
                W.insert(W.end(), {JUMP_STORY, r ? r->first : 0, r ? r->second : 0});
            } else if (!ops.empty() && ops[0] == "event") {
                if (!need(3, "'event', a map and a fixed event number")) break;
                W.push_back(JUMP_MAP_EVENT);
                push(map(ops[1], file, line));
                push(number(ops[2], file, line));
            } else {
                need(2, "'story 章/出来事' or 'event MAP N'");
            }
            break;
        case CMD_SET: {
            static const char* const subs[] = {"story", "no-confirm", "inactive", "active", "passable"};
            int sub = -1;
            for (int k = 0; k < 5; ++k)
                if (!ops.empty() && ops[0] == subs[k]) sub = k;
            if (sub == 0) {
                if (!need(4, "'story', a story event, a script word and a value")) break;
                auto r = storyRef(ops[1], file, line);
                if (!r) ok = false;
                W.insert(W.end(), {r ? r->first : 0, r ? r->second : 0});
                push(number(ops[2], file, line));
                push(number(ops[3], file, line));
            } else if (sub > 0) {
                const bool value = sub == 1 || sub == 4;
                if (!need(value ? 4 : 3, value ? "a map, an object and a value" : "a map and an object")) break;
                std::optional<int> m = map(ops[1], file, line);
                push(m);
                push(m ? object(*m, ops[2], file, line) : std::nullopt);
                W.push_back(0);
                push(value ? number(ops[3], file, line) : std::optional<int>(0));
            } else {
                if (!need(5, "story | no-confirm | inactive | active | passable and its operands, or five numbers")) break;
                for (const std::string& o : ops) push(number(o, file, line));
                break;
            }
            W.push_back(sub);
            break;
        }
        case CMD_UNLESS_STATE:
        case CMD_UNLESS_ACTIVE:
        case CMD_UNLESS_ITEM: {
            if (ci->code == CMD_UNLESS_ITEM) {
                if (!need(1, "an item")) break;
                push(item(ops[0], file, line));
            } else {
                if (!need(3, "a map, a persistent object and a value")) break;
                std::optional<int> m = map(ops[1 - 1], file, line);
                push(m);
                push(m ? object(*m, ops[1], file, line) : std::nullopt);
                push(number(ops[2], file, line));
            }
            const int32_t mark = ci->code == CMD_UNLESS_ITEM   ? MARK_END_UNLESS_ITEM
                                 : ci->code == CMD_UNLESS_STATE ? MARK_END_UNLESS_STATE
                                                                : MARK_END_UNLESS_ACTIVE;
            unless.push_back({ci->code, mark, start, line, mn});
            break;
        }
        case CMD_LOCKED_CHEST:
            if (!need(2, "a key item and the lock level")) break;
            push(item(ops[0], file, line));
            push(number(ops[1], file, line));
            if (textNumbers.size() != 3 && (blockLines.empty() || !records.empty())) {
                report(file, line, "'locked-chest' needs three text records: full inventory, key question, skill question");
                ok = false;
            }
            textNumbers.resize(3, 0);
            W.insert(W.end(), {textNumbers[0], MARK_END_LIST, CMD_END, textNumbers[1], TEXT_ANSWERS_KEY,
                               textNumbers[2], TEXT_ANSWERS_SKILL});
            break;
        case CMD_ANNOUNCE_BONUS:
            if (!need(1, "a destination")) break;
            push(dest(ops[0], file, line));
            W.insert(W.end(), {1, 0, 0, 0, 0});
            break;
        case CMD_SHAKE:
            if (ops.size() == 4) {  // the four words as they are
                for (const std::string& o : ops) push(number(o, file, line));
                break;
            }
            if (!need(1, "the frames (or its four operand words)")) break;
            W.push_back(1);
            push(number(ops[0], file, line));
            W.insert(W.end(), {0, 0});
            break;
        case CMD_SOUND:
        case CMD_STOP_SOUND:
            if (!need(1, "a sound effect")) break;
            push(sound(se, ops[0], "sound effect", file, line));
            break;
        case CMD_MIDI:
        case CMD_MP3:
            if (!need(2, "a track and how it plays")) break;
            push(sound(ci->code == CMD_MIDI ? midi : mp3, ops[0], ci->code == CMD_MIDI ? "midi track" : "mp3 track", file, line));
            push(number(ops[1], file, line));
            break;
        case CMD_END: {
            if (ops.size() > 1) {
                need(1, "main, scenario, select, world or a number");
                break;
            }
            static const std::pair<const char*, int> where[] = {{"main", 1}, {"scenario", 2}, {"select", 10}, {"world", 3}};
            int v = 0;
            bool found = ops.empty();
            for (auto [n, x] : where)
                if (!ops.empty() && ops[0] == n) v = x, found = true;
            if (!found) {
                auto n = number(ops[0], file, line);
                v = n.value_or(0);
                ok = ok && n.has_value();
            }
            if (ops.empty() && s.story) {
                report(file, line, "'end' in a story event says where to: main, scenario, select or world");
                ok = false;
            }
            W.push_back(v);
            break;
        }
        case CMD_LEAVE:
            if (!need(1, "a unit or 'all'")) break;
            push(ops[0] == "all" ? std::optional<int>(LEAVE_ALL) : unit(ops[0], file, line, false));
            break;
        case CMD_RAISE: {
            if (!need(3, "a unit, hp | sp | skill-points, and the amount")) break;
            push(unit(ops[0], file, line, false));
            push(ops[1] == "hp" ? std::optional<int>(RAISE_HP_MAX) : ops[1] == "sp" ? std::optional<int>(RAISE_SP_MAX)
                 : ops[1] == "skill-points" ? std::optional<int>(RAISE_SKILL_POINTS) : number(ops[1], file, line));
            push(number(ops[2], file, line));
            W.push_back(0);
            break;
        }
        case CMD_CHOICE_JUMP:
        case CMD_ROULETTE: {
            if (textNumbers.size() != 1) {
                report(file, line, "'" + mn + "' needs one text record, one line per choice");
                ok = false;
            }
            const size_t lines = records.size() == 1 ? records[0].lines.size() : 0;
            // The list ends at the first empty line of its text (block line 0 is the speaker).
            for (size_t k = 0; k < lines; ++k)
                if (records[0].lines[k].empty()) {
                    report(file, blockLines[k + 1].first,
                           "an empty line ends the list of '" + mn + "'; write one line per choice");
                    ok = false;
                    break;
                }
            if (ops.empty() || ops.size() > 10 || (lines && ops.size() != lines)) {
                report(file, line, "'" + mn + "' needs one story event per line of its text (" +
                                       std::to_string(lines) + "), at most ten");
                ok = false;
            }
            W.push_back(textNumbers.empty() ? 0 : textNumbers[0]);
            for (const std::string& o : ops) {
                auto r = storyRef(o, file, line);
                if (!r) ok = false;
                W.push_back(r ? r->first : 0);
                W.push_back(r ? r->second : 0);
            }
            if (ci->code == CMD_ROULETTE) W.push_back(ROULETTE_END);
            break;
        }
        default: {
            // Commands whose operands are plain numbers (or layout names).
            const size_t most = ci->shape == SHAPE_FIXED ? static_cast<size_t>(ci->words - 1) : 0;
            if (ops.size() > most) {
                report(file, line, "'" + mn + "' takes " + (most ? "at most " : "no operands") +
                                       (most ? std::to_string(most) + " operands" : ""));
                ok = false;
                break;
            }
            if (ops.size() < most && ci->code != CMD_FLASH && ci->code != CMD_BATTLE_OPTION &&
                ci->code != CMD_TRAP && ci->code != CMD_TRAP_STEP) {
                report(file, line, "'" + mn + "' takes " + std::to_string(most) + " operands");
                ok = false;
            }
            for (const std::string& o : ops) push(number(o, file, line));
            while (W.size() < start + most + 1) W.push_back(0);
            break;
        }
        }
        if (!ok) {
            W.resize(start);
            continue;
        }
        // Every fixed-size command must come out at the table's word count.
        const size_t made = W.size() - start;
        const size_t expect = ci->shape == SHAPE_FIXED ? static_cast<size_t>(ci->words)
                              : ci->shape == SHAPE_BATTLE ? static_cast<size_t>(s.story ? 11 : 10)
                                                          : made;
        if (made != expect)
            report(file, line, "'" + mn + "' assembled to " + std::to_string(made) + " words, the command has " +
                                   std::to_string(expect));
        lastCode = ci->code;
    }
    for (const Open& o : unless) report(file, o.line, o.what + " has no end-unless");
    if (ask && ask->next < ask->answers)
        report(file, ask->line, std::string(ask->answers == 2 ? "ask2" : "ask3") + " needs 'answer " +
                                    (ask->next == 0 ? "yes:" : ask->next == 1 ? "no:" : "third:") + "'");
    if (s.story && !W.empty() && !leaves(lastCode) && diag.errors->size() == errorsBefore)
        report(file, firstLine + static_cast<int>(raw.size()) - 1,
               "a story event must end with end, jump or warp");
    return diag.errors->size() == errorsBefore;
}

// ---- reading ------------------------------------------------------------------------

bool readLayout(Ctx& c, const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        c.diag.report(path, 0, "cannot read the asset layout");
        return false;
    }
    std::string raw, line;
    int n = 0;
    while (std::getline(in, raw)) {
        ++n;
        const size_t cm = raw.find("//");
        if (cm != std::string::npos) raw = raw.substr(0, cm);
        // A declaration may go on over several lines until its ';'.
        if (!line.empty() || raw.find("constexpr int ") != std::string::npos) line += " " + raw;
        if (line.find(';') == std::string::npos) continue;
        const size_t k = line.find("constexpr int ");
        if (k == std::string::npos) continue;
        std::string decls = line.substr(k + 14);
        line.clear();
        decls = decls.substr(0, decls.find(';'));
        std::stringstream ss(decls);
        std::string d;
        while (std::getline(ss, d, ',')) {
            const size_t eq = d.find('=');
            if (eq == std::string::npos) continue;
            const std::string name = trim(d.substr(0, eq));
            std::string expr = d.substr(eq + 1);
            // Sums and differences of numbers and earlier names.
            long value = 0;
            int sign = 1;
            bool good = true;
            std::string term;
            auto addTerm = [&] {
                term = trim(term);
                if (term.empty()) return;
                if (auto v = parseInt(term)) value += sign * *v;
                else if (auto it = c.layout.find(term); it != c.layout.end()) value += sign * it->second;
                else good = false;
                term.clear();
            };
            for (char ch : expr) {
                if (ch == '+' || ch == '-') {
                    const bool unary = trim(term).empty();
                    addTerm();
                    sign = (ch == '-') ? (unary ? -sign : -1) : (unary ? sign : 1);
                } else {
                    term += ch;
                }
            }
            addTerm();
            if (good) c.layout[name] = static_cast<int>(value);
        }
    }
    (void)n;
    return true;
}

void readWalkable(Ctx& c, const std::string& path) {
    for (int32_t& x : c.w.walkable) x = TILE_BLOCKED;
    if (path.empty()) return;
    std::ifstream in(path);
    if (!in) {
        c.diag.report(path, 0, "cannot read the walkable tile list");
        return;
    }
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        auto v = parseInt(line);
        if (!v || *v <= 0 || *v >= TILE_COUNT) {
            c.diag.report(path, n, "not a tile id 1.." + std::to_string(TILE_COUNT - 1));
            continue;
        }
        c.w.walkable[*v] = TILE_WALKABLE;
    }
}

void emptyHeader(MapHeader& h, int map) {
    std::memset(&h, 0, sizeof(h));
    h.f[HDR_MAP] = map;
    for (int i = 8; i < 20; ++i) h.f[i] = -1;
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < 38; ++i) h.f[HDR_ENCOUNTERS + 40 * t + i] = -1;
}

struct Doc {
    std::string file;
    toml::table table;
};

// Event fields shared by fixed events and persistent objects; the script comes later.
struct PendingScript {
    EventRecord* record;
    std::string file;
    int line;
    std::string text;
    bool hiddenChest;
    std::optional<int> chestItem;
};

void readEvent(Ctx& c, const std::string& file, const toml::table& t, int map, const char* what,
               EventRecord& r, std::vector<PendingScript>& scripts) {
    Fields f(t, file, what, c.diag);
    std::memset(&r, 0, sizeof r);
    r.id = c.serial++;
    copyText(r.label, sizeof r.label, f.text("name", EVENT_LABEL_BYTES, true));
    std::vector<int64_t> at = f.ints("at", 2, true, 0, MAP_MAX_WIDTH - 1);
    if (!f.has("at")) f.fail("'at' (the cell) is missing");
    if (at.size() == 2) {
        if (at[0] >= c.mapWidth[map] || at[1] >= c.mapHeight[map])
            f.failAt("at", "(" + std::to_string(at[0]) + ", " + std::to_string(at[1]) + ") is outside the map (" +
                               std::to_string(c.mapWidth[map]) + " x " + std::to_string(c.mapHeight[map]) + ")");
        r.x = static_cast<int32_t>(at[0] * 16);
        r.y = static_cast<int32_t>(at[1] * 16);
    }
    r.moveType = f.has("sprite") ? 0 : -1;
    if (const toml::node* n = t.get("sprite")) {
        const toml::array* a = n->as_array();
        bool good = a && a->size() == 2;
        int v[2] = {0, 0};
        for (int k = 0; good && k < 2; ++k) {
            const toml::node& e = (*a)[k];
            if (auto i = e.value_exact<int64_t>()) v[k] = static_cast<int>(*i);
            else if (auto s = e.value_exact<std::string>(); s && c.layout.count(*s)) v[k] = c.layout[*s];
            else good = false;
        }
        if (!good) f.failAt("sprite", "must be [row, column] with MINI_ROW_*/MINI_COL_* names or numbers");
        r.spriteRow = v[0];
        r.spriteColumn = v[1];
        f.touch("sprite");
    }
    if (const toml::node* n = t.get("move")) {
        if (auto i = n->value_exact<int64_t>()) {
            r.moveType = static_cast<int32_t>(*i);
            f.integer("move", 0, -100, 100);
        } else {
            r.moveType = f.choice("move", Labels{{"still", "", "wander", "", "face"}}, r.moveType);
            if (n->value_exact<std::string>().value_or("") == "hidden") r.moveType = -1;
        }
    }
    r.facing = 2 * f.choice("facing", Labels{{"down", "up", "left", "right"}}, 0);
    r.passable = f.boolean("passable", false) ? 1 : 0;
    static const Labels triggers{{"normal", "", "confirm-warp", "on-entry", "hidden-chest"}};
    r.trigger = f.choice("trigger", triggers, TRIGGER_NORMAL);
    r.active = f.boolean("active", true) ? 1 : 0;
    r.noConfirm = f.boolean("opened", false) ? 1 : 0;
    PendingScript p{&r, file, f.line(), "", r.trigger == TRIGGER_HIDDEN_CHEST, std::nullopt};
    if (const toml::node* n = t.get("script")) {
        p.line = c.firstLineOf(file, lineOf(*n));
        p.text = n->value_exact<std::string>().value_or("");
    }
    f.touch("script");
    if (t.contains("chest_item")) {
        std::string s = t.get("chest_item")->value_exact<std::string>().value_or(
            std::to_string(t.get("chest_item")->value_exact<int64_t>().value_or(-1)));
        p.chestItem = c.item(s, file, lineOf(*t.get("chest_item")));
        f.touch("chest_item");
        if (!p.hiddenChest) f.failAt("chest_item", "belongs to trigger = \"hidden-chest\"");
    }
    f.finish();
    scripts.push_back(p);
}

void finishScript(Ctx& c, PendingScript& p) {
    Script s;
    s.story = false;
    s.limit = p.hiddenChest ? SCRIPT_WORDS - 1 : SCRIPT_WORDS;
    if (!c.assemble(p.file, p.line, p.text, s)) return;
    if (static_cast<int>(s.words.size()) > s.limit) {
        c.report(p.file, p.line, "the script is " + std::to_string(s.words.size()) + " words, at most " +
                                     std::to_string(s.limit) + (p.hiddenChest ? " (word 74 holds the chest item)" : ""));
        return;
    }
    for (const Script::Block& b : s.blocks)
        if (b.mark >= 50)
            c.report(p.file, b.line, b.what + ": its mark falls at script word " + std::to_string(b.mark) +
                                         ", the search stops at word 49");
    std::copy(s.words.begin(), s.words.end(), p.record->script);
    if (p.hiddenChest) {
        int item = p.chestItem.value_or(-1);
        for (size_t k = 0; item < 0 && k + 1 < s.words.size(); ++k)
            if (s.words[k] == CMD_CHEST) item = s.words[k + 1];
        if (item < 0) c.report(p.file, p.line, "a hidden chest needs a 'chest' command or chest_item");
        p.record->script[SCRIPT_WORDS - 1] = item;
    }
}

void readMaps(Ctx& c, std::vector<Doc>& docs, std::vector<PendingScript>& scripts) {
    std::set<int> seen;
    // Declarations first: names and sizes, for references from any script.
    for (Doc& d : docs) {
        const toml::table* m = d.table["map"].as_table();
        if (!m) {
            c.diag.report(d.file, 1, "a map file needs a [map] table");
            continue;
        }
        Fields f(*m, d.file, "map", c.diag);
        const int number = static_cast<int>(f.integer("number", -1, 0, MAP_COUNT - 1));
        if (!m->contains("number")) f.fail("'number' is missing");
        const std::string name = m->get("name") ? m->get("name")->value_or<std::string>("") : "";
        std::vector<int64_t> size = f.ints("size", 2, true, 1, 1000);
        if (!m->contains("size")) f.fail("'size' is missing");
        if (number < 0) continue;
        if (!seen.insert(number).second) {
            f.fail("a second map with number " + std::to_string(number));
            continue;
        }
        if (size.size() == 2 && (size[0] > MAP_MAX_WIDTH || size[1] > MAP_MAX_HEIGHT)) {
            f.failAt("size", std::to_string(size[0]) + " x " + std::to_string(size[1]) + " is larger than 80 x 60");
            size.clear();
        }
        c.mapAuthored[number] = true;
        c.mapWidth[number] = size.size() == 2 ? static_cast<int>(size[0]) : 0;
        c.mapHeight[number] = size.size() == 2 ? static_cast<int>(size[1]) : 0;
        if (!name.empty()) {
            if (c.mapByName.count(name)) f.failAt("name", "\"" + name + "\" is the name of another map");
            c.mapByName[name] = number;
        }
        if (const toml::array* objs = d.table["object"].as_array()) {
            int k = 0;
            for (const toml::node& o : *objs) {
                if (const toml::table* ot = o.as_table())
                    if (auto n = ot->get("name")) c.objectByName[number][n->value_or<std::string>("")] = k;
                ++k;
            }
        }
    }
    for (Doc& d : docs) {
        const toml::table* m = d.table["map"].as_table();
        if (!m) continue;
        const int number = static_cast<int>(m->get("number") ? m->get("number")->value_or<int64_t>(-1) : -1);
        if (number < 0 || number >= MAP_COUNT || !c.mapAuthored[number]) continue;
        Fields f(*m, d.file, "map", c.diag);
        f.integer("number", 0, 0, MAP_COUNT - 1);
        f.ints("size", 2, true, 1, 1000);
        MapHeader& h = c.w.headers[number];
        emptyHeader(h, number);
        const int W = c.mapWidth[number], H = c.mapHeight[number];
        h.f[HDR_WIDTH] = W;
        h.f[HDR_HEIGHT] = H;
        f.text("name", 64, true);
        if (const toml::node* bg = m->get("background")) {
            const toml::table* bt = bg->as_table();
            if (!bt) {
                f.failAt("background", "must be { mode = 0 } or { mode = 1, picture = \"BG_ROW_*\" }");
            } else {
                Fields b(*bt, d.file, "background", c.diag);
                h.f[HDR_BACKGROUND_MODE] = static_cast<int32_t>(b.integer("mode", 0, 0, 2));
                if (const toml::node* p = bt->get("picture")) {
                    std::string s = p->value_or<std::string>("");
                    auto v = p->value_exact<int64_t>();
                    if (v) h.f[HDR_BACKGROUND_TOP] = static_cast<int32_t>(*v * 240);
                    else if (c.layout.count(s) && s.rfind("BG_ROW_", 0) == 0) h.f[HDR_BACKGROUND_TOP] = c.layout[s] * 240;
                    else b.failAt("picture", "\"" + s + "\" is not a BG_ROW_* name");
                    b.touch("picture");
                }
                b.finish();
            }
            f.touch("background");
        }
        if (const toml::node* n = m->get("battle_background")) {
            if (auto s = n->value_exact<std::string>()) {
                if (c.layout.count(*s)) h.f[HDR_BATTLE_BACKGROUND] = c.layout[*s];
                else f.failAt("battle_background", "\"" + *s + "\" is not a known name");
                f.touch("battle_background");
            } else {
                h.f[HDR_BATTLE_BACKGROUND] = static_cast<int32_t>(f.integer("battle_background", 0, 0, 100000));
            }
        }
        auto music = [&](const char* key, int first) {
            const toml::node* n = m->get(key);
            if (!n) return;
            const toml::table* mt = n->as_table();
            if (!mt) {
                f.failAt(key, "must be { midi = N } or { mp3 = N }");
                return;
            }
            Fields mf(*mt, d.file, key, c.diag);
            if (mt->contains("midi")) h.f[first] = static_cast<int32_t>(mf.integer("midi", -1, 0, 1000));
            if (mt->contains("mp3")) h.f[first + 1] = static_cast<int32_t>(mf.integer("mp3", -1, 0, 1000));
            mf.finish();
            f.touch(key);
        };
        music("battle_music", HDR_BATTLE_MUSIC_1);
        music("field_music", HDR_FIELD_MUSIC_1);
        if (const toml::node* n = m->get("encounters")) {
            const toml::array* a = n->as_array();
            if (!a || a->empty() || a->size() > 3) {
                f.failAt("encounters", "must be one to three tiers { min_level = N, monsters = [...] }");
            } else {
                int tier = 0;
                for (const toml::node& e : *a) {
                    const toml::table* et = e.as_table();
                    if (!et) {
                        f.failAt("encounters", "tiers are tables { min_level = N, monsters = [...] }");
                        break;
                    }
                    Fields tf(*et, d.file, "encounter tier", c.diag);
                    const int base = HDR_ENCOUNTERS + 40 * tier;
                    h.f[base + 39] = static_cast<int32_t>(tf.integer("min_level", 1, 1, 999));
                    if (!et->contains("min_level")) tf.fail("'min_level' is missing");
                    int k = 0;
                    if (const toml::array* ms = et->get("monsters") ? et->get("monsters")->as_array() : nullptr) {
                        if (ms->size() > 38) tf.failAt("monsters", "holds at most 38 monsters");
                        for (const toml::node& mn : *ms) {
                            if (k >= 38) break;
                            std::string s = mn.value_or<std::string>(std::to_string(mn.value_or<int64_t>(-1)));
                            if (auto u = c.unit(s, d.file, lineOf(mn), true)) h.f[base + k++] = *u;
                        }
                    }
                    if (k == 0 && !(et->get("monsters") && et->get("monsters")->as_array() &&
                                    !et->get("monsters")->as_array()->empty()))
                        tf.fail("a tier needs at least one monster");
                    tf.touch("monsters");
                    tf.finish();
                    ++tier;
                }
                if (tier > 0 && tier < 3 && h.f[HDR_ENCOUNTERS + 40 * (tier - 1) + 39] != 0)
                    for (int t2 = tier; t2 < 3; ++t2)  // missing tiers repeat the last one
                        std::copy(h.f + HDR_ENCOUNTERS + 40 * (tier - 1), h.f + HDR_ENCOUNTERS + 40 * tier,
                                  h.f + HDR_ENCOUNTERS + 40 * t2);
            }
            f.touch("encounters");
        }
        f.finish();
        for (const auto& [k, v] : d.table) {
            const std::string key(k.str());
            if (key != "map" && key != "tiles" && key != "event" && key != "object")
                c.diag.report(d.file, lineOf(v), "unknown table '" + key + "' in a map file");
        }

        // Tiles.
        const toml::table* tt = d.table["tiles"].as_table();
        if (!tt) {
            c.diag.report(d.file, f.line(), "map: a [tiles] table with legend and rows is missing");
        } else {
            Fields tf(*tt, d.file, "tiles", c.diag);
            std::map<std::string, int> legend;
            if (const toml::table* lt = tt->get("legend") ? tt->get("legend")->as_table() : nullptr) {
                for (const auto& [k, v] : *lt) {
                    const std::string ch(k.str());
                    if (utf8Chars(ch).size() != 1) {
                        c.diag.report(d.file, lineOf(v), "tiles: legend key \"" + ch + "\" must be one character");
                        continue;
                    }
                    int tile = 0;
                    if (auto i = v.value_exact<int64_t>()) {
                        tile = static_cast<int>(*i);
                    } else if (auto s = v.value_exact<std::string>()) {
                        auto it = c.layout.find(*s);
                        if (it == c.layout.end()) {
                            c.diag.report(d.file, lineOf(v), "tiles: unknown tile name \"" + *s + "\"");
                            continue;
                        }
                        tile = it->second;
                    }
                    if (tile < -1 || tile >= TILE_COUNT) {
                        c.diag.report(d.file, lineOf(v), "tiles: tile " + std::to_string(tile) + " of \"" + ch +
                                                             "\" is outside 1.." + std::to_string(TILE_COUNT - 1) + " (or 0, -1)");
                        continue;
                    }
                    legend[ch] = tile;
                }
            } else {
                tf.fail("'legend' (a table of characters) is missing");
            }
            tf.touch("legend");
            const toml::node* rn = tt->get("rows");
            if (!rn || !rn->is_string()) {
                tf.fail("'rows' (a multi-line string) is missing");
            } else {
                const int first = c.firstLineOf(d.file, lineOf(*rn));
                std::vector<std::string> rows = splitLines(*rn->value<std::string>());
                if (static_cast<int>(rows.size()) != H)
                    c.diag.report(d.file, first, "tiles: " + std::to_string(rows.size()) + " rows, the map is " +
                                                     std::to_string(H) + " high");
                for (size_t y = 0; y < rows.size() && static_cast<int>(y) < MAP_MAX_HEIGHT; ++y) {
                    std::vector<std::string> cells = utf8Chars(rows[y]);
                    const int line = first + static_cast<int>(y);
                    if (static_cast<int>(cells.size()) != W) {
                        c.diag.report(d.file, line, "tiles: row " + std::to_string(y) + " is " +
                                                        std::to_string(cells.size()) + " characters wide, the map is " +
                                                        std::to_string(W));
                        continue;
                    }
                    for (size_t x = 0; x < cells.size(); ++x) {
                        auto it = legend.find(cells[x]);
                        if (it == legend.end()) {
                            c.diag.report(d.file, line, "tiles: \"" + cells[x] + "\" at column " + std::to_string(x) +
                                                            " is not in the legend");
                            break;
                        }
                        c.w.tiles[number][y][x] = it->second;
                    }
                }
            }
            tf.touch("rows");
            tf.finish();
        }

        // Events.
        int fixed = 0, objects = 0;
        if (const toml::node* en = d.table.get("event")) {
            const toml::array* a = en->as_array();
            if (!a || !a->is_array_of_tables()) {
                c.diag.report(d.file, lineOf(*en), "events are written as [[event]]");
            } else {
                for (const toml::node& e : *a) {
                    if (fixed >= FIXED_EVENTS - 1) {
                        c.diag.report(d.file, lineOf(e), "a map holds at most 49 fixed events");
                        break;
                    }
                    readEvent(c, d.file, *e.as_table(), number, "event", c.w.events[number][fixed], scripts);
                    ++fixed;
                }
            }
        }
        if (const toml::node* on = d.table.get("object")) {
            const toml::array* a = on->as_array();
            if (!a || !a->is_array_of_tables()) {
                c.diag.report(d.file, lineOf(*on), "persistent objects are written as [[object]]");
            } else {
                for (const toml::node& e : *a) {
                    if (objects >= PERSISTENT_OBJECTS) {
                        c.diag.report(d.file, lineOf(e), "a map holds at most 15 persistent objects");
                        break;
                    }
                    readEvent(c, d.file, *e.as_table(), number, "object", c.w.objects[number][objects], scripts);
                    ++objects;
                }
            }
        }
        h.f[HDR_FIXED_EVENTS] = fixed;
        h.f[HDR_PERSISTENT_END] = objects ? PERSISTENT_SLOT_BASE + objects : 0;
        if (number == 0 && fixed > 0) {
            const EventRecord& n = c.w.events[0][0];
            const toml::node* e0 = d.table.get("event")->as_array()->get(0);
            const PendingScript& first = scripts[scripts.size() - static_cast<size_t>(fixed + objects)];
            if (n.active || !trim(first.text).empty())
                c.diag.report(d.file, lineOf(*e0), "event 0 of map 0 is the neutral record: active = false and no script");
        }
    }
}

void readSpeakers(Ctx& c, std::vector<Doc>& docs) {
    for (Doc& d : docs) {
        for (const auto& [k, v] : d.table) {
            const std::string key(k.str());
            if (key == "expressions") {
                if (const toml::table* t = v.as_table())
                    for (const auto& [ek, ev] : *t) {
                        auto i = ev.value_exact<int64_t>();
                        if (!i || *i < 0 || *i > 4) c.diag.report(d.file, lineOf(ev), "an expression is a column 0..4");
                        else c.expressions[std::string(ek.str())] = static_cast<int>(*i);
                    }
            } else if (key == "speaker" && v.is_array_of_tables()) {
                for (const toml::node& n : *v.as_array()) {
                    Fields f(*n.as_table(), d.file, "speaker", c.diag);
                    const std::string name = n.as_table()->get("name") ? n.as_table()->get("name")->value_or<std::string>("") : "";
                    f.text("name", 100, true);
                    int row = -1;
                    if (const toml::node* r = n.as_table()->get("face_row")) {
                        if (auto s = r->value_exact<std::string>()) {
                            if (c.layout.count(*s)) row = c.layout[*s];
                            else f.failAt("face_row", "\"" + *s + "\" is not a FACE_ROW_* name");
                            f.touch("face_row");
                        } else {
                            row = static_cast<int>(f.integer("face_row", -1, 0, 92));
                        }
                    } else {
                        f.fail("'face_row' is missing");
                    }
                    f.finish();
                    if (name == "ナレーション" || name == "アイテム") f.fail("\"" + name + "\" is reserved");
                    if (c.faceRow.count(name)) f.fail("a second speaker \"" + name + "\"");
                    if (!name.empty() && row >= 0) c.faceRow[name] = row;
                }
            } else if (key == "se" || key == "midi" || key == "mp3") {
                auto& table = key == "se" ? c.se : key == "midi" ? c.midi : c.mp3;
                if (const toml::table* t = v.as_table())
                    for (const auto& [sk, sv] : *t) {
                        auto i = sv.value_exact<int64_t>();
                        if (!i || *i < 0) c.diag.report(d.file, lineOf(sv), "a sound number must be 0 or more");
                        else table[std::string(sk.str())] = static_cast<int>(*i);
                    }
            } else {
                c.diag.report(d.file, lineOf(v), "unknown table '" + key + "'");
            }
        }
    }
}

// Loading tips kept when no content file writes records 1200..1207.
const std::vector<std::vector<const char*>> kDefaultTips = {
    {"【ヴェスク大陸の西の果て】", "", "オルネスの町の東の森には、七年前から", "灰色の霧が立ちこめている。",
     "霧の奥からは魔物があふれ出し、", "人々は町の外へ出ることを恐れるようになった。"},
    {"【ダークマター】", "", "血が流れた場所には、属性の残滓が", "たまっていく。人はそれをダークマターと呼ぶ。",
     "ごく一部の者だけが、それを吸い込み", "「特異」と呼ばれる技へ変えることができる。"},
    {"【ヒント：操作】", "", "決定は Z キーまたは Enter、", "キャンセルは X キーまたは右 Shift。",
     "F4 か Alt+Enter で全画面表示を切り替え、", "F12 で画面写真を保存できます。"},
    {"【ヒント：戦闘】", "", "戦闘はアクティブタイム制。", "速さの高い者ほど早く順番がめぐってくる。",
     "属性の力をためて、特異で一気に攻めよう。"},
    {"【フォア】", "", "二年間、自分の部屋から一歩も出ていない青年。", "母親が雇った傭兵がやってくるまでは、",
     "それで何の問題もないと思っていた。"},
    {"【アコース】", "", "腕の立つ傭兵。口数は少ない。", "依頼の内容は「息子を働かせること」。",
     "どんな魔物よりも手ごわい仕事かもしれない。"},
    {"【ヒント：記憶の書】", "", "冒険の記録は三冊の「記憶の書」に残せる。", "セーブポイントやストーリー選択の画面から",
     "こまめに記録しておこう。"},
    {"【ヴーヴの大穴】", "", "大地にぽっかりと口を開けた底なしの穴。", "潜るたびに姿を変えるという。",
     "五十層の底に何があるのか、知る者はいない。"},
};

// Texts the engine fixes, used when no content file writes them.
const std::vector<std::pair<int, std::vector<const char*>>> kDefaultFixed = {
    {287, {"このキャラクターを登録します", "再度登録することは出来ません", "登録してよろしいですか？"}},
    {288, {"これでよろしいですか？"}},
    {289, {"はい", "いいえ"}},
};

void readTexts(Ctx& c, std::vector<Doc>& docs) {
    for (Doc& d : docs) {
        for (const auto& [k, v] : d.table) {
            const std::string key(k.str());
            if (key != "text" || !v.is_array_of_tables()) {
                c.diag.report(d.file, lineOf(v), "a text file holds [[text]] records");
                continue;
            }
            for (const toml::node& n : *v.as_array()) {
                const toml::table& t = *n.as_table();
                Fields f(t, d.file, "text", c.diag);
                TextOut out;
                out.number = static_cast<int32_t>(f.integer("number", -1, 0, TEXT_RECORD_COUNT - 1));
                if (!t.contains("number")) f.fail("'number' is missing");
                const bool fixedNumber = (out.number >= 270 && out.number <= 299) ||  // 270..286: shop lines
                                         (out.number >= TEXT_LOADING_TIPS && out.number < TEXT_LOADING_TIPS + TEXT_LOADING_TIP_COUNT);
                if (out.number >= 0 && !fixedNumber)
                    f.failAt("number", "is " + std::to_string(out.number) +
                                           "; text files write only the fixed records 270..299 and 1200..1207 (the compiler numbers the rest)");
                static const Labels kinds{{"dialogue", "narration", "", "", "", "", "", "", "", "", "item"}};
                out.kind = f.choice("kind", kinds, TEXT_KIND_DIALOGUE);
                if (const toml::node* s = t.get("speaker")) {
                    std::vector<TextOut> one;
                    c.textBlock(d.file, {{lineOf(*s), "[" + s->value_or<std::string>("") + "]"}, {lineOf(*s), "x"}}, one);
                    if (!one.empty()) {
                        out.portraitX = one[0].portraitX;
                        out.portraitY = one[0].portraitY;
                    }
                    f.touch("speaker");
                }
                out.lines = f.texts("lines", TEXT_LINES, TEXT_LINE_BYTES);
                if (out.lines.empty()) f.fail("'lines' is missing");
                f.finish();
                if (out.number < 0 || !fixedNumber) continue;
                if (c.w.texts.count(out.number)) {
                    f.fail("a second text " + std::to_string(out.number));
                    continue;
                }
                c.w.texts[out.number] = out;
                c.textNumbersUsed.insert(out.number);
            }
        }
    }
    for (const auto& [n, lines] : kDefaultFixed) {
        if (c.w.texts.count(n)) continue;
        TextOut t;
        t.number = n;
        for (const char* l : lines) t.lines.push_back(cp(l));
        c.w.texts[n] = t;
    }
    for (int i = 0; i < TEXT_LOADING_TIP_COUNT; ++i) {
        if (c.w.texts.count(TEXT_LOADING_TIPS + i)) continue;
        TextOut t;
        t.number = TEXT_LOADING_TIPS + i;
        t.kind = TEXT_KIND_NARRATION;
        for (const char* l : kDefaultTips[i]) t.lines.push_back(cp(l));
        c.w.texts[t.number] = t;
    }
    for (const auto& [n, t] : c.w.texts) c.textNumbersUsed.insert(n);
}

void readDestinations(Ctx& c, std::vector<Doc>& docs) {
    for (int i = 0; i < DESTINATION_COUNT; ++i) {
        DestinationRecord& r = c.w.destinations[i];
        std::memset(&r, 0, sizeof r);
        r.id = i;
        copyText(r.name, sizeof r.name, cp(EMPTY_ROW_NAME));
    }
    {
        DestinationRecord& r = c.w.destinations[0];
        std::memset(&r, 0, sizeof r);
        r.group = r.storyChapter = r.storyRecord = r.scene = r.map = r.camTileX = r.camTileY = r.shopNumber = -1;
        for (int32_t& u : r.unread) u = -1;
    }
    bool filled[DESTINATION_COUNT] = {};
    struct Later {
        std::string file;
        const toml::table* t;
        int id;
    };
    std::vector<Later> rows;
    for (Doc& d : docs) {
        for (const auto& [k, v] : d.table) {
            if (std::string(k.str()) != "destination" || !v.is_array_of_tables()) {
                c.diag.report(d.file, lineOf(v), "destinations.toml holds [[destination]] rows");
                continue;
            }
            for (const toml::node& n : *v.as_array()) {
                const toml::table& t = *n.as_table();
                const int id = static_cast<int>(t.get("id") ? t.get("id")->value_or<int64_t>(-1) : -1);
                if (id >= 1 && id < DESTINATION_COUNT) {
                    if (auto nm = t.get("name")) c.destByName[nm->value_or<std::string>("")] = id;
                }
                rows.push_back({d.file, &t, id});
            }
        }
    }
    for (Later& l : rows) {
        Fields f(*l.t, l.file, "destination", c.diag);
        const int id = static_cast<int>(f.integer("id", -1, 1, DESTINATION_COUNT - 1));
        if (!l.t->contains("id")) f.fail("'id' is missing");
        DestinationRecord r{};
        copyText(r.name, sizeof r.name, f.text("name", DEST_NAME_BYTES, true));
        std::vector<std::string> lines = f.texts("description", DEST_DESCRIPTION_LINES, DEST_DESCRIPTION_BYTES);
        for (size_t i = 0; i < lines.size(); ++i) copyText(r.description[i], DEST_DESCRIPTION_BYTES, lines[i]);
        if (!l.t->contains("group")) f.fail("'group' is missing");
        r.group = 1 + f.choice("group", Labels{{"main", "scenario", "world"}}, 0);
        r.storyChapter = r.storyRecord = r.scene = r.map = r.camTileX = r.camTileY = r.shopNumber = -1;
        for (int32_t& u : r.unread) u = -1;
        int ways = 0;
        if (const toml::node* s = l.t->get("story")) {
            ++ways;
            if (auto p = c.storyRef(s->value_or<std::string>(""), l.file, lineOf(*s))) {
                r.storyChapter = p->first;
                r.storyRecord = p->second;
                r.scene = SCENE_EVENT;
            }
            f.touch("story");
        }
        if (const toml::node* s = l.t->get("field")) {
            ++ways;
            const toml::array* a = s->as_array();
            if (!a || a->size() != 3) {
                f.failAt("field", "must be [map, x, y]");
            } else {
                const toml::node& m = *a->get(0);
                std::string ms = m.value_or<std::string>(std::to_string(m.value_or<int64_t>(-1)));
                auto x = a->get(1)->value_exact<int64_t>(), y = a->get(2)->value_exact<int64_t>();
                auto map = c.map(ms, l.file, lineOf(*s));
                if (!x || !y) f.failAt("field", "the arrival cell must be two numbers");
                else if (map && c.mapAuthored[*map] && (*x < 0 || *y < 0 || *x >= c.mapWidth[*map] || *y >= c.mapHeight[*map]))
                    f.failAt("field", "the arrival cell is outside the map");
                if (map && x && y) {
                    r.scene = SCENE_FIELD;
                    r.map = *map;
                    r.camTileX = static_cast<int32_t>(-*x);
                    r.camTileY = static_cast<int32_t>(-*y);
                }
            }
            f.touch("field");
        }
        if (l.t->contains("shop")) {
            ++ways;
            r.shopNumber = static_cast<int32_t>(f.integer("shop", -1, 0, 19));
            r.scene = SCENE_SHOP;
        }
        if (l.t->contains("select")) {
            ++ways;
            if (f.boolean("select", false)) r.scene = SCENE_STORY_SELECT;
        }
        if (ways > 1) f.fail("a row leads to one of story, field, shop or select");
        f.finish();
        if (id < 0) continue;
        if (filled[id]) {
            f.fail("a second destination with id " + std::to_string(id));
            continue;
        }
        filled[id] = true;
        r.id = id;
        c.w.destinations[id] = r;
    }
}

void readStory(Ctx& c, std::vector<Doc>& docs) {
    std::vector<StoryDecl> decls;
    std::map<int, std::string> chapterFile;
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
        for (const auto& [k, v] : d.table) {
            const std::string key(k.str());
            if (key != "chapter" && key != "story") c.diag.report(d.file, lineOf(v), "unknown table '" + key + "' in a story file");
        }
        if (number < 0) continue;
        if (chapterFile.count(number)) {
            f.fail("chapter " + std::to_string(number) + " is also written in " + chapterFile[number]);
            continue;
        }
        chapterFile[number] = d.file;
        if (const toml::array* a = d.table["story"].as_array()) {
            for (const toml::node& n : *a) {
                const toml::table* t = n.as_table();
                if (!t) continue;
                decls.push_back({number, d.file, t, name + "/" + (t->get("name") ? t->get("name")->value_or<std::string>("") : ""), lineOf(n)});
            }
        }
    }
    // Provisional numbers, then a dry run to see how many records each event needs.
    std::map<int, int> next;
    // A story event may fix its number (`number = 39`); the ones after it follow on.
    auto fixedNumber = [](const StoryDecl& s) {
        const toml::node* n = s.table->get("number");
        return n ? static_cast<int>(n->value_or<int64_t>(-1)) : -1;
    };
    for (const StoryDecl& s : decls) {
        const int fixed = fixedNumber(s);
        if (fixed >= 0 && fixed > next[s.chapter]) next[s.chapter] = fixed;
        c.storyByName[s.name] = {s.chapter, next[s.chapter]++};
    }
    auto scriptOf = [&](const StoryDecl& s, std::string& text, int& line) {
        text.clear();
        line = s.line;
        if (const toml::node* n = s.table->get("script")) {
            text = n->value_or<std::string>("");
            line = c.firstLineOf(s.file, lineOf(*n));
        }
        if (const toml::node* b = s.table->get("background")) {
            std::string row = b->value_or<std::string>("");
            text = "background " + row + " 2\n" + text;
            --line;  // the added line has no place in the file
        }
    };
    // Pieces: how a script is cut into records that continue each other.
    auto cut = [&](const Script& s, std::vector<std::pair<size_t, size_t>>& pieces) {
        size_t from = 0;
        while (s.words.size() - from > static_cast<size_t>(SCRIPT_WORDS)) {
            size_t best = 0;
            for (size_t p : s.splitPoints)
                if (p > from && p - from <= static_cast<size_t>(SCRIPT_WORDS - 4)) best = p;
            if (best == 0) return false;
            pieces.push_back({from, best});
            from = best;
        }
        pieces.push_back({from, s.words.size()});
        return true;
    };
    std::vector<int> count(decls.size(), 1);
    c.dry = true;
    for (size_t i = 0; i < decls.size(); ++i) {
        std::string text;
        int line;
        scriptOf(decls[i], text, line);
        Script s;
        s.story = true;
        c.assemble(decls[i].file, line, text, s);
        std::vector<std::pair<size_t, size_t>> pieces;
        if (cut(s, pieces)) count[i] = static_cast<int>(pieces.size());
    }
    c.dry = false;
    next.clear();
    for (size_t i = 0; i < decls.size(); ++i) {
        int& at = next[decls[i].chapter];
        const int fixed = fixedNumber(decls[i]);
        if (fixed >= 0 && fixed < at)
            c.diag.report(decls[i].file, decls[i].line, "story: number " + std::to_string(fixed) +
                                                             " is already taken (the events before it reach " +
                                                             std::to_string(at - 1) + ")");
        if (fixed > at) at = fixed;
        if (c.storyByName.count(decls[i].name) && c.storyByName[decls[i].name].second != -1 &&
            std::count_if(decls.begin(), decls.end(), [&](const StoryDecl& d) { return d.name == decls[i].name; }) > 1)
            c.diag.report(decls[i].file, decls[i].line, "a second story event \"" + decls[i].name + "\"");
        c.storyByName[decls[i].name] = {decls[i].chapter, at};
        at += count[i];
    }
    for (auto [ch, n] : next)
        if (n > STORY_EVENTS_PER_CHAPTER)
            c.diag.report(chapterFile[ch], 1, "chapter " + std::to_string(ch) + " needs " + std::to_string(n) +
                                                  " story events, at most 50");
    for (size_t i = 0; i < decls.size(); ++i) {
        const StoryDecl& sd = decls[i];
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
        scriptOf(sd, text, line);
        Script s;
        s.story = true;
        if (!c.assemble(sd.file, line, text, s)) continue;
        std::vector<std::pair<size_t, size_t>> pieces;
        if (!cut(s, pieces)) {
            c.report(sd.file, line, "the script is " + std::to_string(s.words.size()) +
                                        " words and cannot be continued: a block or a question crosses word 71");
            continue;
        }
        const auto [chapter, first] = c.storyByName[sd.name];
        for (size_t p = 0; p < pieces.size(); ++p) {
            const int index = first + static_cast<int>(p);
            if (index >= STORY_EVENTS_PER_CHAPTER) break;
            EventRecord& r = c.w.story[chapter][index];
            std::memset(&r, 0, sizeof r);
            r.id = c.serial++;
            copyText(r.label, sizeof r.label, label);
            r.active = 1;
            const auto [a, b] = pieces[p];
            std::copy(s.words.begin() + a, s.words.begin() + b, r.script);
            if (p + 1 < pieces.size()) {
                const int32_t jump[4] = {CMD_JUMP, JUMP_STORY, chapter, index + 1};
                std::copy(jump, jump + 4, r.script + (b - a));
            }
            for (const Script::Block& bl : s.blocks)
                if (bl.at >= a && bl.at < b && bl.mark - a >= 50)
                    c.report(sd.file, bl.line, bl.what + ": its mark falls at script word " + std::to_string(bl.mark - a) +
                                                   ", the search stops at word 49");
        }
    }
}

}  // namespace

bool compileWorld(const std::vector<std::string>& files, const WorldInputs& in, const Tables& records,
                  World& out, std::vector<std::string>& errors) {
    std::memset(out.tiles, 0, sizeof out.tiles);
    for (int m = 0; m < MAP_COUNT; ++m) emptyHeader(out.headers[m], m);
    std::memset(out.events, 0, sizeof out.events);
    std::memset(out.objects, 0, sizeof out.objects);
    std::memset(out.story, 0, sizeof out.story);
    std::memset(out.floorTemplates, 0, sizeof out.floorTemplates);
    out.texts.clear();
    static const char* const kTemplates[FLOOR_TEMPLATES] = {
        "ＮＯＤＡＴＡ", "1：", "2：スタート=2", "3：ゴール=3", "4：宝箱=4", "5：", "6：", "7：", "8：", "9："};
    for (int i = 0; i < FLOOR_TEMPLATES; ++i) {
        out.floorTemplates[i].id = i;
        copyText(out.floorTemplates[i].label, EVENT_LABEL_BYTES, cp(kTemplates[i]));
    }
    Ctx c(out, records, errors);
    const size_t before = errors.size();
    readLayout(c, in.layoutHeader);
    readWalkable(c, in.walkableList);
    std::vector<Doc> maps, story, texts, speakers, dests;
    for (const std::string& file : files) {
        if (!isWorldFile(file)) continue;
        toml::table t;
        if (!readToml(file, t, c.diag)) continue;
        const std::filesystem::path p(file);
        const std::string dir = p.parent_path().filename().string();
        auto& list = dir == "maps" ? maps : dir == "story" ? story : dir == "texts" ? texts
                     : p.filename() == "destinations.toml" ? dests : speakers;
        list.push_back({file, std::move(t)});
    }
    readSpeakers(c, speakers);
    readTexts(c, texts);
    // Names of story events and destinations are needed by map scripts; map names and
    // sizes by story scripts: declarations are read before any script.
    std::vector<PendingScript> scripts;
    {
        // Story names get their final numbers inside readStory; map scripts that name
        // story events are assembled after it.
        readMaps(c, maps, scripts);
        for (Doc& d : dests)
            if (const toml::array* a = d.table["destination"].as_array())
                for (const toml::node& n : *a)
                    if (const toml::table* t = n.as_table())
                        if (t->get("name") && t->get("id"))
                            c.destByName[t->get("name")->value_or<std::string>("")] =
                                static_cast<int>(t->get("id")->value_or<int64_t>(-1));
        readStory(c, story);
        for (PendingScript& p : scripts) finishScript(c, p);
        readDestinations(c, dests);
    }
    // Map 0, fixed event 0 is the neutral record whether or not map 0 is written.
    return errors.size() == before;
}

}  // namespace contentc
