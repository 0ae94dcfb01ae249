// The process-wide switches up to pluginhost/ that every test leaves as it
// found them (tests/support/leftbehind.h).
#pragma once

#include "pluginhost/hosthooks.h"
#include "pluginhost/scripttoolhooks.h"

#include "tests/tools/switches.h"

namespace nLeftBehind {

inline void WatchPlugInHost()
{
    WatchTools();
    Watch("plug-in host hooks", [] { return Bytes(HostHooks()); });
    Watch("script tool hooks", [] { return Bytes(ScriptToolHooks()); });
}

} // namespace nLeftBehind
