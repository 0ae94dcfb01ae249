// Configuration key names numbered by a printf pattern of the program's own
// ("Param_%d_", "Filter_%02d", "Name_%03d").
#pragma once

#include "core/wstring.h"

#include <cstdio>

namespace nFilterStack {

inline cWString KeyName(char const* pattern, int index)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, index);
    return cWString(text, cWString::eDefault);
}

inline cWString KeyName(char const* pattern, int first, int second)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, first, second);
    return cWString(text, cWString::eDefault);
}

} // namespace nFilterStack
