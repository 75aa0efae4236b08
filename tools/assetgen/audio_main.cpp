// SPDX-License-Identifier: GPL-3.0-or-later
// generateAudio: writes every filled effect (WAV), MP3-table track (OGG Vorbis) and
// MIDI-table track (Standard MIDI File) at the path the game loads it from.
#include <cstdio>
#include <string>

#include "assets/sound_files.h"
#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/audio.h"

namespace {

// Reports the item kind, its number and the reason on stderr, then returns false so callers can
// write return fail(...).
bool fail(const char* what, int n, const std::string& why) {
    std::fprintf(stderr, "vesk-assetgen: %s %d: %s\n", what, n, why.c_str());
    return false;
}

}  // namespace

bool generateAudio(const std::string& outDir) {
    using namespace audio;
    const std::string base = outDir + "/";
    std::string error;

    // Slots 0 to 199 are scanned. A null path means the slot has no file and is skipped, but a
    // slot that has a path and synthesizes an empty buffer stops the whole run.
    for (int n = 0; n < 200; ++n) {
        const char* path = seFile(n);
        if (path == nullptr) continue;
        Buffer b = synthEffect(n);
        if (b.empty()) return fail("no recipe for sound effect", n, "add one to the effect table");
        if (!writeBytes(base + path, wavBytes(toPcm16(b), kSeRate, 1), error))
            return fail("sound effect", n, error);
    }

    // The MIDI and music tables have 90 slots each; a song with no parts counts as missing and
    // stops the run.
    for (int n = 0; n < 90; ++n) {
        const char* path = midiFile(n);
        if (path == nullptr) continue;
        Song s = composeMidiTrack(n);
        if (s.parts.empty())
            return fail("no composition for MIDI track", n, "add one to the track table");
        if (!writeBytes(base + path, smfBytes(s), error)) return fail("MIDI track", n, error);
    }

    for (int n = 0; n < 90; ++n) {
        const char* path = mp3File(n);
        if (path == nullptr) continue;
        Song s = composeOggTrack(n);
        if (s.parts.empty())
            return fail("no composition for music track", n, "add one to the track table");
        std::vector<uint8_t> bytes;
        // Each track passes oggBytes its own 32-bit value, 0x56450000 plus the track number.
        if (!oggBytes(renderSong(s, kMusicRate), kMusicRate, kOggQuality,
                      0x56450000u + static_cast<uint32_t>(n), bytes, error))
            return fail("music track", n, error);
        if (!writeBytes(base + path, bytes, error)) return fail("music track", n, error);
    }
    // The first failure returns at once, so true means every slot with a path was written.
    return true;
}
