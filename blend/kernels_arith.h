// Colour-arithmetic MI kernels: change the colour bytes of the existing pixels
// by arithmetic with their own alpha or with the A pen colour, never alpha:
// light, shade, add, sub, screen, multiply and negative.
#pragma once

#include "blend/mikernel.h"

void Blend16Light(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* table);
void Blend16Shade(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* table);
void Blend16Add(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                const unsigned char* table);
void Blend16Sub(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                const unsigned char* table);
void Blend16Screen(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                   const unsigned char* table);
void Blend16Multiply(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                     const unsigned char* table);
void Blend16Negative(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                     const unsigned char* table);
