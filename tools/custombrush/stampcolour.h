// The colour-stamp modes of the custom brush: every pixel of a premultiplied
// brush image recoloured from the pens, alpha kept. Rows run in parallel.
#pragma once

#include "core/pixel.h"

struct RGBABlock;

// Two colours: each pixel's brightness (r + 2g + b) / 4 picks a colour
// between b (dark) and a (light). dst has src's size.
void StampTwoColours(const RGBABlock* src, RGBABlock* dst, Pixel a, Pixel b);
// Hue: each pixel takes a's hue and keeps its saturation and lightness (a
// grey a turns the image grey). dst has src's size.
void StampHue(const RGBABlock* src, RGBABlock* dst, Pixel a);
