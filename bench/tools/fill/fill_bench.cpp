// The fill tool over a 1920 x 1080 page: the flood mask against a memcpy of
// the page, a whole-page flood with gap closing and growth, the gradient
// geometries over the whole page, and the flood preview. Median of the runs.
#include "blend/toolcontext.h"
#include "core/cpuinfo.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "tools/fillcontext.h"
#include "tools/filltool.h"
#include "tools/floodmask.h"
#include "bench/benchclock.h"

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace {

// Every case calls the fill tool directly, through its slots or through FillFloodMask, on blocks
// that main owns and lends to the global HImage and its tool context. Time passes a setup step and
// a run step to nBench::MedianMs, and the results are printed beside their limits without failing
// the program. The cases share one tool and one context, so their order matters: the gradient
// cases come last because they set UseGradient and the fill box and do not put them back.
constexpr int kW = 1920, kH = 1080;

// Milliseconds of the clock given.
// Median wall time of the runs; with cpu, the processor time of the process
// instead (one thread: unaffected by other load on the machine).
double Time(std::function<void()> const& setup, std::function<void()> const& run, int runs = 21, bool cpu = false)
{
    // The processor clock adds up the time of all threads, so it compares with wall time only
    // while one processor is faked.
    return nBench::MedianMs(setup, run, runs, cpu ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_MONOTONIC);
}

void Report(char const* name, double ms, double limit)
{
    std::printf("%-52s %8.3f ms  (limit %.1f ms)\n", name, ms, limit);
}

} // namespace

