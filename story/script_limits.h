// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers of the script format that both the event interpreter and the content
// compiler's assembler rely on: how far the block commands search for their marks,
// where the step quest continues, how long choice lists get, how a story event is
// continued in the next record, and the layout of a map header's encounter tiers.
#pragma once

#include <cstdint>

#include "field/event_record.h"

// The block commands (unless-*, the answers of ask2/ask3) search for their mark
// up to this script word only.
inline constexpr int32_t MARK_SEARCH_LAST_WORD = 49;
// A hidden chest keeps its item in the last script word.
inline constexpr int32_t CHEST_ITEM_WORD = SCRIPT_WORDS - 1;
// A story event too long for one record goes on in the next one: its last
// command is a four-word jump to it.
inline constexpr int32_t CONTINUE_JUMP_WORDS = 4;
// The step quest goes on at these script words: steps walked, quest done, item 600.
inline constexpr int32_t STEP_QUEST_NEAR = 13;
inline constexpr int32_t STEP_QUEST_DONE = 22;
inline constexpr int32_t STEP_QUEST_HAVE_BOOTS = 32;
// Lines of a choice or roulette list.
inline constexpr int32_t CHOICE_MAX_LINES = 10;
// Pictures of the full-screen sheet are this many pixels apart; portraits are
// squares of this size.
inline constexpr int32_t PICTURE_ROW_PIXELS = 240;
inline constexpr int32_t PORTRAIT_PIXELS = 64;

// A map header holds three encounter tiers of 40 words each from HDR_ENCOUNTERS:
// 38 monster cells, one unused word, the tier's lowest leader level.
inline constexpr int32_t ENCOUNTER_TIER_WORDS = 40;
inline constexpr int32_t ENCOUNTER_TIER_MONSTERS = 38;
inline constexpr int32_t ENCOUNTER_TIER_LEVEL_WORD = 39;
