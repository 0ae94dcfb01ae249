/*
 * Paints a flare over a copy of the source image and lets the user steer it with canvas handles.
 * The constructor builds the parameter tree, and Render makes a fresh renderer from the current
 * values for every field pass. InstallMeta creates the handle context, and mHandles links the
 * handles in it to their elements, so that SelectCB can turn a touched handle into the current
 * element. The handles are bound to parameters, so Load and ResetAllValues drop them before the
 * elements are replaced or deleted.
 */
#include "filterstack/filters/light/lensflare.h"

#include "blend/blendingmodes.h"
#include "colour/gradient/gradient.h"
#include "core/profile.h"
#include "filterstack/filters/light/elementparameter.h"
#include "filterstack/filters/light/flarearray.h"
#include "filterstack/imagesource.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metaoffsethandleonline.h"
#include "filterstack/meta/metapath.h"
#include "filterstack/meta/metaradius.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parametersource.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstring>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFLensFlare, "LensFlare")

using nFSFLensFlareLOCAL::cLFArray;

namespace {

constexpr cParameter::eDisplay kPlain = cParameter::eDisplayDefault;

cArray<int> Numbers(int count)
{
    cArray<int> values;
    for (int i = 0; i < count; ++i)
        values.Append(i);
    return values;
}

cArray<cWString> Texts(int first, int count)
{
    cArray<cWString> names;
    for (int i = 0; i < count; ++i)
        names.Append(FilterText(first + i));
    return names;
}

// The point at twice thirds of the project's width and height. In a 1920 x 1080 project Third(1)
// is (640, 360) and Third(2) is (1280, 720), so the light and the lens start on the diagonal. With
// no current project both fall on (0, 0).
cPathPoint2D Third(int twice)
{
    int w = 0;
    int h = 0;
    CurrentProjectSize(w, h);
    return cPathPoint2D{(twice * w) / 3.0, (twice * h) / 3.0, 0};
}

} // namespace

cFSFLensFlare::cFSFLensFlare(cStack* stack) : cFilter(stack, RegistryName(), FilterDisplayName("LensFlare"), true)
{
    cWString const pix(L" pix");
    light = new cParameterPoint2(this, FilterText(44300), Third(1), false, 0, kPlain, FilterText(44350));
    lens = new cParameterPoint2(this, FilterText(44301), Third(2), false, 0, kPlain, FilterText(44351));
    radius = new cParameterBoundedDouble(this, FilterText(44302), 25.0, 1.0, 1000.0, false, 0, kPlain,
                                         FilterText(44352), pix, 1.0);
    intensity = new cParameterBoundedDouble(this, FilterText(44303), 1.0, 0.0, 100.0, false, 0,
                                            cParameter::eDisplayPercent, FilterText(44353), cWString(), 1.0);
    obscuration = new cParameterGroupBool(this, FilterText(44304), false, kPlain, FilterText(44354));
    // Values and names pair up by position: value 0 goes with text 44306 and value 3 with text
    // 44309. A further mode needs both counts raised and a text that follows on.
    obscurationMode = new cParameterEnum<cRenderLensFlare::eRenderMode>(
        this, FilterText(44305), cRenderLensFlare::kHide, Numbers(4), Texts(44306, 4), kPlain, FilterText(44355));
    obscurationRadius = new cParameterBoundedDouble(this, FilterText(44310), 3.0, 0.0, 1000.0, false, 0, kPlain,
                                                    FilterText(44360), pix, 1.0);
    obscurationLayer = new cParameterImageSource(this, FilterText(44311), cImageSource(0), false, 0, kPlain,
                                                 FilterText(44361));
    lensShape = new cParameterGroupEnum(this, FilterText(44312), 0, kPlain, FilterText(44362));
    cParameterGroup* blades = nFSFLensFlareLOCAL::NewBladeGroup(this, false);
    // The blade parameters are found by position, so NewBladeGroup must keep the order blades,
    // roundness, rotation. A parameter of another type would make the cast null, and
    // ResetAllValues uses the first two without a check.
    lensBlades = dynamic_cast<cParameterBoundedInteger*>(blades->Parameter(0));
    lensRoundness = dynamic_cast<cParameterBoundedDouble*>(blades->Parameter(1));
    lensRotation = dynamic_cast<cParameterAngle*>(blades->Parameter(2));
    order = new cParameterEnum<cRenderLensFlare::eRenderOrder>(this, FilterText(44318), cRenderLensFlare::kListOrder,
                                                               Numbers(4), Texts(44319, 4), kPlain, FilterText(44368));
    elements = new cLFArray(this, FilterText(44323), kPlain);

    AddParameter(light);
    AddParameter(lens);
    AddParameter(radius);
    AddParameter(intensity);
    AddParameter(obscuration);
    obscuration->AddParameter(obscurationMode);
    obscuration->AddParameter(obscurationRadius);
    obscuration->AddParameter(obscurationLayer);
    AddParameter(lensShape);
    // The empty group goes in first, which makes the blade group the second entry of lensShape;
    // swapping the two calls would change which choice shows the blades.
    lensShape->AddParameter(new cParameterGroup(this, FilterText(44313), cParameter::eDisplayGroupNoHeader, cWString()));
    lensShape->AddParameter(blades);
    AddParameter(order);
    AddParameter(elements);
}

