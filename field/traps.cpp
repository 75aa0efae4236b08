// SPDX-License-Identifier: GPL-3.0-or-later
#include "field/traps.h"

#include <cstdio>
#include <cstring>

#include "assets/sheets.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "field/field.h"
#include "field/map_data.h"
#include "story/commands.h"
#include "story/field_link.h"
#include "story/interpreter.h"

// Runs a trap's floor effect: startFloorEffect or startTrap records the live slot and script
// position of the trap command, sets any ailment at once, starts the chosen effect animation,
// pauses the field and raises the floor-effect scene flag. updateFloorEffect then steps that
// animation each frame and, once it stops playing, reads the trap type back from the script to
// drop the party through a pit, show a damage line, or simply end. The damage line phase counts
// DAMAGE_LINE_FRAMES and then calls endFloorEffect, which lowers the flag and unpauses.
// drawFloorEffect draws whichever phase is current from the same shared state.
FloorEffectState floorEffect;

namespace {

FloorEffectState& s = floorEffect;

// Cells of the trap-animation sheet are 64 x 48; effect EFFECT_LONG gets the longer frame
// sequence, and members with ailment FALLEN set are skipped by ailment traps.
enum : int32_t { FALLEN = 6, EFFECT_CELL_W = 64, EFFECT_CELL_H = 48, EFFECT_LONG = 6 };

// The sheet row is 48 per effect number (effect 2 starts at row 96); frames pair with tick
// thresholds, and each list ends in frame -1.
EffectRecord makeEffect(int number) {
    EffectRecord e{};
    e.sheetRow = EFFECT_CELL_H * number;
    if (number == EFFECT_LONG) {
        const int32_t frames[] = {0, 1, 2, 1, 2, 1, 2, 3, 4, -1};
        const int32_t ticks[] = {20, 30, 40, 50, 60, 70, 80, 90, 100, 140};
        for (int i = 0; i < 10; ++i) {
            e.anim.frames[i] = frames[i];
            e.anim.thresholds[i] = ticks[i];
        }
    } else {
        const int32_t frames[] = {0, 1, 2, 3, 4, -1};
        const int32_t ticks[] = {20, 30, 40, 50, 60, 100};
        for (int i = 0; i < 6; ++i) {
            e.anim.frames[i] = frames[i];
            e.anim.thresholds[i] = ticks[i];
        }
    }
    return e;
}

bool validSlot(int32_t slot) {
    return slot >= 0 && slot < LIVE_SLOTS;
}

// Word n after the trap command; 0 outside the script.
int32_t trapWord(int n) {
    if (!validSlot(s.trapSlot)) return 0;
    // As the callers read them, word 1 is the trap type, word 2 the effect number, and words 3
    // onward its operands.
    int k = s.trapPc + n;
    if (k < 0 || k >= SCRIPT_WORDS) return 0;
    return maps.liveEvents[s.trapSlot].script[k];
}

// Only a word holding either trap command counts, so startFloorEffect can tell whether the
// stepped-on event is the one running the trap.
bool isTrapAt(int32_t slot, int32_t pc) {
    if (!validSlot(slot) || pc < 0 || pc >= SCRIPT_WORDS) return false;
    int32_t c = maps.liveEvents[slot].script[pc];
    return c == CMD_TRAP_STEP || c == CMD_TRAP;
}

}  // namespace

void startTrap(int32_t slot, int32_t pc) {
    s.trapSlot = slot;
    s.trapPc = pc;
    // Only active members without ailment FALLEN are touched, and an ailment number outside
    // 0..AILMENT_COUNT-1 sets nothing.
    if (trapWord(1) == TRAP_AILMENT) {
        int32_t ailment = trapWord(3);
        for (int i = 0; i < PARTY_SLOTS; ++i) {
            UnitRecord& r = party.roster[i];
            if (r.active != 1 || r.ailment[FALLEN] != 0) continue;
            if (ailment >= 0 && ailment < AILMENT_COUNT) r.ailment[ailment] = 1;
        }
    }
    int32_t number = trapWord(2);
    // An out-of-range number falls back to effect 0 so effects[] is never indexed outside its
    // table.
    if (number < 0 || number >= EFFECT_COUNT) number = 0;
    s.effectNumber = number;
    s.effects[number] = makeEffect(number);
    s.effects[number].playing = 1;
    s.effectPhase = EFFECT_ANIMATING;
    s.effectTimer = 0;
    // Both stay set until endFloorEffect; the field does nothing in between.
    s.fieldPaused = 1;
    sceneFlag(SLOT_FLOOR_EFFECT) = 1;
}

