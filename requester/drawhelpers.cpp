/*
 * Draws a clipped two-pixel frame, copies an icon into a block of its own, and formats text for
 * the start-up screen.
 */
#include "requester/drawhelpers.h"

#include "platform/services.h"
#include "core/pixel.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/iconsheet.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr Pixel Grey(unsigned v)
{
    return nPixel::Make(255, v, v, v);
}

} // namespace

void TraceCadreClip(RGBABlock* block, int x0, int y0, int x1, int y1, int cx0, int cy0, int cx1, int cy1)
{
    if (!block)
        return;
    auto line = [&](int ax, int ay, int bx, int by, Pixel c) { HRectClipBlock(block, ax, ay, bx, by, c, cx0, cy0, cx1, cy1); };
    line(x0, y0, x1, y0, Grey(0));
    line(x0, y1, x1, y1, Grey(0));
    line(x0, y0, x0, y1, Grey(0));
    line(x1, y0, x1, y1, Grey(0));
    // The inner ring is dark at the top and left and light at the bottom and right, with grey 170
    // in the two corners where they meet. For corners 0 and 9 the top line runs from x 1 to 7 and
    // leaves x 8 to the corner pixel.
    line(x0 + 1, y0 + 1, x1 - 2, y0 + 1, Grey(51));
    line(x0 + 1, y0 + 2, x0 + 1, y1 - 2, Grey(102));
    line(x1 - 1, y0 + 1, x1 - 1, y0 + 1, Grey(170));
    line(x0 + 1, y1 - 1, x0 + 1, y1 - 1, Grey(170));
    line(x0 + 2, y1 - 1, x1 - 1, y1 - 1, Grey(255));
    line(x1 - 1, y0 + 2, x1 - 1, y1 - 2, Grey(221));
}

RGBABlock* GetBlockFromMenuImage(MenuImage* icon)
{
    if (!icon)
        return nullptr;
    RGBABlock* block = AllocBlock(icon->width, icon->height);
    if (!block)
        return nullptr;
    // Cleared first, so that pixels the icon copy leaves out do not hold stale memory.
    block->Clear();
    HCopyBlock8Trans(icon->x, icon->y, block, 0, 0, icon->width, icon->height);
    return block;
}

void PrintToScreen(char const* format, ...)
{
    char buffer[8192];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 8191 characters and a terminator; a null format gives an empty string.
    if (format)
        std::vsnprintf(buffer, sizeof buffer, format, args);
    else
        buffer[0] = 0;
    va_end(args);
    PutToScreen(buffer);
}

void PrintToScreenLine(int line, char const* format, ...)
{
    char buffer[8192];
    va_list args;
    va_start(args, format);
    if (format)
        std::vsnprintf(buffer, sizeof buffer, format, args);
    else
        buffer[0] = 0;
    va_end(args);
    PutToScreenLine(buffer, line);
}
