// SPDX-License-Identifier: GPL-3.0-or-later
// vesk-balance: plays fights through the game's own battle code, headless and
// deterministic, and prints a table of how they go.
//
//   vesk-balance [--fights NAME,...] [--policy attack|player|both] [--seeds N]
//                [--parties FILE] [--route FILE] [--markdown] [--check] [--strict] [--trace]
//                [--scale HP,STR] [--search]
//
// Run it from the build directory (it reads material/ there). The party of a fight is the
// party as the whole-game route has it at the fight's checkpoint: the route is replayed
// once in this process up to the last checkpoint needed, and the parties are kept in
// FILE (default balance-parties.bin) so that later runs start at once; --route FILE
// replays that route instead; a changed route is replayed again. Every fight starts at
// full HP and SP (a player rests at the save crystal before a boss). Seeds 1..N.
//
// The `curve` column holds each row against the difficulty the game aims at: ordinary
// encounters won by 攻撃 alone at least 95 times in 100; a boss won by 攻撃 alone at most
// 40 (the hardest, before the final battle, at most 10) and by the player's policy at
// least 90 (80); no battle may stall. --check ends with status 1 when a row misses what
// a player needs (an ordinary encounter lost, a boss the player's policy cannot win, a
// stalled battle); --strict also when a boss is too easy.
//
// Design aids: --scale HP,STR plays the boss fights with their enemies' HP and their 力
// and 魔力 multiplied (in the battle's copies; the content is not changed); --search
// tries 力/魔力 factors from 1.0 up for each boss until 攻撃 alone wins no more than the
// curve allows, and prints that factor with the player's win rate there.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/startup.h"
#include "base/input_script.h"
#include "base/paths.h"
#include "base/scene.h"
#include "battle/battle_state.h"
#include "battle/traits_battle.h"
#include "data/inventory.h"
#include "data/items.h"
#include "data/unit_record.h"
#include "field/map_data.h"
#include "menus/items.h"
#include "platform/common_text.h"
#include "platform/kit.h"
#include "story/field_link.h"
#include "story/interpreter.h"
#include "tools/balance/fights.h"
#include "tools/balance/policy.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBattleFrameLimit = 60 * 60 * 20;  // twenty minutes of play: a stalemate
constexpr char kPartiesMagic[8] = {'V', 'B', 'A', 'L', 'P', 'T', '0', '2'};

struct Options {
    std::vector<std::string> fights;
    std::vector<Policy> policies = {Policy::AttackOnly, Policy::Player};
    int seeds = 20;
    std::string parties = "balance-parties.bin";
    std::string route = std::string(VESK_ROUTES_DIR) + "/whole_game";
    bool markdown = false;
    bool check = false;
    bool strict = false;
    // Design aid: the enemies of boss fights with their HP and their 力 and 魔力 scaled.
    double scaleHp = 1.0, scaleStr = 1.0;
    bool search = false;
};

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "vesk-balance: %s\n", why.c_str());
    std::exit(1);
}

std::vector<std::string> splitList(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty()) out.push_back(part);
    return out;
}

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail(a + " needs a value");
            return argv[++i];
        };
        if (a == "--fights") {
            o.fights = splitList(value());
        } else if (a == "--policy") {
            const std::string p = value();
            if (p == "attack") o.policies = {Policy::AttackOnly};
            else if (p == "player") o.policies = {Policy::Player};
            else if (p == "both") o.policies = {Policy::AttackOnly, Policy::Player};
            else fail("--policy: attack, player or both, not '" + p + "'");
        } else if (a == "--seeds") {
            int64_t n = 0;
            if (!parseInt(value(), &n) || n < 1 || n > 100000) fail("--seeds: a count from 1");
            o.seeds = static_cast<int>(n);
        } else if (a == "--parties") {
            o.parties = value();
        } else if (a == "--route") {
            o.route = value();
            if (o.route.size() > 4 && o.route.substr(o.route.size() - 4) == ".txt")
                o.route.resize(o.route.size() - 4);
        } else if (a == "--markdown") {
            o.markdown = true;
        } else if (a == "--scale") {
            if (std::sscanf(value().c_str(), "%lf,%lf", &o.scaleHp, &o.scaleStr) != 2)
                fail("--scale: HP,STR factors");
        } else if (a == "--search") {
            o.search = true;
        } else if (a == "--trace") {
            policyTrace(true);
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--strict") {
            o.check = o.strict = true;
        } else {
            fail("unknown argument '" + a + "' (see the comment at the top of balance.cpp)");
        }
    }
    return o;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot read " + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The route's checkpoints: name -> frame.
