// Mixing kernels, image and mask kernels and the run-length decoders on frame-sized inputs.
#include "blend/imageblend.h"
#include "blend/maskblend.h"
#include "blend/pixelmix.h"
#include "blend/rledecode.h"
#include "blend/toolcontext.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int kW = 1920, kH = 1080;

// Makes the same pixels for the same seed. At least a third are fully opaque, and the modulo by a
// + 1 keeps each colour within its alpha: a = 0 gives a pixel of zeros, a = 100 colours of 0 to
// 100.
std::vector<Pixel> Premultiplied(size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<Pixel> v(n);
    for (Pixel& p : v) {
        unsigned a = rng() % 3 == 0 ? 255 : rng() % 256;
        p = nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
    }
    return v;
}

// Turns the bytes of one iteration into a throughput. Callers pass the size of the resulting
// frame, 1920 * 1080 * 4 = 8294400 bytes, however many sources a kernel reads, so the figures of
// different kernels compare by output.
void Frame(benchmark::State& state, size_t bytesPerIteration)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytesPerIteration));
}

void BM_MixRectDest(benchmark::State& state)
{
    // Different seeds keep the two sources from being the same picture; both are built before the
    // loop and stay out of the timing.
    const auto a = Premultiplied(size_t(kW) * kH, 1), b = Premultiplied(size_t(kW) * kH, 2);
    std::vector<Pixel> d(a.size());
    const int density = int(state.range(0));
    for (auto _ : state) {
        AeroMixRectDest(a.data(), density, b.data(), density, d.data(), kW, kH, 0, 0, 0);
        benchmark::DoNotOptimize(d.data());
    }
    Frame(state, d.size() * 4);
}
BENCHMARK(BM_MixRectDest)->Arg(255)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_AlphaMixDoubleDensity(benchmark::State& state)
{
    const auto a = Premultiplied(size_t(kW) * kH, 1), b = Premultiplied(size_t(kW) * kH, 2);
    std::vector<Pixel> d(a.size());
    const int density = int(state.range(0));
    for (auto _ : state) {
        AeroAlphaMixDoubleDensity(a.data(), b.data(), d.data(), kW, kH, 0, 0, 0, density, density);
        benchmark::DoNotOptimize(d.data());
    }
    Frame(state, d.size() * 4);
}
BENCHMARK(BM_AlphaMixDoubleDensity)->Arg(256)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_MixTripleDensity(benchmark::State& state)
{
    const auto a = Premultiplied(size_t(kW) * kH, 1), b = Premultiplied(size_t(kW) * kH, 2),
               c = Premultiplied(size_t(kW) * kH, 3);
    std::vector<Pixel> d(a.size());
    for (auto _ : state) {
        MixTripleDensity(a.data(), b.data(), c.data(), d.data(), kW, kH, 0, 0, 0, 0, int(state.range(0)));
        benchmark::DoNotOptimize(d.data());
    }
    Frame(state, d.size() * 4);
}
BENCHMARK(BM_MixTripleDensity)->Arg(256)->Arg(128)->Unit(benchmark::kMicrosecond);

void BM_BehindDest(benchmark::State& state)
{
    const auto a = Premultiplied(size_t(kW) * kH, 1), b = Premultiplied(size_t(kW) * kH, 2);
    std::vector<Pixel> d(a.size());
    for (auto _ : state) {
        // This kernel is given a plain pixel count, not a width and height, so the frame goes
        // through as one run of 2073600 pixels.
        AeroBrushBehindDest(a.data(), b.data(), d.data(), int(d.size()));
        benchmark::DoNotOptimize(d.data());
    }
    Frame(state, d.size() * 4);
}
BENCHMARK(BM_BehindDest)->Unit(benchmark::kMicrosecond);

