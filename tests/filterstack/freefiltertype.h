// Add-filter menu types whose registry line no class of the program fills, for
// the test classes that stand in a real line: found once, before any test
// registers its own class there. When every line has its class, the lines of
// filters these tests never use are freed for the rest of the process.
#pragma once

#include "core/auid.h"
#include "core/wstring.h"
#include "filterstack/filterregistry.h"
#include "filterstack/gui/filtertypes.h"
#include "filterstack/registeredfilters.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace nFreeFilterType {

// The nth free menu type (0 the first).
inline int FreeFilterType(int nth = 0)
{
    static std::vector<int> const free = [] {
        std::vector<int> types;
        for (int type = 0; type < 128; ++type) {
            nFilterStack::cRegisteredFilter const* line = nFilterStack::FilterTypeClass(type);
            if (line && !nFilterStack::cFilterRegistry::Has(cAuid(line->classId, line->name)))
                types.push_back(type);
        }
        for (char const* name : {"Grain", "Bevel"}) {
            if (types.size() >= 2)
                break;
            for (int type = 0; type < 128; ++type) {
                nFilterStack::cRegisteredFilter const* line = nFilterStack::FilterTypeClass(type);
                if (line && std::string_view(line->name) == name) {
                    nFilterStack::cFilterRegistry::Unregister(cAuid(line->classId, line->name));
                    types.push_back(type);
                    break;
                }
            }
        }
        return types;
    }();
    if (nth < 0 || std::size_t(nth) >= free.size())
        throw std::logic_error("every filter type has its class");
    return free[std::size_t(nth)];
}

// The registry line of the nth free type.
inline nFilterStack::cRegisteredFilter const& FreeLine(int nth = 0)
{
    return *nFilterStack::FilterTypeClass(FreeFilterType(nth));
}

inline cAuid FreeClass(int nth = 0)
{
    return cAuid(FreeLine(nth).classId, FreeLine(nth).name);
}

inline cWString FreeName(int nth = 0)
{
    return cWString(FreeLine(nth).name, cWString::eDefault);
}

} // namespace nFreeFilterType
