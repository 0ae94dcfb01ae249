/*
 * Checks the transforms between project and overlay coordinates, and the zoom factors they accept.
 * The fixture ties a 64 by 48 project to a display centred at (32, 24). Its two helpers build a
 * fresh transform on each call, so a test can change the angle, centre or zoom and the next point
 * already follows it.
 */
#include "display/maxizoom.h"

#include "project/multiproject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct MappingTest : ::testing::Test {
    MappingTest() : project(64, 48, "map", 25.0, 1.0, 0, 0)
    {
        zoom.mProject = &project;
        zoom.centerHudX = 32;
        zoom.centerHudY = 24;
    }
    cPoint2D ToHud(double x, double y)
    {
        nGeometry::cContext2D c;
        zoom.ProjectToHud(c);
        return c.Apply(cPoint2D(x, y));
    }
    cPoint2D ToProject(double x, double y)
    {
        nGeometry::cContext2D c;
        zoom.HudToProject(c);
        return c.Apply(cPoint2D(x, y));
    }
    // Declared before zoom, so it is destroyed after it and outlives the display that points at
    // it.
    cMultiProject project;
    MaxiZoom zoom;
};

TEST_F(MappingTest, AtZoomOnePixelCentresMapOntoEachOther)
{
    for (auto [i, j] : {std::pair{0, 0}, {5, 7}, {63, 47}}) {
        const cPoint2D d = ToHud(i, j);
        EXPECT_DOUBLE_EQ(d.x, i + 0.5);
        EXPECT_DOUBLE_EQ(d.y, j + 0.5);
        const cPoint2D p = ToProject(i + 0.5, j + 0.5);
        EXPECT_DOUBLE_EQ(p.x, i);
        EXPECT_DOUBLE_EQ(p.y, j);
    }
    // A fractional centre is floored before the half-pixel offset.
    zoom.centerHudX = 32.7;
    EXPECT_DOUBLE_EQ(ToHud(3, 0).x, 3.5);
}

TEST_F(MappingTest, QuarterTurnsAreExactWithinATolerance)
{
    struct Case {
        double angle;
        bool exact;
    };
    // -270 and 450 are the same turn as 90. 89.9995 is close enough to snap to whole matrix
    // entries, while 89.9 must keep its fractions.
    for (Case c : {Case{90, true}, {-270, true}, {450, true}, {89.9995, true}, {89.9, false}, {180, true}}) {
        zoom.angle = c.angle;
        nGeometry::cContext2D m;
        zoom.ProjectToHud(m);
        const auto& a = m.Matrix();
        const bool integral = a.m00 == std::round(a.m00) && a.m01 == std::round(a.m01) &&
                              a.m10 == std::round(a.m10) && a.m11 == std::round(a.m11);
        EXPECT_EQ(integral, c.exact) << c.angle;
    }
    // A positive quarter turn turns the picture counter-clockwise on screen:
    // the project's +x goes up (-y).
    zoom.angle = 90;
    // Two points one project unit apart: subtracting them cancels the centre and the half-pixel
    // offset, leaving the rotation.
    const cPoint2D o = ToHud(32, 24), x = ToHud(33, 24);
    EXPECT_DOUBLE_EQ(x.x - o.x, 0);
    EXPECT_DOUBLE_EQ(x.y - o.y, -1);
}

TEST_F(MappingTest, RoundTripsReturnTheStartingPoint)
{
    // An aspect other than one catches an inverse that undoes scale and rotation in the wrong
    // order.
    zoom.displayAspect = 0.9;
    ASSERT_TRUE(zoom.SetZoom(1.7));
    for (double angle : {0.0, 30.0, 90.0, 137.25, -200.0}) {
        zoom.angle = angle;
        for (auto [x, y] : {std::pair{0.0, 0.0}, {12.25, 40.5}, {-7.0, 100.0}}) {
            const cPoint2D d = ToHud(x, y), p = ToProject(d.x, d.y);
            EXPECT_NEAR(p.x, x, 1e-9) << angle;
            EXPECT_NEAR(p.y, y, 1e-9) << angle;
        }
    }
}

TEST_F(MappingTest, ScaledInverseUsesExactHalvesOfTheSize)
{
    cMultiProject odd(65, 48, "odd", 25.0, 1.0, 0, 0);
    zoom.mProject = &odd;
    nGeometry::cContext2D plain, scaled;
    zoom.HudToProject(plain);
    // A scale of 1.0 leaves the units alone, so the two results differ only in the half size used:
    // 32 against 32.5 for a width of 65. The height of 48 halves evenly, hence no difference in y.
    zoom.HudToProject(scaled, 1.0);
    const cPoint2D a = plain.Apply(cPoint2D(10.5, 3.5)), b = scaled.Apply(cPoint2D(10.5, 3.5));
    EXPECT_DOUBLE_EQ(b.x - a.x, 0.5);
    EXPECT_DOUBLE_EQ(b.y - a.y, 0);
}

TEST_F(MappingTest, ZoomsThatCannotBeInvertedAreRefused)
{
    for (double z : {0.0, -1.0, double(NAN), double(INFINITY)})
        EXPECT_FALSE(zoom.SetZoom(z)) << z;
    // A refused factor leaves the previous one in place.
    EXPECT_EQ(zoom.zoomX, 1.0);
    EXPECT_TRUE(zoom.SetZoom(2));
    EXPECT_EQ(zoom.zoomY, 2.0);
    EXPECT_EQ(TableZoom()[28], 0.0);
    EXPECT_EQ(TableZoom()[0], 0.1);
    EXPECT_EQ(TableZoom()[27], 100.0);
}

} // namespace
