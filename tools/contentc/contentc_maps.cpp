// SPDX-License-Identifier: GPL-3.0-or-later
// Maps: the header (size, background, battle picture and music, encounter tiers), the
// tile grid drawn with a legend, the fixed events and the persistent objects. Event
// scripts are assembled after the story, once every name is known.
#include <cstring>
#include <set>

#include "data/encounters.h"
#include "story/commands.h"
#include "story/script_limits.h"
#include "tools/contentc/contentc_strings.h"
#include "tools/contentc/contentc_world_internal.h"

namespace contentc {

// Reads map files into the world. declareMaps first records every map's number, size, name and
// object names in Ctx, and readMaps then reads each authored map again to fill its header
// (pictures, music, encounter tiers), its tile grid and its fixed events and persistent objects.
// Each event or object becomes an EventRecord inside the World tables, and its script text waits
// as a PendingScript that points at that record. finishScript, called later, assembles that text
// into the record's script words. Mistakes are reported through Diagnostics and reading goes on,
// so one run lists every error it can find.
void emptyHeader(MapHeader& h, int map) {
    std::memset(&h, 0, sizeof(h));
    h.f[HDR_MAP] = map;
    for (int i = 8; i < 20; ++i) h.f[i] = -1;
    // Every monster slot of every tier starts at -1, so slots that readEncounters leaves unfilled
    // stay -1. A tier with three monsters keeps -1 in all its later slots.
    for (int t = 0; t < ENCOUNTER_TIERS; ++t)
        for (int i = 0; i < ENCOUNTER_TIER_MONSTERS; ++i)
            h.f[HDR_ENCOUNTERS + ENCOUNTER_TIER_WORDS * t + i] = -1;
}

namespace {

// Fills r from one [[event]] or [[object]] table and appends its script to `scripts`. The script
// is not assembled here.
void readEvent(Ctx& c, const std::string& file, const toml::table& t, int map, const char* what,
               EventRecord& r, std::vector<PendingScript>& scripts) {
    Fields f(t, file, what, c.diag);
    // Clears the whole record, so any field no key sets, including the script words, starts at
    // zero.
    std::memset(&r, 0, sizeof r);
    // The id comes from a counter shared by every event and object of every map, so ids follow
    // reading order.
    r.id = c.serial++;
    copyText(r.label, sizeof r.label, f.text("name", EVENT_LABEL_BYTES, true));
    // Both coordinates are range-checked against the widest map here; the size of this map is
    // checked below. A missing 'at' is reported separately.
    std::vector<int64_t> at = f.ints("at", 2, true, 0, MAP_MAX_WIDTH - 1);
    if (!f.has("at")) f.fail("'at' (the cell) is missing");
    // Cells are stored in pixels, 16 per cell: cell (3, 5) becomes (48, 80). A cell outside the
    // map is reported but still stored.
    if (at.size() == 2) {
        if (at[0] >= c.mapWidth[map] || at[1] >= c.mapHeight[map])
            f.failAt("at", "(" + std::to_string(at[0]) + ", " + std::to_string(at[1]) +
                               ") is outside the map (" + std::to_string(c.mapWidth[map]) + " x " +
                               std::to_string(c.mapHeight[map]) + ")");
        r.x = static_cast<int32_t>(at[0] * 16);
        r.y = static_cast<int32_t>(at[1] * 16);
    }
    // The move type defaults to 0 with a sprite and to -1 without one; a 'move' key below
    // overrides it.
    r.moveType = f.has("sprite") ? 0 : -1;
    // Read by hand because each entry may be a number or a layout name. Whatever was read is
    // stored even after a failure, and touch() keeps finish() from calling the key unknown.
    if (const toml::node* n = t.get("sprite")) {
        const toml::array* a = n->as_array();
        bool good = a && a->size() == 2;
        int v[2] = {0, 0};
        for (int k = 0; good && k < 2; ++k) {
            const toml::node& e = (*a)[k];
            if (auto i = e.value_exact<int64_t>())
                v[k] = static_cast<int>(*i);
            else if (auto s = e.value_exact<std::string>(); s && c.layout.count(*s))
                v[k] = c.layout[*s];
            else
                good = false;
        }
        if (!good)
            f.failAt("sprite", "must be [row, column] with MINI_ROW_*/MINI_COL_* names or numbers");
        r.spriteRow = v[0];
        r.spriteColumn = v[1];
        f.touch("sprite");
    }
    if (const toml::node* n = t.get("move")) {
        // A numeric move is stored as written; integer() is called for its range report and to
        // mark the key as read.
        if (auto i = n->value_exact<int64_t>()) {
            r.moveType = static_cast<int32_t>(*i);
            f.integer("move", 0, -100, 100);
        } else {
            // The label index is the move type: "still" 0, "wander" 2, "face" 4; indices 1 and 3
            // have no name. A "hidden" string then sets -1.
            r.moveType = f.choice("move", Labels{{"still", "", "wander", "", "face"}}, r.moveType);
            if (n->value_exact<std::string>().value_or("") == "hidden") r.moveType = -1;
        }
    }
    // Facing is stored as twice the label index: "left" is index 2, so it becomes 4.
    r.facing = 2 * f.choice("facing", Labels{{"down", "up", "left", "right"}}, 0);
    r.passable = f.boolean("passable", false) ? 1 : 0;
    // The label index is the trigger value: "on-entry" is 3 and "hidden-chest" 4; index 1 has no
    // name.
    static const Labels triggers{{"normal", "", "confirm-warp", "on-entry", "hidden-chest"}};
    r.trigger = f.choice("trigger", triggers, TRIGGER_NORMAL);
    r.active = f.boolean("active", true) ? 1 : 0;
    r.noConfirm = f.boolean("opened", false) ? 1 : 0;
    // The pending script keeps a pointer to r, so r must stay in place until finishScript runs.
    // Without a 'script' key it keeps the table's line and an empty text.
    PendingScript p{&r, file, f.line(), "", r.trigger == TRIGGER_HIDDEN_CHEST, std::nullopt};
    if (const toml::node* n = t.get("script")) {
        // The line comes from c.firstLineOf on the script node's line, so messages from assembling
        // it count from the script rather than from the table.
        p.line = c.firstLineOf(file, lineOf(*n));
        p.text = n->value_exact<std::string>().value_or("");
    }
    f.touch("script");
    if (t.contains("chest_item")) {
        // chest_item may be a name or an integer. An integer becomes its decimal string and any
        // other value becomes "-1"; c.item resolves all of them.
        std::string s =
            t.get("chest_item")
                ->value_exact<std::string>()
                .value_or(std::to_string(t.get("chest_item")->value_exact<int64_t>().value_or(-1)));
        p.chestItem = c.item(s, file, lineOf(*t.get("chest_item")));
        f.touch("chest_item");
        // The item is still recorded, but only a hidden-chest trigger may carry one.
        if (!p.hiddenChest) f.failAt("chest_item", "belongs to trigger = \"hidden-chest\"");
    }
    f.finish();
    scripts.push_back(p);
}

}  // namespace

// Assembles a pending script and copies its words into the record, after checking them against the
// word limit and the mark search range.
void finishScript(Ctx& c, PendingScript& p) {
    Script s;
    s.story = false;
    // A hidden chest's script must end before CHEST_ITEM_WORD, because that word receives the
    // chest item below.
    s.limit = p.hiddenChest ? CHEST_ITEM_WORD : int32_t{SCRIPT_WORDS};
    if (!c.assemble(p.file, p.line, p.text, s)) return;
    if (static_cast<int>(s.words.size()) > s.limit) {
        c.report(p.file, p.line,
                 "the script is " + std::to_string(s.words.size()) + " words, at most " +
                     std::to_string(s.limit) +
                     (p.hiddenChest ? " (word 74 holds the chest item)" : ""));
        return;
    }
    // A mark past MARK_SEARCH_LAST_WORD is reported per block, but the script is still copied.
    for (const Script::Block& b : s.blocks)
        if (b.mark > MARK_SEARCH_LAST_WORD)
            c.report(p.file, b.line,
                     b.what + ": its mark falls at script word " + std::to_string(b.mark) +
                         ", the search stops at word 49");
    // Reached only when the script fits. A failed or overlong script leaves the record's script
    // words at the zeros readEvent set.
    std::copy(s.words.begin(), s.words.end(), p.record->script);
    if (p.hiddenChest) {
        // chest_item wins. Otherwise the operand after the first CMD_CHEST is used: words [...,
        // CMD_CHEST, 12, ...] give item 12. The k + 1 bound keeps a trailing CMD_CHEST from
        // reading past the end.
        int item = p.chestItem.value_or(-1);
        for (size_t k = 0; item < 0 && k + 1 < s.words.size(); ++k)
            if (s.words[k] == CMD_CHEST) item = s.words[k + 1];
        if (item < 0)
            c.report(p.file, p.line, "a hidden chest needs a 'chest' command or chest_item");
        p.record->script[CHEST_ITEM_WORD] = item;
    }
}

namespace {

// Names, sizes and object names of every map, for references from any script.
void declareMaps(Ctx& c, std::vector<Doc>& docs) {
    // Map numbers already declared, to catch two files claiming the same number.
    std::set<int> seen;
    for (Doc& d : docs) {
        const toml::table* m = d.table["map"].as_table();
        if (!m) {
            c.diag.report(d.file, 1, "a map file needs a [map] table");
            continue;
        }
        // This Fields never calls finish(); readMaps reads the same table again and reports
        // unknown keys there.
        Fields f(*m, d.file, "map", c.diag);
        const int number = static_cast<int>(f.integer("number", -1, 0, MAP_COUNT - 1));
        if (!m->contains("number")) f.fail("'number' is missing");
        // The name is read raw here; readMaps checks its width through text().
        const std::string name = m->get("name") ? m->get("name")->value_or<std::string>("") : "";
        std::vector<int64_t> size = f.ints("size", 2, true, 1, 1000);
        if (!m->contains("size")) f.fail("'size' is missing");
        if (number < 0) continue;
        if (!seen.insert(number).second) {
            f.fail("a second map with number " + std::to_string(number));
            continue;
        }
        // An oversized map has its size cleared, so its width and height become 0 and its tile
        // rows will not match.
        if (size.size() == 2 && (size[0] > MAP_MAX_WIDTH || size[1] > MAP_MAX_HEIGHT)) {
            f.failAt("size", std::to_string(size[0]) + " x " + std::to_string(size[1]) +
                                 " is larger than 80 x 60");
            size.clear();
        }
        c.mapAuthored[number] = true;
        c.mapWidth[number] = size.size() == 2 ? static_cast<int>(size[0]) : 0;
        c.mapHeight[number] = size.size() == 2 ? static_cast<int>(size[1]) : 0;
        if (!name.empty()) {
            if (c.mapByName.count(name))
                f.failAt("name", "\"" + name + "\" is the name of another map");
            c.mapByName[name] = number;
        }
        // k counts every array entry, named or not, so the index matches the object slot
        // readMapEvents fills for the same entry.
        if (const toml::array* objs = d.table["object"].as_array()) {
            int k = 0;
            for (const toml::node& o : *objs) {
                if (const toml::table* ot = o.as_table())
                    if (auto n = ot->get("name"))
                        c.objectByName[number][n->value_or<std::string>("")] = k;
                ++k;
            }
        }
    }
}

// The pictures of the map: its background and its battle background.
void readPictures(Ctx& c, const std::string& file, const toml::table* m, Fields& f, MapHeader& h) {
    if (const toml::node* bg = m->get("background")) {
        const toml::table* bt = bg->as_table();
        if (!bt) {
            f.failAt("background", "must be { mode = 0 } or { mode = 1, picture = \"BG_ROW_*\" }");
        } else {
            Fields b(*bt, file, "background", c.diag);
            h.f[HDR_BACKGROUND_MODE] = static_cast<int32_t>(b.integer("mode", 0, 0, 2));
            if (const toml::node* p = bt->get("picture")) {
                std::string s = p->value_or<std::string>("");
                auto v = p->value_exact<int64_t>();
                // An integer picture is a row number scaled to pixels: row 3 becomes 3 *
                // PICTURE_ROW_PIXELS. A name must be a known layout name starting with "BG_ROW_".
                if (v)
                    h.f[HDR_BACKGROUND_TOP] = static_cast<int32_t>(*v * PICTURE_ROW_PIXELS);
                else if (c.layout.count(s) && s.rfind("BG_ROW_", 0) == 0)
                    h.f[HDR_BACKGROUND_TOP] = c.layout[s] * PICTURE_ROW_PIXELS;
                else
                    b.failAt("picture", "\"" + s + "\" is not a BG_ROW_* name");
                b.touch("picture");
            }
            b.finish();
        }
        f.touch("background");
    }
    if (const toml::node* n = m->get("battle_background")) {
        // A name is stored as its layout value without scaling; a number goes through integer()
        // with its range check.
        if (auto s = n->value_exact<std::string>()) {
            if (c.layout.count(*s))
                h.f[HDR_BATTLE_BACKGROUND] = c.layout[*s];
            else
                f.failAt("battle_background", "\"" + *s + "\" is not a known name");
            f.touch("battle_background");
        } else {
            h.f[HDR_BATTLE_BACKGROUND] =
                static_cast<int32_t>(f.integer("battle_background", 0, 0, 100000));
        }
    }
}

// The battle and field music.
void readMusic(Ctx& c, const std::string& file, const toml::table* m, Fields& f, MapHeader& h) {
    // Each music table may set midi at word `first` and mp3 at `first + 1`. A key that is absent
    // leaves the header word as emptyHeader set it.
    auto music = [&](const char* key, int first) {
        const toml::node* n = m->get(key);
        if (!n) return;
        const toml::table* mt = n->as_table();
        if (!mt) {
            f.failAt(key, "must be { midi = N } or { mp3 = N }");
            return;
        }
        Fields mf(*mt, file, key, c.diag);
        if (mt->contains("midi"))
            h.f[first] = static_cast<int32_t>(mf.integer("midi", -1, 0, 1000));
        if (mt->contains("mp3"))
            h.f[first + 1] = static_cast<int32_t>(mf.integer("mp3", -1, 0, 1000));
        mf.finish();
        f.touch(key);
    };
    music("battle_music", HDR_BATTLE_MUSIC_1);
    music("field_music", HDR_FIELD_MUSIC_1);
}

// One to three encounter tiers; missing tiers repeat the last one.
void readEncounters(Ctx& c, const std::string& file, const toml::node* n, Fields& f, MapHeader& h) {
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
            Fields tf(*et, file, "encounter tier", c.diag);
            // Tier t's words start ENCOUNTER_TIER_WORDS * t after HDR_ENCOUNTERS; the level word
            // sits inside that block.
            const int base = HDR_ENCOUNTERS + ENCOUNTER_TIER_WORDS * tier;
            h.f[base + ENCOUNTER_TIER_LEVEL_WORD] =
                static_cast<int32_t>(tf.integer("min_level", 1, 1, 999));
            if (!et->contains("min_level")) tf.fail("'min_level' is missing");
            int k = 0;
            if (const toml::array* ms =
                    et->get("monsters") ? et->get("monsters")->as_array() : nullptr) {
                // Extra monsters are reported once, and the loop below stops at the limit.
                if (ms->size() > ENCOUNTER_TIER_MONSTERS)
                    tf.failAt("monsters", "holds at most 38 monsters");
                for (const toml::node& mn : *ms) {
                    if (k >= ENCOUNTER_TIER_MONSTERS) break;
                    // A monster may be a name or a number; a number becomes its string and
                    // anything else becomes "-1" for c.unit to reject. Only resolved monsters take
                    // a slot, so k counts them.
                    std::string s =
                        mn.value_or<std::string>(std::to_string(mn.value_or<int64_t>(-1)));
                    if (auto u = c.unit(s, file, lineOf(mn), true)) h.f[base + k++] = *u;
                }
            }
            // Reported only when the list is missing or empty; entries that failed to resolve were
            // already reported by c.unit.
            if (k == 0 && !(et->get("monsters") && et->get("monsters")->as_array() &&
                            !et->get("monsters")->as_array()->empty()))
                tf.fail("a tier needs at least one monster");
            tf.touch("monsters");
            tf.finish();
            ++tier;
        }
        // With two tiers given, the third copies the second whole, level and monsters, but only
        // when that last tier's level word is nonzero.
        if (tier > 0 && tier < ENCOUNTER_TIERS &&
            h.f[HDR_ENCOUNTERS + ENCOUNTER_TIER_WORDS * (tier - 1) + ENCOUNTER_TIER_LEVEL_WORD] !=
                0)
            for (int t2 = tier; t2 < ENCOUNTER_TIERS; ++t2)  // missing tiers repeat the last one
                std::copy(h.f + HDR_ENCOUNTERS + ENCOUNTER_TIER_WORDS * (tier - 1),
                          h.f + HDR_ENCOUNTERS + ENCOUNTER_TIER_WORDS * tier,
                          h.f + HDR_ENCOUNTERS + ENCOUNTER_TIER_WORDS * t2);
    }
    f.touch("encounters");
}