void startFloorEffect(int32_t trapNumber) {
    floorLink.trapNumber = trapNumber;
    int32_t slot =
        isTrapAt(events.steppedEvent, events.scriptPc) ? events.steppedEvent : events.touchedEvent;
    startTrap(slot, events.scriptPc);
    // The number handed over wins over the word read back (they are the same word).
    if (trapNumber >= 0 && trapNumber < EFFECT_COUNT && trapNumber != s.effectNumber) {
        s.effectNumber = trapNumber;
        s.effects[trapNumber] = makeEffect(trapNumber);
        s.effects[trapNumber].playing = 1;
    }
}

void showDamageLine(int32_t type, int32_t amount) {
    const char* tail = type == TRAP_SP ? " のＳＰを失った" : " のダメージを受けた";
    // The amount is printed negated: an amount of -25 shows "25 のダメージを受けた", or the SP wording for
    // TRAP_SP.
    std::snprintf(s.damageLine, sizeof(s.damageLine), "%d%s", -amount, tail);
    // The field is unpaused while the line shows, but the scene flag stays up until the line's
    // timer runs out.
    s.fieldPaused = 0;
    events.steppedEvent = 0;
    events.touchedEvent = 0;
    s.effectPhase = EFFECT_LINE;
    s.effectTimer = 0;
}

void endFloorEffect() {
    sceneFlag(SLOT_FLOOR_EFFECT) = 0;
    s.effectPhase = EFFECT_ANIMATING;
    s.effectTimer = 0;
    s.fieldPaused = 0;
    events.steppedEvent = 0;
    events.touchedEvent = 0;
}

bool pitFalling() {
    // Only the animating phase of a pit trap counts, so the leader reappears once endFloorEffect
    // runs after the fall.
    return sceneFlag(SLOT_FLOOR_EFFECT) && s.effectPhase == EFFECT_ANIMATING &&
           trapWord(1) == TRAP_PIT;
}

void updateFloorEffect() {
    if (s.effectPhase == EFFECT_LINE) {
        s.effectTimer += 1;
        if (s.effectTimer >= DAMAGE_LINE_FRAMES) endFloorEffect();
        return;
    }
    EffectRecord& e = s.effects[s.effectNumber];
    // The trap's outcome waits until the animation has stopped playing; one animation step is
    // taken per frame.
    if (e.playing == 1) {
        stepFrameAnim(e.anim);
        if (e.anim.tick == -1) e.playing = 0;  // the sequence reached its end mark
        return;
    }
    switch (trapWord(1)) {
        case TRAP_PIT:
            // Words 3 to 6 give the scene, the map and the camera tile; pixel offsets are zeroed
            // and FIELD_ENTER makes the field enter that map afresh.
            field.fieldState = FIELD_ENTER;
            sceneFlag(SLOT_FIELD) = 0;
            switchScene(trapWord(3));
            maps.currentMap = trapWord(4);
            field.camTileX = trapWord(5);
            field.camTileY = trapWord(6);
            field.camPixelX = field.camPixelY = 0;
            endFloorEffect();
            break;
        case TRAP_DAMAGE:
            // Word 3 picks the HP or SP wording and word 4 is the amount.
            showDamageLine(trapWord(3), trapWord(4));
            break;
        default:
            endFloorEffect();
            break;
    }
}

void drawFloorEffect() {
    if (s.effectPhase == EFFECT_LINE) {
        // A black copy one pixel down and right is drawn first as the shadow.
        drawText(fonts.fontSmall, 9, 225, s.damageLine, 0, 0, 0);
        drawText(fonts.fontSmall, 8, 224, s.damageLine, 255, 255, 255);
        return;
    }
    const EffectRecord& e = s.effects[s.effectNumber];
    if (e.playing != 1) return;
    // The frame picks a 64-pixel column: frame 3 cuts x 192..256 of the effect's row, drawn at
    // 128, 96.
    int x = EFFECT_CELL_W * e.anim.frame;
    drawSheetRect(128, 96, sheets.wanaanime,
                  SheetRect{x, e.sheetRow, x + EFFECT_CELL_W, e.sheetRow + EFFECT_CELL_H});
}

void resetFloorEffect() {
    floorEffect = FloorEffectState{};
}
