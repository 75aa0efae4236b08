// The battle screen: background, party panel, units back to front with their gauges
// and icons, target hints, effects, the command menu, numbers, notices and banners.
#include "base/draw.h"

#include <cstdio>
#include <cstring>

#include "assets/sheets.h"
#include "base/overlays.h"
#include "base/scene.h"
#include "battle/battle.h"
#include "battle/battle_state.h"
#include "battle/draw_parts.h"
#include "battle/effect_table.h"
#include "battle/traits.h"
#include "battle/traits_battle.h"
#include "data/techniques_traits.h"
#include "field/map_data.h"
#include "platform/kit.h"
#include "story/field_link.h"
#include "story/text_metrics.h"

using namespace battledraw;

namespace {

// Cuts of the effect sheet that replace the background (320 x 240 pictures).
enum : int32_t { CUT_SEALED_SKY_Y = 480, CUT_FROZEN_Y = 1200 };
// The glow of a field element, 火 水 風 土 雷 光 闇 無.
const int FIELD_TINT[ELEMENT_COUNT][3] = {{255, 80, 0},   {40, 120, 255}, {60, 220, 120},
                                          {170, 110, 40}, {255, 240, 60}, {255, 255, 220},
                                          {110, 0, 160},  {160, 160, 160}};
// NUMBER_FONT is the size handed to textPixels to measure the damage number.
enum : int { BANNER_TOP = 88, SPOILS_LEFT = 60, NUMBER_FONT = 11 };
// Each slot appears once; later entries are drawn over earlier ones.
const int DRAW_ORDER[BATTLE_SLOTS] = {1, 4, 8, 0, 5, 9, 12, 2, 6, 10, 3, 7, 11};
// Where each command icon slides in from, per command 1..9 (grid offsets x, y).
const int ICON_DX[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
// Index 0 is unused. Command 7, in the grid's top-left cell, slides in from (−1, −1).
const int ICON_DY[10] = {0, 1, 1, 1, 0, 0, 0, -1, -1, -1};
// Picture of each command on the icon row of the window sheet: command c at cell c - 1.
const int ICON_CELL[10] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

// A half-transparent backing goes under the frame, then one line per party slot.
void drawPanel() {
    drawSheetRectBlend(0, 0, sheets.window, SheetRect{0, 1040, 320, 1094}, 1, 128);
    drawSheetRect(0, 0, sheets.window, SheetRect{0, 1094, 320, 1148});
    char line[96];
    for (int i = 0; i < PARTY_SLOTS; ++i) {
        const UnitRecord& r = battle.battleUnits[i];
        // Stops at the first inactive slot, so later party slots are not listed even if active.
        if (!slotActive(i)) break;
        int y = 12 * i + 2;
        bool turn = i == battle.turnSlot;
        // The name of the slot whose turn it is shows in cyan; the others show in white.
        shadowText(fonts.fontSmall, 4, y, r.name, turn ? 0 : 255, 255, 255);
        std::snprintf(line, sizeof line, "%s %2d　%s %4d%s%4d　%s %3d%s%3d", "Lv", r.level, "HP",
                      r.hp, "/", hpMaximum(r), "SP", r.sp, "/", spMaximum(r));
        shadowText(fonts.fontSmall, 84, y, line, 255, 255, 255);
        drawPanelGauges(i, i);
        // n counts only the ailments shown, so the icons pack left to right with no gaps.
        for (int a = 0, n = 0; a < AILMENT_COUNT; ++a) {
            if (r.ailment[a] == 0) continue;
            drawSheetRect(240 + 8 * n, 12 * i + 5, sheets.window,
                          SheetRect{8 * a, ICON_AILMENT8_Y, 8 * a + 8, ICON_AILMENT8_Y + 8});
            ++n;
        }
    }
}

void drawEffect() {
    int s = battle.effectSlot;
    if (!battle.effectPlaying || s < 0 || s >= BATTLE_SLOTS) return;
    const BattleEffect* e = playingEffect();
    int32_t r[4];
    // The frame index is timer / delay; with delay 4, timer 10 shows frame 2.
    effectFrameRect(*e, battle.effectTimer / e->delay, r);
    const SlotState& st = battle.slotStates[s];
    const UnitRecord& u = battle.battleUnits[s];
    // Centred on the sprite (cells are drawn from x - drawOffsetX, y - drawOffsetY).
    int cx = st.x - u.drawOffsetX + u.cellWidth / 2, cy = st.y - u.drawOffsetY + u.cellHeight / 2;
    // Screen-anchored effects ignore the slot and centre on the 320 × 240 screen.
    if (e->anchor == EffectAnchor::Screen) cx = 160, cy = 120;
    drawSheetRect(cx - e->w / 2, cy - e->h / 2, sheets.at, SheetRect{r[0], r[1], r[2], r[3]});
}

void drawCommandMenu() {
    int a = battle.actorSlot;
    if (battle.battlePhase != PHASE_COMMAND || a < 0) return;
    const SlotState& st = battle.slotStates[a];
    // Each icon sits 64 − 8 × menuTimer pixels from its cell along its direction, e.g. 40 at timer
    // 3, and reaches its cell by timer 8; once ready it sits exactly there.
    int slide = battle.menuState == MENU_READY ? 0 : 64 - 8 * battle.menuTimer;
    if (slide < 0) slide = 0;
    int cx = st.x + 8, cy = st.y - 8;
    for (int c = 1; c <= 9; ++c) {
        // Keypad layout: commands 1..3 form the bottom row and 7..9 the top, with 5 centred on (x
        // + 8, y − 8) of the actor.
        int col = (c - 1) % 3, row = 2 - (c - 1) / 3;
        int x = cx + (col - 1) * 18 + ICON_DX[c] * slide;
        int y = cy + (row - 1) * 18 + ICON_DY[c] * slide;
        int cell = ICON_CELL[c];
        // Disabled commands still show, but blended at 80.
        if (battle.commands[c].enabled)
            drawSheetRect(x, y, sheets.window, SheetRect{16 * cell, 1680, 16 * cell + 16, 1696});
        else
            drawSheetRectBlend(x, y, sheets.window,
                               SheetRect{16 * cell, 1680, 16 * cell + 16, 1696}, 1, 80);
        if (battle.menuState == MENU_READY && c == battle.command)
            kit::drawBox(x - 1, y - 1, x + 17, y + 17, kit::color(0, 255, 255), false);
    }
    if (battle.menuState != MENU_READY) return;
    // The name and description line appears only after the icons settle.
    char line[120];
    std::snprintf(line, sizeof line, "%s：%s", battle.commands[battle.command].name,
                  battle.commands[battle.command].description);
    shadowText(fonts.fontSmall, (320 - smallTextWidth(line)) / 2, 222, line, 255, 255, 255);
}

void drawNumber() {
    const DamageNumber& n = battle.number;
    // Hidden while the clock phase runs.
    if (!n.shown || n.slot < 0 || battle.battlePhase == PHASE_CLOCK) return;
    char text[16];
    if (n.kind == 3)
        std::snprintf(text, sizeof text, "%s", "MISS");
    else
        std::snprintf(text, sizeof text, "%d", n.value);
    int red = 255, green = 255, blue = 255;
    // Criticals show yellow, healing green and the rest white.
    if (n.kind == 1) blue = 0;
    if (n.kind == 2) red = blue = 96;
    NumberPlace at = numberPlace(n.slot, textPixels(text, NUMBER_FONT), n.offset);
    drawShadowText(fonts.fontMedium, at.x, at.y, text, red, green, blue);
}

void drawNotices() {
    if (battle.battlePhase == PHASE_TECH_NOTICE && battle.noticeTechnique >= 0)
        shadowText(fonts.fontMedium, 120, 64, technique(battle.noticeTechnique).name, 255, 255,
                   128);
    if (battle.weaponGrew && battle.battlePhase == PHASE_APPROACH)
        drawSheetRect(0, 72, sheets.at, SheetRect{0, 768 + 128, 320, 768 + 160});
    // The escape banners: the word, and under it the line that tells what happened.
    if (battle.battlePhase == PHASE_ESCAPED) {
        drawSheetRect(0, BANNER_TOP, sheets.at, SheetRect{0, 768, 320, 800});
        drawSheetRect(0, BANNER_TOP + 32, sheets.at, SheetRect{0, 800, 320, 832});
    }
    if (battle.battlePhase == PHASE_ESCAPE_FAILED) {
        drawSheetRect(0, BANNER_TOP, sheets.at, SheetRect{0, 832, 320, 864});
        drawSheetRect(0, BANNER_TOP + 32, sheets.at, SheetRect{0, 864, 320, 896});
    }
    if (battle.battlePhase == PHASE_WIPED)
        shadowText(fonts.fontLarge, 110, 112, "全滅した……", 255, 255, 255);
    // The dark strip is drawn only when the notice text is not empty.
    if ((battle.battlePhase == PHASE_NOTICE || battle.battlePhase == PHASE_TRAIT_LEARNED) &&
        battle.notice[0]) {
        kit::setBlendMode(1, 144);
        kit::drawBox(0, 112, 320, 130, kit::color(0, 0, 0), true);
        // Blending is reset before the text so that it draws opaque.
        kit::setBlendMode(0, 0);
        shadowText(fonts.fontSmall, (320 - smallTextWidth(battle.notice)) / 2, 116, battle.notice,
                   255, 255, 255);
    }
}

// The count-up of the spoils takes the party panel's place at the top of the screen,
// clear of the units and of the numbers, which stay below the panel.
void drawSpoils() {
    char line[64];
    drawSheetRectBlend(SPOILS_LEFT, 0, sheets.window, SheetRect{0, 1040, 200, 1094}, 1, 160);
    std::snprintf(line, sizeof line, "EXP   %8d", battle.shownExp);
    shadowText(fonts.fontSmall, SPOILS_LEFT + 20, 8, line, 255, 255, 255);
    std::snprintf(line, sizeof line, "Gold  %8d", battle.shownGold);
    shadowText(fonts.fontSmall, SPOILS_LEFT + 20, 22, line, 255, 255, 255);
    std::snprintf(line, sizeof line, "SP    %8d", battle.shownSkillPoints);
    shadowText(fonts.fontSmall, SPOILS_LEFT + 20, 36, line, 255, 255, 255);
}

// The map's background; while time stands still the frozen field, under 隔離された空 the
// mist, and under a field element the field glows in its colour.
void drawBackground() {
    // Time stop is checked before null sky; each replaces the map background entirely and skips
    // the field tint.
    if (traitRunning(TRAIT_TIME_STOP)) {
        drawSheetRect(0, 0, sheets.effect, SheetRect{0, CUT_FROZEN_Y, 320, CUT_FROZEN_Y + 240});
        return;
    }
    if (traitRunning(TRAIT_NULL_SKY)) {
        drawSheetRect(0, 0, sheets.effect,
                      SheetRect{0, CUT_SEALED_SKY_Y, 320, CUT_SEALED_SKY_Y + 240});
        return;
    }
    // A negative header value falls back to row 0; each row is 240 pixels tall.
    int row = currentHeader().f[HDR_BATTLE_BACKGROUND];
    if (row < 0) row = 0;
    drawSheetRect(0, 0, sheets.batlhaikei, SheetRect{0, 240 * row, 320, 240 * row + 240});
    // Only the first running field-element trait tints the screen; an out-of-range element uses
    // colour 0.
    for (int t = 0; t < BATTLE_TRAIT_ROWS; ++t) {
        if (!traitRunning(t) || trait(t).effectCode != TRAIT_KIND_FIELD_ELEMENT) continue;
        int e = trait(t).element >= 0 && trait(t).element < ELEMENT_COUNT ? trait(t).element : 0;
        kit::setBlendMode(1, 72);
        kit::drawBox(0, 0, 320, 240,
                     kit::color(FIELD_TINT[e][0], FIELD_TINT[e][1], FIELD_TINT[e][2]), true);
        kit::setBlendMode(0, 0);
        break;
    }
}

}  // namespace

void battleDraw() {
    // Nothing is drawn during set-up.
    if (battle.battlePhase == PHASE_SETUP) return;
    drawBackground();
    // During spoils the count-up box takes the panel's place.
    if (battle.battlePhase != PHASE_SPOILS) drawPanel();
    bool escaping = battle.battlePhase == PHASE_ESCAPED;
    for (int s : DRAW_ORDER) {
        // The target of PHASE_SINK is drawn even though it is no longer alive, so it stays visible
        // while it sinks.
        bool sinking = battle.battlePhase == PHASE_SINK && s == battle.targetSlot;
        if (!(slotAlive(s) || sinking)) continue;
        // Once the party has escaped, its units are not drawn.
        if (escaping && isPartySlot(s)) continue;
        drawUnit(s);
    }
    // Gauges and trait icons go on after every sprite, so no unit covers them.
    for (int s = 0; s < BATTLE_SLOTS; ++s) {
        if (!slotAlive(s) || (escaping && isPartySlot(s))) continue;
        drawUnitGauges(s);
        drawUnitTraitIcons(s);
    }
    // Hints, effects, the menu, numbers, notices and spoils are layered over the units in this
    // order.
    drawHints();
    if (battle.battlePhase != PHASE_SPOILS) drawFieldTraitIcons();
    drawEffect();
    drawCommandMenu();
    drawNumber();
    drawNotices();
    if (battle.battlePhase == PHASE_SPOILS) drawSpoils();
}