// The tile grid: a legend of characters and the rows drawn with it.
void readTiles(Ctx& c, Doc& d, const Fields& f, int number, int W, int H) {
    // The tile grid comes from the separate [tiles] table, so its errors fall back to the map
    // table's line.
    const toml::table* tt = d.table["tiles"].as_table();
    if (!tt) {
        c.diag.report(d.file, f.line(), "map: a [tiles] table with legend and rows is missing");
    } else {
        Fields tf(*tt, d.file, "tiles", c.diag);
        std::map<std::string, int> legend;
        if (const toml::table* lt = tt->get("legend") ? tt->get("legend")->as_table() : nullptr) {
            for (const auto& [k, v] : *lt) {
                const std::string ch(k.str());
                // Rows are split into UTF-8 characters, so a legend key must be exactly one of
                // them to match a cell.
                if (utf8Chars(ch).size() != 1) {
                    c.diag.report(d.file, lineOf(v),
                                  "tiles: legend key \"" + ch + "\" must be one character");
                    continue;
                }
                // A value that is neither an integer nor a string keeps tile 0.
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
                // Accepts -1 and 0 besides the tile ids.
                if (tile < -1 || tile >= TILE_COUNT) {
                    c.diag.report(d.file, lineOf(v),
                                  "tiles: tile " + std::to_string(tile) + " of \"" + ch +
                                      "\" is outside 1.." + std::to_string(TILE_COUNT - 1) +
                                      " (or 0, -1)");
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
            // Row y is reported at first + y.
            const int first = c.firstLineOf(d.file, lineOf(*rn));
            std::vector<std::string> rows = splitLines(*rn->value<std::string>());
            // A wrong row count is only reported; rows are still read, up to MAP_MAX_HEIGHT.
            if (static_cast<int>(rows.size()) != H)
                c.diag.report(d.file, first,
                              "tiles: " + std::to_string(rows.size()) + " rows, the map is " +
                                  std::to_string(H) + " high");
            for (size_t y = 0; y < rows.size() && static_cast<int>(y) < MAP_MAX_HEIGHT; ++y) {
                std::vector<std::string> cells = utf8Chars(rows[y]);
                const int line = first + static_cast<int>(y);
                // A row of the wrong width is skipped whole, so none of its cells are written.
                if (static_cast<int>(cells.size()) != W) {
                    c.diag.report(d.file, line,
                                  "tiles: row " + std::to_string(y) + " is " +
                                      std::to_string(cells.size()) +
                                      " characters wide, the map is " + std::to_string(W));
                    continue;
                }
                for (size_t x = 0; x < cells.size(); ++x) {
                    auto it = legend.find(cells[x]);
                    if (it == legend.end()) {
                        c.diag.report(d.file, line,
                                      "tiles: \"" + cells[x] + "\" at column " + std::to_string(x) +
                                          " is not in the legend");
                        // Stops at the first unknown character; cells to its left are already
                        // written.
                        break;
                    }
                    c.w.tiles[number][y][x] = it->second;
                }
            }
        }
        tf.touch("rows");
        tf.finish();
    }
}

// The fixed events and persistent objects; their scripts wait in `scripts`.
void readMapEvents(Ctx& c, Doc& d, int number, MapHeader& h, std::vector<PendingScript>& scripts) {
    // Fills the map's event and object slots in file order and records their counts in the header.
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
                // is_array_of_tables() above makes as_table() non-null here.
                readEvent(c, d.file, *e.as_table(), number, "event", c.w.events[number][fixed],
                          scripts);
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
                readEvent(c, d.file, *e.as_table(), number, "object", c.w.objects[number][objects],
                          scripts);
                ++objects;
            }
        }
    }
    h.f[HDR_FIXED_EVENTS] = fixed;
    // The persistent end is the slot base plus the object count, or 0 when the map has no objects.
    h.f[HDR_PERSISTENT_END] = objects ? PERSISTENT_SLOT_BASE + objects : 0;
    if (number == 0 && fixed > 0) {
        const EventRecord& n = c.w.events[0][0];
        const toml::node* e0 = d.table.get("event")->as_array()->get(0);
        // This map's scripts were just appended, events first and then objects, so its first event
        // sits fixed + objects from the end. With 3 events, 2 objects and 10 scripts, that is
        // index 5.
        const PendingScript& first = scripts[scripts.size() - static_cast<size_t>(fixed + objects)];
        if (n.active || !trim(first.text).empty())
            c.diag.report(d.file, lineOf(*e0),
                          "event 0 of map 0 is the neutral record: active = false and no script");
    }
}

}  // namespace

