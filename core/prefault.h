// Memory its caller is about to write whole, made present in one call rather than
// by one page fault per page.
#pragma once

#include <cstddef>

namespace nOS {

// The whole pages inside [start, start + bytes) made present and writable; 2 MiB
// stretches aligned inside it as huge pages where the system offers them on request.
// Contents are kept. Nothing for small spans or where the system cannot.
void PrefaultMemory(void* start, std::size_t bytes);

} // namespace nOS
