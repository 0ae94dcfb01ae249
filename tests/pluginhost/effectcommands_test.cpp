// Script commands that run a whole-image effect over the page.
#include "scriptfixture.h"

#include "blend/preserveclip.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/rexxmsg.h"
#include "project/himage.h"
#include "project/preservemode.h"
#include "raster/rgbablock.h"

#include "tests/support/heard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace nEffectCommandsTest {

// Runs whole-image effect commands as script lines over small computed pages and judges them by
// the pixels they leave. MakePage builds a page and an equal undo image and hangs both on the
// global HImage; Script then runs a line, and At and Pixels read the page back. A command rewrites
// the page in place, so results are comparable only when MakePage comes before each run. Changed
// rectangles arrive through a host hook that finds the running fixture by a static pointer, which
// SetUp sets and TearDown clears.
Pixel Grey(unsigned v)
{
    // Alpha 255 makes the pixel opaque; tests that need an empty pixel use the plain value 0
    // instead.
    return nPixel::Make(255, v, v, v);
}

// The page and its untouched copy at a size of the test's choosing, the
// warnings shown and the rectangles reported changed.
class EffectCommands : public ScriptTest {
protected:
    cHeard mHeard;

    void SetUp() override
    {
        ScriptTest::SetUp();
        // The hook below captures nothing, so it reaches the running fixture through this static,
        // which must be set before a command reports a change.
        sCurrent = this;
        cHostHooks hooks;
        hooks.faitSizeUndo = [](int x0, int y0, int x1, int y1) { sCurrent->mChanged.push_back({x0, y0, x1, y1}); };
        SetHostHooks(hooks);
    }
    void TearDown() override
    {
        // The default hooks go back while sCurrent is still valid; the lambda of SetUp would
        // follow a null pointer once it is cleared.
        SetHostHooks(cHostHooks());
        // mSpare goes with the fixture, so the global must not keep its address.
        HImage.spare = nullptr;
        ScriptTest::TearDown();
        sCurrent = nullptr;
    }

