// A projective warp of a source onto a convex quadrilateral of a destination,
// row by row over the processors. The geometry, the horizon of a tiled source,
// the spans of each row, the sampling paths and the field filter live here; how
// the source is read and how a finished row is stored is the subclass's.
//
// Positions are in pixels; pixel (i, j) covers (i, j) to (i + 1, j + 1).
// Destination corner P[i] receives source corner Q[i].
//
// A subclass constructor sets the sizes, corners and flags, then calls
// InitMatrix() and, when it succeeds, Apply().
#pragma once

#include "blend/perspectivemap.h"
#include "core/line2d.h"
#include "core/parallelprocess.h"
#include "core/pixel.h"
#include "core/point2d.h"
#include "raster/field.h"

template <class T>
class cPerspectiveWrapping : public nOS::cParallelProcess {
public:
    cPerspectiveWrapping() = default;
    ~cPerspectiveWrapping() override = default;

    // Renders the warp; InitMatrix() first when it has not run.
    void Apply() override;
    // One destination row, through the field filter.
    void Run(int row) override;
    using nOS::cParallelProcess::Run;

    // The source over a footprint of fw x fh centred at (u, v).
    [[nodiscard]] virtual T ReadPixels(double u, double v, double fw, double fh) const = 0;
    // Stores count values, line[0] at (x, y).
    virtual void WritePixels(T const* line, int x, int y, int count) = 0;
    // A point sample: ReadPixels with an empty footprint.
    virtual T FastReadPixels(double u, double v) const;
    // n samples from (u, v), each next one (du, dv) further on.
    virtual void ReadPixelsLine(double u, double v, double du, double dv, double fw, double fh, T* out, int n) const;
    virtual void FastReadPixelsLine(double u, double v, double du, double dv, T* out, int n) const;

    // Convexity test, horizon (tiled), matrix and affine flag; false when the
    // destination quadrilateral is not convex.
    bool InitMatrix();
    // Renders and writes one row; true when something was written.
    bool RenderLine(int row);
    // The first and last column of a row to render; false when none.
    bool RenderRange(int row, int& x0, int& x1) const;
    bool LineIntersect(double y, double& xmin, double& xmax) const { return mMap.LineIntersect(y, xmin, xmax); }
    bool PixelIntersect(int row, double& xmin, double& xmax) const { return mMap.PixelIntersect(row, xmin, xmax); }
    // The vanishing line of a tiled warp.
    void Horizon();
    // Narrows [x0, x1] of the row at height y to the quadrilateral's side of
    // the horizon; false when nothing is left.
    bool HorizonIntersect(double y, int& x0, int& x1) const;
    bool IsConvexe() const { return nPerspective::IsConvex(mDst); }

    bool MatrixReady() const { return mMap.Ready(); }
    bool Affine() const { return mMap.Affine(); }
    double const* Matrix() const { return mMap.Matrix(); }
    bool HorizonPresent() const { return mHorizonPresent; }
    cLine2D const& HorizonLine() const { return mHorizon; }

protected:
    // The whole srcWidth x srcHeight source onto the corners p0 ... p3 of a
    // width x height destination.
    void Place(int width, int height, cPoint2D const& p0, cPoint2D const& p1, cPoint2D const& p2, cPoint2D const& p3,
               int srcWidth, int srcHeight, bool smooth, nField::eFieldPosition field);

    int mWidth = 1;
    int mHeight = 1;
    bool mSmooth = true;
    bool mTiled = false;
    cPoint2D mDst[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    cPoint2D mSrc[4] = {};
    bool mHorizonPresent = false;
    bool mQuadRight = false;
    cLine2D mHorizon = [] {
        cLine2D line;
        line.a = line.b = 1.0;
        return line;
    }();
    double mFootW = 1.0;
    double mFootH = 1.0;
    nField::eFieldPosition mField = nField::kFrame;
    bool mClearOutside = false;

private:
    cPerspectiveMap mMap;
};

extern template class cPerspectiveWrapping<Pixel>;
extern template class cPerspectiveWrapping<unsigned char>;
