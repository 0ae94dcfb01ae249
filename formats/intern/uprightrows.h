// A picture that a file stores mirrored (rows right to left) or upside down (rows
// bottom first), put upright where it lies.
#pragma once

#include "core/pixel.h"

#include <cstddef>

// The height rows of width pixels (stride pixels apart) each reversed when
// mirrored, and in reverse order when upsideDown.
void PutUpright(Pixel* pixels, std::ptrdiff_t stride, int width, int height, bool mirrored, bool upsideDown);
