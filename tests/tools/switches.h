// The process-wide switches up to tools/ that every test leaves as it found
// them (tests/support/leftbehind.h).
#pragma once

#include "tools/toolhooks.h"

#include "tests/display/switches.h"

namespace nLeftBehind {

inline void WatchTools()
{
    WatchDisplay();
    Watch("tool hooks", [] { return Bytes(GetToolHooks()); });
}

} // namespace nLeftBehind
