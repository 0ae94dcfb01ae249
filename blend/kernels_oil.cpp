/*
 * Treats the stroke mask as a height map: the difference between the mask samples to the upper
 * left and lower right of a pixel picks its colour, and the pixel's own sample, taken through the
 * table and the stencil, gives the strength. OilKernel makes this walk for both entry points,
 * reading the undo image and writing the page. The callbacks decide only how the picked colour
 * meets the undo pixel, and they run only where the strength is not 0.
 */
#include "blend/kernels_oil.h"

#include <algorithm>

#include "blend/kernelframe.h"

using namespace nMIKernel;

namespace {

// For every painted row: the oil colour of each pixel into C and the
// strength (table, then the stencil) into L; then pixel(S, C, L) for each.
template <class PixelFn>
void OilKernel(const Frame& f, const Pixel* colours, PixelFn&& pixel)
{
    // A mask one column wide has no diagonal neighbours, and the column 0 branch would read past
    // its row; the page is left unwritten.
    if (f.maskWidth < 2)
        return;
    ForPaintedRows(f, [&](int r) {
        const int mr = f.my + r;
        const std::uint16_t* row = f.mask + std::size_t(mr) * f.maskWidth;
        // Upper-left and lower-right rows; the mask's own row at its border.
        const bool top = mr == 0, bottom = mr + 1 == f.maskHeight;
        const std::uint16_t* up = top ? row : row - f.maskWidth;
        const std::uint16_t* dn = bottom ? row : row + f.maskWidth;
        const int du = top ? 0 : -1, dd = bottom ? 0 : 1;
        const std::uint8_t* s = f.stencil ? f.StencilRow(r) : nullptr;
        const Pixel* S = f.UndoRow(r);
        Pixel* D = f.PageRow(r);
        // -1 matches no column, so the one-sided difference is used only when the rectangle
        // reaches the mask's last column.
        const int last = (f.mx + f.w == f.maskWidth) ? f.w - 1 : -1;
        for (int i = 0; i < f.w; ++i) {
            const int mc = f.mx + i;
            const int M = row[mc];
            int diff;
            if (i == 0 && f.mx == 0)
                diff = M - dn[mc + dd];
            else if (i == last)
                diff = up[mc + du] - M;
            else
                diff = up[mc + du] - dn[mc + dd];
            // Samples of 40000 at the upper left and 20000 at the lower right give 20000 >> 7 =
            // 156, so entry 412. Differences of 32768 or more either way are held at the end
            // entries.
            const Pixel C = colours[std::clamp((diff >> 7) + 256, 0, 511)];
            unsigned L = f.table[unsigned(M) >> 8];
            if (L && s)
                L = div255(L * s[i]);
            D[i] = L ? pixel(S[i], C, int(L)) : S[i];
        }
    });
}

} // namespace

void Blend16OilColor(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                     const unsigned char* table, const Pixel* colours)
{
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    OilKernel(f, colours, [](Pixel s, Pixel c, int L) -> Pixel {
        if (L >= 255)
            return c;
        // The oil colour counts as opaque.
        return TowardPixel(s, c | 0xffu, L);
    });
}

void Blend16OilBehind(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                      const unsigned char* table, const Pixel* colours)
{
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    const float scale = 256.0f / 65025.0f;
    OilKernel(f, colours, [scale](Pixel s, Pixel c, int L) -> Pixel {
        const int a = Ch(s, 0);
        if (a == 255)
            return s;
        // k is the share of the pixel still uncovered, scaled by L, in 256ths. With a = 128 and L
        // = 255, k is 127 and alpha becomes 128 + 126 = 254.
        const int k = int(float(L * (255 - a)) * scale);
        return At(a + ((k * 255) >> 8), 0) | At(Ch(s, 1) + ((Ch(c, 1) * k) >> 8), 1)
             | At(Ch(s, 2) + ((Ch(c, 2) * k) >> 8), 2) | At(Ch(s, 3) + ((Ch(c, 3) * k) >> 8), 3);
    });
}
