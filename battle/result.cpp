// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/result.h"

#include <cstdio>
#include <cstdlib>

#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/draw.h"
#include "base/input.h"
#include "base/scene.h"
#include "battle/battle.h"
#include "battle/battle_state.h"
#include "battle/traits.h"
#include "data/encounters.h"
#include "data/inventory.h"
#include "data/items.h"
#include "data/roster_ops.h"
#include "data/techniques_traits.h"
#include "field/field.h"
#include "field/map_data.h"
#include "menus/character.h"
#include "story/field_link.h"
#include "story/interpreter.h"
#include "story/message_window.h"

// The result screen's state, shared by the update and draw functions below and reset to its
// defaults by resetBattleResult.
ResultState result;
// Filled by resultLevels when a member gains a level and cleared again by levelUpViewClosed.
LevelUpRequest levelUpRequest;

namespace {

enum : int32_t {
    SE_COUNT = 31,
    SE_LEVEL_UP = 19,
    SE_LETTER = 47,
    SE_AWAKENING = 184,
    MUSIC_VICTORY = 70,
    MUSIC_VICTORY_FIXED = 71,
    MUSIC_DEFEAT = 72,
    AWAKENED_TEMPLATE = 12,
    WATCHED_TEMPLATE = 11,
    RESULT_WAIT_FRAMES = 360,
    SPOILS_FRAMES = 600,
    WIPED_FRAMES = 1000,
    WIPED_BRIGHTNESS = 100,
    AWAKENING_FRAMES = 120,
    EFFECT_AWAKENING = 10,
};

// Moves `shown` one unit toward `goal` per call and sets `moved` only when it changed; it never
// clears `moved`, so a caller clears it once and lets several counters share it. Example: shown 5,
// goal 3 gives 4.
void stepToward(int32_t& shown, int32_t goal, bool& moved) {
    if (shown < goal) {
        shown += 1;
        moved = true;
    } else if (shown > goal) {
        shown -= 1;
        moved = true;
    }
}

// A roster slot counts as a member only when `active` is exactly 1.
bool hasMember(int p) {
    return party.roster[p].active == 1;
}

// The bar measures progress inside the current level: exp past levelBaseExp over the span up to
// expNext, with GAUGE_EXP as the full length. Example: base 100, next 200, exp 150 is half the
// span.
void barFor(int p) {
    const UnitRecord& r = party.roster[p];
    result.expBarLen[p] =
        gaugeRule(r.exp - result.levelBaseExp[p], r.expNext - result.levelBaseExp[p], GAUGE_EXP);
}

// The defeat sends the party to the return point of the saved progress (or the map it
// fell on) with a full map entry.
void returnAfterDefeat() {
    if (progressLink.returnPointValid == 1) {
        maps.currentMap = progressLink.returnMap;
        field.camTileX = progressLink.returnCamTileX;
        field.camTileY = progressLink.returnCamTileY;
    }
    // Whether or not the return point was used, any step in progress and the pixel offset are
    // cleared, so the field starts standing still.
    field.camPixelX = field.camPixelY = 0;
    field.moving = 0;
    field.stepDx = field.stepDy = 0;
    field.stepCount = 0;
    field.fieldState = 0;
}

}  // namespace

// Copies the battle's units back into the roster; a fixed party is never written back. The
// awakened template is first swapped back for the record saved before it, keeping the battle's HP
// (capped at the saved record's maximum) and its death state.
void writePartyBack() {
    if (battleRequest.fixedPartySet) return;
    if (battle.awakeningSaved && battle.awakeningSlot >= 0) {
        UnitRecord& slot = battle.battleUnits[battle.awakeningSlot];
        UnitRecord saved = battle.savedRecord;
        // Example: 300 HP left against a saved maximum of 200 gives 200.
        saved.hp = slot.hp < hpMaximum(saved) ? slot.hp : hpMaximum(saved);
        saved.ailment[AILMENT_DEATH] = slot.ailment[AILMENT_DEATH];
        slot = saved;
        // Cleared so a second call does not restore the saved record again.
        battle.awakeningSaved = 0;
    }
    // Only slots active both in the roster and in the battle are copied; the rest keep their
    // roster record.
    for (int p = 0; p < PARTY_SLOTS; ++p)
        if (party.roster[p].active == 1 && battle.battleUnits[p].active == 1)
            party.roster[p] = battle.battleUnits[p];
}

