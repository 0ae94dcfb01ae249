// Icons of images: a reduced copy whose long side has a given length.
#pragma once

struct RGBABlock;

// A new block of the image scaled so that its long side is size pixels and the other
// side keeps the proportion (at least 1 pixel); the caller owns it. Null for a null or
// empty image or when the block cannot be allocated.
RGBABlock* FaitLayerIconSize(RGBABlock const* image, int size);
