// Icons of images: a copy fitted into a square, reduced or enlarged.
#pragma once

struct RGBABlock;

// A new block of the image fitted into a square of side size (at least 1): the
// longer side is size pixels, the other in proportion (truncated, at least 1);
// the caller owns it. Null for a null or empty image or when the block cannot
// be allocated. FaitLayerIconSizeRatio(image, size, 1.0, false).
RGBABlock* FaitLayerIconSize(RGBABlock const* image, int size);
