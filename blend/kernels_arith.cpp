/*
 * Computes new colour bytes for page pixels under a mask, taking the old colour from the undo
 * image, so repeating a call over the same undo pixels does not build up the effect. A Frame
 * resolves the rectangle, then rows are walked in chunks with a strength pass before the
 * arithmetic. Light, add and sub pass a small rule to CoverageKernel, screen and multiply pass one
 * to ScaleKernel, and shade and negative have loops of their own. Colour bytes are treated as
 * premultiplied, so additions are capped at the pixel's alpha.
 */
#include "blend/kernels_arith.h"

#include "blend/kernelframe.h"
#include "blend/paperrelief.h"

using namespace nMIKernel;

namespace {

// Runs the coverage-first kernels: rule(S, D, L, i) gives the new colour bytes
// of a covered pixel (alpha byte 0); the page keeps its own alpha there, and an
// uncovered pixel is the undo pixel. The rule may read T[i], filled by colour(T, n, i0, r).
template <class Colour, class Rule>
void CoverageKernel(const Frame& f, Colour&& colour, Rule&& rule)
{
    WithStencil(f, [&]<bool Stencil>() {
        ForPaintedRows(f, [&](int r) {
            const std::uint16_t* m = f.MaskRow(r);
            const std::uint8_t* s = Stencil ? f.StencilRow(r) : nullptr;
            const Pixel* S = f.UndoRow(r);
            Pixel* D = f.PageRow(r);
            ForChunks(f.w, [&](int i0, int n) {
                std::uint32_t L[kChunk], covered[kChunk];
                Pixel T[kChunk];
                // L can be 0 through the table while covered is still set. Such a pixel goes
                // through the rule at strength 0 and keeps the page's alpha, whereas an uncovered
                // one gets the undo pixel, alpha included.
                CoverageFirst<Stencil>(m + i0, Stencil ? s + i0 : nullptr, f.table, n, L, covered);
                colour(T, n, i0, r);
                for (int i = 0; i < n; ++i) {
                    const Pixel sp = S[i0 + i], dp = D[i0 + i];
                    // The OR can place the page's alpha only because the rule leaves byte 0 clear;
                    // a rule that set bits there would corrupt it.
                    const Pixel v = rule(sp, dp, int(L[i]), T[i]) | (dp & 0xffu);
                    D[i0 + i] = (v & covered[i]) | (sp & ~covered[i]);
                }
            });
        });
    });
}

// Fills T with c, or with its relief colour while the paper relief is on.
auto LaidColour(const Frame& f, Pixel c)
{
    // The returned filler holds f by reference, so the Frame must outlive it, as the callers'
    // local f does.
    const bool relief = gMagicBlend && f.ctx->Paper;
    return [&f, c, relief](Pixel* T, int n, int i0, int r) {
        for (int i = 0; i < n; ++i)
            T[i] = c;
        if (relief)
            PaperReliefRow(T, T, n, f.ctx->Paper, f.x + i0, f.y + r);
    };
}

// Leaves T unfilled, so it suits only a rule that ignores its last argument, as the one in
// Blend16Light does.
auto NoColour()
{
    return [](Pixel*, int, int, int) {};
}

// The float scaling of screen and multiply below full strength.
const float kInv65025 = 1.0f / 65025.0f;

// Runs screen and multiply: strength-first, the gradient indexed by the strength.
// rule(c, a, C.c, L, fl) gives a colour byte; fl = float(L) * k.
template <class Rule>
void ScaleKernel(const Frame& f, Rule&& rule)
{
    const Pixel* gradient = f.ctx->GradientColor;
    const Pixel pen = f.ctx->PenA();
    WithStencil(f, [&]<bool Stencil>() {
        ForPaintedRows(f, [&](int r) {
            const std::uint16_t* m = f.MaskRow(r);
            const std::uint8_t* s = Stencil ? f.StencilRow(r) : nullptr;
            const Pixel* S = f.UndoRow(r);
            Pixel* D = f.PageRow(r);
            ForChunks(f.w, [&](int i0, int n) {
                std::uint32_t L[kChunk];
                Pixel T[kChunk];
                StrengthFirst<Stencil>(m + i0, Stencil ? s + i0 : nullptr, f.table, n, L);
                // The index is the strength after table and stencil, so a weaker stencil sample
                // can also pick another gradient entry.
                for (int i = 0; i < n; ++i)
                    T[i] = gradient ? gradient[L[i]] : pen;
                for (int i = 0; i < n; ++i) {
                    const Pixel sp = S[i0 + i], c = T[i];
                    const int l = int(L[i]), a = Ch(sp, 0);
                    // Folds two divisions by 255 into one factor, one for the colour product and
                    // one for the strength.
                    const float fl = float(l) * kInv65025;
                    const Pixel v = Pixel(a) | At(rule(Ch(sp, 1), a, Ch(c, 1), l, fl), 1)
                                  | At(rule(Ch(sp, 2), a, Ch(c, 2), l, fl), 2)
                                  | At(rule(Ch(sp, 3), a, Ch(c, 3), l, fl), 3);
                    D[i0 + i] = (a == 0 || l == 0) ? sp : v;
                }
            });
        });
    });
}

} // namespace

void Blend16Light(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* table)
{
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    // With alpha 200 and L 128, amt is 25600 >> 8 = 100, so a colour of 150 would reach 250 and is
    // held at 200. The shift divides by 256, so L 255 on an opaque pixel adds 254.
    CoverageKernel(f, NoColour(), [](Pixel sp, Pixel, int L, Pixel) {
        const int a = Ch(sp, 0), amt = (a * L) >> 8;
        return At(std::min(a, Ch(sp, 1) + amt), 1) | At(std::min(a, Ch(sp, 2) + amt), 2)
             | At(std::min(a, Ch(sp, 3) + amt), 3);
    });
}

