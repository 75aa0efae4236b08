// SPDX-License-Identifier: GPL-3.0-or-later
// The staff roll of the ending and the pictures shown behind it. The roll and the
// picture series are timed to end together: the roll is 3608 pixels long and passes
// the top edge after 7696 frames; twenty pictures of 300 counted frames, the fades
// between them and the five walk-ins take about as long.
#include "story/ending.h"

namespace {
constexpr int32_t H = CREDIT_HEADING;
constexpr int32_t T = CREDIT_SECTION;
constexpr int32_t E = CREDIT_ENTRY;
constexpr int32_t S = CREDIT_SUBLINE;
constexpr int32_t Z = CREDIT_EMPTY;

// Full-screen sheet rows (row n at y = 240 n).
constexpr int32_t row(int n) {
    return 240 * n;
}
}  // namespace

const CreditLine creditLineData[CREDIT_LINE_COUNT] = {
    {H, "RPG『VESK』 ～ Oruneth ～"},
    {E, "Oruneth Project"},
    {S, "Linux版 制作チーム"},

    {H, "企画・シナリオ"},
    {E, "霧の森の語り部"},
    {S, "世界設定・本編シナリオ"},
    {E, "古塔の書記"},
    {S, "フリーシナリオ・会話"},
    {E, "灯台守の弟子"},
    {S, "イベントスクリプト"},

    {H, "プログラム"},
    {T, "ゲームシステム"},
    {E, "歯車仕掛けの猫"},
    {S, "シーン管理・入力・描画"},
    {E, "夜更かしの鍛冶師"},
    {S, "フィールド・マップ"},
    {E, "地下迷宮の測量士"},
    {S, "ランダムダンジョン・罠"},
    {T, "戦闘システム"},
    {E, "赤い剣の整備士"},
    {S, "アクティブタイムバトル"},
    {E, "計算尺の魔導師"},
    {S, "ダメージ計算・特性"},
    {T, "ツール"},
    {E, "箱詰め職人"},
    {S, "コンテンツコンパイラ"},
    {E, "試験管の錬金術師"},

    {H, "グラフィック"},
    {T, "キャラクター"},
    {E, "絵筆の旅人"},
    {S, "キャラクター・顔グラフィック"},
    {E, "小さな人形師"},
    {S, "戦闘アニメーション"},
    {T, "背景・マップ"},
    {E, "朝焼けの写生家"},
    {S, "背景・イベント画"},
    {E, "石畳の職人"},
    {S, "マップチップ"},

    {H, "サウンド"},
    {E, "風鳴りの笛吹き"},
    {S, "作曲・編曲"},
    {E, "鈴の音の番人"},
    {S, "効果音"},
    {E, "調律師見習い"},
    {S, "音源調整"},

    {H, "テストプレイ"},
    {E, "迷子の冒険者"},
    {E, "宝箱の鑑定士"},
    {E, "百戦錬磨の村人"},
    {E, "寝不足の勇者"},
    {E, "霧払いの旅芸人"},
    {E, "宿屋の看板猫"},

    {H, "スペシャルサンクス"},
    {E, "Debian と SDL の開発者の皆さま"},
    {E, "フリー素材とフォントの作者の皆さま"},
    {E, "遊んで感想をくれた仲間たち"},
    {E, "プレイしてくれたあなた"},
    {S, "本当にありがとうございました"},

    {H, "監修"},
    {E, "オルネスの記録係"},

    {H, "制作"},
    {E, "Oruneth Project"},

    {Z, ""},
    {Z, ""},
    {Z, ""},
    {Z, ""},
    {Z, ""},
    {Z, ""},
    {Z, ""},
    {Z, ""},
    {Z, ""},
    {Z, ""},
    {Z, ""},
    {Z, ""},
    {Z, ""},
    {Z, ""},
};

const CreditPicture creditPictureData[CREDIT_PICTURE_COUNT] = {
    {row(15), -1, 0}, {row(2), -1, 0},  {row(3), -1, 0},  {row(4), 0, 0},  {row(4), -1, 0},
    {row(5), -1, 0},  {row(6), 0, 0},   {row(6), -1, 0},  {row(8), -1, 0}, {row(10), -1, 0},
    {row(10), 0, 0},  {row(11), -1, 0}, {row(12), -1, 0}, {row(12), 0, 0}, {row(14), -1, 0},
    {row(3), -1, 0},  {row(4), -1, 0},  {row(8), 0, 0},   {row(2), -1, 0}, {row(3), -1, 0},
    {row(15), -1, 0},
};
