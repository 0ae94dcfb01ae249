// An image drawn in perspective onto a quadrilateral of another image.
#pragma once

#include "core/point2d.h"
#include "filterstack/blendingmodes.h"
#include "raster/field.h"

struct RGBABlock;

class cPerspectiveWrappingPixel {
public:
    // Draws the whole source onto dst so that its corners (0, 0), (w, 0), (w, h),
    // (0, h) land on p0, p1, p2, p3, on the rows of the field, laid over dst at
    // the opacity (0 to 256). Nothing is drawn when the corners give no
    // projective transform.
    // For now: nearest sampling, and every mode but copy and replace lays the
    // pixels over dst (the filtered and last flags are not read).
    cPerspectiveWrappingPixel(RGBABlock const* src, RGBABlock* dst, cPoint2D const& p0, cPoint2D const& p1,
                              cPoint2D const& p2, cPoint2D const& p3, bool filtered,
                              nField::eFieldPosition field, eBlendingModesRGBA mode, int opacity, bool last);
    ~cPerspectiveWrappingPixel() = default;
};
