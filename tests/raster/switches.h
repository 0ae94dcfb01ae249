// The process-wide switches up to raster/ that every test leaves as it found
// them (tests/support/leftbehind.h).
#pragma once

#include "raster/blocklimits.h"

#include "tests/core/switches.h"

namespace nLeftBehind {

inline void WatchRaster()
{
    WatchCore();
    Watch("outside memory limit", [] { return std::to_string(OutsideMemoryLimit()); });
}

} // namespace nLeftBehind
