// SPDX-License-Identifier: GPL-3.0-or-later
// The player's options: VESK.ini sections, damaged values, keys and pads as the game
// reads them, and the F1 screen over a running game.
#include "base/options.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/input.h"
#include "base/ini.h"
#include "base/options_screen.h"
#include "base/paths.h"
#include "base/scene.h"
#include "base/settings.h"
#include "platform/common_text.h"
#include "settings_dir_fixture.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Two checks. An ini holding only another program's section reads as defaultOptions with nothing
// reported as damaged. A set of changed bindings written into that same text reads back equal,
// while the Music section is kept and each binding is stored by its name.
TEST(OptionsIni, MissingSectionsGiveTheDefaultsAndWrittenOptionsReadBack) {
    std::string damaged;
    EXPECT_EQ(optionsFromIni("[Music]\nSoundVolume=40\n", &damaged), defaultOptions());
    EXPECT_EQ(damaged, "");

    GameOptions o = defaultOptions();
    o.keys[ACTION_CONFIRM][0] = kit::KEY_SPACE;
    // -1 clears a binding; the writer stores a cleared pad button as "none", as the last check
    // shows.
    o.keys[ACTION_BUTTON2][1] = -1;
    o.keys[ACTION_UP][1] = kit::KEY_NUMPAD9;
    o.padButtons[ACTION_CANCEL] = kit::PADBTN_RIGHTSHOULDER;
    o.padButtons[ACTION_BUTTON3] = -1;
    o.messageSpeed = MESSAGE_FAST;
    o.runInBackground = 1;
    // optionsToIni starts from the file's current text, so sections it does not own, such as
    // Music, pass through untouched.
    const std::string text = optionsToIni("[Music]\nSoundVolume=40\n", o);
    EXPECT_EQ(optionsFromIni(text, &damaged), o);
    EXPECT_EQ(damaged, "");
    EXPECT_EQ(iniReadInt(text, "Music", "SoundVolume", 0), 40) << "other sections are kept";
    EXPECT_EQ(iniReadString(text, "Keys", "Confirm", ""), "Space");
    EXPECT_EQ(iniReadString(text, "Keys", "Up2", ""), "Keypad 9");
    EXPECT_EQ(iniReadString(text, "Pad", "Cancel", ""), "rightshoulder");
    EXPECT_EQ(iniReadString(text, "Pad", "Button3", ""), "none");
}

// Each case holds exactly one bad entry. The whole result must still equal the defaults, and the
// notice text must name that entry as "[Section] Key=value". Escape and F1 are refused although
// they are real keys: the screen test below uses F1 to open the options screen and Escape to close
// it.
TEST(OptionsIni, DamagedValuesFallBackOneByOneAndAreNamed) {
    struct Case {
        const char* ini;
        const char* named;  // what the notice must name
    } cases[] = {
        {"[Keys]\nUp=Hyper\n", "[Keys] Up=Hyper"},
        {"[Keys]\nConfirm2=Escape\n", "[Keys] Confirm2=Escape"},  // the game's own key
        {"[Keys]\nCancel=F1\n", "[Keys] Cancel=F1"},
        {"[Pad]\nConfirm=z9\n", "[Pad] Confirm=z9"},
        {"[Options]\nMessageSpeed=7\n", "[Options] MessageSpeed=7"},
        {"[Options]\nMessageSpeed=-1\n", "[Options] MessageSpeed=-1"},
        {"[Options]\nRunInBackground=yes\n", "[Options] RunInBackground=yes"},
        {"[Options]\nRunInBackground=\n", "[Options] RunInBackground="},
    };
    // damaged is declared inside the loop, so each case starts with an empty notice and cannot
    // inherit an earlier case's name.
    for (const Case& c : cases) {
        std::string damaged;
        GameOptions o = optionsFromIni(c.ini, &damaged);
        EXPECT_EQ(o, defaultOptions()) << c.ini;
        EXPECT_EQ(damaged, c.named) << c.ini;
    }
    // A damaged value leaves the good ones beside it as they are.
    std::string damaged;
    // Only Up is bad here. Up keeps its default, KEY_UP; Down takes K; MessageSpeed=0 reads as
    // MESSAGE_SLOW. Only "[Keys] Up=Hyper" is named.
    GameOptions o = optionsFromIni("[Keys]\nUp=Hyper\nDown=K\n[Options]\nMessageSpeed=0\n", &damaged);
    EXPECT_EQ(o.keys[ACTION_UP][0], kit::KEY_UP);
    EXPECT_EQ(o.keys[ACTION_DOWN][0], 0x25);  // K
    EXPECT_EQ(o.messageSpeed, MESSAGE_SLOW);
    EXPECT_EQ(damaged, "[Keys] Up=Hyper");
}

