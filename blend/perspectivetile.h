// Repeating images drawn in perspective onto a quadrilateral of another image:
// an RGBA image repeated horizontally, vertically or both ways and composited
// with a blending mode, and an 8-bit image repeated both ways and copied.
//
// Each constructor does the whole warp: the source's corners (0, 0), (w, 0),
// (w, h), (0, h) land on p0, p1, p2, p3, the repetition continues the plane up
// to the quadrilateral's horizon (every row when it has none), and only the
// rows of the field are touched. Nothing is drawn when the corners do not form
// a convex quadrilateral.
#pragma once

#include "blend/blendingmodes.h"
#include "blend/perspectivewrapping.h"
#include "raster/field.h"

struct RGBABlock;
struct ByteBlock;

// How a tiled RGBA source repeats.
enum eTileMode : unsigned {
    kTileX = 1,     // left and right; rows above and below the image are transparent
    kTileY = 2,     // up and down; columns left and right of it are transparent
    kTileBoth = 3,  // every way
};

class cPerspectiveWrappingPixelTile : public cPerspectiveWrapping<Pixel> {
public:
    // Composited with dst by the mode's row operation at the opacity (0 to
    // 256, 256 full). smooth: area sampling from a mip pyramid of the source,
    // built for this warp (nothing is drawn when it cannot be built); else
    // the nearest source pixel. A tile mode outside 1 to 3 reads transparent.
    cPerspectiveWrappingPixelTile(RGBABlock const* src, RGBABlock* dst, cPoint2D const& p0, cPoint2D const& p1,
                                  cPoint2D const& p2, cPoint2D const& p3, bool smooth, nField::eFieldPosition field,
                                  eBlendingModesRGBA mode, int opacity, unsigned tileMode);
    ~cPerspectiveWrappingPixelTile() override = default;

    [[nodiscard]] Pixel ReadPixels(double u, double v, double fw, double fh) const override;
    Pixel FastReadPixels(double u, double v) const override;
    void WritePixels(Pixel const* line, int x, int y, int count) override;

private:
    RGBABlock const* mSource;
    RGBABlock* mDestination;
    tBlendRow mBlend;
    int mOpacity;
    unsigned mTileMode;
};

class cPerspectiveWrappingByteTile : public cPerspectiveWrapping<unsigned char> {
public:
    // Samples overwrite dst. smooth: bilinear, wrapped both ways; else the
    // nearest sample.
    cPerspectiveWrappingByteTile(ByteBlock const* src, ByteBlock* dst, cPoint2D const& p0, cPoint2D const& p1,
                                 cPoint2D const& p2, cPoint2D const& p3, bool smooth, nField::eFieldPosition field);
    ~cPerspectiveWrappingByteTile() override = default;

    [[nodiscard]] unsigned char ReadPixels(double u, double v, double fw, double fh) const override;
    unsigned char FastReadPixels(double u, double v) const override;
    void WritePixels(unsigned char const* line, int x, int y, int count) override;

private:
    ByteBlock const* mSource;
    ByteBlock* mDestination;
};
