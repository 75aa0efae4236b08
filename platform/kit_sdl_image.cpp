// SDL kit: images (a table of {shared texture, source rectangle}), loading with the
// transparent colour turned into alpha, and the drawing calls (images, boxes, blend
// mode, brightness).
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <vector>

#include "platform/kit_sdl_internal.h"

namespace kit::sdl {
namespace {

struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int refs = 0;  // image handles using it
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
    if (handle < 1 || static_cast<size_t>(handle) > g_images.size()) return nullptr;
    Image& im = g_images[static_cast<size_t>(handle - 1)];
    return im.used ? &im : nullptr;
}

int addTexture(SDL_Texture* texture, int w, int h) {
    int slot;
    if (!g_freeTextures.empty()) {
        slot = g_freeTextures.back();
        g_freeTextures.pop_back();
    } else {
        slot = static_cast<int>(g_textures.size());
        g_textures.emplace_back();
    }
    g_textures[static_cast<size_t>(slot)] = Texture{texture, w, h, 0};
    return slot;
}

void releaseTextureRef(int slot) {
    Texture& t = g_textures[static_cast<size_t>(slot)];
    if (--t.refs > 0) return;
    if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
    t = Texture{};
    g_freeTextures.push_back(slot);
}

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

// Converts any loaded surface to ARGB8888 with the transparent colour as alpha 0 (the
// colour itself is kept, so an opaque draw still shows it) and uploads it.
int textureFromSurface(SDL_Surface* loaded) {
    Core& c = core();
    if (c.renderer == nullptr) {
        note("images need init() first");
        return -1;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (s == nullptr) {
        note("cannot convert image: %s", SDL_GetError());
        return -1;
    }
    const uint32_t key = (static_cast<uint32_t>(c.transR) << 16) |
                         (static_cast<uint32_t>(c.transG) << 8) | static_cast<uint32_t>(c.transB);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & 0x00FFFFFFu) == key) row[x] &= 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(s);
    SDL_Texture* t = SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, s->w, s->h);
    if (t == nullptr || SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) != 0) {
        note("cannot create a %d x %d texture: %s", s->w, s->h, SDL_GetError());
        if (t != nullptr) SDL_DestroyTexture(t);
        SDL_FreeSurface(s);
        return -1;
    }
    int slot = addTexture(t, s->w, s->h);
    SDL_FreeSurface(s);
    return slot;
}

SDL_Surface* surfaceFromMemory(const void* bytes, size_t size) {
    if (bytes == nullptr || size == 0 || size > 0x7FFFFFFF) {
        note("cannot read image: no data");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    SDL_Surface* s = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
    if (s == nullptr) note("cannot read image from memory: %s", IMG_GetError());
    return s;
}

}  // namespace

SDL_Color brightened(Color col) {
    const Core& c = core();
    auto ch = [](uint32_t v, int b) { return static_cast<Uint8>((v & 0xFF) * b / 255); };
    return SDL_Color{ch(col >> 16, c.brightR), ch(col >> 8, c.brightG), ch(col, c.brightB), 255};
}

void applyBlend(SDL_Texture* texture, bool transparent) {
    const Core& c = core();
    if (c.blendMode == 1) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(c.blendParam));
    } else {
        SDL_SetTextureBlendMode(texture, transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(texture, 255);
    }
}

SDL_BlendMode primitiveBlend(uint8_t* alpha) {
    const Core& c = core();
    if (c.blendMode == 1) {
        *alpha = static_cast<uint8_t>(c.blendParam);
        return SDL_BLENDMODE_BLEND;
    }
    *alpha = 255;
    return SDL_BLENDMODE_NONE;
}

void releaseImagesOnEnd() { releaseAllImages(); }

}  // namespace kit::sdl

