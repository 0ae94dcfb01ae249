// The multiplane camera's 3D view end to end: the camera added from the stack
// panel with two planes, the view opened from the filter's action button, a
// plane dragged in the left view, and the window's rectangle kept on closing.
#include "filterstack/filters/multiplane/multiplanecamera.h"
#include "filterstack/gui/boolactiongui.h"
#include "filterstack/gui/groupenumgui.h"
#include "filterstack/meta/mpc3dview/mpc3dview.h"
#include "filterstack/parameteraction.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parametergrouparray.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/stack.h"
#include "platform/platformhooks.h"
#include "project/layer.h"
#include "project/projectchange.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "tests/app/stackpanelfixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace nMultiPlane3DViewTest {

using namespace nFilterStack;

// Works the panel and the view through gadget messages, then reads the outcome from the camera's
// parameters and the stored preferences. The order counts: the view is fetched once its action
// button has been released, and the window's preferences are read once its requester has closed.
class MultiPlane3DView : public cStackPanelTest<80, 60> {
protected:
    // Passes "none" as the default, so a key with nothing stored can be told from one that holds a
    // value.
    static std::string Pref(wchar_t const* key)
    {
        char text[64] = {};
        nPlatformHooks::LoadPrefString(cWString(L"MPC3Dview"), cWString(key), text, cWString(L"none"), 64);
        return text;
    }
    // Neither cast is checked, so i must be the index of an existing plane.
    static cPathPoint3D PlaneAt(cFSFMultiPlaneCamera* camera, int i)
    {
        auto* plane = static_cast<cParameterGroup*>(camera->planes->Parameter(i));
        return static_cast<cParameterPoint3*>(plane->Parameter(cFSFMultiPlaneCamera::kPlanePosition))->Value();
    }
};

TEST_F(MultiPlane3DView, ADragInTheLeftViewMovesPlaneOneAndThePanelFollows)
{
    OpenEffectStackPanel(false);
    panel->ManageAddFilter(69);
    auto* camera = dynamic_cast<cFSFMultiPlaneCamera*>(panel->Stack()->Filter(0));
    ASSERT_NE(camera, nullptr);
    camera->planes->NewParameter(0);
    camera->planes->NewParameter(0);
    auto* second = static_cast<cParameterGroup*>(camera->planes->Parameter(1));
    // Gives the second plane another depth, so the press at depth 0 falls on the first plane
    // alone.
    static_cast<cParameterPoint3*>(second->Parameter(cFSFMultiPlaneCamera::kPlanePosition))
        ->Value(cPathPoint3D{0, 0, -500, 0});
    // Selects the second plane, so the later check for index 0 passes only if the drag changed the
    // selection.
    camera->planes->Value(1);

    auto* buttons = WidgetOf<cParameterActionButtonsGUI>(camera->action);
    ASSERT_NE(buttons, nullptr);
    ASSERT_GE(buttons->ButtonIds().Count(), 1);
    Send(kAIMsgGadgetUp, buttons->ButtonIds()[0]);
    cFSFMultiPlaneCamera3DView* view = camera->View3D();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Requester(), nullptr);
    EXPECT_EQ(camera->action->Value(), 0);

    // The left view (top left) sees plane 1 edge on at depth 0; press on it and drag 10 right.
    cFSFMultiPlaneCamera3DView::cViewGUI& left = view->View(0);
    ASSERT_EQ(left.kind, cFSFMultiPlaneCamera3DView::kLeft);
    // The pipeline is built before the point is projected through it, and the press position
    // follows from the view's own projection instead of fixed pixels.
    left.BuildPipe();
    cPoint2D const at = left.pipeline.Apply3Dto2D(cPoint3D(0, 10, 0));
    AIGadgetMsg m{};
    m.id = 1000 + cFSFMultiPlaneCamera3DView::kDrawArea;
    // The projected point is relative to the view, so the view's offset is added to place it in
    // the draw area.
    m.x = at.x + left.offsetX;
    m.y = at.y + left.offsetY;
    m.buttons = 1;
    AISendMessage(view->Requester(), kAIMsgGadgetDown, &m);
    // One message serves all three steps, so the release carries the moved x too.
    m.x += 10;
    AISendMessage(view->Requester(), kAIMsgGadgetTrack, &m);
    AISendMessage(view->Requester(), kAIMsgGadgetUp, &m);
    // A pixel is worth 2000 / side units of depth: with a side of 200, 10 pixels would give 100.
    EXPECT_NEAR(PlaneAt(camera, 0).z, 10 * 2000.0 / left.side, 1e-9);
    EXPECT_EQ(PlaneAt(camera, 1).z, -500.0);
    EXPECT_EQ(camera->tabs->Value(), cFSFMultiPlaneCamera::kPlanesTab);
    EXPECT_EQ(camera->planes->Value(), 0);
    // The filter's one row of tabs.
    cParameterTabsGUIGroupEnum* tabs = nullptr;
    cArrayPtr<nHierarchicalGUI::cGUILine> const& lines = panel->Line(0)->Children();
    for (int i = 0; i < lines.Count() && !tabs; ++i)
        tabs = dynamic_cast<cParameterTabsGUIGroupEnum*>(lines[i]);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->ShownChild(), cFSFMultiPlaneCamera::kPlanesTab);

    AICloseReq(view->Requester());
    EXPECT_EQ(camera->View3D(), nullptr);
    EXPECT_EQ(Pref(L"WIN_W"), "800");
    EXPECT_EQ(Pref(L"WIN_H"), "600");
    // The position has no fixed expected value, so the test only checks that one was stored.
    EXPECT_NE(Pref(L"WIN_X"), "none");
    EXPECT_NE(Pref(L"WIN_Y"), "none");
}

} // namespace nMultiPlane3DViewTest
