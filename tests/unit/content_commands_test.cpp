// SPDX-License-Identifier: GPL-3.0-or-later
// Every event command the interpreter knows is used by the compiled game somewhere: the
// story events, the map events and persistent objects, and the scripts the random
// floors give their goal and chest. The scripts are walked command by command with the
// command table's lengths, so an operand never counts as a command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "field/field.h"
#include "field/floors.h"
#include "field/map_data.h"
#include "story/commands.h"
#include "story/story_events.h"
#include "story/text_table.h"
#include "test_support.h"

namespace {

// Lines of a text record up to the first empty one (the choices of a choice list).
int textLines(int32_t n) {
    if (n < 0 || n >= TEXT_RECORD_COUNT) return 0;
    int k = 0;
    while (k < TEXT_LINES && textTable[n].lines[k][0] != '\0') ++k;
    return k;
}

// Adds the mnemonics of the commands of one script; runner scripts (story events) have
// the longer battle command.
void collect(const int32_t* w, int n, bool runner, std::set<std::string>& used) {
    int pc = 0;
    while (pc < n && w[pc] != 0) {
        const CommandInfo* c = commandInfo(w[pc]);
        if (c == nullptr) {  // a mark, or the words a locked chest's "no" lands on
            ++pc;
            continue;
        }
        used.insert(c->mnemonic);
        switch (c->shape) {
            case SHAPE_FIXED:
                pc += c->words;
                break;
            case SHAPE_TEXT_LIST:
                ++pc;
                while (pc < n && w[pc] != MARK_END_LIST && w[pc] != 0) ++pc;
                ++pc;
                break;
            case SHAPE_PAIRS:
                pc += 2 + 2 * textLines(pc + 1 < n ? w[pc + 1] : -1);
                break;
            case SHAPE_ROULETTE:
                pc += 2;
                while (pc < n && w[pc] != ROULETTE_END) pc += 2;
                ++pc;
                break;
            case SHAPE_BATTLE:
                pc += runner ? 11 : 10;
                break;
            case SHAPE_LOCKED_CHEST:
                pc += c->words;
                break;
        }
    }
}

class ContentCommands : public GameTest {};

TEST_F(ContentCommands, EveryCommandTheEngineKnowsIsUsedByTheGame) {
    loadTextTable();
    std::set<std::string> used;
    const auto* story = builtinStoryEvents();
    for (int ch = 0; ch < STORY_CHAPTERS; ++ch)
        for (int r = 0; r < STORY_EVENTS_PER_CHAPTER; ++r)
            collect(story[ch][r].script, SCRIPT_WORDS, true, used);
    const BuiltinMaps& m = builtinMaps();
    for (int map = 0; map < MAP_COUNT; ++map) {
        for (int e = 0; e < FIXED_EVENTS; ++e)
            collect(m.mapEvents[map][e].script, SCRIPT_WORDS, false, used);
        for (int o = 0; o < PERSISTENT_OBJECTS; ++o)
            collect(m.persistentObjects[map][o].script, SCRIPT_WORDS, false, used);
    }
    for (int t = 0; t < FLOOR_TEMPLATES; ++t)
        collect(m.floorTemplates[t].script, SCRIPT_WORDS, false, used);
    // Random floors as the pit builds them: a goal, and a chest on most floors.
    for (unsigned seed = 1; seed <= 8; ++seed) {
        resetFloors();
        std::srand(seed);
        maps.currentMap = RANDOM_FLOOR_BASE;
        field.fieldState = FIELD_ENTER;
        enterMap();
        for (const EventRecord& e : maps.liveEvents) collect(e.script, SCRIPT_WORDS, false, used);
    }

    std::string missing;
    for (const CommandInfo& c : kCommands)
        if (used.count(c.mnemonic) == 0) missing += std::string(" ") + c.mnemonic;
    EXPECT_TRUE(missing.empty()) << "commands no content uses:" << missing;
}

}  // namespace
