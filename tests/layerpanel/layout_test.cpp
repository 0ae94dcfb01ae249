/*
 * Checks the geometry of the layer panel: row heights and tops, time line zoom and fit, the
 * mapping between frames and pixels, horizontal scrolling, and the shortening and colouring of
 * names. The tests share one global state, nLayerPanel::State(), and the panel data attached to
 * the project. They write ratio and axisScroll directly, call a layout function, then read the
 * same fields back. The fixture resets the state before and after each test, so a window width or
 * a display flag set in one does not reach the next.
 */
#include "tests/project/editfixture.h"

#include "core/functor.h"
#include "core/mbstring.h"
#include "keyframes/filter16.h"
#include "keyframes/keylist.h"
#include "layerpanel/lplayout.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/paneldata.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

class LayoutTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        nLayerPanel::State() = nLayerPanel::cState();
        ASSERT_EQ(LPAllocPanelData(mProject), 1);
    }
    void TearDown() override
    {
        // The list stops being the current one before it is freed, otherwise the key frame code
        // would keep a pointer to released memory.
        Filter16_ChangeKeyList(nullptr, {}, {}, {}, {});
        if (mList)
            FreeKeyList(mList);
        nLayerPanel::State() = nLayerPanel::cState();
        EditTest::TearDown();
    }
    // A current key list of `params` parameters, the first `keyed` with a key.
    void KeyListOf(int params, int keyed)
    {
        mList = NewKeyList("list", "test");
        for (int id = 1; id <= params; ++id)
            mList->ops.addparams(mList, id, "p", kKeyScalar, 0.0);
        mList->ops.changepos(mList, 3, 0);
        for (int id = 1; id <= keyed; ++id)
            mList->ops.addkey(mList, id);
        // Making the list current is what lets the row heights see it. Call this once per test at
        // most, since mList holds one list and TearDown frees just that one.
        Filter16_ChangeKeyList(mList, {}, {}, {}, {});
    }
    LayerPanelData& Data() { return *LPPanelData(mProject); }
    KeyList* mList = nullptr;
};

TEST_F(LayoutTest, RowHeights)
{
    cLayer* other = StillLayer(nullptr, 1);
    cLayer* current = mProject->mCurrentLayer;
    EXPECT_EQ(LayerLineHeight(nullptr), 0);
    EXPECT_EQ(LayerLineHeight(current), 66);
    KeyListOf(3, 2);
    // The keyed list adds one 22-pixel line to the current layer, 66 + 22 = 88, and leaves the
    // other layer at 66.
    EXPECT_EQ(LayerLineHeight(current), 88);
    EXPECT_EQ(LayerLineHeight(other), 66);
    current->mCollapsed = 1;
    EXPECT_EQ(LayerLineHeight(current), 22);
    current->mCollapsed = 0;
    nLayerPanel::State().showFullKeyFrame = 1;
    // The full display adds a line for each parameter with a key: two of the three have one, so 2
    // * 22 comes on top of 88.
    EXPECT_EQ(LayerLineHeight(current), 88 + 2 * 22);
    // Rows stack in list order.
    EXPECT_EQ(LayerLineTop(current), other == mProject->FirstLayer() ? 66 : 0);
    // A null layer gives the height of all the rows together: 66 for the other layer and 132 for
    // the current one.
    EXPECT_EQ(LayerLineTop(nullptr), 66 + 88 + 44);
}

TEST_F(LayoutTest, ZoomStepsStayInRange)
{
    // The steps fit an addition of 0.05, not a scaling: 0.02 - 0.05 would be negative and stops at
    // 0.001, while 0.98 + 0.05 stops at 1.
    struct Case {
        double from;
        bool in;
        double to;
    } const cases[] = {{0.98, true, 1.0}, {0.02, false, 0.001}, {0.5, true, 0.55}, {0.5, false, 0.45}};
    for (Case const& c : cases) {
        Data().ratio = c.from;
        c.in ? ToggleTimeLineRatioIn() : ToggleTimeLineRatioOut();
        EXPECT_NEAR(Data().ratio, c.to, 1e-12) << c.from;
    }
}

