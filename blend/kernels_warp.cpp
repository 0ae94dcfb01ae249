/*
 * Displaces the picture by the slope of the stroke mask: each page pixel is sampled from the undo
 * image at a point shifted in proportion to the mask differences to its left and upper neighbours.
 * The vector row function is chosen once per call, does as many pixels as it can in a row, and the
 * plain sampler finishes the rest. The stencil then blends between the undo pixel and the sample.
 */
#include "blend/kernels_warp.h"

#include "blend/kernelframe.h"
#include "blend/rowisa.h"
#include "blend/warprow.h"
#include "raster/sampling.h"

#include <atomic>

using namespace nMIKernel;

namespace {

bool ProcessorHasAVX512()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
           __builtin_cpu_supports("avx512bw");
#else
    return false;
#endif
}

// Relaxed order is enough because the flag guards no other data. It is read once per Blend16Warp
// call, so a change takes effect from the next call.
std::atomic<bool> sgAllowAVX512{true};

// The vector form for the row operations' level; null for the plain form.
nWarpRow::tRowFn VectorForm()
{
    if (nRowIsa::Level() != nRowIsa::kAVX2)
        return nullptr;
    if (sgAllowAVX512.load(std::memory_order_relaxed) && nWarpRow::HasAVX512())
        return nWarpRow::RowAVX512();
    // This is null too when the AVX2 form was not built, which again selects the plain form.
    return nWarpRow::RowAVX2();
}

} // namespace

bool nWarpRow::HasAVX512()
{
    static const bool has = RowAVX512() != nullptr && ProcessorHasAVX512();
    return has;
}

bool nWarpRow::AllowAVX512(bool allow)
{
    // Returns the previous setting, so a caller can put it back.
    return sgAllowAVX512.exchange(allow, std::memory_order_relaxed);
}

void Blend16Warp(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                 const unsigned char* table, int inward)
{
    if (mask->width < 2)
        return;
    // A mask difference of 128 shifts the sampling point by about one pixel. The sign of k alone
    // separates inward from outward.
    const double k = (inward ? -512.0 : 512.0) / 65535;
    // Sample the field being painted.
    const nField::eFieldPosition field = ctx->LineProtect == 2 ? nField::kOddField
                                       : ctx->LineProtect == 1 ? nField::kEvenField
                                                                : nField::kFrame;
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    const RGBABlock* undo = ctx->UndoImage;
    // The vector form reads pixel pairs at 32-bit pixel offsets.
    const nWarpRow::tRowFn fast =
        undo->width >= 2 && std::int64_t(undo->width) * undo->height < (std::int64_t(1) << 31) ? VectorForm()
                                                                                                 : nullptr;
    ForPaintedRows(f, [&](int r) {
        const std::uint16_t* m = f.MaskRow(r);
        // The mask's first row serves as its own upper neighbour, so its vertical slope is 0.
        const std::uint16_t* up = (f.my + r >= 1) ? m - f.maskWidth : m;
        const std::uint8_t* s = f.stencil ? f.StencilRow(r) : nullptr;
        const Pixel* S = f.UndoRow(r);
        Pixel* D = f.PageRow(r);
        auto sample = [&](int i) {
            const int M = m[i];
            const double gx = (i == 0 && f.mx == 0) ? 0.0 : (M - m[i - 1]) * k;
            const double gy = (M - up[i]) * k;
            // On flat mask the undo pixel is returned as it is, without a pass through the
            // interpolating reader.
            if (gx == 0 && gy == 0)
                return S[i];
            return FieldReadPixel(undo, (x + i) + gx, (y + r) + gy, field);
        };
        int i = 0;
        if (fast) {
            // The first mask column has no left neighbour: it is read here.
            const int from = f.mx == 0 ? 1 : 0;
            if (from == 1)
                D[0] = sample(0);
            const nWarpRow::Row row{m, up, S, D, x, y + r, k, undo->pixels, undo->width, undo->height,
                                    double(float(undo->width - 0.5)), double(float(undo->height - 0.5)), int(field)};
            // done is the index after the last finished pixel. Working in fours with w = 11 and
            // from = 1, the AVX2 form returns 9 and leaves columns 9 and 10 to the loop below.
            const int done = fast(row, from, f.w);
            if (s)
                for (int j = 0; j < done; ++j)
                    D[j] = TowardPixel(S[j], D[j], s[j]);
            i = done > from ? done : from;
        }
        for (; i < f.w; ++i) {
            const Pixel p = sample(i);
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
