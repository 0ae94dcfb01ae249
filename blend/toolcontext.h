// The drawing context of the current tool: the images a stroke is painted
// with and the settings the blend kernels read.
#pragma once

#include "core/pixel.h"

class cHudContext;
struct RGBABlock;
struct ByteBlock;
struct MaskBlock;
struct NewTool;

struct ToolContext {
    // The overlay a shape function's guides are drawn into, while they are.
    cHudContext* hud = nullptr;
    int width = 0;                  // of every image of the context (their row length)
    int height = 0;
    RGBABlock* undo = nullptr;      // the page as it was before the stroke (read)
    RGBABlock* page = nullptr;      // the image painted (written)
    RGBABlock* spare = nullptr;     // the spare page, may be null
    MaskBlock* strokeMask = nullptr; // the 16-bit stroke mask, row y at sample y * width
    ByteBlock* stencil = nullptr;   // null while the stencil is off
    Pixel colorA = 0;               // the A pen colour, opaque
    int fieldProtect = 0;           // 0 none, 1 odd rows protected, 2 even rows protected
    int fieldPosition = 0;          // field of the rows that may be painted: 0, 1 or 2
    ByteBlock* paper = nullptr;     // the paper grain, null while the paper is off
    const Pixel* gradient = nullptr; // 256 colours while the tool's gradient switch is on
    // A rectangle (x, y, width, height) of the page changed; null while nobody listens.
    void (*change)(ToolContext* ctx, int x, int y, int w, int h) = nullptr;
    // Redraws the remembered preview area from the page and forgets it; may be null.
    void (*clearPreview)(ToolContext* ctx) = nullptr;
    // The tool that draws with the context (stored before each pointer sample).
    NewTool* tool = nullptr;
};

// Whether row y may not be painted.
inline int TCIsLineProtected(const ToolContext* ctx, int y)
{
    if (ctx->fieldProtect == 0)
        return 0;
    if (ctx->fieldProtect == 1)
        return y & 1;
    return 1 - (y & 1);
}
