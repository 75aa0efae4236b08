// SPDX-License-Identifier: GPL-3.0-or-later
// The camp, the character screens and character creation laid out in pixels: the
// screens are reached the way the player reaches them (the camp opened, its member
// command, the tabs) with every scene as start-up installs it, for members whose names
// and titles take the whole of their fields. Every text's cell box (the font's size per
// full-width character, half of it per other byte) is checked against the boxes it must
// stay in or clear.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/sheets.h"
#include "base/draw.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "data/roster_ops.h"
#include "data/techniques_traits.h"
#include "data/weapons.h"
#include "menus/camp.h"
#include "menus/character.h"
#include "menus/character_tabs.h"
#include "menus/creation.h"
#include "story/text_metrics.h"
#include "test_support.h"

namespace {

struct Box {
    int left, top, right, bottom;
    std::string text;
};

bool inside(const Box& b, const PanelBox& p) {
    return b.left >= p.left && b.top >= p.top && b.right <= p.right && b.bottom <= p.bottom;
}
bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class MenuLayout : public GameTest {
   protected:
    void SetUp() override {
        GameTest::SetUp();
        createFonts();
        setupStartingRoster();
        for (int id : {1, 2, 31}) joinMember(id);
        // Ten full-width characters: the most a name holds; eight for a title.
        const char* names[] = {"ヴァレンティーナ・ル", "アコースティカ・ベル",
                               "ミルフィオーレ・ドゥ", "シオンフェルト・ガラ"};
        for (int i = 0; i < 4; ++i) {
            std::snprintf(party.roster[i].name, sizeof(party.roster[i].name), "%s", names[i]);
            std::snprintf(party.roster[i].title, sizeof(party.roster[i].title), "%s",
                          "銀霧の森の放浪剣");
        }
        party.roster[1].ailment[AILMENT_POISON] = 1;
        for (int t : {0, 1, 5}) learnTrait(party.roster[0], t);
    }
    void idle(int n) {
        holdKeys({});
        for (int i = 0; i < n; ++i) dispatchFrame();
    }
    void press(int key) {
        idle(21);
        holdKeys({key});
        dispatchFrame();
        idle(40);
    }
    // The text boxes of one more frame.
    std::vector<Box> frameBoxes() {
        kitrec::log().texts.clear();
        idle(1);
        std::vector<Box> out;
        for (const auto& t : kitrec::log().texts) {
            if (t.font < 0 || static_cast<size_t>(t.font) >= kitrec::log().fonts.size()) {
                ADD_FAILURE() << "a text in no font";
                continue;
            }
            const int size = kitrec::log().fonts[static_cast<size_t>(t.font)].size;
            out.push_back({t.x, t.y, t.x + textPixels(t.text, size), t.y + size, t.text});
        }
        return out;
    }
    void openCharacterScreens() {
        sceneFlag(SLOT_CAMP) = 1;
        idle(40);
        press(kit::KEY_DOWN);
        press(kit::KEY_DOWN);
        press(kit::KEY_Z);
        idle(60);
        ASSERT_EQ(sceneFlag(SLOT_CHARACTER), 1);
        ASSERT_EQ(character.charState, CHAR_BROWSE);
    }
    // Every text inside one of the screen's panels.
    static void expectInPanels(const std::vector<Box>& boxes, const char* screen) {
        ASSERT_FALSE(boxes.empty()) << screen;
        for (const Box& b : boxes) {
            const bool ok = inside(b, kTitlePlate) || inside(b, kLeftPanel) ||
                            inside(b, kRightPanel) || inside(b, kTechTextPanel);
            EXPECT_TRUE(ok) << screen << ": text at (" << b.left << ", " << b.top << ")-("
                            << b.right << ", " << b.bottom << ") leaves its panel";
        }
    }
    static void expectApart(const std::vector<Box>& boxes, const char* screen) {
        // Texts other than a text and its own shadow (one pixel off) must not touch.
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                if (a.text == b.text && std::abs(a.left - b.left) <= 1 &&
                    std::abs(a.top - b.top) <= 1)
                    continue;
                EXPECT_FALSE(overlap(a, b)) << screen << ": texts at (" << a.left << ", " << a.top
                                            << ") and (" << b.left << ", " << b.top << ") overlap";
            }
    }
};

