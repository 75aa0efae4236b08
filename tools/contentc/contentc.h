// SPDX-License-Identifier: GPL-3.0-or-later
// The content compiler: reads the game's readable content files (TOML, UTF-8), checks
// every reference, text width, enum value and table shape, and writes the constant
// tables as C++ source. Problems are reported as "file:line: reason".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/items.h"
#include "data/techniques_traits.h"
#include "data/unit_record.h"
#include "data/weapons.h"

namespace contentc {

struct Tables {
    UnitRecord units[UNIT_TEMPLATE_COUNT];
    int32_t exp[UNIT_TEMPLATE_COUNT][EXP_ROW_WORDS];
    ItemRecord items[ITEM_COUNT];
    WeaponRecord weapons[WEAPON_COUNT];
    TechniqueRecord techniques[TECHNIQUE_COUNT];
    TraitRecord traits[TRAIT_COUNT];
};

// Every *.toml file under `dir`, sorted.
std::vector<std::string> listContentFiles(const std::string& dir);

// Reads and checks the files into `out`. Returns false with `errors` filled (each
// "file:line: reason") when anything is wrong.
bool compileContent(const std::vector<std::string>& files, Tables& out,
                    std::vector<std::string>& errors);

// The generated sources: file name and text.
struct GeneratedFile {
    std::string name;
    std::string text;
};
std::vector<GeneratedFile> emitTables(const Tables& t);

// UTF-8 to cp932; false when a character has no cp932 form.
bool toCp932(const std::string& utf8, std::string& out);

}  // namespace contentc
