// Input queued as a person makes it reaches a display window through the main
// loop: option drags change the view, a plain press runs the drawing callback.
#include "inputfixture.h"

#include "app/maitre.h"
#include "app/prendmessages.h"
#include "display/maxizoom.h"
#include "display/zoomcommands.h"
#include "display/zoomfurniture.h"
#include "platform/headless.h"
#include "platform/keymap.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "requester/hreq.h"

#include <cmath>

namespace {

int gDraws = 0;

void CountDraw(MultiDisplay*)
{
    ++gDraws;
}

// Passes of the main loop over the queued input.
void RunQueued()
{
    for (int i = 0; i < 50 && HeadlessInputPending(); ++i)
        if (PrendMessages(1) > 0 || NewBoutonG || NewBoutonD)
            MaitreHandleBatch();
}

class DisplayInput : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        savedFX = ReelFX, savedFY = ReelFY, savedX = ReelX, savedY = ReelY;
        project = new cMultiProject(300, 200, "", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(project);
        ZoomResetFirstPass();
        ASSERT_TRUE(OpenMultiMaxiZoom());
        zoom = static_cast<MaxiZoom*>(project->mDisplays);
        zoom->mHostDraw = CountDraw;
        gDraws = 0;
    }
    void TearDown() override
    {
        while (project->mDisplays)
            MultiProject_RemoveDisplay(project->mDisplays, 0x2);
        MultiProject_SetCurrentDirect(nullptr);
        delete project;
        CurrentSelectedReq = nullptr;
        HImage.currentReq = nullptr;
        HImage.activeMenu = nullptr;
        HImage.activeReq = nullptr;
        // The pointer goes back where the other tests expect it.
        ReelFX = savedFX, ReelFY = savedFY, ReelX = savedX, ReelY = savedY;
        InputTest::TearDown();
    }
    // A point of the drawing area on the screen.
    int SX(int x) const { return zoom->req->left + zoom->areaX + x; }
    int SY(int y) const { return zoom->req->top + zoom->areaY + y; }
    cMultiProject* project = nullptr;
    MaxiZoom* zoom = nullptr;
    std::int32_t savedFX = 0, savedFY = 0;
    std::int16_t savedX = 0, savedY = 0;
    // Input messages as the window system makes them, option held where asked.
    static void Press(int x, int y, bool right, bool down, unsigned qualifiers)
    {
        Queue(kMsgPointerMoved, 0, x, y, qualifiers);
        Queue(kMsgButton, right ? (down ? kRightPressed : kRightReleased) : (down ? kLeftPressed : kLeftReleased),
                         x, y, qualifiers);
    }
};

TEST_F(DisplayInput, OptionDragPansAndAPlainPressDraws)
{
    const double cx = zoom->centerHudX, cy = zoom->centerHudY;
    Press(SX(100), SY(50), false, true, kQualOption);
    Queue(kMsgPointerMoved, 0, SX(120), SY(70), kQualOption);
    Press(SX(120), SY(70), false, false, kQualOption);
    RunQueued();
    EXPECT_EQ(gDraws, 0);
    EXPECT_DOUBLE_EQ(zoom->centerHudX, cx + 20);
    EXPECT_DOUBLE_EQ(zoom->centerHudY, cy + 20);

    Press(SX(500), SY(120), false, true, 0);
    Press(SX(500), SY(120), false, false, 0);
    RunQueued();
    EXPECT_EQ(gDraws, 1);
}

TEST_F(DisplayInput, OptionRightDragZoomsAndOptionControlRotates)
{
    EXPECT_TRUE(zoom->SetZoom(1.0));
    Press(SX(100), SY(50), true, true, kQualOption);
    Queue(kMsgPointerMoved, 0, SX(140), SY(50), kQualOption);
    Press(SX(140), SY(50), true, false, kQualOption);
    RunQueued();
    EXPECT_NEAR(zoom->zoomX, std::pow(1.005, 40), 1e-9);

    Press(SX(300), SY(60), false, true, kQualOption | kQualControl);
    Queue(kMsgPointerMoved, 0, SX(250), SY(10), kQualOption | kQualControl);
    Press(SX(250), SY(10), false, false, kQualOption | kQualControl);
    RunQueued();
    EXPECT_NE(zoom->angle, 0.0);
    EXPECT_EQ(gDraws, 0);
}

} // namespace
