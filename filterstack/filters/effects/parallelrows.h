// Rows 0 .. count - 1 of a pixel job spread over the processors:
// job(first, last) is called once per slice.
#pragma once

#include "core/parallelprocess.h"

namespace nFilterStack {

template <class Job>
class cParallelRows : public nOS::cParallelProcess {
public:
    cParallelRows(int count, Job& job) : mCount(count), mJob(job) {}
    void Apply() override
    {
        if (mCount > 0)
            RunMulti(0, mCount - 1);
    }
    void Run(int first, int last) override
    {
        if (first <= last)
            mJob(first, last);
    }
    using nOS::cParallelProcess::Run;

private:
    int mCount;
    Job& mJob;
};

template <class Job>
void ForParallelRows(int count, Job&& job)
{
    cParallelRows<Job> rows(count, job);
    rows.Apply();
}

} // namespace nFilterStack
