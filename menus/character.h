// SPDX-License-Identifier: GPL-3.0-or-later
// The character screens (SCENE_CHARACTER): one scene over the company's member list with
// four tabs, status, techniques, traits and equipment with weapon development, and the
// level-up view the battle result opens. The tab itself lives in the camp's `charTab`,
// which chooses the tab the screens open on.
#pragma once

#include <cstdint>

#include "data/roster_ops.h"

enum : int32_t {
    CHAR_ENTER = 0,
    CHAR_BROWSE = 2,
    CHAR_EQUIP_ROW = 10,
    CHAR_EQUIP_ITEM = 11,
    CHAR_EQUIP_NOTICE = 12,
    CHAR_DEVELOP = 30,
    CHAR_DEVELOP_LEAVE = 31,
    CHAR_TECHNIQUE = 40,
    CHAR_LEVEL_UP = 100,
    CHAR_LEVEL_UP_SHOWN = 101,
    CHAR_TRAIT_BROWSE = 1000,
    CHAR_TRAIT_USE = 2000,
};

enum : int32_t {
    CHAR_TAB_TECHNIQUES = 1,
    CHAR_TAB_TRAITS = 2,
    MEMBER_ROWS = 12,
    EQUIP_PAGE_ENTRIES = 12,
    EQUIP_PAGES = 42,
    EQUIP_NOTICE_BYTES = 51,
    DEV_MESSAGE_BYTES = 61,
    TECH_ROWS = 12,
    TECH_MESSAGE_BYTES = 51,
    TRAIT_BROWSE_COUNT = 74,
    TRAIT_PAGE_ROWS = 10,
    TRAIT_PAGES = TRAIT_BROWSE_COUNT / TRAIT_PAGE_ROWS + 1,
    TRAIT_TREE_NODES = 37,
    TRAIT_MESSAGE_BYTES = 81,
    LEVEL_PIPS = 16,
    LEVEL_UP_MIN_FRAMES = 119,  // confirm closes the view only after this many
    LEVEL_UP_MAX_FRAMES = 999,  // the view closes by itself after this many
    DEV_WAIT_FRAMES = 180,
};

enum : int32_t { TECH_ENTER = 0, TECH_CHOOSING = 1, TECH_MESSAGE = 2, TECH_CONFIRMING = 3 };
enum : int32_t { DEV_ENTER = 0, DEV_CHOOSING = 1, DEV_MESSAGE = 2, DEV_RAISE = 3, DEV_BUILD = 4 };
enum : int32_t { TRAIT_ENTER = 0, TRAIT_CHOOSING = 1, TRAIT_CONFIRM = 2, TRAIT_MESSAGE = 100 };

struct CharacterState {
    int32_t charState = CHAR_ENTER;
    int16_t selectedMember = 0;
    int32_t memberScroll = 0;
    int32_t levelUpTimer = 0;
    // What the battle result hands over with charState = CHAR_LEVEL_UP: the increments of
    // the member's last levelUp().
    LevelUpResult levelUpGain = {};

    // Equipment and weapon development.
    int32_t equipRow = 0;
    int32_t equipPage = 0;
    int32_t equipIndex = -1;
    char equipNotice[EQUIP_NOTICE_BYTES] = {};
    int32_t devSubstate = DEV_ENTER;
    int32_t devOnProficiency = 1;
    int32_t devCursor = 0;
    char devMessage[DEV_MESSAGE_BYTES] = {};
    int32_t devTimer = 0;
    int32_t devTarget = -1;  // the weapon row a development confirmation is about

    // Techniques and traits.
    int32_t techSubstate = TECH_ENTER;
    int32_t techIndex = 0;
    int32_t techScroll = 0;
    char techMessage[TECH_MESSAGE_BYTES] = {};
    int32_t techTimer = 0;
    int32_t techChosen = -1;  // the technique a confirmation is about
    int32_t traitSubstate = TRAIT_ENTER;
    int32_t traitPage = 0;
    int32_t traitRow = 0;
    char traitMessage[TRAIT_MESSAGE_BYTES] = {};

    // Trait use from the battle: the acting member's battle record, the battle's dark
    // matter, whether it is a fixed battle, and how many party members stand.
    UnitRecord* battleMember = nullptr;
    const int32_t* battleDarkMatter = nullptr;
    int32_t battleFixed = 0;
    int32_t battleStanding = 0;

    int32_t cycleColor = 0;  // the level-up texts' colour step, 0..2
};
extern CharacterState character;

// Attack power shown on the status tab: the weapon's means picks strength or magic; 0
// without a weapon.
int32_t attackPower(const UnitRecord& r);
// The one-letter grade of an affinity value and its colour.
struct AffinityGrade {
    const char* letter;
    uint8_t red, green, blue;
};
AffinityGrade affinityGrade(int32_t value);

// The equipment refusal: fills `notice` and returns true when the item would lift a
// technique of the member to the limit.
bool equipRefusal(const UnitRecord& r, int itemId, char* notice, int noticeBytes);
// The member's available techniques: the technique at list position k, or -1.
int32_t availableTechnique(const UnitRecord& r, int32_t k);

void updateCharacter();
void drawCharacter();
void resetCharacter();