    // A new page of w × h filled by fill(x, y); the undo image equals it and
    // the drawing context holds both.
    void MakePage(int w, int h, std::function<Pixel(int, int)> const& fill)
    {
        // A test may call this several times. The blocks are replaced, so the HImage pointers have
        // to be set again below each time.
        mPage = SolidBlock(w, h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                mPage->rows[y][x] = fill(x, y);
        mUndo = SolidBlock(w, h, 0);
        SyncUndo();
        HImage.page = mPage.get();
        HImage.undo = mUndo.get();
        HImage.width = w;
        HImage.height = h;
        // Comes last, once HImage holds the new blocks and size, so that the context does not take
        // up those of the page before.
        FillDefaultToolContext(&HImage.ToolCtx);
    }
    // Copies the pixels as one run of width × height without gaps between rows, so mUndo must be
    // at least as large as the page.
    void SyncUndo() { std::copy_n(mPage->pixels, mPage->width * mPage->height, mUndo->pixels); }
    std::vector<Pixel> Pixels() const { return {mPage->pixels, mPage->pixels + mPage->width * mPage->height}; }
    Pixel At(int x, int y) const { return mPage->rows[y][x]; }

    Block mPage, mUndo, mSpare;
    // One {x0, y0, x1, y1} entry for each call of the hook, in order. The far corner is exclusive:
    // a whole 12 × 10 page is {0, 0, 12, 10}.
    std::vector<std::vector<int>> mChanged;
    static inline EffectCommands* sCurrent = nullptr;
};

// The words go in bare, without arguments, and found alone is checked: this proves that a word is
// recognised, not what it does. The capitals in VL_Smooth show that case does not matter.
TEST_F(EffectCommands, EveryWordIsInTheTable)
{
    for (char const* word : {"vl_blend", "vl_fixmotion", "VL_Smooth", "vl_smoothdensity", "vl_gblur", "vl_crazyblur",
                             "vl_convolve33", "vl_convolve55", "vl_bump", "vl_mosaic", "vl_noise"}) {
        RexxMsg msg;
        msg.line = word;
        GereRexxMsg(&msg);
        EXPECT_EQ(msg.found, 1) << word;
    }
}

// A bright pixel at (4, 4) of an opaque black 9 × 9 page, and what each
// kernel makes of it.
TEST_F(EffectCommands, KernelsSpreadOnePixel)
{
    // The largest signed 32-bit value. Two such entries sum to 4294967294, which a signed 32-bit
    // total cannot hold.
    constexpr int kMax = 2147483647;
    std::string const big = std::to_string(kMax);
    // Builds an expected picture: value up to half pixels from (4, 4) both ways, 0 elsewhere.
    // square(1, 10) is the 3 × 3 block from 3 to 5, since 90 shared by nine equal entries is 10.
    auto square = [](int half, unsigned value) {
        return [=](int x, int y) { return std::abs(x - 4) <= half && std::abs(y - 4) <= half ? value : 0u; };
    };
    struct Case {
        std::string line;
        unsigned bright;
        std::function<unsigned(int, int)> expected;
    };
    // Entries run row by row and missing ones count as 0, so a lone thirteenth entry of the 5 × 5
    // kernel is its centre. Twenty-five ones turn 250 into 250 / 25 = 10. In the kernel with 8 in
    // the middle, the bright pixel gets 8 × 90 = 720, cut to 255, and its neighbours get -90, cut
    // to 0.
    Case const cases[] = {
        {"vl_convolve33 1 1 1 1 1 1 1 1 1", 90, square(1, 10)},
        {"vl_smooth 1", 90, square(1, 10)},
        {"vl_convolve33 0 0 0 0 1 0 0 0 0", 90, square(0, 90)},
        {"vl_convolve55 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", 250, square(2, 10)},
        {"vl_convolve55 0 0 0 0 0 0 0 0 0 0 0 0 1", 90, square(0, 90)},
        // Entries summing to 0 are divided by 1.
        {"vl_convolve33 -1 -1 -1 -1 8 -1 -1 -1 -1", 90, square(0, 255)},
        // Two entries whose sum passes 32 bits: the mean of a pixel and its right neighbour.
        {"vl_convolve33 0 0 0 0 " + big + " " + big, 90,
         [](int x, int y) { return y == 4 && (x == 3 || x == 4) ? 45u : 0u; }},
    };
    for (Case const& c : cases) {
        MakePage(9, 9, [&](int x, int y) { return Grey(x == 4 && y == 4 ? c.bright : 0); });
        EXPECT_EQ(Script(c.line), "") << c.line;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                ASSERT_EQ(At(x, y), Grey(c.expected(x, y))) << c.line << " at " << x << ", " << y;
    }
}

// Lines that leave every pixel as it was, and still report the whole page changed.
TEST_F(EffectCommands, SettingsWithoutEffectChangeNoPixel)
{
    // Zero and negative amounts are mixed with sizes that are not finite. One bad size of two is
    // enough to stop the blur: "vl_gblur 3 -inf" does not fall back to 3, although a second size
    // of 0 does take the first.
    for (char const* line : {"vl_noise 0 100", "vl_noise -5 100", "vl_smooth 0", "vl_smooth -3",
                             "vl_smoothdensity 0", "vl_mosaic 0 5 0", "vl_mosaic -4 5 1", "vl_gblur 0",
                             "vl_gblur nan 3", "vl_gblur inf", "vl_gblur 3 -inf", "vl_crazyblur 4 -2",
                             "vl_crazyblur 9 2"}) {
        // Red runs to 11 × 20 = 220 and green to 9 × 25 = 225, so no two pixels are alike and a
        // moved or mixed one shows.
        MakePage(12, 10, [](int x, int y) { return nPixel::Make(255, unsigned(x * 20), unsigned(y * 25), 7); });
        std::vector<Pixel> const before = Pixels();
        // The median engine reads the untouched copy: let it differ so that a
        // run would show.
        mUndo->Fill(Grey(200));
        // Cleared for each line, so that the check below demands exactly one report from this
        // command.
        mChanged.clear();
        EXPECT_EQ(Script(std::string("[") + line + "]"), "[]") << line;
        EXPECT_EQ(Pixels(), before) << line;
        EXPECT_EQ(mChanged, (std::vector<std::vector<int>>{{0, 0, 12, 10}})) << line;
    }
}

TEST_F(EffectCommands, GaussianSizes)
{
    // Starts each line from the same fresh pattern, so that two results differ only through the
    // sizes given.
    auto blurred = [this](char const* line) {
        // 7 and 13 both leave 1 when divided by 3, so a pixel is white where x + y is a multiple
        // of 3: thin diagonals that react to a change of size.
        MakePage(24, 20, [](int x, int y) { return Grey((x * 7 + y * 13) % 3 == 0 ? 255 : 0); });
        Script(line);
        return Pixels();
    };
    // A second size that is 0 or absent takes the first. The line with 6 1 shows that a given
    // second size is not simply ignored.
    std::vector<Pixel> const six = blurred("vl_gblur 6 6");
    EXPECT_EQ(blurred("vl_gblur 6 0"), six);
    EXPECT_EQ(blurred("vl_gblur 6"), six);
    EXPECT_NE(blurred("vl_gblur 6 1"), six);
    // Sizes past the page's larger side are that side.
    EXPECT_EQ(blurred("vl_gblur 1e300 1e300"), blurred("vl_gblur 24 24"));
    // Smoothing has the same cap, here 24. A window reaching n pixels each way is 2n + 1 wide, and
    // for 2000000000 that no longer fits a signed 32-bit int.
    EXPECT_EQ(blurred("vl_smooth 2000000000"), blurred("vl_smooth 24"));
}

TEST_F(EffectCommands, MedianGrowsADisc)
{
    MakePage(11, 11, [](int x, int y) { return Grey(x == 5 && y == 5 ? 255 : 0); });
    Script("vl_crazyblur 4 2");
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) {
            // Squared distance from the white pixel, compared with 2 × 2 = 4: (7, 5) gives 4 and
            // turns white, (7, 6) gives 5 and stays black.
            int const d = (x - 5) * (x - 5) + (y - 5) * (y - 5);
            ASSERT_EQ(At(x, y), Grey(d <= 4 ? 255 : 0)) << x << ", " << y;
        }
    // A radius far past the page reaches every pixel.
    MakePage(11, 11, [](int x, int y) { return Grey(x == 5 && y == 5 ? 255 : 0); });
    // The corners lie at a squared distance of 50, well within reach. The square of this radius
    // does not fit 32 bits, so an overflow would show as pixels left black.
    Script("vl_crazyblur 4 2147483647");
    EXPECT_EQ(Pixels(), std::vector<Pixel>(121, Grey(255)));
}

