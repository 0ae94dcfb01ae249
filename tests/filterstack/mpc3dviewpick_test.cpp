#include "mpcviewfixture.h"

#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parametergrouparray.h"

#include <gtest/gtest.h>

namespace nMPCViewTest {

constexpr double kStep = 2000.0 / 277.0; // world units per pixel at zoom 1000 in a 277-pixel square

class MPCPickTest : public MPCViewTest {
protected:
    void SetUp() override
    {
        MPCViewTest::SetUp();
        view = Open();
        ASSERT_NE(view, nullptr);
    }
    // The bottom-right view turned to another side.
    cView::cViewGUI& Turn(int kind)
    {
        cView::cViewGUI& v = view->View(3);
        v.kind = kind;
        view->ForceRedraw();
        return v;
    }
    // Gadget coordinates of a world point in the view.
    static cPoint2D Where(cView::cViewGUI& v, cPoint3D const& p)
    {
        v.BuildPipe();
        cPoint2D const q = v.pipeline.Apply3Dto2D(p);
        return cPoint2D(q.x + v.offsetX, q.y + v.offsetY);
    }
    void Press(cPoint2D const& at, int qualifiers = 0) { Send(view, kAIMsgGadgetDown, kArea, at.x, at.y, qualifiers); }
    void Drag(cPoint2D const& at, double dx, double dy, int buttons = 1)
    {
        Send(view, kAIMsgGadgetTrack, kArea, at.x + dx, at.y + dy, 0, buttons);
    }
    void Release(cPoint2D const& at) { Send(view, kAIMsgGadgetUp, kArea, at.x, at.y); }

