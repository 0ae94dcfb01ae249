#include "display/displayarea.h"

#include "blend/blendpixels.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>

cDisplayArea::cDisplayArea(RGBABlock const* source, RGBABlock* dest, int x, int y, int w, int h, bool filtered,
                           nGeometry::cContext2D const& toSource, int fade)
    : mSource(source), mDest(dest), mX(x), mY(y), mW(w), mH(h), mFiltered(filtered), mM(toSource.Matrix()),
      mSourceWidth(source->width), mSourceHeight(source->height), mSourcePixels(source->pixels), mFade(fade)
{
}

void cDisplayArea::Apply()
{
    RunMulti(mY, mY + mH - 1);
}

void cDisplayArea::Run(int first, int last)
{
    for (int r = first; r <= last; ++r)
        Row(r);
}

void cDisplayArea::Row(int r) const
{
    const double SW = mSourceWidth, SH = mSourceHeight;
    const double ry = r + 0.5;
    auto px = [&](double c) { return mM.m00 * c + mM.m01 * ry + mM.m02; };
    auto py = [&](double c) { return mM.m10 * c + mM.m11 * ry + mM.m12; };
    auto outside = [&](double c) {
        const double x = px(c), y = py(c);
        return !(x >= 0) || !(y >= 0) || x >= SW || y >= SH;
    };
    {
        const double a = mX + 0.5, b = mX + mW + 0.5;
        const double xa = px(a), xb = px(b), ya = py(a), yb = py(b);
        if ((xa < 0 && xb < 0) || (ya < 0 && yb < 0) || (xa >= SW && xb >= SW) || (ya >= SH && yb >= SH))
            return;
    }
    // The inside columns form one run (the map is affine).
    int c0 = mX, c1 = mX + mW - 1;
    while (c0 <= c1 && outside(c0 + 0.5))
        ++c0;
    while (c1 >= c0 && outside(c1 + 0.5))
        --c1;
    if (c0 > c1)
        return;
    Pixel* out = mDest->pixels + std::size_t(r) * mDest->width;
    const int lastX = mSourceWidth - 1, lastY = mSourceHeight - 1;
    if (!mFiltered) {
        constexpr double k = 0.50000001;
        const double ry2 = r + k;
        double sx = mM.m00 * (c0 + k) + mM.m01 * ry2 + mM.m02;
        double sy = mM.m10 * (c0 + k) + mM.m11 * ry2 + mM.m12;
        const double dx = mM.m00, dy = mM.m10;
        if (dy == 0) {
            // Axis-aligned: one source row.
            const int iy = std::min(int(sy), lastY);
            Pixel const* src = mSourcePixels + std::size_t(iy) * mSourceWidth;
            for (int c = c0; c <= c1; ++c, sx += dx)
                out[c] = src[std::min(int(sx), lastX)];
        } else {
            for (int c = c0; c <= c1; ++c, sx += dx, sy += dy) {
                const int ix = std::clamp(int(sx), 0, lastX), iy = std::clamp(int(sy), 0, lastY);
                out[c] = mSourcePixels[std::size_t(iy) * mSourceWidth + ix];
            }
        }
    } else {
        const float maxX = float(SW - 1.01f), maxY = float(SH - 1.01f);
        for (int c = c0; c <= c1; ++c) {
            const double cx = c + 0.5;
            float sx = float(px(cx) - 0.5), sy = float(py(cx) - 0.5);
            int ix, iy;
            if (sx < 0) {
                sx = 0;
                ix = 0;
            } else {
                if (sx > maxX)
                    sx = maxX;
                ix = int(sx);
            }
            if (sy < 0) {
                sy = 0;
                iy = 0;
            } else {
                if (sy > maxY)
                    sy = maxY;
                iy = int(sy);
            }
            // A one-pixel source (or the clamp above on it) keeps the neighbours inside.
            ix = std::clamp(ix, 0, lastX);
            iy = std::clamp(iy, 0, lastY);
            const int ix1 = std::min(ix + 1, lastX), iy1 = std::min(iy + 1, lastY);
            const float fx = sx - float(ix), fy = sy - float(iy);
            Pixel const* row0 = mSourcePixels + std::size_t(iy) * mSourceWidth;
            Pixel const* row1 = mSourcePixels + std::size_t(iy1) * mSourceWidth;
            const Pixel p00 = row0[ix], p01 = row0[ix1], p10 = row1[ix], p11 = row1[ix1];
            if ((p00 == p01) & (p00 == p10) & (p00 == p11)) {
                out[c] = p00;
                continue;
            }
            Pixel v = 0;
            for (int s = 0; s < 32; s += 8) {
                const float a00 = float((p00 >> s) & 0xffu), a01 = float((p01 >> s) & 0xffu);
                const float a10 = float((p10 >> s) & 0xffu), a11 = float((p11 >> s) & 0xffu);
                const float f = fy * (fx * a11 + (1 - fx) * a10) + (1 - fy) * (fx * a01 + (1 - fx) * a00);
                v |= Pixel(std::clamp(int(f), 0, 255)) << s;
            }
            out[c] = v;
        }
    }
    if (mFade <= 254)
        BlendPixels_Fade(out + c0, c1 - c0 + 1, static_cast<unsigned short>(std::max(mFade, 0)));
}
