#include "app/state_dump.h"

#include <nlohmann/json.hpp>

#include "app/input.h"
#include "app/scene.h"
#include "app/startup.h"
#include "app/title.h"
#include "app/volume.h"
#include "assets/sound.h"
#include "data/inventory.h"
#include "field/field.h"
#include "field/map_data.h"
#include "menus/camp.h"
#include "platform/common_text.h"
#include "platform/kit.h"
#include "story/destinations.h"
#include "story/interpreter.h"
#include "story/message_window.h"
#include "story/story_link.h"

namespace {

using Json = nlohmann::ordered_json;

Json dumpScenes() {
    Json j;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) j[slotName(slot)] = scenes.active[slot];
    j["nextScene"] = scenes.nextScene;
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
    return Json{{"loadStage", startup.loadStage},
                {"loadingTipIndex", startup.loadingTipIndex},
                {"windowTitle", kit::windowTitle()}};
}

Json dumpTitle() {
    return Json{{"step", title.step}, {"cursor", title.cursor}};
}

Json dumpVolume() {
    return Json{{"step", volumeScreen.step},        {"cursor", volumeScreen.cursor},
                {"editor", volumeScreen.editor},    {"returnToCamp", volumeScreen.returnToCamp},
                {"midiVolume", volumes.midiVolume}, {"mp3Volume", volumes.mp3Volume},
                {"seVolume", volumes.seVolume}};
}

Json dumpRoster() {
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
        if (e.itemId == -1) break;
        entries.push_back(Json{{"position", e.selfIndex},
                               {"itemId", e.itemId},
                               {"owner", e.owner},
                               {"slot", e.slot},
                               {"count", e.count}});
    }
    return entries;
}

Json dumpEvent() {
    return Json{{"touchedEvent", events.touchedEvent},
                {"scriptPc", events.scriptPc},
                {"steppedEvent", events.steppedEvent},
                {"touchPending", events.touchPending},
                {"pendingStoryTable", storyLink.pendingStoryTable},
                {"pendingStoryRecord", storyLink.pendingStoryRecord},
                {"runnerStep", events.runnerStep},
                {"runnerBackgroundY", events.runnerBackgroundY}};
}

Json dumpMessage() {
    const MessageWindow& m = messageWindow;
    Json lines = Json::array();
    for (int i = 0; i < PAGE_LINES; ++i) lines.push_back(textenc::cp932ToUtf8(m.shown[i]));
    Json portraits = Json::array();
    for (const PortraitSlot& p : m.portraits)
        portraits.push_back(Json{{"used", p.used}, {"active", p.active}, {"x", p.x}, {"y", p.y}});
    return Json{{"messageState", m.messageState},
                {"messageText", m.messageText},
                {"listIndex", m.listIndex},
                {"messagePage", m.messagePage},
                {"shown", lines},
                {"portraits", portraits}};
}

Json dumpField() {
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
                {"steppedEvent", events.steppedEvent}};
}

// The live events of the current map that are present.
Json dumpLiveEvents() {
    Json rows = Json::array();
    for (int slot = 1; slot < LIVE_SLOTS; ++slot) {
        const EventRecord& e = maps.liveEvents[slot];
        if (!e.active) continue;
        rows.push_back(Json{{"slot", slot},
                            {"label", textenc::cp932ToUtf8(e.label)},
                            {"cell", {e.x / 16, e.y / 16}},
                            {"moveType", e.moveType},
                            {"facing", e.facing}});
    }
    return rows;
}

Json dumpStory() {
    Json shown = Json::array();
    const DestinationList& list =
        sceneFlag(SLOT_DESTINATION) ? story.destinationList : story.storyList;
    for (int i = 0; i < list.count && i < DESTINATION_COUNT; ++i)
        shown.push_back(textenc::cp932ToUtf8(list.rows[i].name));
    Json open = Json::array();
    for (int row = 0; row < DESTINATION_COUNT; ++row)
        if (storyLink.destinationOpen[row] == 1) open.push_back(row);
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
                {"currentShop", story.currentShop}};
}

Json dumpCamp() {
    return Json{{"campState", camp.campState},
                {"campCursor", camp.campCursor},
                {"campReturnScene", camp.campReturnScene},
                {"charTab", camp.charTab}};
}

}  // namespace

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
    return j.dump(2) + "\n";
}
