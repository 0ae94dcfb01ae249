/*
 * Picks the one source pixel that stands for a preview step starting at (x, y) and spanning (dx,
 * dy). Plain and Tile differ in what happens outside the block, and both take their row rule as a
 * template argument, so the field costs no branch per pixel. The six exported functions bind these
 * templates to plain addresses that WrapReader can hand out.
 */
#include "tools/brushes/wrapreaders.h"

#include "raster/rgbablock.h"
#include "raster/sampling.h"

namespace nWrapReaders {

enum eRows { kAll, kLower, kUpper };

// The row of the field that stands for row j.
template <eRows rows>
inline int FieldRow(int j, int height)
{
    // Expects j in 0 .. height - 1. At height 5 row 2 gives 3, while row 4 has no partner and
    // gives 4.
    if constexpr (rows == kLower) {
        int const odd = j | 1;
        return odd < height ? odd : j & ~1;
    } else if constexpr (rows == kUpper) {
        return j & ~1;
    } else {
        (void)height;
        return j;
    }
}

template <eRows rows>
Pixel Plain(RGBABlock const* src, double x, double y, double dx, double dy)
{
    double const px = x + dx * 0.5, py = y + dy * 0.5;
    int const W = src->width, H = src->height;
    // Truncation sends positions between -1 and 0 to index 0, hence the limit of -1; the negated
    // test also refuses NaN.
    if (!(px > -1.0 && px < W && py > -1.0 && py < H))
        return 0;
    return nSampling::Row(src, FieldRow<rows>(int(py), H))[int(px)];
}

template <eRows rows>
Pixel Tile(RGBABlock const* src, double x, double y, double dx, double dy)
{
    int const W = src->width, H = src->height;
    // Wrapping comes before pairing, so the last row of an odd height stands for itself and not
    // for row 0.
    int const i = nSampling::WrapIndex(x + dx * 0.5, W), j = nSampling::WrapIndex(y + dy * 0.5, H);
    return nSampling::Row(src, FieldRow<rows>(j, H))[i];
}

} // namespace nWrapReaders

using namespace nWrapReaders;

Pixel WrapReadPixelAll(RGBABlock const* src, double x, double y, double dx, double dy)
{
    return Plain<kAll>(src, x, y, dx, dy);
}

Pixel WrapReadPixelLower(RGBABlock const* src, double x, double y, double dx, double dy)
{
    return Plain<kLower>(src, x, y, dx, dy);
}

Pixel WrapReadPixelUpper(RGBABlock const* src, double x, double y, double dx, double dy)
{
    return Plain<kUpper>(src, x, y, dx, dy);
}

Pixel WrapReadPixelTileAll(RGBABlock const* src, double x, double y, double dx, double dy)
{
    return Tile<kAll>(src, x, y, dx, dy);
}

Pixel WrapReadPixelTileLower(RGBABlock const* src, double x, double y, double dx, double dy)
{
    return Tile<kLower>(src, x, y, dx, dy);
}

Pixel WrapReadPixelTileUpper(RGBABlock const* src, double x, double y, double dx, double dy)
{
    return Tile<kUpper>(src, x, y, dx, dy);
}

tWrapRead WrapReader(int fieldLine, bool tiled)
{
    switch (fieldLine) {
    case 1:
        return tiled ? WrapReadPixelTileLower : WrapReadPixelLower;
    case 2:
        return tiled ? WrapReadPixelTileUpper : WrapReadPixelUpper;
    default:
        return tiled ? WrapReadPixelTileAll : WrapReadPixelAll;
    }
}
