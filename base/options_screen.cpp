// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/options_screen.h"

#include <cstdio>
#include <cstring>

#include "assets/sound.h"
#include "base/draw.h"
#include "base/input.h"
#include "base/options.h"
#include "base/scene.h"
#include "platform/kit.h"

OptionsScreen optionsScreen;

namespace {

// Short alias for the screen's state, used by every helper below.
OptionsScreen& o = optionsScreen;

// Also the width unit textPixels uses for the screenshot notice.
constexpr int kFontSize = 10;  // fontList
constexpr int kLabelX = 10;
// The x positions of the Key 1, Key 2 and Pad columns. Their index equals o.column.
constexpr int kColumnX[3] = {82, 146, 210};
constexpr int kValueX = 210;
constexpr int kTitleY = 9;
constexpr int kHeaderY = 26;
constexpr int kFirstRowY = 40;
constexpr int kRowStep = 13;
constexpr int kHelpY = 206;
constexpr int kPromptY = 220;
// How many frames the screenshot notice stays after each new screenshot.
constexpr int kShotNoticeFrames = 120;

// Indexed by action, in the order of the ACTION_ enum.
constexpr const char* kActionLabels[ACTION_COUNT] = {
    "上", "下", "左", "右", "決定", "キャンセル", "戦闘ボタン１", "戦闘ボタン２",
};
// Indexed by messageSpeed, so that value must stay 0..2.
constexpr const char* kSpeedLabels[3] = {"遅い", "普通", "速い"};
constexpr const char* kOnOffLabels[2] = {"しない", "する"};
// Indexed by kit pad button number. padButtonLabel guards the range.
constexpr const char* kPadLabels[kit::PAD_BUTTON_COUNT] = {
    "A",  "B",  "X",      "Y",      "Back",   "Guide",  "Start", "L3",
    "R3", "LB", "RB",     "十字↑", "十字↓", "十字←", "十字→",
};

enum : int { SE_CURSOR = 9, SE_CHOICE = 18, SE_OK = 0, SE_BACK = 7 };

// Rows after the actions move down 6 pixels. Row 3 is 40 + 39 = 79, while row 8 (speed) is 40 +
// 104 + 6 = 150.
int rowY(int row) {
    // A gap between the actions and the other rows.
    return kFirstRowY + kRowStep * row + (row >= OPTION_ROW_SPEED ? 6 : 0);
}

// Guards the code so that -1 (an empty slot) reads as up.
bool down(const uint8_t* keys, int code) {
    return code >= 0 && code < 256 && keys[code] != 0;
}

// The screen's own reading of the keyboard and the controllers: the arrows, Z, Enter,
// X, Escape and F1 always work here, besides the keys and buttons the options bind, so
// a player who unbinds everything can still come back.
struct Reading {
    // Only one direction per frame: up beats down, down beats left, left beats right.
    int dir = 0;  // 8 2 4 6 or 0
    bool confirm = false;
    bool cancel = false;
    bool clear = false;  // Delete or Backspace: leave the cell empty
    // Any key, pad bit or raw controller button. It drives waitRelease and resumeAfterRelease.
    bool anyHeld = false;
};

Reading readNow(const uint8_t* keys, int padBits) {
    Reading r;
    const int bits = padBits | keyboardPadBits(keys);
    if (bits & kit::PAD_UP || down(keys, kit::KEY_UP)) r.dir = 8;
    else if (bits & kit::PAD_DOWN || down(keys, kit::KEY_DOWN)) r.dir = 2;
    else if (bits & kit::PAD_LEFT || down(keys, kit::KEY_LEFT)) r.dir = 4;
    else if (bits & kit::PAD_RIGHT || down(keys, kit::KEY_RIGHT)) r.dir = 6;
    // Bits 16 and 32 are the Confirm and Cancel action bits, so bound buttons and keys count here
    // too.
    r.confirm = (bits & 16) != 0 || down(keys, kit::KEY_Z) || down(keys, kit::KEY_RETURN);
    r.cancel = (bits & 32) != 0 || down(keys, kit::KEY_X) || down(keys, kit::KEY_ESCAPE) ||
               down(keys, kit::KEY_F1);
    r.clear = down(keys, 0xD3 /* Delete */) || down(keys, 0x0E /* Backspace */);
    // Stops at the first held key.
    for (int i = 0; i < 256 && !r.anyHeld; ++i) r.anyHeld = keys[i] != 0;
    r.anyHeld = r.anyHeld || padBits != 0 || kit::padButtonsHeld() != 0;
    return r;
}

// The first key down now that was up last frame, -1 if none.
int newKey(const uint8_t* keys) {
    // Compares against o.prevKeys, which remember() refreshes every frame. When several keys go
    // down together, the lowest code wins.
    for (int i = 0; i < 256; ++i)
        if (keys[i] != 0 && o.prevKeys[i] == 0) return i;
    return -1;
}

// `buttons` has bit b set for held button b. Only buttons newly down since the last frame count,
// and the lowest wins.
int newPadButton(int buttons) {
    int fresh = buttons & ~o.prevPadButtons;
    for (int b = 0; b < kit::PAD_BUTTON_COUNT; ++b)
        if (fresh & (1 << b)) return b;
    return -1;
}

// Binds `code` to the cell; a key bound elsewhere leaves its old place.
void bindKey(int action, int slot, int code) {
    // Clearing every slot first, the target included, keeps each key in at most one slot. Binding
    // Z to Cancel while Z is Confirm's first key empties that slot.
    for (auto& keys : gameOptions.keys)
        for (int& k : keys)
            if (k == code) k = -1;
    gameOptions.keys[action][slot] = code;
}

// Same rule for controller buttons: a button drives at most one action.
void bindPad(int action, int button) {
    for (int& b : gameOptions.padButtons)
        if (b == button) b = -1;
    gameOptions.padButtons[action] = button;
}

// resumeAfterRelease keeps the closing key from reaching the game. The options are handed to the
// kit before they are written to the file.
void close() {
    o.open = 0;
    o.capture = CAPTURE_NONE;
    o.resumeAfterRelease = 1;
    playSe(SE_BACK);
    applyOptions();
    saveOptions();
}

// Rows wrap: up from row 0 gives (0 + 12 - 1) % 12 = 11. Columns wrap the same way: left from
// column 0 gives 2.
void moveCursor(int dir) {
    if (dir == 8) o.row = (o.row + OPTION_ROWS - 1) % OPTION_ROWS;
    if (dir == 2) o.row = (o.row + 1) % OPTION_ROWS;
    if (o.row < ACTION_COUNT) {
        if (dir == 4) o.column = (o.column + 2) % 3;
        if (dir == 6) o.column = (o.column + 1) % 3;
    } else if (o.row == OPTION_ROW_SPEED && (dir == 4 || dir == 6)) {
        // The speed is clamped, not wrapped: right on Fast stays Fast but still plays the choice
        // sound.
        int v = gameOptions.messageSpeed + (dir == 6 ? 1 : -1);
        if (v >= MESSAGE_SLOW && v <= MESSAGE_FAST) gameOptions.messageSpeed = v;
        playSe(SE_CHOICE);
        // Returns early so the cursor sound does not play over the choice sound.
        return;
    } else if (o.row == OPTION_ROW_BACKGROUND && (dir == 4 || dir == 6)) {
        gameOptions.runInBackground = dir == 6 ? 1 : 0;
        playSe(SE_CHOICE);
        return;
    }
    playSe(SE_CURSOR);
}

void choose() {
    if (o.row < ACTION_COUNT) {
        // waitRelease makes capture start only once the confirm press is up, so that press is
        // never captured.
        o.capture = o.column == OPTION_COLUMN_PAD ? CAPTURE_PAD : CAPTURE_KEY;
        o.waitRelease = 1;
        playSe(SE_OK);
        return;
    }
    switch (o.row) {
        case OPTION_ROW_SPEED:
            // Confirm cycles the speed, so 2 wraps to 0, unlike left and right, which clamp.
            gameOptions.messageSpeed = (gameOptions.messageSpeed + 1) % 3;
            playSe(SE_CHOICE);
            break;
        case OPTION_ROW_BACKGROUND:
            gameOptions.runInBackground = gameOptions.runInBackground ? 0 : 1;
            playSe(SE_CHOICE);
            break;
        case OPTION_ROW_RESET:
            gameOptions = defaultOptions();
            // The defaults are only saved on close. This counter shows the confirmation line for
            // 120 frames.
            o.resetShown = 120;
            playSe(SE_OK);
            break;
        // Only the close row is left here.
        default:
            close();
            break;
    }
}

// One frame of capturing: the next key (or button) pressed fills the cell.
void captureFrame(const uint8_t* keys, int buttons) {
    const int action = o.row;
    if (o.capture == CAPTURE_KEY) {
        // Waits frame after frame until a key goes down.
        int k = newKey(keys);
        if (k < 0) return;
        // Escape and F1 cancel without changing the cell.
        if (k == kit::KEY_ESCAPE || k == kit::KEY_F1) {
            playSe(SE_BACK);
        } else if (k == 0xD3 || k == 0x0E) {  // Delete, Backspace: none
            gameOptions.keys[action][o.column] = -1;
            playSe(SE_OK);
        } else if (kit::keyNameOf(k) == nullptr || k == 0x3E /* F4 */ || k == 0x58 /* F12 */) {
            playSe(102);  // a key the game keeps for itself
            return;
        } else {
            bindKey(action, o.column, k);
            playSe(SE_OK);
        }
        o.capture = CAPTURE_NONE;
        o.waitRelease = 1;
        return;
    }
    // In pad mode the keyboard still offers Escape, F1 to cancel and Delete or Backspace to clear.
    // Other keys are ignored and only a new button binds.
    int k = newKey(keys);
    if (k == kit::KEY_ESCAPE || k == kit::KEY_F1) {
        playSe(SE_BACK);
    } else if (k == 0xD3 || k == 0x0E) {
        gameOptions.padButtons[action] = -1;
        playSe(SE_OK);
    } else {
        int b = newPadButton(buttons);
        if (b < 0) return;
        bindPad(action, b);
        playSe(SE_OK);
    }
    o.capture = CAPTURE_NONE;
    o.waitRelease = 1;
}

void remember(const uint8_t* keys, int padBits, int buttons) {
    // The previous-frame copies that newKey, newPadButton, the F1 check and the confirm and cancel
    // edges compare against.
    std::memcpy(o.prevKeys, keys, sizeof o.prevKeys);
    o.prevPadBits = padBits;
    o.prevPadButtons = buttons;
}

}  // namespace

