// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/draw.h"

#include "platform/kit.h"

GameFonts fonts;

namespace {

// Plays frames 0, 1, 2, 1, 0 at the matching thresholds; the -1 entry at step 5 ends the cycle.
constexpr FrameAnim kPulseAnimStart = {
    0,
    -1,
    0,
    0,
    0,
    {0, 1, 2, 1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {0, 20, 40, 60, 80, 81, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    0,
};

}  // namespace

FrameAnim pulseAnim = kPulseAnimStart;

int createFonts() {
    fonts.fontLarge = kit::createFont(14, 1, kit::FONT_EDGE_SMOOTH);
    fonts.fontTitle = kit::createFont(16, 3, kit::FONT_EDGE_SMOOTH);
    fonts.fontTiny = kit::createFont(8, 1, kit::FONT_PLAIN);
    fonts.fontSmall = kit::createFont(10, 1, kit::FONT_PLAIN);
    fonts.fontList = kit::createFont(10, 1, kit::FONT_PLAIN);
    fonts.fontMedium = kit::createFont(11, 1, kit::FONT_PLAIN);
    fonts.fontMessage = kit::createFont(14, 1, kit::FONT_EDGE_SMOOTH);
    fonts.fontMessageSmall = kit::createFont(10, 1, kit::FONT_EDGE_SMOOTH);
    return 1;
}

// A temporary sub-image right - left wide and bottom - top tall is derived, drawn with the last
// argument set to true, and deleted on every call. If the derive fails, nothing is drawn.
void drawSheetRect(int x, int y, int32_t sheet, const SheetRect& rect) {
    int32_t part = kit::deriveImage(sheet, rect.left, rect.top, rect.right - rect.left,
                                    rect.bottom - rect.top);
    if (part == -1) return;
    kit::drawImage(x, y, part, true);
    kit::deleteImage(part);
}

void drawSheetRectBlend(int x, int y, int32_t sheet, const SheetRect& rect, int blendMode,
                        int blendParam) {
    kit::setBlendMode(blendMode, blendParam);
    drawSheetRect(x, y, sheet, rect);
    // Puts the blend mode back to 0, 0 so later draws are not blended.
    kit::setBlendMode(0, 0);
}

void drawText(int32_t font, int x, int y, const char* text, int red, int green, int blue) {
    kit::drawString(x, y, text, kit::color(red, green, blue), font, 0);
}

void drawShadowText(int32_t font, int x, int y, const char* text, int red, int green, int blue) {
    // The black copy one pixel down and right is drawn first, so the coloured text lands on top of
    // it.
    drawText(font, x + 1, y + 1, text, 0, 0, 0);
    drawText(font, x, y, text, red, green, blue);
}

int selColor(int index, int cursor) {
    // Returns 0 for the row under the cursor and 255 for every other row, for use as a colour
    // component.
    return index == cursor ? 0 : 255;
}

// Traced with the pulse animation: the -1 at step 5 sets tick to -1, so the next call reaches tick
// 0 and shows frame 0 again. Frames 1, 2, 1 and 0 then follow at ticks 20, 40, 60 and 80, and the
// cycle repeats every 82 calls.
void stepFrameAnim(FrameAnim& anim) {
    anim.tick += 1;
    // Resetting an out-of-range step to 0 keeps the array reads below within bounds.
    if (anim.step < 0 || anim.step >= FRAME_ANIM_STEPS) anim.step = 0;
    if (anim.tick == anim.thresholds[anim.step]) {
        if (anim.frames[anim.step] == -1) {
            anim.step = 0;
            anim.tick = -1;
            anim.frame = anim.frames[0];
        } else {
            anim.frame = anim.frames[anim.step];
            anim.step += 1;
        }
    }
}

void resetDrawState() {
    // Clears the font handles without releasing them, and restarts the pulse animation from its
    // start values.
    fonts = GameFonts{};
    pulseAnim = kPulseAnimStart;
}
