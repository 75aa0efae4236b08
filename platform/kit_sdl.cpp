// SPDX-License-Identifier: GPL-3.0-or-later
// SDL kit: start-up and shutdown, the window, the 320 x 240 frame, the message pump
// (fullscreen toggle, screenshots, pause on focus loss), the clock, message boxes and
// the notices the player must see.
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/common_icon.h"
#include "platform/common_text.h"
#include "platform/kit_sdl_internal.h"

namespace kit::sdl {

// Every kit function reaches the same Core through this function-local static, built on first
// call. Its window, renderers and flags are the state the whole file shares.
Core& core() {
    static Core c;
    return c;
}

// Diagnostics go to stderr with a "kit: " prefix and an added newline, so callers pass a format
// without one.
void warn(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::fputs("kit: ", stderr);
    std::vfprintf(stderr, fmt, ap);
    std::fputc('\n', stderr);
    va_end(ap);
}

// Same format as warn, but to stdout and flushed at once, so the line shows up even when stdout is
// a pipe or a file.
void note(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::fputs("kit: ", stdout);
    std::vfprintf(stdout, fmt, ap);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    va_end(ap);
}

// Every read-back and draw first points the draw renderer at the target texture. Before init or
// after end both pointers are null and this does nothing.
void bindTarget() {
    Core& c = core();
    if (c.renderer != nullptr && c.target != nullptr) SDL_SetRenderTarget(c.renderer, c.target);
}

namespace {

// Input focus as the message pump last saw it.
bool g_inactive = false;
// Set by a quit event or a window close. processMessages then returns -1 and waitForFocus stops
// waiting.
bool g_quit = false;
// Highest screenshot number written in this run. The next search starts one above it, so numbers
// are not reused while the game runs.
int g_lastShotNumber = 0;
// Counts F12 presses whether or not a file was written. g_lastShotName is empty after a failed
// one.
int g_shotsTaken = 0;
std::string g_lastShotName;
std::vector<uint32_t> g_keptFrame;  // keepFrameForScreenshots, until the next present
// Cleared by every flip, so a kept frame only stands in for the frame it was taken in.
bool g_keptFrameValid = false;
std::vector<std::string> g_notices;  // kept until showNotices

// Upper bound for the player's window scale, both from a resize and from the remembered option.
constexpr int kMaxPlayerScale = 4;

// `text` broken into lines of at most about `width` bytes at spaces (message boxes do
// not wrap by themselves).
std::string wrapped(const std::string& text, size_t width) {
    // out keeps the same length as the consumed part of text, because a space becomes '\n' in
    // place. That is why lineStart, measured in out, lines up with end, measured in text.
    std::string out;
    size_t lineStart = 0;
    for (size_t pos = 0; pos < text.size();) {
        size_t space = text.find(' ', pos);
        size_t end = space == std::string::npos ? text.size() : space;
        // Example with width 4 and "aa bb cc": "aa " is kept, then "bb" would reach 5 bytes, so
        // the space before it turns into '\n'. The same happens before "cc", giving "aa\nbb\ncc".
        // A word longer than width stays whole, because pos > lineStart fails at a line's start.
        if (end - lineStart > width && pos > lineStart) {
            out.back() = '\n';
            lineStart = out.size();
        }
        out.append(text, pos, end - pos);
        if (space != std::string::npos) out += ' ';
        pos = end + 1;
    }
    return out;
}

// The integer scale the window's current size shows, 1..4.
int scaleForWindow(int w, int h) {
    // The largest whole multiple of the frame that fits both ways. With a 320 x 240 frame, a 700 x
    // 500 window gives min(2, 2) = 2. A 3000 x 2000 window gives min(9, 8), clamped to 4, and a
    // window smaller than one frame still gives 1.
    return std::clamp(std::min(w / kScreenW, h / kScreenH), 1, kMaxPlayerScale);
}

// The mouse pointer is hidden over the game in fullscreen only.
void applyCursor() {
    SDL_ShowCursor(core().fullscreen ? SDL_DISABLE : SDL_ENABLE);
}

// mkdir -p: every missing level with mode 0777 less the umask.
bool makeDirs(const std::string& dir) {
    // Starting at 1 means a leading '/' never yields an empty prefix. Each prefix ending before a
    // '/' is made, then the whole path: for "a/b" that is mkdir("a"), then mkdir("a/b").
    for (size_t i = 1; i <= dir.size(); ++i) {
        if (i < dir.size() && dir[i] != '/') continue;
        std::string part = dir.substr(0, i);
        // EEXIST is accepted at every level, and a plain file of that name also returns it. The
        // stat below is what rejects that case. A failed mkdir leaves errno for the caller's
        // message.
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// VESK_PRESENT_STATS=N: from the N-th present on, count presents, wall time and the
// process's CPU time, and print them when the kit ends (scripts/present_bench.py).
struct PresentStats {
    // A value of -1 leaves counting off; openPresenter sets it from the environment variable.
    long from = -1;
    long presents = 0;
    uint32_t startMs = 0;
    double startCpu = 0;
};
PresentStats g_stats;

// User plus system CPU time of the whole process, in milliseconds.
double processCpuMs() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000.0 +
           (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000.0;
}

// Only the present whose count equals from starts the clock. With from = 100, the 100th present
// takes the start times, and printPresentStats reports the presents after it.
void countPresent() {
    if (g_stats.from < 0) return;
    if (++g_stats.presents == g_stats.from) {
        g_stats.startMs = SDL_GetTicks();
        g_stats.startCpu = processCpuMs();
        std::fprintf(stderr, "kit: present stats start\n");
        std::fflush(stderr);
    }
}

void printPresentStats() {
    // Nothing is printed when counting is off or the starting present was never reached.
    if (g_stats.from < 0 || g_stats.presents <= g_stats.from) return;
    std::fprintf(stderr, "kit: present stats: %ld presents in %u ms, %.1f ms CPU\n",
                 g_stats.presents - g_stats.from, SDL_GetTicks() - g_stats.startMs,
                 processCpuMs() - g_stats.startCpu);
    std::fflush(stderr);
}

// Copies the frame to the window, scaled by the largest integer factor that fits and
// centred (black bars around it in fullscreen), and presents it: the frame's pixels are
// uploaded to the presenter, which scales them (on the GPU when it is accelerated).
// Headless runs have no window to show: the frame stays in the target, where
// screenshots read it.
std::vector<uint32_t> g_uploadPixels;

void presentFrame() {
    Core& c = core();
    if (c.renderer == nullptr || c.target == nullptr) return;
    // Without a presenter (headless runs), pending draws are only flushed into the target, which
    // screenshots read.
    if (c.presenter == nullptr || c.screen == nullptr) {
        SDL_RenderFlush(c.renderer);
        return;
    }
    g_uploadPixels.resize(static_cast<size_t>(kScreenW) * kScreenH);
    bindTarget();
    // The target is read back and uploaded to the streaming texture. If either step fails, the
    // frame is neither shown nor counted.
    if (SDL_RenderReadPixels(c.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, g_uploadPixels.data(),
                             kScreenW * 4) != 0 ||
        SDL_UpdateTexture(c.screen, nullptr, g_uploadPixels.data(), kScreenW * 4) != 0) {
        return;
    }
    // Clearing to black first gives the bars around the scaled frame.
    SDL_SetRenderDrawColor(c.presenter, 0, 0, 0, 255);
    SDL_RenderClear(c.presenter);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(c.presenter, &outW, &outH);
    // Example: a 1920 x 1080 output and a 320 x 240 frame give scale min(6, 4) = 4, so a 1280 x
    // 960 picture is placed at (320, 60).
    int scale = std::max(1, std::min(outW / kScreenW, outH / kScreenH));
    SDL_Rect dst{(outW - kScreenW * scale) / 2, (outH - kScreenH * scale) / 2, kScreenW * scale,
                 kScreenH * scale};
    SDL_RenderCopy(c.presenter, c.screen, nullptr, &dst);
    SDL_RenderPresent(c.presenter);
    countPresent();
}

// The window's renderer: an accelerated one with vsync unless VESK_RENDERER=software
// asks otherwise or none exists, else SDL's software renderer.
bool openPresenter() {
    // Expects c.presenter to be null on entry, which end ensures. If the accelerated renderer
    // fails to open, it stays null and the software one is tried next.
    Core& c = core();
    const char* want = std::getenv("VESK_RENDERER");
    bool softwareOnly = want != nullptr && std::strcmp(want, "software") == 0;
    if (!softwareOnly) {
        c.presenter = SDL_CreateRenderer(c.window, -1,
                                         SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (c.presenter == nullptr) {
        c.presenter = SDL_CreateRenderer(c.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (c.presenter == nullptr) return false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(c.presenter, &info);
    // Records what the renderer actually grants, which can differ from the flags asked for.
    c.presenterAccelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    c.presenterVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    c.screen = SDL_CreateTexture(c.presenter, SDL_PIXELFORMAT_ARGB8888,
                                 SDL_TEXTUREACCESS_STREAMING, kScreenW, kScreenH);
    if (c.screen == nullptr) return false;
    // No blending, so the copy replaces the black clear whatever the frame's alpha. Nearest
    // scaling keeps each frame pixel a sharp square.
    SDL_SetTextureBlendMode(c.screen, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(c.screen, SDL_ScaleModeNearest);
    // This is read here, so present statistics only work in runs that open a presenter.
    if (const char* from = std::getenv("VESK_PRESENT_STATS")) g_stats.from = std::atol(from);
    if (std::getenv("VESK_SHOW_RENDERER") != nullptr) {
        std::fprintf(stderr, "kit: presenting through %s%s%s\n", info.name,
                     c.presenterAccelerated ? " (accelerated)" : " (software)",
                     c.presenterVsync ? " with vsync" : "");
    }
    return true;
}

// Once the player has set a scale, it wins over the game's scaleX/scaleY. In fullscreen, or
// without a window, the size is left alone.
void applyWindowSize() {
    Core& c = core();
    if (c.window == nullptr || c.fullscreen) return;
    int sx = c.playerScale > 0 ? c.playerScale : c.scaleX;
    int sy = c.playerScale > 0 ? c.playerScale : c.scaleY;
    SDL_SetWindowSize(c.window, kScreenW * sx, kScreenH * sy);
}

void setFullscreen(bool on) {
    Core& c = core();
    // The wish is stored first, so that before a window exists init can still open in fullscreen.
    // After a failed switch it is put back.
    c.fullscreen = on;
    if (c.window == nullptr) return;
    if (SDL_SetWindowFullscreen(c.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        warn("cannot switch fullscreen: %s", SDL_GetError());
        c.fullscreen = !on;
        return;
    }
    // Leaving fullscreen restores the scaled window size. The frame is presented again because the
    // output size changed.
    if (!on) applyWindowSize();
    applyCursor();
    presentFrame();
}

// The window icon: the game's crest at 32 x 32.
void applyIcon() {
    // iconWanted lets setWindowIcon be called before init, and init calls this again once the
    // window exists.
    Core& c = core();
    if (c.window == nullptr || !c.iconWanted) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return;
    std::vector<uint32_t> px(32 * 32);
    icon::drawCrest(px.data(), 32);
    // Copied row by row because the surface's pitch may be wider than 32 pixels of 4 bytes.
    for (int y = 0; y < 32; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, px.data() + y * 32, 32 * 4);
    SDL_SetWindowIcon(c.window, s);
    SDL_FreeSurface(s);
}

bool isDriver(const char* want) {
    const char* d = SDL_GetCurrentVideoDriver();
    return d != nullptr && std::strcmp(d, want) == 0;
}

bool initVideo() {
    Core& c = core();
    // There are three outcomes. A usable driver returns true. An offscreen driver that was neither
    // asked for nor headless is shut down and set as the error. A failed start is fatal at once in
    // headless runs, and otherwise falls through to the display message below.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        // Without a display SDL settles for its offscreen driver; unless that was asked
        // for, say so once and use the dummy driver like headless runs do.
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if (c.options.headless || !isDriver("offscreen") ||
            (asked != nullptr && std::strcmp(asked, "offscreen") == 0)) {
            return true;
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetError("only the offscreen video driver is available");
    } else if (c.options.headless) {
        warn("cannot start video: %s", SDL_GetError());
        return false;
    }
    // Running on without a window would leave the player looking at nothing.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::fprintf(stderr,
                 "vesk: no display to open the window on (DISPLAY=%s, WAYLAND_DISPLAY=%s: "
                 "%s).\nStart the game from a desktop session, or use --headless to run "
                 "without a window.\n",
                 x11 != nullptr ? x11 : "unset", wayland != nullptr ? wayland : "unset",
                 SDL_GetError());
    return false;
}

bool initAudio() {
    Core& c = core();
    // openAudio is expected to set c.audioOpen. A subsystem that starts but cannot open a device
    // is shut down before the retry.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        openAudio();
        if (c.audioOpen) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (c.options.headless) {
        warn("cannot start audio: %s", SDL_GetError());
        return false;
    }
    // A windowed run without a sound device retries with SDL's dummy driver, replacing any
    // SDL_AUDIODRIVER setting, so the game still starts. Headless runs already asked for the dummy
    // driver in init, so they give up here.
    warn("no sound device (%s); playing silently", SDL_GetError());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        openAudio();
        if (c.audioOpen) return true;
    }
    warn("cannot start audio: %s", SDL_GetError());
    return false;
}

// F12: a numbered screenshot, remembered for the game's notice.
void takeF12Screenshot() {
    // On failure path is empty. The count still rises and the remembered name becomes empty.
    // showNotices then shows the notice takeNumberedScreenshot queued, along with any other
    // pending ones.
    std::string path = takeNumberedScreenshot();
    if (!path.empty()) note("screenshot %s", path.c_str());
    ++g_shotsTaken;
    size_t slash = path.rfind('/');
    g_lastShotName = slash == std::string::npos ? path : path.substr(slash + 1);
    showNotices();
}

// Handles one event; sets g_quit and g_inactive.
void handleEvent(const SDL_Event& e) {
    Core& c = core();
    switch (e.type) {
        case SDL_QUIT:
            g_quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    g_quit = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Held keys are cleared so that a key down when focus went does not stay down.
                    g_inactive = true;
                    clearHeldKeys();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    g_inactive = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // A resize in windowed mode becomes the player's scale, which windowState
                    // reports. In fullscreen the picture is only redrawn.
                    if (!c.fullscreen)
                        c.playerScale = scaleForWindow(e.window.data1, e.window.data2);
                    presentFrame();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    presentFrame();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN: {
            SDL_Keycode sym = e.key.keysym.sym;
            bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            // Auto-repeat is ignored, so a held F4 or Alt+Enter toggles once. F4 still reaches the
            // game's input below; Alt+Enter does not.
            if (!e.key.repeat && (sym == SDLK_F4 || (alt && sym == SDLK_RETURN))) {
                setFullscreen(!c.fullscreen);
                if (sym == SDLK_RETURN) break;  // Alt+Enter is not a Return for the game
            }
            // F12 takes a screenshot and is also passed on as an ordinary key.
            if (!e.key.repeat && sym == SDLK_F12) takeF12Screenshot();
            handleInputEvent(e);
            // While a text entry is active, the key also goes to it, translated from its scancode.
            if (activeKeyInput() >= 0) handleKeyInputKey(keyCodeForScancode(e.key.keysym.scancode));
            break;
        }
        case SDL_TEXTINPUT:
            handleTextInputEvent(e);
            break;
        default:
            handleInputEvent(e);
            break;
    }
}

// While the window has no focus and the game should not run inactive: wait here,
// music and sounds paused, until focus returns or the window is closed.
void waitForFocus() {
    // Blocks the caller, waiting for events in 100 ms steps. The loop ends only when handleEvent
    // clears g_inactive (focus gained or window restored) or sets g_quit.
    pauseAudio(true);
    while (g_inactive && !g_quit) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 100) != 0) handleEvent(e);
    }
    pauseAudio(false);
}

}  // namespace

// ---- Screenshots ---------------------------------------------------------------

int writeFramePng(const std::string& path, bool exclusive, bool kept) {
    // Returns 0 or -1. On -1 any file written is removed, and errno may say why;
    // takeNumberedScreenshot relies on that for EEXIST.
    Core& c = core();
    if (c.renderer == nullptr) return -1;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_RGB888);
    if (s == nullptr) return -1;
    bindTarget();
    // kept asks for the frame keepFrameForScreenshots saved in this frame, if one is valid;
    // otherwise the live target is read.
    if (kept && g_keptFrameValid) {
        SDL_ConvertPixels(kScreenW, kScreenH, SDL_PIXELFORMAT_ARGB8888, g_keptFrame.data(),
                          kScreenW * 4, SDL_PIXELFORMAT_RGB888, s->pixels, s->pitch);
    } else if (SDL_RenderReadPixels(c.renderer, nullptr, SDL_PIXELFORMAT_RGB888, s->pixels,
                                    s->pitch) != 0) {
        SDL_FreeSurface(s);
        return -1;
    }
    // With exclusive, an existing file makes the open fail with EEXIST rather than be overwritten;
    // otherwise the file is truncated.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC);
    int fd = open(path.c_str(), flags, 0644);
    if (fd < 0) {
        SDL_FreeSurface(s);
        return -1;
    }
    FILE* fp = fdopen(fd, "wb");
    if (fp == nullptr) {
        close(fd);
        unlink(path.c_str());
        SDL_FreeSurface(s);
        return -1;
    }
    // With autoclose set, the RWops owns fp, and IMG_SavePNG_RW with freedst 1 closes it. So on
    // that path neither is closed here.
    SDL_RWops* rw = SDL_RWFromFP(fp, SDL_TRUE);
    int r = -1;
    if (rw != nullptr) {
        r = IMG_SavePNG_RW(s, rw, 1);
    } else {
        std::fclose(fp);
    }
    SDL_FreeSurface(s);
    if (r != 0) {
        unlink(path.c_str());
        return -1;
    }
    return 0;
}

std::string takeNumberedScreenshot() {
    Core& c = core();
    // The directory is screenshotDir if given, else dataDir plus "/screenshots", else
    // "./screenshots".
    std::string dir = !c.screenshotDir.empty()
                          ? c.screenshotDir
                          : (c.dataDir.empty() ? std::string(".") : c.dataDir) + "/screenshots";
    if (!makeDirs(dir)) {
        std::string text = "Cannot create the screenshot directory " + dir + " (" +
                           std::strerror(errno) + "); make it writable.";
        notice(text.c_str());
        return "";
    }
    // Example: with vesk-0001.png and vesk-0002.png present and no shot yet, 1 and 2 are skipped
    // and vesk-0003.png is written. The next press starts at 4. Past 9999 no name is left.
    for (int n = g_lastShotNumber + 1; n <= 9999; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "/vesk-%04d.png", n);
        std::string path = dir + name;
        struct stat st;
        if (stat(path.c_str(), &st) == 0) continue;
        if (writeFramePng(path, true, true) == 0) {
            g_lastShotNumber = n;
            return path;
        }
        // A file made between the stat and the exclusive open moves the search on to the next
        // number.
        if (errno == EEXIST) continue;  // taken between the check and the open
        std::string text = "Cannot write the screenshot " + path + "; check that " + dir +
                           " is writable and the disk is not full.";
        notice(text.c_str());
        return "";
    }
    std::string text = "No free screenshot number left in " + dir + "; move some away.";
    notice(text.c_str());
    return "";
}

}  // namespace kit::sdl

namespace kit {

using namespace kit::sdl;

void configure(const Options& options) {
    Core& c = core();
    // The options are copied, then their two string pointers are repointed at copies owned by
    // Core. The caller's strings therefore need not outlive this call.
    c.options = options;
    c.dataDir = options.dataDir != nullptr ? options.dataDir : "";
    c.options.dataDir = c.dataDir.c_str();
    c.screenshotDir = options.screenshotDir != nullptr ? options.screenshotDir : "";
    c.options.screenshotDir = c.screenshotDir.c_str();
}

void setRunWhileInactive(bool on) {
    core().runWhileInactive = on;
}

void setWindowTitle(const char* text) {
    Core& c = core();
    // Kept as UTF-8 so init can name the window with it. The pointer windowTitle returns stays
    // good until the next setWindowTitle.
    c.titleUtf8 = textenc::cp932ToUtf8(text != nullptr ? text : "");
    if (c.window != nullptr) SDL_SetWindowTitle(c.window, c.titleUtf8.c_str());
}

const char* windowTitle() {
    return core().titleUtf8.c_str();
}

// The resource id is ignored; the icon is always the crest.
void setWindowIcon(int /*resourceId*/) {
    core().iconWanted = true;
    applyIcon();
}

void setLogOutput(bool on) {
    core().logOutput = on;
}

// All arguments are ignored.
void setScreenFormat(int /*width*/, int /*height*/, int /*colorBits*/, int /*refreshRate*/) {}

void setWindowScale(double scaleX, double scaleY) {
    Core& c = core();
    // Rounded and clamped to 1..16, so 2.5 gives 3 and 0.3 gives 1. The new size only shows if the
    // player has not chosen a scale.
    c.scaleX = std::clamp(static_cast<int>(std::lround(scaleX)), 1, 16);
    c.scaleY = std::clamp(static_cast<int>(std::lround(scaleY)), 1, 16);
    applyWindowSize();
}

int changeWindowMode(bool windowed) {
    Core& c = core();
    // Before init only the wish is stored. Afterwards, fullscreen == windowed means the window is
    // in the other mode, and only then does it switch. The result is 0 even when the switch fails.
    if (c.window == nullptr) {
        c.fullscreen = !windowed;
    } else if (c.fullscreen == windowed) {
        setFullscreen(!windowed);
    }
    return 0;
}

int init() {
    Core& c = core();
    // A second call after success does nothing. After end, init runs again in full.
    if (c.initialized) return 0;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Headless runs force the dummy drivers before SDL starts, replacing any set in the
    // environment.
    if (c.options.headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(0) != 0) {
        warn("cannot start SDL: %s", SDL_GetError());
        return -1;
    }
    if (!initVideo()) {
        SDL_Quit();
        return -1;
    }
    if (!initAudio()) {
        SDL_Quit();
        return -1;
    }
    // Controllers are optional; a failure to start them is only warned about.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        warn("game controllers unavailable: %s", SDL_GetError());
    }
    // realWindow is false for the dummy and offscreen drivers. It gates message boxes and notices.
    c.realWindow = !c.options.headless && !isDriver("dummy") && !isDriver("offscreen");

