// SPDX-License-Identifier: GPL-3.0-or-later
// SDL kit: images (a table of {shared texture, source rectangle}), loading with the
// transparent colour turned into alpha, and the drawing calls (images, boxes, blend
// mode, brightness).
#include <SDL2/SDL_image.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/common_files.h"
#include "platform/kit_sdl_internal.h"
#include "platform/kit_sdl_paged.h"

namespace kit::sdl {
namespace {

struct Texture {
    SDL_Texture* texture = nullptr;  // null for a picture kept in bands
    int width = 0;
    int height = 0;
    int refs = 0;  // image handles using it
    std::unique_ptr<PagedPicture> paged;
};

struct Image {
    bool used = false;
    int texture = -1;
    SDL_Rect rect{};
};

std::vector<Texture> g_textures;
std::vector<int> g_freeTextures;
std::vector<Image> g_images;
std::vector<int> g_freeImages;

// Handles are slot + 1, so 0 is never a valid image.
Image* imageFor(int32_t handle) {
    // Handle h maps to slot h - 1, so handle 1 is slot 0; handles of 0 or below, past the end, or
    // of a deleted slot give null.
    if (handle < 1 || static_cast<size_t>(handle) > g_images.size()) return nullptr;
    Image& im = g_images[static_cast<size_t>(handle - 1)];
    return im.used ? &im : nullptr;
}

// Reuses the most recently freed slot first, otherwise grows the table. The new texture starts
// with no references; it survives only once addImage counts an image on it.
int addTexture(SDL_Texture* texture, int w, int h, std::unique_ptr<PagedPicture> paged = nullptr) {
    int slot;
    if (!g_freeTextures.empty()) {
        slot = g_freeTextures.back();
        g_freeTextures.pop_back();
    } else {
        slot = static_cast<int>(g_textures.size());
        g_textures.emplace_back();
    }
    // Assigning a fresh Texture also replaces any PagedPicture left in a reused slot.
    g_textures[static_cast<size_t>(slot)] = Texture{texture, w, h, 0, std::move(paged)};
    return slot;
}

// Drops one image's reference. At zero the SDL texture is destroyed, and resetting the slot frees
// its PagedPicture through the unique_ptr, before the slot is queued for reuse.
void releaseTextureRef(int slot) {
    Texture& t = g_textures[static_cast<size_t>(slot)];
    if (--t.refs > 0) return;
    if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
    t = Texture{};
    g_freeTextures.push_back(slot);
}

// Makes an image over `rect` of the given texture and counts it as one more user. It returns the
// handle, which is slot + 1.
int32_t addImage(int textureSlot, const SDL_Rect& rect) {
    int slot;
    if (!g_freeImages.empty()) {
        slot = g_freeImages.back();
        g_freeImages.pop_back();
    } else {
        slot = static_cast<int>(g_images.size());
        g_images.emplace_back();
    }
    g_images[static_cast<size_t>(slot)] = Image{true, textureSlot, rect};
    ++g_textures[static_cast<size_t>(textureSlot)].refs;
    return slot + 1;
}

// A picture to be kept in bands is gathered here whole first. One buffer serves every
// picture loaded before the next present (the sheets load one after another at
// start-up). It is mapped in huge pages where the system allows: touching 15 MB in
// 4 KB pages costs more than decoding the sheet.
struct GatherBuffer {
    void* base = nullptr;
    size_t bytes = 0;
};
GatherBuffer g_gather;

// The buffer only grows. A request that fits the current mapping reuses it; a larger one unmaps it
// and maps a new one. The size is rounded up to whole 2 MiB pages: 1000 x 1000 pixels is 4,000,000
// bytes, which becomes 4,194,304. Returns null if the mapping fails.
uint32_t* gatherBuffer(size_t pixels) {
    constexpr size_t kHuge = size_t{2} << 20;
    const size_t want = (pixels * 4 + kHuge - 1) / kHuge * kHuge;
    if (want > g_gather.bytes) {
        releaseGatherBuffer();
        // Over-mapped by a huge page so that the buffer can start on one.
        void* m =
            mmap(nullptr, want + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) return nullptr;
        // Rounds the mapping's address up to the next 2 MiB boundary. The `head` bytes before it
        // and the `kHuge - head` bytes after `start + want` are unmapped, so exactly `want` bytes
        // stay mapped.
        const auto start = (reinterpret_cast<uintptr_t>(m) + kHuge - 1) / kHuge * kHuge;
        const size_t head = start - reinterpret_cast<uintptr_t>(m);
        if (head > 0) munmap(m, head);
        if (kHuge - head > 0) munmap(reinterpret_cast<void*>(start + want), kHuge - head);
        // Only advice to the kernel: when huge pages are refused, the buffer still works with
        // ordinary pages.
        madvise(reinterpret_cast<void*>(start), want, MADV_HUGEPAGE);
        g_gather = GatherBuffer{reinterpret_cast<void*>(start), want};
    }
    return static_cast<uint32_t*>(g_gather.base);
}

// The transparent colour becomes alpha 0 (the colour itself is kept, so an opaque draw
// still shows it).
void keyOut(void* pixels, int pitch, int w, int h) {
    const Core& c = core();
    // Packs the transparent colour as 0x00RRGGBB to match the pixel layout. With (255, 0, 255),
    // key 0xFF00FF turns pixel 0xFFFF00FF into 0x00FF00FF.
    const uint32_t key = (static_cast<uint32_t>(c.transR) << 16) |
                         (static_cast<uint32_t>(c.transG) << 8) | static_cast<uint32_t>(c.transB);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
        for (int x = 0; x < w; ++x) {
            // Only the alpha byte is cleared. The RGB bytes stay, so an opaque draw still shows
            // the colour.
            if ((row[x] & 0x00FFFFFFu) == key) row[x] &= 0x00FFFFFFu;
        }
    }
}

// Makes a w x h ARGB8888 texture and lets `fill` write its pixels in place (the
// software renderer hands out the texture's own memory: no copy of the picture is
// made). Returns the texture slot or -1.
template <typename Fill>
int textureFilledBy(int w, int h, Fill fill) {
    Core& c = core();
    if (c.renderer == nullptr) {
        note("images need init() first");
        return -1;
    }
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    // Large pictures taller than one band go through the gather buffer, packed at pitch w * 4, and
    // become a PagedPicture with no SDL texture. All others get a streaming texture that is locked
    // and filled directly.
    if (bytes >= PagedPicture::kMinBytes && h > PagedPicture::kBandRows) {
        uint32_t* pixels = gatherBuffer(bytes / 4);
        // `fill` must write every row of the w x h area at the given pitch and return false on
        // failure.
        if (pixels == nullptr || !fill(pixels, w * 4)) {
            note("cannot create a %d x %d picture", w, h);
            return -1;
        }
        keyOut(pixels, w * 4, w, h);
        // keyOut runs once at load time, so a later setTransColor does not change pictures already
        // loaded.
        return addTexture(nullptr, w, h, std::make_unique<PagedPicture>(pixels, w, h));
    }
    SDL_Texture* t =
        SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    bool ok = t != nullptr && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0;
    if (ok) {
        ok = fill(pixels, pitch);
        if (ok) keyOut(pixels, pitch, w, h);
        // Unlocked on both success and failure of `fill`, before the texture is kept or destroyed.
        SDL_UnlockTexture(t);
    }
    if (!ok) {
        note("cannot create a %d x %d texture: %s", w, h, SDL_GetError());
        if (t != nullptr) SDL_DestroyTexture(t);
        return -1;
    }
    return addTexture(t, w, h);
}

// Any loaded surface, converted to ARGB8888 with the transparent colour as alpha.
int textureFromSurface(SDL_Surface* loaded) {
    // Palette images and images with a colour key of their own have no direct
    // conversion; they go through a converted surface.
    SDL_Surface* direct =
        SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) || SDL_HasColorKey(loaded)
            ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)
            : loaded;
    if (direct == nullptr) {
        note("cannot convert image: %s", SDL_GetError());
        return -1;
    }
    // The lambda converts into the destination at its own pitch, which can differ from the
    // surface's pitch.
    int slot = textureFilledBy(direct->w, direct->h, [direct](void* pixels, int pitch) {
        SDL_LockSurface(direct);
        bool ok = SDL_ConvertPixels(direct->w, direct->h, direct->format->format, direct->pixels,
                                    direct->pitch, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
        SDL_UnlockSurface(direct);
        return ok;
    });
    // Only the converted copy is freed here; the caller keeps ownership of `loaded`.
    if (direct != loaded) SDL_FreeSurface(direct);
    return slot;
}

