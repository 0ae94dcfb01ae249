// The parallel runner against reference pools in the same run: a plain futex pool (workers
// sleep on one word, woken together at every run) and OpenMP where the build has it.
// Back-to-back runs, and runs that find the workers asleep (1 ms apart); empty runs and
// runs of some 200 µs of work.
#include "core/cpuinfo.h"
#include "core/runparallel.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <thread>
#include <vector>

#if defined(VELMORA_BENCH_OPENMP)
#include <omp.h>
#endif

namespace {

// The fastest of the repetitions: on a shared machine the figure least disturbed by others.
double Fastest(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

void FutexWait(std::atomic<std::uint32_t>& w, std::uint32_t v)
{
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&w), FUTEX_WAIT_PRIVATE, v, nullptr, nullptr, 0);
}

void FutexWake(std::atomic<std::uint32_t>& w, int count)
{
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&w), FUTEX_WAKE_PRIVATE, count, nullptr, nullptr, 0);
}

// The textbook futex pool: a generation word that every worker sleeps on, one wake for all,
// slices counted down with an atomic, the caller asleep on the count until it reaches 0.
class cFutexPool {
public:
    explicit cFutexPool(int threads)
        : mThreads(threads)
    {
        for (int k = 0; k + 1 < threads; ++k)
            mWorkers.emplace_back([this, k] { Loop(k); });
    }
    ~cFutexPool()
    {
        mStop = true;
        mGeneration.fetch_add(1);
        FutexWake(mGeneration, INT_MAX);
        for (std::thread& t : mWorkers)
            t.join();
    }

    // fn(first, last) on `threads` slices of 0 .. count - 1, the last on the caller.
    template <class Fn>
    void Run(int count, Fn fn)
    {
        mCount = count;
        mFn = [](void* f, int a, int b) { (*static_cast<Fn*>(f))(a, b); };
        mArg = &fn;
        mLeft.store(std::uint32_t(mWorkers.size()));
        mGeneration.fetch_add(1);
        FutexWake(mGeneration, INT_MAX);
        Slice(mThreads - 1);
        for (std::uint32_t left; (left = mLeft.load()) != 0;)
            FutexWait(mLeft, left);
    }

private:
    void Slice(int k)
    {
        const int first = int(std::int64_t(k) * mCount / mThreads);
        const int last = int(std::int64_t(k + 1) * mCount / mThreads) - 1;
        mFn(mArg, first, last);
    }
    void Loop(int k)
    {
        std::uint32_t seen = 0;
        for (;;) {
            std::uint32_t now;
            while ((now = mGeneration.load()) == seen)
                FutexWait(mGeneration, seen);
            seen = now;
            if (mStop)
                return;
            Slice(k);
            if (mLeft.fetch_sub(1) == 1)
                FutexWake(mLeft, 1);
        }
    }

    int mThreads;
    std::vector<std::thread> mWorkers;
    std::atomic<std::uint32_t> mGeneration {0};
    std::atomic<std::uint32_t> mLeft {0};
    std::atomic<bool> mStop {false};
    int mCount = 0;
    void (*mFn)(void*, int, int) = nullptr;
    void* mArg = nullptr;
};

int EmptyRows(void*, int, int, void*)
{
    return 1;
}

void Ours(benchmark::State& state)
{
    nOS::nCPUInfo::SetFakeProcessorCount(int(state.range(0)));
    for (auto _ : state) {
        cRunParallel run(EmptyRows, 0, 999, nullptr);
        run.Apply();
    }
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}

void FutexPool(benchmark::State& state)
{
    cFutexPool pool(int(state.range(0)));
    for (auto _ : state)
        pool.Run(1000, [](int a, int b) { benchmark::DoNotOptimize(a + b); });
}

// About 0.2 µs of arithmetic per row: 1000 rows make a run of some 200 µs on one thread,
// so that the figure shows the spread of real work and not only the start and end of a
// run (an empty run's slices are all taken by the caller before the workers wake).
void WorkRows(int first, int last)
{
    std::uint32_t x = std::uint32_t(first);
    for (int y = first; y <= last; ++y)
        for (int i = 0; i < 100; ++i)
            x = x * 1664525u + 1013904223u;
    benchmark::DoNotOptimize(x);
}

int WorkRowsRunner(void*, int first, int last, void*)
{
    WorkRows(first, last);
    return 1;
}

void OursWork(benchmark::State& state)
{
    nOS::nCPUInfo::SetFakeProcessorCount(int(state.range(0)));
    for (auto _ : state) {
        cRunParallel run(WorkRowsRunner, 0, 999, nullptr);
        run.Apply();
    }
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}

void FutexPoolWork(benchmark::State& state)
{
    cFutexPool pool(int(state.range(0)));
    for (auto _ : state)
        pool.Run(1000, [](int a, int b) { WorkRows(a, b); });
}

// Runs 1 ms apart, so that the workers have gone to sleep: the time of the run alone.
template <class RunOnce>
void Sleepy(benchmark::State& state, RunOnce run)
{
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto t0 = std::chrono::steady_clock::now();
        run();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}

void OursAsleep(benchmark::State& state)
{
    nOS::nCPUInfo::SetFakeProcessorCount(int(state.range(0)));
    Sleepy(state, [] {
        cRunParallel run(EmptyRows, 0, 999, nullptr);
        run.Apply();
    });
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}

void FutexPoolAsleep(benchmark::State& state)
{
    cFutexPool pool(int(state.range(0)));
    Sleepy(state, [&] { pool.Run(1000, [](int a, int b) { benchmark::DoNotOptimize(a + b); }); });
}

#if defined(VELMORA_BENCH_OPENMP)
void OpenMP(benchmark::State& state)
{
    const int threads = int(state.range(0));
    for (auto _ : state) {
#pragma omp parallel for num_threads(threads) schedule(static)
        for (int y = 0; y < 1000; ++y)
            benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(OpenMP)->Name("EmptyRun/OpenMP")->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->ComputeStatistics("min", Fastest);
#endif

} // namespace

BENCHMARK(Ours)->Name("EmptyRun/Ours")->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->ComputeStatistics("min", Fastest);
BENCHMARK(FutexPool)
    ->Name("EmptyRun/FutexPool")
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseRealTime()
    ->ComputeStatistics("min", Fastest);
BENCHMARK(OursWork)->Name("WorkRun/Ours")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->ComputeStatistics("min", Fastest);
BENCHMARK(FutexPoolWork)
    ->Name("WorkRun/FutexPool")
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseRealTime()
    ->ComputeStatistics("min", Fastest);
BENCHMARK(OursAsleep)
    ->Name("EmptyRunAsleep/Ours")
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseManualTime()
    ->Iterations(300)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(FutexPoolAsleep)
    ->Name("EmptyRunAsleep/FutexPool")
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseManualTime()
    ->Iterations(300)
    ->ComputeStatistics("min", Fastest);
