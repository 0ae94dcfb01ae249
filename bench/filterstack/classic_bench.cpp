// The classic engines at 1080p, each timed in the same run as its reference at
// one thread; "ratio" is our time over the reference's (targets in brackets):
// the 3 x 3 and 5 x 5 convolutions on an opaque and a half-transparent frame
// against vips_conv at integer precision with the same mask (1.0) and, where
// OpenCV is present, cv::filter2D on CV_8UC4 (2.5); the speed trails at power
// 100 against the same at power 10 (1.3: the cost does not grow with the
// trail).
#include "filterstack/filters/classic/classicspeed.h"
#include "filterstack/filters/classic/convolve.h"
#include "pairedtiming.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#if defined(VELMORA_BENCH_OPENCV)
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif
#if defined(VELMORA_BENCH_VIPS)
#include <vips/vips.h>
#endif

namespace {

constexpr int kW = 1920, kH = 1080;
constexpr std::size_t kPixels = std::size_t(kW) * kH;

// Opaque, or every pixel at alpha 128.
RGBABlock const& Frame(bool opaque)
{
    static auto make = [](unsigned alpha) {
        auto* block = new RGBABlock(kW, kH, false);
        std::mt19937 rng(88);
        for (std::size_t i = 0; i < kPixels; ++i)
            block->pixels[i] = nPixel::Make(alpha, rng() % (alpha + 1), rng() % (alpha + 1), rng() % (alpha + 1));
        return block;
    };
    static RGBABlock const* const solid = make(255);
    static RGBABlock const* const half = make(128);
    return opaque ? *solid : *half;
}

// Binomial masks: 1 2 1 and 1 4 6 4 1 in both directions.
template <int N>
std::vector<int> Mask()
{
    const int line3[3] = {1, 2, 1}, line5[5] = {1, 4, 6, 4, 1};
    int const* line = N == 3 ? line3 : line5;
    std::vector<int> m(25, 0);
    const int first = N == 3 ? 6 : 0;
    for (int k = 0; k < N; ++k)
        for (int j = 0; j < N; ++j)
            m[std::size_t(first + 5 * k + j)] = line[k] * line[j];
    return m;
}

template <int N>
int MaskSum()
{
    return N == 3 ? 16 : 256;
}

// Our convolution in place on a copy of the frame made before each pair.
template <int N, class Reference>
void ConvolvePaired(benchmark::State& state, bool opaque, Reference reference)
{
    static RGBABlock work(kW, kH, true);
    static std::vector<int> const mask = Mask<N>();
    nPairedTiming::Run(
        state, [&] { std::memcpy(work.pixels, Frame(opaque).pixels, kPixels * sizeof(Pixel)); },
        [&] {
            if (N == 3)
                ExecuteF33_2(&work, mask.data());
            else
                ExecuteF55_2(&work, mask.data());
            benchmark::DoNotOptimize(work.pixels);
        },
        reference);
}

#if defined(VELMORA_BENCH_VIPS)
bool VipsStarted()
{
    static bool const started = (VIPS_INIT("bench_filterstack") == 0);
    return started;
}

template <int N, bool Opaque>
void BenchConvolveVips(benchmark::State& state)
{
    ConvolvePaired<N>(state, Opaque, [] {
        if (!VipsStarted())
            return;
        VipsImage* in =
            vips_image_new_from_memory(Frame(Opaque).pixels, kPixels * 4, kW, kH, 4, VIPS_FORMAT_UCHAR);
        VipsImage* mask = vips_image_new_matrix(N, N);
        std::vector<int> const m = Mask<N>();
        const int first = N == 3 ? 6 : 0;
        for (int k = 0; k < N; ++k)
            for (int j = 0; j < N; ++j)
                *VIPS_MATRIX(mask, j, k) = double(m[std::size_t(first + 5 * k + j)]);
        vips_image_set_double(mask, "scale", double(MaskSum<N>()));
        VipsImage* out = nullptr;
        if (vips_conv(in, &out, mask, "precision", VIPS_PRECISION_INTEGER, nullptr) == 0) {
            std::size_t size = 0;
            g_free(vips_image_write_to_memory(out, &size));
            g_object_unref(out);
        }
        g_object_unref(mask);
        g_object_unref(in);
    });
}
#endif

#if defined(VELMORA_BENCH_OPENCV)
template <int N, bool Opaque>
void BenchConvolveOpenCV(benchmark::State& state)
{
    static cv::Mat out(kH, kW, CV_8UC4, cv::Scalar::all(1));
    ConvolvePaired<N>(state, Opaque, [] {
        std::vector<int> const m = Mask<N>();
        cv::Mat kernel(N, N, CV_32F);
        const int first = N == 3 ? 6 : 0;
        for (int k = 0; k < N; ++k)
            for (int j = 0; j < N; ++j)
                kernel.at<float>(k, j) = float(m[std::size_t(first + 5 * k + j)]) / float(MaskSum<N>());
        cv::filter2D(cv::Mat(kH, kW, CV_8UC4, Frame(Opaque).pixels), out, -1, kernel);
    });
}
#endif

// The trails at power 100 against the same at power 10, each on a fresh copy.
void BenchHoriSpeed(benchmark::State& state)
{
    static RGBABlock ours(kW, kH, true), reference(kW, kH, true);
    nPairedTiming::Run(
        state,
        [] {
            std::memcpy(ours.pixels, Frame(true).pixels, kPixels * sizeof(Pixel));
            std::memcpy(reference.pixels, Frame(true).pixels, kPixels * sizeof(Pixel));
        },
        [] {
            HoriSpeedBlock(&ours, 1, 100, 100);
            benchmark::DoNotOptimize(ours.pixels);
        },
        [] {
            HoriSpeedBlock(&reference, 1, 10, 100);
            benchmark::DoNotOptimize(reference.pixels);
        });
}

} // namespace

#define CLASSIC_BENCH(fn, name)                                                                                  \
    BENCHMARK(fn)->Name(name)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5)

#if defined(VELMORA_BENCH_VIPS)
CLASSIC_BENCH((BenchConvolveVips<3, true>), "BM_Convolve33_1080p/opaque/vs_vips_conv/threads");
CLASSIC_BENCH((BenchConvolveVips<3, false>), "BM_Convolve33_1080p/half/vs_vips_conv/threads");
CLASSIC_BENCH((BenchConvolveVips<5, true>), "BM_Convolve55_1080p/opaque/vs_vips_conv/threads");
CLASSIC_BENCH((BenchConvolveVips<5, false>), "BM_Convolve55_1080p/half/vs_vips_conv/threads");
#endif
#if defined(VELMORA_BENCH_OPENCV)
CLASSIC_BENCH((BenchConvolveOpenCV<3, true>), "BM_Convolve33_1080p/opaque/vs_cv_filter2D/threads");
CLASSIC_BENCH((BenchConvolveOpenCV<3, false>), "BM_Convolve33_1080p/half/vs_cv_filter2D/threads");
CLASSIC_BENCH((BenchConvolveOpenCV<5, true>), "BM_Convolve55_1080p/opaque/vs_cv_filter2D/threads");
CLASSIC_BENCH((BenchConvolveOpenCV<5, false>), "BM_Convolve55_1080p/half/vs_cv_filter2D/threads");
#endif
CLASSIC_BENCH(BenchHoriSpeed, "BM_HoriSpeed1080p/power100/vs_power10/threads");
