// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the character screens, used by the tab files.
#pragma once

#include <cstdint>

#include "data/unit_record.h"

enum : int {
    SE_CONFIRM = 0,
    SE_CANCEL = 7,
    SE_CURSOR = 9,
    SE_TAB = 18,
    SE_PAGE = 155,
    SE_REFUSE = 102
};

// Where the character screens put things: the panels of the background pictures
// (inside their one-pixel frames) and the list column of the right panel.
struct PanelBox {
    int left, top, right, bottom;  // right and bottom exclusive
};
inline constexpr PanelBox kTitlePlate = {4, 4, 316, 20};
inline constexpr PanelBox kLeftPanel = {5, 25, 200, 235};
inline constexpr PanelBox kRightPanel = {206, 25, 315, 235};
// The description panel across the bottom (technique, trait and weapon texts).
inline constexpr PanelBox kTechTextPanel = {3, 189, 317, 237};
enum : int { LIST_X = 214, LIST_CURSOR_X = 206 };

// The record of the member shown.
UnitRecord& shownMember();
// Copies text into a fixed buffer, cut at a whole character.
void setLine(char* out, int outBytes, const char* text);
// The notice band across the middle of the screen, text centred, red on dark red.
void drawBand(const char* text);
// The half-transparent panel across the bottom of the screen, around kTechTextPanel.
void drawBottomPanel();
// Header pieces.
void drawMemberName(int x, int y, const UnitRecord& r);
void drawPortrait(int x, int y, const UnitRecord& r);
void drawConditionLines(int x, int y, const UnitRecord& r);
void drawMemberList(bool withCursor);
// A grade letter with its black shadow.
void drawGrade(int x, int y, int32_t value);
void drawElementIcon(int x, int y, int e);
// Level pips: filled below `level`, empty below `cap`, none beyond.
void drawPips(int x, int y, int level, int cap);
// True once the yes/no question of the message window has been answered.
bool questionClosed();
bool answeredYes();

// Per tab.
void enterEquipmentRows();
void updateEquipment();
void drawEquipmentTab();
void updateDevelopment();
void drawDevelopment();
void updateTechniques();
void drawTechniqueTab();
void updateTraitBrowse();
// The trait page opened by the battle's 特異 command (charState 2000).
void updateTraitUse();
void drawTraitTab();
