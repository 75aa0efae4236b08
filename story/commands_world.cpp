// SPDX-License-Identifier: GPL-3.0-or-later
// World commands: items and chests, the party, saved objects and story data, battles,
// traps, floors and save points.
#include <algorithm>
#include <cstring>

#include "assets/sound.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "data/roster_ops.h"
#include "field/field.h"
#include "field/map_data.h"
#include "story/commands.h"
#include "story/field_link.h"
#include "story/interpreter.h"
#include "story/message_window.h"
#include "story/script_commands.h"
#include "story/story_events.h"
#include "story/story_link.h"

namespace {

// When addItem refuses the item this returns false and leaves the stored name as it was. On
// success the name buffer is cleared first and at most ITEM_NAME_BUFFER - 1 bytes are copied, so
// the name always ends in a zero byte.
bool giveItem(int32_t id) {
    if (!addItem(id)) return false;
    std::memset(events.obtainedItemName, 0, sizeof(events.obtainedItemName));
    std::strncpy(events.obtainedItemName, item(id).name, ITEM_NAME_BUFFER - 1);
    // Getting ITEM_SWIFT_TABI also turns on dashing.
    if (id == ITEM_SWIFT_TABI) field.dashOwned = 1;
    return true;
}

// SET_INACTIVE and SET_ACTIVE ignore `value`; an op outside the four cases changes nothing.
void setObjectState(EventRecord& obj, int32_t op, int32_t value) {
    switch (op) {
        case SET_NO_CONFIRM:
            obj.noConfirm = value;
            break;
        case SET_INACTIVE:
            obj.active = 0;
            break;
        case SET_ACTIVE:
            obj.active = 1;
            break;
        case SET_PASSABLE:
            obj.passable = value;
            break;
        default:
            break;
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
    // The live copy exists only while its map is the current one; saved object n sits at live slot
    // PERSISTENT_SLOT_BASE + n.
    if (map == maps.currentMap)
        setObjectState(maps.liveEvents[PERSISTENT_SLOT_BASE + object], op, value);
}

// A chest works only on the field and only once: noConfirm set means it was opened, and a second
// touch abandons the event without a message. A plain gift runs in any mode.
Ran giveOrChest(int mode, bool chest) {
    EventRecord& e = currentEvent();
    if (chest && (mode != MODE_FIELD || e.noConfirm != 0)) {
        abandonEvent(mode, mode != MODE_FIELD ? "a chest outside the field" : nullptr);
        return Ran::Moved;
    }
    if (!giveItem(w(1))) {
        // Returning Moved makes the interpreter go on from this new scriptPc instead of stepping
        // past the command.
        events.scriptPc += 2;  // the fallback words
        return Ran::Moved;
    }
    if (chest) {
        // Both the running record and the saved object are marked, so the saved state also shows
        // the chest as opened.
        e.noConfirm = 1;
        if (EventRecord* obj = objectOf(events.touchedEvent)) obj->noConfirm = 1;
    }
    return Ran::Done;
}

}  // namespace

// Only active members are healed: every ailment is cleared and hp and sp are set to their maxima.
// conditionAfterRest runs once, after the whole roster.
void fullHeal() {
    for (UnitRecord& r : party.roster) {
        if (r.active != 1) continue;
        for (int32_t& a : r.ailment) a = 0;
        r.hp = maxHp(r);
        r.sp = maxSp(r);
    }
    conditionAfterRest();
}

// Only the first four roster rows are touched, skipping inactive and fallen members. `amount` is
// added to hp or sp, and both are then clamped, so a trap never fells anyone. For example, hp 5
// with amount -20 and max 50 ends at 1. A `what` that matches neither kind only re-clamps the
// values.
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

void removeEvent(int mode) {
    int slot = events.touchedEvent;
    EventRecord& e = currentEvent();
    e.active = 0;
    // Slot 0 of the runner was never placed on a map: it has no cell.
    if (mode == MODE_RUNNER && slot == 0) return;
    // The cell is the pixel position in 16-pixel tiles plus the step in progress; for example x 48
    // with stepDx 1 gives column 4. The saved object's passability is then taken from the tile
    // under that cell.
    int cx = e.x / 16 + e.stepDx, cy = e.y / 16 + e.stepDy;
    occupancyAt(cx, cy) = 0;
    if (EventRecord* obj = objectOf(slot)) {
        obj->active = 0;
        obj->passable = tileWalkable(tileAt(cx, cy));
    }
}

// The fixed enemies come from the words after the command. From the field, the field scene is
// switched off and scriptPc passes the command's 10 words. From the runner, the runner is left, a
// resume after battle is flagged, the map comes from word 10 and 11 words are passed. Both paths
// then start the encounter wipe and queue the battle scene.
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
    queueSceneAfterWipe(SCENE_BATTLE);
}

