// The text tool's stroke in letter mode on the mask path: letters of size 50
// written along rows of a 1920 x 1080 page by the tool's line operation, one
// thread, processor time, median of the runs.
#include "blend/toolcontext.h"
#include "core/cpuinfo.h"
#include "core/wstring.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/fontlist.h"
#include "tools/custombrush/texttool.h"
#include "tools/fillcontext.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kW = 1920, kH = 1080;
// Counts the ChangeCB calls of one run; it is global because the callback in main captures
// nothing.
int gLetters = 0;

// Processor time of the whole process in milliseconds, so time spent waiting or preempted is not
// counted, while work on several threads would add up.
double Now()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

cPointDevice At(double x, double y)
{
    cPointDevice s;
    s.X = x;
    s.Y = y;
    s.Buttons = 1;
    return s;
}

} // namespace

int main()
{
    nOS::nCPUInfo::SetFakeProcessorCount(1);
    RGBABlock page(kW, kH, true), undo(kW, kH, true);
    MaskBlock mask(kW, kH, true);
    HImage.page = &page;
    HImage.undo = &undo;
    NewTool* tool = GetTextbrush16Tool();
    Textbrush16Tool* t = AsTextTool(tool);
    if (!t)
        return 1;
    ToolContext& ctx = HImage.ToolCtx;
    ctx = ToolContext{};
    ctx.Tool = tool;
    ctx.StrokeMask = &mask;
    FillDefaultToolContext(&ctx);
    // Installed after FillDefaultToolContext so that the fill cannot replace it. The number
    // printed as letters is the number of these calls.
    ctx.ChangeCB = [](ToolContext*, int, int, int, int) { ++gLetters; };
    ctx.DryCB = nullptr;
    // A missing font ends the program, because timings with another font could not be compared.
    if (!TextTool_SetFontName(&ctx, "DejaVu Sans")) {
        std::fprintf(stderr, "DejaVu Sans is not installed\n");
        return 1;
    }
    TextToolSetText(t, cWString(L"The quick brown fox jumps over the lazy dog"));
    t->Size = 50;
    t->Letter = 1;
    t->Loop = 1;
    MakeModePop(t);

    std::vector<double> times;
    int letters = 0;
    for (int run = 0; run < 9; ++run) {
        // Clearing the mask and the counter happens before the clock is read, so neither is part
        // of the measured time.
        std::fill(mask.samples, mask.samples + kW * kH, std::uint16_t(0));
        gLetters = 0;
        const double a = Now();
        // Rows of strokes across the page, one long segment per row.
        for (int y = 60; y < kH - 20; y += 60) {
            // y runs from 60 to 1020 in steps of 60, which makes 17 rows, each 1880 pixels long.
            cPointDevice p = At(20, y), q = At(kW - 20, y);
            // Each row is a complete stroke from Down to Up, so the time includes starting and
            // ending 17 strokes.
            tool->Down(&ctx, &p, 0);
            tool->Dot(&ctx, &p, 1);
            tool->Line(&ctx, &p, &q, 0);
            tool->Up(&ctx, &q, 0);
        }
        times.push_back(Now() - a);
        // Overwritten by every run, so the report pairs the last run's count with the median time.
        letters = gLetters;
    }
    // Only index 4 is sure to be in its sorted place afterwards: the fifth smallest of nine times,
    // the median.
    std::nth_element(times.begin(), times.begin() + 4, times.end());
    const double ms = times[4];
    std::printf("text letter mode, mask path, size 50, %d x %d: %d letters in %.3f ms, %.0f letters/s\n", kW, kH,
                letters, ms, letters / (ms * 1e-3));
    tool->DeleteTool(tool, 0);
    // The global must let go of page and undo before these locals are destroyed.
    HImage.page = HImage.undo = nullptr;
    ctx = ToolContext{};
    return 0;
}
