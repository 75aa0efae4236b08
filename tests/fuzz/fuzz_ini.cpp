// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the settings reader and writer take any bytes; a value written is read
// back unchanged.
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
    return 0;
}
