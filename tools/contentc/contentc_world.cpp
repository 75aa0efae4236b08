// SPDX-License-Identifier: GPL-3.0-or-later
// The world compiler's driver: which files it reads, the shared context's lookups
// (text numbers, names of items, units, maps, story events, destinations, sounds and
// layout names) and the order of the passes.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tools/contentc/contentc_strings.h"
#include "tools/contentc/contentc_world_internal.h"

namespace contentc {

// Decides by the name of the file's immediate folder (maps, story or texts) or by one of three
// exact file names, so a file in a deeper subfolder such as maps/old/a.toml is not a world file,
// because its parent folder is "old".
bool isWorldFile(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string dir = p.parent_path().filename().string();
    const std::string name = p.filename().string();
    return dir == "maps" || dir == "story" || dir == "texts" || name == "speakers.toml" ||
           name == "destinations.toml" || name == "sounds.toml";
}

// Each file is read at most once and its split lines are cached in rawLines. The returned
// reference stays usable across later calls, because inserting into a std::map never moves its
// existing elements.
const std::vector<std::string>& Ctx::linesOf(const std::string& file) {
    auto it = rawLines.find(file);
    if (it != rawLines.end()) return it->second;
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return rawLines[file] = splitLines(text);
}
int Ctx::firstLineOf(const std::string& file, int line) {
    const std::vector<std::string>& l = linesOf(file);
    if (line >= 1 && line <= static_cast<int>(l.size())) {
        std::string s = trim(l[line - 1]);
        if (s.size() >= 3 &&
            (s.compare(s.size() - 3, 3, "\"\"\"") == 0 || s.compare(s.size() - 3, 3, "'''") == 0))
            return line + 1;
    }
    return line;
}

int Ctx::addText(const TextOut& text, const std::string& file, int line) {
    // A dry run only counts words, so every text gets the same placeholder number and nothing is
    // stored or used up.
    if (dry) return FIRST_AUTO_TEXT;
    // The key leaves out the number field, so two texts with the same portrait, kind and lines
    // share one record however they were numbered.
    const auto key = std::make_tuple(text.portraitX, text.portraitY, text.kind, text.lines);
    if (auto same = textByContent.find(key); same != textByContent.end()) return same->second;
    // Skips numbers already taken, for example by the fixed text records, and the whole
    // loading-tip block.
    while (textNumbersUsed.count(nextText) ||
           (nextText >= TEXT_LOADING_TIPS && nextText < TEXT_LOADING_TIPS + TEXT_LOADING_TIP_COUNT))
        ++nextText;
    // Past the table's end the records below the shopkeepers' (1..269) are still free; 0
    // cannot be used, since a 0 ends a script's list of texts.
    if (nextText >= TEXT_RECORD_COUNT) {
        while (lowText < FIRST_FIXED_TEXT && textNumbersUsed.count(lowText)) ++lowText;
        // lowText only grows, so once it reaches FIRST_FIXED_TEXT this branch is skipped on every
        // later call and only the full-table error below remains.
        if (lowText < FIRST_FIXED_TEXT) {
            TextOut t = text;
            t.number = lowText;
            w.texts[lowText] = t;
            textNumbersUsed.insert(lowText);
            textByContent.emplace(key, lowText);
            return lowText++;
        }
    }
    // Reached only when both 300 upward and 1..269 are used up; the caller then gets 0.
    if (nextText >= TEXT_RECORD_COUNT) {
        report(
            file, line,
            "the text table is full (records up to " + std::to_string(TEXT_RECORD_COUNT - 1) + ")");
        return 0;
    }
    // Same bookkeeping as the low branch: copy with the number set, store, mark used, remember by
    // content, then move nextText past it.
    TextOut t = text;
    t.number = nextText;
    w.texts[nextText] = t;
    textNumbersUsed.insert(nextText);
    textByContent.emplace(key, nextText);
    return nextText++;
}

// A token that parses as an integer is an index, accepted only below count and when ok agrees.
// Otherwise the token is converted with cp and compared with every name that ok accepts. A second
// match reports ambiguity instead of picking the first, so duplicate names must be written as
// numbers.
std::optional<int> Ctx::named(const std::vector<const char*>& names, int count,
                              const std::string& tok, const char* what, const std::string& file,
                              int line, const std::function<bool(int)>& ok) {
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
                report(file, line,
                       std::string(what) + " name \"" + tok + "\" is ambiguous; use its number");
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
// Slots with an empty name count as absent, both by number and by name.
std::optional<int> Ctx::item(const std::string& tok, const std::string& f, int l) {
    std::vector<const char*> n;
    for (const ItemRecord& r : t.items) n.push_back(r.name);
    return named(n, ITEM_COUNT, tok, "item", f, l, [&](int i) { return t.items[i].name[0] != 0; });
}
// Slot 0 and slots named "NODATA" never match. With monster set, the message calls the entry a
// monster, and a found unit without isMonster is rejected after the lookup.
std::optional<int> Ctx::unit(const std::string& tok, const std::string& f, int l, bool monster) {
    std::vector<const char*> n;
    for (const UnitRecord& r : t.units) n.push_back(r.name);
    std::optional<int> u =
        named(n, UNIT_TEMPLATE_COUNT, tok, monster ? "monster" : "unit", f, l,
              [&](int i) { return i > 0 && std::strcmp(t.units[i].name, "NODATA") != 0; });
    if (u && monster && !t.units[*u].isMonster) {
        report(f, l, "\"" + tok + "\" is not a monster");
        return std::nullopt;
    }
    return u;
}
// Numbers must lie below MAP_COUNT or, when randomFloor is set, in the same span shifted up by
// RANDOM_FLOOR_BASE; names come only from mapByName.
std::optional<int> Ctx::map(const std::string& tok, const std::string& f, int l, bool randomFloor) {
    if (auto v = parseInt(tok)) {
        if ((*v >= 0 && *v < MAP_COUNT) ||
            (randomFloor && *v >= RANDOM_FLOOR_BASE && *v < RANDOM_FLOOR_BASE + MAP_COUNT))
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
// Declared names are tried first, so a story event whose name looks like "2/5" wins over the
// chapter/event pair. Otherwise both halves of the pair must be integers within STORY_CHAPTERS and
// STORY_EVENTS_PER_CHAPTER.
std::optional<std::pair<int, int>> Ctx::storyRef(const std::string& tok, const std::string& f,
                                                 int l) {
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
// An integer out of range is reported with the same message as an unknown name; numeric tokens are
// never looked up in destByName.
std::optional<int> Ctx::dest(const std::string& tok, const std::string& f, int l) {
    if (auto v = parseInt(tok)) {
        if (*v >= 0 && *v < DESTINATION_COUNT) return static_cast<int>(*v);
    } else if (auto it = destByName.find(tok); it != destByName.end()) {
        return it->second;
    }
    report(f, l, "no destination is called \"" + tok + "\"");
    return std::nullopt;
}
// Any integer is accepted without a range check; only names are looked up, in the table given (se,
// midi or mp3).
std::optional<int> Ctx::sound(const std::map<std::string, int>& table, const std::string& tok,
                              const char* what, const std::string& f, int l) {
    if (auto v = parseInt(tok)) return static_cast<int>(*v);
    auto it = table.find(tok);
    if (it != table.end()) return it->second;
    report(f, l, std::string("no ") + what + " is called \"" + tok + "\" in sounds.toml");
    return std::nullopt;
}
// Like sound: any integer passes as is, and other tokens must be layout names.
std::optional<int> Ctx::number(const std::string& tok, const std::string& f, int l) {
    if (auto v = parseInt(tok)) return static_cast<int>(*v);
    auto it = layout.find(tok);
    if (it != layout.end()) return it->second;
    report(f, l, "\"" + tok + "\" is neither a number nor a known name");
    return std::nullopt;
}
// objectByName[map] creates an empty table for a map that has no named objects, so the name lookup
// then just fails with the report below.
std::optional<int> Ctx::object(int map, const std::string& tok, const std::string& f, int l) {
    if (auto v = parseInt(tok)) {
        if (*v >= 0 && *v < PERSISTENT_OBJECTS) return static_cast<int>(*v);
    } else if (auto it = objectByName[map].find(tok); it != objectByName[map].end()) {
        return it->second;
    }
    report(f, l, "map " + std::to_string(map) + " has no persistent object \"" + tok + "\"");
    return std::nullopt;
}

namespace {

// Every record starts empty; maps that no file writes keep an empty header.
void clearWorld(World& out) {
    // Tiles, events, objects, story records and floor templates are zeroed, and every map gets
    // emptyHeader, so nothing from an earlier compile remains in them.
    std::memset(out.tiles, 0, sizeof out.tiles);
    for (int m = 0; m < MAP_COUNT; ++m) emptyHeader(out.headers[m], m);
    std::memset(out.events, 0, sizeof out.events);
    std::memset(out.objects, 0, sizeof out.objects);
    std::memset(out.story, 0, sizeof out.story);
    std::memset(out.floorTemplates, 0, sizeof out.floorTemplates);
    out.texts.clear();
    static const char* const kTemplates[FLOOR_TEMPLATES] = {
        "ＮＯＤＡＴＡ", "1：", "2：スタート=2", "3：ゴール=3", "4：宝箱=4",
        "5：",          "6：", "7：",           "8：",         "9："};
    // Each template gets its index as id and a fixed label, converted with cp and copied within
    // EVENT_LABEL_BYTES.
    for (int i = 0; i < FLOOR_TEMPLATES; ++i) {
        out.floorTemplates[i].id = i;
        copyText(out.floorTemplates[i].label, EVENT_LABEL_BYTES, cp(kTemplates[i]));
    }
}

// The parsed files by kind. sounds.toml lands in speakers with speakers.toml, since readWorldFiles
// sends every world file outside the three folders, other than destinations.toml, there.
struct WorldDocs {
    std::vector<Doc> maps, story, texts, speakers, dests;
};

// Parses the world's files and sorts them by kind.
WorldDocs readWorldFiles(Ctx& c, const std::vector<std::string>& files) {
    // Files keep their input order within each list. A file that readToml cannot parse is dropped,
    // with any message going through c.diag.
    WorldDocs docs;
    for (const std::string& file : files) {
        if (!isWorldFile(file)) continue;
        toml::table t;
        if (!readToml(file, t, c.diag)) continue;
        const std::filesystem::path p(file);
        const std::string dir = p.parent_path().filename().string();
        auto& list = dir == "maps"                         ? docs.maps
                     : dir == "story"                      ? docs.story
                     : dir == "texts"                      ? docs.texts
                     : p.filename() == "destinations.toml" ? docs.dests
                                                           : docs.speakers;
        list.push_back({file, std::move(t)});
    }
    return docs;
}

}  // namespace

bool compileWorld(const std::vector<std::string>& files, const WorldInputs& in,
                  const Tables& records, World& out, std::vector<std::string>& errors) {
    // The world is cleared before anything is read, so even a failed compile leaves no records
    // from an earlier run.
    clearWorld(out);
    Ctx c(out, records, errors);
    // Success means no error was added by this call; errors already in the vector do not count.
    const size_t before = errors.size();
    // 1. What the asset generator says: layout names, walkable tiles.
    readLayout(c, in.layoutNames);
    readWalkable(c, in.walkableList);
    // Content files are parsed only after the layout names and walkable tiles, which the later
    // passes look up.
    WorldDocs docs = readWorldFiles(c, files);
    // 2. Speakers and sounds, then the fixed text records (and their defaults).
    readSpeakers(c, docs.speakers);
    // Texts come after speakers and sounds, whose names they use.
    readTexts(c, docs.texts);
    // 3. Maps: names, sizes and objects first, for references from any script; their
    //    events' scripts wait until story events have their numbers.
    std::vector<PendingScript> scripts;
    // Each pending script keeps a pointer into out's event arrays, which stay in place until
    // finishScript runs.
    readMaps(c, docs.maps, scripts);
    // 4. Destination names, for story scripts.
    declareDestinations(c, docs.dests);
    // 5. Story events: numbered (a long one takes several records), then assembled.
    readStory(c, docs.story);
    // 6. The map events' scripts, now that every name is known.
    for (PendingScript& p : scripts) finishScript(c, p);
    // 7. The destination rows themselves.
    readDestinations(c, docs.dests);
    // Map 0, fixed event 0 is the neutral record whether or not map 0 is written.
    return errors.size() == before;
}

}  // namespace contentc
