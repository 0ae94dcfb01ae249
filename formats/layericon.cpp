/*
 * Works out the icon's size from the image's proportions, allocates it and scales the whole image
 * into it.
 */
#include "formats/layericon.h"
#include "formats/layericonratio.h"

#include "raster/field.h"
#include "raster/rgbablock.h"
#include "raster/stretch.h"

#include <cmath>

RGBABlock* FaitLayerIconSizeRatio(RGBABlock const* image, int size, double ratio, bool trilinear)
{
    if (!image || !image->pixels || image->width < 1 || image->height < 1)
        return nullptr;
    if (size < 1)
        size = 1;
    // Written negated so that NaN also falls back to 1.
    if (!(ratio > 0.0) || !std::isfinite(ratio))
        ratio = 1.0;
    double const w = image->width, h = image->height * ratio;
    double iw = size, ih = size;
    // A 300 by 200 image at ratio 2 counts as 300 by 400, so size 64 gives 48 by 64.
    if (w > h)
        ih = std::trunc(h * size / w);
    else
        iw = std::trunc(w * size / h);
    int const nw = iw < 1.0 ? 1 : int(iw), nh = ih < 1.0 ? 1 : int(ih);
    RGBABlock* icon = AllocBlock(nw, nh);
    if (!icon)
        return nullptr;
    // Both sides must shrink; if either stays equal or grows, StretchBlock does the work and
    // trilinear has no effect.
    if (nw < image->width && nh < image->height) {
        if (trilinear)
            nField::BlitTrilinear(image, nField::kFrame, icon, nField::kFrame);
        else
            nField::Blit(image, nField::kFrame, icon, nField::kFrame);
    } else {
        StretchBlock(image, 0, 0, image->width, image->height, icon, 0, 0, nw, nh);
    }
    return icon;
}

RGBABlock* FaitLayerIconSize(RGBABlock const* image, int size)
{
    return FaitLayerIconSizeRatio(image, size, 1.0, false);
}
