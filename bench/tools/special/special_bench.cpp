// The special brush over a 1920 x 1080 page, one thread, processor time, at
// radius 20: smear, shift and mixer dabs through Dot against the bare mask
// merge of the same dab on the same rectangles (the reference, same run),
// and the average under the dab per sample. Median of the runs. The dab and
// the colour block must stay the same blocks over a stroke (no allocation
// per dab).
#include "blend/maskblend.h"
#include "blend/toolcontext.h"
#include "core/cpuinfo.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "tools/brushes/special.h"
#include "tools/brushes/specialkernels.h"
#include "tools/fillcontext.h"
#include "bench/benchclock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int kW = 1920, kH = 1080, kDabs = 2000;

double Time(std::function<void()> const& run, int runs = 15)
{
    return nBench::MedianMs([] {}, run, runs);
}

cPointDevice At(double x, double y)
{
    cPointDevice s;
    s.X = x;
    s.Y = y;
    s.Buttons = 1;
    return s;
}

// Dab i of the stroke: across the page and back, off whole pixels.
double X(int i)
{
    return 100 + (i * 7.3 - int(i * 7.3 / 1700) * 1700);
}
double Y(int i)
{
    return 200 + (i % 600) * 1.1;
}

} // namespace

int main()
{
    nOS::nCPUInfo::SetFakeProcessorCount(1);
    RGBABlock page(kW, kH, true), undo(kW, kH, true);
    MaskBlock mask(kW, kH, true);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            page.rows[y][x] = undo.rows[y][x] = nPixel::Make(255, unsigned(x & 255), unsigned(y & 255), 90);
    HImage.page = &page;
    HImage.undo = &undo;
    ToolContext& ctx = HImage.ToolCtx;
    NewTool* header = GetSpecialbrush16Tool();
    Specialbrush16Tool* tool = AsSpecialbrush(header);
    ctx.Tool = header;
    ctx.StrokeMask = &mask;
    FillDefaultToolContext(&ctx);
    Pixel pen = nPixel::Make(255, 200, 30, 30);
    ctx.ColorA = &pen;
    ctx.ChangeCB = nullptr;
    tool->Radius = 20;
    DrawSpecialMask(tool, 1, 1, 1);
    const MaskBlock* dab = tool->Dab;
    std::printf("special brush r=20, dab %d x %d, %d dabs a run, one thread\n", dab->width, dab->height, kDabs);

    const double reference = Time([&] {
        for (int i = 0; i < kDabs; ++i)
            ClipBlendMasks(dab, 0, 0, &ctx, X(i) - 20 + 0.5, Y(i) - 20 + 0.5, dab->width, dab->height, 1.0,
                           GetFoncBlendMM(0));
    });
    std::printf("  reference (mask merge)  %8.3f ms  %9.0f dabs/s\n", reference, kDabs / reference * 1e3);

    double smear = 0;
    for (int mode : {nSpecialMode::kSmear, nSpecialMode::kShift, nSpecialMode::kMixer}) {
        header->DrawMode = mode;
        bool same = true;
        const double t = Time([&] {
            cPointDevice s = At(X(0), Y(0));
            header->Down(&ctx, &s, 0);
            const MaskBlock* d = tool->Dab;
            const RGBABlock* b = tool->ColourBlock;
            for (int i = 0; i < kDabs; ++i) {
                s = At(X(i), Y(i));
                header->Dot(&ctx, &s, 1);
            }
            same = same && d == tool->Dab && b == tool->ColourBlock;
            tool->DirtyValid = 0;
        });
        if (mode == nSpecialMode::kSmear)
            smear = t;
        char const* name = mode == nSpecialMode::kSmear ? "smear" : mode == nSpecialMode::kShift ? "shift" : "mixer";
        std::printf("  %-22s %8.3f ms  %9.0f dabs/s  %.2fx smear  %.2fx reference  blocks kept: %s\n", name, t,
                    kDabs / t * 1e3, t / smear, t / reference, same ? "yes" : "NO");
    }

    const int samples = dab->width * dab->height;
    volatile Pixel sink = 0;
    const double average = Time([&] {
        for (int i = 0; i < kDabs; ++i)
            sink = sink + FoundColorUnderMask(dab, &undo, int(X(i)) - 20, int(Y(i)) - 20, dab->width, dab->height,
                                              nField::kFrame);
    });
    std::printf("  FoundColorUnderMask     %8.3f ms  %.3f ns a sample\n", average, average * 1e6 / (double(kDabs) * samples));
    const double blend = Time([&] {
        SMCouleur = pen;
        for (int i = 0; i < kDabs; ++i)
            Blend16Smear(dab, 0, 0, int(X(i)) - 20, int(Y(i)) - 20, dab->width, dab->height, &ctx, tool->OpacityLUT,
                         256);
    });
    std::printf("  Blend16Smear            %8.3f ms  %.3f ns a sample\n", blend, blend * 1e6 / (double(kDabs) * samples));
    header->DeleteTool(header, 0);
    HImage.page = HImage.undo = nullptr;
    ctx = ToolContext{};
    return 0;
}
