// SPDX-License-Identifier: GPL-3.0-or-later
// A small fixture for the character screens: the scene installed with recorded sounds,
// a hand-made company, and frame helpers.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "assets/sound.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "data/roster_ops.h"
#include "menus/camp.h"
#include "menus/character.h"
#include "story/message_window.h"
#include "test_support.h"

class CharacterTest : public GameTest {
   protected:
    void SetUp() override {
        GameTest::SetUp();
        resetCharacter();
        installScene(SLOT_MESSAGE, nullptr, nullptr);  // answers are given by the test
        for (int n = 0; n < SE_SLOTS; ++n) sounds.seHandles[n] = 1000 + n;
        setupStartingRoster();
    }
    // A member in roster row `row` made from the starting member.
    UnitRecord& member(int row, const char* name, int active = 1) {
        UnitRecord& r = party.roster[row];
        r = party.roster[0];
        std::snprintf(r.name, sizeof(r.name), "%s", name);
        r.active = active;
        for (int& e : r.equip) e = -1;
        return r;
    }
    void open(int32_t tab = CHAR_TAB_STATUS) {
        camp.charTab = tab;
        sceneFlag(SLOT_CHARACTER) = 1;
        dispatchFrame();
        idle(30);
    }
    void idle(int frames) {
        holdKeys({});
        for (int i = 0; i < frames; ++i) dispatchFrame();
    }
    // One press after a pause (so direction repeats start fresh); the sounds it played.
    std::vector<int> press(std::initializer_list<int> keys) {
        idle(21);
        holdKeys(keys);
        kitrec::log().sounds.clear();
        dispatchFrame();
        holdKeys({});
        return played();
    }
    std::vector<int> played() {
        std::vector<int> out;
        for (const auto& c : kitrec::log().sounds)
            if (c.kind == kitrec::SoundCall::PLAY && c.handle >= 1000 && c.handle < 2000)
                out.push_back(c.handle - 1000);
        return out;
    }
    // The yes/no question was asked with this record; answer it.
    void answer(int32_t text, bool yes) {
        ASSERT_EQ(sceneFlag(SLOT_MESSAGE), 1);
        ASSERT_EQ(messageWindow.questionText, text);
        messageWindow.questionAnswer = yes ? 0 : 1;
        messageWindow.questionMode = 0;
        sceneFlag(SLOT_MESSAGE) = 0;
    }
    // Texts drawn in one more frame (cp932, like the literals here).
    std::vector<std::string> frameTexts() {
        kitrec::log().texts.clear();
        idle(1);
        std::vector<std::string> out;
        for (const auto& t : kitrec::log().texts) out.push_back(t.text);
        return out;
    }
    // The colour a text was last drawn in during one more frame (0xRRGGBB), or -1.
    int64_t colourOf(const std::string& text) {
        kitrec::log().texts.clear();
        idle(1);
        int64_t colour = -1;
        for (const auto& t : kitrec::log().texts)
            if (t.text == text) colour = t.color;
        return colour;
    }
    static bool contains(const std::vector<std::string>& texts, const std::string& s) {
        for (const auto& t : texts)
            if (t.find(s) != std::string::npos) return true;
        return false;
    }
};
