// SPDX-License-Identifier: GPL-3.0-or-later
// The event script commands: codes, mnemonics, word counts and what each operand
// means. One table serves the interpreter and the content compiler's assembler.
//
// A script is 75 signed 32-bit words; a command is a negative code followed by its
// operands. Marks (-10, -11, -12, -81, -91, -10081, -99) are not commands: the
// commands that use them search for them (the block commands only up to script word
// 49).
#pragma once

#include <cstdint>

enum : int32_t {
    CMD_MESSAGE = -1,
    CMD_WARP = -2,
    CMD_GIVE_ITEM = -3,
    CMD_CHEST = -4,
    CMD_BATTLE = -5,
    CMD_OPEN_DESTINATION = -6,
    CMD_JOIN = -7,
    CMD_ASK2 = -8,
    CMD_ASK3 = -9,
    CMD_REMOVE = -13,
    CMD_BACKGROUND = -15,
    CMD_JUMP = -16,
    CMD_TRAP_STEP = -20,
    CMD_TRAP = -21,
    CMD_STOP_SOUND = -29,
    CMD_SOUND = -30,
    CMD_WAIT = -31,
    CMD_MIDI = -32,
    CMD_STOP_MUSIC = -33,
    CMD_MP3 = -34,
    CMD_CHOICE_JUMP = -50,
    CMD_SET = -51,
    CMD_FULL_HEAL = -70,
    CMD_UNLESS_STATE = -80,
    CMD_UNLESS_ACTIVE = -90,
    CMD_LOCKED_CHEST = -104,
    CMD_ANNOUNCE_BONUS = -140,
    CMD_DARKEN = -150,
    CMD_BRIGHTEN = -151,
    CMD_FLASH = -160,
    CMD_SHAKE = -170,
    CMD_SAVE_POINT = -500,
    CMD_FLOOR_CLEAR = -700,
    CMD_FLOOR_CHEST_TAKEN = -702,
    CMD_STAMP_TIME = -800,
    CMD_END = -999,
    CMD_TAKE_ITEM = -1003,
    CMD_END_TO_ENDING = -9999,
    CMD_STEP_QUEST = -10000,
    CMD_ROTATE_TRIO = -10001,
    CMD_MAP_BATTLE = -10004,
    CMD_BATTLE_OPTION = -10005,
    CMD_LEAVE = -10007,
    CMD_UNLESS_ITEM = -10080,
    CMD_RAISE = -10700,
    CMD_ROULETTE = -30000,
};

// Marks searched for by the commands that branch.
enum : int32_t {
    MARK_ANSWER_0 = -10,
    MARK_ANSWER_1 = -11,
    MARK_ANSWER_2 = -12,
    MARK_END_UNLESS_STATE = -81,
    MARK_END_UNLESS_ACTIVE = -91,
    MARK_END_UNLESS_ITEM = -10081,
    MARK_END_LIST = -99,
};

// Operands with a fixed meaning.
enum : int32_t {
    JUMP_STORY = -4,       // CMD_JUMP kind: a story event (chapter, number)
    JUMP_MAP_EVENT = -1,   // CMD_JUMP kind: a fixed event (map, event) or a live slot
    DESTINATION_ROW = -4,  // CMD_OPEN_DESTINATION first operand
    LEAVE_ALL = -9999,     // CMD_LEAVE: every member
    SET_STORY_WORD = 0,    // CMD_SET sub-operations
    SET_NO_CONFIRM = 1,
    SET_INACTIVE = 2,
    SET_ACTIVE = 3,
    SET_PASSABLE = 4,
    RAISE_HP_MAX = 11,  // CMD_RAISE what
    RAISE_SP_MAX = 12,
    RAISE_SKILL_POINTS = 1001,
    BATTLE_OPT_WATCH = 1,  // CMD_BATTLE_OPTION sub-operations
    BATTLE_OPT_EVENT_BATTLE = 2,
    BATTLE_OPT_PARTY = 3,
    BATTLE_OPT_MUSIC = 4,
    ROULETTE_END = -1,  // chapter of the pair that ends a roulette list
    TEXT_ANSWERS_YES_NO = 289,
    TEXT_ANSWERS_KEY = 293,
    TEXT_ANSWERS_SKILL = 295,
};