    // The player's own window (remembered from the last run) wins over the game's.
    if (c.options.windowScale > 0)
        c.playerScale = std::clamp(c.options.windowScale, 1, kMaxPlayerScale);
    // The option only turns fullscreen on; a fullscreen already asked for through changeWindowMode
    // stays.
    if (c.options.fullscreen) c.fullscreen = true;
    const int sx = c.playerScale > 0 ? c.playerScale : c.scaleX;
    const int sy = c.playerScale > 0 ? c.playerScale : c.scaleY;
    // Always resizable, so the player can pick a scale; hidden in headless runs.
    Uint32 flags =
        (c.options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) | SDL_WINDOW_RESIZABLE;
    if (c.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    c.window = SDL_CreateWindow(c.titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                kScreenW * sx, kScreenH * sy, flags);
    if (c.window == nullptr) {
        warn("cannot open the window: %s", SDL_GetError());
        end();
        return -1;
    }
    // The game's own drawing: SDL's software renderer, the same on every machine.
    c.drawSurface =
        SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_ARGB8888);
    // The game draws with a software renderer into the target texture. drawSurface backs that
    // renderer, and presentFrame copies the result to the window.
    c.renderer = c.drawSurface != nullptr ? SDL_CreateSoftwareRenderer(c.drawSurface) : nullptr;
    if (c.renderer != nullptr) {
        c.target = SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     kScreenW, kScreenH);
    }
    // Both this failure and a failed window go through end, which frees whatever was made and
    // quits SDL.
    if (c.target == nullptr || (!c.options.headless && !openPresenter())) {
        warn("cannot create the renderer: %s", SDL_GetError());
        end();
        return -1;
    }
    SDL_SetWindowMinimumSize(c.window, kScreenW, kScreenH);
    applyCursor();
    SDL_SetTextureBlendMode(c.target, SDL_BLENDMODE_NONE);
    SDL_StopTextInput();  // SDL starts with text input on; only a text entry wants it
    if (TTF_Init() != 0) warn("cannot start SDL_ttf: %s", TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
    c.initialized = true;
    // Reset so a run started after an earlier quit and end does not stop at once.
    g_quit = false;
    g_inactive = false;
    bindTarget();
    clearScreen();
    applyIcon();
    return 0;
}

int setDrawToBackBuffer() {
    return 0;
}

int clearScreen() {
    Core& c = core();
    if (c.renderer == nullptr) return -1;
    // With drawing off nothing is cleared, yet 0 is still returned. -1 comes only before init.
    if (!c.drawing) return 0;
    bindTarget();
    // Blend mode none writes the colour with alpha 255 as given.
    SDL_SetRenderDrawBlendMode(c.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, 255);
    SDL_RenderClear(c.renderer);
    return 0;
}

int processMessages() {
    Core& c = core();
    if (!c.initialized) return -1;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) handleEvent(e);
    scriptedKeyInputKeys();
    // A scripted F12 press takes a screenshot as the key does.
    static bool scriptedF12 = false;
    // Only a change from up to down in the scripted key state takes a shot. The static keeps the
    // last call's state, so a key held across many calls takes one shot.
    const bool f12 = scriptedKeys()[0x58] != 0;
    if (f12 && !scriptedF12) takeF12Screenshot();
    scriptedF12 = f12;
    // Headless runs, and games that asked to run while inactive, keep going without focus.
    if (g_inactive && !c.runWhileInactive && !c.options.headless && !g_quit) waitForFocus();
    return g_quit ? -1 : 0;
}

