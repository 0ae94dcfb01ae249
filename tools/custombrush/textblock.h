// A text turned into pixels with the text tool's effects (smoothing, hollow
// outline, coloured border, glow), one character of a stroke drawn, the custom
// brush made from a text, and the short sample shown on the page.
#pragma once

#include "core/array.h"
#include "core/pixel.h"

struct MaskBlock;
struct RGBABlock;
struct Textbrush16Tool;
struct ToolContext;

// Block modes: the anchor at the middle of the advance, placed on the target
// point; or the text box at the block's corner past the margins.
enum { kTextBlockCentred = 0, kTextBlockTopLeft = 1 };

// A new block (owned by the caller) holding the text, or null. On entry fx, fy
// are the sub-pixel offsets (0 <= f < 1) of the target point; on return the
// anchor's offset from the block's corner. Null without a glyph font, without
// glyphs, or when the block would be too large.
RGBABlock* text_CreateBlock(Textbrush16Tool* tool, Pixel colour, cArray<int> const& glyphs, double* fx,
                            double* fy, int mode, double aspect);
// Lays the colour over the image through the mask, the mask's corner at (x, y).
void text_blendmask(RGBABlock* image, MaskBlock const* mask, int x, int y, Pixel colour);
// Draws one character of a stroke, pen origin at (x, y), with the context's tool.
void cgDrawCharTC(ToolContext* ctx, double x, double y, int code);
// Makes the custom brush from the text; 1 on success, 0 when nothing rendered.
int text_CreateBrush(Textbrush16Tool* tool, ToolContext* ctx, cArray<int> const& glyphs);
// Shows the text centred on the page's displays for a moment; the page image is
// left as it was.
void FaitPreviewScreen(Textbrush16Tool* tool, ToolContext* ctx, cArray<int> const& glyphs);
