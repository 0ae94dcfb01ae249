// Reaching the parameters inside an element of the particle arrays by
// position: a child of a group, a page of a choice, each step checked.
#pragma once

#include "filterstack/parametergroup.h"

#include <initializer_list>

namespace nFilterStack::nParticlePaths {

// Child `index` of a group or page `index` of a choice; null otherwise.
inline cParameter* Step(cParameter const* p, int index)
{
    if (auto const* g = dynamic_cast<cParameterGroup const*>(p))
        return index >= 0 && index < g->ParameterCount() ? g->Parameter(index) : nullptr;
    if (auto const* e = dynamic_cast<cParameterGroupEnum const*>(p))
        return index >= 0 && index < e->ParameterCount() ? e->Parameter(index) : nullptr;
    if (auto const* b = dynamic_cast<cParameterGroupBool const*>(p))
        return index >= 0 && index < b->ParameterCount() ? b->Parameter(index) : nullptr;
    return nullptr;
}

inline cParameter* Walk(cParameter const* from, std::initializer_list<int> path)
{
    cParameter* p = const_cast<cParameter*>(from);
    for (int index : path) {
        if (!p)
            return nullptr;
        p = Step(p, index);
    }
    return p;
}

// The parameter at the path as class T; null when missing or of another class.
template <class T>
T* At(cParameter const* from, std::initializer_list<int> path)
{
    return dynamic_cast<T*>(Walk(from, path));
}

// The current value at the path, or the fallback.
template <class T, class V>
V ValueAt(cParameter const* from, std::initializer_list<int> path, V fallback)
{
    T const* p = from ? At<T>(from, path) : nullptr;
    return p ? V(p->Value()) : fallback;
}

} // namespace nFilterStack::nParticlePaths
