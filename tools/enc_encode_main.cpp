// SPDX-License-Identifier: GPL-3.0-or-later
// enc-encode IN OUT: writes IN (any file, usually a BMP) as the .enc file OUT.
#include <cstdio>
#include <vector>

#include "tools/enc_encode.h"

namespace {

// Appends the whole file to *data in 64 KiB chunks. A read error found by ferror after the loop
// makes it fail, although the bytes read so far stay appended.
bool readFile(const char* path, std::vector<uint8_t>* data) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        data->insert(data->end(), buffer, buffer + got);
    }
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

// A short write or a failing fclose both count as failure, since buffered bytes may reach the file
// only when it is closed.
bool writeFile(const char* path, const std::vector<uint8_t>& data) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    return std::fclose(file) == 0 && ok;
}

}  // namespace

// Exit code 2 means wrong usage and 1 means any read, size or write failure. A failed write
// removes OUT so no partial file remains.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: enc-encode IN OUT\n");
        return 2;
    }
    std::vector<uint8_t> input;
    if (!readFile(argv[1], &input)) {
        std::fprintf(stderr, "enc-encode: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> encoded;
    if (!encodeEnc(input.data(), input.size(), &encoded)) {
        std::fprintf(stderr, "enc-encode: %s is too large (%zu bytes)\n", argv[1], input.size());
        return 1;
    }
    if (!writeFile(argv[2], encoded)) {
        std::fprintf(stderr, "enc-encode: cannot write %s\n", argv[2]);
        std::remove(argv[2]);
        return 1;
    }
    std::printf("%s: %zu -> %zu bytes\n", argv[2], input.size(), encoded.size());
    return 0;
}
