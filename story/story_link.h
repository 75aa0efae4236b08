// What the title, the story select and the scripts hand to the event runner: the story
// event to play next, and the route flags that say which list an episode returns to.
#pragma once

#include <cstdint>

struct StoryLink {
    int32_t pendingStoryTable = -1;
    int32_t pendingStoryRecord = -1;
    int32_t routeMain = 0;
    int32_t routeScenario = 0;
    int32_t routeWorld = 0;
};
extern StoryLink storyLink;

void resetStoryLink();
