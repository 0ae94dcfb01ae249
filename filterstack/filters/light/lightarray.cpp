/*
 * Creates, copies and deletes the lights of a lighting filter, where a light is a parameter group
 * whose contents depend on its kind. NewParameter fixes the order of the parameters in a group,
 * and CopyParameter relies on that order by pairing them by index. When the filter has a handle
 * context, adding or deleting a light also updates the canvas handles. CurrentProjectSize supplies
 * the default positions here and serves the lens flare filter as well.
 */
#include "filterstack/filters/light/lightarray.h"

#include "core/profile.h"
#include "filterstack/filters/light/elementparameter.h"
#include "filterstack/filters/light/lighting.h"
#include "filterstack/filters/light/lightingfilter.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parameterprofile.h"
#include "project/multiproject.h"

#include <algorithm>

namespace nFilterStack {

// Gives 0 x 0 when no project is current, so callers must cope with a zero size.
void CurrentProjectSize(int& width, int& height)
{
    cMultiProject const* project = cMultiProject::Current();
    width = project ? project->mWidth : 0;
    height = project ? project->mHeight : 0;
}

namespace nFSFLightingLOCAL {

namespace {

constexpr cParameter::eDisplay kPlain = cParameter::eDisplayDefault;
constexpr int kKindText[3] = {41412, 41411, 41413};
// Both tables are indexed by kind and must stay in the order ambient, spot down, spot target.
constexpr int kKindUserData[3] = {cLighting::eAmbient, cLighting::eSpotDown, cLighting::eSpotTarget};

Pixel White()
{
    return nPixel::Make(255, 255, 255, 255);
}

cParameter* Intensity(cFilter* f)
{
    return new cParameterBoundedDouble(f, FilterText(41420), 100.0, -1000.0, 1000.0, false, 0, kPlain,
                                       FilterText(41450), FilterText(1050), 1.0);
}

cParameter* Colour(cFilter* f)
{
    return new cParameterColor(f, FilterText(41421), White(), false, 0, kPlain, FilterText(41451));
}

cParameter* Height(cFilter* f)
{
    return new cParameterBoundedDouble(f, FilterText(40623), 100.0, 0.0, 10000.0, false, 0, kPlain,
                                       FilterText(41452), cWString(), 1.0);
}

cParameter* Cone(cFilter* f)
{
    return new cParameterBoundedDouble(f, FilterText(41424), 15.0, 0.0, 10000.0, false, 0, kPlain,
                                       FilterText(41454), cWString(), 1.0);
}

cParameter* Point(cFilter* f, int label, int help, double x, double y)
{
    return new cParameterPoint2(f, FilterText(label), cPathPoint2D{x, y, 0}, false, 0, kPlain, FilterText(help));
}

cParameter* Falloff(cFilter* f, int name)
{
    cProfile const curve(FilterText(name));
    return new cParameterProfile(f, FilterText(41425), curve, true, 0, kPlain, FilterText(41455));
}

} // namespace

cLArray::cLArray(cFilter* filter, cWString const& name, eDisplay display)
    : cNumberedGroupArray(filter, name, display, {kKindText[0], kKindText[1], kKindText[2]})
{
}

void cLArray::NewParameter(int kind)
{
    // An unknown kind adds nothing; the check also keeps the index into kKindUserData within its
    // three entries.
    if (kind < kAmbient || kind > kSpotTarget)
        return;
    int w = 0;
    int h = 0;
    CurrentProjectSize(w, h);
    cParameterGroup* group = NewElement(kind);
    group->UserData(kKindUserData[kind]);
    cFilter* const f = mFilter;
    switch (kind) {
    case kAmbient:
        group->AddParameter(Intensity(f));
        group->AddParameter(Colour(f));
        break;
    case kSpotDown:
        group->AddParameter(Point(f, 41422, 41452, w * 0.5, h * 0.5));
        group->AddParameter(Height(f));
        group->AddParameter(Cone(f));
        group->AddParameter(Intensity(f));
        group->AddParameter(Colour(f));
        group->AddParameter(Falloff(f, 41426));
        break;
    default:
        // In a 1920 x 1080 project the two points start at (960, 360) and (960, 720), one above
        // the other on the vertical centre line.
        group->AddParameter(Point(f, 41422, 41452, w * 0.5, h / 3.0));
        group->AddParameter(Point(f, 41423, 41453, w * 0.5, (2 * h) / 3.0));
        group->AddParameter(Height(f));
        group->AddParameter(Cone(f));
        group->AddParameter(Intensity(f));
        group->AddParameter(Colour(f));
        group->AddParameter(Falloff(f, 41427));
        break;
    }
    // The group is complete and in the array before its handle is built, so BuildMeta finds all
    // its parameters. Ambient lights have no point and get no handle.
    AddParameter(group, kind);
    auto* owner = dynamic_cast<cFSFLighting*>(mFilter);
    if (kind != kAmbient && owner && owner->MetaContext())
        owner->BuildMeta(owner->MetaContext(), group);
}

void cLArray::CopyParameter(cParameter* destination, cParameter const* source, int kind)
{
    auto* to = dynamic_cast<cParameterGroup*>(destination);
    auto const* from = dynamic_cast<cParameterGroup const*>(source);
    if (!to || !from || kind < kAmbient || kind > kSpotTarget)
        return;
    // The shorter group sets the limit, so groups of unequal length copy only their common leading
    // parameters.
    int const count = std::min(to->ParameterCount(), from->ParameterCount());
    for (int k = 0; k < count; ++k) {
        cParameter* d = to->Parameter(k);
        cParameter const* s = from->Parameter(k);
        // These four types cover everything NewParameter puts into a group; a parameter of a new
        // type needs its own line here to be copied.
        CopyElementParameter<cParameterPoint2>(d, s);
        CopyElementParameter<cParameterBoundedDouble>(d, s);
        CopyElementParameter<cParameterColor>(d, s);
        CopyElementParameter<cParameterProfile>(d, s);
    }
}

void cLArray::DeleteCurrentParameter()
{
    auto* owner = dynamic_cast<cFSFLighting*>(mFilter);
    cMetaContext* const context = owner ? owner->MetaContext() : nullptr;
    // Handles go before the parameters they are bound to, and all of them go, not just the current
    // light's.
    if (context)
        owner->DeleteMeta(context);
    cParameterGroupArray::DeleteCurrentParameter();
    // The remaining lights get their handles back only if none were built in the meantime, which
    // avoids doubles.
    if (context && !owner->HandlesBuilt())
        for (int i = 0; i < ParameterCount(); ++i)
            owner->BuildMeta(context, Light(i));
}

} // namespace nFSFLightingLOCAL
} // namespace nFilterStack
