#include "blend/perspectivewarp.h"

#include "raster/rgbablock.h"
#include "raster/sampling.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A divisor this close to 0 lies on the horizon: the position is not computed.
bool NearHorizon(double w)
{
    return w > -1e-7 && w < 1e-6;
}

} // namespace

cPerspectiveWrappingPixel::cPerspectiveWrappingPixel(RGBABlock const* src, RGBABlock* dst, cPoint2D const& p0,
                                                     cPoint2D const& p1, cPoint2D const& p2, cPoint2D const& p3,
                                                     bool smooth, nField::eFieldPosition field,
                                                     eBlendingModesRGBA mode, int opacity, bool clearOutside)
    : mSrc(src), mDst(dst), mSmooth(smooth), mField(field), mBlend(GetBlend(mode)), mOpacity(opacity),
      mClearOutside(clearOutside)
{
    if (!src || !dst || !src->pixels || !dst->pixels || src->width < 1 || src->height < 1 || dst->width < 1 ||
        dst->height < 1)
        return;
    cPoint2D const p[4] = {p0, p1, p2, p3};
    double const w = src->width, h = src->height;
    cPoint2D const q[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    if (mMap.Init(p, q))
        Apply();
}

void cPerspectiveWrappingPixel::Apply()
{
    if (!mMap.Ready())
        return;
    int first = 0, last = mDst->height - 1;
    if (!mClearOutside && !mMap.RowRange(mDst->height, first, last))
        return;
    RunMulti(first, last);
}

void cPerspectiveWrappingPixel::Run(int, int)
{
    // One row buffer per worker, taken once for the whole run.
    std::vector<Pixel> buffer(std::size_t(mDst->width));
    for (;;) {
        mLock.Lock();
        std::int64_t const row = mNext++;
        mLock.Unlock();
        if (row > mLast)
            break;
        bool const odd = row & 1;
        if (mField == nField::kFrame || (mField == nField::kOddField && odd) ||
            (mField == nField::kEvenField && !odd))
            RenderLine(int(row), buffer.data());
    }
}

void cPerspectiveWrappingPixel::RenderLine(int row, Pixel* buffer) const
{
    int const width = mDst->width;
    Pixel* const out = mDst->pixels + std::size_t(row) * std::size_t(width);
    int x0 = 0, x1 = 0;
    if (!mMap.RenderRange(row, mSmooth, width, x0, x1)) {
        if (mClearOutside) {
            std::memset(buffer, 0, std::size_t(width) * sizeof(Pixel));
            mBlend(buffer, out, width, mOpacity);
        }
        return;
    }
    if (mClearOutside) {
        std::fill(buffer, buffer + x0, Pixel(0));
        std::fill(buffer + x1 + 1, buffer + width, Pixel(0));
    }
    double const* m = mMap.Matrix();
    int const n = x1 - x0 + 1;
    Pixel* span = buffer + x0;
    if (mMap.Affine()) {
        // Positions advance by a constant step: one line read for the span.
        double const cx = x0 + 0.5, cy = row + 0.5;
        double const us = cx * m[0] + cy * m[3] + m[6];
        double const vs = cx * m[1] + cy * m[4] + m[7];
        if (mSmooth)
            ReadPixelsLine(mSrc, us, vs, 1.0, 1.0, m[0], m[1], span, n);
        else
            FastReadPixelsLine(mSrc, us, vs, m[0], m[1], span, n);
    } else if (!mSmooth) {
        double u = 0, v = 0;
        double const y = row + 0.5;
        for (int i = 0; i < n; ++i) {
            double const x = x0 + i + 0.5;
            double const w = x * m[2] + y * m[5] + m[8];
            if (!NearHorizon(w)) {
                u = (x * m[0] + y * m[3] + m[6]) / w;
                v = (x * m[1] + y * m[4] + m[7]) / w;
            }
            span[i] = FastReadPixel(mSrc, u, v);
        }
    } else {
        // The footprint of each pixel is the box around its four mapped
        // corners; the right corners are carried over to the next pixel.
        auto corner = [m](double x, double y, double& u, double& v) {
            double const w = x * m[2] + y * m[5] + m[8];
            if (NearHorizon(w)) {
                u = v = 0;
            } else {
                u = (x * m[0] + y * m[3] + m[6]) / w;
                v = (x * m[1] + y * m[4] + m[7]) / w;
            }
        };
        double const top = row, bottom = row + 1.0;
        double ua, va, ub, vb;
        corner(x0, top, ua, va);
        corner(x0, bottom, ub, vb);
        for (int i = 0; i < n; ++i) {
            double const x = x0 + i + 1.0;
            double uc, vc, ud, vd;
            corner(x, top, uc, vc);
            corner(x, bottom, ud, vd);
            double const umin = std::min({ua, ub, uc, ud}), umax = std::max({ua, ub, uc, ud});
            double const vmin = std::min({va, vb, vc, vd}), vmax = std::max({va, vb, vc, vd});
            span[i] = ReadPixels(mSrc, (umin + umax) / 2, (vmin + vmax) / 2, umax - umin, vmax - vmin);
            ua = uc;
            va = vc;
            ub = ud;
            vb = vd;
        }
    }
    if (mClearOutside)
        mBlend(buffer, out, width, mOpacity);
    else
        mBlend(span, out + x0, n, mOpacity);
}
