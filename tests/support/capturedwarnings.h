// The warnings a test gives: those of HWarn and those said before the
// interface exists, in order.
#pragma once

#include "core/warn.h"

#include <string>
#include <vector>

namespace nCapturedWarnings {

inline std::vector<std::string>& Said()
{
    static std::vector<std::string> said;
    return said;
}

// From now on every warning goes to Said(), emptied first; the caller puts its
// hooks back.
inline std::vector<std::string>& Capture()
{
    Said().clear();
    cWarnHooks hooks;
    hooks.warn = [](char const* text) {
        Said().emplace_back(text);
        return 0;
    };
    hooks.fastWarn = [](char const* text) { Said().emplace_back(text); };
    SetWarnHooks(hooks);
    return Said();
}

} // namespace nCapturedWarnings
