// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/settings.h"

#include <cstdio>
#include <string>

#include "assets/sound.h"
#include "base/files.h"
#include "base/ini.h"
#include "base/paths.h"
#include "platform/kit.h"

namespace {

// Filled lazily by the first read or write. buildSettingsPath rebuilds it and clears the
// remembered refusal.
std::string gSettingsPath;
std::string gRefusedPath;  // start-up reads the file twice; the refusal is told once

enum : int { FILE_MISSING, FILE_READ, FILE_TOO_LARGE };

// The file's text when it is at most SETTINGS_MAX_BYTES long.
int readSettingsText(const std::string& path, std::string* text) {
    // `text` stays empty for a missing or oversized file, so callers parse nothing and fall back
    // to defaults, or write a file from scratch.
    std::string bytes(SETTINGS_MAX_BYTES + 1, '\0');
    long size = readFileBytes(path, reinterpret_cast<uint8_t*>(bytes.data()), bytes.size() - 1);
    text->clear();
    // Any negative result from readFileBytes is treated as a missing file.
    if (size < 0) return FILE_MISSING;
    if (size > static_cast<long>(SETTINGS_MAX_BYTES)) return FILE_TOO_LARGE;
    text->assign(bytes.data(), static_cast<size_t>(size));
    return FILE_READ;
}

}  // namespace

const std::string& buildSettingsPath() {
    gSettingsPath = settingsFilePath();
    gRefusedPath.clear();
    return gSettingsPath;
}

void readSettings() {
    if (gSettingsPath.empty()) buildSettingsPath();
    std::string text;
    // Refused once per path. `text` is still empty, so the three reads below give their defaults.
    if (readSettingsText(gSettingsPath, &text) == FILE_TOO_LARGE && gRefusedPath != gSettingsPath) {
        gRefusedPath = gSettingsPath;
        std::fprintf(stderr, "settings: %s is over %zu bytes; defaults used\n",
                     gSettingsPath.c_str(), SETTINGS_MAX_BYTES);
        kit::messageBox(
            "ReadFileエラー",
            "設定ファイル(VESK.ini)が大きすぎるため読み込みません。音量は初期値を使います。");
    }
    // Values come back as stored; they are not clamped to any range here.
    volumes.midiVolume = iniReadInt(text, "Music", "MusicMidVolume", 255);
    volumes.mp3Volume = iniReadInt(text, "Music", "MusicMp3Volume", 100);
    volumes.seVolume = iniReadInt(text, "Music", "SoundVolume", 100);
}

// The current file is read first so that other sections and keys survive; only the three volume
// keys are rewritten.
int writeSettings() {
    if (gSettingsPath.empty()) buildSettingsPath();
    std::string text;
    // A file too large to be ours is kept under another name, not written over.
    if (readSettingsText(gSettingsPath, &text) == FILE_TOO_LARGE) keepAside(gSettingsPath);
    // After keepAside, `text` is empty and the new file holds only this section.
    text = iniWriteString(text, "Music", "MusicMidVolume", std::to_string(volumes.midiVolume));
    text = iniWriteString(text, "Music", "MusicMp3Volume", std::to_string(volumes.mp3Volume));
    text = iniWriteString(text, "Music", "SoundVolume", std::to_string(volumes.seVolume));
    if (replaceFile(gSettingsPath, text.data(), text.size()) == REPLACE_OK) return 1;
    std::fprintf(stderr, "settings: cannot write %s\n", gSettingsPath.c_str());
    kit::messageBox("WriteFileエラー",
                    "設定ファイル(VESK.ini)の保存に失敗。音量は次回起動時に戻ります。");
    return 0;
}

WindowSettings readWindowSettings() {
    if (gSettingsPath.empty()) buildSettingsPath();
    std::string text;
    readSettingsText(gSettingsPath, &text);
    WindowSettings w;
    w.scale = iniReadInt(text, "Window", "Scale", 2);
    // Example: Scale=0 or Scale=7 both give 2.
    if (w.scale < 1 || w.scale > 4) w.scale = 2;
    // Any non-zero value counts as fullscreen.
    w.fullscreen = iniReadInt(text, "Window", "Fullscreen", 0) != 0;
    return w;
}

int writeWindowSettings(const WindowSettings& w) {
    if (gSettingsPath.empty()) buildSettingsPath();
    std::string text;
    if (readSettingsText(gSettingsPath, &text) == FILE_TOO_LARGE) keepAside(gSettingsPath);
    text = iniWriteString(text, "Window", "Scale", std::to_string(w.scale));
    text = iniWriteString(text, "Window", "Fullscreen", w.fullscreen ? "1" : "0");
    // A failure here is logged to stderr only, with no message box.
    if (replaceFile(gSettingsPath, text.data(), text.size()) == REPLACE_OK) return 1;
    std::fprintf(stderr, "settings: cannot write %s\n", gSettingsPath.c_str());
    return 0;
}

std::string readSettingsFileText() {
    if (gSettingsPath.empty()) buildSettingsPath();
    std::string text;
    readSettingsText(gSettingsPath, &text);
    return text;
}

int writeSettingsFileText(const std::string& text) {
    if (gSettingsPath.empty()) buildSettingsPath();
    std::string old;
    // The old text is read only to spot an oversized file; its content is thrown away and `text`
    // replaces the file whole.
    if (readSettingsText(gSettingsPath, &old) == FILE_TOO_LARGE) keepAside(gSettingsPath);
    if (replaceFile(gSettingsPath, text.data(), text.size()) == REPLACE_OK) return 1;
    std::fprintf(stderr, "settings: cannot write %s\n", gSettingsPath.c_str());
    return 0;
}
