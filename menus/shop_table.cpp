// The built-in shop table: the three shops of the game (ids 1, 2 and 3) and empty
// records for the rest. Each shop's lines are the text records 270 + 3 x (id - 1) + k
// (k = 0 greeting, 1 follow-up line, 2 farewell) of content/texts/fixed.toml.
#include "menus/shop.h"
#include "story/commands.h"

namespace {

constexpr int32_t kFirstShopText = 270;

constexpr ShopRecord emptyShop(int32_t id) {
    ShopRecord r{};
    r.id = id;
    for (int32_t& s : r.stock) s = -1;
    r.musicFirst = -1;
    r.musicSecond = -1;
    for (auto& list : r.commandLists) {
        list[0] = CMD_END;
        list[1] = 0;
        list[2] = MARK_END_LIST;
    }
    return r;
}

template <int N>
constexpr ShopRecord makeShop(int32_t id, const char (&name)[N], const int32_t (&stock)[SHOP_STOCK],
                              int32_t backgroundTop, int32_t musicFirst, int32_t musicSecond) {
    ShopRecord r = emptyShop(id);
    static_assert(N <= SHOP_NAME_BYTES, "a shop name holds at most 43 bytes");
    for (int i = 0; i < N; ++i) r.name[i] = name[i];
    for (int i = 0; i < SHOP_STOCK; ++i) r.stock[i] = stock[i];
    const int32_t unread[5] = {0, 3200, -1, -1, 0};
    for (int i = 0; i < 5; ++i) r.unread[i] = unread[i];
    r.backgroundTop = backgroundTop;
    r.musicFirst = musicFirst;
    r.musicSecond = musicSecond;
    for (int k = 0; k < SHOP_LINES; ++k) {
        int32_t* list = r.commandLists[k];
        list[0] = CMD_MESSAGE;
        list[1] = kFirstShopText + 3 * (id - 1) + k;
        list[2] = MARK_END_LIST;
        list[3] = 0;
        list[4] = 0;
    }
    return r;
}

// Stock: 1 the town's drinks and ailment cures; 2 the rings and earrings of the demon's
// stall at the pit; 3 the capital's herbs, salves and every ailment cure. Armour reaches
// the party through chests, drops, development and the demon's accessories.
constexpr ShopRecord kShop1 = makeShop(1, "フィンさんの小さなお店",
                                       {7, 8, 23, 24, 25, 26, 27, -1, -1, -1}, 5040, 4, -1);
constexpr ShopRecord kShop2 =
    makeShop(2, "悪魔のお店", {147, 148, 149, 150, 151, 152, 153, 154, 158, 159}, 5760, -1, 22);
constexpr ShopRecord kShop3 =
    makeShop(3, "マーベルン小売店", {1, 2, 21, 22, 23, 24, 25, 26, 27, 28}, 2160, 25, -1);

}  // namespace

const ShopRecord shopTable[SHOP_COUNT] = {
    emptyShop(0),  kShop1,        kShop2,        kShop3,        emptyShop(4),
    emptyShop(5),  emptyShop(6),  emptyShop(7),  emptyShop(8),  emptyShop(9),
    emptyShop(10), emptyShop(11), emptyShop(12), emptyShop(13), emptyShop(14),
    emptyShop(15), emptyShop(16), emptyShop(17), emptyShop(18), emptyShop(19),
};
