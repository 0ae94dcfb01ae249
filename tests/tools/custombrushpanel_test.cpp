// The custom brush tool's panel, headless: its gadgets show the tool's settings
// and change them.
#include "shippedtexts.h"
#include "tests/requester/headlessscreen.h"

#include "blend/toolcontext.h"
#include "core/wstring.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/brushpanel.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/toolsettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Opens the panel through the tool's own Edit and then drives it by sending gadget messages
// straight to its handler, so no real input is needed.
class CustomBrushPanel : public ::testing::Test {
protected:
    ShippedTexts texts;
    Custombrush16Tool* tool = nullptr;
    // A reference to the global context, which is why it is reset both before and after a test.
    ToolContext& ctx = HImage.ToolCtx;
    HReq* panel = nullptr;

    void SetUp() override
    {
        OpenHeadlessScreen();
        tool = AsCustombrush(GetCustombrush16Tool());
        ASSERT_NE(tool, nullptr);
        ctx = ToolContext{};
        ctx.Tool = &tool->Header;
        // Edit finds the tool through ctx.Tool, so that must be set first; the call leaves the new
        // panel in PanelReq.
        tool->Header.Edit(&ctx);
        panel = tool->PanelReq;
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        // The order matters: the panel is closed and any request parked in UnusedReq freed while
        // the screen is still open, and PanelReq is cleared before the tool is deleted so that it
        // cannot reach a freed panel.
        CloseToolPanel();
        if (UnusedReq)
            FreeHReq(UnusedReq);
        UnusedReq = nullptr;
        tool->PanelReq = nullptr;
        tool->Header.DeleteTool(&tool->Header, 0);
        ctx = ToolContext{};
        CloseHeadlessScreen();
    }
    std::string Text(int id)
    {
        const cWString t = AIGetTextButton(panel, id);
        std::string s;
        for (int i = 0; i < t.Length(); ++i)
            s += char(t[i]);
        return s;
    }
    // The text has to be in the gadget before the message goes out, since the handler reads it
    // from there.
    void Type(int id, char const* text, int buttons = 1)
    {
        AISetTextButton(panel, id, cWString(text, cWString::eDefault));
        AIGadgetMsg m{};
        m.id = id;
        m.buttons = buttons;
        CustombrushPanelMessage(panel, kAIMsgGadgetUp, &m);
    }
    void Press(int id)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.buttons = 1;
        CustombrushPanelMessage(panel, kAIMsgGadgetUp, &m);
    }
    // The step is a change relative to the present value: -5 on an opacity of 100 gives 95.
    void Slide(int id, int step)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.step = step;
        CustombrushPanelMessage(panel, kAIMsgMiniSlider, &m);
    }
};

TEST_F(CustomBrushPanel, GadgetsShowTheSettings)
{
    for (int id : {2, 63, 60, 83, 80, 81, 93, 90, 38, 35, 87, 84, 40, 41, 66, 65, 67, 50, 45, 48, 70, 100})
        EXPECT_GE(AIGetButtonType(panel, id), 0) << id;
    EXPECT_EQ(Text(80), "100.00");
    EXPECT_EQ(Text(35), "100.00");
    EXPECT_EQ(Text(41), "12.50");
    EXPECT_EQ(AIGetCheckBox(panel, 40), 1);

    tool->Size = 250.5;
    tool->Jitter = 3;
    tool->StepOn = 0;
    tool->Dry = 1;
    // Writing the fields directly does not touch the gadgets; this call carries the values over.
    CustombrushRedrawInterface(tool);
    EXPECT_EQ(Text(80), "250.50");
    EXPECT_EQ(Text(90), "3.00");
    EXPECT_EQ(AIGetCheckBox(panel, 40), 0);
    EXPECT_EQ(AIGetCheckBox(panel, 65), 1);
}

