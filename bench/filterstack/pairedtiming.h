// A filter timed against a reference in the same run (nBench::Paired), both at
// the benchmark's thread count, OpenCV's and libvips' included.
#pragma once

#include "../pairedbench.h"
#include "core/cpuinfo.h"
#include "filterstack/filter.h"
#include "filterstack/rendercontext.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#if defined(VELMORA_BENCH_OPENCV)
#include <opencv2/core.hpp>
#endif
#if defined(VELMORA_BENCH_VIPS)
#include <vips/vips.h>
#endif

namespace nPairedTiming {

inline void SetThreads(int threads)
{
    nOS::nCPUInfo::SetFakeProcessorCount(threads);
#if defined(VELMORA_BENCH_OPENCV)
    cv::setNumThreads(threads);
#endif
#if defined(VELMORA_BENCH_VIPS)
    vips_concurrency_set(threads);
#endif
}

// prepare runs untimed before each run (ours and the reference's); the thread
// count is the benchmark's first argument.
template <class Prepare, class Ours, class Reference>
void Run(benchmark::State& state, Prepare prepare, Ours ours, Reference reference)
{
    SetThreads(int(state.range(0)));
    nBench::Paired(state, prepare, ours, reference);
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}

// The filter renders frame into a block touched before the timed loop, the
// context's scratch images made once as in a stack render.
template <class Reference>
void RenderPaired(benchmark::State& state, nFilterStack::cFilter& filter, RGBABlock const& frame, Reference reference,
                  bool preview = false)
{
    RGBABlock dst(frame.width, frame.height, true);
    nFilterStack::cRenderContext context(frame.width, frame.height, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0,
                                         preview ? 0.1 : 1.0, preview);
    context.RenderBlock();
    context.RenderMask();
    Run(
        state, [] {},
        [&] {
            filter.Render(&frame, &dst, context);
            benchmark::DoNotOptimize(dst.pixels);
        },
        reference);
}

} // namespace nPairedTiming