namespace kit {

using namespace kit::sdl;

Color color(int red, int green, int blue) {
    auto ch = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return (ch(red) << 16) | (ch(green) << 8) | ch(blue);
}

int32_t deriveImage(int32_t source, int x, int y, int width, int height) {
    Image* src = imageFor(source);
    if (src == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0 ||
        x + width > src->rect.w || y + height > src->rect.h) {
        return -1;
    }
    SDL_Rect r{src->rect.x + x, src->rect.y + y, width, height};
    return addImage(src->texture, r);
}

int deleteImage(int32_t image) {
    Image* im = imageFor(image);
    if (im == nullptr) return -1;
    int texture = im->texture;
    *im = Image{};
    g_freeImages.push_back(image - 1);
    releaseTextureRef(texture);
    return 0;
}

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
    SDL_Texture* t = g_textures[static_cast<size_t>(im->texture)].texture;
    SDL_SetTextureColorMod(t, static_cast<Uint8>(c.brightR), static_cast<Uint8>(c.brightG),
                           static_cast<Uint8>(c.brightB));
    applyBlend(t, transparent);
    SDL_Rect dst{x, y, im->rect.w, im->rect.h};
    return SDL_RenderCopy(c.renderer, t, &im->rect, &dst) == 0 ? 0 : -1;
}

int setBlendMode(int mode, int param) {
    Core& c = core();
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
    if (x2 <= x1 || y2 <= y1) return 0;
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
    SDL_Surface* s = IMG_Load(path);
    if (s == nullptr) {
        note("cannot load image %s: %s", path, IMG_GetError());
        return -1;
    }
    int tex = textureFromSurface(s);
    SDL_FreeSurface(s);
    if (tex < 0) return -1;
    const Texture& t = g_textures[static_cast<size_t>(tex)];
    return addImage(tex, SDL_Rect{0, 0, t.width, t.height});
}

int32_t createImageFromMemory(const void* fileImage, size_t size) {
    SDL_Surface* s = surfaceFromMemory(fileImage, size);
    if (s == nullptr) return -1;
    int tex = textureFromSurface(s);
    SDL_FreeSurface(s);
    if (tex < 0) return -1;
    const Texture& t = g_textures[static_cast<size_t>(tex)];
    return addImage(tex, SDL_Rect{0, 0, t.width, t.height});
}

int createDivImageFromMemory(const void* fileImage, size_t size, int count, int columns, int rows,
                             int cellW, int cellH, int32_t* out) {
    if (out == nullptr || count <= 0 || columns <= 0 || rows <= 0 || cellW <= 0 || cellH <= 0 ||
        count > columns * rows) {
        note("cannot cut image: bad cell layout (%d cells, %d x %d of %d x %d)", count, columns,
             rows, cellW, cellH);
        return -1;
    }
    SDL_Surface* s = surfaceFromMemory(fileImage, size);
    if (s == nullptr) return -1;
    if (static_cast<long>(columns) * cellW > s->w || static_cast<long>(rows) * cellH > s->h) {
        note("cannot cut %d x %d cells of %d x %d from a %d x %d image", columns, rows, cellW,
             cellH, s->w, s->h);
        SDL_FreeSurface(s);
        return -1;
    }
    int tex = textureFromSurface(s);
    SDL_FreeSurface(s);
    if (tex < 0) return -1;
    // A temporary reference keeps the texture alive while the cells are added.
    ++g_textures[static_cast<size_t>(tex)].refs;
    for (int i = 0; i < count; ++i) {
        SDL_Rect r{(i % columns) * cellW, (i / columns) * cellH, cellW, cellH};
        out[i] = addImage(tex, r);
    }
    releaseTextureRef(tex);
    return 0;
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
    std::vector<uint32_t> zeros(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    SDL_UpdateTexture(t, nullptr, zeros.data(), width * 4);
    int tex = addTexture(t, width, height);
    return addImage(tex, SDL_Rect{0, 0, width, height});
}

int imageSize(int32_t image, int* width, int* height) {
    Image* im = imageFor(image);
    if (im == nullptr) return -1;
    if (width != nullptr) *width = im->rect.w;
    if (height != nullptr) *height = im->rect.h;
    return 0;
}

}  // namespace kit