void restartFieldMusic() {
    // With battleMusic at -1 the music is left alone, as startVictory also skips the victory music
    // then.
    if (battle.battleMusic == -1) return;
    const MapHeader& h = currentHeader();
    stopMusic();
    // The first field music slot wins over the second; with both at -1 the music stays stopped and
    // lastFieldMusic is unchanged.
    if (h.f[HDR_FIELD_MUSIC_1] != -1) {
        playMidiLoop(h.f[HDR_FIELD_MUSIC_1]);
        maps.lastFieldMusic = h.f[HDR_FIELD_MUSIC_1];
    } else if (h.f[HDR_FIELD_MUSIC_2] != -1) {
        playMp3Loop(h.f[HDR_FIELD_MUSIC_2]);
        maps.lastFieldMusic = h.f[HDR_FIELD_MUSIC_2];
    }
}

// Adds one defeated enemy's rewards to the spoils. A killer's talent and fortune levels add a
// bonus of the reward divided by 16 / level in integer steps: talent 4 adds exp / 4, talent 16
// adds the full exp, and above 16 the divisor is 0, which the check skips.
void addSpoils(int killer, int enemySlot) {
    const UnitRecord& e = battle.battleUnits[enemySlot];
    if (killer >= 0) {
        const UnitRecord& k = battle.battleUnits[killer];
        int talent = techLevel(k, TECH_TALENT), fortune = techLevel(k, TECH_FORTUNE);
        if (talent > 0 && 16 / talent > 0)
            battle.spoilsExp += static_cast<int32_t>(e.exp / static_cast<double>(16 / talent));
        if (fortune > 0 && 16 / fortune > 0)
            battle.spoilsGold +=
                static_cast<int32_t>(e.rewardGold / static_cast<double>(16 / fortune));
    }
    // A running gold trait adds the gold reward once more, doubling it.
    if (traitKindRunning(TRAIT_KIND_GOLD)) battle.spoilsGold += e.rewardGold;
    battle.spoilsExp += e.exp;
    battle.spoilsGold += e.rewardGold;
    battle.spoilsSkillPoints += e.rewardSkillPoints;
    countDefeat(e.race);
    // Letter kills count only outside fixed battles and while the letter is not yet held.
    if (events.fixedBattle != 1 && !hasItem(ITEM_LETTER)) battle.letterKills += 1;
    // A killer below 0 means no unit is credited: no bonus and no kill condition.
    if (killer >= 0) conditionOnKill(battle.battleUnits[killer]);
}

void startVictory() {
    // Clears the action flags so nothing from the last action carries into the spoils phase.
    battle.ailmentHit = battle.isSacrifice = battle.preemptState = 0;
    battle.extraAttacks = battle.counterActive = 0;
    int alive = aliveCount(0, PARTY_SLOTS);
    // Exp is shared among the living party in integer steps: 100 exp with 3 alive gives 33 each;
    // with none alive it is left whole, and it is never below 1.
    battle.spoilsExp = alive > 0 ? battle.spoilsExp / alive : battle.spoilsExp;
    if (battle.spoilsExp < 1) battle.spoilsExp = 1;
    conditionAfterBattle(battle.battleUnits);
    if (battle.battleMusic != -1) {
        stopMusic();
        playMidiOnce(events.fixedBattle == 1 ? MUSIC_VICTORY_FIXED : MUSIC_VICTORY);
    }
    setPhase(PHASE_SPOILS);
}

