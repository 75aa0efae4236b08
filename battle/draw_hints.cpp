// Hints over the units while the player chooses: the arrow and the hit chance over the
// chosen target (for a trait, its success chance), and over each party member the
// chance to evade the enemy most likely to hit it.
#include <cstdio>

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

void chanceAbove(int slot, const char* label, int chance) {
    const SlotState& st = battle.slotStates[slot];
    const UnitRecord& r = battle.battleUnits[slot];
    char line[32];
    std::snprintf(line, sizeof line, "%s%3d％", label, chance);
    int w = smallTextWidth(line);
    int x = st.x - r.drawOffsetX + r.cellWidth / 2 - w / 2;
    if (x < 0) x = 0;
    if (x + w > 320) x = 320 - w;
    int y = st.y - r.drawOffsetY - 28;
    if (y < 56) y = 56;  // below the party panel
    shadowText(fonts.fontSmall, x, y, line, 255, 255, 255);
}

bool choosingTraitTarget() {
    return battle.battlePhase == PHASE_TRAIT && traitState.useStep == TRAIT_STEP_TARGET &&
           traitState.usedTrait >= 0;
}

}  // namespace

void drawTargetHint() {
    int a = battle.actorSlot, t = battle.targetSlot;
    bool choosing = battle.battlePhase == PHASE_TARGET || choosingTraitTarget();
    if (!choosing || a < 0 || t < 0 || !slotActive(t)) return;
    const SlotState& st = battle.slotStates[t];
    const UnitRecord& r = battle.battleUnits[t];
    drawSheetRect(st.x - r.drawOffsetX + r.cellWidth / 2 - 8, st.y - r.drawOffsetY - 16,
                  sheets.window, SheetRect{0, BATTLE_CURSOR_Y, 16, BATTLE_CURSOR_Y + 16});
    if (choosingTraitTarget()) {
        const TraitRecord& tr = trait(traitState.usedTrait);
        chanceAbove(t, "命中", traitChance(tr.effectParams[3], tr.rate, statTotal(t, STAT_FLEE)));
        return;
    }
    if (!battle.isHealing) chanceAbove(t, "命中", hitChance(a, t));
}

void drawEvadeHints() {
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
        if (best >= 0) chanceAbove(p, "回避", 100 - best);
    }
}

}  // namespace battledraw
