/*
 * Drives the airbrush, the wet brush and the pencil through their tool headers and checks the
 * settings, tables, dabs, wet paint and previews that come of it. A test hands a new tool to Use,
 * adjusts its fields, and then sends Down, Dot and Up itself or has Stroke paint a line. What
 * happened is read back from the fixture's page, undo and mask rows and from the lists
 * gBrushChanges and gBrushPreviews. Dot with flag 1 lays a dab at once, while flag 0 leaves it to
 * the spacing.
 */
#include "brushfixture.h"

#include "blend/maskblend.h"
#include "core/localstring.h"
#include "tools/brushes/pencil.h"
#include "tools/brushes/wetbrush.h"

#include <algorithm>
#include <cstring>

namespace {

TEST_F(BrushTest, EachBrushStartsWithItsOwnSettings)
{
    struct Case {
        Factory make;
        int name;
        double radius;
        int power, opacity, conPower;
        double step;
    };
    // The last column is an eighth of the radius in each row: 30 / 8 = 3.75 and 10 / 8 = 1.25. A
    // changed default radius therefore needs a changed step here too.
    const Case cases[] = {
        {GetAirbrush16Tool, 23350, 30.0, 30, 100, 10, 3.75},
        {GetWetbrush16Tool, 23355, 10.0, 100, 50, 0, 1.25},
        {GetPencilbrush16Tool, 23361, 30.0, 50, 100, 10, 3.75},
    };
    for (const Case& c : cases) {
        Use(c.make());
        SCOPED_TRACE(tool->Header.Name);
        EXPECT_STREQ(tool->Header.Name, GetLocalString(c.name));
        EXPECT_EQ(tool->Radius, c.radius);
        EXPECT_EQ(tool->Power, c.power);
        EXPECT_EQ(tool->Opacity, c.opacity);
        EXPECT_EQ(tool->ConPower, c.conPower);
        // The OR is 0 only when all three settings are 0.
        EXPECT_EQ(tool->ConSize | tool->ConAspect | tool->ConAngle, 0);
        EXPECT_DOUBLE_EQ(tool->StepDistance, c.step);
        ASSERT_NE(tool->Dab, nullptr);
        EXPECT_EQ(tool->HandleX, tool->Dab->width / 2);
        // A copy keeps the settings but none of the wet state.
        tool->Dirty = 1;
        // Dirty was raised just before, so a copy that simply took over every field would show a 1
        // here.
        Airbrush16Tool* copy = AsAirbrush(tool->Header.Duplicate(&tool->Header));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Kind, tool->Kind);
        EXPECT_EQ(copy->Radius, c.radius);
        EXPECT_EQ(copy->Dirty, 0);
        EXPECT_EQ(std::memcmp(copy->OpacityTable, tool->OpacityTable, 256), 0);
        copy->Header.DeleteTool(&copy->Header, 0);
    }
}

TEST(BrushTables, OpacityTablesOfTheThreeBrushes)
{
    struct Case {
        void (*fill)(unsigned char*, int);
        int opacity;
        std::vector<std::pair<int, int>> entries;
    };
    // The airbrush entry is i * opacity / 100, cut to a whole number: 84 * 300 / 100 = 252. The
    // pencil lands one lower where that quotient is whole: 28, not 29, for entry 100 at opacity
    // 29. The wet brush climbs to twice the opacity at entry 170 and then falls by opacity / 100
    // an entry. The limit of 255 comes after the ramp: at opacity 200 entry 255 is 400 - 170 =
    // 230, not 255 - 170.
    const Case cases[] = {
        {WetbrushTable, 50, {{0, 0}, {2, 1}, {85, 50}, {169, 99}, {170, 100}, {171, 99}, {255, 57}}},
        {WetbrushTable, 100, {{1, 1}, {85, 100}, {169, 198}, {170, 200}, {171, 199}, {255, 115}}},
        {WetbrushTable, 1, {{84, 0}, {85, 1}, {170, 2}, {171, 1}, {255, 1}}},
        {PencilTable, 29, {{100, 28}, {200, 57}}},
        {PencilTable, 58, {{50, 28}, {100, 57}, {200, 115}}},
        {PencilTable, 50, {{255, 127}}},
        {AirbrushTable, 29, {{100, 29}, {200, 58}}},
        {AirbrushTable, 58, {{50, 29}, {100, 58}, {200, 116}}},
        // Stored opacities above the range fill the byte table only up to 255.
        {AirbrushTable, 300, {{85, 255}, {84, 252}}},
        {WetbrushTable, 127, {{170, 254}}},
        {WetbrushTable, 200, {{170, 255}, {255, 230}}},
        {PencilTable, 1000, {{255, 255}}},
    };
    for (const Case& c : cases) {
        unsigned char t[256];
        c.fill(t, c.opacity);
        for (auto [i, v] : c.entries)
            EXPECT_EQ(t[i], v) << "opacity " << c.opacity << " entry " << i;
    }
    unsigned char wet[256];
    WetbrushTable(wet, 100);
    EXPECT_EQ(*std::max_element(wet, wet + 256), 200);
}

