// A Google Benchmark case timed beside its reference in the same run: each iteration
// runs both, in turns of order, each timed on its own. The iteration time is ours
// (register the case with UseManualTime()); the counters give both medians and the
// median of the per-iteration ratios, which the machine's load disturbs least.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace nBench {

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// prepare runs untimed before each pair (a fresh copy of an in-place frame).
template <class Prepare, class Ours, class Reference>
void Paired(benchmark::State& state, Prepare&& prepare, Ours&& ours, Reference&& reference)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> a, b, ratio;
    auto time = [&prepare](auto&& run) {
        prepare();
        const auto t0 = Clock::now();
        run();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    bool referenceFirst = false;
    for (auto _ : state) {
        double ta, tb;
        if (referenceFirst) {
            tb = time(reference);
            ta = time(ours);
        } else {
            ta = time(ours);
            tb = time(reference);
        }
        referenceFirst = !referenceFirst;
        a.push_back(ta);
        b.push_back(tb);
        ratio.push_back(tb > 0 ? ta / tb : 0);
        state.SetIterationTime(ta);
    }
    state.counters["ours_ms"] = 1e3 * Median(a);
    state.counters["ref_ms"] = 1e3 * Median(b);
    state.counters["ratio"] = Median(ratio);
}

template <class Ours, class Reference>
void Paired(benchmark::State& state, Ours&& ours, Reference&& reference)
{
    Paired(state, [] {}, ours, reference);
}

} // namespace nBench
