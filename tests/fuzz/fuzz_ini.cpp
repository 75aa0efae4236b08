// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the settings reader and writer take any bytes; a value written is read
// back unchanged; a UTF-8 byte-order mark in front changes nothing that is read, and
// the writer keeps it in front, once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    iniReadInt(text, "Music", "SoundVolume", 100);
    std::string written = iniWriteString(text, "Music", "SoundVolume", "77");
    if (iniReadInt(written, "Music", "SoundVolume", 100) != 77) std::abort();

    const std::string bom = "\xEF\xBB\xBF";
    if (text.compare(0, bom.size(), bom) != 0) {
        const std::string marked = bom + text;
        if (iniReadInt(marked, "Music", "SoundVolume", 100) !=
            iniReadInt(text, "Music", "SoundVolume", 100))
            std::abort();
        const std::string rewritten = iniWriteString(marked, "Music", "SoundVolume", "77");
        if (rewritten.compare(0, bom.size(), bom) != 0 ||
            rewritten.compare(bom.size(), bom.size(), bom) == 0 ||
            iniReadInt(rewritten, "Music", "SoundVolume", 100) != 77)
            std::abort();
    }
    return 0;
}
