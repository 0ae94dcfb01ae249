// Display window steps: a view drag step redrawing a 1280 x 800 window, the
// grid overlay at its densest, snapping among many guides, and the navigator's
// thumbnail of a 1920 x 1080 page.
#include "display/displayflags.h"
#include "display/grid.h"
#include "display/gridhud.h"
#include "display/guides.h"
#include "display/hud.h"
#include "display/maxizoom.h"
#include "display/navpanel.h"
#include "display/wrapgrid.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

// Times redraws, the grid overlay, guide snapping and the thumbnail, with set-up kept outside the
// timed loops. The drag benchmarks alter the view and then call RefreshAll; the others call one
// function directly. Grid, snap and guide settings are globals, so a benchmark that switches them
// on switches them off again.
struct Fixture {
    Fixture()
    {
        project = std::make_unique<cMultiProject>(1920, 1080, "bench", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(project.get());
        std::mt19937 rng(3);
        for (int i = 0; i < 1920 * 1080; ++i)
            project->mWork->pixels[i] = (rng() & 0xffffff00u) | 255u;
        zoom = std::make_unique<MaxiZoom>();
        zoom->mProject = project.get();
        zoom->reqMode = 1;
        zoom->MakeHud(1280, 800);
        (void)zoom->SetZoom(0.75); // finite and positive
    }
    // Runs before the members are destroyed, so the current-project pointer is cleared while the
    // project still exists.
    ~Fixture() { MultiProject_SetCurrentDirect(nullptr); }
    // Declared before zoom and so destroyed after it, because zoom holds a raw pointer to the
    // project.
    std::unique_ptr<cMultiProject> project;
    std::unique_ptr<MaxiZoom> zoom;
};

void DragPan(benchmark::State& state)
{
    Fixture f;
    int step = 0;
    for (auto _ : state) {
        // Odd steps add 3 and even steps take it off, so the centre swings between two positions
        // without drifting.
        f.zoom->centerHudX += (++step & 1) ? 3 : -3;
        f.zoom->RefreshAll();
    }
}
BENCHMARK(DragPan)->Unit(benchmark::kMillisecond)->UseRealTime();

void DragRotate(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state) {
        f.zoom->angle += 1.3;
        f.zoom->RefreshAll();
    }
}
BENCHMARK(DragRotate)->Unit(benchmark::kMillisecond)->UseRealTime();

void DragZoom(benchmark::State& state)
{
    Fixture f;
    int step = 0;
    for (auto _ : state) {
        (void)f.zoom->SetZoom((++step & 1) ? 1.1 : 0.9); // finite and positive
        f.zoom->RefreshAll();
    }
}
BENCHMARK(DragZoom)->Unit(benchmark::kMillisecond)->UseRealTime();

void GridHudDensest(benchmark::State& state)
{
    Fixture f;
    (void)f.zoom->SetZoom(8); // finite and positive
    f.zoom->RefreshAll();
    ShowGrid = 1;
    SetGrid(0, 0, 1, 1);
    for (auto _ : state) {
        // Each pass starts from an empty hud, so the cost of clearing is part of the result.
        f.zoom->hud->Clear();
        RefreshGridHud(f.project.get(), f.zoom->hud);
    }
    ShowGrid = 0;
}
BENCHMARK(GridHudDensest)->Unit(benchmark::kMillisecond)->UseRealTime();

void WrapGridManyGuides(benchmark::State& state)
{
    ClearGuides();
    for (int i = 0; i < 1000; ++i) {
        // The x guides run from 0 to 999 * 1.9 = 1898.1, the y guides to 1098.9.
        AddPointX(i * 1.9);
        AddPointY(i * 1.1);
    }
    SnapGrid = SnapGuides = 1;
    SetGrid(0, 0, 7, 7);
    double x = 0;
    for (auto _ : state) {
        // WrapGrid gets copies, so a snapped value does not feed into the next x.
        double px = x, py = x * 0.5;
        WrapGrid(&px, &py);
        benchmark::DoNotOptimize(px);
        benchmark::DoNotOptimize(py);
        x += 0.37;
    }
    SnapGrid = SnapGuides = 0;
    ClearGuides();
}
BENCHMARK(WrapGridManyGuides)->Unit(benchmark::kMicrosecond);

void NavigatorThumbnail(benchmark::State& state)
{
    // Not used by name: its constructor makes the project current before FaitPreview, which is
    // handed only the target block.
    Fixture f;
    RGBABlock image(166, 69, true);
    for (auto _ : state)
        FaitPreview(&image);
}
BENCHMARK(NavigatorThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
