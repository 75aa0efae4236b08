// The script interpreter: one command per call (a leading sound costs no call).
// Waiting commands return without moving `scriptPc` and are entered again next call;
// a finished command is stepped over by the run loop unless it moved `scriptPc`
// itself or ended the event. The commands live in their families (flow, world, stage,
// sound); the table below sends each code to its handler.
#include "story/interpreter.h"

#include <cstdio>

#include "assets/sound.h"
#include "base/scene.h"
#include "field/field.h"
#include "field/map_data.h"
#include "story/commands.h"
#include "story/field_link.h"
#include "story/message_window.h"
#include "story/script_commands.h"
#include "story/story_events.h"

EventState events;

namespace {

struct CommandRow {
    int32_t code;
    CommandFn run;
};

constexpr CommandRow kDispatch[] = {
    {CMD_END, cmdEnd},
    {CMD_END_TO_ENDING, cmdEndToEnding},
    {CMD_JUMP, cmdJump},
    {CMD_WARP, cmdWarp},
    {CMD_WAIT, cmdWait},
    {CMD_UNLESS_STATE, cmdUnlessState},
    {CMD_UNLESS_ACTIVE, cmdUnlessActive},
    {CMD_UNLESS_ITEM, cmdUnlessItem},
    {CMD_CHOICE_JUMP, cmdChoiceJump},
    {CMD_ROULETTE, cmdRoulette},
    {CMD_STEP_QUEST, cmdStepQuest},
    {CMD_MESSAGE, cmdMessage},
    {CMD_ASK2, cmdMessage},
    {CMD_ASK3, cmdMessage},
    {CMD_GIVE_ITEM, cmdGiveItem},
    {CMD_CHEST, cmdChest},
    {CMD_LOCKED_CHEST, cmdLockedChest},
    {CMD_TAKE_ITEM, cmdTakeItem},
    {CMD_JOIN, cmdJoin},
    {CMD_LEAVE, cmdLeave},
    {CMD_FULL_HEAL, cmdFullHeal},
    {CMD_RAISE, cmdRaise},
    {CMD_ROTATE_TRIO, cmdRotateTrio},
    {CMD_SET, cmdSet},
    {CMD_REMOVE, cmdRemove},
    {CMD_OPEN_DESTINATION, cmdOpenDestination},
    {CMD_ANNOUNCE_BONUS, cmdAnnounceBonus},
    {CMD_FLOOR_CHEST_TAKEN, cmdFloorChestTaken},
    {CMD_STAMP_TIME, cmdStampTime},
    {CMD_BATTLE, cmdBattle},
    {CMD_MAP_BATTLE, cmdMapBattle},
    {CMD_BATTLE_OPTION, cmdBattleOption},
    {CMD_TRAP, cmdTrap},
    {CMD_FLOOR_CLEAR, cmdFloorClear},
    {CMD_SAVE_POINT, cmdSavePoint},
    {CMD_SOUND, cmdSound},
    {CMD_STOP_SOUND, cmdStopSound},
    {CMD_MIDI, cmdMidi},
    {CMD_MP3, cmdMp3},
    {CMD_STOP_MUSIC, cmdStopMusic},
    {CMD_BACKGROUND, cmdBackground},
    {CMD_DARKEN, cmdDarken},
    {CMD_BRIGHTEN, cmdBrighten},
    {CMD_FLASH, cmdFlash},
    {CMD_SHAKE, cmdShake},
};

// Every command the interpreter runs has a row in the command table (for its length
// and its mnemonic).
constexpr bool knownCode(int32_t code) {
    for (const CommandInfo& c : kCommands)
        if (c.code == code) return true;
    return false;
}
constexpr bool everyRowKnown() {
    for (const CommandRow& r : kDispatch)
        if (!knownCode(r.code)) return false;
    return true;
}
static_assert(everyRowKnown(), "a dispatched code is missing from the command table");

// How many times each command of the command table ran since start-up.
int64_t gCommandsRun[kCommandCount] = {};

void countRun(int32_t code) {
    if (const CommandInfo* info = commandInfo(code)) gCommandsRun[info - kCommands] += 1;
}

const CommandRow* rowFor(int32_t code) {
    for (const CommandRow& r : kDispatch)
        if (r.code == code) return &r;
    return nullptr;
}

// Executes the command at `scriptPc`; false for a word that is not a command here.
bool execute(int mode) {
    int32_t code = w(0);
    const CommandRow* row = rowFor(code);
    if (row == nullptr) return false;
    const Ran ran = row->run(mode);
    if (ran == Ran::NotHere) return false;
    countRun(code);
    // Only fixed-length commands finish with Done; the others move `scriptPc` or wait.
    if (ran == Ran::Done) events.scriptPc += commandInfo(code)->words;
    return true;
}

// The stepped event ends: the field takes input again.
void endSteppedEvent() {
    events.scriptPc = 0;
    events.steppedEvent = 0;
    events.touchedEvent = 0;
    field.fieldState = FIELD_WAIT;
    events.touchPending = 0;
}

void leadingSound() {
    if (w(0) == CMD_SOUND) {
        countRun(CMD_SOUND);
        playSe(w(1));
        events.scriptPc += 2;
    }
}

// One stepped-event command; false when the event ends with it.
bool steppedCommand(int32_t code, int32_t savedTouched) {
    // Every word the stepped interpreter knows but a map battle with none left runs.
    constexpr int32_t kStepped[] = {CMD_WARP,   CMD_TRAP_STEP,   CMD_MESSAGE, CMD_BATTLE,
                                    CMD_REMOVE, CMD_FLOOR_CLEAR, CMD_END};
    for (int32_t known : kStepped)
        if (code == known) countRun(code);
    switch (code) {
        case CMD_WARP: {
            int32_t scene = w(1);
            field.fieldState = FIELD_ENTER;
            sceneFlag(SLOT_FIELD) = 0;
            if (scene == SCENE_FIELD || scene == SCENE_EVENT) {
                switchScene(scene);
                warpTo(scene, w(2), w(3), w(4));
            } else {
                returnFromStory();
                field.camPixelX = field.camPixelY = 0;
                events.steppedEvent = 0;
                events.scriptPc = 0;
            }
            events.touchedEvent = savedTouched;
            return true;
        }
        case CMD_TRAP_STEP: {
            // A damage trap keeps the after-effect word of an examined one: 1 takes it
            // off the map (until the map is entered again), 2 marks it sprung for good.
            EventRecord& trap = currentEvent();
            if (w(1) == TRAP_KIND_DAMAGE) {
                if (trap.noConfirm != 0) return false;
                trapDamage(w(3), w(4));
                if (w(10) == TRAP_AFTER_REMOVE) trap.active = 0;
                if (w(10) == TRAP_AFTER_OPENED) {
                    trap.noConfirm = 1;
                    if (EventRecord* obj = objectOf(events.touchedEvent)) obj->noConfirm = 1;
                }
            }
            const int32_t effect = w(2);  // read from the trap before the slot is put back
            events.touchedEvent = savedTouched;
            startFloorEffect(effect);
            return true;
        }
        case CMD_MESSAGE:
            // touchedEvent stays on the stepped slot: the window reads its list.
            if (!sceneFlag(SLOT_MESSAGE)) openMessage();
            return true;
        case CMD_BATTLE:
            startBattle(MODE_FIELD);
            events.touchedEvent = savedTouched;
            return true;
        case CMD_MAP_BATTLE:
            if (!mapBattle()) return false;
            countRun(code);
            return true;
        case CMD_REMOVE:
            removeEvent(MODE_FIELD);
            return false;
        case CMD_FLOOR_CLEAR:
            floorClear();
            events.touchedEvent = savedTouched;
            return true;
        default:
            return false;
    }
}

}  // namespace

