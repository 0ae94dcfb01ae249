/*
 * Opens the multiplane camera's four-view window through its action and checks the window, its
 * gadgets and the pixels drawn into each view's image. Tests drive it as the toolkit would, with
 * messages and gadget ids, then read back the view's fields, the kept settings in gViewPrefs or
 * single pixels. A parameter change only marks the view for redrawing, so a test that looks at
 * pixels after a change calls ForceRedraw first. Expected positions come either from fixed window
 * sizes or from the view's own pipeline, which maps world points to its drawing square.
 */
#include "mpcviewfixture.h"

#include "filterstack/meta/mpc3dview/cameraicons.h"
#include "filterstack/meta/mpc3dview/mpc3dviewscene.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/reqpos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace nMPCViewTest {

struct cBox {
    int x, y, w, h;
};

inline cBox GadgetBox(HReq* req, int id)
{
    // Starts at -1 so that a box the call leaves untouched cannot pass for a real position.
    cBox b{-1, -1, -1, -1};
    AIGetButtonPos(req, id, &b.x, &b.y, &b.w, &b.h, 0);
    return b;
}

inline bool HasGadget(HReq* req, int id)
{
    // A negative type is how the toolkit says that the requester has no gadget with this id.
    return AIGetButtonType(req, id) >= 0;
}

TEST_F(MPCViewTest, TheActionOpensAndClosesTheViewAndComesBackToRest)
{
    cView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->Requester(), nullptr);
    // One press toggles once: the relabelling inside the press runs no second toggle.
    EXPECT_EQ(mpc.action->Value(), 0);
    // The first name is the button's label: one text while the view is open, another once it is
    // closed. The value itself falls back to 0 after each press, so it does not tell whether the
    // view is open.
    EXPECT_EQ(Narrow(mpc.action->Names()[0]), Narrow(FilterText(44627)));
    EXPECT_EQ(Narrow(mpc.action->Names()[1]), Narrow(FilterText(44628)));
    mpc.action->ValueGUI(1);
    EXPECT_EQ(mpc.View3D(), nullptr);
    EXPECT_EQ(mpc.action->Value(), 0);
    EXPECT_EQ(Narrow(mpc.action->Names()[0]), Narrow(FilterText(44604)));
    // Closing the window the toolkit's way keeps its rectangle and relabels the button.
    gViewPrefs.clear();
    view = Open();
    ASSERT_NE(view, nullptr);
    // This goes past the action, so the view must notice the closing itself, store its rectangle
    // and drop out of View3D().
    AICloseReq(view->Requester());
    EXPECT_EQ(mpc.View3D(), nullptr);
    EXPECT_EQ(gViewPrefs["WIN_W"], "800");
    EXPECT_EQ(gViewPrefs["WIN_H"], "600");
    // Only the presence of the position is checked; the size is known because the settings were
    // cleared before opening, which gives the default 800 x 600.
    EXPECT_EQ(gViewPrefs.count("WIN_X"), 1u);
    EXPECT_EQ(gViewPrefs.count("WIN_Y"), 1u);
    EXPECT_EQ(Narrow(mpc.action->Names()[0]), Narrow(FilterText(44604)));
    // Closing a view that is already closed must do no harm.
    mpc.Close3DView();
    EXPECT_EQ(mpc.View3D(), nullptr);
}

TEST_F(MPCViewTest, ParameterNoticesAskForOneRedrawAfterTheEvent)
{
    cView* view = Open();
    ASSERT_NE(view, nullptr);
    // Clears whatever request opening the view left behind, so the flag seen next can only come
    // from the focus change.
    view->RefreshCB();
    EXPECT_FALSE(view->RedrawNeeded());
    mpc.focus->ValueGUI(500.0);
    EXPECT_TRUE(view->RedrawNeeded());
    view->RefreshCB();
    EXPECT_FALSE(view->RedrawNeeded());
}

