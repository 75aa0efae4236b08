// Pieces the battle screen's drawing files share: where the small pictures lie on the
// sheets, shadowed text and the gauges.
#pragma once

#include <cstdint>

enum : int32_t {
    ICON_STATUS_Y = 1728,       // window sheet: 8 x 8 stun (x 0) and stagger (x 8)
    ICON_TRAIT_Y = 1440,        // effect sheet: 16 x 16 trait icons at (iconX, 1440 + iconY)
    ICON_AILMENT16_Y = 1520,    // effect sheet: 16 x 16 ailment icons at (16 a, 1520)
    ICON_AILMENT8_Y = 80,       // window sheet: 8 x 8 ailment icons at (8 a, 80)
    BATTLE_CURSOR_Y = 1648,     // window sheet: 16 x 16 arrow
    TIME_GAUGE_FRAME_Y = 1776,  // window sheet: 26 x 3 frame; its fill row at y 1780
};

namespace battledraw {

void shadowText(int32_t font, int x, int y, const char* text, int r, int g, int b);
// A gauge of `width` pixels filled `len` pixels, `height` pixels high, on a black back.
void gauge(int x, int y, int len, int width, int height, int red, int green, int blue);
// The time gauge's picture, filled `len` of 24 pixels.
void timeGauge(int x, int y, int len);
// Pixel width of a text in the 10-pixel font.
int smallTextWidth(const char* text);
// Hit chance of attacker a on target t (1..99, 100 on a stunned target).
int hitChance(int a, int t);

// The lowest line of the party panel: numbers and hints stay below it.
enum : int { PANEL_BOTTOM = 56 };

// A screen rectangle, right and bottom excluded.
struct ScreenBox {
    int left, top, right, bottom;
};
bool boxesMeet(const ScreenBox& a, const ScreenBox& b);
// What a unit takes on the screen: its sprite, the marks above it and the gauges under it.
ScreenBox unitBox(int slot);

// Where a damage number `width` pixels wide stands at `offset` pixels of its bounce (0
// on the ground, down to -60 at the top): centred on the unit's sprite, starting at its
// middle, and its rise scaled down where the panel leaves less room above.
struct NumberPlace {
    int x, y;
};
NumberPlace numberPlace(int slot, int width, double offset);

// The parts drawn by draw_units.cpp and draw_hints.cpp.
void drawUnit(int slot);
void drawUnitGauges(int slot);
void drawUnitTraitIcons(int slot);
void drawFieldTraitIcons();
// The target's arrow and hit chance, and the party's evade chances, each clear of the
// others and of the units.
void drawHints();
void drawPanelGauges(int slot, int line);

}  // namespace battledraw
