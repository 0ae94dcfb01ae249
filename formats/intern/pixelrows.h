// File rows turned into pixels where they lie. Rows of three bytes a pixel become opaque
// pixels: the bytes at the start of a row of pixels, converted from the right so that
// none is written before it is read.
#pragma once

#include "core/pixel.h"

// Blue, green, red bytes (BMP, TGA, Sun).
void BgrToPixelsInPlace(Pixel* row, int count);
// Red, green, blue bytes (PPM, Sun's RGB rasters).
void RgbToPixelsInPlace(Pixel* row, int count);

// Blue, green, red, alpha bytes (BMP, TGA) into pixels (alpha, red, green, blue); whether
// a pixel's alpha is below one of its colours (the file's colours are not premultiplied).
bool BgraToPixelsInPlace(Pixel* row, int count);

// Alpha, blue, green, red bytes (Sun) into pixels.
void AbgrToPixelsInPlace(Pixel* row, int count);