int screenshotsTaken(char* name, int nameBytes) {
    // The name is cut to nameBytes - 1 bytes and always terminated. The returned count includes
    // failed shots.
    if (name != nullptr && nameBytes > 0)
        std::snprintf(name, static_cast<size_t>(nameBytes), "%s", g_lastShotName.c_str());
    return g_shotsTaken;
}

void keepFrameForScreenshots() {
    Core& c = core();
    // Does nothing before init or while drawing is off. A failed read leaves no kept frame.
    if (c.renderer == nullptr || !c.drawing) return;
    g_keptFrame.resize(static_cast<size_t>(kScreenW) * kScreenH);
    bindTarget();
    g_keptFrameValid = SDL_RenderReadPixels(c.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                            g_keptFrame.data(), kScreenW * 4) == 0;
}

int flip() {
    // Music is serviced even before init, when -1 is returned.
    serviceMusic();
    releaseGatherBuffer();
    if (core().renderer == nullptr) return -1;
    presentFrame();
    // After the present, the kept frame no longer matches, so screenshots fall back to the live
    // target.
    g_keptFrameValid = false;
    return 0;
}

// The millisecond count, cast to 32 bits, turns negative after about 24.8 days of running.
int32_t nowMs() {
    // SDL starts its tick counter on first use, so this also works before init().
    return static_cast<int32_t>(SDL_GetTicks());
}

