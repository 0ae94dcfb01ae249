// The colour picker driven by queued pointer input through the main loop:
// presses on the colour area's corners set the A pen through the tool notices, and the
// palette tab's bottom edge resizes in whole rows of cases.
#include "inputfixture.h"

#include "app/maitre.h"
#include "app/prendmessages.h"
#include "platform/headless.h"
#include "tools/pens.h"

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

class ColourPickerWindow : public InputTest {
protected:
    // As the main loop does: a batch of input, then one step of the shell.
    static void RunQueued(int rounds = 200)
    {
        for (int i = 0; i < rounds && HeadlessInputPending(); ++i)
            if (PrendMessages(1) != 0 || NewBoutonG || NewBoutonD)
                MaitreHandleBatch();
    }
    void SetUp() override
    {
        InputTest::SetUp();
        CloseMenuColorPicker(); // left open by an earlier test, it would keep its own size
        savedA = APen, savedB = BPen;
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
        APen = savedA, BPen = savedB;
        InputTest::TearDown();
    }
    // A press at (x, y) pushed on by (dx, dy) past the gadget's corner, then released.
    static void PressAndPush(int x, int y, int dx, int dy)
    {
        HeadlessMouseMove(x, y);
        HeadlessMouseButton(x, y, 1, true);
        HeadlessMouseMove(x + dx, y + dy);
        HeadlessMouseButton(x + dx, y + dy, 1, false);
        RunQueued();
    }
    std::array<int, 6> saved{};
    Pixel savedA = 0, savedB = 0;
};

TEST_F(ColourPickerWindow, HueAreaCornersGiveWhiteAndBlack)
{
    ColorTabs = kTabPicker;
    OpenMenuColorPicker();
    ASSERT_NE(ColorReq, nullptr);
    HMenu* area = ChercheBoutonReq(ColorReq, kPickerArea);
    ASSERT_NE(area, nullptr);
    APen = nPixel::Make(255, 200, 40, 10);

    PressAndPush(ColorReq->left + area->left + 1, ColorReq->top + area->top + 1, -20, -20);
    EXPECT_EQ(APen, nPixel::Make(255, 255, 255, 255));
    EXPECT_EQ(HSL.S, 255);
    EXPECT_EQ(HSL.L, 255);

    PressAndPush(ColorReq->left + area->right, ColorReq->top + area->bottom, 20, 20);
    EXPECT_EQ(APen, nPixel::Make(255, 0, 0, 0));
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
