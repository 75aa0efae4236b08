// SPDX-License-Identifier: GPL-3.0-or-later
// .enc decoding of a full tile-sheet-sized picture (320 x 6000, 32-bit BMP), and the
// encoder that writes it.
#include <benchmark/benchmark.h>

#include <vector>

#include "assets/enc.h"
#include "tools/enc_encode.h"
#include "tools/picture_sample.h"

namespace {

// Built on the first call and shared by both benchmarks, so the picture's generation stays outside
// every timed loop.
const std::vector<uint8_t>& largePicture() {
    static const std::vector<uint8_t> bmp = samplePictureBmp(320, 6000, 32, 2024);
    return bmp;
}

const std::vector<uint8_t>& largePictureEnc() {
    // Encoded once, from the same picture, so the decode benchmark always reads what the encoder
    // writes.
    static const std::vector<uint8_t> file = [] {
        std::vector<uint8_t> out;
        encodeEnc(largePicture().data(), largePicture().size(), &out);
        return out;
    }();
    return file;
}

void BM_DecodeEncLargeSheet(benchmark::State& state) {
    const std::vector<uint8_t>& file = largePictureEnc();
    // Sized to the picture's byte count, which a complete decode must return as its size.
    std::vector<uint8_t> out(largePicture().size());
    for (auto _ : state) {
        const int32_t size = decodeEnc(file.data(), file.size(), out.data(), out.size());
        // Any other size, failure included, marks the run as failed, though the loop keeps going.
        if (size != static_cast<int32_t>(out.size())) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(out.data());
        // Keeps the decoder's writes into out from being dropped as unused.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(out.size()));
    state.counters["encoded_bytes"] = static_cast<double>(file.size());
    // Encoded size over decoded size, so a value below 1 means the .enc file is smaller.
    state.counters["ratio"] = static_cast<double>(file.size()) / out.size();
}
BENCHMARK(BM_DecodeEncLargeSheet)->Unit(benchmark::kMillisecond);

void BM_EncodeEncLargeSheet(benchmark::State& state) {
    const std::vector<uint8_t>& bmp = largePicture();
    std::vector<uint8_t> out;
    for (auto _ : state) {
        encodeEnc(bmp.data(), bmp.size(), &out);
        benchmark::DoNotOptimize(out.data());
    }
    // Throughput counts input BMP bytes, the same measure the decode benchmark reports.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bmp.size()));
}
BENCHMARK(BM_EncodeEncLargeSheet)->Unit(benchmark::kMillisecond);

}  // namespace
