// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/roster_ops.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "data/inventory.h"
#include "data/items.h"
#include "data/techniques_traits.h"
#include "data/weapons.h"

namespace {

// The template ids that isMale accepts.
const int MALE_IDS[] = {1, 5, 11, 31, 35};

bool hasWeapon(const UnitRecord& r) { return r.weaponId >= 0 && r.weaponId < WEAPON_COUNT; }

// Applying with +1 and then removing with -1 at the same proficiency cancels exactly. This is why
// raiseProficiency removes the bonus before changing the proficiency.
void addWeaponContribution(UnitRecord& r, int sign) {
    if (!hasWeapon(r)) return;
    for (int i = 0; i < WEAPON_BONUS_STATS; ++i)
        r.bonus[weaponBonusStat(i)] += sign * weaponStatBonus(r.weaponId, r.proficiency, i);
}

// A template id that names a recruitable row (not the empty row, not "NODATA").
bool recruitableTemplate(int id) {
    // The template's own id must match its row, and its name must be neither empty nor "NODATA".
    return id > 0 && id < UNIT_TEMPLATE_COUNT && unitTemplates[id].id == id &&
           unitTemplates[id].name[0] != '\0' &&
           std::string_view(unitTemplates[id].name) != "NODATA";
}

// The owner of every worn entry of the record now in `row` becomes `row`. An empty
// row (id 0) is all zero, so its slots would name entry 0: it wears nothing.
void claimEquipment(int row) {
    if (party.roster[row].id == 0) return;
    for (int32_t position : party.roster[row].equip)
        if (position >= 0 && position < INVENTORY_CAPACITY)
            party.inventory[position].owner = row;
}

// A row counts only when active and not dead.
bool present(const UnitRecord& r) { return r.active == 1 && r.ailment[AILMENT_DEATH] == 0; }

bool wearsItem(const UnitRecord& r, int itemId) {
    for (int32_t position : r.equip)
        if (position >= 0 && position < INVENTORY_CAPACITY &&
            party.inventory[position].itemId == itemId)
            return true;
    return false;
}

bool isMale(int id) {
    for (int m : MALE_IDS)
        if (m == id) return true;
    return false;
}

void setNotice(Notice& n, const char* subject, const char* middle, const char* ending) {
    // snprintf truncates to the notice buffer, so a long label cannot overflow it.
    std::snprintf(n.text, sizeof n.text, "%s%s%s", subject, middle, ending);
}

// Adds (sign +1) or takes away (sign -1) the element, resistance and technique
// bonuses of an item; the notice names the last positive entry.
Notice addItemExtras(UnitRecord& r, const ItemRecord& it, int sign, const char* ending) {
    // Each later positive entry overwrites the text, so the last one wins. With no positive entry,
    // the zeroed notice has empty text.
    Notice n{};
    // Element affinities change silently; only resistances and technique levels produce a notice.
    for (int e = 0; e < ELEMENT_COUNT; ++e) r.affinity[e] += sign * it.elementResist[e];
    for (int a = 0; a < RESIST_COUNT; ++a) {
        r.resist[a] += sign * it.stateGuard[a];
        if (it.stateGuard[a] > 0) setNotice(n, ailmentLabel(a), "耐性", ending);
    }
    for (int t = 0; t < TRAINABLE_TECHNIQUES; ++t) {
        r.skillWordA[t] += sign * it.skillLevel[t];
        if (it.skillLevel[t] > 0) setNotice(n, technique(t).name, "のＬＶ", ending);
    }
    return n;
}

}  // namespace

void applyWeaponBonus(UnitRecord& r) { addWeaponContribution(r, +1); }
void removeWeaponBonus(UnitRecord& r) { addWeaponContribution(r, -1); }

void raiseProficiency(UnitRecord& r) {
    // Without a weapon, or at the weapon's proficiency maximum, nothing changes.
    if (!hasWeapon(r) || r.proficiency >= weaponTable[r.weaponId].proficiencyMax) return;
    // The bonus is removed at the old proficiency and reapplied at the new one, so it reflects the
    // new value without being counted twice.
    removeWeaponBonus(r);
    r.proficiency += 1;
    applyWeaponBonus(r);
}