// declareMaps runs first, so every map's size, name and objects are known before any map's events
// are read.
void readMaps(Ctx& c, std::vector<Doc>& docs, std::vector<PendingScript>& scripts) {
    declareMaps(c, docs);
    for (Doc& d : docs) {
        const toml::table* m = d.table["map"].as_table();
        if (!m) continue;
        const int number =
            static_cast<int>(m->get("number") ? m->get("number")->value_or<int64_t>(-1) : -1);
        // Skips maps that declareMaps rejected or never recorded.
        if (number < 0 || number >= MAP_COUNT || !c.mapAuthored[number]) continue;
        Fields f(*m, d.file, "map", c.diag);
        // Number and size were taken in declareMaps; reading them again marks them as used for
        // finish().
        f.integer("number", 0, 0, MAP_COUNT - 1);
        f.ints("size", 2, true, 1, 1000);
        MapHeader& h = c.w.headers[number];
        emptyHeader(h, number);
        const int W = c.mapWidth[number], H = c.mapHeight[number];
        h.f[HDR_WIDTH] = W;
        h.f[HDR_HEIGHT] = H;
        f.text("name", 64, true);
        readPictures(c, d.file, m, f, h);
        readMusic(c, d.file, m, f, h);
        if (const toml::node* n = m->get("encounters")) readEncounters(c, d.file, n, f, h);
        // Called before tiles and events, since those are top-level tables of their own and not
        // keys of [map].
        f.finish();
        for (const auto& [k, v] : d.table) {
            const std::string key(k.str());
            if (key != "map" && key != "tiles" && key != "event" && key != "object")
                c.diag.report(d.file, lineOf(v), "unknown table '" + key + "' in a map file");
        }

        readTiles(c, d, f, number, W, H);
        readMapEvents(c, d, number, h, scripts);
    }
}

}  // namespace contentc
