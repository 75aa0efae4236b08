#include "story/story_events.h"

#include <cstring>

EventRecord storyEvents[STORY_CHAPTERS][STORY_EVENTS_PER_CHAPTER];

// The built-in rows (builtinStoryEvents) are written by the content compiler.
void loadStoryEvents() { std::memcpy(storyEvents, builtinStoryEvents(), sizeof(storyEvents)); }

EventRecord* storyEvent(int32_t chapter, int32_t number) {
    if (chapter < 0 || chapter >= STORY_CHAPTERS || number < 0 ||
        number >= STORY_EVENTS_PER_CHAPTER)
        return nullptr;
    return &storyEvents[chapter][number];
}
