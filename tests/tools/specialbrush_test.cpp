/*
 * Drives one special brush through the calls in its Header and checks the pixels, rectangles and
 * stored state that result. Press is a Down followed by a forced Dot; each dab laid is reported to
 * ChangeCB, which records the rectangle in gSpecialChanges and then runs the tool's Blend. Tests
 * write settings straight into the tool, so Header.Dry with 0 has to follow where the dab must
 * match a new radius. FlatDab has to come after that call, because the rebuild would replace its
 * square dab.
 */
#include "specialfixture.h"

#include "core/localstring.h"
#include "requester/popup.h"
#include "tools/brushes/specialpanel.h"

#include <cmath>
#include <cstring>

namespace {

const Pixel kBlack = nPixel::Make(255, 0, 0, 0);
const Pixel kWhite = nPixel::Make(255, 255, 255, 255);

TEST_F(SpecialTest, StartsWithItsSettingsAndCopiesThem)
{
    // The derived values follow from radius 20: the dab is 2 * 20 + 1 = 41 wide, its handle is 41
    // / 2 = 20, and the step is 20 * 0.125 = 2.5.
    EXPECT_STREQ(tool->Header.Name, GetLocalString(23358));
    EXPECT_EQ(tool->Header.DrawMode, nSpecialMode::kSmear);
    EXPECT_EQ(tool->Radius, 20.0);
    EXPECT_EQ(tool->Power, 100);
    EXPECT_EQ(tool->StepOn, 0);
    EXPECT_EQ(tool->Step, 2.5);
    ASSERT_NE(tool->Dab, nullptr);
    EXPECT_EQ(tool->Dab->width, 41);
    EXPECT_EQ(tool->HandleX, 20);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(tool->OpacityLUT[i], i);
    const char* keywords[] = {"smear", "shift", "mixer", "impress"};
    // In popup order, not numeric order: impress (30) comes last, so ModePopup[3] is the line that
    // gets disabled without a spare page.
    const int modes[] = {10, 28, 31, 30};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(tool->Header.ModeKeywords[i].text, keywords[i]);
        EXPECT_EQ(tool->Header.ModePopup[i].id, modes[i]);
    }
    EXPECT_EQ(tool->Header.ModeKeywords[4].text, nullptr);

    tool->Radius = 7;
    tool->Opacity = 50;
    tool->StepOn = 1;
    tool->Header.DrawMode = nSpecialMode::kShift;
    tool->DirtyValid = 1;
    // Duplicate works out the derived values afresh from the copied settings: opacity 50 turns 255
    // into 127.5, cut to 127. Stroke state starts empty, and the profile is the copy's own, so
    // deleting one tool leaves the other's intact.
    Specialbrush16Tool* copy = AsSpecialbrush(tool->Header.Duplicate(&tool->Header));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Radius, 7.0);
    EXPECT_EQ(copy->Header.DrawMode, nSpecialMode::kShift);
    EXPECT_DOUBLE_EQ(copy->Step, 7 * 0.125);
    EXPECT_EQ(copy->OpacityLUT[255], 127);
    EXPECT_EQ(copy->DirtyValid, 0);
    EXPECT_EQ(copy->ColourBlock, nullptr);
    EXPECT_NE(copy->Profile, tool->Profile);
    copy->Header.DeleteTool(&copy->Header, 0);
}

TEST_F(SpecialTest, SmearLaysTheAverageUnderTheDabWithItsHandleUnderThePointer)
{
    tool->Radius = 4;
    tool->Header.Dry(&ctx, 0);
    // Column 49 is the last black one and column 50 the first white one, so a dab at x 50 covers
    // both colours.
    Halves(kBlack, kWhite);
    Press(50, 40);
    ASSERT_EQ(gSpecialChanges.size(), 1u);
    const SpecialRect r = gSpecialChanges[0];
    EXPECT_EQ(r.x, 50 - tool->HandleX);
    EXPECT_EQ(r.w, tool->Dab->width);
    // Both sides move toward the grey between them; far away nothing changes.
    EXPECT_GT(nPixel::Red(page.rows[40][49]), 0u);
    EXPECT_LT(nPixel::Red(page.rows[40][50]), 255u);
    EXPECT_EQ(page.rows[40][20], kBlack);
    EXPECT_EQ(page.rows[30][50], kWhite);
    // The handle is laid rounded half up: at 10.4 the dab of a 20 radius
    // starts at floor(-9.1).
    tool->Radius = 20;
    tool->Header.Dry(&ctx, 0);
    Press(10.4, 40);
    // Truncation toward zero would give -9 here. The dirty bound also keeps the negative start
    // instead of being clipped to the page.
    EXPECT_EQ(gSpecialChanges.back().x, -10);
    EXPECT_EQ(tool->DirtyX0, -10);
}

