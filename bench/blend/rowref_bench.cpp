// Row operations against pixman in the same run, on one 1920 x 1080 frame: Blend against OVER,
// Add against ADD, Colorize and Tint against the HSL operators (the rules differ; the work is
// of the same kind). Ours goes row by row, as the program calls it; pixman composites the frame.
// Also a whole-frame blend over 1, 2, 4 and 8 threads through the parallel runner.
#include "blend/blendpixels.h"
#include "core/cpuinfo.h"
#include "core/runparallel.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#if defined(VELMORA_BENCH_PIXMAN)
#include <pixman.h>
#endif

#include <random>
#include <vector>

namespace {

// The fastest of the repetitions: on a shared machine the figure least disturbed by others.
double Fastest(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

constexpr int kW = 1920, kH = 1080;

std::vector<Pixel> Premultiplied(unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<Pixel> v(std::size_t(kW) * kH);
    for (Pixel& p : v) {
        const unsigned a = rng() % 3 == 0 ? 255 : rng() % 256;
        p = nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
    }
    return v;
}

using Row = void (*)(const Pixel*, Pixel*, int);

void Ours(benchmark::State& state, Row row)
{
    const std::vector<Pixel> src = Premultiplied(1);
    std::vector<Pixel> dst = Premultiplied(2);
    for (auto _ : state) {
        for (int y = 0; y < kH; ++y)
            row(src.data() + std::size_t(y) * kW, dst.data() + std::size_t(y) * kW, kW);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

#if defined(VELMORA_BENCH_PIXMAN)
// The same pixels as a8r8g8b8 (alpha in the top byte).
std::vector<std::uint32_t> Argb(const std::vector<Pixel>& v)
{
    std::vector<std::uint32_t> out(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        out[i] = (v[i] << 24) | (v[i] >> 8);
    return out;
}

void Pixman(benchmark::State& state, pixman_op_t op)
{
    std::vector<std::uint32_t> src = Argb(Premultiplied(1)), dst = Argb(Premultiplied(2));
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, src.data(), kW * 4);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, dst.data(), kW * 4);
    for (auto _ : state) {
        pixman_image_composite32(op, s, nullptr, d, 0, 0, 0, 0, 0, 0, kW, kH);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

BENCHMARK_CAPTURE(Pixman, Over, PIXMAN_OP_OVER)
    ->Name("Frame/Over/pixman")
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(Pixman, Add, PIXMAN_OP_ADD)
    ->Name("Frame/Add/pixman")
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(Pixman, HslColor, PIXMAN_OP_HSL_COLOR)
    ->Name("Frame/Colorize/pixman_HSL_COLOR")
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(Pixman, HslHue, PIXMAN_OP_HSL_HUE)
    ->Name("Frame/Tint/pixman_HSL_HUE")
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
#endif

BENCHMARK_CAPTURE(Ours, Blend, BlendPixels_Blend)
    ->Name("Frame/Over/Blend")
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(Ours, Add, BlendPixels_Add)
    ->Name("Frame/Add/Add")
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(Ours, Colorize, BlendPixels_Colorize)
    ->Name("Frame/Colorize/Colorize")
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(Ours, Tint, BlendPixels_Tint)
    ->Name("Frame/Tint/Tint")
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

// A whole-frame blend spread over the processors, as the compositor runs it.
struct Frame {
    const Pixel* src;
    Pixel* dst;
};

int BlendRows(void*, int first, int last, void* data)
{
    const Frame* f = static_cast<const Frame*>(data);
    for (int y = first; y <= last; ++y)
        BlendPixels_Blend(f->src + std::size_t(y) * kW, f->dst + std::size_t(y) * kW, kW);
    return 1;
}

void ParallelBlend(benchmark::State& state)
{
    const std::vector<Pixel> src = Premultiplied(1);
    std::vector<Pixel> dst = Premultiplied(2);
    Frame f {src.data(), dst.data()};
    nOS::nCPUInfo::SetFakeProcessorCount(int(state.range(0)));
    for (auto _ : state) {
        cRunParallel run(BlendRows, 0, kH - 1, &f);
        run.Apply();
        benchmark::ClobberMemory();
    }
    nOS::nCPUInfo::SetFakeProcessorCount(0);
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

BENCHMARK(ParallelBlend)
    ->Name("Frame/Blend/threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);

} // namespace
