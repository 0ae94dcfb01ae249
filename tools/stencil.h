// The stencil: an 8-bit block of the page size (255 lets a change through, 0
// blocks it) built from the stencil layers and the selection, with one on/off
// flag shared by all projects (HImage.stencil, stencilOn, stencilLayers).
// Blocks of another size than the page are never read or written.
#pragma once

#include "display/displayflags.h"

#include "core/pixel.h"

class cHudContext;
struct ByteBlock;
struct RGBABlock;

// The stencil block zeroed, or made anew at the page size; also the context's.
ByteBlock* StencilAllocAndClear();
// The same for the stencil-layer block.
ByteBlock* StencilLayersAllocAndClear();
void FreeStencil();
void FreeStencilLayer();
// Sets the flag (rebuilding the display and telling the tools); the new value.
int ChangeStencilFlag(int on);
int ToggleStencilFlag();
// Not 0 while the stencil is on.
int IsStencilShown();
// stencil = max(stencil, alpha), or max(stencil, 255 - alpha) with invert.
void BlendBlockToStencil(const RGBABlock* image, ByteBlock* stencil, int invert);
// stencil = mul255(stencil, selection) while the selection is not empty.
void BlendSelectionToStencil(ByteBlock* stencil);
// Pulls protected pixels of the page back toward the undo image; 1 when applied.
int BlendCurrentImageWithStencil();
// The selection outline for mask rows firstRow .. endRow - 1.
void RefreshStencilHud(cHudContext* hud, int firstRow, int endRow, int phase);
// Tints the protected parts of an image with a 16-pixel checkerboard of the
// colour and its lightness mirror.
void BlendStencilToBlock(const ByteBlock* stencil, RGBABlock* image, Pixel colour, double opacity);