std::map<std::string, int> readCheckpoints(const std::string& path) {
    std::map<std::string, int> out;
    const std::string text = readText(path);
    size_t at = 0;
    while ((at = text.find("\"frame\":", at)) != std::string::npos) {
        const int frame = std::atoi(text.c_str() + at + 8);
        const size_t name = text.find("\"name\": \"", at);
        if (name == std::string::npos) break;
        const size_t end = text.find('"', name + 9);
        out[text.substr(name + 9, end - name - 9)] = frame;
        at = end;
    }
    return out;
}

// Map names (UTF-8) of content/maps -> map numbers.
std::map<std::string, int> readMapNumbers() {
    std::map<std::string, int> out;
    for (const auto& e : fs::directory_iterator(VESK_CONTENT_DIR "/maps")) {
        if (e.path().extension() != ".toml") continue;
        std::ifstream in(e.path());
        std::string line, name;
        int number = -1;
        while (std::getline(in, line) && (name.empty() || number < 0)) {
            if (line.rfind("number = ", 0) == 0) number = std::atoi(line.c_str() + 9);
            if (line.rfind("name = \"", 0) == 0) name = line.substr(8, line.find('"', 8) - 8);
        }
        if (!name.empty() && number >= 0) out[name] = number;
    }
    return out;
}

int templateRow(const std::string& name) {
    char* end = nullptr;
    const long row = std::strtol(name.c_str(), &end, 10);
    if (end != name.c_str() && *end == '\0') return static_cast<int>(row);
    const std::string cp932 = textenc::utf8ToCp932(name);
    for (int i = 0; i < UNIT_TEMPLATE_COUNT; ++i)
        if (cp932 == unitTemplates[i].name) return i;
    fail("no monster named " + name);
}

void headlessKit() {
    kit::Options o;
    o.headless = true;
    o.fast = true;
    kit::configure(o);
    if (kit::init() != 0) fail("the headless kit does not start");
    kit::setDrawing(false);
}

void frame(const uint8_t keys[256]) {
    kit::setScriptedKeys(keys);
    kit::setScriptedPad(0);
    shouldQuit();
    kit::clearScreen();
    dispatchFrame();
    kit::processMessages();
    kit::flip();
}

// ---- the parties at the checkpoints ----

using Parties = std::map<std::string, PartyState>;

// Which route the kept parties come from: a hash of its input script.
uint64_t routeHash(const std::string& route) {
    return std::hash<std::string>{}(readText(route + ".txt"));
}

bool loadParties(const std::string& path, uint64_t hash, Parties* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char magic[8];
    uint32_t size = 0, count = 0;
    in.read(magic, 8);
    in.read(reinterpret_cast<char*>(&size), 4);
    in.read(reinterpret_cast<char*>(&count), 4);
    uint64_t from = 0;
    in.read(reinterpret_cast<char*>(&from), 8);
    if (!in || std::memcmp(magic, kPartiesMagic, 8) != 0 || size != sizeof(PartyState) ||
        from != hash)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t len = 0;
        in.read(reinterpret_cast<char*>(&len), 4);
        if (!in || len > 200) return false;
        std::string name(len, '\0');
        in.read(name.data(), len);
        auto p = std::make_unique<PartyState>();
        in.read(reinterpret_cast<char*>(p.get()), sizeof(PartyState));
        if (!in) return false;
        (*out)[name] = *p;
    }
    return true;
}

