// One lens flare: a light point and a lens point, an intensity and tint that
// an obscuration layer around the light may dim or colour, and the elements
// drawn along the line in one of four orders. The renderer owns the elements.
#pragma once

#include "core/pixel.h"
#include "core/point2d.h"
#include "raster/field.h"

#include <memory>
#include <vector>

struct RGBABlock;

namespace nFilterStack {

class cFlare;

class cRenderLensFlare {
public:
    // How the obscuration layer acts on the light (luminosity, colour):
    // 0 hidden by opaque parts, 1 let through by opaque parts, 2 tinted by the
    // layer over white, 3 let through and tinted by the layer.
    enum eRenderMode : int { kHide = 0, kReveal = 1, kTint = 2, kRevealTint = 3 };
    // 0 list order, 1 reversed, 2 by position from the light, 3 by position toward it.
    enum eRenderOrder : int { kListOrder = 0, kReverseOrder = 1, kLightToLens = 2, kLensToLight = 3 };

    // layer may be null (no obscuration); it is read here only.
    cRenderLensFlare(cPoint2D const& light, cPoint2D const& lens, double intensity, RGBABlock const* layer,
                     eRenderMode mode, double radius, eRenderOrder order);
    ~cRenderLensFlare();
    cRenderLensFlare(cRenderLensFlare const&) = delete;
    cRenderLensFlare& operator=(cRenderLensFlare const&) = delete;

    // Takes the element.
    void AddFlare(cFlare* flare);
    void Render(RGBABlock* dst, nField::eFieldPosition field);

    // The layer's effect in a disc of the radius around the light: a light
    // whose disc misses the layer has luminosity 0.
    void ComputeObscurationLayerLuminosity(RGBABlock const* layer, eRenderMode mode, double radius,
                                           double* luminosity, Pixel* colour) const;

    double Intensity() const { return mIntensity; }
    Pixel Colour() const { return mColour; }
    int Count() const { return static_cast<int>(mFlares.size()); }
    cFlare* Flare(int i) const { return mFlares[static_cast<size_t>(i)].get(); }

private:
    cPoint2D mLight;
    cPoint2D mLens;
    double mIntensity;
    Pixel mColour;
    eRenderOrder mOrder;
    std::vector<std::unique_ptr<cFlare>> mFlares;
};

} // namespace nFilterStack
