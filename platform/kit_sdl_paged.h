// SPDX-License-Identifier: GPL-3.0-or-later
// SDL kit: tall pictures (the game's sheets, up to 320 x 11520) kept as bands of rows,
// each band compressed as runs of equal pixels and made a texture only while it is drawn.
// The software renderer keeps every texture as four bytes a pixel: the sheets whole
// would hold 65 MB. Bands not drawn lately are given back once the bands held pass a
// budget, and made again (a fraction of a millisecond each) when drawn again. Drawing
// a band is a copy without scaling, so the screen shows the same pixels as one texture.
#pragma once

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit::sdl {

class PagedPicture {
   public:
    static constexpr int kBandRows = 32;
    // Pictures at least this large (in texture bytes) are worth banding.
    static constexpr size_t kMinBytes = size_t{2} << 20;
    // The bands held as textures by all pictures together, before old ones are given back.
    // With the heap in 2 MB pages, 16 MB of bands took a long play's peak memory past
    // 100 MB; at 8 MB it stays near 91 MB.
    static constexpr size_t kBudgetBytes = size_t{8} << 20;

    // `pixels`: w x h ARGB8888, rows packed.
    PagedPicture(const uint32_t* pixels, int w, int h);
    ~PagedPicture();
    PagedPicture(const PagedPicture&) = delete;
    PagedPicture& operator=(const PagedPicture&) = delete;

    // Copies `src` of the picture to the renderer at (x, y), unscaled; `prepare` is called
    // on each band's texture first (colour, alpha and blend modes). 0 / -1.
    template <typename Prepare>
    int draw(SDL_Renderer* renderer, const SDL_Rect& src, int x, int y, Prepare prepare) {
        int result = 0;
        const int top = std::max(src.y, 0);
        const int bottom = std::min(src.y + src.h, height_);
        for (int y0 = top; y0 < bottom;) {
            Band& b = bands_[static_cast<size_t>(y0 / kBandRows)];
            const int bandTop = (y0 / kBandRows) * kBandRows;
            const int rows = std::min(bottom, bandTop + b.rows) - y0;
            SDL_Texture* t = texture(renderer, b);
            if (t == nullptr) return -1;
            prepare(t);
            SDL_Rect from{src.x, y0 - bandTop, src.w, rows};
            SDL_Rect to{x, y + (y0 - src.y), src.w, rows};
            if (SDL_RenderCopy(renderer, t, &from, &to) != 0) result = -1;
            y0 += rows;
        }
        return result;
    }

    // Bytes held now by band textures, by all pictures; the budget (tests make it small).
    static size_t heldBytes();
    static void setBudget(size_t bytes);

   private:
    struct Band {
        int rows = 0;
        std::vector<uint32_t> runs;  // (count, pixel) pairs; empty when kept as a texture
        SDL_Texture* texture = nullptr;
        uint64_t lastUse = 0;
    };
    SDL_Texture* texture(SDL_Renderer* renderer, Band& band);
    void release(Band& band);

    int width_;
    int height_;
    std::vector<Band> bands_;
};

}  // namespace kit::sdl
