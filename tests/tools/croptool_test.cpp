// The crop rectangle: the first activation's proposal, moving and resizing with
// the two buttons, the ratio kept by constrain, and the tool kept in step.
#include "recordingtool.h"

#include "project/himage.h"
#include "raster/rgbablock.h"
#include "tools/croptool.h"
#include "tools/newfoncdraw.h"
#include "tools/shapeactivate.h"
#include "tools/shapemodes.h"

#include <gtest/gtest.h>

namespace {

class Crop : public ::testing::Test {
protected:
    void SetUp() override
    {
        HImage.page = &page;
        HImage.undo = &undo;
        HImage.width = 720;
        HImage.height = 576;
    }
    void TearDown() override
    {
        // The crop tool lives on in the tool types; the context held this test's page.
        HImage.CurrentTool = nullptr;
        HImage.ToolCtx = ToolContext{};
        HImage.CurrentShape = nullptr;
        HImage.page = HImage.undo = nullptr;
        HImage.width = HImage.height = 1;
    }
    void Send(NewFoncDraw* mode, double x, double y, unsigned buttons)
    {
        cPointDevice d = At(x, y);
        d.Buttons = buttons;
        mode->Event(mode, &d);
    }
    RGBABlock page{720, 576, false};
    RGBABlock undo{720, 576, false};
};

TEST_F(Crop, FirstActivationProposesTheMiddleQuarterAndLaterOnesKeepTheRectangle)
{
    ASSERT_EQ(Shape_Activate_Crop(), 1);
    NewFoncDraw* mode = HImage.CurrentShape;
    ASSERT_EQ(mode, InitNewCropRectangle());
    CropParams p = CropModeParams();
    EXPECT_EQ(p.x, 180);
    EXPECT_EQ(p.y, 144);
    EXPECT_EQ(p.width, 360);
    EXPECT_EQ(p.height, 288);
    double o[4];
    CropModeOutline(o);
    EXPECT_DOUBLE_EQ(o[0], 180 - 1e-5);
    EXPECT_DOUBLE_EQ(o[1], 144 - 1e-5);
    EXPECT_DOUBLE_EQ(o[2], 540 + 9e-5);
    EXPECT_DOUBLE_EQ(o[3], 432 + 9e-5);
    // The tool follows the mode.
    auto* tool = static_cast<Crop16Tool*>(HImage.ToolCtx.Tool);
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->Edit, EditCropTool);
    EXPECT_EQ(tool->Params.width, 360);

    // The first button moves, the second resizes from the press.
    Send(mode, 100, 100, 1);
    EXPECT_EQ(CropModeState(), 1);
    Send(mode, 110.7, 95.2, 1);
    Send(mode, 110.7, 95.2, 0);
    p = CropModeParams();
    EXPECT_EQ(p.x, 190);
    EXPECT_EQ(p.y, 139);
    EXPECT_EQ(tool->Params.x, 190);
    Send(mode, 100, 100, 2);
    Send(mode, -400, 50, 2);
    Send(mode, -400, 50, 0);
    p = CropModeParams();
    EXPECT_EQ(p.width, 1) << "no width below 1";
    EXPECT_EQ(p.height, 238);

    // With constrain the height follows the width, with no lower bound of its own.
    p.constrain = 1;
    CropShapeSetParam(&p);
    Send(mode, 0, 0, 2);
    Send(mode, 99, 7, 2);
    Send(mode, 99, 7, 0);
    EXPECT_EQ(CropModeParams().width, 100);
    EXPECT_EQ(CropModeParams().height, 80);

    // A later activation keeps the rectangle.
    Shape_Activate_FreeHand();
    Shape_Activate_Crop();
    EXPECT_EQ(CropModeParams().width, 100);
    EXPECT_EQ(CropModeParams().x, 190);
}

TEST_F(Crop, DerivedSidesRoundToTheNearestPixel)
{
    struct Case {
        int given, width, height;
        bool fromWidth;
    } const cases[] = {{100, 100, 80, true}, {81, 101, 81, false}, {1, 1, 1, true}, {0, 0, 0, true}};
    for (Case const& c : cases) {
        if (c.fromWidth)
            EXPECT_EQ(CropHeightFromWidth(c.given, 720, 576), c.height) << c.given;
        else
            EXPECT_EQ(CropWidthFromHeight(c.given, 720, 576), c.width) << c.given;
    }
}

TEST_F(Crop, ToolRecordKeepsOnlyConstrainAndDuplicatesFresh)
{
    NewTool* t = GetCrop16Tool();
    ASSERT_NE(t, nullptr);
    auto* crop = static_cast<Crop16Tool*>(t);
    EXPECT_EQ(crop->Params.width, 0);
    EXPECT_EQ(crop->Panel, nullptr);
    crop->Params = CropParams{1, 2, 3, 4, 1};
    NewTool* copy = t->Duplicate(t);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<Crop16Tool*>(copy)->Params.constrain, 0);
    copy->DeleteTool(copy, 0);
    t->DeleteTool(t, 0);
}

} // namespace
