/*
 * Ties the list of lights to the lighting engine and to the handles on the canvas. For rendering,
 * PrepareLights reads each light's parameter group by position in the group and builds engine
 * lights from it, with fallbacks for missing values. For editing, InstallMeta and BuildMeta bind
 * handles to the same parameters, and mHandles remembers which light a handle belongs to, so that
 * SelectCB can make it current. Handles refer to parameters, so the code that empties the list
 * removes the handles first.
 */
#include "filterstack/filters/light/lightingfilter.h"

#include "filterstack/filters/light/elementparameter.h"
#include "filterstack/filters/light/lightarray.h"
#include "filterstack/filters/light/renderlighting.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metaline.h"
#include "filterstack/meta/metapath.h"
#include "filterstack/meta/metaradius.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parameterprofile.h"
#include "raster/rgbablock.h"

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFLighting, "Lighting")

using nFSFLightingLOCAL::cLArray;

namespace {

// The fallback is opaque white, which leaves the hue of the lit image unchanged.
Pixel Colour(cParameterGroup const* group, int index)
{
    auto const* p = ElementParameter<cParameterColor>(group, index);
    return p ? p->Value() : nPixel::Make(255, 255, 255, 255);
}

// The reset position serves twice: for a missing parameter as a whole, and for x and y separately
// when one of them is unusable.
cPoint3D Place(cParameterGroup const* group, int index, double z, double resetX, double resetY)
{
    auto const* p = ElementParameter<cParameterPoint2>(group, index);
    cPathPoint2D const v = p ? p->Value() : cPathPoint2D{resetX, resetY, 0};
    return cPoint3D(FiniteOr(v.x, resetX), FiniteOr(v.y, resetY), z);
}

cProfile const& Falloff(cParameterGroup const* group, int index)
{
    // Static because the function returns a reference, which must outlive the call.
    static cProfile const none(0);
    auto const* p = ElementParameter<cParameterProfile>(group, index);
    return p ? p->Value() : none;
}

} // namespace

cFSFLighting::cFSFLighting(cStack* stack) : cFilter(stack, RegistryName(), FilterDisplayName("Lighting"), true)
{
    mLights = new cLArray(this, FilterText(41410), cParameter::eDisplayDefault);
    AddParameter(mLights);
}

// Builds the engine's lights in list order. The id is the light's index in the list, so it keeps
// counting over entries that are skipped. The numbers passed to the helpers are positions within
// the group and differ by kind: the colour is 4 for a spot pointing down, 5 for an aimed one and 1
// for an ambient light. A change to a group's layout has to be followed here, in ResetParameter
// and in BuildMeta.
std::vector<cLighting> cFSFLighting::PrepareLights() const
{
    int w = 0;
    int h = 0;
    CurrentProjectSize(w, h);
    std::vector<cLighting> lights;
    for (int i = 0; i < mLights->ParameterCount(); ++i) {
        cParameterGroup const* g = mLights->Light(i);
        if (!g)
            continue;
        // The user data is a cLighting::eType, not a cLArray::eKind. The two number the kinds
        // differently: ambient is 2 here but 0 there, and an aimed spot 0 here but 2 there.
        switch (g->UserData()) {
        case cLighting::eSpotDown: {
            double const height = ElementNumber(g, 1, 100.0);
            // The parameter holds the full opening angle and the engine takes half of it: the
            // fallback of 15 degrees becomes 7.5.
            lights.emplace_back(i, cLighting::eSpotDown, Falloff(g, 5), Place(g, 0, height, w * 0.5, h * 0.5),
                                static_cast<float>(ElementNumber(g, 2, 15.0) * 0.5), static_cast<float>(ElementNumber(g, 3, 100.0)),
                                Colour(g, 4));
            break;
        }
        case cLighting::eAmbient:
            lights.emplace_back(i, cLighting::eAmbient, static_cast<float>(ElementNumber(g, 0, 100.0)), Colour(g, 1));
            break;
        case cLighting::eSpotTarget: {
            double const height = ElementNumber(g, 2, 100.0);
            // Without stored points the spot stands a third of the way down the image and aims two
            // thirds down; at 1920 × 1080 that is from (960, 360) to (960, 720).
            lights.emplace_back(i, cLighting::eSpotTarget, Falloff(g, 6), Place(g, 0, height, w * 0.5, h / 3.0),
                                Place(g, 1, 0.0, w * 0.5, (2 * h) / 3.0),
                                static_cast<float>(ElementNumber(g, 3, 15.0) * 0.5), static_cast<float>(ElementNumber(g, 4, 100.0)),
                                Colour(g, 5));
            break;
        }
        default:
            break;
        }
    }
    return lights;
}

void cFSFLighting::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    // Lit over a black base; the passes write every row.
    ForEachField(this, context, [&](nField::eFieldPosition field) {
        cRenderLighting(nullptr, src, dst, -1, 1, PrepareLights(), context, field);
    });
}

