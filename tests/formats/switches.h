// The process-wide switches up to formats/ that every test leaves as it found
// them (tests/support/leftbehind.h).
#pragma once

#include "formats/alphamode.h"
#include "formats/filemode.h"
#include "formats/formatshooks.h"
#include "formats/hold.h"

#include "tests/raster/switches.h"

namespace nLeftBehind {

inline void WatchFormats()
{
    WatchRaster();
    Watch("file mode", [] { return std::to_string(GetFileMode()); });
    Watch("alpha load mode", [] { return std::to_string(int(GetAlphaLoadMode())); });
    Watch("formats hooks", [] { return Bytes(FormatsHooks()); });
    Watch("hold file", [] { return std::string(HoldPath()); });
}

} // namespace nLeftBehind
