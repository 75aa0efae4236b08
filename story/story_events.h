// SPDX-License-Identifier: GPL-3.0-or-later
// The story events: 30 chapters of 50 event records that the event runner plays.
// Scripts rewire the working copy as the story advances (it is not saved; every
// program start begins from the built-in rows).
#pragma once

#include <cstdint>

#include "field/event_record.h"

enum : int32_t { STORY_CHAPTERS = 30, STORY_EVENTS_PER_CHAPTER = 50 };

// The built-in rows (all 1500; rows nobody wrote are empty scripts).
const EventRecord (*builtinStoryEvents())[STORY_EVENTS_PER_CHAPTER];

// Start-up: the working table starts over from the built-in rows. A chapter is copied
// on its first use, so a start-up writes none of the table's megabyte.
void loadStoryEvents();
// A working record, or nullptr for a pair outside the table.
EventRecord* storyEvent(int32_t chapter, int32_t number);