void saveParties(const std::string& path, uint64_t hash, const Parties& parties) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const uint32_t size = sizeof(PartyState), count = static_cast<uint32_t>(parties.size());
    out.write(kPartiesMagic, 8);
    out.write(reinterpret_cast<const char*>(&size), 4);
    out.write(reinterpret_cast<const char*>(&count), 4);
    out.write(reinterpret_cast<const char*>(&hash), 8);
    for (const auto& [name, p] : parties) {
        const uint32_t len = static_cast<uint32_t>(name.size());
        out.write(reinterpret_cast<const char*>(&len), 4);
        out.write(name.data(), len);
        out.write(reinterpret_cast<const char*>(&p), sizeof(PartyState));
    }
    if (!out) fail("cannot write " + path);
}

// Replays the route from the title and keeps the party at every checkpoint asked for.
Parties replayRoute(const std::string& route, const std::map<std::string, int>& wanted) {
    std::vector<ScriptHold> holds;
    std::string error;
    if (!parseInputScript(readText(route + ".txt"), route + ".txt", &holds, &error)) fail(error);
    int last = 0;
    for (const auto& [name, f] : wanted) last = std::max(last, f);
    std::fprintf(stderr, "vesk-balance: replaying %s.txt to frame %d for the parties\n",
                 route.c_str(), last);
    setRandomSeed(1);
    runStartup();
    Parties out;
    ScriptCursor cursor;
    for (int f = 0; f <= last; ++f) {
        uint8_t keys[256] = {};
        int pad = 0;
        std::string typed;
        cursor.frame(holds, f, keys, &pad, &typed);
        kit::setScriptedKeys(keys);
        kit::setScriptedPad(pad);
        if (!typed.empty()) kit::typeScriptedText(typed.c_str());
        shouldQuit();
        kit::clearScreen();
        dispatchFrame();
        kit::processMessages();
        kit::flip();
        for (const auto& [name, at] : wanted)
            if (at == f) out[name] = party;
    }
    return out;
}

// ---- one fight ----

struct Outcome {
    bool won = false;        // the enemies fell before the party did
    bool fell = false;       // the party fell (the awakening may have followed)
    bool wonAwakened = false;
    bool timedOut = false;
    int turns = 0;           // party actions
    double hpLeft = 0;       // share of the party's HP left at the end
    int itemsUsed = 0;
    int spUsed = 0;
    int deaths = 0;
    int exp = 0, gold = 0, skillPoints = 0;
    int64_t commands[10] = {};
};

int consumablesHeld() {
    int n = 0;
    for (const InventoryEntry& e : party.inventory) {
        if (e.itemId == -1) break;
        if (item(e.itemId).kind == ITEM_CONSUMABLE) n += std::max(1, e.count);
    }
    return n;
}

