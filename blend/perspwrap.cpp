/*
 * Warps a source block onto a convex quadrilateral of the destination by walking destination rows
 * and mapping their pixels back to source positions. The constructor fixes the mapping once:
 * affine when both quadrilaterals are parallelograms, otherwise projective, and the two keep their
 * translation differently in the same nine values. Apply then finds a column span per row, fills a
 * line buffer through Direct or the virtual ReadPixels, and hands it to the virtual WritePixels.
 * FoncPersWrap checks the arguments and plugs plain functions into those two virtuals.
 */
#include "blend/perspwrap.h"

#include "blend/perspectivemap.h"
#include "raster/rgbablock.h"
#include "raster/sampling.h"

#include <algorithm>
#include <cmath>
#include <vector>

using nPerspective::Column;
using nPerspective::NearHorizon;

PerspWrap::PerspWrap(cPoint2D const& q0, cPoint2D const& q1, cPoint2D const& q2, cPoint2D const& q3,
                     cPoint2D const& p0, cPoint2D const& p1, cPoint2D const& p2, cPoint2D const& p3,
                     RGBABlock const* src, RGBABlock* dst, bool horizon, bool directRead)
    : mSource(src), mDestination(dst), mP{p0, p1, p2, p3}, mQ{q0, q1, q2, q3}, mDirectRead(directRead)
{
    mHorizon.a = mHorizon.b = 1.0;
    if (horizon)
        Horizon();
    mAffine = InitFastMatrix();
    if (!mAffine) {
        // The adjugate of S times T: the positions of the inverse, w scaled by det S.
        double s[9], t[9], a[9];
        // Positions are row vectors, so adj(S) times T leads from the destination through the unit
        // square to the source. The adjugate can stand in for the inverse because u and v are
        // later divided by w, which cancels the common factor.
        nPerspective::SquareToQuad(s, mP);
        nPerspective::SquareToQuad(t, mQ);
        a[0] = s[4] * s[8] - s[5] * s[7];
        a[1] = s[2] * s[7] - s[1] * s[8];
        a[2] = s[1] * s[5] - s[2] * s[4];
        a[3] = s[5] * s[6] - s[3] * s[8];
        a[4] = s[0] * s[8] - s[2] * s[6];
        a[5] = s[2] * s[3] - s[0] * s[5];
        a[6] = s[3] * s[7] - s[4] * s[6];
        a[7] = s[1] * s[6] - s[0] * s[7];
        a[8] = s[0] * s[4] - s[1] * s[3];
        nPerspective::Mult(mM, a, t);
    }
}

bool PerspWrap::IsConvexe() const
{
    return nPerspective::IsConvex(mP);
}

// Solves for the linear map that takes the two edges leaving p3 to the matching edges leaving q3.
// The tests come before the first write, so a refusal leaves mM and the footprint untouched.
bool PerspWrap::InitFastMatrix()
{
    auto parallel = [](cPoint2D const& a, cPoint2D const& b, cPoint2D const& c, cPoint2D const& d) {
        return cLine2D::Parallel(cLine2D(a, b), cLine2D(c, d));
    };
    if (!parallel(mQ[2], mQ[3], mQ[0], mQ[1]) || !parallel(mQ[3], mQ[0], mQ[1], mQ[2]) ||
        !parallel(mP[2], mP[3], mP[0], mP[1]) || !parallel(mP[3], mP[0], mP[1], mP[2]))
        return false;
    cPoint2D const a{mP[0].x - mP[3].x, mP[0].y - mP[3].y}, b{mP[2].x - mP[3].x, mP[2].y - mP[3].y};
    cPoint2D const c{mQ[0].x - mQ[3].x, mQ[0].y - mQ[3].y}, d{mQ[2].x - mQ[3].x, mQ[2].y - mQ[3].y};
    double const det = a.x * b.y - a.y * b.x;
    if (std::fabs(det) < 1e-6)
        return false;
    mM[0] = (b.y * c.x - a.y * d.x) / det;
    mM[3] = (a.x * d.x - b.x * c.x) / det;
    mM[1] = (b.y * c.y - a.y * d.y) / det;
    mM[4] = (a.x * d.y - b.x * c.y) / det;
    // The translation is added before the linear map.
    mM[6] = mQ[0].x - mP[0].x;
    // Apply therefore computes u as (x + mM[6]) * mM[0] + (y + mM[7]) * mM[3]. Map adds these two
    // values after the products and so suits the projective matrix only.
    mM[7] = mQ[0].y - mP[0].y;
    mM[2] = mM[5] = 0.0;
    mM[8] = 1.0;
    // Size of the box around one destination pixel in source units: an unrotated quadrilateral at
    // half the source size has mM[0] = 2 and mM[3] = 0, giving a width of 2.
    mFootW = std::fabs(mM[0]) + std::fabs(mM[3]);
    mFootH = std::fabs(mM[1]) + std::fabs(mM[4]);
    return true;
}

