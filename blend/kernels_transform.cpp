/*
 * Repaints each covered pixel from its undo value, so going over the same area again replaces the
 * earlier result instead of adding to it. Solarize, tint, colorize, saturate and unsaturate hand a
 * per-pixel rule to StrengthKernel, which finds the strength and copies the pixels of strength 0;
 * erase and grain walk the rows themselves. Pixels hold alpha in the low byte and colour
 * premultiplied by it, so rules that depend on tone divide by alpha first and multiply back
 * afterwards. Tint and colorize must bring their cached pen data up to date before the walk
 * starts.
 */
#include "blend/kernels_transform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "blend/kernelframe.h"
#include "raster/hsl.h"

using namespace nMIKernel;

namespace {

// Walks the painted rows with the usual strength-first strength; calls
// pixel(S, D, L) for every pixel with L != 0, and copies S where L = 0.
template <class PixelFn>
void StrengthKernel(const Frame& f, PixelFn&& pixel)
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
                // The rule never sees L = 0, so it needs no case for it; pixels outside the mask's
                // reach are restored from the undo row.
                for (int i = 0; i < n; ++i)
                    D[i0 + i] = L[i] ? pixel(S[i0 + i], int(L[i])) : S[i0 + i];
            });
        });
    });
}

// c * 255 / a, the straight value of a premultiplied byte; a byte above its
// alpha (not premultiplied) is held at 255.
inline int Unpremultiply(int c, int a) { return std::min(255, (c * 255) / a); }

// The colour bytes of s moved toward those of t by L, with alpha a.
inline Pixel TowardColour(Pixel s, Pixel t, int L, int a)
{
    // Alpha is passed in and not blended: these transforms change colour only, and t was built
    // with the same alpha as s.
    return Pixel(a) | At(int(Toward(Ch(s, 1), Ch(t, 1), L)), 1) | At(int(Toward(Ch(s, 2), Ch(t, 2), L)), 2)
         | At(int(Toward(Ch(s, 3), Ch(t, 3), L)), 3);
}

// A tent curve: it rises to 128 at 128 and falls again, so 200 becomes 56 and 255 becomes 1.
struct SolarizeCurve {
    unsigned char v[256];
    SolarizeCurve()
    {
        for (int i = 0; i < 256; ++i)
            v[i] = static_cast<unsigned char>(i < 128 ? i : 256 - i);
    }
};

// The pen's hue as one of six sextants plus a 16-bit fraction within it, recomputed only when the
// pen changes. A sextant of -1 means there is no hue to tint with.
struct TintHue {
    Pixel pen = 0; // no opaque pen colour is 0
    int sextant = -1;
    int fraction = 0;

    void Update(Pixel c)
    {
        if (c == pen)
            return;
        pen = c;
        double h = 0, s, l;
        const double k = 1.0 / 255;
        // A non-zero return leaves no hue to use. The pen is already stored, so the same colour is
        // not converted again on the next call.
        if (RGB_to_HSL(nPixel::Red(c) * k, nPixel::Green(c) * k, nPixel::Blue(c) * k, &h, &s, &l)) {
            sextant = -1;
            return;
        }
        const double h6 = 6 * h;
        // The offset of 1000 makes trunc round down for slightly negative values too. For h =
        // 0.25, h6 is 1.5, which gives sextant 1 and fraction 32768.
        const double t = std::trunc(h6 + 1000);
        sextant = int(t) - 1000;
        fraction = int((h6 + 1000 - t) * 65536 + 0.5);
    }
};
TintHue gTint;

// A table from luminance to colour for one pen: black up to the pen's darkest shade, on to its
// lightest shade, then up to white. A grey pen has black and white as those two shades, so its
// ramp holds only greys.
struct ColorizeRamp {
    Pixel pen = 0; // no opaque pen colour is 0
    int rgb[256][3] = {};

    static int Luminance(const int c[3])
    {
        // Blend16Clrize weighs pixels with the same three factors; they must stay equal, or pixels
        // would land on ramp entries of another brightness.
        const int l = int(float(c[0]) * 0.3f + float(c[1]) * 0.59f + float(c[2]) * 0.11f);
        return std::clamp(l, 0, 255);
    }

