/*
 * Opens the fill tool's option panel on a headless screen and drives it with hand-made messages
 * instead of real input. The flood mode is set first, then the panel is opened from the shared
 * tool context, and gadget messages reach it by id. Results are read back from the button texts,
 * the tool's fields and the globals FillReq, BWR_active and CurrentRange, which the fixture resets
 * around the tests.
 */
#include "tests/requester/headlessscreen.h"

#include "blend/toolcontext.h"
#include "core/wstring.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "tools/fillpanel.h"
#include "tools/filltool.h"
#include "tools/toolhooks.h"

#include <gtest/gtest.h>

namespace {

class FillPanel : public ::testing::Test {
protected:
    fill16Tool* tool = nullptr;
    // A reference, so assigning a fresh ToolContext to it resets the shared context inside HImage
    // in place.
    ToolContext& ctx = HImage.ToolCtx;

    void SetUp() override
    {
        OpenHeadlessScreen();
        tool = AsFillTool(GetFillbrush16Tool());
        ASSERT_NE(tool, nullptr);
        ctx = ToolContext{};
        ctx.Tool = tool;
        BWR_active = 0;
        CurrentRange = 0;
    }
    void TearDown() override
    {
        tool->DeleteTool(tool, 0);
        ctx = ToolContext{};
        CloseHeadlessScreen();
        FillReq = nullptr;
    }
    HReq* Open(int kind)
    {
        // Must come before the panel opens, because the mode decides the layout: kind 0 has button
        // 71 and lacks 100 to 133, kind 2 the reverse.
        ToolFillSetFloodMode(tool, kind);
        OpenFillTool(&ctx);
        return tool->Panel;
    }
    void Act(HReq* req, int id, int buttons = 1)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.buttons = buttons;
        FillPanelMessage(req, kAIMsgGadgetUp, &m);
    }
    std::string Text(HReq* req, int id)
    {
        const cWString t = AIGetTextButton(req, id);
        std::string s;
        for (int i = 0; i < t.Length(); ++i)
            s += char(t[i]);
        return s;
    }
};

TEST_F(FillPanel, LayoutsOfTheFillAndFloodTools)
{
    HReq* fill = Open(0);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(FillReq, fill);
    EXPECT_GE(AIGetButtonType(fill, 71), 0);
    for (int id : {100, 110, 120, 125, 131, 133})
        EXPECT_EQ(AIGetButtonType(fill, id), -1) << id;
    EXPECT_EQ(Text(fill, 90), "100.00");
    AIReqCloseMsg close{};
    FillPanelMessage(fill, kAIMsgAskClose, &close);
    EXPECT_EQ(tool->Panel, nullptr);
    EXPECT_EQ(FillReq, nullptr);
    // The close message only detaches the panel from the tool and from FillReq; the requester
    // itself is still released here.
    FreeHReq(fill);

    HReq* flood = Open(2);
    ASSERT_NE(flood, nullptr);
    EXPECT_EQ(AIGetButtonType(flood, 71), -1);
    for (int id : {100, 110, 120, 125, 131, 133})
        EXPECT_GE(AIGetButtonType(flood, id), 0) << id;
    EXPECT_EQ(Text(flood, 120), "25");
}

TEST_F(FillPanel, TypedValuesAreKeptToTheirRanges)
{
    HReq* r = Open(2);
    ASSERT_NE(r, nullptr);
    struct Case {
        int id;
        const char* typed;
        const char* shown;
    } cases[] = {{100, "20", "10"}, {120, "300", "255"}, {110, "-80", "-50"}, {90, "0", "1.00"}, {80, "99", "50.00"}};
    for (const Case& k : cases) {
        AISetTextButton(r, k.id, cWString(k.typed, cWString::eDefault));
        // Setting the text alone does not change the tool; the gadget-up message makes the panel
        // read the text, limit it and write it back. So "300" in button 120 becomes 255 in both
        // the text and Range.
        Act(r, k.id);
        EXPECT_EQ(Text(r, k.id), k.shown) << k.id;
    }
    EXPECT_EQ(tool->Gap, 10);
    EXPECT_EQ(tool->Range, 255);
    EXPECT_EQ(tool->Expand, -50);
    EXPECT_EQ(tool->Opacity, 1.0);
    EXPECT_EQ(tool->Smooth, 50.0);
    AIGadgetMsg step{};
    step.id = 101;
    // Gap is 10 after the loop, so a step of -30 would give -20 and has to stop at 0.
    step.step = -30;
    FillPanelMessage(r, kAIMsgMiniSlider, &step);
    EXPECT_EQ(tool->Gap, 0) << "the slider reaches 0";
}

TEST_F(FillPanel, GradientAndBrushMappingExcludeEachOther)
{
    HReq* r = Open(0);
    ASSERT_NE(r, nullptr);
    Act(r, 13); // a geometry button switches gradient filling on
    EXPECT_EQ(tool->UseGradient, 1);
    EXPECT_EQ(CurrentRange, 2);
    EXPECT_EQ(AIGetCheckBox(r, 10), 1);
    // Button 30 turns BWR_active on, which must clear both the tool's flag and the check box that
    // shows it.
    Act(r, 30);
    EXPECT_EQ(BWR_active, 1);
    EXPECT_EQ(tool->UseGradient, 0);
    EXPECT_EQ(AIGetCheckBox(r, 10), 0);
    Act(r, 10);
    EXPECT_EQ(tool->UseGradient, 1);
    EXPECT_EQ(BWR_active, 0);
    EXPECT_EQ(AIGetCheckBox(r, 30), 0);
}

int gEditorOpened = 0;

TEST_F(FillPanel, RightButtonOnThePreviewOpensTheEditorOnlyWithAGradient)
{
    cToolHooks h;
    h.openGradient = [] { ++gEditorOpened; };
    SetToolHooks(h);
    gEditorOpened = 0;
    HReq* r = Open(0);
    ASSERT_NE(r, nullptr);
    Act(r, 16, 2);
    EXPECT_EQ(gEditorOpened, 0);
    tool->UseGradient = 1;
    Act(r, 16, 1);
    EXPECT_EQ(gEditorOpened, 0);
    Act(r, 16, 2);
    EXPECT_EQ(gEditorOpened, 1);
    // The lambda would otherwise stay installed and go on counting in later tests.
    SetToolHooks(cToolHooks{});
}

} // namespace
