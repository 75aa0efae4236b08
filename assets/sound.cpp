// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/sound.h"

#include <cstdio>
#include <string>

#include "assets/data_dir.h"
#include "assets/sound_files.h"
#include "platform/kit.h"

// Every slot starts at 0, meaning unfilled. The loaders store kit handles here, -1 for a file that
// failed, and resetSound puts all slots back to 0.
SoundTables sounds;
Volumes volumes;

namespace {

// The start-up's loading bar, told of each intermediate value (may be null).
LoadProgress gProgress = nullptr;

// Does nothing when no progress callback was given, so loading works without a loading bar.
void showProgress(int32_t value) {
    if (gProgress) gProgress(value);
}

// One line for a table with missing files, naming the first.
void reportMissing(const char* what, const int32_t* handles, int slots,
                   const char* (*fileOf)(int)) {
    // A slot counts as filled when fileOf names a file for it, and as missing when its handle is
    // -1. Only filled slots are reported, so unfilled slots still at 0 never count.
    int missing = 0, filled = 0;
    const char* first = nullptr;
    for (int n = 0; n < slots; ++n) {
        if (fileOf(n) == nullptr) continue;
        ++filled;
        if (handles[n] == -1) {
            ++missing;
            if (first == nullptr) first = fileOf(n);
        }
    }
    // When every file loaded, nothing is written to stderr and no notice is shown.
    if (missing == 0) return;
    std::fprintf(stderr, "sound: %d of %d %s could not be loaded (first: %s)\n", missing, filled,
                 what, dataPath(first).c_str());
    std::string text = std::to_string(missing) + " of " + std::to_string(filled) + " " + what +
                       " could not be loaded and stay silent (first: " + dataPath(first) +
                       "). Reinstall the game, or rebuild its material/ directory.";
    kit::notice(text.c_str());
}

// Rejects 0 (slot never filled) and -1 (load failed), so play and volume calls skip both without
// calling the kit.
bool valid(int32_t handle) { return handle != 0 && handle != -1; }

}  // namespace

void loadMp3Table(LoadProgress progress) {
    // The callback stays stored after the loader returns; the next loader replaces it.
    gProgress = progress;
    // The bar moves 10, 15, 20, 25, 30, then 32..39, then 40 while the table loads.
    static const int32_t kProgress[] = {10, 15, 20, 25, 30, 32, 33, 34, 35, 36, 37, 38, 39, 40};
    int step = 0;
    int loaded = 0;
    constexpr int kTotal = 19;
    // kTotal matches the filled MP3 slots (4 + 1 + 6 + 8 = 19). After each file, values are
    // emitted until step * 19 reaches loaded * 14. For example, file 1 emits 10 (0 < 14), and file
    // 2 emits 15 (19 < 28, then 38 >= 28 stops). The loop after the table emits any values still
    // left, so the bar always ends at 40.
    for (int n = 0; n < MP3_SLOTS; ++n) {
        const char* file = mp3File(n);
        if (file == nullptr) continue;
        sounds.mp3Music[n] = kit::loadSound(dataPath(file).c_str(), SOUND_BUFFERS);
        ++loaded;
        // Spread the fourteen progress values over the nineteen files.
        while (step < 14 && step * kTotal < loaded * 14) showProgress(kProgress[step++]);
    }
    while (step < 14) showProgress(kProgress[step++]);
    reportMissing("music tracks (OGG)", sounds.mp3Music, MP3_SLOTS, mp3File);
}

void loadMidiTable(LoadProgress progress) {
    gProgress = progress;
    static const int32_t kProgress[] = {41, 42, 45, 46, 47};
    int step = 0;
    int loaded = 0;
    constexpr int kTotal = 84;
    for (int n = 0; n < MIDI_SLOTS; ++n) {
        const char* file = midiFile(n);
        if (file == nullptr) continue;
        sounds.midiMusic[n] = kit::loadMidi(dataPath(file).c_str());
        ++loaded;
        while (step < 5 && step * kTotal < loaded * 5) showProgress(kProgress[step++]);
    }
    while (step < 5) showProgress(kProgress[step++]);
    reportMissing("music tracks (MIDI)", sounds.midiMusic, MIDI_SLOTS, midiFile);
}

void loadSeTable(LoadProgress progress) {
    gProgress = progress;
    // 52 to 88 in steps of 2: nineteen values over 136 effects.
    int step = 0;
    int loaded = 0;
    constexpr int kTotal = 136;
    constexpr int kSteps = 19;
    for (int n = 0; n < SE_SLOTS; ++n) {
        const char* file = seFile(n);
        if (file == nullptr) continue;
        sounds.seHandles[n] = kit::loadSound(dataPath(file).c_str(), SOUND_BUFFERS);
        ++loaded;
        while (step < kSteps && step * kTotal < loaded * kSteps) showProgress(52 + 2 * step++);
    }
    while (step < kSteps) showProgress(52 + 2 * step++);
    reportMissing("sound effects", sounds.seHandles, SE_SLOTS, seFile);
}

