// SPDX-License-Identifier: GPL-3.0-or-later
// The audio half of the asset generator: what its parts share with each other and
// with the generator's tests. Everything here is deterministic: the same binary writes
// the same bytes on every run (fixed seeds, one code path, no clock).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio {

// Sample rate of the effects (mono 16-bit WAV) and of the OGG music (mono Vorbis).
constexpr int kSeRate = 22050;
constexpr int kMusicRate = 22050;
constexpr float kOggQuality = 0.15f;

using Buffer = std::vector<float>;

// ---- Writers (audio_write.cpp) -----------------------------------------------
std::vector<int16_t> toPcm16(const Buffer& samples);
std::vector<uint8_t> wavBytes(const std::vector<int16_t>& pcm, int rate, int channels);
// Mono float samples to an Ogg Vorbis stream; false (with a message) on failure.
bool oggBytes(const Buffer& samples, int rate, float quality, uint32_t serial,
              std::vector<uint8_t>& out, std::string& error);
bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

// ---- Songs as note events (audio_compose.cpp), written as SMF (audio_write.cpp) -
constexpr int kPpq = 480;        // ticks per quarter note
constexpr int kDrumChannel = 9;  // MIDI channel 10

struct Note {
    int tick = 0;
    int dur = 0;
    int pitch = 60;
    int vel = 90;
};

struct Part {
    std::string name;
    int channel = 0;
    int program = 0;  // General MIDI program; ignored on the drum channel
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    std::vector<Note> notes;
};

struct Song {
    std::string title;
    std::string form;    // how its sections are laid out (loops), "" for jingles
    std::string layout;  // which voices play it (loops)
    int bpm = 120;
    int beatsPerBar = 4;
    int bars = 8;
    bool loop = true;
    int endTick = 0;  // end of track; a bar boundary for loops
    std::vector<Part> parts;
};

std::vector<uint8_t> smfBytes(const Song& song);

// General MIDI programs and drum keys that have patches in Debian's freepats set.
const std::vector<int>& freepatsPrograms();
const std::vector<int>& freepatsDrumKeys();

// The composed song of MIDI slot n / MP3-table slot n (both must be filled slots).
Song composeMidiTrack(int n);
Song composeOggTrack(int n);
const char* midiTrackName(int n);
const char* oggTrackName(int n);

// ---- Rendering songs to audio (audio_render.cpp) -----------------------------------
// Renders a song with our own voices. A looping song's tail (release, reverb) wraps
// around onto its start, so the sample-exact loop has no seam.
Buffer renderSong(const Song& song, int rate);

// ---- Effects (audio_effects.cpp) ---------------------------------------------------
Buffer synthEffect(int slot);      // empty if the slot has no recipe
const char* effectName(int slot);  // nullptr if the slot has no recipe

}  // namespace audio
