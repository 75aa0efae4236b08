// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the content compiler's reading of maps and story events (TOML, tile
// rows, event scripts, text blocks) takes any bytes as one map file or one story file
// beside a small fixed world and fixed records. Errors are expected; it must not crash.
// The first byte chooses the file: 's' a story file, anything else a map file.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tools/contentc/contentc.h"
#include "tools/contentc/contentc_world.h"

#ifndef VESK_LAYOUT_HEADER
#error "build with -DVESK_LAYOUT_HEADER=\"<source>/tools/assetgen/art_layout.h\""
#endif

namespace {

namespace fs = std::filesystem;

void put(const fs::path& p, const char* text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

void name(char* out, size_t size, const char* utf8) {
    std::string c;
    if (!contentc::toCp932(utf8, c)) std::abort();
    std::strncpy(out, c.c_str(), size - 1);
}

struct Setup {
    fs::path dir;
    std::unique_ptr<contentc::Tables> tables = std::make_unique<contentc::Tables>();
    // One world for every run: compileWorld clears it whole first, and a fresh 4.5 MB
    // world per run spent most of the run zeroing it and faulting its pages in.
    std::unique_ptr<contentc::World> world = std::make_unique<contentc::World>();
    std::vector<std::string> files;

    Setup() {
        struct stat shm {};  // the map or story file is rewritten on every run
        const bool inMemory = ::stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode);
        std::string tmpl = std::string(inMemory ? "/dev/shm" : "/tmp") + "/fuzz_contentc_XXXXXX";
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        put(dir / "speakers.toml",
            "[expressions]\n\"通常\" = 0\n\"笑顔\" = 1\n[[speaker]]\nname = \"アコース\"\nface_row "
            "= 2\n");
        put(dir / "destinations.toml",
            "[[destination]]\nid = 20\nname = \"小さな庭\"\ngroup = \"world\"\nfield = [\"庭\", 1, "
            "1]\n");
        put(dir / "story" / "a.toml",
            "[chapter]\nnumber = 1\nname = \"序章\"\n[[story]]\nname = \"旅立ち\"\nscript = "
            "\"\"\"\n"
            "wait 1\nend main\n\"\"\"\n[[story]]\nname = \"居残り\"\nnumber = 5\nscript = "
            "\"\"\"\nend world\n\"\"\"\n");
        put(dir / "maps" / "a.toml",
            "[map]\nnumber = 3\nname = \"庭\"\nsize = [3, 3]\n[tiles]\nlegend = { \".\" = "
            "\"T_GRASS\" }\n"
            "rows = \"\"\"\n...\n...\n...\n\"\"\"\n[[object]]\nname = \"宝箱\"\nat = [1, 1]\n"
            "script = \"\"\"\nchest 薬草\n\"\"\"\n");
        // Records: two items, a character and a monster.
        contentc::Tables& t = *tables;
        name(t.items[1].name, sizeof t.items[1].name, "薬草");
        name(t.items[500].name, sizeof t.items[500].name, "銅の鍵");
        name(t.units[1].name, sizeof t.units[1].name, "アコース");
        name(t.units[2].name, sizeof t.units[2].name, "スライム");
        t.units[2].isMonster = 1;
        files = {(dir / "destinations.toml").string(), (dir / "maps" / "a.toml").string(),
                 (dir / "maps" / "z.toml").string(),   (dir / "speakers.toml").string(),
                 (dir / "story" / "a.toml").string(),  (dir / "story" / "z.toml").string()};
    }
    ~Setup() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup s;
    const bool story = size > 0 && data[0] == 's';
    const std::string body(reinterpret_cast<const char*>(data) + (size > 0), size - (size > 0));
    const fs::path target = s.dir / (story ? "story" : "maps") / "z.toml";
    const fs::path other = s.dir / (story ? "maps" : "story") / "z.toml";
    std::error_code ec;
    fs::remove(other, ec);
    std::ofstream(target, std::ios::binary | std::ios::trunc) << body;
    std::vector<std::string> files;
    for (const std::string& f : s.files)
        if (f != other.string()) files.push_back(f);

    std::vector<std::string> errors;
    contentc::compileWorld(files, {VESK_LAYOUT_HEADER, ""}, *s.tables, *s.world, errors);
    // Whatever was read must also come out as the map file.
    if (errors.empty() &&
        contentc::mapFileBytes(*s.world).size() != static_cast<size_t>(MAP_FILE_BYTES))
        std::abort();
    return 0;
}
