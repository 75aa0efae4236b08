// vesk-assetgen OUTDIR: writes OUTDIR/material/... (pictures and sounds of the game).
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/assetgen/assetgen.h"

int main(int argc, char** argv) {
    // --png: also write PNG previews of the pictures to OUTDIR/preview/.
    const bool preview = argc == 3 && std::string(argv[1]) == "--png";
    if (argc != 2 && !preview) {
        std::fprintf(stderr, "usage: vesk-assetgen [--png] OUTDIR\n");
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
