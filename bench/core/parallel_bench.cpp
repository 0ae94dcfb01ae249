// Overhead of one parallel run: an empty or tiny worker over 1000 rows.
#include "core/cpuinfo.h"
#include "core/runparallel.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

int EmptyRows(void*, int, int, void*)
{
    return 1;
}

// Touches one int per row, so that the run does a little real work.
int TinyRows(void*, int first, int last, void* data)
{
    int* rows = static_cast<int*>(data);
    for (int y = first; y <= last; ++y)
        rows[y] += y;
    return 1;
}

void BM_RunParallelEmpty(benchmark::State& state)
{
    nOS::nCPUInfo::SetFakeProcessorCount(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        cRunParallel run(EmptyRows, 0, 999, nullptr);
        run.Apply();
    }
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}

void BM_RunParallelTiny(benchmark::State& state)
{
    nOS::nCPUInfo::SetFakeProcessorCount(static_cast<int>(state.range(0)));
    std::vector<int> rows(1000);
    for (auto _ : state) {
        cRunParallel run(TinyRows, 0, 999, rows.data());
        run.Apply();
        benchmark::DoNotOptimize(rows.data());
    }
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}

} // namespace

BENCHMARK(BM_RunParallelEmpty)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime();
BENCHMARK(BM_RunParallelTiny)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime();
