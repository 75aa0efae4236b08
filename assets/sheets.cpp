// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/sheets.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "assets/data_dir.h"
#include "assets/enc.h"
#include "platform/common_files.h"
#include "platform/kit.h"

namespace {

constexpr SheetHandles unloadedSheets() {
    SheetHandles handles{};
    handles.chr64 = -1;
    handles.minichr = -1;
    handles.batlhaikei = -1;
    handles.moji = -1;
    handles.at = -1;
    handles.zengamen = -1;
    handles.flmap = -1;
    handles.window = -1;
    handles.wanaanime = -1;
    handles.kao = -1;
    handles.effect = -1;
    for (int32_t& tile : handles.mapTiles) tile = -1;
    for (int32_t& face : handles.customFaces) face = -1;
    return handles;
}

// A body can at worst double the decoded bytes (every byte an escaped escape).
constexpr long kMaxEncFileSize = 2L * ENC_MAX_DECODED_SIZE + static_cast<long>(ENC_HEADER_SIZE);

constexpr const char* kEncDir = "material/picture/enc/";
constexpr const char* kCustomFacePath = "material/picture/bmp/Character80FaceEdit.bmp";

// Problems of the current loadAllSheets run: how many, and the first in full.
int gProblems = 0;
std::string gFirstProblem;

// One line on stderr with the file's path; the player is told once all sheets are in.
void reportProblem(const char* message, const char* path, const char* reason) {
    std::fprintf(stderr, "    %s %s%s%s\n", message, path, reason[0] != '\0' ? ": " : "", reason);
    if (gProblems++ == 0) gFirstProblem = std::string(path) + " (" + message + " " + reason + ")";
}
void reportDecodeError(const char* path) {
    reportProblem("Decode Error!!", path, "damaged or not a picture file of this game");
}
void reportImageError(const char* path) {
    reportProblem("Image Error!!", path, "the decoded picture cannot be read");
}

struct FreeBytes {
    void operator()(uint8_t* p) const { std::free(p); }
};
using FileBytes = std::unique_ptr<uint8_t[], FreeBytes>;

// Reads the whole .enc file at `path` into `file`; false after writing the message.
bool readEncFile(const char* path, FileBytes& file, size_t* size) {
    std::FILE* f = fopenRegularFile(path);  // a pipe at the name would hang start-up
    if (f == nullptr) {
        reportProblem("File open Error!!", path, std::strerror(errno));
        return false;
    }
    long fileSize = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) fileSize = std::ftell(f);
    if (fileSize < 0 || std::fseek(f, 0, SEEK_SET) != 0 || fileSize > kMaxEncFileSize) {
        std::fclose(f);
        reportDecodeError(path);
        return false;
    }
    file.reset(static_cast<uint8_t*>(std::malloc(fileSize > 0 ? fileSize : 1)));
    if (file == nullptr) {
        std::fclose(f);
        reportProblem("Memory alloc Error!!", path, "");
        return false;
    }
    *size = static_cast<size_t>(fileSize);
    const size_t got = std::fread(file.get(), 1, *size, f);
    std::fclose(f);
    if (got != *size) {
        reportDecodeError(path);
        return false;
    }
    return true;
}

bool readStream(void* stream, uint8_t* out, size_t n) {
    return static_cast<EncStream*>(stream)->read(out, n);
}

// Decodes the .enc file at `path` straight into the kit image that `make` creates from
// the decoded image file (a kit::ImageSource): the decoded file is never whole in
// memory. `make` returns 0 on success; `undo` releases what it made when the rest of
// the body then turns out damaged. Returns false after writing the message.
template <typename Make, typename Undo>
bool loadDecoded(const char* path, Make make, Undo undo) {
    FileBytes file;
    size_t size = 0;
    if (!readEncFile(path, file, &size)) return false;
    std::unique_ptr<EncStream> stream(new (std::nothrow) EncStream);
    if (stream == nullptr) {
        reportProblem("Memory alloc Error!!", path, "");
        return false;
    }
    if (!stream->open(file.get(), size)) {
        reportDecodeError(path);
        return false;
    }
    const bool made = make(kit::ImageSource{readStream, stream.get(), stream->size()}) == 0;
    // The whole body must decode, whatever part of it the image took.
    if (!stream->finish()) {
        if (made) undo();
        reportDecodeError(path);
        return false;
    }
    if (!made) reportImageError(path);
    return made;
}

int32_t loadEnc(const char* name) {
    const std::string path = dataPath(kEncDir) + name;
    return loadSheet(path.c_str());
}