bool optionsScreenFrame() {
    uint8_t keys[256] = {};
    kit::keyStates(keys);
    const int padBits = kit::padInputState(kit::INPUT_KEY_PAD1);
    const int buttons = kit::padButtonsHeld();
    const Reading now = readNow(keys, padBits);

    if (!o.open) {
        // After closing, the game stays paused until every key and button is up.
        if (o.resumeAfterRelease) {
            // The keys that closed the screen must not reach the game.
            if (now.anyHeld) {
                remember(keys, padBits, buttons);
                return true;
            }
            o.resumeAfterRelease = 0;
        }
        // Only the press edge opens the screen. remember() runs every frame, even while the screen
        // is closed, so holding F1 does not reopen it after it closes.
        const bool f1 = keys[kit::KEY_F1] != 0 && o.prevKeys[kit::KEY_F1] == 0;
        remember(keys, padBits, buttons);
        if (!f1) return false;
        o.open = 1;
        o.capture = CAPTURE_NONE;
        // F1 also counts as cancel, so the press that opened the screen must be released before
        // input is read.
        o.waitRelease = 1;
        o.repeatTimer = 0;
        o.lastDir = 0;
        playSe(SE_OK);
        return true;
    }

    // Counts down even while waiting for a release or capturing.
    if (o.resetShown > 0) --o.resetShown;
    if (o.waitRelease) {
        if (!now.anyHeld) o.waitRelease = 0;
        remember(keys, padBits, buttons);
        return true;
    }
    if (o.capture != CAPTURE_NONE) {
        captureFrame(keys, buttons);
        remember(keys, padBits, buttons);
        return true;
    }
    // The same reading of last frame's input, so confirm and cancel act only on their press edge.
    const Reading before = readNow(o.prevKeys, o.prevPadBits);
    if (now.dir != 0) {
        // At once, then after 20 frames every 6.
        if (now.dir != o.lastDir) {
            moveCursor(now.dir);
            o.repeatTimer = 20;
        } else if (--o.repeatTimer <= 0) {
            moveCursor(now.dir);
            o.repeatTimer = 6;
        }
    }
    // Letting go resets lastDir to 0, so the next press moves at once.
    o.lastDir = now.dir;
    // Confirm is checked first: if confirm and cancel go down on the same frame, only confirm
    // acts.
    if (now.confirm && !before.confirm) {
        choose();
    } else if (now.cancel && !before.cancel) {
        close();
    } else if (now.clear && o.row < ACTION_COUNT) {
        if (o.column == OPTION_COLUMN_PAD) {
            gameOptions.padButtons[o.row] = -1;
        } else {
            gameOptions.keys[o.row][o.column] = -1;
        }
    }
    remember(keys, padBits, buttons);
    return true;
}

