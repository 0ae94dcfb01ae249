/*
 * Paints a colour or another image onto the page through a mask. Most kernels start from the undo
 * image, so a stroke can be laid again over the same area without building up; Blend16Copy,
 * Blend16Preview and ClipBlendMaskPreview start from the current page, so their calls add up. The
 * kernels built on chunks form strengths first, gather colours in T where these may vary, and then
 * mix. Blend16Merge hands over to Blend16Color when there is no spare image.
 */
#include "blend/kernels_colour.h"

#include <cmath>
#include <cstdlib>

#include "blend/kernelframe.h"
#include "blend/paperrelief.h"

// The clone offset, read afresh in each Blend16Panto call. The source is the target position minus
// the offset, so at 10 page column 50 takes its pixels from column 40.
int PantoX = 10;
int PantoY = 10;

using namespace nMIKernel;

namespace {

// The largest mask sample of the pixel and its four direct neighbours; a
// neighbour outside the mask is left out horizontally and replaced by the
// centre row vertically.
void NeighbourhoodPeak(const Frame& f, int r, int i0, int n, std::uint32_t* g)
{
    const int mr = f.my + r;
    // c, up and dn point at the start of their mask rows, not at mx, so that mc is a true mask
    // column and the edge tests hold for a rectangle that begins inside the mask.
    const std::uint16_t* c = f.mask + std::size_t(mr) * f.maskWidth;
    const std::uint16_t* up = mr >= 1 ? c - f.maskWidth : c;
    const std::uint16_t* dn = mr + 1 < f.maskHeight ? c + f.maskWidth : c;
    for (int i = 0; i < n; ++i) {
        const int mc = f.mx + i0 + i;
        unsigned v = std::max({c[mc], up[mc], dn[mc]});
        if (mc >= 1)
            v = std::max<unsigned>(v, c[mc - 1]);
        if (mc + 1 < f.maskWidth)
            v = std::max<unsigned>(v, c[mc + 1]);
        g[i] = v;
    }
}

} // namespace

void Blend16Color(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* table)
{
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    const bool relief = gMagicBlend && ctx->Paper;
    const Pixel* gradient = ctx->GradientColor;
    const Pixel pen = ctx->PenA();
    WithStencil(f, [&]<bool Stencil>() {
        ForPaintedRows(f, [&](int r) {
            const std::uint16_t* m = f.MaskRow(r);
            const std::uint8_t* s = Stencil ? f.StencilRow(r) : nullptr;
            const Pixel* S = f.UndoRow(r);
            Pixel* D = f.PageRow(r);
            ForChunks(f.w, [&](int i0, int n) {
                std::uint32_t L[kChunk];
                StrengthFirst<Stencil>(m + i0, Stencil ? s + i0 : nullptr, f.table, n, L);
                // A single colour needs no T. The return leaves just this chunk's lambda; the walk
                // goes on with the next chunk.
                if (!gradient && !relief) {
                    TowardRow(S + i0, pen, L, D + i0, n);
                    return;
                }
                Pixel T[kChunk];
                if (gradient) {
                    std::uint32_t g[kChunk];
                    // The gradient entry follows the high byte of the peak, not the table strength
                    // or the stencil, which affect the amount alone. A sample of 0x1000 beside one
                    // of 0x8000 takes entry 128.
                    NeighbourhoodPeak(f, r, i0, n, g);
                    for (int i = 0; i < n; ++i)
                        T[i] = gradient[g[i] >> 8];
                } else {
                    for (int i = 0; i < n; ++i)
                        T[i] = pen;
                }
                if (relief)
                    PaperReliefRow(T, T, n, ctx->Paper, x + i0, y + r);
                TowardRow(S + i0, T, L, D + i0, n);
            });
        });
    });
}

