/*
 * Builds one JSON document of the game's state at a given frame for the harness. Each dump
 * function reads one module's global state and returns an object or array whose keys use that
 * state's own field names. stateDumpJson calls them in a fixed order and puts each result under
 * its own key. Because ordered_json keeps insertion order, the output keys always come out in the
 * order written here. Strings the game stores in cp932 go through textenc::cp932ToUtf8 before they
 * enter the document.
 */
#include "app/state_dump.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app/title.h"
#include "assets/sound.h"
#include "base/input.h"
#include "base/scene.h"
#include "battle/battle_state.h"
#include "battle/result.h"
#include "battle/traits.h"
#include "battle/traits_battle.h"
#include "data/inventory.h"
#include "field/field.h"
#include "field/floors.h"
#include "field/map_data.h"
#include "field/traps.h"
#include "menus/camp.h"
#include "menus/character.h"
#include "menus/creation.h"
#include "menus/items.h"
#include "menus/shop.h"
#include "menus/volume.h"
#include "platform/common_text.h"
#include "platform/kit.h"
#include "save/records.h"
#include "save/save_file.h"
#include "save/save_screens.h"
#include "story/commands.h"
#include "story/destinations.h"
#include "story/ending.h"
#include "story/interpreter.h"
#include "story/message_window.h"
#include "story/story_link.h"

namespace {

using Json = nlohmann::ordered_json;

// Holds one entry per scene slot, keyed by the slot's name, with its active value. "visited" holds
// each slot's framesActive count under the same names.
Json dumpScenes() {
    Json j;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) j[slotName(slot)] = scenes.active[slot];
    j["nextScene"] = scenes.nextScene;
    Json visited = Json::object();
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        visited[slotName(slot)] = scenes.framesActive[slot];
    j["visited"] = visited;
    return j;
}

Json dumpFade() {
    return Json{{"fadeOutActive", fade.fadeOutActive},
                {"fadeInActive", fade.fadeInActive},
                {"sceneSwitchReady", fade.sceneSwitchReady},
                {"screenBrightness", fade.screenBrightness}};
}

Json dumpPlayClock() {
    return Json{{"playFrames", playClock.playFrames},
                {"playSeconds", playClock.playSeconds},
                {"playMinutes", playClock.playMinutes},
                {"playHours", playClock.playHours}};
}

Json dumpInput() {
    // Only the six buttons named below are read from pressedThisFrame, each under its own key.
    const int32_t* p = input.pressedThisFrame;
    return Json{{"padMode", input.padMode},
                {"keyboardMode", input.keyboardMode},
                {"dirRepeat", input.dirRepeat},
                {"dirHeld", input.dirHeld},
                {"padState", input.padState},
                {"pressConfirm", p[BUTTON_CONFIRM]},
                {"pressCancel", p[BUTTON_CANCEL]},
                {"pressButton2", p[BUTTON_2]},
                {"pressButton3", p[BUTTON_3]},
                {"pressButton4", p[BUTTON_4]},
                {"pressButton5", p[BUTTON_5]},
                {"heldSpace", input.heldSpace},
                {"heldZ", input.heldZ},
                {"keyDirTimer", input.keyDirTimer},
                {"keyButtonCooldown", input.keyButtonCooldown},
                {"padDirCounter", input.padDirCounter}};
}

Json dumpStartup() {
    // windowTitle is read back from the kit, so it shows whatever was last set: "Now Loading..."
    // until stage 99 sets the built title.
    return Json{{"loadStage", startup.loadStage},
                {"loadingTipIndex", startup.loadingTipIndex},
                {"windowTitle", kit::windowTitle()}};
}

Json dumpTitle() {
    return Json{{"step", title.step}, {"cursor", title.cursor}, {"savingOff", title.savingOff}};
}

Json dumpVolume() {
    // Puts the volume screen's step and cursor next to the three volumes it edits.
    return Json{{"step", volumeScreen.step},        {"cursor", volumeScreen.cursor},
                {"editor", volumeScreen.editor},    {"returnToCamp", volumeScreen.returnToCamp},
                {"midiVolume", volumes.midiVolume}, {"mp3Volume", volumes.mp3Volume},
                {"seVolume", volumes.seVolume}};
}

