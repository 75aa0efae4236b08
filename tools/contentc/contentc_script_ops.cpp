// SPDX-License-Identifier: GPL-3.0-or-later
// The script commands' operands: one handler per command that needs more than plain
// numbers, found through the table at the end. A new command is a row in kCommands
// (story/commands.h), and here a function and a row when its operands are names.
#include "base/scene.h"
#include "data/encounters.h"
#include "story/script_limits.h"
#include "tools/contentc/contentc_script.h"
#include "tools/contentc/contentc_strings.h"

namespace contentc {

namespace {

// "[a, b]" -> "a", "b".
std::vector<std::string> listItems(const std::string& bracket) {
    // Drops the first and last characters and splits the rest on commas, spaces and tabs, skipping
    // empty pieces. For example, "[a, , b]" gives "a" and "b".
    std::vector<std::string> out;
    std::string inner = bracket.substr(1, bracket.size() >= 2 ? bracket.size() - 2 : 0);
    std::string cur;
    auto flush = [&] {
        std::string t = trim(cur);
        if (!t.empty()) out.push_back(t);
        cur.clear();
    };
    for (char ch : inner) {
        if (ch == ',' || ch == ' ' || ch == '\t')
            flush();
        else
            cur += ch;
    }
    flush();
    return out;
}

// message, ask2, ask3, step-quest: text numbers (the block's and written ones), -99.
void textList(Op& o) {
    // Written numbers come first, then the text block's record numbers in order.
    for (const std::string& t : o.ops) o.push(o.number(t));
    for (int32_t n : o.textNumbers) o.words().push_back(n);
    // Only the code word was written, so the list would be empty.
    if (o.words().size() == o.start + 1)
        o.fail("'" + o.mn + "' needs a text block or text numbers");
    // The list always ends with MARK_END_LIST, even after the failure report, because fail clears
    // the whole line anyway.
    o.words().push_back(MARK_END_LIST);
    if (o.ci.code == CMD_STEP_QUEST) o.st.stepQuest = true;
    if (o.ci.code == CMD_ASK2 || o.ci.code == CMD_ASK3) {
        // A second question is reported and replaces the first as the one the answers belong to.
        if (o.st.ask) o.c.report(o.file, o.line, "only one question per script");
        o.st.ask = ScriptState::Ask{o.ci.code == CMD_ASK2 ? 2 : 3, 0, o.start, o.line};
    }
}

// warp field MAP X Y | warp story 章/出来事 | four numbers.
void warp(Op& o) {
    const std::vector<std::string>& ops = o.ops;
    if (!ops.empty() && ops[0] == "field") {
        // need returns false on the wrong operand count, having already spoiled the line.
        if (!o.need(4, "'field', a map and the arrival cell x y")) return;
        std::optional<int> m = o.c.map(ops[1], o.file, o.line, true);
        auto x = parseInt(ops[2]), y = parseInt(ops[3]);
        if (!x || !y) {
            o.fail("the arrival cell must be two numbers");
        } else if (m && *m < MAP_COUNT && o.c.mapAuthored[*m] &&
                   (*x < 0 || *y < 0 || *x >= o.c.mapWidth[*m] || *y >= o.c.mapHeight[*m])) {
            o.fail("the arrival cell (" + ops[2] + ", " + ops[3] + ") is outside map " + ops[1]);
        }
        // The cell is stored negated. Words are written even after a failed look-up, so the layout
        // stays four operands.
        o.add({SCENE_FIELD, m.value_or(0), static_cast<int32_t>(-x.value_or(0)),
               static_cast<int32_t>(-y.value_or(0))});
        if (!m) o.ok = false;
    } else if (!ops.empty() && ops[0] == "story") {
        if (!o.need(2, "'story' and a story event")) return;
        auto r = o.c.storyRef(ops[1], o.file, o.line);
        if (!r) o.ok = false;
        // A failed story look-up writes zeros and spoils the line.
        o.add({SCENE_EVENT, r ? r->first : 0, r ? r->second : 0, 0});
    } else {
        // Any other first operand takes the four operand words as plain numbers.
        if (!o.need(4, "'field MAP X Y', 'story 章/出来事' or four numbers")) return;
        for (const std::string& t : ops) o.push(o.number(t));
    }
}

// give / chest ITEM [four fallback words]: without them a full inventory says so.
void giveItem(Op& o) {
    // Zero or more than five operands go through need(1) only to report the expected form.
    if (o.ops.empty() || o.ops.size() > 5u) {
        o.need(1, "an item");
        return;
    }
    o.push(o.c.item(o.ops[0], o.file, o.line));
    if (o.ops.size() > 1) {
        for (size_t k = 1; k < o.ops.size(); ++k) o.push(o.number(o.ops[k]));
        while (o.words().size() < o.start + 6) o.words().push_back(0);
        return;
    }
    Ctx& c = o.c;
    // The full-inventory text is added once per Ctx and reused after that. A dry run adds no text
    // and writes FIRST_AUTO_TEXT in its place.
    if (c.fullInventoryText < 0 && !c.dry) {
        TextOut t;
        t.kind = TEXT_KIND_NARRATION;
        t.lines = {cp("持ち物がいっぱいで、これ以上持てない。")};
        c.fullInventoryText = c.addText(t, o.file, o.line);
    }
    // The fallback words are a message with that text, its list end and an end command.
    o.add({CMD_MESSAGE, c.dry ? FIRST_AUTO_TEXT : c.fullInventoryText, MARK_END_LIST, CMD_END});
}

void takeItem(Op& o) {
    if (o.ops.size() != 1) {
        o.need(1, "an item");
        return;
    }
    o.push(o.c.item(o.ops[0], o.file, o.line));
}

// battle [monsters] (and in story events the map whose header sets the scene).
void battle(Op& o) {
    const bool story = o.s.story;
    // The monster list must be the first operand. A story event allows one more operand, the map.
    if (o.ops.empty() || o.ops[0].front() != '[' || o.ops.size() > (story ? 2u : 1u)) {
        o.fail(std::string("'battle' takes a list of monsters [a, b]") +
               (story ? " and the map whose header gives the background and music" : ""));
        return;
    }
    std::vector<std::string> names = listItems(o.ops[0]);
    // A wrong count is reported, but the slots are still filled, so the names are checked too.
    if (names.empty() || names.size() > FIXED_ENEMY_COUNT)
        o.fail("a battle has one to nine monsters");
    // Every slot is written: names resolve in order and unused slots hold -1. Extra names past
    // FIXED_ENEMY_COUNT are never read.
    for (size_t k = 0; k < FIXED_ENEMY_COUNT; ++k)
        if (k < names.size())
            o.push(o.c.unit(names[k], o.file, o.line, true));
        else
            o.words().push_back(-1);
    if (story)
        o.push(o.ops.size() == 2 ? o.c.map(o.ops[1], o.file, o.line) : std::optional<int>(0));
}

void openDestination(Op& o) {
    if (o.ops.empty() || o.ops.size() > 2) {
        o.need(1, "a destination and optionally the value (1 lists it)");
        return;
    }
    // The first operand word is always DESTINATION_ROW, then the destination and the value, which
    // defaults to 1.
    o.words().push_back(DESTINATION_ROW);
    o.push(o.c.dest(o.ops[0], o.file, o.line));
    o.push(o.ops.size() == 2 ? o.number(o.ops[1]) : std::optional<int>(1));
}

void join(Op& o) {
    if (!o.need(1, "a unit")) return;
    o.push(o.c.unit(o.ops[0], o.file, o.line, false));
    // A join is the unit followed by four zero words.
    o.add({0, 0, 0, 0});
}

// A full-screen picture's y: a number as it stands, a BG_ROW_* name times the row height.
std::optional<int> pictureY(Op& o, const std::string& t) {
    auto v = parseInt(t);
    // A literal number is used as written. Anything else is looked up through number and then
    // multiplied by PICTURE_ROW_PIXELS.
    std::optional<int> y = v ? std::optional<int>(static_cast<int>(*v)) : o.number(t);
    if (y && !v) *y *= PICTURE_ROW_PIXELS;
    return y;
}

// background BG_ROW_* (or a picture y) and the mode.
void background(Op& o) {
    if (!o.need(2, "a picture (BG_ROW_*) and the mode 1 or 2")) return;
    o.push(pictureY(o, o.ops[0]));
    auto mode = parseInt(o.ops[1]);
    if (!mode || (*mode != 1 && *mode != 2))
        o.fail("the background mode is 1 (always fade) or 2 (fade only if it changes)");
    // The mode falls back to 1 after a bad value, so the word count stays right.
    o.words().push_back(static_cast<int32_t>(mode.value_or(1)));
}

// jump story 章/出来事 | jump event MAP N.
void jump(Op& o) {
    if (!o.ops.empty() && o.ops[0] == "story") {
        if (!o.need(2, "'story' and a story event")) return;
        auto r = o.c.storyRef(o.ops[1], o.file, o.line);
        if (!r) o.ok = false;
        // The story form is JUMP_STORY and both parts of the reference. The event form is
        // JUMP_MAP_EVENT, the map and the fixed event number.
        o.add({JUMP_STORY, r ? r->first : 0, r ? r->second : 0});
    } else if (!o.ops.empty() && o.ops[0] == "event") {
        if (!o.need(3, "'event', a map and a fixed event number")) return;
        o.words().push_back(JUMP_MAP_EVENT);
        o.push(o.c.map(o.ops[1], o.file, o.line));
        o.push(o.number(o.ops[2]));
    } else {
        // With two operands need does not fail here, and checkLength reports the word count.
        o.need(2, "'story 章/出来事' or 'event MAP N'");
    }
}

// set story|no-confirm|inactive|active|passable and its operands, or five numbers.
void set(Op& o) {
    static const char* const subs[] = {"story", "no-confirm", "inactive", "active", "passable"};
    int sub = -1;
    // The operand's position in subs is also the last word written, so the order of subs matters.
    for (int k = 0; k < 5; ++k)
        if (!o.ops.empty() && o.ops[0] == subs[k]) sub = k;
    if (sub == SET_STORY_WORD) {
        if (!o.need(4, "'story', a story event, a script word and a value")) return;
        auto r = o.c.storyRef(o.ops[1], o.file, o.line);
        if (!r) o.ok = false;
        o.add({r ? r->first : 0, r ? r->second : 0});
        o.push(o.number(o.ops[2]));
        o.push(o.number(o.ops[3]));
    } else if (sub > 0) {
        // Only no-confirm and passable take a value; the others write 0 in its place.
        const bool value = sub == SET_NO_CONFIRM || sub == SET_PASSABLE;
        if (!o.need(value ? 4 : 3, value ? "a map, an object and a value" : "a map and an object"))
            return;
        std::optional<int> m = o.c.map(o.ops[1], o.file, o.line);
        o.push(m);
        // The object look-up needs the map, so an unknown map spoils the object word too.
        o.push(m ? o.c.object(*m, o.ops[2], o.file, o.line) : std::nullopt);
        // Every map form has a zero word between the object and the value.
        o.words().push_back(0);
        o.push(value ? o.number(o.ops[3]) : std::optional<int>(0));
    } else {
        if (!o.need(5,
                    "story | no-confirm | inactive | active | passable and its operands, or five "
                    "numbers"))
            return;
        for (const std::string& t : o.ops) o.push(o.number(t));
        // The numbers form writes no sub-command word, since the five numbers already fill the
        // operands.
        return;
    }
    o.words().push_back(sub);
}

// unless-state / unless-active MAP OBJECT VALUE, unless-item ITEM: opens a block.
void unlessBlock(Op& o) {
    if (o.ci.code == CMD_UNLESS_ITEM) {
        if (!o.need(1, "an item")) return;
        o.push(o.c.item(o.ops[0], o.file, o.line));
    } else {
        if (!o.need(3, "a map, a persistent object and a value")) return;
        std::optional<int> m = o.c.map(o.ops[0], o.file, o.line);
        o.push(m);
        o.push(m ? o.c.object(*m, o.ops[1], o.file, o.line) : std::nullopt);
        o.push(o.number(o.ops[2]));
    }
    // The block's closing mark follows from the kind of unless; endUnless writes it later.
    const int32_t mark = o.ci.code == CMD_UNLESS_ITEM    ? MARK_END_UNLESS_ITEM
                         : o.ci.code == CMD_UNLESS_STATE ? MARK_END_UNLESS_STATE
                                                         : MARK_END_UNLESS_ACTIVE;
    // Records the command word as the block's start, so the span runs from here to the end-unless
    // mark.
    o.st.unless.push_back({o.ci.code, mark, o.start, o.line, o.mn});
}

// locked-chest KEY LEVEL with three text records.
void lockedChest(Op& o) {
    if (!o.need(2, "a key item and the lock level")) return;
    o.push(o.c.item(o.ops[0], o.file, o.line));
    o.push(o.number(o.ops[1]));
    std::vector<int32_t>& t = o.textNumbers;
    // A count other than three is reported unless the block was written but failed to parse,
    // because textBlock has already reported that case.
    if (t.size() != 3 && (o.blockLines.empty() || !o.records.empty()))
        o.fail(
            "'locked-chest' needs three text records: full inventory, key question, skill "
            "question");
    // Missing numbers become 0, so the layout always has seven words after the key and the level.
    t.resize(3, 0);
    // Layout: the first text and its list end, then end, then the key question text and its
    // answers, then the skill question text and its answers.
    o.add({t[0], MARK_END_LIST, CMD_END, t[1], TEXT_ANSWERS_KEY, t[2], TEXT_ANSWERS_SKILL});
}

void announceBonus(Op& o) {
    if (!o.need(1, "a destination")) return;
    o.push(o.c.dest(o.ops[0], o.file, o.line));
    // After the destination, the words 1, 0, 0, 0, 0 follow.
    o.add({1, 0, 0, 0, 0});
}

// shake FRAMES, or its four operand words as they are.
void shake(Op& o) {
    // Exactly four operands are copied as plain numbers.
    if (o.ops.size() == 4) {
        for (const std::string& t : o.ops) o.push(o.number(t));
        return;
    }
    if (!o.need(1, "the frames (or its four operand words)")) return;
    // The one-operand form writes 1, the frames, then two zeros.
    o.words().push_back(1);
    o.push(o.number(o.ops[0]));
    o.add({0, 0});
}

void sound(Op& o) {
    if (!o.need(1, "a sound effect")) return;
    // Both sound and stop-sound name an entry of the sound-effect table.
    o.push(o.c.sound(o.c.se, o.ops[0], "sound effect", o.file, o.line));
}

void music(Op& o) {
    if (!o.need(2, "a track and how it plays")) return;
    const bool midi = o.ci.code == CMD_MIDI;
    // The command code decides which table the track name is looked up in.
    o.push(o.c.sound(midi ? o.c.midi : o.c.mp3, o.ops[0], midi ? "midi track" : "mp3 track", o.file,
                     o.line));
    o.push(o.number(o.ops[1]));
}

// end [main | scenario | select | world | N]: story events say where to.
void end(Op& o) {
    if (o.ops.size() > 1) {
        o.need(1, "main, scenario, select, world or a number");
        return;
    }
    static const std::pair<const char*, int> where[] = {
        {"main", 1}, {"scenario", 2}, {"select", 10}, {"world", 3}};
    int v = 0;
    // No operand writes 0. In a story event that is then refused below.
    bool found = o.ops.empty();
    for (auto [n, x] : where)
        if (!o.ops.empty() && o.ops[0] == n) v = x, found = true;
    if (!found) {
        auto n = o.number(o.ops[0]);
        v = n.value_or(0);
        // A failed number spoils the line without undoing an earlier failure.
        o.ok = o.ok && n.has_value();
    }
    if (o.ops.empty() && o.s.story)
        o.fail("'end' in a story event says where to: main, scenario, select or world");
    o.words().push_back(v);
}

void leave(Op& o) {
    if (!o.need(1, "a unit or 'all'")) return;
    // "all" writes LEAVE_ALL; anything else is looked up as a unit.
    o.push(o.ops[0] == "all" ? std::optional<int>(LEAVE_ALL)
                             : o.c.unit(o.ops[0], o.file, o.line, false));
}

void raise(Op& o) {
    if (!o.need(3, "a unit, hp | sp | skill-points, and the amount")) return;
    o.push(o.c.unit(o.ops[0], o.file, o.line, false));
    const std::string& what = o.ops[1];
    // hp, sp and skill-points are names for their RAISE_* codes; any other word is read as a
    // number.
    o.push(what == "hp"             ? std::optional<int>(RAISE_HP_MAX)
           : what == "sp"           ? std::optional<int>(RAISE_SP_MAX)
           : what == "skill-points" ? std::optional<int>(RAISE_SKILL_POINTS)
                                    : o.number(what));
    o.push(o.number(o.ops[2]));
    // A trailing zero word ends every raise.
    o.words().push_back(0);
}

// choose / roulette: one text record, a story event per line of it.
void choice(Op& o) {
    if (o.textNumbers.size() != 1)
        o.fail("'" + o.mn + "' needs one text record, one line per choice");
    // Lines are counted only with exactly one record; otherwise the count is 0 and the match below
    // is skipped.
    const size_t lines = o.records.size() == 1 ? o.records[0].lines.size() : 0;
    // The list ends at the first empty line of its text (block line 0 is the speaker).
    for (size_t k = 0; k < lines; ++k)
        if (o.records[0].lines[k].empty()) {
            o.c.report(o.file, o.blockLines[k + 1].first,
                       "an empty line ends the list of '" + o.mn + "'; write one line per choice");
            o.ok = false;
            break;
        }
    // Each line of the text needs its own story event, and there can be at most CHOICE_MAX_LINES
    // of them. With no text lines to count, only the bounds apply.
    if (o.ops.empty() || o.ops.size() > CHOICE_MAX_LINES || (lines && o.ops.size() != lines))
        o.fail("'" + o.mn + "' needs one story event per line of its text (" +
               std::to_string(lines) + "), at most ten");
    // The text number comes first, or 0 when there is none. After it, each operand adds its two
    // reference words.
    o.words().push_back(o.textNumbers.empty() ? 0 : o.textNumbers[0]);
    for (const std::string& t : o.ops) {
        auto r = o.c.storyRef(t, o.file, o.line);
        if (!r) o.ok = false;
        o.add({r ? r->first : 0, r ? r->second : 0});
    }
    // Only the roulette ends its list with ROULETTE_END.
    if (o.ci.code == CMD_ROULETTE) o.words().push_back(ROULETTE_END);
}

// Commands whose operands are plain numbers (or layout names); some may leave their
// last operands out (zeros).
void plainNumbers(Op& o) {
    const CommandInfo& ci = o.ci;
    // Fixed commands take at most their word count minus the code word; other shapes take no
    // operands.
    const size_t most = ci.shape == SHAPE_FIXED ? static_cast<size_t>(ci.words - 1) : 0;
    if (o.ops.size() > most) {
        o.fail("'" + o.mn + "' takes " + (most ? "at most " : "no operands") +
               (most ? std::to_string(most) + " operands" : ""));
        return;
    }
    // Only these commands may leave trailing operands out, and the padding below fills them with
    // zeros. For example, a fixed command of 7 words given "1 10" becomes code, 1, 10, 0, 0, 0, 0.
    const bool shortOk = ci.code == CMD_FLASH || ci.code == CMD_BATTLE_OPTION ||
                         ci.code == CMD_TRAP || ci.code == CMD_TRAP_STEP;
    if (o.ops.size() < most && !shortOk)
        o.fail("'" + o.mn + "' takes " + std::to_string(most) + " operands");
    for (const std::string& t : o.ops) o.push(o.number(t));
    while (o.words().size() < o.start + most + 1) o.words().push_back(0);
}

// flash 1 10 blend picture effect-y frames: the picture (operand 4) is a y in the
// full-screen sheet, named by its row as for background.
void flash(Op& o) {
    // plainNumbers writes all the words first. Only the picture word is then rewritten, and only
    // when the line is still good and the picture was given.
    plainNumbers(o);
    constexpr size_t kPicture = 3;
    if (o.ok && o.ops.size() > kPicture) {
        std::optional<int> y = pictureY(o, o.ops[kPicture]);
        // The picture word sits after the code word, at start + 1 + 3. A number comes out of
        // pictureY unchanged, so only a row name alters it.
        if (y) o.words()[o.start + 1 + kPicture] = static_cast<int32_t>(*y);
    }
}

struct OpRow {
    int32_t code;
    OpHandler handler;
};

// opHandler returns the first row whose code matches. Codes left out of this table get
// plainNumbers.
constexpr OpRow kOps[] = {
    {CMD_MESSAGE, textList},
    {CMD_ASK2, textList},
    {CMD_ASK3, textList},
    {CMD_STEP_QUEST, textList},
    {CMD_WARP, warp},
    {CMD_GIVE_ITEM, giveItem},
    {CMD_CHEST, giveItem},
    {CMD_TAKE_ITEM, takeItem},
    {CMD_BATTLE, battle},
    {CMD_OPEN_DESTINATION, openDestination},
    {CMD_JOIN, join},
    {CMD_BACKGROUND, background},
    {CMD_FLASH, flash},
    {CMD_JUMP, jump},
    {CMD_SET, set},
    {CMD_UNLESS_STATE, unlessBlock},
    {CMD_UNLESS_ACTIVE, unlessBlock},
    {CMD_UNLESS_ITEM, unlessBlock},
    {CMD_LOCKED_CHEST, lockedChest},
    {CMD_ANNOUNCE_BONUS, announceBonus},
    {CMD_SHAKE, shake},
    {CMD_SOUND, sound},
    {CMD_STOP_SOUND, sound},
    {CMD_MIDI, music},
    {CMD_MP3, music},
    {CMD_END, end},
    {CMD_LEAVE, leave},
    {CMD_RAISE, raise},
    {CMD_CHOICE_JUMP, choice},
    {CMD_ROULETTE, choice},
};

}  // namespace

// A linear search, falling back to plainNumbers, so opHandler never returns null.
OpHandler opHandler(int32_t code) {
    for (const OpRow& r : kOps)
        if (r.code == code) return r.handler;
    return plainNumbers;
}

}  // namespace contentc
