// vesk-assetgen OUTDIR: writes OUTDIR/material/... (pictures and sounds of the game).
// vesk-assetgen --walkable FILE: writes only the list of walkable tile ids (the content
// compiler builds tileWalkable from it); cheap, nothing is drawn.
// vesk-assetgen --layout-names FILE: writes only the layout's names and numbers (tiles,
// sprite, face and picture rows) that content files refer to.
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <string>

#include "tools/assetgen/art_layout_names.h"
#include "tools/assetgen/art_sheets.h"
#include "tools/assetgen/assetgen.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--walkable") {
        const std::string tmp = std::string(argv[2]) + ".tmp";
        {
            std::ofstream out(tmp, std::ios::trunc);
            out << "# tile ids with tileWalkable = 1 (all others 99), one per line\n";
            for (int id : art::walkableTiles()) out << id << "\n";
            if (!out.flush()) {
                std::fprintf(stderr, "vesk-assetgen: cannot write %s\n", tmp.c_str());
                return 1;
            }
        }
        std::error_code ec;
        std::filesystem::rename(tmp, argv[2], ec);
        return ec ? 1 : 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--layout-names") {
        const std::string tmp = std::string(argv[2]) + ".tmp";
        if (!art::writeLayoutNames(tmp)) {
            std::fprintf(stderr, "vesk-assetgen: cannot write %s\n", tmp.c_str());
            return 1;
        }
        std::error_code ec;
        std::filesystem::rename(tmp, argv[2], ec);
        return ec ? 1 : 0;
    }
    // --png: also write PNG previews of the pictures to OUTDIR/preview/.
    const bool preview = argc == 3 && std::string(argv[1]) == "--png";
    if (argc != 2 && !preview) {
        std::fprintf(stderr, "usage: vesk-assetgen [--png] OUTDIR | --walkable FILE | --layout-names FILE\n");
        return 2;
    }
    setArtPreview(preview);
    std::string out = argv[argc - 1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "vesk-assetgen: cannot create %s: %s\n", out.c_str(),
                     ec.message().c_str());
        return 1;
    }
    if (!generateArt(out)) return 1;
    if (!generateAudio(out)) return 1;
    return 0;
}
