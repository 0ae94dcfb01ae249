// The LensFlare filter's values at the render time turned into a renderer
// filled with its elements.
#include "colour/gradient/gradient.h"
#include "core/profile.h"
#include "filterstack/filters/light/elementparameter.h"
#include "filterstack/filters/light/flarearray.h"
#include "filterstack/filters/light/flaregeneric.h"
#include "filterstack/filters/light/flareimage.h"
#include "filterstack/filters/light/flarestreaks.h"
#include "filterstack/filters/light/lensflare.h"
#include "filterstack/imagesource.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parametergradient.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parameterprofile.h"
#include "filterstack/parametersource.h"
#include "filterstack/rendercontext.h"
#include "filterstack/sequencesource.h"
#include "raster/unmultiply.h"

#include <numbers>

namespace nFilterStack {

namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;

// Reads an angle held in degrees and returns radians, so 90 gives about 1.571. A parameter that
// isn't found or a value that isn't finite gives 0.
double Turn(cParameterGroup const* group, int index)
{
    auto const* p = ElementParameter<cParameterAngle>(group, index);
    return p ? FiniteOr(p->Value(), 0.0) * kDegrees : 0.0;
}

// The reset value serves only when no integer parameter is found at index; a stored value is
// returned as it is, with no range check.
int Whole(cParameterGroup const* group, int index, int reset)
{
    auto const* p = ElementParameter<cParameterInteger>(group, index);
    return p ? p->Value() : reset;
}

// A straight colour premultiplied by its alpha.
Pixel Premultiplied(Pixel c)
{
    unsigned const a = nPixel::Alpha(c);
    if (a == 0)
        return 0;
    if (a == 255)
        return c;
    // Rounded, not truncated: red 201 at alpha 128 is 25728 / 255 = 100.9 and becomes 101.
    return nPixel::Make(a, nUnmultiply::PremultiplyByte(nPixel::Red(c), a),
                        nUnmultiply::PremultiplyByte(nPixel::Green(c), a),
                        nUnmultiply::PremultiplyByte(nPixel::Blue(c), a));
}

// The lens's own aperture shape, which generic elements may share. The zeros stay when the lens
// shape choice is 0. Rotation is kept in degrees here and turned to radians where an element uses
// it.
struct cLensShape {
    int blades = 0;
    double roundness = 0.0;
    double rotation = 0.0; // degrees
};

// The colour choice of a generic or streak element: its group on choice 0 or 1.
cParameterGroup const* ColourChoice(cParameterGroup const* element, int& choice)
{
    auto const* colour = ElementParameter<cParameterGroupEnum>(element, 2);
    // With no choice parameter, -1 matches neither colour nor gradient, and the caller then skips
    // the element.
    choice = colour ? colour->Value() : -1;
    return colour ? dynamic_cast<cParameterGroup const*>(colour->CurrentParameter()) : nullptr;
}

} // namespace