// SettingsDirTest supplies dir, the directory where VESK.ini is written for loadOptions and read
// back by readIni.
class OptionsTest : public SettingsDirTest {
protected:
    // One dispatched frame with these keys held.
    void frame(std::initializer_list<int> keys) {
        // Each call sets the whole held set for that frame, so frame({}) releases everything. The
        // tests put an empty frame between presses so that every key arrives as a fresh press.
        holdKeys(keys);
        dispatchFrame();
    }
};

// loadOptions reads VESK.ini and raises exactly one notice, naming both the bad entry and the
// file. The bad Confirm falls back to its default Z, while Cancel=Q is still used.
TEST_F(OptionsTest, DamagedIniIsToldInANoticeAndTheRestIsUsed) {
    std::ofstream(dir / "VESK.ini") << "[Keys]\nConfirm=Nothing\nCancel=Q\n";
    loadOptions();
    ASSERT_EQ(kitrec::log().notices.size(), 1u);
    EXPECT_NE(kitrec::log().notices[0].find("[Keys] Confirm=Nothing"), std::string::npos);
    EXPECT_NE(kitrec::log().notices[0].find("VESK.ini"), std::string::npos);
    EXPECT_EQ(gameOptions.keys[ACTION_CONFIRM][0], kit::KEY_Z);
    EXPECT_EQ(gameOptions.keys[ACTION_CANCEL][0], 0x10);  // Q
}

TEST_F(OptionsTest, RemappedKeysDriveKeyboardModeAndTheKeyboardAnswersInJoypadMode) {
    // Rebinding Confirm to K should make K set pressConfirm and heldZ; heldZ follows the confirm
    // binding, not the Z key.
    gameOptions.keys[ACTION_CONFIRM][0] = 0x25;  // K
    input.padMode = 0;
    input.keyboardMode = 1;
    holdKeys({0x25});
    readInput();
    EXPECT_EQ(pressConfirm, 1);
    EXPECT_EQ(heldZ, 1) << "the confirm key's hold";
    clearPressedFlags();
    // The cooldown is cleared so that the Z frame is judged only by its binding.
    input.keyButtonCooldown = 0;
    holdKeys({kit::KEY_Z});
    readInput();
    EXPECT_EQ(pressConfirm, 0) << "Z is no longer confirm";

    // Joypad mode: the keyboard's keys are pad bits, with the pad's rules.
    input.padMode = 1;
    input.keyboardMode = 0;
    holdKeys({kit::KEY_X});
    readInput();
    EXPECT_EQ(pressCancel, 1);
    clearPressedFlags();
    holdKeys({kit::KEY_RETURN, kit::KEY_LEFT, kit::KEY_NUMPAD8});
    EXPECT_EQ(keyboardPadBits(kitrec::setup().keys), 16 | kit::PAD_LEFT | kit::PAD_UP);
    readInput();
    EXPECT_EQ(pressConfirm, 1);
    EXPECT_EQ(dirHeld, 7);
}

// The switch to the pad is triggered by a change in padConnections, not by a pad merely being
// present. After switchInputMode, a count still at 1 leaves keyboard mode alone, and only the rise
// to 2 switches again.
TEST_F(OptionsTest, APadPluggedInWhileRunningSwitchesToJoypadModeOnce) {
    detectInputMode();
    EXPECT_EQ(input.keyboardMode, 1);
    kitrec::setup().joypads = 1;
    kitrec::setup().padConnections = 1;
    readInput();
    EXPECT_EQ(input.padMode, 1);
    // The camp's switch back to the keyboard stays until another pad is plugged in.
    switchInputMode();
    readInput();
    EXPECT_EQ(input.keyboardMode, 1);
    kitrec::setup().padConnections = 2;
    readInput();
    EXPECT_EQ(input.padMode, 1);
}

