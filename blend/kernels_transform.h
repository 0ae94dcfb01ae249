// Pixel-transform MI kernels: each covered pixel is transformed by a rule of
// its own and blended in by the strength: erase, solarize, grain, tint,
// colorize, saturate and unsaturate.
#pragma once

#include "blend/mikernel.h"

void Blend16Erase(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* table);
void Blend16Solarize(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                     const unsigned char* table);
void Blend16Grain(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* table);
// Tint and colorize cache what they derive from the A pen colour, process-wide:
// they must not run on two threads at once.
void Blend16Tint(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                 const unsigned char* table);
void Blend16Clrize(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                   const unsigned char* table);
void Blend16Sat(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                const unsigned char* table);
void Blend16UnSat(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* table);