// True for the custom face template as shipped (see CUSTOM_FACE_TEMPLATE_MARK): members
// of face 80 then keep the portrait picked for them.
bool isShippedFaceTemplate(const char* path) {
    std::FILE* f = fopenRegularFile(path);
    if (f == nullptr) return false;
    unsigned char head[CUSTOM_FACE_MARK_OFFSET + sizeof(CUSTOM_FACE_TEMPLATE_MARK)] = {};
    const size_t got = std::fread(head, 1, sizeof(head), f);
    std::fclose(f);
    return got == sizeof(head) && head[0] == 'B' && head[1] == 'M' &&
           std::memcmp(head + CUSTOM_FACE_MARK_OFFSET, CUSTOM_FACE_TEMPLATE_MARK,
                       sizeof(CUSTOM_FACE_TEMPLATE_MARK)) == 0;
}

}  // namespace

constinit SheetHandles sheets = unloadedSheets();

void resetSheets() {
    sheets = unloadedSheets();
}

int32_t loadSheet(const char* path) {
    int32_t image = -1;
    const bool ok = loadDecoded(
        path,
        [&](const kit::ImageSource& src) {
            image = kit::createImageFromSource(src);
            return image == -1 ? -1 : 0;
        },
        [&] { kit::deleteImage(image); });
    return ok ? image : -1;
}

void loadTileSheet(const char* path) {
    int32_t tiles[MAP_TILE_COUNT];
    const bool ok = loadDecoded(
        path,
        [&](const kit::ImageSource& src) {
            return kit::createDivImageFromSource(src, MAP_TILE_COUNT, MAP_TILE_COLUMNS,
                                                 MAP_TILE_ROWS, MAP_TILE_SIZE, MAP_TILE_SIZE,
                                                 tiles);
        },
        [&] {
            for (int32_t tile : tiles) kit::deleteImage(tile);
        });
    if (!ok) return;
    for (int i = 0; i < MAP_TILE_COUNT; ++i) sheets.mapTiles[i] = tiles[i];
}

void loadAllSheets() {
    gProblems = 0;
    gFirstProblem.clear();
    kit::setTransColor(254, 1, 254);
    sheets.chr64 = loadEnc("chr64.enc");
    sheets.minichr = loadEnc("minichr.enc");
    sheets.batlhaikei = loadEnc("batlhaikei.enc");
    kit::setTransColor(255, 0, 255);
    sheets.moji = loadEnc("moji.enc");
    kit::setTransColor(254, 1, 254);
    sheets.at = loadEnc("at.enc");
    sheets.zengamen = loadEnc("zengamenhaikeiExQRM.enc");
    sheets.flmap = loadEnc("flmap.enc");
    loadTileSheet((dataPath(kEncDir) + "new_map_ex.enc").c_str());
    sheets.window = loadEnc("window.enc");
    sheets.wanaanime = loadEnc("wanaanime.enc");
    sheets.kao = loadEnc("kao.enc");
    sheets.effect = loadEnc("effect.enc");
    for (int32_t& face : sheets.customFaces) face = -1;
    if (!isShippedFaceTemplate(dataPath(kCustomFacePath).c_str())) {
        sheets.customFaces[0] = kit::loadImage(dataPath(kCustomFacePath).c_str());
        if (sheets.customFaces[0] == -1)
            reportProblem("Image Error!!", dataPath(kCustomFacePath).c_str(),
                          "missing or unreadable");
    }
    if (gProblems > 0) {
        std::string text = std::to_string(gProblems) +
                           " picture file(s) could not be used, so parts of the screen stay "
                           "empty. First: " +
                           gFirstProblem +
                           ". Reinstall the game, or rebuild its material/ directory (the build "
                           "generates it).";
        kit::notice(text.c_str());
    }
}

int customFaceSlot(int faceNumber) {
    if (faceNumber < CUSTOM_FACE_FIRST || faceNumber >= CUSTOM_FACE_FIRST + CUSTOM_FACE_COUNT) {
        return -1;
    }
    const int slot = faceNumber - CUSTOM_FACE_FIRST;
    return sheets.customFaces[slot] != -1 ? slot : -1;
}

void drawCustomFace(int slot, int x, int y) {
    if (slot < 0 || slot >= CUSTOM_FACE_COUNT || sheets.customFaces[slot] == -1) return;
    const int32_t face =
        kit::deriveImage(sheets.customFaces[slot], 0, 0, CUSTOM_FACE_SIZE, CUSTOM_FACE_SIZE);
    if (face == -1) return;
    kit::drawImage(x, y, face, true);
    kit::deleteImage(face);
}