TEST_F(MPCViewTest, OpensAtTheKeptSizeWithinTheMinimumAndTheScreen)
{
    struct cCase {
        char const* w;
        char const* h;
        int wantW, wantH;
    };
    // Without settings the default size holds. Zero, negative numbers and text that is no number
    // end at the minimum of 600 x 400, and sizes too large, even past the range of an int, end at
    // the largest that fits the screen, here 1022 x 749.
    cCase const cases[] = {
        {nullptr, nullptr, 800, 600}, {"700", "500", 700, 500},       {"0", "0", 600, 400},
        {"-50", "-9", 600, 400},      {"99999999999", "5000", 1022, 749}, {"abc", "", 600, 400},
    };
    for (cCase const& c : cases) {
        gViewPrefs.clear();
        // A null width stands for settings that were never stored, which is not the same case as
        // an empty string.
        if (c.w) {
            gViewPrefs["WIN_W"] = c.w;
            gViewPrefs["WIN_H"] = c.h;
        }
        cView* view = Open();
        ASSERT_NE(view, nullptr);
        int w = 0, h = 0;
        AIGetReqSize(view->Requester(), &w, &h);
        EXPECT_EQ(w, c.wantW) << (c.w ? c.w : "none");
        EXPECT_EQ(h, c.wantH) << (c.w ? c.w : "none");
        // Closing writes the window's rectangle to gViewPrefs, which is why each round clears the
        // settings before it opens the view.
        mpc.Close3DView();
    }
    // A position off the screen comes back on it, its frame's outline on the edge.
    gViewPrefs.clear();
    gViewPrefs["WIN_X"] = "-4";
    gViewPrefs["WIN_Y"] = "30";
    cView* view = Open();
    mpc.Close3DView();
    (void)view;
    // The position is read back through the settings stored on closing. Only x was off the screen,
    // so y stays at 30.
    EXPECT_EQ(gViewPrefs["WIN_X"], "1");
    EXPECT_EQ(gViewPrefs["WIN_Y"], "30");
}

TEST_F(MPCViewTest, ResizingKeepsTheMinimumAndLaysTheViewsOut)
{
    cView* view = Open();
    ASSERT_NE(view, nullptr);
    HReq* req = view->Requester();
    struct cCase {
        int w, h, wantW, wantH;
    };
    // A size below the minimum is raised to it, an odd size loses one pixel (801 x 601 becomes 800
    // x 600), and an even size large enough passes unchanged.
    for (cCase const& c : {cCase{450, 301, 600, 400}, cCase{801, 601, 800, 600}, cCase{1000, 700, 1000, 700}}) {
        // The message is both question and answer: the view writes the size it allows back into w
        // and h.
        AIReqResizeMsg m{10, 10, c.w, c.h, 4};
        EXPECT_EQ(AIMessage(req, kAIMsgResizing, &m), 1);
        EXPECT_EQ(m.w, c.wantW);
        EXPECT_EQ(m.h, c.wantH);
    }
    AIReqRectMsg rect{20, 20, 1000, 700, 0, 0};
    EXPECT_EQ(AIMessage(req, kAIMsgTakeRect, &rect), 1);
    cView::cViewGUI& front = view->View(1);
    // Gadget ids are a thousand times the view's index plus one, plus the gadget's own constant:
    // 1000 for view 0, 2000 for view 1, up to 4000 for view 3.
    cBox const area = GadgetBox(req, 2000 + cView::kDrawArea);
    // The second column starts after the left margin, one view and the gap: 2 + 496 + 2 = 500.
    EXPECT_EQ(area.x, 500);
    EXPECT_EQ(area.y, 2);
    EXPECT_EQ(front.width, 496);
    EXPECT_EQ(front.height - 17, 329);
    // The image is one pixel smaller than the drawing area on every side: 496 - 2 = 494 and 329 -
    // 2 = 327.
    EXPECT_EQ(front.imageWidth, 494);
    EXPECT_EQ(front.imageHeight, 327);
    ASSERT_NE(front.image, nullptr);
    EXPECT_EQ(front.image->width, 494);
    int const right = 500 + 496;
    // A front view has no show-focus button; its show-camera button stands at right - 110.
    EXPECT_FALSE(HasGadget(req, 2000 + cView::kShowFocus));
    EXPECT_EQ(GadgetBox(req, 2000 + cView::kShowCamera).x, right - 110);
    EXPECT_EQ(GadgetBox(req, 2000 + cView::kZoom).x, right - 20);
    // A top view has them all; the show-camera button at right - 130.
    EXPECT_EQ(GadgetBox(req, 4000 + cView::kShowFocus).x, right - 110);
    // View 3 shares its column with view 1, so the same right edge applies. The show-focus button
    // takes the place at 110, which moves this one 20 further left.
    EXPECT_EQ(GadgetBox(req, 4000 + cView::kShowCamera).x, right - 130);
    // The perspective view keeps only the popup and the show-camera button at right - 20.
    int const left = 2 + 496;
    EXPECT_TRUE(HasGadget(req, 3000 + cView::kKindPopup));
    EXPECT_EQ(GadgetBox(req, 3000 + cView::kShowCamera).x, left - 20);
    for (int id : {cView::kShowFocus, cView::kResetFraming, cView::kOwnFraming, cView::kPan, cView::kZoom})
        EXPECT_FALSE(HasGadget(req, 3000 + id)) << id;
}

