#include "core/memuse.h"

#include <atomic>
#include <climits>

namespace {

// 64 bits wide: a project's images can hold more than 2 GB between them.
std::atomic<std::int64_t> gUseMem{0};

int Saturate(std::int64_t v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return int(v);
}

} // namespace

int AddUseMem(std::int64_t bytes)
{
    return Saturate(gUseMem.fetch_add(bytes, std::memory_order_relaxed) + bytes);
}

int FreeUseMem(std::int64_t bytes)
{
    return Saturate(gUseMem.fetch_sub(bytes, std::memory_order_relaxed) - bytes);
}
