// The curve editor panel and its curve view, headless.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "colour/curves/profileeditor.h"
#include "core/mbstring.h"
#include "core/profile.h"
#include "platform/platformhooks.h"
#include "raster/rgbablock.h"
#include "requester/aimessage.h"
#include "tests/requester/headlessscreen.h"
#include "tests/support/cpuclock.h"
#include "tests/support/sanitizerslowdown.h"

namespace {

// Matched exactly by CurvePixels and by the row checks of the last view test, so a blended shade
// of it would not count as curve.
constexpr Pixel kCurve = nPixel::Make(255, 255, 64, 64);

// Each test gets its own curve with a panel editing it. Input goes in as toolkit messages through
// Send; results are read back from the curve's points and from the panel's image.
class ProfileEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        mCurve = new cProfile(cWString(L"Mine"));
        mPanel = new cPanelProfileEditor(mCurve);
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_NE(mPanel->mReq, nullptr);
        ASSERT_NE(mPanel->mImage, nullptr);
        // The plot lies 3 pixels inside the image on every side: x 0 falls on column 3 and x 1 on
        // column W + 3.
        W = mPanel->mImage->width - 6;
        H = mPanel->mImage->height - 6;
    }
    void TearDown() override
    {
        // Reverse order of SetUp, so the panel never outlives the curve it was given.
        delete mPanel;
        delete mCurve;
        CloseHeadlessScreen();
    }
    int Send(int message, int id, double x, double y, int buttons = 1)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.x = x;
        m.y = y;
        m.buttons = buttons;
        return mPanel->AIMsg(mPanel->mReq, message, &m);
    }
    // The view pixel of a curve point.
    double PX(double x) const { return W * x + 3; }
    // Rows count downwards, so y is flipped: y 1 lands on row 3, y 0 on row H + 3.
    double PY(double y) const { return (1 - y) * H + 3; }
    int CurvePixels() const
    {
        int n = 0;
        for (int i = 0; i < mPanel->mImage->width * mPanel->mImage->height; ++i)
            n += mPanel->mImage->pixels[i] == kCurve;
        return n;
    }

    // Null until SetUp fills them, which keeps the deletes in TearDown harmless when SetUp stops
    // early.
    cProfile* mCurve = nullptr;
    cPanelProfileEditor* mPanel = nullptr;
    double W = 0, H = 0;
};

} // namespace

TEST_F(ProfileEditorTest, PressesSelectInsertAndDrag)
{
    // Eight pixels away selects; farther inserts a point.
    Send(kAIMsgGadgetDown, 1, PX(1.0) - 8, PY(1.0));
    EXPECT_EQ(mCurve->Current(), 1);
    EXPECT_EQ(mCurve->Count(), 2);
    Send(kAIMsgGadgetDown, 1, PX(0.5), PY(0.2));
    ASSERT_EQ(mCurve->Count(), 3);
    // The new point sits between the two ends, so it takes index 1 and the old right end becomes
    // 2.
    EXPECT_EQ(mCurve->Current(), 1);
    EXPECT_NEAR(mCurve->Point(1).y, 0.2, 1e-9);
    // Dragged past its neighbour the point stops 0.0001 short of it.
    Send(kAIMsgGadgetTrack, 1, PX(1.0) + 50, PY(0.3));
    EXPECT_DOUBLE_EQ(mCurve->Point(1).x, 1.0 - 0.0001);
    // An end point moves only up and down.
    Send(kAIMsgGadgetDown, 1, PX(0.0), PY(0.0));
    EXPECT_EQ(mCurve->Current(), 0);
    Send(kAIMsgGadgetTrack, 1, PX(0.4), PY(0.6));
    EXPECT_EQ(mCurve->Point(0).x, 0.0);
    EXPECT_NEAR(mCurve->Point(0).y, 0.6, 1e-9);
    // Delete keeps end points; an inner current point goes.
    Send(kAIMsgGadgetUp, 5, 0, 0);
    EXPECT_EQ(mCurve->Count(), 3);
    // Made current on the curve itself, without a press that could insert or move a point.
    mCurve->Current(1);
    Send(kAIMsgGadgetUp, 5, 0, 0);
    EXPECT_EQ(mCurve->Count(), 2);
}

TEST_F(ProfileEditorTest, PresetsWrapAndApplyWholeCurves)
{
    // A global that the fixture does not reset, so the test sets its own start. Ten presets, 0 to
    // 9: gadget 8 steps 9 to 0, gadget 9 steps back.
    Preset = 9;
    Send(kAIMsgGadgetDown, 8, 0, 0);
    EXPECT_EQ(Preset, 0);
    Send(kAIMsgGadgetDown, 9, 0, 0);
    EXPECT_EQ(Preset, 9);
    // Stepping only changes the number; the curve is untouched until gadget 7 is released.
    EXPECT_EQ(Compare(mCurve->Name(), cWString(L"Mine")), 0);
    Preset = 3;
    Send(kAIMsgGadgetUp, 7, 0, 0);
    cProfile const* preset = ProfilePreset(3);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(Compare(mCurve->Name(), cWString(L"Preset")), 0);
    EXPECT_EQ(mCurve->Mode(), preset->Mode());
    ASSERT_EQ(mCurve->Count(), preset->Count());
    for (int i = 0; i < mCurve->Count(); ++i)
        EXPECT_EQ(mCurve->Point(i).y, preset->Point(i).y);
}