void Blend16Merge(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* table)
{
    if (!ctx->Spare) {
        Blend16Color(mask, mx, my, x, y, w, h, ctx, table);
        return;
    }
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    const Pixel* spare = ctx->Spare->pixels;
    WithStencil(f, [&]<bool Stencil>() {
        ForPaintedRows(f, [&](int r) {
            const std::uint16_t* m = f.MaskRow(r);
            const std::uint8_t* s = Stencil ? f.StencilRow(r) : nullptr;
            const Pixel* S = f.UndoRow(r);
            // The offset uses the page's stride, so the spare image must be as wide as the page.
            const Pixel* P = spare + std::size_t(y + r) * f.stride + x;
            Pixel* D = f.PageRow(r);
            ForChunks(f.w, [&](int i0, int n) {
                std::uint32_t L[kChunk];
                StrengthFirst<Stencil>(m + i0, Stencil ? s + i0 : nullptr, f.table, n, L);
                TowardRow(S + i0, P + i0, L, D + i0, n);
            });
        });
    });
}

void Blend16Behind(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                   const unsigned char* table)
{
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    const bool relief = gMagicBlend && ctx->Paper;
    const Pixel* gradient = ctx->GradientColor;
    const Pixel pen = ctx->PenA();
    WithStencil(f, [&]<bool Stencil>() {
        ForPaintedRows(f, [&](int r) {
            const std::uint16_t* m = f.MaskRow(r);
            const std::uint8_t* s = Stencil ? f.StencilRow(r) : nullptr;
            const Pixel* S = f.UndoRow(r);
            Pixel* D = f.PageRow(r);
            ForChunks(f.w, [&](int i0, int n) {
                std::uint32_t L[kChunk];
                Pixel T[kChunk];
                // The stencil is left out here and narrows the room below instead; using it in
                // both places would count it twice.
                StrengthFirst<false>(m + i0, nullptr, f.table, n, L);
                for (int i = 0; i < n; ++i)
                    T[i] = gradient ? gradient[m[i0 + i] >> 8] : pen;
                if (relief)
                    PaperReliefRow(T, T, n, ctx->Paper, x + i0, y + r);
                for (int i = 0; i < n; ++i) {
                    const Pixel sp = S[i0 + i], c = T[i];
                    const int sa = Ch(sp, 0);
                    // Paint fills just the part the pixel leaves open. With alpha 155 the room is
                    // 100; L 128 gives k = 50 and alpha 205, and a pen byte of 200 adds 39 to the
                    // undo colour.
                    int room = 255 - sa;
                    if constexpr (Stencil)
                        room = int(div255(unsigned(room * s[i0 + i])));
                    // m = 0 gives L = 0 and an opaque pixel no room: both leave S.
                    const int k = int(div255(unsigned(int(L[i]) * room)));
                    D[i0 + i] = At(sa + k, 0) | At(Ch(sp, 1) + int(div255(unsigned(Ch(c, 1) * k))), 1)
                              | At(Ch(sp, 2) + int(div255(unsigned(Ch(c, 2) * k))), 2)
                              | At(Ch(sp, 3) + int(div255(unsigned(Ch(c, 3) * k))), 3);
                }
            });
        });
    });
}

void Blend16Noise(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* table)
{
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    const bool relief = gMagicBlend && ctx->Paper;
    const Pixel* gradient = ctx->GradientColor;
    const Pixel pen = ctx->PenA();
    ForPaintedRows(f, [&](int r) {
        const std::uint16_t* m = f.MaskRow(r);
        const std::uint8_t* s = f.stencil ? f.StencilRow(r) : nullptr;
        const Pixel* S = f.UndoRow(r);
        Pixel* D = f.PageRow(r);
        for (int i = 0; i < f.w; ++i) {
            const unsigned v = m[i];
            if (v == 0) {
                D[i] = S[i];
                continue;
            }
            const int L = f.table[v >> 8];
            // The strength acts as a probability: L 127 passes for draws 0 to 127, L 255 for all
            // of them, and L 0 on a covered pixel still passes for draw 0. Unmasked pixels use up
            // no draw, so the pattern depends on the mask as well as on the shared rand state.
            const int draw = std::rand() & 255;
            if (L < draw) {
                D[i] = S[i];
                continue;
            }
            Pixel c = gradient ? gradient[v >> 8] : pen;
            if (relief)
                c = PaperRelief(c, ctx->Paper, x + i, y + r);
            // The stencil comes after the draw, so it weakens a grain that has landed and does not
            // make grains rarer.
            D[i] = s ? TowardPixel(S[i], c, s[i]) : c;
        }
    });
}

