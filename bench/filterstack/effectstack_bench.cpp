// The live preview of a five-filter stack on a 1920 x 1080 drawing (a sixth
// opaque, a third partly transparent): Colour adjust (brightness 8, contrast 15,
// saturation 25, gamma 1.2, hue 15), Gaussian blur 8, Glow (radius 12, yellow),
// Grain (30) and Lighting (one spot at (1150, 420), height 700, cone 100°,
// intensity 140 %), rendered as the stack panel's preview renders it (one
// cStack::Render with a preview context made for the render). Paired in the
// same run (nBench::Paired) with a frame copy and, where FFmpeg's filter
// library is present, a libavfilter graph of the same kind (eq, hue, gblur, a
// lutyuv/gblur/overlay glow, noise, vignette; alpha kept), both at the
// benchmark's thread count; fps and ref_fps are frames a second. Each filter
// on its own input (what the filters before it make) against a frame copy
// shows where the time goes; faults_per_render counts the fresh pages a
// warm render touches, cpu_ms the processor time of all threads a render takes
// (median).
#include "../pairedbench.h"
#include "core/cpuinfo.h"
#include "core/error.h"
#include "filterstack/filters/blur/gaussianblur.h"
#include "filterstack/filters/colour/adjustrow_avx512.h"
#include "filterstack/filters/colour/coloradjust.h"
#include "filterstack/filters/glow/glow.h"
#include "filterstack/filters/light/lightarray.h"
#include "filterstack/filters/light/lightingfilter.h"
#include "filterstack/filters/stylize/grain.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/rendercontext.h"
#include "filterstack/stack.h"
#include "raster/colourspace.h"
#include "raster/rgbablock.h"
#include "tests/filterstack/drawingfixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <sys/resource.h>
#include <time.h>
#include <vector>

#if defined(VELMORA_BENCH_AVFILTER)
extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
}
#endif

using namespace nFilterStack;
using nFilterStack::nFSFLightingLOCAL::cLArray;

namespace nEffectStackBench {

constexpr int kW = 1920, kH = 1080;
constexpr std::size_t kBytes = std::size_t(kW) * kH * sizeof(Pixel);

RGBABlock const& Drawing()
{
    static RGBABlock const* const drawing = [] {
        auto* block = new RGBABlock(kW, kH, false);
        nDrawingFixture::Paint(*block, 2024);
        return block;
    }();
    return *drawing;
}

struct cPreviewStack {
    cStack stack{cWString(L"bench")};
    std::vector<cFilter*> filters;

    cPreviewStack()
    {
        auto* adjust = new cFSFColorAdjust(&stack);
        adjust->brightness->Value(8);
        adjust->contrast->Value(15);
        adjust->saturation->Value(25);
        adjust->gamma->Value(1.2);
        adjust->hue->Value(15);
        auto* blur = new cFSFGaussianBlur(&stack);
        blur->horizontal->Value(8);
        blur->vertical->Value(8);
        auto* glow = new cFSFGlow(&stack);
        glow->radiusX->Value(12);
        glow->radiusY->Value(12);
        glow->colour->Value(nPixel::Make(255, 255, 255, 0));
        auto* grain = new cFSFGrain(&stack);
        grain->amount->Value(30);
        auto* lighting = new cFSFLighting(&stack);
        lighting->Lights()->NewParameter(cLArray::kSpotDown);
        cParameterGroup* spot = lighting->Lights()->Light(0);
        dynamic_cast<cParameterPoint2*>(spot->Parameter(0))->Value(cPathPoint2D{1150, 420, 0});
        dynamic_cast<cParameterDouble*>(spot->Parameter(1))->Value(700);
        dynamic_cast<cParameterDouble*>(spot->Parameter(2))->Value(100);
        dynamic_cast<cParameterDouble*>(spot->Parameter(3))->Value(140);
        filters = {adjust, blur, glow, grain, lighting};
        for (cFilter* f : filters)
            stack.AddFilter(f);
    }
};

// One preview render of the stack, its context made for it as the panel does.
void RenderPreview(cStack& stack, RGBABlock* dst)
{
    cRenderContext const context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 0.1, true);
    stack.BeginRenderRange(0, 0);
    cError::Delete(stack.Render(&Drawing(), dst, context));
    stack.EndRenderRange(0, 0);
    benchmark::DoNotOptimize(dst->pixels);
}

