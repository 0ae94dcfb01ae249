/*
 * Keeps one process-wide switch, atomic so that threads may read it during a change.
 */
#include "core/widevectors.h"

#include <atomic>

namespace nWideVectors {

namespace {

std::atomic<bool> sgOn{true};

} // namespace

bool Enabled()
{
    return sgOn.load(std::memory_order_relaxed);
}

void SetEnabled(bool enabled)
{
    sgOn.store(enabled, std::memory_order_relaxed);
}

} // namespace nWideVectors
