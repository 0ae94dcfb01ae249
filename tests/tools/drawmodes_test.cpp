#include "recordingtool.h"

#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/popup.h"
#include "tools/drawmodes.h"
#include "tools/fillcontext.h"
#include "tools/newfoncdraw.h"

#include <gtest/gtest.h>

namespace {

class DrawModes : public ::testing::Test {
protected:
    RecordingTool rec;
    NewFoncDraw shape;
    void SetUp() override
    {
        shape.Context = &HImage.ToolCtx;
        HImage.ToolCtx.Tool = &rec.tool;
        HImage.CurrentTool = &rec.tool;
        HImage.CurrentShape = &shape;
        gRecorded.Clear();
    }
    void TearDown() override
    {
        // The global pointers refer to members of the fixture and must not outlive it.
        HImage.CurrentShape = nullptr;
        HImage.CurrentTool = nullptr;
        HImage.ToolCtx = ToolContext{};
    }
};

TEST_F(DrawModes, ScriptWordsChooseByKeywordOrLine)
{
    struct Case {
        char const* word;
        // A number is a line of the list, so "3" gives mode 18; "22" names no line and leaves mode
        // 5.
        int start, want;
    } const cases[] = {
        {"MuLtIpLy", 0, 24}, {"3", 0, 18}, {"0", 5, 0}, {"22", 5, 5}, {"  screen", 0, 25}, {"nonsense", 7, 7},
    };
    for (auto const& c : cases) {
        rec.tool.DrawMode = c.start;
        ToolCMDDrawMode(&rec.tool, c.word);
        EXPECT_EQ(rec.tool.DrawMode, c.want) << c.word;
    }
}

TEST_F(DrawModes, StepsWrapAndUnknownModesStay)
{
    rec.tool.DrawMode = 25; // screen, the last line
    ChangeToNextMode();
    EXPECT_EQ(rec.tool.DrawMode, 0);
    ChangeToPreviousMode();
    EXPECT_EQ(rec.tool.DrawMode, 25);
    // 77 is not in the list, so there is no line to step from.
    rec.tool.DrawMode = 77;
    ChangeToNextMode();
    ChangeToPreviousMode();
    EXPECT_EQ(rec.tool.DrawMode, 77);
    ChangeToDefaultMode();
    EXPECT_EQ(rec.tool.DrawMode, 0);
    EXPECT_EQ(GetDrawModeModeNum(3), 18);
    EXPECT_STREQ(ToolGetDrawModeNameI18N(&rec.tool), "color");
}

TEST_F(DrawModes, SettingTheSameModeSendsNothing)
{
    rec.tool.DrawMode = 4;
    ChangeCurrentDrawMode(4);
    EXPECT_TRUE(gRecorded.dries.empty());
    ChangeCurrentDrawMode(24);
    EXPECT_EQ(gRecorded.dries, (std::vector<int>{65546, 10}));
}

TEST_F(DrawModes, MergeIsDisabledWithoutASparePage)
{
    Pop* table = GetDefaultModePopup();
    EXPECT_EQ(table[4].id, 1);
    EXPECT_NE(table[4].flags & 2, 0);
    RGBABlock spare(2, 2, true);
    HImage.ToolCtx.Spare = &spare;
    // The table is fetched again because the flag follows the spare page at the time of the call.
    table = GetDefaultModePopup();
    EXPECT_EQ(table[4].flags & 2, 0);
    HImage.ToolCtx.Spare = nullptr;
}

// Runs without the fixture, whose TearDown leaves CurrentTool null.
TEST(DrawModesNoTool, NoCurrentTool)
{
    EXPECT_EQ(GetDrawModeModeNum(0), 0);
    EXPECT_STREQ(GetCurrentModeName(), "");
}

} // namespace
