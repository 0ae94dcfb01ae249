// A 2D transform context: a current 3x3 matrix and a paged stack of saved matrices.
// Every transform multiplies the current matrix on the right, so the operation
// called last is the first applied to a point.
#pragma once

#include "core/matrix33.h"

namespace nGeometry {

class cContext2D {
public:
    cContext2D();
    cContext2D(const cContext2D& other);
    cContext2D& operator=(const cContext2D& other);
    ~cContext2D();

    void LoadIdentity();
    void MultMatrix(const cMatrix33& m);
    void Translate(double tx, double ty);
    void Rotate(double angle);
    void Scale(double sx, double sy);

    const cMatrix33& Matrix() const { return mCurrent; }
    cPoint2D Apply(const cPoint2D& p) const { return mCurrent.Apply(p); }

    // The saved-matrix stack, as copies carry it.
    int Depth() const { return mDepth; }
    int PageSize() const { return mPageSize; }
    int PageCapacity() const { return mPageCapacity; }
    const cMatrix33* Page(int index) const;
    const cMatrix33* Cursor() const { return mCursor; }

private:
    void Swap(cContext2D& other) noexcept;

    cMatrix33 mCurrent;
    int mDepth = 0;
    int mPageSize = 32;
    int mPageCapacity = 16;
    cMatrix33** mPages = nullptr;
    cMatrix33* mCursor = nullptr;
};

} // namespace nGeometry
