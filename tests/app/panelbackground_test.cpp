// A press on a panel's background through the main loop: a panel that takes
// it as a drag sees the button go up, and the next click still reaches the
// gadget under it.
#include "inputfixture.h"

#include "app/maitre.h"
#include "app/prendmessages.h"
#include "platform/headless.h"
#include "requester/aiaddbutton.h"
#include "requester/aiclosereq.h"
#include "requester/aievents.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"

#include <vector>

namespace {

constexpr int kGo = 1;
std::vector<int> gMessages;

// Takes every message, drags included.
int Panel(HReq*, int message, void* data)
{
    if (message == kAIMsgDragStart || message == kAIMsgDragEnd ||
        (message == kAIMsgGadgetUp && static_cast<AIGadgetMsg*>(data)->id == kGo))
        gMessages.push_back(message);
    return 1;
}

class PanelBackground : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        gMessages.clear();
        req = AIOpenReq(200, 120, 300, 200, 0, "Panel", Panel);
        ASSERT_NE(req, nullptr);
        ASSERT_EQ(AIAddButton(req, kGo, 20, 80, 60, 20, "Go"), 1);
    }
    void TearDown() override
    {
        if (req)
            AICloseReq(req);
        HImage.currentReq = nullptr;
        HImage.activeMenu = nullptr;
        HImage.activeReq = nullptr;
        InputTest::TearDown();
    }
    static void Click(int x, int y)
    {
        Queue(kMsgPointerMoved, 0, x, y);
        Queue(kMsgButton, kLeftPressed, x, y);
        Queue(kMsgButton, kLeftReleased, x, y);
    }
    // As the main loop does: a batch of input, then one step of the shell.
    static void RunQueued()
    {
        for (int i = 0; i < 50 && HeadlessInputPending(); ++i)
            if (PrendMessages(1) != 0 || NewBoutonG || NewBoutonD)
                MaitreHandleBatch();
    }
    HReq* req = nullptr;
};

TEST_F(PanelBackground, AClickAfterADragOfTheBackgroundReachesTheGadget)
{
    HMenu* go = ChercheBoutonReq(req, kGo);
    ASSERT_NE(go, nullptr);
    Click(req->left + 150, req->top + 40); // background, away from the edges
    Click(req->left + (go->left + go->right) / 2, req->top + (go->top + go->bottom) / 2);
    RunQueued();
    EXPECT_EQ(gMessages, (std::vector<int>{kAIMsgDragStart, kAIMsgDragEnd, kAIMsgGadgetUp}));
    EXPECT_FALSE(HeadlessInputPending());
}

} // namespace
