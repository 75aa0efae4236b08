// A saved game at a chosen point of the second act, written with the game's own code
// (roster operations, inventory, slot writer) into a private data directory whose
// pictures and sounds are the build's. The real game then loads it from the title.
#pragma once

#include <filesystem>
#include <vector>

struct ActTwoSave {
    // Levels the members reach by the end of the first act when they fight what they meet.
    int foreLevel = 4, akosuLevel = 7, milfiLevel = 4;
    std::vector<int>
        extraMembers;  // template rows joined after the first three (4 ノエル, 5 ドルガン)
    std::vector<int> items;       // one of each, besides the first act's cures
    std::vector<int> openRows;    // destination rows opened besides the first act's
    std::vector<int> closedRows;  // destination rows the second act closes
    int gold = 300;
    // Where the game continues after loading: a map and cell (a save from the field), or
    // map -1 for the story select: its main list, or its top menu when topMenu is set.
    int map = -1, cellX = 0, cellY = 0;
    bool topMenu = false;
};

// Writes slot 1 under dataDir/material/Data (dataDir/material's other folders link to
// the build's). False when a file cannot be written.
bool writeActTwoSave(const std::filesystem::path& buildDir, const std::filesystem::path& dataDir,
                     const ActTwoSave& setup);