TEST_F(CustomBrushPanel, TypedValuesAreKeptToTheirRanges)
{
    // The cases run in order on one tool, so the field checks after the loop see the last value
    // typed for a gadget, such as 0 for the size. The angle is not folded into one turn.
    struct Case {
        int id;
        char const* typed;
        char const* shown;
    } cases[] = {{80, "700", "500.00"}, {80, "-20", "0.00"}, {35, "150", "100.00"}, {84, "-725.5", "-725.50"},
                 {41, "-3", "0.00"}, {90, "8", "8.00"}};
    for (const Case& c : cases) {
        Type(c.id, c.typed);
        EXPECT_EQ(Text(c.id), c.shown) << c.id << " " << c.typed;
    }
    EXPECT_DOUBLE_EQ(tool->Size, 0);
    EXPECT_DOUBLE_EQ(tool->Opacity, 100);
    EXPECT_DOUBLE_EQ(tool->Angle, -725.5);
    EXPECT_DOUBLE_EQ(tool->Jitter, 8);
}

TEST_F(CustomBrushPanel, StepSettingsFollowTheCheckBoxAndSliders)
{
    // The old brush is released before its pointer is overwritten. Width and Height are set by
    // hand because the step distance is worked out from the brush size.
    cb_FreeAnim(tool->Brush);
    tool->Brush = cb_NewAnim(40, 20, 1.0, 0);
    tool->Width = 40;
    tool->Height = 20;
    Press(40);
    EXPECT_EQ(tool->StepOn, 0);
    // Switching off zeroes Step but keeps the percentage in StepVal, so switching on again gives
    // 40 * 12.5 / 100 = 5.
    EXPECT_DOUBLE_EQ(tool->Step, 0);
    EXPECT_EQ(AIGetCheckBox(panel, 40), 0);
    Press(40);
    EXPECT_DOUBLE_EQ(tool->Step, 5);
    Press(40);
    // Moving the slider also switches the spacing on. Three steps add 1.5, taking 12.5 to 14, and
    // Step becomes 5.6.
    Slide(42, 3);
    EXPECT_EQ(tool->StepOn, 1);
    EXPECT_DOUBLE_EQ(tool->StepVal, 14);
    EXPECT_EQ(Text(41), "14.00");
    EXPECT_DOUBLE_EQ(tool->Step, 40 * 14 / 100.0);
    Slide(81, -150);
    EXPECT_DOUBLE_EQ(tool->Size, 0);
    Slide(36, -5);
    EXPECT_DOUBLE_EQ(tool->Opacity, 95);
    EXPECT_EQ(Text(35), "95.00");

    tool->Size = 499.8;
    // The second argument picks the setting: 0 changes the size, which stops at 500, and 1 changes
    // the angle, which may go below zero.
    tool->Header.IncreaseTool(&ctx, 0);
    EXPECT_DOUBLE_EQ(tool->Size, 500);
    EXPECT_EQ(Text(80), "500.00");
    tool->Header.DecreaseTool(&ctx, 1);
    EXPECT_DOUBLE_EQ(tool->Angle, -0.5);
}

TEST_F(CustomBrushPanel, StampModeChangesTheDrawModeListsAndClosingForgetsThePanel)
{
    ChangeStampMode(tool, 1);
    EXPECT_EQ(tool->Stamp, 1);
    EXPECT_EQ(tool->Header.ModePopup, nullptr);
    // A mode outside the known ones falls back to 0, and with it the draw mode list returns.
    ChangeStampMode(tool, 7);
    EXPECT_EQ(tool->Stamp, 0);
    EXPECT_NE(tool->Header.ModePopup, nullptr);
    CustomBrush_SetStampMode(&tool->Header, 3);
    EXPECT_EQ(tool->Stamp, 3);

    Press(65);
    EXPECT_EQ(tool->Dry, 1);
    EXPECT_EQ(AIGetCheckBox(panel, 65), 1);
    Press(66);
    EXPECT_EQ(tool->SubPixel, 1);

    AIReqCloseMsg close{};
    CustombrushPanelMessage(panel, kAIMsgAskClose, &close);
    EXPECT_EQ(tool->PanelReq, nullptr);
}

} // namespace
