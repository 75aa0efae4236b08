// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a seed corpus of valid .enc files (and their raw inputs, for the round-trip
// target) into two directories: make_enc_seeds ENC_DIR RAW_DIR.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tools/enc_encode.h"
#include "tools/picture_sample.h"

namespace {

// Opens in binary mode so the bytes are written unchanged; if the file cannot be opened, it prints
// the path with the system's reason and ends the whole run with status 1, so a seed is never
// silently missing.
void write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    // Status 2 marks a wrong argument count, apart from the 1 that write uses when a file fails.
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_enc_seeds ENC_DIR RAW_DIR\n");
        return 2;
    }
    std::vector<std::vector<uint8_t>> inputs;
    inputs.push_back({});
    inputs.push_back(std::vector<uint8_t>(600, 0x00));
    inputs.push_back(samplePictureBmp(16, 16, 24, 1));
    inputs.push_back(samplePictureBmp(32, 16, 32, 2));
    inputs.push_back(samplePictureBmp(48, 32, 24, 3));
    std::vector<uint8_t> all(1024);
    // i * 7 wraps modulo 256; since 7 is odd, each run of 256 bytes holds every value once. For
    // example, i = 37 gives 259, which is stored as 3.
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i * 7);
    inputs.push_back(all);
    // The fixed seed 5 gives the same corpus on every run; % 8 keeps each byte in 0..7, so the
    // data repeats a lot.
    std::mt19937 random(5);
    for (size_t size : {5u, 64u, 700u}) {
        std::vector<uint8_t> r(size);
        for (uint8_t& b : r) b = static_cast<uint8_t>(random() % 8);
        inputs.push_back(r);
    }
    // The index i names both files, so seedN.enc pairs with the seedN.raw it was encoded from. The
    // nine inputs give seed0 to seed8.
    for (size_t i = 0; i < inputs.size(); ++i) {
        std::vector<uint8_t> file;
        encodeEnc(inputs[i].data(), inputs[i].size(), &file);
        write(std::string(argv[1]) + "/seed" + std::to_string(i) + ".enc", file);
        write(std::string(argv[2]) + "/seed" + std::to_string(i) + ".raw", inputs[i]);
    }
    return 0;
}
