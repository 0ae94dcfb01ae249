// Warp MI kernels: push the picture along the slope of the stroke mask,
// inward or outward; the mask is not a strength and the table is ignored.
// The warp brush's modes 33 (inward) and 32 (outward) select them.
#pragma once

#include "blend/mikernel.h"

// inward: 1 inward, 0 outward. A mask slope of 65535 per pixel moves the
// picture by 512 pixels.
void Blend16Warp(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                 const unsigned char* table, int inward);
void Blend16WarpIn(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                   const unsigned char* table);
void Blend16WarpOut(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                    const unsigned char* table);