// Reads n bytes as a little-endian unsigned number: the bytes 0x36 0x00 0x00 0x00 give 54.
uint32_t le(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

constexpr size_t kBmpHeader = 54;

// An uncompressed 24-bit Windows bitmap (the sheets' format) is read row by row straight
// into its texture, in file order. Returns -2 when the header is not such a bitmap.
int textureFromBmp24(const uint8_t* head, const ImageSource& src) {
    // Accepts only "BM" files whose info header is at least 40 bytes, with one plane, 24 bits per
    // pixel and compression 0. Returning -2 here, or at the next check, happens before anything
    // past the first 54 bytes is read, so the caller can go on reading the rest of the file.
    if (src.size < kBmpHeader || head[0] != 'B' || head[1] != 'M' || le(head + 14, 4) < 40 ||
        le(head + 26, 2) != 1 || le(head + 28, 2) != 24 || le(head + 30, 4) != 0) {
        return -2;
    }
    const int32_t w = static_cast<int32_t>(le(head + 18, 4));
    const int32_t rawH = static_cast<int32_t>(le(head + 22, 4));
    const bool topDown = rawH < 0;
    // A negative height marks a bitmap stored top-down; otherwise the first row in the file is the
    // bottom one.
    const int64_t h = topDown ? -static_cast<int64_t>(rawH) : rawH;
    const uint64_t offset = le(head + 10, 4);
    // Each row is padded to a multiple of 4 bytes: w = 10 needs 30 bytes and takes 32.
    const uint64_t stride = (static_cast<uint64_t>(w) * 3 + 3) & ~uint64_t{3};
    // The whole pixel array, from `offset`, must fit inside the declared size, so the row reads
    // below stay within the data.
    if (w <= 0 || h <= 0 || w > 16384 || h > 65536 || offset < kBmpHeader ||
        offset + stride * static_cast<uint64_t>(h) > src.size) {
        return -2;
    }
    // One buffer serves both jobs: skipping the gap between the header and the pixel data, and
    // holding each row.
    std::vector<uint8_t> row(std::max<uint64_t>(stride, offset - kBmpHeader));
    if (offset > kBmpHeader && !src.read(src.context, row.data(), offset - kBmpHeader)) return -1;
    return textureFilledBy(w, static_cast<int>(h), [&](void* pixels, int pitch) {
        for (int64_t r = 0; r < h; ++r) {
            if (!src.read(src.context, row.data(), stride)) return false;
            // Rows arrive in file order. For a bottom-up file with h = 100, file row 0 goes to y =
            // 99.
            const int64_t y = topDown ? r : h - 1 - r;
            auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
            const uint8_t* p = row.data();
            for (int32_t x = 0; x < w; ++x, p += 3) {
                // File pixels are stored as B, G, R. They become opaque 0xAARRGGBB, with alpha
                // later cleared by keyOut for the transparent colour.
                dst[x] = 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
            }
        }
        return true;
    });
}

// Texture slot for an image file given piece by piece, or -1.
int textureFromSource(const ImageSource& src) {
    // The size must fit in an int, because SDL_RWFromConstMem takes the length as an int.
    if (src.read == nullptr || src.size == 0 || src.size > 0x7FFFFFFF) {
        note("cannot read image: no data");
        return -1;
    }
    // Sources shorter than a header are read whole here; textureFromBmp24 then returns -2, and the
    // read of the remainder below asks for 0 bytes.
    std::vector<uint8_t> bytes(std::min(src.size, kBmpHeader));
    if (!src.read(src.context, bytes.data(), bytes.size())) {
        note("cannot read image: the data ends early");
        return -1;
    }
    int slot = textureFromBmp24(bytes.data(), src);
    // -1 is a real failure. Only -2 (not a plain 24-bit bitmap) falls through to the general
    // loader.
    if (slot != -2) return slot;
    // Any other format: the whole file for the image loader.
    const size_t head = bytes.size();
    // The header bytes already read are kept at the front, so `bytes` ends up holding the complete
    // file.
    bytes.resize(src.size);
    if (!src.read(src.context, bytes.data() + head, src.size - head)) {
        note("cannot read image: the data ends early");
        return -1;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Passing 1 lets IMG_Load_RW close `rw` itself, whether decoding succeeds or fails.
    SDL_Surface* s = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
    if (s == nullptr) {
        note("cannot read image from memory: %s", IMG_GetError());
        return -1;
    }
    slot = textureFromSurface(s);
    SDL_FreeSurface(s);
    return slot;
}

struct MemoryReader {
    const uint8_t* next;
    const uint8_t* end;
};

// Either copies exactly n bytes and advances, or returns false and leaves the position where it
// was.
bool readMemory(void* context, uint8_t* out, size_t n) {
    auto* m = static_cast<MemoryReader*>(context);
    if (n > static_cast<size_t>(m->end - m->next)) return false;
    std::memcpy(out, m->next, n);
    m->next += n;
    return true;
}

// Runs `make` with an ImageSource over a file image held in memory.
template <typename Make>
auto fromMemory(const void* fileImage, size_t size, Make make) {
    const auto* b = static_cast<const uint8_t*>(fileImage);
    // A null file image gives a source of size 0, which textureFromSource reports as "no data".
    MemoryReader m{b, b != nullptr ? b + size : nullptr};
    return make(ImageSource{readMemory, &m, b != nullptr ? size : 0});
}

}  // namespace

SDL_Color brightened(Color col) {
    const Core& c = core();
    // Scales each channel by brightness / 255 and makes the result opaque: channel 200 at
    // brightness 128 gives 200 * 128 / 255 = 100.
    auto ch = [](uint32_t v, int b) { return static_cast<Uint8>((v & 0xFF) * b / 255); };
    return SDL_Color{ch(col >> 16, c.brightR), ch(col >> 8, c.brightG), ch(col, c.brightB), 255};
}

void applyBlend(SDL_Texture* texture, bool transparent) {
    const Core& c = core();
    // Mode 1 blends every draw at alpha blendParam, even when `transparent` is false. Otherwise
    // alpha is used only for transparent draws, and an opaque draw copies pixels that include the
    // keyed colour.
    if (c.blendMode == 1) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(c.blendParam));
    } else {
        SDL_SetTextureBlendMode(texture, transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(texture, 255);
    }
}

