// Lighting and Lens flare on a 1920 x 1080 frame, each timed in the same run as
// its reference at the same thread count (nBench::Paired: median of the
// per-iteration ratios, ours over the reference's; targets in brackets):
// Lighting with one ambient light against OpenCV's unpremultiply, scaling
// convertTo and premultiply (1.0), one spot light against the same chain (2.0),
// eight spots against one (8.0); a generic disc element of size 300 against a
// pixman radial gradient composited ADD over the element's box (2.0), a streak
// element of size 300 against the same (3.0). A memcpy of the frame against
// each reference gives the floor of the table.
#include "../pairedbench.h"
#include "benchframe.h"
#include "core/cpuinfo.h"
#include "core/profile.h"
#include "filterstack/filters/light/flaregeneric.h"
#include "filterstack/filters/light/flarestreaks.h"
#include "filterstack/filters/light/lightarray.h"
#include "filterstack/filters/light/lightingfilter.h"
#include "filterstack/filters/light/renderlensflare.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/rendercontext.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <vector>

#if defined(VELMORA_BENCH_OPENCV)
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif
#if defined(VELMORA_BENCH_PIXMAN)
#include <pixman.h>
#endif

using namespace nFilterStack;
using nFilterStack::nFSFLightingLOCAL::cLArray;

namespace nLightBench {

using nBenchFrame::kH;
using nBenchFrame::kPixels;
using nBenchFrame::kW;

RGBABlock const& Frame()
{
    static RGBABlock const* const frame = nBenchFrame::NewPartlyTransparentFrame(5);
    return *frame;
}

void Threads(benchmark::State& state)
{
    int const threads = int(state.range(0));
    nOS::nCPUInfo::SetFakeProcessorCount(threads);
#if defined(VELMORA_BENCH_OPENCV)
    cv::setNumThreads(threads);
#endif
}

void Memcpy()
{
    nBenchFrame::CopyFrame(Frame().pixels);
}

// A Lighting filter with spots lights pointing down over the frame (or one
// ambient light when spots is 0).
struct cLit {
    cFSFLighting filter{nullptr};
    RGBABlock dst{kW, kH, true};
    cRenderContext context{kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false};

    explicit cLit(int spots)
    {
        if (spots == 0)
            filter.Lights()->NewParameter(cLArray::kAmbient);
        for (int i = 0; i < spots; ++i) {
            filter.Lights()->NewParameter(cLArray::kSpotDown);
            auto* g = filter.Lights()->Light(i);
            dynamic_cast<cParameterPoint2*>(g->Parameter(0))->Value(cPathPoint2D{240.0 + 200 * i, 540.0, 0});
            dynamic_cast<cParameterDouble*>(g->Parameter(1))->Value(400.0);
            dynamic_cast<cParameterDouble*>(g->Parameter(2))->Value(60.0);
        }
    }
    void Render()
    {
        filter.Render(&Frame(), &dst, context);
        benchmark::DoNotOptimize(dst.pixels);
    }
};

#if defined(VELMORA_BENCH_OPENCV)
void OpenCVChain()
{
    static cv::Mat straight, scaled, out;
    cv::Mat const frame(kH, kW, CV_8UC4, Frame().pixels);
    cv::cvtColor(frame, straight, cv::COLOR_mRGBA2RGBA);
    straight.convertTo(scaled, CV_8UC4, 0.8);
    cv::cvtColor(scaled, out, cv::COLOR_RGBA2mRGBA);
    benchmark::DoNotOptimize(out.data);
}

void LightingAmbient(benchmark::State& state)
{
    Threads(state);
    cLit lit(0);
    nBench::Paired(state, [&] { lit.Render(); }, OpenCVChain);
}

void LightingSpot(benchmark::State& state)
{
    Threads(state);
    cLit lit(1);
    nBench::Paired(state, [&] { lit.Render(); }, OpenCVChain);
}

void FloorMemcpyVsOpenCV(benchmark::State& state)
{
    Threads(state);
    nBench::Paired(state, Memcpy, OpenCVChain);
}

BENCHMARK(LightingAmbient)->Arg(1)->Arg(2)->UseManualTime();
BENCHMARK(LightingSpot)->Arg(1)->Arg(2)->UseManualTime();
BENCHMARK(FloorMemcpyVsOpenCV)->Arg(1)->Arg(2)->UseManualTime();
#endif

void LightingEightSpotsVsOne(benchmark::State& state)
{
    Threads(state);
    cLit eight(8);
    cLit one(1);
    nBench::Paired(state, [&] { eight.Render(); }, [&] { one.Render(); });
}
BENCHMARK(LightingEightSpotsVsOne)->Arg(1)->Arg(2)->UseManualTime();

#if defined(VELMORA_BENCH_PIXMAN)
// A flare of one element of size 300 at the frame's centre, drawn over a
// copy of the frame made before the timed pair.
struct cFlareCase {
    RGBABlock dst{kW, kH, true};
    cProfile falloff{1};

