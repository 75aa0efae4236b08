// SPDX-License-Identifier: GPL-3.0-or-later
// The battle effect table: one row per effect number the battle plays (weapon hits,
// element magic, trait effects, technique reactions, ailment ticks and the awakening).
// Each row says where its frames lie on the animation sheet, how long each frame is
// shown, which sound starts with it and where it is drawn. The picture generator paints
// the frames at the same places, so this table is the one source of both.
#pragma once

#include <cstdint>

// Where an effect is drawn: centred on the target's sprite, or over the whole scene
// (centred on the screen).
enum class EffectAnchor : int8_t { Target, Screen };

enum : int32_t {
    EFFECT_SHEET_W = 640,  // width of the animation sheet at.enc
    EFFECT_SHEET_H = 3648,
    EFFECT_BANNERS_Y = 768,  // banners (320 x 32 each) sit between the effect rows
    EFFECT_BANNERS_END = 960,
};

// Effect numbers (weapon `stepEffect`, trait `param416` and the engine's own).
enum : int32_t {
    FX_PLAIN_HIT = 0,
    FX_SWORD_SLASH = 1,
    FX_CROSS_SLASH = 2,
    FX_DAGGER_CUTS = 3,
    FX_SPEAR_THRUST = 4,
    FX_SMASH = 5,
    FX_ARROW = 6,
    FX_FIST = 7,
    FX_GUN_SHOT = 8,
    FX_CLAWS = 9,
    FX_AWAKENING = 10,
    FX_BITE = 11,
    FX_POISON = 15,
    FX_FROSTBITE = 16,
    FX_CHI = 17,
    FX_RECOVERY = 18,
    FX_BOLT_FIRST = 20,  // 20..27: magic weapon bolts, element order 火 水 風 土 雷 光 闇 無
    FX_GUARD = 50,
    FX_EVADE = 51,
    FX_COUNTER = 52,
    FX_STAND_UP = 53,
    FX_BURST_FIRST = 60,  // 60..67: element bursts of attack traits
    FX_AURA_FIRST = 70,   // 70..77: element auras of lasting traits
    FX_ARMOUR_BREAK = 80,
    FX_STUN = 81,
    FX_HOLY_HEAL = 82,
    FX_DARK_MATTER = 83,
    FX_TIME_STOP = 84,
    FX_GOLD = 85,
    FX_DIS_HEAT = 86,
    FX_SFTB = 87,
    FX_NUMBERS = 88,  // effect numbers are 0 .. FX_NUMBERS - 1
};

struct BattleEffect {
    int16_t number;
    int16_t x, y;    // frame 0's top-left corner on the sheet
    int16_t w, h;    // frame size
    int16_t frames;  // frames run left to right and wrap to the next row at the sheet edge
    int16_t delay;   // ticks each frame is shown
    int16_t se;      // sound effect started with it, -1 none (weapon hits sound by category)
    EffectAnchor anchor;
};

// The row of effect number n, or nullptr when n has none.
const BattleEffect* battleEffect(int32_t n);
// Every row, in number order.
const BattleEffect* battleEffectRows(int* count);
// Frame f of the row: its rectangle on the sheet (left, top, right, bottom).
void effectFrameRect(const BattleEffect& e, int f, int32_t out[4]);
// Total ticks the effect plays.
inline int32_t effectTicks(const BattleEffect& e) {
    return int32_t{e.frames} * e.delay;
}
