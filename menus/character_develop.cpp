// SPDX-License-Identifier: GPL-3.0-or-later
// Weapon development: raising the weapon's proficiency with a secret book and building
// the weapon into one of its development targets for Gold and a material.
#include <cstdio>
#include <cstring>

#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/draw.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "data/roster_ops.h"
#include "data/weapons.h"
#include "menus/character.h"
#include "menus/character_tabs.h"
#include "story/message_window.h"

namespace {

// Sound and message-text ids passed to playSe and askMenuQuestion.
enum : int {
    SE_RAISE_WAIT = 109,
    SE_RAISED = 29,
    SE_BUILD_WAIT = 167,
    SE_BUILT = 168,
    TEXT_DEVELOP_QUESTION = 297,
    TEXT_RAISE_QUESTION = 299,
};

// The label beside target row j; drawDevelopment draws only the rows that have a target.
constexpr const char* kTargetLabels[WEAPON_TARGETS] = {"改良Ａ", "改良Ｂ", "改良Ｃ", "改良Ｄ"};

bool armed(const UnitRecord& r) {
    return r.weaponId >= 0 && r.weaponId < WEAPON_COUNT;
}

// Development target j of the member's weapon, -1 for none (also without a weapon).
int32_t targetOf(const UnitRecord& r, int j) {
    // A development id outside the weapon table also counts as no target.
    if (!armed(r) || j < 0 || j >= WEAPON_TARGETS) return -1;
    const int32_t t = weapon(r.weaponId).developsTo[j];
    return (t >= 0 && t < WEAPON_COUNT) ? t : -1;
}

// Returns 0 without a weapon, so confirmProficiency then refuses at its maximum check, since any
// proficiency is at least 0.
int32_t proficiencyMaxOf(const UnitRecord& r) {
    return armed(r) ? weapon(r.weaponId).proficiencyMax : 0;
}

// Plays the refusal sound, stores the text in devMessage cut to fit, and switches to DEV_MESSAGE.
// The band stays until confirm or cancel returns to choosing.
void refuse(const char* text) {
    playSe(SE_REFUSE);
    setLine(character.devMessage, DEV_MESSAGE_BYTES, text);
    character.devSubstate = DEV_MESSAGE;
}

// Checks the secret book first, then maximum proficiency. Only when both pass does it set the
// success text ahead of time and open the yes/no question; the raise itself happens in raiseStep
// after a yes.
void confirmProficiency(const UnitRecord& r) {
    CharacterState& c = character;
    if (!hasItem(ITEM_SECRET_BOOK)) {
        refuse("現在装備している武器です");
        return;
    }
    if (r.proficiency >= proficiencyMaxOf(r)) {
        refuse("既に武器の熟練度は最大値です");
        return;
    }
    playSe(SE_CONFIRM);
    setLine(c.devMessage, DEV_MESSAGE_BYTES, "武器の熟練度が 1 上昇しました");
    c.devSubstate = DEV_RAISE;
    c.devTimer = 0;
    askMenuQuestion(TEXT_RAISE_QUESTION);
}

// Checks in order that the target exists, the proficiency is at its maximum, the Gold suffices and
// the material is held; the first failure gives its message. On success, devTarget keeps the
// chosen target for buildStep.
void confirmTarget(const UnitRecord& r) {
    CharacterState& c = character;
    const int32_t target = targetOf(r, c.devCursor);
    char line[96];
    if (target == -1) {
        refuse("改良ツリーが存在しないため改良できません");
        return;
    }
    const WeaponRecord& w = weapon(target);
    if (r.proficiency < proficiencyMaxOf(r)) {
        refuse("熟練度が最大では無いため改造できません");
        return;
    }
    if (party.gold < w.developGold) {
        refuse("必要Goldが不足しています");
        return;
    }
    if (w.developItem != -1 && !hasItem(w.developItem)) {
        // The material's name goes into a 96-byte line, and refuse cuts the line to
        // DEV_MESSAGE_BYTES - 1 bytes without splitting a character.
        std::snprintf(line, sizeof(line), "%sを所持していません", item(w.developItem).name);
        refuse(line);
        return;
    }
    std::snprintf(line, sizeof(line), "%sの開発に成功しました！！", w.name);
    setLine(c.devMessage, DEV_MESSAGE_BYTES, line);
    c.devTarget = target;
    c.devSubstate = DEV_BUILD;
    c.devTimer = 0;
    askMenuQuestion(TEXT_DEVELOP_QUESTION);
}

// The cursor has two parts: the proficiency row (devOnProficiency 1) and target rows
// 0..WEAPON_TARGETS - 1. Down from proficiency goes to target 0 only if it exists, and down among
// targets stops at the first missing one. Up from target 0 returns to the proficiency row.
void choose(const UnitRecord& r) {
    CharacterState& c = character;
    if (isUp(dirRepeat)) {
        if (c.devOnProficiency == 0 && c.devCursor > 0) {
            c.devCursor -= 1;
            playSe(SE_CURSOR);
        } else if (c.devOnProficiency == 0) {
            c.devOnProficiency = 1;
            playSe(SE_CURSOR);
        }
        return;
    }
    if (isDown(dirRepeat)) {
        if (c.devOnProficiency == 1) {
            if (targetOf(r, 0) != -1) {
                c.devOnProficiency = 0;
                c.devCursor = 0;
                playSe(SE_CURSOR);
            }
        } else if (c.devCursor < WEAPON_TARGETS - 1 && targetOf(r, c.devCursor + 1) != -1) {
            c.devCursor += 1;
            playSe(SE_CURSOR);
        }
        return;
    }
    if (pressConfirm) {
        if (c.devOnProficiency == 1)
            confirmProficiency(r);
        else
            confirmTarget(r);
        return;
    }
    // Cancel resets devSubstate for the next entry and marks CHAR_DEVELOP_LEAVE. Once
    // fade.fadeOutActive clears, updateDevelopment turns this into CHAR_BROWSE with a fade-in.
    if (pressCancel) {
        playSe(SE_CANCEL);
        c.devSubstate = DEV_ENTER;
        c.charState = CHAR_DEVELOP_LEAVE;
        switchScene(SCENE_CHARACTER);
    }
}

// The frames after a yes/no answer. Returns false while the question is still open.
bool answered() {
    return questionClosed();
}

// Waits for the question to close, and a no returns to choosing. A yes plays the wait sound on its
// first frame, counts frames, then uses one secret book, raises the proficiency and shows the
// message set by confirmProficiency.
void raiseStep(UnitRecord& r) {
    CharacterState& c = character;
    if (!answered()) return;
    if (!answeredYes()) {
        playSe(SE_CANCEL);
        c.devTimer = 0;
        c.devSubstate = DEV_CHOOSING;
        return;
    }
    if (c.devTimer == 0) {
        playSe(SE_RAISE_WAIT);
        c.devTimer = 1;
        return;
    }
    c.devTimer += 1;
    // devTimer becomes 1 on the first yes frame. The book is used once the timer reaches 181, or
    // earlier on confirm.
    if (c.devTimer <= DEV_WAIT_FRAMES && !pressConfirm) return;
    removeOneAt(findItem(ITEM_SECRET_BOOK));
    raiseProficiency(r);
    playSe(SE_RAISED);
    c.devTimer = 0;
    c.devSubstate = DEV_MESSAGE;
}

// Follows raiseStep, except the wait cannot be skipped: the sound plays and the count starts on
// the same frame, and the build happens when devTimer reaches 181.
void buildStep(UnitRecord& r) {
    CharacterState& c = character;
    if (!answered()) return;
    if (!answeredYes()) {
        playSe(SE_CANCEL);
        c.devTimer = 0;
        c.devSubstate = DEV_CHOOSING;
        return;
    }
    if (c.devTimer == 0) playSe(SE_BUILD_WAIT);
    c.devTimer += 1;
    if (c.devTimer <= DEV_WAIT_FRAMES) return;
    // A devTarget outside the weapon table returns to choosing and changes nothing.
    if (c.devTarget < 0 || c.devTarget >= WEAPON_COUNT) {
        c.devTimer = 0;
        c.devSubstate = DEV_CHOOSING;
        return;
    }
    const WeaponRecord& w = weapon(c.devTarget);
    // The old weapon's bonuses come off before weaponId changes and the new weapon's go on after,
    // so the member's bonus totals follow the weapon. Proficiency restarts at 0.
    removeWeaponBonus(r);
    r.proficiency = 0;
    party.gold -= w.developGold;
    // A material of kind ITEM_IMPORTANT must be held but is not used up.
    if (w.developItem != -1 && item(w.developItem).kind != ITEM_IMPORTANT)
        removeOneAt(findItem(w.developItem));
    r.weaponId = c.devTarget;
    applyWeaponBonus(r);
    playSe(SE_BUILT);
    c.devTimer = 0;
    c.devSubstate = DEV_MESSAGE;
    // The cursor returns to the proficiency row, because the new weapon may have different
    // targets.
    c.devCursor = 0;
    c.devOnProficiency = 1;
}

// Row labels for drawAttributes. The first WEAPON_BONUS_STATS rows are stat bonuses, rows up to 8
// are text from labelValue, and rows 9 to 11 are numbers from numberValue.
const char* const kAttributeLabels[12] = {"力",   "魔力", "速さ", "命中",   "技量",     "系統",
                                          "属性", "種類", "範囲", "消費SP", "仰反時間", "気絶蓄積"};

// Row 8, and any row not listed, gives the area label.
const char* labelValue(const WeaponRecord& w, int row) {
    switch (row) {
        case 5:
            return weaponCategoryLabel(w.category);
        case 6:
            return elementLabel(w.element);
        case 7:
            return attackMeansLabel(w.attackMeans);
        default:
            return weaponAreaLabel(w.area);
    }
}

// Row 11 and any row not listed give the stun power.
int32_t numberValue(const WeaponRecord& w, int row) {
    switch (row) {
        case 9:
            return w.spCost;
        case 10:
            return w.staggerPower;
        default:
            return w.stunPower;
    }
}

// Where the screen puts things. The left panel holds the weapon, its targets and the
// costs, all left of x 154; the attribute labels stand in a column at its right edge
// with their values in the right panel, up to 100 pixels ("単体前列 ⇒ 単体前列");
// the three description lines (up to 200 pixels) go in the panel across the bottom.
enum : int {
    ROW_X = 16,
    TARGET_NAME_X = 50,  // after "改良Ａ" and its gap: names of 100 pixels end at 150
    PIPS_X = 58,         // 16 pips end at 154
    PROFICIENCY_Y = 40,
    TARGETS_Y = 55,
    TARGET_PITCH = 15,
    COST_X = 8,
    COST_VALUE_X = 60,
    COSTS_Y = 118,
    COST_PITCH = 13,
    ATTRIBUTE_LABEL_X = 156,
    ATTRIBUTE_VALUE_X = 210,
    ATTRIBUTES_Y = 27,
    ATTRIBUTE_PITCH = 13,
};

// With no target, each row shows only the current weapon's value. With a target, a stat row shows
// the change from the current weapon at its proficiency to the target at proficiency 0; for
// example, 12 now and 15 then gives "  12 +(  3)". Other rows show "now ⇒ then".
void drawAttributes(const UnitRecord& r, int32_t target) {
    const WeaponRecord& w = weapon(r.weaponId);
    const WeaponRecord& t = weapon(target == -1 ? 0 : target);
    char line[64];
    for (int row = 0; row < 12; ++row) {
        const int y = ATTRIBUTES_Y + ATTRIBUTE_PITCH * row;
        drawShadowText(fonts.fontSmall, ATTRIBUTE_LABEL_X, y, kAttributeLabels[row], 255, 255, 255);
        if (row < WEAPON_BONUS_STATS) {
            const int32_t now = weaponStatBonus(r.weaponId, r.proficiency, row);
            if (target == -1)
                std::snprintf(line, sizeof(line), "%4d", now);
            else
                std::snprintf(line, sizeof(line), "%4d +(%3d)", now,
                              weaponStatBonus(target, 0, row) - now);
        } else if (row < 9) {
            if (target == -1)
                std::snprintf(line, sizeof(line), "%8s", labelValue(w, row));
            else
                std::snprintf(line, sizeof(line), "%8s ⇒ %8s", labelValue(w, row),
                              labelValue(t, row));
        } else {
            if (target == -1)
                std::snprintf(line, sizeof(line), "%4d", numberValue(w, row));
            else
                std::snprintf(line, sizeof(line), "%4d ⇒ %4d", numberValue(w, row),
                              numberValue(t, row));
        }
        drawShadowText(fonts.fontSmall, ATTRIBUTE_VALUE_X, y, line, 255, 255, 255);
    }
}

// For the proficiency row (target -1), the only cost shown is the secret book count. For a target,
// it shows the Gold held, the Gold needed and the material, or a no-item text.
void drawCosts(int32_t target) {
    char line[64];
    auto text = [](int x, int row, const char* s) {
        drawShadowText(fonts.fontSmall, x, COSTS_Y + COST_PITCH * row, s, 255, 255, 255);
    };
    if (target == -1) {
        text(COST_X, 0, "秘伝の書");
        std::snprintf(line, sizeof(line), "%12d冊", countItem(ITEM_SECRET_BOOK));
        text(COST_X, 1, line);
        return;
    }
    const WeaponRecord& w = weapon(target);
    text(COST_X, 0, "所持 Gold");
    std::snprintf(line, sizeof(line), "%12d", party.gold);
    text(COST_VALUE_X, 0, line);
    text(COST_X, 1, "必要 Gold");
    std::snprintf(line, sizeof(line), "%12d", w.developGold);
    text(COST_VALUE_X, 1, line);
    text(COST_X, 2, "必要アイテム");
    std::snprintf(line, sizeof(line), "　%10s",
                  w.developItem != -1 ? item(w.developItem).name : "なし");
    text(COST_X, 3, line);
}

}  // namespace