Notice applyItemBonuses(UnitRecord& r, int rosterIndex, int inventoryRow, int slot) {
    // A bad row, a bad slot or an empty entry returns an empty notice and changes nothing.
    if (inventoryRow < 0 || inventoryRow >= INVENTORY_CAPACITY || slot < 0 ||
        slot >= EQUIP_SLOTS || party.inventory[inventoryRow].itemId == -1)
        return Notice{};
    InventoryEntry& entry = party.inventory[inventoryRow];
    const ItemRecord& it = item(entry.itemId);
    for (int k = 0; k < GROWTH_COUNT; ++k) r.bonus[k] += it.statBonus[k];
    Notice n = addItemExtras(r, it, +1, "が上がりました");
    // The slot stores selfIndex, which compaction and sorting keep equal to the entry's position.
    r.equip[slot] = entry.selfIndex;
    entry.owner = rosterIndex;
    entry.slot = slot;
    return n;
}

Notice removeItemBonuses(UnitRecord& r, int inventoryRow, int slot) {
    if (inventoryRow < 0 || inventoryRow >= INVENTORY_CAPACITY || slot < 0 ||
        slot >= EQUIP_SLOTS || party.inventory[inventoryRow].itemId == -1)
        return Notice{};
    InventoryEntry& entry = party.inventory[inventoryRow];
    const ItemRecord& it = item(entry.itemId);
    for (int k = 0; k < GROWTH_COUNT; ++k) r.bonus[k] -= it.statBonus[k];
    // Removing stat bonuses can lower the maxima, so current HP and SP are held under them.
    if (r.hp > maxHp(r)) r.hp = maxHp(r);
    if (r.sp > maxSp(r)) r.sp = maxSp(r);
    Notice n = addItemExtras(r, it, -1, "が下がりました");
    r.equip[slot] = -1;
    entry.owner = -1;
    return n;
}

LevelUpResult levelUp(UnitRecord& r) {
    LevelUpResult result{};
    int32_t* value[GROWTH_COUNT];
    // Every stat points at its base value, then the HP and SP indices are pointed at the maxima
    // instead.
    for (int k = 0; k < STAT_COUNT; ++k) value[k] = &r.baseStats[k];
    value[STAT_HP] = &r.hpMaxBase;
    value[STAT_SP] = &r.spMaxBase;
    r.level += 1;
    for (int k = 0; k < GROWTH_COUNT; ++k) {
        *value[k] += r.growth[k];
        result.increment[k] = r.growth[k];
    }
    for (int k = 0; k < GROWTH_COUNT; ++k) {
        const int roll = std::rand() % 100;
        if (roll < r.growthChance[k]) {
            *value[k] += r.growth[k];
            result.increment[k] += r.growth[k];
        }
    }
    return result;
}

void addCondition(UnitRecord& r, int amount) {
    // At or above the hold, any amount, even a negative one, only resets the value to the hold.
    // Below it there is no upper clamp: 149 + 6 gives 155, and the next call brings it back to
    // 150.
    if (r.condition >= CONDITION_HOLD)
        r.condition = CONDITION_HOLD;
    else
        r.condition += amount;
}
void resetCondition(UnitRecord& r) { r.condition = CONDITION_NORMAL; }
void conditionOnKill(UnitRecord& r) { addCondition(r, +1); }
void conditionOnFall(UnitRecord& r) {
    // The value goes to normal (100) first, so a fall always lands on 70, whatever the condition
    // was.
    resetCondition(r);
    addCondition(r, -30);
}
void conditionOnHit(UnitRecord& r) {
    if (techLevel(r, TECH_DISCIPLINE) > 0) addCondition(r, +1);
}

void conditionAfterBattle(UnitRecord* partyUnits) {
    for (int i = 0; i < PARTY_SLOTS; ++i) {
        UnitRecord& u = partyUnits[i];
        if (!present(u)) continue;
        // Each present member with this technique raises every other present member. Two such
        // members raise each other.
        if (techLevel(u, TECH_GENTLE) > 0)
            for (int j = 0; j < PARTY_SLOTS; ++j)
                if (j != i && present(partyUnits[j])) addCondition(partyUnits[j], +1);
        if (isMale(u.id) && wearsItem(u, ITEM_MALE_CHARM)) addCondition(u, +1);
    }
}