// The helpers the command families share.

int32_t w(int k) {
    return scriptWord(events.scriptPc + k);
}

void report(const char* what, int32_t value) {
    std::fprintf(stderr, "event slot %d word %d: %s (%d)\n", events.touchedEvent, events.scriptPc,
                 what, value);
}

void setNeutralSlot0() {
    maps.liveEvents[0] = maps.mapEvents[0][0];
}

void endFieldEvent() {
    field.fieldState = FIELD_WAIT;
    events.touchPending = 0;
    events.scriptPc = 0;
    events.touchedEvent = 0;
}

void leaveRunner() {
    events.runnerStep = RUNNER_STARTING;
    sceneFlag(SLOT_EVENT) = 0;
}

void closeRunnerEvent() {
    leaveRunner();
    setNeutralSlot0();
    events.scriptPc = 0;
    events.touchedEvent = 0;
}

void openMessage() {
    openMessageWindow();
}

static bool isObjectSlot(int slot) {
    return slot >= PERSISTENT_SLOT_BASE && slot < PERSISTENT_SLOT_BASE + PERSISTENT_OBJECTS;
}

EventRecord* objectOf(int slot) {
    if (!isObjectSlot(slot) || maps.currentMap < 0 || maps.currentMap >= MAP_COUNT) return nullptr;
    return &maps.persistentObjects[maps.currentMap][slot - PERSISTENT_SLOT_BASE];
}

