// Rotating a 1024 x 1024 brush image (bilinear, rows over the processors)
// against copying the same bytes with memcpy, in the same run; compare the
// two real times for the ratio.
#include <benchmark/benchmark.h>

#include "raster/rgbablock.h"
#include "tools/custombrush/blockrotate.h"

#include <cstring>

namespace {

constexpr int kSize = 1024;

RGBABlock* Noise(unsigned seed)
{
    RGBABlock* b = AllocBlock(kSize, kSize);
    for (int i = 0; i < kSize * kSize; ++i) {
        seed = seed * 1103515245u + 12345u;
        unsigned const a = 128 + ((seed >> 16) & 127);
        b->pixels[i] = nPixel::Make(a, (seed >> 8) % a, (seed >> 12) % a, (seed >> 20) % a);
    }
    return b;
}

void BM_BlockRotate(benchmark::State& state)
{
    static RGBABlock* src = Noise(17);
    static RGBABlock* dst = AllocBlock(kSize, kSize);
    for (auto _ : state) {
        BlockRotate(src, dst, 30.0, 1.0, 1.0);
        benchmark::DoNotOptimize(dst->pixels[kSize * kSize / 2]);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kSize) * kSize * 4);
}
BENCHMARK(BM_BlockRotate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BlockRotateReferenceMemcpy(benchmark::State& state)
{
    static RGBABlock* src = Noise(17);
    static RGBABlock* dst = AllocBlock(kSize, kSize);
    for (auto _ : state) {
        std::memcpy(dst->pixels, src->pixels, std::size_t(kSize) * kSize * sizeof(Pixel));
        benchmark::DoNotOptimize(dst->pixels[kSize * kSize / 2]);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kSize) * kSize * 4);
}
BENCHMARK(BM_BlockRotateReferenceMemcpy)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