TEST_F(MPCViewTest, TogglesAndOwnFraming)
{
    cView* view = Open();
    ASSERT_NE(view, nullptr);
    cView::cViewGUI& top = view->View(3);
    cView::cViewGUI& left = view->View(0);
    // A toggle answers 0 in the view, 1 from the window.
    EXPECT_EQ(Send(view, kAIMsgGadgetUp, 4000 + cView::kShowFocus, 0, 0), 1);
    EXPECT_FALSE(top.showFocus);
    Send(view, kAIMsgGadgetUp, 4000 + cView::kOwnFraming, 0, 0);
    ASSERT_TRUE(top.ownFraming);
    // Zoom() gives a reference to the framing in force, so with own framing on this writes the
    // view's own zoom and not the shared one.
    top.Zoom() = 50.0;
    EXPECT_EQ(left.Zoom(), 1000.0);
    EXPECT_EQ(view->SharedZoom(), 1000.0);
    // Reset without own framing resets the shared one.
    view->SharedZoom() = 70.0;
    // Sent to the left view, which has no framing of its own; the top view's 50 must survive it.
    Send(view, kAIMsgGadgetUp, 1000 + cView::kResetFraming, 0, 0);
    EXPECT_EQ(view->SharedZoom(), 1000.0);
    EXPECT_EQ(top.Zoom(), 50.0);
    // Off again: the view follows the shared framing.
    Send(view, kAIMsgGadgetUp, 4000 + cView::kOwnFraming, 0, 0);
    EXPECT_EQ(top.Zoom(), 1000.0);
}

