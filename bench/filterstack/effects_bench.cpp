// Posterize, Solarize and ScanCleanup on a 1920 x 1080 frame, opaque and half
// transparent, each paired in the same run with a memcpy of the frame (targets:
// 3 copies opaque, 6 half transparent); the colour factory's "R = 1 - R" paired
// with the same unpremultiply, expression and premultiply written in C++ (12).
// The counter "ratio" is our time over the reference's.
#include "bench/pairedbench.h"
#include "core/cpuinfo.h"
#include "core/wstring.h"
#include "filterstack/colorfactory.h"
#include "filterstack/filters/effects/posterize.h"
#include "filterstack/filters/effects/scancleanup.h"
#include "filterstack/filters/effects/solarize.h"
#include "filterstack/rendercontext.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

using namespace nFilterStack;

namespace {

constexpr int kW = 1920, kH = 1080;
constexpr std::size_t kPixels = std::size_t(kW) * kH;

// Opaque, or every pixel at a random alpha around half.
std::vector<Pixel> const& Frame(bool opaque)
{
    auto make = [](bool full) {
        // Fixed seeds give the same pixels in every run, so results can be compared, and the two
        // frames draw from different sequences.
        std::mt19937 rng(full ? 11 : 12);
        std::vector<Pixel> v(kPixels);
        for (Pixel& p : v) {
            // The half transparent frame has alphas from 64 to 191, so no pixel in it is clear or
            // opaque. Colours are drawn from 0 to a, since a premultiplied colour cannot exceed
            // its alpha.
            unsigned const a = full ? 255 : 64 + rng() % 128;
            p = nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
        }
        return v;
    };
    // Both frames are made on the first call, whichever is asked for.
    static std::vector<Pixel> const solid = make(true), half = make(false);
    return opaque ? solid : half;
}

struct cBlocks {
    // Copying into src and filling copy with zeros touches their memory here, before any timing
    // starts.
    explicit cBlocks(bool opaque) : src(kW, kH, false), dst(kW, kH, true), copy(kPixels, 0)
    {
        std::memcpy(src.pixels, Frame(opaque).data(), kPixels * sizeof(Pixel));
    }
    void Memcpy()
    {
        std::memcpy(copy.data(), src.pixels, kPixels * sizeof(Pixel));
        // Makes the compiler treat the copied bytes as observed, so it cannot drop the memcpy.
        benchmark::ClobberMemory();
    }
    RGBABlock src, dst;
    std::vector<Pixel> copy;
};

// Reads the second argument, so only cases registered with both may call it. They set the count
// back to 0 at the end so that it does not carry over into the next case.
void SetThreads(benchmark::State& state)
{
    nOS::nCPUInfo::SetFakeProcessorCount(int(state.range(1)));
}

void BM_Posterize1080p(benchmark::State& state)
{
    SetThreads(state);
    cBlocks b(state.range(0) != 0);
    cFSFPosterize filter(nullptr);
    cRenderContext context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    // The filter reads src and writes dst, so the input needs no restoring between iterations.
    nBench::Paired(state, [&] { filter.Render(&b.src, &b.dst, context); }, [&] { b.Memcpy(); });
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}

void BM_Solarize1080p(benchmark::State& state)
{
    SetThreads(state);
    cBlocks b(state.range(0) != 0);
    cFSFSolarize filter(nullptr);
    cRenderContext context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    nBench::Paired(state, [&] { filter.Render(&b.src, &b.dst, context); }, [&] { b.Memcpy(); });
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}

// In place: each iteration renders a fresh copy of the frame, made before the
// two timings; the median ratio as nBench::Paired gives it.
void BM_ScanCleanup1080p(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    SetThreads(state);
    cBlocks b(state.range(0) != 0);
    cFSFScanCleanup filter(nullptr);
    cRenderContext context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    std::vector<double> ours, ref, ratio;
    for (auto _ : state) {
        std::memcpy(b.dst.pixels, b.src.pixels, kPixels * sizeof(Pixel));
        auto const t0 = Clock::now();
        filter.Render(&b.dst, context);
        // One reading ends our timing and starts the reference's, so the two run back to back
        // under nearly the same machine load.
        auto const t1 = Clock::now();
        b.Memcpy();
        auto const t2 = Clock::now();
        double const a = std::chrono::duration<double>(t1 - t0).count();
        double const r = std::chrono::duration<double>(t2 - t1).count();
        ours.push_back(a);
        ref.push_back(r);
        // A reference too short for the clock gives 0 here instead of a division by zero.
        ratio.push_back(r > 0 ? a / r : 0);
        state.SetIterationTime(a);
    }
    state.counters["ours_ms"] = 1e3 * nBench::Median(ours);
    state.counters["ref_ms"] = 1e3 * nBench::Median(ref);
    // The median of the ratios, not the ratio of the medians: times 2, 4, 9 against 1, 4, 3 give
    // ratios 2, 1, 3 and so 2, where the medians 4 and 3 would give 1.33.
    state.counters["ratio"] = nBench::Median(ratio);
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}

// c * a / 255 rounded to nearest without a division. For c = 100 and a = 191, t is 19228, adding t
// >> 8 = 75 makes 19303, and the result is 75 (exactly 74.9).
unsigned Premultiplied(unsigned c, unsigned a)
{
    unsigned const t = c * a + 128;
    return (t + (t >> 8)) >> 8;
}

unsigned ToByte(double v)
{
    double const s = v * 255.0;
    // Written as a negated test so that NaN, which fails every comparison, gives 0 along with
    // negatives. Values in range are cut, not rounded: 0.5 is 127.5 and becomes 127.
    return !(s > 0) ? 0u : s >= 255.0 ? 255u : unsigned(s);
}

// "R = 1 - R" written out: the factory's unpremultiply, expression and premultiply.
void Inverted(RGBABlock const& src, std::vector<Pixel>& out)
{
    for (std::size_t i = 0; i < kPixels; ++i) {
        Pixel const p = src.pixels[i];
        unsigned const a = nPixel::Alpha(p);
        unsigned r = nPixel::Red(p), g = nPixel::Green(p), b = nPixel::Blue(p);
        if (a == 0) {
            r = g = b = 0;
        } else if (a != 255) {
            // The division cuts the fraction: red 100 at alpha 128 becomes 199. The result stays
            // within 255 because colour does not exceed alpha.
            r = r * 255 / a;
            g = g * 255 / a;
            b = b * 255 / a;
        }
        // Only red changes. The 199 above turns into about 56, which premultiplied by 128 is
        // stored as 28.
        double const R = 1.0 - r / 255.0, G = g / 255.0, B = b / 255.0, A = a / 255.0;
        unsigned const na = ToByte(A), nr = ToByte(R), ng = ToByte(G), nb = ToByte(B);
        // A clear pixel is written as 0 outright, since its red has just been inverted from 0 to
        // full. An opaque one needs no premultiply.
        out[i] = na == 0     ? 0
                 : na == 255 ? nPixel::Make(255, nr, ng, nb)
                             : nPixel::Make(na, Premultiplied(nr, na), Premultiplied(ng, na), Premultiplied(nb, na));
    }
    benchmark::ClobberMemory();
}

void BM_ColorFactory1080p(benchmark::State& state)
{
    cBlocks b(false);
    cWString const none, pixel(L"R = 1 - R");
    // Both sides read b.src, and the reference writes to b.copy, so neither disturbs the other's
    // input.
    nBench::Paired(state, [&] { RenderColorFactory(&b.src, &b.dst, none, none, pixel); },
                   [&] { Inverted(b.src, b.copy); });
}

} // namespace

// Four runs: opaque and half transparent, each at 1 and 4 threads. The order of the lists must
// match range(0) and range(1) in the function.
BENCHMARK(BM_Posterize1080p)->ArgsProduct({{1, 0}, {1, 4}})->ArgNames({"opaque", "threads"})->UseManualTime()
    ->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_Solarize1080p)->ArgsProduct({{1, 0}, {1, 4}})->ArgNames({"opaque", "threads"})->UseManualTime()
    ->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_ScanCleanup1080p)->ArgsProduct({{1, 0}, {1, 4}})->ArgNames({"opaque", "threads"})->UseManualTime()
    ->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_ColorFactory1080p)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);
