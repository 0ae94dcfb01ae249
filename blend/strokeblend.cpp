/*
 * Trims a stroke rectangle to the context and moves the mask origin with it, then calls the given
 * kernel once, or not at all when nothing is left.
 */
#include "blend/strokeblend.h"

#include "blend/toolcontext.h"

namespace {

// Right and bottom edges from the unclipped position, then left and top.
bool Clip(const ToolContext* ctx, int& mx, int& my, int& x, int& y, int& w, int& h)
{
    if (x + w > ctx->Width)
        w = ctx->Width - x;
    if (y + h > ctx->Height)
        h = ctx->Height - y;
    // The mask origin advances by the columns cut off: x = -3, w = 10, mx = 0 becomes x = 0, w =
    // 7, mx = 3.
    if (x < 0) {
        mx -= x;
        w += x;
        x = 0;
    }
    if (y < 0) {
        my -= y;
        h += y;
        y = 0;
    }
    // A rectangle wholly outside ends with a size of zero or less.
    return w > 0 && h > 0;
}

} // namespace

void ClipBlendMaskImage(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                        const unsigned char* table, BlendMIFunc fn)
{
    if (Clip(ctx, mx, my, x, y, w, h))
        fn(mask, mx, my, x, y, w, h, ctx, table);
}

void ClipBlendOilMaskImage(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h,
                           ToolContext* ctx, const unsigned char* table, const Pixel* colours,
                           BlendOilMIFunc fn)
{
    if (Clip(ctx, mx, my, x, y, w, h))
        fn(mask, mx, my, x, y, w, h, ctx, table, colours);
}