int textPixels(const char* text, int size) {
    int w = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0;) {
        // cp932 lead bytes. A lead byte followed by the terminator counts as half-width. "A" plus
        // one double-byte character at size 10 gives 5 + 10 = 15.
        const bool lead = (*p >= 0x81 && *p <= 0x9F) || (*p >= 0xE0 && *p <= 0xFC);
        if (lead && p[1] != 0) {
            w += size;
            p += 2;
        } else {
            w += size / 2;
            p += 1;
        }
    }
    return w;
}

const char* shortKeyName(int code, char* out, int outBytes) {
    out[0] = '\0';
    // A negative code or a key the kit cannot name both show as "なし".
    const char* name = code >= 0 ? kit::keyNameOf(code) : nullptr;
    if (name == nullptr) {
        std::snprintf(out, static_cast<size_t>(outBytes), "%s", "なし");
        return out;
    }
    struct Short {
        const char* from;
        const char* to;
    };
    // Whole names first, e.g. "Return" becomes "Enter".
    constexpr Short kWhole[] = {
        {"Up", "↑"}, {"Down", "↓"}, {"Left", "←"}, {"Right", "→"}, {"Return", "Enter"},
    };
    for (const Short& s : kWhole) {
        if (std::strcmp(name, s.from) == 0) {
            std::snprintf(out, static_cast<size_t>(outBytes), "%s", s.to);
            return out;
        }
    }
    // Then prefixes: "Keypad 5" becomes "KP5" and "Right Shift" becomes "RShift". Any longer name
    // is cut by snprintf to outBytes - 1 bytes.
    constexpr Short kPrefix[] = {{"Keypad ", "KP"}, {"Right ", "R"}, {"Left ", "L"}};
    for (const Short& s : kPrefix) {
        const size_t n = std::strlen(s.from);
        if (std::strncmp(name, s.from, n) == 0) {
            std::snprintf(out, static_cast<size_t>(outBytes), "%s%s", s.to, name + n);
            return out;
        }
    }
    std::snprintf(out, static_cast<size_t>(outBytes), "%s", name);
    return out;
}

