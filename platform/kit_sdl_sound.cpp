// SPDX-License-Identifier: GPL-3.0-or-later
// SDL kit: sound effects (Mix_Chunk, a few live copies each) and music (Standard MIDI
// Files through SDL_mixer's built-in Timidity with Debian's freepats patches).
//
// A sound loaded from an Ogg Vorbis file is a music track: it is kept as its path and
// streamed from the file as the one Mix_Music when it plays, instead of being decoded
// whole into memory at load (a minute of music is megabytes of samples). MIDI songs and
// streamed tracks share that one Mix_Music, so starting one stops the other.
//
// Making a MIDI song reads and resamples every instrument it uses from the patch files:
// 5 to 30 ms, several frames' budget; opening a streamed track reads its headers and
// sets up the decoder, about a millisecond. Both are made on a loader thread instead; the
// track counts as playing (and as the music) from the call on, and its sound starts at
// the first present after it is ready.
#include <SDL2/SDL_mixer.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/common_files.h"
#include "platform/kit_sdl_internal.h"

namespace kit::sdl {
namespace {

// The game's sounds are 22050 Hz; mixing at that rate keeps decoded effects and
// music at a quarter of the memory 44100 Hz would cost.
constexpr int kMixRate = 22050;

constexpr int kChannels = 64;

struct Sound {
    bool used = false;
    Mix_Chunk* chunk = nullptr;   // effects: decoded at load
    std::string stream;           // music tracks: the file, streamed when played
    int buffers = 1;              // live copies allowed at once (effects)
    int volume = MIX_MAX_VOLUME;  // streamed tracks: applied when they play
};

// A MIDI handle names a file; the synthesiser's song is made only when the track
// starts, so one song at a time holds instrument memory (about 2 MB each).
struct Midi {
    bool used = false;
    std::string path;
};
// The one Mix_Music: the MIDI song or streamed track that played last, kept for a replay.
enum class MusicKind { None, Midi, Stream };
Mix_Music* g_loadedMusic = nullptr;
MusicKind g_loadedKind = MusicKind::None;
int32_t g_loadedHandle = -1;

// A song from the loader, or why there is none (SDL keeps errors per thread).
struct MadeSong {
    Mix_Music* music = nullptr;
    std::string error;
};
// A MIDI song or a streamed track being made for `handle`, to start when ready.
struct SongRequest {
    std::future<MadeSong> song;
    MusicKind kind = MusicKind::Midi;
    int32_t handle = -1;
    int playType = 0;
    bool play = true;  // false once stopped: the song is kept for a replay
    std::string path;
    int volume = MIX_MAX_VOLUME;  // a streamed track's own (MIDI songs take the music volume)
};
std::optional<SongRequest> g_pending;
// Songs asked for and then replaced or stopped before they were ready, freed when done,
// and songs being freed (a future of std::async waits for its thread when destroyed).
std::vector<std::future<MadeSong>> g_abandoned;
bool g_paused = false;
// The synthesiser's song loader is not known to be reentrant: one song is made at a time.
std::mutex g_songLoading;

bool ready(const std::future<MadeSong>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void abandonPending() {
    if (g_pending) g_abandoned.push_back(std::move(g_pending->song));
    g_pending.reset();
}

void freeAbandoned(bool wait) {
    for (auto it = g_abandoned.begin(); it != g_abandoned.end();) {
        if (!wait && !ready(*it)) {
            ++it;
            continue;
        }
        if (Mix_Music* m = it->get().music) Mix_FreeMusic(m);
        it = g_abandoned.erase(it);
    }
}

// Freeing a song releases its instruments: a few ms, also done on a thread of its own.
void freeLoadedMusic() {
    abandonPending();
    if (g_loadedMusic != nullptr) {
        Mix_HaltMusic();
        g_abandoned.push_back(std::async(std::launch::async, [m = g_loadedMusic] {
            Mix_FreeMusic(m);
            return MadeSong{};
        }));
    }
    g_loadedMusic = nullptr;
    g_loadedKind = MusicKind::None;
    g_loadedHandle = -1;
}

// The music is of `kind` (and `handle` when given): loaded, or a song being made.
bool musicIs(MusicKind kind, int32_t handle = -1) {
    if (g_pending) return kind == g_pending->kind && (handle < 0 || g_pending->handle == handle);
    return g_loadedMusic != nullptr && g_loadedKind == kind &&
           (handle < 0 || g_loadedHandle == handle);
}

int playLoaded(int playType, int volume) {
    if (Mix_PlayMusic(g_loadedMusic, playType == PLAY_LOOP ? -1 : 1) != 0) {
        warn("cannot play music: %s", Mix_GetError());
        return -1;
    }
    Mix_VolumeMusic(volume);
    if (g_paused) Mix_PauseMusic();
    return 0;
}

// Starts `path` as the one Mix_Music (halting what played), from its beginning.
int startMusic(MusicKind kind, int32_t handle, const std::string& path, int playType, int volume) {
    Mix_HaltMusic();
    if (g_pending && g_pending->kind == kind && g_pending->handle == handle) {
        g_pending->playType = playType;
        g_pending->play = true;
        g_pending->volume = volume;
        return 0;
    }
    if (!musicIs(kind, handle)) {
        freeLoadedMusic();
        g_pending = SongRequest{std::async(std::launch::async,
                                           [path] {
                                               std::lock_guard<std::mutex> lock(g_songLoading);
                                               MadeSong made{Mix_LoadMUS(path.c_str()), ""};
                                               if (made.music == nullptr)
                                                   made.error = Mix_GetError();
                                               return made;
                                           }),
                                kind,
                                handle,
                                playType,
                                true,
                                path,
                                volume};
        Mix_VolumeMusic(volume);
        return 0;
    }
    return playLoaded(playType, volume);
}

// True when the file starts with the four bytes `magic`.
bool startsWith(const char* path, const char* magic) {
    std::FILE* f = fopenRegularFile(path);
    if (f == nullptr) return false;
    char head[4] = {};
    size_t got = std::fread(head, 1, 4, f);
    std::fclose(f);
    return got == 4 && std::memcmp(head, magic, 4) == 0;
}

struct ChannelUse {
    int32_t sound = -1;  // handle that last started on this channel
    uint64_t started = 0;
};

std::vector<Sound> g_sounds;
std::vector<Midi> g_midis;
std::array<ChannelUse, kChannels> g_channels{};
uint64_t g_playCounter = 0;
int g_musicVolume = MIX_MAX_VOLUME;

bool fileExists(const char* path) {
    struct stat st;
    return stat(path, &st) == 0;
}

// The built-in Timidity reads TIMIDITY_CFG or /etc/timidity.cfg; Debian's freepats
// package installs /etc/timidity/freepats.cfg instead. FluidSynth is switched off: it
// costs tens of megabytes per song and reports the end of a track late.
void prepareMidiSynth() {
    SDL_SetHint("SDL_MIXER_DISABLE_FLUIDSYNTH", "1");
    const char* asked = std::getenv("TIMIDITY_CFG");
    if (asked == nullptr && !fileExists("/etc/timidity.cfg") &&
        fileExists("/etc/timidity/freepats.cfg")) {
        setenv("TIMIDITY_CFG", "/etc/timidity/freepats.cfg", 1);
        return;
    }
    static bool reported = false;
    const char* cfg = asked != nullptr ? asked : "/etc/timidity.cfg";
    if (!fileExists(cfg) && !reported) {
        reported = true;
        std::string text = std::string("No MIDI patches: ") + cfg +
                           " is missing, so MIDI music stays silent. Install the freepats "
                           "package (apt-get install freepats).";
        notice(text.c_str());
    }
}

Sound* soundFor(int32_t handle) {
    if (handle < 1 || static_cast<size_t>(handle) > g_sounds.size()) return nullptr;
    Sound& s = g_sounds[static_cast<size_t>(handle - 1)];
    return s.used ? &s : nullptr;
}

Midi* midiFor(int32_t handle) {
    if (handle < 1 || static_cast<size_t>(handle) > g_midis.size()) return nullptr;
    Midi& m = g_midis[static_cast<size_t>(handle - 1)];
    return m.used ? &m : nullptr;
}

bool channelPlays(int ch, int32_t sound) {
    return g_channels[static_cast<size_t>(ch)].sound == sound && Mix_Playing(ch) != 0;
}

// Channel holding the oldest live copy of `sound` (any sound when -1), or -1.
int oldestChannel(int32_t sound, int* liveCopies) {
    int oldest = -1;
    int live = 0;
    for (int ch = 0; ch < kChannels; ++ch) {
        const ChannelUse& u = g_channels[static_cast<size_t>(ch)];
        if (Mix_Playing(ch) == 0 || (sound >= 0 && u.sound != sound)) continue;
        ++live;
        if (oldest < 0 || u.started < g_channels[static_cast<size_t>(oldest)].started) oldest = ch;
    }
    if (liveCopies != nullptr) *liveCopies = live;
    return oldest;
}

}  // namespace

void openAudio() {
    Core& c = core();
    prepareMidiSynth();
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MID);
    // The dummy driver (headless runs, no sound device) sleeps one buffer's time per
    // period and, when closed, twice that more before its thread ends: with 1024 frames
    // every headless run's exit waited up to 140 ms. Nobody hears it, so its buffer is short.
    const char* driver = SDL_GetCurrentAudioDriver();
    const bool silent = driver != nullptr && std::strcmp(driver, "dummy") == 0;
    if (Mix_OpenAudio(kMixRate, AUDIO_S16SYS, 2, silent ? 256 : 1024) != 0) {
        SDL_SetError("%s", Mix_GetError());
        c.audioOpen = false;
        return;
    }
    Mix_AllocateChannels(kChannels);
    g_channels.fill(ChannelUse{});
    c.audioOpen = true;
    if (c.logOutput) {
        for (int i = 0; i < Mix_GetNumMusicDecoders(); ++i) {
            note("music decoder: %s", Mix_GetMusicDecoder(i));
        }
    }
}

void closeAudio() {
    Core& c = core();
    releaseAllSounds();
    releaseAllMidi();
    freeAbandoned(true);
    if (c.audioOpen) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    c.audioOpen = false;
}

void serviceMusic() {
    freeAbandoned(false);
    if (!g_pending || !ready(g_pending->song)) return;
    SongRequest r = std::move(*g_pending);
    g_pending.reset();
    MadeSong made = r.song.get();
    g_loadedMusic = made.music;
    if (g_loadedMusic == nullptr) {
        warn("cannot load music %s: %s", r.path.c_str(), made.error.c_str());
        return;
    }
    g_loadedKind = r.kind;
    g_loadedHandle = r.handle;
    if (r.play) playLoaded(r.playType, r.kind == MusicKind::Midi ? g_musicVolume : r.volume);
}

void pauseAudio(bool paused) {
    g_paused = paused;
    if (!core().audioOpen) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

}  // namespace kit::sdl

namespace kit {

using namespace kit::sdl;

int32_t loadSound(const char* path, int bufferCount) {
    if (path == nullptr || *path == '\0') {
        warn("cannot load sound: no path");
        return -1;
    }
    if (!core().audioOpen) {
        warn("cannot load sound %s: audio is not open", path);
        return -1;
    }
    // The game reports missing files, once per table. Only a regular file is opened: a
    // pipe at the name would hang the loader.
    if (!isRegularFile(path)) return -1;
    Sound sound;
    sound.used = true;
    sound.buffers = std::clamp(bufferCount, 1, kChannels);
    if (startsWith(path, "OggS")) {
        // Opening the stream reads only its headers: a damaged file is refused here.
        Mix_Music* probe = Mix_LoadMUS(path);
        if (probe == nullptr) {
            warn("cannot load sound %s: %s", path, Mix_GetError());
            return -1;
        }
        Mix_FreeMusic(probe);
        sound.stream = path;
    } else {
        sound.chunk = loadPlainWave(path);
        if (sound.chunk == nullptr) {
            sound.chunk = Mix_LoadWAV(path);
            if (sound.chunk == nullptr) {
                warn("cannot load sound %s: %s", path, Mix_GetError());
                return -1;
            }
            // The mixer leaves the converted samples in the buffer its conversion steps
            // needed, several times their size: keep only the samples.
            if (sound.chunk->allocated != 0 && sound.chunk->alen > 0) {
                if (void* exact = SDL_realloc(sound.chunk->abuf, sound.chunk->alen))
                    sound.chunk->abuf = static_cast<Uint8*>(exact);
            }
        }
    }
    auto it =
        std::find_if(g_sounds.begin(), g_sounds.end(), [](const Sound& s) { return !s.used; });
    if (it == g_sounds.end()) it = g_sounds.insert(g_sounds.end(), Sound{});
    *it = std::move(sound);
    return static_cast<int32_t>(it - g_sounds.begin()) + 1;
}

int playSound(int32_t sound, int playType) {
    Sound* s = soundFor(sound);
    if (s == nullptr) return -1;
    if (s->chunk == nullptr)
        return startMusic(MusicKind::Stream, sound, s->stream, playType, s->volume);
    int live = 0;
    int oldest = oldestChannel(sound, &live);
    if (live >= s->buffers && oldest >= 0) Mix_HaltChannel(oldest);
    int loops = playType == PLAY_LOOP ? -1 : 0;
    int ch = Mix_PlayChannel(-1, s->chunk, loops);
    if (ch < 0) {
        // Every channel busy: the oldest sound of all makes way.
        int any = oldestChannel(-1, nullptr);
        if (any >= 0) Mix_HaltChannel(any);
        ch = Mix_PlayChannel(-1, s->chunk, loops);
    }
    if (ch < 0 || ch >= kChannels) return -1;
    g_channels[static_cast<size_t>(ch)] = ChannelUse{sound, ++g_playCounter};
    return 0;
}

int stopSound(int32_t sound) {
    Sound* s = soundFor(sound);
    if (s == nullptr) return -1;
    if (s->chunk == nullptr) {
        if (g_pending && musicIs(MusicKind::Stream, sound)) g_pending->play = false;
        if (musicIs(MusicKind::Stream, sound)) Mix_HaltMusic();
        return 0;
    }
    for (int ch = 0; ch < kChannels; ++ch) {
        if (channelPlays(ch, sound)) Mix_HaltChannel(ch);
    }
    return 0;
}

int isSoundPlaying(int32_t sound) {
    Sound* s = soundFor(sound);
    if (s == nullptr) return 0;
    if (s->chunk == nullptr) {
        serviceMusic();
        if (!musicIs(MusicKind::Stream, sound)) return 0;
        return (g_pending ? g_pending->play : Mix_PlayingMusic() != 0) ? 1 : 0;
    }
    for (int ch = 0; ch < kChannels; ++ch) {
        if (channelPlays(ch, sound)) return 1;
    }
    return 0;
}

int setSoundVolume(int32_t sound, int volume) {
    Sound* s = soundFor(sound);
    if (s == nullptr) return -1;
    s->volume = std::clamp(volume, 0, 255) * MIX_MAX_VOLUME / 255;
    if (s->chunk != nullptr) Mix_VolumeChunk(s->chunk, s->volume);
    if (musicIs(MusicKind::Stream, sound)) Mix_VolumeMusic(s->volume);
    if (g_pending && musicIs(MusicKind::Stream, sound)) g_pending->volume = s->volume;
    return 0;
}

void releaseAllSounds() {
    if (core().audioOpen) Mix_HaltChannel(-1);
    if (musicIs(MusicKind::Stream)) freeLoadedMusic();
    for (Sound& s : g_sounds) {
        if (s.chunk != nullptr) Mix_FreeChunk(s.chunk);
    }
    g_sounds.clear();
    g_channels.fill(ChannelUse{});
}

int32_t loadMidi(const char* path) {
    if (path == nullptr || *path == '\0') {
        warn("cannot load music: no path");
        return -1;
    }
    if (!core().audioOpen) {
        warn("cannot load music %s: audio is not open", path);
        return -1;
    }
    if (!isRegularFile(path)) {
        return -1;  // the game reports missing files, once per table
    }
    if (!startsWith(path, "MThd")) {
        warn("cannot load music %s: not a Standard MIDI File", path);
        return -1;
    }
    auto it = std::find_if(g_midis.begin(), g_midis.end(), [](const Midi& x) { return !x.used; });
    if (it == g_midis.end()) it = g_midis.insert(g_midis.end(), Midi{});
    *it = Midi{true, path};
    return static_cast<int32_t>(it - g_midis.begin()) + 1;
}

int selectMidiMode(int /*mode*/) {
    return 0;
}

int playMidi(int32_t midi, int playType) {
    Midi* m = midiFor(midi);
    if (m == nullptr) return -1;
    return startMusic(MusicKind::Midi, midi, m->path, playType, g_musicVolume);
}

int stopMidi() {
    if (g_pending && musicIs(MusicKind::Midi)) g_pending->play = false;
    if (core().audioOpen && musicIs(MusicKind::Midi)) Mix_HaltMusic();
    return 0;
}

int isMidiPlaying() {
    serviceMusic();
    if (!core().audioOpen || !musicIs(MusicKind::Midi)) return 0;
    return (g_pending ? g_pending->play : Mix_PlayingMusic() != 0) ? 1 : 0;
}

int setMidiVolume(int volume) {
    g_musicVolume = std::clamp(volume, 0, 255) * MIX_MAX_VOLUME / 255;
    // A streamed track keeps its own volume while it is the music.
    if (core().audioOpen && !musicIs(MusicKind::Stream)) Mix_VolumeMusic(g_musicVolume);
    return 0;
}

void releaseAllMidi() {
    if (musicIs(MusicKind::Midi)) freeLoadedMusic();
    g_midis.clear();
}

}  // namespace kit
