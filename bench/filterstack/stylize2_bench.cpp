// Kaleidoscope, Grain and the page emboss on a 1920 x 1080 frame, each paired
// in the same run with its reference at the same thread count (nBench::Paired:
// median of the per-iteration ratios, ours over the reference's; targets in
// brackets): the Kaleidoscope with 6 segments against OpenCV's bilinear remap
// with the same mapping precomputed (1.5); Grain at size 2 against randu +
// resize + add (1.5); the emboss against OpenCV's 3 x 3 filter2D on the page
// (1.0), with libvips' conv as a second reference. A memcpy of the frame
// against each reference gives the floor of the table.
#include "bench/filterstack/benchframe.h"
#include "bench/filterstack/pairedtiming.h"
#include "bench/pairedbench.h"
#include "core/cpuinfo.h"
#include "filterstack/filters/stylize/emboss.h"
#include "filterstack/filters/stylize/grain.h"
#include "filterstack/filters/stylize/kaleidoscopeengine.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/rendercontext.h"
#include "project/himage.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#if defined(VELMORA_BENCH_OPENCV)
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif
#if defined(VELMORA_BENCH_VIPS)
#include <vips/vips.h>
#endif

using namespace nFilterStack;

namespace nStylize2Bench {

using nBenchFrame::kH;
using nBenchFrame::kPixels;
using nBenchFrame::kW;

// The benchmarks build their operands first and then hand two callables to nBench::Paired, ours
// before the reference, so that setup stays out of the comparison. The static frame made here is
// the shared input: our filters read it directly, OpenCV through a Mat header over the same
// pixels, and the emboss through a copy held by cPages. The emboss takes its images from the
// global HImage, so a cPages has to be alive whenever Emboss runs. The thread count comes from the
// benchmark argument and is set before the pair runs.
RGBABlock const& Frame()
{
    static RGBABlock const* const frame = nBenchFrame::NewPartlyTransparentFrame(17);
    return *frame;
}

void Threads(benchmark::State& state)
{
    nPairedTiming::SetThreads(int(state.range(0)));
}

// A destination touched before the timed loop.
struct cTarget {
    RGBABlock block{kW, kH, false};
    // Writing the whole block makes the system map its memory here, so the first timed pass
    // doesn't pay for page faults.
    cTarget() { std::memset(block.pixels, 1, kPixels * sizeof(Pixel)); }
};

void Memcpy()
{
    static cTarget target;
    std::memcpy(target.block.pixels, Frame().pixels, kPixels * sizeof(Pixel));
    benchmark::ClobberMemory();
}

// Both angles are in radians. These constants feed our engine and the maps in cKaleidoscopeMaps
// alike; changing a value in only one of the two would make them draw different pictures.
constexpr double kSlice = 0.3, kTurn = -0.4;
constexpr int kSegments = 6;
cPoint2D const kCentre(kW * 0.5, kH * 0.5), kSourceCentre(kW * 0.45, kH * 0.55);

void Kaleidoscope(RGBABlock& dst)
{
    cRenderKaleidoscop(&Frame(), &dst, nField::kFrame, kSlice, kTurn, kSegments, kCentre, kSourceCentre, 1.0, false);
    benchmark::DoNotOptimize(dst.pixels);
}

void Grain(cFSFGrain& grain, RGBABlock& dst)
{
    static cRenderContext const context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    grain.Render(&Frame(), &dst, context);
    benchmark::DoNotOptimize(dst.pixels);
}

// The page and its spare page for the emboss.
struct cPages {
    RGBABlock page{kW, kH, false};
    RGBABlock spare{kW, kH, false};
    // The page gets its own copy of the frame, so whatever is done to it leaves the shared frame
    // alone. HImage keeps raw pointers to the two members, so this object must stay where it was
    // built, and only one may be alive at a time.
    cPages()
    {
        std::memcpy(page.pixels, Frame().pixels, kPixels * sizeof(Pixel));
        std::mt19937 rng(23);
        for (std::size_t i = 0; i < kPixels; ++i)
            spare.pixels[i] = rng();
        HImage.page = &page;
        HImage.spare = &spare;
    }
    // Clears the pointers before the blocks go, or HImage would be left pointing at freed pixels.
    ~cPages()
    {
        HImage.page = nullptr;
        HImage.spare = nullptr;
    }
};

void Emboss()
{
    FaitRexxEmboss(0.6, 3, 0, 0);
    benchmark::ClobberMemory();
}

#if defined(VELMORA_BENCH_OPENCV)
cv::Mat FrameMat()
{
    // Only a header over the frame's pixels, without a copy: OpenCV may read through it but must
    // not write, since the other benchmarks use the same frame.
    return cv::Mat(kH, kW, CV_8UC4, Frame().pixels);
}

// The kaleidoscope's sample point of every pixel, as remap's two maps.
struct cKaleidoscopeMaps {
    cv::Mat x = cv::Mat(kH, kW, CV_32FC1), y = cv::Mat(kH, kW, CV_32FC1);
    cKaleidoscopeMaps()
    {
        // The angle of one wedge: with 6 segments it is 30 degrees, which gives 12 wedges round
        // the circle, every second one mirrored.
        double const w = std::numbers::pi / kSegments;
        for (int j = 0; j < kH; ++j)
            for (int i = 0; i < kW; ++i) {
                // Distances are taken from the pixel's middle, hence + 0.5; the - 0.5 in the
                // stored maps turns the result back into the index coordinates that remap expects.
                double const dx = i + 0.5 - kCentre.x, dy = j + 0.5 - kCentre.y;
                double const r = std::sqrt(dx * dx + dy * dy);
                // fmod keeps the sign of its first operand, so a negative angle is lifted by a
                // full turn. Without that, k could be negative and k % 2 would give -1, which the
                // test for odd wedges misses.
                double phi = std::fmod(std::atan2(dy, dx) - kTurn, 2 * std::numbers::pi);
                if (phi < 0)
                    phi += 2 * std::numbers::pi;
                // Folds the angle into the first wedge. At 100 degrees k is 3 and f is 10; the
                // wedge is odd, so f becomes 30 - 10 = 20 degrees, and neighbouring wedges meet
                // without a jump.
                int const k = int(phi / w);
                double f = phi - w * k;
                if (k % 2 == 1)
                    f = w - f;
                x.at<float>(j, i) = float(r * std::cos(f + kSlice) + kSourceCentre.x - 0.5);
                y.at<float>(j, i) = float(r * std::sin(f + kSlice) + kSourceCentre.y - 0.5);
            }
    }
};

void KaleidoscopeVsRemap(benchmark::State& state)
{
    Threads(state);
    // Static, so the maps are worked out once and the run with the next thread count uses them
    // again.
    static cKaleidoscopeMaps const maps;
    cTarget ours;
    // Already of the size and type that remap produces, so OpenCV keeps this buffer and does not
    // allocate in the timed part.
    cv::Mat out(kH, kW, CV_8UC4, cv::Scalar::all(1));
    cv::Mat const frame = FrameMat();
    nBench::Paired(
        state, [&] { Kaleidoscope(ours.block); },
        [&] {
            cv::remap(frame, out, maps.x, maps.y, cv::INTER_LINEAR, cv::BORDER_CONSTANT);
            benchmark::DoNotOptimize(out.data);
        });
}

void GrainVsRandResizeAdd(benchmark::State& state)
{
    Threads(state);
    cFSFGrain grain(nullptr);
    grain.size->Value(2);
    grain.amount->Value(40);
    cTarget ours;
    cv::Mat const frame = FrameMat();
    // The noise has half the frame's width and height, so that enlarging it gives grains about two
    // pixels wide, in line with the size of 2 set above.
    cv::Mat noise(kH / 2, kW / 2, CV_8UC4), large(kH, kW, CV_8UC4, cv::Scalar::all(1)), out(kH, kW, CV_8UC4,
                                                                                           cv::Scalar::all(1));
    nBench::Paired(
        state, [&] { Grain(grain, ours.block); },
        [&] {
            // The upper bound of randu is exclusive, so 256 is needed to reach 255.
            cv::randu(noise, cv::Scalar::all(0), cv::Scalar::all(256));
            cv::resize(noise, large, large.size(), 0, 0, cv::INTER_LINEAR);
            cv::add(frame, large, out);
            benchmark::DoNotOptimize(out.data);
        });
}

void OpenCVFilter2D(cv::Mat const& page, cv::Mat& out)
{
    // filter2D lays the mask over the pixel without flipping it, so the result is right + below -
    // centre. A centre of 100 with 120 to the right and 90 below gives 110; a negative sum is
    // clamped to 0.
    static float const taps[9] = {0, 0, 0, 0, -1, 1, 0, 1, 0};
    static cv::Mat const kernel(3, 3, CV_32FC1, const_cast<float*>(taps));
    cv::filter2D(page, out, -1, kernel);
    benchmark::DoNotOptimize(out.data);
}

void EmbossVsFilter2D(benchmark::State& state)
{
    Threads(state);
    cPages pages;
    // Wraps the very block that HImage.page points to, so pages must outlive this header.
    cv::Mat const page(kH, kW, CV_8UC4, pages.page.pixels);
    cv::Mat out(kH, kW, CV_8UC4, cv::Scalar::all(1));
    nBench::Paired(state, Emboss, [&] { OpenCVFilter2D(page, out); });
}

void FloorMemcpyVsRemap(benchmark::State& state)
{
    Threads(state);
    static cKaleidoscopeMaps const maps;
    cv::Mat out(kH, kW, CV_8UC4, cv::Scalar::all(1));
    cv::Mat const frame = FrameMat();
    nBench::Paired(state, Memcpy, [&] {
        cv::remap(frame, out, maps.x, maps.y, cv::INTER_LINEAR, cv::BORDER_CONSTANT);
        benchmark::DoNotOptimize(out.data);
    });
}

void FloorMemcpyVsFilter2D(benchmark::State& state)
{
    Threads(state);
    cv::Mat const frame = FrameMat();
    cv::Mat out(kH, kW, CV_8UC4, cv::Scalar::all(1));
    nBench::Paired(state, Memcpy, [&] { OpenCVFilter2D(frame, out); });
}

BENCHMARK(KaleidoscopeVsRemap)->Arg(1)->Arg(2)->UseManualTime();
BENCHMARK(GrainVsRandResizeAdd)->Arg(1)->Arg(2)->UseManualTime();
BENCHMARK(EmbossVsFilter2D)->Arg(1)->Arg(2)->UseManualTime();
BENCHMARK(FloorMemcpyVsRemap)->Arg(1)->Arg(2)->UseManualTime();
BENCHMARK(FloorMemcpyVsFilter2D)->Arg(1)->Arg(2)->UseManualTime();
#endif

#if defined(VELMORA_BENCH_VIPS)
// libvips' conv of the page with the same 3 x 3 mask, evaluated into memory.
void EmbossVsVipsConv(benchmark::State& state)
{
    static bool const started = (VIPS_INIT("bench_filterstack") == 0);
    if (!started) {
        state.SkipWithError("vips");
        return;
    }
    Threads(state);
    cPages pages;
    // The values are read as variadic doubles, so they have to be written as 0.0 and not 0. They
    // are in the same row order as taps in OpenCVFilter2D.
    VipsImage* mask = vips_image_new_matrixv(3, 3, 0.0, 0.0, 0.0, 0.0, -1.0, 1.0, 0.0, 1.0, 0.0);
    nBench::Paired(state, Emboss, [&] {
        VipsImage* in = vips_image_new_from_memory(pages.page.pixels, kPixels * 4, kW, kH, 4, VIPS_FORMAT_UCHAR);
        VipsImage* conv = nullptr;
        VipsImage* cast = nullptr;
        // libvips only builds a pipeline here; the pixels are computed in
        // vips_image_write_to_memory, which is why that call belongs to the timed part. The cast
        // brings the sums back into 0 to 255, as filter2D does.
        if (in && vips_conv(in, &conv, mask, "precision", VIPS_PRECISION_INTEGER, nullptr) == 0 &&
            vips_cast_uchar(conv, &cast, nullptr) == 0) {
            std::size_t size = 0;
            void* bytes = vips_image_write_to_memory(cast, &size);
            benchmark::DoNotOptimize(bytes);
            g_free(bytes);
        } else {
            state.SkipWithError("vips");
        }
        // When a step fails, the images after it are still null and are skipped.
        for (VipsImage* image : {cast, conv, in})
            if (image)
                g_object_unref(image);
    });
    g_object_unref(mask);
}
BENCHMARK(EmbossVsVipsConv)->Arg(1)->Arg(2)->UseManualTime();
#endif

} // namespace nStylize2Bench