bool cFSFLighting::Load(cFileConfig* config, cFileSystemPath const& folder, cWString const& section)
{
    // Numbering restarts and the old handles go before the base class reads the stored filter.
    mLights->NextNumber(1);
    DeleteMeta(MetaContext());
    return cFilter::Load(config, folder, section);
}

void cFSFLighting::ResetAllValues()
{
    cFilter::ResetAllValues();
    // The handles go before the parameters they are bound to.
    DeleteMeta(MetaContext());
    mLights->DeleteAllParameters();
    // The cast yields null when there is no context or one of another type, and then nothing is
    // redrawn.
    if (auto* hud = dynamic_cast<cMetaHudContext*>(MetaContext()))
        hud->DrawAll();
}

// A light's points have defaults that depend on the project size, so they are worked out here at
// the time of the reset. They must agree with the fallbacks in PrepareLights; at 1920 × 1080 a
// spot pointing down returns to (960, 540).
void cFSFLighting::ResetParameter(cParameter* parameter)
{
    int w = 0;
    int h = 0;
    CurrentProjectSize(w, h);
    for (int i = 0; i < mLights->ParameterCount(); ++i) {
        cParameterGroup* g = mLights->Light(i);
        if (!g)
            continue;
        bool const aimed = g->UserData() == cLighting::eSpotTarget;
        bool const down = g->UserData() == cLighting::eSpotDown;
        for (int k = 0; k < g->ParameterCount(); ++k) {
            if (g->Parameter(k) != parameter)
                continue;
            auto* point = dynamic_cast<cParameterPoint2*>(parameter);
            if (point && aimed && k == 0)
                point->Value(cPathPoint2D{w * 0.5, h / 3.0, 0});
            else if (point && aimed && k == 1)
                point->Value(cPathPoint2D{w * 0.5, (2 * h) / 3.0, 0});
            else if (point && down && k == 0)
                point->Value(cPathPoint2D{w * 0.5, h * 0.5, 0});
            return;
        }
    }
    cFilter::ResetParameter(parameter);
}

cMetaContext* cFSFLighting::InstallMeta()
{
    auto* context = new cMetaHudContext(this);
    // Comes before the loop, since BuildMeta adds the new context's handles to this same list.
    mHandles.Forget();
    for (int i = 0; i < mLights->ParameterCount(); ++i)
        BuildMeta(context, mLights->Light(i));
    return context;
}

void cFSFLighting::MetaStop(cMetaContext* context)
{
    // The handle list is told first, before the base class deals with the stopped context.
    mHandles.Stopped(context);
    cFilter::MetaStop(context);
}

// Null lights and contexts of another type are turned away here, which is why InstallMeta passes
// on Light(i) unchecked.
void cFSFLighting::BuildMeta(cMetaContext* context, cParameterGroup* light)
{
    auto* hud = dynamic_cast<cMetaHudContext*>(context);
    if (!hud || !light)
        return;
    cMetaObject::tCallback const select(this, &cFSFLighting::SelectCB);
    auto path = [&](cParameter* point, cWString const& label) {
        auto* handle = new cMetaPath(point, label, 0, select);
        mHandles.Add(hud, handle, light);
        handle->GlobalDrag(true);
    };
    // The count is checked because the radius handle below needs parameter 3, the cone angle; a
    // group with fewer parameters gets no handles.
    if (light->UserData() == cLighting::eSpotTarget && light->ParameterCount() > 3) {
        cParameter* position = light->Parameter(0);
        cParameter* target = light->Parameter(1);
        path(position, FilterText(41430) + L" " + light->Name());
        path(target, FilterText(41431) + L" " + light->Name());
        mHandles.Add(hud, new cMetaLine(position, target, select, cMetaLine::kSegment), light);
        mHandles.Add(hud, new cMetaRadius(target, light->Parameter(3), select, 1.0), light);
    } else if (light->UserData() == cLighting::eSpotDown && light->ParameterCount() > 2) {
        cParameter* position = light->Parameter(0);
        path(position, light->Name());
        mHandles.Add(hud, new cMetaRadius(position, light->Parameter(2), select, 1.0), light);
    }
    // Also reached for an ambient light, so a list without spots still counts as built.
    mHandles.Built(true);
}

void cFSFLighting::DeleteMeta(cMetaContext* context)
{
    mHandles.Delete(context);
}

void cFSFLighting::SelectCB(cMetaObject const* handle)
{
    int const index = mLights->IndexOf(mHandles.ElementOf(handle));
    // A handle that leads to no light in the list leaves the selection as it is.
    if (index < 0)
        return;
    // The new index is set before the callback, so that a listener reading the list sees the light
    // just picked.
    mLights->Value(index);
    mLights->CallUpdateGUICB(cParameter::eValueChanged);
}

} // namespace nFilterStack
