// SPDX-License-Identifier: GPL-3.0-or-later
// The battle effect table: every effect number the content and the battle use has its
// own frames on the animation sheet, and a started effect plays its sound and lasts
// exactly its frames.
#include <set>

#include "assets/sound.h"
#include "battle/battle.h"
#include "battle/battle_state.h"
#include "battle/effect_table.h"
#include "data/techniques_traits.h"
#include "data/weapons.h"
#include "test_support.h"

namespace {

// Collects every effect number in use: the fixed FX_ numbers the battle starts itself, the three
// attack steps of each named weapon, and each trait's param416. A weapon step effect counts only
// above zero, but a special or trait value counts from zero up, so 0 is a real special number and
// not a real step effect.
std::set<int> usedEffectNumbers() {
    std::set<int> used = {FX_PLAIN_HIT, FX_AWAKENING, FX_POISON, FX_FROSTBITE, FX_CHI,
                          FX_RECOVERY,  FX_GUARD,     FX_EVADE,  FX_COUNTER,   FX_STAND_UP};
    for (const WeaponRecord& w : weaponTable) {
        // Rows with an empty name are left out of the count.
        if (w.name[0] == 0) continue;
        for (int s = 0; s < 3; ++s) {
            if (w.stepEffect[s] > 0) used.insert(w.stepEffect[s]);
            if (w.stepSpecial[s] >= 0) used.insert(w.stepSpecial[s]);
        }
    }
    for (const TraitRecord& t : traitTable)
        if (t.param416 >= 0) used.insert(t.param416);
    return used;
}

TEST(BattleEffectTable, EveryUsedNumberHasFramesInsideTheSheet) {
    const std::set<int> used = usedEffectNumbers();
    // More than 30 distinct numbers must turn up, so a collection that found almost nothing fails
    // here instead of passing every later check vacuously.
    EXPECT_GT(used.size(), 30u);
    std::set<std::pair<int, int>> origins;
    for (int n : used) {
        SCOPED_TRACE(n);
        const BattleEffect* e = battleEffect(n);
        ASSERT_NE(e, nullptr);
        EXPECT_GE(e->frames, 4);
        // The sheet origin (x, y) identifies the frames, and insert's second is false on a
        // repeated origin, so two numbers drawing the same picture fail.
        EXPECT_TRUE(origins.insert({e->x, e->y}).second) << "shares its frames with another number";
        for (int f = 0; f < e->frames; ++f) {
            int32_t r[4];
            // The rectangle is read as left, top, right, bottom, each checked against the sheet's
            // bounds.
            effectFrameRect(*e, f, r);
            EXPECT_GE(r[0], 0);
            EXPECT_GE(r[1], 0);
            EXPECT_LE(r[2], EFFECT_SHEET_W);
            EXPECT_LE(r[3], EFFECT_SHEET_H);
            // A frame must end above the banner band or start below it, so no effect frame reaches
            // into the rows from EFFECT_BANNERS_Y to EFFECT_BANNERS_END.
            EXPECT_TRUE(r[3] <= EFFECT_BANNERS_Y || r[1] >= EFFECT_BANNERS_END) << "frame " << f;
        }
    }
}

TEST(BattleEffectTable, WeaponKindsAndElementsPlayDifferentEffects) {
    // Swords, spears, hammers, bows, fists and guns each hit with their own picture; magic
    // weapons with their element's.
    std::set<int> physical, magic;
    for (const WeaponRecord& w : weaponTable) {
        if (w.name[0] == 0) continue;
        (w.attackMeans == MEANS_MAGIC ? magic : physical).insert(w.stepEffect[0]);
    }
    EXPECT_GE(physical.size(), 7u);
    EXPECT_GE(magic.size(), 6u);
    // Every magic weapon's first-step effect must be one of the eight bolt numbers from
    // FX_BOLT_FIRST.
    for (int n : magic) EXPECT_TRUE(n >= FX_BOLT_FIRST && n < FX_BOLT_FIRST + 8) << n;
}

class BattleEffects : public GameTest {
   protected:
    void SetUp() override {
        GameTest::SetUp();
        resetBattle();
        // Sound slot n gets handle 1000 + n, so played() recovers the slot number by subtracting
        // 1000.
        for (int n = 0; n < SE_SLOTS; ++n) sounds.seHandles[n] = 1000 + n;
        battle.battleUnits[4].active = 1;
    }
    static std::vector<int> played() {
        std::vector<int> out;
        for (const auto& c : kitrec::log().sounds)
            if (c.kind == kitrec::SoundCall::PLAY && c.handle >= 1000)
                out.push_back(c.handle - 1000);
        return out;
    }
};

TEST_F(BattleEffects, AnEffectPlaysItsSoundAndLastsItsFrames) {
    // 999 has no table entry, and the check below expects such a number to play as FX_PLAIN_HIT.
    for (int n : {int{FX_POISON}, FX_BOLT_FIRST + 4, int{FX_SWORD_SLASH}, 999}) {
        SCOPED_TRACE(n);
        kitrec::log().sounds.clear();
        startEffect(n, 4);
        const BattleEffect* e = battleEffect(n) ? battleEffect(n) : battleEffect(FX_PLAIN_HIT);
        EXPECT_EQ(playingEffect(), e);
        // An effect whose se is negative plays no sound at all.
        if (e->se >= 0)
            EXPECT_EQ(played(), std::vector<int>{e->se});
        else
            EXPECT_TRUE(played().empty());
        int ticks = 0;
        // The cap of 1000 ticks stops an effect that never ends from hanging the test; the count
        // must then equal effectTicks.
        while (battle.effectPlaying && ticks < 1000) {
            stepAnimations();
            ++ticks;
        }
        EXPECT_EQ(ticks, effectTicks(*e));
    }
}

}  // namespace
