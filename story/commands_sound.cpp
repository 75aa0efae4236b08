// SPDX-License-Identifier: GPL-3.0-or-later
// Sound commands: effects and music.
#include "assets/sound.h"
#include "platform/kit.h"
#include "story/script_commands.h"

// Plays the effect numbered by word 1 and never waits for it to finish.
Ran cmdSound(int) {
    playSe(w(1));
    return Ran::Done;
}

// Only a slot number inside SE_SLOTS whose stored handle is positive is stopped; any other number
// does nothing.
Ran cmdStopSound(int) {
    int32_t n = w(1);
    if (n >= 0 && n < SE_SLOTS && sounds.seHandles[n] > 0) kit::stopSound(sounds.seHandles[n]);
    return Ran::Done;
}

Ran cmdMidi(int) {
    if (w(2) == 1 || w(2) == 2) playMidiLoop(w(1));
    return Ran::Done;
}

// Word 2 picks the playback: 1 or 2 loops the track in word 1, 10 plays it once, any other value
// starts nothing.
Ran cmdMp3(int) {
    if (w(2) == 1 || w(2) == 2)
        playMp3Loop(w(1));
    else if (w(2) == 10)
        playMp3Once(w(1));
    return Ran::Done;
}

Ran cmdStopMusic(int) {
    if (w(1) == 1 || w(1) == 2) stopMusic();
    return Ran::Done;
}