void sleepMs(int ms) {
    // The fast option skips every wait.
    if (core().options.fast || ms <= 0) return;
    SDL_Delay(static_cast<Uint32>(ms));
}

void end() {
    Core& c = core();
    // Statistics are printed first. Key inputs, fonts, images, audio and controllers are then
    // released before the renderers and window are destroyed.
    printPresentStats();
    releaseKeyInputsOnEnd();
    releaseFontsOnEnd();
    releaseImagesOnEnd();
    closeAudio();
    closeControllers();
    // Textures go before their renderers, and the software renderer before its surface.
    if (c.target != nullptr) SDL_DestroyTexture(c.target);
    if (c.renderer != nullptr) SDL_DestroyRenderer(c.renderer);
    if (c.drawSurface != nullptr) SDL_FreeSurface(c.drawSurface);
    if (c.screen != nullptr) SDL_DestroyTexture(c.screen);
    if (c.presenter != nullptr) SDL_DestroyRenderer(c.presenter);
    if (c.window != nullptr) SDL_DestroyWindow(c.window);
    // Pointers are nulled so end can run twice and init can run again.
    c.target = nullptr;
    c.renderer = nullptr;
    c.drawSurface = nullptr;
    c.screen = nullptr;
    c.presenter = nullptr;
    c.presenterAccelerated = false;
    c.presenterVsync = false;
    c.window = nullptr;
    // TTF and IMG are started only by a completed init, so they are only stopped in that case.
    if (c.initialized) {
        if (TTF_WasInit() != 0) TTF_Quit();
        IMG_Quit();
    }
    SDL_Quit();
    c.initialized = false;
    c.realWindow = false;
}

