// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite animation of the battle: attack steps from the unit's frame lists, the walk
// back home, the battle effects and the bouncing numbers.
#include <cstdlib>

#include "assets/sound.h"
#include "base/input.h"
#include "battle/battle.h"
#include "battle/battle_state.h"
#include "battle/effect_table.h"
#include "battle/traits.h"

namespace {

enum : int32_t { LANDING_FRAMES = 20, JUMP_STEP_X = 4 };
constexpr double JUMP_SPEED = -2.0, JUMP_GRAVITY = 0.25;

// The joypad bit (value 16, the first button) that hurries an attack along.
constexpr int32_t kPadConfirmBit = 16;

int frameCount(const int32_t* frames) {
    int n = 0;
    while (n < ANIM_LIST_WORDS - 1 && frames[n] != -1) ++n;
    return n;
}

void stepUnit(int slot) {
    UnitRecord& r = battle.battleUnits[slot];
    int kind = battle.attackStep[slot];
    if (kind < 0 || kind > 3) kind = 0;
    const int32_t* frames = r.animLists[kind];
    const int32_t* ticks = r.animLists[4 + kind];
    int n = frameCount(frames);
    r.animTick += 1;
    int end = n > 0 ? ticks[n] : 0;
    if (end <= 0) end = 10 * (n > 0 ? n : 1);
    if (n == 0 || r.animTick >= end) {
        r.animTick = 0;
        if (kind != 0) {
            // A list without its hit frame still lands its hit when it ends.
            battle.hitReached[slot] = 1;
            battle.attackStep[slot] = 0;
        }
        r.battleFrame = r.animLists[0][0] >= 0 ? r.animLists[0][0] : 0;
        return;
    }
    int i = 0;
    while (i + 1 < n && ticks[i + 1] <= r.animTick) ++i;
    r.battleFrame = frames[i];
    if (kind != 0 && r.battleFrame == r.hitFrames[kind]) battle.hitReached[slot] = 1;
}

// The jump back after an attack: hops of upward speed 2.0 falling by 0.25 a frame, 4
// pixels right a frame, while the line under the feet slides to the home row; a hop
// that lands short of home starts the next one. Then the landing pose.
void stepJump(int slot) {
    SlotState& s = battle.slotStates[slot];
    if (s.landing > 0) {
        s.landing -= 1;
        return;
    }
    if (!s.jumping) return;
    int dx = s.homeX - s.x;
    int frames = std::abs(dx) / JUMP_STEP_X + 1;
    s.x += dx > 0 ? (dx < JUMP_STEP_X ? dx : JUMP_STEP_X) : (dx > -JUMP_STEP_X ? dx : -JUMP_STEP_X);
    int& line = battle.jumpLineY[slot];
    line += (s.homeY - line) / frames;
    double& height = battle.jumpHeight[slot];
    height += s.jumpSpeed;
    s.jumpSpeed += JUMP_GRAVITY;
    if (height >= 0.0) {
        height = 0.0;
        s.jumpSpeed = JUMP_SPEED;
    }
    s.y = line + static_cast<int>(height);
    if (s.x == s.homeX) {
        s.y = s.homeY;
        height = 0.0;
        s.jumpSpeed = 0.0;
        s.jumping = 0;
        s.landing = LANDING_FRAMES;
    }
}

void stepNumber() {
    DamageNumber& n = battle.number;
    if (!n.shown) return;
    n.age += 1;
    if (n.age >= DAMAGE_NUMBER_FRAMES) {
        n.shown = 0;
        return;
    }
    n.offset += n.speed;
    n.speed += 0.3;
    if (n.offset >= 0.0) {
        n.offset = 0.0;
        n.bounce = n.speed - 0.26 * 8;
        n.speed = n.bounce > 1.8 ? -n.bounce : 0.0;
    }
}

}  // namespace

void startJumpBack(int slot) {
    SlotState& s = battle.slotStates[slot];
    s.jumping = 1;
    s.landing = 0;
    s.jumpSpeed = JUMP_SPEED;
    battle.jumpLineY[slot] = s.y;
    battle.jumpHeight[slot] = 0.0;
}

void startAttackStep(int slot, int step) {
    battle.attackStep[slot] = step;
    battle.hitReached[slot] = 0;
    battle.battleUnits[slot].animTick = 0;
}

void stepAnimations() {
    // While time stands still only the unit that stopped it moves.
    int still = traitRunning(TRAIT_TIME_STOP) ? traitState.timeStopUser : -1;
    for (int s = 0; s < BATTLE_SLOTS; ++s) {
        if (!slotActive(s)) continue;
        if (still >= 0 && s != still) continue;
        // A party attacker starts its attack step once it has walked to the target.
        bool walking = battle.battlePhase == PHASE_APPROACH && s == battle.actorSlot &&
                       battle.slotStates[s].walkTimer > 0;
        if (!walking) stepUnit(s);
        stepJump(s);
    }
    if (battle.effectPlaying) {
        battle.effectTimer += 1;
        const BattleEffect* e = playingEffect();
        if (battle.effectTimer >= effectTicks(*e)) {
            battle.effectPlaying = 0;
            battle.effectTimer = 0;
        }
    }
    stepNumber();
}

void startEffect(int32_t number, int slot) {
    battle.effectNumber = number;
    battle.effectSlot = slot;
    battle.effectPlaying = 1;
    battle.effectTimer = 0;
    const BattleEffect* e = playingEffect();
    if (e->se >= 0) playSe(e->se);
}

const BattleEffect* playingEffect() {
    // A number without a row of its own plays the plain hit.
    const BattleEffect* e = battleEffect(battle.effectNumber);
    return e != nullptr ? e : battleEffect(FX_PLAIN_HIT);
}

void showNumber(int slot, int32_t value, int32_t kind) {
    DamageNumber& n = battle.number;
    n.shown = 1;
    n.slot = slot;
    n.value = value;
    n.kind = kind;
    n.offset = 0.0;
    n.speed = -6.0;
    n.bounce = 0.0;
    n.age = 0;
}

bool fastForward() {
    return (padState & kPadConfirmBit) != 0 || heldZ != 0 || heldSpace != 0;
}
