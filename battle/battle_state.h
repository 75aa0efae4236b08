// SPDX-License-Identifier: GPL-3.0-or-later
// The battle's state: thirteen slots (party 0..3, enemies 4..12), each a copy of a
// unit record and a record of its temporary state, the global variables of the
// running battle and the list of phases its update steps through.
#pragma once

#include <cstdint>

#include "data/encounters.h"
#include "data/unit_record.h"

constexpr int ENEMY_SLOT_FIRST = FIRST_ENEMY_SLOT;

enum : int32_t {
    TIME_START = 1000,
    TICK_BASE = 30,
    STUN_DELAY = 4000,
    TIME_GAUGE_MAX = 5000,
    GAUGE_HP = 60,
    GAUGE_SP = 52,
    GAUGE_TIME = 24,
    GAUGE_EXP = 40,
    COMMAND_ROWS = 10,
    FIRED_TECHNIQUES = 32,
    BATTLE_NOTICE_BYTES = 80,
};

enum BattlePhase : int32_t {
    PHASE_SETUP = 0,
    PHASE_CLOCK = 1,
    PHASE_COMMAND = 2,
    PHASE_TARGET = 3,
    PHASE_TECH_CHECK = 4,
    PHASE_TECH_NOTICE = 5,
    PHASE_APPROACH = 6,
    PHASE_FOLLOWUP = 7,
    PHASE_RESOLVE = 8,
    PHASE_SHAKE = 9,
    PHASE_GAUGE = 10,
    PHASE_KO_CHECK = 11,
    PHASE_SINK = 12,
    PHASE_END_ACTION = 13,
    PHASE_SPOILS = 14,
    PHASE_LEAVE = 15,
    PHASE_ENEMY_TARGET = 18,
    PHASE_ESCAPED = 19,
    PHASE_ESCAPE_FAILED = 20,
    PHASE_TURN_START = 21,
    PHASE_WIPED = 30,
    PHASE_NOTICE = 100,
    PHASE_EFFECT = 500,
    PHASE_AWAKENING = 20000,
    PHASE_TRAIT = 30000,
    PHASE_TRAIT_LEARNED = 30001,
};

// Commands by number; the menu grid holds 1..9 like a numeric keypad.
enum : int32_t {
    COMMAND_ATTACK_HIDDEN = 0,
    COMMAND_ACCUMULATE = 1,
    COMMAND_DEFEND = 2,
    COMMAND_ESCAPE = 3,
    COMMAND_SACRIFICE = 4,
    COMMAND_ATTACK = 5,
    COMMAND_EVADE = 6,
    COMMAND_TRAIT = 7,
    COMMAND_ITEM = 8,
    COMMAND_RECOVER = 9,
};

// Technique ids the battle reads.
enum : int32_t {
    TECH_POWER = 0,
    TECH_ONE_BLOW = 1,
    TECH_PIERCE = 2,
    TECH_TWIN_FANG = 3,
    TECH_TRIDENT = 4,
    TECH_MAGIC_POWER = 5,
    TECH_MAGIC_CHAIN = 6,
    TECH_SLAYER_FIRST = 7,
    TECH_SLAYER_LAST = 11,
    TECH_AILMENT_FIRST = 12,
    TECH_AILMENT_LAST = 17,
    TECH_PREEMPT = 18,
    TECH_BREAKFALL = 19,
    TECH_FORESIGHT = 20,
    TECH_IRON_WALL = 21,
    TECH_BARRIER = 22,
    TECH_NO_PHYSICAL = 23,
    TECH_NO_MAGIC = 25,
    TECH_COUNTER = 26,
    TECH_REGENERATE = 27,
    TECH_REVIVE = 28,
    TECH_CHI = 29,
    TECH_RECOVERY = 30,
    TECH_TALENT = 31,
    TECH_FORTUNE = 32,
    TECH_REASON = 58,
    TECH_HARMONY = 60,
};

struct SlotState {
    int32_t slotNo;
    int32_t x, y;
    int32_t homeX, homeY;
    int32_t reserved20[2];
    int32_t time;
    int32_t hpBarLen, spBarLen, timeBarLen;
    int32_t sink;
    int32_t side;
    int32_t reserved52;
    int32_t walkTimer;
    int32_t staggerGauge;
    int32_t stunGauge, stunThreshold;
    int32_t weaponGrowths, weaponGrowthMax;
    int32_t traitsLearned, traitsLearnedMax;
    int32_t turns;
    int32_t regenInterval, regenTimer;
    double jumpSpeed;
    int32_t defending;
    int32_t evading;
    int32_t staggered;
    int32_t stunned;
    int32_t jumping, landing;
    int32_t techCounters[TECHNIQUE_COUNT];
    int32_t buff[STAT_COUNT];
    int32_t hpMaxBuff;
    int32_t reserved448;
    int32_t elementBuff[ELEMENT_COUNT];
    int32_t buffElement, buffElementValue;
};
static_assert(sizeof(SlotState) == 528);

struct CommandRecord {
    char name[5];
    char description[83];
    int32_t enabled;
};
static_assert(sizeof(CommandRecord) == 92);

