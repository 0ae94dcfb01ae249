// The colours an image shows, for the files that keep at most one bit of alpha
// (the 8-bit palette files): what is not transparent shows as the canvas shows
// it, laid over the project's background colour.
#pragma once

#include "core/pixel.h"
#include "raster/rgbablockptr.h"

// Below this alpha a pixel is transparent in such files.
constexpr unsigned kShownAlphaLeast = 5;

// A copy of the image in which every pixel of alpha kShownAlphaLeast or more is
// laid over the background (made opaque) and every other pixel is the opaque
// background, so that it weighs in no palette; null when every pixel is opaque
// already (the image shows its own colours), or when memory runs out (outOfMemory
// then set).
RGBABlockPtr ShownColours(RGBABlock const* image, Pixel background, bool* outOfMemory = nullptr);
