// Icons of images drawn with a pixel ratio.
//
// Until icons take the pixel ratio into account the icon is the plain reduced copy.
#pragma once

#include "formats/layericon.h"

// A reduced copy of the image whose long side is size pixels; null as FaitLayerIconSize.
inline RGBABlock* FaitLayerIconSizeRatio(RGBABlock const* image, int size, double ratio, bool)
{
    (void)ratio;
    return FaitLayerIconSize(image, size);
}
