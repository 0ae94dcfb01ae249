#include "blend/preserveclip.h"

#include <cstdint>

#include "blend/toolcontext.h"
#include "raster/pixelrun.h"
#include "raster/rgbablock.h"

namespace {

// Each page pixel takes the undo pixel's alpha, its colour scaled down where
// alpha shrinks and topped up from the undo colour where it grows.
void PreserveAlphaRow(const Pixel* S, Pixel* D, int n)
{
    for (int i = 0; i < n; ++i) {
        const Pixel s = S[i], d = D[i];
        const unsigned sa = nPixel::Alpha(s), da = nPixel::Alpha(d);
        if (sa == da)
            continue;
        if (sa == 0) {
            D[i] = 0;
        } else if (da == 0) {
            D[i] = s;
        } else if (sa < da) {
            const unsigned f = unsigned(float(sa) / float(da) * 256.0f);
            D[i] = nPixel::Make(sa, (nPixel::Red(d) * f) >> 8, (nPixel::Green(d) * f) >> 8,
                                (nPixel::Blue(d) * f) >> 8);
        } else {
            const unsigned f = unsigned(float(sa - da) / float(sa) * 256.0f);
            D[i] = nPixel::Make(sa, (nPixel::Red(d) + ((nPixel::Red(s) * f) >> 8)) & 0xffu,
                                (nPixel::Green(d) + ((nPixel::Green(s) * f) >> 8)) & 0xffu,
                                (nPixel::Blue(d) + ((nPixel::Blue(s) * f) >> 8)) & 0xffu);
        }
    }
}

// Channel byte k of the undo image's straight colour at the page's alpha,
// after raising the page's alpha to the undo image's.
inline Pixel RestoreChannel(Pixel d, Pixel s, int k)
{
    const unsigned sa = nPixel::Alpha(s);
    unsigned da = nPixel::Alpha(d);
    if (da < sa) {
        da = sa;
        d = (d & ~0xffu) | da;
    }
    const int shift = 8 * k;
    const unsigned sk = (s >> shift) & 0xffu;
    unsigned v;
    if (sk == 0)
        v = 0;
    else if (sa == 0)
        v = sk; // not premultiplied: no alpha to scale by, keep the undo byte
    else
        v = unsigned(float(da * sk) / float(sa)) & 0xffu;
    return (d & ~(Pixel(0xffu) << shift)) | (Pixel(v) << shift);
}

template <int K1, int K2>
void RestoreChannelsRow(const Pixel* S, Pixel* D, int n)
{
    for (int i = 0; i < n; ++i) {
        Pixel d = RestoreChannel(D[i], S[i], K1);
        if constexpr (K2 != 0)
            d = RestoreChannel(d, S[i], K2);
        D[i] = d;
    }
}

using RowFn = void (*)(const Pixel*, Pixel*, int);

// The channels to restore for the channel bits of a mode, tested in order.
RowFn ChannelRestorer(int mode)
{
    const bool r = mode & nPreserve::kRed, g = mode & nPreserve::kGreen, b = mode & nPreserve::kBlue;
    if (r && g)
        return RestoreChannelsRow<3, 0>;
    if (r && b)
        return RestoreChannelsRow<2, 0>;
    if (g && b)
        return RestoreChannelsRow<1, 0>;
    if (r)
        return RestoreChannelsRow<2, 3>;
    if (b)
        return RestoreChannelsRow<2, 1>;
    if (g)
        return RestoreChannelsRow<1, 3>;
    return nullptr;
}

} // namespace

void ClipBlend16PreserveTrans(ToolContext* ctx, int x, int y, int w, int h, int mode)
{
    const int W = ctx->Width, H = ctx->Height;
    if (x + w > W)
        w = W - x;
    if (y + h > H)
        h = H - y;
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    if (w < 1 || h < 1 || mode == 0 || !ctx->Image || !ctx->UndoImage)
        return;

    const Pixel* undo = ctx->UndoImage->pixels;
    Pixel* page = ctx->Image->pixels;
    auto S = [&](int r) { return undo + std::size_t(y + r) * W + x; };
    auto D = [&](int r) { return page + std::size_t(y + r) * W + x; };

    if (mode & nPreserve::kTransparency)
        for (int r = 0; r < h; ++r)
            PreserveAlphaRow(S(r), D(r), w);

    if (mode & (nPreserve::kEvenRows | nPreserve::kOddRows)) {
        const int parity = (mode & nPreserve::kEvenRows) ? 0 : 1;
        for (int r = ((y & 1) == parity) ? 0 : 1; r < h; r += 2)
            pixelcpy(D(r), S(r), w);
    }

    if (RowFn restore = ChannelRestorer(mode))
        for (int r = 0; r < h; ++r)
            restore(S(r), D(r), w);
}