// The bouncing number over a unit that was hit or healed (or "MISS"): shown for as
// long as the hit's gauge phase lasts, and gone when a turn starts.
enum : int32_t { DAMAGE_NUMBER_FRAMES = 60 };
struct DamageNumber {
    int32_t shown = 0;
    int32_t value = 0;
    int32_t slot = -1;
    int32_t kind = 0;  // 0 damage, 1 critical, 2 healing, 3 miss
    double offset = 0.0;
    double speed = 0.0;
    double bounce = 0.0;
    int32_t age = 0;  // frames since it was shown; it goes after DAMAGE_NUMBER_FRAMES
};

// The command menu's sub-states: the icons slide in, then the cursor moves.
enum : int32_t { MENU_OPENING = 0, MENU_SLIDING = 1, MENU_READY = 2 };

struct BattleState {
    UnitRecord battleUnits[BATTLE_SLOTS] = {};
    SlotState slotStates[BATTLE_SLOTS] = {};
    int32_t attackStep[BATTLE_SLOTS] = {};
    int32_t hitReached[BATTLE_SLOTS] = {};  // the hit frame of the running step was shown
    // The jump back home: the line the jumper's feet follow (toward its home row) and
    // its height above that line (negative is up), moved by the slot's jumpSpeed.
    int32_t jumpLineY[BATTLE_SLOTS] = {};
    double jumpHeight[BATTLE_SLOTS] = {};
    int32_t battlePhase = PHASE_SETUP;
    int32_t phaseTimer = 0;
    int32_t actorSlot = -1;
    int32_t targetSlot = -1;
    int32_t turnSlot = -1;
    int32_t spoilsExp = 0, spoilsGold = 0, spoilsSkillPoints = 0;
    int32_t shownExp = 0, shownGold = 0, shownSkillPoints = 0;
    int32_t damage = 0;
    int32_t hpBefore = 0;
    int32_t hitLanded = 0;
    int32_t critical = 0;
    int32_t isHealing = 0;
    int32_t isSacrifice = 0;
    int32_t nextDelay = 0;
    int32_t preemptState = 0;
    int32_t counterActive = 0;
    int32_t ailmentHit = 0;
    int32_t extraAttacks = 0;
    int32_t firedTechniques[FIRED_TECHNIQUES] = {};
    int32_t noticeTechnique = -1;
    int32_t multiTargets[BATTLE_SLOTS] = {};
    int32_t weaponAllowed = 0;
    int32_t lastAttackKind = -1;
    int32_t battleMusic = -1;
    int32_t encounterTier = 0;
    int32_t darkMatter[ELEMENT_COUNT] = {};
    int32_t menuState = 0, menuTimer = 0;  // MENU_OPENING, MENU_SLIDING, MENU_READY
    // 1 from the set-up until no direction is held: a walk key still held from the
    // field does not move the battle's cursors.
    int32_t heldWalkKey = 0;
    int32_t commandCursorCol = 1, commandCursorRow = 1, command = COMMAND_ATTACK;
    int32_t returnPhase = PHASE_CLOCK;
    CommandRecord commands[COMMAND_ROWS] = {};
    // Bookkeeping of the phases.
    int32_t missRecorded = 0;     // the last resolveHit missed
    int32_t weaponGrew = 0;       // the weapon grew at the start of this action
    int32_t followUpPending = 0;  // attack step 2 was asked for by the button
    int32_t followUpUsed = 0;     // the button was used in this action
    int32_t followUpCounter = 0;  // unit 36's charge from hits with a follow-up
    int32_t multiAction = 0;      // the action hits every marked slot in turn
    int32_t effectNumber = -1;    // the battle effect that plays, -1 none
    int32_t effectPlaying = 0;
    int32_t effectTimer = 0;
    int32_t effectSlot = -1;
    int32_t awakened = 0;  // the watched unit awakened in this battle
    int32_t awakeningSlot = -1;
    int32_t awakeningSaved = 0;  // savedRecord holds the unit before its awakening
    UnitRecord savedRecord = {};
    int32_t letterKills = 0;   // kills in ordinary battles without the letter item
    int32_t itemMenuOpen = 0;  // the item menu runs over the battle
    DamageNumber number;
    char notice[BATTLE_NOTICE_BYTES + 1] = {};
    int32_t unknownPhaseReported = 0;  // a phase without a handler was said on stderr
};
extern BattleState battle;

// A slot of the fight: its unit is in the battle and not down.
bool slotAlive(int slot);
bool slotActive(int slot);
bool isPartySlot(int slot);
int firstAliveSlot(int from, int to);  // [from, to), -1 none
int aliveCount(int from, int to);

// Totals used by the rules: base + equipment bonus + the slot's buff.
int statTotal(int slot, int k);
int hpMaximum(const UnitRecord& r);
int spMaximum(const UnitRecord& r);
bool hasAilment(const UnitRecord& r, int a);

// min(width, width x value / maximum) in floating point, truncated; 0 for maximum 0.
int32_t gaugeRule(int32_t value, int32_t maximum, int32_t width);
void refreshGauges(int slot);

const SlotState& slotTemplate(int slot);

// Enter a phase with its timer at 0.
void setPhase(int32_t phase);

// The ways a battle ends all clear the requests the script made for it.
void clearBattleRequest();

void resetBattle();