// Confirm jumps the shown counters to the totals; otherwise each counts up or down by one per
// frame with a tick sound.
void updateSpoils() {
    bool moved = false;
    if (pressConfirm) {
        battle.shownExp = battle.spoilsExp;
        battle.shownGold = battle.spoilsGold;
        battle.shownSkillPoints = battle.spoilsSkillPoints;
    }
    stepToward(battle.shownExp, battle.spoilsExp, moved);
    stepToward(battle.shownGold, battle.spoilsGold, moved);
    stepToward(battle.shownSkillPoints, battle.spoilsSkillPoints, moved);
    if (moved) {
        playSe(SE_COUNT);
        return;
    }
    // The timer advances only on frames with nothing left to count; after that the phase ends by
    // timeout, or by confirm once at least 10 such frames have passed.
    battle.phaseTimer += 1;
    if (battle.phaseTimer >= SPOILS_FRAMES || (battle.phaseTimer >= 10 && pressConfirm))
        setPhase(PHASE_LEAVE);
}

namespace {

// A fixed battle won on the field marks the event that started it as used on this
// visit: confirm no longer starts it (and so the same fight) until the map is left.
// Events that must never come back remove themselves in their script.
void markBattleEventDone() {
    // Only a fixed battle that does not resume a script marks its event.
    if (events.fixedBattle != 1 || events.resumeRunnerAfterBattle == 1) return;
    // Event 0 and indexes outside liveEvents are ignored.
    if (events.touchedEvent <= 0 || events.touchedEvent >= LIVE_SLOTS) return;
    maps.liveEvents[events.touchedEvent].noConfirm = 1;
}

}  // namespace

// Reads the request's flags into `result` before clearBattleRequest wipes them at the end;
// markBattleEventDone must run before fixedBattle is cleared, since it checks that flag.
void updateLeave() {
    expireTraits(-1, true);
    result.eventBattle = battleRequest.eventBattle;
    result.warpRequest = events.resumeRunnerAfterBattle;
    bool fixedParty = battleRequest.fixedPartySet != 0;
    markBattleEventDone();
    events.fixedBattle = 0;
    setPhase(PHASE_SETUP);
    sceneFlag(SLOT_BATTLE) = 0;
    // An event or fixed-party battle with a warp skips the result screen, drops the spoils and
    // goes straight to the event scene.
    if ((result.eventBattle || fixedParty) && result.warpRequest) {
        stopMusic();
        battle.spoilsExp = battle.spoilsGold = battle.spoilsSkillPoints = 0;
        switchScene(SCENE_EVENT);
    } else {
        result.resultState = RESULT_START;
        sceneFlag(SLOT_BATTLE_RESULT) = 1;
    }
    clearBattleRequest();
}

// A defeat with a watched unit not yet awakened turns into the awakening, but only when the
// watched unit found in an active party slot is WATCHED_TEMPLATE; any other outcome is the wipe.
void defeatRule(int32_t foundInPhase) {
    if (battleRequest.watchedUnitSet && !battle.awakened) {
        for (int p = 0; p < PARTY_SLOTS; ++p) {
            if (!slotActive(p) || battle.battleUnits[p].id != battleRequest.watchedUnit) continue;
            // The watched unit is present but is not the template, so the defeat stands.
            if (battle.battleUnits[p].id != WATCHED_TEMPLATE) break;
            battle.awakeningSlot = p;
            // The phase that found the defeat, resumed by updateAwakening when it ends.
            battle.returnPhase = foundInPhase;
            setPhase(PHASE_AWAKENING);
            return;
        }
    }
    stopMusic();
    playMidiOnce(MUSIC_DEFEAT);
    fade.screenBrightness = WIPED_BRIGHTNESS;
    setPhase(PHASE_WIPED);
}

