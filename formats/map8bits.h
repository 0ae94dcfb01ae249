// Reducing an image to one palette index a pixel and a palette of 256 entries.
#pragma once

#include "core/pixel.h"

struct RGBABlock;

// The index buffer (width x height bytes at least, rows from the top) and,
// through palette, a 256-entry palette; both are the caller's, released with
// free(). Entries 0 to count - 2 take the opaque colours; pixels of alpha
// below 5 get transparentIndex, and entry count - 1 is the transparency entry
// (keyed) - except where no pixel is transparent and the palette, made of the
// image (modes 2 and 3), needs every entry: an image of exactly count colours
// keeps them all, and every entry is a colour (not keyed).
// The other pixels are mapped by the colour they show: laid over the
// background colour (nFormatsHooks::Background), as the canvas shows them.
// count 0 means 256. Palette modes: 0 a fixed colour cube, 1 the current
// palette, 2 givenPalette (else as 3), 3 a palette computed from the image.
// keyed, when given: on entry, whether givenPalette keeps its entry count - 1
// for transparency (false: its count entries are colours; an image with
// transparent pixels is then mapped onto the first count - 1); on return,
// whether the result does. Without it a given palette keeps the entry.
// Dither: for modes 1 to 3 0 none, else error diffusion; for mode 0 0 none,
// 1 error diffusion, 2 ordered. Null on failure, with nothing left allocated,
// and when the break of saves stops it (savebreak.h): its passes poll it.
unsigned char* FaitMap8bits(RGBABlock const* image, Pixel** palette, int transparentIndex, Pixel const* givenPalette,
                            int count, int paletteMode, int ditherMode, bool* keyed = nullptr);