TEST_F(ProfileEditorTest, ClosedOnceWhenDeleted)
{
    static int closed;
    // The static outlives one run of the test, so a repeated run must start from 0 again.
    closed = 0;
    cProfile other(cWString(L"Other"));
    auto* panel = new cPanelProfileEditor(&other);
    panel->SetClosedCB(cFunctor0([] { ++closed; }));
    delete panel;
    EXPECT_EQ(closed, 1);
}

TEST_F(ProfileEditorTest, ViewDrawsEveryModeWithinTheImage)
{
    // A straight two-point curve in any mode.
    mCurve->Mode(cProfile::ePolynomial);
    mPanel->RedrawProfile();
    const int straight = CurvePixels();
    // A line across the whole plot colours at least one pixel per column, hence a bound close to
    // W.
    EXPECT_GT(straight, W * 0.9);
    // Marker lines: at 3 for 0, none outside [0, 1].
    const Pixel grid = mPanel->mImage->rows[0][3];
    // NaN fails every ordered comparison, so a range check that only rejects values below 0 or
    // above 1 would let it through.
    for (double marker : {-1.0, 1.5, std::nan("")}) {
        mPanel->mMarker = marker;
        mPanel->RefreshProfile();
        EXPECT_EQ(mPanel->mImage->rows[0][3], grid) << marker;
    }
    mPanel->mMarker = 0.0;
    mPanel->RefreshProfile();
    EXPECT_NE(mPanel->mImage->rows[0][3], grid);
    mPanel->mMarker = -1.0;

    // Points sharing an x make the polynomial unbounded; more points than a
    // fixed table would hold. Both draw in bounded time, on the frame rows at worst.
    for (int i = 1; i < 1500; ++i)
        mCurve->InsertPoint(i / 1500.0, (i % 7) / 7.0);
    // The loop already put a point at 750 / 1500 = 0.5, with y 1/7; this one shares its x at
    // another height.
    mCurve->InsertPoint(0.5, 0.9);
    for (auto mode : {cProfile::ePolynomial, cProfile::eSmooth, cProfile::eLinear}) {
        mCurve->Mode(mode);
        auto const spentFrom = cCpuClock::now();
        mPanel->RedrawProfile();
        EXPECT_LT(CpuSecondsSince(spentFrom), 2.0 * kSanitizerSlowdown);
        for (int x = 0; x < mPanel->mImage->width; ++x) {
            // Rows 0 and 1 belong to the margin above the plot; a curve shooting past y 1 has to
            // be held below them.
            EXPECT_NE(mPanel->mImage->rows[0][x], kCurve);
            EXPECT_NE(mPanel->mImage->rows[1][x], kCurve);
        }
    }
}

TEST(ProfileEditorPrefs, SizeFromHeight)
{
    OpenHeadlessScreen();
    LoadProfEditPrefs();
    ASSERT_NE(sgToolProfileEditor, nullptr);
    EXPECT_EQ(sgToolProfileEditor->mWidth, 284);
    EXPECT_EQ(sgToolProfileEditor->mHeight, 200);
    // Saving also destroys the panel, so the next load builds a new one from the preferences then
    // in force.
    SaveProfEditPrefs();
    EXPECT_EQ(sgToolProfileEditor, nullptr);
    cPlatformHooks hooks;
    hooks.loadPrefString = [](cWString const&, cWString const& key, char* buffer, cWString const& def, int size) {
        // Only the height is overridden; other keys get their default back. The converted string
        // is a temporary that lives until the snprintf call is complete.
        std::snprintf(buffer, std::size_t(size), "%s", ICompare(key, L"WIN_H") == 0 ? "100" : cMBString(def).Chars());
        return int(std::strlen(buffer));
    };
    SetPlatformHooks(hooks);
    LoadProfEditPrefs();
    // The width follows the height by 84: 200 gives 284, 190 gives 274. A stored 100 comes out as
    // 190.
    EXPECT_EQ(sgToolProfileEditor->mWidth, 274);
    EXPECT_EQ(sgToolProfileEditor->mHeight, 190);
    SaveProfEditPrefs();
    // The hooks are global, so the defaults go back before other tests run.
    SetPlatformHooks(cPlatformHooks());
    CloseHeadlessScreen();
}
