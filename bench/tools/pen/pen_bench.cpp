// The pen, the proportional brush and the opacity tables, one thread,
// processor time, median of the runs: 1000 pen pieces of radius 10 and 3
// pixels each (the filler and row buffer kept), anti-aliased proportional
// lines in mask samples written per second, and the H table of 2048 entries.
#include "blend/toolcontext.h"
#include "core/cpuinfo.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "tools/brushes/opacitymapping.h"
#include "tools/brushes/pentool.h"
#include "tools/brushes/proportional.h"
#include "tools/fillcontext.h"
#include "bench/benchclock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int kW = 1920, kH = 1080;

double Time(std::function<void()> const& setup, std::function<void()> const& run, int runs = 15)
{
    return nBench::MedianMs(setup, run, runs);
}

cPointDevice At(double x, double y, double pressure)
{
    cPointDevice s;
    s.X = x;
    s.Y = y;
    s.Buttons = 1;
    s.Channels[cPointDevice::Pressure] = {1, pressure};
    return s;
}

} // namespace

int main()
{
    // The count is forced to one before any block or tool exists, so code that asks for it later
    // sees a single processor.
    nOS::nCPUInfo::SetFakeProcessorCount(1);
    RGBABlock page(kW, kH, true), undo(kW, kH, true);
    MaskBlock mask(kW, kH, true);
    // HImage is global and only borrows these two blocks, which live on main's stack. The pointers
    // are cleared again at the end, before the blocks are destroyed.
    HImage.page = &page;
    HImage.undo = &undo;
    ToolContext& ctx = HImage.ToolCtx;
    // Resetting the whole context keeps settings of the pen from leaking into the proportional
    // run. The callbacks are nulled last, so they stay null whatever FillDefaultToolContext put
    // there.
    auto context = [&](NewTool* tool) {
        ctx = ToolContext{};
        ctx.Tool = tool;
        ctx.StrokeMask = &mask;
        FillDefaultToolContext(&ctx);
        ctx.ChangeCB = nullptr;
        ctx.DryCB = nullptr;
    };
    // Each run starts from an empty stroke mask; otherwise later runs would merge onto the
    // coverage left by earlier ones and do different work.
    auto clear = [&] { std::fill(mask.samples, mask.samples + kW * kH, std::uint16_t(0)); };

    // Pen: 1000 pieces of 3 pixels along rows, pressure varying slowly.
    {
        NewTool* pen = GetPenbrush16Tool();
        AsPen(pen)->Radius = 10;
        context(pen);
        std::vector<cPointDevice> samples;
        double x = 20, y = 20;
        // 1001 samples give 1000 pieces, since each piece joins two neighbours.
        for (int i = 0; i <= 1000; ++i) {
            // Integer division makes the pressure a step: samples 0 to 39 get 0.6, 40 to 79 get
            // 0.9, 80 to 119 get 0.6 again.
            samples.push_back(At(x, y, 0.6 + 0.3 * ((i / 40) % 2)));
            x += 3;
            // The first row holds 627 samples, x = 20 to 1898; the next x, 1901, passes 1900, so
            // sample 627 starts the second row at (20, 50).
            if (x > kW - 20) {
                x = 20;
                y += 30;
            }
        }
        const double ms = Time(clear, [&] {
            pen->Dot(&ctx, &samples[0], 1);
            for (int i = 1; i <= 1000; ++i)
                pen->Line(&ctx, &samples[std::size_t(i - 1)], &samples[std::size_t(i)], 0);
        });
        std::printf("pen: 1000 pieces, radius 10, 3 px: %.3f ms, %.0f pieces/s\n", ms, 1000 / (ms * 1e-3));
        // ctx.Tool still points at the pen after this; context(prop) replaces it before the next
        // stroke.
        pen->DeleteTool(pen, 0);
    }

    // Proportional, anti-aliased: long lines at all angles.
    {
        NewTool* prop = GetPropbrush16Tool();
        context(prop);
        std::vector<std::pair<cPointDevice, cPointDevice>> lines;
        long columns = 0;
        for (int i = 0; i < 200; ++i) {
            // Fixed arithmetic instead of random numbers keeps the lines equal from run to run.
            // The largest end point is below (1750, 950), so both end points of each line lie
            // inside the page.
            const double x0 = 50 + (i * 37) % 800, y0 = 50 + (i * 53) % 400;
            const double x1 = x0 + 300 + (i % 7) * 100, y1 = y0 + (i % 11) * 50;
            lines.push_back({At(x0, y0, 0.3), At(x1, y1, 0.9)});
            // A line is counted by its longer extent, both ends included: 300 across and 500 down
            // counts 501. The report doubles this sum, so its sample count is calculated and not
            // read from the mask.
            columns += long(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
        }
        const double ms = Time(clear, [&] {
            for (auto& l : lines)
                prop->Line(&ctx, &l.first, &l.second, 1);
        });
        std::printf("proportional AA: %ld mask samples: %.3f ms, %.1f M samples/s\n", 2 * columns, ms,
                    2 * columns / (ms * 1e-3) / 1e6);
        prop->DeleteTool(prop, 0);
    }

    // Opacity tables of 2048 entries: the default curve, a smooth and a polynomial one.
    {
        OpacityLIST* list = CreateOpacityLIST("bench");
        // FillOpacityMappingH is passed no list, so the curve has to be installed before the
        // timing.
        InstallOpacityLIST(list);
        std::vector<unsigned short> table(2048);
        char const* names[] = {"diagonal", "smooth, 5 points", "polynomial, 5 points"};
        // The cases build on each other and must keep this order: the first uses the list as
        // created, the second loads a preset, and the third keeps those points and changes only
        // the mode.
        for (int k = 0; k < 3; ++k) {
            if (k == 1) {
                AssignPreset(list, 7);
                list->H.Mode = 0;
            } else if (k == 2) {
                list->H.Mode = 2;
            }
            const double ms = Time([] {}, [&] {
                // One timed run holds 100 fills to lift a short call above the clock's resolution.
                // A median of 0.5 ms is thus printed as 5 us per fill.
                for (int r = 0; r < 100; ++r)
                    FillOpacityMappingH(table.data(), 2048);
            });
            std::printf("FillOpacityMappingH N=2048, %s: %.2f us\n", names[k], ms * 1e3 / 100);
        }
        FreeOpacityLIST(list);
    }
    HImage.page = HImage.undo = nullptr;
    ctx = ToolContext{};
    return 0;
}
