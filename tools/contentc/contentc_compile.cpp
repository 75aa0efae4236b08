// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include "tools/contentc/contentc.h"
#include "tools/contentc/contentc_fields.h"
#include "tools/contentc/contentc_strings.h"
#include "tools/contentc/contentc_world.h"

namespace contentc {

// Walks `dir` recursively and collects every regular file ending in .toml. A filesystem error ends
// the walk, either when it opens or while it steps, and returns whatever was found so far with no
// report. A missing directory therefore yields an empty list.
std::vector<std::string> listContentFiles(const std::string& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        // defaults/ holds what the compiler falls back on, built into it; not content.
        if (it->is_directory() && it->path().filename() == "defaults")
            it.disable_recursion_pending();
        else if (it->is_regular_file() && it->path().extension() == ".toml")
            files.push_back(it->path().string());
    // Sorting makes the order of files, and with it the order of entries within each record kind,
    // the same on every run and platform, whatever order the directory iterator produced.
    std::sort(files.begin(), files.end());
    return files;
}

namespace {

// Trait tree diagrams: a node's origin lies on the 320 x 240 screen; lines are 11 apart.
constexpr int TREE_AREA_MAX = 319;
// Vertical spacing of a trait tree: line n of a tree sits 11 * n pixels below the tree's origin.
constexpr int TREE_LINE_PIXELS = 11;

// Each list's position is the value stored: choice() and named() hand back an index into it, so
// the order must match the game's enum values. For example, the seventh AREA_LABELS entry is the
// area value 6 that readWeapons rejects.
const Labels STAT_LABELS{{"力", "体力", "魔力", "魔法耐性", "精神力", "速さ", "命中", "回避",
                          "知識", "技", "運", "HP", "SP"}};
const Labels ELEMENT_LABELS{{"火", "水", "風", "土", "雷", "光", "闇", "無"}};
const Labels AILMENT_LABELS{{"猛毒", "麻痺", "石化", "凍傷", "封魔", "魅了", "死亡"}};
const Labels RACE_LABELS{{"人間", "妖魔", "魔族", "機械", "不死", "不明"}};
const Labels KIND_LABELS{{"頭装", "体装", "足装", "装飾", "回復", "レア", "重要"}};
const Labels WEAPON_STAT_LABELS{{"力", "魔力", "速さ", "命中", "技量"}};
const Labels MEANS_LABELS{{"物理", "魔法"}};
const Labels CATEGORY_LABELS{{"短剣", "剣", "槍", "槌", "弓", "拳", "銃"}};
const Labels AREA_LABELS{{"単体前列", "単体", "縦一列", "横一列", "全体", "前列全体", "後列全体"}};

// The unit placeholder name is copied as plain ASCII. The full-width table placeholder below is
// converted to cp932 before it is copied into item, weapon and trait rows.
const char* const UNIT_EMPTY_NAME = "NODATA";
const char* const TABLE_EMPTY_NAME = "ＮＯＤＡＴＡ";

// One [[kind]] entry of some file.
struct Entry {
    // The file name is kept beside the table so that messages reported after all files are read
    // can still name the file.
    std::string file;
    // The pointer points into a toml::table held in compileContent's `docs` vector. It stays valid
    // only while that vector is not reallocated.
    const toml::table* table;
};

// A reference checked once every table is read.
struct PendingRef {
    std::string file;
    // The source line of the record that made the reference; the check's reason is reported
    // against it.
    int line;
    std::string what;
    // The closure captures the Context by reference and runs in finishWeaponsOfUnits, after every
    // table has been filled. It must not outlive compileContent.
    std::function<std::string()> check;  // "" = fine, else the reason
};

// State shared by all read* passes. The Filled flags mark which ids a record has written. The name
// Labels let later kinds refer to techniques and traits by their UTF-8 names. Curves and anims are
// lookup tables that units copy from.
struct Context {
    // Built on the caller's `errors` vector, so every report lands there. compileContent then
    // tests errors.empty() to decide success.
    Diagnostics diag;
    Tables& t;
    std::map<std::string, std::vector<Entry>> entries;
    std::vector<PendingRef> refs;
    bool unitFilled[UNIT_TEMPLATE_COUNT] = {};
    bool itemFilled[ITEM_COUNT] = {};
    bool weaponFilled[WEAPON_COUNT] = {};
    bool techniqueFilled[TECHNIQUE_COUNT] = {};
    bool traitFilled[TRAIT_COUNT] = {};
    // Index i holds the UTF-8 name of technique or trait i. Rows that were never written stay "",
    // and trainableNames covers only the first TRAINABLE_TECHNIQUES techniques.
    Labels techniqueNames, trainableNames, traitNames;
    struct Curve {
        std::vector<int32_t> levels;  // index L = EXP of level L (2..181)
    };
    // Keyed by curve id (100..110). A unit's `curve` field names the row to copy.
    std::map<int, Curve> curves;
    struct Anim {
        // Rows 0..3 are the frame lists of the four animation kinds, each ended by -1. Rows 4..7
        // are their tick lists, 8..11 the dx offsets and 12..15 the dy offsets.
        int32_t lists[ANIM_LISTS][ANIM_LIST_WORDS];
        int32_t hitFrames[4];
        int32_t poseFrames[4];
    };
    // Keyed by the animation's UTF-8 name as written in the file, since units name their `anim`
    // the same way.
    std::map<std::string, Anim> anims;
    explicit Context(Tables& tables, std::vector<std::string>& errors) : diag{&errors}, t(tables) {}
};


// Checks a record id: inside the table, not yet seen.
int takeId(Fields& f, bool* filled, int count, const char* what) {
    // A missing id is still reported and the field read once with range 0..0. The -1 return makes
    // the caller go on checking the other fields without storing the record.
    if (!f.has("id")) {
        f.fail("'id' is missing");
        f.integer("id", 0, 0, 0);
        return -1;
    }
    // -1 is the default passed in. Any negative result means no usable id came back, and the
    // record is dropped.
    int id = static_cast<int>(f.integer("id", -1, 0, count - 1));
    if (id < 0) return -1;
    // The first record with an id keeps it. A later duplicate is reported and not stored, so it
    // cannot overwrite the first.
    if (filled[id]) {
        f.fail(std::string("a second ") + what + " with id " + std::to_string(id));
        return -1;
    }
    filled[id] = true;
    return id;
}

// Inclusive bounds. For example, {{1, 8}, {11, 19}} accepts 8 and 11 but not 9 or 10.
bool inRanges(int id, std::initializer_list<std::pair<int, int>> ranges) {
    for (auto [lo, hi] : ranges)
        if (id >= lo && id <= hi) return true;
    return false;
}

// ---- techniques and traits ------------------------------------------------------

void readTechniques(Context& c) {
    // Each technique is parsed fully even when its id is bad, so that all of its field errors are
    // reported. Only a valid id stores the record.
    for (const Entry& e : c.entries["technique"]) {
        Fields f(*e.table, e.file, "technique", c.diag);
        const int id = takeId(f, c.techniqueFilled, TECHNIQUE_COUNT, "technique");
        TechniqueRecord r{};
        std::string name = f.text("name", TECHNIQUE_NAME_BYTES, true);
        // The name is compared in cp932 bytes, so the 4 bytes are two double-byte characters. An
        // empty name skips the check.
        if (!name.empty() && name.size() != 4)
            f.failAt("name", "must be two full-width characters");
        copyText(r.name, sizeof r.name, name);
        std::string cond = f.text("condition", TECHNIQUE_TEXT_BYTES, true);
        std::string effect = f.text("effect", TECHNIQUE_TEXT_BYTES, true);
        std::string lead;
        // The prefix is converted to cp932 because the text read from the record is held in that
        // form. rfind(lead, 0) == 0 is a starts-with test.
        toCp932("【発動条件】", lead);
        if (!cond.empty() && cond.rfind(lead, 0) != 0) f.failAt("condition", "must begin with 【発動条件】");
        toCp932("【効　　果】", lead);
        if (!effect.empty() && effect.rfind(lead, 0) != 0) f.failAt("effect", "must begin with 【効　　果】");
        copyText(r.conditionText, sizeof r.conditionText, cond);
        copyText(r.effectText, sizeof r.effectText, effect);
        copyText(r.levelText, sizeof r.levelText, f.text("level_text", TECHNIQUE_TEXT_BYTES, false));
        // trigger, rate, cost, power, uses and build_up are copied within their ranges with no
        // further check. limit and basis below are also limited to a few listed values.
        r.triggerKind = static_cast<int32_t>(f.integer("trigger", 0, 0, 99));
        const int64_t limit = f.integer("limit", 0, 0, 100);
        if (limit != 0 && limit != 10 && limit != 100) f.failAt("limit", "must be 0, 10 or 100");
        r.limitKind = static_cast<int32_t>(limit);
        r.rateBase = static_cast<int32_t>(f.integer("rate", 0, 0, 1000));
        const int64_t basis = f.integer("basis", -1, -1, 9);
        if (basis != 0 && basis != 1 && basis != 9 && basis != -1)
            f.failAt("basis", "must be 0 (技), 1 (知識), 9 (both) or -1 (never)");
        r.statBasis = static_cast<int32_t>(basis);
        r.costBase = static_cast<int32_t>(f.integer("cost", 0, 0, 100000));
        r.powerPerLevel = static_cast<int32_t>(f.integer("power", 0, -100000, 100000));
        r.usesPerLevel = static_cast<int32_t>(f.integer("uses", 0, 0, 100));
        r.buildUpCount = static_cast<int32_t>(f.integer("build_up", 0, 0, 100));
        r.reserved340[0] = r.reserved340[1] = -1;
        f.finish();
        if (id < 0) continue;
        r.id = id;
        c.t.techniques[id] = r;
    }
    // Name tables are rebuilt from scratch. A technique that is missing leaves "" in its slot, so
    // nothing can refer to it by name.
    c.techniqueNames.names.assign(TECHNIQUE_COUNT, "");
    c.trainableNames.names.assign(TRAINABLE_TECHNIQUES, "");
    for (int i = 0; i < TECHNIQUE_COUNT; ++i) {
        if (!c.techniqueFilled[i]) {
            // Every technique id from 0 to TECHNIQUE_COUNT-1 must be written. Each gap is reported
            // separately.
            c.diag.report("content", 0, "technique " + std::to_string(i) + " is missing (all 74 are needed)");
            continue;
        }
        std::string name(c.t.techniques[i].name);
        // Names are kept as UTF-8 for lookups.
        std::string u;
        // Rescans the raw entries for the table whose id is i and takes its UTF-8 name, not the
        // cp932 copy in the record. If several entries carry that id, the last one scanned
        // supplies the name.
        for (const Entry& e : c.entries["technique"])
            if (e.table->get("id") && e.table->get("id")->value_or<int64_t>(-1) == i)
                u = e.table->get("name") ? e.table->get("name")->value_or<std::string>("") : "";
        c.techniqueNames.names[i] = u;
        // Only the first TRAINABLE_TECHNIQUES techniques go into trainableNames, the set that
        // items and weapons may name in skills and tech_bonus.
        if (i < TRAINABLE_TECHNIQUES) c.trainableNames.names[i] = u;
    }
}

void readTraits(Context& c) {
    // The file and line of each stored trait, kept so that tree-link errors, found only after all
    // traits are read, can point back at the parent.
    std::map<int, std::pair<std::string, int>> where;  // id -> file, line
    std::map<int, std::vector<int>> children;
    // Where each element's tree diagram stands on the trait screen.
    std::map<int, std::pair<int, int>> treeAt;
    // Trait trees must all be read before any trait, because a trait's tree_line position depends
    // on its element's tree origin.
    for (const Entry& e : c.entries["trait_tree"]) {
        Fields f(*e.table, e.file, "trait_tree", c.diag);
        if (!f.has("element")) f.fail("'element' is missing");
        const int element = f.choice("element", ELEMENT_LABELS, 0);
        // `at` is the tree's origin on the 320 x 240 screen. It is stored only when both
        // coordinates came back.
        std::vector<int64_t> at = f.ints("at", 2, true, 0, TREE_AREA_MAX);
        f.finish();
        // The second tree for an element is reported. The later origin still replaces the earlier
        // one in treeAt when both coordinates are given.
        if (treeAt.count(element) != 0) f.fail("a second tree for this element");
        if (at.size() == 2) treeAt[element] = {static_cast<int>(at[0]), static_cast<int>(at[1])};
    }
    for (const Entry& e : c.entries["trait"]) {
        Fields f(*e.table, e.file, "trait", c.diag);
        // Ids are limited to 0..TRAITS_IN_USE-1. The rows above that are filled with placeholders
        // at the end of the pass.
        const int id = takeId(f, c.traitFilled, TRAITS_IN_USE, "trait");
        TraitRecord r{};
        copyText(r.name, sizeof r.name, f.text("name", TRAIT_NAME_BYTES, true));
        std::vector<std::string> lines = f.texts("text", 3, TRAIT_TEXT_BYTES);
        for (size_t i = 0; i < lines.size(); ++i) copyText(r.textLines[i], TRAIT_TEXT_BYTES, lines[i]);
        if (!f.has("element")) f.fail("'element' is missing");
        r.element = f.choice("element", ELEMENT_LABELS, 0);
        // The effect code defaults to the trait's own id when `code` is not given.
        r.effectCode = static_cast<int32_t>(f.integer("code", id, 0, 1008));
        // Sets all n slots to the default first, then overwrites as many as the file lists. A list
        // shorter than n leaves the remaining slots at the default.
        auto fill = [&](const char* key, int32_t* dst, int n, int32_t def) {
            for (int i = 0; i < n; ++i) dst[i] = def;
            std::vector<int64_t> v = f.ints(key, n, false, -10000000, 10000000);
            for (size_t i = 0; i < v.size(); ++i) dst[i] = static_cast<int32_t>(v[i]);
        };
        fill("params", r.effectParams, 4, -1);
        r.rate = static_cast<int32_t>(f.integer("rate", -1, -1, 100));
        r.minCondition = static_cast<int32_t>(f.integer("min_condition", -1, -1, 150));
        r.cost = static_cast<int32_t>(f.integer("cost", 0, 0, 3));
        fill("params2", r.effectParams2, 4, -1);
        fill("params3", r.effectParams3, 2, 0);
        fill("battle", r.battleParams, 14, 0);
        std::vector<int64_t> kids = f.ints("children", 4, false, 0, TRAITS_IN_USE - 1);
        // Unused child slots hold -1, so a trait lists at most four children.
        for (int i = 0; i < 4; ++i) r.children[i] = i < static_cast<int>(kids.size()) ? static_cast<int32_t>(kids[i]) : -1;
        std::vector<int64_t> icon = f.ints("icon", 2, true, 0, 4096);
        r.iconX = icon.empty() ? -1 : static_cast<int32_t>(icon[0]);
        r.iconY = icon.empty() ? -1 : static_cast<int32_t>(icon[1]);
        // tree_line: the trait's line in its element's tree diagram, which stands where
        // the element's trait_tree puts it; the column follows from the tier (cost).
        const int64_t treeLine = f.integer("tree_line", -1, 0, 16);
        r.treeX = r.treeY = -1;
        if (treeLine >= 0) {
            static const int TIER_X[4] = {0, 0, 35, 71};
            const auto at = treeAt.find(r.element);
            if (at == treeAt.end()) {
                f.fail("'tree_line' needs a [[trait_tree]] for the trait's element");
            } else {
                // Column comes from the tier and row from the line. Example: a tree at (100, 20)
                // with cost 2 and tree_line 3 gives treeX = 100 + 35 = 135 and treeY = 20 + 11 * 3
                // = 53. Costs 0 and 1 share the first column.
                r.treeX = at->second.first + TIER_X[r.cost];
                r.treeY = static_cast<int32_t>(at->second.second + TREE_LINE_PIXELS * treeLine);
            }
        }
        r.param416 = static_cast<int32_t>(f.integer("effect", 0, -1, 100000));
        fill("battle2", r.battleParams2, 14, 0);
        f.finish();
        if (id < 0) continue;
        r.id = id;
        c.t.traits[id] = r;
        where[id] = {e.file, f.line()};
        for (int64_t k : kids) children[id].push_back(static_cast<int>(k));
    }
    c.traitNames.names.assign(TRAIT_COUNT, "");
    // Only ids 0..TRAITS_IN_USE-1 are required and named. Slots at or above that keep "" in
    // traitNames, so units cannot refer to them by name.
    for (int i = 0; i < TRAITS_IN_USE; ++i) {
        if (!c.traitFilled[i]) {
            c.diag.report("content", 0, "trait " + std::to_string(i) + " is missing (traits 0..42 are needed)");
            continue;
        }
        for (const Entry& e : c.entries["trait"])
            if (e.table->get("id") && e.table->get("id")->value_or<int64_t>(-1) == i)
                c.traitNames.names[i] = e.table->get("name")->value_or<std::string>("");
    }
    // Tree shape: a child is one tier deeper, of the same element, and has a node.
    for (auto& [parent, kids] : children) {
        for (int k : kids) {
            const auto& [file, line] = where[parent];
            if (!c.traitFilled[k]) {
                c.diag.report(file, line, "trait: child " + std::to_string(k) + " does not exist");
                continue;
            }
            const TraitRecord& p = c.t.traits[parent];
            const TraitRecord& ch = c.t.traits[k];
            if (ch.element != p.element)
                c.diag.report(file, line, "trait: child " + std::to_string(k) + " has another element");
            if (ch.cost != p.cost + 1)
                c.diag.report(file, line, "trait: child " + std::to_string(k) + " must cost " + std::to_string(p.cost + 1));
            if (p.treeX == -1 || ch.treeX == -1)
                c.diag.report(file, line, "trait: a tree link needs 'tree' on both traits");
        }
    }
    // Rows no trait may use are still written, with the placeholder name, -1 in every parameter,
    // child, icon and tree field, and id i. The table therefore has no zeroed rows.
    for (int i = TRAITS_IN_USE; i < TRAIT_COUNT; ++i) {
        TraitRecord r{};
        r.id = i;
        copyText(r.name, sizeof r.name, [] { std::string s; toCp932(TABLE_EMPTY_NAME, s); return s; }());
        for (int32_t& x : r.effectParams) x = -1;
        for (int32_t& x : r.effectParams2) x = -1;
        for (int32_t& x : r.children) x = -1;
        r.rate = r.minCondition = -1;
        r.iconX = r.iconY = r.treeX = r.treeY = -1;
        c.t.traits[i] = r;
    }
}

// ---- items -----------------------------------------------------------------------

int expectedItemKind(int id) {
    // The item table is split into fixed id ranges per kind, and an item's id decides which kind
    // it must be. Example: id 52 must be 頭装 and id 150 must be 装飾.
    if (inRanges(id, {{1, 8}, {11, 19}, {21, 31}, {40, 42}, {601, 601}})) return ITEM_CONSUMABLE;
    if (inRanges(id, {{51, 58}})) return ITEM_HEAD;
    if (inRanges(id, {{76, 100}})) return ITEM_BODY;
    if (inRanges(id, {{133, 137}})) return ITEM_FEET;
    if (inRanges(id, {{147, 229}})) return ITEM_ACCESSORY;
    if (inRanges(id, {{500, 506}, {511, 530}, {600, 600}})) return ITEM_RARE;
    // 100 is a marker, not a kind. It tells readItems that ids 350..404 accept any of several
    // kinds instead of one.
    if (inRanges(id, {{350, 404}})) return 100;  // kinds 1, 3, 5 or 6
    return ITEM_NONE;
}

void readItems(Context& c) {
    // Counts rows marked `withdrawn`. The second such row and every later one are reported.
    int withdrawn = 0;
    for (const Entry& e : c.entries["item"]) {
        Fields f(*e.table, e.file, "item", c.diag);
        const int id = takeId(f, c.itemFilled, ITEM_COUNT, "item");
        ItemRecord r{};
        r.reserved = -1;
        copyText(r.name, sizeof r.name, f.text("name", ITEM_NAME_BYTES, true));
        std::vector<std::string> lines = f.texts("text", 3, ITEM_TEXT_BYTES);
        for (size_t i = 0; i < lines.size(); ++i) copyText(r.description[i], ITEM_TEXT_BYTES, lines[i]);
        const bool withdrawnRow = f.boolean("withdrawn", false);
        if (!f.has("kind") && !withdrawnRow) f.fail("'kind' is missing");
        // A withdrawn row is forced to ITEM_NONE and needs no `kind`. Otherwise the default is レア
        // when the field cannot be read.
        r.kind = withdrawnRow ? ITEM_NONE : f.choice("kind", KIND_LABELS, ITEM_RARE);
        r.buyPrice = static_cast<int32_t>(f.integer("buy", 0, 0, 10000000));
        r.sellPrice = static_cast<int32_t>(f.integer("sell", 0, 0, 10000000));
        // A selling price above the buying price is allowed only when the buying price is 0.
        if (r.sellPrice > r.buyPrice && r.buyPrice > 0) f.failAt("sell", "is above the buying price");
        r.noMenuUse = f.boolean("no_menu_use", false) ? 1 : 0;
        r.hpRecovery = static_cast<int32_t>(f.integer("hp", 0, 0, 100000));
        r.spRecovery = static_cast<int32_t>(f.integer("sp", 0, 0, 100000));
        for (int a : f.refs("cures", AILMENT_LABELS, AILMENT_COUNT)) r.stateReset[a] = 1;
        // The slot at STATE_RESET_CONDITION holds an amount (0..50) rather than a 0/1 cure flag
        // like the ailment slots.
        r.stateReset[STATE_RESET_CONDITION] = static_cast<int32_t>(f.integer("condition", 0, 0, 50));
        for (auto [k, v] : f.named("bonus", STAT_LABELS, -100000, 100000)) r.statBonus[k] = static_cast<int32_t>(v);
        for (auto [k, v] : f.named("element", ELEMENT_LABELS, -100, 100)) r.elementResist[k] = static_cast<int32_t>(v);
        for (auto [k, v] : f.named("skills", c.trainableNames, 0, 8)) r.skillLevel[k] = static_cast<int32_t>(v);
        for (auto [k, v] : f.named("guard", AILMENT_LABELS, 0, 100)) r.stateGuard[k] = static_cast<int32_t>(v);
        f.finish();
        if (id < 0) continue;
        r.id = id;
        // An item counts as usable if it recovers HP or SP, is flagged no_menu_use, or has any
        // nonzero word in the first eight of stateReset. That includes the condition amount if its
        // slot lies among them.
        const bool usable = r.hpRecovery || r.spRecovery || r.noMenuUse ||
                            std::any_of(r.stateReset, r.stateReset + 8, [](int32_t x) { return x != 0; });
        const bool wearable = std::any_of(r.statBonus, r.statBonus + 13, [](int32_t x) { return x != 0; }) ||
                              std::any_of(r.elementResist, r.elementResist + 8, [](int32_t x) { return x != 0; }) ||
                              std::any_of(r.stateGuard, r.stateGuard + 8, [](int32_t x) { return x != 0; });
        // The kind checks run only after the record is known to have a valid id, because the
        // expected kind comes from the id.
        const int expected = expectedItemKind(id);
        if (withdrawnRow) {
            if (++withdrawn > 1) f.fail("only one withdrawn row is allowed");
        } else if (expected == ITEM_NONE) {
            f.fail("id " + std::to_string(id) + " lies outside the item ranges of the table");
        } else if (expected == 100) {
            if (r.kind != ITEM_BODY && r.kind != ITEM_ACCESSORY && r.kind != ITEM_RARE && r.kind != ITEM_IMPORTANT)
                f.fail("unique finds (350..404) are 体装, 装飾, レア or 重要");
        } else if (r.kind != expected) {
            f.fail("id " + std::to_string(id) + " must be of kind " + KIND_LABELS.names[expected]);
        }
        if (usable && r.kind != ITEM_CONSUMABLE) f.fail("only 回復 items recover or cure");
        if (wearable && (r.kind < ITEM_HEAD || r.kind > ITEM_ACCESSORY)) f.fail("only equipment carries bonuses");
        // Skill scrolls sit at ids 181..217 and map straight onto techniques 0..36. Example: item
        // 190 must raise technique 9 by exactly 1 and no other technique.
        if (id >= 181 && id <= 217) {
            int count = 0;
            for (int t = 0; t < TRAINABLE_TECHNIQUES; ++t) count += r.skillLevel[t] != 0;
            if (count != 1 || r.skillLevel[id - 181] != 1)
                f.fail("skill scroll " + std::to_string(id) + " raises technique " + std::to_string(id - 181) + " by 1 and nothing else");
        }
        // Ids 500..506 must give exactly level 1 in 開錠. Other skillLevel entries are not checked
        // here.
        if (id >= 500 && id <= 506 && r.skillLevel[TECH_UNLOCK] != 1) f.fail("keys raise 開錠 by 1");
        c.t.items[id] = r;
    }
    std::string nodata;
    toCp932(TABLE_EMPTY_NAME, nodata);
    // Fills every id that no record wrote with a blank ITEM_NONE row. Row 0 is always rewritten
    // this way with the placeholder name, even when a file wrote it, and that case is also
    // reported.
    for (int i = 0; i < ITEM_COUNT; ++i) {
        if (c.itemFilled[i] && i != 0) continue;
        if (i == 0 && c.itemFilled[0]) c.diag.report("content", 0, "item 0 is the empty row and cannot be written");
        ItemRecord r{};
        r.id = i;
        r.kind = ITEM_NONE;
        r.reserved = -1;
        if (i == 0) copyText(r.name, sizeof r.name, nodata);
        c.t.items[i] = r;
    }
}

// ---- weapons ---------------------------------------------------------------------

void readWeapons(Context& c) {
    // Weapons are read after techniques, because tech_bonus names techniques through
    // trainableNames.
    for (const Entry& e : c.entries["weapon"]) {
        Fields f(*e.table, e.file, "weapon", c.diag);
        const int id = takeId(f, c.weaponFilled, WEAPON_COUNT, "weapon");
        WeaponRecord r{};
        copyText(r.name, sizeof r.name, f.text("name", WEAPON_NAME_BYTES, true));
        std::vector<std::string> lines = f.texts("text", WEAPON_TEXT_LINES, WEAPON_TEXT_BYTES);
        for (size_t i = 0; i < lines.size(); ++i) copyText(r.description[i], WEAPON_TEXT_BYTES, lines[i]);
        for (auto [k, v] : f.named("bonus", WEAPON_STAT_LABELS, -1000, 1000)) r.fixedBonus[k] = static_cast<int32_t>(v);
        for (auto [k, v] : f.named("per_level", WEAPON_STAT_LABELS, -100, 100)) r.perLevelBonus[k] = static_cast<int32_t>(v);
        r.proficiencyMax = static_cast<int32_t>(f.integer("max", 9, 0, 18));
        r.attackMeans = f.choice("means", MEANS_LABELS, MEANS_PHYSICAL);
        r.element = f.choice("element", ELEMENT_LABELS, ELEM_NONE);
        if (!f.has("category")) f.fail("'category' is missing");
        r.category = f.choice("category", CATEGORY_LABELS, 1);
        r.area = f.choice("area", AREA_LABELS, 1);
        if (r.area == 6) f.failAt("area", "後列全体 is not used by any weapon");
        std::vector<int64_t> steps = f.ints("steps", 3, false, 0, 1000);
        for (size_t i = 0; i < steps.size(); ++i) r.stepEffect[i] = static_cast<int32_t>(steps[i]);
        // stepSpecial defaults to -1 in every slot, and `special` overwrites only as many slots as
        // it lists.
        for (int32_t& x : r.stepSpecial) x = -1;
        std::vector<int64_t> special = f.ints("special", 3, false, -1, 1000);
        for (size_t i = 0; i < special.size(); ++i) r.stepSpecial[i] = static_cast<int32_t>(special[i]);
        for (int32_t& x : r.reserved316) x = 1;
        r.spCost = static_cast<int32_t>(f.integer("sp_cost", 0, 0, 999));
        const int64_t delay = f.integer("delay", 100, 0, 150);
        if (delay != 0 && delay != 20 && delay != 50 && delay != 100 && delay != 150)
            f.failAt("delay", "must be 0, 20, 50, 100 or 150");
        r.delay = static_cast<int32_t>(delay);
        r.staggerPower = static_cast<int32_t>(f.integer("stagger", 0, 0, 100000));
        r.stunPower = static_cast<int32_t>(f.integer("stun", 0, 0, 100000));
        // Development targets may be any id in the table when read. Whether they exist and are
        // party weapons is checked later, when all weapons are known.
        std::vector<int64_t> targets = f.ints("develops", WEAPON_TARGETS, false, 0, WEAPON_COUNT - 1);
        for (int i = 0; i < WEAPON_TARGETS; ++i)
            r.developsTo[i] = i < static_cast<int>(targets.size()) ? static_cast<int32_t>(targets[i]) : -1;
        for (auto [k, v] : f.named("tech_bonus", c.trainableNames, 0, 2)) r.techBonus[k] = static_cast<int32_t>(v);
        r.developGold = static_cast<int32_t>(f.integer("gold", 0, 0, 50000));
        r.developItem = static_cast<int32_t>(f.integer("item", -1, -1, ITEM_COUNT - 1));
        f.finish();
        if (id < 0) continue;
        r.id = id;
        // Party weapons use ids 0..127 and monster weapons 200..228. An id outside both is
        // reported, yet the record is still stored below.
        const bool party = id <= 127, monster = id >= 200 && id <= 228;
        if (!party && !monster) f.fail("id " + std::to_string(id) + " lies outside the weapon ranges 0..127 and 200..228");
        if (monster && !targets.empty()) f.fail("monster weapons do not develop");
        const int line = f.line();
        for (int64_t tgt : targets) {
            const int target = static_cast<int>(tgt);
            // Deferred because the target may be defined after this weapon. The closure copies
            // target and id and reads c.weaponFilled only when it runs, after every weapon is in.
            c.refs.push_back({e.file, line, "weapon", [&c, target, id] {
                                  if (target == id) return std::string("develops into itself");
                                  if (target > 127 || !c.weaponFilled[target])
                                      return "development target " + std::to_string(target) + " is not a party weapon";
                                  return std::string();
                              }});
        }
        if (r.developItem != -1) {
            const int it = r.developItem;
            // Also deferred. It passes only when the item row was written and its kind is not
            // ITEM_NONE, so a withdrawn row or item 0 is rejected.
            c.refs.push_back({e.file, line, "weapon", [&c, it] {
                                  return c.itemFilled[it] && c.t.items[it].kind != ITEM_NONE
                                             ? std::string()
                                             : "development item " + std::to_string(it) + " does not exist";
                              }});
        }
        c.t.weapons[id] = r;
    }
    std::string nodata;
    toCp932(TABLE_EMPTY_NAME, nodata);
    // Ids no record wrote get placeholder rows with the same -1 and 1 fills a real weapon starts
    // from, so the game reads no zeroed link fields.
    for (int i = 0; i < WEAPON_COUNT; ++i) {
        if (c.weaponFilled[i]) continue;
        WeaponRecord r{};
        r.id = i;
        copyText(r.name, sizeof r.name, nodata);
        for (int32_t& x : r.stepSpecial) x = -1;
        for (int32_t& x : r.developsTo) x = -1;
        for (int32_t& x : r.reserved316) x = 1;
        r.developItem = -1;
        c.t.weapons[i] = r;
    }
}

// Development graph: no cycles.
void checkWeaponCycles(Context& c) {
    // Depth-first search with three states. Reaching a weapon still marked 1 (on the current path)
    // means the development links loop back. State is kept across start points, so each weapon is
    // explored once.
    int state[WEAPON_COUNT] = {};  // 0 new, 1 on the path, 2 done
    std::function<bool(int)> visit = [&](int w) {
        if (state[w] == 1) return false;
        if (state[w] == 2) return true;
        state[w] = 1;
        for (int32_t t : c.t.weapons[w].developsTo)
            if (t >= 0 && t < WEAPON_COUNT && !visit(t)) return false;
        state[w] = 2;
        return true;
    };
    for (int w = 0; w < WEAPON_COUNT; ++w)
        if (!visit(w)) {
            c.diag.report("content", 0, "weapon development from " + std::to_string(w) + " runs in a circle");
            // Only the first loop found is reported, named by the weapon the search started from,
            // not necessarily a weapon on the loop.
            return;
        }
}

// ---- EXP curves and animations ---------------------------------------------------

void readCurves(Context& c) {
    for (const Entry& e : c.entries["exp_curve"]) {
        Fields f(*e.table, e.file, "exp_curve", c.diag);
        // Curve ids run 100..110. An id that cannot be read drops the curve, so units naming it
        // fail later with 'names no EXP curve'.
        const int id = static_cast<int>(f.integer("id", -1, 100, 110));
        // `start` gives the EXP of levels 2, 3, ... directly, in that order. Levels past its end
        // are computed from quad and cubic.
        std::vector<int64_t> start = f.ints("start", 179, false, 1, 2000000000);
        if (!f.has("quad")) f.fail("'quad' is missing");
        const double quad = f.number("quad", 0, 0, 100000);
        const double cubic = f.number("cubic", 0, 0, 1000);
        f.finish();
        if (id < 0) continue;
        if (c.curves.count(id)) {
            f.fail("a second curve " + std::to_string(id));
            continue;
        }
        Context::Curve curve;
        curve.levels.assign(EXP_ROW_WORDS, 0);
        int64_t prev = 0;
        for (int level = 2; level < EXP_ROW_WORDS; ++level) {
            const size_t i = static_cast<size_t>(level - 2);
            const double n = level - 1;
            // Level L uses n = L - 1. Example: quad 10 and cubic 1 at level 4 give n = 3 and 10 *
            // 9 + 27 = 117.
            int64_t v = i < start.size() ? start[i] : static_cast<int64_t>(quad * n * n + cubic * n * n * n);
            // Computed levels are raised to at least one above the previous level, so only listed
            // `start` values can fail the rising check. Example: a formula giving 0 after a start
            // value of 50 becomes 51.
            if (i >= start.size()) v = std::max(v, prev + 1);
            // Listed values must rise strictly. The first failure stops the curve, leaving later
            // levels at 0, and the curve is still stored.
            if (v <= prev) {
                f.fail("EXP of level " + std::to_string(level) + " does not rise");
                break;
            }
            // Values are kept at or below 2,000,000,000 so that they fit the int32_t row.
            if (v > 2000000000) {
                f.fail("EXP of level " + std::to_string(level) + " overflows");
                break;
            }
            curve.levels[level] = static_cast<int32_t>(v);
            prev = v;
        }
        c.curves[id] = curve;
    }
}

void readAnims(Context& c) {
    for (const Entry& e : c.entries["anim"]) {
        Fields f(*e.table, e.file, "anim", c.diag);
        // The name is taken as raw UTF-8 for the map key. text() is then called to check its width
        // and that it is present.
        std::string name = f.has("name") ? e.table->get("name")->value_or<std::string>("") : "";
        f.text("name", 64, true);
        Context::Anim a{};
        // A frame list holds at most ANIM_LIST_WORDS-1 values, leaving one word for the -1
        // terminator written after it.
        auto frames = f.intLists("frames", 4, ANIM_LIST_WORDS - 1, 0, 99);
        auto ticks = f.intLists("ticks", 4, ANIM_LIST_WORDS, 0, 100000);
        auto dx = f.intLists("dx", 4, ANIM_LIST_WORDS, -500, 500);
        auto dy = f.intLists("dy", 4, ANIM_LIST_WORDS, -500, 500);
        std::vector<int64_t> hit = f.ints("hit_frames", 4, true, 0, 99);
        std::vector<int64_t> pose = f.ints("pose_frames", 4, true, -1, 99);
        f.finish();
        if (frames.size() != 4 || ticks.size() != 4) {
            f.fail("needs four frame lists and four tick lists (one per animation kind)");
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            // Each kind needs one tick more than it has frames. Example: 3 frames need 4 ticks.
            // The first kind that breaks this stops the copying of the remaining kinds.
            if (ticks[k].size() != frames[k].size() + 1) {
                f.fail("tick list " + std::to_string(k) + " needs one entry more than its frame list");
                break;
            }
            for (size_t i = 0; i < frames[k].size(); ++i) a.lists[k][i] = static_cast<int32_t>(frames[k][i]);
            a.lists[k][frames[k].size()] = -1;
            for (size_t i = 0; i < ticks[k].size(); ++i) {
                // Ticks must rise strictly within a list. A fall is reported, but the values are
                // still copied.
                if (i > 0 && ticks[k][i] <= ticks[k][i - 1]) f.fail("ticks must rise");
                a.lists[4 + k][i] = static_cast<int32_t>(ticks[k][i]);
            }
            if (k < static_cast<int>(dx.size()))
                for (size_t i = 0; i < dx[k].size(); ++i) a.lists[8 + k][i] = static_cast<int32_t>(dx[k][i]);
            if (k < static_cast<int>(dy.size()))
                for (size_t i = 0; i < dy[k].size(); ++i) a.lists[12 + k][i] = static_cast<int32_t>(dy[k][i]);
        }
        // When no hit_frames are given, every kind gets 0. When no pose_frames are given, every
        // kind gets -1.
        for (int k = 0; k < 4; ++k) {
            a.hitFrames[k] = hit.empty() ? 0 : static_cast<int32_t>(hit[k]);
            a.poseFrames[k] = pose.empty() ? -1 : static_cast<int32_t>(pose[k]);
        }
        if (c.anims.count(name)) f.fail("a second animation \"" + name + "\"");
        c.anims[name] = a;
    }
}

// ---- units -----------------------------------------------------------------------

bool isCharacterRow(int id) { return (id >= 1 && id <= 39) || id == 50 || id == 51 || id == 80; }
// Ids 96..284 are monsters. Other rows are allowed only if isCharacterRow accepts them, and this
// test decides the rules on rewards, weapons, cells and curves below.
bool isMonsterRow(int id) { return id >= 96 && id <= 284; }

void readUnits(Context& c) {
    for (const Entry& e : c.entries["unit"]) {
        Fields f(*e.table, e.file, "unit", c.diag);
        const int id = takeId(f, c.unitFilled, UNIT_TEMPLATE_COUNT, "unit");
        UnitRecord r{};
        copyText(r.name, sizeof r.name, f.text("name", UNIT_NAME_BYTES, true));
        copyText(r.title, sizeof r.title, f.text("title", UNIT_NAME_BYTES, false));
        copyText(r.description, sizeof r.description, f.text("description", 35, false));
        r.level = static_cast<int32_t>(f.integer("level", 1, 1, MAX_LEVEL));
        const bool monster = isMonsterRow(id);
        r.isMonster = monster ? 1 : 0;
        r.race = f.choice("race", RACE_LABELS, 0);
        std::vector<int64_t> stats = f.ints("stats", STAT_COUNT, true, -9999, 99999);
        for (size_t i = 0; i < stats.size(); ++i) r.baseStats[i] = static_cast<int32_t>(stats[i]);
        // stats must be present. ints() with `true` appears to ask for the full STAT_COUNT values;
        // any missing key is reported here.
        if (!f.has("stats")) f.fail("'stats' (eleven values) is missing");
        r.hpMaxBase = r.hp = static_cast<int32_t>(f.integer("hp", 1, 1, 9999999));
        r.spMaxBase = r.sp = static_cast<int32_t>(f.integer("sp", 0, 0, 9999999));
        std::vector<int64_t> growth = f.ints("growth", GROWTH_COUNT, true, 0, 9999);
        for (size_t i = 0; i < growth.size(); ++i) r.growth[i] = static_cast<int32_t>(growth[i]);
        std::vector<int64_t> chance = f.ints("growth_chance", GROWTH_COUNT, true, 0, 100);
        for (size_t i = 0; i < chance.size(); ++i) r.growthChance[i] = static_cast<int32_t>(chance[i]);
        for (auto [k, v] : f.named("affinity", ELEMENT_LABELS, -100, 100)) r.affinity[k] = static_cast<int32_t>(v);
        for (auto [k, v] : f.named("resist", AILMENT_LABELS, 0, 1000)) r.resist[k] = static_cast<int32_t>(v);
        // techniques = { "強打" = [level, cap], ... }
        int personality = 0;
        // Each entry packs into two words per technique. A trainable technique t adds its level to
        // skillWordA[t] and its cap to skillWordB[t]. A personality technique (37..73) adds level
        // * 1000 and cap * 1000 at index t - 37, and a unit may have only one.
        for (const Fields::Pair& p : f.namedPairs("techniques", c.techniqueNames, 0, 16)) {
            const int t = p.index, level = static_cast<int>(p.a), cap = static_cast<int>(p.b);
            if (level > cap) f.failAt("techniques", "holds a level above its cap");
            if (t >= TRAINABLE_TECHNIQUES) {
                if (++personality > 1) f.failAt("techniques", "holds more than one personality entry (37..73)");
                r.skillWordA[t - 37] += level * 1000;
                r.skillWordB[t - 37] += cap * 1000;
            } else {
                r.skillWordA[t] += level;
                r.skillWordB[t] += cap;
            }
        }
        for (int t : f.refs("traits", c.traitNames, TRAITS_IN_USE)) {
            static const int32_t UNIT[4] = {1000000, 10000000, 100000000, 1000000000};
            // Traits set one decimal digit at 10^6 and above in skillWordA. Trait t goes into word
            // t % 37 at digit t / 37. Example: trait 40 adds 10,000,000 to word 3. The digit test
            // keeps a trait listed twice from adding twice.
            if (r.skillWordA[t % 37] / UNIT[t / 37] % 10 == 0) r.skillWordA[t % 37] += UNIT[t / 37];
        }
        r.rewardSkillPoints = static_cast<int32_t>(f.integer("skill_points", 0, 0, 1000000));
        r.rewardGold = static_cast<int32_t>(f.integer("gold", 0, 0, 10000000));
        r.exp = static_cast<int32_t>(f.integer("exp", 0, 0, 100000000));
        // Rewards are read for every unit but must be 0 unless the row is a monster row.
        if (!monster && (r.rewardSkillPoints || r.rewardGold || r.exp))
            f.fail("only monsters carry rewards (skill_points, gold, exp)");
        r.weaponId = static_cast<int32_t>(f.integer("weapon", -1, -1, WEAPON_COUNT - 1));
        r.proficiency = static_cast<int32_t>(f.integer("proficiency", 0, 0, 18));
        if (monster && r.proficiency) f.failAt("proficiency", "is 0 for monsters");
        if (monster && r.weaponId == -1) f.fail("every monster needs a 'weapon'");
        const int curve = static_cast<int>(f.integer("curve", 0, 0, 110));
        std::vector<int64_t> cell = f.ints("cell", 2, true, 16, 128);
        std::vector<int64_t> portrait = f.ints("portrait", 2, true, 0, 4096);
        std::vector<int64_t> sheet = f.ints("sheet", 2, true, 0, 255);
        std::vector<int64_t> offset = f.ints("draw_offset", 2, true, -512, 512);
        r.reserved2032 = static_cast<int32_t>(f.integer("reserved2032", 0, 0, 9));
        // The anim name is kept as raw UTF-8 for the lookup in c.anims, while text() checks its
        // width.
        std::string anim = f.has("anim") ? e.table->get("anim")->value_or<std::string>("") : "";
        f.text("anim", 64, true);
        f.finish();
        if (id < 0) continue;
        r.id = id;
        // Rows that are neither character nor monster ids are reported and never stored, so they
        // stay as placeholders.
        if (!monster && !isCharacterRow(id)) {
            f.fail("id " + std::to_string(id) + " is neither a character row (1..39, 50, 51, 80) nor a monster row (96..284)");
            continue;
        }
        r.condition = CONDITION_NORMAL;
        for (int32_t& x : r.equip) x = -1;
        for (int32_t& x : r.reserved964) x = -1;
        r.animTick = -1;
        r.reserved2080 = 1;
        if (cell.size() == 2) {
            r.cellWidth = static_cast<int32_t>(cell[0]);
            r.cellHeight = static_cast<int32_t>(cell[1]);
        } else {
            f.fail("'cell' (width, height) is missing");
        }
        // Monsters allow the four cell sizes 32x48, 64x48, 64x64 and 96x96. Characters take a
        // width of 32 or 64 combined with a height of 48 or 64.
        const bool cellOk = monster ? ((r.cellWidth == 32 && r.cellHeight == 48) || (r.cellWidth == 64 && r.cellHeight == 48) ||
                                       (r.cellWidth == 64 && r.cellHeight == 64) || (r.cellWidth == 96 && r.cellHeight == 96))
                                    : ((r.cellWidth == 32 || r.cellWidth == 64) && (r.cellHeight == 48 || r.cellHeight == 64));
        if (!cellOk && cell.size() == 2) f.failAt("cell", "is not a battle cell size of this kind of unit");
        // Only 64-wide character cells get a width trim of 32. Every other unit gets 0.
        r.widthTrim = (!monster && r.cellWidth == 64) ? 32 : 0;
        if (portrait.size() == 2) {
            r.portraitX = static_cast<int32_t>(portrait[0]);
            r.portraitY = static_cast<int32_t>(portrait[1]);
            if (r.portraitY % 64) f.failAt("portrait", "y must be a multiple of 64");
        }
        if (sheet.size() == 2) {
            r.sheetColumn = static_cast<int32_t>(sheet[0]);
            r.sheetRow = static_cast<int32_t>(sheet[1]);
        }
        if (offset.size() == 2) {
            r.drawOffsetX = static_cast<int32_t>(offset[0]);
            r.drawOffsetY = static_cast<int32_t>(offset[1]);
        }
        // An empty anim name leaves the animation fields zeroed with no report. A name not found
        // in c.anims is reported.
        auto a = c.anims.find(anim);
        if (a == c.anims.end()) {
            if (!anim.empty()) f.failAt("anim", "names no animation \"" + anim + "\"");
        } else {
            std::memcpy(r.animLists, a->second.lists, sizeof r.animLists);
            std::memcpy(r.hitFrames, a->second.hitFrames, sizeof r.hitFrames);
            std::memcpy(r.poseFrames, a->second.poseFrames, sizeof r.poseFrames);
        }
        // Word 0 of a unit's EXP row always holds the unit id, and monsters keep only that.
        c.t.exp[id][0] = id;
        if (monster) {
            if (curve != 0) f.failAt("curve", "monsters have no EXP curve");
        } else {
            auto cv = c.curves.find(curve);
            if (cv == c.curves.end()) {
                f.failAt("curve", "names no EXP curve " + std::to_string(curve) + " (100..110)");
            } else {
                r.expCurve = curve;
                // Copies the whole curve, then sets words 0 and 1 back to the id and curve number,
                // because the curve leaves them at 0. expNext is then the EXP of level 2.
                std::memcpy(c.t.exp[id], cv->second.levels.data(), sizeof c.t.exp[id]);
                c.t.exp[id][0] = id;
                c.t.exp[id][1] = curve;
                r.expNext = c.t.exp[id][2];
            }
        }
        if (r.weaponId != -1) {
            const int w = r.weaponId;
            // Deferred until all kinds are read. Monsters must carry a weapon id of 200 or more
            // and characters one below 200, and the weapon row must have been written.
            c.refs.push_back({e.file, f.line(), "unit", [&c, w, monster] {
                                  if (!c.weaponFilled[w]) return "weapon " + std::to_string(w) + " does not exist";
                                  if (monster != (w >= 200)) return "weapon " + std::to_string(w) + (monster ? " is not a monster weapon" : " is a monster weapon");
                                  return std::string();
                              }});
            const int prof = r.proficiency;
            // Compares against the weapon's proficiencyMax as read, or the placeholder row's 0 if
            // the weapon was never written.
            c.refs.push_back({e.file, f.line(), "unit", [&c, w, prof] {
                                  return prof <= c.t.weapons[w].proficiencyMax ? std::string() : "proficiency above the weapon's maximum";
                              }});
        }
        c.t.units[id] = r;
    }
    // Unwritten unit rows get id, the ASCII placeholder name and an EXP row holding only the id.
    // Everything else in them is zero.
    for (int i = 0; i < UNIT_TEMPLATE_COUNT; ++i) {
        if (c.unitFilled[i]) continue;
        UnitRecord r{};
        r.id = i;
        copyText(r.name, sizeof r.name, UNIT_EMPTY_NAME);
        c.t.units[i] = r;
        c.t.exp[i][0] = i;
    }
    if (c.unitFilled[0]) c.diag.report("content", 0, "unit 0 is the empty row and cannot be written");
    // Unit 1 and the two templates named by FIRST_MEMBER_TEMPLATE and CREATE_TEMPLATE must always
    // be written.
    for (int required : {1, static_cast<int>(FIRST_MEMBER_TEMPLATE), static_cast<int>(CREATE_TEMPLATE)})
        if (!c.unitFilled[required]) c.diag.report("content", 0, "unit " + std::to_string(required) + " is missing");
}

// Weapon bonuses are applied at start-up; check the derived starting weapon fields.
void finishWeaponsOfUnits(Context& c) {
    // Runs every deferred check in the order it was recorded. A non-empty reason becomes
    // "file:line: kind: reason".
    for (const PendingRef& r : c.refs) {
        std::string reason = r.check();
        if (!reason.empty()) c.diag.report(r.file, r.line, r.what + ": " + reason);
    }
}

}  // namespace

bool compileContent(const std::vector<std::string>& files, Tables& out,
                    std::vector<std::string>& errors) {
    // Zeroes the whole output first, so fields no reader sets end as 0.
    std::memset(&out, 0, sizeof out);
    Context c(out, errors);
    std::vector<toml::table> docs;
    // Reserving up front keeps `docs` from reallocating, so the table pointers kept in c.entries
    // still point at the tables after later files are added.
    docs.reserve(files.size());
    static const char* const KINDS[] = {"unit", "item", "weapon", "technique", "trait", "trait_tree", "exp_curve", "anim"};
    for (const std::string& file : files) {
        if (isWorldFile(file)) continue;  // places and story: compileWorld
        toml::table doc;
        if (!readToml(file, doc, c.diag)) continue;
        docs.push_back(std::move(doc));
        // Each top-level key of a file must be one of the known kinds, written as an array of
        // tables. Any other key or shape is reported and its contents are skipped.
        for (const auto& [k, v] : docs.back()) {
            std::string key(k.str());
            if (std::find(std::begin(KINDS), std::end(KINDS), key) == std::end(KINDS)) {
                c.diag.report(file, lineOf(v), "unknown record kind '" + key + "'");
                continue;
            }
            const toml::array* a = v.as_array();
            if (!a || !a->is_array_of_tables()) {
                c.diag.report(file, lineOf(v), "'" + key + "' must be written as [[" + key + "]]");
                continue;
            }
            for (const toml::node& n : *a) c.entries[key].push_back({file, n.as_table()});
        }
    }
    // Any read or shape error stops compilation here, before any table is filled.
    if (!errors.empty()) return false;
    // The order is required. readItems and readWeapons use the technique names. readUnits needs
    // technique and trait names, curves and animations. The deferred checks need every table
    // filled, and the cycle check needs the development links.
    readTechniques(c);
    readTraits(c);
    readItems(c);
    readWeapons(c);
    readCurves(c);
    readAnims(c);
    readUnits(c);
    finishWeaponsOfUnits(c);
    checkWeaponCycles(c);
    return errors.empty();
}

}  // namespace contentc
