// SPDX-License-Identifier: GPL-3.0-or-later
#include "story/story_link.h"

// The single shared instance that every caller reads and writes.
StoryLink storyLink;

// Assigns a fresh default, so both pending fields go back to -1.
void resetStoryLink() { storyLink = StoryLink{}; }
