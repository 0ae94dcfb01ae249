/*
 * Checks the size and place of a thumbnail and how two image parameter widgets keep popup labels,
 * number field and parameter value in step. A widget test passes a new parameter to Show, takes
 * the widget the fixture then holds and drives it by direct choices or by messages to its gadgets.
 * Value and on-screen text are both read back, as a change must reach both. Hide comes last, after
 * the checks that need the open widget.
 */
#include "widgetfixture.h"

#include "core/localstring.h"
#include "filterstack/gui/imagesourcegui.h"
#include "raster/rgbablock.h"

#include <string>

using namespace nWidgetTest;

namespace {

class SourceWidgets : public Widgets {
protected:
    // A missing button or label gives an empty string, so the comparison fails instead of the test
    // crashing.
    std::string Label(int id) const
    {
        HMenu* g = ChercheBoutonReq(req, id);
        return g && g->label ? g->label : "";
    }
};

TEST(ThumbnailFit, KeepsTheProportionsAndCentres)
{
    // Sizes and margins round down: 100 x 25 in 75 gives a height of 75 * 25 / 100 = 18.75, so 18,
    // and a top of (75 - 18) / 2 = 28.5, so 28. A width of 0 gives an empty rectangle.
    struct {
        int w, h, t;
        cThumbRect r;
    } const cases[] = {{100, 25, 75, {0, 28, 75, 18}},
                       {200, 100, 99, {0, 25, 99, 49}},
                       {25, 100, 75, {28, 0, 18, 75}},
                       {40, 40, 75, {0, 0, 75, 75}},
                       {0, 10, 75, {0, 0, 0, 0}}};
    for (auto const& c : cases) {
        cThumbRect const r = FitThumbnail(c.w, c.h, c.t, c.t);
        EXPECT_EQ(r.x, c.r.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.r.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.w, c.r.w) << c.w << "x" << c.h;
        EXPECT_EQ(r.h, c.r.h) << c.w << "x" << c.h;
    }
}

TEST_F(SourceWidgets, TheSourceLineSetsBehavioursFlipsAndOffset)
{
    auto* p = new cParameterImageSource(filter.get(), cWString(L"Source"), cImageSource(), false, 0,
                                        cParameter::eDisplayDefault, cWString());
    EXPECT_EQ(Show(p), 120);
    auto* w = static_cast<cParameterImageSourceDefaultGUI*>(widget);
    RGBABlock* thumb = AIGetButtonImage(req, w->ThumbnailId(), 0);
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->width, 75);
    EXPECT_EQ(thumb->height, 75);

    using S = cParameterImageSourceDefaultGUI;
    w->ChooseSetting(S::kFlip, 2);
    EXPECT_TRUE(p->Value().FlipY());
    EXPECT_FALSE(p->Value().FlipX());
    EXPECT_EQ(Label(w->PopupId(S::kFlip)), GetLocalString(26811));
    w->ChooseSetting(S::kBehavior, 3);
    EXPECT_EQ(p->Value().Behavior(), 3);
    EXPECT_EQ(Label(w->PopupId(S::kBehavior)), GetLocalString(25875));
    w->ChooseSetting(S::kPreBehavior, 3);
    EXPECT_EQ(Label(w->PopupId(S::kPreBehavior)), GetLocalString(25874));
    w->ChooseSetting(S::kPostBehavior, -1);
    w->ChooseSetting(S::kFlip, 4);
    EXPECT_TRUE(p->Value().FlipY());

    int const offset = p->Value().Offset();
    // While the slider is held only the text follows; the parameter takes the new offset at the
    // release.
    Send(kAIMsgGadgetDown, w->OffsetSliderId());
    Send(kAIMsgMiniSlider, w->OffsetSliderId(), 4);
    EXPECT_EQ(Text(w->OffsetId()), std::to_string(offset + 4));
    EXPECT_EQ(p->Value().Offset(), offset);
    Send(kAIMsgGadgetUp, w->OffsetSliderId());
    EXPECT_EQ(p->Value().Offset(), offset + 4);
    Type(w->OffsetId(), L"-3");
    EXPECT_EQ(p->Value().Offset(), -3);
    EXPECT_EQ(Hide(), 15);
}

TEST_F(SourceWidgets, TheChannelPopupNamesTheChosenChannel)
{
    cImageChannel start;
    start.kind = 2;
    start.DoName();
    auto* p = new cParameterImageChannel(filter.get(), cWString(L"Channel"), start, cParameter::eDisplayDefault,
                                         cWString());
    EXPECT_EQ(p->Type(), cParameter::eImageChannel);
    EXPECT_EQ(Show(p), 20);
    auto* w = static_cast<cParameterImageChannelDefaultGUI*>(widget);
    EXPECT_EQ(Label(w->PopupId()), GetLocalString(25837));
    int const before = host->redraws;
    w->Choose(2);
    EXPECT_GT(host->redraws, before);
    w->Choose(5);
    EXPECT_EQ(p->Value().kind, 5);
    EXPECT_EQ(Label(w->PopupId()), GetLocalString(25840));
    // A choice of 6 is not taken: the kind chosen before it stays.
    w->Choose(6);
    EXPECT_EQ(p->Value().kind, 5);
    EXPECT_EQ(Hide(), 3);
}

} // namespace
