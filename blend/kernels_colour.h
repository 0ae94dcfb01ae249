// Colour-laying MI kernels: the A pen colour or the colour gradient (colour,
// behind, noise), the spare page (merge), the undo image (copy, the restore
// brush), a displaced copy of it (panto, the clone brush), and the pointer
// preview drawn straight onto the page.
#pragma once

#include "blend/mikernel.h"

// Clone offset of the panto mode (10, 10 at start).
extern int PantoX;
extern int PantoY;

void Blend16Color(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* table);
void Blend16Merge(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* table);
void Blend16Behind(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                   const unsigned char* table);
void Blend16Noise(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* table);
void Blend16Copy(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                 const unsigned char* table);
void Blend16Panto(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* table);
void Blend16Preview(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                    const unsigned char* table);

// Draws mask, placed at the sub-pixel position (x, y), in the A pen colour
// onto ctx's page; power 1.0 maps a full mask sample to the plain colour.
void ClipBlendMaskPreview(const MaskBlock* mask, int mx, int my, double x, double y, int w, int h,
                          ToolContext* ctx, double power);
