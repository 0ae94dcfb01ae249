/*
 * Renders a projective warp row by row. Apply makes sure the matrix exists, picks the rows and
 * runs them here or over the processors; Run filters by field, and RenderLine finds the span,
 * samples it into a buffer and hands it to the subclass's WritePixels. Affine maps are read as one
 * line, others pixel by pixel. Rows share only state that stays unchanged while they run, plus a
 * buffer private to each thread, so they can run in any order.
 */
#include "blend/perspectivewrapping.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Rows of a warp drawn on the calling thread rather than over the processors.
constexpr int kCallerRows = 32;

} // namespace

using nPerspective::Column;
using nPerspective::NearHorizon;

template <class T>
T cPerspectiveWrapping<T>::FastReadPixels(double u, double v) const
{
    return ReadPixels(u, v, 0.0, 0.0);
}

template <class T>
void cPerspectiveWrapping<T>::ReadPixelsLine(double u, double v, double du, double dv, double fw, double fh, T* out,
                                             int n) const
{
    for (int i = 0; i < n; ++i, u += du, v += dv)
        out[i] = ReadPixels(u, v, fw, fh);
}

template <class T>
void cPerspectiveWrapping<T>::FastReadPixelsLine(double u, double v, double du, double dv, T* out, int n) const
{
    for (int i = 0; i < n; ++i, u += du, v += dv)
        out[i] = FastReadPixels(u, v);
}

template <class T>
void cPerspectiveWrapping<T>::Place(int width, int height, cPoint2D const& p0, cPoint2D const& p1,
                                    cPoint2D const& p2, cPoint2D const& p3, int srcWidth, int srcHeight, bool smooth,
                                    nField::eFieldPosition field)
{
    mWidth = width;
    mHeight = height;
    mSmooth = smooth;
    mField = field;
    mDst[0] = p0;
    mDst[1] = p1;
    mDst[2] = p2;
    mDst[3] = p3;
    double const w = srcWidth, h = srcHeight;
    mSrc[0] = {0, 0};
    mSrc[1] = {w, 0};
    mSrc[2] = {w, h};
    mSrc[3] = {0, h};
}

template <class T>
bool cPerspectiveWrapping<T>::InitMatrix()
{
    if (!IsConvexe())
        return false;
    // Comes after the convexity test, so the horizon is never derived from corners that lie on one
    // line.
    if (mTiled)
        Horizon();
    return mMap.Init(mDst, mSrc);
}

template <class T>
void cPerspectiveWrapping<T>::Horizon()
{
    mHorizonPresent = nPerspective::QuadHorizon(mDst, mHorizon, mQuadRight);
}

template <class T>
bool cPerspectiveWrapping<T>::HorizonIntersect(double y, int& x0, int& x1) const
{
    return !mHorizonPresent || nPerspective::HorizonClip(mHorizon, mQuadRight, mDst[0], y, mWidth, x0, x1);
}

template <class T>
bool cPerspectiveWrapping<T>::RenderRange(int row, int& x0, int& x1) const
{
    if (mTiled) {
        x0 = 0;
        x1 = mWidth - 1;
        // The clip only narrows the range, so it has to start as the full row. Heights are taken
        // at the pixel centre.
        return HorizonIntersect(row + 0.5, x0, x1);
    }
    return mMap.RenderRange(row, mSmooth, mWidth, x0, x1);
}

template <class T>
void cPerspectiveWrapping<T>::Apply()
{
    if (!mMap.Ready() && !InitMatrix())
        return;
    int first = 0, last = mHeight - 1;
    // A tiled warp can reach rows beyond the quadrilateral, and clearing concerns rows it misses,
    // so both keep the full height.
    if (!mTiled && !mClearOutside && !mMap.RowRange(mHeight, first, last))
        return;
    // A few rows cost less than waking the runner.
    if (last - first < kCallerRows) {
        // Up to 32 rows stay on this thread: rows 5 to 36 differ by 31 and run here, 5 to 37 go to
        // the runner.
        for (int row = first; row <= last; ++row)
            Run(row);
        return;
    }
    RunMulti(first, last);
}

template <class T>
void cPerspectiveWrapping<T>::Run(int row)
{
    bool const odd = row & 1;
    if (mField == nField::kFrame || (mField == nField::kOddField && odd) || (mField == nField::kEvenField && !odd))
        RenderLine(row);
}

template <class T>
bool cPerspectiveWrapping<T>::RenderLine(int row)
{
    // One row buffer per thread, grown to the widest destination it met.
    thread_local std::vector<T> rowBuffer;
    if (rowBuffer.size() < std::size_t(mWidth))
        rowBuffer.resize(std::size_t(mWidth));
    // Taken after the resize, which may move the storage.
    T* const buffer = rowBuffer.data();
    int x0 = 0, x1 = 0;
    if (!RenderRange(row, x0, x1)) {
        if (!mClearOutside)
            return false;
        std::fill(buffer, buffer + mWidth, T(0));
        WritePixels(buffer, 0, row, mWidth);
        return true;
    }
    if (mClearOutside) {
        // The buffer still holds an earlier row, so both sides of the span must be zeroed. The
        // span itself is overwritten by the sampling below.
        std::fill(buffer, buffer + x0, T(0));
        std::fill(buffer + x1 + 1, buffer + mWidth, T(0));
    }
    double const* m = mMap.Matrix();
    int const n = x1 - x0 + 1;
    T* const span = buffer + x0;
    if (mMap.Affine()) {
        // Positions advance by a constant step: one line read for the span.
        double const cx = x0 + 0.5, cy = row + 0.5;
        // The source position of the first pixel's centre. The divisor is 1 here, so each further
        // column adds just m[0] and m[1].
        double const us = cx * m[0] + cy * m[3] + m[6];
        double const vs = cx * m[1] + cy * m[4] + m[7];
        if (mSmooth)
            ReadPixelsLine(us, vs, m[0], m[1], mFootW, mFootH, span, n);
        else
            FastReadPixelsLine(us, vs, m[0], m[1], span, n);
    } else if (!mSmooth) {
        // Declared outside the loop so that a pixel too close to the horizon repeats the last
        // valid position, or (0, 0) when there was none yet.
        double u = 0, v = 0;
        double const y = row + 0.5;
        for (int i = 0; i < n; ++i) {
            double const x = x0 + i + 0.5;
            double const w = x * m[2] + y * m[5] + m[8];
            if (!NearHorizon(w)) {
                u = (x * m[0] + y * m[3] + m[6]) / w;
                v = (x * m[1] + y * m[4] + m[7]) / w;
            }
            span[i] = FastReadPixels(u, v);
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
            // Corners with u = 10, 10.5, 12 and 12.5 give the centre 11.25 and the width 2.5.
            span[i] = ReadPixels((umin + umax) / 2, (vmin + vmax) / 2, umax - umin, vmax - vmin);
            // Neighbouring pixels share an edge, so a span of n pixels maps 2n + 2 corners and not
            // 4n.
            ua = uc;
            va = vc;
            ub = ud;
            vb = vd;
        }
    }
    // When clearing, the zeros beside the span must be written too, so the whole row goes out from
    // column 0.
    if (mClearOutside)
        WritePixels(buffer, 0, row, mWidth);
    else
        WritePixels(span, x0, row, n);
    return true;
}

// The member bodies are only in this source file, so another element type needs its own line here
// and a matching extern declaration in the header.
template class cPerspectiveWrapping<Pixel>;
template class cPerspectiveWrapping<unsigned char>;
