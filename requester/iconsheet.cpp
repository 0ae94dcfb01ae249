#include "requester/iconsheet.h"

#include "raster/rgbablock.h"
#include "requester/iconsheetdata.h"

#include <algorithm>

unsigned char const* IconSheetIndex()
{
    return kBuiltIconSheetIndex;
}

unsigned char const* IconSheetAlpha()
{
    return kBuiltIconSheetAlpha;
}

unsigned char const* IconSheetPalette()
{
    return kBuiltIconSheetPalette;
}

void HCopyBlock8Trans(int sx, int sy, RGBABlock* block, int x, int y, int w, int h)
{
    if (!block || !block->pixels)
        return;
    // A part cut away at the block's left or top edge is the icon's own left or top part.
    if (x < 0) {
        w += x;
        sx -= x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        sy -= y;
        y = 0;
    }
    if (x >= block->width || y >= block->height)
        return;
    w = std::min(w, block->width - x);
    h = std::min(h, block->height - y);
    // Never read outside the sheet.
    if (sx < 0) {
        w += sx;
        x -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        y -= sy;
        sy = 0;
    }
    w = std::min(w, kIconSheetWidth - sx);
    h = std::min(h, kIconSheetHeight - sy);
    if (w < 1 || h < 1)
        return;

    for (int j = 0; j < h; ++j) {
        unsigned char const* idx = kBuiltIconSheetIndex + (sy + j) * kIconSheetWidth + sx;
        unsigned char const* alp = kBuiltIconSheetAlpha + (sy + j) * kIconSheetWidth + sx;
        Pixel* out = block->pixels + static_cast<long>(y + j) * block->width + x;
        for (int i = 0; i < w; ++i) {
            const unsigned a = alp[i];
            if (a == 0)
                continue;
            unsigned char const* c = kBuiltIconSheetPalette + 3 * idx[i];
            if (a == 255) {
                out[i] = nPixel::Make(255, c[0], c[1], c[2]);
                continue;
            }
            const Pixel old = out[i];
            const unsigned k = 255 - a;
            out[i] = nPixel::Make((a * 255 + k * nPixel::Alpha(old)) / 255, (nPixel::Red(old) * k + c[0] * a) / 255,
                                  (nPixel::Green(old) * k + c[1] * a) / 255,
                                  (nPixel::Blue(old) * k + c[2] * a) / 255);
        }
    }
}
