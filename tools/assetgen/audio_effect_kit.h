// SPDX-License-Identifier: GPL-3.0-or-later
// The sound effects' own toolkit, shared by the files that hold their recipes: building
// blocks (notes, bells, bursts of noise, voices) on top of audio_synth.h, and the recipe
// of every effect, by family. The slot table (audio_effects.cpp) names the recipes.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "tools/assetgen/audio_synth.h"

namespace audio::fx {

constexpr int R = kSeRate;

inline float hz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

inline Buffer silence(float dur) {
    return Buffer(static_cast<size_t>(samplesFor(dur, R)), 0.0f);
}

// ---- Building blocks (audio_effect_kit.cpp) ------------------------------------------------

// A short enveloped note.
Buffer note(float midi, float dur, Wave w, float decayFrac = 0.5f, float sustain = 0.4f);
// A run of notes `step` seconds apart.
Buffer notes(std::initializer_list<float> midis, float step, float len, Wave w, float g = 1.0f);
// A struck bell: FM body with an inharmonic partial.
Buffer bell(float f, float dur, float bright = 1.0f);
Buffer chime(std::initializer_list<float> midis, float step, float dur, float bright = 1.0f);
// Wooden mallet: a sine with a fast fourth partial (marimba-like).
Buffer mallet(float midi, float dur);
// Filtered noise burst.
Buffer burst(float dur, float f0, float f1, float q, float tau, uint32_t seed, bool band = true);
// Swelling-then-fading band of noise: the air moving.
Buffer whoosh(float dur, float f0, float f1, float q, uint32_t seed);
// Low body of an impact: a sine falling in pitch.
Buffer thump(float f0, float f1, float dur);
Buffer click(float f, uint32_t seed);
// Metallic ring: two inharmonic FM partials.
Buffer metal(float f, float dur, float g = 1.0f);
// Small upward chirps of bubbles at seeded times.
Buffer bubbles(float dur, int count, float lo, float hi, uint32_t seed);
// Sparse high sine glints: sparkle, ice, light.
Buffer glints(float dur, int count, float lo, float hi, float len, uint32_t seed,
              bool rising = false);
// Crackle: short high clicks at seeded times over a soft bed.
Buffer crackle(float dur, int count, uint32_t seed);
// Noise through a band whose centre wanders with a slow LFO (wind).
Buffer wind(float dur, float centre, float depth, float lfo, float q, uint32_t seed);
// Deep rumble: low-passed noise with a wobbling sub tone.
Buffer rumble(float dur, float cutoff, uint32_t seed);
// A creature's voice: saw through a formant band, pitch contour f0 -> f1.
Buffer voice(float f0, float f1, float dur, float vib, float formant, float growl, uint32_t seed);

// ---- Recipes (audio_fx_interface.cpp) ------------------------------------------------------
// Interface
Buffer uiConfirm();
Buffer uiCancel();
Buffer uiPage();
Buffer uiSoftTick();
Buffer uiBlip();
Buffer uiCountTick();
Buffer uiMenuSlide();
Buffer uiCommandMenu();
Buffer uiPointAdd();
Buffer uiPointRemove();
Buffer uiItemTarget();
Buffer uiCamp();
Buffer uiRefuse();
// Chimes and jingles
Buffer titleChime();
Buffer savedChime();
Buffer loadChime();
Buffer yesChime(float root);
Buffer levelUp();
Buffer prizeJingle();
Buffer itemGet();
Buffer savePoint();
Buffer shopBell();
Buffer townBell();
Buffer innRest();
// Shop, workshop and equipment
Buffer coins();
Buffer potion();
Buffer anvil();
Buffer weaponDeveloped();
Buffer equipArmour();
Buffer equipAccessory();

// ---- Recipes (audio_fx_combat.cpp) ---------------------------------------------------------
// Weapons and impacts
Buffer slash(float bright, float len);
Buffer blunt(float weight);
Buffer pierce();
Buffer magicBolt();
Buffer heavyHit();
Buffer hit(float pitch);
Buffer crit();
Buffer guardClank();
Buffer miss();
Buffer partyHurt();
Buffer swordClash();
Buffer bowShot();
Buffer gunShot();
Buffer explosion(float size);
Buffer flurry();
Buffer punch();
Buffer spear();
Buffer axeChop();
Buffer counter();
Buffer bite();
Buffer claw();
Buffer tailWhip();
// Creatures
Buffer roar();
Buffer growl();
Buffer chitter();
Buffer wingFlaps();
Buffer howl();
Buffer ghostWail();
Buffer golemStomp();
Buffer machine();
Buffer slimeSquish();

// ---- Recipes (audio_fx_magic.cpp) ----------------------------------------------------------
// Elements
Buffer fire(float size);
Buffer disHeat();
Buffer splash(float size);
Buffer gust(float size);
Buffer quake(float size);
Buffer thunder(float size);
Buffer shimmer(float size, uint32_t seed);
Buffer holy();
Buffer darkPulse(float size);
Buffer voidSwell();
Buffer freeze(float size);
Buffer poisonBubbles(bool cloud);
// Status and support
Buffer heal();
Buffer restoreSp();
Buffer buff(bool up);
Buffer sleepLull();
Buffer paralysis();
Buffer confusion();
Buffer allyDown();
Buffer enemyKilled();
Buffer techniqueNotice();
Buffer weaponGrowth();
Buffer storePower();
Buffer charge();
Buffer drain();
Buffer barrier();
Buffer revive();
Buffer cureAilment();

// ---- Recipes (audio_fx_places.cpp) ---------------------------------------------------------
// Places
Buffer footstep(float pitch, uint32_t seed);
Buffer stairs();
Buffer creak(float dur, float f0, float f1, uint32_t seed);
Buffer doorOpen();
Buffer doorLocked();
Buffer chestOpen();
Buffer keyUnlock();
Buffer trapSpring();
Buffer fall();
Buffer lever();
Buffer drip(float space);
Buffer intoWater();
Buffer glassBreak();
Buffer knock();
Buffer pickaxe();
Buffer bridgeCreak();

// ---- Recipes (audio_fx_events.cpp) ---------------------------------------------------------
// Encounters and escapes
Buffer encounterWipe(bool boss);
Buffer escape();
Buffer escapeFailed();
Buffer jump();
Buffer smoke();
Buffer presence();
Buffer heartbeat();
Buffer awakening();
// Warps, summons and the arcane
Buffer warp();
Buffer teleportOut();
Buffer magicCircle();
Buffer summon();
Buffer meteor();
Buffer absorb();
Buffer mistSwirl();
Buffer mistLifts();
// Machines
Buffer laser();
Buffer missile();
Buffer alarm();
Buffer fuse();

}  // namespace audio::fx
