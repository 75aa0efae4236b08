// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/items.h"

namespace {
// Tab order of the item menu is its own; this is indexed by kind.
const char* const KIND_LABELS[7] = {"頭装", "体装", "足装", "装飾", "回復", "レア", "重要"};
}  // namespace

const ItemRecord& item(int id) { return itemTable[(id >= 0 && id < ITEM_COUNT) ? id : 0]; }

bool isEquipmentKind(int kind) { return kind >= ITEM_HEAD && kind <= ITEM_ACCESSORY; }

const char* itemKindLabel(int kind) {
    return (kind >= ITEM_HEAD && kind <= ITEM_IMPORTANT) ? KIND_LABELS[kind] : "";
}