// Takes paint back by degrees, moving the current page toward the undo image. Page 200 over undo
// 100 at L 51 gives 180, and a second call gives 164.
void Blend16Copy(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                 const unsigned char* table)
{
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
                // Strength 0 (mask 0 included) leaves the page as it is.
                TowardRow(D + i0, S + i0, L, D + i0, n);
            });
        });
    });
}

void Blend16Panto(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* table)
{
    // Second clip: the clone source rectangle must lie inside the image.
    const int W = ctx->Width, H = ctx->Height;
    int sx = x - PantoX, sy = y - PantoY;
    // Cutting the source on the left must move target and mask by the same number of columns to
    // keep them paired. With x = 4 and an offset of 10, sx is -6: x becomes 10, mx grows by 6 and
    // w shrinks by 6.
    if (sx < 0) {
        x -= sx;
        mx -= sx;
        w += sx;
        sx = 0;
    }
    if (w < 1 || sx >= W)
        return;
    if (sx + w > W)
        w = W - sx;
    if (sy < 0) {
        y -= sy;
        my -= sy;
        h += sy;
        sy = 0;
    }
    if (h < 1 || sy >= H)
        return;
    if (sy + h > H)
        h = H - sy;

    // Built after the clip, since the Frame copies the rectangle and would not follow later
    // changes to it.
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    WithStencil(f, [&]<bool Stencil>() {
        ForPaintedRows(f, [&](int r) {
            const std::uint16_t* m = f.MaskRow(r);
            const std::uint8_t* s = Stencil ? f.StencilRow(r) : nullptr;
            const Pixel* S = f.UndoRow(r);
            // The source is read from the undo image, so where it overlaps the target, pixels
            // already cloned in this call are not picked up again.
            const Pixel* Q = f.undo + std::size_t(sy + r) * f.stride + sx;
            Pixel* D = f.PageRow(r);
            ForChunks(f.w, [&](int i0, int n) {
                std::uint32_t L[kChunk], keep[kChunk];
                // Pixels with mask 0, or with strength 0 under a stencil, keep the current page.
                // Without a stencil, a covered pixel whose table entry is 0 goes through the mix
                // and comes out as the undo pixel.
                StrengthFirst<Stencil>(m + i0, Stencil ? s + i0 : nullptr, f.table, n, L);
                for (int i = 0; i < n; ++i)
                    keep[i] = (m[i0 + i] == 0 || (Stencil && L[i] == 0)) ? 0xffffffffu : 0u;
                for (int i = 0; i < n; ++i) {
                    const Pixel sp = S[i0 + i], q = Q[i0 + i];
                    const int l = int(L[i]);
                    const Pixel v = At(Ch(sp, 0) - div255s((Ch(sp, 0) - Ch(q, 0)) * l), 0)
                                  | At(Ch(sp, 1) - div255s((Ch(sp, 1) - Ch(q, 1)) * l), 1)
                                  | At(Ch(sp, 2) - div255s((Ch(sp, 2) - Ch(q, 2)) * l), 2)
                                  | At(Ch(sp, 3) - div255s((Ch(sp, 3) - Ch(q, 3)) * l), 3);
                    D[i0 + i] = (v & ~keep[i]) | (D[i0 + i] & keep[i]);
                }
            });
        });
    });
}

