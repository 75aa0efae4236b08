// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: whatever the encoder writes, the decoder gives back unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "assets/enc.h"
#include "tools/enc_encode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file;
    if (!encodeEnc(data, size, &file)) std::abort();
    std::vector<uint8_t> out(size);
    if (decodeEnc(file.data(), file.size(), out.data(), out.size()) != static_cast<int32_t>(size)) {
        std::abort();
    }
    if (size && std::memcmp(out.data(), data, size) != 0) std::abort();
    return 0;
}
