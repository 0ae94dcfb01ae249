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
#include <random>

#if defined(VELMORA_BENCH_PIXMAN)
#include <pixman.h>

using namespace nFilterStack;

namespace {

constexpr int kW = 1920, kH = 1080;

void FillCard(RGBABlock* block)
{
    std::mt19937 rng(7);
    for (int i = 0; i < kW * kH; ++i) {
        unsigned const a = rng() % 3 == 0 ? 255 : rng() % 256;
        block->pixels[i] = nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
    }
}

// The projective map of the image rectangle onto the quadrilateral, inverted
// (pixman maps destination pixels to source pixels).
pixman_transform_t CardTransform(cPoint3D const* q)
{
    double const x0 = q[0].x, y0 = q[0].y, x1 = q[1].x, y1 = q[1].y, x2 = q[2].x, y2 = q[2].y, x3 = q[3].x,
                 y3 = q[3].y;
    double const dx1 = x1 - x2, dx2 = x3 - x2, dx3 = x0 - x1 + x2 - x3;
    double const dy1 = y1 - y2, dy2 = y3 - y2, dy3 = y0 - y1 + y2 - y3;
    double const den = dx1 * dy2 - dx2 * dy1;
    double const g = (dx3 * dy2 - dx2 * dy3) / den, h = (dx1 * dy3 - dx3 * dy1) / den;
    pixman_f_transform_t square = {{{x1 - x0 + g * x1, x3 - x0 + h * x3, x0},
                                    {y1 - y0 + g * y1, y3 - y0 + h * y3, y0},
                                    {g, h, 1}}};
    pixman_f_transform_t scale;
    pixman_f_transform_init_scale(&scale, 1.0 / kW, 1.0 / kH);
    pixman_f_transform_t forward, inverse;
    pixman_f_transform_multiply(&forward, &square, &scale);
    pixman_f_transform_invert(&inverse, &forward);
    pixman_transform_t t;
    pixman_transform_from_pixman_f_transform(&t, &inverse);
    return t;
}

void KeyFramerRender(benchmark::State& state, int steps)
{
    cMultiProject project(kW, kH, "bench", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(&project);
    RGBABlock* in = AllocBlock(kW, kH);
    RGBABlock* out = AllocBlock(kW, kH);
    RGBABlock* ref = AllocBlock(kW, kH);
    FillCard(in);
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
    pixman_transform_t const t = CardTransform(corners);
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
