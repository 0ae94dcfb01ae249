// The colour-match mask every flood starts from: for each pixel of the
// context's page image, whether it matches a colour.
#pragma once

#include "core/pixel.h"

struct ToolContext;
struct MaskBlock;

// Match modes.
enum : int {
    kFloodMatchColourAlpha = 0, // all four bytes within +- tolerance of the seed
    kFloodMatchColour = 1,      // un-premultiplied colour bytes within +- tolerance
    kFloodMatchAlpha = 2,       // alpha within +- tolerance
    kFloodMatchUpToB = 3,       // NOT all four bytes within +- tolerance of the B colour
    kFloodMatchBrightness = 4,  // 2r + 3g + b within +- 6 * tolerance
};

// Writes 65535 for every matching pixel of the context's image and 0 for the
// others, in the mask's own row stride; the part of the image the mask does
// not cover is left out. Any mode other than 0, 1, 2 and 4 is mode 3, which
// reads the context's B colour (opaque black without one). Rows run in
// parallel.
void FillFloodMask(ToolContext* context, MaskBlock* out, Pixel seed, int tolerance, int mode);