// How a command's length is found.
enum CommandShape : int32_t {
    SHAPE_FIXED = 0,       // `words` words
    SHAPE_TEXT_LIST = 1,   // code, text numbers, -99 (or 0)
    SHAPE_PAIRS = 2,       // code, text T, a (chapter, number) pair per non-empty line of T
    SHAPE_ROULETTE = 3,    // code, text T, pairs, chapter -1
    SHAPE_BATTLE = 4,      // 10 words in field mode, 11 in runner mode
    SHAPE_LOCKED_CHEST = 5,  // fixed layout of 10 words, then the giving commands
};

// Where a command may run.
enum : int32_t {
    RUNS_FIELD = 1,    // examined and map-entry events
    RUNS_RUNNER = 2,   // story events in the event runner
    RUNS_STEPPED = 4,  // the event the leader steps onto
    RUNS_ANY = RUNS_FIELD | RUNS_RUNNER,
};

struct CommandInfo {
    int32_t code;
    const char* mnemonic;
    CommandShape shape;
    int32_t words;  // total words with the code, for SHAPE_FIXED (and the runner count
                    // of SHAPE_BATTLE, the fixed head of SHAPE_LOCKED_CHEST)
    int32_t runs;
    const char* operands;  // w[1], w[2], ... in order
};