Outcome playFight(const Fight& fight, int mapNumber, const PartyState& start, Policy policy,
                  int seed, double scaleHp = 1.0, double scaleStr = 1.0) {
    party = start;
    for (int p = 0; p < ROSTER_SIZE; ++p) {
        UnitRecord& r = party.roster[p];
        if (r.active != 1) continue;
        r.hp = maxHp(r);
        r.sp = maxSp(r);
        for (int a = 0; a < AILMENT_COUNT; ++a) r.ailment[a] = 0;
    }
    const PartyState before = party;
    const int itemsBefore = consumablesHeld();
    const BattleTally tallyBefore = battleTally;
    std::srand(static_cast<unsigned>(seed));

    for (int s = 0; s < SLOT_COUNT; ++s) scenes.active[s] = 0;
    fade = FadeState{};
    itemMenu.itemTab = 0;
    battleRequest = BattleRequest{};
    events.fixedBattle = fight.enemies.empty() ? 0 : 1;
    for (size_t i = 0; i < fight.enemies.size() && i < FIXED_ENEMY_SLOTS; ++i)
        battleRequest.fixedEnemies[i] = templateRow(fight.enemies[i]);
    if (fight.watchFore) {
        battleRequest.watchedUnitSet = 1;
        battleRequest.watchedUnit = FIRST_MEMBER_TEMPLATE;
    }
    maps.currentMap = mapNumber;
    battle.battlePhase = PHASE_SETUP;
    sceneFlag(SLOT_BATTLE) = 1;
    policyReset();

    Outcome o;
    int f = 0;
    for (; f < kBattleFrameLimit; ++f) {
        uint8_t keys[256] = {};
        policyKeys(policy, f, keys);
        const bool settingUp = battle.battlePhase == PHASE_SETUP;
        frame(keys);
        if (settingUp && !fight.enemies.empty() && (scaleHp != 1.0 || scaleStr != 1.0)) {
            for (int s = ENEMY_SLOT_FIRST; s < BATTLE_SLOTS; ++s) {
                UnitRecord& u = battle.battleUnits[s];
                if (u.active != 1) continue;
                u.hpMaxBase = static_cast<int32_t>(std::lround(u.hpMaxBase * scaleHp));
                u.hp = maxHp(u);
                u.baseStats[STAT_STR] = static_cast<int32_t>(std::lround(u.baseStats[STAT_STR] * scaleStr));
                u.baseStats[STAT_MAG] = static_cast<int32_t>(std::lround(u.baseStats[STAT_MAG] * scaleStr));
                refreshGauges(s);
            }
        }
        policyObserve();
        if (battle.battlePhase == PHASE_AWAKENING) o.fell = true;
        if (battle.battlePhase == PHASE_SPOILS || battle.battlePhase == PHASE_WIPED ||
            battle.battlePhase == PHASE_ESCAPED)
            break;
        if (!sceneFlag(SLOT_BATTLE) && !sceneFlag(SLOT_ITEMS) && !sceneFlag(SLOT_CHARACTER))
            break;
    }
    o.timedOut = f >= kBattleFrameLimit;
    o.won = battle.battlePhase == PHASE_SPOILS && !o.fell;
    o.wonAwakened = battle.battlePhase == PHASE_SPOILS && o.fell;
    if (battle.battlePhase == PHASE_WIPED) o.fell = true;
    int64_t hp = 0, hpMax = 0;
    for (int p = 0; p < PARTY_SLOTS; ++p) {
        const UnitRecord& u = battle.battleUnits[p];
        if (u.active != 1) continue;
        o.turns += battle.slotStates[p].turns;
        hp += u.ailment[AILMENT_DEATH] ? 0 : u.hp;
        hpMax += maxHp(u);
        if (u.id == before.roster[p].id) o.spUsed += std::max(0, before.roster[p].sp - u.sp);
    }
    o.hpLeft = hpMax > 0 ? static_cast<double>(hp) / hpMax : 0;
    o.itemsUsed = itemsBefore - consumablesHeld();
    o.deaths = policyLog().deaths;
    o.exp = battle.spoilsExp;
    o.gold = battle.spoilsGold;
    o.skillPoints = battle.spoilsSkillPoints;
    for (int c = 0; c < 10; ++c) o.commands[c] = battleTally.commandsUsed[c] - tallyBefore.commandsUsed[c];

    // Leave nothing of this battle for the next one.
    for (int s = 0; s < SLOT_COUNT; ++s) scenes.active[s] = 0;
    battle.battlePhase = PHASE_SETUP;
    events.fixedBattle = 0;
    battleRequest = BattleRequest{};
    return o;
}

// ---- the table ----

const char* policyName(Policy p) { return p == Policy::AttackOnly ? "attack" : "player"; }

