// SPDX-License-Identifier: GPL-3.0-or-later
// SDL kit: fonts and text. Text is cp932 and laid out on the game's grid: a lead byte
// starts a full-width cell `size` pixels wide, any other byte a half-width cell of
// size / 2. Glyphs are rendered once in white per (font, character), kept as textures
// and tinted with a colour modulation when drawn.
//
// Faces: the plain 10-pixel font is the M+ 10-dot bitmap font (its kanji face is
// indexed by JIS X 0208 codes, its half-width face by JIS X 0201 codes); characters it
// lacks (IBM extensions) come from IPAGothic at the same size. Other plain sizes are
// IPAGothic, mono hinted and drawn solid; smoothed fonts are IPAGothic anti-aliased with
// a one-pixel edge from a second, outlined copy of the face.
//
// Outline faces are found through fontconfig by family (IPAGothic first), so any
// distribution's font packages serve; Debian's paths are tried after them. The bitmap
// font is looked for in the usual X11 font directories (fontconfig does not list it).
//
// Face files are read into memory once (gzip-compressed bitmap fonts are inflated,
// outline fonts mapped) and opened from there: FreeType reading a .pcf.gz through its
// gzip stream re-inflates the file on every new glyph.
#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/common_text.h"
#include "platform/kit_sdl_internal.h"

