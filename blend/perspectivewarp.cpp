/*
 * Draws one image, without repetition, into a quadrilateral of another. The constructor does all
 * the work: it checks the blocks, places the corners and runs the base class's renderer, which
 * calls back into the overrides here. Those pass reads on to the sampling functions and writes to
 * the blending row operation.
 */
#include "blend/perspectivewarp.h"

#include "raster/rgbablock.h"
#include "raster/sampling.h"

cPerspectiveWrappingPixel::cPerspectiveWrappingPixel(RGBABlock const* src, RGBABlock* dst, cPoint2D const& p0,
                                                     cPoint2D const& p1, cPoint2D const& p2, cPoint2D const& p3,
                                                     bool smooth, nField::eFieldPosition field,
                                                     eBlendingModesRGBA mode, int opacity, bool clearOutside)
    : mSource(src), mDestination(dst), mBlend(GetBlend(mode)), mOpacity(opacity)
{
    if (!src || !dst || !src->pixels || !dst->pixels || src->width < 1 || src->height < 1 || dst->width < 1 ||
        dst->height < 1)
        return;
    Place(dst->width, dst->height, p0, p1, p2, p3, src->width, src->height, smooth, field);
    // Has to be set before Apply, which then visits every row and not just those the quadrilateral
    // covers.
    mClearOutside = clearOutside;
    if (InitMatrix())
        Apply();
}

Pixel cPerspectiveWrappingPixel::ReadPixels(double u, double v, double fw, double fh) const
{
    // The leading :: is needed, since the member of the same name hides the sampling function.
    return ::ReadPixels(mSource, u, v, fw, fh);
}

Pixel cPerspectiveWrappingPixel::FastReadPixels(double u, double v) const
{
    return FastReadPixel(mSource, u, v);
}

// The sampling function takes the footprint before the step, the reverse of this method's order.
// All four are doubles, so a swap would compile unnoticed.
void cPerspectiveWrappingPixel::ReadPixelsLine(double u, double v, double du, double dv, double fw, double fh,
                                               Pixel* out, int n) const
{
    ::ReadPixelsLine(mSource, u, v, fw, fh, du, dv, out, n);
}

void cPerspectiveWrappingPixel::FastReadPixelsLine(double u, double v, double du, double dv, Pixel* out,
                                                   int n) const
{
    ::FastReadPixelsLine(mSource, u, v, du, dv, out, n);
}

void cPerspectiveWrappingPixel::WritePixels(Pixel const* line, int x, int y, int count)
{
    mBlend(line, mDestination->pixels + std::size_t(y) * std::size_t(mDestination->width) + x, count, mOpacity);
}
