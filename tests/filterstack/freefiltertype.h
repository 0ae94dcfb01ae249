// Add-filter menu types whose registry line a test may fill with a class of its
// own: the lines no class of the program fills, then the lines of Grain and
// Bevel, which these tests never use. A cBorrowedLines frees them for one test
// and gives the program's classes back when it goes, so tests that run after
// (in one process, in any order) find the registry as the program made it.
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

inline cAuid ClassOfType(int type)
{
    nFilterStack::cRegisteredFilter const* line = nFilterStack::FilterTypeClass(type);
    return cAuid(line->classId, line->name);
}

// The free menu types, found once with the registry as the program made it.
inline std::vector<int> const& FreeTypes()
{
    static std::vector<int> const free = [] {
        std::vector<int> types;
        for (int type = 0; type < 128; ++type)
            if (nFilterStack::FilterTypeClass(type) && !nFilterStack::cFilterRegistry::Has(ClassOfType(type)))
                types.push_back(type);
        for (char const* name : {"Grain", "Bevel"}) {
            if (types.size() >= 2)
                break;
            for (int type = 0; type < 128; ++type) {
                nFilterStack::cRegisteredFilter const* line = nFilterStack::FilterTypeClass(type);
                if (line && std::string_view(line->name) == name) {
                    types.push_back(type);
                    break;
                }
            }
        }
        return types;
    }();
    return free;
}

// The nth free menu type (0 the first).
inline int FreeFilterType(int nth = 0)
{
    std::vector<int> const& free = FreeTypes();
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
    return ClassOfType(FreeFilterType(nth));
}

inline cWString FreeName(int nth = 0)
{
    return cWString(FreeLine(nth).name, cWString::eDefault);
}

// While it lives, every free line is empty but for the classes registered
// through it; when it goes, those are taken out and the program's come back.
class cBorrowedLines {
public:
    cBorrowedLines()
    {
        for (int type : FreeTypes()) {
            cAuid const id = ClassOfType(type);
            if (nFilterStack::cFilterRegistry::Has(id)) {
                mTaken.push_back(
                    {id, nFilterStack::cFilterRegistry::NameOf(id), nFilterStack::cFilterRegistry::FactoryOf(id)});
                nFilterStack::cFilterRegistry::Unregister(id);
            }
        }
    }
    ~cBorrowedLines()
    {
        for (int type : FreeTypes())
            nFilterStack::cFilterRegistry::Unregister(ClassOfType(type));
        for (cTaken const& t : mTaken)
            nFilterStack::cFilterRegistry::Register(t.id, t.name, t.factory);
    }
    cBorrowedLines(cBorrowedLines const&) = delete;
    cBorrowedLines& operator=(cBorrowedLines const&) = delete;

    // A test class under the nth free line, until this goes.
    void Register(int nth, nFilterStack::tFilterFactory factory)
    {
        nFilterStack::cFilterRegistry::Register(FreeClass(nth), FreeName(nth), factory);
    }

private:
    struct cTaken {
        cAuid id;
        cWString name;
        nFilterStack::tFilterFactory factory;
    };
    std::vector<cTaken> mTaken;
};

} // namespace nFreeFilterType
