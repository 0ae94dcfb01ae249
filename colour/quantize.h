// Reducing an image to a palette of at most 256 colours.
//
// Stand-in: until the quantiser exists the palette is the image's first distinct
// colours (up to the count asked for), and every other colour takes the nearest.
#pragma once

#include "core/pixel.h"

struct RGBABlock;

// One index per pixel (malloc'd, the caller frees it) and, in *palette, 256
// entries (malloc'd, unused ones 0); null, with *palette null, when memory is
// short or the image is empty. colours: entries used (1 to 256).
unsigned char* GetQuantize(RGBABlock const* image, int colours, Pixel** palette, int flags);
