/*
 * Times clearing, filling and duplicating a square block whose side is the benchmark argument, 256
 * or 1920. All three report width * height * 4 bytes per iteration, so their throughputs compare
 * directly.
 */
#include <benchmark/benchmark.h>

#include "raster/pixelrun.h"
#include "raster/rgbablock.h"

namespace {

void BM_BlockClear(benchmark::State& state)
{
    RGBABlock b(int(state.range(0)), int(state.range(0)), false);
    for (auto _ : state) {
        b.Clear();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * b.width * b.height * 4);
}
BENCHMARK(BM_BlockClear)->Arg(256)->Arg(1920);

void BM_BlockFill(benchmark::State& state)
{
    RGBABlock b(int(state.range(0)), int(state.range(0)), false);
    for (auto _ : state) {
        b.Fill(0xff102030u);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * b.width * b.height * 4);
}
BENCHMARK(BM_BlockFill)->Arg(256)->Arg(1920);

void BM_BlockDuplicate(benchmark::State& state)
{
    RGBABlock b(int(state.range(0)), int(state.range(0)), true);
    for (auto _ : state) {
        RGBABlock* d = b.Duplicate();
        benchmark::DoNotOptimize(d);
        // Each copy is freed within its own iteration, so memory use stays flat; the time
        // therefore covers allocation and release as well as the copying.
        rgbablock_free(d);
    }
    state.SetBytesProcessed(state.iterations() * b.width * b.height * 4);
}
BENCHMARK(BM_BlockDuplicate)->Arg(256)->Arg(1920);

} // namespace
