// The hue weight table of the hue-band filters and the colour-space steps they
// share, on straight pixels.
#pragma once

#include "core/pixel.h"

struct cColorChannelRange;

namespace nFilterStack::nKeying {

// 360 entries from the range (0 outside its softness, 359 inside its tolerance),
// each e turned into 359 - e when invert is set. A hue h reads entry trunc(h × 359).
void HueWeightTable(cColorChannelRange const& range, bool invert, int* table);

// The byte a grey of value v comes back as through the conversion there and back.
unsigned char const* GreyRoundTrip();

// Bytes to hue, saturation and lightness (each byte times 1/255); false for a grey.
bool PixelToHSL(Pixel p, double* h, double* s, double* l);
// Hue, saturation and lightness back to a pixel of alpha a, each channel truncated.
Pixel HSLToPixel(double h, double s, double l, unsigned a);

} // namespace nFilterStack::nKeying
