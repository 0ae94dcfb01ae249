// Clearing images: the current image or the selected images of the current
// layer to one colour, and the inside of a shape or of the tool mask made
// transparent, image by image through ApplyFilter16 (the colour clear without
// stencil or preserve mode takes a fast path).
#pragma once

#include "core/pixel.h"

struct ToolContext;
struct FShape;

void ApplySeqClear(Pixel colour);
// Fills the page with the colour under the stencil and marks it changed.
void ApplyImageClearFast(ToolContext* ctx, Pixel colour);
// The same, then redraws the whole page.
void ApplyImageClear(ToolContext* ctx, Pixel colour);
// Under the tool mask, each pixel loses alpha in proportion to the mask.
void ApplySeqClearMask(ToolContext* ctx);
// The inside of the closed shape becomes transparent, with a soft edge of
// feather pixels when feather is not 0; the colour is kept but not used.
void ApplySeqClearShape(Pixel colour, FShape* shape, ToolContext* ctx, int feather);
