// The multiplane camera's renderer on a 1920 x 1080 frame: four planes of
// the frame's size at different depths, smooth sampling. Without depth blur
// against four pixman projective bilinear OVER composites of the same
// quadrilaterals (target ratio 1.3); with a depth blur of radius 8 on every
// plane against those composites and four cFastGauss2 runs of the frame
// (1.2). Both run in the same iteration, in turns of order; "ratio" is ours
// over the reference's.
#include "../pairedbench.h"

#include "filterstack/filters/multiplane/rendermultiplanecamera.h"
#include "filterstack/meta/3d/multiplaneview.h"
#include "filterstack/meta/3d/transformpipeline3d.h"
#include "filterstack/rendercontext.h"
#include "project/multiproject.h"
#include "raster/gaussblur.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#if defined(VELMORA_BENCH_PIXMAN)
#include "pixmanquad.h"

namespace {

constexpr int kW = 1920, kH = 1080, kPlanes = 4;
constexpr double kDepths[kPlanes] = {-100, -200, -300, -400};
constexpr double kScales[kPlanes] = {0.9, 0.8, 0.7, 0.6};
// Depth blur 80: |z| x 80 / 1000 x weight = 8 on every plane.
constexpr double kDepthBlur = 80.0;

void MultiPlaneRender(benchmark::State& state, bool depthBlur)
{
    cMultiProject project(kW, kH, "bench", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(&project);
    RGBABlock* in = AllocBlock(kW, kH);
    RGBABlock* out = AllocBlock(kW, kH);
    RGBABlock* ref = AllocBlock(kW, kH);
    RGBABlock* blurred = AllocBlock(kW, kH);
    nPixmanQuad::FillRandom(in, 11);
    for (RGBABlock* b : {out, ref})
        std::memset(b->pixels, 0, std::size_t(kW) * kH * 4);
    // The reference blurs a picture, not an empty frame.
    std::memcpy(blurred->pixels, in->pixels, std::size_t(kW) * kH * 4);

    cPoint3D const eye(0, 0, 1000), target(0, 0, 0);
    double const fieldOfView = 2 * std::atan(kH / 2000.0);
    cArray<cRenderMultiPlaneCamera::cPlane> planes;
    n3D::cTransformPipeline3D pipeline;
    n3D::MultiPlaneCamera(pipeline, kW, kH, fieldOfView, eye, target, 0.0);
    std::vector<std::uint32_t> argb(std::size_t(kW) * kH);
    for (std::size_t i = 0; i < argb.size(); ++i)
        argb[i] = (in->pixels[i] << 24) | (in->pixels[i] >> 8);
    pixman_image_t* sources[kPlanes];
    for (int i = 0; i < kPlanes; ++i) {
        double const angle = 0.1 * i;
        planes.Append(cRenderMultiPlaneCamera::cPlane(cImageSource(cImageSource::kInput),
                                                      cRenderMultiPlaneCamera::kTileNone, cPoint2D(),
                                                      cPoint3D(40.0 * i, -20.0 * i, kDepths[i]), angle, kScales[i],
                                                      1.0, 1000.0 / -kDepths[i] / 10.0, kBlendingBlend));
        n3D::PushMultiPlane(pipeline, planes[i].position, kScales[i], angle, cPoint2D());
        cPoint3D c[4];
        n3D::MultiPlaneCorners(kW, kH, c);
        cPoint2D q[4];
        for (int k = 0; k < 4; ++k)
            q[k] = pipeline.Apply3Dto2D(c[k]);
        pipeline.PopMatrix();
        sources[i] = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, argb.data(), kW * 4);
        pixman_transform_t const t = nPixmanQuad::QuadTransform(q, kW, kH);
        pixman_image_set_transform(sources[i], &t);
        pixman_image_set_filter(sources[i], PIXMAN_FILTER_BILINEAR, nullptr, 0);
    }
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, reinterpret_cast<uint32_t*>(ref->pixels),
                                                 kW * 4);
    nFilterStack::cRenderContext const context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);

    nBench::Paired(
        state,
        [&] {
            RenderMultiPlaneCamera(in, out, eye, target, 0.0, fieldOfView, depthBlur ? kDepthBlur : 0.0, 1000.0,
                                   planes, context, nField::kFrame);
            benchmark::DoNotOptimize(out->pixels);
            benchmark::ClobberMemory();
        },
        [&] {
            for (int i = 0; i < kPlanes; ++i) {
                pixman_image_composite32(PIXMAN_OP_OVER, sources[i], nullptr, d, 0, 0, 0, 0, 0, 0, kW, kH);
                if (depthBlur)
                    cFastGauss2(blurred, 8.0, 8.0, cFastGauss2::kBorderZero);
            }
            benchmark::DoNotOptimize(ref->pixels);
            benchmark::DoNotOptimize(blurred->pixels);
            benchmark::ClobberMemory();
        });
    for (pixman_image_t* s : sources)
        pixman_image_unref(s);
    pixman_image_unref(d);
    for (RGBABlock* b : {in, out, ref, blurred})
        rgbablock_free(b);
    MultiProject_SetCurrentDirect(nullptr);
}

} // namespace

BENCHMARK_CAPTURE(MultiPlaneRender, Sharp, false)->Name("BM_MultiPlaneRender/Sharp")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MultiPlaneRender, DepthBlur, true)->Name("BM_MultiPlaneRender/DepthBlur")->UseManualTime()->Unit(benchmark::kMillisecond);

#endif