// The expected carries fit half of what distance and old carry leave above the step of 3.75. Four
// pixels give (4 - 3.75) / 2 = 0.125, the next four (4 + 0.125 - 3.75) / 2 = 0.1875, and five
// without a carry (5 - 3.75) / 2 = 0.625. Three pixels stay below the step, so samples 1 to 3 and
// 5 to 7 lay nothing.
TEST_F(BrushTest, SpacingCarriesTheRestOverShortSamples)
{
    Use(GetAirbrush16Tool());
    cPointDevice s = Sample(40, 40);
    tool->Header.Down(&ctx, &s, 0);
    tool->Header.Dot(&ctx, &s, 1);
    ASSERT_EQ(gBrushChanges.size(), 1u);
    std::vector<int> laid;
    std::vector<double> carries;
    for (int i = 1; i <= 8; ++i) {
        s = Sample(40 + i, 40);
        // A dab shows only as growth of the change list, and the carry is noted just for the
        // samples that laid one.
        const std::size_t before = gBrushChanges.size();
        tool->Header.Dot(&ctx, &s, 0);
        if (gBrushChanges.size() > before) {
            laid.push_back(i);
            carries.push_back(tool->Carry);
        }
    }
    EXPECT_EQ(laid, (std::vector<int>{4, 8}));
    ASSERT_EQ(carries.size(), 2u);
    EXPECT_DOUBLE_EQ(carries[0], 0.125);
    EXPECT_DOUBLE_EQ(carries[1], 0.1875);

    // 5 pixels from the last dab without a carry leaves 0.625.
    tool->Carry = 0;
    s = Sample(53, 40);
    tool->Header.Dot(&ctx, &s, 0);
    EXPECT_DOUBLE_EQ(tool->Carry, 0.625);
    // Flag 1 lays on the same spot and leaves the carry alone.
    const std::size_t before = gBrushChanges.size();
    tool->Header.Dot(&ctx, &s, 1);
    EXPECT_EQ(gBrushChanges.size(), before + 1);
    EXPECT_DOUBLE_EQ(tool->Carry, 0.625);
}

TEST_F(BrushTest, ZeroSizeLaysNothingAndKeepsTheLastDab)
{
    Use(GetAirbrush16Tool());
    // Lets the pressure set the dab's size, so that the sample at pressure 0.0 asks for a dab of
    // no size.
    tool->ConSize = 10;
    cPointDevice s = Pressed(40, 40, 1.0);
    tool->Header.Down(&ctx, &s, 0);
    tool->Header.Dot(&ctx, &s, 1);
    s = Pressed(60, 40, 0.0);
    tool->Header.Dot(&ctx, &s, 0);
    EXPECT_EQ(gBrushChanges.size(), 1u);
    // The sample at 60 must not become the last one: spacing is measured from the last dab laid,
    // which is still at 40.
    EXPECT_EQ(tool->LastSample.X, 40);
    // A half-pressure dab is smaller, and the release restores the full dab.
    const int full = tool->Dab->width;
    s = Pressed(60, 40, 0.5);
    tool->Header.Dot(&ctx, &s, 0);
    EXPECT_LT(tool->Dab->width, full);
    tool->Header.Up(&ctx, &s, 0);
    EXPECT_EQ(tool->Dab->width, full);
    EXPECT_EQ(tool->SizeFactor, 1.0);
}

TEST_F(BrushTest, WetPaintStaysWithinTheMaskAndDriesInItsRectangle)
{
    Use(GetAirbrush16Tool());
    tool->ConPower = 0;
    tool->Power = 100;
    DrawAirMask(tool, 1, 1, 1);
    // Any value but 0 will do as a mark. Drying has to clear the stroke's rectangle only, so a
    // clear of the whole mask would wipe this out and fail the check further down.
    mask.rows[0][0] = 777; // outside the stroke's reach
    Stroke(40, 60, 40);
    ASSERT_EQ(tool->Dirty, 1);
    const unsigned once = Alpha(50, 40);
    EXPECT_GT(once, 0u);
    Stroke(40, 60, 40);
    // The second pass adds to the paint still wet from the first, until the pixel is fully opaque.
    EXPECT_EQ(Alpha(50, 40), 255u);
    EXPECT_LE(mask.rows[40][50], 65535);

    // The right button takes wet paint away while dry is off.
    Stroke(0, 99, 40, 2);
    EXPECT_EQ(mask.rows[40][50], 0);
    EXPECT_EQ(Alpha(50, 40), 0u);

    // Code 2 leaves the paint wet; any other code dries it.
    Stroke(40, 60, 40);
    tool->Header.Dry(&ctx, 2);
    EXPECT_EQ(tool->Dirty, 1);
    EXPECT_GT(mask.rows[40][50], 0);
    tool->Header.Dry(&ctx, 0);
    EXPECT_EQ(tool->Dirty, 0);
    EXPECT_EQ(mask.rows[40][50], 0);
    EXPECT_EQ(mask.rows[0][0], 777);
    // Drying also brings the undo picture up to the page, so the paint now belongs to the base
    // that a later right-button stroke leaves in place.
    EXPECT_EQ(nPixel::Alpha(undo.rows[40][50]), 255u);

    // Dried paint is not taken away by the right button.
    Stroke(0, 99, 40, 2);
    EXPECT_EQ(Alpha(50, 40), 255u);
}