    void Update(Pixel p)
    {
        if (p == pen)
            return;
        pen = p;
        const int c[3] = {int(nPixel::Red(p)), int(nPixel::Green(p)), int(nPixel::Blue(p))};
        const int mx = std::max({c[0], c[1], c[2]}), mn = std::min({c[0], c[1], c[2]});
        int dark[3], light[3];
        // Both shades keep the differences between the pen's channels. Pen (200, 100, 50) gives
        // dark (150, 50, 0) and light (255, 155, 105), with luminances 74 and 179.
        for (int k = 0; k < 3; ++k) {
            dark[k] = c[k] - mn;
            light[k] = c[k] - mx + 255;
        }
        const int l0 = Luminance(dark), l1 = Luminance(light);
        // The weights add up to 1, so raising all three channels by one raises the luminance by
        // one, and single steps lead from dark to light.
        for (int i = l0; i <= l1; ++i)
            for (int k = 0; k < 3; ++k)
                rgb[i][k] = dark[k] + (i - l0);
        if (l0 > 0) {
            for (int k = 0; k < 3; ++k) {
                rgb[0][k] = 0;
                // The slope is 16.16 fixed point, and adding 32768 rounds to nearest. With dark[k]
                // = 150 and l0 = 74, entry 37 is 75. A zero l0 would divide by zero, hence the
                // test above.
                const int s = (dark[k] * 65536) / l0;
                for (int i = 1; i < l0; ++i)
                    rgb[i][k] = (i * s + 32768) >> 16;
            }
        }
        if (l1 < 255) {
            for (int k = 0; k < 3; ++k) {
                const int s = ((255 - light[k]) * 65536) / (255 - l1);
                // The last stretch starts from the exact light shade, replacing whatever the
                // middle loop left at l1.
                rgb[l1][k] = light[k];
                for (int j = 1; j <= 255 - l1; ++j)
                    rgb[l1 + j][k] = light[k] + ((j * s + 32768) >> 16);
            }
        }
    }
};
ColorizeRamp gColorize;

} // namespace

void Blend16Erase(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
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
                // k: the fraction of every byte kept, 255 = all.
                std::uint32_t k[kChunk];
                for (int i = 0; i < n; ++i) {
                    const unsigned v = m[i0 + i];
                    const unsigned L = f.table[v >> 8];
                    unsigned keep;
                    // With a stencil the fraction is computed in doubles and truncated: L = 128
                    // and s = 128 keep 190 of 255.
                    if constexpr (Stencil)
                        keep = unsigned((1.0 - double(L * s[i0 + i]) * (1.0 / 65025)) * 255);
                    else
                        keep = 255 - L;
                    // A zero mask sample keeps the pixel whatever the table holds at entry 0, and
                    // a transparent pixel keeps its colour bytes.
                    k[i] = (v == 0 || (S[i0 + i] & 0xffu) == 0) ? 255u : keep;
                }
                for (int i = 0; i < n; ++i) {
                    const Pixel sp = S[i0 + i];
                    const unsigned kk = k[i];
                    // Alpha and colour shrink by the same factor, which keeps the pixel
                    // premultiplied.
                    D[i0 + i] = Pixel(div255((sp & 0xffu) * kk)) | (Pixel(div255(((sp >> 8) & 0xffu) * kk)) << 8)
                              | (Pixel(div255(((sp >> 16) & 0xffu) * kk)) << 16)
                              | (Pixel(div255((sp >> 24) * kk)) << 24);
                }
            });
        });
    });
}

void Blend16Solarize(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                     const unsigned char* table)
{
    static const SolarizeCurve curve;
    const unsigned char* V = curve.v;
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    StrengthKernel(f, [V](Pixel s, int L) -> Pixel {
        const int a = Ch(s, 0);
        // Alpha is the divisor in Unpremultiply, so transparent pixels must leave here; they come
        // out as 0.
        if (a == 0)
            return 0;
        Pixel t = Pixel(a);
        for (int c = 1; c <= 3; ++c) {
            const int v = Ch(s, c);
            // The curve applies to the straight value: a byte of 100 at alpha 128 stands for 199,
            // which the curve turns into 57 before alpha is multiplied back in.
            t |= At(a == 255 ? V[v] : int(div255(unsigned(V[Unpremultiply(v, a)] * a))), c);
        }
        return TowardColour(s, t, L, a);
    });
}

void Blend16Grain(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* table)
{
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    const float inv255 = 1.0f / 255.0f;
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
            // Three numbers, from -15 to 16, are drawn for every pixel with a non-zero mask
            // sample, before alpha and strength are looked at. How far the rand sequence advances
            // therefore depends on the mask and not on the picture.
            int j[3];
            for (int c = 0; c < 3; ++c)
                j[c] = (std::rand() & 31) - 15;
            const Pixel sp = S[i];
            const int a = Ch(sp, 0);
            if (a == 0)
                continue;
            unsigned L = f.table[v >> 8];
            if (s)
                L = div255(L * s[i]);
            if (L == 0) {
                D[i] = sp;
                continue;
            }
            const float scale = 255.0f / float(a), back = float(a) * inv255, t = float(L) * inv255;
            Pixel out = Pixel(a);
            for (int c = 0; c < 3; ++c) {
                const int cv = Ch(sp, c + 1);
                // The jitter is added at straight scale and then scaled back by alpha, so grain
                // looks equally strong at any opacity: a jitter of 10 at alpha 51 moves the stored
                // byte by about 2. Clamping before scaling back keeps colour within alpha.
                const float X = a < 255 ? std::clamp(float(cv) * scale + float(j[c]), 0.0f, 255.0f) * back
                                        : std::clamp(float(cv + j[c]), 0.0f, 255.0f);
                out |= At(L == 255 ? int(X) : int(float(cv) + (X - float(cv)) * t), c + 1);
            }
            D[i] = out;
        }
    });
}

