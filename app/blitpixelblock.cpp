/*
 * Maps one piece of the screen back into the source area by proportion and copies it, recording a
 * failure in the shared step data.
 */
#include "app/blitpixelblock.h"

#include "platform/ospixelblock.h"

int cBlitPixelBlock::Blit(int x0, int y0, int x1, int y1, void* data)
{
    cBlitPixelBlock* step = static_cast<cBlitPixelBlock*>(data);
    double sx = (x0 - step->dx) * step->sw / step->dw + step->sx;
    double sy = (y0 - step->dy) * step->sh / step->dh + step->sy;
    if (sx < 0)
        sx = 0;
    if (sy < 0)
        sy = 0;
    // The corners are included, hence x1 + 1: with a source 100 wide shown 200 wide at 0, the
    // piece 50 to 99 starts at 25 and is 50 - 25 = 25 wide.
    double sw = step->sx + step->sw * (x1 + 1 - step->dx) / step->dw - sx;
    double sh = step->sy + step->sh * (y1 + 1 - step->dy) / step->dh - sy;
    int ok = step->source->BlitToScreen(sx, sy, sw, sh, x0, y0, x1 + 1 - x0, y1 + 1 - y0);
    if (!ok)
        step->failed = 1;
    return ok;
}