Json dumpRoster() {
    // Rows with id 0 are skipped. Each kept row carries its index as "row", so gaps in the roster
    // stay visible.
    Json rows = Json::array();
    for (int i = 0; i < ROSTER_SIZE; ++i) {
        const UnitRecord& r = party.roster[i];
        if (r.id == 0) continue;
        rows.push_back(Json{{"row", i},
                            {"id", r.id},
                            {"name", textenc::cp932ToUtf8(r.name)},
                            {"level", r.level},
                            {"hp", r.hp},
                            {"sp", r.sp},
                            {"active", r.active},
                            {"weaponId", r.weaponId},
                            {"proficiency", r.proficiency},
                            {"equip", r.equip}});
    }
    return rows;
}

Json dumpInventory() {
    Json entries = Json::array();
    for (const InventoryEntry& e : party.inventory) {
        // Entries are read in order until the first one whose itemId is -1. Nothing after that
        // entry is dumped, whatever it holds.
        if (e.itemId == -1) break;
        // "position" is the entry's own stored selfIndex, not its place in this loop.
        entries.push_back(Json{{"position", e.selfIndex},
                               {"itemId", e.itemId},
                               {"owner", e.owner},
                               {"slot", e.slot},
                               {"count", e.count}});
    }
    return entries;
}

Json dumpEvent() {
    Json run = Json::object();
    // Holds one count per entry of kCommands, keyed by its mnemonic; commandsRun is asked by the
    // command's code.
    for (const CommandInfo& c : kCommands) run[c.mnemonic] = commandsRun(c.code);
    return Json{{"touchedEvent", events.touchedEvent},
                {"scriptPc", events.scriptPc},
                {"steppedEvent", events.steppedEvent},
                {"touchPending", events.touchPending},
                {"pendingStoryTable", storyLink.pendingStoryTable},
                {"pendingStoryRecord", storyLink.pendingStoryRecord},
                {"runnerStep", events.runnerStep},
                {"runnerBackgroundY", events.runnerBackgroundY},
                {"commandsRun", run}};
}

Json dumpMessage() {
    const MessageWindow& m = messageWindow;
    Json lines = Json::array();
    // Only the PAGE_LINES lines now shown are dumped, converted from cp932.
    for (int i = 0; i < PAGE_LINES; ++i) lines.push_back(textenc::cp932ToUtf8(m.shown[i]));
    Json portraits = Json::array();
    // Every portrait slot is listed, used or not, so this array's length never changes.
    for (const PortraitSlot& p : m.portraits)
        portraits.push_back(Json{{"used", p.used}, {"active", p.active}, {"x", p.x}, {"y", p.y}});
    return Json{{"messageState", m.messageState}, {"messageText", m.messageText},
                {"listIndex", m.listIndex},       {"messagePage", m.messagePage},
                {"choiceCursor", m.choiceCursor}, {"shown", lines},
                {"portraits", portraits}};
}

