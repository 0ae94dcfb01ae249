// A display window carries its project's transport bar, which acts on the
// project's playback controller and goes with the window.
#include "inputfixture.h"

#include "display/maxizoom.h"
#include "display/zoomcommands.h"
#include "display/zoomfurniture.h"
#include "playback/remotecontrol.h"
#include "playback/simpleremoteui.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"

namespace {

// Gives each test a fresh 300 by 200 project made current, opens a display window on it, and sends
// the docked bar a button message to compare the controller's state before and after. The test
// reads the project that SetUp made, and TearDown takes down displays, project and shared pointers
// in that order.
class TransportBar : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        project = new cMultiProject(300, 200, "", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(project);
        ZoomResetFirstPass();
    }
    void TearDown() override
    {
        // The list head is read again on each pass, so a test that already removed its displays
        // skips the loop.
        while (project->mDisplays)
            MultiProject_RemoveDisplay(project->mDisplays, 0x2);
        MultiProject_SetCurrentDirect(nullptr);
        delete project;
        // These globals outlive the test, so they are cleared lest the next one start with this
        // one's requesters.
        CurrentSelectedReq = nullptr;
        HImage.currentReq = nullptr;
        HImage.activeMenu = nullptr;
        HImage.activeReq = nullptr;
        InputTest::TearDown();
    }
    cMultiProject* project = nullptr;
};

TEST_F(TransportBar, DisplayWindowCarriesTheProjectsBar)
{
    cRemoteControl* remote = project->mRemote;
    ASSERT_NE(remote, nullptr);
    int const before = remote->UICount();
    ASSERT_TRUE(OpenMultiMaxiZoom());
    auto* zoom = static_cast<MaxiZoom*>(project->mDisplays);
    EXPECT_EQ(remote->UICount(), before + 2); // the bar and its time bar

    // The bar's loop toggle acts on this project's controller.
    HMenu* area = ChercheBoutonReq(zoom->req, kZoomRemote);
    ASSERT_NE(area, nullptr);
    HReq* bar = area->dockedReq;
    ASSERT_NE(bar, nullptr);
    // Read first so the check holds from either state: if looping was off, controller and check
    // box must both read on.
    bool const loop = remote->LoopOn();
    AIGadgetMsg m{};
    m.id = cSimpleRemoteUI::kLoop;
    m.buttons = 1;
    AISendMessage(bar, kAIMsgGadgetUp, &m);
    EXPECT_EQ(remote->LoopOn(), !loop);
    EXPECT_EQ(AIGetCheckBox(bar, cSimpleRemoteUI::kLoop), !loop);
    remote->Loop(loop);

    // Done here, ahead of TearDown, while the controller still exists to be counted.
    while (project->mDisplays)
        MultiProject_RemoveDisplay(project->mDisplays, 0x2);
    EXPECT_EQ(remote->UICount(), before);
}

} // namespace
