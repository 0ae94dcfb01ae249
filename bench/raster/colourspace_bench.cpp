/*
 * Times one row of 1920 pixels through the colour conversions: RGBA to YUV with separate alpha,
 * the way back, and unmultiplying followed by premultiplying. All start from the same generated
 * row.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "raster/colourspace.h"

namespace {

// Alpha is 200 and the masks hold the colours to 127 at most, so no colour exceeds its alpha and
// the row is valid premultiplied data. Pixel 100 gets 100, 44 and 60.
std::vector<Pixel> Row(int n)
{
    std::vector<Pixel> row(n);
    for (int i = 0; i < n; ++i)
        row[i] = nPixel::Make(200, i & 0x7f, (i * 3) & 0x7f, (i * 7) & 0x7f);
    return row;
}

void BM_EncodeYCbCr422(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<Pixel> src = Row(n);
    std::vector<unsigned char> yuv(2 * n), alpha(n);
    for (auto _ : state) {
        RGBAToYUV(src.data(), yuv.data(), alpha.data(), n);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EncodeYCbCr422)->Arg(1920);

void BM_DecodeYCbCr422(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<Pixel> src = Row(n), dst(n);
    std::vector<unsigned char> yuv(2 * n), alpha(n, 180);
    // Encoded once outside the loop so that decoding reads real data; this overload takes no
    // alpha, which stays at 180.
    RGBAToYUV(src.data(), yuv.data(), n);
    for (auto _ : state) {
        YUVToRGBA(yuv.data(), alpha.data(), dst.data(), n);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DecodeYCbCr422)->Arg(1920);

void BM_PremultiplyUnmultiply(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<Pixel> row = Row(n);
    for (auto _ : state) {
        // Works in place; premultiplying last returns the row to the form the next iteration
        // starts from.
        UnmultiplyRGBA(row.data(), row.data(), n);
        PremultiplyRGBA(row.data(), row.data(), n);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PremultiplyUnmultiply)->Arg(1920);

} // namespace
