/*
 * Times anti-aliased polygon filling at two levels: a whole mask filled through
 * PolyFillMaskMode16, and single rows of coverage taken straight from a cPolygon. Star and Circle
 * build the shapes, and each benchmark deletes the shape it asked for. The star makes a row cross
 * many edges, while the circle has many short edges of which a row crosses few.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "blend/toolcontext.h"
#include "core/polycoverage.h"
#include "raster/maskblock.h"
#include "raster/polyfill.h"
#include "raster/shape.h"

namespace {

// A star of `points` spikes filling most of a size x size area: many
// crossings per sub-scanline.
FShape* Star(int size, int points)
{
    FShape* s = NewFShape(cWString(L"star"));
    const double c = size / 2.0;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = i * M_PI / points;
        // Even points are the tips, odd ones the notches: at size 4096 the radii are 2007.04 and
        // 409.6, so the star stays inside the mask.
        const double r = (i & 1) ? 0.2 * c : 0.98 * c;
        FShapeAddSimplePoint(s, c + r * std::cos(a), c + r * std::sin(a));
    }
    return s;
}

FShape* Circle(int size)
{
    FShape* s = NewFShape(cWString(L"circle"));
    const double c = size / 2.0;
    for (int i = 0; i < 720; ++i) {
        const double a = i * M_PI / 360;
        FShapeAddSimplePoint(s, c + 0.49 * size * std::cos(a), c + 0.49 * size * std::sin(a));
    }
    return s;
}

// Filling a shape into a 4096 x 4096 mask, anti-aliased.
void BM_PolyFillMask(benchmark::State& state, FShape* (*make)(int))
{
    const int size = 4096;
    MaskBlock mask(size, size, true);
    ToolContext ctx;
    ctx.Width = ctx.Height = size;
    ctx.StrokeMask = &mask;
    FShape* shape = make(size);
    for (auto _ : state) {
        PolyFillMaskMode16(&ctx, shape, 1, kPolyFillReplace);
        benchmark::ClobberMemory();
    }
    DeleteFShape(shape);
    state.SetItemsProcessed(state.iterations() * int64_t(size) * size);
}
BENCHMARK_CAPTURE(BM_PolyFillMask, circle, Circle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PolyFillMask, star, [](int size) { return Star(size, 64); })->Unit(benchmark::kMillisecond);

// The coverage of one 4096-wide row of the star, on the calling thread.
void BM_PolygonScanLine(benchmark::State& state)
{
    const int size = 4096;
    nDrawing::cPolygon poly(size, int(state.range(0)));
    FShape* shape = Star(size, 64);
    poly.Begin();
    for (const FPoint* p = shape->First(); p; p = FShape::Next(p))
        poly.Point(float(p->x), float(p->y));
    poly.End();
    // Point took the coordinates by value, so the polygon no longer needs the shape.
    DeleteFShape(shape);
    std::vector<double> row(size);
    int y = 0;
    for (auto _ : state) {
        // The mask cycles y through rows 1024 to 3071, the middle half of the height, where the
        // star is always crossed.
        poly.ScanLine(1024 + (y++ & 2047), 0, size, row.data(), true);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * size);
}
BENCHMARK(BM_PolygonScanLine)->Arg(32)->Arg(8);

} // namespace
