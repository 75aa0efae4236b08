// SPDX-License-Identifier: GPL-3.0-or-later
// The three sound tables: effects, MP3-table music (OGG Vorbis files here) and MIDI
// music. Scenes name a sound by its slot number. Only one music track is meant to play
// at a time.
#pragma once

#include <cstdint>

enum : int32_t { SE_SLOTS = 200, MP3_SLOTS = 90, MIDI_SLOTS = 90, SOUND_BUFFERS = 3 };

struct SoundTables {
    int32_t seHandles[SE_SLOTS] = {};  // 0 = unfilled slot, -1 = failed to load
    int32_t mp3Music[MP3_SLOTS] = {};
    int32_t midiMusic[MIDI_SLOTS] = {};
    int32_t playingMidi = -1;  // the MIDI handle last started (the kit plays one)
};
extern SoundTables sounds;

struct Volumes {
    int32_t midiVolume = 210;  // replaced by the settings file at start-up
    int32_t mp3Volume = 100;
    int32_t seVolume = 100;
};
extern Volumes volumes;

#include "assets/sound_files.h"

// Loaders (start-up): each tells `progress` the loading bar's value as it goes.
using LoadProgress = void (*)(int32_t barValue);
void loadMp3Table(LoadProgress progress = nullptr);
void loadMidiTable(LoadProgress progress = nullptr);
void loadSeTable(LoadProgress progress = nullptr);

void playSe(int n);
void playMp3Loop(int n);
void playMp3Once(int n);
void playMidiLoop(int n);
void playMidiOnce(int n);
// Stops the first playing track: at each index MIDI is checked before MP3.
void stopMusic();
// Stop every playing track of one table; the highest index stopped, or -1.
int32_t stopAllMp3();
int32_t stopAllMidi();
void setMidiVolume(int v);
void setMp3Volume(int v);
void setSeVolume(int v);
void applyVolumes();

// Whether a slot's track plays now.
int isMp3Playing(int n);
int isMidiPlaying(int n);

void resetSound();