void playSe(int n) {
    // Out-of-range, unfilled and failed slots are ignored silently, so scenes may name any slot.
    if (n < 0 || n >= SE_SLOTS || !valid(sounds.seHandles[n])) return;
    kit::playSound(sounds.seHandles[n], kit::PLAY_BACK);
}

void playMp3Loop(int n) {
    if (n < 0 || n >= MP3_SLOTS || !valid(sounds.mp3Music[n])) return;
    kit::playSound(sounds.mp3Music[n], kit::PLAY_LOOP);
}

void playMp3Once(int n) {
    if (n < 0 || n >= MP3_SLOTS || !valid(sounds.mp3Music[n])) return;
    kit::playSound(sounds.mp3Music[n], kit::PLAY_BACK);
}

void playMidiLoop(int n) {
    if (n < 0 || n >= MIDI_SLOTS || !valid(sounds.midiMusic[n])) return;
    kit::playMidi(sounds.midiMusic[n], kit::PLAY_LOOP);
    // The kit's MIDI status takes no handle, so this record is what lets isMidiPlaying tell which
    // slot is playing.
    sounds.playingMidi = sounds.midiMusic[n];
}

void playMidiOnce(int n) {
    if (n < 0 || n >= MIDI_SLOTS || !valid(sounds.midiMusic[n])) return;
    kit::playMidi(sounds.midiMusic[n], kit::PLAY_BACK);
    sounds.playingMidi = sounds.midiMusic[n];
}

int isMp3Playing(int n) {
    if (n < 0 || n >= MP3_SLOTS || !valid(sounds.mp3Music[n])) return 0;
    return kit::isSoundPlaying(sounds.mp3Music[n]) == 1 ? 1 : 0;
}

int isMidiPlaying(int n) {
    if (n < 0 || n >= MIDI_SLOTS || !valid(sounds.midiMusic[n])) return 0;
    // A slot counts as playing only if its handle is the one last started and the kit reports MIDI
    // playing.
    return (sounds.playingMidi == sounds.midiMusic[n] && kit::isMidiPlaying() == 1) ? 1 : 0;
}

void stopMusic() {
    // Loops up to MIDI_SLOTS for the MP3 table as well; isMp3Playing checks its own bounds. The
    // function returns after stopping one track.
    for (int i = 0; i < MIDI_SLOTS; ++i) {
        if (isMidiPlaying(i)) {
            kit::stopMidi();
            sounds.playingMidi = -1;
            return;
        }
        if (isMp3Playing(i)) {
            kit::stopSound(sounds.mp3Music[i]);
            return;
        }
    }
}

int32_t stopAllMp3() {
    int32_t last = -1;
    for (int i = 0; i < MP3_SLOTS; ++i) {
        // Every playing MP3 track is stopped, and the highest index stopped is returned.
        if (isMp3Playing(i)) {
            kit::stopSound(sounds.mp3Music[i]);
            last = i;
        }
    }
    return last;
}

int32_t stopAllMidi() {
    int32_t last = -1;
    for (int i = 0; i < MIDI_SLOTS; ++i) {
        if (isMidiPlaying(i)) {
            kit::stopMidi();
            // Clearing playingMidi means no later slot matches after the first stop, since valid
            // handles are never -1. At most one slot is stopped here.
            sounds.playingMidi = -1;
            last = i;
        }
    }
    return last;
}

void setMidiVolume(int v) { kit::setMidiVolume(v); }

void setMp3Volume(int v) {
    for (int i = 0; i < MP3_SLOTS; ++i)
        if (valid(sounds.mp3Music[i])) kit::setSoundVolume(sounds.mp3Music[i], v);
}

void setSeVolume(int v) {
    for (int i = 0; i < SE_SLOTS; ++i)
        if (valid(sounds.seHandles[i])) kit::setSoundVolume(sounds.seHandles[i], v);
}

// Pushes the stored volumes to the kit. It must run after the tables load for the MP3 and effect
// volumes to reach their handles.
void applyVolumes() {
    setMidiVolume(volumes.midiVolume);
    setMp3Volume(volumes.mp3Volume);
    setSeVolume(volumes.seVolume);
}

// Clears the handles without deleting them in the kit; it also forgets the playing MIDI and
// restores the default volumes.
void resetSound() {
    sounds = SoundTables{};
    volumes = Volumes{};
}
