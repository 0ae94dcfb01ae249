/*
 * Times wire drawing through its span callback: one long wire per iteration, or a stroke of 100
 * pieces. Sink adds the coverage up in gSink, so the spans are really read.
 */
#include <benchmark/benchmark.h>

#include "raster/rgbablock.h"
#include "raster/wire.h"

namespace {

long gSink = 0;

void Sink(int x, int y, int count, unsigned char* coverage, void*)
{
    for (int i = 0; i < count; ++i)
        gSink += coverage[i];
}

void BM_WireSpans(benchmark::State& state)
{
    const double r = double(state.range(0));
    RGBABlock block(1024, 1024, false);
    for (auto _ : state) {
        Wire16(&block, 100.3, 200.7, r, 900.1, 700.4, r * 0.5, Sink, nullptr, nullptr);
        benchmark::DoNotOptimize(gSink);
    }
}
BENCHMARK(BM_WireSpans)->Arg(2)->Arg(20);

void BM_FastWireStroke(benchmark::State& state)
{
    RGBABlock block(1024, 1024, false);
    // Coordinates are scaled by 65536, and each piece starts where the last ended: piece 0 runs
    // from (100, 300) to (105, 303).
    for (auto _ : state) {
        // A stroke of short chained pieces, as a brush lays them.
        for (int i = 0; i < 100; ++i)
            FastWire(Sink, &block, long((100 + 5 * i) * 65536), long((300 + 3 * i) * 65536), (105 + 5 * i) * 65536,
                     (303 + 3 * i) * 65536, 6, 6, 0, 0, i == 0, 0);
        benchmark::DoNotOptimize(gSink);
    }
}
BENCHMARK(BM_FastWireStroke);

} // namespace
