#include <string>
#include <vector>

#include "assets/sound.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "field/field.h"
#include "field/map_data.h"
#include "story/destinations.h"
#include "story/story_link.h"
#include "test_support.h"

namespace {

class StorySelectTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (int n = 0; n < SE_SLOTS; ++n) sounds.seHandles[n] = 1000 + n;
        for (int n = 0; n < MIDI_SLOTS; ++n) sounds.midiMusic[n] = 2000 + n;
        maps.persistentObjects[19][1].active = 1;  // the mist still lies
    }
    void frame() { dispatchFrame(); }
    // A press after the repeat timers have run out; returns the effects it played.
    std::vector<int> press(std::initializer_list<int> keys) {
        holdKeys({});
        for (int i = 0; i < 21; ++i) frame();
        holdKeys(keys);
        kitrec::log().sounds.clear();
        frame();
        holdKeys({});
        std::vector<int> out;
        for (const auto& c : kitrec::log().sounds)
            if (c.kind == kitrec::SoundCall::PLAY && c.handle >= 1000 && c.handle < 2000)
                out.push_back(c.handle - 1000);
        return out;
    }
    // Entered as every way in does: by its code.
    void enterStory() {
        scenes.nextScene = SCENE_STORY_SELECT;
        sceneFlag(SLOT_STORY_SELECT) = 1;
        frame();
        while (fade.fadeInActive) frame();
    }
    // Runs frames until the screens have settled: no fade for a few frames running.
    void settle() {
        int quiet = 0;
        for (int i = 0; i < 200 && quiet < 3; ++i) {
            frame();
            quiet = (fade.fadeOutActive || fade.fadeInActive) ? 0 : quiet + 1;
        }
    }
};

TEST_F(StorySelectTest, ListsHoldOnlyRowsOpenedWithOneInRowOrder) {
    DestinationList list;
    storyLink.destinationOpen[2] = 99;  // other values hide a row
    storyLink.destinationOpen[3] = 0;
    int32_t n = buildDestinationList(list, DEST_GROUP_WORLD);
    std::vector<int32_t> ids;
    for (int i = 0; i < n; ++i) ids.push_back(list.rows[i].id);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 5, 20, 199}));
    EXPECT_EQ(list.rows[n].id, 0);  // filler rows are row 0
    EXPECT_EQ(list.rows[n].scene, -1);
    EXPECT_EQ(buildDestinationList(list, DEST_GROUP_SCENARIO), 6);
    EXPECT_EQ(buildDestinationList(list, DEST_GROUP_MAIN), 1);
}

TEST_F(StorySelectTest, TopMenuWhileTheMistLiesRefusesTheDimmedItems) {
    enterStory();
    EXPECT_EQ(story.storySelectState, STORY_TOP_MENU);
    EXPECT_EQ(story.topMenuLast, 3);
    press({kit::KEY_DOWN});
    EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{102}));
    EXPECT_EQ(story.storySelectState, STORY_TOP_MENU);
    // The dimmed items are drawn greyed.
    kitrec::log().texts.clear();
    frame();
    EXPECT_EQ(kitrec::log().texts[3].color, kit::color(0, 155, 155));  // item 1, selected
    EXPECT_EQ(kitrec::log().texts[5].color, kit::color(255, 155, 155));

    storyLink.destinationOpen[DEST_ROW_CHAPTER_ONE] = 1;
    EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{0}));
    EXPECT_EQ(story.storySelectState, STORY_FADING_TO_LIST);
    settle();
    EXPECT_EQ(story.storySelectState, STORY_SCENARIO_LIST);
    EXPECT_EQ(sceneFlag(SLOT_STORY_SELECT), 1);

    // Chapter one finished: its row is closed (no longer listed) and the items stay open.
    storyLink.destinationOpen[DEST_ROW_CHAPTER_ONE] = DEST_FINISHED;
    press({kit::KEY_X});
    settle();
    ASSERT_EQ(story.storySelectState, STORY_TOP_MENU);
    press({kit::KEY_DOWN});
    EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{0})) << "the free scenarios";
    DestinationList main;
    EXPECT_EQ(buildDestinationList(main, DEST_GROUP_MAIN), 1) << "only the prologue's row";
}

TEST_F(StorySelectTest, CharacterCreationIsOfferedOnceTheMistIsGone) {
    maps.persistentObjects[19][1].active = 0;
    resetPartyState();
    addItem(ITEM_THREAT_LETTER);
    enterStory();
    EXPECT_EQ(story.topMenuLast, 4);
    EXPECT_EQ(storyLink.destinationOpen[DEST_ROW_THREAT_LETTER], 1);

    party.roster[3].id = CREATE_TEMPLATE_ID;
    story.storySelectState = STORY_ENTER;
    frame();
    EXPECT_EQ(story.topMenuLast, 3);
}

