#include "story/story_link.h"

StoryLink storyLink;

void resetStoryLink() { storyLink = StoryLink{}; }
