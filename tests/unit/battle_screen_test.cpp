// The battle screen's numbers and hints in pixels: a full party against a full enemy
// side, the texts as the recording kit received them. Hints keep off one another, off the
// units and off the party panel; a number at the top of its bounce stays below the panel
// and centred on its unit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/draw.h"
#include "battle/battle.h"
#include "battle/battle_state.h"
#include "battle/draw_parts.h"
#include "story/text_metrics.h"
#include "test_support.h"

namespace {

using battledraw::ScreenBox;

class BattleScreen : public GameTest {
   protected:
    void SetUp() override {
        GameTest::SetUp();
        createFonts();
        resetBattle();
        // Party members 32 x 48; enemies of every size the monster table uses.
        const int sizes[BATTLE_SLOTS][2] = {{32, 48}, {32, 48}, {32, 48}, {32, 48}, {32, 48},
                                            {64, 48}, {32, 48}, {32, 48}, {64, 64}, {64, 48},
                                            {32, 48}, {32, 48}, {96, 96}};
        for (int s = 0; s < BATTLE_SLOTS; ++s) {
            UnitRecord& u = battle.battleUnits[s];
            u.active = 1;
            u.hp = 10;
            u.hpMaxBase = 10;
            u.cellWidth = sizes[s][0];
            u.cellHeight = sizes[s][1];
            u.baseStats[STAT_HIT] = 80;
            u.baseStats[STAT_FLEE] = 20 + 5 * s;
            battle.slotStates[s] = slotTemplate(s);
        }
        battle.battlePhase = PHASE_TARGET;
        battle.actorSlot = 0;
    }
    // The texts of one draw whose bytes contain `mark`, as boxes (shadows left out).
    static std::vector<ScreenBox> textsWith(const std::string& mark, int fontSize) {
        std::vector<ScreenBox> out;
        const auto& texts = kitrec::log().texts;
        for (size_t i = 0; i < texts.size(); ++i) {
            const auto& t = texts[i];
            if (t.text.find(mark) == std::string::npos) continue;
            if (i + 1 < texts.size() && texts[i + 1].text == t.text && texts[i + 1].x == t.x - 1 &&
                texts[i + 1].y == t.y - 1)
                continue;  // the black shadow under the text that follows
            out.push_back({t.x, t.y, t.x + textPixels(t.text, fontSize), t.y + fontSize});
        }
        return out;
    }
};

TEST_F(BattleScreen, HintsKeepOffEachOtherTheUnitsAndThePanel) {
    for (int target = ENEMY_SLOT_FIRST; target < BATTLE_SLOTS; ++target) {
        SCOPED_TRACE(target);
        battle.targetSlot = target;
        kitrec::log().texts.clear();
        battleDraw();
        std::vector<ScreenBox> hints = textsWith("回避", 10);
        EXPECT_EQ(hints.size(), 4u) << "one evade hint per party member";
        for (const ScreenBox& b : textsWith("命中", 10)) hints.push_back(b);
        EXPECT_EQ(hints.size(), 5u) << "and the target's hit chance";
        for (size_t i = 0; i < hints.size(); ++i) {
            const ScreenBox& a = hints[i];
            EXPECT_GE(a.top, battledraw::PANEL_BOTTOM) << "hint " << i;
            EXPECT_LE(a.right, 320);
            EXPECT_GE(a.left, 0);
            for (size_t j = i + 1; j < hints.size(); ++j)
                EXPECT_FALSE(battledraw::boxesMeet(a, hints[j])) << "hints " << i << ", " << j;
            for (int s = 0; s < BATTLE_SLOTS; ++s)
                EXPECT_FALSE(battledraw::boxesMeet(a, battledraw::unitBox(s)))
                    << "hint " << i << " over unit " << s;
        }
    }
}

TEST_F(BattleScreen, NumbersStayBelowThePanelCentredOnTheirUnit) {
    battle.battlePhase = PHASE_RESOLVE;
    for (int slot : {1, 4, 8, 12, 0, 2}) {
        SCOPED_TRACE(slot);
        showNumber(slot, 123, 0);
        battle.number.offset = -63.0;  // the top of the bounce
        kitrec::log().texts.clear();
        battleDraw();
        std::vector<ScreenBox> shown = textsWith("123", 11);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_GE(shown[0].top, battledraw::PANEL_BOTTOM);
        const UnitRecord& u = battle.battleUnits[slot];
        const int centre = battle.slotStates[slot].x - u.drawOffsetX + u.cellWidth / 2;
        EXPECT_LE(std::abs((shown[0].left + shown[0].right) / 2 - centre), 1);
    }
}

}  // namespace
