/*
 * Counts the living cUnpackQuitBreak objects in an atomic, so overlapping ones keep the answer
 * true until the last is gone.
 */
#include "project/unpackquitbreak.h"

#include <atomic>

namespace {

std::atomic<int> sgBreaks{0};

} // namespace

cUnpackQuitBreak::cUnpackQuitBreak()
{
    sgBreaks.fetch_add(1, std::memory_order_relaxed);
}

cUnpackQuitBreak::~cUnpackQuitBreak()
{
    sgBreaks.fetch_sub(1, std::memory_order_relaxed);
}

bool UnpackQuitBreaks()
{
    return sgBreaks.load(std::memory_order_relaxed) > 0;
}