// Sorted by descending code (-1 first). The mnemonics are the assembler's names.
inline constexpr CommandInfo kCommands[] = {
    {CMD_MESSAGE, "message", SHAPE_TEXT_LIST, 0, RUNS_ANY | RUNS_STEPPED, "text numbers..., -99"},
    {CMD_WARP, "warp", SHAPE_FIXED, 5, RUNS_ANY | RUNS_STEPPED,
     "scene; scene 16: chapter, story event, unused; else map, camTileX, camTileY"},
    {CMD_GIVE_ITEM, "give", SHAPE_FIXED, 6, RUNS_ANY,
     "item id, then four fallback words run when the inventory is full"},
    {CMD_CHEST, "chest", SHAPE_FIXED, 6, RUNS_FIELD,
     "item id, four fallback words (full inventory); only while noConfirm is 0"},
    {CMD_BATTLE, "battle", SHAPE_BATTLE, 11, RUNS_ANY | RUNS_STEPPED,
     "nine monster ids for enemy slots 4..12 (-1 empty); runner mode: battle map"},
    {CMD_OPEN_DESTINATION, "open-destination", SHAPE_FIXED, 4, RUNS_ANY,
     "-4, destination row 0..199, value"},
    {CMD_JOIN, "join", SHAPE_FIXED, 6, RUNS_ANY, "template row, four ignored words"},
    {CMD_ASK2, "ask2", SHAPE_TEXT_LIST, 0, RUNS_ANY,
     "text numbers..., -99; later marks -10 and -11 start the answers"},
    {CMD_ASK3, "ask3", SHAPE_TEXT_LIST, 0, RUNS_ANY,
     "text numbers..., -99; later marks -10, -11 and -12 start the answers"},
    {CMD_REMOVE, "remove", SHAPE_FIXED, 1, RUNS_FIELD | RUNS_STEPPED, ""},
    {CMD_BACKGROUND, "background", SHAPE_FIXED, 3, RUNS_RUNNER,
     "picture y (multiple of 240), mode 1 (always fade) or 2 (fade only if it changes)"},
    {CMD_JUMP, "jump", SHAPE_FIXED, 4, RUNS_ANY,
     "kind -4: chapter, story event; kind -1: map, fixed event (50..69: live slot, field)"},
    {CMD_TRAP_STEP, "trap-step", SHAPE_FIXED, 11, RUNS_STEPPED,
     "kind (1 pit, 2 damage, 3 ailment), trap number, kind data x 8"},
    {CMD_TRAP, "trap", SHAPE_FIXED, 11, RUNS_FIELD,
     "kind, trap number, 18 HP / 19 SP, amount, 5 words, after-effect (1 remove, 2 opened)"},
    {CMD_STOP_SOUND, "stop-sound", SHAPE_FIXED, 2, RUNS_ANY, "sound effect"},
    {CMD_SOUND, "sound", SHAPE_FIXED, 2, RUNS_ANY | RUNS_STEPPED, "sound effect"},
    {CMD_WAIT, "wait", SHAPE_FIXED, 2, RUNS_ANY, "frames"},
    {CMD_MIDI, "midi", SHAPE_FIXED, 3, RUNS_ANY, "track, 1 or 2 (loop)"},
    {CMD_STOP_MUSIC, "stop-music", SHAPE_FIXED, 2, RUNS_ANY, "1 or 2"},
    {CMD_MP3, "mp3", SHAPE_FIXED, 3, RUNS_ANY, "track, 1 or 2 (loop) or 10 (once)"},
    {CMD_CHOICE_JUMP, "choose", SHAPE_PAIRS, 0, RUNS_RUNNER,
     "text T, then chapter, story event for each line of T"},
    {CMD_SET, "set", SHAPE_FIXED, 6, RUNS_ANY,
     "map or chapter, object or story event, script word, value, sub-operation 0..4"},
    {CMD_FULL_HEAL, "full-heal", SHAPE_FIXED, 1, RUNS_ANY | RUNS_STEPPED, ""},
    {CMD_UNLESS_STATE, "unless-state", SHAPE_FIXED, 4, RUNS_ANY,
     "map, object, value; block; mark -81"},
    {CMD_UNLESS_ACTIVE, "unless-active", SHAPE_FIXED, 4, RUNS_ANY,
     "map, object, value 0 or 1; block; mark -91"},
    {CMD_LOCKED_CHEST, "locked-chest", SHAPE_LOCKED_CHEST, 10, RUNS_FIELD,
     "key item, lock level, full text, -99, -999, key text, 293, skill text, 295"},
    {CMD_ANNOUNCE_BONUS, "announce-bonus", SHAPE_FIXED, 7, RUNS_ANY,
     "bonus chapter, 1, four zero words"},
    {CMD_DARKEN, "darken", SHAPE_FIXED, 2, RUNS_ANY, "brightness step per frame"},
    {CMD_BRIGHTEN, "brighten", SHAPE_FIXED, 2, RUNS_ANY, "brightness step per frame"},
    {CMD_FLASH, "flash", SHAPE_FIXED, 9, RUNS_ANY,
     "1, 10, blend mode, new picture y, effect-sheet y, frames, two unused words"},
    {CMD_SHAKE, "shake", SHAPE_FIXED, 5, RUNS_ANY, "1, frames, two unused words"},
    {CMD_SAVE_POINT, "save-point", SHAPE_FIXED, 1, RUNS_FIELD, ""},
    {CMD_FLOOR_CLEAR, "floor-clear", SHAPE_FIXED, 1, RUNS_FIELD | RUNS_STEPPED, ""},
    {CMD_FLOOR_CHEST_TAKEN, "floor-chest-taken", SHAPE_FIXED, 1, RUNS_ANY, ""},
    {CMD_STAMP_TIME, "stamp-time", SHAPE_FIXED, 2, RUNS_ANY, "stamp number"},
    {CMD_END, "end", SHAPE_FIXED, 2, RUNS_ANY | RUNS_STEPPED,
     "where (runner): 1 main list, 2 free scenarios, 10 story select, other: destinations"},
    {CMD_TAKE_ITEM, "take", SHAPE_FIXED, 2, RUNS_ANY, "item id"},
    {CMD_END_TO_ENDING, "end-to-ending", SHAPE_FIXED, 1, RUNS_RUNNER, ""},
    {CMD_STEP_QUEST, "step-quest", SHAPE_TEXT_LIST, 0, RUNS_ANY,
     "text numbers..., -99; jumps to script word 13, 22 or 32 by steps and item 600"},
    {CMD_ROTATE_TRIO, "rotate-trio", SHAPE_FIXED, 1, RUNS_ANY, ""},
    {CMD_MAP_BATTLE, "map-battle", SHAPE_FIXED, 1, RUNS_FIELD | RUNS_STEPPED, ""},
    {CMD_BATTLE_OPTION, "battle-option", SHAPE_FIXED, 7, RUNS_ANY,
     "sub-operation (1 watch unit, 2 event battle, 3 party, 4 music), five operands"},
    {CMD_LEAVE, "leave", SHAPE_FIXED, 2, RUNS_ANY, "unit id or -9999 for all"},
    {CMD_UNLESS_ITEM, "unless-item", SHAPE_FIXED, 2, RUNS_ANY, "item id; block; mark -10081"},
    {CMD_RAISE, "raise", SHAPE_FIXED, 5, RUNS_ANY,
     "unit id, what (11 HP max, 12 SP max, 1001 skill points), amount, unused word"},
    {CMD_ROULETTE, "roulette", SHAPE_ROULETTE, 0, RUNS_ANY,
     "text T, pairs chapter, story event (at most 10), -1"},
};

inline constexpr int kCommandCount = static_cast<int>(sizeof(kCommands) / sizeof(kCommands[0]));

// The entry of a code, or nullptr for a word that is not a command.
inline constexpr const CommandInfo* commandInfo(int32_t code) {
    for (const CommandInfo& c : kCommands)
        if (c.code == code) return &c;
    return nullptr;
}