    static constexpr int kArea = 4000 + cView::kDrawArea;
    cView* view = nullptr;
};

TEST_F(MPCPickTest, DraggingAPickedPlaneFollowsTheViewsAxes)
{
    struct cCase {
        int kind;
        cPoint3D edge; // a point on the plane's outline, seen in that view
        double dx, dy, dz;
    };
    // 80 x 60 planes at the origin; a drag 10 right and 5 down.
    cCase const cases[] = {
        {cView::kTop, cPoint3D(30, 0, 0), 10 * kStep, 0, 5 * kStep},
        {cView::kBottom, cPoint3D(30, 0, 0), 10 * kStep, 0, -5 * kStep},
        {cView::kBack, cPoint3D(40, 10, 0), -10 * kStep, 5 * kStep, 0},
        {cView::kLeft, cPoint3D(0, 20, 0), 0, 5 * kStep, 10 * kStep},
        {cView::kRight, cPoint3D(0, 20, 0), 0, 5 * kStep, -10 * kStep},
    };
    Plane(0, 0, 0);
    for (cCase const& c : cases) {
        static_cast<cParameterPoint3*>(
            static_cast<cParameterGroup*>(mpc.planes->Parameter(0))->Parameter(cFSFMultiPlaneCamera::kPlanePosition))
            ->Value(cPathPoint3D{0, 0, 0, 0});
        cView::cViewGUI& v = Turn(c.kind);
        cPoint2D const at = Where(v, c.edge);
        Press(at);
        ASSERT_EQ(v.picked, 0) << c.kind;
        Drag(at, 10, 5);
        Release(cPoint2D(at.x + 10, at.y + 5));
        EXPECT_EQ(v.picked, cView::kNothing);
        cPathPoint3D const p = PlaneAt(0);
        EXPECT_NEAR(p.x, c.dx, 1e-9) << c.kind;
        EXPECT_NEAR(p.y, c.dy, 1e-9) << c.kind;
        EXPECT_NEAR(p.z, c.dz, 1e-9) << c.kind;
    }
    EXPECT_NEAR(10 * kStep, 72.2, 0.05);
    EXPECT_EQ(mpc.tabs->Value(), cFSFMultiPlaneCamera::kPlanesTab);
}

TEST_F(MPCPickTest, ShiftDragWaitsForThreePixelsThenKeepsOneAxis)
{
    Plane(0, 0, 0);
    cView::cViewGUI& v = Turn(cView::kTop);
    cPoint2D const at = Where(v, cPoint3D(30, 0, 0));
    Press(at, 1);
    Drag(at, 2, 2);
    EXPECT_NEAR(PlaneAt(0).x, 0, 1e-12);
    EXPECT_NEAR(PlaneAt(0).z, 0, 1e-12);
    Drag(at, 4, 2);
    EXPECT_NEAR(PlaneAt(0).x, 4 * kStep, 1e-9);
    EXPECT_NEAR(PlaneAt(0).z, 0, 1e-12);
    Drag(at, 4, 20);
    EXPECT_NEAR(PlaneAt(0).z, 0, 1e-12);
    Release(at);
    // Five down and one across locks the vertical axis.
    Press(Where(v, cPoint3D(30 + 4 * kStep, 0, 0)), 1);
    cPoint2D const again = Where(v, cPoint3D(30 + 4 * kStep, 0, 0));
    Drag(again, 1, 5);
    EXPECT_NEAR(PlaneAt(0).x, 4 * kStep, 1e-9);
    EXPECT_NEAR(PlaneAt(0).z, 5 * kStep, 1e-9);
    Release(again);
}

TEST_F(MPCPickTest, OptionPansAndZoomsTheSharedFramingWithinBounds)
{
    cView::cViewGUI& v = Turn(cView::kTop);
    cPoint2D const at(100, 100);
    Press(at, 4);
    Drag(at, 10, 5, 1);
    EXPECT_NEAR(view->SharedCentre().x, 10 * kStep, 1e-9);
    EXPECT_NEAR(view->SharedCentre().z, 5 * kStep, 1e-9);
    Release(at);
    Press(at, 4);
    Drag(at, 5, 0, 2);
    EXPECT_NEAR(view->SharedZoom(), 1000.0 / 1.1, 1e-9);
    Drag(at, 5, 0, 2);
    EXPECT_NEAR(view->SharedZoom(), 1000.0 / 1.1, 1e-9);
    Drag(at, 0, 0, 2);
    EXPECT_NEAR(view->SharedZoom(), 1000.0, 1e-9);
    Release(at);
    EXPECT_EQ(v.Zoom(), view->SharedZoom());
    // The zoom button: every motion one step, never to 0 nor to infinity.
    Send(view, kAIMsgGadgetDown, 4000 + cView::kZoom, 0, 0);
    for (int i = 0; i < 400; ++i)
        Send(view, kAIMsgGadgetTrack, 4000 + cView::kZoom, (i + 1) * 1.0, 0);
    EXPECT_EQ(view->SharedZoom(), cView::kMinZoom);
    Send(view, kAIMsgGadgetDown, 4000 + cView::kZoom, 0, 0);
    for (int i = 0; i < 400; ++i)
        Send(view, kAIMsgGadgetTrack, 4000 + cView::kZoom, -(i + 1) * 1.0, 0);
    EXPECT_EQ(view->SharedZoom(), cView::kMaxZoom);
}

TEST_F(MPCPickTest, PlaneWinsOverTheCameraAndTheFocusRowPicksTheDistance)
{
    mpc.focus->Value(500.0);
    cView::cViewGUI& v = Turn(cView::kTop);
    // Where a camera ray crosses the depth 0, with a plane edge along it.
    Plane(0, 0, 0);
    double const tx = std::tan(mpc.fieldOfView->Value() * M_PI / 360.0) * 80.0 / 60.0;
    cPoint2D const ray = Where(v, cPoint3D(tx * 1000.0, 0, 0));
    Press(ray);
    EXPECT_EQ(v.picked, 0);
    Release(ray);
    // The camera ray alone picks the camera; the panel shows the camera tab.
    static_cast<cParameterPoint3*>(
        static_cast<cParameterGroup*>(mpc.planes->Parameter(0))->Parameter(cFSFMultiPlaneCamera::kPlanePosition))
        ->Value(cPathPoint3D{0, 0, -3000, 0});
    Press(ray);
    EXPECT_EQ(v.picked, cView::kPickedCamera);
    EXPECT_EQ(mpc.tabs->Value(), cFSFMultiPlaneCamera::kCameraTab);
    Release(ray);
    // The focus row, away from the rays, picks the focusing distance.
    cPoint2D row = Where(v, cPoint3D(-600, 0, 500));
    row.y += 1.5;
    Press(row);
    ASSERT_EQ(v.picked, cView::kPickedFocus);
    Drag(row, 0, 10);
    EXPECT_NEAR(mpc.focus->Value(), 500.0 - 10 * kStep, 1e-9);
    // Kept within its bounds.
    Drag(row, 0, 1000);
    EXPECT_EQ(mpc.focus->Value(), 1.0);
    Release(row);
    v.showFocus = false;
    Press(row);
    EXPECT_EQ(v.picked, cView::kNothing);
    Release(row);
    // Nothing is picked in the perspective view.
    cView::cViewGUI& p = Turn(cView::kPerspective);
    Press(Where(p, cPoint3D(0, 0, 0)));
    EXPECT_EQ(p.picked, cView::kNothing);
}

} // namespace nMPCViewTest
