// Rebuilding a 512 x 512 custom brush turned 30 degrees with a border of 5,
// anti-aliased, and its change preview on a 1920 x 1080 page, real time on
// all processors. The reference in the same run turns the bordered block
// alone (the rebuild's largest single step); compare the real times.
#include <benchmark/benchmark.h>

#include "blend/toolcontext.h"
#include "display/navigator.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/applychange.h"
#include "tools/custombrush/blockrotate.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/brushpreview.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/fillcontext.h"

#include <cmath>

namespace {

constexpr int kSize = 512, kBorder = 5, kW = 1920, kH = 1080;
constexpr double kAngle = 30.0;

// A round soft brush: colour inside, alpha falling to the edge, corners empty.
RGBABlock* SoftBrush(int n)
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

// The shared drawing context on a page, with the custom brush tool holding the brush.
struct Setup {
    RGBABlock page{kW, kH, true}, undo{kW, kH, true};
    MaskBlock mask{kW, kH, true};
    Pixel penB = nPixel::Make(255, 255, 255, 255);
    NewTool* tool = GetCustombrush16Tool();
    Custombrush16Tool* t = AsCustombrush(tool);

    Setup()
    {
        HImage.page = &page;
        HImage.undo = &undo;
        ToolContext& ctx = HImage.ToolCtx;
        ctx = ToolContext{};
        ctx.Tool = tool;
        ctx.StrokeMask = &mask;
        FillDefaultToolContext(&ctx);
        ctx.ColorB = &penB;
        ctx.PreviewChangeCB = nullptr;
        cb_ImageAnim* b = cb_NewAnim(kSize, kSize, 1.0, 0);
        b->SetImage(SoftBrush(kSize));
        CustomBrush16SetAnim(&ctx, b, 1);
        SetNavigatorPosition({0, 0}, {double(kW), 0}, {double(kW), double(kH)}, {0, double(kH)}, 1.0, 0.0, false,
                             nullptr);
    }
    ~Setup()
    {
        tool->DeleteTool(tool, 0);
        HImage.page = HImage.undo = nullptr;
        HImage.ToolCtx = ToolContext{};
        ClearNavigatorPosition();
    }
};

void BM_ApplyChange(benchmark::State& state)
{
    Setup s;
    for (auto _ : state) {
        ApplyChangeCBrush(&HImage.ToolCtx, kSize, kSize, kAngle, kBorder, nPixel::Make(255, 255, 0, 0), 0, 0, 0, 0,
                          0, 1);
        benchmark::DoNotOptimize(s.t->ChangedBrush);
    }
}
BENCHMARK(BM_ApplyChange)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChangePreview(benchmark::State& state)
{
    Setup s;
    for (auto _ : state) {
        FaitPreviewCBrush(&HImage.ToolCtx, kSize, kSize, kAngle, kBorder, nPixel::Make(255, 255, 0, 0), 0, 0, 0, 0,
                          0, 1);
        benchmark::DoNotOptimize(s.page.pixels[kW * (kH / 2) + kW / 2]);
    }
}
BENCHMARK(BM_ChangePreview)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReferenceTurnBorderedBlock(benchmark::State& state)
{
    RGBABlock* src = SoftBrush(kSize + 2 * kBorder);
    RGBABlock* dst = AllocBlock(714, 714);
    for (auto _ : state) {
        BlockRotate(src, dst, kAngle, 1.0, 1.0);
        benchmark::DoNotOptimize(dst->pixels[0]);
    }
    rgbablock_free(src);
    rgbablock_free(dst);
}
BENCHMARK(BM_ReferenceTurnBorderedBlock)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