int main()
{
    RGBABlock page(kW, kH, true), undo(kW, kH, true), copy(kW, kH, true);
    MaskBlock stroke(kW, kH, true), flood(kW, kH, true);
    // The constant seed gives the same noise on every run of one build.
    std::mt19937 rng(5);
    for (int i = 0; i < kW * kH; ++i)
        copy.pixels[i] = nPixel::Make(255, rng() & 0xff, rng() & 0xff, rng() & 0xff);
    HImage.page = &page;
    HImage.undo = &undo;
    NewTool* tool = GetFillbrush16Tool();
    fill16Tool* fill = AsFillTool(tool);
    ToolContext& ctx = HImage.ToolCtx;
    ctx.Tool = tool;
    FillDefaultToolContext(&ctx);
    ctx.StrokeMask = &stroke;
    ctx.DryCB = nullptr;
    ctx.RefreshCB = nullptr;
    ctx.PreviewChangeCB = nullptr;
    // The reported rectangle goes straight to the tool's Blend, so a timed Dot also pays for the
    // blending it reports.
    ctx.ChangeCB = [](ToolContext* c, int x, int y, int w, int h) { c->Tool->Blend(c, x, y, w, h); };
    const std::size_t pageBytes = sizeof(Pixel) * kW * kH;

    const double copyMs = Time([] {}, [&] { std::memcpy(page.pixels, copy.pixels, pageBytes); });
    std::memcpy(page.pixels, copy.pixels, pageBytes);
    const double maskMs = Time([] {}, [&] { FillFloodMask(&ctx, &flood, copy.pixels[0], 40, 0); });
    std::printf("%-52s %8.3f ms  memcpy %7.3f ms  ratio %5.2f  (limit 2)\n", "FillFloodMask, mode 0", maskMs, copyMs,
                maskMs / copyMs);
    // Wall time is still measured here, since cpu stays false, which keeps the ratio to copyMs
    // meaningful. The count goes back to 0 before modes 1 and 4.
    nOS::nCPUInfo::SetFakeProcessorCount(1);
    const double mask1t = Time([] {}, [&] { FillFloodMask(&ctx, &flood, copy.pixels[0], 40, 0); });
    nOS::nCPUInfo::SetFakeProcessorCount(0);
    std::printf("%-52s %8.3f ms  memcpy %7.3f ms  ratio %5.2f\n", "FillFloodMask, mode 0, one thread", mask1t, copyMs,
                mask1t / copyMs);
    const double mask1Ms = Time([] {}, [&] { FillFloodMask(&ctx, &flood, copy.pixels[0], 40, 1); });
    std::printf("%-52s %8.3f ms  memcpy %7.3f ms  ratio %5.2f  (limit 2)\n", "FillFloodMask, mode 1", mask1Ms, copyMs,
                mask1Ms / copyMs);
    const double mask4Ms = Time([] {}, [&] { FillFloodMask(&ctx, &flood, copy.pixels[0], 40, 4); });
    std::printf("%-52s %8.3f ms  memcpy %7.3f ms  ratio %5.2f  (limit 2)\n", "FillFloodMask, mode 4", mask4Ms, copyMs,
                mask4Ms / copyMs);

    // A plain page: the flood takes all of it.
    auto plain = [&] {
        // A flood changes the page and the stroke mask, so both are put back, and PreviewShown is
        // cleared so that no run starts with an earlier preview marked as shown.
        page.Fill(nPixel::Make(255, 200, 200, 200));
        undo.Fill(nPixel::Make(255, 200, 200, 200));
        std::memset(stroke.samples, 0, sizeof(std::uint16_t) * kW * kH);
        fill->PreviewShown = 0;
    };
    cPointDevice at{};
    at.X = 960;
    at.Y = 540;
    fill->Gap = 3;
    fill->Expand = 2;
    Report("whole-page flood, gap 3, expand 2", Time(plain, [&] { tool->Dot(&ctx, &at, 2); }), 60);
    // Gap and growth are switched off so that the preview case does not carry over their cost from
    // the case above.
    fill->Gap = 0;
    fill->Expand = 0;
    Report("whole-page flood preview", Time(plain, [&] { tool->Preview(&ctx, &at, 1); }), 80);

    // The context receives bare pointers to this array, so it must outlive every Blend below.
    // Entry 100, for example, holds 100, 155, 50 after the leading 255.
    Pixel gradient[256];
    for (int i = 0; i < 256; ++i)
        gradient[i] = nPixel::Make(255, i, 255 - i, i / 2);
    tool->UseGradient = 1;
    auto covered = [&] {
        page.Fill(nPixel::Make(255, 10, 20, 30));
        // 65535 is the largest 16-bit sample, so Blend finds full coverage at every pixel and no
        // part of the page drops out of the timing.
        std::fill(stroke.samples, stroke.samples + std::size_t(kW) * kH, std::uint16_t(65535));
        ctx.GradientFull = ctx.GradientColor = gradient;
    };
    const double v[4] = {100, 200, 1500, 900};
    std::memcpy(fill->GradientVector, v, sizeof v);
    // The box holds the last pixel's indices, 1919 and 1079, while Blend below takes a width and
    // height of 1920 and 1080.
    fill->FillBox[0] = fill->FillBox[1] = 0;
    fill->FillBox[2] = kW - 1;
    fill->FillBox[3] = kH - 1;
    static constexpr struct {
        int geometry;
        char const* name;
        double limit;
    } kGeometries[] = {{0, "linear gradient, whole page", 30},
                       {1, "circle gradient, whole page", 50},
                       {2, "center gradient, whole page", 30},
                       {3, "radial gradient, whole page", 100},
                       {4, "square gradient, whole page", 50}};
    for (auto const& g : kGeometries) {
        // The geometry is chosen through a global, not a field of the tool, so it has to be set
        // before Blend runs.
        CurrentRange = g.geometry;
        Report(g.name, Time(covered, [&] { tool->Blend(&ctx, 0, 0, kW, kH); }), g.limit);
        nOS::nCPUInfo::SetFakeProcessorCount(1);
        std::printf("  one thread, processor time %8.3f ms\n",
                    Time(covered, [&] { tool->Blend(&ctx, 0, 0, kW, kH); }, 5, true));
        nOS::nCPUInfo::SetFakeProcessorCount(0);
    }
    tool->DeleteTool(tool, 0);
    // The blocks are locals of main, so the globals must let go of them before it returns.
    HImage.page = HImage.undo = nullptr;
    ctx = ToolContext{};
    return 0;
}
