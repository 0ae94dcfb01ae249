#include "formats/layericon.h"

#include "raster/rgbablock.h"
#include "raster/stretch.h"

#include <algorithm>
#include <cstdint>

RGBABlock* FaitLayerIconSize(RGBABlock const* image, int size)
{
    if (!image || !image->pixels || image->width < 1 || image->height < 1 || size < 1)
        return nullptr;
    const int w = image->width, h = image->height;
    int iw = size, ih = size;
    if (w >= h)
        ih = std::max(1, int(std::int64_t(h) * size / w));
    else
        iw = std::max(1, int(std::int64_t(w) * size / h));
    RGBABlock* icon = AllocBlockFast(iw, ih);
    if (icon)
        StretchBlock(image, 0, 0, w, h, icon, 0, 0, iw, ih);
    return icon;
}
