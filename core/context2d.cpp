/*
 * Keeps a current 2D transform, which the transform calls multiply, beside a depth-indexed store
 * of matrices split into separately allocated pages. A null page pointer means that page was not
 * made yet. mCursor points at the slot for mDepth inside this object's own pages, so copying must
 * recompute it while swapping can carry it along.
 */
#include "core/context2d.h"

#include <cmath>
#include <utility>

namespace nGeometry {

// The trailing parentheses null all 16 page pointers, which copying and destruction rely on.
cContext2D::cContext2D() : mPages(new cMatrix33*[16]())
{
}

cContext2D::cContext2D(const cContext2D& other)
    : mCurrent(other.mCurrent),
      mDepth(other.mDepth),
      mPageSize(other.mPageSize),
      mPageCapacity(other.mPageCapacity),
      mPages(new cMatrix33*[other.mPageCapacity]())
{
    for (int i = 0; i < mPageCapacity; ++i) {
        if (other.mPages[i]) {
            mPages[i] = new cMatrix33[mPageSize];
            for (int k = 0; k < mPageSize; ++k)
                mPages[i][k] = other.mPages[i][k];
        }
    }

    // The cursor is found again from the depth: with 16 matrices to a page, depth 35 would be page
    // 2, slot 3.
    const int page = mDepth / mPageSize;
    const int slot = mDepth % mPageSize;
    if (page >= mPageCapacity) {
        // Rounds up to a multiple of 16 that includes the page: page 16 gives 32 pointers.
        const int capacity = (page / 16 + 1) * 16;
        cMatrix33** pages = new cMatrix33*[capacity]();
        for (int i = 0; i < mPageCapacity; ++i)
            pages[i] = mPages[i];
        delete[] mPages;
        mPages = pages;
        mPageCapacity = capacity;
    }
    if (!mPages[page])
        mPages[page] = new cMatrix33[mPageSize];
    mCursor = &mPages[page][slot];
}

cContext2D& cContext2D::operator=(const cContext2D& other)
{
    if (this != &other) {
        // The copy is complete before anything here changes, so a failed allocation leaves this
        // object intact. After the swap, the copy's destructor frees the old pages.
        cContext2D copy(other);
        Swap(copy);
    }
    return *this;
}

cContext2D::~cContext2D()
{
    for (int i = 0; i < mPageCapacity; ++i)
        delete[] mPages[i];
    delete[] mPages;
}

void cContext2D::Swap(cContext2D& other) noexcept
{
    std::swap(mCurrent, other.mCurrent);
    std::swap(mDepth, other.mDepth);
    std::swap(mPageSize, other.mPageSize);
    std::swap(mPageCapacity, other.mPageCapacity);
    std::swap(mPages, other.mPages);
    std::swap(mCursor, other.mCursor);
}

const cMatrix33* cContext2D::Page(int index) const
{
    // Null therefore means either an index out of range or a page not made.
    if (index < 0 || index >= mPageCapacity)
        return nullptr;
    return mPages[index];
}

void cContext2D::LoadIdentity()
{
    mCurrent = cMatrix33();
}

void cContext2D::MultMatrix(const cMatrix33& m)
{
    // The new matrix goes on the right, so the order of Translate, Rotate and Scale calls matters.
    mCurrent = mCurrent * m;
}

void cContext2D::Translate(double tx, double ty)
{
    MultMatrix(cMatrix33(1.0, 0.0, tx, 0.0, 1.0, ty, 0.0, 0.0, 1.0));
}

void cContext2D::Rotate(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    MultMatrix(cMatrix33(c, -s, 0.0, s, c, 0.0, 0.0, 0.0, 1.0));
}

void cContext2D::Scale(double sx, double sy)
{
    MultMatrix(cMatrix33(sx, 0.0, 0.0, 0.0, sy, 0.0, 0.0, 0.0, 1.0));
}

} // namespace nGeometry
