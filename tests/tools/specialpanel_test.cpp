/*
 * Drives the tool's settings panel with hand-made gadget messages and checks that the tool's
 * fields, the panel's texts and the preview image agree afterwards. Type and Slide pass a message
 * straight to SpecialPanelMessage, so the effect can be read as soon as they return. Setup goes
 * from the outside in: headless screen, base fixture, then the panel, which EditSpecialTool opens
 * for the tool. Values carry over from one message to the next within a test, and several expected
 * numbers depend on that.
 */
#include "tests/requester/headlessscreen.h"

#include "specialfixture.h"

#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "tools/brushes/specialpanel.h"
#include "tools/toolsettings.h"

#include <algorithm>
#include <string>

namespace {

class SpecialPanel : public SpecialTest {
protected:
    RGBABlock* screenPage = nullptr;
    HReq* panel = nullptr;

    void SetUp() override
    {
        OpenHeadlessScreen();
        // Remembered before the base SetUp runs, so that TearDown can put this page back before it
        // closes the screen.
        screenPage = HImage.page;
        SpecialTest::SetUp();
        EditSpecialTool(&ctx);
        panel = tool->PanelReq;
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        // The tool goes while the headless screen is still open, and the pointers to it are
        // cleared before the screen closes.
        tool->Header.DeleteTool(&tool->Header, 0);
        tool = nullptr;
        HImage.CurrentTool = nullptr;
        ctx = ToolContext{};
        HImage.undo = nullptr;
        HImage.page = screenPage;
        CloseHeadlessScreen();
    }
    std::string Text(int id)
    {
        const cWString t = AIGetTextButton(panel, id);
        std::string s;
        // Narrows each character to a char, which is enough for the digits, signs and points these
        // fields show.
        for (int i = 0; i < t.Length(); ++i)
            s += char(t[i]);
        return s;
    }
    void Type(int id, char const* text, int buttons = 1)
    {
        // The message carries only the id and the button state, so the text has to be in the field
        // before it is sent.
        AISetTextButton(panel, id, cWString(text, cWString::eDefault));
        AIGadgetMsg m{};
        m.id = id;
        m.buttons = buttons;
        SpecialPanelMessage(panel, kAIMsgGadgetUp, &m);
    }
    void Slide(int id, int step)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.step = step;
        SpecialPanelMessage(panel, kAIMsgMiniSlider, &m);
    }
};

TEST_F(SpecialPanel, TypedValuesAreClampedAndTheAngleCorrectedOnce)
{
    EXPECT_EQ(Text(25), "20.00");
    EXPECT_EQ(Text(30), "100");
    struct Case {
        int id;
        char const* typed;
        char const* shown;
    };
    // The angle is moved by one turn at most: 370 - 360 = 10 and -10 + 360 = 350, but 725 - 360 =
    // 365 stays above a full turn.
    const Case cases[] = {
        {30, "0", "1"},      {30, "150", "100"}, {15, "0", "1"},          {20, "370", "10"},
        {20, "-10", "350"},  {20, "725", "365"}, {25, "2000", "1000.00"}, {41, "-3", "0.00"},
    };
    for (const Case& c : cases) {
        Type(c.id, c.typed);
        EXPECT_EQ(Text(c.id), c.shown) << c.id << " " << c.typed;
    }
    EXPECT_EQ(tool->Angle, 365);
    // The spacing field with button state 4 turns spacing on.
    tool->StepOn = 0;
    Type(41, "10", 4);
    EXPECT_EQ(tool->StepOn, 1);
    EXPECT_EQ(AIGetCheckBox(panel, 40), 1);
    // Spacing is a percentage of the radius, which the "2000" case left at 1000: 10% of it is 100.
    EXPECT_DOUBLE_EQ(tool->Step, 100.0);
}

TEST_F(SpecialPanel, SlidersStepAndWrap)
{
    tool->Angle = 359;
    Slide(21, 1);
    EXPECT_EQ(tool->Angle, 0);
    Slide(21, -1);
    EXPECT_EQ(tool->Angle, 359);
    Slide(26, 3);
    EXPECT_EQ(Text(25), "21.50");
    // Three steps of 0.5 take the radius from 20 to 21.5; the dab then has 22 pixels on each side
    // of its centre pixel, 45 in all.
    EXPECT_EQ(tool->Dab->width, 2 * 22 + 1);
    tool->StepOn = 0;
    Slide(42, 1);
    EXPECT_EQ(tool->StepOn, 1);
    EXPECT_EQ(tool->StepVal, 13.0);
    EXPECT_DOUBLE_EQ(tool->Step, 21.5 * 0.13);
}

