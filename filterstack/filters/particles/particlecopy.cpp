// Duplicating one emitter or particle type onto a freshly built element of the
// same array (values and keys), and scaling the keys of one parameter.
#include "filterstack/filters/particles/particlearrays.h"

#include "core/profile.h"
#include "filterstack/filters/particles/particlepaths.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parametergradient.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parametersource.h"
#include "keyframes/keylist.h"
#include "keyframes/keymove.h"

namespace nFilterStack {

namespace nParticleCopy {

// The two elements as groups, the destination given the source's kind and
// name; false when either is not a group or both are the same element.
bool TakeIdentity(cParameter* destination, cParameter const* source, cParameterGroup*& dst,
                  cParameterGroup const*& src)
{
    dst = dynamic_cast<cParameterGroup*>(destination);
    src = dynamic_cast<cParameterGroup const*>(source);
    // Checked before anything is written, so a refused pair leaves the destination as it was.
    if (!dst || !src || dst == src)
        return false;
    // From here on the destination carries the source's kind, and cEM_Array::CopyParameter finds
    // its settings by that kind. The destination therefore has to be built in the same shape
    // beforehand: this changes the label, not the parameters inside.
    dst->UserData(src->UserData());
    dst->Name(src->Name());
    return true;
}

} // namespace nParticleCopy

namespace nFSFParticlesLOCAL {

using namespace nParticlePaths;

namespace {

// Every key line of the source onto the destination's line of the same rank.
void CopyKeys(cParameter* dst, cParameter const* src)
{
    // A static destination, or a missing filter or key list on either side, means there are no
    // keys to copy; the value set by the caller stays.
    if (dst->IsStatic() || !dst->Filter() || !src->Filter())
        return;
    KeyList* to = dst->Filter()->Keys();
    KeyList const* from = src->Filter()->Keys();
    if (!to || !from)
        return;
    for (int i = 0; i < dst->KeyIDs().Count(); ++i) {
        cArray<int> const ids = src->KeyIDs();
        if (i < ids.Count())
            kl_copyline(from, to, ids[i], dst->KeyIDs()[i]);
    }
}

} // namespace

// The current value and the keys of a parameter of class T.
template <class T>
void Copy(cParameter* dst, cParameter const* src, T*)
{
    // The third argument only selects T and is never read, so callers pass a null pointer. If
    // either side is missing or of another class, nothing is copied, which lets callers pass on
    // the result of a walk without testing it.
    auto* d = dynamic_cast<T*>(dst);
    auto const* s = dynamic_cast<T const*>(src);
    if (!d || !s || d == s)
        return;
    d->Value(s->Value());
    CopyKeys(d, s);
}

// The same with the curve over life.
void Copy(cParameter* dst, cParameter const* src, cParameterBoundedDoubleVariation*, bool)
{
    // The extra bool selects this overload. A call with the same tag but without it takes the
    // template above, which copies value and keys and leaves the profile alone.
    auto* d = dynamic_cast<cParameterBoundedDoubleVariation*>(dst);
    auto const* s = dynamic_cast<cParameterBoundedDoubleVariation const*>(src);
    if (!d || !s || d == s)
        return;
    d->Value(s->Value());
    d->Profile() = s->Profile();
    CopyKeys(d, s);
}

void ScaleParameter(cParameter* p, double factor)
{
    // A parameter that is null, static or without a key list is left as it is, so callers need not
    // test for keys first.
    if (!p || p->IsStatic() || !p->Filter() || !p->Filter()->Keys())
        return;
    // One parameter can own several key lines, and each is scaled by the same factor: with 0.5, a
    // key of 80 becomes 40.
    KeyList* keys = p->Filter()->Keys();
    for (int i = 0; i < p->KeyIDs().Count(); ++i)
        keys->ScaleParam(p->KeyIDs()[i], factor);
}

void cPA_Array::CopyParameter(cParameter* destination, cParameter const* source, int)
{
    // The type argument goes unused, as this array builds only one kind of element.
    cParameterGroup* dst = nullptr;
    cParameterGroup const* src = nullptr;
    if (!nParticleCopy::TakeIdentity(destination, source, dst, src))
        return;
    // The same path is walked in both elements, so each copy relies on the two having the same
    // layout. The class named by the tag has to match what stands at the path, else that copy
    // silently does nothing.
    auto both = [&](std::initializer_list<int> path) { return std::pair(Walk(dst, path), Walk(src, path)); };
    auto copy = [&](auto* tag, std::initializer_list<int> path) {
        auto const [d, s] = both(path);
        Copy(d, s, tag);
    };
    using eAnim = cRenderParticle::cParticleImage::eAnimType;
    copy(static_cast<cParameterBool*>(nullptr), {0});
    copy(static_cast<cParameterBoundedDouble*>(nullptr), {1});
    copy(static_cast<cParameterBoundedDoubleVariation*>(nullptr), {2});
    copy(static_cast<cParameterBoundedDoubleVariation*>(nullptr), {3});
    copy(static_cast<cParameterBoundedInteger*>(nullptr), {4});
    // These are the eight properties that BuildType hands to the engine, Size at 0 to Spin at 7.
    // They go through the overload that takes the curve over life along.
    for (int i = 0; i < 8; ++i) {
        auto const [d, s] = both({5, 0, i});
        Copy(d, s, static_cast<cParameterBoundedDoubleVariation*>(nullptr), true);
    }
    copy(static_cast<cParameterBool*>(nullptr), {5, 0, 8});
    copy(static_cast<cParameterSequenceSource*>(nullptr), {5, 1, 0});
    copy(static_cast<cParameterEnum<eAnim>*>(nullptr), {5, 1, 2});
    copy(static_cast<cParameterEnum<eBlendingModesRGBA>*>(nullptr), {5, 1, 3});
    // The tint mode comes first, then the contents of both its pages, whichever is chosen, so
    // switching the mode on the copy later shows the source's colour or gradient.
    copy(static_cast<cParameterGroupEnum*>(nullptr), {5, 1, 4});
    copy(static_cast<cParameterColorAlpha*>(nullptr), {5, 1, 4, 1, 0});
    copy(static_cast<cParameterGradient*>(nullptr), {5, 1, 4, 2, 0});
    copy(static_cast<cParameterEnum<cRenderParticle::eGradientMode>*>(nullptr), {5, 1, 4, 2, 1});
    copy(static_cast<cParameterBoundedDouble*>(nullptr), {5, 1, 4, 2, 2});
}

} // namespace nFSFParticlesLOCAL

namespace nFSFEmittersLOCAL {

using namespace nParticlePaths;
using nFSFParticlesLOCAL::Copy;

void cEM_Array::CopyParameter(cParameter* destination, cParameter const* source, int type)
{
    cParameterGroup* dst = nullptr;
    cParameterGroup const* src = nullptr;
    if (!nParticleCopy::TakeIdentity(destination, source, dst, src))
        return;
    auto copy = [&](auto* tag, int index) { Copy(Walk(dst, {index}), Walk(src, {index}), tag); };
    // The positions are those BuildRenderer reads: centre, direction, then length or width, then
    // height. They are chosen by the type argument, not by the elements' kind, so the caller has
    // to pass the type that fits both.
    switch (type) {
    case kPoint:
    case kLine:
    case kEllipse:
    case kRectangle:
        copy(static_cast<cParameterPoint3*>(nullptr), 0);
        copy(static_cast<cParameterAngle*>(nullptr), 1);
        if (type != kPoint)
            copy(static_cast<cParameterBoundedDouble*>(nullptr), 2);
        if (type == kEllipse || type == kRectangle)
            copy(static_cast<cParameterBoundedDouble*>(nullptr), 3);
        break;
    case kImage:
        copy(static_cast<cParameterImageSource*>(nullptr), 0);
        break;
    default:
        break;
    }
    // The settings of each element, where its own shape puts them; the
    // emitting switch keeps its own value and keys.
    cParameter* to = Walk(dst, {SettingsIndex(dst->UserData()), 0});
    cParameter const* from = Walk(src, {SettingsIndex(src->UserData()), 0});
    // Position 1 is the pre-roll and 2 the emission direction; the loop then takes the spread at 3
    // and the scales from 4 on, and 14 is the switch for newParticlesLast.
    Copy(Walk(to, {1}), Walk(from, {1}), static_cast<cParameterBoundedDouble*>(nullptr));
    Copy(Walk(to, {2}), Walk(from, {2}), static_cast<cParameterAngle*>(nullptr));
    for (int i = 3; i <= 13; ++i)
        Copy(Walk(to, {i}), Walk(from, {i}), static_cast<cParameterBoundedDouble*>(nullptr));
    Copy(Walk(to, {14}), Walk(from, {14}), static_cast<cParameterBool*>(nullptr));

    // The particle types stand on page 1 of the settings. CopyFrom appends, so the destination's
    // array should be empty on entry: one type already there and two in the source would make
    // three.
    auto* types = At<nFSFParticlesLOCAL::cPA_Array>(dst, {SettingsIndex(dst->UserData()), 1, 0});
    if (types)
        types->CopyFrom(At<nFSFParticlesLOCAL::cPA_Array>(src, {SettingsIndex(src->UserData()), 1, 0}));
}

} // namespace nFSFEmittersLOCAL

} // namespace nFilterStack
