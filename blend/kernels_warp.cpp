#include "blend/kernels_warp.h"

#include "blend/kernelframe.h"
#include "raster/sampling.h"

using namespace nMIKernel;

void Blend16Warp(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                 const unsigned char* table, int inward)
{
    if (mask->width < 2)
        return;
    const double k = (inward ? -512.0 : 512.0) / 65535;
    // Sample the field being painted.
    const nField::eFieldPosition field = ctx->LineProtect == 2 ? nField::kOddField
                                       : ctx->LineProtect == 1 ? nField::kEvenField
                                                                : nField::kFrame;
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    const RGBABlock* undo = ctx->UndoImage;
    ForPaintedRows(f, [&](int r) {
        const std::uint16_t* m = f.MaskRow(r);
        const std::uint16_t* up = (f.my + r >= 1) ? m - f.maskWidth : m;
        const std::uint8_t* s = f.stencil ? f.StencilRow(r) : nullptr;
        const Pixel* S = f.UndoRow(r);
        Pixel* D = f.PageRow(r);
        for (int i = 0; i < f.w; ++i) {
            const int M = m[i];
            const double gx = (i == 0 && f.mx == 0) ? 0.0 : (M - m[i - 1]) * k;
            const double gy = (M - up[i]) * k;
            if (gx == 0 && gy == 0) {
                D[i] = S[i];
                continue;
            }
            const Pixel p = FieldReadPixel(undo, (x + i) + gx, (y + r) + gy, field);
            D[i] = s ? TowardPixel(S[i], p, s[i]) : p;
        }
    });
}

void Blend16WarpIn(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                   const unsigned char* table)
{
    Blend16Warp(mask, mx, my, x, y, w, h, ctx, table, 1);
}

void Blend16WarpOut(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                    const unsigned char* table)
{
    Blend16Warp(mask, mx, my, x, y, w, h, ctx, table, 0);
}
