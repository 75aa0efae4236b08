// SPDX-License-Identifier: GPL-3.0-or-later
// What the world takes from the asset generator: the names of its layout (tiles,
// sprite, face and picture rows) and which tiles can be walked on. Both are lists the
// generator writes from its own definitions.
#include <fstream>
#include <sstream>

#include "tools/contentc/contentc_strings.h"
#include "tools/contentc/contentc_world_internal.h"

namespace contentc {

// "NAME value" per line; '#' starts a comment line.
bool readLayout(Ctx& c, const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        c.diag.report(path, 0, "cannot read the asset layout names");
        return false;
    }
    std::string raw;
    int n = 0;
    while (std::getline(in, raw)) {
        ++n;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ss(line);
        std::string name, value, rest;
        ss >> name >> value;
        auto v = parseInt(value);
        if (!v || (ss >> rest)) {
            c.diag.report(path, n, "not a layout name and its number");
            continue;
        }
        c.layout[name] = static_cast<int>(*v);
    }
    return true;
}

void readWalkable(Ctx& c, const std::string& path) {
    for (int32_t& x : c.w.walkable) x = TILE_BLOCKED;
    if (path.empty()) return;
    std::ifstream in(path);
    if (!in) {
        c.diag.report(path, 0, "cannot read the walkable tile list");
        return;
    }
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        auto v = parseInt(line);
        if (!v || *v <= 0 || *v >= TILE_COUNT) {
            c.diag.report(path, n, "not a tile id 1.." + std::to_string(TILE_COUNT - 1));
            continue;
        }
        c.w.walkable[*v] = TILE_WALKABLE;
    }
}

}  // namespace contentc
