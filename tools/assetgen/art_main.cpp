// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "assets/sheets.h"
#include "tools/assetgen/art_preview.h"
#include "tools/assetgen/art_sheets.h"
#include "tools/assetgen/art_text.h"
#include "tools/assetgen/assetgen.h"

namespace {

// When true, generateArt also writes a PNG of each sheet and of the custom face under
// outDir/preview, and keeps the sheets for writePreviews; setArtPreview is the only code here that
// sets it.
bool gPreview = false;

// Encodes the canvas's 24-bit BMP bytes into material/picture/enc/<name>.enc. An empty result from
// encodeEncFile is reported on stderr as too large and returns false. The preview PNG is written
// only after the .enc file succeeded, and its own failure also returns false.
bool writeSheet(const std::string& outDir, const std::string& name, const art::Canvas& c) {
    const std::string path = outDir + "/material/picture/enc/" + name + ".enc";
    const std::vector<uint8_t> enc = art::encodeEncFile(c.toBmp24());
    if (enc.empty()) {
        std::fprintf(stderr, "vesk-assetgen: %s is too large to encode\n", name.c_str());
        return false;
    }
    if (!art::writeFile(path, enc)) return false;
    if (gPreview) return art::writeFile(outDir + "/preview/" + name + ".png", art::toPng(c));
    return true;
}

}  // namespace

void setArtPreview(bool on) { gPreview = on; }

// Stops at the first failure and returns false, keeping whatever was already written. The order is
// the three output folders, the font check, each sheet in list order, the preview sheet, the
// custom face bitmap, then the walkable-tile list; the result is true only if that last write
// succeeds.
bool generateArt(const std::string& outDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overload of create_directories does not throw, so ec is checked after each
    // folder; a folder that already exists is not an error.
    for (const char* d : {"/material/picture/enc", "/material/picture/bmp", "/material/etc"}) {
        fs::create_directories(outDir + d, ec);
        if (ec) {
            std::fprintf(stderr, "vesk-assetgen: cannot create %s%s\n", outDir.c_str(), d);
            return false;
        }
    }
    if (gPreview) fs::create_directories(outDir + "/preview", ec);
    // Checked after the folders are made but before any painter runs, because the sheets draw
    // text.
    if (!art::fontsReady()) return false;

    struct Sheet {
        const char* name;
        art::Canvas (*make)();
    };
    // Each entry pairs the base name of the output file with the function that paints it. The
    // order only decides the order of writing, and so which sheets already exist when a later
    // write fails.
    const Sheet list[] = {
        {"chr64", art::makeBattleSprites},        {"minichr", art::makeSmallCharacters},
        {"batlhaikei", art::makeBattleBackgrounds}, {"moji", art::makeLettering},
        {"at", art::makeAnimations},              {"zengamenhaikeiExQRM", art::makeFullScreen},
        {"flmap", art::makeDestinations},         {"new_map_ex", art::makeTiles},
        {"window", art::makeWindowSheet},         {"wanaanime", art::makeTrapAnimations},
        {"kao", art::makeFaces},                  {"effect", art::makeEffects},
    };
    std::map<std::string, art::Canvas> made;
    for (const Sheet& s : list) {
        art::Canvas c = s.make();
        if (!writeSheet(outDir, s.name, c)) return false;
        // The canvas is moved into the map only after its file was written, and it is not used
        // again in this loop.
        if (gPreview) made.emplace(s.name, std::move(c));
    }
    if (gPreview && !art::writePreviews(outDir + "/preview", made)) return false;

    const art::Canvas face = art::makeCustomFace();
    // The face is stored as a plain BMP rather than .enc, so the mark can be copied over raw file
    // bytes at CUSTOM_FACE_MARK_OFFSET. That offset plus the mark's length must lie inside the
    // byte vector.
    std::vector<uint8_t> faceBmp = face.toBmp24();
    // Marked as the template: the game draws the portrait picked in creation until the
    // player saves a picture of their own over it.
    std::copy(std::begin(CUSTOM_FACE_TEMPLATE_MARK), std::end(CUSTOM_FACE_TEMPLATE_MARK),
              faceBmp.begin() + CUSTOM_FACE_MARK_OFFSET);
    if (!art::writeFile(outDir + "/material/picture/bmp/Character80FaceEdit.bmp", faceBmp)) return false;
    if (gPreview && !art::writeFile(outDir + "/preview/Character80FaceEdit.png", art::toPng(face))) return false;

    // A header line starting with '#' comes first, then each walkable id followed by a newline;
    // the whole string is written as raw bytes.
    std::string walk = "# tile ids with tileWalkable = 1 (all others 99), one per line\n";
    for (int id : art::walkableTiles()) walk += std::to_string(id) + "\n";
    return art::writeFile(outDir + "/material/etc/tile_walkable.txt",
                          std::vector<uint8_t>(walk.begin(), walk.end()));
}
