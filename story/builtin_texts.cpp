// The authored rows of the text table. Literals compile to cp932; each line must fit
// 48 bytes (24 full-width characters).
#include "story/text_table.h"

namespace {

// Each entry holds an id, two -1 words, a kind and its lines. The line list ends with nullptr, and
// an empty string gives a blank line.
const BuiltinText kTexts[] = {
    // Loading-screen tips, one chosen at random at start-up.
    {1200, -1, -1, TEXT_KIND_NARRATION,
     {"【ヴェスク大陸の西の果て】",
      "",
      "オルネスの町の東の森には、七年前から",
      "灰色の霧が立ちこめている。",
      "霧の奥からは魔物があふれ出し、",
      "人々は町の外へ出ることを恐れるようになった。",
      nullptr}},
    {1201, -1, -1, TEXT_KIND_NARRATION,
     {"【ダークマター】",
      "",
      "血が流れた場所には、属性の残滓が",
      "たまっていく。人はそれをダークマターと呼ぶ。",
      "ごく一部の者だけが、それを吸い込み",
      "「特異」と呼ばれる技へ変えることができる。",
      nullptr}},
    {1202, -1, -1, TEXT_KIND_NARRATION,
     {"【ヒント：操作】",
      "",
      "決定は Z キーまたは Enter、",
      "キャンセルは X キーまたは右 Shift。",
      "F4 か Alt+Enter で全画面表示を切り替え、",
      "F12 で画面写真を保存できます。",
      nullptr}},
    {1203, -1, -1, TEXT_KIND_NARRATION,
     {"【ヒント：戦闘】",
      "",
      "戦闘はアクティブタイム制。",
      "速さの高い者ほど早く順番がめぐってくる。",
      "属性の力をためて、特異で一気に攻めよう。",
      nullptr}},
    {1204, -1, -1, TEXT_KIND_NARRATION,
     {"【フォア】",
      "",
      "二年間、自分の部屋から一歩も出ていない青年。",
      "母親が雇った傭兵がやってくるまでは、",
      "それで何の問題もないと思っていた。",
      nullptr}},
    {1205, -1, -1, TEXT_KIND_NARRATION,
     {"【アコース】",
      "",
      "腕の立つ傭兵。口数は少ない。",
      "依頼の内容は「息子を働かせること」。",
      "どんな魔物よりも手ごわい仕事かもしれない。",
      nullptr}},
    {1206, -1, -1, TEXT_KIND_NARRATION,
     {"【ヒント：記憶の書】",
      "",
      "冒険の記録は三冊の「記憶の書」に残せる。",
      "セーブポイントやストーリー選択の画面から",
      "こまめに記録しておこう。",
      nullptr}},
    {1207, -1, -1, TEXT_KIND_NARRATION,
     {"【ヴーヴの大穴】",
      "",
      "大地にぽっかりと口を開けた底なしの穴。",
      "潜るたびに姿を変えるという。",
      "五十層の底に何があるのか、知る者はいない。",
      nullptr}},
};

}  // namespace

const BuiltinText* builtinTexts(int* count) {
    *count = static_cast<int>(sizeof(kTexts) / sizeof(kTexts[0]));
    return kTexts;
}