const char* padButtonLabel(int button) {
    // -1 (unbound) and any out-of-range value show as "なし".
    return button >= 0 && button < kit::PAD_BUTTON_COUNT ? kPadLabels[button] : "なし";
}

void drawOptionsScreen() {
    if (!o.open) return;
    // Full brightness so a screen fade does not dim the panel. The fade level is set back at the
    // end.
    kit::setBrightness(255, 255, 255);
    // A translucent dark box dims the paused scenes drawn below.
    kit::setBlendMode(1, 232);
    kit::drawBox(0, 0, 320, 240, kit::color(0, 0, 24), true);
    kit::setBlendMode(0, 0);
    kit::drawBox(4, 4, 316, 236, kit::color(255, 255, 255), false);
    kit::drawBox(5, 5, 315, 235, kit::color(96, 96, 160), false);
    const int32_t f = fonts.fontList;
    drawShadowText(f, kLabelX, kTitleY, "オプション", 255, 255, 0);
    drawShadowText(f, kColumnX[0], kHeaderY, "キー１", 160, 160, 255);
    drawShadowText(f, kColumnX[1], kHeaderY, "キー２", 160, 160, 255);
    drawShadowText(f, kColumnX[2], kHeaderY, "パッド", 160, 160, 255);
    char name[32];
    for (int a = 0; a < ACTION_COUNT; ++a) {
        const int y = rowY(a);
        drawShadowText(f, kLabelX, y, kActionLabels[a], 255, 255, 255);
        for (int c = 0; c < 3; ++c) {
            // The selected cell is drawn with red 0, and shows "？" while waiting for a key or
            // button.
            const bool sel = o.row == a && o.column == c;
            const char* text = c == OPTION_COLUMN_PAD
                                   ? padButtonLabel(gameOptions.padButtons[a])
                                   : shortKeyName(gameOptions.keys[a][c], name, sizeof name);
            if (sel && o.capture != CAPTURE_NONE) text = "？";
            drawShadowText(f, kColumnX[c], y, text, sel ? 0 : 255, 255, 255);
        }
    }
    const int speedY = rowY(OPTION_ROW_SPEED);
    drawShadowText(f, kLabelX, speedY, "メッセージの速さ", selColor(OPTION_ROW_SPEED, o.row), 255,
                   255);
    drawShadowText(f, kValueX, speedY, kSpeedLabels[gameOptions.messageSpeed], 255, 255, 255);
    const int bgY = rowY(OPTION_ROW_BACKGROUND);
    drawShadowText(f, kLabelX, bgY, "バックグラウンドでも動かす",
                   selColor(OPTION_ROW_BACKGROUND, o.row), 255, 255);
    drawShadowText(f, kValueX, bgY, kOnOffLabels[gameOptions.runInBackground ? 1 : 0], 255, 255,
                   255);
    drawShadowText(f, kLabelX, rowY(OPTION_ROW_RESET), "初期設定に戻す",
                   selColor(OPTION_ROW_RESET, o.row), 255, 255);
    drawShadowText(f, kLabelX, rowY(OPTION_ROW_CLOSE), "閉じる", selColor(OPTION_ROW_CLOSE, o.row),
                   255, 255);
    const char* help = "決定：変更　キャンセル：閉じる　Del：なし";
    // Priority: the capture prompt, then the reset confirmation, then the hint for the two
    // left-right rows.
    const char* prompt = "";
    if (o.capture == CAPTURE_KEY) {
        prompt = "割り当てるキーを押してください（Esc：やめる）";
    } else if (o.capture == CAPTURE_PAD) {
        prompt = "割り当てるボタンを押してください（Esc：やめる）";
    } else if (o.resetShown > 0) {
        prompt = "初期設定に戻しました";
    } else if (o.row == OPTION_ROW_SPEED || o.row == OPTION_ROW_BACKGROUND) {
        prompt = "←→で変更";
    }
    drawShadowText(f, kLabelX, kHelpY, help, 255, 255, 255);
    drawShadowText(f, kLabelX, kPromptY, prompt, 255, 255, 0);
    kit::setBrightness(fade.screenBrightness, fade.screenBrightness, fade.screenBrightness);
}

