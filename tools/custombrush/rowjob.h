// Runs a function over rows first .. last on all processors: f(first, last)
// for each slice.
#pragma once

#include "core/parallelprocess.h"

#include <utility>

template <class F>
class cRowJob : public nOS::cParallelProcess {
public:
    explicit cRowJob(F f) : mF(std::move(f)) {}
    void Apply() override {}
    void Run(int first, int last) override { mF(first, last); }
    using nOS::cParallelProcess::Run;

private:
    F mF;
};

template <class F>
void RunRows(int first, int last, F f)
{
    cRowJob<F> job(std::move(f));
    job.RunMulti(first, last);
}