TEST_F(LayoutTest, FitToARange)
{
    nLayerPanel::State().windowW = 700; // closed panel: a 600-pixel fit
    FitRatioFromPos(nullptr, 0, 1, 1);
    EXPECT_DOUBLE_EQ(Data().ratio, 1.0);
    // One frame takes 40 of the 600 pixels. Half of the 560 left over is 280, which with the
    // 25-pixel margin gives -305; without centring only the margin remains.
    EXPECT_EQ(Data().axisScroll, -305);
    FitRatioFromPos(nullptr, 0, 1, 0);
    EXPECT_EQ(Data().axisScroll, -25);
    FitRatioFromPos(nullptr, 100, 1100, 0);
    // 1000 frames at 40 pixels, plus one, make the 40001.
    EXPECT_NEAR(Data().ratio, 600.0 / 40001.0, 1e-12);
    // Ranges from damaged files: the ratio stays within 0.0001 .. 1.
    for (auto [a, b] : {std::pair{0.0, 2e9}, std::pair{5.0, 5.0}, std::pair{9.0, 2.0}, std::pair{-2e9, 2e9}}) {
        FitRatioFromPos(nullptr, a, b, 0);
        EXPECT_GE(Data().ratio, 0.0001) << a << ".." << b;
        EXPECT_LE(Data().ratio, 1.0) << a << ".." << b;
    }
}

TEST_F(LayoutTest, FrameAxisIn64Bits)
{
    Data().ratio = 1.0;
    Data().axisScroll = 0;
    // The product does not fit in 32 bits, so the widening has to come before the multiplication.
    EXPECT_EQ(FrameX(INT_MAX), static_cast<std::int64_t>(INT_MAX) * 40);
    EXPECT_EQ(FrameX(INT_MIN), static_cast<std::int64_t>(INT_MIN) * 40);
    Data().ratio = 0.5;
    Data().axisScroll = 100;
    // 10 frames * 40 * 0.5 = 200, less the scroll of 100. XFrame runs it backwards: (100 + 100) /
    // 20 = 10.
    EXPECT_EQ(FrameX(10), 100);
    EXPECT_DOUBLE_EQ(XFrame(100), 10.0);
    // A ratio out of range is read within 0.0001 .. 1.
    Data().ratio = 0;
    Data().axisScroll = 0;
    EXPECT_EQ(FrameX(10000), 40);
}

TEST_F(LayoutTest, SliderAndAutoScroll)
{
    cLayer* l = mProject->mCurrentLayer;
    ASSERT_TRUE(l->SetRange(0, 9));
    Data().ratio = 1.0;
    Data().axisScroll = 5000;
    TraceHSlider(nullptr, 1); // pulled back to the content's right end
    // Ten frames of 40 pixels, plus the margin of 25.
    EXPECT_EQ(Data().axisScroll, 400 + 25);
    Data().axisScroll = -900;
    TraceHSlider(nullptr, 1); // its left end wins
    EXPECT_EQ(Data().axisScroll, -25);
    TraceHSlider(nullptr, 0);
    EXPECT_EQ(Data().sliderOrigin, -25);

    Data().axisScroll = 0;
    // A single call moves the scroll by 20 at most here, and the result is the distance moved,
    // positive even when the scroll decreases.
    EXPECT_EQ(ScrollHLayer(-50), 20);
    EXPECT_EQ(Data().axisScroll, -20);
    EXPECT_EQ(ScrollHLayer(-5), 5);
    EXPECT_EQ(Data().axisScroll, -25);
}

TEST_F(LayoutTest, NamesAndColours)
{
    EXPECT_EQ(PrintLayerName(cWString(L"abc"), 1), cWString(L"abc"));
    cWString const shortened = PrintLayerName(cWString(L"a very long layer name indeed"), 30);
    // The full name has 29 characters, so the result must be shorter even with its dots. A limit
    // of 0 below means no shortening.
    EXPECT_LT(shortened.Length(), 29);
    EXPECT_TRUE(std::string(cMBString(shortened).Chars()).ends_with("...")) << cMBString(shortened).Chars();
    EXPECT_EQ(PrintLayerName(cWString(L"a very long layer name indeed"), 0), cWString(L"a very long layer name indeed"));
    EXPECT_EQ(GetLayerUIColor(1), nPixel::Make(255, 62, 62, 140));
    EXPECT_EQ(GetLayerUIColor(12), nPixel::Make(255, 182, 132, 84));
    EXPECT_EQ(GetLayerUIColor(0), GetLayerUIColor(13));
}

} // namespace
