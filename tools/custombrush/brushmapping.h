// The opacity mapping of a brush image: the installed mapping curves laid over
// the image's alpha, as the brush changes and their preview apply them.
#pragma once

struct MaskBlock;
struct RGBABlock;
struct ToolContext;

// Rewrites the image through its mapped alpha: each pixel's alpha × 257 goes
// into mask (the image's size), the installed curves are laid over the box
// (0, 0) .. (x1, y1) centred on the image, and then a mask value of 0 clears
// the pixel, 65535 keeps it, and any other m makes the alpha m·255/65535 with
// the colours rescaled to it. Rows run over the processors.
void MapBrushOpacity(ToolContext* ctx, RGBABlock* image, MaskBlock* mask, double x1, double y1);
