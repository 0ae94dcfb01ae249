// The stroke blend driver: clips a rectangle to the drawing context and hands
// it, with the matching rectangle of a coverage mask, to an MI kernel.
#pragma once

#include "blend/mikernel.h"

// Clips x, y, w, h against the context's size (mx, my follow a clipped left or
// top edge) and calls fn when something is left. The caller guarantees that
// the mask holds the samples of the rectangle.
void ClipBlendMaskImage(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                        const unsigned char* table, BlendMIFunc fn);

// The same for the oil kernels, which take the oil colour table as well.
void ClipBlendOilMaskImage(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h,
                           ToolContext* ctx, const unsigned char* table, const Pixel* colours,
                           BlendOilMIFunc fn);