// ---- Message box, screenshots and frame read-back ----------------------------

void messageBox(const char* title, const char* text) {
    // The message always goes to stderr. A box appears only with a real window, so headless and
    // dummy-driver runs never wait on one.
    Core& c = core();
    std::string t = textenc::cp932ToUtf8(title != nullptr ? title : "");
    std::string m = textenc::cp932ToUtf8(text != nullptr ? text : "");
    std::fprintf(stderr, "%s: %s\n", t.c_str(), m.c_str());
    if (c.realWindow && c.window != nullptr) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, t.c_str(), m.c_str(), c.window);
    }
}

void notice(const char* text) {
    // Null and empty texts are dropped. Each notice is printed at once and queued for showNotices.
    if (text == nullptr || *text == '\0') return;
    std::fprintf(stderr, "vesk: %s\n", text);
    g_notices.emplace_back(text);
}

void showNotices() {
    Core& c = core();
    // Without a real window the queue is simply dropped, since every notice was already printed.
    if (g_notices.empty() || !c.realWindow || c.window == nullptr) {
        g_notices.clear();
        return;
    }
    std::string all;
    // Each notice is wrapped at 76 bytes, and notices are separated by a blank line: A and B give
    // "A\n\nB".
    for (const std::string& n : g_notices) all += (all.empty() ? "" : "\n\n") + wrapped(n, 76);
    g_notices.clear();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "VESK", all.c_str(), c.window);
}