TEST_F(StorySelectTest, MainListStartsAnEpisodeAndCancelLeadsBackOrToTheCamp) {
    enterStory();
    press({kit::KEY_Z});  // main story
    settle();
    ASSERT_EQ(story.storySelectState, STORY_MAIN_LIST);
    EXPECT_EQ(story.storyList.rows[0].id, 100);
    EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{17}));
    EXPECT_EQ(scenes.nextScene, SCENE_EVENT);
    EXPECT_EQ(storyLink.pendingStoryTable, 1);
    EXPECT_EQ(storyLink.pendingStoryRecord, 0);
    EXPECT_EQ(storyLink.routeMain, 1);
    EXPECT_EQ(story.storySelectState, STORY_ENTER);

    // The episode ends and opens the main list directly; cancel goes to the camp.
    settle();
    sceneFlag(SLOT_EVENT) = 0;
    storyLink.storySelectMode = 1;
    enterStory();
    ASSERT_EQ(story.storySelectState, STORY_MAIN_LIST);
    settle();
    EXPECT_EQ(press({kit::KEY_X}), (std::vector<int>{7}));
    EXPECT_EQ(scenes.nextScene, SCENE_CAMP);
    EXPECT_EQ(storyLink.fromStorySelect, 1);
    EXPECT_EQ(story.storySelectState, STORY_MAIN_LIST);  // shown again on return

    // Without a finished episode cancel goes back to the top menu.
    storyLink.routeMain = 0;
    settle();
    sceneFlag(SLOT_CAMP) = 0;
    enterStory();
    settle();
    press({kit::KEY_X});
    EXPECT_EQ(scenes.nextScene, SCENE_STORY_SELECT);
    EXPECT_EQ(story.storySelectState, STORY_ENTER);
}

TEST_F(StorySelectTest, UnselectableRowKeepsTheCursorAndIgnoresConfirm) {
    storyLink.destinationOpen[100] = 0;
    storyLink.destinationOpen[99] = 1;  // only "Clear!!"
    storyLink.storySelectMode = 1;
    enterStory();
    settle();
    press({kit::KEY_DOWN});
    EXPECT_EQ(story.cursor, 0);
    EXPECT_TRUE(press({kit::KEY_Z}).empty());
    EXPECT_EQ(sceneFlag(SLOT_STORY_SELECT), 1);
}

TEST_F(StorySelectTest, CursorLeavesAnUnselectableRowBesideRowsThatCanBeChosen) {
    // "Clear!!" (99) first, a chapter (110) and the teaser (123) after it: the cursor
    // moves off either unselectable row, confirm on them does nothing, and the chapter
    // can be chosen.
    storyLink.destinationOpen[100] = 0;
    for (int row : {99, 110, 123}) storyLink.destinationOpen[row] = 1;
    storyLink.storySelectMode = 1;
    enterStory();
    settle();
    ASSERT_EQ(story.storyList.count, 3);
    EXPECT_TRUE(press({kit::KEY_Z}).empty()) << "confirm on Clear!!";
    press({kit::KEY_DOWN});
    press({kit::KEY_DOWN});
    EXPECT_EQ(story.cursor, 2) << "down from Clear!! past the chapter to the teaser";
    EXPECT_TRUE(press({kit::KEY_Z}).empty()) << "confirm on the teaser";
    press({kit::KEY_UP});
    EXPECT_EQ(story.cursor, 1) << "up off the teaser";
    press({kit::KEY_Z});
    EXPECT_EQ(scenes.nextScene, SCENE_EVENT);
    // Every showing is kept: the rows open, those that can be chosen, those reached.
    ASSERT_GE(listVisitCount(), 1);
    const ListVisit& v = listVisit(listVisitCount() - 1);
    EXPECT_EQ(v.list, 1);
    EXPECT_EQ(v.count, 3);
    EXPECT_EQ(v.choosable, uint64_t{0b010});
    EXPECT_EQ(v.reached, uint64_t{0b111});
}

TEST_F(StorySelectTest, BonusIsAnnouncedOnceAndOpensItsRowThen) {
    storyLink.announceBonus = 53;
    storyLink.destinationOpen[53] = 0;
    scenes.nextScene = SCENE_STORY_SELECT;
    sceneFlag(SLOT_STORY_SELECT) = 1;
    frame();
    EXPECT_EQ(story.storySelectState, STORY_ANNOUNCE);
    frame();
    EXPECT_EQ(storyLink.destinationOpen[53], 1);
    while (fade.fadeInActive) frame();
    EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{1}));
    EXPECT_EQ(storyLink.announceBonus, -1);
    frame();
    frame();
    EXPECT_EQ(story.storySelectState, STORY_TOP_MENU);
}

TEST_F(StorySelectTest, WorldMapMusicAndChoices) {
    // From the story select: the music restarts by the mist.
    sceneFlag(SLOT_DESTINATION) = 1;
    kitrec::log().sounds.clear();
    frame();
    bool mistTrack = false;
    for (const auto& c : kitrec::log().sounds)
        if (c.kind == kitrec::SoundCall::PLAY_MIDI && c.handle == 2000) mistTrack = true;
    EXPECT_TRUE(mistTrack);
    while (fade.fadeInActive) frame();
    // Row 1 of the world list is the shop.
    press({kit::KEY_DOWN});
    EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{17}));
    EXPECT_EQ(scenes.nextScene, SCENE_SHOP);
    EXPECT_EQ(story.currentShop, 1);

    // Back from the camp: the music keeps playing.
    settle();
    sceneFlag(SLOT_SHOP) = 0;
    sceneFlag(SLOT_MESSAGE) = 0;  // the shop's greeting
    storyLink.fromDestination = 1;
    sceneFlag(SLOT_DESTINATION) = 1;
    kitrec::log().sounds.clear();
    frame();
    for (const auto& c : kitrec::log().sounds) EXPECT_NE(c.kind, kitrec::SoundCall::PLAY_MIDI);
    while (fade.fadeInActive) frame();
    // The last row goes back to the story select with the confirm sound.
    for (int i = 0; i < 3; ++i) press({kit::KEY_DOWN});
    EXPECT_EQ(press({kit::KEY_Z}), (std::vector<int>{0}));
    EXPECT_EQ(scenes.nextScene, SCENE_STORY_SELECT);
}

}  // namespace
