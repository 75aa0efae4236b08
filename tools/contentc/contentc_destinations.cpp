// SPDX-License-Identifier: GPL-3.0-or-later
// The destinations: rows of the map and story menus (where each leads: a story
// event, a field cell, a shop or the story select).
#include <cstring>

#include "base/scene.h"
#include "tools/contentc/contentc_strings.h"
#include "tools/contentc/contentc_world_internal.h"

namespace contentc {

namespace {

// Builds the world's table of destination rows from [[destination]] entries in TOML documents.
// clearDestinations resets every row. declareDestinations and the first pass of readDestinations
// map names to ids in c.destByName. The second pass of readDestinations checks each row through
// Fields and writes it into c.w.destinations. Which key a row holds (story, field, shop or select)
// decides its scene, and readField handles the field case. Problems go to c.diag, and a row whose
// id is bad or repeated keeps the cleared placeholder.
const char* const EMPTY_ROW_NAME = "ＮＯＤＡＴＡ";

// Rows no file writes are empty; row 0 leads nowhere.
void clearDestinations(Ctx& c) {
    // Rows 1..DESTINATION_COUNT-1 keep their own index as id and the placeholder name, with every
    // other field zero.
    for (int i = 0; i < DESTINATION_COUNT; ++i) {
        DestinationRecord& r = c.w.destinations[i];
        std::memset(&r, 0, sizeof r);
        r.id = i;
        copyText(r.name, sizeof r.name, cp(EMPTY_ROW_NAME));
    }
    DestinationRecord& r = c.w.destinations[0];
    std::memset(&r, 0, sizeof r);
    // Row 0 is cleared again, so its name is empty, and every link field becomes -1, so none of
    // them names a target.
    r.group = r.storyChapter = r.storyRecord = r.scene = r.map = r.camTileX = r.camTileY =
        r.shopNumber = -1;
    for (int32_t& u : r.unread) u = -1;
}

// field = [map, x, y]: the field cell a row leads to.
void readField(Ctx& c, const std::string& file, const toml::node* s, Fields& f,
               DestinationRecord& r) {
    const toml::array* a = s->as_array();
    if (!a || a->size() != 3) {
        f.failAt("field", "must be [map, x, y]");
    } else {
        const toml::node& m = *a->get(0);
        // The map may be a name or an integer. An integer becomes its decimal text so c.map
        // resolves both, and any other type becomes "-1".
        std::string ms = m.value_or<std::string>(std::to_string(m.value_or<int64_t>(-1)));
        auto x = a->get(1)->value_exact<int64_t>(), y = a->get(2)->value_exact<int64_t>();
        auto map = c.map(ms, file, lineOf(*s));
        // Bounds are checked only for maps with authored sizes. For example, on a 20-wide map x =
        // 20 is reported, because valid columns are 0..19.
        if (!x || !y)
            f.failAt("field", "the arrival cell must be two numbers");
        else if (map && c.mapAuthored[*map] &&
                 (*x < 0 || *y < 0 || *x >= c.mapWidth[*map] || *y >= c.mapHeight[*map]))
            f.failAt("field", "the arrival cell is outside the map");
        // The record is filled whenever the map resolves and both coordinates are integers. The
        // cell is stored negated, so field = [3, 10, 4] gives camTileX -10 and camTileY -4.
        if (map && x && y) {
            r.scene = SCENE_FIELD;
            r.map = *map;
            r.camTileX = static_cast<int32_t>(-*x);
            r.camTileY = static_cast<int32_t>(-*y);
        }
    }
    f.touch("field");
}

}  // namespace

// Destination names are known before any script is assembled.
void declareDestinations(Ctx& c, std::vector<Doc>& docs) {
    // Records every destination table that has both a name and an id. Ids are not range-checked
    // here, a non-string name becomes the empty key, and a later duplicate name overwrites an
    // earlier one.
    for (Doc& d : docs)
        if (const toml::array* a = d.table["destination"].as_array())
            for (const toml::node& n : *a)
                if (const toml::table* t = n.as_table())
                    if (t->get("name") && t->get("id"))
                        c.destByName[t->get("name")->value_or<std::string>("")] =
                            static_cast<int>(t->get("id")->value_or<int64_t>(-1));
}

void readDestinations(Ctx& c, std::vector<Doc>& docs) {
    clearDestinations(c);
    bool filled[DESTINATION_COUNT] = {};
    struct Later {
        std::string file;
        const toml::table* t;
        int id;
    };
    // The first pass gathers the rows and registers their names, so every name is in destByName
    // before any row is validated below.
    std::vector<Later> rows;
    for (Doc& d : docs) {
        for (const auto& [k, v] : d.table) {
            // Any other top-level key, or a destination value that is not an array of tables, is
            // reported and skipped.
            if (std::string(k.str()) != "destination" || !v.is_array_of_tables()) {
                c.diag.report(d.file, lineOf(v), "destinations.toml holds [[destination]] rows");
                continue;
            }
            for (const toml::node& n : *v.as_array()) {
                const toml::table& t = *n.as_table();
                const int id =
                    static_cast<int>(t.get("id") ? t.get("id")->value_or<int64_t>(-1) : -1);
                // Only ids in 1..DESTINATION_COUNT-1 register a name, which keeps row 0 unnamed.
                if (id >= 1 && id < DESTINATION_COUNT) {
                    if (auto nm = t.get("name")) c.destByName[nm->value_or<std::string>("")] = id;
                }
                rows.push_back({d.file, &t, id});
            }
        }
    }
    for (Later& l : rows) {
        Fields f(*l.t, l.file, "destination", c.diag);
        // A missing, non-integer or out-of-range id yields -1. The row is still fully checked but
        // never stored.
        const int id = static_cast<int>(f.integer("id", -1, 1, DESTINATION_COUNT - 1));
        if (!l.t->contains("id")) f.fail("'id' is missing");
        DestinationRecord r{};
        copyText(r.name, sizeof r.name, f.text("name", DEST_NAME_BYTES, true));
        std::vector<std::string> lines =
            f.texts("description", DEST_DESCRIPTION_LINES, DEST_DESCRIPTION_BYTES);
        for (size_t i = 0; i < lines.size(); ++i)
            copyText(r.description[i], DEST_DESCRIPTION_BYTES, lines[i]);
        if (!l.t->contains("group")) f.fail("'group' is missing");
        // The Labels index plus one: main is 1, scenario 2, world 3. A missing or unknown group
        // falls back to index 0, which gives 1.
        r.group = 1 + f.choice("group", Labels{{"main", "scenario", "world"}}, 0);
        r.storyChapter = r.storyRecord = r.scene = r.map = r.camTileX = r.camTileY = r.shopNumber =
            -1;
        for (int32_t& u : r.unread) u = -1;
        // Counts which of story, field, shop and select the row holds. Each key present counts,
        // even when its value is invalid.
        int ways = 0;
        if (const toml::node* s = l.t->get("story")) {
            ++ways;
            // An unresolved story reference leaves the story fields at -1 and the scene unset.
            if (auto p = c.storyRef(s->value_or<std::string>(""), l.file, lineOf(*s))) {
                r.storyChapter = p->first;
                r.storyRecord = p->second;
                r.scene = SCENE_EVENT;
            }
            f.touch("story");
        }
        if (const toml::node* s = l.t->get("field")) {
            ++ways;
            readField(c, l.file, s, f, r);
        }
        if (l.t->contains("shop")) {
            ++ways;
            // Shop numbers run 0..19. An invalid one stays -1 while the scene is still set to the
            // shop.
            r.shopNumber = static_cast<int32_t>(f.integer("shop", -1, 0, 19));
            r.scene = SCENE_SHOP;
        }
        if (l.t->contains("select")) {
            ++ways;
            // select = false counts as a way but leaves the scene at -1.
            if (f.boolean("select", false)) r.scene = SCENE_STORY_SELECT;
        }
        if (ways > 1) f.fail("a row leads to one of story, field, shop or select");
        // finish runs before the id checks, so unknown keys are reported even for rows that end up
        // not stored.
        f.finish();
        if (id < 0) continue;
        // The first row with a given id wins, and later ones are reported and dropped.
        if (filled[id]) {
            f.fail("a second destination with id " + std::to_string(id));
            continue;
        }
        filled[id] = true;
        r.id = id;
        c.w.destinations[id] = r;
    }
}

}  // namespace contentc
