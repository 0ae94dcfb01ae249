// The pictures of a project frame built from its layers: the whole frame, the
// two buffers around the current layer of the edited project (the layers below
// it and those above it, with onion skins, paper and stencil), the stencil,
// thumbnails and the backgrounds laid behind a picture.
#pragma once

#include "core/pixel.h"

class cLayer;
class cMultiProject;
struct ByteBlock;
struct RGBABlock;

// Composition flags (HImage.displayFlags) left by DUGenerateDisplay.
enum : unsigned {
    kDisplayBackground = 0x4,
    kDisplayFront = 0x10,
    kDisplayAlways = 0x20,
    kDisplayBack = 0x40,
    kDisplayFrontOnly = 0x80,
    kDisplayBackOnly = 0x100,
    kDisplayBoth = 0x400,
    kDisplayChecker = 0x2000,
    kDisplayPaper = 0x4000,
    kDisplayStencil = 0x10000,
    kDisplayClearedFlags = 0x167F4,
};
// Display mode word bits of a project (its background flags).
enum : int { kModeBackground = 0x4, kModeChecker = 0x2000, kModePaper = 0x4000, kModeStencil = 0x10000 };

// The whole frame of a project (null: the current one) into a block of its
// size; flags bit 0 lays the background, bit 1 merges the stencil into the alpha.
// 0 when the load break cut the read of a layer short: the block is then not the
// frame, and is not to be kept (a later call makes it whole); else 1.
int DUMakeDisplayImageToBlock(RGBABlock* block, cMultiProject* project, int frame, int flags);
// Rebuilds the stencil, both buffers and the flags of the current project; 0
// when a buffer cannot be had (the flags are then left). Buffers in which the
// load break cut the read of a layer short are made again, and the display
// refreshed, at the interface's next passes (post-event) until they come whole.
int DUGenerateDisplay();
// Both buffers rebuilt and the whole display image recomposed, flags and stencil
// kept; cut buffers are made again as by DUGenerateDisplay.
int DUFastGenerateDisplay();
int DUMakeBackgroundBuffer(RGBABlock* block);
int DUMakeForgroundBuffer(RGBABlock* block);
bool DUNeedBackBuffer();
bool DUNeedFrontBuffer();
bool DUNeedStencilLayer(int frame);
bool DUNeedStencilSelection();
bool DUNeedStencilBuffer();
// The stencil of the current frame (scratch: a page-sized work block, null for
// the composite's own); 0 when it cannot be made.
int DUGenerateStencil(RGBABlock* scratch = nullptr);
// A new stencil of a frame of the block's size, or null when nothing is stencilled.
ByteBlock* DUMakeStencilImage(RGBABlock* scratch, int frame);
int DUMakeFrontImageToBlock(RGBABlock* block, cMultiProject* project, int frame, cLayer const* layer, int flags);
int DUMakeBackImageToBlock(RGBABlock* block, cMultiProject* project, int frame, cLayer const* layer, int flags);
int DUMakeDisplayThumbnailToBlock(RGBABlock* block, cMultiProject* project, int frame, int flags);
// Onion skins of a layer around a frame; the argument and the answer: whether
// the block holds something yet.
int DUBlendPelure(cMultiProject* project, cLayer* layer, RGBABlock* block, int frame, int initialised);
// A tinted onion frame; the result of the layer's read (0 when it failed).
int BlendColorPelure(cMultiProject* project, cLayer* layer, RGBABlock* block, int frame, float density,
                     Pixel colour);
// Backgrounds laid behind a block: the project's, the current project's, or by
// mode (0 none, 1 colour, 2 checkerboard); file: the variants for file output.
int DUBlendBackGround(cMultiProject* project, RGBABlock* block, int file);
int BlendBackGround(RGBABlock* block, int file);
int DUBlendBackGroundMode(RGBABlock* block, int mode, int file, Pixel colour1, Pixel colour2);
