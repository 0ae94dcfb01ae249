// The single-threaded perspective warp over one band of destination rows, read
// and written through two plain functions. The geometry is the one of
// cPerspectiveWrapping; the differences: the caller's band on the calling
// thread, its own affine fit (with the footprint of one destination pixel),
// span rounding at 0.5, transparent samples where a position meets the horizon,
// no fields, and a direct read of the source array for point sampling without
// repetition.
#pragma once

#include "core/line2d.h"
#include "core/pixel.h"
#include "core/point2d.h"

struct RGBABlock;

// One sample of src for a position and a footprint.
using tPersRead = Pixel (*)(RGBABlock const* src, double u, double v, double fw, double fh);
// Stores count values, line[0] at (x, y) of dst.
using tPersWrite = void (*)(Pixel const* line, RGBABlock* dst, int x, int y, int count);

class PerspWrap {
public:
    // Source corners q0..q3, destination corners p0..p3 (p[i] receives q[i]).
    PerspWrap(cPoint2D const& q0, cPoint2D const& q1, cPoint2D const& q2, cPoint2D const& q3, cPoint2D const& p0,
              cPoint2D const& p1, cPoint2D const& p2, cPoint2D const& p3, RGBABlock const* src, RGBABlock* dst,
              bool horizon, bool directRead);
    virtual ~PerspWrap() = default;

    // The affine fit of two parallelograms; false when either is none.
    bool InitFastMatrix();
    // Renders rows first..last; false when the quadrilateral is not convex or
    // (not tiled) lies wholly left or right of the destination.
    bool Apply(int first, int last, bool tiled, bool smooth);

    // Nearest source pixel, transparent outside; the footprint is ignored.
    [[nodiscard]] virtual Pixel ReadPixels(double u, double v, double fw, double fh) const;
    // Copies the values, clipped to the destination.
    virtual void WritePixels(Pixel const* line, int x, int y, int count);

    bool IsConvexe() const;
    bool Affine() const { return mAffine; }
    double const* Matrix() const { return mM; }
    double FootprintWidth() const { return mFootW; }
    double FootprintHeight() const { return mFootH; }

protected:
    RGBABlock const* mSource;
    RGBABlock* mDestination;

private:
    bool LineIntersect(double y, double& xmin, double& xmax) const;
    bool PixelIntersect(int row, double& xmin, double& xmax) const;
    void Horizon();
    bool HorizonIntersect(double y, int& x0, int& x1) const;
    void Map(double x, double y, double& u, double& v, double& w) const;
    Pixel Direct(double u, double v) const;

    double mM[9] = {};
    cPoint2D mP[4];
    cPoint2D mQ[4];
    bool mHorizonPresent = false;
    bool mQuadRight = false;
    cLine2D mHorizon;
    bool mAffine = false;
    double mFootW = 1.0;
    double mFootH = 1.0;
    bool mDirectRead;
};

class CPers : public PerspWrap {
public:
    using PerspWrap::PerspWrap;
    [[nodiscard]] Pixel ReadPixels(double u, double v, double fw, double fh) const override { return mRead(mSource, u, v, fw, fh); }
    void WritePixels(Pixel const* line, int x, int y, int count) override
    {
        mWrite(line, mDestination, x, y, count);
    }

    tPersRead mRead = nullptr;
    tPersWrite mWrite = nullptr;
};

// Warps the whole of src onto the quadrilateral (x0, y0) .. (x3, y3) of dst
// for destination rows first..last: 1 when rendered (or nothing to render),
// 0 when refused. read and write must be given.
int FoncPersWrap(RGBABlock const* src, RGBABlock* dst, double x0, double y0, double x1, double y1, double x2,
                 double y2, double x3, double y3, tPersRead read, tPersWrite write, int tiled, int first, int last,
                 int smooth);
