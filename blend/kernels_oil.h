// Oil paint MI kernels: the colour laid at each pixel is picked from a
// 512-entry colour table by the slope of the stroke mask along the diagonal
// from upper left to lower right (entry 256 for a flat mask).
#pragma once

#include "blend/mikernel.h"

// The table is required here (never null); colours holds 512 pixels.
void Blend16OilColor(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                     const unsigned char* table, const Pixel* colours);
void Blend16OilBehind(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                      const unsigned char* table, const Pixel* colours);
