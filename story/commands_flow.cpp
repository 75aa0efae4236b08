// SPDX-License-Identifier: GPL-3.0-or-later
// Flow commands: ends, jumps, warps, waits, the blocks that skip to their mark, the
// choice list, the roulette and the step quest.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "assets/sound.h"
#include "base/cursor.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "field/field.h"
#include "field/map_data.h"
#include "story/commands.h"
#include "story/interpreter.h"
#include "story/message_window.h"
#include "story/script_commands.h"
#include "story/story_link.h"
#include "story/text_table.h"

namespace {

// Lines of a text up to the first empty one.
int countLines(int32_t text, int* longest) {
    // The text ends at its first empty line or after TEXT_LINES lines. For example, lines "ab",
    // "cde", "" give 2, with a longest of 3. strnlen keeps the length within TEXT_LINE_BYTES.
    const TextRecord& t = textRecord(text);
    int n = 0;
    *longest = 0;
    while (n < TEXT_LINES && t.lines[n][0] != '\0') {
        *longest = std::max(*longest, static_cast<int>(strnlen(t.lines[n], TEXT_LINE_BYTES)));
        ++n;
    }
    return n;
}

Ran unlessObject(int mode, bool stateTest) {
    // An object outside the tables is reported, and the block then runs as though the test had
    // failed.
    EventRecord* obj = persistentObject(w(1), w(2));
    if (obj == nullptr) report("object outside the tables; the block runs", w(2));
    int32_t have = obj == nullptr ? 0 : (stateTest ? obj->noConfirm : obj->active);
    // The block is skipped only when the value equals w(3). For example, with w(3) = 1 and
    // noConfirm 1 for unless-state, it jumps to mark -81; any other value runs the block.
    if (obj != nullptr && have == w(3)) {
        skipToMark(mode, stateTest ? MARK_END_UNLESS_STATE : MARK_END_UNLESS_ACTIVE);
        return Ran::Moved;
    }
    return Ran::Done;
}

}  // namespace

void warpTo(int32_t scene, int32_t a, int32_t b, int32_t c) {
    // For a story scene, a and b choose the story event, and the map and camera tile return to 0.
    // Otherwise a, b and c are the map and the camera tile.
    if (scene == SCENE_EVENT) {
        storyLink.pendingStoryTable = a;
        storyLink.pendingStoryRecord = b;
        maps.currentMap = 0;
        field.camTileX = field.camTileY = 0;
    } else {
        maps.currentMap = a;
        field.camTileX = b;
        field.camTileY = c;
    }
    // Every warp resets the pixel offset, the stepped event and the script position.
    field.camPixelX = field.camPixelY = 0;
    events.steppedEvent = 0;
    events.scriptPc = 0;
}

Ran cmdEnd(int mode) {
    if (mode == MODE_FIELD) {
        endFieldEvent();
        return Ran::Moved;
    }
    switch (w(1)) {
        case 1:
        case 2:
            // Where values 1 and 2 are stored as the story select mode; 10 opens the story select
            // and leaves the mode as it is; any other value opens the destinations.
            storyLink.storySelectMode = w(1);
            switchScene(SCENE_STORY_SELECT);
            break;
        case 10:
            switchScene(SCENE_STORY_SELECT);
            break;
        default:
            switchScene(SCENE_DESTINATION);
            break;
    }
    closeRunnerEvent();
    return Ran::Moved;
}

Ran cmdEndToEnding(int mode) {
    if (mode != MODE_RUNNER) {
        abandonEvent(mode, "the ending outside a story event");
        return Ran::Moved;
    }
    leaveRunner();
    cutToScene(SCENE_ENDING);  // the credits open at once, without a fade
    setNeutralSlot0();
    // The script position and the touched event are reset here as well as by the cut to the
    // ending.
    events.scriptPc = 0;
    events.touchedEvent = 0;
    return Ran::Moved;
}

Ran cmdJump(int mode) {
    int32_t kind = w(1), a = w(2), b = w(3);
    if (kind == JUMP_STORY) {
        loadStoryEvent(a, b);
    } else if (kind == JUMP_MAP_EVENT && b < FIXED_EVENTS && a >= 0 && a < MAP_COUNT && b >= 0) {
        maps.liveEvents[0] = maps.mapEvents[a][b];
    } else if (kind == JUMP_MAP_EVENT && mode == MODE_FIELD && b >= FIXED_EVENTS &&
               b < LIVE_SLOTS) {
        maps.liveEvents[0] = maps.liveEvents[b];
    } else {
        report("jump to an event outside the tables; the event ends", b);
        setNeutralSlot0();
    }
    // All four branches start from script word 0.
    events.scriptPc = 0;
    events.touchedEvent = 0;
    return Ran::Moved;
}

Ran cmdWarp(int mode) {
    int32_t scene = w(1);
    // An unknown scene code abandons the event before any field or runner state has changed.
    if (slotForCode(scene) < 0) {
        abandonEvent(mode, "a warp to a scene that does not exist");
        return Ran::Moved;
    }
    if (mode == MODE_FIELD) {
        field.fieldState = FIELD_ENTER;
        sceneFlag(SLOT_FIELD) = 0;
        events.touchPending = 0;
    } else {
        leaveRunner();
        // The field rebuilds the map it is warped to.
        if (scene == SCENE_FIELD) field.fieldState = FIELD_ENTER;
    }
    switchScene(scene);
    warpTo(scene, w(2), w(3), w(4));
    return Ran::Moved;
}

