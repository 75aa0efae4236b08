// The destinations of the story select and the world map. Literals compile to cp932;
// names fit 40 bytes, description lines 60 bytes.
#include <cstring>

#include "app/scene.h"
#include "story/destinations.h"

namespace {

// One authored destination; fill copies each of its fields into a DestinationRecord.
struct Row {
    int32_t id;
    const char* name;
    const char* description[3];
    int32_t group, storyChapter, storyRecord, scene, map, camTileX, camTileY, shopNumber;
};

// Unchosen rows carry -1 everywhere.
constexpr int32_t N = -1;

// Each row's id is also its index in the table, so an id must be below DESTINATION_COUNT. If two
// rows share an id, the later row wins, and ids with no row keep the placeholder.
const Row kRows[] = {
    {1, "フォアの家", {"フォアが二年間こもっていた家。", "休んで、母さんと話ができる。", ""},
     DEST_GROUP_WORLD, 2, 39, SCENE_EVENT, N, N, N, N},
    {5, "フィンさんの小さなお店", {"町の角にある雑貨屋。", "薬草から旅の道具まで、なんでもそろう。", ""},
     DEST_GROUP_WORLD, N, N, SCENE_SHOP, N, N, N, 1},
    {20, "迷いの森", {"灰色の霧が立ちこめる東の森。", "霧の奥から魔物があふれ出している。", ""},
     DEST_GROUP_WORLD, N, N, SCENE_FIELD, 19, -65, -18, N},
    {51, "はじめての訓練", {"アコースの訓練を受ける。", "戦い方の基本をおさらいしよう。", ""},
     DEST_GROUP_SCENARIO, 3, 0, SCENE_EVENT, N, N, N, N},
    {52, "フィンさんのおつかい", {"フィンさんに頼まれた品を", "平原の向こうまで届けに行く。", ""},
     DEST_GROUP_SCENARIO, 3, 1, SCENE_EVENT, N, N, N, N},
    {53, "母さんの手料理", {"フォアの母の、ささやかな願い。", "", ""},
     DEST_GROUP_SCENARIO, 3, 2, SCENE_EVENT, N, N, N, N},
    {54, "坑道の落とし物", {"古い坑道で見つかった", "持ち主のわからない手帳の話。", ""},
     DEST_GROUP_SCENARIO, 3, 3, SCENE_EVENT, N, N, N, N},
    {61, "修練場・壱", {"腕試しの場。", "魔物との連戦に挑む。", ""},
     DEST_GROUP_SCENARIO, 3, 10, SCENE_EVENT, N, N, N, N},
    {62, "修練場・弐", {"さらに手ごわい相手が待つ。", "", ""},
     DEST_GROUP_SCENARIO, 3, 11, SCENE_EVENT, N, N, N, N},
    {99, "Clear!!", {"物語はひとまずの終わりを迎えた。", "", ""},
     DEST_GROUP_MAIN, N, N, N, N, N, N, N},
    {100, "序章　引きこもりと傭兵", {"二年ぶりに部屋を出たフォアと、", "母が雇った傭兵アコースの旅が始まる。", ""},
     DEST_GROUP_MAIN, 1, 0, SCENE_EVENT, N, N, N, N},
    {110, "第一章　霧の森へ", {"灰色の霧の正体を探るため、", "フォアたちは迷いの森へ向かう。", ""},
     DEST_GROUP_MAIN, 1, 10, SCENE_EVENT, N, N, N, N},
    {123, "―　次の章へ続く　―", {"", "", ""}, DEST_GROUP_MAIN, N, N, N, N, N, N, N},
    {199, "メインメニューに戻る", {"ストーリー選択に戻る。", "", ""},
     DEST_GROUP_WORLD, N, N, SCENE_STORY_SELECT, N, N, N, N},
};

void fill(DestinationRecord& r, const Row& row) {
    // The record is zeroed first, so strncpy with size minus 1 always leaves the name and
    // description lines terminated.
    std::memset(&r, 0, sizeof(r));
    r.id = row.id;
    std::strncpy(r.name, row.name, DEST_NAME_BYTES - 1);
    for (int k = 0; k < DEST_DESCRIPTION_LINES; ++k)
        std::strncpy(r.description[k], row.description[k], DEST_DESCRIPTION_BYTES - 1);
    r.group = row.group;
    r.storyChapter = row.storyChapter;
    r.storyRecord = row.storyRecord;
    r.scene = row.scene;
    r.map = row.map;
    r.camTileX = row.camTileX;
    r.camTileY = row.camTileY;
    r.shopNumber = row.shopNumber;
    // Every unread word is set to -1, whatever the row says.
    for (int32_t& u : r.unread) u = -1;
}

DestinationRecord* build() {
    // The table has static storage, so the pointer returned stays valid for the whole run.
    static DestinationRecord table[DESTINATION_COUNT];
    for (int i = 0; i < DESTINATION_COUNT; ++i) {
        DestinationRecord& r = table[i];
        std::memset(&r, 0, sizeof(r));
        r.id = i;
        // Every id first gets its own number and a placeholder name, so an id with no authored row
        // still shows a name.
        std::strncpy(r.name, "ＮＯＤＡＴＡ", DEST_NAME_BYTES - 1);
    }
    // Row 0 is the blank filler of short lists.
    fill(table[0], Row{0, "", {"", "", ""}, N, N, N, N, N, N, N, N});
    for (const Row& row : kRows) fill(table[row.id], row);
    return table;
}

}  // namespace

const DestinationRecord* destinationTable() {
    // The function-local static means build runs once, on the first call, and every later call
    // returns the same table.
    static const DestinationRecord* table = build();
    return table;
}
