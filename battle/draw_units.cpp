// SPDX-License-Identifier: GPL-3.0-or-later
// The units on the battle screen: the sprite (a sinking enemy cut shorter), the stun and
// stagger marks, the 16-pixel ailment icons, the icons of the traits lying on the unit,
// and its gauges; the shared pieces (shadowed text, gauges) of the battle's drawing.
#include <cstring>

#include "assets/sheets.h"
#include "base/draw.h"
#include "base/overlays.h"
#include "battle/battle_state.h"
#include "battle/draw_parts.h"
#include "battle/traits.h"
#include "data/techniques_traits.h"
#include "platform/kit.h"
#include "story/text_metrics.h"

namespace battledraw {

void shadowText(int32_t font, int x, int y, const char* text, int r, int g, int b) {
    drawText(font, x + 1, y + 1, text, 0, 0, 0);
    drawText(font, x, y, text, r, g, b);
}

void gauge(int x, int y, int len, int width, int height, int red, int green, int blue) {
    kit::drawBox(x, y, x + width, y + height, kit::color(0, 0, 0), true);
    if (len > width) len = width;
    if (len > 0) kit::drawBox(x, y, x + len, y + height, kit::color(red, green, blue), true);
}

void timeGauge(int x, int y, int len) {
    drawSheetRect(x, y, sheets.window,
                  SheetRect{0, TIME_GAUGE_FRAME_Y, 26, TIME_GAUGE_FRAME_Y + 3});
    if (len > GAUGE_TIME) len = GAUGE_TIME;
    if (len > 0)
        drawSheetRect(x + 1, y + 1, sheets.window,
                      SheetRect{1, TIME_GAUGE_FRAME_Y + 4, 1 + len, TIME_GAUGE_FRAME_Y + 6});
}

int smallTextWidth(const char* text) {
    return textPixels(text, 10);
}

int hitChance(int a, int t) {
    if (battle.slotStates[t].stunned) return 100;
    int chance =
        statTotal(a, STAT_HIT) - (statTotal(t, STAT_FLEE) + battle.slotStates[t].turns / 10);
    return chance < 1 ? 1 : (chance > 99 ? 99 : chance);
}

void drawUnit(int s) {
    const UnitRecord& r = battle.battleUnits[s];
    const SlotState& st = battle.slotStates[s];
    int w = r.cellWidth, h = r.cellHeight - st.sink;
    if (w <= 0 || h <= 0) return;
    int left = (r.sheetColumn + r.battleFrame) * r.cellWidth;
    int top = r.sheetRow * r.cellHeight;
    int x = st.x - r.drawOffsetX + overlays.shake.offsetX;
    int y = st.y - r.drawOffsetY + st.sink + overlays.shake.offsetY;
    drawSheetRect(x, y, sheets.chr64, SheetRect{left, top, left + w, top + h});
    // Stun and stagger marks side by side, centred above the sprite.
    int marks = (st.stunned ? 1 : 0) + (st.staggered ? 1 : 0);
    int mx = x + w / 2 - 4 * marks;
    if (st.stunned) {
        drawSheetRect(mx, y - 10, sheets.window, SheetRect{0, ICON_STATUS_Y, 8, ICON_STATUS_Y + 8});
        mx += 8;
    }
    if (st.staggered)
        drawSheetRect(mx, y - 10, sheets.window,
                      SheetRect{8, ICON_STATUS_Y, 16, ICON_STATUS_Y + 8});
    // Ailment icons along the sprite's foot.
    for (int a = 0, n = 0; a < AILMENT_DEATH; ++a) {
        if (r.ailment[a] == 0) continue;
        drawSheetRect(x + 16 * n, y + h - 16, sheets.effect,
                      SheetRect{16 * a, ICON_AILMENT16_Y, 16 * a + 16, ICON_AILMENT16_Y + 16});
        ++n;
    }
}

void drawUnitTraitIcons(int s) {
    const UnitRecord& r = battle.battleUnits[s];
    const SlotState& st = battle.slotStates[s];
    int x = st.x - r.drawOffsetX, y = st.y - r.drawOffsetY;
    // A column of up to three icons beside the sprite: right of a party member (they
    // face left), left of an enemy.
    int ix = isPartySlot(s) ? x + r.cellWidth : x - 16;
    int n = 0;
    for (int t = 0; t < BATTLE_TRAIT_ROWS && n < 3; ++t) {
        if (!traitOn(t, s) || trait(t).iconX < 0) continue;
        const TraitRecord& tr = trait(t);
        drawSheetRectBlend(ix, y + 16 * n, sheets.effect,
                           SheetRect{tr.iconX, ICON_TRAIT_Y + tr.iconY, tr.iconX + 16,
                                     ICON_TRAIT_Y + tr.iconY + 16},
                           1, 220);
        ++n;
    }
}

void drawFieldTraitIcons() {
    // Field-wide effects: a row of icons under the panel, right-aligned, with the share of
    // the time left as a thin bar under each.
    int x = 320 - 18;
    for (int t = BATTLE_TRAIT_ROWS - 1; t >= 0; --t) {
        if (!traitRunning(t) || trait(t).iconX < 0) continue;
        const TraitRecord& tr = trait(t);
        drawSheetRect(x, 56, sheets.effect,
                      SheetRect{tr.iconX, ICON_TRAIT_Y + tr.iconY, tr.iconX + 16,
                                ICON_TRAIT_Y + tr.iconY + 16});
        int len = gaugeRule(traitState.traitTime[t], tr.effectParams3[1], 16);
        gauge(x, 73, len, 16, 1, 255, 255, 255);
        x -= 18;
    }
}

void drawUnitGauges(int s) {
    const UnitRecord& r = battle.battleUnits[s];
    const SlotState& st = battle.slotStates[s];
    int x = st.x - r.drawOffsetX, y = st.y - r.drawOffsetY + r.cellHeight + 1;
    gauge(x + 1, y, st.hpBarLen * 24 / GAUGE_HP, 24, 2, 64, 224, 64);
    if (isPartySlot(s)) gauge(x + 1, y + 3, st.spBarLen * 24 / GAUGE_SP, 24, 2, 64, 128, 255);
    timeGauge(x, y + (isPartySlot(s) ? 6 : 3), st.timeBarLen);
}

void drawPanelGauges(int s, int line) {
    // Under the panel line: the time gauge under "Lv", HP under the HP numbers (60
    // pixels) and SP under the SP numbers (52 pixels).
    const SlotState& st = battle.slotStates[s];
    int y = 12 * line + 12;
    gauge(119, y, st.hpBarLen, GAUGE_HP, 2, 64, 224, 64);
    gauge(188, y, st.spBarLen, GAUGE_SP, 2, 64, 128, 255);
    gauge(84, y, st.timeBarLen, GAUGE_TIME, 2, 240, 200, 64);
}

}  // namespace battledraw
