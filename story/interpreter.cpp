// The script interpreter: one command per call (a leading sound costs no call).
// Waiting commands return without moving `scriptPc` and are entered again next call;
// a command finishes by moving `scriptPc` past itself or by ending the event.
#include "story/interpreter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/cursor.h"
#include "app/input.h"
#include "app/overlays.h"
#include "app/scene.h"
#include "assets/sound.h"
#include "data/inventory.h"
#include "data/roster_ops.h"
#include "field/field.h"
#include "field/map_data.h"
#include "platform/kit.h"
#include "story/commands.h"
#include "story/field_link.h"
#include "story/message_window.h"
#include "story/story_events.h"
#include "story/story_link.h"

EventState events;

namespace {

enum : int32_t {
    SE_CHOICE_CONFIRM = 0,
    SE_ROULETTE_STOP = 28,
    SE_ROULETTE_SPIN = 9,
    SE_ROULETTE_CONFIRM = 1,
    SE_CURSOR = 18,
    SE_SAVE_POINT = 107,
    TECH_LOCK_OPENING = 33,
    FALLEN_AILMENT = 6,
    HP_CHANGE = 18,
    SP_CHANGE = 19,
    TRAP_KIND_DAMAGE = 2,
    TRAP_AFTER_REMOVE = 1,
    TRAP_AFTER_OPENED = 2,
    ROTATION_FIRST_MAP = 32,
    ROTATION_LAST_MAP = 37,
};

// Word k of the running command.
int32_t w(int k) { return scriptWord(events.scriptPc + k); }

bool isObjectSlot(int slot) {
    return slot >= PERSISTENT_SLOT_BASE && slot < PERSISTENT_SLOT_BASE + PERSISTENT_OBJECTS;
}

// The saved object behind a live slot, or nullptr for fixed events.
EventRecord* objectOf(int slot) {
    if (!isObjectSlot(slot) || maps.currentMap < 0 || maps.currentMap >= MAP_COUNT)
        return nullptr;
    return &maps.persistentObjects[maps.currentMap][slot - PERSISTENT_SLOT_BASE];
}

EventRecord* persistentObject(int32_t map, int32_t object) {
    if (map < 0 || map >= MAP_COUNT || object < 0 || object >= PERSISTENT_OBJECTS)
        return nullptr;
    return &maps.persistentObjects[map][object];
}

void report(const char* what, int32_t value) {
    std::fprintf(stderr, "event slot %d word %d: %s (%d)\n", events.touchedEvent,
                 events.scriptPc, what, value);
}

void setNeutralSlot0() { maps.liveEvents[0] = maps.mapEvents[0][0]; }

// Ending an examined or map-entry event: the field takes input again.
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

// Runner leaves with a fade, slot 0 back to neutral.
void closeRunnerEvent() {
    leaveRunner();
    fade.fadeOutActive = 1;
    setNeutralSlot0();
    events.scriptPc = 0;
    events.touchedEvent = 0;
}

// The message window on the list after the command.
void openMessage() { openMessageWindow(); }

// The event turns to face the leader while it talks (restored when the window closes).
void faceLeader() {
    EventRecord& e = currentEvent();
    messageWindow.savedFacing = e.facing;
    messageWindow.facingSlot = events.touchedEvent;
    switch (field.facing) {
        case FACING_DOWN: e.facing = FACING_UP; break;
        case FACING_UP: e.facing = FACING_DOWN; break;
        case FACING_LEFT: e.facing = FACING_RIGHT; break;
        case FACING_RIGHT: e.facing = FACING_LEFT; break;
        default: break;
    }
}

// Scans from `scriptPc` to script word 49 for `mark`; continues after it.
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

bool giveItem(int32_t id) {
    if (!addItem(id)) return false;
    std::memset(events.obtainedItemName, 0, sizeof(events.obtainedItemName));
    std::strncpy(events.obtainedItemName, item(id).name, ITEM_NAME_BUFFER - 1);
    if (id == ITEM_SWIFT_TABI) field.dashOwned = 1;
    return true;
}

void setObjectState(EventRecord& obj, int32_t op, int32_t value) {
    switch (op) {
        case SET_NO_CONFIRM: obj.noConfirm = value; break;
        case SET_INACTIVE: obj.active = 0; break;
        case SET_ACTIVE: obj.active = 1; break;
        case SET_PASSABLE: obj.passable = value; break;
        default: break;
    }
}

// Sub-operations 1..4 of CMD_SET, on the saved object and its live copy.
void setObject(int32_t map, int32_t object, int32_t op, int32_t value) {
    EventRecord* obj = persistentObject(map, object);
    if (obj == nullptr) {
        report("object outside the tables; nothing set", object);
        return;
    }
    setObjectState(*obj, op, value);
    if (map == maps.currentMap) setObjectState(maps.liveEvents[PERSISTENT_SLOT_BASE + object], op, value);
}

void trapDamage(int32_t what, int32_t amount) {
    for (int i = 0; i < 4; ++i) {
        UnitRecord& r = party.roster[i];
        if (r.active != 1 || r.ailment[FALLEN_AILMENT] != 0) continue;
        if (what == HP_CHANGE) r.hp += amount;
        if (what == SP_CHANGE) r.sp += amount;
        r.hp = std::clamp(r.hp, 1, std::max(1, maxHp(r)));
        r.sp = std::clamp(r.sp, 0, std::max(0, maxSp(r)));
    }
}

// CMD_REMOVE on the running event.
void removeEvent(int mode) {
    int slot = events.touchedEvent;
    EventRecord& e = currentEvent();
    e.active = 0;
    // Slot 0 of the runner was never placed on a map: it has no cell.
    if (mode == MODE_RUNNER && slot == 0) return;
    int cx = e.x / 16 + e.stepDx, cy = e.y / 16 + e.stepDy;
    occupancyAt(cx, cy) = 0;
    if (EventRecord* obj = objectOf(slot)) {
        obj->active = 0;
        obj->passable = tileWalkable(tileAt(cx, cy));
    }
}

void startBattle(int mode) {
    for (int i = 0; i < FIXED_ENEMY_SLOTS; ++i) battleRequest.fixedEnemies[i] = w(1 + i);
    if (mode == MODE_FIELD) {
        sceneFlag(SLOT_FIELD) = 0;
        field.fieldState = FIELD_FADE_IN;
        events.scriptPc += 10;
    } else {
        leaveRunner();
        events.resumeRunnerAfterBattle = 1;
        maps.currentMap = w(10);
        events.scriptPc += 11;
    }
    sceneFlag(SLOT_ENCOUNTER_WIPE) = 1;
    events.fixedBattle = 1;
    scenes.nextScene = SCENE_BATTLE;
}

// Returns false when the word is not a map battle now (no battles left).
bool mapBattle() {
    if (events.mapBattleCounter <= 0) return false;
    events.mapBattleCounter -= 1;
    events.scriptPc = 0;
    events.touchedEvent = 0;
    field.stepCount = 0;
    sceneFlag(SLOT_FIELD) = 0;
    sceneFlag(SLOT_ENCOUNTER_WIPE) = 1;
    field.fieldState = FIELD_FADE_IN;
    scenes.nextScene = SCENE_BATTLE;
    return true;
}

void floorClear() {
    stopMusic();
    fade.fadeOutActive = 1;
    sceneFlag(SLOT_FIELD) = 0;
    scenes.nextScene = SCENE_FLOOR_CLEAR;
    field.camPixelX = field.camPixelY = 0;
    events.steppedEvent = 0;
    events.scriptPc = 0;
    field.fieldState = FIELD_ENTER;
}

void warpTo(int32_t scene, int32_t a, int32_t b, int32_t c) {
    if (scene == SCENE_EVENT) {
        storyLink.pendingStoryTable = a;
        storyLink.pendingStoryRecord = b;
        maps.currentMap = 0;
        field.camTileX = field.camTileY = 0;
    } else {
        maps.currentMap = a;
        field.camTileX = b;
        field.camTileY = c;
    }
    field.camPixelX = field.camPixelY = 0;
    events.steppedEvent = 0;
    events.scriptPc = 0;
}

void commandWarp(int mode) {
    int32_t scene = w(1);
    if (slotForCode(scene) < 0) {
        abandonEvent(mode, "a warp to a scene that does not exist");
        return;
    }
    if (mode == MODE_FIELD) {
        field.fieldState = FIELD_ENTER;
        sceneFlag(SLOT_FIELD) = 0;
        events.touchPending = 0;
    } else {
        leaveRunner();
        // The field rebuilds the map it is warped to.
        if (scene == SCENE_FIELD) field.fieldState = FIELD_ENTER;
    }
    fade.fadeOutActive = 1;
    scenes.nextScene = scene;
    warpTo(scene, w(2), w(3), w(4));
}

void commandEnd(int mode) {
    if (mode == MODE_FIELD) {
        endFieldEvent();
        return;
    }
    switch (w(1)) {
        case 1:
        case 2:
            scenes.nextScene = SCENE_STORY_SELECT;
            storyLink.storySelectMode = w(1);
            break;
        case 10:
            scenes.nextScene = SCENE_STORY_SELECT;
            break;
        default:
            scenes.nextScene = SCENE_DESTINATION;
            break;
    }
    closeRunnerEvent();
}

void commandJump(int mode) {
    int32_t kind = w(1), a = w(2), b = w(3);
    if (kind == JUMP_STORY) {
        loadStoryEvent(a, b);
    } else if (kind == JUMP_MAP_EVENT && b < FIXED_EVENTS && a >= 0 && a < MAP_COUNT && b >= 0) {
        maps.liveEvents[0] = maps.mapEvents[a][b];
    } else if (kind == JUMP_MAP_EVENT && mode == MODE_FIELD && b >= FIXED_EVENTS && b < LIVE_SLOTS) {
        maps.liveEvents[0] = maps.liveEvents[b];
    } else {
        report("jump to an event outside the tables; the event ends", b);
        setNeutralSlot0();
    }
    events.scriptPc = 0;
    events.touchedEvent = 0;
}

void commandWait() {
    if (events.waitCounter > w(1) || (padState & PAD_SKIP_BIT) || heldSpace || pressConfirm) {
        events.waitCounter = 0;
        events.scriptPc += 2;
    } else {
        events.waitCounter += 1;
    }
}

// Lines of a text up to the first empty one.
int countLines(int32_t text, int* longest) {
    const TextRecord& t = textRecord(text);
    int n = 0;
    *longest = 0;
    while (n < TEXT_LINES && t.lines[n][0] != '\0') {
        *longest = std::max(*longest, static_cast<int>(strnlen(t.lines[n], TEXT_LINE_BYTES)));
        ++n;
    }
    return n;
}

void commandChoiceJump(int mode) {
    if (mode != MODE_RUNNER) {
        abandonEvent(mode, "a choice list outside a story event");
        return;
    }
    int32_t text = w(1);
    if (events.choiceStep == 0) {
        int longest = 0;
        events.choiceCount = countLines(text, &longest);
        if (events.choiceCount == 0) {
            abandonEvent(mode, "a choice list on an empty text");
            return;
        }
        events.choiceWide = (longest > 22 || events.choiceCount == TEXT_LINES) ? 1 : 0;
        if (events.choiceCursor < 1 || events.choiceCursor > events.choiceCount ||
            text != events.choiceLastText)
            events.choiceCursor = 1;
        events.choiceLastText = text;
        events.choiceStep = 1;
        sceneFlag(SLOT_TEXT_INPUT_OVERLAY) = 1;
        return;
    }
    events.choiceCursor = moveCursorV(events.choiceCursor, 1, events.choiceCount, SE_CURSOR);
    if (pressConfirm) {
        int c = events.choiceCursor;
        loadStoryEvent(w(2 * c), w(2 * c + 1));
        playSe(SE_CHOICE_CONFIRM);
        sceneFlag(SLOT_TEXT_INPUT_OVERLAY) = 0;
        events.scriptPc = 0;
        events.touchedEvent = 0;
        events.choiceStep = 0;
    }
}

void commandRoulette(int mode) {
    switch (events.rouletteStep) {
        case 0: {
            int n = 0;
            while (n < CHOICE_MAX_LINES && w(2 + 2 * n) != ROULETTE_END) ++n;
            if (n == 0) {
                abandonEvent(mode, "a roulette without pairs");
                return;
            }
            events.rouletteCount = n;
            events.rouletteText = w(1);
            events.rouletteChoice = 0;
            sceneFlag(SLOT_TEXT_INPUT_OVERLAY) = 1;
            events.rouletteStep = 1;
            break;
        }
        case 1:
            events.rouletteChoice = std::rand() % events.rouletteCount;
            playSe(SE_ROULETTE_SPIN);
            if (pressConfirm) {
                playSe(SE_ROULETTE_STOP);
                events.rouletteStep = 2;
            }
            break;
        case 2:
            if (pressConfirm) {
                playSe(SE_ROULETTE_CONFIRM);
                events.rouletteStep = 3;
            }
            break;
        default: {
            sceneFlag(SLOT_TEXT_INPUT_OVERLAY) = 0;
            int r = events.rouletteChoice;
            loadStoryEvent(w(2 + 2 * r), w(3 + 2 * r));
            events.scriptPc = 0;
            events.touchedEvent = 0;
            events.rouletteStep = 0;
            break;
        }
    }
}

void commandStepQuest() {
    if (hasItem(ITEM_SWIFT_TABI)) {
        events.scriptPc = STEP_QUEST_HAVE_BOOTS;
    } else if (field.totalSteps >= 200) {
        events.scriptPc = STEP_QUEST_DONE;
        field.dashOwned = 1;
    } else if (field.totalSteps > 179) {
        events.scriptPc = STEP_QUEST_NEAR;
    }
    openMessage();
}

void commandGiveItem(int mode, bool chest) {
    EventRecord& e = currentEvent();
    if (chest && (mode != MODE_FIELD || e.noConfirm != 0)) {
        abandonEvent(mode, mode != MODE_FIELD ? "a chest outside the field" : nullptr);
        return;
    }
    if (!giveItem(w(1))) {
        events.scriptPc += 2;
        return;
    }
    if (chest) {
        e.noConfirm = 1;
        if (EventRecord* obj = objectOf(events.touchedEvent)) obj->noConfirm = 1;
    }
    events.scriptPc += 6;
}

void commandLockedChest(int mode) {
    if (mode != MODE_FIELD || currentEvent().noConfirm != 0) {
        abandonEvent(mode, mode != MODE_FIELD ? "a locked chest outside the field" : nullptr);
        return;
    }
    if (party.inventory[INVENTORY_CAPACITY - 1].itemId != -1) {
        events.scriptPc += 2;
        openMessage();
        return;
    }
    int level = -1;
    for (const UnitRecord& r : party.roster)
        if (r.active == 1 && techLevel(r, TECH_LOCK_OPENING) > 0)
            level = std::max(level, techLevel(r, TECH_LOCK_OPENING));
    if (level < w(2)) {
        int c = countItem(w(1));
        if (c == 0) {
            endFieldEvent();
            return;
        }
        messageWindow.chestMode = CHEST_KEY;
        messageWindow.chestKey = w(1);
        messageWindow.chestKeyCount = c;
        events.scriptPc += 5;
    } else {
        messageWindow.chestMode = CHEST_SKILL;
        events.scriptPc += 7;
    }
    openMessage();
}

void commandFullHeal() {
    for (UnitRecord& r : party.roster) {
        if (r.active != 1) continue;
        for (int32_t& a : r.ailment) a = 0;
        r.hp = maxHp(r);
        r.sp = maxSp(r);
    }
    conditionAfterRest();
    events.scriptPc += 1;
}

void commandRaise() {
    UnitRecord* member = &party.roster[0];
    for (UnitRecord& r : party.roster)
        if (r.id == w(1)) {
            member = &r;
            break;
        }
    switch (w(2)) {
        case RAISE_HP_MAX: member->hpMaxBase += w(3); break;
        case RAISE_SP_MAX: member->spMaxBase += w(3); break;
        case RAISE_SKILL_POINTS: party.skillPoints += w(3); break;
        default: break;
    }
    events.scriptPc += 5;
}

void commandRotateTrio() {
    // Which map shows object 0, 1 and 2 at each turn of the counter.
    static constexpr int32_t kTurns[6][3] = {{37, 34, 33}, {34, 33, 35}, {33, 35, 36},
                                             {35, 36, 32}, {36, 32, 37}, {32, 37, 34}};
    events.rotationCounter += 1;
    for (int32_t map = ROTATION_FIRST_MAP; map <= ROTATION_LAST_MAP; ++map)
        for (int32_t obj = 0; obj < 3; ++obj) setObject(map, obj, SET_INACTIVE, 0);
    int turn = std::clamp(events.rotationCounter, 1, 6) - 1;
    for (int32_t obj = 0; obj < 3; ++obj) setObject(kTurns[turn][obj], obj, SET_ACTIVE, 0);
    if (events.rotationCounter >= 6) events.rotationCounter = 0;
    events.scriptPc = 0;
    events.touchedEvent = 0;
}

void commandSet() {
    int32_t a = w(1), b = w(2), word = w(3), value = w(4), op = w(5);
    if (op == SET_STORY_WORD) {
        EventRecord* story = storyEvent(a, b);
        if (story == nullptr || word < 0 || word >= SCRIPT_WORDS)
            report("story event word outside the table; nothing set", word);
        else
            story->script[word] = value;
    } else if (op >= SET_NO_CONFIRM && op <= SET_PASSABLE) {
        setObject(a, b, op, value);
    }
    events.scriptPc += 6;
}

void commandUnlessObject(int mode, bool stateTest) {
    EventRecord* obj = persistentObject(w(1), w(2));
    if (obj == nullptr) report("object outside the tables; the block runs", w(2));
    int32_t have = obj == nullptr ? 0 : (stateTest ? obj->noConfirm : obj->active);
    if (obj != nullptr && have == w(3)) {
        skipToMark(mode, stateTest ? MARK_END_UNLESS_STATE : MARK_END_UNLESS_ACTIVE);
    } else {
        events.scriptPc += 4;
    }
}

void commandBattleOption() {
    switch (w(1)) {
        case BATTLE_OPT_WATCH:
            battleRequest.watchedUnit = w(2);
            battleRequest.watchedUnitSet = 1;
            break;
        case BATTLE_OPT_EVENT_BATTLE:
            battleRequest.eventBattle = 1;
            break;
        case BATTLE_OPT_PARTY:
            for (int i = 0; i < FIXED_PARTY_SLOTS; ++i) battleRequest.fixedParty[i] = w(2 + i);
            battleRequest.fixedPartySet = 1;
            break;
        case BATTLE_OPT_MUSIC:
            battleRequest.battleMusicTable = w(2);
            battleRequest.battleMusicNumber = w(3);
            battleRequest.battleMusicOverrideSet = 1;
            break;
        default:
            break;
    }
    events.scriptPc += 7;
}

void commandTrap(int mode) {
    EventRecord& e = currentEvent();
    if (e.noConfirm != 0) {
        abandonEvent(mode, mode != MODE_FIELD ? "a trap that was already sprung" : nullptr);
        return;
    }
    if (w(1) == TRAP_KIND_DAMAGE) trapDamage(w(3), w(4));
    if (w(10) == TRAP_AFTER_REMOVE) e.active = 0;
    if (w(10) == TRAP_AFTER_OPENED) {
        e.noConfirm = 1;
        if (EventRecord* obj = objectOf(events.touchedEvent)) obj->noConfirm = 1;
    }
    startFloorEffect(w(2));
}

void commandBackground(int mode) {
    if (mode != MODE_RUNNER) {
        abandonEvent(mode, "a background change outside a story event");
        return;
    }
    int32_t y = w(1), how = w(2);
    if (how != 1 && how != 2) {
        abandonEvent(mode, "a background change with a mode other than 1 or 2");
        return;
    }
    switch (events.backgroundStep) {
        case 0:
            if (how == 2 && events.runnerBackgroundY == y) {
                events.scriptPc += 3;
            } else {
                fade.fadeOutActive = 1;
                events.backgroundStep = 1;
            }
            break;
        case 1:
            if (!fade.fadeOutActive) {
                events.runnerBackgroundY = y;
                fade.fadeInActive = 1;
                events.backgroundStep = 2;
            }
            break;
        default:
            if (!fade.fadeInActive) {
                events.scriptPc += 3;
                events.backgroundStep = 0;
            }
            break;
    }
}

void commandBrightness(int32_t direction) {
    int32_t step = w(1);
    if (step <= 0) {
        report("a brightness step below 1 never ends; using 1", step);
        step = 1;
    }
    events.fadeBrightness += direction * step;
    bool done = false;
    if (events.fadeBrightness <= 0) {
        events.fadeBrightness = 0;
        done = direction < 0;
    }
    if (events.fadeBrightness >= 255) {
        events.fadeBrightness = 255;
        done = done || direction > 0;
    }
    kit::setBrightness(events.fadeBrightness, events.fadeBrightness, events.fadeBrightness);
    if (done) events.scriptPc += 2;
}

void commandFlash() {
    if (events.flashStep == 0) {
        startFlash(w(5), w(3), w(6), w(4));
        events.flashStep = 1;
    } else if (!sceneFlag(SLOT_FLASH_OVERLAY)) {
        events.scriptPc += 9;
        events.flashStep = 0;
    }
}

void commandStopSound() {
    int32_t n = w(1);
    if (n >= 0 && n < SE_SLOTS && sounds.seHandles[n] > 0) kit::stopSound(sounds.seHandles[n]);
    events.scriptPc += 2;
}

// Executes the command at `scriptPc`; false for a word that is not a command here.
bool execute(int mode) {
    int32_t code = w(0);
    switch (code) {
        case CMD_END: commandEnd(mode); return true;
        case CMD_END_TO_ENDING:
            if (mode != MODE_RUNNER) {
                abandonEvent(mode, "the ending outside a story event");
                return true;
            }
            leaveRunner();
            scenes.nextScene = SCENE_ENDING;
            sceneFlag(SLOT_ENDING) = 1;
            setNeutralSlot0();
            events.scriptPc = 0;
            events.touchedEvent = 0;
            return true;
        case CMD_JUMP: commandJump(mode); return true;
        case CMD_WARP: commandWarp(mode); return true;
        case CMD_WAIT: commandWait(); return true;
        case CMD_UNLESS_STATE: commandUnlessObject(mode, true); return true;
        case CMD_UNLESS_ACTIVE: commandUnlessObject(mode, false); return true;
        case CMD_UNLESS_ITEM:
            if (hasItem(w(1)))
                skipToMark(mode, MARK_END_UNLESS_ITEM);
            else
                events.scriptPc += 2;
            return true;
        case CMD_CHOICE_JUMP: commandChoiceJump(mode); return true;
        case CMD_ROULETTE: commandRoulette(mode); return true;
        case CMD_STEP_QUEST: commandStepQuest(); return true;
        case CMD_MESSAGE:
        case CMD_ASK2:
        case CMD_ASK3:
            if (mode == MODE_FIELD) faceLeader();
            openMessage();
            return true;
        case CMD_GIVE_ITEM: commandGiveItem(mode, false); return true;
        case CMD_CHEST: commandGiveItem(mode, true); return true;
        case CMD_LOCKED_CHEST: commandLockedChest(mode); return true;
        case CMD_TAKE_ITEM:
            removeOneAt(findItem(w(1)));
            events.scriptPc += 2;
            return true;
        case CMD_JOIN:
            joinMember(w(1));
            events.scriptPc += 6;
            return true;
        case CMD_LEAVE:
            if (w(1) == LEAVE_ALL)
                setAllMembership(0);
            else
                setMembership(w(1), 0);
            events.scriptPc += 2;
            return true;
        case CMD_FULL_HEAL: commandFullHeal(); return true;
        case CMD_RAISE: commandRaise(); return true;
        case CMD_ROTATE_TRIO: commandRotateTrio(); return true;
        case CMD_SET: commandSet(); return true;
        case CMD_REMOVE:
            removeEvent(mode);
            events.scriptPc += 1;
            return true;
        case CMD_OPEN_DESTINATION:
            if (w(2) >= 0 && w(2) < DESTINATION_COUNT)
                storyLink.destinationOpen[w(2)] = w(3);
            else
                report("destination row outside the table; nothing opened", w(2));
            events.scriptPc += 4;
            return true;
        case CMD_ANNOUNCE_BONUS:
            if (w(2) == 1) storyLink.announceBonus = w(1);
            events.scriptPc += 7;
            return true;
        case CMD_FLOOR_CHEST_TAKEN:
            markFloorChestTaken();
            events.scriptPc += 1;
            return true;
        case CMD_STAMP_TIME:
            stampOnce(w(1));
            events.scriptPc += 2;
            return true;
        case CMD_BATTLE: startBattle(mode); return true;
        case CMD_MAP_BATTLE: return mapBattle();
        case CMD_BATTLE_OPTION: commandBattleOption(); return true;
        case CMD_TRAP: commandTrap(mode); return true;
        case CMD_FLOOR_CLEAR: floorClear(); return true;
        case CMD_SAVE_POINT:
            playSe(SE_SAVE_POINT);
            fade.fadeOutActive = 1;
            scenes.nextScene = SCENE_SAVE;
            sceneFlag(SLOT_FIELD) = 0;
            field.campFromField = 1;
            events.scriptPc = 0;
            field.fieldState = FIELD_WAIT;
            events.touchPending = 0;
            return true;
        case CMD_SOUND:
            playSe(w(1));
            events.scriptPc += 2;
            return true;
        case CMD_STOP_SOUND: commandStopSound(); return true;
        case CMD_MIDI:
            if (w(2) == 1 || w(2) == 2) playMidiLoop(w(1));
            events.scriptPc += 3;
            return true;
        case CMD_MP3:
            if (w(2) == 1 || w(2) == 2)
                playMp3Loop(w(1));
            else if (w(2) == 10)
                playMp3Once(w(1));
            events.scriptPc += 3;
            return true;
        case CMD_STOP_MUSIC:
            if (w(1) == 1 || w(1) == 2) stopMusic();
            events.scriptPc += 2;
            return true;
        case CMD_BACKGROUND: commandBackground(mode); return true;
        case CMD_DARKEN: commandBrightness(-1); return true;
        case CMD_BRIGHTEN: commandBrightness(+1); return true;
        case CMD_FLASH: commandFlash(); return true;
        case CMD_SHAKE:
            startScreenShake(w(2));
            events.scriptPc += 5;
            return true;
        default:
            return false;
    }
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
        playSe(w(1));
        events.scriptPc += 2;
    }
}

}  // namespace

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

