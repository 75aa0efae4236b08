// SPDX-License-Identifier: GPL-3.0-or-later
// The message window (SCENE_MESSAGE): shows a script's list of text records at the
// bottom of the screen, typing each line, with up to two speaker portraits; asks the
// script questions, the locked-chest question and the menus' yes/no question, and a
// one-line notice for scenes outside a script. It is opened by setting its flag
// directly and closes itself.
#pragma once

#include <cstdint>

#include "story/text_table.h"

enum : int32_t {
    MSG_STARTING = 0,
    MSG_SHOWING = 1,
    MSG_CHOOSING = 2,
    MSG_FINDING_BRANCH = 3,
    MSG_MENU_QUESTION = 10,
};
enum : int32_t { CHEST_NONE = 0, CHEST_KEY = 1, CHEST_SKILL = 2 };
enum : int32_t {
    PAGE_LINES = 3,
    LAST_PAGE_LINE = 9,  // the page that starts here has one line
    LINE_DONE = 48,      // a typed-bytes counter of a complete line
    DISPLAY_BYTES = 61,
    PAD_SKIP_BIT = 64,  // joypad bit that fast-forwards text and waits
};

struct PortraitSlot {
    int32_t used = 0;
    int32_t active = 0;
    int32_t x = -1;  // face sheet position; y names the speaker
    int32_t y = -1;
};

struct MessageWindow {
    int32_t messageState = MSG_STARTING;
    int32_t messageText = 0;  // the record shown
    int32_t listIndex = 0;    // its position in the script's list, 1 for the first
    int32_t messagePage = 0;  // first line of the page: 0, 3, 6, 9
    int32_t messageLine = 0;  // line of the page being typed, 0..2
    int32_t typedBytes[TEXT_LINES] = {};
    int32_t pageDone = 0;
    char shown[TEXT_LINES][DISPLAY_BYTES] = {};  // what each page line shows now
    int32_t choiceCursor = 0;
    int32_t choiceMark = 0;  // -10, -11 or -12 while finding the branch

    int32_t chestMode = CHEST_NONE;
    int32_t chestKey = -1;
    int32_t chestKeyCount = 0;
    char keyPrompt[TEXT_LINE_BYTES] = {};
    char keyLine[DISPLAY_BYTES + 8] = {};
    char itemNotice[TEXT_LINE_BYTES] = {};

    int32_t noticeMode = 0;  // a one-line notice: no script record, no script position
    int32_t questionMode = 0;
    int32_t questionText = 0;
    int32_t questionAnswer = 0;  // 0 yes, 1 no

    PortraitSlot portraits[2];  // left at (2, 111), right at (254, 111)

    int32_t slowTick = 0;  // the slow message speed types on every other frame
    int32_t savedFacing = -1;  // of the event the message command turned, -1 = none
    int32_t facingSlot = 0;
};
extern MessageWindow messageWindow;

// Opens the window on the script list at `events.scriptPc` + 1.
void openMessageWindow();
// A one-line notice (the battle result's letter): shown and closed on confirm without
// reading or moving the running script.
void showNoticeLine(const char* text);
// The menus' yes/no question on record `text`; read `questionAnswer` once the window's
// flag is 0 again.
void askMenuQuestion(int32_t text);

// A line as shown: the bytes between an ASCII "(" and the next ")" are left out.
void stripAnnotations(const char* line, char* out, int outBytes);
// The rule that puts a record's portrait into one of the two slots.
void assignPortrait(int32_t x, int32_t y);

void updateMessageWindow();
void drawMessageWindow();
void resetMessageWindow();