Ran cmdWait(int) {
    // The counter is compared before it is incremented. With w(1) = 30, the call waits 31 times
    // and finishes on the 32nd, unless the skip bit, a held Space key or a confirm ends it
    // earlier.
    if (events.waitCounter > w(1) || (padState & PAD_SKIP_BIT) || heldSpace || pressConfirm) {
        // The counter is reset on finishing, so the next wait starts again from 0.
        events.waitCounter = 0;
        return Ran::Done;
    }
    events.waitCounter += 1;
    return Ran::Waiting;
}

Ran cmdUnlessState(int mode) {
    return unlessObject(mode, true);
}
Ran cmdUnlessActive(int mode) {
    return unlessObject(mode, false);
}

Ran cmdUnlessItem(int mode) {
    // Without the item the block runs; with it, the script skips to mark -10081.
    if (!hasItem(w(1))) return Ran::Done;
    skipToMark(mode, MARK_END_UNLESS_ITEM);
    return Ran::Moved;
}

Ran cmdChoiceJump(int mode) {
    if (mode != MODE_RUNNER) {
        abandonEvent(mode, "a choice list outside a story event");
        return Ran::Moved;
    }
    int32_t text = w(1);
    // Step 0 is the first call. It counts the lines, sets up the list, shows the overlay and waits
    // one frame before reading input.
    if (events.choiceStep == 0) {
        int longest = 0;
        events.choiceCount = countLines(text, &longest);
        if (events.choiceCount == 0) {
            abandonEvent(mode, "a choice list on an empty text");
            return Ran::Moved;
        }
        // The list is wide when any line is longer than 22 bytes or when the text fills all
        // TEXT_LINES lines.
        events.choiceWide = (longest > 22 || events.choiceCount == TEXT_LINES) ? 1 : 0;
        // The cursor is kept only when the same text appears again and the cursor is still within
        // range; otherwise it goes back to 1.
        if (events.choiceCursor < 1 || events.choiceCursor > events.choiceCount ||
            text != events.choiceLastText)
            events.choiceCursor = 1;
        events.choiceLastText = text;
        events.choiceStep = 1;
        sceneFlag(SLOT_TEXT_INPUT_OVERLAY) = 1;
        return Ran::Waiting;
    }
    events.choiceCursor = moveCursorV(events.choiceCursor, 1, events.choiceCount, SE_CURSOR);
    if (!pressConfirm) return Ran::Waiting;
    int c = events.choiceCursor;
    // The cursor counts from 1, and line c takes the pair w(2c), w(2c + 1). For example, c = 1
    // reads w(2) and w(3), and c = 3 reads w(6) and w(7).
    loadStoryEvent(w(2 * c), w(2 * c + 1));
    playSe(SE_CHOICE_CONFIRM);
    sceneFlag(SLOT_TEXT_INPUT_OVERLAY) = 0;
    events.scriptPc = 0;
    events.touchedEvent = 0;
    // choiceStep goes back to 0 so the next choice command sets itself up again.
    events.choiceStep = 0;
    return Ran::Moved;
}

Ran cmdRoulette(int mode) {
    switch (events.rouletteStep) {
        case 0: {
            int n = 0;
            while (n < CHOICE_MAX_LINES && w(2 + 2 * n) != ROULETTE_END) ++n;
            if (n == 0) {
                abandonEvent(mode, "a roulette without pairs");
                return Ran::Moved;
            }
            events.rouletteCount = n;
            events.rouletteText = w(1);
            events.rouletteChoice = 0;
            sceneFlag(SLOT_TEXT_INPUT_OVERLAY) = 1;
            events.rouletteStep = 1;
            return Ran::Waiting;
        }
        case 1:
            // While spinning, a new index from 0 to count - 1 is drawn every frame; a confirm
            // freezes the last one drawn.
            events.rouletteChoice = std::rand() % events.rouletteCount;
            playSe(SE_ROULETTE_SPIN);
            if (pressConfirm) {
                playSe(SE_ROULETTE_STOP);
                events.rouletteStep = 2;
            }
            return Ran::Waiting;
        case 2:
            // Step 2 waits for a second confirm before the result is taken.
            if (pressConfirm) {
                playSe(SE_ROULETTE_CONFIRM);
                events.rouletteStep = 3;
            }
            return Ran::Waiting;
        default: {
            sceneFlag(SLOT_TEXT_INPUT_OVERLAY) = 0;
            int r = events.rouletteChoice;
            // The chosen index r reads the pair w(2 + 2r), w(3 + 2r), so r = 0 reads w(2) and
            // w(3).
            loadStoryEvent(w(2 + 2 * r), w(3 + 2 * r));
            events.scriptPc = 0;
            events.touchedEvent = 0;
            events.rouletteStep = 0;
            return Ran::Moved;
        }
    }
}

Ran cmdStepQuest(int) {
    // The checks run in order: the item first, then 200 or more steps (which also gives the dash),
    // then 180 to 199 steps. Under 180 steps the position is left alone. For example, 185 steps
    // without the item leads to STEP_QUEST_NEAR.
    if (hasItem(ITEM_SWIFT_TABI)) {
        events.scriptPc = STEP_QUEST_HAVE_BOOTS;
    } else if (field.totalSteps >= 200) {
        events.scriptPc = STEP_QUEST_DONE;
        field.dashOwned = 1;
    } else if (field.totalSteps > 179) {
        events.scriptPc = STEP_QUEST_NEAR;
    }
    // The message opens in every case, from whichever position was chosen above.
    openMessage();
    return Ran::Moved;
}