TEST_F(MenuLayout, CharacterScreensKeepLongNamesAndTextsInTheirPanels) {
    openCharacterScreens();
    auto status = frameBoxes();
    expectInPanels(status, "status");
    expectApart(status, "status");

    press(kit::KEY_RIGHT);
    press(kit::KEY_Z);
    ASSERT_EQ(character.charState, CHAR_TECHNIQUE);
    auto techniques = frameBoxes();
    expectInPanels(techniques, "techniques");
    expectApart(techniques, "techniques");
    // The longest description line of any technique fits the description panel.
    int widest = 0;
    for (int t = 0; t < TECHNIQUE_COUNT; ++t)
        for (const char* s :
             {technique(t).conditionText, technique(t).effectText, technique(t).levelText})
            widest = std::max(widest, textPixels(s, 10));
    EXPECT_LE(kTechTextPanel.left + 2 + widest + 1, kTechTextPanel.right);

    press(kit::KEY_X);
    press(kit::KEY_RIGHT);
    press(kit::KEY_Z);
    ASSERT_EQ(character.charState, CHAR_TRAIT_BROWSE);
    auto traits = frameBoxes();
    expectInPanels(traits, "traits");
    expectApart(traits, "traits");
}

// An equipment item that changes an element grade, so the preview shows its arrow; the
// slot row that wears it.
std::pair<int, int> elementItem() {
    for (int id = 1; id < ITEM_COUNT; ++id) {
        const ItemRecord& it = item(id);
        if (it.kind < ITEM_HEAD || it.kind > ITEM_ACCESSORY) continue;
        for (int32_t v : it.elementResist)
            if (v != 0) return {id, it.kind + 1};
    }
    return {-1, -1};
}

TEST_F(MenuLayout, EquipmentTabAndDevelopmentKeepTheirTextsInTheirPanels) {
    const auto [resistItem, row] = elementItem();
    ASSERT_NE(resistItem, -1) << "no equipment item with an element resistance";
    ASSERT_EQ(addItem(resistItem), 1);
    ASSERT_EQ(addItem(ITEM_SECRET_BOOK), 1);
    const UnitRecord& leader = party.roster[0];
    ASSERT_TRUE(leader.weaponId >= 0 && weapon(leader.weaponId).developsTo[0] != -1)
        << "the leader's weapon has no development target";

    openCharacterScreens();
    for (int i = 0; i < 3; ++i) press(kit::KEY_RIGHT);
    press(kit::KEY_Z);
    ASSERT_EQ(character.charState, CHAR_EQUIP_ROW);
    auto rows = frameBoxes();
    expectInPanels(rows, "equipment rows");
    expectApart(rows, "equipment rows");

    for (int i = 0; i < row; ++i) press(kit::KEY_DOWN);
    press(kit::KEY_Z);
    press(kit::KEY_DOWN);
    ASSERT_EQ(character.charState, CHAR_EQUIP_ITEM);
    ASSERT_EQ(character.equipIndex, 0);
    auto preview = frameBoxes();
    expectInPanels(preview, "equipment preview");
    expectApart(preview, "equipment preview");
    int arrows = 0;
    for (const Box& b : preview) arrows += b.text == "→";
    EXPECT_GE(arrows, 2) << "the preview shows no element arrow";  // with its shadow

    press(kit::KEY_X);
    for (int i = 0; i < row; ++i) press(kit::KEY_UP);
    press(kit::KEY_Z);
    idle(60);
    ASSERT_EQ(character.charState, CHAR_DEVELOP);
    auto proficiency = frameBoxes();
    expectInPanels(proficiency, "development");
    expectApart(proficiency, "development");
    press(kit::KEY_DOWN);
    ASSERT_EQ(character.devOnProficiency, 0);
    auto target = frameBoxes();
    expectInPanels(target, "development target");
    expectApart(target, "development target");
    // The longest description line of any weapon fits the panel across the bottom.
    int widest = 0;
    for (int w = 0; w < WEAPON_COUNT; ++w)
        for (const char* line : weapon(w).description)
            widest = std::max(widest, textPixels(line, 10));
    EXPECT_LE(kTechTextPanel.left + 2 + widest, kTechTextPanel.right);
}

// Seven members, each with the longest name: no text touches another and no gauge runs
// into a text (the seventh member's EXP gauge and the input-mode line at the bottom).
TEST_F(MenuLayout, CampWithSevenMembersKeepsGaugesOffTheTexts) {
    for (int id : {4, 5, 35}) ASSERT_TRUE(joinMember(id));
    for (int i = 4; i < 7; ++i)
        std::snprintf(party.roster[i].name, sizeof(party.roster[i].name), "%s",
                      "ノエルフィーナ・カイ");
    sheets.window = kit::makeImage(320, 2048);  // the gauges are cut from it
    sceneFlag(SLOT_CAMP) = 1;
    idle(40);
    kitrec::log().draws.clear();
    const auto texts = frameBoxes();
    expectApart(texts, "camp");
    const std::set<int> gaugeRows = {720, 723, 704, 708, 1760, 1766};  // frames and fills
    int gauges = 0;
    for (const auto& d : kitrec::log().draws) {
        if (!gaugeRows.count(d.srcY)) continue;
        ++gauges;
        const Box g{d.x, d.y, d.x + d.width, d.y + d.height, ""};
        EXPECT_LE(g.bottom, 240);
        for (const Box& t : texts)
            EXPECT_FALSE(overlap(g, t))
                << "a gauge at (" << g.left << ", " << g.top << ") runs into \"" << t.text
                << "\" at (" << t.left << ", " << t.top << ")";
    }
    EXPECT_GE(gauges, 7 * 3);
}