// F1 opens the screen on the frame it is pressed. Thirty frames later playFrames has not moved, so
// play time is frozen while the screen is up.
TEST_F(OptionsTest, F1PausesTheGameRebindsAKeyAndWritesTheIni) {
    frame({});
    const int32_t clockBefore = playClock.playFrames;
    frame({kit::KEY_F1});
    ASSERT_EQ(optionsScreen.open, 1);
    frame({});  // released
    for (int i = 0; i < 30; ++i) frame({});
    EXPECT_EQ(playClock.playFrames, clockBefore) << "no play time passes under the screen";

    // Down four times to the confirm row, then choose its first key and press K.
    for (int i = 0; i < 4; ++i) {
        frame({kit::KEY_DOWN});
        frame({});
    }
    ASSERT_EQ(optionsScreen.row, ACTION_CONFIRM);
    // Return on a key cell starts CAPTURE_KEY. The next fresh key press is stored in that cell and
    // ends the capture.
    frame({kit::KEY_RETURN});
    EXPECT_EQ(optionsScreen.capture, CAPTURE_KEY);
    frame({});
    frame({0x25});  // K
    EXPECT_EQ(optionsScreen.capture, CAPTURE_NONE);
    EXPECT_EQ(gameOptions.keys[ACTION_CONFIRM][0], 0x25);
    frame({});
    // Cancel row's X binds elsewhere: choosing X for confirm's second key takes it away.
    frame({kit::KEY_RIGHT});
    frame({});
    frame({kit::KEY_RETURN});
    frame({});
    frame({kit::KEY_X});
    EXPECT_EQ(gameOptions.keys[ACTION_CONFIRM][1], kit::KEY_X);
    EXPECT_EQ(gameOptions.keys[ACTION_CANCEL][0], -1);
    frame({});

    // Closing does not resume play at once. While Escape stays held the clock stays at
    // clockBefore, and only the first frame after release adds one. The ini is already written by
    // then, with the cleared Cancel stored as "none".
    frame({kit::KEY_ESCAPE});  // closes; the game waits until it is released
    EXPECT_EQ(optionsScreen.open, 0);
    frame({kit::KEY_ESCAPE});
    EXPECT_EQ(playClock.playFrames, clockBefore);
    frame({});
    EXPECT_EQ(playClock.playFrames, clockBefore + 1) << "the game runs again";
    const std::string ini = readIni();
    EXPECT_EQ(iniReadString(ini, "Keys", "Confirm", ""), "K");
    EXPECT_EQ(iniReadString(ini, "Keys", "Confirm2", ""), "X");
    EXPECT_EQ(iniReadString(ini, "Keys", "Cancel", ""), "none");
}

// applyPadButtons pushes padButtons into the kit's padButtonBits. Confirm on B gives B the value
// 16, the same value Return gives in joypad mode above. Cancel on A gives A the value 32. D-pad up
// and Start keep PAD_UP and 2048.
TEST_F(OptionsTest, PadButtonsAreRemappedThroughTheKit) {
    gameOptions.padButtons[ACTION_CONFIRM] = kit::PADBTN_B;
    gameOptions.padButtons[ACTION_CANCEL] = kit::PADBTN_A;
    applyPadButtons();
    EXPECT_EQ(kitrec::setup().padButtonBits[kit::PADBTN_B], 16);
    EXPECT_EQ(kitrec::setup().padButtonBits[kit::PADBTN_A], 32);
    EXPECT_EQ(kitrec::setup().padButtonBits[kit::PADBTN_DPAD_UP], kit::PAD_UP);
    EXPECT_EQ(kitrec::setup().padButtonBits[kit::PADBTN_START], 2048);
}