// Does nothing while a fade-out runs. The leave state becomes browsing with a fade-in. Entering
// selects the proficiency row and fades in; DEV_MESSAGE waits for confirm or cancel; DEV_RAISE and
// DEV_BUILD run their steps each frame.
void updateDevelopment() {
    CharacterState& c = character;
    if (fade.fadeOutActive) return;
    if (c.charState == CHAR_DEVELOP_LEAVE) {
        fade.fadeInActive = 1;
        c.charState = CHAR_BROWSE;
        return;
    }
    UnitRecord& r = shownMember();
    switch (c.devSubstate) {
        case DEV_ENTER:
            c.devOnProficiency = 1;
            fade.fadeInActive = 1;
            c.devSubstate = DEV_CHOOSING;
            return;
        case DEV_CHOOSING:
            choose(r);
            return;
        case DEV_MESSAGE:
            if (pressConfirm || pressCancel) {
                playSe(SE_CANCEL);
                c.devSubstate = DEV_CHOOSING;
            }
            return;
        case DEV_RAISE:
            raiseStep(r);
            return;
        case DEV_BUILD:
            buildStep(r);
            return;
        default:
            return;
    }
}

void drawDevelopment() {
    const CharacterState& c = character;
    const UnitRecord& r = shownMember();
    const bool hasWeapon = armed(r);
    // Target is -1 while the proficiency row is selected, so the attribute and cost panels
    // describe the current weapon alone.
    const int32_t target = c.devOnProficiency == 1 ? -1 : targetOf(r, c.devCursor);
    char line[96];
    drawMemberName(6, 5, r);  // on the title plate
    drawShadowText(fonts.fontSmall, ROW_X, 27, hasWeapon ? weapon(r.weaponId).name : "", 255, 255,
                   255);
    std::snprintf(line, sizeof(line), "　%s", "熟練度");
    // The selected row is drawn with red 0, which gives cyan.
    drawShadowText(fonts.fontSmall, ROW_X, PROFICIENCY_Y, line, c.devOnProficiency == 1 ? 0 : 255,
                   255, 255);
    drawPips(PIPS_X, PROFICIENCY_Y + 2, r.proficiency, proficiencyMaxOf(r));
    for (int j = 0; j < WEAPON_TARGETS; ++j) {
        const int32_t t = targetOf(r, j);
        if (t == -1) continue;
        const int red = c.devOnProficiency == 0 && c.devCursor == j ? 0 : 255;
        const int y = TARGETS_Y + TARGET_PITCH * j;
        drawShadowText(fonts.fontSmall, ROW_X, y, kTargetLabels[j], red, 255, 255);
        drawShadowText(fonts.fontSmall, TARGET_NAME_X, y, weapon(t).name, red, 255, 255);
    }
    const int f = pulseAnim.frame;
    const int cursorY =
        c.devOnProficiency == 1 ? PROFICIENCY_Y : TARGETS_Y + TARGET_PITCH * c.devCursor;
    drawSheetRect(6, cursorY, sheets.window, SheetRect{80 * f, 1632, 80 * f + 8, 1642});
    if (hasWeapon) drawAttributes(r, target);
    drawCosts(target);
    drawBottomPanel();
    // The bottom panel shows the three description lines of the target under the cursor, or else
    // of the current weapon.
    if (hasWeapon || target != -1) {
        const WeaponRecord& shown = weapon(target != -1 ? target : r.weaponId);
        for (int k = 0; k < 3; ++k)
            drawShadowText(fonts.fontSmall, kTechTextPanel.left + 2,
                           kTechTextPanel.top + 3 + 12 * k, shown.description[k], 255, 255, 255);
    }
    // The message band is drawn last, so it covers the panels for as long as DEV_MESSAGE lasts.
    if (c.devSubstate == DEV_MESSAGE) drawBand(c.devMessage);
}