void runFieldEvent() { runEvent(MODE_FIELD); }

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
        commandFullHeal();
        code = w(0);
    }
    switch (code) {
        case CMD_WARP: {
            int32_t scene = w(1);
            field.fieldState = FIELD_ENTER;
            sceneFlag(SLOT_FIELD) = 0;
            fade.fadeOutActive = 1;
            if (scene == SCENE_FIELD || scene == SCENE_EVENT) {
                scenes.nextScene = scene;
                warpTo(scene, w(2), w(3), w(4));
            } else {
                returnFromStory();
                field.camPixelX = field.camPixelY = 0;
                events.steppedEvent = 0;
                events.scriptPc = 0;
            }
            events.touchedEvent = savedTouched;
            return;
        }
        case CMD_TRAP_STEP:
            if (w(1) == TRAP_KIND_DAMAGE) trapDamage(w(3), w(4));
            events.touchedEvent = savedTouched;
            startFloorEffect(w(2));
            return;
        case CMD_MESSAGE:
            // touchedEvent stays on the stepped slot: the window reads its list.
            if (!sceneFlag(SLOT_MESSAGE)) openMessage();
            return;
        case CMD_BATTLE:
            startBattle(MODE_FIELD);
            events.touchedEvent = savedTouched;
            return;
        case CMD_MAP_BATTLE:
            if (mapBattle()) return;
            break;
        case CMD_REMOVE:
            removeEvent(MODE_FIELD);
            break;
        case CMD_FLOOR_CLEAR:
            floorClear();
            events.touchedEvent = savedTouched;
            return;
        default:
            break;
    }
    endSteppedEvent();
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

void setRunnerBackground(int32_t sheetY) { events.runnerBackgroundY = sheetY; }

void resetEvents() { events = EventState{}; }
