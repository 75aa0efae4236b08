// SPDX-License-Identifier: GPL-3.0-or-later
// Speakers, sounds and the text table: text blocks of scripts ([speaker] lines and
// their text), the fixed records texts/*.toml writes, and the records used when no
// content file writes them.
#include "story/script_limits.h"
#include "story/text_metrics.h"
#include "tools/contentc/contentc_strings.h"
#include "tools/contentc/contentc_world_internal.h"

namespace contentc {

// The loading tips used when no content file writes records 1200..1207: the file
// content/texts/defaults/loading_tips.toml, built into the compiler.
extern const char* const kDefaultTipsToml;
extern const char* const kDefaultTipsFile;

namespace {

// The box a line is drawn in: font size, width in pixels, and a phrase naming the box in reports.
struct LineBox {
    int fontSize;
    int pixels;
    const char* where;
};

// Choice lists and the roulette have fixed boxes; in the message window narration gets its own
// width and every other kind the message width.
LineBox lineBox(Ctx::TextBox box, int32_t kind) {
    switch (box) {
        case Ctx::TextBox::ChoiceList:
            return {CHOICE_FONT_SIZE, CHOICE_LINE_PIXELS, "a choice list"};
        case Ctx::TextBox::Roulette:
            return {MESSAGE_FONT_SIZE, NARRATION_LINE_PIXELS, "the roulette"};
        case Ctx::TextBox::Message: break;
    }
    if (kind == TEXT_KIND_NARRATION)
        return {MESSAGE_FONT_SIZE, NARRATION_LINE_PIXELS, "narration"};
    return {MESSAGE_FONT_SIZE, MESSAGE_LINE_PIXELS, "the message window"};
}

// Whether a cp932 line fits the box it is drawn in, measured in the box's font after
// the hidden "(...)" notes are taken out; reports the line otherwise.
bool lineFits(Diagnostics& diag, const std::string& file, int line, const std::string& cp932,
              int fontSize, int pixels, const char* where) {
    // A line that is too wide is reported once with its measured width; both callers go on
    // whatever the result.
    const int w = textPixels(visibleLine(cp932), fontSize);
    if (w <= pixels) return true;
    diag.report(file, line,
                "the line is " + std::to_string(w) + " pixels wide in the " +
                    std::to_string(fontSize) + "-pixel font, " + where + " shows " +
                    std::to_string(pixels));
    return false;
}

}  // namespace

// A bracketed header line starts a new record; every other line is converted to cp932 and appended
// to the latest record. A header is "speaker" or "speaker/expression", the speaker giving the face
// row and the expression the column, with a default expression name when there is no slash.
// Example: row 3, column 2 put the portrait at x = 2 * PORTRAIT_PIXELS, y = 3 * PORTRAIT_PIXELS.
bool Ctx::textBlock(const std::string& file, const std::vector<std::pair<int, std::string>>& lines,
                    std::vector<TextOut>& out, TextBox box) {
    bool ok = true;
    std::vector<int> recordLine;
    for (const auto& [line, raw] : lines) {
        const std::string s = trim(raw);
        if (s.size() >= 2 && s.front() == '[' && s.back() == ']') {
            const std::string inner = s.substr(1, s.size() - 2);
            TextOut t;
            // These two reserved headers set the kind and keep the default portrait; readSpeakers
            // refuses them as speaker names.
            if (inner == "ナレーション") {
                t.kind = TEXT_KIND_NARRATION;
            } else if (inner == "アイテム") {
                t.kind = TEXT_KIND_ITEM_NOTICE;
            } else {
                const size_t slash = inner.find('/');
                const std::string who = inner.substr(0, slash);
                const std::string expr =
                    slash == std::string::npos ? "通常" : inner.substr(slash + 1);
                auto f = faceRow.find(who);
                auto e = expressions.find(expr);
                if (f == faceRow.end()) {
                    report(file, line, "unknown speaker \"" + who + "\" (see speakers.toml)");
                    ok = false;
                } else if (e == expressions.end()) {
                    report(file, line, "unknown expression \"" + expr + "\"");
                    ok = false;
                } else {
                    t.portraitX = PORTRAIT_PIXELS * e->second;
                    t.portraitY = PORTRAIT_PIXELS * f->second;
                }
            }
            // The record is kept even with an unknown speaker or expression, so its lines still
            // attach to it and are checked.
            out.push_back(t);
            recordLine.push_back(line);
            continue;
        }
        // Text before any header ends the block at once with false.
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
        // A line over the byte limit is reported but still stored, unless the record is already
        // full.
        if (c.size() > TEXT_LINE_BYTES - 1) {
            report(file, line,
                   "the line is " + std::to_string(c.size()) + " bytes in cp932, at most " +
                       std::to_string(TEXT_LINE_BYTES - 1));
            ok = false;
        } else {
            const LineBox b = lineBox(box, out.back().kind);
            // Too wide is reported but keeps the record, so one long line gives one error.
            lineFits(diag, file, line, c, b.fontSize, b.pixels, b.where);
        }
        if (out.back().lines.size() == TEXT_LINES) {
            report(file, line, "a text record holds at most ten lines");
            ok = false;
            continue;
        }
        out.back().lines.push_back(c);
    }
    // Trailing empty lines of each record are dropped while blank lines between text lines stay; a
    // record left with no lines is reported at its header line.
    for (size_t i = 0; i < out.size(); ++i) {
        while (!out[i].lines.empty() && out[i].lines.back().empty()) out[i].lines.pop_back();
        if (out[i].lines.empty()) {
            report(file, recordLine[i], "the text record has no lines");
            ok = false;
        }
    }
    return ok;
}

// Reads expression names with their portrait column 0..4, [[speaker]] entries with their face row,
// and the se, midi and mp3 tables mapping sound names to numbers 0 or more; any other top-level
// key is reported.
void readSpeakers(Ctx& c, std::vector<Doc>& docs) {
    for (Doc& d : docs) {
        for (const auto& [k, v] : d.table) {
            const std::string key(k.str());
            if (key == "expressions") {
                if (const toml::table* t = v.as_table())
                    for (const auto& [ek, ev] : *t) {
                        auto i = ev.value_exact<int64_t>();
                        if (!i || *i < 0 || *i > 4)
                            c.diag.report(d.file, lineOf(ev), "an expression is a column 0..4");
                        else
                            c.expressions[std::string(ek.str())] = static_cast<int>(*i);
                    }
            } else if (key == "speaker" && v.is_array_of_tables()) {
                for (const toml::node& n : *v.as_array()) {
                    Fields f(*n.as_table(), d.file, "speaker", c.diag);
                    const std::string name =
                        n.as_table()->get("name")
                            ? n.as_table()->get("name")->value_or<std::string>("")
                            : "";
                    f.text("name", 100, true);
                    int row = -1;
                    // face_row is either a layout name resolved through c.layout or a plain
                    // integer 0..92.
                    if (const toml::node* r = n.as_table()->get("face_row")) {
                        if (auto s = r->value_exact<std::string>()) {
                            if (c.layout.count(*s))
                                row = c.layout[*s];
                            else
                                f.failAt("face_row", "\"" + *s + "\" is not a FACE_ROW_* name");
                            f.touch("face_row");
                        } else {
                            row = static_cast<int>(f.integer("face_row", -1, 0, 92));
                        }
                    } else {
                        f.fail("'face_row' is missing");
                    }
                    f.finish();
                    if (name == "ナレーション" || name == "アイテム")
                        f.fail("\"" + name + "\" is reserved");
                    // A second speaker of the same name is reported and then replaces the first
                    // one's row.
                    if (c.faceRow.count(name)) f.fail("a second speaker \"" + name + "\"");
                    // A speaker with no name or no valid face row is not registered, so text
                    // headers naming it are reported as unknown.
                    if (!name.empty() && row >= 0) c.faceRow[name] = row;
                }
            } else if (key == "se" || key == "midi" || key == "mp3") {
                auto& table = key == "se" ? c.se : key == "midi" ? c.midi : c.mp3;
                if (const toml::table* t = v.as_table())
                    for (const auto& [sk, sv] : *t) {
                        auto i = sv.value_exact<int64_t>();
                        if (!i || *i < 0)
                            c.diag.report(d.file, lineOf(sv), "a sound number must be 0 or more");
                        else
                            table[std::string(sk.str())] = static_cast<int>(*i);
                    }
            } else {
                c.diag.report(d.file, lineOf(v), "unknown table '" + key + "'");
            }
        }
    }
}

namespace {

// Texts the engine fixes, used when no content file writes them.
const std::vector<std::pair<int, std::vector<const char*>>> kDefaultFixed = {
    {287,
     {"このキャラクターを登録します", "再度登録することは出来ません", "登録してよろしいですか？"}},
    {288, {"これでよろしいですか？"}},
    {289, {"はい", "いいえ"}},
};

// One [[text]] record; `keep` is false when it has no fixed number to be kept under.
TextOut readTextRecord(Ctx& c, const std::string& file, const toml::table& t, bool& keep) {
    Fields f(t, file, "text", c.diag);
    TextOut out;
    out.number = static_cast<int32_t>(f.integer("number", -1, 0, TEXT_RECORD_COUNT - 1));
    if (!t.contains("number")) f.fail("'number' is missing");
    // Text files may write only 270..299 and the loading-tip range; other numbers are reported and
    // keep stays false, so the record is checked but not stored.
    const bool fixedNumber = (out.number >= 270 && out.number <= 299) ||  // 270..286: shop lines
                             (out.number >= TEXT_LOADING_TIPS &&
                              out.number < TEXT_LOADING_TIPS + TEXT_LOADING_TIP_COUNT);
    if (out.number >= 0 && !fixedNumber)
        f.failAt("number", "is " + std::to_string(out.number) +
                               "; text files write only the fixed records 270..299 and 1200..1207 "
                               "(the compiler numbers the rest)");
    // The empty entries are placeholders so that "item" sits at position 10 of the list.
    static const Labels kinds{{"dialogue", "narration", "", "", "", "", "", "", "", "", "item"}};
    out.kind = f.choice("kind", kinds, TEXT_KIND_DIALOGUE);
    if (const toml::node* s = t.get("speaker")) {
        std::vector<TextOut> one;
        // The speaker is resolved by running textBlock on a header plus a filler line, so the
        // record is not reported as empty; only the portrait is taken, and an unknown speaker is
        // reported at the speaker key's line.
        c.textBlock(
            file, {{lineOf(*s), "[" + s->value_or<std::string>("") + "]"}, {lineOf(*s), "x"}}, one);
        if (!one.empty()) {
            out.portraitX = one[0].portraitX;
            out.portraitY = one[0].portraitY;
        }
        f.touch("speaker");
    }
    out.lines = f.texts("lines", TEXT_LINES, TEXT_LINE_BYTES);
    if (out.lines.empty()) f.fail("'lines' is missing");
    // Loading tips are measured in the tip font; other records in the message-window box for their
    // kind.
    const bool tip = out.number >= TEXT_LOADING_TIPS;
    const LineBox box = tip ? LineBox{TIP_FONT_SIZE, TIP_LINE_PIXELS, "the loading screen"}
                            : lineBox(Ctx::TextBox::Message, out.kind);
    // Every line is reported at the line of the lines key, or 0 when that key is missing.
    const int at = t.get("lines") ? lineOf(*t.get("lines")) : 0;
    for (const std::string& line : out.lines)
        lineFits(c.diag, file, at, line, box.fontSize, box.pixels, box.where);
    f.finish();
    keep = out.number >= 0 && fixedNumber;
    return out;
}

// The default loading tips for the records no content file wrote.
void addDefaultTips(Ctx& c) {
    // A parse error in the built-in tips is reported against their built-in file name and line,
    // and no default tips are added.
    toml::table tips;
    try {
        tips = toml::parse(std::string_view(kDefaultTipsToml), std::string_view(kDefaultTipsFile));
    } catch (const toml::parse_error& err) {
        c.diag.report(kDefaultTipsFile, static_cast<int>(err.source().begin.line),
                      std::string(err.description()));
        return;
    }
    const toml::array* rows = tips["text"].as_array();
    if (!rows) return;
    for (const toml::node& n : *rows) {
        const toml::table* t = n.as_table();
        if (!t) continue;
        bool keep = false;
        TextOut out = readTextRecord(c, kDefaultTipsFile, *t, keep);
        // A default tip is added only for a number no content file wrote, so written records win.
        if (!keep || out.number < TEXT_LOADING_TIPS || c.w.texts.count(out.number)) continue;
        c.w.texts[out.number] = out;
    }
}

}  // namespace

void readTexts(Ctx& c, std::vector<Doc>& docs) {
    for (Doc& d : docs) {
        for (const auto& [k, v] : d.table) {
            const std::string key(k.str());
            // Every top-level key of a text file must be a [[text]] array; anything else is
            // reported and skipped.
            if (key != "text" || !v.is_array_of_tables()) {
                c.diag.report(d.file, lineOf(v), "a text file holds [[text]] records");
                continue;
            }
            for (const toml::node& n : *v.as_array()) {
                bool keep = false;
                TextOut out = readTextRecord(c, d.file, *n.as_table(), keep);
                if (!keep) continue;
                // The first record of a number is kept; a later one is reported through a
                // temporary Fields bound to its table.
                if (c.w.texts.count(out.number)) {
                    Fields(*n.as_table(), d.file, "text", c.diag)
                        .fail("a second text " + std::to_string(out.number));
                    continue;
                }
                c.w.texts[out.number] = out;
                c.textNumbersUsed.insert(out.number);
            }
        }
    }
    // Defaults run after all content files, so they fill only numbers still empty; their strings
    // are converted with cp.
    for (const auto& [n, lines] : kDefaultFixed) {
        if (c.w.texts.count(n)) continue;
        TextOut t;
        t.number = n;
        for (const char* l : lines) t.lines.push_back(cp(l));
        c.w.texts[n] = t;
    }
    addDefaultTips(c);
    // Marks every final number as used, defaults included.
    for (const auto& [n, t] : c.w.texts) c.textNumbersUsed.insert(n);
}

}  // namespace contentc
