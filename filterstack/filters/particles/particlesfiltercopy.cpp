// The copy of a Particles filter. The copy's parameters draw fresh ids in the
// order the copy builds them, which is not the order the source drew its own
// (elements added to an earlier emitter later, elements deleted): the
// duplicated lines are dropped, and each parameter's lines are copied from its
// twin's own ids, so that no key, and no channel of another kind, lands on
// another parameter.
#include "filterstack/filters/particles/particlesfilter.h"

#include "filterstack/filters/particles/overlaysimulation.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parametergrouparray.h"
#include "keyframes/keylist.h"
#include "keyframes/keymove.h"

namespace nFilterStack {

namespace nParticlesCopy {

int ChildCount(cParameter const* p)
{
    if (auto const* g = dynamic_cast<cParameterGroup const*>(p))
        return g->ParameterCount();
    if (auto const* e = dynamic_cast<cParameterGroupEnum const*>(p))
        return e->ParameterCount();
    if (auto const* b = dynamic_cast<cParameterGroupBool const*>(p))
        return b->ParameterCount();
    if (auto const* a = dynamic_cast<cParameterGroupArray const*>(p))
        return a->ParameterCount();
    return 0;
}

cParameter* Child(cParameter const* p, int i)
{
    if (auto const* g = dynamic_cast<cParameterGroup const*>(p))
        return g->Parameter(i);
    if (auto const* e = dynamic_cast<cParameterGroupEnum const*>(p))
        return e->Parameter(i);
    if (auto const* b = dynamic_cast<cParameterGroupBool const*>(p))
        return b->Parameter(i);
    if (auto const* a = dynamic_cast<cParameterGroupArray const*>(p))
        return a->Parameter(i);
    return nullptr;
}

// The lines of each source parameter onto its twin, id by id, down both trees.
void CopyLines(KeyList const* from, KeyList* to, cParameter const* src, cParameter const* dst)
{
    if (!src || !dst)
        return;
    if (!dst->IsStatic() && !src->IsStatic()) {
        cArray<int> const s = src->KeyIDs();
        cArray<int> const d = dst->KeyIDs();
        for (int i = 0; i < s.Count() && i < d.Count(); ++i)
            if (s[i] != 0 && d[i] != 0)
                kl_copyline(from, to, s[i], d[i]);
    }
    int const n = ChildCount(src);
    if (n != ChildCount(dst))
        return;
    for (int i = 0; i < n; ++i)
        CopyLines(from, to, Child(src, i), Child(dst, i));
}

void RemoveAllLines(KeyList* keys)
{
    while (KeyParams const* p = keys->First()) {
        int const id = p->id;
        keys->ops.removeparams(keys, id);
        if (keys->First() == p)
            return;
    }
}

} // namespace nParticlesCopy

cFSFParticles::cFSFParticles(cFSFParticles const& source, bool detached) : cFilter(source, detached)
{
    KeyList* const keys = Keys();
    bool const lines = keys && source.Keys();
    if (lines)
        nParticlesCopy::RemoveAllLines(keys);
    bool const automatic = AutomaticKeyIDs();
    AutomaticKeyIDs(true);
    BuildParameters(&source);
    AutomaticKeyIDs(automatic);
    if (lines)
        for (int i = 0; i < ParameterCount() && i < source.ParameterCount(); ++i)
            nParticlesCopy::CopyLines(source.Keys(), keys, source.Parameter(i), Parameter(i));
}

} // namespace nFilterStack
