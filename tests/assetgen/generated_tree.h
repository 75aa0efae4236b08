// SPDX-License-Identifier: GPL-3.0-or-later
// Where the suites read the generator's output. ctest hands them the tree the build
// generated (VESK_GENERATED_DIR: the directory holding material/), made once from the
// same sources; generating it again in every test process would cost seconds per test.
// Run by hand without it, a suite generates its own tree into a temporary directory.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

struct GeneratedTree {
    std::filesystem::path dir;
    bool owned = false;  // made by this process, removed by closeGeneratedTree
    bool ok = false;
};

inline GeneratedTree openGeneratedTree(const char* tempName, bool (*generate)(const std::string&)) {
    namespace fs = std::filesystem;
    GeneratedTree t;
    if (const char* given = std::getenv("VESK_GENERATED_DIR"); given != nullptr && *given) {
        t.dir = given;
        t.ok = fs::is_directory(t.dir / "material");
        return t;
    }
    t.dir = fs::temp_directory_path() / (std::string(tempName) + std::to_string(::getpid()));
    fs::remove_all(t.dir);
    t.owned = true;
    t.ok = generate(t.dir.string());
    return t;
}

inline void closeGeneratedTree(const GeneratedTree& t) {
    if (t.owned) std::filesystem::remove_all(t.dir);
}
