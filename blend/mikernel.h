// The function types of the mask-through-colour (MI) kernels: each recomputes
// the page image of a drawing context over a rectangle from its undo image,
// a rectangle of a 16-bit coverage mask and a strength table.
#pragma once

#include "core/pixel.h"

struct MaskBlock;
struct ToolContext;

// mask, mask position of the rectangle's first sample (mx, my), image
// rectangle (x, y, w, h), context, strength table (256 bytes, null = identity).
using BlendMIFunc = void (*)(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h,
                             ToolContext* ctx, const unsigned char* table);

// The oil kernels take the oil colour table (512 pixels) after the strength table.
using BlendOilMIFunc = void (*)(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h,
                                ToolContext* ctx, const unsigned char* table, const Pixel* colours);
