// What the gradient editor and the curve editor redraw at each pointer move.
#include <benchmark/benchmark.h>

#include "colour/curves/profileeditor.h"
#include "colour/gradient/gradient.h"
#include "colour/gradient/gradienteditor.h"
#include "colour/gradient/gradientlist.h"
#include "core/profile.h"
#include "raster/rgbablock.h"

namespace {

// The three views of a 278-wide panel: colour bar, alpha bar, result preview.
void GradientEditorRedraw(benchmark::State& state)
{
    cGradient g(8);
    g.mNoise = int(state.range(0));
    g.mDither = int(state.range(0));
    cPanelGradientEditor panel;
    panel.mGradient = &g;
    const int w = 278 - 22;
    panel.mResultImage = AllocBlock(w, 17);
    panel.mColorImage = AllocBlock(w, 40);
    panel.mAlphaImage = AllocBlock(w, 40);
    for (auto _ : state) {
        panel.DrawColor();
        panel.DrawAlpha();
        panel.DrawResult();
        benchmark::DoNotOptimize(panel.mResultImage->pixels[0]);
    }
    rgbablock_free(panel.mResultImage);
    rgbablock_free(panel.mColorImage);
    rgbablock_free(panel.mAlphaImage);
    panel.mResultImage = panel.mColorImage = panel.mAlphaImage = nullptr;
}
BENCHMARK(GradientEditorRedraw)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

// A 600 x 400 curve view with a handful of points, in each mode.
void CurveViewRedraw(benchmark::State& state)
{
    cProfile curve(cWString(L"Bench"));
    for (int i = 1; i < 8; ++i)
        curve.InsertPoint(i / 8.0, (i % 3) / 3.0);
    curve.Mode(cProfile::eProfileMode(state.range(0)));
    cPanelProfileEditor panel(cWString(L"Bench"), &curve);
    panel.mImage = AllocBlock(600, 400);
    for (auto _ : state) {
        panel.InitProfileBlockBackground();
        panel.DrawPoint();
        benchmark::DoNotOptimize(panel.mImage->pixels[0]);
    }
    rgbablock_free(panel.mImage);
    panel.mImage = nullptr;
}
BENCHMARK(CurveViewRedraw)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