void Blend16Preview(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                    const unsigned char* table)
{
    // No undo pixel is read below, yet MakeFrame follows ctx->UndoImage, so it must be present.
    // The stencil is ignored.
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    const bool relief = gMagicBlend && ctx->Paper;
    const Pixel pen = ctx->PenA();
    ForPaintedRows(f, [&](int r) {
        const std::uint16_t* m = f.MaskRow(r);
        Pixel* D = f.PageRow(r);
        ForChunks(f.w, [&](int i0, int n) {
            std::uint32_t L[kChunk];
            Pixel T[kChunk];
            StrengthFirst<false>(m + i0, nullptr, f.table, n, L);
            for (int i = 0; i < n; ++i)
                T[i] = pen;
            if (relief)
                PaperReliefRow(T, T, n, ctx->Paper, x + i0, y + r);
            // Below full strength the colour (relief included) with alpha 255;
            // at full strength the plain pen colour.
            for (int i = 0; i < n; ++i)
                T[i] = L[i] >= 255 ? pen : (T[i] | 0xffu);
            TowardRow(D + i0, T, L, D + i0, n);
        });
    });
}

// Draws the mask in the pen colour at a fractional position, with power in place of a strength
// table and without stencil or relief. mx and my must not be negative, as the clipping checks just
// the far edges of the mask.
void ClipBlendMaskPreview(const MaskBlock* mask, int mx, int my, double x, double y, int w, int h,
                          ToolContext* ctx, double power)
{
    const int W = ctx->Width, H = ctx->Height;
    if (x > W || y > H)
        return;
    // Both floors are taken before x or y is reset to 0. At x = -3 with w = 200 on a page 100
    // wide, the right trim gives 103 and the left one 100, with mx moved on by 3.
    const double fx = std::floor(x), fy = std::floor(y);
    if (w + fx > W)
        w = int(W - fx);
    if (h + fy > H)
        h = int(H - fy);
    if (x < 0) {
        mx = int(mx - fx);
        w = int(w + fx);
        x = 0;
    }
    if (y < 0) {
        my = int(my - fy);
        h = int(h + fy);
        y = 0;
    }
    if (w < 1 || h < 1)
        return;
    // Weights of the right and lower neighbours, from 1 to 256. A whole position gives 256 and
    // reads the next sample alone; a fraction of 0.25 gives 192, one quarter of the sample itself
    // and three quarters of the next.
    const int wx = 256 - int((x - std::floor(x)) * 256);
    const int wy = 256 - int((y - std::floor(y)) * 256);
    const int px = int(x), py = int(y);
    // The mask must hold one more column and row than is drawn.
    if (mx + w + 1 >= mask->width)
        w = mask->width - mx - 1;
    if (my + h + 1 >= mask->height)
        h = mask->height - my - 1;
    if (w < 1 || h < 1)
        return;
    // A full sample of 65535 at power 1 gives 256, which passes the 255 test below and takes the
    // plain pen; 32768 gives 128.
    const float k = float(power * 256 / 65535);
    const Pixel pen = ctx->PenA();
    const int pr = nPixel::Red(pen), pg = nPixel::Green(pen), pb = nPixel::Blue(pen);
    for (int r = 0; r < h; ++r) {
        if (TCIsLineProtected(ctx, py + r))
            continue;
        const std::uint16_t* m0 = mask->samples + std::size_t(my + r) * mask->width + mx;
        const std::uint16_t* m1 = m0 + mask->width;
        Pixel* D = ctx->Image->pixels + std::size_t(py + r) * W + px;
        for (int i = 0; i < w; ++i) {
            const int a = m0[i], b = m0[i + 1], c = m1[i], d = m1[i + 1];
            const int top = a + (((b - a) * wx) >> 8);
            const int bottom = c + (((d - c) * wx) >> 8);
            const int v = top + (((bottom - top) * wy) >> 8);
            if (v == 0)
                continue;
            const float tv = float(v) * k;
            if (tv >= 255.0f) {
                D[i] = pen;
                continue;
            }
            // Short of full strength, alpha moves toward 255 and not toward the pen's own alpha,
            // which is written just in the branch above.
            const int t = int(tv);
            const Pixel dp = D[i];
            D[i] = nPixel::Make(Toward(int(nPixel::Alpha(dp)), 255, t), Toward(int(nPixel::Red(dp)), pr, t),
                                Toward(int(nPixel::Green(dp)), pg, t), Toward(int(nPixel::Blue(dp)), pb, t));
        }
    }
}
