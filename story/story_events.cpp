// SPDX-License-Identifier: GPL-3.0-or-later
#include "story/story_events.h"

#include <cstring>

namespace {

// Copies of the built-in rows that scripts may change. A chapter is filled only when first asked
// for.
EventRecord working[STORY_CHAPTERS][STORY_EVENTS_PER_CHAPTER];
bool copied[STORY_CHAPTERS];

}  // namespace

// The built-in rows (builtinStoryEvents) are written by the content compiler.
void loadStoryEvents() {
    // Only the flags are cleared, so each chapter is copied afresh on its next use and earlier
    // changes are lost.
    std::memset(copied, 0, sizeof(copied));
}

EventRecord* storyEvent(int32_t chapter, int32_t number) {
    if (chapter < 0 || chapter >= STORY_CHAPTERS || number < 0 ||
        number >= STORY_EVENTS_PER_CHAPTER)
        return nullptr;
    if (!copied[chapter]) {
        // The first request for any event copies the whole chapter.
        std::memcpy(working[chapter], builtinStoryEvents()[chapter], sizeof(working[chapter]));
        copied[chapter] = true;
    }
    return &working[chapter][number];
}
