// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the harness's input-script parser must reject or accept any text
// without crashing, and what it accepts must stay within the key table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptHold> holds;
    std::string error;
    if (parseInputScript(text, "fuzz.txt", &holds, &error)) {
        for (const ScriptHold& h : holds) {
            if (h.last < h.first) std::abort();
            for (int k : h.keys)
                if (k < 0 || k > 255) std::abort();
        }
        uint8_t keys[256];
        int pad = 0;
        scriptedInputForFrame(holds, holds.empty() ? 0 : holds[0].first, keys, &pad);
    } else if (error.rfind("fuzz.txt:", 0) != 0) {
        std::abort();
    }
    return 0;
}
