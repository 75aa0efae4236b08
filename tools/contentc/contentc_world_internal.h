// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the world compiler: the context its readers share (names declared so far,
// the text numbers handed out, the world being filled) and the passes compileWorld
// runs, one file per kind of content.
#pragma once

#include <toml++/toml.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/contentc/contentc_fields.h"
#include "tools/contentc/contentc_world.h"

namespace contentc {

// One parsed content file.
struct Doc {
    std::string file;
    toml::table table;
};

// One script being assembled.
struct Script {
    bool story = false;
    int limit = SCRIPT_WORDS;
    std::vector<int32_t> words;
    std::vector<size_t> splitPoints;  // command starts where a story event may be cut
    struct Block {
        size_t at;    // the command (or, for answers, the ask)
        size_t mark;  // where its mark is
        int line;
        std::string what;
    };
    std::vector<Block> blocks;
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

class Ctx {
   public:
    Ctx(World& w, const Tables& t, std::vector<std::string>& errors) : diag{&errors}, w(w), t(t) {}
    Diagnostics diag;
    World& w;
    const Tables& t;
    bool dry = false;  // counting words only: no texts, no messages

    std::map<std::string, int> layout;  // the asset generator's layout names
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
    // Numbered texts by their content: a record written again word for word (a chest's
    // "を手に入れた！", an inn's answers) takes the number of the first, so the table's
    // 2124 records go further.
    std::map<std::tuple<int32_t, int32_t, int32_t, std::vector<std::string>>, int> textByContent;
    int nextText = FIRST_AUTO_TEXT;
    int lowText = 1;  // used once 300.. is full
    int fullInventoryText = -1;
    std::map<std::string, std::vector<std::string>> rawLines;
    int serial = 1;

    void report(const std::string& file, int line, const std::string& reason) {
        if (dry) return;
        diag.report(file, line, reason);
    }

    const std::vector<std::string>& linesOf(const std::string& file);
    // Line in the file of the first line of a multi-line string that starts at `line`.
    int firstLineOf(const std::string& file, int line);
    // Gives the record the next free text number.
    int addText(const TextOut& text, const std::string& file, int line);

    // ---- names: a number or a declared name; nothing (with the reason reported)
    // when neither fits.
    std::optional<int> named(const std::vector<const char*>& names, int count,
                             const std::string& tok, const char* what, const std::string& file,
                             int line, const std::function<bool(int)>& ok);
    std::optional<int> item(const std::string& tok, const std::string& f, int l);
    std::optional<int> unit(const std::string& tok, const std::string& f, int l, bool monster);
    std::optional<int> map(const std::string& tok, const std::string& f, int l,
                           bool randomFloor = false);
    std::optional<std::pair<int, int>> storyRef(const std::string& tok, const std::string& f,
                                                int l);
    std::optional<int> dest(const std::string& tok, const std::string& f, int l);
    std::optional<int> sound(const std::map<std::string, int>& table, const std::string& tok,
                             const char* what, const std::string& f, int l);
    // A number or a name of the asset generator's layout.
    std::optional<int> number(const std::string& tok, const std::string& f, int l);
    std::optional<int> object(int map, const std::string& tok, const std::string& f, int l);

    // ---- scripts (contentc_script.cpp) and text blocks (contentc_texts.cpp)
    bool assemble(const std::string& file, int firstLine, const std::string& text, Script& s);
    // Where a text block is drawn decides how wide its lines may be, in pixels.
    enum class TextBox { Message, ChoiceList, Roulette };
    bool textBlock(const std::string& file, const std::vector<std::pair<int, std::string>>& lines,
                   std::vector<TextOut>& out, TextBox box = TextBox::Message);
};

// ---- the passes of compileWorld -----------------------------------------------------
// contentc_layout.cpp: the asset generator's layout names and walkable tiles.
bool readLayout(Ctx& c, const std::string& path);
void readWalkable(Ctx& c, const std::string& path);
// contentc_texts.cpp: speakers and sounds, then the fixed text records.
void readSpeakers(Ctx& c, std::vector<Doc>& docs);
void readTexts(Ctx& c, std::vector<Doc>& docs);
// contentc_maps.cpp: map headers, tiles and events; their scripts wait in `scripts`
// until every story event has its number.
void emptyHeader(MapHeader& h, int map);
void readMaps(Ctx& c, std::vector<Doc>& docs, std::vector<PendingScript>& scripts);
void finishScript(Ctx& c, PendingScript& p);
// contentc_destinations.cpp
void declareDestinations(Ctx& c, std::vector<Doc>& docs);
void readDestinations(Ctx& c, std::vector<Doc>& docs);
// contentc_story.cpp
void readStory(Ctx& c, std::vector<Doc>& docs);

}  // namespace contentc
