// SPDX-License-Identifier: GPL-3.0-or-later
// A game whose VESK.ini lives in a private temporary directory (portable mode), for the
// tests of the settings and the options.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/paths.h"
#include "base/settings.h"
#include "test_support.h"

class SettingsDirTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("vesk-settings-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        setDataDir(dir.string());
        setPortable(true);  // VESK.ini in this directory
        buildSettingsPath();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        setDataDir(".");
        setPortable(false);
    }
    void writeIni(const std::string& text) { std::ofstream(dir / "VESK.ini") << text; }
    std::string readIni() {
        std::ifstream in(dir / "VESK.ini");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir;
};
