// The colour picker driven by queued pointer input through the main loop:
// clicks on the colour area set the A pen through the tool notices, and the
// palette tab's bottom edge resizes in whole rows of cases.
#include "pagewindowfixture.h"

#include "colour/colourhsl.h"
#include "colour/colourpicker.h"
#include "colour/palette.h"
#include "colour/palettetab.h"
#include "colour/pickerprefs.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"

#include <array>
#include <string>
#include <utility>

namespace {

class ColourPickerWindow : public PageWindowTest {
protected:
    void SetUp() override
    {
        PageWindowTest::SetUp();
        saved = {ColorTabs, CurrentColorPicker, CurrentColorSel, ReqX, ReqY, Height};
        CurrentColorSel = 0;
        CurrentColorPicker = 0;
        ReqX = 600, ReqY = 120, Height = 184;
        if (!Current)
            FillDefaultPaletteGlobal();
    }
    void TearDown() override
    {
        CloseMenuColorPicker();
        ColorTabs = saved[0], CurrentColorPicker = saved[1], CurrentColorSel = saved[2];
        ReqX = saved[3], ReqY = saved[4], Height = saved[5];
        PageWindowTest::TearDown();
    }
    static void ClickAt(int x, int y)
    {
        HeadlessMouseMove(x, y);
        HeadlessMouseButton(x, y, 1, true);
        HeadlessMouseButton(x, y, 1, false);
        RunQueued();
    }
    std::array<int, 6> saved{};
};

TEST_F(ColourPickerWindow, HueAreaCornersGiveWhiteAndBlack)
{
    ColorTabs = kTabPicker;
    OpenMenuColorPicker();
    ASSERT_NE(ColorReq, nullptr);
    HMenu* area = ChercheBoutonReq(ColorReq, kPickerArea);
    ASSERT_NE(area, nullptr);
    APen = nPixel::Make(255, 200, 40, 10);
    HImage.ToolCtx.ColorA = nullptr;

    ClickAt(ColorReq->left + area->left, ColorReq->top + area->top);
    EXPECT_EQ(APen, nPixel::Make(255, 255, 255, 255));
    EXPECT_EQ(HSL.S, 255);
    EXPECT_EQ(HSL.L, 255);
    // The change reached the drawing context through the tool notice.
    ASSERT_NE(HImage.ToolCtx.ColorA, nullptr);
    EXPECT_EQ(HImage.ToolCtx.PenA(), APen);

    ClickAt(ColorReq->left + area->right, ColorReq->top + area->bottom);
    EXPECT_EQ(APen, nPixel::Make(255, 0, 0, 0));
    EXPECT_EQ(HImage.ToolCtx.PenA(), APen);
    // The value line follows.
    HMenu* line = ChercheBoutonReq(ColorReq, kPickerValue);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->label, nullptr);
    EXPECT_NE(std::string(line->label).find(":000"), std::string::npos);
}

TEST_F(ColourPickerWindow, BottomEdgeResizesByRowsOfCases)
{
    ColorTabs = kTabPalette;
    OpenMenuColorPicker();
    ASSERT_NE(ColorReq, nullptr);
    ASSERT_EQ(ColorReq->innerHeight, 184);
    for (auto [asked, snapped] : {std::pair{150, 184}, {190, 194}, {200, 203}}) {
        HReq* req = ColorReq;
        int const x = req->left + req->width / 2;
        int const y = req->top + req->height - 2;
        int const to = y + asked - req->innerHeight;
        HeadlessMouseMove(x, y);
        HeadlessMouseButton(x, y, 1, true);
        HeadlessMouseMove(x, (y + to) / 2);
        HeadlessMouseMove(x, to);
        HeadlessMouseButton(x, to, 1, false);
        RunQueued();
        ASSERT_NE(ColorReq, nullptr);
        EXPECT_EQ(Height, snapped) << asked;
        EXPECT_EQ(ColorReq->innerHeight, snapped) << asked;
        EXPECT_EQ(ColorReq->innerWidth, 185);
        ASSERT_NE(BPalette, nullptr);
        EXPECT_EQ(BPalette->height, snapped - 86);
    }
}

} // namespace
