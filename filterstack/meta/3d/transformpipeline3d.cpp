/*
 * Carries 3D points to viewport pixels through a model-view and a projection matrix. The mode
 * selects which of the two the transform, push and pop calls work on, and each transform is
 * multiplied on the right, so the latest one acts first on a point. ApplyTo multiplies the two
 * matrices into a cached product, which it reuses until a call here that changes a matrix clears
 * mCombinedValid. Each matrix has its own stack, stored in pages that are allocated as the depth
 * grows.
 */
#include "filterstack/meta/3d/transformpipeline3d.h"

#include "core/line2d.h"

#include <cmath>

namespace n3D {

namespace {

cMatrix44d Rows(double m00, double m01, double m02, double m03, double m10, double m11, double m12, double m13,
                double m20, double m21, double m22, double m23, double m30, double m31, double m32, double m33)
{
    return cMatrix44d(m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33,
                      cMatrix44d::eGeneral);
}

} // namespace

// ---- the matrix stack

cTransformPipeline3D::cStack::cStack() : mSlots(16), mPages(new cMatrix44d*[16]())
{
}

cTransformPipeline3D::cStack::~cStack()
{
    // Pages that were never needed are null, which delete[] accepts.
    for (int i = 0; i < mSlots; ++i)
        delete[] mPages[i];
    delete[] mPages;
}

// Stores a copy of m. When the page table is full only the pointers move to a larger one; the
// pages stay where they are, so addresses of stored matrices remain valid.
void cTransformPipeline3D::cStack::Push(cMatrix44d const& m)
{
    int const i = mCount;
    int const page = i / kPage;
    if (page >= mSlots) {
        // Rounds the table up to the next multiple of 16 that holds the page: page 16 gives 32
        // slots.
        int const slots = page / 16 * 16 + 16;
        auto** pages = new cMatrix44d*[slots]();
        for (int k = 0; k < mSlots; ++k)
            pages[k] = mPages[k];
        delete[] mPages;
        mPages = pages;
        mSlots = slots;
    }
    // A page is made at its first use and kept when pops leave it, so going back and forth over a
    // page boundary does not allocate each time.
    if (!mPages[page])
        mPages[page] = new cMatrix44d[kPage];
    cMatrix44d* element = &mPages[page][i % kPage];
    *element = m;
    mCount = i + 1;
    mTop = element;
}

// On an empty stack it returns false and leaves m as it was.
bool cTransformPipeline3D::cStack::Pop(cMatrix44d& m)
{
    if (mCount <= 0 || !mTop)
        return false;
    // Lowering the count frees nothing, so the old top can still be copied out after mTop has
    // moved down.
    cMatrix44d const* old = mTop;
    --mCount;
    mTop = mCount > 0 ? &mPages[(mCount - 1) / kPage][(mCount - 1) % kPage] : nullptr;
    m = *old;
    return true;
}

// Frees the pages but keeps the table at its grown size, with null entries that Push fills again.
void cTransformPipeline3D::cStack::Clear()
{
    for (int i = 0; i < mSlots; ++i) {
        delete[] mPages[i];
        mPages[i] = nullptr;
    }
    mCount = 0;
    mTop = nullptr;
}

// ---- the pipeline

cTransformPipeline3D::cTransformPipeline3D() = default;
cTransformPipeline3D::~cTransformPipeline3D() = default;

void cTransformPipeline3D::Reset()
{
    mMode = kModelView;
    mModelView = cMatrix44d();
    mProjection = cMatrix44d();
    mModelViewStack.Clear();
    mProjectionStack.Clear();
    mX0 = mY0 = 0.0;
    // Half sizes of 100 with the corner at 0 make a 200 x 200 viewport until Viewport is called.
    mHalfW = mHalfH = 100.0;
    mCombined = cMatrix44d();
    mCombinedValid = false;
}

// The viewport is applied after the combined matrix, so the cached product stays valid here.
void cTransformPipeline3D::Viewport(int x, int y, int w, int h)
{
    mX0 = x;
    mY0 = y;
    mHalfW = w * 0.5;
    mHalfH = h * 0.5;
}

// Null for a mode other than these two; Multiply and LoadIdentity then change neither matrix.
cMatrix44d* cTransformPipeline3D::Current()
{
    if (mMode == kModelView)
        return &mModelView;
    if (mMode == kProjection)
        return &mProjection;
    return nullptr;
}

void cTransformPipeline3D::Multiply(cMatrix44d const& m)
{
    if (cMatrix44d* current = Current())
        *current = *current * m;
    mCombinedValid = false;
}

void cTransformPipeline3D::LoadIdentity()
{
    if (cMatrix44d* current = Current())
        *current = cMatrix44d();
    mCombinedValid = false;
}

void cTransformPipeline3D::MultMatrix(cMatrix44d const& m)
{
    Multiply(m);
}

void cTransformPipeline3D::MultMatrix(double m00, double m01, double m02, double m03, double m10, double m11,
                                      double m12, double m13, double m20, double m21, double m22, double m23,
                                      double m30, double m31, double m32, double m33)
{
    Multiply(Rows(m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33));
}

// Maps l to -1 and r to 1, likewise b and t: with l = 0 and r = 200 the factor is 0.01 and the
// offset -1, so x = 200 gives 1. The two ends of each pair must differ.
void cTransformPipeline3D::Ortho(double l, double r, double b, double t, double n, double f)
{
    Multiply(Rows(2 / (r - l), 0, 0, -(r + l) / (r - l), 0, 2 / (t - b), 0, -(t + b) / (t - b), 0, 0, -2 / (f - n),
                  -(f + n) / (f - n), 0, 0, 0, 1));
}

// fovy is the full vertical angle in radians. The last row puts -z into w, so the later division
// shrinks distant points. With zNear 1 and zFar 1000, z = -1 ends at depth -1 and z = -1000 at
// depth 1.
void cTransformPipeline3D::Perspective(double fovy, double aspect, double zNear, double zFar)
{
    double const k = std::cos(fovy / 2) / std::sin(fovy / 2);
    Multiply(Rows(k / aspect, 0, 0, 0, 0, k, 0, 0, 0, 0, (zNear + zFar) / (zNear - zFar),
                  2 * zNear * zFar / (zNear - zFar), 0, 0, -1, 0));
}

void cTransformPipeline3D::Scale(double sx, double sy, double sz)
{
    Multiply(Rows(sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1));
}

void cTransformPipeline3D::Translate(double tx, double ty, double tz)
{
    Multiply(Rows(1, 0, 0, tx, 0, 1, 0, ty, 0, 0, 1, tz, 0, 0, 0, 1));
}

void cTransformPipeline3D::RotateX(double a)
{
    double const c = std::cos(a), s = std::sin(a);
    Multiply(Rows(1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1));
}

void cTransformPipeline3D::RotateY(double a)
{
    double const c = std::cos(a), s = std::sin(a);
    Multiply(Rows(c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1));
}

void cTransformPipeline3D::RotateZ(double a)
{
    double const c = std::cos(a), s = std::sin(a);
    Multiply(Rows(c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
}

void cTransformPipeline3D::LookAt(cPoint3D const& eye, cPoint3D const& center, cPoint3D const& up)
{
    cPoint3D f(center.x - eye.x, center.y - eye.y, center.z - eye.z);
    double const ff = f.x * f.x + f.y * f.y + f.z * f.z;
    // A zero vector is left as it is, since dividing by its length would give NaN.
    if (ff != 0.0) {
        double const l = std::sqrt(ff);
        f = cPoint3D(f.x / l, f.y / l, f.z / l);
    }
    cPoint3D u0 = up;
    double const uu = u0.x * u0.x + u0.y * u0.y + u0.z * u0.z;
    if (uu != 0.0) {
        double const l = std::sqrt(uu);
        u0 = cPoint3D(u0.x / l, u0.y / l, u0.z / l);
    }
    cPoint3D const s = Cross(f, u0);
    cPoint3D const u = Cross(s, f);
    // The rows are the side, up and backward directions, so the view looks along -z.
    MultMatrix(s.x, s.y, s.z, 0, u.x, u.y, u.z, 0, -f.x, -f.y, -f.z, 0, 0, 0, 0, 1);
    // Multiplied on after the rotation, so it acts first and brings the eye to the origin.
    Translate(-eye.x, -eye.y, -eye.z);
    mCombinedValid = false;
}

// Only a copy is stored and the current matrix stays, so the cached product remains valid.
void cTransformPipeline3D::PushMatrix()
{
    if (mMode == kModelView)
        mModelViewStack.Push(mModelView);
    else if (mMode == kProjection)
        mProjectionStack.Push(mProjection);
}

// The mode must be the one used for the matching push, because each mode has its own stack.
// Popping an empty stack leaves the current matrix unchanged.
void cTransformPipeline3D::PopMatrix()
{
    if (mMode == kModelView)
        mModelViewStack.Pop(mModelView);
    else if (mMode == kProjection)
        mProjectionStack.Pop(mProjection);
    mCombinedValid = false;
}

// Replaces the point in place; although const, it may refresh the cached product. After the
// division -1 to 1 spans the viewport: 0.5 across a width of 200 at x 0 gives 1.5 * 100 = 150. z
// stays a divided depth, without viewport scaling.
void cTransformPipeline3D::ApplyTo(cPoint3D* p) const
{
    if (!mCombinedValid) {
        mCombined = mProjection * mModelView;
        mCombinedValid = true;
    }
    cPoint3H const h = mCombined * cPoint3H(*p);
    p->x = (h.x / h.w + 1) * mHalfW + mX0;
    p->y = (h.y / h.w + 1) * mHalfH + mY0;
    p->z = h.z / h.w;
}

cPoint2D cTransformPipeline3D::Apply3Dto2D(cPoint3D const& p) const
{
    cPoint3D q = p;
    ApplyTo(&q);
    return cPoint2D(q.x, q.y);
}

// Measured in pixels between the projected segment and the given position, so depth plays no part.
// The comparison is strict: with tolerance 3 a distance of exactly 3 misses, and tolerance 0 picks
// nothing.
bool cTransformPipeline3D::PickLine(cPoint3D const& a, cPoint3D const& b, int x, int y, int tolerance) const
{
    cPoint2D const a2 = Apply3Dto2D(a);
    cPoint2D const b2 = Apply3Dto2D(b);
    cPoint2D const at(x, y);
    cPoint2D const q = cLine2D::NearestToSegment(a2, b2, at);
    return cPoint2D::Distance(at, q) < tolerance;
}

int cTransformPipeline3D::Depth(eMatrixMode mode) const
{
    return mode == kModelView ? mModelViewStack.Count() : mode == kProjection ? mProjectionStack.Count() : 0;
}

// Unlike Depth, which gives 0 for another mode, this answers for the model-view stack unless the
// mode is projection.
int cTransformPipeline3D::PageSlots(eMatrixMode mode) const
{
    return mode == kProjection ? mProjectionStack.PageSlots() : mModelViewStack.PageSlots();
}

} // namespace n3D
