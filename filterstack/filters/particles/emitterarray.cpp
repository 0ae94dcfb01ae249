// The emitters of a Particles filter: how each shape is built (with its
// defaults or from another emitter's current values), named, deleted, saved
// and loaded.
#include "filterstack/filters/particles/particlearrays.h"

#include "core/printf.h"
#include "filterstack/filterclass.h"
#include "filterstack/filters/particles/particlepaths.h"
#include "filterstack/imagesource.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parametersource.h"
#include "project/multiproject.h"

namespace nFilterStack::nFSFEmittersLOCAL {

using namespace nParticlePaths;
using nFSFParticlesLOCAL::cPA_Array;

namespace {

constexpr auto kNoHeader = cParameter::eDisplayGroupNoHeader;
constexpr auto kPlain = cParameter::eDisplayDefault;

// The centre of the current project; the origin without one.
cPathPoint3D ProjectCentre()
{
    cPathPoint3D c;
    if (cMultiProject const* project = cMultiProject::Current()) {
        c.x = double(project->mWidth) / 2.0;
        c.y = double(project->mHeight) / 2.0;
    }
    return c;
}

} // namespace

// The settings group follows the geometry in Build, so its index equals the number of children
// before it: centre and angle give 2 for a point, one extent more gives 3, two give 4, and an
// image has only its source, giving 1. A change to Build's order must be matched here.
int cEM_Array::SettingsIndex(int kind)
{
    switch (kind) {
    case kPoint:
        return 2;
    case kLine:
        return 3;
    case kEllipse:
    case kRectangle:
        return 4;
    case kImage:
        return 1;
    default:
        return -1;
    }
}

cArray<cWString> cEM_Array::ParameterList()
{
    // Filled on the first call and kept. The image shape is not in the list, though NewParameter
    // accepts it.
    if (mTypeNames.Count() == 0)
        for (int type = kPoint; type <= kRectangle; ++type)
            mTypeNames.Append(FilterText(42730 + type));
    return mTypeNames;
}

// Adds the children in the order the accessors and SettingsIndex expect. With src, values are read
// from the same paths in that emitter, otherwise the defaults are used; src must be of the same
// type, as the paths depend on it. The caller takes the new group.
cParameterGroup* cEM_Array::Build(int type, cParameterGroup const* src)
{
    cFilter* const f = mFilter;
    int const n = NextNumber();
    auto* g = new cParameterGroup(f, FilterText(42730 + type) + cPrintf(L" %d", n), kNoHeader, cWString());
    // Settings, CopyFrom and BuildAllMeta read the shape back from here.
    g->UserData(type);

    if (type == kImage) {
        g->AddParameter(new cParameterImageSource(f, FilterText(42740),
                                                  ValueAt<cParameterImageSource>(src, {0}, cImageSource(0)), false, 0,
                                                  kPlain, FilterText(42815)));
    } else {
        g->AddParameter(new cParameterPoint3(f, FilterText(42735), ValueAt<cParameterPoint3>(src, {0}, ProjectCentre()),
                                             false, 0, kPlain, FilterText(42810)));
        g->AddParameter(new cParameterAngle(f, FilterText(42736), ValueAt<cParameterAngle>(src, {1}, 0.0), false, 0,
                                            kPlain, FilterText(42811)));
        // index is the child's place in src and must equal the place it gets here: 2 for a line, 2
        // and then 3 for an ellipse or rectangle.
        auto extent = [&](int index, int label, int help) {
            g->AddParameter(new cParameterBoundedDouble(f, FilterText(label),
                                                        ValueAt<cParameterBoundedDouble>(src, {index}, 50.0), 0, 10000,
                                                        false, 0, kPlain, FilterText(help), cWString(), 1.0));
        };
        if (type == kLine)
            extent(2, 42737, 42812);
        if (type == kEllipse || type == kRectangle) {
            extent(2, 42738, 42813);
            extent(3, 42739, 42814);
        }
    }

    int const at = SettingsIndex(type);
    auto* settings = new cParameterGroupEnum(f, FilterText(42712), 0, cParameter::eDisplayTabsGroupEnum,
                                             FilterText(42820));
    auto* page0 = new cParameterGroup(f, FilterText(42745), kNoHeader, cWString());
    // The page's children are found by number: 0 to 3 come first, the ten scales take 4 to 13 and
    // the last switch is 14. BuildAllMeta uses children 2 and 3 for the emission fan.
    page0->AddParameter(new cParameterBool(f, FilterText(42746), ValueAt<cParameterBool>(src, {at, 0, 0}, true), false,
                                           0, kPlain, FilterText(42821)));
    page0->AddParameter(new cParameterBoundedDouble(f, FilterText(42747),
                                                    ValueAt<cParameterBoundedDouble>(src, {at, 0, 1}, 0.0), 0, 100,
                                                    true, 0, kPlain, FilterText(42822), FilterText(42705), 1.0));
    page0->AddParameter(new cParameterAngle(f, FilterText(42748), ValueAt<cParameterAngle>(src, {at, 0, 2}, 0.0),
                                            false, 0, kPlain, FilterText(42823)));
    page0->AddParameter(new cParameterBoundedDouble(f, FilterText(42749),
                                                    ValueAt<cParameterBoundedDouble>(src, {at, 0, 3}, 359.0), 0, 359,
                                                    false, 0, kPlain, FilterText(42824), FilterText(1051), 1.0));
    // The ten scales, percent: number, life, size, velocity, weight, bounce,
    // friction, opacity, motion randomness, spin.
    for (int i = 0; i < 10; ++i)
        page0->AddParameter(new cParameterBoundedDouble(
            f, FilterText(42750 + i), ValueAt<cParameterBoundedDouble>(src, {at, 0, 4 + i}, 100.0), 0, 10000, false, 0,
            kPlain, FilterText(42825 + i), FilterText(1050), 1.0));
    page0->AddParameter(new cParameterBool(f, FilterText(42760), ValueAt<cParameterBool>(src, {at, 0, 14}, false),
                                           true, 0, kPlain, FilterText(42835)));
    settings->AddParameter(page0);

    auto* page1 = new cParameterGroup(f, FilterText(42765), kNoHeader, cWString());
    // The first child of the second page, hence the path {at, 1, 0} used below and in
    // ParticleTypes.
    auto* types = new cPA_Array(f, FilterText(42765), kPlain, FilterText(42840));
    page1->AddParameter(types);
    settings->AddParameter(page1);
    g->AddParameter(settings);
    if (src)
        types->CopyFrom(At<cPA_Array>(src, {at, 1, 0}));

    if (src)
        g->Name(src->Name());
    return g;
}

void cEM_Array::NewParameter(int type)
{
    // A file naming a shape that does not exist builds nothing.
    if (type < kPoint || type > kImage)
        return;
    AddParameter(Build(type, nullptr), type);
    // BuildAllMeta returns at once while handles are installed, so the old ones must be removed
    // before a set that includes the new emitter can be placed. Without a canvas both calls do
    // nothing.
    RebuildHandles(true);
    RebuildHandles(false);
}

void cEM_Array::CopyFrom(cEM_Array const* source)
{
    if (!source)
        return;
    // The elements present now: copying an array into itself ends.
    int const n = source->ParameterCount();
    for (int i = 0; i < n; ++i) {
        auto const* element = dynamic_cast<cParameterGroup const*>(source->Parameter(i));
        // Another kind would have no settings index and no shape for Build to make, so it is
        // passed over.
        if (!element || element->UserData() < kPoint || element->UserData() > kImage)
            continue;
        int const type = element->UserData();
        AddParameter(Build(type, element), type);
    }
}

// Accessors.

cParameterGroup* cEM_Array::EmitterGroup(int i) const
{
    return dynamic_cast<cParameterGroup*>(Parameter(i));
}

// SelectCB compares this pointer with a handle's centre to find the emitter. An image emitter has
// its source as child 0 instead.
cParameterPoint3* cEM_Array::EmitterCenter(int i) const
{
    return At<cParameterPoint3>(Parameter(i), {0});
}

cParameterAngle* cEM_Array::EmitterDirection(int i) const
{
    return At<cParameterAngle>(Parameter(i), {1});
}

// Child 2 is an extent only for a line, ellipse or rectangle; in a point it is the settings group.
cParameterBoundedDouble* cEM_Array::EmitterWidth(int i) const
{
    return At<cParameterBoundedDouble>(Parameter(i), {2});
}

// Child 3 is an extent only for an ellipse or rectangle; a line has its settings group there.
cParameterBoundedDouble* cEM_Array::EmitterHeight(int i) const
{
    return At<cParameterBoundedDouble>(Parameter(i), {3});
}

cParameterGroupEnum* cEM_Array::Settings(int i) const
{
    // The index varies with the shape, so it is worked out from the emitter's UserData; an element
    // that is not a group gives null.
    cParameterGroup const* g = EmitterGroup(i);
    return g ? At<cParameterGroupEnum>(g, {SettingsIndex(g->UserData())}) : nullptr;
}

cParameterGroup* cEM_Array::Group0(int i) const
{
    return At<cParameterGroup>(Settings(i), {0});
}

cPA_Array* cEM_Array::ParticleTypes(int i) const
{
    return At<cPA_Array>(Settings(i), {1, 0});
}

} // namespace nFilterStack::nFSFEmittersLOCAL
