/*
 * Adapts a plain function to RunMulti, passing itself as runner.
 */
#include "core/runparallel.h"

void cRunParallel::Apply()
{
    RunMulti(mFirstItem, mLastItem);
}

void cRunParallel::Run(int first, int last)
{
    mFunction(this, first, last, mData);
}