std::string levels(const PartyState& p) {
    std::string s;
    for (int i = 0; i < PARTY_SLOTS; ++i) {
        if (p.roster[i].active != 1) continue;
        if (!s.empty()) s += "/";
        s += std::to_string(p.roster[i].level);
    }
    return s;
}

// "ok", or what the row misses; `tooEasy` is set when only a boss's ease is missed.
std::string curve(const Fight& f, Policy p, double winShare, bool stalled, bool* tooEasy) {
    *tooEasy = false;
    if (stalled) return "stalled";
    const bool boss = !f.enemies.empty();
    if (!boss) return p == Policy::AttackOnly && winShare < 0.95 ? "hard" : "ok";
    if (f.watchFore && f.name == "demon") return "story";  // the awakening ends it
    if (p == Policy::Player) return winShare < (f.last ? 0.80 : 0.90) ? "hard" : "ok";
    if (winShare > (f.last ? 0.10 : 0.40)) {
        *tooEasy = true;
        return "easy";
    }
    return "ok";
}

}  // namespace

int main(int argc, char** argv) {
    const Options opt = parseOptions(argc, argv);
    if (!fs::exists("material")) fail("run it from the build directory (no material/ here)");
    // The replayed route saves the game: into a home of its own, never the player's.
    const fs::path home = fs::temp_directory_path() / ("vesk-balance-" + std::to_string(getpid()));
    fs::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);

    std::vector<const Fight*> fights;
    for (const Fight& f : allFights())
        if (opt.fights.empty() || std::find(opt.fights.begin(), opt.fights.end(), f.name) != opt.fights.end())
            fights.push_back(&f);
    for (const std::string& n : opt.fights)
        if (std::none_of(fights.begin(), fights.end(), [&](const Fight* f) { return f->name == n; }))
            fail("no fight named " + n);

    const auto checkpoints = readCheckpoints(opt.route + ".checkpoints.json");
    const auto mapNumbers = readMapNumbers();
    std::map<std::string, int> wanted;
    for (const Fight* f : fights) {
        auto at = checkpoints.find(f->checkpoint);
        if (at == checkpoints.end()) fail("the route has no checkpoint '" + f->checkpoint + "'");
        if (!mapNumbers.count(f->map)) fail("no map named " + f->map);
        wanted[f->checkpoint] = at->second;
    }

    headlessKit();
    setDataDir(".");
    auto parties = std::make_unique<Parties>();
    const uint64_t hash = routeHash(opt.route);
    if (!loadParties(opt.parties, hash, parties.get())) parties->clear();
    // A cache from another route, or without a checkpoint now needed, is replayed again.
    bool complete = true;
    for (const auto& [name, f] : wanted) complete = complete && parties->count(name);
    if (!complete) {
        *parties = replayRoute(opt.route, wanted);
        saveParties(opt.parties, hash, *parties);
        resetGameState();
        setDataDir(".");
    }
    setRandomSeed(1);
    runStartup();

    if (opt.search) {
        std::printf("%-14s %-12s %6s %6s %8s %8s\n", "fight", "levels", "HP x", "STR x", "attack%", "player%");
        for (const Fight* f : fights) {
            if (f->enemies.empty() || f->name == "demon") continue;
            const PartyState& start = parties->at(f->checkpoint);
            const double cap = f->last ? 0.10 : 0.40;
            auto rate = [&](Policy pol, double str) {
                int won = 0;
                for (int seed = 1; seed <= opt.seeds; ++seed)
                    won += playFight(*f, mapNumbers.at(f->map), start, pol, seed, opt.scaleHp, str).won;
                return static_cast<double>(won) / opt.seeds;
            };
            double str = 1.0, attack = rate(Policy::AttackOnly, str);
            while (attack > cap && str < 4.0) {
                str += 0.1;
                attack = rate(Policy::AttackOnly, str);
            }
            std::printf("%-14s %-12s %6.2f %6.2f %8.0f %8.0f\n", f->name.c_str(), levels(start).c_str(),
                        opt.scaleHp, str, 100 * attack, 100 * rate(Policy::Player, str));
            std::fflush(stdout);
        }
        std::error_code ec;
        fs::remove_all(home, ec);
        return 0;
    }
    if (opt.markdown) {
        std::printf("| fight | levels | policy | win %% | fell %% | turns | HP left %% | items | SP used | deaths | EXP | gold | SP pts | commands | curve |\n");
        std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    } else {
        std::printf("%-14s %-12s %-7s %6s %6s %6s %7s %6s %7s %6s %6s %6s %6s  %s\n", "fight", "levels",
                    "policy", "win%", "fell%", "turns", "HPleft%", "items", "SPused", "deaths",
                    "EXP", "gold", "SPpts", "commands (蓄防退捨攻回特道復)   curve");
    }
    int failures = 0;
    for (const Fight* f : fights) {
        const PartyState& start = parties->at(f->checkpoint);
        for (Policy pol : opt.policies) {
            double won = 0, fell = 0, wonAwakened = 0, turns = 0, hp = 0, items = 0, sp = 0,
                   deaths = 0, exp = 0, gold = 0, spts = 0;
            int64_t commands[10] = {};
            bool stalled = false;
            for (int seed = 1; seed <= opt.seeds; ++seed) {
                const Outcome o = playFight(*f, mapNumbers.at(f->map), start, pol, seed, opt.scaleHp, opt.scaleStr);
                won += o.won;
                stalled = stalled || o.timedOut;
                fell += o.fell;
                wonAwakened += o.wonAwakened;
                turns += o.turns;
                hp += o.hpLeft;
                items += o.itemsUsed;
                sp += o.spUsed;
                deaths += o.deaths;
                exp += o.exp;
                gold += o.gold;
                spts += o.skillPoints;
                for (int c = 0; c < 10; ++c) commands[c] += o.commands[c];
            }
            const double n = opt.seeds;
            std::string used;
            for (int c = 1; c <= 9; ++c) used += (c > 1 ? " " : "") + std::to_string(commands[c]);
            const std::string fellText =
                f->watchFore ? std::to_string(static_cast<int>(std::lround(100 * fell / n))) + "(" +
                                   std::to_string(static_cast<int>(std::lround(100 * wonAwakened / n))) + ")"
                             : std::to_string(static_cast<int>(std::lround(100 * fell / n)));
            bool tooEasy = false;
            const std::string verdict = curve(*f, pol, won / n, stalled, &tooEasy);
            if (verdict != "ok" && verdict != "story" && (!tooEasy || opt.strict)) failures += 1;
            if (opt.markdown) {
                std::printf("| %s | %s | %s | %.0f | %s | %.1f | %.0f | %.1f | %.1f | %.2f | %.0f | %.0f | %.0f | %s | %s |\n",
                            f->name.c_str(), levels(start).c_str(), policyName(pol), 100 * won / n,
                            fellText.c_str(), turns / n, 100 * hp / n, items / n, sp / n, deaths / n,
                            exp / n, gold / n, spts / n, used.c_str(), verdict.c_str());
            } else {
                std::printf("%-14s %-12s %-7s %6.0f %6s %6.1f %7.0f %6.1f %7.1f %6.2f %6.0f %6.0f %6.0f  %-26s %s\n",
                            f->name.c_str(), levels(start).c_str(), policyName(pol), 100 * won / n,
                            fellText.c_str(), turns / n, 100 * hp / n, items / n, sp / n, deaths / n,
                            exp / n, gold / n, spts / n, used.c_str(), verdict.c_str());
            }
            std::fflush(stdout);
        }
    }
    std::error_code ec;
    fs::remove_all(home, ec);
    if (opt.check && failures > 0) {
        std::fprintf(stderr, "vesk-balance: %d row(s) miss the curve\n", failures);
        return 1;
    }
    return 0;
}