    void Draw(cFlare* element)
    {
        cRenderLensFlare renderer(cPoint2D(960, 540), cPoint2D(1200, 700), 1.0, nullptr, cRenderLensFlare::kHide,
                                  3.0, cRenderLensFlare::kListOrder);
        renderer.AddFlare(element);
        renderer.Render(&dst, nField::kFrame);
        benchmark::DoNotOptimize(dst.pixels);
    }
};

// A radial gradient from the colour to transparent, added over the 600 x 600 box.
void PixmanRadial(RGBABlock& dst)
{
    static pixman_gradient_stop_t const stops[2] = {{pixman_int_to_fixed(0), {0xffff, 0xc000, 0x8000, 0xffff}},
                                                    {pixman_int_to_fixed(1), {0, 0, 0, 0}}};
    pixman_point_fixed_t const centre = {pixman_int_to_fixed(300), pixman_int_to_fixed(300)};
    pixman_image_t* gradient =
        pixman_image_create_radial_gradient(&centre, &centre, 0, pixman_int_to_fixed(300), stops, 2);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, reinterpret_cast<uint32_t*>(dst.pixels),
                                                 kW * 4);
    pixman_image_composite32(PIXMAN_OP_ADD, gradient, nullptr, d, 0, 0, 0, 0, 660, 240, 600, 600);
    pixman_image_unref(d);
    pixman_image_unref(gradient);
    benchmark::DoNotOptimize(dst.pixels);
}

void FlareDisc(benchmark::State& state)
{
    cFlareCase flare;
    RGBABlock ref(kW, kH, true);
    Pixel const colour = nPixel::Make(255, 255, 192, 128);
    nBench::Paired(
        state,
        [&] {
            flare.Draw(new cFlareGeneric(nPixel::Make(255, 255, 255, 255), 1.0, 300.0, 0.0, 0, 0.0, 0.0, colour,
                                         flare.falloff, 1.0));
        },
        [&] { PixmanRadial(ref); });
}

void FlareStreaks(benchmark::State& state)
{
    cFlareCase flare;
    RGBABlock ref(kW, kH, true);
    Pixel const colour = nPixel::Make(255, 255, 192, 128);
    nBench::Paired(
        state,
        [&] {
            flare.Draw(new cFlareStreaks(nPixel::Make(255, 255, 255, 255), 1.0, 300.0, 0.0, 0, 0.0, 0.0, 50, 123456,
                                         1, 0.5, 0.5, colour, flare.falloff, 1.0));
        },
        [&] { PixmanRadial(ref); });
}

void FloorMemcpyVsPixman(benchmark::State& state)
{
    RGBABlock ref(kW, kH, true);
    nBench::Paired(state, Memcpy, [&] { PixmanRadial(ref); });
}

BENCHMARK(FlareDisc)->UseManualTime();
BENCHMARK(FlareStreaks)->UseManualTime();
BENCHMARK(FloorMemcpyVsPixman)->UseManualTime();
#endif

} // namespace nLightBench