EventRecord* persistentObject(int32_t map, int32_t object) {
    if (map < 0 || map >= MAP_COUNT || object < 0 || object >= PERSISTENT_OBJECTS) return nullptr;
    return &maps.persistentObjects[map][object];
}

bool skipToMark(int mode, int32_t mark) {
    for (int32_t i = events.scriptPc; i <= MARK_SEARCH_LAST_WORD; ++i) {
        if (scriptWord(i) == mark) {
            events.scriptPc = i + 1;
            return true;
        }
    }
    abandonEvent(mode, "the block's end mark is not within script word 49");
    return false;
}

// The interpreter's own operations.

int32_t scriptWord(int32_t index) {
    if (index < 0 || index >= SCRIPT_WORDS) return 0;
    return currentEvent().script[index];
}

EventRecord& currentEvent() {
    int slot = events.touchedEvent;
    if (slot < 0 || slot >= LIVE_SLOTS) slot = 0;
    return maps.liveEvents[slot];
}

void abandonEvent(int mode, const char* why) {
    if (why != nullptr) report(why, scriptWord(events.scriptPc));
    if (mode == MODE_FIELD) {
        endFieldEvent();
        return;
    }
    // A story event that cannot go on leaves as a story without a named scene does.
    closeRunnerEvent();
    returnFromStory();
}

void runEvent(int mode) {
    if (events.touchedEvent < 0 || events.touchedEvent >= LIVE_SLOTS) {
        report("no such live slot", events.touchedEvent);
        events.touchedEvent = 0;
    }
    leadingSound();
    if (events.scriptPc < 0 || events.scriptPc >= SCRIPT_WORDS) {
        abandonEvent(mode, "the script ran past its last word");
        return;
    }
    if (execute(mode)) return;
    // Not a command: a field event ends (scripts end this way on purpose); a story
    // event never holds one, so it is reported.
    abandonEvent(mode, mode == MODE_FIELD ? nullptr : "a word that is not a command");
}

void runFieldEvent() {
    runEvent(MODE_FIELD);
}

void runEntryEvent(int slot) {
    events.touchedEvent = slot;
    events.scriptPc = 0;
    runEvent(MODE_FIELD);
}

void runSteppedEvent() {
    int slot = events.steppedEvent;
    if (slot <= 0 || slot >= LIVE_SLOTS) {
        events.steppedEvent = 0;
        return;
    }
    const EventRecord& e = maps.liveEvents[slot];
    if (e.script[0] == 0) return;
    // The stepped event's words, read through the shared program counter.
    int32_t savedTouched = events.touchedEvent;
    events.touchedEvent = slot;
    leadingSound();
    int32_t code = w(0);
    if (code == CMD_FULL_HEAL) {
        countRun(CMD_FULL_HEAL);
        fullHeal();
        events.scriptPc += 1;
        code = w(0);
    }
    if (!steppedCommand(code, savedTouched)) endSteppedEvent();
}

int64_t commandsRun(int32_t code) {
    const CommandInfo* info = commandInfo(code);
    return info == nullptr ? 0 : gCommandsRun[info - kCommands];
}

void loadStoryEvent(int32_t chapter, int32_t number) {
    EventRecord* e = storyEvent(chapter, number);
    if (e == nullptr) {
        std::fprintf(stderr, "story event (%d, %d) is outside the table; nothing to play\n",
                     chapter, number);
        setNeutralSlot0();
        return;
    }
    maps.liveEvents[0] = *e;
}

void setRunnerBackground(int32_t sheetY) {
    events.runnerBackgroundY = sheetY;
}

void resetEvents() {
    events = EventState{};
    for (int64_t& n : gCommandsRun) n = 0;
}