// The setup runs on the frame the phase timer is 0; the phase then waits for the attack step to
// finish and for AWAKENING_FRAMES to pass.
void updateAwakening() {
    int p = battle.awakeningSlot;
    if (battle.phaseTimer == 0) {
        // The record writePartyBack restores when the battle ends.
        battle.savedRecord = battle.battleUnits[p];
        battle.awakeningSaved = 1;
        // Set here so defeatRule never starts a second awakening in the same battle.
        battle.awakened = 1;
        battle.battleUnits[p] = unitTemplates[AWAKENED_TEMPLATE];
        battle.battleUnits[p].active = 1;
        // Sink 0 so drawUnit shows the whole sprite again.
        battle.slotStates[p].sink = 0;
        // The awakened hero acts first when the fight goes on: his timer has run out, and
        // a party slot wins the tie against an enemy whose timer ran out too.
        battle.slotStates[p].time = 0;
        refreshGauges(p);
        startAttackStep(p, 3);
        playSe(SE_AWAKENING);
        startEffect(EFFECT_AWAKENING, p);
        playSe(SE_AWAKENING);
    }
    battle.phaseTimer += 1;
    if (battle.attackStep[p] != 0 || battle.phaseTimer < AWAKENING_FRAMES) return;
    int back = battle.returnPhase;
    // The action that found the defeat is over; a new clock step follows it.
    if (back == PHASE_END_ACTION) {
        // The same flags startVictory clears, reset because the finished action no longer runs.
        battle.ailmentHit = 0;
        battle.extraAttacks = 0;
        battle.counterActive = 0;
        battle.preemptState = 0;
        back = PHASE_CLOCK;
    }
    setPhase(back);
}

// Waits WIPED_FRAMES, or confirm after 120 frames, then applies the defeat's cost and leaves.
void updateWiped() {
    battle.phaseTimer += 1;
    if (battle.phaseTimer < WIPED_FRAMES && !(battle.phaseTimer >= 120 && pressConfirm)) return;
    sceneFlag(SLOT_BATTLE) = 0;
    // A story scene's battle lost with no field to go back to: the camera of the scene's
    // background is no place to stand, so the party goes back to where the story was
    // chosen and can try again.
    const bool strandedInStory =
        events.resumeRunnerAfterBattle == 1 && progressLink.returnPointValid != 1;
    // Gold is halved and a tenth of the skill points is lost, both rounded down: 7 gold becomes 3,
    // and 25 points become 23 while 9 stay 9.
    party.gold = party.gold / 2;
    party.skillPoints -= party.skillPoints / 10;
    events.scriptPc = 0;
    events.touchedEvent = 0;
    events.touchPending = 0;
    events.resumeRunnerAfterBattle = 0;
    events.fixedBattle = 0;
    setPhase(PHASE_SETUP);
    expireTraits(-1, true);
    // The leader comes back with 1 HP and without the death state, so the party can walk on.
    if (!battleRequest.fixedPartySet) {
        writePartyBack();
        party.roster[0].ailment[AILMENT_DEATH] = 0;
        party.roster[0].hp = 1;
    }
    // Restores full brightness from the dimmed WIPED_BRIGHTNESS.
    fade.screenBrightness = 255;
    if (strandedInStory) {
        returnFromStory();
    } else {
        returnAfterDefeat();
        switchScene(SCENE_FIELD);
    }
    clearBattleRequest();
}

// Turns the result scene back on so resultLevels goes on with the next pending level.
void levelUpViewClosed() {
    levelUpRequest.charState = 0;
    sceneFlag(SLOT_BATTLE_RESULT) = 1;
}