void CopyFrame(RGBABlock* to)
{
    std::memcpy(to->pixels, Drawing().pixels, kBytes);
    benchmark::ClobberMemory();
}

void Counters(benchmark::State& state)
{
    double const ours = state.counters["ours_ms"], ref = state.counters["ref_ms"];
    state.counters["fps"] = ours > 0 ? 1000.0 / ours : 0.0;
    state.counters["ref_fps"] = ref > 0 ? 1000.0 / ref : 0.0;
}

// The processor time of every thread of the process, which a loaded machine
// disturbs less than the clock.
double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return 1e3 * double(t.tv_sec) + 1e-6 * double(t.tv_nsec);
}

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void SetThreads(int threads)
{
    nOS::nCPUInfo::SetFakeProcessorCount(threads);
}

void StackVsFrameCopy(benchmark::State& state)
{
    SetThreads(int(state.range(0)));
    cPreviewStack p;
    RGBABlock dst(kW, kH, true), copy(kW, kH, true);
    std::size_t opaque = 0, partly = 0;
    for (std::size_t i = 0; i < std::size_t(kW) * kH; ++i) {
        unsigned const a = nPixel::Alpha(Drawing().pixels[i]);
        opaque += a == 255;
        partly += a > 0 && a < 255;
    }
    // Warm: the blocks the stack keeps are made by the first render, the
    // copy's block is touched by a first copy.
    RenderPreview(p.stack, &dst);
    CopyFrame(&copy);
    long const faults = MinorFaults();
    std::vector<double> cpu;
    nBench::Paired(
        state,
        [&] {
            double const start = ProcessCpuMs();
            RenderPreview(p.stack, &dst);
            cpu.push_back(ProcessCpuMs() - start);
        },
        [&] { CopyFrame(&copy); });
    SetThreads(0);
    Counters(state);
    state.counters["cpu_ms"] = nBench::Median(cpu);
    state.counters["faults_per_render"] = double(MinorFaults() - faults) / double(state.iterations());
    state.counters["opaque_pc"] = 100.0 * double(opaque) / double(kW * kH);
    state.counters["partly_pc"] = 100.0 * double(partly) / double(kW * kH);
}
BENCHMARK(StackVsFrameCopy)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Each filter (argument 1: its place in the stack) on what the filters before
// it make, into a block of its own.
void FilterVsFrameCopy(benchmark::State& state)
{
    int const threads = int(state.range(0)), index = int(state.range(1));
    cPreviewStack p;
    cRenderContext const context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 0.1, true);
    context.RenderBlock();
    RGBABlock input(kW, kH, false), dst(kW, kH, true), copy(kW, kH, true);
    std::memcpy(input.pixels, Drawing().pixels, kBytes);
    auto render = [&](cFilter* f, RGBABlock const* from, RGBABlock* to) {
        f->RenderTime(0);
        if (f->IsInPlace()) {
            if (from != to)
                std::memcpy(to->pixels, from->pixels, kBytes);
            f->Render(to, context);
        } else {
            f->Render(from, to, context);
        }
    };
    for (int i = 0; i < index; ++i) {
        render(p.filters[std::size_t(i)], &input, &dst);
        std::memcpy(input.pixels, dst.pixels, kBytes);
    }
    cFilter* const f = p.filters[std::size_t(index)];
    static char const* const kNames[] = {"Colour adjust", "Gaussian blur", "Glow", "Grain", "Lighting"};
    state.SetLabel(kNames[index]);
    SetThreads(threads);
    std::vector<double> cpu;
    // As the stack renders it: the first filter from the source into another
    // block, a later one in place on what it is given (copied there untimed) or
    // from it into another block.
    bool const inPlace = index > 0 && f->IsInPlace();
    // The output blocks touched before the timed loop.
    std::memcpy(dst.pixels, input.pixels, kBytes);
    CopyFrame(&copy);
    nBench::Paired(
        state,
        [&] {
            if (inPlace)
                std::memcpy(dst.pixels, input.pixels, kBytes);
        },
        [&] {
            double const start = ProcessCpuMs();
            f->RenderTime(0);
            if (inPlace)
                f->Render(&dst, context);
            else
                f->Render(&input, &dst, context);
            benchmark::DoNotOptimize(dst.pixels);
            cpu.push_back(ProcessCpuMs() - start);
        },
        [&] { CopyFrame(&copy); });
    SetThreads(0);
    state.counters["cpu_ms"] = nBench::Median(cpu);
}
BENCHMARK(FilterVsFrameCopy)
    ->ArgsProduct({{1, 2}, {0, 1, 2, 3, 4}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

// The floor under Colour adjust on the drawing, on one core: its colour steps
// alone (the tone table, the saturation remap and the hue turn with the
// stack's values) on opaque pixels of distinct colours held in the first-level
// cache, so with no memory traffic and no one-colour group to take from the
// memo, over as many groups of sixteen as the drawing has groups of more than
// one colour. Against a frame copy, its ratio is the least the whole filter
// can reach on this processor with these steps.
void ColourAdjustFloor(benchmark::State& state)
{
    if (!nAdjustAvx512::Available()) {
        state.SkipWithError("the 512-bit colour steps need AVX-512 VBMI");
        return;
    }
    constexpr int kRun = 2048;
    std::vector<Pixel> straight(std::size_t(kW) * kH);
    UnmultiplyRGBA(Drawing().pixels, straight.data(), kW * kH);
    long mixed = 0;
    for (std::size_t at = 0; at < straight.size(); at += 16) {
        Pixel first = 0;
        bool seen = false, one = true;
        for (std::size_t i = at; i < at + 16; ++i) {
            if (nPixel::Alpha(Drawing().pixels[i]) == 0)
                continue;
            Pixel const colour = straight[i] & 0xFFFFFF00u;
            one = one && (!seen || colour == first);
            first = colour;
            seen = true;
        }
        mixed += seen && !one;
    }
    std::vector<Pixel> in(kRun), out(kRun);
    std::mt19937 rng(7);
    for (Pixel& p : in)
        p = (rng() & 0xFFFFFF00u) | 0xFFu;
    unsigned char tone[256];
    cFSFColorAdjust::BuildToneTable(8, 15, 1.2, tone);
    int const addend = cFSFColorAdjust::SaturationAddend(25);
    float const turn = 15.0f * 0.0027777778f;
    auto memo = std::make_unique<nAdjustAvx512::cMemo>();
    memo->Clear();
    long const runs = (mixed * 16 + kRun - 1) / kRun;
    RGBABlock copy(kW, kH, true);
    CopyFrame(&copy);
    nBench::Paired(
        state,
        [&] {
            for (long r = 0; r < runs; ++r)
                nAdjustAvx512::AdjustRow(in.data(), out.data(), kRun, tone, addend, turn, true, *memo);
            benchmark::DoNotOptimize(out.data());
        },
        [&] { CopyFrame(&copy); });
    state.counters["mixed_groups"] = double(mixed);
}
BENCHMARK(ColourAdjustFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

#if defined(VELMORA_BENCH_AVFILTER)
// The reference graph from an ARGB frame (the bytes of our pixels) to ARGB.
class cAvGraph {
public:
    explicit cAvGraph(int threads)
    {
        mGraph = avfilter_graph_alloc();
        mFrame = av_frame_alloc();
        mOut = av_frame_alloc();
        if (!mGraph || !mFrame || !mOut)
            return;
        mGraph->nb_threads = threads;
        char args[160];
        std::snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=1/25:pixel_aspect=1/1", kW, kH,
                      int(AV_PIX_FMT_ARGB));
        if (avfilter_graph_create_filter(&mSource, avfilter_get_by_name("buffer"), "in", args, nullptr, mGraph) < 0 ||
            avfilter_graph_create_filter(&mSink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                         mGraph) < 0)
            return;
        AVFilterInOut* outputs = avfilter_inout_alloc();
        AVFilterInOut* inputs = avfilter_inout_alloc();
        if (!outputs || !inputs) {
            avfilter_inout_free(&outputs);
            avfilter_inout_free(&inputs);
            return;
        }
        outputs->name = av_strdup("in");
        outputs->filter_ctx = mSource;
        inputs->name = av_strdup("out");
        inputs->filter_ctx = mSink;
        char const* const graph =
            "format=yuva444p,eq=brightness=0.03:contrast=1.15:saturation=1.25:gamma=1.2,hue=h=15,gblur=sigma=8,"
            "split[m][g];[g]lutyuv=y=210:u=16:v=146,gblur=sigma=12[gl];[gl][m]overlay=format=yuv444,"
            "noise=alls=30:allf=t,vignette,format=argb";
        bool const parsed = avfilter_graph_parse_ptr(mGraph, graph, &inputs, &outputs, nullptr) >= 0;
        avfilter_inout_free(&outputs);
        avfilter_inout_free(&inputs);
        if (!parsed || avfilter_graph_config(mGraph, nullptr) < 0)
            return;
        mFrame->format = AV_PIX_FMT_ARGB;
        mFrame->width = kW;
        mFrame->height = kH;
        if (av_frame_get_buffer(mFrame, 64) < 0)
            return;
        for (int y = 0; y < kH; ++y)
            std::memcpy(mFrame->data[0] + std::size_t(y) * std::size_t(mFrame->linesize[0]),
                        Drawing().pixels + std::size_t(y) * kW, std::size_t(kW) * sizeof(Pixel));
        mReady = true;
    }
    ~cAvGraph()
    {
        av_frame_free(&mOut);
        av_frame_free(&mFrame);
        avfilter_graph_free(&mGraph);
    }
    cAvGraph(cAvGraph const&) = delete;
    cAvGraph& operator=(cAvGraph const&) = delete;

    bool Ready() const { return mReady; }
    void Run()
    {
        mFrame->pts = mPts++;
        if (av_buffersrc_add_frame_flags(mSource, mFrame, AV_BUFFERSRC_FLAG_KEEP_REF) < 0)
            return;
        if (av_buffersink_get_frame(mSink, mOut) >= 0) {
            benchmark::DoNotOptimize(mOut->data[0]);
            av_frame_unref(mOut);
        }
    }

private:
    AVFilterGraph* mGraph = nullptr;
    AVFilterContext* mSource = nullptr;
    AVFilterContext* mSink = nullptr;
    AVFrame* mFrame = nullptr;
    AVFrame* mOut = nullptr;
    std::int64_t mPts = 0;
    bool mReady = false;
};

void StackVsLibavfilter(benchmark::State& state)
{
    int const threads = int(state.range(0));
    cAvGraph graph(threads);
    if (!graph.Ready()) {
        state.SkipWithError("the libavfilter graph could not be made");
        return;
    }
    graph.Run();
    SetThreads(threads);
    cPreviewStack p;
    RGBABlock dst(kW, kH, true);
    nBench::Paired(state, [&] { RenderPreview(p.stack, &dst); }, [&] { graph.Run(); });
    SetThreads(0);
    Counters(state);
}
BENCHMARK(StackVsLibavfilter)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
#endif

} // namespace nEffectStackBench
