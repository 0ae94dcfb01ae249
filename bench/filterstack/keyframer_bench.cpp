// The key framer on a 1920 x 1080 frame, the card at half size turned by a
// heading and a pitch, smooth sampling: with an 8-step motion blur against
// eight pixman projective bilinear OVER composites of the same card (target
// ratio 1.3), and without motion blur against one composite (1.2). Both run
// in the same iteration, in turns of order; "ratio" is ours over pixman's.
#include "../pairedbench.h"

#include "filterstack/filters/keyframer/keyframer.h"
#include "filterstack/imagesource.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterrotation.h"
#include "filterstack/rendercontext.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#if defined(VELMORA_BENCH_PIXMAN)
#include "pixmanquad.h"

using namespace nFilterStack;

namespace {

constexpr int kW = 1920, kH = 1080;

void KeyFramerRender(benchmark::State& state, int steps)
{
    cMultiProject project(kW, kH, "bench", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(&project);
    RGBABlock* in = AllocBlock(kW, kH);
    RGBABlock* out = AllocBlock(kW, kH);
    RGBABlock* ref = AllocBlock(kW, kH);
    nPixmanQuad::FillRandom(in, 7);
    std::memset(out->pixels, 0, std::size_t(kW) * kH * 4);
    std::memset(ref->pixels, 0, std::size_t(kW) * kH * 4);

    cFSFKeyFramer k(nullptr);
    k.width->Value(50);
    k.height->Value(50);
    k.heading->Value(cRotationAlign{20, false});
    k.pitch->Value(cRotationAlign{10, false});
    if (steps > 1) {
        k.motionBlur->Value(true);
        k.steps->Value(steps);
    }
    cRenderContext const context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    context.RenderBlock(); // made before the timed loop
    cPoint3D corners[4];
    k.Position(0, cImageSource(cImageSource::kInput), kW, kH, corners, 1.0, false);

    // The same pixels as a8r8g8b8 (alpha in the top byte).
    std::vector<std::uint32_t> argb(std::size_t(kW) * kH);
    for (std::size_t i = 0; i < argb.size(); ++i)
        argb[i] = (in->pixels[i] << 24) | (in->pixels[i] >> 8);
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, argb.data(), kW * 4);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, reinterpret_cast<uint32_t*>(ref->pixels),
                                                 kW * 4);
    cPoint2D const quad[4] = {{corners[0].x, corners[0].y}, {corners[1].x, corners[1].y},
                              {corners[2].x, corners[2].y}, {corners[3].x, corners[3].y}};
    pixman_transform_t const t = nPixmanQuad::QuadTransform(quad, kW, kH);
    pixman_image_set_transform(s, &t);
    pixman_image_set_filter(s, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    int const composites = steps > 1 ? steps : 1;

    nBench::Paired(
        state,
        [&] {
            k.Render(in, out, context);
            benchmark::DoNotOptimize(out->pixels);
            benchmark::ClobberMemory();
        },
        [&] {
            for (int i = 0; i < composites; ++i)
                pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, kW, kH);
            benchmark::DoNotOptimize(ref->pixels);
            benchmark::ClobberMemory();
        });
    pixman_image_unref(s);
    pixman_image_unref(d);
    rgbablock_free(in);
    rgbablock_free(out);
    rgbablock_free(ref);
    MultiProject_SetCurrentDirect(nullptr);
}

} // namespace

BENCHMARK_CAPTURE(KeyFramerRender, MotionBlur8, 8)->Name("BM_KeyFramerRender/MotionBlur8")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KeyFramerRender, Still, 1)->Name("BM_KeyFramerRender/Still")->UseManualTime()->Unit(benchmark::kMillisecond);

#endif
