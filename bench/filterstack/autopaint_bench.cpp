// Auto paint: replaying a 100-key pencil stroke for one 1920 x 1080 frame,
// paired in the same run with drawing the same stroke once through the pencil
// (down, a line from key to key, up, refresh, dry; target 1.2), and with a memcpy
// of the frame as the floor. The counter "ratio" is our time over the reference's.
#include "bench/pairedbench.h"
#include "blend/toolcontext.h"
#include "filterstack/filters/autopaint/autopaint.h"
#include "filterstack/filters/autopaint/autopaintrender.h"
#include "filterstack/rendercontext.h"
#include "keyframes/autokey.h"
#include "keyframes/keyedit.h"
#include "keyframes/keyinterp.h"
#include "keyframes/keylist.h"
#include "keyframes/motionpaths.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "tools/brushes/pencil.h"
#include "tools/fillcontext.h"
#include "tools/newtool.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using namespace nFilterStack;

namespace {

constexpr int kW = 1920, kH = 1080, kKeys = 100;

// A wave across the frame, one key a frame; the pen down at key 0, up at the last.
double KeyX(int i)
{
    return 100.0 + 17.0 * i;
}
double KeyY(int i)
{
    return 540.0 + 300.0 * std::sin(i * 0.15);
}

struct cPage {
    cPage() : page(kW, kH, true), undo(kW, kH, true), mask(kW, kH, true), project(kW, kH, "bench", 25.0, 1.0, 0, 0)
    {
        MultiProject_SetCurrentDirect(&project);
        HImage.page = &page;
        HImage.undo = &undo;
        pencil = GetPencilbrush16Tool();
        HImage.CurrentTool = pencil;
        ToolContext& ctx = HImage.ToolCtx;
        ctx = ToolContext{};
        ctx.Tool = pencil;
        ctx.StrokeMask = &mask;
        FillDefaultToolContext(&ctx);
        page.Fill(nPixel::Make(255, 200, 200, 200));
        std::memcpy(undo.pixels, page.pixels, sizeof(Pixel) * kW * kH);
    }
    ~cPage()
    {
        HImage.ToolCtx = ToolContext{};
        HImage.CurrentTool = nullptr;
        pencil->DeleteTool(pencil, 0);
        HImage.page = HImage.undo = nullptr;
        MultiProject_SetCurrentDirect(nullptr);
    }
    RGBABlock page, undo;
    MaskBlock mask;
    cMultiProject project;
    NewTool* pencil = nullptr;
};

// The stroke's keys in an auto paint filter.
void Record(cFSFAutoPaint& filter)
{
    KeyFrame* path = kfAllocKeyFrame("");
    for (int i = 0; i < kKeys; ++i) {
        kl_changepos(path->list, i, 0);
        kl_addkey(path->list, kPathPosition);
        kl_setval(path->list, kPathPosition, KeyX(i), KeyY(i), 0.0);
        if (i == 0 || i == kKeys - 1) {
            kl_addkey(path->list, kPathPen);
            kl_setval(path->list, kPathPen, i == 0 ? 1 : 0);
        }
    }
    filter.OkStrokeRecButton(path, kKeys);
}

// The page with the pencil, a filter holding the stroke, and its one-frame replay.
struct cReplay {
    cReplay() : filter(nullptr), context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, kKeys, kKeys - 1, 1.0, false)
    {
        Record(filter);
    }
    void operator()()
    {
        cRenderAutoPaint replay(context, &HImage.ToolCtx, {&filter, &cFSFAutoPaint::GetParamsCB}, filter.Keys(),
                                kPathPen, kPathPosition, cFSFAutoPaint::kGrow, 1);
        replay.Render(kKeys - 1, 5);
        benchmark::ClobberMemory();
    }
    cNoAutoKey noAutoKey;
    cPage page;
    cFSFAutoPaint filter;
    cRenderContext context;
};

void AutoPaintReplay(benchmark::State& state)
{
    cReplay replay;
    ToolContext* ctx = &HImage.ToolCtx;
    RGBABlock& page = replay.page.page;
    std::vector<Pixel> clean(page.pixels, page.pixels + std::size_t(kW) * kH);
    auto reset = [&] {
        std::memcpy(page.pixels, clean.data(), clean.size() * sizeof(Pixel));
        std::memcpy(replay.page.undo.pixels, clean.data(), clean.size() * sizeof(Pixel));
    };
    nBench::Paired(
        state,
        [&] {
            reset();
            replay();
        },
        [&] {
            reset();
            cPointDevice a, b;
            a.X = KeyX(0), a.Y = KeyY(0);
            ctx->Tool->Down(ctx, &a, 0);
            for (int i = 1; i < kKeys; ++i) {
                b.X = KeyX(i), b.Y = KeyY(i);
                ctx->Tool->Line(ctx, &a, &b, i == 1);
                a = b;
            }
            ctx->Tool->Up(ctx, &a, 0);
            ctx->RefreshCB(ctx);
            ctx->Tool->Dry(ctx, 0);
            benchmark::ClobberMemory();
        });
}
BENCHMARK(AutoPaintReplay)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor: the replay beside a memcpy of the frame.
void AutoPaintFloor(benchmark::State& state)
{
    cReplay replay;
    RGBABlock copy(kW, kH, true);
    nBench::Paired(state, replay, [&] {
        std::memcpy(copy.pixels, replay.page.page.pixels, sizeof(Pixel) * kW * kH);
        benchmark::ClobberMemory();
    });
}
BENCHMARK(AutoPaintFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