TEST_F(SpecialTest, ImpressTakesTheSparePageOrElseTheUntouchedImage)
{
    tool->Radius = 3;
    tool->Header.DrawMode = nSpecialMode::kImpress;
    tool->Header.Dry(&ctx, 0);
    EXPECT_TRUE(tool->Header.ModePopup[3].flags & kPopDisabled);
    // Page and untouched image start equal; only the untouched image then gets a white row, so any
    // red on the page must have come from there.
    Halves(kBlack, kBlack);
    for (int x = 0; x < W; ++x)
        undo.rows[40][x] = kWhite;
    Press(20, 40);
    EXPECT_GT(nPixel::Red(page.rows[40][20]), 0u);

    RGBABlock spare(W, H, true);
    // Alpha comes first, so this is opaque blue, a colour found in neither image nor in the red
    // pen.
    spare.Fill(nPixel::Make(255, 0, 0, 255));
    ctx.Spare = &spare;
    tool->Header.Dry(&ctx, 0);
    EXPECT_FALSE(tool->Header.ModePopup[3].flags & kPopDisabled);
    FlatDab(7);
    Press(70, 40);
    EXPECT_EQ(page.rows[40][70], nPixel::Make(255, 0, 0, 255));
    // The spare block is local and is destroyed before TearDown runs, so the context must not keep
    // its address.
    ctx.Spare = nullptr;
}

TEST_F(SpecialTest, SpacingSkipsNearPointsAndCarriesHalfTheOvershoot)
{
    tool->StepOn = 1;
    tool->Step = 2.5;
    Press(10, 10);
    ASSERT_EQ(gSpecialChanges.size(), 1u);
    Drag(14, 10);
    // The move of 4 passes the step of 2.5 by 1.5, and half of that is carried.
    EXPECT_DOUBLE_EQ(tool->StepCarry, 0.75);
    EXPECT_EQ(gSpecialChanges.size(), 2u);
    // 1.7 + 0.75 < 2.5: skipped, measured again from (14, 10).
    Drag(15.7, 10);
    EXPECT_EQ(gSpecialChanges.size(), 2u);
    EXPECT_EQ(tool->LastPoint.X, 14.0);
    // A forced point is laid however close.
    Drag(14.1, 10, 1, 1);
    EXPECT_EQ(gSpecialChanges.size(), 3u);
}

TEST_F(SpecialTest, RightButtonRestoresTheUntouchedImageOrErasesWhenDry)
{
    tool->Radius = 3;
    tool->Header.Dry(&ctx, 0);
    Halves(kBlack, kBlack);
    // Only the page turns white; the untouched image stays black, so a restored pixel can be told
    // from a painted one.
    page.Fill(kWhite);
    FlatDab(7);
    for (int mode : {10, 28, 31, 30}) {
        tool->Header.DrawMode = mode;
        // The previous mode left this pixel black, which would let the next one pass without
        // restoring anything.
        page.rows[20][20] = kWhite;
        Press(20, 20, 2);
        EXPECT_EQ(page.rows[20][20], kBlack) << mode;
    }
    // With Dry on, the stroke mask builds up and the page is erased through it.
    tool->Dry = 1;
    tool->Header.DrawMode = nSpecialMode::kSmear;
    Press(60, 40, 2);
    EXPECT_EQ(tool->EraseStroke, 1);
    EXPECT_GT(mask.rows[40][60], 0);
    EXPECT_LT(nPixel::Alpha(page.rows[40][60]), 255u);
    EXPECT_EQ(page.rows[40][90], kWhite);
    cPointDevice s = Sample(60, 40, 2);
    tool->Header.Up(&ctx, &s, 0);
    EXPECT_EQ(tool->DirtyValid, 0);
    EXPECT_EQ(mask.rows[40][60], 0);
}

TEST_F(SpecialTest, MixerStartsFromThePenAndMixesWithWhatItMeets)
{
    tool->Radius = 4;
    tool->Header.DrawMode = nSpecialMode::kMixer;
    tool->Header.Dry(&ctx, 0);
    FlatDab(9);
    Halves(kWhite, kWhite);
    Press(20, 20);
    ASSERT_NE(tool->ColourBlock, nullptr);
    // The block is the 9 pixel dab of radius 4 with a border of one pixel on each side.
    EXPECT_EQ(tool->ColourBlock->width, 11);
    EXPECT_EQ(page.rows[20][20], penA);
    // The block now holds the page under that dab: a dab far away lays red again.
    Drag(60, 60, 1, 1);
    EXPECT_EQ(page.rows[60][60], penA);
    EXPECT_EQ(nPixel::Red(page.rows[60][65]), 255u);
}

