// Brush dabs: building an r = 50 dab (rotated and unrotated, smooth and grain)
// beside merging the same dab into a 1920 x 1080 stroke mask and allocating its
// block; and a pressure ramp of 1000 dabs under the brushes' rebuild rule
// (a new dab whenever trunc(64 x size factor) changes). One thread; medians.
#include "blend/maskblend.h"
#include "blend/toolcontext.h"
#include "core/profile.h"
#include "raster/maskblock.h"
#include "tools/brushshape.h"
#include "tools/fillcontext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <numbers>
#include <vector>

namespace {

constexpr int kW = 1920, kH = 1080;

double NowUs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec * 1e-3;
}

// Median over the runs of the mean of `inner` calls, in microseconds.
double Time(std::function<void()> const& run, int inner = 200, int runs = 21)
{
    std::vector<double> t;
    for (int r = 0; r < runs; ++r) {
        const double a = NowUs();
        for (int i = 0; i < inner; ++i)
            run();
        t.push_back((NowUs() - a) / inner);
    }
    std::nth_element(t.begin(), t.begin() + runs / 2, t.end());
    return t[runs / 2];
}

void Report(char const* name, double us, char const* note)
{
    std::printf("%-46s %9.2f us  %s\n", name, us, note);
}

} // namespace

int main()
{
    cProfile profile(cWString(L"bench"));
    const double gain = 0.3 * 0.3;

    const double rotated = Time([&] {
        FreeMaskBlock(MakeToolsShapeRatioAngleEx(&profile, gain, 50, 0.6, 0.7, 1.0));
    });
    const double plain = Time([&] {
        FreeMaskBlock(MakeToolsShapeRatioAngleEx(&profile, gain, 50, 1.0, 0.0, 1.0));
    });
    const double grain = Time([&] {
        FreeMaskBlock(MakeGrainShapeRatioAngleEx(&profile, gain, 50, 0.6, 0.7, 2.0, 0, 7, 1.0));
    });

    MaskBlock* dab = MakeToolsShapeRatioAngleEx(&profile, gain, 50, 1.0, 0.0, 1.0);
    const double alloc = Time([&] { FreeMaskBlock(AllocMaskBlock(dab->width, dab->height)); });
    MaskBlock stroke(kW, kH, true);
    ToolContext ctx{};
    FillDefaultToolContext(&ctx);
    ctx.Width = kW;
    ctx.Height = kH;
    ctx.StrokeMask = &stroke;
    ctx.ChangeCB = nullptr;
    const BlendMMFunc kernel = GetFoncBlendMM(0);
    double x = 100.25;
    const double merge = Time([&] {
        ClipBlendMasks(dab, 0, 0, &ctx, x, 300.5, dab->width, dab->height, 0.5, kernel);
        x = x > 1700 ? 100.25 : x + 1.5;
    });

    std::printf("Dab r = 50 (101 x 101), cpu time per call\n");
    Report("build rotated (aspect 0.6, angle 0.7)", rotated, "(limit 25 us)");
    Report("build unrotated", plain, "");
    Report("build grain (grain radius 2)", grain, "");
    Report("bare: allocate and clear the block", alloc, "");
    Report("bare: merge the dab into the stroke mask", merge, "");

    // Pressure ramp: 1000 dabs from 0 towards full size, rebuilt on the brushes' rule.
    int rebuilds = 0;
    const double ramp = Time(
        [&] {
            rebuilds = 0;
            double built = 1; // the brush's own dab, built at full size
            MaskBlock* current = nullptr;
            for (int i = 0; i < 1000; ++i) {
                const double s = i / 1000.0;
                if (s == 0) // a zero size lays no dab
                    continue;
                if (std::trunc(64 * built) != std::trunc(64 * s)) {
                    FreeMaskBlock(current);
                    current = MakeToolsShapeRatioAngleEx(&profile, gain, 50 * s, 0.6, 0.7 + 2 * std::numbers::pi, 1.0);
                    built = s;
                    ++rebuilds;
                }
            }
            FreeMaskBlock(current);
        },
        1, 11);
    std::printf("Pressure ramp over 1000 dabs: %d rebuilds (limit 64), %.1f us in all\n", rebuilds, ramp);
    FreeMaskBlock(dab);
    return 0;
}
