// The page-size presets of new projects.
//
// Stand-in: until the new-project settings exist there are no presets.
#pragma once

#include "core/wstring.h"

#include <vector>

// One preset; a "/" in its name makes a sub-menu level in the preset popups.
struct cPageSize {
    cWString name;
    int width = 0;
    int height = 0;
    double frameRate = 0;
    double ratio = 0;
    int fieldOrder = 0;
};

// The presets in their order.
inline std::vector<cPageSize> const& GetConfigPageSize()
{
    static std::vector<cPageSize> const none;
    return none;
}
