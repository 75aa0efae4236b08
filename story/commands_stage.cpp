// SPDX-License-Identifier: GPL-3.0-or-later
// Stage commands: messages and questions, the runner's background picture, the
// brightness commands, the flash and the shake.
#include "base/overlays.h"
#include "base/scene.h"
#include "field/field.h"
#include "platform/kit.h"
#include "story/interpreter.h"
#include "story/message_window.h"
#include "story/script_commands.h"

namespace {

// The event turns to face the leader while it talks (restored when the window closes).
void faceLeader() {
    // The facing and the slot are stored before the change so the window can put the event back
    // when it closes; a leader facing outside the four cases leaves the event as it was.
    EventRecord& e = currentEvent();
    messageWindow.savedFacing = e.facing;
    messageWindow.facingSlot = events.touchedEvent;
    switch (field.facing) {
        case FACING_DOWN:
            e.facing = FACING_UP;
            break;
        case FACING_UP:
            e.facing = FACING_DOWN;
            break;
        case FACING_LEFT:
            e.facing = FACING_RIGHT;
            break;
        case FACING_RIGHT:
            e.facing = FACING_LEFT;
            break;
        default:
            break;
    }
}

// Each call moves the shared brightness by one step and clamps it to 0..255, so the command keeps
// waiting over frames until the bound in its own direction is reached. For example, brightness 250
// with step 10 going up becomes 255 and returns Done; going down it becomes 240 and returns
// Waiting.
Ran brightness(int32_t direction) {
    int32_t step = w(1);
    if (step <= 0) {
        report("a brightness step below 1 never ends; using 1", step);
        step = 1;
    }
    events.fadeBrightness += direction * step;
    bool done = false;
    if (events.fadeBrightness <= 0) {
        events.fadeBrightness = 0;
        done = direction < 0;
    }
    if (events.fadeBrightness >= 255) {
        events.fadeBrightness = 255;
        done = done || direction > 0;
    }
    kit::setBrightness(events.fadeBrightness, events.fadeBrightness, events.fadeBrightness);
    return done ? Ran::Done : Ran::Waiting;
}

}  // namespace

// The message window moves `scriptPc` when it closes.
Ran cmdMessage(int mode) {
    // Only field events turn toward the leader; runner events open the window without touching any
    // facing.
    if (mode == MODE_FIELD) faceLeader();
    openMessage();
    return Ran::Waiting;
}

Ran cmdBackground(int mode) {
    if (mode != MODE_RUNNER) {
        abandonEvent(mode, "a background change outside a story event");
        return Ran::Moved;
    }
    int32_t y = w(1), how = w(2);
    if (how != 1 && how != 2) {
        abandonEvent(mode, "a background change with a mode other than 1 or 2");
        return Ran::Moved;
    }
    // backgroundStep carries the change across calls: step 0 starts the fade-out, step 1 swaps the
    // picture once the fade-out has ended and starts the fade-in, and the last step waits for the
    // fade-in. The step returns to 0 only when the command finishes, so the next background
    // command starts from the beginning.
    switch (events.backgroundStep) {
        case 0:
            // With mode 2 the change is skipped when picture `y` is already showing; mode 1 always
            // fades, even to the same picture.
            if (how == 2 && events.runnerBackgroundY == y) return Ran::Done;
            fadeOutInPlace();  // the runner's own picture changes
            events.backgroundStep = 1;
            return Ran::Waiting;
        case 1:
            if (!fade.fadeOutActive) {
                events.runnerBackgroundY = y;
                fade.fadeInActive = 1;
                events.backgroundStep = 2;
            }
            return Ran::Waiting;
        default:
            if (fade.fadeInActive) return Ran::Waiting;
            events.backgroundStep = 0;
            return Ran::Done;
    }
}

Ran cmdDarken(int) {
    return brightness(-1);
}
Ran cmdBrighten(int) {
    return brightness(+1);
}

Ran cmdFlash(int) {
    // flashStep keeps this command waiting over frames until the flash overlay's scene flag
    // clears, then goes back to 0 so the next flash command starts a new flash.
    if (events.flashStep == 0) {
        startFlash(w(5), w(3), w(6), w(4));
        events.flashStep = 1;
        return Ran::Waiting;
    }
    if (sceneFlag(SLOT_FLASH_OVERLAY)) return Ran::Waiting;
    events.flashStep = 0;
    return Ran::Done;
}

// The script does not wait for the shake.
Ran cmdShake(int) {
    startScreenShake(w(2));
    return Ran::Done;
}
