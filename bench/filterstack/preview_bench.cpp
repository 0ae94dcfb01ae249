// The stack preview of a 1920 x 1080 page with one in-place filter that keeps
// its input (the stack's own copy of the source is the work), in the whole
// mode and in a vertical split, paired in the same run with a memcpy of one
// frame. Budget: 5 frame copies + 0.5 ms; "of_budget" is the preview's time
// over that budget (at most 1 passes). Wall-clock times, both measured in
// every iteration so that they see the same load; the machine is shared, so
// the figures are the fastest iteration of each (the least disturbed), the
// means beside them.
#include "bench/benchclock.h"
#include "blend/toolcontext.h"
#include "filterstack/filter.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/meta/previewsettings.h"
#include "filterstack/stack.h"
#include "project/imagecachecontrol.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "raster/rgbablock.h"
#include "tools/newfoncdraw.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

using namespace nFilterStack;

namespace {

cAuid const kPreviewClass("0d1e5e00-0000-4000-8000-00000000001e", "bench");

class cKeep : public cFilter {
public:
    explicit cKeep(cStack* stack) : cFilter(stack, cWString(L"Keep"), cWString(L"Keep"), true) {}
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return kPreviewClass; }
    cAuid BinAUID() const override { return kPreviewClass; }
    void Render(RGBABlock* dst, cRenderContext const&) override { benchmark::DoNotOptimize(dst->pixels); }
};

constexpr int kW = 1920, kH = 1080;

// Argument: the preview mode (0 whole, 1 split at the middle).
void BM_StackPreview1080p(benchmark::State& state)
{
    SetCacheMemSize(std::int64_t(1) << 28);
    InitCaches();
    auto* project = new cMultiProject(kW, kH, "bench", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(project);
    PUChangeCurrentLayer(PUNewLayerEx(project, nullptr, kLayerStill), 0);
    InitStackGUI();
    cStackGUI* panel = GetCurrentStackGUI();
    panel->Stack()->AddFilter(new cKeep(panel->Stack()));
    RGBABlock page(kW, kH, true), undo(kW, kH, true), copy(kW, kH, true);
    ToolContext context;
    context.Width = kW;
    context.Height = kH;
    context.Image = &page;
    context.UndoImage = &undo;
    NewFoncDraw record;
    record.Context = &context;
    PreviewMode(ePreviewMode(state.range(0)));
    PreviewSplitX(0.5);

    double preview = 0, frame = 0, fastPreview = 1e9, fastFrame = 1e9;
    for (auto _ : state) {
        double const a = nBench::NowMs(CLOCK_MONOTONIC);
        panel->DrawPreview(&record, 0, 0, kW, kH);
        double const b = nBench::NowMs(CLOCK_MONOTONIC);
        std::memcpy(copy.pixels, undo.pixels, std::size_t(kW) * kH * sizeof(Pixel));
        benchmark::DoNotOptimize(copy.pixels);
        double const c = nBench::NowMs(CLOCK_MONOTONIC);
        preview += b - a;
        frame += c - b;
        fastPreview = std::min(fastPreview, b - a);
        fastFrame = std::min(fastFrame, c - b);
    }
    double const n = double(state.iterations());
    state.counters["preview_ms"] = fastPreview;
    state.counters["memcpy_ms"] = fastFrame;
    state.counters["of_budget"] = fastPreview / (5.0 * fastFrame + 0.5);
    state.counters["mean_of_budget"] = (preview / n) / (5.0 * frame / n + 0.5);

    PreviewMode(kPreviewFull);
    DeleteCurrentStackGUI();
    MultiProject_SetCurrentDirect(nullptr);
    delete project;
}
BENCHMARK(BM_StackPreview1080p)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
