/*
 * Drives the brush panel with the messages that typing and sliders send, then checks both the
 * tool's fields and the text shown. SetUp puts an airbrush in the shared drawing context and lets
 * EditAirTool build the panel, which the tool then points to. Edits go straight into the tool, and
 * those that change the look of the paint also dry the current stroke, seen as Dirty returning to
 * 0. A derived fixture closes that panel and opens it again for the oil and warp brushes, whose
 * rows differ.
 */
#include "tests/requester/headlessscreen.h"

#include "brushfixture.h"

#include "core/profile.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "tools/brushes/brusheditpanel.h"
#include "tools/brushes/oil.h"
#include "tools/brushes/warp.h"
#include "tools/toolsettings.h"

#include <iterator>
#include <string>
#include <vector>

namespace {

class BrushPanel : public BrushTest {
protected:
    // Use() points HImage.page at the fixture's own page, so the screen's page is kept here to be
    // given back.
    RGBABlock* screenPage = nullptr;
    HReq* panel = nullptr;

    void SetUp() override
    {
        OpenHeadlessScreen();
        screenPage = HImage.page;
        Use(GetAirbrush16Tool());
        EditAirTool(&ctx);
        panel = tool->Panel;
        ASSERT_NE(panel, nullptr);
    }
    // Does the base fixture's cleanup itself instead of calling it, because HImage.page has to
    // return to the screen's page, not to null, before the screen closes.
    void TearDown() override
    {
        tool->Header.DeleteTool(&tool->Header, 0);
        tool = nullptr;
        ctx = ToolContext{};
        HImage.undo = nullptr;
        HImage.page = screenPage;
        CloseHeadlessScreen();
    }
    // Each character is narrowed by a plain cast, which is enough for the digits, points and signs
    // these fields show.
    std::string Text(int id)
    {
        const cWString t = AIGetTextButton(panel, id);
        std::string s;
        for (int i = 0; i < t.Length(); ++i)
            s += char(t[i]);
        return s;
    }
    // The panel reads the typed text from the gadget, so it is set before the message is sent.
    void Type(int id, char const* text)
    {
        AISetTextButton(panel, id, cWString(text, cWString::eDefault));
        AIGadgetMsg m{};
        m.id = id;
        m.buttons = 1;
        AirPanelMessage(panel, kAIMsgGadgetUp, &m);
    }
    void Slide(int id, int step)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.step = step;
        AirPanelMessage(panel, kAIMsgMiniSlider, &m);
    }
};

TEST_F(BrushPanel, FieldsAreClampedAndShownAgain)
{
    EXPECT_EQ(Text(25), "30.00");
    EXPECT_EQ(Text(30), "30");
    struct Case {
        int id;
        char const* typed;
        char const* shown;
    };
    // A typed angle loses or gains a single turn, so 800 becomes 440, not 80; -10 becomes 350. The
    // other fields are cut to their limits.
    const Case cases[] = {
        {15, "0", "1"},     {15, "150", "100"}, {20, "370", "10"},    {20, "-10", "350"}, {20, "800", "440"},
        {25, "0.5", "1.00"}, {25, "2000", "1000.00"}, {30, "0", "1"}, {41, "-3", "0.00"},
    };
    for (const Case& c : cases) {
        Type(c.id, c.typed);
        EXPECT_EQ(Text(c.id), c.shown) << c.id << " " << c.typed;
    }
    // The tool holds the same values as the panel shows, here those of the last accepted entry in
    // each field.
    EXPECT_EQ(tool->Angle, 440);
    EXPECT_EQ(tool->Radius, 1000);
    EXPECT_EQ(tool->StepDistance, 0.0);
}

TEST_F(BrushPanel, SlidersStepAndWrapWithoutRemainder)
{
    tool->Angle = 358;
    // 358 + 5 passes the end and lands on 0, not 3; below, 2 - 5 lands on 359, not 357.
    Slide(21, 5);
    EXPECT_EQ(tool->Angle, 0);
    tool->Angle = 2;
    Slide(21, -5);
    EXPECT_EQ(tool->Angle, 359);
    // A radius step is worth half a pixel: 30 + 3 × 0.5 = 31.5.
    Slide(26, 3);
    EXPECT_EQ(Text(25), "31.50");
    // The step slider turns spacing on.
    tool->StepOn = 0;
    Slide(42, 1);
    EXPECT_EQ(tool->StepOn, 1);
    EXPECT_EQ(tool->StepValue, 13.0);
    // The spacing is a percentage of the radius: 13 % of 31.5 is 4.095.
    EXPECT_DOUBLE_EQ(tool->StepDistance, 31.5 * 0.13);
    EXPECT_EQ(AIGetCheckBox(panel, 40), 1);
}

TEST_F(BrushPanel, OpacityInThePanelDriesThePaint)
{
    Stroke(40, 60, 40);
    ASSERT_EQ(tool->Dirty, 1);
    // A command updates the open panel but leaves the stroke wet; the slider below changes the
    // same value and does dry it.
    tool->Header.ToolCMD(&tool->Header, "opacity 60", nullptr, 0);
    EXPECT_EQ(tool->Dirty, 1);
    EXPECT_EQ(Text(35), "60");
    Slide(36, -10);
    EXPECT_EQ(tool->Opacity, 50);
    // The table follows the opacity: 255 × 50 / 100 = 127.5, cut to 127.
    EXPECT_EQ(tool->OpacityTable[255], 127);
    EXPECT_EQ(tool->Dirty, 0);
}

