// A two-matrix transform pipeline: a model-view and a projection matrix, each
// with its own stack, a viewport, and the projection of 3D points into image
// coordinates (y growing downward, no clipping). Set up as: Viewport; projection
// mode, LoadIdentity, Perspective or Ortho; model-view mode, LoadIdentity,
// LookAt; then per object PushMatrix, its transforms, ApplyTo, PopMatrix.
#pragma once

#include "core/matrix44d.h"
#include "core/point2d.h"
#include "core/point3d.h"

namespace n3D {

class cTransformPipeline3D {
public:
    enum eMatrixMode : int { kModelView = 0, kProjection = 1 };

    cTransformPipeline3D();
    ~cTransformPipeline3D();
    cTransformPipeline3D(cTransformPipeline3D const&) = delete;
    cTransformPipeline3D& operator=(cTransformPipeline3D const&) = delete;

    // Mode 0, identities, empty stacks (pages freed), viewport 200 x 200 at the origin.
    void Reset();
    // Selects the matrix the next operations change; other values select none.
    void MatrixMode(eMatrixMode mode) { mMode = mode; }
    void Viewport(int x, int y, int w, int h);

    // current = current * M for each of these.
    void LoadIdentity();
    void MultMatrix(cMatrix44d const& m);
    void MultMatrix(double m00, double m01, double m02, double m03, double m10, double m11, double m12, double m13,
                    double m20, double m21, double m22, double m23, double m30, double m31, double m32,
                    double m33);
    void Ortho(double l, double r, double b, double t, double n, double f);
    // fovy: the full vertical field of view in radians.
    void Perspective(double fovy, double aspect, double zNear, double zFar);
    void Scale(double sx, double sy, double sz);
    void Translate(double tx, double ty, double tz);
    void RotateX(double a);
    void RotateY(double a);
    void RotateZ(double a);
    void LookAt(cPoint3D const& eye, cPoint3D const& center, cPoint3D const& up);

    void PushMatrix();
    // Restores the matrix last pushed in this mode; on an empty stack it only
    // invalidates the cached product.
    void PopMatrix();

    // Projects p in place: x and y in viewport pixels, z the normalised depth.
    void ApplyTo(cPoint3D* p) const;
    cPoint2D Apply3Dto2D(cPoint3D const& p) const;
    // Whether (x, y) lies closer than tolerance to the projected segment a-b.
    bool PickLine(cPoint3D const& a, cPoint3D const& b, int x, int y, int tolerance) const;

    // The number of matrices on a mode's stack, and its page-table size (which
    // grows in steps of 16 pages of 32 matrices).
    int Depth(eMatrixMode mode) const;
    int PageSlots(eMatrixMode mode) const;

private:
    // A stack of matrices in pages of 32 that stay allocated until Reset.
    class cStack {
    public:
        cStack();
        ~cStack();
        cStack(cStack const&) = delete;
        cStack& operator=(cStack const&) = delete;
        void Push(cMatrix44d const& m);
        // False on an empty stack (m untouched).
        bool Pop(cMatrix44d& m);
        void Clear();
        int Count() const { return mCount; }
        int PageSlots() const { return mSlots; }

    private:
        static constexpr int kPage = 32;
        int mCount = 0;
        int mSlots = 0;
        cMatrix44d** mPages = nullptr;
        cMatrix44d* mTop = nullptr;
    };

    cMatrix44d* Current();
    void Multiply(cMatrix44d const& m);

    eMatrixMode mMode = kModelView;
    cMatrix44d mModelView;
    cStack mModelViewStack;
    cMatrix44d mProjection;
    cStack mProjectionStack;
    double mX0 = 0.0, mY0 = 0.0;
    double mHalfW = 100.0, mHalfH = 100.0;
    mutable bool mCombinedValid = false;
    mutable cMatrix44d mCombined;
};

} // namespace n3D
