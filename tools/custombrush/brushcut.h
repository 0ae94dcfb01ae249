// Cutting and copying part of the page into a new custom brush: the area of a
// selection, the region a flood fill would cover from a point, or the inside
// of a closed shape. Over a range of selected images, or field by field, the
// brush gets one image per frame or per field. On success the custom brush
// tool becomes current with the new brush; the cut forms also clear the taken
// area. The settings are read from the cut tool, which the callers make
// current before calling.
#pragma once

struct ToolContext;
struct SelectionMask;
struct cPointDevice;
struct FShape;
struct MaskBlock;
struct RGBABlock;
struct cb_ImageAnim;

// 1 when a brush was made, 0 otherwise (nothing changed).
int Custombrush16CutSelect(ToolContext* ctx, SelectionMask* selection);
int Custombrush16CopySelect(ToolContext* ctx, SelectionMask* selection);
int Custombrush16CutFlood(ToolContext* ctx, cPointDevice* device);
int Custombrush16CopyFlood(ToolContext* ctx, cPointDevice* device);
// multi: -1 asks whether to take every selected image, 0 takes the current
// image only, any other value takes the selected images.
int Custombrush16CutShape(ToolContext* ctx, FShape* shape, int multi);
int Custombrush16CopyShape(ToolContext* ctx, FShape* shape, int multi);

// Fills brush from the page image (or the composite) under the page mask over
// the rectangle, for the current image or (multi) every selected image.
// 1, or 0 when the brush image could not be allocated.
int cb_GetAnimFromMask(ToolContext* ctx, cb_ImageAnim* brush, int x, int y, int w, int h, int multi);
// Allocates the brush and field images of cb_GetAnimFromMask (AllocBlock);
// tests replace it to make it fail.
extern RGBABlock* (*gBrushCutAlloc)(int w, int h);

// Marks in the page mask (65535) the flood region around (sx, sy) with the
// cut tool's flood settings: colour match, gap closing, the flood, then growth
// (or shrinking) by gap + expand. 1 with its rectangle (grown when the region
// grew), 0 when empty, -1 when the work mask could not be allocated.
int CutFloodRegion(ToolContext* ctx, int range, int mode, int gap, int expand, int sx, int sy, int* x, int* y,
                   int* w, int* h);

// Remaps a rectangle of a blurred mask (m -> 2m - 65534, clamped) so that the
// soft edge lies inside the outline.
void FeatherMaskIn(MaskBlock* mask, int x, int y, int w, int h);

// Inclusive box of the block's pixels that are not 0; 0, 0, 0, 0 when there is none.
void ScanOptimizeCustomBrush(RGBABlock const* block, int* x0, int* y0, int* x1, int* y1);
