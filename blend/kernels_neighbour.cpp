#include "blend/kernels_neighbour.h"

#include <algorithm>

#include "blend/kernelframe.h"
#include "raster/field.h"
#include "raster/sampling.h"

using namespace nMIKernel;

namespace {

// Pulls the rectangle in so that every pixel has its eight neighbours inside
// the image; false when nothing is left.
bool TrimToInterior(const ToolContext* ctx, int& mx, int& my, int& x, int& y, int& w, int& h)
{
    if (x == 0) {
        ++mx;
        x = 1;
        --w;
    }
    if (x + w >= ctx->Width)
        --w;
    if (y == 0) {
        ++my;
        y = 1;
        --h;
    }
    if (y + h >= ctx->Height)
        --h;
    return w >= 1 && h >= 1;
}

inline int ClampTo(int v, int a) { return std::min(a, std::max(0, v)); }

// Walks the painted rows of a trimmed rectangle with the strength-first
// strength; rule(S, above, below, L, n, D) writes one chunk, where above and
// below are the undo rows next to S (same columns).
template <class Rule>
void InteriorKernel(const Frame& f, Rule&& rule)
{
    WithStencil(f, [&]<bool Stencil>() {
        ForPaintedRows(f, [&](int r) {
            const std::uint16_t* m = f.MaskRow(r);
            const std::uint8_t* s = Stencil ? f.StencilRow(r) : nullptr;
            const Pixel* S = f.UndoRow(r);
            Pixel* D = f.PageRow(r);
            ForChunks(f.w, [&](int i0, int n) {
                std::uint32_t L[kChunk];
                StrengthFirst<Stencil>(m + i0, Stencil ? s + i0 : nullptr, f.table, n, L);
                rule(S + i0, S + i0 - f.stride, S + i0 + f.stride, L, n, D + i0);
            });
        });
    });
}

} // namespace

void Blend16Sharp(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* table)
{
    if (!TrimToInterior(ctx, mx, my, x, y, w, h))
        return;
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    // c + div255s((16c - 4 sum) L) is 17c - 4 sum at L = 255 and c at L = 0.
    InteriorKernel(f, [](const Pixel* S, const Pixel* up, const Pixel* dn, const std::uint32_t* L, int n, Pixel* D) {
        for (int i = 0; i < n; ++i) {
            const Pixel sp = S[i];
            const int a = Ch(sp, 0), l = int(L[i]);
            Pixel out = Pixel(a);
            for (int c = 1; c <= 3; ++c) {
                const int v = Ch(sp, c);
                const int sum = Ch(S[i - 1], c) + Ch(S[i + 1], c) + Ch(up[i], c) + Ch(dn[i], c);
                out |= At(ClampTo(v + div255s((16 * v - 4 * sum) * l), a), c);
            }
            D[i] = l ? out : sp;
        }
    });
}

void Blend16Emboss(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                   const unsigned char* table)
{
    if (!TrimToInterior(ctx, mx, my, x, y, w, h))
        return;
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    InteriorKernel(f, [](const Pixel* S, const Pixel* up, const Pixel* dn, const std::uint32_t* L, int n, Pixel* D) {
        for (int i = 0; i < n; ++i) {
            const Pixel sp = S[i];
            const int a = Ch(sp, 0), l = int(L[i]);
            Pixel out = Pixel(a);
            for (int c = 1; c <= 3; ++c) {
                const int diff = Ch(dn[i + 1], c) - Ch(up[i - 1], c);
                out |= At(ClampTo(Ch(sp, c) + div255s(4 * diff * l), a), c);
            }
            D[i] = l ? out : sp;
        }
    });
}

void Blend16Smooth(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                   const unsigned char* table)
{
    if (w < 1 || h < 1)
        return;
    // The undo image's neighbourhood with a margin for the largest footprint
    // (5 left and above, 6 right and below), zero outside the image; the
    // protected field's rows rebuilt from the painted field's.
    RGBABlock* work = AllocBlock(w + 11, h + 11);
    if (!work)
        return;
    nField::Copy(ctx->UndoImage, nField::eFieldPosition(ctx->LineProtectOther), x - 5, y - 5, work, nField::kFrame, 0, 0,
                 w + 11, h + 11);
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    WithStencil(f, [&]<bool Stencil>() {
        ForPaintedRows(f, [&](int r) {
            const std::uint16_t* m = f.MaskRow(r);
            const std::uint8_t* s = Stencil ? f.StencilRow(r) : nullptr;
            const Pixel* S = f.UndoRow(r);
            Pixel* D = f.PageRow(r);
            ForChunks(f.w, [&](int i0, int n) {
                std::uint32_t L[kChunk];
                StrengthFirst<Stencil>(m + i0, Stencil ? s + i0 : nullptr, f.table, n, L);
                for (int i = 0; i < n; ++i) {
                    const double side = L[i] / 32.0;
                    D[i0 + i] = L[i] ? ReadPixels(work, i0 + i + 5.5, r + 5.5, side, side) : S[i0 + i];
                }
            });
        });
    });
    rgbablock_free(work);
}
