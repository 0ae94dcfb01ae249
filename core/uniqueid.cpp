/*
 * Draws ids from one atomic counter, relaxed because only uniqueness matters.
 */
#include "core/uniqueid.h"

#include <atomic>

namespace {

std::atomic<int> sgNextID{1024};

} // namespace

int GetUniqueID()
{
    return sgNextID.fetch_add(1, std::memory_order_relaxed);
}