void Blend16Shade(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* table)
{
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    // Scaled by the page's alpha; a page pixel of alpha 0 takes the undo pixel.
    WithStencil(f, [&]<bool Stencil>() {
        ForPaintedRows(f, [&](int r) {
            const std::uint16_t* m = f.MaskRow(r);
            const std::uint8_t* s = Stencil ? f.StencilRow(r) : nullptr;
            const Pixel* S = f.UndoRow(r);
            Pixel* D = f.PageRow(r);
            ForChunks(f.w, [&](int i0, int n) {
                std::uint32_t L[kChunk], covered[kChunk];
                CoverageFirst<Stencil>(m + i0, Stencil ? s + i0 : nullptr, f.table, n, L, covered);
                for (int i = 0; i < n; ++i) {
                    const Pixel sp = S[i0 + i], dp = D[i0 + i];
                    // The amount follows the page's alpha while the colour comes from the undo
                    // image: alpha 200 and L 128 take off 100, and a colour of 80 stops at 0.
                    const int da = Ch(dp, 0), amt = (da * int(L[i])) >> 8;
                    const Pixel v = Pixel(da) | At(std::max(0, Ch(sp, 1) - amt), 1)
                                  | At(std::max(0, Ch(sp, 2) - amt), 2) | At(std::max(0, Ch(sp, 3) - amt), 3);
                    const Pixel use = (da != 0) ? covered[i] : 0u;
                    D[i0 + i] = (v & use) | (sp & ~use);
                }
            });
        });
    });
}

void Blend16Add(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                const unsigned char* table)
{
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    CoverageKernel(f, LaidColour(f, ctx->PenA()), [](Pixel sp, Pixel, int L, Pixel c) {
        const int a = Ch(sp, 0);
        // Scaling the strength by alpha first brings the pen colour into the pixel's premultiplied
        // range. Alpha 128 at L 255 gives v = 128, and a pen byte of 100 then adds 50.
        const unsigned v = div255(unsigned(L * a));
        return At(std::min(a, Ch(sp, 1) + int(div255(unsigned(Ch(c, 1)) * v))), 1)
             | At(std::min(a, Ch(sp, 2) + int(div255(unsigned(Ch(c, 2)) * v))), 2)
             | At(std::min(a, Ch(sp, 3) + int(div255(unsigned(Ch(c, 3)) * v))), 3);
    });
}

void Blend16Sub(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                const unsigned char* table)
{
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    // The darkness of the pen colour, as an opaque colour.
    const Pixel dark = ~ctx->PenA() | 0xffu;
    // Without relief, a pen byte of 200 arrives here as 55, so an opaque pixel at L 255 goes from
    // 100 to 45. A white pen subtracts nothing, a black one the full v.
    CoverageKernel(f, LaidColour(f, dark), [](Pixel sp, Pixel, int L, Pixel k) {
        const int a = Ch(sp, 0);
        const unsigned v = div255(unsigned(L * a));
        return At(std::max(0, Ch(sp, 1) - int(div255(unsigned(Ch(k, 1)) * v))), 1)
             | At(std::max(0, Ch(sp, 2) - int(div255(unsigned(Ch(k, 2)) * v))), 2)
             | At(std::max(0, Ch(sp, 3) - int(div255(unsigned(Ch(k, 3)) * v))), 3);
    });
}

void Blend16Screen(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                   const unsigned char* table)
{
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    // Moves c toward its ceiling a. With c 100, a 200 and pen 128, full strength gives 150; L 128
    // adds 12800 * 128 / 65025 = 25.2, cut to 25, which gives 125.
    ScaleKernel(f, [](int c, int a, int cc, int L, float fl) {
        if (L == 255)
            return c + div255s(cc * (a - c));
        return c + int(float((a - c) * cc) * fl);
    });
}

void Blend16Multiply(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                     const unsigned char* table)
{
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    // Scales c down, so alpha is not needed as a limit. With c 200 and pen 55, full strength gives
    // 43; at L 128 the change is -40000 * 128 / 65025 = -78.7, cut toward zero to -78, which
    // leaves 122.
    ScaleKernel(f, [](int c, int, int cc, int L, float fl) {
        if (L == 255)
            return div255s(cc * c);
        return c + int(float((cc - 255) * c) * fl);
    });
}

void Blend16Negative(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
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
                // The stencil is left out here because the next step applies it with its own
                // rounding: 150 under a sample of 100 is 58.8 and becomes 58.
                StrengthFirst<false>(m + i0, nullptr, f.table, n, L);
                if constexpr (Stencil) {
                    // Here the stencil scales with a truncating division.
                    for (int i = 0; i < n; ++i)
                        L[i] = std::uint32_t(double(L[i] * s[i0 + i]) * (1.0 / 255));
                }
                // Strength 0 (mask 0 included) gives c; 255 gives a - c.
                for (int i = 0; i < n; ++i) {
                    // Unmasked pixels are written too, which restores them from the undo image.
                    // With a 200 and c 50 the span a - 2c is 100: L 102 gives 90, L 255 gives 150.
                    const Pixel sp = S[i0 + i];
                    const int a = Ch(sp, 0), l = int(L[i]);
                    D[i0 + i] = Pixel(a) | At(Ch(sp, 1) + div255s((a - 2 * Ch(sp, 1)) * l), 1)
                              | At(Ch(sp, 2) + div255s((a - 2 * Ch(sp, 2)) * l), 2)
                              | At(Ch(sp, 3) + div255s((a - 2 * Ch(sp, 3)) * l), 3);
                }
            });
        });
    });
}
