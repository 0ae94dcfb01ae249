// Brush and display mixing kernels on premultiplied pixels, and the product table
// mul255c[(b << 8) | a] = a * b / 255 rounded away from zero (a 0..255, b -255..255).
#pragma once

#include "blend/aerobrush.h"
#include "raster/pixel.h"

#include <cstdint>

extern std::int16_t* mul255;  // the whole table (512 x 256 entries), null until OpenAero
extern std::int16_t* mul255c; // its row for factor 0

int OpenAero();
void CloseAero();

// src over dst at an opacity; AeroBrushRect and cpu_AeroBrushRect forward here.
void FoncAeroBrushRect(Pixel* dst, const Pixel* src, int w, int h, int opacity, int dstGap, int srcGap);
void cpu_AeroBrushRect(Pixel* dst, const Pixel* src, int w, int h, int opacity, int dstGap, int srcGap);

// Scales every byte of the pixels whose alpha is not 0 by density / 256 (above 254: a copy);
// pixels of alpha 0 are copied. Gaps are pixels skipped after each row of w.
void ChangeDensitePixel(const Pixel* src, Pixel* dst, int w, int h, int srcGap, int dstGap, int density);
