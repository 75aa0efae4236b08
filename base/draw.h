// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing primitives shared by every scene: sheet rectangles, texts, the selection
// colour, the game fonts and the looping frame animation.
#pragma once

#include <cstdint>

struct SheetRect {
    int32_t left, top, right, bottom;
};

struct GameFonts {
    int32_t fontLarge = -1;
    int32_t fontTitle = -1;
    int32_t fontTiny = -1;  // the 8-point font; created, never drawn with
    int32_t fontSmall = -1;
    int32_t fontList = -1;
    int32_t fontMedium = -1;
    int32_t fontMessage = -1;
    int32_t fontMessageSmall = -1;
};
extern GameFonts fonts;

// Creates the game fonts in their fixed order; returns 1.
int createFonts();

void drawSheetRect(int x, int y, int32_t sheet, const SheetRect& rect);
void drawSheetRectBlend(int x, int y, int32_t sheet, const SheetRect& rect, int blendMode,
                        int blendParam);
void drawText(int32_t font, int x, int y, const char* text, int red, int green, int blue);
// Menu text: black one pixel right and down, then the colour.
void drawShadowText(int32_t font, int x, int y, const char* text, int red, int green, int blue);
// 0 for the selected row (cyan when used as red), 255 for the others.
int selColor(int index, int cursor);

enum : int { FRAME_ANIM_STEPS = 15 };
struct FrameAnim {
    int32_t frame;
    int32_t tick;
    int32_t step;
    int32_t sequence;
    int32_t prevSequence;
    int32_t frames[FRAME_ANIM_STEPS];
    int32_t thresholds[FRAME_ANIM_STEPS];
    int32_t initialised;
};
void stepFrameAnim(FrameAnim& anim);
// The shared pulse: frames 0, 1, 2, 1, 0 over a cycle of 82 ticks.
extern FrameAnim pulseAnim;
void resetDrawState();
