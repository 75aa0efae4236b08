// SPDX-License-Identifier: GPL-3.0-or-later
// The fights the balance table measures, in the order the story meets them: each boss of
// the main story with the enemies and the map its story event names, and the ordinary
// encounters of each region the whole-game route walks through. A fight's party is the
// party as the whole-game route has it at the named checkpoint (the start of the boss
// battle, or the arrival in the region).
#pragma once

#include <string>
#include <vector>

struct Fight {
    std::string name;        // short name for the command line and the table
    std::string checkpoint;  // whole-game checkpoint whose party fights
    std::string map;         // map whose header gives the encounter table and background
    std::vector<std::string> enemies;  // fixed enemies (names or template rows); empty: encounters
    bool watchFore = false;  // the story watches フォア: the party's fall awakens him
    bool last = false;       // the hardest fight of the game, before the final battle
};

inline const std::vector<Fight>& allFights() {
    static const std::vector<Fight> fights = {
        {"mine", "mine", "古い坑道", {}},
        {"balrog", "before the balrog", "古い坑道", {"貪欲なるバルログ"}},
        {"forest", "forest", "迷いの森", {}},
        {"mist-hollow", "mist hollow", "霧の洞", {}},
        {"keeper", "keeper battle", "霧の洞", {"迷い鬼火", "森の番人", "迷い鬼火"}},
        {"capital-road", "capital road", "王都への街道", {}},
        {"bandit", "bandit battle", "王都への街道", {"街道の追いはぎ", "街道の追いはぎ", "草原の大蛇"}},
        {"hideout", "hideout", "追いはぎの隠れ家", {}},
        {"chief", "chief battle", "追いはぎの隠れ家", {"街道の追いはぎ", "盗賊の頭", "街道の追いはぎ"}},
        {"lakeside", "lakeside road", "湖畔の道", {}},
        {"old-wood", "old wood", "古木の森", {}},
        {"mantis", "old wood", "古木の森", {"大カマキリ", "大カマキリ", "毒胞子キノコ"}},
        {"tree-king", "old tree king battle", "森の小径", {"古木の王"}, true},
        {"lake-cave", "lake cave", "湖底の洞", {}},
        {"lake-lord", "lake serpent battle", "湖畔の道", {"湖のスライム", "湖の大蛇", "湖のスライム"}, true},
        {"pass", "pass", "峠道", {}},
        {"rim", "rim", "大穴の縁", {}},
        {"giants-cave", "giant's cave", "峠の岩窟", {}},
        {"golem", "giant's cave", "峠の岩窟", {"岩トカゲ", "岩ゴーレム", "岩トカゲ"}},
        {"cave-giant", "cave giant battle", "峠道", {"岩ゴーレム", "岩窟の巨人"}, true},
        {"north-road", "north road", "北への街道", {}},
        {"bridge-wolves", "bridge wolves", "北への街道", {"雪狼", "白牙の狼", "雪狼"}},
        {"snowfield", "noel joined", "北の雪原", {}},
        {"yorm", "yorm battle", "北の雪原", {"雪原の主ヨルム"}},
        {"castle", "castle", "氷の城", {}},
        {"sion", "sion battle", "氷の城", {"氷刃のシオン"}},
        {"emperor", "emperor battle", "氷の城", {"吹雪の霊", "冬の皇帝"}},
        {"canyon", "canyon", "遺跡への峡谷", {}},
        {"canyon-watch", "canyon", "遺跡への峡谷", {"偵察ドローン", "攻撃ドローン", "偵察ドローン"}},
        {"ruins", "ruins", "古代遺跡", {}},
        {"gatekeeper", "gatekeeper battle", "古代遺跡", {"遺跡の門番"}},
        {"sentinel", "power sentinel", "古代遺跡", {"古代の番兵", "修復ドローン"}},
        {"genocider", "genocider battle", "古代遺跡", {"266"}},
        {"mist-road", "mist road", "霧の道", {}},
        {"guardian", "guardian battle", "霧の道", {"灰の霧の番兵"}, false, true},
        {"mist-heart", "mist heart", "霧の深淵", {}},
        {"demon", "demon battle", "霧の深淵", {"咆哮の悪魔"}, true},
    };
    return fights;
}
