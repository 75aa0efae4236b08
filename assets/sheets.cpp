#include "assets/sheets.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/paths.h"
#include "assets/enc.h"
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

// Reads the .enc file at `path` and decodes it into a new malloc'ed buffer. Returns the
// buffer and its size in *decodedSize, or nullptr after writing the error message.
uint8_t* readEncFile(const char* path, int32_t* decodedSize) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        reportProblem("File open Error!!", path, std::strerror(errno));
        return nullptr;
    }
    long fileSize = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) fileSize = std::ftell(file);
    if (fileSize < 0 || std::fseek(file, 0, SEEK_SET) != 0 || fileSize > kMaxEncFileSize) {
        std::fclose(file);
        reportDecodeError(path);
        return nullptr;
    }
    uint8_t* encoded = static_cast<uint8_t*>(std::malloc(fileSize > 0 ? fileSize : 1));
    if (encoded == nullptr) {
        std::fclose(file);
        reportProblem("Memory alloc Error!!", path, "");
        return nullptr;
    }
    const size_t got = std::fread(encoded, 1, static_cast<size_t>(fileSize), file);
    std::fclose(file);
    const int32_t size =
        got == static_cast<size_t>(fileSize) ? decodeEnc(encoded, got, nullptr, 0) : -1;
    if (size < 0) {
        std::free(encoded);
        reportDecodeError(path);
        return nullptr;
    }
    uint8_t* decoded = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
    if (decoded == nullptr) {
        std::free(encoded);
        reportProblem("Memory alloc Error!!", path, "");
        return nullptr;
    }
    const int32_t result = decodeEnc(encoded, got, decoded, static_cast<size_t>(size));
    std::free(encoded);
    if (result != size) {
        std::free(decoded);
        reportDecodeError(path);
        return nullptr;
    }
    *decodedSize = size;
    return decoded;
}

int32_t loadEnc(const char* name) {
    const std::string path = dataPath(kEncDir) + name;
    return loadSheet(path.c_str());
}

}  // namespace

constinit SheetHandles sheets = unloadedSheets();

void resetSheets() {
    sheets = unloadedSheets();
}

int32_t loadSheet(const char* path) {
    int32_t size = 0;
    uint8_t* decoded = readEncFile(path, &size);
    if (decoded == nullptr) return -1;
    const int32_t image = kit::createImageFromMemory(decoded, static_cast<size_t>(size));
    std::free(decoded);
    if (image == -1) reportImageError(path);
    return image;
}

void loadTileSheet(const char* path) {
    int32_t size = 0;
    uint8_t* decoded = readEncFile(path, &size);
    if (decoded == nullptr) return;
    int32_t tiles[MAP_TILE_COUNT];
    if (kit::createDivImageFromMemory(decoded, static_cast<size_t>(size), MAP_TILE_COUNT,
                                      MAP_TILE_COLUMNS, MAP_TILE_ROWS, MAP_TILE_SIZE, MAP_TILE_SIZE,
                                      tiles) == 0) {
        for (int i = 0; i < MAP_TILE_COUNT; ++i) sheets.mapTiles[i] = tiles[i];
    } else {
        reportImageError(path);
    }
    std::free(decoded);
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
    sheets.customFaces[0] = kit::loadImage(dataPath(kCustomFacePath).c_str());
    if (sheets.customFaces[0] == -1)
        reportProblem("Image Error!!", dataPath(kCustomFacePath).c_str(), "missing or unreadable");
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