void BM_AlphaMixColor(benchmark::State& state)
{
    const auto a = Premultiplied(size_t(kW) * kH, 1);
    std::vector<Pixel> d(a.size());
    for (auto _ : state) {
        // Both variants get the same colour and source, so the two results differ by the kernel
        // alone.
        if (state.range(0))
            AeroAlphaMixColorFile(nPixel::Make(255, 10, 20, 30), a.data(), d.data(), kW, kH, 0, 0);
        else
            AeroAlphaMixColor(nPixel::Make(255, 10, 20, 30), a.data(), d.data(), kW, kH, 0, 0);
        benchmark::DoNotOptimize(d.data());
    }
    Frame(state, d.size() * 4);
}
BENCHMARK(BM_AlphaMixColor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The pen colour is laid over d in place and d is never restored, so later iterations work on
// pixels already painted. The argument picks between the two pen kernels.
void BM_PenP(benchmark::State& state)
{
    std::vector<Pixel> d = Premultiplied(size_t(kW) * kH, 1);
    std::vector<unsigned char> cover(d.size());
    std::mt19937 rng(4);
    // At least a third of the coverage is 0, which gives the kernels uncovered pixels as well as
    // partly covered ones; the cast keeps the low byte of the random number.
    for (auto& c : cover)
        c = (unsigned char)(rng() % 3 == 0 ? 0 : rng());
    for (auto _ : state) {
        (state.range(0) ? AeroPenBehindP : AeroPenP)(d.data(), nPixel::Make(255, 200, 40, 90), cover.data(), kW, 200,
                                                      kH, 0, 0);
        benchmark::DoNotOptimize(d.data());
    }
    Frame(state, d.size() * 4);
}
BENCHMARK(BM_PenP)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Image-on-image kernels over a whole 1920 x 1080 page, plain path.
void BM_ImageKernel(benchmark::State& state)
{
    RGBABlock brush(kW, kH, false), page(kW, kH, false), undo(kW, kH, false);
    const auto a = Premultiplied(size_t(kW) * kH, 1), b = Premultiplied(size_t(kW) * kH, 2);
    std::copy(a.begin(), a.end(), brush.pixels);
    std::copy(b.begin(), b.end(), undo.pixels);
    // The context holds the addresses of page and undo, so both blocks must outlive the loop. page
    // gets its pixels only inside the loop, while undo keeps the untouched picture.
    ToolContext ctx;
    ctx.Width = kW;
    ctx.Height = kH;
    ctx.Image = &page;
    ctx.UndoImage = &undo;
    const BlendIIFunc kernel = GetFoncBlendII(int(state.range(0)));
    for (auto _ : state) {
        // Puts the page back to the undo picture, so each iteration starts from the same pixels.
        // The copy is inside the timed part and adds the same cost to the figure of each kernel.
        std::copy(b.begin(), b.end(), page.pixels);
        ClipBlendImageImage(&brush, 0, 0, &ctx, 0, 0, kW, kH, 1.0, kernel);
        benchmark::DoNotOptimize(page.pixels);
    }
    Frame(state, size_t(kW) * kH * 4);
}
// Kernels 0 to 8 and six more by number, fifteen runs in all.
BENCHMARK(BM_ImageKernel)->DenseRange(0, 8)->Arg(21)->Arg(22)->Arg(23)->Arg(24)->Arg(25)->Arg(34)->Unit(benchmark::kMicrosecond);

// One 128 x 128 dab stamped into the stroke mask.
void BM_MaskKernel(benchmark::State& state)
{
    // The block is two samples larger each way than the 128 x 128 stamped from it. The stamp lands
    // at a fractional place, and a kernel that reads one neighbour further for it still stays
    // inside the block.
    MaskBlock dab(130, 130, false), mask(512, 512, true);
    std::mt19937 rng(5);
    for (int i = 0; i < 130 * 130; ++i)
        dab.samples[i] = std::uint16_t(rng());
    ToolContext ctx;
    ctx.Width = 512;
    ctx.Height = 512;
    ctx.StrokeMask = &mask;
    const BlendMMFunc kernel = GetFoncBlendMM(int(state.range(0)));
    for (auto _ : state) {
        // The mask is not cleared between iterations, so the dabs pile up on the same spot.
        ClipBlendMasks(&dab, 0, 0, &ctx, 100.25, 80.75, 128, 128, 0.5, kernel);
        benchmark::DoNotOptimize(mask.samples);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 128 * 128);
}
BENCHMARK(BM_MaskKernel)->DenseRange(0, 6);

// A 1920 x 1080 frame packed as runs of 1 to 16 pixels, literal and repeated.
std::vector<unsigned char> PackedFrame()
{
    std::mt19937 rng(6);
    std::vector<unsigned char> out;
    const auto px = Premultiplied(64, 7);
    for (int y = 0; y < kH; ++y) {
        // Runs are cut at the end of a row and never cross into the next, because BM_Decode
        // unpacks one row of kW pixels at a time.
        int left = kW;
        while (left > 0) {
            const int run = std::min(left, int(rng() % 16) + 1);
            // A run of one pixel has to be literal: its repeat header would be 1 - 1 = 0, which is
            // also the header of a literal run of one.
            if (run > 1 && rng() % 2) {
                // A repeat header is 1 - run as a signed byte, followed by one pixel: five equal
                // pixels give -4, stored as 252, and take 5 bytes in all.
                out.push_back((unsigned char)(1 - run));
                for (int c = 0; c < 4; ++c)
                    out.push_back((unsigned char)(px[rng() % 64] >> (8 * c)));
            } else {
                // A literal header is run - 1, followed by each pixel: five pixels give 4 and then
                // 20 bytes.
                out.push_back((unsigned char)(run - 1));
                for (int i = 0; i < run; ++i)
                    for (int c = 0; c < 4; ++c)
                        out.push_back((unsigned char)(px[rng() % 64] >> (8 * c)));
            }
            left -= run;
        }
    }
    return out;
}

void BM_Decode(benchmark::State& state)
{
    const auto packed = PackedFrame();
    std::vector<Pixel> frame(size_t(kW) * kH);
    const int density = int(state.range(0));
    for (auto _ : state) {
        const unsigned char* p = packed.data();
        const unsigned char* end = p + packed.size();
        // The decoder returns where the next row's data starts, so rows have to be taken in order,
        // each with the bytes that remain. A null return ends the frame early.
        for (int y = 0; y < kH && p; ++y) {
            Pixel* row = frame.data() + size_t(y) * kW;
            // A negative argument stands for the decoder that takes no density; the others are
            // passed on as the density.
            p = density < 0 ? DecompressLayer(row, p, size_t(end - p), kW)
                            : AeroDecompress(row, p, size_t(end - p), kW, density);
        }
        benchmark::DoNotOptimize(p);
    }
    // Counts the unpacked pixels, not the packed bytes read.
    Frame(state, frame.size() * 4);
}
BENCHMARK(BM_Decode)->Arg(-1)->Arg(256)->Arg(128)->Unit(benchmark::kMicrosecond);

} // namespace
