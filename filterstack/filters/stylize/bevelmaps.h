// Map memory of the bevel kept from one render to the next: on a large frame
// the fresh pages of new blocks cost more than the bevel's own work. Maps are
// taken through the block budget and counted while kept.
#pragma once

#include "raster/blockbuffer.h"

#include <cstddef>
#include <cstdint>

namespace nFilterStack::nBevel {

using tMap = cBlockBuffer;

// A block of count entries (std::int32_t), contents undefined: a kept one of
// that count or a new one; empty when refused.
tMap TakeMap(std::size_t count);
// Keeps block (of count entries) for a later render; a few blocks of at most
// 64 MB each are kept, of the last count given.
void KeepMap(tMap block, std::size_t count);
// Frees the kept blocks.
void DropKeptMaps();

} // namespace nFilterStack::nBevel
