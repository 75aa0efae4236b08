// SPDX-License-Identifier: GPL-3.0-or-later
// contentc CONTENT_DIR OUT_DIR MAP_FILE LAYOUT_NAMES [WALKABLE_LIST]: compiles every
// content file under CONTENT_DIR into the game's constant tables (C++ sources in
// OUT_DIR), the map file MAP_FILE and its check MAP_FILE.check (field/map_check.h), which
// the game verifies the map file by. LAYOUT_NAMES is the list of tile and picture
// names vesk-assetgen --layout-names writes; WALKABLE_LIST its list of walkable tiles.
// Exit status 1 with "file:line: reason" lines on stderr when the content has
// mistakes, 2 for bad arguments. Outputs are replaced only when everything compiled.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "field/map_check.h"
#include "tools/contentc/contentc.h"
#include "tools/contentc/contentc_world.h"

namespace {

// Writes beside the target, then renames: a reader never sees half a file.
bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::fprintf(stderr, "%s: cannot write\n", tmp.string().c_str());
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot write: %s\n", path.string().c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: contentc CONTENT_DIR OUT_DIR MAP_FILE LAYOUT_NAMES [WALKABLE_LIST]\n");
        return 2;
    }
    std::vector<std::string> files = contentc::listContentFiles(argv[1]);
    if (files.empty()) {
        std::fprintf(stderr, "%s: no content files\n", argv[1]);
        return 1;
    }
    auto tables = std::make_unique<contentc::Tables>();
    auto world = std::make_unique<contentc::World>();
    std::vector<std::string> errors;
    bool ok = contentc::compileContent(files, *tables, errors);
    if (ok) ok = contentc::compileWorld(files, {argv[4], argc == 6 ? argv[5] : ""}, *tables, *world, errors);
    if (!ok) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    std::vector<contentc::GeneratedFile> out = contentc::emitTables(*tables);
    for (contentc::GeneratedFile& g : contentc::emitWorld(*world)) out.push_back(std::move(g));
    for (const contentc::GeneratedFile& g : out)
        if (!writeFile(std::filesystem::path(argv[2]) / g.name, g.text)) return 1;
    // The map file, then the check the game verifies it by (the check last: a map file
    // without its check is refused, never used half-written).
    const std::string map = contentc::mapFileBytes(*world);
    const std::string check =
        mapCheckText(reinterpret_cast<const uint8_t*>(map.data()), map.size());
    if (!writeFile(argv[3], map)) return 1;
    return writeFile(std::string(argv[3]) + MAP_CHECK_SUFFIX, check) ? 0 : 1;
}