void Blend16Tint(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                 const unsigned char* table)
{
    // The update must come before sextant and fraction are read. For a pen without a hue the page
    // is not written at all, not even with undo pixels.
    gTint.Update(ctx->PenA());
    if (gTint.sextant < 0)
        return;
    const int sextant = gTint.sextant, fraction = gTint.fraction;
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    StrengthKernel(f, [sextant, fraction](Pixel s, int L) -> Pixel {
        const int a = Ch(s, 0);
        if (a == 0)
            return 0;
        int u[3];
        for (int c = 0; c < 3; ++c)
            u[c] = a < 255 ? Unpremultiply(Ch(s, c + 1), a) : Ch(s, c + 1);
        // The pixel keeps its own highest and lowest channel values and only the hue changes, so a
        // grey pixel stays grey.
        const int hi = std::max({u[0], u[1], u[2]}), lo = std::min({u[0], u[1], u[2]});
        const int d = ((hi - lo) * fraction) >> 16;
        // The middle channel rises from lo in even sextants and falls from hi in odd ones. With hi
        // = 200, lo = 100, sextant 1 and fraction 32768, it is 150.
        const int mid = (sextant & 1) ? hi - d : lo + d;
        // For red, green and blue in turn, the index into levels. Sextant 1 gives red the middle,
        // green the highest and blue the lowest value.
        static constexpr int kOrder[6][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}, {0, 2, 1}};
        const int levels[3] = {hi, mid, lo};
        Pixel t = Pixel(a);
        for (int c = 0; c < 3; ++c) {
            const int v = levels[kOrder[sextant][c]];
            t |= At(a < 255 ? int(div255(unsigned(a * v))) : v, c + 1);
        }
        return TowardPixel(s, t, L);
    });
}

void Blend16Clrize(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                   const unsigned char* table)
{
    gColorize.Update(ctx->PenA());
    const ColorizeRamp& ramp = gColorize;
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    StrengthKernel(f, [&](Pixel s, int L) -> Pixel {
        const int a = Ch(s, 0);
        if (a == 0)
            return 0;
        const float lum = float(Ch(s, 1)) * 0.3f + float(Ch(s, 2)) * 0.59f + float(Ch(s, 3)) * 0.11f;
        // Dividing by alpha turns the premultiplied luminance into a straight one, so the ramp
        // entry does not depend on opacity. The limit of 255 keeps the index in the table when a
        // colour byte exceeds its alpha.
        const int index = std::min(255, a == 255 ? int(lum) : int(lum * (255.0f / float(a))));
        const int* rgb = ramp.rgb[index];
        Pixel t = Pixel(a);
        for (int c = 0; c < 3; ++c)
            t |= At(a < 255 ? int(div255(unsigned(rgb[c] * a))) : rgb[c], c + 1);
        return TowardColour(s, t, L, a);
    });
}

void Blend16Sat(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                const unsigned char* table)
{
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    StrengthKernel(f, [](Pixel s, int L) -> Pixel {
        const int r = Ch(s, 1), g = Ch(s, 2), b = Ch(s, 3), a = Ch(s, 0);
        // Besides leaving greys alone, this ensures that d below is at least 1, so the division by
        // d holds.
        if (r == g && g == b)
            return s;
        if (a == 0)
            return 0;
        // These are the highest and lowest channels; the names hide nothing captured, and have no
        // link to the mask offsets of the enclosing function.
        const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
        const int mid = (mx + mn) >> 1;
        const double d = mx - mid;
        // The spread grows by at most its own size, and no further than black at the low end or
        // alpha at the high end. For (150, 100, 50) at alpha 255, d and e are both 50, so full
        // strength doubles the spread to (200, 100, 0).
        const double e = std::min({d, double(mn), double(a - mx)});
        const double fac = L == 255 ? (e + d) / d : (e * L * (1.0 / 255) + d) / d;
        return Pixel(a) | At(mid + int((r - mid) * fac), 1) | At(mid + int((g - mid) * fac), 2)
             | At(mid + int((b - mid) * fac), 3);
    });
}

void Blend16UnSat(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* table)
{
    const Frame f = MakeFrame(mask, mx, my, x, y, w, h, ctx, table);
    StrengthKernel(f, [](Pixel s, int L) -> Pixel {
        const int r = Ch(s, 1), g = Ch(s, 2), b = Ch(s, 3), a = Ch(s, 0);
        const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
        if (a == 0 || mx == mn)
            return s;
        // The target grey is halfway between the highest and lowest channels, the same centre
        // Blend16Sat spreads from, and not the luminance.
        const int mid = (mx + mn) >> 1;
        if (L == 255)
            return Pixel(a) | At(mid, 1) | At(mid, 2) | At(mid, 3);
        const double t = L * (1.0 / 255);
        // The step is truncated toward zero, so a channel never passes mid: at L = 128, (150, 100,
        // 50) becomes (125, 100, 75).
        return Pixel(a) | At(r + int((mid - r) * t), 1) | At(g + int((mid - g) * t), 2)
             | At(b + int((mid - b) * t), 3);
    });
}
