/*
 * Trims a span inward to whole pages, asks for huge pages on its aligned 2 MiB middle, then has
 * the kernel populate the trimmed range. Results of both calls are ignored, since a refusal only
 * leaves ordinary page faults.
 */
#include "core/prefault.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace nOS {

namespace {

constexpr std::uintptr_t kPage = 4096;
constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
// Below this a few faults cost less than the calls.
constexpr std::size_t kSmallest = 256 * 1024;

#if defined(__linux__) && !defined(MADV_POPULATE_WRITE)
constexpr int MADV_POPULATE_WRITE = 23;
#endif

} // namespace

void PrefaultMemory(void* start, std::size_t bytes)
{
#if defined(__linux__)
    if (!start || bytes < kSmallest)
        return;
    std::uintptr_t const at = reinterpret_cast<std::uintptr_t>(start);
    // Start rounds up and end rounds down: a span from 5000 to 300000 gives 8192 to 299008.
    std::uintptr_t const first = (at + kPage - 1) & ~(kPage - 1);
    std::uintptr_t const end = (at + bytes) & ~(kPage - 1);
    if (end <= first)
        return;
    // Huge pages are requested first, because populating would already fill the range with small
    // ones.
    std::uintptr_t const hugeFirst = (first + kHugePage - 1) & ~(kHugePage - 1);
    std::uintptr_t const hugeEnd = end & ~(kHugePage - 1);
    if (hugeEnd > hugeFirst)
        ::madvise(reinterpret_cast<void*>(hugeFirst), hugeEnd - hugeFirst, MADV_HUGEPAGE);
    ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)start;
    (void)bytes;
#endif
}

} // namespace nOS