TEST_F(MenuLayout, CampNamesClearTheLevelColumn) {
    sceneFlag(SLOT_CAMP) = 1;
    idle(40);
    const auto boxes = frameBoxes();
    int names = 0;
    for (const Box& n : boxes) {
        if (n.text.size() != 20) continue;  // the member names
        ++names;
        for (const Box& o : boxes) {
            if (o.text != n.text) {
                EXPECT_FALSE(overlap(n, o)) << "a name overlaps a camp text";
            }
        }
    }
    EXPECT_GE(names, 8);  // four names and their shadows
}

// Each element's tree stands on its own inside the trait panel, above the text panel.
TEST_F(MenuLayout, EveryTraitTreeHasItsOwnPlaceInThePanel) {
    std::map<int, Box> trees;
    std::set<std::pair<int, int>> nodes;
    for (int t = 0; t < TRAIT_TREE_NODES; ++t) {
        const TraitRecord& r = trait(t);
        ASSERT_NE(r.treeX, -1) << "trait " << t;
        EXPECT_TRUE(nodes.insert({r.treeX, r.treeY}).second) << "trait " << t << " shares a node";
        const Box node{r.treeX - 1, r.treeY - 1, r.treeX + 11, r.treeY + 11, ""};
        EXPECT_TRUE(inside(node, kLeftPanel)) << "trait " << t;
        EXPECT_LE(node.bottom, kTechTextPanel.top - 3) << "trait " << t;
        auto [it, fresh] = trees.insert({r.element, node});
        if (!fresh) {
            Box& b = it->second;
            b = {std::min(b.left, node.left), std::min(b.top, node.top),
                 std::max(b.right, node.right), std::max(b.bottom, node.bottom), ""};
        }
    }
    EXPECT_EQ(trees.size(), 8u);
    for (auto a = trees.begin(); a != trees.end(); ++a)
        for (auto b = std::next(a); b != trees.end(); ++b)
            EXPECT_FALSE(overlap(a->second, b->second))
                << "the trees of elements " << a->first << " and " << b->first << " overlap";
}

class CreationFlow : public GameTest {
   protected:
    void SetUp() override {
        GameTest::SetUp();
        setupStartingRoster();
        sceneFlag(SLOT_CREATE) = 1;
        for (int i = 0; i < 60 && creation.createPage != CREATE_FACE; ++i) dispatchFrame();
        ASSERT_EQ(creation.createPage, CREATE_FACE);
    }
    void press(int key) {
        holdKeys({});
        for (int i = 0; i < 21; ++i) dispatchFrame();
        holdKeys({key});
        dispatchFrame();
        holdKeys({});
        dispatchFrame();
    }
};

// While the name is typed, X and Right Shift are letters: only the entry's Escape steps back.
TEST_F(CreationFlow, OnlyEscapeLeavesTheNameEntry) {
    press(kit::KEY_RIGHT);
    press(kit::KEY_Z);
    press(kit::KEY_Z);
    ASSERT_EQ(creation.createPage, CREATE_NAME);
    ASSERT_EQ(creation.createSubstate, 1);
    for (int key : {kit::KEY_X, kit::KEY_RSHIFT}) {
        press(key);
        EXPECT_EQ(creation.createPage, CREATE_NAME) << "key " << key;
        EXPECT_EQ(creation.createSubstate, 1);
    }
    kitrec::setKeyInput(creation.textInput, "", 2);  // Escape
    dispatchFrame();
    EXPECT_EQ(creation.createPage, CREATE_RACE);
    // The portrait picked on the first page stays with the template.
    EXPECT_EQ(creation.createTemplate.portraitY, CREATE_FACE_TOP + 64);
}

TEST_F(CreationFlow, DistributionArrowsClearThePoolLabels) {
    creation.createPage = CREATE_STATS;
    for (int row = 0; row < GROWTH_COUNT; ++row) {
        creation.statCursor = row;
        kitrec::log().texts.clear();
        holdKeys({});
        dispatchFrame();
        std::vector<Box> boxes;
        for (const auto& t : kitrec::log().texts)
            boxes.push_back({t.x, t.y, t.x + textPixels(t.text, 10), t.y + 10, t.text});
        for (const Box& a : boxes) {
            if (a.text.find("→") == std::string::npos) continue;
            for (const Box& b : boxes) {
                if (b.text.find("Point") != std::string::npos ||
                    b.text.find("影響") != std::string::npos) {
                    EXPECT_FALSE(overlap(a, b)) << "row " << row;
                }
            }
        }
    }
}

}  // namespace
