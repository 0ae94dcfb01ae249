// The 3D pipeline: projection through a perspective and a look-at, the
// matrix stacks across pages, modes without a matrix, line picking, and the
// heading-pitch-bank matrix.
#include "filterstack/meta/3d/matrixxyz.h"
#include "filterstack/meta/3d/transformpipeline3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using n3D::cTransformPipeline3D;

namespace {

// The default tolerance of 1e-6 suits expected values written out to six decimals; callers with an
// exact expectation pass a tighter one.
void ExpectPoint(cPoint3D const& p, double x, double y, double z, double tolerance = 1e-6)
{
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
    EXPECT_NEAR(p.z, z, tolerance);
}

// The point is taken by value because ApplyTo overwrites what it is given, so the caller's point
// stays as it was.
cPoint3D Project(cTransformPipeline3D const& pipe, cPoint3D p)
{
    pipe.ApplyTo(&p);
    return p;
}

// Takes the vertical angle in radians. Both matrices are set to identity first, so a second call
// on the same pipeline does not build on the first. It ends in model-view mode, which the pushes
// and translations that follow a call rely on.
void LookDownZ(cTransformPipeline3D& pipe, int w, int h, double fovy, double aspect, double n, double f)
{
    pipe.Viewport(0, 0, w, h);
    pipe.MatrixMode(cTransformPipeline3D::kProjection);
    pipe.LoadIdentity();
    pipe.Perspective(fovy, aspect, n, f);
    pipe.MatrixMode(cTransformPipeline3D::kModelView);
    pipe.LoadIdentity();
    pipe.LookAt(cPoint3D(0, 0, 0), cPoint3D(0, 0, -1), cPoint3D(0, 1, 0));
}

TEST(Pipeline3D, ProjectsThroughViewportPerspectiveAndLookAt)
{
    cTransformPipeline3D pipe;
    // A new pipeline has identity matrices and a 200 by 200 viewport, so the origin lands in its
    // middle.
    ExpectPoint(Project(pipe, cPoint3D(0, 0, 0)), 100, 100, 0);
    pipe.Viewport(0, 0, 640, 480);
    ExpectPoint(Project(pipe, cPoint3D(-1, -1, 0)), 0, 0, 0);
    ExpectPoint(Project(pipe, cPoint3D(1, 1, 0)), 640, 480, 0);

    LookDownZ(pipe, 300, 200, std::numbers::pi / 2, 1.5, 2, 50);
    // At 90 degrees the focal factor is 1. x is 3 / 1.5 / 10 = 0.2, giving (0.2 + 1) * 150 = 180;
    // y is -2 / 10 = -0.2, giving 0.8 * 100 = 80. Depth is not rescaled to the viewport: it runs
    // from -1 at the near plane to 1 at the far one.
    ExpectPoint(Project(pipe, cPoint3D(3, -2, -10)), 180, 80, 0.666667);
    LookDownZ(pipe, 200, 200, std::numbers::pi / 2, 1, 1, 1000);
    ExpectPoint(Project(pipe, cPoint3D(0, 0, -10)), 100, 100, 801.0 / 999.0);
    EXPECT_NEAR(Project(pipe, cPoint3D(0, 0, -1)).z, -1, 1e-9);
    EXPECT_NEAR(Project(pipe, cPoint3D(0, 0, -1000)).z, 1, 1e-9);
    // Per-object transforms between a push and a pop.
    pipe.PushMatrix();
    pipe.Translate(0, 0, -9);
    // The translation takes z -1 to -10, so the depth equals that of the untranslated point at -10
    // above.
    ExpectPoint(Project(pipe, cPoint3D(0, 0, -1)), 100, 100, 801.0 / 999.0);
    pipe.PopMatrix();
    EXPECT_NEAR(Project(pipe, cPoint3D(0, 0, -1)).z, -1, 1e-9);
}

TEST(Pipeline3D, StacksGrowByPagesAndRestoreTheFirstMatrix)
{
    cTransformPipeline3D pipe;
    pipe.Translate(1, 2, 3);
    cPoint3D const first = Project(pipe, cPoint3D(0, 0, 0));
    for (int i = 0; i < 700; ++i) {
        pipe.PushMatrix();
        pipe.RotateZ(0.01);
        pipe.Scale(1.001, 1, 1);
    }
    EXPECT_EQ(pipe.Depth(cTransformPipeline3D::kModelView), 700);
    // A page holds 32 matrices, so 700 pushes need 22 pages, which have 704 slots.
    EXPECT_EQ(pipe.PageSlots(cTransformPipeline3D::kModelView), 32); // 22 pages
    EXPECT_EQ(pipe.Depth(cTransformPipeline3D::kProjection), 0);
    for (int i = 0; i < 700; ++i)
        pipe.PopMatrix();
    // The tolerance can be this tight because a pop brings back the stored matrix instead of
    // undoing 700 rotations and scales.
    ExpectPoint(Project(pipe, cPoint3D(0, 0, 0)), first.x, first.y, first.z, 1e-12);
    // An extra pop finds nothing to restore and keeps the matrix.
    pipe.PopMatrix();
    ExpectPoint(Project(pipe, cPoint3D(0, 0, 0)), first.x, first.y, first.z, 1e-12);

    pipe.Viewport(0, 0, 10, 10);
    pipe.PushMatrix();
    pipe.Reset();
    EXPECT_EQ(pipe.Depth(cTransformPipeline3D::kModelView), 0);
    // Reset drops the translation and the pushed matrix and also brings back the 200 by 200
    // viewport.
    ExpectPoint(Project(pipe, cPoint3D(0, 0, 0)), 100, 100, 0);
}

TEST(Pipeline3D, AModeWithoutAMatrixChangesNothing)
{
    cTransformPipeline3D pipe;
    pipe.Translate(0.5, 0, 0);
    pipe.MatrixMode(cTransformPipeline3D::eMatrixMode(2));
    pipe.LoadIdentity();
    pipe.Translate(0.25, 0, 0);
    pipe.PushMatrix();
    pipe.PopMatrix();
    EXPECT_EQ(pipe.Depth(cTransformPipeline3D::kModelView), 0);
    EXPECT_EQ(pipe.Depth(cTransformPipeline3D::kProjection), 0);
    // Only the first translation counts: (0.5 + 1) * 100 = 150. Had the second reached the
    // model-view matrix, x would be 175, or 125 after the identity.
    ExpectPoint(Project(pipe, cPoint3D(0, 0, 0)), 150, 100, 0);
}

TEST(Pipeline3D, PickLineIsStrictAboutTheTolerance)
{
    cTransformPipeline3D pipe;
    pipe.Viewport(-100, -100, 200, 200); // normalised coordinates map onto themselves times 100
    cPoint3D const a(0, 0, 0), b(0.2, 0, 0);
    // The line runs from (0, 0) to (20, 0) in the window. A distance of exactly 3 misses and 2
    // hits, and past the end the distance is taken to the end point, so x 23 misses and 22 hits.
    EXPECT_FALSE(pipe.PickLine(a, b, 10, 3, 3));
    EXPECT_TRUE(pipe.PickLine(a, b, 10, 2, 3));
    EXPECT_FALSE(pipe.PickLine(a, b, 23, 0, 3)); // beyond the end
    EXPECT_TRUE(pipe.PickLine(a, b, 22, 0, 3));
}

TEST(MatrixXYZ, RotatesByHeadingPitchAndBankThenMoves)
{
    double const h = 0.7, b = 0.3;
    ExpectPoint(cMatrixXYZ(h, 0, 0, 1, 1, 1).Apply(cPoint3D(1, 0, 0)), std::cos(h), 0, std::sin(h), 1e-12);
    ExpectPoint(cMatrixXYZ(0, 0, b, 1, 1, 1).Apply(cPoint3D(1, 0, 0)), std::cos(b), -std::sin(b), 0, 1e-12);
    cMatrixXYZ m(0.5, -0.4, 0.25, 1, 1, 1);
    // Bank is applied first, then pitch, then heading. Bank takes (2, -1, 4) to about (1.690,
    // -1.464, 4), pitch to (1.690, -2.906, 3.114), and heading leaves y alone and mixes x and z.
    ExpectPoint(m.Apply(cPoint3D(2, -1, 4)), -0.009564, -2.905849, 3.543438);
    // Moves add up and are not rotated: two of (1, 2, 3) shift each result by (2, 4, 6).
    m.Move(cPoint3D(1, 2, 3));
    m.Move(cPoint3D(1, 2, 3));
    ExpectPoint(m.Apply(cPoint3D(2, -1, 4)), 1.990436, 1.094151, 9.543438);

    cPoint3D run[2] = {cPoint3D(2, -1, 4), cPoint3D(0, 0, 0)};
    // Source and destination are the same array, so all three coordinates of a point must be read
    // before one is written.
    m.Apply(run, run, 2);
    ExpectPoint(run[0], 1.990436, 1.094151, 9.543438);
    ExpectPoint(run[1], 2, 4, 6);

    cArray<cPoint3D> in, out;
    out.Append(cPoint3D(9, 9, 9));
    m.Apply(in, out);
    // The output takes the size of the input, so the old element goes even when there is nothing
    // to transform.
    EXPECT_EQ(out.Count(), 0);
    in.Append(cPoint3D(0, 0, 0), 3);
    m.Apply(in, in); // in place
    ASSERT_EQ(in.Count(), 3);
    ExpectPoint(in[2], 2, 4, 6);
}

} // namespace