// Every text of the screen fits before the next one on its row and inside the frame.
TEST_F(OptionsTest, EveryTextFitsItsCell) {
    // Texts drawn in color 0 are skipped as shadow copies. For each other text, the right limit is
    // the nearest text to its right on the same y, or 316 if there is none, and its width at
    // textPixels(..., 10) must end 2 px short of that limit. For example, a text at x 100 followed
    // by one at x 200 may be at most 98 px wide.
    auto checkDrawn = [](const std::string& what) {
        const auto& texts = kitrec::log().texts;
        for (const kitrec::TextCall& t : texts) {
            if (t.color == 0) continue;  // the shadow copy
            int right = 316;
            for (const kitrec::TextCall& u : texts)
                if (u.y == t.y && u.x > t.x && u.x < right) right = u.x;
            EXPECT_LE(t.x + textPixels(t.text.c_str(), 10), right - 2)
                << textenc::cp932ToUtf8(t.text) << " (" << what << ")";
        }
    };
    frame({kit::KEY_F1});
    frame({});
    // Every key a cell can show, in the widest column.
    for (int code = 0; code < 256; ++code) {
        if (kit::keyNameOf(code) == nullptr) continue;
        gameOptions.keys[ACTION_BUTTON3][0] = code;
        gameOptions.keys[ACTION_BUTTON3][1] = code;
        kitrec::log().texts.clear();
        drawOptionsScreen();
        checkDrawn(kit::keyNameOf(code));
    }
    // The loop starts at -1 so the unbound button's text is measured too.
    for (int b = -1; b < kit::PAD_BUTTON_COUNT; ++b) {
        gameOptions.padButtons[ACTION_BUTTON3] = b;
        kitrec::log().texts.clear();
        drawOptionsScreen();
        checkDrawn("pad button " + std::to_string(b));
    }
    // The prompts: capturing a key, a button; the reset line; the choice rows.
    frame({kit::KEY_RETURN});
    kitrec::log().texts.clear();
    drawOptionsScreen();
    checkDrawn("capturing a key");
    optionsScreen.capture = CAPTURE_PAD;
    kitrec::log().texts.clear();
    drawOptionsScreen();
    checkDrawn("capturing a button");
    optionsScreen.capture = CAPTURE_NONE;
    // Rows from ACTION_COUNT to OPTION_ROWS are the rows that are not key bindings. On the reset
    // row, resetShown 10 brings up its reset line. Speeds 0–2 with speed % 2 also cover
    // runInBackground both off and on.
    for (int row = ACTION_COUNT; row < OPTION_ROWS; ++row) {
        optionsScreen.row = row;
        optionsScreen.resetShown = row == OPTION_ROW_RESET ? 10 : 0;
        for (int speed = 0; speed < 3; ++speed) {
            gameOptions.messageSpeed = speed;
            gameOptions.runInBackground = speed % 2;
            kitrec::log().texts.clear();
            drawOptionsScreen();
            checkDrawn("row " + std::to_string(row));
        }
    }
}

// Setting screenshots and lastShotName acts as a shot just taken. The notice must be the last text
// drawn and name the file. After 131 more frames no drawn text may still contain it.
TEST_F(OptionsTest, TheScreenshotNoticeNamesTheFileForTwoSeconds) {
    kitrec::setup().screenshots = 1;
    kitrec::setup().lastShotName = "vesk-0003.png";
    frame({});
    ASSERT_FALSE(kitrec::textsUtf8().empty());
    EXPECT_EQ(kitrec::textsUtf8().back(),
              reinterpret_cast<const char*>(u8"画面を保存しました：vesk-0003.png"));
    EXPECT_EQ(kitrec::callCount("keepFrameForScreenshots"), 1) << "F12 shots leave the notice out";
    for (int i = 0; i < 130; ++i) frame({});
    kitrec::log().texts.clear();
    frame({});
    for (const std::string& t : kitrec::textsUtf8())
        EXPECT_EQ(t.find(reinterpret_cast<const char*>(u8"画面を保存")), std::string::npos);
}

}  // namespace
