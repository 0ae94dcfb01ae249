// An image drawn in perspective onto a quadrilateral of another image.
#pragma once

#include "blend/blendingmodes.h"
#include "blend/perspectivewrapping.h"
#include "raster/field.h"

struct RGBABlock;

class cPerspectiveWrappingPixel : public cPerspectiveWrapping<Pixel> {
public:
    // Draws the whole source onto dst so that its corners (0, 0), (w, 0),
    // (w, h), (0, h) land on p0, p1, p2, p3, combined with dst by the mode's
    // row operation at the opacity (0 to 256, 256 full). smooth: every pixel
    // the quadrilateral touches, sampled over its footprint in the source
    // (bilinear when magnified); else the pixels whose centres lie inside,
    // nearest source pixel. Only the rows of the field are touched. With
    // clearOutside the rest of every such row is made transparent. Nothing is
    // drawn when the corners do not form a convex quadrilateral. The whole
    // work is done here, rows spread over the processors.
    cPerspectiveWrappingPixel(RGBABlock const* src, RGBABlock* dst, cPoint2D const& p0, cPoint2D const& p1,
                              cPoint2D const& p2, cPoint2D const& p3, bool smooth, nField::eFieldPosition field,
                              eBlendingModesRGBA mode, int opacity, bool clearOutside);
    ~cPerspectiveWrappingPixel() override = default;

    [[nodiscard]] Pixel ReadPixels(double u, double v, double fw, double fh) const override;
    void WritePixels(Pixel const* line, int x, int y, int count) override;
    Pixel FastReadPixels(double u, double v) const override;
    void ReadPixelsLine(double u, double v, double du, double dv, double fw, double fh, Pixel* out,
                        int n) const override;
    void FastReadPixelsLine(double u, double v, double du, double dv, Pixel* out, int n) const override;

private:
    RGBABlock const* mSource;
    RGBABlock* mDestination;
    tBlendRow mBlend;
    int mOpacity;
};
