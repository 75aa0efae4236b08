// SPDX-License-Identifier: GPL-3.0-or-later
// The first frame of every battle: slots from their templates, the party from the
// roster (or the script's fixed party), the enemies from the map's encounter tiers or
// the script's fixed list, the timers and the battle music.
#include <cstdlib>

#include "assets/sound.h"
#include "base/scene.h"
#include "battle/battle.h"
#include "battle/battle_state.h"
#include "battle/traits.h"
#include "data/encounters.h"
#include "data/inventory.h"
#include "data/techniques_traits.h"
#include "field/map_data.h"
#include "story/field_link.h"
#include "story/interpreter.h"

namespace {

// Picks the battle music in order: the script's override (table 1 plays as MP3, any other table as
// MIDI), then the map header's tracks when the battle is not fixed, and otherwise a random track.
void playBattleMusic() {
    // Stays -1 when the map header gives no track in either field; the music already playing is
    // then not stopped.
    battle.battleMusic = -1;
    const MapHeader& h = currentHeader();
    if (battleRequest.battleMusicOverrideSet) {
        stopMusic();
        if (battleRequest.battleMusicTable == 1)
            playMp3Loop(battleRequest.battleMusicNumber);
        else
            playMidiLoop(battleRequest.battleMusicNumber);
        battle.battleMusic = battleRequest.battleMusicNumber;
    } else if (events.fixedBattle != 1) {
        // The MIDI field is tried first; the MP3 field is used only when the MIDI field is -1.
        if (h.f[HDR_BATTLE_MUSIC_1] != -1) {
            stopMusic();
            playMidiLoop(h.f[HDR_BATTLE_MUSIC_1]);
            battle.battleMusic = h.f[HDR_BATTLE_MUSIC_1];
        } else if (h.f[HDR_BATTLE_MUSIC_2] != -1) {
            stopMusic();
            playMp3Loop(h.f[HDR_BATTLE_MUSIC_2]);
            battle.battleMusic = h.f[HDR_BATTLE_MUSIC_2];
        }
    } else {
        stopMusic();
        // One time in three this picks an MP3 from 82 to 89 (82 + 0..7); otherwise it picks a MIDI
        // from 40 to 56 (40 + 0..16).
        if (std::rand() % 3 == 0) {
            battle.battleMusic = 82 + std::rand() % 8;
            playMp3Loop(battle.battleMusic);
        } else {
            battle.battleMusic = 40 + std::rand() % 17;
            playMidiLoop(battle.battleMusic);
        }
    }
}

}  // namespace

void setupBattle() {
    // Runs before traitState is replaced, so it still sees the trait state the last battle left.
    expireTraits(-1, true);
    traitState = TraitBattleState{};
    // The letter's kill count is kept aside here and written back after the slot reset, so it
    // carries over from one battle to the next.
    int32_t kills = battle.letterKills;
    // A copy of template 0 marked inactive, so every slot starts empty.
    UnitRecord empty = unitTemplates[0];
    empty.active = 0;
    for (int s = 0; s < BATTLE_SLOTS; ++s) {
        battle.slotStates[s] = slotTemplate(s);
        battle.battleUnits[s] = empty;
        battle.attackStep[s] = 0;
        battle.hitReached[s] = 0;
    }
    battle.letterKills = kills;
    // Lets the enemy loaders write units and attack steps straight into the battle arrays.
    BattleSlotsRef ref{battle.battleUnits, battle.attackStep};
    for (int p = 0; p < PARTY_SLOTS; ++p) {
        // A fixed-party id outside 0..UNIT_TEMPLATE_COUNT-1 (for example -1) leaves that slot
        // empty; valid ids come fresh from the templates, not from the roster.
        if (battleRequest.fixedPartySet) {
            int id = battleRequest.fixedParty[p];
            if (id < 0 || id >= UNIT_TEMPLATE_COUNT) continue;
            battle.battleUnits[p] = unitTemplates[id];
            battle.battleUnits[p].active = 1;
        } else {
            battle.battleUnits[p].active = 0;
            // Only roster members with active == 1 are copied; other slots stay inactive.
            if (party.roster[p].active == 1) battle.battleUnits[p] = party.roster[p];
        }
        battle.attackStep[p] = 0;
    }
    const MapHeader& h = currentHeader();
    // If the battle is not fixed and the header has no encounter list (-1), no enemy is placed,
    // and the victory check below ends the battle at once.
    if (events.fixedBattle == 1) {
        loadFixedEnemies(battleRequest.fixedEnemies, ref);
    } else if (h.f[HDR_ENCOUNTERS] != -1) {
        // The header fields from HDR_ENCOUNTERS onward are read in place as an array of encounter
        // tiers.
        const EncounterTier* tiers = reinterpret_cast<const EncounterTier*>(&h.f[HDR_ENCOUNTERS]);
        // The tier follows the level of roster slot 0, even when a fixed party is fighting.
        int tier = chooseEncounterTier(tiers, party.roster[0].level);
        battle.encounterTier = tier;
        rollEncounter(tiers, tier, ref);
    }
    // 水仙の花 counts the members just placed, with no field element of the last battle.
    fillDarkMatter();
    // Every slot's clock starts at TIME_START, except an active unit with TRAIT_PETAL, which
    // starts at 0; the gauges are refreshed after the time is set.
    for (int s = 0; s < BATTLE_SLOTS; ++s) {
        battle.slotStates[s].time = TIME_START;
        if (battle.battleUnits[s].active == 1 && hasTrait(battle.battleUnits[s], TRAIT_PETAL))
            battle.slotStates[s].time = 0;
        refreshGauges(s);
    }
    battle.spoilsExp = battle.spoilsGold = battle.spoilsSkillPoints = 0;
    battle.shownExp = battle.shownGold = battle.shownSkillPoints = 0;
    battle.isHealing = battle.isSacrifice = battle.ailmentHit = 0;
    battle.preemptState = battle.counterActive = battle.extraAttacks = 0;
    battle.actorSlot = battle.targetSlot = battle.turnSlot = -1;
    battle.awakened = 0;
    battle.awakeningSaved = 0;
    battle.number = DamageNumber{};
    battle.notice[0] = '\0';
    // The clock phase is set first so that the defeat or victory check below can replace it.
    setPhase(PHASE_CLOCK);
    fade.fadeInActive = 1;
    playBattleMusic();
    // Defeat is checked before victory, so a battle with neither party members nor enemies ends in
    // defeat.
    if (aliveCount(0, PARTY_SLOTS) == 0) {
        defeatRule(PHASE_CLOCK);
    } else if (aliveCount(ENEMY_SLOT_FIRST, BATTLE_SLOTS) == 0) {
        // An encounter list or a fixed list without a monster: nothing to fight.
        startVictory();
    }
}
