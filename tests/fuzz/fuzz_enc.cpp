// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: .enc decoding of arbitrary bytes. The destination is exactly the
// decoded size on the heap, so any write past it or read past the input trips ASan.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "assets/enc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly `size` bytes: reads past the file end are caught too.
    uint8_t* file = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (size) std::memcpy(file, data, size);
    const int32_t decodedSize = decodeEnc(file, size, nullptr, 0);
    // Large claimed sizes only cost time; the decoder's checks do not depend on them.
    if (decodedSize >= 0 && decodedSize <= (1 << 20)) {
        uint8_t* out = static_cast<uint8_t*>(std::malloc(decodedSize ? decodedSize : 1));
        const int32_t result = decodeEnc(file, size, out, static_cast<size_t>(decodedSize));
        if (result != -1 && result != decodedSize) std::abort();
        // Too small a destination must be refused, not overrun.
        if (decodedSize > 0 && decodeEnc(file, size, out, decodedSize - 1u) != -1) std::abort();
        std::free(out);
    }
    std::free(file);
    return 0;
}