// When no map battles remain this returns false and changes nothing. Otherwise it uses one, resets
// the script, the touched event and the step count, and queues the battle behind the wipe.
bool mapBattle() {
    if (events.mapBattleCounter <= 0) return false;
    events.mapBattleCounter -= 1;
    events.scriptPc = 0;
    events.touchedEvent = 0;
    field.stepCount = 0;
    sceneFlag(SLOT_FIELD) = 0;
    sceneFlag(SLOT_ENCOUNTER_WIPE) = 1;
    field.fieldState = FIELD_FADE_IN;
    queueSceneAfterWipe(SCENE_BATTLE);
    return true;
}

// Music stops and the floor-clear scene takes over; the camera, stepped event and script are reset
// so the field enters afresh afterward.
void floorClear() {
    stopMusic();
    sceneFlag(SLOT_FIELD) = 0;
    switchScene(SCENE_FLOOR_CLEAR);
    field.camPixelX = field.camPixelY = 0;
    events.steppedEvent = 0;
    events.scriptPc = 0;
    field.fieldState = FIELD_ENTER;
}

Ran cmdGiveItem(int mode) {
    return giveOrChest(mode, false);
}
Ran cmdChest(int mode) {
    return giveOrChest(mode, true);
}

Ran cmdLockedChest(int mode) {
    if (mode != MODE_FIELD || currentEvent().noConfirm != 0) {
        abandonEvent(mode, mode != MODE_FIELD ? "a locked chest outside the field" : nullptr);
        return Ran::Moved;
    }
    // A taken last inventory row is treated as a full inventory: the message two words on is shown
    // instead.
    if (party.inventory[INVENTORY_CAPACITY - 1].itemId != -1) {
        events.scriptPc += 2;
        openMessage();
        return Ran::Moved;
    }
    // `level` starts at -1, so a party with no lock-opening member falls short of any requirement
    // of 0 or more. Only the best level among active members counts.
    int level = -1;
    for (const UnitRecord& r : party.roster)
        if (r.active == 1 && techLevel(r, TECH_LOCK_OPENING) > 0)
            level = std::max(level, techLevel(r, TECH_LOCK_OPENING));
    // Below the level required in word 2, the key item in word 1 is needed, and holding none ends
    // the field event. The key path jumps 5 words for its message and the skill path jumps 7.
    if (level < w(2)) {
        int c = countItem(w(1));
        if (c == 0) {
            endFieldEvent();
            return Ran::Moved;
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
    return Ran::Moved;
}

Ran cmdTakeItem(int) {
    removeOneAt(findItem(w(1)));
    return Ran::Done;
}

Ran cmdJoin(int) {
    joinMember(w(1));  // the command goes on whether or not a row was free
    return Ran::Done;
}

Ran cmdLeave(int) {
    if (w(1) == LEAVE_ALL)
        setAllMembership(0);
    else
        setMembership(w(1), 0);
    return Ran::Done;
}

Ran cmdFullHeal(int) {
    fullHeal();
    return Ran::Done;
}

Ran cmdRaise(int) {
    // When no roster row has the id in word 1, the first row is raised. Word 2 picks the stat and
    // word 3 the amount added; skill points belong to the party, not to the member.
    UnitRecord* member = &party.roster[0];
    for (UnitRecord& r : party.roster)
        if (r.id == w(1)) {
            member = &r;
            break;
        }
    switch (w(2)) {
        case RAISE_HP_MAX:
            member->hpMaxBase += w(3);
            break;
        case RAISE_SP_MAX:
            member->spMaxBase += w(3);
            break;
        case RAISE_SKILL_POINTS:
            party.skillPoints += w(3);
            break;
        default:
            break;
    }
    return Ran::Done;
}

Ran cmdRotateTrio(int) {
    // Which map shows object 0, 1 and 2 at each turn of the counter.
    static constexpr int32_t kTurns[6][3] = {{37, 34, 33}, {34, 33, 35}, {33, 35, 36},
                                             {35, 36, 32}, {36, 32, 37}, {32, 37, 34}};
    // Each call deactivates objects 0..2 on every rotation map, then activates each object on the
    // map named by this turn's row. The first call uses row 0, so object 0 shows on map 37. After
    // the sixth turn the counter wraps to 0, and the script and touched event are reset, which
    // ends the event.
    events.rotationCounter += 1;
    for (int32_t map = ROTATION_FIRST_MAP; map <= ROTATION_LAST_MAP; ++map)
        for (int32_t obj = 0; obj < 3; ++obj) setObject(map, obj, SET_INACTIVE, 0);
    int turn = std::clamp(events.rotationCounter, 1, 6) - 1;
    for (int32_t obj = 0; obj < 3; ++obj) setObject(kTurns[turn][obj], obj, SET_ACTIVE, 0);
    if (events.rotationCounter >= 6) events.rotationCounter = 0;
    events.scriptPc = 0;
    events.touchedEvent = 0;
    return Ran::Moved;
}

Ran cmdSet(int) {
    // With SET_STORY_WORD, `value` goes into script word `word` of the story event named by a and
    // b. With SET_NO_CONFIRM..SET_PASSABLE, saved object b on map a is changed. Any other op does
    // nothing.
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
    return Ran::Done;
}

Ran cmdRemove(int mode) {
    removeEvent(mode);
    return Ran::Done;
}

Ran cmdOpenDestination(int) {
    // Word 2 is the destination row and word 3 becomes its open flag; only a flag of exactly 1
    // lists the row.
    if (w(2) >= 0 && w(2) < DESTINATION_COUNT)
        storyLink.destinationOpen[w(2)] = w(3);
    else
        report("destination row outside the table; nothing opened", w(2));
    return Ran::Done;
}

Ran cmdAnnounceBonus(int) {
    // The bonus is stored only when word 2 is 1; the story select announces it the next time it is
    // entered.
    if (w(2) == 1) storyLink.announceBonus = w(1);
    return Ran::Done;
}

Ran cmdFloorChestTaken(int) {
    markFloorChestTaken();
    return Ran::Done;
}

Ran cmdStampTime(int) {
    stampOnce(w(1));
    return Ran::Done;
}

Ran cmdBattle(int mode) {
    startBattle(mode);
    return Ran::Moved;
}

Ran cmdMapBattle(int) {
    // NotHere when no map battle remains, so the counter is left unchanged.
    return mapBattle() ? Ran::Moved : Ran::NotHere;
}

Ran cmdBattleOption(int) {
    // Each option only sets a request field and its matching flag; an unknown option does nothing.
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
    return Ran::Done;
}

// The floor effect takes over and ends the event: `scriptPc` stays.
Ran cmdTrap(int mode) {
    // A trap already sprung, marked by noConfirm, is abandoned, and on the field this happens
    // without a message. Word 1 picks the kind, words 3 and 4 the change and its amount, word 10
    // what becomes of the trap, and word 2 the floor effect.
    EventRecord& e = currentEvent();
    if (e.noConfirm != 0) {
        abandonEvent(mode, mode != MODE_FIELD ? "a trap that was already sprung" : nullptr);
        return Ran::Moved;
    }
    if (w(1) == TRAP_KIND_DAMAGE) trapDamage(w(3), w(4));
    if (w(10) == TRAP_AFTER_REMOVE) e.active = 0;
    if (w(10) == TRAP_AFTER_OPENED) {
        e.noConfirm = 1;
        if (EventRecord* obj = objectOf(events.touchedEvent)) obj->noConfirm = 1;
    }
    startFloorEffect(w(2));
    return Ran::Waiting;
}

Ran cmdFloorClear(int) {
    floorClear();
    return Ran::Moved;
}

// Opens the save scene from the field: the camp is marked as entered from the field, the script is
// reset and pending touches are cleared.
Ran cmdSavePoint(int) {
    playSe(SE_SAVE_POINT);
    sceneFlag(SLOT_FIELD) = 0;
    switchScene(SCENE_SAVE);
    field.campFromField = 1;
    events.scriptPc = 0;
    field.fieldState = FIELD_WAIT;
    events.touchPending = 0;
    return Ran::Moved;
}