namespace {

// Writes the party back (not after an event battle) and snapshots gold, skill points, exp and
// levels as the base for the counts; shown and pending levels start equal.
void resultStart() {
    if (!result.eventBattle) writePartyBack();
    result.oldGold = party.gold;
    result.oldSkillPoints = party.skillPoints;
    result.shownGold = party.gold;
    result.shownSkillPoints = party.skillPoints;
    for (int p = 0; p < PARTY_SLOTS; ++p) {
        if (!hasMember(p)) continue;
        UnitRecord& r = party.roster[p];
        result.oldExp[p] = r.exp;
        result.pendingLevel[p] = result.shownLevel[p] = r.level;
        result.levelBaseExp[p] = r.expLevelBase;
        barFor(p);
    }
    result.resultTimer = 0;
    result.letterShown = 0;
    result.resultState = RESULT_WAIT;
    // updateBattleResult waits while this fade runs.
    fade.fadeInActive = 1;
}

// Counts gold and skill points up by one per frame toward old + spoils; confirm jumps to the
// goals.
void resultMoney() {
    int32_t goldGoal = result.oldGold + battle.spoilsGold;
    int32_t spGoal = result.oldSkillPoints + battle.spoilsSkillPoints;
    bool moved = false;
    if (pressConfirm) {
        result.shownGold = goldGoal;
        result.shownSkillPoints = spGoal;
    }
    if (result.shownGold < goldGoal) {
        result.shownGold += 1;
        moved = true;
    }
    if (result.shownSkillPoints < spGoal) {
        result.shownSkillPoints += 1;
        moved = true;
    }
    if (moved) {
        playSe(SE_COUNT);
        return;
    }
    // Paid once, whatever happened to the count: the party holds exactly old + spoils.
    party.gold = goldGoal;
    party.skillPoints = spGoal;
    result.resultState = RESULT_EXP;
}

// Counts each living member's exp up by one per frame toward old exp + spoils; dead members get
// none. Each crossing of expNext moves the level base to it, adds a pending level and raises
// expNext.
void resultExp() {
    bool counting = false, anyAlive = false;
    for (int p = 0; p < PARTY_SLOTS; ++p) {
        if (!hasMember(p)) continue;
        UnitRecord& r = party.roster[p];
        if (r.ailment[AILMENT_DEATH] != 0) continue;
        anyAlive = true;
        int32_t goal = result.oldExp[p] + battle.spoilsExp;
        if (r.exp >= goal) continue;
        if (pressConfirm) {
            // Confirm jumps to the goal but stops at expNext below the maximum level, so each
            // level is taken on its own frame. Example: exp 195, next 200, goal 260 gives 200
            // first, then 260.
            r.exp = goal < r.expNext || result.pendingLevel[p] >= MAX_LEVEL ? goal : r.expNext;
        } else {
            r.exp += 1;
        }
        counting = true;
        if (r.exp >= r.expNext && result.pendingLevel[p] < MAX_LEVEL) {
            result.levelBaseExp[p] = r.expNext;
            r.expLevelBase = r.expNext;
            result.pendingLevel[p] += 1;
            // The threshold for the level after the one just gained; expNext is only ever raised.
            int32_t next = expThreshold(r.id, result.pendingLevel[p] + 1);
            if (next > r.expNext) r.expNext = next;
        }
        barFor(p);
    }
    if (counting) playSe(SE_COUNT);
    // With no living member there is nothing to count or level, so the screen leaves.
    if (!anyAlive)
        result.resultState = RESULT_LEAVE;
    else if (!counting)
        result.resultState = RESULT_LEVELS;
}

// Applies one level to the first member whose shown level lags and opens the character screen for
// it, pausing the result scene; a member with two levels sees the screen twice.
void resultLevels() {
    for (int p = 0; p < PARTY_SLOTS; ++p) {
        if (!hasMember(p) || result.shownLevel[p] >= result.pendingLevel[p]) continue;
        playSe(SE_LEVEL_UP);
        result.shownLevel[p] += 1;
        LevelUpResult grown = levelUp(party.roster[p]);
        for (int k = 0; k < GROWTH_COUNT; ++k) result.shownGrowth[k] = grown.increment[k];
        levelUpRequest.charState = CHAR_LEVEL_UP;
        levelUpRequest.levelUpMember = p;
        // The character screens show the gain and come back here with a fade.
        character.levelUpGain = grown;
        character.selectedMember = p;
        character.charState = CHAR_LEVEL_UP;
        sceneFlag(SLOT_BATTLE_RESULT) = 0;
        sceneFlag(SLOT_CHARACTER) = 1;
        return;
    }
    result.resultState = RESULT_REWARD;
}

void resultReward() {
    // A warp skips the letter reward.
    if (result.warpRequest) {
        result.resultState = RESULT_LEAVE;
        return;
    }
    if (result.letterShown) {
        // The window takes the confirm that closes it; one more goes on.
        if (sceneFlag(SLOT_MESSAGE) == 0 && pressConfirm) result.resultState = RESULT_LEAVE;
        return;
    }
    // The letter is given only when enough kills have gathered, it is not held and addItem returns
    // 1; the kill count then starts again.
    if (battle.letterKills >= LETTER_KILLS && !hasItem(ITEM_LETTER) && addItem(ITEM_LETTER) == 1) {
        playSe(SE_LETTER);
        battle.letterKills = 0;
        result.letterShown = 1;
        showNoticeLine(item(ITEM_LETTER).name);
        return;
    }
    result.resultState = RESULT_LEAVE;
}

// Waits RESULT_WAIT_FRAMES or confirm, drops the spoils and leaves to the event or the field; the
// state goes back to RESULT_START for the next battle.
void resultLeave() {
    result.resultTimer += 1;
    if (result.resultTimer < RESULT_WAIT_FRAMES && !pressConfirm) return;
    if (result.warpRequest)
        stopMusic();
    else
        restartFieldMusic();
    battle.spoilsExp = battle.spoilsGold = battle.spoilsSkillPoints = 0;
    leaveScene(SLOT_BATTLE_RESULT, result.warpRequest ? SCENE_EVENT : SCENE_FIELD);
    result.resultState = RESULT_START;
    result.letterShown = 0;
}

}  // namespace

