// The process-wide switches up to display/ that every test leaves as it found
// them (tests/support/leftbehind.h).
#pragma once

#include "display/displayhooks.h"

#include "tests/project/switches.h"

namespace nLeftBehind {

inline void WatchDisplay()
{
    WatchProject();
    Watch("display hooks", [] { return Bytes(InstalledDisplayHooks()); });
}

} // namespace nLeftBehind
