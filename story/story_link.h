// SPDX-License-Identifier: GPL-3.0-or-later
// What the title, the story select and the scripts hand to the event runner: the story
// event to play next, and the route flags that say which list an episode returns to.
#pragma once

#include <cstdint>

enum : int32_t { DESTINATION_COUNT = 200 };

struct StoryLink {
    int32_t pendingStoryTable = -1;
    int32_t pendingStoryRecord = -1;
    int32_t routeMain = 0;
    int32_t routeScenario = 0;
    int32_t routeWorld = 0;
    int32_t fromDestination = 0;  // the camp menu returns to the destination select
    int32_t fromStorySelect = 0;  // the camp menu or save screen returns to the story select
    // How the story select opens: 0 top menu, 1 and 2 that list, 10 top menu keeping
    // the route flags.
    int32_t storySelectMode = 0;
    int32_t announceBonus = -1;  // bonus chapter announced once by the story select
    int32_t destinationOpen[DESTINATION_COUNT] = {};  // saved with the game
};
extern StoryLink storyLink;

void resetStoryLink();
