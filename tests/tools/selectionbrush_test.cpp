// The selection brush: polygons, ellipses and floods become selection in add,
// subtract or replace mode.
#include "pagefixture.h"

#include "blend/selectionmask.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "raster/shape.h"
#include "requester/popup.h"
#include "tools/selection.h"
#include "tools/selectionbrush.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class SelectionBrush : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        tool = GetSelectbrush16Tool();
        ASSERT_NE(tool, nullptr);
        HImage.ToolCtx.Tool = tool;
        HImage.ToolCtx.StrokeMask = &stroke;
        // Hard edges: a covered pixel is wholly selected.
        Sel()->AntiAlias = 0;
        mask = GetSelectionMask();
        ASSERT_NE(mask, nullptr);
        mask->sm_clear(mask, 0);
    }
    void TearDown() override
    {
        HImage.ToolCtx.Tool = nullptr;
        tool->DeleteTool(tool, 1);
        PageTest::TearDown();
    }
    Selectbrush16Tool* Sel() { return AsSelectTool(tool); }
    // Selects the rectangle x0 .. x1, y0 .. y1 (inclusive pixels) as a polygon.
    void Rect(double x0, double y0, double x1, double y1, unsigned buttons = 1)
    {
        std::unique_ptr<FShape, void (*)(FShape*)> s(NewFShape(cWString("r", cWString::eDefault)), DeleteFShape);
        FShapeAddSimplePoint(s.get(), x0, y0);
        FShapeAddSimplePoint(s.get(), x1 + 0.99999, y0);
        FShapeAddSimplePoint(s.get(), x1 + 0.99999, y1 + 0.99999);
        FShapeAddSimplePoint(s.get(), x0, y1 + 0.99999);
        cPointDevice press;
        press.Buttons = buttons;
        ToolContext* ctx = &HImage.ToolCtx;
        tool->Down(ctx, &press, 0);
        tool->PolyFill(ctx, s.get(), 0, 0, 0, 0, 0);
        tool->Up(ctx, &press, 0);
    }
    // The selection as rows of '#' (selected), '.' (not) and '+' (partly).
    std::string Picture() const
    {
        std::string out;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const int v = mask->mask->samples[y * W + x];
                out += v == 255 ? '#' : v == 0 ? '.' : '+';
            }
            out += '\n';
        }
        return out;
    }
    int Count() const
    {
        int n = 0;
        for (int i = 0; i < W * H; ++i)
            n += mask->mask->samples[i] == 255;
        return n;
    }
    NewTool* tool = nullptr;
    SelectionMask* mask = nullptr;
    MaskBlock stroke{W, H, true};
};