namespace kit::sdl {
namespace {

// How a face numbers its glyphs.
enum class Charmap { Unicode, Jis0208, Jis0201 };

struct FaceFile {
    const char* path;
    Charmap charmap;
};

// Where distributions put X11 bitmap fonts (Debian, Arch and Fedora, older layouts).
constexpr const char* kMiscDirs[] = {"/usr/share/fonts/X11/misc/", "/usr/share/fonts/misc/",
                                     "/usr/share/X11/fonts/misc/"};
constexpr FaceFile kBitmapFull[] = {{"mplus_j10r.pcf.gz", Charmap::Jis0208}};
constexpr FaceFile kBitmapHalf[] = {{"mplus_j10r-jisx0201.pcf.gz", Charmap::Jis0201},
                                    {"mplus_f10r.pcf.gz", Charmap::Unicode}};
// Japanese outline families, best first, as fontconfig names them.
constexpr const char* kGothicFamilies[] = {
    "IPAGothic", "IPAexGothic", "Noto Sans CJK JP", "Noto Sans JP", "Source Han Sans JP",
    "VL Gothic", "TakaoGothic", "DejaVu Sans",
};
// Debian's files, for a system whose fontconfig does not answer.
constexpr const char* kGothic[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
    "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

struct Face {
    TTF_Font* font = nullptr;
    TTF_Font* outline = nullptr;  // smoothed fonts: the same face with a 1-pixel outline
    Charmap charmap = Charmap::Unicode;
    int ascent = 0;
    int outlineAscent = 0;
};

struct Font {
    bool used = false;
    int size = 10;
    bool smooth = false;
    std::vector<Face> faces;  // tried in order for every character
    int ascent = 0;           // baseline below the top of the cell
};

struct GlyphTex {
    SDL_Texture* texture = nullptr;
    int dx = 0, dy = 0, w = 0, h = 0;  // placement relative to the cell's top-left
};

struct Glyph {
    GlyphTex body;
    GlyphTex edge;
    bool replacement = false;  // not valid cp932 or no face has it: a box is drawn
};

std::vector<Font> g_fonts;
std::map<std::string, TTF_Font*> g_openFaces;  // shared by fonts of the same face and size
std::unordered_map<uint64_t, Glyph> g_glyphs;
bool g_warnedNoFace = false;

// The bytes of one face file, shared by every size opened from it.
struct FaceBytes {
    std::vector<uint8_t> inflated;  // a gzip-compressed file, inflated
    void* mapped = nullptr;         // any other file, mapped read-only
    size_t size = 0;
    const void* data() const { return mapped != nullptr ? mapped : inflated.data(); }
};
std::map<std::string, FaceBytes> g_faceBytes;

bool endsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

bool readFaceFile(const std::string& path, FaceBytes& out) {
    if (endsWith(path, ".gz")) {
        gzFile gz = gzopen(path.c_str(), "rb");
        if (gz == nullptr) return false;
        std::vector<uint8_t> buf;
        uint8_t chunk[65536];
        int got;
        while ((got = gzread(gz, chunk, sizeof chunk)) > 0)
            buf.insert(buf.end(), chunk, chunk + got);
        const bool ok = got == 0 && !buf.empty();
        gzclose(gz);
        if (!ok) return false;
        buf.shrink_to_fit();
        out.inflated = std::move(buf);
        out.size = out.inflated.size();
        return true;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    void* m = MAP_FAILED;
    if (fstat(fd, &st) == 0 && st.st_size > 0)
        m = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (m == MAP_FAILED) return false;
    out.mapped = m;
    out.size = static_cast<size_t>(st.st_size);
    return true;
}

// The face file's bytes in memory, read on first use; nullptr if it cannot be read.
const FaceBytes* faceBytes(const std::string& path) {
    auto it = g_faceBytes.find(path);
    if (it != g_faceBytes.end()) return &it->second;
    FaceBytes bytes;
    if (!readFaceFile(path, bytes) || bytes.size > 0x7FFFFFFF) {
        if (bytes.mapped != nullptr) munmap(bytes.mapped, bytes.size);
        struct stat st;
        if (stat(path.c_str(), &st) == 0) warn("cannot read font %s", path.c_str());
        return nullptr;
    }
    return &g_faceBytes.emplace(path, std::move(bytes)).first->second;
}

void releaseFaceBytes() {
    for (auto& [path, b] : g_faceBytes)
        if (b.mapped != nullptr) munmap(b.mapped, b.size);
    g_faceBytes.clear();
}

TTF_Font* openFace(const std::string& path, int size, bool mono, bool bold, int outline,
                   int index = 0) {
    std::string key = path + '#' + std::to_string(index) + '|' + std::to_string(size) + '|' + (mono ? 'm' : 'n') +
                      (bold ? 'b' : 'r') + std::to_string(outline);
    auto it = g_openFaces.find(key);
    if (it != g_openFaces.end()) return it->second;
    const FaceBytes* bytes = faceBytes(path);
    if (bytes == nullptr) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size));
    TTF_Font* f = rw != nullptr ? TTF_OpenFontIndexRW(rw, 1, size, index) : nullptr;
    if (f == nullptr) {
        warn("cannot open font %s: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, mono ? TTF_HINTING_MONO : TTF_HINTING_NORMAL);
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    g_openFaces.emplace(key, f);
    return f;
}

void addFace(Font& font, TTF_Font* f, Charmap map, TTF_Font* outline) {
    if (f == nullptr) return;
    Face face;
    face.font = f;
    face.outline = outline;
    face.charmap = map;
    face.ascent = TTF_FontAscent(f);
    face.outlineAscent = outline != nullptr ? TTF_FontAscent(outline) : 0;
    font.faces.push_back(face);
}

// The first directory of kMiscDirs holding `name`, "" if none does.
std::string miscFont(const char* name) {
    struct stat st;
    for (const char* dir : kMiscDirs) {
        std::string path = std::string(dir) + name;
        if (stat(path.c_str(), &st) == 0) return path;
    }
    return "";
}

void addBitmapFaces(Font& font) {
    for (const FaceFile& ff : kBitmapFull) {
        std::string path = miscFont(ff.path);
        if (!path.empty()) addFace(font, openFace(path, 10, true, false, 0), ff.charmap, nullptr);
    }
    for (const FaceFile& ff : kBitmapHalf) {
        std::string path = miscFont(ff.path);
        if (path.empty()) continue;
        size_t before = font.faces.size();
        addFace(font, openFace(path, 10, true, false, 0), ff.charmap, nullptr);
        if (font.faces.size() > before) break;
    }
}

struct FaceChoice {
    std::string path;
    int index = 0;  // the face within a collection (.ttc)
};

// The file fontconfig gives for `family`, when the match really is that family (a
// match always gives some font, often one without Japanese).
bool matchFamily(const char* family, FaceChoice* out) {
    FcPattern* want = FcPatternCreate();
    if (want == nullptr) return false;
    FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    FcPattern* got = FcFontMatch(nullptr, want, &result);
    FcPatternDestroy(want);
    if (got == nullptr) return false;
    bool same = false;
    FcChar8* name = nullptr;
    for (int i = 0; !same && FcPatternGetString(got, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        same = FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0;
    FcChar8* file = nullptr;
    int index = 0;
    if (same && FcPatternGetString(got, FC_FILE, 0, &file) == FcResultMatch) {
        if (FcPatternGetInteger(got, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        out->path = reinterpret_cast<const char*>(file);
        out->index = index;
    } else {
        same = false;
    }
    FcPatternDestroy(got);
    return same;
}

// Outline faces to try, best first: the families through fontconfig, then the files.
const std::vector<FaceChoice>& gothicChoices() {
    static const std::vector<FaceChoice> choices = [] {
        std::vector<FaceChoice> list;
        if (FcInit() == FcTrue) {
            for (const char* family : kGothicFamilies) {
                FaceChoice c;
                if (matchFamily(family, &c)) list.push_back(c);
            }
        }
        for (const char* path : kGothic) list.push_back(FaceChoice{path, 0});
        return list;
    }();
    return choices;
}

void addGothicFace(Font& font, int size, bool bold) {
    for (const FaceChoice& c : gothicChoices()) {
        TTF_Font* f = openFace(c.path, size, !font.smooth, bold, 0, c.index);
        if (f == nullptr) continue;
        TTF_Font* outline = font.smooth ? openFace(c.path, size, false, bold, 1, c.index) : nullptr;
        addFace(font, f, Charmap::Unicode, outline);
        return;
    }
}

// JIS X 0208 code of a two-byte cp932 character in rows 1..94, 0 if it has none.
uint32_t jisFromCp932(uint32_t code) {
    uint32_t s1 = code >> 8;
    uint32_t s2 = code & 0xFF;
    if (s1 >= 0xE0) s1 -= 0x40;
    if (s1 < 0x81 || s1 > 0xAF || s2 < 0x40 || s2 > 0xFC || s2 == 0x7F) return 0;
    uint32_t row = (s1 - 0x81) * 2 + 1;
    uint32_t col;
    if (s2 >= 0x9F) {
        ++row;
        col = s2 - 0x9F + 1;
    } else {
        col = s2 - 0x40 + 1 - (s2 >= 0x80 ? 1 : 0);
    }
    return ((row + 0x20) << 8) | (col + 0x20);
}

uint32_t charFor(Charmap map, uint32_t code, uint32_t unicode) {
    switch (map) {
        case Charmap::Jis0208:
            return code > 0xFF ? jisFromCp932(code) : 0;
        case Charmap::Jis0201:
            return (code >= 0x20 && code <= 0x7E) || (code >= 0xA1 && code <= 0xDF) ? code : 0;
        case Charmap::Unicode:
            return unicode;
    }
    return 0;
}

// Uploads a rendered glyph as white with alpha, cropped to its ink. Returns a texture
// with no ink (nothing to draw) as an empty GlyphTex.
GlyphTex uploadGlyph(SDL_Surface* s, int offsetX, int offsetY) {
    GlyphTex g;
    if (s == nullptr) return g;
    std::vector<uint8_t> alpha(static_cast<size_t>(s->w) * static_cast<size_t>(s->h), 0);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            uint8_t a;
            if (s->format->BytesPerPixel == 1) {
                a = row[x] != 0 ? 255 : 0;  // solid glyphs: index 0 is the background
            } else {
                uint32_t p;
                std::memcpy(&p, row + x * 4, 4);
                Uint8 r, gg, b;
                SDL_GetRGBA(p, s->format, &r, &gg, &b, &a);
            }
            alpha[static_cast<size_t>(y * s->w + x)] = a;
        }
    }
    SDL_UnlockSurface(s);
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (alpha[static_cast<size_t>(y * s->w + x)] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return g;
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t a = alpha[static_cast<size_t>((y + y0) * s->w + x + x0)];
            px[static_cast<size_t>(y * w + x)] = (a << 24) | 0xFFFFFFu;
        }
    }
    SDL_Texture* t = SDL_CreateTexture(core().renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, w, h);
    if (t == nullptr) return g;
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    g.texture = t;
    g.dx = offsetX + x0;
    g.dy = offsetY + y0;
    g.w = w;
    g.h = h;
    return g;
}

Glyph renderGlyph(const Font& font, uint32_t code, const unsigned char* bytes, size_t avail) {
    Glyph g;
    uint32_t unicode = 0xFFFD;
    textenc::decodeCp932Char(bytes, avail, &unicode);
    if (unicode == 0xFFFD) {
        g.replacement = true;
        return g;
    }
    if (code < 0x20) return g;  // control characters take a cell and draw nothing
    const SDL_Color white{255, 255, 255, 255};
    for (const Face& face : font.faces) {
        uint32_t ch = charFor(face.charmap, code, unicode);
        if (ch == 0 || TTF_GlyphIsProvided32(face.font, ch) == 0) continue;
        SDL_Surface* s = font.smooth ? TTF_RenderGlyph32_Blended(face.font, ch, white)
                                     : TTF_RenderGlyph32_Solid(face.font, ch, white);
        int top = font.ascent - face.ascent;
        g.body = uploadGlyph(s, 0, top);
        if (s != nullptr) SDL_FreeSurface(s);
        if (face.outline != nullptr) {
            SDL_Surface* o = TTF_RenderGlyph32_Blended(face.outline, ch, white);
            // The outlined face draws its glyph one pixel right of the plain one and with
            // its baseline at its own (larger) ascent.
            g.edge = uploadGlyph(o, -1, font.ascent - face.outlineAscent + 1);
            if (o != nullptr) SDL_FreeSurface(o);
        }
        return g;
    }
    g.replacement = true;
    return g;
}

Font* fontFor(int32_t handle) {
    if (handle < 1 || static_cast<size_t>(handle) > g_fonts.size()) return nullptr;
    Font& f = g_fonts[static_cast<size_t>(handle - 1)];
    return f.used ? &f : nullptr;
}

void drawGlyphTex(const GlyphTex& g, int x, int y, SDL_Color c, Uint8 alpha) {
    if (g.texture == nullptr) return;
    SDL_SetTextureColorMod(g.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(g.texture, alpha);
    SDL_Rect dst{x + g.dx, y + g.dy, g.w, g.h};
    SDL_RenderCopy(core().renderer, g.texture, nullptr, &dst);
}

}  // namespace

int fontSize(int32_t font) {
    const Font* f = fontFor(font);
    return f != nullptr ? f->size : 0;
}

int stringCellsWidth(const char* text, int size) {
    int w = 0;
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0;) {
        bool full = textenc::cp932CharBytes(*p) == 2;
        w += full ? size : size / 2;
        p += (full && p[1] != 0) ? 2 : 1;
    }
    return w;
}

void releaseFontsOnEnd() {
    releaseAllFonts();
}

}  // namespace kit::sdl

namespace kit {

using namespace kit::sdl;

int32_t createFont(int size, int thickness, int fontType) {
    if (size <= 0 || size > 256) {
        note("cannot create a font of size %d", size);
        return -1;
    }
    if (core().renderer == nullptr) {
        note("fonts need init() first");
        return -1;
    }
    Font font;
    font.used = true;
    font.size = size;
    font.smooth = fontType == FONT_EDGE_SMOOTH;
    bool bold = font.smooth && thickness > 1;
    if (!font.smooth && size == 10) addBitmapFaces(font);
    addGothicFace(font, size, bold);
    if (font.faces.empty()) addBitmapFaces(font);  // any face rather than none
    if (font.faces.empty() && !g_warnedNoFace) {
        notice(
            "No Japanese font found (asked fontconfig for IPAGothic and others, and looked for "
            "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf): every character is drawn as "
            "a box. Install IPAGothic (Debian: fonts-ipafont-gothic; Arch: otf-ipafont; "
            "Fedora: ipa-gothic-fonts) and the M+ bitmap fonts (Debian: xfonts-mplus).");
        g_warnedNoFace = true;
    }
    font.ascent = font.faces.empty() ? size : font.faces.front().ascent;
    auto it = std::find_if(g_fonts.begin(), g_fonts.end(), [](const Font& f) { return !f.used; });
    if (it == g_fonts.end()) it = g_fonts.insert(g_fonts.end(), Font{});
    *it = std::move(font);
    return static_cast<int32_t>(it - g_fonts.begin()) + 1;
}

int drawString(int x, int y, const char* text, Color c, int32_t font, Color edgeColor) {
    Core& st = core();
    Font* f = fontFor(font);
    if (f == nullptr || text == nullptr || st.renderer == nullptr) return -1;
    if (!st.drawing) return 0;
    // A row wholly above or below the frame draws nothing and makes no glyphs (the credits
    // would otherwise make every glyph of the whole roll on their first frame). The margin
    // of a cell keeps edges and tall glyphs that reach into the frame.
    if (y - f->size >= kScreenH || y + 2 * f->size <= 0) return 0;
    const SDL_Color body = brightened(c);
    const SDL_Color edge = brightened(edgeColor);
    const Uint8 alpha = st.blendMode == 1 ? static_cast<Uint8>(st.blendParam) : 255;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const size_t n = std::strlen(text);
    const int32_t handle = static_cast<int32_t>(f - g_fonts.data()) + 1;
    int cx = x;
    for (size_t i = 0; i < n;) {
        bool full = textenc::cp932CharBytes(p[i]) == 2;
        size_t len = (full && i + 1 < n) ? 2 : 1;
        uint32_t code = len == 2 ? (static_cast<uint32_t>(p[i]) << 8) | p[i + 1] : p[i];
        // A lead byte at the very end is kept apart from the one-byte characters.
        if (full && len == 1) code |= 0x10000;
        int cellW = full ? f->size : f->size / 2;
        uint64_t key = (static_cast<uint64_t>(handle) << 32) | code;
        auto it = g_glyphs.find(key);
        if (it == g_glyphs.end())
            it = g_glyphs.emplace(key, renderGlyph(*f, code, p + i, len)).first;
        const Glyph& g = it->second;
        if (g.replacement) {
            SDL_SetRenderDrawBlendMode(st.renderer,
                                       alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(st.renderer, body.r, body.g, body.b, alpha);
            SDL_Rect box{cx + 1, y + 1, std::max(1, cellW - 2), std::max(1, f->size - 2)};
            SDL_RenderDrawRect(st.renderer, &box);
        } else {
            drawGlyphTex(g.edge, cx, y, edge, alpha);
            drawGlyphTex(g.body, cx, y, body, alpha);
        }
        cx += cellW;
        i += len;
    }
    return 0;
}

void releaseAllFonts() {
    for (auto& [key, g] : g_glyphs) {
        if (g.body.texture != nullptr) SDL_DestroyTexture(g.body.texture);
        if (g.edge.texture != nullptr) SDL_DestroyTexture(g.edge.texture);
    }
    g_glyphs.clear();
    for (auto& [key, f] : g_openFaces) TTF_CloseFont(f);
    g_openFaces.clear();
    releaseFaceBytes();
    g_fonts.clear();
}

}  // namespace kit