void PerspWrap::Horizon()
{
    mHorizonPresent = nPerspective::QuadHorizon(mP, mHorizon, mQuadRight);
}

bool PerspWrap::HorizonIntersect(double y, int& x0, int& x1) const
{
    // Without a horizon x0 and x1 keep the full row the caller put in them.
    return !mHorizonPresent ||
           nPerspective::HorizonClip(mHorizon, mQuadRight, mP[0], y, mDestination->width, x0, x1);
}

bool PerspWrap::LineIntersect(double y, double& xmin, double& xmax) const
{
    return nPerspective::QuadLineIntersect(mP, y, xmin, xmax);
}

bool PerspWrap::PixelIntersect(int row, double& xmin, double& xmax) const
{
    return nPerspective::QuadPixelIntersect(mP, row, xmin, xmax);
}

void PerspWrap::Map(double x, double y, double& u, double& v, double& w) const
{
    w = x * mM[2] + y * mM[5] + mM[8];
    u = x * mM[0] + y * mM[3] + mM[6];
    v = x * mM[1] + y * mM[4] + mM[7];
}

Pixel PerspWrap::Direct(double u, double v) const
{
    // There is no bounds check, so the caller must keep u and v inside the source. The int
    // conversion cuts toward zero: a u of -0.000001 left by rounding still reads column 0.
    return mSource->pixels[std::size_t(int(v)) * std::size_t(mSource->width) + std::size_t(int(u))];
}

Pixel PerspWrap::ReadPixels(double u, double v, double, double) const
{
    return FastReadPixel(mSource, u, v);
}

void PerspWrap::WritePixels(Pixel const* line, int x, int y, int count)
{
    int const width = mDestination->width;
    if (y < 0 || y >= mDestination->height)
        return;
    if (x < 0) {
        // x is negative here, so line moves forward: x = -3 with count 10 skips three values and
        // stores seven from column 0.
        line -= x;
        count += x;
        x = 0;
    }
    count = std::min(count, width - x);
    if (count <= 0)
        return;
    std::copy(line, line + count, mDestination->pixels + std::size_t(y) * std::size_t(width) + x);
}

