// SPDX-License-Identifier: GPL-3.0-or-later
// The game's sound effects: one designed recipe per filled slot. The table below maps
// each slot to a short name, its recipe and its loudness class; the recipes live by
// family in audio_fx_*.cpp (interface, combat, magic, places, events) and are built from
// the building blocks in audio_effect_kit.cpp.
#include "tools/assetgen/audio_effect_kit.h"

namespace audio {

namespace {

using namespace fx;

// ---- The slot table -----------------------------------------------------------------------

struct Recipe {
    // The number synthEffect and effectName are asked for, matched by recipeFor. Slots in the
    // table run in ascending order with gaps, such as 49 to 70 and 86 to 90. Any slot missing from
    // the table has no sound and no name.
    int slot;
    // The label that effectName hands back. It is never used to find a recipe.
    const char* name;
    // A function with no arguments that builds the raw sound. Recipes that take parameters are
    // wrapped in lambdas that capture nothing, since only those convert to this plain function
    // pointer.
    Buffer (*make)();
    // After make returns, this is passed to finishEffect along with the sample rate.
    float peak;  // loudness class: interface sounds sit below impacts
};

// These are the three peak levels the table picks from. Interface sounds use 0.55, most effects
// use 0.7, and impacts and big spells use 0.85.
constexpr float kUi = 0.55f, kMid = 0.7f, kLoud = 0.85f;

// Several slots share one recipe with the same arguments. Slots 48 and 78 both build quake(1.0f).
// Others differ only by argument: quake(0.3f) in slot 77 and quake(1.6f) in slot 189, or
// fire(0.0f) and fire(1.0f) in slots 71 and 72. Each entry's peak is chosen on its own, so a
// shared recipe can sit in different loudness classes.
const Recipe kRecipes[] = {
    {0, "confirm", uiConfirm, kUi},
    {1, "talk / page turn", uiPage, kUi},
    {2, "slash", [] { return slash(1.0f, 0.25f); }, kLoud},
    {3, "blunt hit", [] { return blunt(1.0f); }, kLoud},
    {4, "pierce / arrow", pierce, kLoud},
    {5, "magic bolt", magicBolt, kLoud},
    {6, "heavy hit", heavyHit, kLoud},
    {7, "cancel / close", uiCancel, kUi},
    {8, "menu slide", uiMenuSlide, kUi},
    {9, "cursor tick", uiSoftTick, kUi},
    {10, "guard clank", guardClank, kMid},
    {11, "miss swish", miss, kMid},
    {12, "critical hit", crit, kLoud},
    {13, "hit", [] { return hit(1.0f); }, kLoud},
    {14, "party member hurt", partyHurt, kLoud},
    {15, "healing", heal, kMid},
    {16, "power restored", restoreSp, kMid},
    {17, "bright chime", titleChime, kMid},
    {18, "cursor blip", uiBlip, kUi},
    {19, "level up", levelUp, kMid},
    {20, "status up", [] { return buff(true); }, kMid},
    {21, "status down", [] { return buff(false); }, kMid},
    {22, "poison", [] { return poisonBubbles(false); }, kMid},
    {23, "sleep", sleepLull, kMid},
    {24, "paralysis", paralysis, kMid},
    {25, "confusion", confusion, kMid},
    {26, "ally falls", allyDown, kMid},
    {27, "enemy killed", enemyKilled, kLoud},
    {28, "technique notice", techniqueNotice, kMid},
    {29, "weapon growth", weaponGrowth, kMid},
    {30, "counter attack", counter, kLoud},
    {31, "count-up tick", uiCountTick, kUi},
    {32, "open camp", uiCamp, kUi},
    {33, "saved", savedChime, kMid},
    {34, "load accepted", loadChime, kMid},
    {35, "door opens", doorOpen, kMid},
    {36, "door locked", doorLocked, kMid},
    {37, "chest opens", chestOpen, kMid},
    {38, "key turns", keyUnlock, kMid},
    {39, "stairs", stairs, kMid},
    {40, "footstep", [] { return footstep(1.0f, 40); }, kMid},
    {41, "warp", warp, kMid},
    {42, "trap springs", trapSpring, kMid},
    {43, "fall into a pit", fall, kLoud},
    {44, "item found", itemGet, kMid},
    {45, "town bell", townBell, kMid},
    {46, "lever", lever, kMid},
    {47, "prize jingle", prizeJingle, kMid},
    {48, "quake", [] { return quake(1.0f); }, kLoud},
    {71, "fire", [] { return fire(0.0f); }, kLoud},
    {72, "blaze", [] { return fire(1.0f); }, kLoud},
    {73, "water splash", [] { return splash(0.0f); }, kLoud},
    {74, "tidal wave", [] { return splash(1.0f); }, kLoud},
    {75, "wind gust", [] { return gust(0.0f); }, kLoud},
    {76, "whirlwind", [] { return gust(1.0f); }, kLoud},
    {77, "earth rumble", [] { return quake(0.3f); }, kLoud},
    {78, "rock crash", [] { return quake(1.0f); }, kLoud},
    {79, "thunder crack", [] { return thunder(0.0f); }, kLoud},
    {80, "thunderstorm", [] { return thunder(1.0f); }, kLoud},
    {81, "light shimmer", [] { return shimmer(0.3f, 81); }, kMid},
    {82, "holy light", holy, kMid},
    {83, "dark pulse", [] { return darkPulse(0.5f); }, kLoud},
    {85, "point removed", uiPointRemove, kUi},
    {91, "item target", uiItemTarget, kUi},
    {93, "point added", uiPointAdd, kUi},
    {97, "storing power", storePower, kMid},
    {98, "void", voidSwell, kLoud},
    {99, "freeze", [] { return freeze(0.0f); }, kMid},
    {100, "blizzard", [] { return freeze(1.0f); }, kLoud},
    {101, "poison cloud", [] { return poisonBubbles(true); }, kMid},
    {102, "refusal buzz", uiRefuse, kUi},
    {103, "explosion", [] { return explosion(1.0f); }, kLoud},
    {104, "sword clash", swordClash, kLoud},
    {105, "bow shot", bowShot, kLoud},
    {106, "magic gun shot", gunShot, kLoud},
    {107, "save point", savePoint, kMid},
    {108, "monster roar", roar, kLoud},
    {109, "proficiency yes", [] { return yesChime(79.0f); }, kMid},
    {110, "small growl", growl, kMid},
    {111, "insect chitter", chitter, kMid},
    {112, "wing flaps", wingFlaps, kMid},
    {113, "wolf howl", howl, kMid},
    {114, "ghost wail", ghostWail, kMid},
    {115, "golem stomp", golemStomp, kLoud},
    {116, "machine", machine, kMid},
    {117, "bite", bite, kLoud},
    {118, "claw", claw, kLoud},
    {119, "tail whip", tailWhip, kLoud},
    {120, "drain", drain, kMid},
    {121, "barrier", barrier, kMid},
    {122, "revive", revive, kMid},
    {123, "cure ailment", cureAilment, kMid},
    {124, "focus", charge, kMid},
    {125, "command menu", uiCommandMenu, kUi},
    {126, "boss presence", presence, kLoud},
    {127, "flurry", flurry, kLoud},
    {128, "punch", punch, kLoud},
    {129, "spear thrust", spear, kLoud},
    {130, "axe chop", axeChop, kLoud},
    {131, "equip armour", equipArmour, kMid},
    {132, "equip accessory", equipAccessory, kUi},
    {165, "mist swirl", mistSwirl, kMid},
    {166, "dark matter absorbed", absorb, kMid},
    {167, "development yes", [] { return yesChime(74.0f); }, kMid},
    {168, "weapon developed", weaponDeveloped, kMid},
    {169, "anvil", anvil, kMid},
    {170, "heartbeat", heartbeat, kLoud},
    {171, "cave drip", [] { return drip(0.8f); }, kMid},
    {172, "into the water", intoWater, kMid},
    {173, "glass breaks", glassBreak, kMid},
    {174, "magic circle", magicCircle, kMid},
    {175, "laser", laser, kMid},
    {176, "missile", missile, kLoud},
    {177, "alarm", alarm, kMid},
    {178, "vanish", teleportOut, kMid},
    {179, "fuse", fuse, kMid},
    {180, "encounter whoosh", [] { return encounterWipe(false); }, kMid},
    {181, "boss encounter", [] { return encounterWipe(true); }, kLoud},
    {182, "coins", coins, kMid},
    {183, "shop door bell", shopBell, kUi},
    {184, "awakening", awakening, kLoud},
    {185, "dis-heat", disHeat, kLoud},
    {186, "slime squish", slimeSquish, kMid},
    {187, "summon", summon, kMid},
    {188, "meteor", meteor, kLoud},
    {189, "earthquake", [] { return quake(1.6f); }, kLoud},
    {190, "drink", potion, kMid},
    {191, "puff of smoke", smoke, kMid},
    {192, "jump", jump, kUi},
    {193, "escaped", escape, kMid},
    {194, "escape failed", escapeFailed, kMid},
    {195, "knock", knock, kMid},
    {196, "pickaxe", pickaxe, kMid},
    {197, "creaking boards", bridgeCreak, kMid},
    {198, "rest at the inn", innRest, kMid},
    {199, "the mist lifts", mistLifts, kMid},
};

// Scans the whole table in order on every call, so the cost grows with the table's length. If a
// slot number appeared twice, the first entry would win.
const Recipe* recipeFor(int slot) {
    for (const Recipe& r : kRecipes)
        if (r.slot == slot) return &r;
    // Reached for any slot with no entry, including negative numbers and the gaps between filled
    // slots.
    return nullptr;
}

}  // namespace

// Builds one finished effect. It finds the recipe, runs it fresh, then passes the result to
// finishEffect at the recipe's peak level. Nothing is cached, so each call builds the sound again.
Buffer synthEffect(int slot) {
    const Recipe* r = recipeFor(slot);
    // An unfilled slot gives an empty Buffer, and finishEffect is never called on it.
    if (r == nullptr) return {};
    Buffer b = r->make();
    // This runs only after the recipe has returned. Every layer, echo and reverb tail the recipe
    // mixed is therefore already in the buffer that finishEffect sees.
    finishEffect(b, R, r->peak);
    return b;
}

// Works alongside synthEffect: both find the entry through recipeFor, so a slot has a name exactly
// when it has a sound.
const char* effectName(int slot) {
    const Recipe* r = recipeFor(slot);
    // Returns null for an unfilled slot. Otherwise it returns a pointer into the table's string
    // literal, which stays valid for the whole program.
    return r != nullptr ? r->name : nullptr;
}

}  // namespace audio
