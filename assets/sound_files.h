// SPDX-License-Identifier: GPL-3.0-or-later
// The file of each filled sound slot, relative to the data directory; nullptr if the
// slot is not filled. Effects are WAV, the MP3-table music OGG Vorbis, the MIDI music
// Standard MIDI Files.
#pragma once

const char* seFile(int n);
const char* mp3File(int n);
const char* midiFile(int n);