bool PerspWrap::Apply(int first, int last, bool tiled, bool smooth)
{
    if (!IsConvexe())
        return false;
    int const width = mDestination->width, height = mDestination->height;
    int c0 = 0, c1 = width - 1;
    if (!tiled) {
        double lo = mP[0].x, hi = mP[0].x;
        for (cPoint2D const& c : mP) {
            lo = std::min(lo, c.x);
            hi = std::max(hi, c.x);
        }
        lo = std::floor(lo);
        hi = std::ceil(hi);
        if (hi < 0 || lo >= width)
            return false;
        c0 = int(std::max(lo, 0.0));
        // Corners from 10.3 to 50.2 in a width of 100 give c0 = 10 and c1 = 51. hi is capped while
        // still a double, since converting a value beyond the range of int is undefined.
        c1 = std::min(int(std::min(hi, double(width))), width - 1);
    }
    std::vector<Pixel> buffer(std::size_t(c1 - c0 + 1));
    // base is indexed by destination column, which is why the spans of the untiled case are cut to
    // c0..c1 further down.
    Pixel* const base = buffer.data() - c0;
    // The direct read is only safe where the positions keep inside the source.
    bool const direct = mDirectRead && !tiled;
    for (int row = std::max(first, 0); row <= last && row < height; ++row) {
        int x0 = 0, x1 = width - 1;
        if (tiled) {
            if (!HorizonIntersect(row + 0.5, x0, x1))
                continue;
        } else {
            double xmin = 0, xmax = 0;
            if (smooth) {
                if (!PixelIntersect(row, xmin, xmax))
                    continue;
                // Smooth spans include partly covered columns: edges at 10.3 and 20.4 give 10 to
                // 20.
                x0 = Column(std::floor(xmin), width);
                x1 = Column(std::floor(xmax), width);
            } else {
                if (!LineIntersect(row + 0.5, xmin, xmax))
                    continue;
                // Point sampling takes a column when its centre lies after xmin and not after
                // xmax: 10.3 to 20.4 gives 10 to 19. With an edge at 20.5 shared by two
                // quadrilaterals, the left one ends at column 20 and the right one starts at 21,
                // so neither overwrites the other.
                x0 = Column(std::floor(xmin + 0.5), width);
                x1 = Column(std::floor(xmax - 0.5), width);
                if (x1 < x0)
                    continue;
            }
            if (x1 < 0 || x0 >= width)
                continue;
            x0 = std::max(x0, c0);
            x1 = std::min(x1, c1);
            if (x1 < x0)
                continue;
        }
        double const y = row + 0.5;
        if (mAffine) {
            // Evaluated once, at the centre of the span's first pixel; further columns only add
            // mM[0] and mM[1], as an affine map needs no division.
            double u = (x0 + 0.5 + mM[6]) * mM[0] + (y + mM[7]) * mM[3];
            double v = (x0 + 0.5 + mM[6]) * mM[1] + (y + mM[7]) * mM[4];
            for (int x = x0; x <= x1; ++x, u += mM[0], v += mM[1])
                base[x] = direct ? Direct(u, v) : ReadPixels(u, v, mFootW, mFootH);
        } else if (smooth) {
            auto corner = [this](double x, double yy, double& u, double& v) {
                double w;
                Map(x, yy, u, v, w);
                if (NearHorizon(w)) {
                    // The quotient is unusable near the horizon, so the corner counts as (0, 0)
                    // and still takes part in the box below.
                    u = v = 0;
                } else {
                    u /= w;
                    v /= w;
                }
            };
            double ua, va, ub, vb;
            corner(x0, row, ua, va);
            corner(x0, row + 1.0, ub, vb);
            for (int x = x0; x <= x1; ++x) {
                double uc, vc, ud, vd;
                corner(x + 1.0, row, uc, vc);
                corner(x + 1.0, row + 1.0, ud, vd);
                double const umin = std::min({ua, ub, uc, ud}), umax = std::max({ua, ub, uc, ud});
                double const vmin = std::min({va, vb, vc, vd}), vmax = std::max({va, vb, vc, vd});
                // The reader gets the centre and size of the box around the four mapped corners: u
                // values 10, 10, 14 and 15 give position 12.5 and width 5.
                base[x] = ReadPixels((umin + umax) / 2, (vmin + vmax) / 2, umax - umin, vmax - vmin);
                // This pixel's right corners are the next one's left corners, so a column costs
                // two new mappings instead of four.
                ua = uc;
                va = vc;
                ub = ud;
                vb = vd;
            }
        } else {
            for (int x = x0; x <= x1; ++x) {
                double u, v, w;
                Map(x + 0.5, y, u, v, w);
                if (NearHorizon(w)) {
                    base[x] = 0;
                    continue;
                }
                u /= w;
                v /= w;
                base[x] = direct ? Direct(u, v) : ReadPixels(u, v, 0.0, 0.0);
            }
        }
        WritePixels(base + x0, x0, row, x1 - x0 + 1);
    }
    return true;
}

int FoncPersWrap(RGBABlock const* src, RGBABlock* dst, double x0, double y0, double x1, double y1, double x2,
                 double y2, double x3, double y3, tPersRead read, tPersWrite write, int tiled, int first, int last,
                 int smooth)
{
    if (!src || !dst || !src->pixels || !dst->pixels || src->width < 1 || src->height < 1 || dst->width < 1 ||
        dst->height < 1 || !read || !write)
        return 0;
    // Kept just under the full size so that the far edge truncates to the last pixel: for a width
    // of 100, u = 99.99999 reads column 99, while 100 would index past the row in Direct.
    double const w = src->width - 1e-5, h = src->height - 1e-5;
    // Pixel* and Pixel-returning readers compare by address.
    bool const direct = !tiled && (read == tPersRead(&FastReadPixelNoClip) || read == tPersRead(&FastReadPixel));
    CPers warp({0, 0}, {w, 0}, {w, h}, {0, h}, {x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}, src, dst, tiled != 0, direct);
    // Both pointers start null and have to be set before Apply, which calls through them.
    warp.mRead = read;
    warp.mWrite = write;
    return warp.Apply(first, last, tiled != 0, smooth != 0) ? 1 : 0;
}