TEST_F(MPCViewTest, TopViewShowsTheOriginAtTheCentreAndTheCameraOnTheBottomEdge)
{
    cView* view = Open();
    ASSERT_NE(view, nullptr);
    cView::cViewGUI& top = view->View(3);
    ASSERT_EQ(top.kind, cView::kTop);
    // In the default 800 x 600 window the image is 394 x 277. The drawing square takes the shorter
    // side, 277, and is centred across: (394 - 277) / 2, cut to 58.
    EXPECT_EQ(top.side, 277);
    EXPECT_EQ(top.offsetX, 58);
    EXPECT_EQ(top.offsetY, 0);
    cPoint2D const o = top.pipeline.Apply3Dto2D(cPoint3D(0, 0, 0));
    cPoint2D const c = top.pipeline.Apply3Dto2D(cPoint3D(0, 0, 1000));
    // The square's middle is 277 / 2 = 138.5. At zoom 1000 its side spans 2000 units, so the
    // camera at z = 1000 lies 138.5 pixels lower, on the bottom edge at 277.
    EXPECT_NEAR(o.x, 138.5, 1e-9);
    EXPECT_NEAR(o.y, 138.5, 1e-9);
    EXPECT_NEAR(c.x, 138.5, 1e-9);
    EXPECT_NEAR(c.y, 277.0, 1e-9);
    // The dashed origin row from the image's first column, three black, three
    // left to the focus row (here the same row), three red.
    EXPECT_EQ(At(top, 60, 138), nPixel::Make(255, 0, 0, 0));
    EXPECT_EQ(At(top, 63, 138), nPixel::Make(255, 255, 0, 0));
    // The camera icon's lens stands at the camera, its body below the square.
    cCameraIcon const* icon = GetCameraTopIcon();
    ASSERT_NE(icon->image, nullptr);
    // The icon is placed by its hot spot, so its top left corner is the camera's position less
    // hotX and hotY, shifted into the image by offsetX.
    int const ix = int(c.x - icon->hotX) + top.offsetX, iy = int(c.y - icon->hotY);
    EXPECT_EQ(At(top, ix + icon->hotX, iy), icon->image->pixels[icon->hotX]);
    // Without this an empty icon pixel on an empty background would also count as a match.
    EXPECT_NE(At(top, ix + icon->hotX, iy), 0u);
}

// Red pixels (the focus row and the depth-of-field lines) outside the rows a-b.
inline int RedOutside(cView::cViewGUI const& v, int a, int b)
{
    int n = 0;
    for (int y = 0; y < v.imageHeight; ++y)
        for (int x = 0; x < v.imageWidth; ++x) {
            Pixel const p = At(v, x, y);
            if ((y < a || y > b) && nPixel::Red(p) > 0 && nPixel::Green(p) == 0 && nPixel::Blue(p) == 0)
                ++n;
        }
    return n;
}

TEST_F(MPCViewTest, DepthOfFieldLinesOnlyWithBlurAndFocusShown)
{
    mpc.focus->Value(500.0);
    cView* view = Open();
    ASSERT_NE(view, nullptr);
    cView::cViewGUI& top = view->View(3);
    // The focus point at z = 500 lies on row 207 of the square.
    int const row = int(top.pipeline.Apply3Dto2D(cPoint3D(0, 0, 500)).y);
    ASSERT_EQ(row, 207);
    EXPECT_EQ(At(top, 63, row), nPixel::Make(255, 255, 0, 0));
    // With the focus row away from the origin row, its gaps have no black dash in them and stay
    // empty.
    EXPECT_EQ(At(top, 60, row), 0u);
    EXPECT_EQ(RedOutside(top, row, row), 0);
    mpc.depthBlur->Value(2.0);
    view->ForceRedraw();
    EXPECT_GT(RedOutside(top, row, row), 0);
    top.showFocus = false;
    view->ForceRedraw();
    // With both rows at -1 every row counts as outside, so this also covers the focus row itself.
    EXPECT_EQ(RedOutside(top, -1, -1), 0);
}

// Non-zero pixels outside the box (x0, y0)-(x1, y1) of a view's image.
inline int Outside(cView::cViewGUI const& v, int x0, int y0, int x1, int y1, bool horizontal)
{
    int n = 0;
    for (int y = 0; y < v.imageHeight; ++y)
        for (int x = 0; x < v.imageWidth; ++x)
            if (At(v, x, y) != 0 && (x < x0 || x > x1 || y < y0 || y > y1)) {
                // Pixels in the box's rows count as sideways and all others as up and down,
                // including those beyond a corner.
                bool const side = y >= y0 && y <= y1;
                n += side == horizontal ? 1 : 0;
            }
    return n;
}