void updateBattleResult() {
    // The start runs at once, before the fade it begins can block the other states.
    if (result.resultState == RESULT_START) {
        resultStart();
        return;
    }
    if (fade.fadeInActive) return;
    switch (result.resultState) {
        case RESULT_WAIT:
            result.resultTimer += 1;
            if (result.resultTimer >= RESULT_WAIT_FRAMES || pressConfirm) {
                result.resultTimer = 0;
                // An event battle skips the money, exp and level states.
                result.resultState = result.eventBattle ? RESULT_LEAVE : RESULT_MONEY;
            }
            break;
        case RESULT_MONEY:
            resultMoney();
            break;
        case RESULT_EXP:
            resultExp();
            break;
        case RESULT_LEVELS:
            resultLevels();
            break;
        case RESULT_REWARD:
            resultReward();
            break;
        case RESULT_LEAVE:
            resultLeave();
            break;
        default:
            // Any unknown state ends the screen.
            result.resultState = RESULT_LEAVE;
            break;
    }
}

void drawBattleResult() {
    drawSheetRect(0, 0, sheets.zengamen, SheetRect{0, 240, 320, 480});
    char line[64];
    std::snprintf(line, sizeof line, "Gold       %10d", result.shownGold);
    drawShadowText(fonts.fontSmall, 16, 16, line, 255, 255, 255);
    std::snprintf(line, sizeof line, "Skill Point%10d", result.shownSkillPoints);
    drawShadowText(fonts.fontSmall, 16, 25, line, 255, 255, 255);
    for (int p = 0; p < PARTY_SLOTS; ++p) {
        if (!hasMember(p)) continue;
        const UnitRecord& r = party.roster[p];
        // Each member's block is 48 pixels high, from y 48 for the first to 192 for the fourth.
        int y = 48 + 48 * p;
        drawShadowText(fonts.fontSmall, 24, y, r.name, 255, 255, 255);
        std::snprintf(line, sizeof line, "Lv %3d", result.shownLevel[p]);
        drawShadowText(fonts.fontSmall, 24, y + 12, line, 255, 255, 255);
        drawSheetRect(100, y + 14, sheets.window, SheetRect{0, 1760, 42, 1765});
        // The bar's fill is drawn only when it has length; the frame is drawn always.
        if (result.expBarLen[p] > 0)
            drawSheetRect(101, y + 15, sheets.window,
                          SheetRect{1, 1766, 1 + result.expBarLen[p], 1768});
        std::snprintf(line, sizeof line, "NEXT %7d", r.expNext - r.exp);
        drawShadowText(fonts.fontSmall, 160, y + 12, line, 255, 255, 255);
    }
}

// Puts both the result state and the level-up request back to their defaults.
void resetBattleResult() {
    result = ResultState{};
    levelUpRequest = LevelUpRequest{};
}