TEST_F(SpecialPanel, OpacityDriesAfterItsTableIsSet)
{
    Press(40, 40);
    ASSERT_EQ(tool->DirtyValid, 1);
    Slide(36, -50);
    EXPECT_EQ(tool->Opacity, 50);
    // 255 * 50 / 100 is 127.5, cut to 127.
    EXPECT_EQ(tool->OpacityLUT[255], 127);
    EXPECT_EQ(tool->DirtyValid, 0);
}

TEST_F(SpecialPanel, TheDabPreviewScalesLargeDabsDown)
{
    int scale = 0;
    RGBABlock* image = SpecialMaskImage(tool, 64, &scale);
    ASSERT_NE(image, nullptr);
    // At radius 20 the dab is 41 pixels wide and fits the 64-pixel preview unscaled.
    EXPECT_EQ(scale, 1);
    EXPECT_LT(nPixel::Red(image->rows[32][32]), 64u);
    EXPECT_EQ(image->rows[0][0], nPixel::Make(255, 255, 255, 255));
    rgbablock_free(image);
    // A 101-pixel dab shows at 1:2.
    Type(25, "50");
    image = SpecialMaskImage(tool, 64, &scale);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(scale, 2);
    rgbablock_free(image);
}

// The dab preview shows the power wherever it changes: in a field, by the
// tool's size keys and by a reset from a script.
TEST_F(SpecialPanel, TheDabPreviewFollowsThePowerHoweverItChanges)
{
    // Compares the button's image with one rendered afresh from the tool. Only the fresh one is
    // freed here; the button's is merely looked at.
    auto shown = [&] {
        RGBABlock const* button = AIGetButtonImage(panel, 10, 0);
        RGBABlock* expected = SpecialMaskImage(tool, 64, nullptr);
        EXPECT_NE(button, nullptr);
        EXPECT_NE(expected, nullptr);
        const bool same = button && expected && button->width == expected->width &&
                          button->height == expected->height &&
                          std::equal(expected->pixels, expected->pixels + expected->width * expected->height,
                                     button->pixels);
        rgbablock_free(expected);
        return same;
    };
    // Copied by value at the opening power of 100, because later changes may replace the button's
    // image.
    const Pixel fullCentre = AIGetButtonImage(panel, 10, 0)->rows[32][32];
    Type(30, "20");
    EXPECT_TRUE(shown());
    tool->Header.IncreaseTool(&ctx, 1);
    EXPECT_EQ(tool->Power, 21);
    EXPECT_TRUE(shown());
    tool->Header.DecreaseTool(&ctx, 1);
    tool->Header.DecreaseTool(&ctx, 1);
    EXPECT_EQ(tool->Power, 19);
    EXPECT_TRUE(shown());
    tool->Header.ToolCMD(&tool->Header, "reset", nullptr, 0);
    EXPECT_EQ(tool->Power, 50);
    EXPECT_TRUE(shown());
    EXPECT_NE(AIGetButtonImage(panel, 10, 0)->rows[32][32], fullCentre);
}

TEST_F(SpecialPanel, OpeningTwiceKeepsOnePanelAndClosingForgetsIt)
{
    EditSpecialTool(&ctx);
    EXPECT_EQ(tool->PanelReq, panel);
    // Script words reach the open panel.
    tool->Header.ToolCMD(&tool->Header, "size 33 dry 1", nullptr, 0);
    EXPECT_EQ(Text(25), "33.00");
    EXPECT_EQ(AIGetCheckBox(panel, 50), 1);
    // Closed as the user closes it: the shared tools panel forgets it too.
    ASSERT_EQ(AICloseReq(panel), 1);
    EXPECT_EQ(tool->PanelReq, nullptr);
    EXPECT_EQ(CurrentToolReq, nullptr);
}

} // namespace