TEST_F(EffectCommands, MosaicCellsAreWholePixels)
{
    MakePage(20, 10, [](int x, int) { return Grey(unsigned(x * 10)); });
    // The fractions are dropped: cells of 10.7 would not give the even steps of 10 checked below.
    Script("vl_mosaic 10.7 10.2 0");
    // The fill depends on x alone, so one row can stand for the page.
    auto column = [this](int x) { return At(x, 3); };
    // Cells are centred on 0, 10 and 20, which leaves half a cell at either side: 0 to 4, 5 to 14
    // and 15 to 19.
    for (auto [first, last] : {std::pair{0, 4}, {5, 14}, {15, 19}})
        for (int x = first; x <= last; ++x)
            EXPECT_EQ(column(x), column(first)) << x;
    // Without these two checks a page flattened to a single colour would pass.
    EXPECT_NE(column(0), column(5));
    EXPECT_NE(column(5), column(15));
}

TEST_F(EffectCommands, NoiseTakesNeighbours)
{
    // Each pixel carries its own position: red / 16 is x and green / 16 is y. The largest value,
    // 15 × 16 = 240, still fits a channel.
    MakePage(16, 12, [](int x, int y) { return nPixel::Make(255, unsigned(x * 16), unsigned(y * 16), 0); });
    std::vector<Pixel> const before = Pixels();
    Script("vl_noise 2 100");
    EXPECT_NE(Pixels(), before);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            // Works out how far the pixel came. Red 80 found at x = 3 gives 80 / 16 - 3 = 2, the
            // limit. The quotient becomes an int before the subtraction, so shifts to the left
            // come out negative.
            int const dx = int(nPixel::Red(At(x, y)) / 16) - x, dy = int(nPixel::Green(At(x, y)) / 16) - y;
            ASSERT_TRUE(std::abs(dx) <= 2 && std::abs(dy) <= 2) << x << ", " << y;
        }
}