TEST_F(SpecialTest, ShiftCarriesTheImageUnderThePress)
{
    tool->Radius = 4;
    tool->Header.DrawMode = nSpecialMode::kShift;
    tool->Header.Dry(&ctx, 0);
    FlatDab(9);
    Halves(kBlack, kWhite);
    // A stroke over white leaves a block of the press's size; the next press
    // takes the image under it afresh.
    Press(85, 40);
    cPointDevice s = Sample(85, 40);
    tool->Header.Up(&ctx, &s, 0);
    Press(20, 40);
    Drag(80, 40, 1, 1);
    // The page was white at this spot, so the black was carried from the second press at x 20.
    EXPECT_EQ(page.rows[40][80], kBlack);
    EXPECT_EQ(page.rows[40][95], kWhite);
}

TEST_F(SpecialTest, AMissingBlockOrDabPaintsNothing)
{
    tool->Header.DrawMode = nSpecialMode::kMixer;
    Halves(kWhite, kWhite);
    Press(20, 20);
    rgbablock_free(tool->ColourBlock);
    tool->ColourBlock = nullptr;
    // Wipes the colour laid by the first press, so that only the drag without a block is judged.
    page.Fill(kWhite);
    Drag(40, 20, 1, 1);
    EXPECT_EQ(page.rows[20][40], kWhite);
    // The press and the drag are both reported, although the drag painted nothing.
    EXPECT_EQ(gSpecialChanges.size(), 2u);
    // Any other mode paints nothing but reports the dab.
    tool->Header.DrawMode = 99;
    Press(60, 40);
    EXPECT_EQ(page.rows[40][60], kWhite);
    EXPECT_EQ(gSpecialChanges.size(), 3u);
    // Without a dab the panel has no preview; the next dab is made again.
    FreeMaskBlock(tool->Dab);
    tool->Dab = nullptr;
    EXPECT_EQ(SpecialMaskImage(tool, 64, nullptr), nullptr);
    tool->Header.DrawMode = nSpecialMode::kSmear;
    Press(60, 40);
    EXPECT_NE(tool->Dab, nullptr);
}

TEST_F(SpecialTest, AStoredRadiusSizesTheBlockOnlyWithinRange)
{
    struct Case {
        double radius;
        int side;
    };
    // The side is 2 * radius + 3, with the radius first held to 1 .. 1000: 1e9 gives 2003, while
    // -5 and NaN both fall to 1 and give 5.
    const Case cases[] = {{1e9, 2003}, {-5, 5}, {std::nan(""), 5}, {20, 43}};
    tool->Header.DrawMode = nSpecialMode::kMixer;
    for (const Case& c : cases) {
        tool->Radius = c.radius;
        cPointDevice s = Sample(10, 10);
        // Down alone sizes the block, so no dab is needed, and a repeated Down replaces a block of
        // another size.
        tool->Header.Down(&ctx, &s, 0);
        ASSERT_NE(tool->ColourBlock, nullptr);
        EXPECT_EQ(tool->ColourBlock->width, c.side) << c.radius;
    }
    // A tool switch frees the block.
    tool->Header.Dry(&ctx, 9);
    EXPECT_EQ(tool->ColourBlock, nullptr);
}

TEST_F(SpecialTest, PreviewShowsTheDabAndPutsThePageBack)
{
    tool->Radius = 3;
    tool->Header.Dry(&ctx, 0);
    page.Fill(kWhite);
    cPointDevice s = Sample(30, 30);
    tool->Header.Preview(&ctx, &s, 0);
    ASSERT_EQ(gSpecialPreviews.size(), 1u);
    EXPECT_EQ(gSpecialPreviews[0].w, tool->Dab->width);
    // The untouched image was never filled with white, so the page gets back its own earlier
    // pixels, not those of the untouched image.
    EXPECT_EQ(page.rows[30][30], kWhite);
    // At strength 0 there is nothing to show (and nothing to divide by).
    tool->Power = 0;
    tool->Header.Preview(&ctx, &s, 0);
    EXPECT_EQ(gSpecialPreviews.size(), 1u);
}

TEST_F(SpecialTest, KeyboardStepsStayInRange)
{
    // A step is 0.5, so 999.75 would reach 1000.25 and is held at 1000. The last argument picks
    // the setting: 0 steps the radius, 1 the strength.
    tool->Radius = 999.75;
    tool->Header.IncreaseTool(&ctx, 0);
    EXPECT_EQ(tool->Radius, 1000.0);
    tool->Radius = 1;
    tool->Header.DecreaseTool(&ctx, 0);
    EXPECT_EQ(tool->Radius, 1.0);
    tool->Header.IncreaseTool(&ctx, 0);
    EXPECT_EQ(tool->Radius, 1.5);
    tool->Power = 100;
    tool->Header.IncreaseTool(&ctx, 1);
    EXPECT_EQ(tool->Power, 100);
    tool->Power = 0;
    tool->Header.DecreaseTool(&ctx, 1);
    EXPECT_EQ(tool->Power, 0);
    char text[16];
    tool->Header.InfoSizeText(&tool->Header, text, sizeof text);
    EXPECT_STREQ(text, "1.5");
}

} // namespace
