// Neighbourhood MI kernels: blur, sharpen and emboss read pixels around the
// covered one, always from the undo image.
#pragma once

#include "blend/mikernel.h"

// Box blur of side strength / 32 pixels; allocates a work block per call
// (skips the rectangle when it cannot).
void Blend16Smooth(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                   const unsigned char* table);
// Sharpen and emboss leave the image's outer columns and rows unchanged.
void Blend16Sharp(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* table);
void Blend16Emboss(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                   const unsigned char* table);