TEST_F(EffectCommands, BlendAndFieldSmoothing)
{
    // The blend rolls strips around: the same pixels in other places.
    MakePage(16, 16, [](int x, int y) { return nPixel::Make(255, unsigned(x), unsigned(y), 0); });
    std::vector<Pixel> before = Pixels();
    Script("vl_blend");
    std::vector<Pixel> after = Pixels();
    EXPECT_NE(after, before);
    // Sorting drops the positions, so equality afterwards means that no pixel value was lost,
    // doubled or altered.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);

    // Alternate black and white rows meet halfway.
    MakePage(6, 8, [](int, int y) { return Grey(y % 2 ? 255 : 0); });
    Script("vl_fixmotion");
    // Rows 0 and 7 have a neighbour on one side only and are left out. Halfway is 127.5, so the
    // tolerance of 1 admits rounding either way.
    for (int y = 1; y < 7; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_NEAR(int(nPixel::Red(At(x, y))), 127, 1) << x << ", " << y;
}

TEST_F(EffectCommands, DensityBlurSoftensTheEdge)
{
    // An opaque 5 × 5 square on an empty page, so the alpha has an edge to soften.
    MakePage(9, 9, [](int x, int y) { return x >= 2 && x <= 6 && y >= 2 && y <= 6 ? Grey(255) : 0u; });
    Script("vl_smoothdensity 1");
    // The centre lies two pixels inside the edge, out of reach of a blur of 1. The edge pixel
    // turns partly transparent, while the empty pixel next to it stays empty: the blur works
    // inwards.
    EXPECT_EQ(nPixel::Alpha(At(4, 4)), 255u);
    EXPECT_GT(nPixel::Alpha(At(2, 4)), 0u);
    EXPECT_LT(nPixel::Alpha(At(2, 4)), 255u);
    EXPECT_EQ(At(1, 4), 0u);
}

// One opaque pixel stands among empty ones, where a plain 3 × 3 mean would spread alpha to its
// eight neighbours. Alpha alone is compared, so colours are free to change.
TEST_F(EffectCommands, PreserveTransparencyKeepsTheAlpha)
{
    SetCurrentPreserveMode(nPreserve::kTransparency);
    MakePage(9, 9, [](int x, int y) { return x == 4 && y == 4 ? Grey(255) : 0u; });
    Script("vl_smooth 1");
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(nPixel::Alpha(At(x, y)), x == 4 && y == 4 ? 255u : 0u) << x << ", " << y;
}

TEST_F(EffectCommands, BumpNeedsTheSparePage)
{
    // The values run from 60 to 60 + 55 + 33 = 148, which leaves room to lighten and darken
    // without hitting 0 or 255 at once.
    auto fill = [](int x, int y) { return Grey(unsigned(60 + (x * 5 + y * 3) % 100)); };
    MakePage(12, 12, fill);
    std::vector<Pixel> const before = Pixels();
    // With no spare page set, the command still answers with an empty string; the refusal shows as
    // one warning and an unchanged page.
    EXPECT_EQ(Script("vl_bump 30 2 1"), "");
    EXPECT_EQ(Pixels(), before);
    EXPECT_EQ(mHeard.Said(), std::vector<std::string>{GetLocalString(25750)});

    // A relief with a ridge down the middle shades the page.
    mSpare = SolidBlock(12, 12, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            mSpare->rows[y][x] = Grey(x == 6 ? 255 : 0);
    HImage.spare = mSpare.get();
    // Drops the warning of the first run, so that the check below speaks for the second alone.
    mHeard.Said().clear();
    Script("vl_bump 30 200 0");
    EXPECT_TRUE(mHeard.Said().empty());
    EXPECT_NE(Pixels(), before);
}

} // namespace nEffectCommandsTest
