// Pan, flood and stroke recording over a 1920 x 1080 page: one pan drag step
// (tile and shift, whole and sub-pixel offsets) against a memcpy of the page
// in the same run; a flood-mode click with the flood tool over the whole page;
// the cost of one recorded key at 1,000 and at 16,000 keys. Median of the runs.
#include "blend/toolcontext.h"
#include "core/cpuinfo.h"
#include "keyframes/motionpaths.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "tools/fillcontext.h"
#include "tools/filltool.h"
#include "tools/newfoncdraw.h"
#include "tools/pantool.h"
#include "tools/shapemodes.h"
#include "tools/strokeshape.h"
#include "bench/benchclock.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <random>
#include <vector>

namespace {

// Three sections run in turn over the same global context: pan steps, a flood-mode click and
// stroke recording. Input is made by Sample and handed to a tool slot or to a mode's Event, as a
// pointer device would send it. The memcpy measured first is the divisor for the pan and flood
// ratios. The later sections reset the whole context before installing their own tool, because the
// tool of the section before has been deleted. Recording is timed by hand with Now, since each key
// lengthens the path and a repeated run would not measure the same state.
constexpr int kW = 1920, kH = 1080;

double Now()
{
    return nBench::NowMs(CLOCK_MONOTONIC);
}

double Time(std::function<void()> const& setup, std::function<void()> const& run, int runs = 21)
{
    return nBench::MedianMs(setup, run, runs, CLOCK_MONOTONIC);
}

// Raw and plain positions get the same values, so code reading either one sees the same point.
// Buttons is 1 while pressed and 0 for a release.
cPointDevice Sample(double x, double y, unsigned buttons)
{
    cPointDevice d;
    d.X = d.RawX = x;
    d.Y = d.RawY = y;
    d.Buttons = buttons;
    return d;
}

} // namespace