TEST_F(BrushTest, RightButtonWithDryOnErasesAndDriesAtRelease)
{
    Use(GetAirbrush16Tool());
    tool->ConPower = 0;
    tool->Power = 100;
    // Page and undo start out alike and opaque, so a drop in alpha can only come from the erasing
    // stroke.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            page.rows[y][x] = undo.rows[y][x] = nPixel::Make(255, 200, 100, 50);
    tool->Dry = 1;
    Stroke(40, 60, 40, 2);
    EXPECT_EQ(tool->RightErase, 1);
    // No Dry call was made: with Dry on, the release itself has to end the wet state.
    EXPECT_EQ(tool->Dirty, 0);
    EXPECT_LT(Alpha(50, 40), 255u);
    // Thirty rows above the stroke's line nothing may be erased.
    EXPECT_EQ(Alpha(50, 10), 255u);
}

TEST_F(BrushTest, PowerZeroLaysAndShowsNothing)
{
    for (Factory make : {GetAirbrush16Tool, GetWetbrush16Tool, GetPencilbrush16Tool}) {
        Use(make());
        tool->Power = 0;
        tool->ConPower = 0;
        DrawAirMask(tool, 1, 1, 1);
        Stroke(40, 60, 40);
        EXPECT_EQ(Alpha(50, 40), 0u);
        // The preview is tried apart from the stroke, since a brush without power must not show a
        // ghost either.
        cPointDevice s = Sample(50, 40, 0);
        tool->Header.Preview(&ctx, &s, 0);
        EXPECT_TRUE(gBrushPreviews.empty());
    }
}

TEST_F(BrushTest, PreviewShowsTheGhostAndLeavesThePage)
{
    for (Factory make : {GetAirbrush16Tool, GetPencilbrush16Tool}) {
        Use(make());
        const bool pencil = tool->Kind == &kPencilKind;
        // The dab's corner at x = -2.5: the pencil's rectangle starts a pixel further left.
        cPointDevice s = Sample(tool->HandleX - 3.0, 20, 0);
        tool->Header.Preview(&ctx, &s, 0);
        ASSERT_EQ(gBrushPreviews.size(), 1u);
        // -2.5 cut toward zero is -2, while rounded down it is -3; the two brushes differ in just
        // this.
        EXPECT_EQ(gBrushPreviews[0].x, pencil ? -3 : -2);
        // The width stays that of the whole dab although its left part lies off the page.
        EXPECT_EQ(gBrushPreviews[0].w, tool->Dab->width);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                ASSERT_EQ(page.rows[y][x], 0u);
    }
}

TEST_F(BrushTest, PencilDabsEnterWholeAtRandom)
{
    Use(GetPencilbrush16Tool());
    tool->ConPower = 0;
    ctx.BlendMM = GetFoncBlendMM(1); // the context's kernel is not used
    cPointDevice s = Sample(50, 40);
    tool->Header.Down(&ctx, &s, 0);
    tool->Header.Dot(&ctx, &s, 1);
    const MaskBlock* dab = tool->Dab;
    // The page position of the dab's top left corner, so that dab and mask can be compared cell by
    // cell.
    const int ox = 50 - tool->HandleX, oy = 40 - tool->HandleY;
    int entered = 0, missed = 0;
    for (int j = 0; j < dab->height; ++j)
        for (int i = 0; i < dab->width; ++i) {
            const int c = dab->rows[j][i];
            const int m = mask.rows[oy + j][ox + i];
            // An empty dab cell leaves 0 in the mask whether it entered or not, so it would count
            // as neither.
            if (!c)
                continue;
            // A cell enters with the dab's full value or not at all; a value in between would mean
            // that the dab was blended in by strength.
            ASSERT_TRUE(m == 0 || m == c) << i << "," << j;
            m ? ++entered : ++missed;
        }
    // Both counts must be above 0: a dab laid whole or not laid at all would pass the check in the
    // loop.
    EXPECT_GT(entered, 0);
    EXPECT_GT(missed, 0);
}

TEST_F(BrushTest, WetBrushRequantisesItsSizeInFortySteps)
{
    struct Case {
        Factory make;
        bool rebuilt;
    };
    for (const Case& c : {Case{GetWetbrush16Tool, false}, Case{GetAirbrush16Tool, true}}) {
        Use(c.make());
        tool->ConSize = 10;
        tool->StepOn = 0;
        cPointDevice s = Pressed(50, 40, 0.50);
        tool->Header.Down(&ctx, &s, 0);
        tool->Header.Dot(&ctx, &s, 1);
        s = Pressed(50, 40, 0.52);
        tool->Header.Dot(&ctx, &s, 1);
        // 0.52 is only 0.02 above 0.50, less than a fortieth (0.025), so the wet brush keeps the
        // dab it has. The airbrush has no such steps and takes 0.52 as it is.
        EXPECT_EQ(tool->SizeFactor, c.rebuilt ? 0.52 : 0.50);
    }
}

} // namespace
