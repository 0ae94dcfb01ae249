// The airbrush over a 1920 x 1080 page, one thread, processor time: 1000 dabs
// at 12.5 % spacing through Dot against the bare merge kernel on the same
// rectangles, the refresh through Blend against the bare stroke blend, and
// Dry, which clears only the painted rectangle. Median of the runs.
#include "blend/maskblend.h"
#include "blend/strokeblend.h"
#include "blend/toolcontext.h"
#include "core/cpuinfo.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "tools/brushes/airbrush.h"
#include "tools/fillcontext.h"
#include "bench/benchclock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int kW = 1920, kH = 1080, kDabs = 1000;

double Time(std::function<void()> const& setup, std::function<void()> const& run, int runs = 15)
{
    return nBench::MedianMs(setup, run, runs);
}

struct Rect {
    int x, y, w, h;
};

} // namespace

int main()
{
    // Set before any drawing, so that the tool and the bare kernels are compared on one thread.
    nOS::nCPUInfo::SetFakeProcessorCount(1);
    RGBABlock page(kW, kH, true), undo(kW, kH, true);
    MaskBlock mask(kW, kH, true);
    HImage.page = &page;
    HImage.undo = &undo;
    // A reference to the shared context, so assigning a fresh ToolContext to it below resets the
    // shared one.
    ToolContext& ctx = HImage.ToolCtx;
    for (double radius : {50.0, 5.0}) {
        Airbrush16Tool* tool = AsAirbrush(GetAirbrush16Tool());
        tool->Radius = radius;
        tool->ConPower = 0;
        // The step and the dab are worked out from the radius, so both calls have to follow the
        // change of Radius.
        AirStepDistance(tool);
        DrawAirMask(tool, 1, 1, 1);
        ctx = ToolContext{};
        ctx.Tool = &tool->Header;
        ctx.StrokeMask = &mask;
        FillDefaultToolContext(&ctx);
        // Static, so that the ChangeCB lambda can reach it without a capture, as a plain function
        // pointer requires.
        static std::vector<Rect> rects;
        rects.clear();
        // Set after the defaults are filled in, so that these callbacks are the ones that stay.
        ctx.ChangeCB = [](ToolContext*, int x, int y, int w, int h) { rects.push_back({x, y, w, h}); };
        ctx.DryCB = nullptr;
        // Samples one step apart along rows of the page.
        std::vector<cPointDevice> samples;
        const double step = tool->StepDistance;
        double x = radius + 1, y = radius + 1;
        for (int i = 0; i < kDabs; ++i) {
            cPointDevice s;
            s.X = x;
            s.Y = y;
            s.Buttons = 1;
            samples.push_back(s);
            // The centres keep radius + 1 from the left and right edges: at radius 50, x stays
            // within 51 to 1869, then wraps to a row 50 lower.
            x += step;
            if (x > kW - radius - 1)
                x = radius + 1, y += radius;
        }
        // Run before each timed stroke, so that every run starts on an empty mask and rects ends
        // up holding one stroke only.
        auto clear = [&] {
            maskblock_clear(&mask, 0);
            tool->Dirty = 0;
            rects.clear();
        };
        auto stroke = [&] {
            tool->Header.Down(&ctx, &samples[0], 0);
            for (cPointDevice& s : samples)
                tool->Header.Dot(&ctx, &s, 1);
        };
        const double dot = Time(clear, stroke);
        // A copy, because clear empties rects and further dabs add to it.
        const std::vector<Rect> laid = rects;
        const BlendMMFunc kernel = ctx.BlendMM;
        const MaskBlock* dab = tool->Dab;
        // The same dab at the same places without the tool around it; subtracting the handle puts
        // the dab's handle on the sample.
        const double bare = Time([&] { maskblock_clear(&mask, 0); },
                                 [&] {
                                     for (std::size_t i = 0; i < laid.size(); ++i)
                                         ClipBlendMasks(dab, 0, 0, &ctx, samples[i].X - tool->HandleX + 0.5,
                                                        samples[i].Y - tool->HandleY + 0.5, dab->width,
                                                        dab->height, 1.0, kernel);
                                 });
        // Times are in milliseconds: 1000 dabs in 4 ms print as 250000 dabs/s. A ratio above 1 is
        // the tool's own overhead.
        std::printf("r=%-4g Dot          %8.3f ms  %10.0f dabs/s  ClipBlendMasks %8.3f ms  ratio %5.2f\n", radius,
                    dot, kDabs / dot * 1e3, bare, dot / bare);
        if (radius == 50) {
            // No setup is needed: the mask still holds the stroke from the last bare run, and both
            // blends go over the same rectangles.
            const double blend = Time([] {}, [&] {
                for (const Rect& r : laid)
                    tool->Header.Blend(&ctx, r.x, r.y, r.w, r.h);
            });
            const double bareBlend = Time([] {}, [&] {
                for (const Rect& r : laid)
                    ClipBlendMaskImage(&mask, r.x, r.y, r.x, r.y, r.w, r.h, &ctx, tool->OpacityTable, ctx.BlendMI);
            });
            std::printf("r=%-4g Blend        %8.3f ms  ClipBlendMaskImage %8.3f ms  ratio %5.2f\n", radius, blend,
                        bareBlend, blend / bareBlend);
            // Dry after one short stroke clears its rectangle, not the page.
            std::vector<cPointDevice> few(samples.begin(), samples.begin() + 20);
            // Dry wipes the stroke, so the setup lays the 20 dabs again for every run; otherwise
            // later runs would have nothing to clear.
            const double dry = Time([&] {
                clear();
                tool->Header.Down(&ctx, &few[0], 0);
                for (cPointDevice& s : few)
                    tool->Header.Dot(&ctx, &s, 1);
            }, [&] { tool->Header.Dry(&ctx, 0); });
            // Here page is a time in milliseconds and hides the block of the same name.
            const double page = Time([] {}, [&] { maskblock_clear(&mask, 0); });
            std::printf("r=%-4g Dry (20 dabs) %7.3f ms  whole mask clear %8.3f ms\n", radius, dry, page);
        }
        tool->Header.DeleteTool(&tool->Header, 0);
    }
    ctx = ToolContext{};
    // The blocks are locals of main, so the global pointers are cleared before they go.
    HImage.page = HImage.undo = nullptr;
    return 0;
}