void conditionAfterRest() {
    // Every roster row is reset, including empty and inactive ones. Free spirit ends at 106.
    for (UnitRecord& r : party.roster) {
        resetCondition(r);
        if (techLevel(r, TECH_FREE_SPIRIT) > 0) addCondition(r, +6);
    }
}

bool rejoinMember(int templateRow) {
    if (templateRow <= 0) return false;  // id 0 marks empty rows, never a member
    for (UnitRecord& r : party.roster) {
        if (r.id != templateRow) continue;
        // An already active member returns true with no change.
        if (r.active == 0) {
            r.active = 1;
            compactRoster();
        }
        return true;
    }
    return false;
}

// A member who starts above level 1 starts with that level's EXP and the next level's
// threshold ahead (the template holds level 1's words).
static void startExpAtLevel(UnitRecord& r) {
    if (r.level <= 1) return;
    const int32_t base = expThreshold(r.id, r.level);
    const int32_t next = expThreshold(r.id, r.level + 1);
    // Missing or non-increasing thresholds leave the template's level 1 words as they are.
    if (base <= 0 || next <= base) return;
    // EXP is only raised, never lowered.
    if (r.exp < base) r.exp = base;
    r.expLevelBase = base;
    r.expNext = next;
}

bool recruitMember(int templateRow) {
    if (!recruitableTemplate(templateRow)) return false;
    for (UnitRecord& r : party.roster) {
        // Only a row with neither a member nor an id is free. Inactive former members keep their
        // rows so rejoinMember can find them.
        if (r.active != 0 || r.id != 0) continue;
        // EXP and the weapon bonus are set after the copy, because the template holds level 1
        // values and no bonus.
        r = unitTemplates[templateRow];
        r.active = 1;
        startExpAtLevel(r);
        applyWeaponBonus(r);
        compactRoster();
        return true;
    }
    return false;
}

bool joinMember(int templateRow) {
    // Trying rejoin first brings a former member back with his saved record instead of a fresh
    // template copy.
    if (rejoinMember(templateRow)) return true;
    return recruitMember(templateRow);
}

void setMembership(int id, int flag) {
    if (id <= 0) return;  // would turn an empty row into a member
    for (UnitRecord& r : party.roster) {
        if (r.id != id) continue;
        // Only the first row with this id changes.
        r.active = flag ? 1 : 0;
        compactRoster();
        return;
    }
}

void setAllMembership(int flag) {
    for (UnitRecord& r : party.roster) {
        if (flag == 0)
            r.active = 0;
        else if (r.id != 0)
            r.active = 1;
    }
}

void compactRoster() {
    for (int i = 0; i < ROSTER_SIZE; ++i) {
        if (party.roster[i].active == 1) continue;
        // Each inactive row i swaps with every active row below it, from the end up. Rows
        // inactive, A, B become B, A, inactive and then A, B, inactive.
        for (int j = ROSTER_SIZE - 1; j > i; --j) {
            if (party.roster[j].active != 1) continue;
            std::swap(party.roster[i], party.roster[j]);
            // After rows move, their worn entries must name the new row as owner.
            claimEquipment(i);
            claimEquipment(j);
        }
    }
}

void swapRosterRows(int a, int b) {
    if (a < 0 || a >= ROSTER_SIZE || b < 0 || b >= ROSTER_SIZE || a == b) return;
    std::swap(party.roster[a], party.roster[b]);
    // Owners a and b are exchanged, so equipment follows the records.
    for (InventoryEntry& e : party.inventory) {
        if (e.itemId == -1) continue;
        if (e.owner == a)
            e.owner = b;
        else if (e.owner == b)
            e.owner = a;
    }
}

void setupStartingRoster() {
    // Every row is deactivated first, so only the first member is in the party.
    for (UnitRecord& r : party.roster) r.active = 0;
    party.roster[0] = unitTemplates[FIRST_MEMBER_TEMPLATE];
    party.roster[0].active = 1;
    startExpAtLevel(party.roster[0]);
    applyWeaponBonus(party.roster[0]);
}
