// Custom brush stamps on one processor, processor time, median of the runs:
// brushes of 128 x 128 and 32 x 32 at scale 1, turned 30 degrees,
// anti-aliased, laid through the custom brush tool's Dot (one stamp a call).
// The reference in the same run lays the same brush unturned with one
// image-on-image kernel call per stamp; the ratio is stamp time over that.
#include "blend/imageblend.h"
#include "blend/toolcontext.h"
#include "core/cpuinfo.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/fillcontext.h"
#include "bench/benchclock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int kW = 1920, kH = 1080;

double Time(std::function<void()> const& run, int runs = 9)
{
    return nBench::MedianMs([] {}, run, runs);
}

// A round soft brush of size n: colour inside, alpha falling to the edge.
RGBABlock* Brush(int n)
{
    RGBABlock* b = AllocBlock(n, n);
    const double r = n / 2.0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
            const unsigned a = d >= 1 ? 0 : unsigned(255 * (1 - d * d));
            b->rows[y][x] = nPixel::Make(a, a * 200 / 255, a * 120 / 255, a * 40 / 255);
        }
    return b;
}

} // namespace

int main()
{
    nOS::nCPUInfo::SetFakeProcessorCount(1);
    RGBABlock page(kW, kH, true), undo(kW, kH, true);
    MaskBlock mask(kW, kH, true);
    HImage.page = &page;
    HImage.undo = &undo;
    ToolContext& ctx = HImage.ToolCtx;
    NewTool* tool = GetCustombrush16Tool();
    Custombrush16Tool* t = AsCustombrush(tool);
    ctx = ToolContext{};
    ctx.Tool = tool;
    ctx.StrokeMask = &mask;
    FillDefaultToolContext(&ctx);
    ctx.ChangeCB = nullptr;
    ctx.DryCB = nullptr;

    for (int n : {128, 32}) {
        RGBABlock* image = Brush(n);
        cb_ImageAnim* b = cb_NewAnim(n, n, 1.0, 0);
        b->SetImage(image);
        CustomBrush16SetAnim(&ctx, b, 1);
        t->StepOn = 0;
        t->Angle = 30;
        t->AntiAlias = 1;
        t->SubPixel = 1;
        const int stamps = n == 128 ? 2000 : 10000;
        std::vector<cPointDevice> at;
        for (int i = 0; i < stamps; ++i) {
            cPointDevice s;
            s.X = 100 + (i * 37) % (kW - 200) + 0.3;
            s.Y = 100 + (i * 53) % (kH - 200) + 0.7;
            s.Buttons = 1;
            at.push_back(s);
        }
        cPointDevice down = at[0];
        tool->Down(&ctx, &down, 0);
        const double ms = Time([&] {
            for (cPointDevice& s : at)
                tool->Dot(&ctx, &s, 0);
        });
        const BlendIIFunc kernel = GetFoncBlendII(0);
        const double ref = Time([&] {
            for (cPointDevice& s : at)
                ClipBlendImageImage(image, 0, 0, &ctx, int(s.X) - n / 2, int(s.Y) - n / 2, n, n, 1.0, kernel);
        });
        tool->Up(&ctx, &down, 0);
        std::printf("custom brush %dx%d, 30 deg, anti-aliased: %.0f stamps/s (%.2f us each); "
                    "unturned kernel reference %.0f stamps/s; ratio %.2f\n",
                    n, n, stamps / (ms * 1e-3), ms * 1e3 / stamps, stamps / (ref * 1e-3), ms / ref);
    }
    tool->DeleteTool(tool, 0);
    HImage.page = HImage.undo = nullptr;
    ctx = ToolContext{};
    return 0;
}
