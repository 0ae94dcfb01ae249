/*
 * Keeps its own clone of the falloff curve and fills tables that the caller owns, so Build leaves
 * the look itself unchanged from drawing to drawing.
 */
#include "filterstack/filters/light/flarelook.h"

#include "core/profile.h"
#include "filterstack/filters/light/flare.h"

namespace nFilterStack {

cFlareLook::cFlareLook(Pixel colour, cProfile const& falloff)
    : mMode(0), mColour(colour), mFalloff(falloff.Clone())
{
}

cFlareLook::cFlareLook(cGradient const& gradient, cProfile const& falloff)
    : mMode(1), mColour(0), mGradient(gradient), mFalloff(falloff.Clone())
{
}

cFlareLook::~cFlareLook() = default;

void cFlareLook::Build(Pixel tint, cTables& tables) const
{
    for (unsigned short& entry : tables.lut)
        entry = 0;
    mFalloff->BuildLUT(tables.lut, 256.0);
    for (Pixel& c : tables.colours)
        c = 0;
    // In mode 0 the colours table stays zero, and cFlareStreaks reads the single tinted colour
    // instead.
    if (mMode == 1) {
        mGradient.SampleGradients(nullptr, tables.colours, 256);
        for (Pixel& c : tables.colours)
            c = Tint(c, tint);
    }
    tables.colour = Tint(mColour, tint);
}

} // namespace nFilterStack
