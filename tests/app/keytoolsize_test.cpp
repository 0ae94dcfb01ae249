// The tool actions of the keyboard: one dot at the pointer, the size handle and
// the reset reach the current tool's operations, and do nothing without them.
#include "app/keytoolsize.h"
#include "blend/toolcontext.h"
#include "project/himage.h"
#include "tools/newtool.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The callbacks below are plain functions that can capture nothing, so they record their order and
// integer arguments in this shared string.
std::string gCalls;

// Down, Dot and Refresh end their entry with a space; Up, Meta and Reset do not, so a meta call
// with 0 then a reset reads "meta0reset".
void Down(ToolContext*, cPointDevice*, int flag) { gCalls += "down" + std::to_string(flag) + " "; }
void Dot(ToolContext*, cPointDevice*, int first) { gCalls += "dot" + std::to_string(first) + " "; }
void Up(ToolContext*, cPointDevice*, int flag) { gCalls += "up" + std::to_string(flag); }
void Refresh(ToolContext*) { gCalls += "refresh "; }
void Meta(ToolContext*, int flag) { gCalls += "meta" + std::to_string(flag); }
void Reset(NewTool*) { gCalls += "reset"; }

class ToolKeys : public testing::Test {
protected:
    void SetUp() override
    {
        gCalls.clear();
        tool_.Down = Down;
        tool_.Dot = Dot;
        tool_.Up = Up;
        // HImage outlives the fixture, so its refresh callback is kept here for TearDown to put
        // back.
        savedRefresh_ = HImage.ToolCtx.RefreshCB;
        HImage.ToolCtx.RefreshCB = Refresh;
        HImage.CurrentTool = &tool_;
    }
    void TearDown() override
    {
        // tool_ dies with the fixture, so the global must not keep pointing at it.
        HImage.CurrentTool = nullptr;
        HImage.ToolCtx.RefreshCB = savedRefresh_;
    }
    // The empty braces leave MetaSize and ResetParam null, which the second test relies on.
    NewTool tool_{};
    ToolContext::tCB savedRefresh_ = nullptr;
};

TEST_F(ToolKeys, MouseDotRunsDownDotRefreshUp)
{
    Key_MouseDot();
    EXPECT_EQ(gCalls, "down0 dot1 refresh up0");
}

TEST_F(ToolKeys, SizeHandleAndResetReachTheirSlotsOnly)
{
    Key_MetaResizeTool();
    Key_ResetTool();
    EXPECT_EQ(gCalls, ""); // both slots null
    tool_.MetaSize = Meta;
    tool_.ResetParam = Reset;
    Key_MetaResizeTool();
    Key_ResetTool();
    EXPECT_EQ(gCalls, "meta0reset");
    // Refresh is still installed, so the empty log also proves that a dot without a tool refreshes
    // nothing.
    HImage.CurrentTool = nullptr;
    gCalls.clear();
    Key_MouseDot();
    Key_MetaResizeTool();
    Key_ResetTool();
    EXPECT_EQ(gCalls, "");
}

} // namespace