// The current map's cells, one string a row: '.' a walkable tile, '#' not (route
// builders find their paths on it).
Json walkRows() {
    const MapHeader& h = currentHeader();
    Json rows = Json::array();
    // Both loops are capped by the map maximums as well as the header's size. A header larger than
    // the maximums still gives at most MAP_MAX_HEIGHT rows of MAP_MAX_WIDTH cells.
    for (int y = 0; y < h.f[HDR_HEIGHT] && y < MAP_MAX_HEIGHT; ++y) {
        std::string row;
        for (int x = 0; x < h.f[HDR_WIDTH] && x < MAP_MAX_WIDTH; ++x)
            row += tileAt(x, y) != -1 && tileWalkable(tileAt(x, y)) != TILE_BLOCKED ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

Json dumpField() {
    // The leader's position is an [x, y] cell pair. touchedEvent and steppedEvent also appear
    // under "event".
    return Json{{"currentMap", maps.currentMap},
                {"leaderCell", {leaderCellX(), leaderCellY()}},
                {"facing", field.facing},
                {"fieldState", field.fieldState},
                {"moving", field.moving},
                {"stepCount", field.stepCount},
                {"totalSteps", field.totalSteps},
                {"encountersOn", field.encountersOn},
                {"dashOwned", field.dashOwned},
                {"campFromField", field.campFromField},
                {"touchedEvent", events.touchedEvent},
                {"steppedEvent", events.steppedEvent},
                {"walkRows", walkRows()}};
}

// The live events of the current map that are present.
Json dumpLiveEvents() {
    Json rows = Json::array();
    // The loop starts at 1, so slot 0 is never dumped. Inactive slots are skipped, but every kept
    // row keeps its slot number.
    for (int slot = 1; slot < LIVE_SLOTS; ++slot) {
        const EventRecord& e = maps.liveEvents[slot];
        if (!e.active) continue;
        rows.push_back(Json{{"slot", slot},
                            {"label", textenc::cp932ToUtf8(e.label)},
                            {"cell", {e.x / 16, e.y / 16}},
                            {"moveType", e.moveType},
                            {"facing", e.facing},
                            {"passable", e.passable}});
    }
    return rows;
}

Json dumpStory() {
    Json shown = Json::array();
    // The destination list is shown while the destination slot's flag is set; otherwise the story
    // list is shown.
    const DestinationList& list =
        sceneFlag(SLOT_DESTINATION) ? story.destinationList : story.storyList;
    // The list's count is capped at DESTINATION_COUNT, so a larger count cannot read past the
    // rows.
    for (int i = 0; i < list.count && i < DESTINATION_COUNT; ++i)
        shown.push_back(textenc::cp932ToUtf8(list.rows[i].name));
    Json open = Json::array();
    for (int row = 0; row < DESTINATION_COUNT; ++row)
        if (storyLink.destinationOpen[row] == 1) open.push_back(row);
    // Every showing of a list since start-up: its open rows, those that can be chosen and
    // those the cursor stood on.
    Json visits = Json::array();
    for (int32_t i = 0; i < listVisitCount(); ++i) {
        const ListVisit& v = listVisit(i);
        Json choosable = Json::array(), reached = Json::array();
        // Each mask is read one bit per row, for rows 0 to 63. For example, a mask of 5 (bits 0
        // and 2 set) gives [0, 2].
        for (int r = 0; r < 64; ++r) {
            if (v.choosable >> r & 1) choosable.push_back(r);
            if (v.reached >> r & 1) reached.push_back(r);
        }
        visits.push_back(Json{{"list", v.list},
                              {"count", v.count},
                              {"choosable", choosable},
                              {"reached", reached}});
    }
    return Json{{"storySelectState", story.storySelectState},
                {"storySelectMode", storyLink.storySelectMode},
                {"cursor", story.cursor},
                {"destinationCursor", story.destinationCursor},
                {"rows", shown},
                {"routeMain", storyLink.routeMain},
                {"routeScenario", storyLink.routeScenario},
                {"routeWorld", storyLink.routeWorld},
                {"announceBonus", storyLink.announceBonus},
                {"destinationOpen", open},
                {"currentShop", story.currentShop},
                {"listVisits", visits}};
}

Json dumpCamp() {
    return Json{{"campState", camp.campState},
                {"campCursor", camp.campCursor},
                {"campReturnScene", camp.campReturnScene},
                {"charTab", camp.charTab}};
}

Json dumpItems() {
    const ItemMenuState& m = itemMenu;
    return Json{{"itemMenuState", m.itemMenuState},
                {"itemTab", m.itemTab},
                {"itemPage", m.itemPage},
                {"itemColumn", m.itemColumn},
                {"itemRow", m.itemRow},
                {"targetRow", m.targetRow},
                {"targetColumn", m.targetColumn},
                {"useMessageTimer", m.useMessageTimer},
                {"itemForSale", m.itemForSale},
                {"itemFromBattle", m.itemFromBattle},
                {"saleEntry", m.saleEntry},
                {"useLine", textenc::cp932ToUtf8(m.useLine)},
                {"refusalLine", textenc::cp932ToUtf8(m.refusalLine)}};
}

Json dumpFloors() {
    // Only the first entry of deepestFloor is dumped.
    return Json{{"currentFloor", floors.currentFloor}, {"deepestFloor0", floors.deepestFloor[0]},
                {"bannerStep", floors.bannerStep},     {"bannerTimer", floors.bannerTimer},
                {"clearStep", floors.clearStep},       {"clearCounter", floors.clearCounter},
                {"bannerX", floors.bannerX},           {"keptGridMap", floors.keptGridMap}};
}

Json dumpFloorEffect() {
    return Json{{"effectNumber", floorEffect.effectNumber},
                {"effectPhase", floorEffect.effectPhase},
                {"effectTimer", floorEffect.effectTimer},
                {"fieldPaused", floorEffect.fieldPaused}};
}

Json dumpShop() {
    return Json{{"shopState", shop.shopState},
                {"shopLine", shop.shopLine},
                {"shopMenuCursor", shop.shopMenuCursor},
                {"buyCursor", shop.buyCursor},
                {"refusalLine", textenc::cp932ToUtf8(shop.refusalLine)}};
}

Json dumpSave() {
    const ProgressBlock& p = saveFiles.progress;
    Json summaries = Json::array();
    // Every summary record is listed, empty or not, with "empty" taken from summaryEmpty. Only the
    // first 4 levels and the first 5 clock values are copied.
    for (int i = 0; i < SUMMARY_RECORDS; ++i) {
        const SlotSummary& s = saveFiles.summaries[i];
        summaries.push_back(Json{{"slot", i},
                                 {"empty", summaryEmpty(s)},
                                 {"title", textenc::cp932ToUtf8(s.title)},
                                 {"levels", Json(std::vector<int32_t>(s.levels, s.levels + 4))},
                                 {"clock", Json(std::vector<int32_t>(s.clock, s.clock + 5))}});
    }
    return Json{{"saveState", saveScreen.saveState},
                {"saveCursor", saveScreen.slotCursor},
                {"saveMessage", textenc::cp932ToUtf8(saveScreen.message)},
                {"saveMessageTimer", saveScreen.messageTimer},
                {"loadState", loadScreen.loadState},
                {"loadCursor", loadScreen.slotCursor},
                {"loadMessage", textenc::cp932ToUtf8(loadScreen.message)},
                {"loadMessageTimer", loadScreen.messageTimer},
                {"summaries", summaries},
                {"progress",
                 Json{{"scriptVars", Json(std::vector<int32_t>(p.scriptVars, p.scriptVars + 21))},
                      {"clockFifth", p.clockFifth},
                      {"fixupDone", p.fixupDone},
                      {"campCursorReset", p.campCursorReset},
                      {"tag", std::string(p.tag, strnlen(p.tag, sizeof(p.tag)))}}},
                {"deepestFloor", records.scores[0]}};
}

Json dumpCharacter() {
    const CharacterState& c = character;
    return Json{{"charState", c.charState},
                {"selectedMember", c.selectedMember},
                {"memberScroll", c.memberScroll},
                {"levelUpTimer", c.levelUpTimer},
                {"equipRow", c.equipRow},
                {"equipPage", c.equipPage},
                {"equipIndex", c.equipIndex},
                {"equipNotice", textenc::cp932ToUtf8(c.equipNotice)},
                {"devSubstate", c.devSubstate},
                {"devCursor", c.devCursor},
                {"devOnProficiency", c.devOnProficiency},
                {"devMessage", textenc::cp932ToUtf8(c.devMessage)},
                {"techSubstate", c.techSubstate},
                {"techIndex", c.techIndex},
                {"techMessage", textenc::cp932ToUtf8(c.techMessage)},
                {"traitSubstate", c.traitSubstate},
                {"traitPage", c.traitPage},
                {"traitRow", c.traitRow}};
}

Json dumpEnding() {
    return Json{{"endingState", ending.endingState},
                {"endingCounter", ending.endingCounter},
                {"pictureIndex", ending.pictureIndex},
                {"walkMember", ending.walkMember},
                {"walkX", ending.walkX},
                {"scrollY", ending.scrollYInt},
                {"logoY", ending.logoYInt},
                {"creditsHeight", ending.creditsHeight}};
}

Json dumpCreation() {
    const CreationState& c = creation;
    return Json{{"createPage", c.createPage},
                {"createSubstate", c.createSubstate},
                {"faceCursor", c.faceCursor},
                {"raceCursor", c.raceCursor},
                {"statCursor", c.statCursor},
                {"statusPool", c.statusPool},
                {"growthPool", c.growthPool},
                {"attributePool", c.attributePool},
                {"skillPool", c.skillPool},
                {"race", c.createTemplate.race},
                {"portraitY", c.createTemplate.portraitY}};
}

Json dumpBattle() {
    Json slots = Json::array();
    // Every battle slot is listed, used or not. "ko" is entry 6 of the slot's ailment array.
    for (int s = 0; s < BATTLE_SLOTS; ++s) {
        const UnitRecord& u = battle.battleUnits[s];
        slots.push_back(Json{{"slot", s},
                             {"id", u.id},
                             {"active", u.active},
                             {"hp", u.hp},
                             {"ko", u.ailment[6]},
                             {"stunned", battle.slotStates[s].stunned},
                             {"time", battle.slotStates[s].time}});
    }
    Json commands = Json::object();
    // Counts cover the commands from COMMAND_ACCUMULATE up to COMMAND_ROWS, keyed by each
    // command's name in UTF-8.
    for (int c = COMMAND_ACCUMULATE; c < COMMAND_ROWS; ++c)
        commands[textenc::cp932ToUtf8(commandName(c))] = battleTally.commandsUsed[c];
    Json effects = Json::object();
    for (int k = 0; k < TRAIT_KIND_COUNT; ++k)
        effects[std::to_string(TRAIT_KIND_FIRST + k)] = battleTally.traitEffects[k];
    return Json{{"battlePhase", battle.battlePhase},
                {"commandsUsed", commands},
                {"traitEffects", effects},
                {"phaseTimer", battle.phaseTimer},
                {"actorSlot", battle.actorSlot},
                {"targetSlot", battle.targetSlot},
                {"turnSlot", battle.turnSlot},
                {"spoilsExp", battle.spoilsExp},
                {"spoilsGold", battle.spoilsGold},
                {"spoilsSkillPoints", battle.spoilsSkillPoints},
                {"battleMusic", battle.battleMusic},
                {"slots", slots},
                {"menuState", battle.menuState},
                {"command", battle.command},
                {"commandCursor", Json::array({battle.commandCursorCol, battle.commandCursorRow})},
                {"darkMatter",
                 Json(std::vector<int32_t>(battle.darkMatter, battle.darkMatter + ELEMENT_COUNT))},
                {"traitStep", traitState.useStep},
                {"usedTrait", traitState.usedTrait},
                {"itemMenuOpen", battle.itemMenuOpen},
                {"number", Json{{"shown", battle.number.shown},
                                {"slot", battle.number.slot},
                                {"age", battle.number.age}}}};
}

}  // namespace

// The caller's frame number heads the document, and each module's state follows under its own key.
std::string stateDumpJson(int64_t frame) {
    Json j;
    j["frame"] = frame;
    j["scenes"] = dumpScenes();
    j["fade"] = dumpFade();
    j["playClock"] = dumpPlayClock();
    j["input"] = dumpInput();
    j["startup"] = dumpStartup();
    j["title"] = dumpTitle();
    j["volume"] = dumpVolume();
    j["roster"] = dumpRoster();
    j["inventory"] = dumpInventory();
    j["gold"] = party.gold;
    j["skillPoints"] = party.skillPoints;
    j["event"] = dumpEvent();
    j["message"] = dumpMessage();
    j["field"] = dumpField();
    j["liveEvents"] = dumpLiveEvents();
    j["story"] = dumpStory();
    j["camp"] = dumpCamp();
    j["items"] = dumpItems();
    j["shop"] = dumpShop();
    j["character"] = dumpCharacter();
    j["ending"] = dumpEnding();
    j["creation"] = dumpCreation();
    j["save"] = dumpSave();
    j["battle"] = dumpBattle();
    j["floors"] = dumpFloors();
    j["floorEffect"] = dumpFloorEffect();
    // The JSON is indented by two spaces and ends with a newline.
    return j.dump(2) + "\n";
}
