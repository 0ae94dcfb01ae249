/*
 * Decides from a parameter's key channels whether it can be read once and reused for other times.
 */
#include "filterstack/filters/particles/steadyparameter.h"

#include "filterstack/filter.h"
#include "filterstack/parameter.h"
#include "keyframes/keyinterp.h"
#include "keyframes/keylist.h"

namespace nFilterStack {

bool SteadyParameter(cParameter const* p)
{
    if (!p || p->IsStatic())
        return true;
    KeyList* l = p->Filter() ? p->Filter()->Keys() : nullptr;
    if (!l)
        return true;
    // A list read some other way may change without keys.
    if (l->ops.getvalpos != kl_getvalpos || l->ops.getnumkeys != kl_getnumkeys)
        return false;
    cArray<int> const ids = p->KeyIDs();
    // An id of 0 is passed over. A single key on another id already gives false, even if its value
    // equals the unkeyed one.
    for (int i = 0; i < ids.Count(); ++i)
        if (ids[i] != 0 && kl_getnumkeys(l, ids[i]) != 0)
            return false;
    return true;
}

} // namespace nFilterStack
