/*
 * Warps a repeating RGBA or 8-bit image by supplying the pixel access for the shared row renderer.
 * Each constructor checks its blocks, places the corners, marks the warp as tiled and runs it, and
 * the renderer calls back into the read and write methods here. Those calls reach these overrides
 * because the members are already set and the constructor body is running. Rows go to separate
 * parts of the destination, so writes need no lock.
 */
#include "blend/perspectivetile.h"

#include <cstring>

#include "raster/byteblock.h"
#include "raster/mipmap.h"
#include "raster/rgbablock.h"
#include "raster/sampling.h"

namespace {

template <class Block>
bool Usable(Block const* b)
{
    return b && b->width > 0 && b->height > 0;
}

// trunc(v) when it lies in [0, n), else -1.
inline int Inside(double v, int n)
{
    // The range test comes before the conversion, so huge values and NaN give -1 instead of an
    // undefined cast. Truncation is towards zero: -0.3 gives 0, -1.2 gives -1.
    return v > -1.0 && v < n ? int(v) : -1;
}

} // namespace

cPerspectiveWrappingPixelTile::cPerspectiveWrappingPixelTile(RGBABlock const* src, RGBABlock* dst,
                                                             cPoint2D const& p0, cPoint2D const& p1,
                                                             cPoint2D const& p2, cPoint2D const& p3, bool smooth,
                                                             nField::eFieldPosition field, eBlendingModesRGBA mode,
                                                             int opacity, unsigned tileMode)
    : mSource(src), mDestination(dst), mBlend(GetBlend(mode)), mOpacity(opacity), mTileMode(tileMode)
{
    if (!Usable(src) || !Usable(dst) || !src->pixels || !dst->pixels)
        return;
    Place(dst->width, dst->height, p0, p1, p2, p3, src->width, src->height, smooth, field);
    // Must precede InitMatrix, which works out the horizon only for a tiled warp.
    mTiled = true;
    if (!InitMatrix())
        return;
    if (!smooth) {
        Apply();
        return;
    }
    // The pyramid table serves one image at a time; InitMapping waits for
    // another thread's image to be freed.
    if (InitMapping(src))
        Apply();
    // Reached whether or not InitMapping succeeded, and only after Apply. Returning before it
    // would leave the table taken and other threads waiting.
    FreeMapping();
}

Pixel cPerspectiveWrappingPixelTile::ReadPixels(double u, double v, double fw, double fh) const
{
    // The renderer passes the full footprint, while the mip readers are given half of it: 6 x 4
    // becomes 3 and 2.
    fw *= 0.5;
    fh *= 0.5;
    switch (mTileMode) {
    case kTileX:
        return ReadMipPixelTileX(mSource, u, v, fw, fh);
    case kTileY:
        return ReadMipPixelTileY(mSource, u, v, fw, fh);
    case kTileBoth:
        return ReadMipPixel(mSource, u, v, fw, fh);
    default:
        return 0;
    }
}

Pixel cPerspectiveWrappingPixelTile::FastReadPixels(double u, double v) const
{
    int const W = mSource->width, H = mSource->height;
    int i, j;
    switch (mTileMode) {
    case kTileX:
        i = nSampling::WrapIndex(u, W);
        j = Inside(v, H);
        break;
    case kTileY:
        i = Inside(u, W);
        j = nSampling::WrapIndex(v, H);
        break;
    case kTileBoth:
        i = nSampling::WrapIndex(u, W);
        j = nSampling::WrapIndex(v, H);
        break;
    default:
        return 0;
    }
    // Only an axis that does not repeat can yield -1, so this is where the transparent
    // surroundings of a one-way tile come from.
    if (i < 0 || j < 0)
        return 0;
    return nSampling::Row(mSource, j)[i];
}

void cPerspectiveWrappingPixelTile::WritePixels(Pixel const* line, int x, int y, int count)
{
    // The offset is computed in std::size_t, so a large image does not overflow int.
    mBlend(line, mDestination->pixels + std::size_t(y) * std::size_t(mDestination->width) + x, count, mOpacity);
}

cPerspectiveWrappingByteTile::cPerspectiveWrappingByteTile(ByteBlock const* src, ByteBlock* dst, cPoint2D const& p0,
                                                           cPoint2D const& p1, cPoint2D const& p2,
                                                           cPoint2D const& p3, bool smooth,
                                                           nField::eFieldPosition field)
    : mSource(src), mDestination(dst)
{
    if (!Usable(src) || !Usable(dst) || !src->samples || !dst->samples)
        return;
    Place(dst->width, dst->height, p0, p1, p2, p3, src->width, src->height, smooth, field);
    mTiled = true;
    if (InitMatrix())
        Apply();
}

unsigned char cPerspectiveWrappingByteTile::ReadPixels(double u, double v, double, double) const
{
    // The footprint is ignored, so a shrunken byte tile is interpolated at the footprint's centre
    // and not averaged over it.
    return static_cast<unsigned char>(ReadTileBytePixel(mSource, u, v));
}

unsigned char cPerspectiveWrappingByteTile::FastReadPixels(double u, double v) const
{
    int const i = nSampling::WrapIndex(u, mSource->width), j = nSampling::WrapIndex(v, mSource->height);
    return mSource->samples[std::size_t(j) * std::size_t(mSource->width) + i];
}

void cPerspectiveWrappingByteTile::WritePixels(unsigned char const* line, int x, int y, int count)
{
    std::memcpy(mDestination->samples + std::size_t(y) * std::size_t(mDestination->width) + x, line,
                std::size_t(count));
}