void cFSFLensFlare::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    // The two blocks may differ in size, so only the common area is copied, row by row, with each
    // block stepping by its own width.
    int const width = std::min(src->width, dst->width);
    for (int y = 0; y < std::min(src->height, dst->height); ++y)
        std::memcpy(dst->pixels + static_cast<long>(y) * dst->width, src->pixels + static_cast<long>(y) * src->width,
                    sizeof(Pixel) * static_cast<size_t>(width));
    RGBABlock* scratch = nullptr;
    if (context.fieldOrder == nField::kLowerFirst || context.fieldOrder == nField::kUpperFirst) {
        scratch = context.RenderBlock();
        // Without a scratch block the flare is left out, and dst keeps the plain copy of the
        // source made above.
        if (!scratch)
            return;
    }
    ForEachField(this, context, [&](nField::eFieldPosition field) {
        RGBABlock const* from = src;
        // In a field pass the renderer gets that field of src, copied into scratch as a frame,
        // while the light is still drawn into the field's own rows of dst. The scratch block is
        // refilled for the next field, so a renderer must not outlive its pass.
        if (field != nField::kFrame) {
            nField::Copy(src, field, scratch, nField::kFrame);
            from = scratch;
        }
        BuildRenderer(from, context)->Render(dst, field);
    });
}

bool cFSFLensFlare::Load(cFileConfig* config, cFileSystemPath const& folder, cWString const& section)
{
    // Element numbering starts again at 1, so loaded elements do not continue the count of those
    // they replace.
    elements->NextNumber(1);
    DeleteMeta(MetaContext());
    return cFilter::Load(config, folder, section);
}

void cFSFLensFlare::ResetAllValues()
{
    // The base reset runs first so that the values set below have the last word. The two points
    // are worked out again because the project size may have changed since the constructor ran.
    cFilter::ResetAllValues();
    light->Value(Third(1));
    lens->Value(Third(2));
    radius->Value(25.0);
    intensity->Value(1.0);
    lensShape->Value(0);
    lensBlades->Value(5);
    lensRoundness->Value(0.6);
    // The handles go before the parameters they are bound to.
    DeleteMeta(MetaContext());
    elements->DeleteAllParameters();
    if (auto* hud = dynamic_cast<cMetaHudContext*>(MetaContext()))
        hud->DrawAll();
}

// ---- handles

cMetaContext* cFSFLensFlare::InstallMeta()
{
    auto* context = new cMetaHudContext(this);
    // Handles listed earlier belong to another context, so they are forgotten, not deleted. This
    // also clears the built mark, without which BuildAllMeta would return at once and leave the
    // new context empty.
    mHandles.Forget();
    BuildAllMeta(context);
    return context;
}

void cFSFLensFlare::MetaStop(cMetaContext* context)
{
    // The list lets go before the base class handles the stop, so it holds no pointers to handles
    // that go away with the context.
    mHandles.Stopped(context);
    cFilter::MetaStop(context);
}

void cFSFLensFlare::BuildAllMeta(cMetaContext* context)
{
    auto* hud = dynamic_cast<cMetaHudContext*>(context);
    // The built mark keeps a second call from adding every handle twice.
    if (mHandles.Built() || !hud)
        return;
    cMetaObject::tCallback const select(this, &cFSFLensFlare::SelectCB);
    auto* lightHandle = new cMetaPath(light, FilterText(44344), 0, select);
    // The light, lens and radius handles are listed with a null element, since they belong to no
    // entry of the elements array.
    mHandles.Add(hud, lightHandle, nullptr);
    lightHandle->GlobalDrag(true);
    auto* lensHandle = new cMetaPath(lens, FilterText(44345), 0, select);
    mHandles.Add(hud, lensHandle, nullptr);
    lensHandle->GlobalDrag(true);
    mHandles.Add(hud, new cMetaRadius(lens, radius, select, 1.0), nullptr);
    for (int i = 0; i < elements->ParameterCount(); ++i)
        BuildMeta(hud, elements->Element(i));
    mHandles.Built(true);
}

void cFSFLensFlare::BuildMeta(cMetaContext* context, cParameterGroup* element)
{
    auto* hud = dynamic_cast<cMetaHudContext*>(context);
    // The handle binds to parameters 0 and 1 of the element, so a group with fewer than two gets
    // none.
    if (!hud || !element || element->ParameterCount() < 2)
        return;
    cMetaObject::tCallback const select(this, &cFSFLensFlare::SelectCB);
    mHandles.Add(hud,
                 new cMetaOffsetHandleOnLine(element->Parameter(1), light, lens, radius, element->Parameter(0),
                                             element->Name(), 0, select, 1.0),
                 element);
    mHandles.Built(true);
}

void cFSFLensFlare::DeleteMeta(cMetaContext* context)
{
    // MetaContext() may be null here: the cast in cHandleList::Delete then gives null and the list
    // is merely emptied.
    mHandles.Delete(context);
}

void cFSFLensFlare::MetaDraw(cMetaContext*)
{
    // Draws into the filter's own context and ignores the one passed in.
    auto* hud = dynamic_cast<cMetaHudContext*>(MetaContext());
    if (!hud)
        return;
    cPathPoint2D const a = light->Value();
    cPathPoint2D const b = lens->Value();
    hud->DrawLine(cPoint2D(a.x, a.y), cPoint2D(b.x, b.y), nPixel::Make(255, 255, 255, 255));
}

void cFSFLensFlare::SelectCB(cMetaObject const* handle)
{
    int const index = elements->IndexOf(mHandles.ElementOf(handle));
    if (index < 0)
        return;
    elements->Value(index);
    elements->CallUpdateGUICB(cParameter::eValueChanged);
}

} // namespace nFilterStack
