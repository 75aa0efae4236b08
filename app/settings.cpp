/*
 * Keeps the music volumes and the window size in an INI file whose path is built once and cached,
 * and any call builds it first if it is still empty. Each write reads the current file text,
 * changes its own keys in that text and replaces the file whole. A missing file reads as empty
 * text, so every value falls back to its default.
 */
#include "app/settings.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/ini.h"
#include "app/paths.h"
#include "assets/sound.h"

namespace {

std::string gSettingsPath;

std::string readWholeFile(const std::string& path, bool* exists) {
    std::ifstream in(path, std::ios::binary);
    *exists = static_cast<bool>(in);
    if (!in) return {};
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the file whole: written beside it, then renamed over it.
int replaceSettingsFile(const std::string& text) {
    // The temporary file sits beside the settings file, so the rename stays on one file system.
    std::string temp = gSettingsPath + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            std::fprintf(stderr, "settings: cannot write %s\n", temp.c_str());
            out.close();
            std::remove(temp.c_str());
            return 0;
        }
    }
    // When the rename fails, the old settings file is left as it was.
    if (std::rename(temp.c_str(), gSettingsPath.c_str()) != 0) {
        std::fprintf(stderr, "settings: cannot replace %s\n", gSettingsPath.c_str());
        std::remove(temp.c_str());
        return 0;
    }
    return 1;
}

}  // namespace

const std::string& buildSettingsPath() {
    gSettingsPath = settingsFilePath();
    return gSettingsPath;
}

void readSettings() {
    if (gSettingsPath.empty()) buildSettingsPath();
    bool exists = false;
    std::string text = readWholeFile(gSettingsPath, &exists);
    // When a key is missing, its default is used: 255 for the MIDI volume and 100 for the other
    // two.
    volumes.midiVolume = iniReadInt(text, "Music", "MusicMidVolume", 255);
    volumes.mp3Volume = iniReadInt(text, "Music", "MusicMp3Volume", 100);
    volumes.seVolume = iniReadInt(text, "Music", "SoundVolume", 100);
}

int writeSettings() {
    if (gSettingsPath.empty()) buildSettingsPath();
    bool exists = false;
    std::string text = readWholeFile(gSettingsPath, &exists);
    text = iniWriteString(text, "Music", "MusicMidVolume", std::to_string(volumes.midiVolume));
    text = iniWriteString(text, "Music", "MusicMp3Volume", std::to_string(volumes.mp3Volume));
    text = iniWriteString(text, "Music", "SoundVolume", std::to_string(volumes.seVolume));
    return replaceSettingsFile(text);
}

WindowSettings readWindowSettings() {
    if (gSettingsPath.empty()) buildSettingsPath();
    bool exists = false;
    std::string text = readWholeFile(gSettingsPath, &exists);
    WindowSettings w;
    w.scale = iniReadInt(text, "Window", "Scale", 2);
    // A scale outside 1 to 4 falls back to 2, so Scale=9 reads as 2.
    if (w.scale < 1 || w.scale > 4) w.scale = 2;
    // Any nonzero value means fullscreen.
    w.fullscreen = iniReadInt(text, "Window", "Fullscreen", 0) != 0;
    return w;
}

int writeWindowSettings(const WindowSettings& w) {
    if (gSettingsPath.empty()) buildSettingsPath();
    bool exists = false;
    std::string text = readWholeFile(gSettingsPath, &exists);
    text = iniWriteString(text, "Window", "Scale", std::to_string(w.scale));
    text = iniWriteString(text, "Window", "Fullscreen", w.fullscreen ? "1" : "0");
    return replaceSettingsFile(text);
}
