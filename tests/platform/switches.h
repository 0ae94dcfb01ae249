// The process-wide switches up to platform/ that every test leaves as it found
// them (tests/support/leftbehind.h).
#pragma once

#include "platform/quitflag.h"
#include "platform/stopflags.h"

#include "tests/formats/switches.h"

namespace nLeftBehind {

inline void WatchPlatform()
{
    WatchFormats();
    Watch("quit flags", [] {
        return std::to_string(Final) + " " + std::to_string(NeedConfirmQuit()) + " " +
               std::to_string(QuitWithoutAsking()) + " " + std::to_string(QuitPending());
    });
    Watch("stop flags", [] { return std::to_string(stop) + " " + std::to_string(escape); });
}

} // namespace nLeftBehind