TEST_F(SelectionBrush, APolygonIsClippedToThePageOnEverySide)
{
    struct Case {
        double x0, y0, x1, y1;
        int selected;
    } const cases[] = {
        {2, 1, 5, 3, 4 * 3},      // inside
        {-5, 2, 1, 3, 2 * 2},     // starts left of the page
        {3, -4, 4, 1, 2 * 2},     // starts above it
        {14, 6, 20, 12, 2 * 2},   // runs past the right and bottom
        {-9, -9, 30, 30, W * H},  // covers it all
        {-9, 1, -2, 3, 0},        // wholly left
        {2, -9, 4, -1, 0},        // wholly above
        {W, 1, W + 5, 3, 0},      // wholly right
    };
    for (const Case& c : cases) {
        mask->sm_clear(mask, 0);
        Rect(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(Count(), c.selected) << c.x0 << "," << c.y0 << "\n" << Picture();
    }
    // The stroke mask is left clear.
    for (int i = 0; i < W * H; ++i)
        ASSERT_EQ(HImage.ToolCtx.StrokeMask->samples[i], 0) << i;
}

TEST_F(SelectionBrush, DrawModesAddSubtractAndReplace)
{
    Rect(1, 1, 6, 4);
    Rect(8, 1, 10, 2);
    EXPECT_EQ(Count(), 6 * 4 + 3 * 2);
    // The second button subtracts in add mode.
    Rect(2, 2, 3, 3, 2);
    EXPECT_EQ(Count(), 6 * 4 + 3 * 2 - 4);
    tool->DrawMode = kSelectModeSubtract;
    Rect(8, 1, 10, 2);
    EXPECT_EQ(Count(), 6 * 4 - 4);
    tool->DrawMode = kSelectModeReplace;
    Rect(12, 5, 13, 6);
    EXPECT_EQ(Count(), 4);
    EXPECT_EQ(mask->mask->samples[5 * W + 12], 255);
}

TEST_F(SelectionBrush, FeatherSoftensAZoneWidenedAndCutAtThePage)
{
    Sel()->Feather = 2;
    Rect(0, 2, 4, 5);
    const std::string p = Picture();
    // Softened beside the part, nothing far from it.
    EXPECT_GT(mask->mask->samples[3 * W + 5], 0) << p;
    EXPECT_LT(mask->mask->samples[3 * W + 5], 255) << p;
    EXPECT_EQ(mask->mask->samples[3 * W + 12], 0) << p;
    for (int i = 0; i < W * H; ++i)
        ASSERT_EQ(HImage.ToolCtx.StrokeMask->samples[i], 0) << i;
}

TEST_F(SelectionBrush, AnEllipseSelectsItsInside)
{
    tool->Ellipse(&HImage.ToolCtx, 8, 4, 3, 2, 0, nullptr, 0);
    EXPECT_EQ(mask->mask->samples[4 * W + 8], 255);
    EXPECT_EQ(mask->mask->samples[0], 0);
}

TEST_F(SelectionBrush, AFloodSelectsTheSimilarRegionOfTheClick)
{
    // Left half red, right half blue.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            HImage.page->pixels[y * W + x] = x < 6 ? nPixel::Make(255, 255, 0, 0) : nPixel::Make(255, 0, 0, 255);
    Sel()->Tolerance = 0;
    cPointDevice at;
    at.X = 2.5, at.Y = 3.5;
    tool->Dot(&HImage.ToolCtx, &at, 1); // only code 2 floods
    EXPECT_EQ(Count(), 0);
    tool->Dot(&HImage.ToolCtx, &at, 2);
    EXPECT_EQ(Count(), 6 * H);
    EXPECT_EQ(mask->mask->samples[5], 255);
    EXPECT_EQ(mask->mask->samples[6], 0);
    // Outside the page nothing changes.
    at.X = -1;
    mask->sm_clear(mask, 0);
    tool->Dot(&HImage.ToolCtx, &at, 2);
    EXPECT_EQ(Count(), 0);
    // Growth by 2 reaches two columns into the blue.
    Sel()->Grow = 2;
    at.X = 2;
    tool->Dot(&HImage.ToolCtx, &at, 2);
    EXPECT_EQ(mask->mask->samples[3 * W + 7], 255);
    EXPECT_EQ(mask->mask->samples[3 * W + 9], 0);
}

TEST_F(SelectionBrush, AFloodPreviewLeavesThePageAsItWas)
{
    for (int i = 0; i < W * H; ++i)
        HImage.page->pixels[i] = HImage.undo->pixels[i] = nPixel::Make(255, 10, 20, 30);
    static int shown = 0;
    shown = 0;
    HImage.ToolCtx.PreviewChangeCB = [](ToolContext*, int, int, int, int) { ++shown; };
    cPointDevice at;
    at.X = 3, at.Y = 3;
    tool->Preview(&HImage.ToolCtx, &at, 1);
    EXPECT_EQ(shown, 1);
    for (int i = 0; i < W * H; ++i)
        ASSERT_EQ(HImage.page->pixels[i], nPixel::Make(255, 10, 20, 30)) << i;
    EXPECT_EQ(Count(), 0);
}

TEST_F(SelectionBrush, ClearAndInvertTheCurrentSelection)
{
    InvertCurrentSelection(); // an empty selection stays empty
    EXPECT_EQ(Count(), 0);
    Rect(0, 0, 3, 3);
    InvertCurrentSelection();
    EXPECT_EQ(Count(), W * H - 16);
    ClearCurrentSelection();
    EXPECT_EQ(Count(), 0);
    ClearCurrentSelection();
    EXPECT_EQ(Count(), 0);
}

TEST_F(SelectionBrush, WetClearKeepsToTheBlock)
{
    struct Case {
        int x, y, w, h, cleared;
    } const cases[] = {
        {2, 1, 3, 2, 6},
        {-2, 0, 4, 1, 2},   // a negative x shortens the width
        {0, -3, 1, 5, 2},   // and so does a negative y
        {14, 7, 10, 10, 2}, // cut at the right and bottom
        {W, 0, 4, 4, 0},    // starts at the right edge
        {-5, 0, 5, 3, 0},   // nothing left after clipping
    };
    MaskBlock* m = AllocMaskBlock(W, H);
    ASSERT_NE(m, nullptr);
    for (const Case& c : cases) {
        for (int i = 0; i < W * H; ++i)
            m->samples[i] = 7;
        WetClear(m, c.x, c.y, c.w, c.h);
        int cleared = 0;
        for (int i = 0; i < W * H; ++i)
            cleared += m->samples[i] == 0;
        EXPECT_EQ(cleared, c.cleared) << c.x << "," << c.y;
    }
    FreeMaskBlock(m);
}

TEST_F(SelectionBrush, DuplicateGivesDefaultsAndTheDrawModesAreThree)
{
    Sel()->Feather = 9;
    NewTool* copy = tool->Duplicate(tool);
    ASSERT_NE(AsSelectTool(copy), nullptr);
    EXPECT_EQ(AsSelectTool(copy)->Feather, 0);
    EXPECT_EQ(AsSelectTool(copy)->Tolerance, 25);
    EXPECT_EQ(copy->DrawMode, kSelectModeAdd);
    int n = 0;
    for (; copy->ModePopup[n].text; ++n)
        EXPECT_EQ(copy->ModePopup[n].flags & kPopDisabled, 0) << n; // the popup refuses a disabled line
    EXPECT_EQ(n, 3);
    EXPECT_EQ(copy->ModePopup[2].id, kSelectModeReplace);
    copy->DeleteTool(copy, 1);
}

} // namespace
