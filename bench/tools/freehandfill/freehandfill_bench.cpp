// The freehand fill mode over a 1920 x 1080 page: a 2,000-sample outline fed
// through the mode's event slot, from the press to the fill at the release,
// with the fill tool. Median of the runs.
#include "blend/toolcontext.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "tools/fillcontext.h"
#include "tools/filltool.h"
#include "tools/newfoncdraw.h"
#include "tools/shapemodes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kW = 1920, kH = 1080, kSamples = 2000;

double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

} // namespace

int main()
{
    RGBABlock page(kW, kH, true), undo(kW, kH, true);
    MaskBlock stroke(kW, kH, true);
    HImage.page = &page;
    HImage.undo = &undo;
    NewTool* tool = GetFillbrush16Tool();
    ToolContext& ctx = HImage.ToolCtx;
    ctx.Tool = tool;
    FillDefaultToolContext(&ctx);
    ctx.StrokeMask = &stroke;
    ctx.DryCB = nullptr;
    ctx.RefreshCB = nullptr;
    ctx.PreviewChangeCB = nullptr;
    ctx.ChangeCB = [](ToolContext* c, int x, int y, int w, int h) { c->Tool->Blend(c, x, y, w, h); };

    // A wavy closed outline over most of the page.
    std::vector<cPointDevice> samples(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const double a = 6.283185307179586 * i / (kSamples - 1);
        const double r = 1.0 + 0.08 * std::sin(17 * a);
        cPointDevice& p = samples[std::size_t(i)];
        p.X = p.RawX = kW / 2 + 900 * r * std::cos(a);
        p.Y = p.RawY = kH / 2 + 500 * r * std::sin(a);
        p.Buttons = i + 1 < kSamples ? 1 : 0;
    }
    NewFoncDraw* mode = InitNewFreeHandFill();
    mode->Context = &ctx;
    auto median = [&] {
        std::vector<double> t;
        for (int run = 0; run < 21; ++run) {
            std::vector<cPointDevice> s = samples;
            const double a = Now();
            for (cPointDevice& p : s)
                mode->Event(mode, &p);
            t.push_back(Now() - a);
        }
        std::nth_element(t.begin(), t.begin() + 10, t.end());
        return t[10];
    };
    std::printf("%-52s %8.3f ms  (limit 20.0 ms)\n", "freehand fill, 2000-sample outline, 1920x1080", median());
    // The outline alone: the same samples with a tool that fills nothing.
    auto* fillSlot = tool->PolyFill;
    tool->PolyFill = [](ToolContext*, FShape*, double, double, double, double, int) {};
    std::printf("%-52s %8.3f ms\n", "  of which the outline (no fill)", median());
    tool->PolyFill = fillSlot;
    tool->DeleteTool(tool, 1);
    return 0;
}