void windowState(int* scale, bool* fullscreen) {
    // With no player scale, the game's scaleX is reported, clamped to 1..4, so 6 reports 4. Both
    // pointers must be non-null.
    Core& c = core();
    *scale = c.playerScale > 0 ? c.playerScale : std::clamp(c.scaleX, 1, kMaxPlayerScale);
    *fullscreen = c.fullscreen;
}

int saveScreenshot(const char* path) {
    if (path == nullptr || *path == '\0' || core().renderer == nullptr) return -1;
    std::string target(path);
    // Write beside the destination under a unique name, then rename into place.
    std::vector<char> temp(target.begin(), target.end());
    // sizeof includes the terminating NUL, so temp ends as a C string that mkstemp fills in.
    const char suffix[] = ".tmp-XXXXXX";
    temp.insert(temp.end(), suffix, suffix + sizeof suffix);
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        warn("cannot write %s: %s", path, std::strerror(errno));
        return -1;
    }
    // mkstemp makes a file readable by its owner only, so 0644 gives the finished file the usual
    // mode. The descriptor is closed, and writeFramePng opens the path again without O_EXCL.
    fchmod(fd, 0644);
    close(fd);
    std::string tempPath(temp.data());
    // The live target is written, not a kept frame. The rename replaces any file at path in one
    // step, so path never holds a half-written image.
    if (writeFramePng(tempPath, false, false) != 0 || std::rename(tempPath.c_str(), path) != 0) {
        warn("cannot write %s", path);
        unlink(tempPath.c_str());
        return -1;
    }
    return 0;
}

int readFrame(uint32_t* pixels, int capacity) {
    Core& c = core();
    // capacity counts pixels and must be at least kScreenW x kScreenH.
    if (pixels == nullptr || capacity < kScreenW * kScreenH || c.renderer == nullptr) return -1;
    bindTarget();
    if (SDL_RenderReadPixels(c.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, kScreenW * 4) !=
        0) {
        return -1;
    }
    // The frame is opaque: pixels an opaque draw copied from keyed-out image areas carry
    // alpha 0 in the target, but the window shows their colour.
    for (int i = 0; i < kScreenW * kScreenH; ++i) pixels[i] |= 0xFF000000u;
    return 0;
}

void setDrawing(bool on) {
    core().drawing = on;
}

}  // namespace kit
