// The parameters of an element group of the light filters: typed access,
// numbers fit for the engines, and copying one parameter of an element into
// the same parameter of another (the current value, then the keys of each
// channel).
#pragma once

#include "filterstack/filterclass.h"
#include "filterstack/parameter.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "keyframes/keymove.h"

namespace nFilterStack {

// Nothing unless both parameters are of class P.
template <class P>
void CopyElementParameter(cParameter* destination, cParameter const* source)
{
    auto* to = dynamic_cast<P*>(destination);
    auto const* from = dynamic_cast<P const*>(source);
    if (!to || !from)
        return;
    to->Value(from->Value());
    KeyList const* keys = from->Filter() ? from->Filter()->Keys() : nullptr;
    KeyList* target = to->Filter() ? to->Filter()->Keys() : nullptr;
    if (!keys || !target)
        return;
    cArray<int> const fromIds = from->KeyIDs();
    cArray<int> const toIds = to->KeyIDs();
    for (int i = 0; i < toIds.Count() && i < fromIds.Count(); ++i)
        kl_copyline(keys, target, fromIds[i], toIds[i]);
}

// Parameter index of a group as a P; null when missing or of another class.
template <class P>
P* ElementParameter(cParameterGroup const* group, int index)
{
    return group && index < group->ParameterCount() ? dynamic_cast<P*>(group->Parameter(index)) : nullptr;
}

// The value of a number parameter of a group; reset when missing or not finite.
inline double ElementNumber(cParameterGroup const* group, int index, double reset)
{
    auto const* p = ElementParameter<cParameterDouble>(group, index);
    return p ? FiniteOr(p->Value(), reset) : reset;
}

// The project's size for default positions; 0 × 0 without a current project.
void CurrentProjectSize(int& width, int& height);

} // namespace nFilterStack
