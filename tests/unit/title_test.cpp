// SPDX-License-Identifier: GPL-3.0-or-later
#include <vector>

#include "app/title.h"
#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/input.h"
#include "base/scene.h"
#include "story/story_link.h"
#include "test_support.h"

namespace {

// The title on its own, driven through the dispatcher frame by frame.
class TitleTest : public GameTest {
protected:
    // The title is the only active scene. Its two sheets get images of fixed size, and effect
    // slots 17 and 18 get handles 117 and 118, so played() can turn handles back into slots by
    // subtracting 100.
    void SetUp() override {
        GameTest::SetUp();
        sceneFlag(SLOT_TITLE) = 1;
        sheets.zengamen = kit::makeImage(320, 11520);
        sheets.moji = kit::makeImage(320, 672);
        for (int n : {17, 18}) sounds.seHandles[n] = 100 + n;
    }
    // Clears the sound and draw logs before dispatching, so each check sees only this frame's
    // calls.
    void frame(std::initializer_list<int> keys = {}) {
        holdKeys(keys);
        kitrec::log().sounds.clear();
        kitrec::log().draws.clear();
        dispatchFrame();
    }
    void waitFadeIn() {
        while (fade.fadeInActive) frame();
    }
    void release() {
        // Let the keyboard cooldowns run out so the next press counts.
        for (int i = 0; i < 21; ++i) frame();
    }
    std::vector<int32_t> played() {
        std::vector<int32_t> out;
        for (const auto& c : kitrec::log().sounds)
            if (c.kind == kitrec::SoundCall::PLAY) out.push_back(c.handle - 100);
        return out;
    }
};

TEST_F(TitleTest, InputDuringTheFadeInIsIgnored) {
    // With brightness 0, entering the title starts a fade-in. The Z held on the entry frame and
    // the RETURN held throughout are both ignored until the fade ends, within the 25 frames.
    fade.screenBrightness = 0;  // arriving from a fade-out
    frame({kit::KEY_Z});  // step 0: enters and starts the fade-in
    EXPECT_EQ(title.step, TITLE_PROMPT);
    EXPECT_EQ(fade.fadeInActive, 1);
    for (int i = 0; i < 25; ++i) frame({kit::KEY_RETURN});
    EXPECT_EQ(fade.fadeInActive, 0);
    EXPECT_EQ(title.step, TITLE_PROMPT);
    EXPECT_TRUE(played().empty());
}

TEST_F(TitleTest, ConfirmOnThePromptOpensTheMenuOnNewGame) {
    frame();
    waitFadeIn();
    frame({kit::KEY_Z});
    // Confirming on the prompt plays effect 17 and opens the menu; the same press does not also
    // pick New Game.
    EXPECT_EQ(played(), (std::vector<int32_t>{17}));
    EXPECT_EQ(title.step, TITLE_MENU);
    EXPECT_EQ(title.cursor, TITLE_NEW_GAME);
    EXPECT_EQ(sceneFlag(SLOT_TITLE), 1);  // the same press does not choose
}

TEST_F(TitleTest, HoldingDownMovesAtTheRepeatRateAndStopsSilentlyAtTheEnd) {
    frame();
    waitFadeIn();
    frame({kit::KEY_Z});
    release();
    std::vector<int> moves;
    for (int i = 0; i < 40; ++i) {
        frame({kit::KEY_DOWN});
        if (!played().empty()) moves.push_back(i);
    }
    // A held key moves once at the press and again 10 frames later. The third step would leave the
    // cursor past item 2, so it neither moves nor plays a sound.
    EXPECT_EQ(moves, (std::vector<int>{0, 10}));
    EXPECT_EQ(title.cursor, 2);
}

struct ChoiceCase {
    int downs;
    int32_t next;
};

// Each case gives the number of downward moves from New Game and the scene code that choice must
// lead to.
class TitleChoiceTest : public TitleTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(TitleChoiceTest, EachChoiceLeavesWithAFadeToItsScene) {
    const ChoiceCase c = GetParam();
    frame();
    waitFadeIn();
    frame({kit::KEY_Z});
    release();
    for (int i = 0; i < c.downs; ++i) {
        frame({kit::KEY_DOWN});
        // Ten idle frames after each move let the next DOWN count as a new press.
        for (int k = 0; k < 10; ++k) frame();
    }
    release();
    // RETURN confirms as well as Z.
    frame({kit::KEY_RETURN});
    EXPECT_EQ(played(), (std::vector<int32_t>{17}));
    EXPECT_EQ(sceneFlag(SLOT_TITLE), 0);
    EXPECT_EQ(fade.fadeOutActive, 1);
    EXPECT_EQ(scenes.nextScene, c.next);
    EXPECT_EQ(title.step, TITLE_ENTER);
    // New Game queues story table 0, record 0, on the main route before the event scene starts.
    if (c.next == SCENE_EVENT) {
        EXPECT_EQ(storyLink.pendingStoryTable, 0);
        EXPECT_EQ(storyLink.pendingStoryRecord, 0);
        EXPECT_EQ(storyLink.routeMain, 1);
    }
    // The fade runs out and the chosen scene is entered.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(scenes.active[slotForCode(c.next)], 1);
}

INSTANTIATE_TEST_SUITE_P(Choices, TitleChoiceTest,
                         ::testing::Values(ChoiceCase{0, SCENE_EVENT}, ChoiceCase{1, SCENE_LOAD},
                                           ChoiceCase{2, SCENE_VOLUME}));

TEST_F(TitleTest, CancelDoesNothingOnTheMenu) {
    frame();
    waitFadeIn();
    frame({kit::KEY_Z});
    release();
    frame({kit::KEY_X});
    EXPECT_EQ(title.step, TITLE_MENU);
    EXPECT_EQ(sceneFlag(SLOT_TITLE), 1);
    EXPECT_TRUE(played().empty());
}

TEST_F(TitleTest, DrawsBackgroundLogoFooterAndTheStepsPictures) {
    frame();
    waitFadeIn();
    frame();
    auto d = kitrec::log().draws;
    // On the prompt, four pictures are drawn: the background from zengamen at srcY 11280, the logo
    // from moji at srcY 480, then two pictures at (110, 220) and (124, 120).
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].root, sheets.zengamen);
    EXPECT_EQ(d[0].srcY, 11280);
    EXPECT_EQ(d[1].root, sheets.moji);
    EXPECT_EQ(d[1].srcY, 480);
    EXPECT_EQ(d[2].x, 110);
    EXPECT_EQ(d[2].y, 220);
    EXPECT_EQ(d[3].x, 124);
    EXPECT_EQ(d[3].y, 120);
    EXPECT_EQ(d[3].srcY, 352);
    // srcX must be a multiple of 80 at whatever frame the fade-in ended.
    EXPECT_EQ(d[3].srcX % 80, 0);

    frame({kit::KEY_Z});
    release();
    frame({kit::KEY_DOWN});
    d = kitrec::log().draws;
    // On the menu, five pictures are drawn: the fourth takes a 48-high strip at srcY 368, and the
    // fifth, at y 156, is the extra menu picture.
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[3].srcX, 0);
    EXPECT_EQ(d[3].srcY, 368);
    EXPECT_EQ(d[3].height, 48);
    EXPECT_EQ(d[4].srcX, 48);
    EXPECT_EQ(d[4].srcY, 384);
    EXPECT_EQ(d[4].y, 156);
}

// After the volume screen is chosen and the title is entered again, the title restarts at the
// prompt with the cursor reset to 0.
TEST_F(TitleTest, ComingBackStartsAtThePrompt) {
    frame();
    waitFadeIn();
    frame({kit::KEY_Z});
    release();
    frame({kit::KEY_DOWN});
    release();
    frame({kit::KEY_DOWN});
    release();
    frame({kit::KEY_Z});  // volume screen
    for (int i = 0; i < 30; ++i) frame();
    enterScene(SCENE_TITLE);
    frame();
    EXPECT_EQ(title.step, TITLE_PROMPT);
    EXPECT_EQ(title.cursor, 0);
}

}  // namespace
