// The tool settings panel is shared: a tool change empties it and the next
// tool refills it in place, below the header; a tool without settings closes it.
#include "../requester/headlessscreen.h"
#include "toolpanelfixture.h"
#include "recordingtool.h"

#include "core/mbstring.h"
#include "platform/platformhooks.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/reqpos.h"
#include "tools/shapemodes.h"
#include "tools/toolsettings.h"
#include "tools/tooltype.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

std::map<std::string, std::string>& gPrefs = TestPrefs();
int gOwnMessages = 0;

int Own(HReq*, int, void*)
{
    ++gOwnMessages;
    return 1;
}

void EditWithPanel(ToolContext*)
{
    if (HReq* r = AIOpenToolReq(40, Own))
        AIAddButton(r, 5, 10, 0, 60, 12, "own");
}

void EditSmall(ToolContext*)
{
    if (HReq* r = AIOpenToolFillReq(30, Own))
        AIAddButton(r, 6, 10, 0, 60, 12, "small");
}

class ToolSettings : public ToolPanelTest {
protected:
    void SetUp() override
    {
        ToolPanelTest::SetUp();
        a.tool.Edit = EditWithPanel;
        b.tool.Edit = EditWithPanel;
        small.tool.Edit = EditSmall;
        gOwnMessages = 0;
    }
    void Use(RecordingTool& t)
    {
        // As a tool change does: the open panel is emptied and held first.
        if (ToolReqIsOpen())
            FreeToolReq();
        HImage.CurrentTool = &t.tool;
        ToolConfig();
    }
    RecordingTool a, b, small, none;
};

TEST_F(ToolSettings, ToolsRefillOnePanelBelowTheHeader)
{
    Use(a);
    HReq* panel = CurrentToolReq;
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(gOwnMessages, 0); // the opening message reached the tool
    int tabsY = 0, ownY = 0, th = 0;
    ASSERT_EQ(AIGetButtonPos(panel, -1050, nullptr, &tabsY, nullptr, &th, 1), 1);
    ASSERT_EQ(AIGetButtonPos(panel, 5, nullptr, &ownY, nullptr, nullptr, 1), 1);
    EXPECT_GT(ownY, tabsY + th);
    int x0 = 0, y0 = 0;
    AIGetReqPos(panel, &x0, &y0);

    Use(b);
    EXPECT_EQ(CurrentToolReq, panel);
    int x1 = 0, y1 = 0;
    AIGetReqPos(CurrentToolReq, &x1, &y1);
    EXPECT_EQ(x1, x0);
    EXPECT_EQ(y1, y0);
    int ownY2 = 0;
    ASSERT_EQ(AIGetButtonPos(panel, 5, nullptr, &ownY2, nullptr, nullptr, 1), 1);
    EXPECT_EQ(ownY2, ownY);

    // The small header has no tabs and puts the tool's part higher.
    Use(small);
    EXPECT_EQ(CurrentToolReq, panel);
    EXPECT_EQ(AIGetButtonPos(panel, -1050, nullptr, nullptr, nullptr, nullptr, 1), 0);
    int smallY = 0;
    ASSERT_EQ(AIGetButtonPos(panel, 6, nullptr, &smallY, nullptr, nullptr, 1), 1);
    EXPECT_LT(smallY, ownY);

    Use(none);
    EXPECT_EQ(CurrentToolReq, nullptr);
    EXPECT_EQ(UnusedReq, nullptr);
}

TEST_F(ToolSettings, SavedPositionIsKeptOnTheScreen)
{
    gPrefs["ToolsReq/WIN_X"] = "-5";
    gPrefs["ToolsReq/WIN_Y"] = "100000";
    gPrefs["ToolsReq/Display"] = "OFF";
    LoadToolsPrefs();
    SaveToolsPrefs();
    // The frame's outline on the left edge, its bottom on the bottom edge.
    EXPECT_EQ(gPrefs["ToolsReq/WIN_X"], "1");
    EXPECT_EQ(gPrefs["ToolsReq/WIN_Y"], std::to_string(HImage.screen->height - 185 - 1));
    EXPECT_EQ(gPrefs["ToolsReq/Display"], "OFF");
}

} // namespace
