// Copying every image of a sequence into a new one through a block, cropped or
// resized, with runs of identical images kept shared.
#pragma once

#include "raster/field.h"

class cPackAnim;
struct RGBABlock;
struct ByteBlock;
struct SelectionMask;

// Appends to dst one image per image of src: the rectangle of the size of out at
// (x, y) of the source image (work has the source size); interlaced, each field
// stays in its own field; with a selection, every pixel is scaled by the
// selection's byte at its source place. Progress done + i of total. 1, or 0 when
// an image cannot be added or the user stopped the work.
int PUCropAnim(cPackAnim* src, cPackAnim* dst, RGBABlock* work, RGBABlock* out, int done, int total, int x, int y,
               SelectionMask* mask, nField::eFieldOrder order);
// The same loop, each image scaled into out (mode 2) or its top-left part that fits
// copied into out (any other mode).
int PUResizeAnim(cPackAnim* src, cPackAnim* dst, int mode, RGBABlock* work, RGBABlock* out, int done, int total);
// Scales every pixel of out by the byte at (x + column, y + row) of mask: 0 clears
// it, 255 keeps it, m in between multiplies each channel by m / 255 (truncated).
void MaskCroppedBlock(RGBABlock* out, ByteBlock const* mask, int x, int y);