TEST_F(BrushPanel, PreviewsOfTheDabAndTheCurve)
{
    int scale = 0;
    RGBABlock* image = AirMaskImage(tool, 64, &scale);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(scale, 1);
    // The dab is drawn dark on white, so the centre is darker than the untouched corner.
    EXPECT_LT(nPixel::Red(image->rows[32][32]), 255u);
    EXPECT_EQ(image->rows[0][0], nPixel::Make(255, 255, 255, 255));
    // The image belongs to the caller, who frees it after each preview.
    rgbablock_free(image);

    tool->Radius = 100;
    DrawAirMask(tool, 1, 1, 1);
    image = AirMaskImage(tool, 64, &scale);
    ASSERT_NE(image, nullptr);
    // A radius of 100 is too wide for a 64 pixel preview, so it is drawn at scale 4.
    EXPECT_EQ(scale, 4);
    // Looks for pure red in the lower left of the reduced preview.
    bool red = false;
    for (int y = 40; y < 64; ++y)
        for (int x = 0; x < 30; ++x)
            red |= nPixel::Red(image->rows[y][x]) == 255 && nPixel::Green(image->rows[y][x]) == 0;
    EXPECT_TRUE(red);
    rgbablock_free(image);

    // The straight curve: column x is black down to row 63 - x.
    cProfile line(L"line");
    image = AirCurveImage(&line, 64);
    ASSERT_NE(image, nullptr);
    for (int x : {0, 20, 63}) {
        int black = 0;
        for (int y = 0; y < 64; ++y)
            black += image->rows[y][x] == nPixel::Make(255, 0, 0, 0);
        // The expected counts are 63, 43 and 0 black pixels; one either way is allowed for
        // rounding.
        EXPECT_NEAR(black, 63 - x, 1) << x;
    }
    rgbablock_free(image);
}

TEST_F(BrushPanel, ClosingForgetsThePanel)
{
    // Opening the panel a second time must keep the one already there.
    EditAirTool(&ctx);
    EXPECT_EQ(tool->Panel, panel);
    // Closed as the user closes it: the shared tools panel forgets it too.
    ASSERT_EQ(AICloseReq(panel), 1);
    EXPECT_EQ(tool->Panel, nullptr);
    EXPECT_EQ(CurrentToolReq, nullptr);
}

} // namespace

namespace {

// The oil and warp brushes' panels, opened in place of the airbrush's.
class FamilyPanel : public BrushPanel {
protected:
    // The old panel is closed while its tool still exists, because Use() deletes that tool. The
    // panel pointer is then taken from the new tool.
    void Reopen(NewTool* brush)
    {
        ASSERT_EQ(AICloseReq(panel), 1);
        Use(brush);
        EditAirTool(&ctx);
        panel = tool->Panel;
        ASSERT_NE(panel, nullptr);
    }
    // The gadget's top in the panel, -1 when the panel has no such gadget.
    int Top(int id)
    {
        int y = -1;
        return AIGetButtonPos(panel, id, nullptr, &y, nullptr, nullptr, 0) ? y : -1;
    }
};

} // namespace

TEST_F(FamilyPanel, RowsOfEachBrush)
{
    // Read before Reopen(), which replaces the panel that Top() asks.
    const int air[] = {Top(25), Top(35), Top(15), Top(60), Top(51), Top(45)};
    Reopen(GetOilbrush16Tool());
    const int oil[] = {Top(45), Top(25), Top(35), Top(52), Top(15), Top(60), Top(51)};
    Reopen(GetWarpbrush16Tool());
    const int warp[] = {Top(25), Top(30), Top(15), Top(20), Top(41), Top(50), Top(60), Top(35), Top(51), Top(52)};
    // The airbrush's rows; the oil brush's grain row pushes them down, and its
    // light row follows the opacity; the warp brush has no opacity or gradient.
    EXPECT_EQ(std::vector<int>(std::begin(air), std::end(air)), (std::vector<int>{78, 118, 138, 238, 218, -1}));
    EXPECT_EQ(std::vector<int>(std::begin(oil), std::end(oil)), (std::vector<int>{78, 98, 138, 158, 178, 258, -1}));
    EXPECT_EQ(std::vector<int>(std::begin(warp), std::end(warp)),
              (std::vector<int>{78, 98, 118, 138, 158, 178, 198, -1, -1, -1}));
}

TEST_F(FamilyPanel, OilLightIsClampedAndDriesThePaint)
{
    Reopen(GetOilbrush16Tool());
    EXPECT_EQ(Text(52), "40.00");
    Stroke(40, 60, 40);
    ASSERT_EQ(tool->Dirty, 1);
    Type(52, "150");
    EXPECT_EQ(Text(52), "100.00");
    EXPECT_EQ(tool->Light, 100.0);
    // The stroke had left Dirty at 1, so 0 shows that the edit dried it.
    EXPECT_EQ(tool->Dirty, 0);
    Slide(53, -5);
    EXPECT_EQ(tool->Light, 95.0);
    // Too small a value is raised to 1, the lower limit of the light.
    Type(52, "0.2");
    EXPECT_EQ(tool->Light, 1.0);
}
