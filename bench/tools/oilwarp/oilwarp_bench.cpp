// The oil and warp brushes over a 1920 x 1080 page, one thread, processor
// time, median of the runs: the oil brush's Dot at r = 50 against the
// airbrush's on the same samples, the oil colour kernel against the colour
// kernel on the same rectangle, the warp brush's Blend of 200 x 200 against
// the colour kernel, and recording the newest recent colour again.
#include "blend/drawmode.h"
#include "blend/kernels_oil.h"
#include "blend/rowisa.h"
#include "blend/strokeblend.h"
#include "blend/toolcontext.h"
#include "blend/warprow.h"
#include "core/cpuinfo.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "tools/brushes/airbrush.h"
#include "tools/brushes/colorhisto.h"
#include "tools/brushes/oil.h"
#include "tools/brushes/warp.h"
#include "tools/fillcontext.h"
#include "bench/benchclock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int kW = 1920, kH = 1080, kDabs = 1000;

double Time(std::function<void()> const& setup, std::function<void()> const& run, int runs = 11)
{
    return nBench::MedianMs(setup, run, runs);
}

RGBABlock page(kW, kH, true), undo(kW, kH, true);
MaskBlock mask(kW, kH, true);

void Use(Airbrush16Tool* tool)
{
    ToolContext& ctx = HImage.ToolCtx;
    ctx = ToolContext{};
    ctx.Tool = &tool->Header;
    ctx.StrokeMask = &mask;
    FillDefaultToolContext(&ctx);
    ctx.ChangeCB = [](ToolContext*, int, int, int, int) {};
    ctx.DryCB = nullptr;
}

double StrokeTime(Airbrush16Tool* tool, std::vector<cPointDevice>& samples)
{
    Use(tool);
    ToolContext* ctx = &HImage.ToolCtx;
    return Time(
        [&] {
            maskblock_clear(&mask, 0);
            tool->Dirty = 0;
        },
        [&] {
            tool->Header.Down(ctx, &samples[0], 0);
            for (cPointDevice& s : samples)
                tool->Header.Dot(ctx, &s, 1);
        });
}

} // namespace

int main()
{
    nOS::nCPUInfo::SetFakeProcessorCount(1);
    HImage.page = &page;
    HImage.undo = &undo;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            undo.rows[y][x] = page.rows[y][x] = nPixel::Make(255, x & 255, y & 255, (x ^ y) & 255);

    // Dot: both brushes at r = 50, smooth dabs, on the same samples.
    Airbrush16Tool* air = AsAirbrush(GetAirbrush16Tool());
    Airbrush16Tool* oil = AsAirbrush(GetOilbrush16Tool());
    for (Airbrush16Tool* t : {air, oil}) {
        t->Radius = 50;
        t->ConPower = t->ConSize = 0;
        t->Grain = 0;
        DrawAirMask(t, 1, 1, 1);
    }
    std::vector<cPointDevice> samples;
    double x = 51, y = 51;
    for (int i = 0; i < kDabs; ++i) {
        cPointDevice s;
        s.X = x;
        s.Y = y;
        s.Buttons = 1;
        samples.push_back(s);
        x += 6.25;
        if (x > kW - 51)
            x = 51, y += 50;
    }
    const double airDot = StrokeTime(air, samples);
    const double oilDot = StrokeTime(oil, samples);
    std::printf("r=50 Dot      oil %8.3f ms  airbrush %8.3f ms  ratio %5.2f\n", oilDot, airDot, oilDot / airDot);

    // Kernels over the whole page with a varied mask.
    for (int yy = 0; yy < kH; ++yy)
        for (int xx = 0; xx < kW; ++xx)
            mask.rows[yy][xx] = std::uint16_t((xx * 37 + yy * 91) & 0xFFFF);
    Use(oil);
    ToolContext* ctx = &HImage.ToolCtx;
    MakeOilColor(oil, nPixel::Make(255, 200, 40, 10));
    const BlendMIFunc colour = GetFoncBlendMI(nDrawMode::kColor);
    const double oilKernel = Time([] {}, [&] {
        ClipBlendOilMaskImage(&mask, 0, 0, 0, 0, kW, kH, ctx, oil->OpacityTable, oil->OilColours, Blend16OilColor);
    });
    const double colourKernel =
        Time([] {}, [&] { ClipBlendMaskImage(&mask, 0, 0, 0, 0, kW, kH, ctx, oil->OpacityTable, colour); });
    std::printf("Blend16OilColor %8.3f ms  colour kernel %8.3f ms  ratio %5.2f\n", oilKernel, colourKernel,
                oilKernel / colourKernel);

    Airbrush16Tool* warp = AsAirbrush(GetWarpbrush16Tool());
    Use(warp);
    ctx = &HImage.ToolCtx;
    // The warp at the vector level in use, and in its plain form, each beside the colour kernel.
    // The warp in each form (eight pixels a step where the processor has them, four, plain),
    // each beside the colour kernel.
    auto warpAgainstColour = [&](const char* name) {
        const nRowIsa::eLevel level = nRowIsa::Level();
        for (int form = nWarpRow::HasAVX512() ? 0 : 1; form < 3; ++form) {
            if (form < 2 && level != nRowIsa::kAVX2)
                continue;
            (void)nRowIsa::SetLevel(form < 2 ? nRowIsa::kAVX2 : nRowIsa::kPlain); // AVX2 only where it is
            nWarpRow::AllowAVX512(form == 0);
            const double warpBlend = Time([] {}, [&] {
                for (int i = 0; i < 20; ++i)
                    warp->Header.Blend(ctx, 400, 300, 200, 200);
            });
            const double colour200 = Time([] {}, [&] {
                for (int i = 0; i < 20; ++i)
                    ClipBlendMaskImage(&mask, 400, 300, 400, 300, 200, 200, ctx, warp->OpacityTable, colour);
            });
            std::printf("warp Blend 200x200, %-12s %-7s %8.4f ms  colour kernel %8.4f ms  ratio %5.2f\n", name,
                        form == 0 ? "AVX-512" : form == 1 ? "AVX2" : "plain", warpBlend / 20, colour200 / 20,
                        warpBlend / colour200);
        }
        (void)nRowIsa::SetLevel(level); // the level in use before
        nWarpRow::AllowAVX512(true);
    };
    warpAgainstColour("ragged mask");
    // A stroke's mask: one smooth bump over the rectangle.
    for (int yy = 0; yy < 200; ++yy)
        for (int xx = 0; xx < 200; ++xx) {
            const double dx = (xx - 100) / 60.0, dy = (yy - 100) / 60.0;
            mask.rows[300 + yy][400 + xx] = std::uint16_t(30000 * std::exp(-(dx * dx + dy * dy)));
        }
    warpAgainstColour("smooth bump");

    // The main loop's call: the newest colour again.
    for (unsigned i = 0; i < 169; ++i)
        AddColorToHisto(nPixel::Make(255, i, 0, 0));
    constexpr int kAdds = 20000000;
    const double adds = Time([] {}, [&] {
        for (int i = 0; i < kAdds; ++i)
            AddColorToHisto(nPixel::Make(255, 168, 0, 0));
    });
    std::printf("AddColorToHisto (newest) %6.2f ns\n", adds * 1e6 / kAdds);

    for (Airbrush16Tool* t : {air, oil, warp})
        t->Header.DeleteTool(&t->Header, 0);
    HImage.ToolCtx = ToolContext{};
    HImage.page = HImage.undo = nullptr;
    return 0;
}
