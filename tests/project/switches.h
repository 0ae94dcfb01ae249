// The process-wide switches up to project/ that every test leaves as it found
// them (tests/support/leftbehind.h).
#pragma once

#include "project/himage.h"
#include "project/projecthooks.h"

#include "tests/platform/switches.h"

namespace nLeftBehind {

inline void WatchProject()
{
    WatchPlatform();
    Watch("project hooks", [] { return Bytes(GetProjectHooks()); });
    Watch("page buffers", [] {
        return Bytes(HImage.page) + " " + Bytes(HImage.undo) + " " + Bytes(HImage.spare) + " " + Bytes(HImage.screen);
    });
}

} // namespace nLeftBehind