// Works in a fixed order: lock the obscuration layer, construct the renderer, unlock the layer,
// then add one flare for each usable element in list order. The result is never null; with no
// usable elements it is a renderer without flares.
std::unique_ptr<cRenderLensFlare> cFSFLensFlare::BuildRenderer(RGBABlock const* src,
                                                               cRenderContext const& context) const
{
    // Stays null when obscuration is off or the lock yields nothing, and the renderer is then
    // constructed with a null layer.
    RGBABlock* layer = nullptr;
    if (obscuration->Value()) {
        cImageSource source = obscurationLayer->Value();
        source.Set(context);
        layer = source.LockImageSourceBlock(src, true, false);
        // Refused, the render goes on unobscured and the stack gives back the source.
        if (!layer && source.Refused())
            context.Refuse(source.Refused());
    }
    cLensShape lensShapeNow;
    if (lensShape->Value() != 0) {
        lensShapeNow.blades = lensBlades->Value();
        lensShapeNow.roundness = FiniteOr(lensRoundness->Value(), 0.6);
        lensShapeNow.rotation = FiniteOr(lensRotation->Value(), 0.0);
    }
    cPathPoint2D const at = light->Value();
    cPathPoint2D const to = lens->Value();
    double const r = FiniteOr(radius->Value(), 25.0);
    auto renderer = std::make_unique<cRenderLensFlare>(
        cPoint2D(at.x, at.y), cPoint2D(to.x, to.y), FiniteOr(intensity->Value(), 1.0), layer, obscurationMode->Value(),
        FiniteOr(obscurationRadius->Value(), 3.0), order->Value());
    // Only the renderer's constructor runs while the layer is locked, so whatever it needs from
    // those pixels it must take there, not when flares are added or drawn.
    if (layer)
        cImageSource::UnlockImageSourceBlock(layer);

    // Read back from the constructed renderer instead of from the parameters, so every flare gets
    // the same tint and intensity the renderer reports.
    Pixel const tint = renderer->Colour();
    double const brightness = renderer->Intensity();
    double const aspect = context.pixelAspect;
    for (int i = 0; i < elements->ParameterCount(); ++i) {
        cParameterGroup const* e = elements->Element(i);
        if (!e)
            continue;
        // Parameters are found by position. 0 and 1 are size and position for every kind, but
        // later indices change meaning: 4 is the blade choice of a generic element and the
        // rotation of a streak or image element. Size is a multiple of the filter's radius: 0.5
        // with radius 25 gives 12.5.
        double const size = ElementNumber(e, 0, 1.0) * r;
        double const position = ElementNumber(e, 1, 0.5);
        int const kind = e->UserData();
        if (kind == nFSFLensFlareLOCAL::cLFArray::kGeneric || kind == nFSFLensFlareLOCAL::cLFArray::kStreaks) {
            int choice = -1;
            cParameterGroup const* look = ColourChoice(e, choice);
            auto const* falloff = ElementParameter<cParameterProfile>(e, 3);
            // Stands in when an element has no falloff profile. Being static, it is built once and
            // shared by all elements.
            static cProfile const none(1);
            cProfile const& curve = falloff ? falloff->Value() : none;
            // At most one of colour and gradient is set, as choice holds a single value; both sit
            // at index 0 of the chosen group.
            auto const* colour = choice == 0 ? ElementParameter<cParameterColorAlpha>(look, 0) : nullptr;
            auto const* gradient = choice == 1 ? ElementParameter<cParameterGradient>(look, 0) : nullptr;
            if (!colour && !gradient)
                continue;
            if (kind == nFSFLensFlareLOCAL::cLFArray::kGeneric) {
                int blades = 0;
                double shape = 0.0;
                double rotation = 0.0;
                auto const* bladeChoice = ElementParameter<cParameterGroupEnum>(e, 4);
                // Mode 0 takes the lens's shape, mode 2 the element's own, and any other leaves
                // blades at 0. A missing choice counts as 1, so mode 2 implies that bladeChoice is
                // not null.
                int const bladeMode = bladeChoice ? bladeChoice->Value() : 1;
                if (bladeMode == 0) {
                    blades = lensShapeNow.blades;
                    shape = lensShapeNow.roundness;
                    // The lens rotation is still in degrees, while Turn below already returns
                    // radians; converting in both places would shrink the angle.
                    rotation = lensShapeNow.rotation * kDegrees;
                } else if (bladeMode == 2) {
                    auto const* own = dynamic_cast<cParameterGroup const*>(bladeChoice->CurrentParameter());
                    blades = Whole(own, 0, 5);
                    shape = ElementNumber(own, 1, 0.6);
                    rotation = Turn(own, 2);
                }
                // The test above guarantees a gradient when there is no colour. The single colour
                // is premultiplied first; the gradient is passed as it is.
                if (colour)
                    renderer->AddFlare(new cFlareGeneric(tint, brightness, size, position, blades, shape, rotation,
                                                         Premultiplied(colour->Value()), curve, aspect));
                else
                    renderer->AddFlare(new cFlareGeneric(tint, brightness, size, position, blades, shape, rotation,
                                                         gradient->Value(), curve, aspect));
            } else {
                double const rotation = Turn(e, 4);
                int const count = Whole(e, 5, 50);
                double const base = ElementNumber(e, 6, 0.5);
                double const variation = ElementNumber(e, 7, 0.5);
                int const seed = Whole(e, 8, 123456);
                // Streaks pass 0 and 0.0 where the generic flare passes blades and shape, so the
                // lens shape has no effect on them.
                if (colour)
                    renderer->AddFlare(new cFlareStreaks(tint, brightness, size, position, 0, 0.0, rotation, count,
                                                         seed, 1, base, variation, Premultiplied(colour->Value()),
                                                         curve, aspect));
                else
                    renderer->AddFlare(new cFlareStreaks(tint, brightness, size, position, 0, 0.0, rotation, count,
                                                         seed, 1, base, variation, gradient->Value(), curve, aspect));
            }
        } else if (kind == nFSFLensFlareLOCAL::cLFArray::kImage) {
            auto const* images = ElementParameter<cParameterSequenceSource>(e, 2);
            RGBABlock const* image = images ? images->Value().GetImage(0) : nullptr;
            // An image element without a picture adds no flare, and the loop goes on with the next
            // one.
            if (!image)
                continue;
            // A missing blend mode falls back to kBlendingAdd, but a missing image, tested above,
            // drops the element.
            auto const* mode = ElementParameter<cParameterEnum<eBlendingModesRGBA>>(e, 3);
            renderer->AddFlare(new cFlareImage(tint, brightness, size, position, image,
                                               mode ? mode->Value() : kBlendingAdd, Turn(e, 4), aspect));
        }
    }
    return renderer;
}

} // namespace nFilterStack
