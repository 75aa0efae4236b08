// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/kit_sdl_paged.h"

#include <algorithm>
#include <utility>

#include "platform/kit_sdl_internal.h"

namespace kit::sdl {
namespace {

// Bands held as textures that can be made again from their runs, with their bytes; and
// the bytes of all of them.
std::vector<std::pair<void*, size_t>> g_held;
// Sum of the byte counts in g_held; permanent band textures are not in it.
size_t g_heldBytes = 0;
// Advanced on every texture() call; each band's lastUse stamp orders eviction.
uint64_t g_useClock = 0;
size_t g_budget = PagedPicture::kBudgetBytes;

}  // namespace

// Rows are split into bands of kBandRows, and the last band may be shorter: h = 100 gives rows 32,
// 32, 32, 4.
PagedPicture::PagedPicture(const uint32_t* pixels, int w, int h) : width_(w), height_(h) {
    bands_.resize(static_cast<size_t>((h + kBandRows - 1) / kBandRows));
    for (size_t i = 0; i < bands_.size(); ++i) {
        Band& b = bands_[i];
        const int top = static_cast<int>(i) * kBandRows;
        b.rows = std::min(kBandRows, h - top);
        const uint32_t* p = pixels + static_cast<size_t>(top) * static_cast<size_t>(w);
        const size_t n = static_cast<size_t>(b.rows) * static_cast<size_t>(w);
        // Runs counted first: the band's runs are allocated once, at their size.
        size_t runs = 0;
        for (size_t k = 0; k < n; ++runs) {
            const uint32_t pixel = p[k];
            while (k < n && p[k] == pixel) ++k;
        }
        // Runs take two words each, so at most n / 4 runs keeps them within half the raw pixels; a
        // 320 x 32 band (10240 pixels) needs 2560 runs or fewer.
        if (runs * 4 <= n) {
            b.runs.reserve(runs * 2);
            for (size_t k = 0; k < n;) {
                size_t run = 1;
                while (k + run < n && p[k + run] == p[k]) ++run;
                b.runs.push_back(static_cast<uint32_t>(run));
                b.runs.push_back(p[k]);
                k += run;
            }
            continue;
        }
        // Too busy to gain from runs: a texture for good.
        b.texture = SDL_CreateTexture(core().renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STATIC, w, b.rows);
        // These textures never enter g_held, so they are never evicted or counted; if creation
        // fails, the band has neither texture nor runs, and draw returns -1.
        if (b.texture != nullptr) SDL_UpdateTexture(b.texture, nullptr, p, w * 4);
    }
}

PagedPicture::~PagedPicture() {
    for (Band& b : bands_) release(b);
}

size_t PagedPicture::heldBytes() {
    return g_heldBytes;
}

void PagedPicture::setBudget(size_t bytes) {
    g_budget = bytes;
}

void PagedPicture::release(Band& band) {
    if (band.texture == nullptr) return;
    SDL_DestroyTexture(band.texture);
    band.texture = nullptr;
    auto it =
        std::find_if(g_held.begin(), g_held.end(), [&](const auto& h) { return h.first == &band; });
    // A band that was never counted needs no bookkeeping.
    if (it == g_held.end()) return;  // kept for good, not counted
    g_heldBytes -= it->second;
    g_held.erase(it);
}

SDL_Texture* PagedPicture::texture(SDL_Renderer* renderer, Band& band) {
    // The stamp is set even for bands already held, so a band drawn now is not the next one
    // evicted.
    band.lastUse = ++g_useClock;
    if (band.texture != nullptr || band.runs.empty()) return band.texture;
    const size_t bytes = static_cast<size_t>(band.rows) * static_cast<size_t>(width_) * 4;
    // Over the budget: the bands drawn longest ago go first.
    while (!g_held.empty() && g_heldBytes + bytes > g_budget) {
        auto oldest =
            std::min_element(g_held.begin(), g_held.end(), [](const auto& a, const auto& b) {
                return static_cast<Band*>(a.first)->lastUse < static_cast<Band*>(b.first)->lastUse;
            });
        // The victim keeps its runs, so it is made again the next time it is drawn.
        Band* victim = static_cast<Band*>(oldest->first);
        SDL_DestroyTexture(victim->texture);
        victim->texture = nullptr;
        g_heldBytes -= oldest->second;
        g_held.erase(oldest);
    }
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, width_, band.rows);
    void* pixels = nullptr;
    int pitch = 0;
    if (t == nullptr || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
        note("cannot make a %d x %d band of a picture: %s", width_, band.rows, SDL_GetError());
        if (t != nullptr) SDL_DestroyTexture(t);
        return nullptr;
    }
    int x = 0;
    auto* row = static_cast<uint32_t*>(pixels);
    // One run may cover parts of several rows: it is filled left to right, wrapping at width_ and
    // stepping down by pitch, which can exceed width_ * 4.
    for (size_t k = 0; k < band.runs.size(); k += 2) {
        for (uint32_t left = band.runs[k]; left > 0;) {
            const int n =
                static_cast<int>(std::min<uint32_t>(left, static_cast<uint32_t>(width_ - x)));
            std::fill_n(row + x, n, band.runs[k + 1]);
            left -= static_cast<uint32_t>(n);
            x += n;
            if (x == width_) {
                x = 0;
                row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(row) + pitch);
            }
        }
    }
    SDL_UnlockTexture(t);
    band.texture = t;
    // g_held keeps a pointer into bands_, which is never resized after construction; the
    // destructor removes these pointers through release.
    g_held.emplace_back(&band, bytes);
    g_heldBytes += bytes;
    return t;
}

}  // namespace kit::sdl
