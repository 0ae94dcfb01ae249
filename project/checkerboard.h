// Row compositors that lay premultiplied pixels over a checkerboard of two
// colours, so that transparency shows.
//
// w x h pixels are processed row by row; srcSkip and dstSkip are the pixels
// skipped after each row (row length minus w); x and y are the image
// coordinates of the first pixel and only choose the squares. Source and
// destination may be one buffer; the destination skip then serves both.
#pragma once

#include "core/pixel.h"

// 16 x 16 squares: the first colour where bit 16 of x + (y & 16) is clear.
void Alpha2DamierColor(Pixel const* src, Pixel* dst, int w, int h, int srcSkip, int dstSkip, int x,
                       int y, Pixel first, Pixel second);
// The same with 8 x 8 squares.
void Alpha2DamierColor44(Pixel const* src, Pixel* dst, int w, int h, int srcSkip, int dstSkip,
                         int x, int y, Pixel first, Pixel second);
// 16 x 16 squares of the current project's two background colours.
void Alpha2Damier(Pixel const* src, Pixel* dst, int w, int h, int srcSkip, int dstSkip, int x,
                  int y);
// For files: alpha below 5 becomes transparent, alpha 255 is kept, anything
// between is laid over the square and made opaque.
void Alpha2DamierColorFile(Pixel const* src, Pixel* dst, int w, int h, int srcSkip, int dstSkip,
                           int x, int y, Pixel first, Pixel second);
// In place, 8 x 8 squares from (0, 0): the first colour where bit 8 of
// x + (y & 8) is set. Opaque pixels and squares of colour 0 are left alone.
void BlendDamier88(Pixel* block, int w, int h, int rowLength, Pixel first, Pixel second);
