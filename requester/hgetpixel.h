// The colour under a point: of the main window (requesters, their gadgets,
// the canvas through its display window) or of the current project's page.
#pragma once

#include "core/pixel.h"

// A premultiplied pixel made straight: alpha 0 gives 0, alpha 255 leaves it,
// otherwise each colour channel is channel * 255 / alpha, at most 255.
Pixel UnpremultiplyPixel(Pixel p);
// The straight colour and alpha under a main-window point. A gadget that
// answers colour picks (message 217) gives the colour it reports.
Pixel HGetPixelAlpha(int x, int y);
// As HGetPixelAlpha, made opaque.
Pixel HGetPixel(int x, int y);
// The displayed colour of a page pixel of the current project; the
// requesters' background colour outside the page.
Pixel HGetPixelLayers(int x, int y);