// Writes the alpha for the draw colour through `alpha` and returns the matching blend mode:
// blending at blendParam in mode 1, otherwise opaque.
SDL_BlendMode primitiveBlend(uint8_t* alpha) {
    const Core& c = core();
    if (c.blendMode == 1) {
        *alpha = static_cast<uint8_t>(c.blendParam);
        return SDL_BLENDMODE_BLEND;
    }
    *alpha = 255;
    return SDL_BLENDMODE_NONE;
}

void releaseImagesOnEnd() {
    releaseAllImages();
}

void releaseGatherBuffer() {
    // Frees the shared gather mapping. Clearing the record makes the next gatherBuffer call map
    // afresh.
    if (g_gather.base != nullptr) munmap(g_gather.base, g_gather.bytes);
    g_gather = GatherBuffer{};
}

}  // namespace kit::sdl

namespace kit {

using namespace kit::sdl;

Color color(int red, int green, int blue) {
    // Each component is clamped to 0..255 and packed as 0x00RRGGBB: color(300, -5, 16) gives
    // 0xFF0010.
    auto ch = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return (ch(red) << 16) | (ch(green) << 8) | ch(blue);
}

int32_t deriveImage(int32_t source, int x, int y, int width, int height) {
    Image* src = imageFor(source);
    // The new rectangle must lie inside the source image's own rectangle. It is not checked
    // against the whole texture.
    if (src == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > src->rect.w ||
        y + height > src->rect.h) {
        return -1;
    }
    // Offsets are relative to the source's rectangle. A source at {32, 0, 64, 64} with x 16, y 8
    // and size 16 x 16 gives {48, 8, 16, 16} on the same texture.
    SDL_Rect r{src->rect.x + x, src->rect.y + y, width, height};
    return addImage(src->texture, r);
}

int deleteImage(int32_t image) {
    Image* im = imageFor(image);
    if (im == nullptr) return -1;
    int texture = im->texture;
    *im = Image{};
    // The slot is freed before the texture reference is dropped; a later image may receive the
    // same handle again.
    g_freeImages.push_back(image - 1);
    releaseTextureRef(texture);
    return 0;
}

// All handles and texture slots become invalid. Clearing g_textures also frees every PagedPicture.
void releaseAllImages() {
    for (Texture& t : g_textures) {
        if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
    }
    g_textures.clear();
    g_freeTextures.clear();
    g_images.clear();
    g_freeImages.clear();
}

int drawImage(int x, int y, int32_t image, bool transparent) {
    Core& c = core();
    Image* im = imageFor(image);
    if (im == nullptr || c.renderer == nullptr) return -1;
    // With drawing switched off, a valid call succeeds without touching any pixels.
    if (!c.drawing) return 0;
    Texture& whole = g_textures[static_cast<size_t>(im->texture)];
    // Colour mod and blend mode are texture state shared by every image cut from the texture, so
    // they are set again before each draw.
    auto prepare = [&](SDL_Texture* t) {
        SDL_SetTextureColorMod(t, static_cast<Uint8>(c.brightR), static_cast<Uint8>(c.brightG),
                               static_cast<Uint8>(c.brightB));
        applyBlend(t, transparent);
    };
    // A banded picture draws itself through `prepare`, and its result is returned as is.
    if (whole.paged) return whole.paged->draw(c.renderer, im->rect, x, y, prepare);
    prepare(whole.texture);
    SDL_Rect dst{x, y, im->rect.w, im->rect.h};
    return SDL_RenderCopy(c.renderer, whole.texture, &im->rect, &dst) == 0 ? 0 : -1;
}

int setBlendMode(int mode, int param) {
    Core& c = core();
    // Any mode other than 0 or 1 is noted and treated as 0. The parameter is clamped to 0..255
    // either way.
    if (mode != 0 && mode != 1) {
        note("blend mode %d is not supported; drawing normally", mode);
        mode = 0;
    }
    c.blendMode = mode;
    c.blendParam = std::clamp(param, 0, 255);
    return 0;
}

int setBrightness(int red, int green, int blue) {
    Core& c = core();
    c.brightR = std::clamp(red, 0, 255);
    c.brightG = std::clamp(green, 0, 255);
    c.brightB = std::clamp(blue, 0, 255);
    return 0;
}

int drawBox(int x1, int y1, int x2, int y2, Color col, bool filled) {
    Core& c = core();
    if (c.renderer == nullptr) return -1;
    // x2 and y2 are exclusive: (10, 10)-(20, 15) covers 10 x 5 pixels. Empty or inverted boxes
    // draw nothing and return 0.
    if (x2 <= x1 || y2 <= y1 || !c.drawing) return 0;
    SDL_Color b = brightened(col);
    uint8_t alpha = 255;
    SDL_SetRenderDrawBlendMode(c.renderer, primitiveBlend(&alpha));
    SDL_SetRenderDrawColor(c.renderer, b.r, b.g, b.b, alpha);
    SDL_Rect r{x1, y1, x2 - x1, y2 - y1};
    int rc = filled ? SDL_RenderFillRect(c.renderer, &r) : SDL_RenderDrawRect(c.renderer, &r);
    return rc == 0 ? 0 : -1;
}

int setTransColor(int red, int green, int blue) {
    Core& c = core();
    c.transR = std::clamp(red, 0, 255);
    c.transG = std::clamp(green, 0, 255);
    c.transB = std::clamp(blue, 0, 255);
    return 0;
}

int32_t loadImage(const char* path) {
    if (path == nullptr || *path == '\0') {
        note("cannot load image: no path");
        return -1;
    }
    // Checked before IMG_Load, which would otherwise block on a pipe.
    if (!isRegularFile(path)) {  // a pipe at the name would hang the loader
        note("cannot load image %s: not a regular file", path);
        return -1;
    }
    SDL_Surface* s = IMG_Load(path);
    if (s == nullptr) {
        note("cannot load image %s: %s", path, IMG_GetError());
        return -1;
    }
    int tex = textureFromSurface(s);
    SDL_FreeSurface(s);
    if (tex < 0) return -1;
    const Texture& t = g_textures[static_cast<size_t>(tex)];
    // The new handle covers the whole texture; cut-outs come from deriveImage.
    return addImage(tex, SDL_Rect{0, 0, t.width, t.height});
}

int32_t createImageFromSource(const ImageSource& source) {
    int tex = textureFromSource(source);
    if (tex < 0) return -1;
    const Texture& t = g_textures[static_cast<size_t>(tex)];
    return addImage(tex, SDL_Rect{0, 0, t.width, t.height});
}

int32_t createImageFromMemory(const void* fileImage, size_t size) {
    return fromMemory(fileImage, size,
                      [](const ImageSource& src) { return createImageFromSource(src); });
}

int createDivImageFromSource(const ImageSource& source, int count, int columns, int rows, int cellW,
                             int cellH, int32_t* out) {
    // `out` must have room for `count` handles. Cells fill rows left to right, one row after
    // another.
    if (out == nullptr || count <= 0 || columns <= 0 || rows <= 0 || cellW <= 0 || cellH <= 0 ||
        count > columns * rows) {
        note("cannot cut image: bad cell layout (%d cells, %d x %d of %d x %d)", count, columns,
             rows, cellW, cellH);
        return -1;
    }
    int tex = textureFromSource(source);
    if (tex < 0) return -1;
    // A temporary reference keeps the texture alive while the cells are added.
    ++g_textures[static_cast<size_t>(tex)].refs;
    const Texture& whole = g_textures[static_cast<size_t>(tex)];
    // Products are computed as long so that large cell counts cannot overflow int.
    if (static_cast<long>(columns) * cellW > whole.width ||
        static_cast<long>(rows) * cellH > whole.height) {
        note("cannot cut %d x %d cells of %d x %d from a %d x %d image", columns, rows, cellW,
             cellH, whole.width, whole.height);
        // Dropping the temporary reference while it is the only one destroys the texture, so a
        // rejected layout leaves nothing behind.
        releaseTextureRef(tex);
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        // Cell i is at column i % columns and row i / columns: with 4 columns of 16 x 16, cell 5
        // is at (16, 16).
        SDL_Rect r{(i % columns) * cellW, (i / columns) * cellH, cellW, cellH};
        out[i] = addImage(tex, r);
    }
    // Each cell now holds its own reference, so the texture outlives this call only if at least
    // one cell was made.
    releaseTextureRef(tex);
    return 0;
}

int createDivImageFromMemory(const void* fileImage, size_t size, int count, int columns, int rows,
                             int cellW, int cellH, int32_t* out) {
    return fromMemory(fileImage, size, [&](const ImageSource& src) {
        return createDivImageFromSource(src, count, columns, rows, cellW, cellH, out);
    });
}

int32_t makeImage(int width, int height) {
    Core& c = core();
    if (width <= 0 || height <= 0 || c.renderer == nullptr) {
        note("cannot make a %d x %d image", width, height);
        return -1;
    }
    SDL_Texture* t = SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, width, height);
    if (t == nullptr) {
        note("cannot make a %d x %d image: %s", width, height, SDL_GetError());
        return -1;
    }
    // A static texture has no defined contents until updated, so it is cleared to 0, which is
    // transparent black.
    std::vector<uint32_t> zeros(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    SDL_UpdateTexture(t, nullptr, zeros.data(), width * 4);
    int tex = addTexture(t, width, height);
    return addImage(tex, SDL_Rect{0, 0, width, height});
}

int imageSize(int32_t image, int* width, int* height) {
    Image* im = imageFor(image);
    if (im == nullptr) return -1;
    // Reports the image's own rectangle, not its texture's size. Either output may be null.
    if (width != nullptr) *width = im->rect.w;
    if (height != nullptr) *height = im->rect.h;
    return 0;
}

}  // namespace kit