void drawScreenshotNotice() {
    char name[64];
    // A change in the kit's count starts the notice again, so each new screenshot shows for 120
    // frames.
    const int taken = kit::screenshotsTaken(name, sizeof name);
    if (taken != o.shotsSeen) {
        o.shotsSeen = taken;
        o.shotNoticeFrames = kShotNoticeFrames;
    }
    if (o.shotNoticeFrames <= 0) return;
    --o.shotNoticeFrames;
    kit::keepFrameForScreenshots();
    char text[96];
    // An empty name means the last screenshot failed.
    if (name[0] != '\0') {
        std::snprintf(text, sizeof text, "画面を保存しました：%s", name);
    } else {
        std::snprintf(text, sizeof text, "%s", "画面を保存できませんでした");
    }
    // The box fits the text: a 150-pixel text gives a box from x 2 to 162.
    const int w = textPixels(text, kFontSize);
    kit::setBrightness(255, 255, 255);
    kit::setBlendMode(1, 176);
    kit::drawBox(2, 2, 2 + w + 10, 18, kit::color(0, 0, 0), true);
    kit::setBlendMode(0, 0);
    drawShadowText(fonts.fontList, 7, 5, text, 255, 255, 255);
    kit::setBrightness(fade.screenBrightness, fade.screenBrightness, fade.screenBrightness);
}

void resetOptionsScreen() {
    // Back to every field's default, the screen closed included.
    optionsScreen = OptionsScreen{};
}