TEST_F(MPCViewTest, TilingExtendsTheOutlineAlongItsAxesExceptInThePerspectiveView)
{
    cParameterGroup* plane = Plane(0, 0, 0);
    // 80 x 60 at 1000 %: 800 x 600, 110.8 x 83.1 pixels in the front view.
    Child<cParameterBoundedDouble>(plane, cFSFMultiPlaneCamera::kPlaneScale)->Value(1000.0);
    cView* view = Open();
    ASSERT_NE(view, nullptr);
    cView::cViewGUI& front = view->View(1);
    cView::cViewGUI& perspective = view->View(2);
    cPoint2D const a = front.pipeline.Apply3Dto2D(cPoint3D(-400, -300, 0));
    cPoint2D const c = front.pipeline.Apply3Dto2D(cPoint3D(400, 300, 0));
    // Two pixels of margin on each side keep the outline's own thickness from being counted as an
    // extension.
    int const x0 = int(a.x) + front.offsetX - 2, y0 = int(a.y) - 2, x1 = int(c.x) + front.offsetX + 2,
              y1 = int(c.y) + 2;
    struct cCase {
        int tile;
        bool sideways, upDown;
    };
    std::vector<Pixel> perspectivePlain;
    // The untiled case has to come first, since the later ones compare the perspective view with
    // it.
    for (cCase const& k : {cCase{0, false, false}, cCase{1, true, false}, cCase{2, false, true}, cCase{3, true, true}}) {
        Child<cParameterEnumA>(plane, cFSFMultiPlaneCamera::kPlaneTile)->ValueGUI(k.tile);
        view->ForceRedraw();
        EXPECT_EQ(Outside(front, x0, y0, x1, y1, true) > 0, k.sideways) << k.tile;
        EXPECT_EQ(Outside(front, x0, y0, x1, y1, false) > 0, k.upDown) << k.tile;
        // A copy, because the next redraw changes the image.
        std::vector<Pixel> const p(perspective.image->pixels,
                                   perspective.image->pixels + perspective.imageWidth * perspective.imageHeight);
        if (k.tile == 0) {
            perspectivePlain = p;
        } else {
            EXPECT_EQ(p, perspectivePlain) << k.tile;
        }
    }
}

TEST_F(MPCViewTest, DashedLinesOutsideTheImageDrawNothing)
{
    cView* view = Open();
    ASSERT_NE(view, nullptr);
    cView::cViewGUI& top = view->View(3);
    top.image->Clear();
    // Column -59 plus the offset of 58 is -1, just left of the image, and row 277 is the first
    // below its 277 rows.
    top.DrawDottedLineVertical(-59, nPixel::Make(255, 0, 0, 0), 3, 0, 3);
    top.DrawDottedLineHorizontal(277, nPixel::Make(255, 0, 0, 0), 3, 0, 3);
    // A dash of colour 0 leaves its pixels alone: columns 0 to 2 stay empty and the red starts at
    // column 3.
    top.DrawDottedLineHorizontal(10, 0, 3, nPixel::Make(255, 255, 0, 0), 3);
    for (int y = 0; y < top.imageHeight; ++y) {
        for (int x = 0; x < top.imageWidth; ++x) {
            if (y != 10) {
                ASSERT_EQ(At(top, x, y), 0u) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(At(top, 0, 10), 0u);
    EXPECT_EQ(At(top, 2, 10), 0u);
    EXPECT_EQ(At(top, 3, 10), nPixel::Make(255, 255, 0, 0));
    // Lines far outside are clipped in doubles and drawn where they cross the image.
    top.image->Clear();
    // The ends are far beyond the range of an int, so they must be clipped before they are turned
    // into pixel positions.
    top.DrawLine(cPoint2D(-1e12, 100), cPoint2D(1e12, 100), nPixel::Make(255, 0, 0, 255), true);
    top.DrawLine(cPoint2D(NAN, 0), cPoint2D(5, 5), nPixel::Make(255, 0, 0, 255), true);
    EXPECT_NE(At(top, 0, 100), 0u);
    EXPECT_NE(At(top, top.imageWidth - 1, 100), 0u);
    EXPECT_EQ(At(top, 5, 5), 0u);
}

} // namespace nMPCViewTest
