// Icons of images drawn with a pixel ratio.
#pragma once

#include "formats/layericon.h"

// A new block of the image fitted into a square of side size (at least 1), its
// height first multiplied by ratio; reductions are resampled (trilinear when
// asked, else bilinear), enlargements take the nearest pixel. Null as
// FaitLayerIconSize.
RGBABlock* FaitLayerIconSizeRatio(RGBABlock const* image, int size, double ratio, bool trilinear);
