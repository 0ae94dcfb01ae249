// The levels widgets: counting an image per channel, the bars and arrows, and
// editing the points by dragging, typing and choosing their number.
#include "pointerwidgetfixture.h"

#include "filterstack/gui/histogramgui.h"
#include "filterstack/parameterhistogram.h"
#include "raster/rgbablock.h"

#include <vector>

using namespace nWidgetTest;

namespace {

// A row of grey pixels of the given levels.
RGBABlock* Greys(std::vector<int> const& levels)
{
    // One row, one pixel per level, opaque. The caller owns the block and releases it with
    // rgbablock_free.
    RGBABlock* b = AllocBlock(int(levels.size()), 1);
    for (size_t i = 0; i < levels.size(); ++i)
        b->pixels[i] = nPixel::Make(255, unsigned(levels[i]), unsigned(levels[i]), unsigned(levels[i]));
    return b;
}

// Expands pairs of level and count: {50, 10}, {90, 6}, {10, 3} becomes 19 levels, ten of them 50.
std::vector<int> Repeat(std::vector<std::pair<int, int>> const& runs)
{
    std::vector<int> levels;
    for (auto [level, n] : runs)
        levels.insert(levels.end(), size_t(n), level);
    return levels;
}

constexpr Pixel Grey(unsigned v)
{
    return nPixel::Make(255, v, v, v);
}

class Levels : public WidgetTest {
protected:
    cParameterHistogram* Param(cParameter::eDisplay display = cParameter::eDisplayDefault)
    {
        return new cParameterHistogram(filter.get(), cWString(L"Levels"), cHistogram(), false, display, cWString());
    }
    // The cast holds only while the widget shown was made from a parameter of Param, so a test
    // calls Show first.
    cParameterHistogramDefaultGUI* Hist() const { return static_cast<cParameterHistogramDefaultGUI*>(widget); }
    // Asks the current widget, so the ids follow when a test moves first and shows another one.
    int Id(int slot) const { return Hist()->Id(slot); }
    using Slot = cParameterHistogramDefaultGUI;
};

TEST_F(Levels, TheTallestBinIsMarkedAndTheOthersScaleToTheSecond)
{
    auto* p = Param();
    EXPECT_EQ(Show(p), 220);
    EXPECT_EQ(Hist()->PictureWidth(), 258);
    // Level 50 is the peak with 10 pixels and level 90 the second with 6. The second sets the
    // scale, so that one dominant level does not flatten the rest.
    RGBABlock* image = Greys(Repeat({{50, 10}, {90, 6}, {10, 3}}));
    p->Recompute(image);
    EXPECT_EQ(Hist()->PeakIndex(), 50);
    EXPECT_EQ(Hist()->PeakCount(), 10);
    EXPECT_EQ(Hist()->SecondCount(), 6);
    EXPECT_EQ(Hist()->PixelCount(), 19);
    EXPECT_EQ(Hist()->Height(10), 60); // ln 3 / ln 6 of 98 rows
    RGBABlock const* picture = Picture(Id(Slot::kSource));
    ASSERT_EQ(picture->width, 256);
    ASSERT_EQ(picture->height, 108);
    EXPECT_EQ(At(picture, 50, 0), nPixel::Make(255, 255, 0, 0));
    // A bar of 60 in 98 rows starts at row 98 - 60 = 38, so row 37 above it is still empty.
    EXPECT_EQ(At(picture, 10, 38), nPixel::Make(255, 32, 32, 32));
    EXPECT_EQ(At(picture, 10, 37), Pixel(0));
    // The cumulative curve: 3 of 19 pixels at level 10.
    EXPECT_EQ(At(picture, 10, 97 - 97 * 3 / 19), nPixel::Make(255, 0, 0, 255));
    Send(kAIMsgGadgetUp, Id(Slot::kLog));
    EXPECT_FALSE(p->LogDisplay());
    // Without the logarithm the height is 3 / 6 of 98 rows, 49.
    EXPECT_EQ(Hist()->Height(10), 49);
    EXPECT_EQ(AIGetCheckBox(req, Id(Slot::kLog)), 0);
    // The page stays with the widget until the filter sends its image again.
    p->Value(p->Value());
    EXPECT_EQ(Hist()->PeakIndex(), 50);
    rgbablock_free(image);
    EXPECT_EQ(Hide(), std::make_pair(17, 220));
}

TEST_F(Levels, EachClassCountsItsChannel)
{
    RGBABlock* image = AllocBlock(3, 2);
    for (int i = 0; i < 6; ++i)
        image->pixels[i] = nPixel::Make(200, 30, 60, 90);
    // The last pixel has 7 in all its channels, so whichever channel or weighting a widget counts,
    // it lands on level 7 and the other five pixels on the level of the case.
    image->pixels[5] = nPixel::Make(7, 7, 7, 7);
    struct cCase {
        cParameter::eDisplay display;
        int level;
    };
    // The default display weights red, green and blue 2, 4 and 1: (60 + 240 + 90) / 7 gives 55 in
    // whole numbers. The remaining cases read one channel, or luma, which is 55 here too.
    cCase const cases[] = {
        {cParameter::eDisplayDefault, (2 * 30 + 4 * 60 + 90) / 7}, {cParameter::eDisplayHistogramLuma, 55},
        {cParameter::eDisplayHistogramRed, 30},  {cParameter::eDisplayHistogramGreen, 60},
        {cParameter::eDisplayHistogramBlue, 90}, {cParameter::eDisplayHistogramAlpha, 200},
    };
    for (cCase const& c : cases) {
        SCOPED_TRACE(int(c.display));
        // Moves to a fresh range of ids, so that this widget's gadgets do not share ids with those
        // of the widgets shown before.
        first += 100;
        Show(Param(c.display));
        Hist()->BuildHistoBarValue(image);
        EXPECT_EQ(Hist()->Count(c.level), 5);
        EXPECT_EQ(Hist()->Count(7), 1);
        EXPECT_EQ(Hist()->PeakIndex(), c.level);
    }
    rgbablock_free(image);
    // Levels of one pixel each: no peak; two equal maxima: the lower one.
    first += 100;
    Show(Param());
    RGBABlock* spread = Greys({1, 2, 3});
    Hist()->BuildHistoBarValue(spread);
    EXPECT_EQ(Hist()->PeakIndex(), -1);
    EXPECT_EQ(Hist()->SecondCount(), 1);
    rgbablock_free(spread);
    // Levels 9 and 4 both count two pixels, and the higher one comes first in the image, so the
    // result depends on the level and not on the order of pixels.
    RGBABlock* twins = Greys({9, 9, 4, 4, 1});
    Hist()->BuildHistoBarValue(twins);
    EXPECT_EQ(Hist()->PeakIndex(), 4);
    rgbablock_free(twins);
}

TEST_F(Levels, WidePicturesAndEmptyImagesDrawOnlyWhatTheyHave)
{
    Show(Param());
    // Fills the first and the last bin, so bars stand at both ends of the 256 columns and one
    // drawn too far right would show.
    RGBABlock* image = Greys(Repeat({{0, 4}, {255, 2}}));
    Hist()->BuildHistoBarValue(image);
    rgbablock_free(image);
    RGBABlock* wide = AllocBlock(300, 40);
    Hist()->ComputeHistoForDisplay(wide);
    Hist()->DrawSrcBar(wide, 0, 0, 300, 40);
    // There are 256 levels and one column for each, so the remaining 44 columns of the wide
    // picture must stay untouched.
    for (int x = 256; x < 300; ++x)
        for (int y = 0; y < 40; ++y)
            ASSERT_EQ(At(wide, x, y), Pixel(0)) << x << " " << y;
    // An image without pixels leaves no curve.
    std::vector<Pixel> none(1);
    // Height 0 means no pixels, though the pointer is still a valid one. The total becomes 0,
    // which the cumulative curve cannot be divided by.
    RGBABlock empty(4, 0, none.data());
    Hist()->BuildHistoBarValue(&empty);
    EXPECT_EQ(Hist()->PixelCount(), 0);
    // The bars of the first drawing are still in the block and would fail the check below.
    wide->Clear();
    Hist()->ComputeHistoForDisplay(wide);
    Hist()->DrawSrcBar(wide, 0, 0, 300, 40);
    for (int i = 0; i < 300 * 40; ++i)
        ASSERT_EQ(wide->pixels[i], Pixel(0));
    rgbablock_free(wide);
}

TEST_F(Levels, ArrowsMarkThePointsOfTheMode)
{
    auto* p = Param();
    cHistogram h;
    // The mode is set before the widget is shown, so the arrows are those of two points from the
    // start.
    h.Mode(cHistogram::eTwoPoints);
    p->Value(h);
    Show(p, true);
    RGBABlock const* bar = Picture(Id(Slot::kDestination));
    ASSERT_EQ(bar->width, 258);
    ASSERT_EQ(bar->height, 25);
    // Tips on row 17: black at column 0, white at column 258 (cut by the edge).
    EXPECT_EQ(At(bar, 0, 17), Grey(0));
    EXPECT_EQ(At(bar, 0, 21), Grey(0));
    // The tip itself lies outside the 258 columns, whose last is 257, so the white filling is read
    // lower down, where the arrow is wider.
    EXPECT_EQ(At(bar, 255, 21), Grey(255));
    EXPECT_EQ(At(bar, 254, 22), Grey(0)); // the outline
    // The ramp above.
    EXPECT_EQ(At(bar, 129, 3), Grey(128));
    EXPECT_EQ(At(bar, 257, 3), Grey(255));
}

TEST_F(Levels, ArrowsAreDraggedFromTheirZoneAndWrittenOnRelease)
{
    auto* p = Param();
    Show(p);
    // Above the arrows nothing is picked; a drag and a release then do nothing.
    EXPECT_EQ(Send(kAIMsgGadgetDown, Id(Slot::kSource), 129, 50), 1);
    // The press at row 50 chose no arrow, so these moves have nothing to act on and point 1 keeps
    // 128.
    EXPECT_EQ(Send(kAIMsgGadgetTrack, Id(Slot::kSource), 60, 50), 1);
    EXPECT_EQ(Send(kAIMsgGadgetUp, Id(Slot::kSource), 60, 50), 1);
    EXPECT_EQ(p->Value().PointSrc(1), 128);
    // Point 1's arrow stands at column 129.
    Send(kAIMsgGadgetDown, Id(Slot::kSource), 131, 104);
    // The arrow was grabbed two columns beside its tip, but the level comes from the pointer's own
    // column: 60 gives 59, with no offset kept.
    Send(kAIMsgGadgetTrack, Id(Slot::kSource), 60, 104);
    // While dragging, the working copy and the number field change and the parameter does not; the
    // release writes it.
    EXPECT_EQ(Hist()->Work().PointSrc(1), 59);
    EXPECT_EQ(p->Value().PointSrc(1), 128);
    EXPECT_EQ(Text(Id(Slot::kValue0 + 1)), "59");
    // The release has its own position, and that one counts: column 70 gives 69, not the 59 of the
    // last move.
    Send(kAIMsgGadgetUp, Id(Slot::kSource), 70, 104);
    EXPECT_EQ(p->Value().PointSrc(1), 69);
    // The destination bar: below its ramp.
    Send(kAIMsgGadgetDown, Id(Slot::kDestination), 2, 20);
    // No move comes between press and release, so the release alone must carry the point to column
    // 40, level 39.
    Send(kAIMsgGadgetUp, Id(Slot::kDestination), 40, 20);
    EXPECT_EQ(p->Value().PointDst(0), 39);
}

TEST_F(Levels, TypedPointsAreKeptInOrderAndTheModeRebuildsTheFields)
{
    auto* p = Param();
    Show(p);
    EXPECT_EQ(Left(Id(Slot::kValue0 + 1)), 135);
    // A point may not reach its neighbour: the next one is at 128, so 300 is cut to 127.
    Type(Id(Slot::kValue0), L"300");
    EXPECT_EQ(p->Value().PointSrc(0), 127);
    // Destination fields begin four slots after the source fields whatever the number of points,
    // so slot 6 is destination point 2. The text is too long for an integer and must end at the
    // upper limit, 255.
    Type(Id(Slot::kValue0 + 6), L"99999999999999999999");
    EXPECT_EQ(p->Value().PointDst(2), 255);
    Type(Id(Slot::kValue0 + 4), L"-5");
    EXPECT_EQ(p->Value().PointDst(0), 0);

    Hist()->ChooseMode(4);
    EXPECT_EQ(int(p->Value().Mode()), 4);
    // Changing the number spreads the points evenly again: the third of four stands at 255 * 2 / 3
    // = 170.
    EXPECT_EQ(p->Value().PointSrc(2), 170);
    int const xs[4] = {22, 97, 167, 241};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Left(Id(Slot::kValue0 + k)), xs[k]);
        EXPECT_EQ(Left(Id(Slot::kValue0 + 4 + k)), xs[k]);
    }
    EXPECT_EQ(Text(Id(Slot::kValue0 + 2)), "170");
    EXPECT_EQ(Text(Id(Slot::kMode)), "");
    Hist()->ChooseMode(2);
    // With two points, slots 0 and 1 and slots 4 and 5 remain; the fields of the other points must
    // be gone, not just empty.
    EXPECT_TRUE(Exists(Id(Slot::kValue0 + 1)));
    EXPECT_FALSE(Exists(Id(Slot::kValue0 + 2)));
    EXPECT_FALSE(Exists(Id(Slot::kValue0 + 7)));
    // Slot 5 is now the last destination field and moves to 241, the place the fourth field had
    // before.
    EXPECT_EQ(Left(Id(Slot::kValue0 + 5)), 241);
    // The same mode again changes nothing.
    Type(Id(Slot::kValue0 + 1), L"200");
    Hist()->ChooseMode(2);
    EXPECT_EQ(p->Value().PointSrc(1), 200);
}

} // namespace
