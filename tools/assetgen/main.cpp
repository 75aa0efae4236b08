// SPDX-License-Identifier: GPL-3.0-or-later
// vesk-assetgen OUTDIR: writes OUTDIR/material/... (pictures and sounds of the game).
// vesk-assetgen --walkable FILE: writes only the list of walkable tile ids (the content
// compiler builds tileWalkable from it); cheap, nothing is drawn.
// vesk-assetgen --layout-names FILE: writes only the layout's names and numbers (tiles,
// sprite, face and picture rows) that content files refer to.
// vesk-assetgen --icons DIR: writes the desktop icons DIR/<N>x<N>/apps/vesk.png.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/common_icon.h"
#include "tools/assetgen/art_layout_names.h"
#include "tools/assetgen/art_raster.h"
#include "tools/assetgen/art_sheets.h"
#include "tools/assetgen/assetgen.h"

namespace {

constexpr const char* kUsage =
    "usage: vesk-assetgen [--png] OUTDIR     the game's material/ tree in OUTDIR\n"
    "                                        (--png: also PNG previews in OUTDIR/preview/)\n"
    "       vesk-assetgen --walkable FILE    the list of walkable tile ids\n"
    "       vesk-assetgen --layout-names FILE  the layout's names and numbers\n"
    "       vesk-assetgen --icons DIR        desktop icons DIR/<N>x<N>/apps/vesk.png\n";

// The crest at every size desktops ask for.
bool writeIcons(const std::string& dir) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        std::vector<uint32_t> px(static_cast<size_t>(size) * size);
        icon::drawCrest(px.data(), size);
        const std::string sub =
            dir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code ec;
        std::filesystem::create_directories(sub, ec);
        if (ec || !art::writeFile(sub + "/vesk.png", art::toPngArgb(px.data(), size, size))) {
            std::fprintf(stderr, "vesk-assetgen: cannot write %s/vesk.png\n", sub.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--icons") return writeIcons(argv[2]) ? 0 : 1;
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
    if ((argc != 2 && !preview) || argv[argc - 1][0] == '-') {
        std::fputs(kUsage, stderr);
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