int main()
{
    RGBABlock page(kW, kH, true), undo(kW, kH, true);
    MaskBlock stroke(kW, kH, true);
    std::mt19937 rng(3);
    // The noise goes into undo only; the timed memcpy below carries it into page, so both hold the
    // same picture when panning starts.
    for (int i = 0; i < kW * kH; ++i)
        undo.pixels[i] = nPixel::Make(255, rng() & 0xff, rng() & 0xff, rng() & 0xff);
    HImage.page = &page;
    HImage.undo = &undo;
    ToolContext& ctx = HImage.ToolCtx;
    const double copyMs = Time([] {}, [&] { std::memcpy(page.pixels, undo.pixels, sizeof(Pixel) * kW * kH); });
    std::printf("%-44s %8.3f ms\n", "reference: memcpy of the page", copyMs);

    // The pan tool's step as a drag sends it.
    NewTool* tool = GetPanbrush16Tool();
    // The cast is not checked at run time, so the tool must really be a Panbrush16Tool.
    auto* pan = static_cast<Panbrush16Tool*>(tool);
    ctx.Tool = tool;
    FillDefaultToolContext(&ctx);
    ctx.ChangeCB = nullptr;
    // No Down is sent, so the press point is written by hand. Each step places its sample at press
    // plus offset: 37, -12 becomes 137, 88.
    pan->PressX = 100;
    pan->PressY = 100;
    struct Step {
        char const* name;
        int mode, subPixel;
        double dx, dy;
    } const steps[] = {{"pan step, tile, whole pixels", kPanTileMode, 0, 37, -12},
                       {"pan step, tile, sub-pixel", kPanTileMode, 1, 37.3, -12.6},
                       {"pan step, shift, whole pixels", kPanShiftMode, 0, 37, -12},
                       {"pan step, shift, sub-pixel", kPanShiftMode, 1, 37.3, -12.6}};
    for (Step const& s : steps) {
        pan->DrawMode = s.mode;
        pan->SubPixel = s.subPixel;
        cPointDevice at = Sample(100 + s.dx, 100 + s.dy, 1);
        const double ms = Time([] {}, [&] { tool->Dot(&ctx, &at, 2); });
        std::printf("%-44s %8.3f ms  memcpy ratio %6.2f  (limit 8 ms)\n", s.name, ms, ms / copyMs);
    }
    nOS::nCPUInfo::SetFakeProcessorCount(1);
    {
        pan->DrawMode = kPanTileMode;
        pan->SubPixel = 1;
        // This is the press point plus 37.3, -12.6, the same offset as the sub-pixel tile row
        // above.
        cPointDevice at = Sample(137.3, 87.4, 1);
        std::printf("%-44s %8.3f ms\n", "pan step, tile, sub-pixel, one thread",
                    Time([] {}, [&] { tool->Dot(&ctx, &at, 0); }, 5));
    }
    nOS::nCPUInfo::SetFakeProcessorCount(0);
    tool->DeleteTool(tool, 0);

    // A flood-mode click (press, release) with the flood tool on a plain page.
    NewTool* flood = GetFillbrush16Tool();
    AsFillTool(flood)->FloodKind = 2;
    ctx = ToolContext{};
    ctx.Tool = flood;
    FillDefaultToolContext(&ctx);
    ctx.StrokeMask = &stroke;
    // The callbacks are assigned after FillDefaultToolContext so that its defaults cannot replace
    // them.
    ctx.RefreshCB = nullptr;
    ctx.PreviewChangeCB = nullptr;
    ctx.ChangeCB = [](ToolContext* c, int x, int y, int w, int h) { c->Tool->Blend(c, x, y, w, h); };
    NewFoncDraw* mode = InitNewFloodFill();
    mode->Context = &ctx;
    auto plain = [&] {
        page.Fill(nPixel::Make(255, 200, 200, 200));
        undo.Fill(nPixel::Make(255, 200, 200, 200));
        std::memset(stroke.samples, 0, sizeof(std::uint16_t) * kW * kH);
        AsFillTool(flood)->PreviewShown = 0;
    };
    const double floodMs = Time(plain, [&] {
        // Event takes a pointer it may write through, so each run builds fresh samples.
        cPointDevice press = Sample(960, 540, 1), release = Sample(960, 540, 0);
        mode->Event(mode, &press);
        mode->Event(mode, &release);
    });
    std::printf("%-44s %8.3f ms  memcpy ratio %6.2f  (limit 50 ms)\n", "flood-mode click, whole page", floodMs,
                floodMs / copyMs);
    // The mode is aborted while its context still names a live tool; the tool is deleted
    // afterwards.
    mode->FoncAbort(mode);
    flood->DeleteTool(flood, 0);

    // Stroke recording: the time of one drag key with few and with many keys.
    NewTool* quiet = static_cast<NewTool*>(std::calloc(1, sizeof(NewTool)));
    FillDefaultTool(quiet);
    // Empty slots keep drawing out of the measurement, leaving the cost of recording. The tool
    // comes from calloc, so it is released with free and not through DeleteTool.
    quiet->Spline = [](ToolContext*, cPointDevice*, cPointDevice*, cPointDevice*, int) {};
    quiet->Move = [](ToolContext*, cPointDevice*, int) {};
    for (int keys : {1000, 16000}) {
        KeyFrame* path = kfAllocKeyFrame("");
        // The path is handed over with a callback that deletes it, so this loop must not delete it
        // too.
        NewFoncDraw* rec = InitNewStrokeShape(path, false, [](KeyFrame* p, int) { delete p; });
        ctx = ToolContext{};
        ctx.Tool = quiet;
        FillDefaultToolContext(&ctx);
        ctx.RefreshCB = nullptr;
        rec->Context = &ctx;
        rec->FoncActivate(rec);
        cPointDevice press = Sample(0, 0, 1);
        rec->Event(rec, &press);
        // The press counts as the first sample. For 1000 keys the untimed loop stops at 800 and
        // the timed one sends the last 200.
        int sent = 1;
        for (; sent < keys - 200; ++sent) {
            // Positions walk along rows of 1000, so neighbouring samples always differ: number 999
            // is at 999, 0 and number 1000 at 0, 1.
            cPointDevice d = Sample(sent % 1000, sent / 1000, 1);
            rec->Event(rec, &d);
        }
        const double a = Now();
        for (int i = 0; i < 200; ++i, ++sent) {
            cPointDevice d = Sample(sent % 1000, sent / 1000, 1);
            rec->Event(rec, &d);
        }
        // Milliseconds for 200 keys become microseconds for one: 0.4 ms gives 2 us.
        const double perKey = (Now() - a) / 200 * 1000;
        std::printf("stroke recording: one key at %5d keys %8.2f us\n", keys, perKey);
        rec->FoncShutDown(rec);
    }
    std::free(quiet);
    HImage.page = HImage.undo = nullptr;
    ctx = ToolContext{};
    return 0;
}
