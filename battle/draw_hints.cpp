// Hints over the units while the player chooses: the arrow and the hit chance over the
// chosen target (for a trait, its success chance), and over each party member the
// chance to evade the enemy most likely to hit it. Each hint takes the free place
// nearest to where it belongs: below the party panel, off every unit and off the hints
// placed before it. Also where a damage number stands on its bounce.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "assets/sheets.h"
#include "base/draw.h"
#include "battle/battle_state.h"
#include "battle/draw_parts.h"
#include "battle/traits.h"
#include "battle/traits_battle.h"
#include "data/techniques_traits.h"

namespace battledraw {
namespace {

enum : int32_t { TRAIT_STEP_TARGET = 2 };
enum : int {
    SCREEN_W = 320,
    SCREEN_H = 240,
    HINT_H = 11,         // the 10-pixel font and its shadow
    SEARCH_REACH = 160,  // how far from its place a hint may go
    NUMBER_RISE = 63,    // the top of a number's bounce (speed 6.0 under gravity 0.3)
    NUMBER_HALF = 6,
};

struct Taken {
    ScreenBox boxes[BATTLE_SLOTS + 8];
    int count = 0;
    void add(const ScreenBox& b) {
        if (count < static_cast<int>(sizeof boxes / sizeof boxes[0])) boxes[count++] = b;
    }
};

ScreenBox spriteBox(int slot) {
    const SlotState& st = battle.slotStates[slot];
    const UnitRecord& r = battle.battleUnits[slot];
    int x = st.x - r.drawOffsetX, y = st.y - r.drawOffsetY;
    return ScreenBox{x, y, x + r.cellWidth, y + r.cellHeight};
}

bool unitShown(int slot) {
    return slotAlive(slot) && !(battle.battlePhase == PHASE_ESCAPED && isPartySlot(slot));
}

bool freeAt(const ScreenBox& b, const Taken& taken) {
    if (b.left < 0 || b.right > SCREEN_W || b.top < PANEL_BOTTOM || b.bottom > SCREEN_H)
        return false;
    for (int s = 0; s < BATTLE_SLOTS; ++s)
        if (unitShown(s) && boxesMeet(b, unitBox(s))) return false;
    for (int i = 0; i < taken.count; ++i)
        if (boxesMeet(b, taken.boxes[i])) return false;
    return true;
}

// The free box of w x HINT_H nearest to (x, y), rings of growing distance outward; the
// wanted place itself (kept on the screen) when nothing is free.
ScreenBox placeNear(int x, int y, int w, const Taken& taken) {
    for (int d = 0; d <= SEARCH_REACH; d += 2) {
        for (int dy = -d; dy <= d; dy += 2) {
            int dx = d - std::abs(dy);
            for (int sign : {-1, 1}) {
                ScreenBox b{x + sign * dx, y + dy, x + sign * dx + w, y + dy + HINT_H};
                if (freeAt(b, taken)) return b;
                if (dx == 0) break;
            }
        }
    }
    int cx = x < 0 ? 0 : (x + w > SCREEN_W ? SCREEN_W - w : x);
    int cy = y < PANEL_BOTTOM ? PANEL_BOTTOM : y;
    return ScreenBox{cx, cy, cx + w, cy + HINT_H};
}

void chanceAt(int slot, const char* label, int chance, int above, Taken& taken) {
    char line[32];
    std::snprintf(line, sizeof line, "%s%3d％", label, chance);
    int w = smallTextWidth(line) + 1;
    ScreenBox sprite = spriteBox(slot);
    ScreenBox at =
        placeNear((sprite.left + sprite.right) / 2 - w / 2, sprite.top - above, w, taken);
    taken.add(at);
    shadowText(fonts.fontSmall, at.left, at.top, line, 255, 255, 255);
}

bool choosingTraitTarget() {
    return battle.battlePhase == PHASE_TRAIT && traitState.useStep == TRAIT_STEP_TARGET &&
           traitState.usedTrait >= 0;
}

// The target's arrow and hint; the arrow's box is added to `taken`.
void drawTargetHint(Taken& taken) {
    int a = battle.actorSlot, t = battle.targetSlot;
    bool choosing = battle.battlePhase == PHASE_TARGET || choosingTraitTarget();
    if (!choosing || a < 0 || t < 0 || !slotActive(t)) return;
    ScreenBox sprite = spriteBox(t);
    int ax = (sprite.left + sprite.right) / 2 - 8, ay = sprite.top - 16;
    drawSheetRect(ax, ay, sheets.window, SheetRect{0, BATTLE_CURSOR_Y, 16, BATTLE_CURSOR_Y + 16});
    taken.add(ScreenBox{ax, ay, ax + 16, ay + 16});
    if (choosingTraitTarget()) {
        const TraitRecord& tr = trait(traitState.usedTrait);
        chanceAt(t, "命中", traitChance(tr.effectParams[3], tr.rate, statTotal(t, STAT_FLEE)), 28,
                 taken);
        return;
    }
    if (!battle.isHealing) chanceAt(t, "命中", hitChance(a, t), 28, taken);
}

void drawEvadeHints(Taken& taken) {
    // While a party member chooses whom to attack: over every party member, 100 - the
    // best hit chance among the enemies still standing.
    if (battle.battlePhase != PHASE_TARGET || battle.isHealing) return;
    for (int p = 0; p < PARTY_SLOTS; ++p) {
        if (!slotAlive(p)) continue;
        int best = -1;
        for (int e = ENEMY_SLOT_FIRST; e < BATTLE_SLOTS; ++e) {
            if (!slotAlive(e)) continue;
            int c = hitChance(e, p);
            if (c > best) best = c;
        }
        if (best >= 0) chanceAt(p, "回避", 100 - best, HINT_H + 1, taken);
    }
}

}  // namespace

bool boxesMeet(const ScreenBox& a, const ScreenBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

ScreenBox unitBox(int slot) {
    const SlotState& st = battle.slotStates[slot];
    ScreenBox b = spriteBox(slot);
    if (st.stunned || st.staggered) b.top -= 10;  // the marks above the sprite
    b.bottom += 10;                               // the gauges under it
    return b;
}

NumberPlace numberPlace(int slot, int width, double offset) {
    ScreenBox sprite = spriteBox(slot);
    int x = (sprite.left + sprite.right) / 2 - width / 2;
    if (x < 0) x = 0;
    if (x + width > SCREEN_W) x = SCREEN_W - width;
    int ground = (sprite.top + sprite.bottom) / 2 - NUMBER_HALF;
    int room = ground - PANEL_BOTTOM;
    if (room < 0) room = 0;
    const double full = NUMBER_RISE;
    double rise = room < NUMBER_RISE ? offset * room / full : offset;
    int y = ground + static_cast<int>(rise);
    if (y < PANEL_BOTTOM) y = PANEL_BOTTOM;
    return NumberPlace{x, y};
}

void drawHints() {
    Taken taken;
    drawTargetHint(taken);
    drawEvadeHints(taken);
}

}  // namespace battledraw
