// The process-wide switches of core/ that every test leaves as it found them
// (tests/support/leftbehind.h).
#pragma once

#include "core/savebreak.h"
#include "core/warn.h"

#include "tests/support/leftbehind.h"

namespace nLeftBehind {

inline void WatchCore()
{
    Watch("warning hooks", [] { return Bytes(WarnHooks()); });
    Watch("save break hooks", [] { return Bytes(SaveBreakHooks()); });
}

} // namespace nLeftBehind
