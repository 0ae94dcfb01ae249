// Map memory of the bevel kept from one render to the next: on a large frame
// the fresh pages of new blocks cost more than the bevel's own work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace nFilterStack::nBevel {

using tMap = std::unique_ptr<std::int32_t[]>;

// A block of count entries, contents undefined: a kept one of that count or a
// new one.
tMap TakeMap(std::size_t count);
// Keeps block (of count entries) for a later render; a few blocks of at most
// 64 MB each are kept, of the last count given.
void KeepMap(tMap block, std::size_t count);

} // namespace nFilterStack::nBevel
