// A parallel run of a plain function: fn(runner, first, last, data) for each slice.
#pragma once

#include "core/parallelprocess.h"

class cRunParallel : public nOS::cParallelProcess {
public:
    using tFunction = int (*)(void* runner, int first, int last, void* data);

    cRunParallel(tFunction function, int first, int last, void* data)
        : mFunction(function), mFirstItem(first), mLastItem(last), mData(data)
    {
    }

    // RunMulti over the range given at construction.
    void Apply() override;
    // Calls the function with this object as the runner; its result is ignored.
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

private:
    tFunction mFunction;
    int mFirstItem;
    int mLastItem;
    void* mData;
};
