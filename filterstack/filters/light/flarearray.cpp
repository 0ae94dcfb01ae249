/*
 * Builds the parameter groups of the flare elements, copies values between such groups and has the
 * filter's meta rebuilt around changes. NewParameter fills a group from the shared helpers,
 * appends it to the list and then lets the owning cFSFLensFlare build its meta if there is a
 * context. CopyParameter pairs the entries of two groups by index, so the order in which
 * NewParameter adds controls matters as much as their classes.
 */
#include "filterstack/filters/light/flarearray.h"

#include "blend/blendingmodes.h"
#include "colour/gradient/gradient.h"
#include "core/profile.h"
#include "filterstack/filters/light/elementparameter.h"
#include "filterstack/filters/light/lensflare.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parametergradient.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterprofile.h"
#include "filterstack/parametersource.h"

#include <algorithm>

namespace nFilterStack::nFSFLensFlareLOCAL {

namespace {

constexpr cParameter::eDisplay kPlain = cParameter::eDisplayDefault;
constexpr cParameter::eDisplay kNoHeader = cParameter::eDisplayGroupNoHeader;
constexpr int kKindText[3] = {44324, 44325, 44326};
// Top-level entries that NewParameter gives each kind, indexed by eKind; a nested group counts as
// one. Streaks have the four generic controls and five of their own, hence 9. A control added to a
// kind needs its number raised, or CopyParameter stops before the last entry.
constexpr int kKindCount[3] = {5, 9, 5};

cParameter* Size(cFilter* f)
{
    return new cParameterBoundedDouble(f, FilterText(44327), 1.0, 0.01, 100.0, false, 0,
                                       cParameter::eDisplayPercent, FilterText(44377), cWString(), 1.0);
}

// Unlike Size and Fraction this passes no bounds; cFlare::Place works with positions below 0 and
// above 1 too.
cParameter* Position(cFilter* f, double step)
{
    return new cParameterDouble(f, FilterText(44328), 0.5, false, 0, kPlain, FilterText(44378), cWString(), step);
}

cParameter* Angle(cFilter* f, int label, int help)
{
    return new cParameterAngle(f, FilterText(label), 0.0, false, 0, kPlain, FilterText(help));
}

// The lower bound is fixed at 0 and the caller sets the upper one: 2 for the blade roundness, 1
// for the streak controls.
cParameter* Fraction(cFilter* f, int label, int help, double value, double maximum)
{
    return new cParameterBoundedDouble(f, FilterText(label), value, 0.0, maximum, false, 0, kPlain, FilterText(help),
                                       cWString(), 0.1);
}

} // namespace

// Nothing here attaches the new group to a parent; the caller does that, as AddBladeControls
// shows.
cParameterGroup* NewBladeGroup(cFilter* f, bool staticCount)
{
    auto* group = new cParameterGroup(f, FilterText(44314), kNoHeader, cWString());
    // The range 3 to 12 stays within cFlare's clamp and the twelve side centres that cSides can
    // hold.
    group->AddParameter(new cParameterBoundedInteger(f, FilterText(44315), 5, 3, 12, staticCount, 0, kPlain,
                                                     FilterText(44365), cWString()));
    group->AddParameter(Fraction(f, 44316, 44366, 0.6, 2.0));
    group->AddParameter(Angle(f, 44317, 44367));
    return group;
}

cLFArray::cLFArray(cFilter* filter, cWString const& name, eDisplay display)
    : cNumberedGroupArray(filter, name, display, {kKindText[0], kKindText[1], kKindText[2]})
{
}

// Generic elements and streaks both start with these four entries, so size, position, colour and
// falloff have the indices 0 to 3 in both kinds.
void cLFArray::AddGenericControls(cParameterGroup* group)
{
    cFilter* const f = mFilter;
    group->AddParameter(Size(f));
    group->AddParameter(Position(f, 0.01));
    // One entry with two child groups: the first holds a single colour, the second a gradient.
    auto* colour = new cParameterGroupEnum(f, FilterText(44329), 0, kPlain, FilterText(44379));
    auto* one = new cParameterGroup(f, FilterText(44330), kNoHeader, cWString());
    one->AddParameter(new cParameterColorAlpha(f, FilterText(44332), nPixel::Make(255, 255, 255, 255), false, 0,
                                               kPlain, FilterText(44382)));
    auto* ramp = new cParameterGroup(f, FilterText(44331), kNoHeader, cWString());
    ramp->AddParameter(new cParameterGradient(f, FilterText(44331), cGradient(1), true, 0, kPlain, FilterText(44381)));
    colour->AddParameter(one);
    colour->AddParameter(ramp);
    group->AddParameter(colour);
    group->AddParameter(new cParameterProfile(f, FilterText(44334), cProfile(1), true, 0, kPlain, FilterText(44384)));
}

// Has to run after AddGenericControls, which puts the blades at index 4, the last of a generic
// element's five entries.
void cLFArray::AddBladeControls(cParameterGroup* group)
{
    cFilter* const f = mFilter;
    auto* blades = new cParameterGroupEnum(f, FilterText(44312), 0, kPlain, FilterText(44362));
    // The first two child groups stay empty; only the third carries blade controls of its own,
    // with a static count.
    blades->AddParameter(new cParameterGroup(f, FilterText(44335), kNoHeader, cWString()));
    blades->AddParameter(new cParameterGroup(f, FilterText(44313), kNoHeader, cWString()));
    blades->AddParameter(NewBladeGroup(f, true));
    group->AddParameter(blades);
}

void cLFArray::NewParameter(int kind)
{
    // Checked before NewElement, so an unknown kind creates no group at all.
    if (kind < kGeneric || kind > kImage)
        return;
    cFilter* const f = mFilter;
    cParameterGroup* group = NewElement(kind);
    if (kind == kGeneric) {
        AddGenericControls(group);
        AddBladeControls(group);
    } else if (kind == kStreaks) {
        AddGenericControls(group);
        group->AddParameter(Angle(f, 44336, 44386));
        group->AddParameter(new cParameterBoundedInteger(f, FilterText(44337), 50, 1, 1000, false, 0, kPlain,
                                                         FilterText(44387), cWString()));
        group->AddParameter(Fraction(f, 44338, 44388, 0.5, 1.0));
        group->AddParameter(Fraction(f, 44339, 44389, 0.5, 1.0));
        group->AddParameter(
            new cParameterInteger(f, FilterText(44340), 123456, false, 0, kPlain, FilterText(44390), cWString()));
    } else {
        group->AddParameter(Size(f));
        group->AddParameter(Position(f, 1.0));
        group->AddParameter(new cParameterSequenceSource(f, FilterText(44341), cSequenceSource(),
                                                         cParameter::eDisplaySequenceSourceFlat, FilterText(44391)));
        group->AddParameter(new cParameterEnum<eBlendingModesRGBA>(f, FilterText(44342), kBlendingAdd,
                                                                   GetBlendingModesRGBAValues(),
                                                                   GetBlendingModesRGBANames(), kPlain,
                                                                   FilterText(44392)));
        group->AddParameter(Angle(f, 44343, 44393));
    }
    // The group is complete before it joins the list, and BuildMeta runs last so that it gets a
    // group with all its controls. With a filter of another class, or no context, the group is
    // added without meta.
    AddParameter(group, kind);
    auto* owner = dynamic_cast<cFSFLensFlare*>(mFilter);
    if (owner && owner->MetaContext())
        owner->BuildMeta(owner->MetaContext(), group);
}

void cLFArray::CopyParameter(cParameter* destination, cParameter const* source, int kind)
{
    auto* to = dynamic_cast<cParameterGroup*>(destination);
    auto const* from = dynamic_cast<cParameterGroup const*>(source);
    // The range check on kind also guards the index into kKindCount below.
    if (!to || !from || kind < kGeneric || kind > kImage)
        return;
    // The smallest count wins, so neither group is read past its end: kind streaks with a
    // destination of 5 entries copies 5, not 9.
    int const count = std::min({kKindCount[kind], to->ParameterCount(), from->ParameterCount()});
    for (int k = 0; k < count; ++k) {
        cParameter* d = to->Parameter(k);
        cParameter const* s = from->Parameter(k);
        // Each call does nothing unless both entries are of its class, so the list acts as a
        // switch on the type. A top-level control of a class not covered here would be passed over
        // without notice.
        CopyElementParameter<cParameterDouble>(d, s);
        CopyElementParameter<cParameterInteger>(d, s);
        CopyElementParameter<cParameterAngle>(d, s);
        CopyElementParameter<cParameterGroupEnum>(d, s);
        CopyElementParameter<cParameterProfile>(d, s);
        CopyElementParameter<cParameterSequenceSource>(d, s);
        CopyElementParameter<cParameterEnum<eBlendingModesRGBA>>(d, s);
    }
}

void cLFArray::DeleteCurrentParameter()
{
    auto* owner = dynamic_cast<cFSFLensFlare*>(mFilter);
    cMetaContext* const context = owner ? owner->MetaContext() : nullptr;
    // The meta goes while the current group still exists and is rebuilt from the list after the
    // removal. A context implies an owner, so testing the context is enough for both calls.
    if (context)
        owner->DeleteMeta(context);
    cParameterGroupArray::DeleteCurrentParameter();
    if (context)
        owner->BuildAllMeta(context);
}

} // namespace nFilterStack::nFSFLensFlareLOCAL
