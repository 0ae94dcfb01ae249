// Page flips, the view shake, the image stack and the whole-page view's size.
#include "app/frameflip.h"
#include "app/imagestack.h"
#include "app/pageview.h"
#include "core/wstring.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/packanim.h"
#include "project/projectchange.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

#include "tests/project/packfixture.h"
#include "tests/tools/toolstate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Each field's colour uses a channel of its own, red for odd rows and blue for even ones, and the
// mark alone has green. A single channel therefore tells where a pixel came from, even after rows
// have been blended.
constexpr Pixel kOdd = nPixel::Make(255, 200, 0, 0);
constexpr Pixel kEven = nPixel::Make(255, 0, 0, 200);
constexpr Pixel kMark = nPixel::Make(255, 0, 255, 0);

class PageExtras : public PackTest {
protected:
    // Tests leave the project they made through MultiProject_NewEx open, so it is closed here,
    // before the base fixture's own teardown.
    void TearDown() override
    {
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        // The shared drawing context names the project just deleted.
        ForgetToolState();
        PackTest::TearDown();
    }
};

} // namespace

TEST(ShakeOffset, SpansTheAmplitudeWithoutOverflow)
{
    // The draw r runs from 0 to 2147483647 and maps onto -amplitude to +amplitude. Half of it,
    // 1073741823, falls just short of 20 of the 40 steps: cut to 19, less 20, it gives -1. The
    // product 2147483647 * 40 does not fit 32 bits, hence the 64-bit r.
    struct Case {
        std::int64_t r;
        int amplitude, expected;
    } const cases[] = {
        {0, 20, -20}, {2147483647, 20, 20}, {2147483647 / 2, 20, -1}, {2147483647, 0, 0}, {1000, 0, 0},
    };
    for (auto const& c : cases)
        EXPECT_EQ(ShakeOffset(c.r, c.amplitude), c.expected) << c.r << " " << c.amplitude;
}

TEST_F(PageExtras, FlipsKeepAnInterlacedProjectsFields)
{
    cMultiProject* project = MultiProject_NewEx(8, 6, "F", 25.0, 1.0, 0, 0);
    ASSERT_NE(project, nullptr);
    ASSERT_NE(HImage.page, nullptr);
    project->mFieldOrder = nField::kLowerFirst;
    RGBABlock* page = HImage.page;
    for (int y = 0; y < page->height; ++y)
        for (int x = 0; x < page->width; ++x)
            page->rows[y][x] = y % 2 ? kOdd : kEven;
    page->rows[1][0] = kMark; // odd field, left
    ASSERT_GT(FrameFlipXY(), 0);
    // Read again, so that the checks look at the page as it is now, whatever block the flip left
    // there.
    page = HImage.page;
    for (int y = 0; y < page->height; ++y)
        for (int x = 0; x < page->width; ++x) {
            // The even field is one flat colour, so its rows must match exactly even where they
            // were rebuilt from their own neighbours.
            const Pixel p = page->rows[y][x];
            if (y % 2) // odd-field colours only (rebuilt rows may mix them), no blue of the even field
                EXPECT_EQ(nPixel::Blue(p), 0u) << x << "," << y;
            else
                EXPECT_EQ(p, kEven) << x << "," << y;
        }
    // The mark went to the right edge of the odd field.
    int greenRight = 0;
    for (int y = 1; y < page->height; y += 2) {
        // Any green counts, not just kMark, because rebuilding a row may thin the mark. The left
        // column must have lost it altogether.
        greenRight += nPixel::Green(page->rows[y][page->width - 1]) > 0;
        EXPECT_EQ(nPixel::Green(page->rows[y][0]), 0u) << y;
    }
    EXPECT_GT(greenRight, 0);
}

TEST_F(PageExtras, FlipXMirrorsAProgressivePage)
{
    ASSERT_NE(MultiProject_NewEx(4, 2, "F", 25.0, 1.0, 0, 0), nullptr);
    // Red holds the pixel's index: rows 0 1 2 3 and 4 5 6 7. Flipped in X they read 3 2 1 0 and 7
    // 6 5 4; the Y flip that follows brings 7 to the top left.
    for (int i = 0; i < 8; ++i)
        HImage.page->pixels[i] = nPixel::Make(255, i, 0, 0);
    ASSERT_GT(FrameFlipX(), 0);
    EXPECT_EQ(HImage.page->rows[0][0], nPixel::Make(255, 3, 0, 0));
    EXPECT_EQ(HImage.page->rows[1][3], nPixel::Make(255, 4, 0, 0));
    ASSERT_GT(FrameFlipY(), 0);
    EXPECT_EQ(HImage.page->rows[0][0], nPixel::Make(255, 7, 0, 0));
}

TEST_F(PageExtras, ShakeLeavesThePageExact)
{
    EXPECT_FALSE(ShakePage(0.01)); // no page: nothing to shake
    ASSERT_NE(MultiProject_NewEx(30, 20, "S", 25.0, 1.0, 0, 0), nullptr);
    // Noise, because a shift left behind on a flat page would not show.
    Block before = NoiseBlock(30, 20, 7);
    for (int i = 0; i < 600; ++i)
        HImage.page->pixels[i] = before->pixels[i];
    // A fixed seed gives std::rand the same sequence on each run.
    std::srand(3);
    EXPECT_TRUE(ShakePage(0.05));
    EXPECT_TRUE(SamePixels(HImage.page, before.get()));
}

TEST_F(PageExtras, StackPopsInReverseAndPages)
{
    cImageStack stack;
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.Count(), 0);
    std::vector<cPackAnim*> anims;
    // One picture more than the 32 a page of the stack holds, so a second page comes into use and
    // the pops must cross back over the boundary.
    for (int i = 0; i < 33; ++i) {
        anims.push_back(new cPackAnim(cWString(), 1, 1, 1.0));
        ASSERT_TRUE(stack.Push(anims.back()));
    }
    EXPECT_EQ(stack.PagesUsed(), 2);
    EXPECT_EQ(stack.Count(), 33);
    for (int i = 32; i >= 0; --i) {
        // A popped picture belongs to the caller, which deletes it here.
        std::unique_ptr<cPackAnim> a(stack.Pop());
        EXPECT_EQ(a.get(), anims[i]) << i;
    }
    EXPECT_EQ(stack.TopSlot(), nullptr);
    EXPECT_EQ(stack.Pop(), nullptr);

    // A table of pages grows by 16 when an index needs it.
    cImageStack big;
    // These pictures stay owned by this vector; the stack is only lent their pointers.
    std::vector<std::unique_ptr<cPackAnim>> many;
    // 512 pictures fill 16 pages and the 513th needs a seventeenth. PageCount then gives the size
    // of the table, 32, not the pages in use.
    for (int i = 0; i < 16 * 32 + 1; ++i) {
        many.emplace_back(new cPackAnim(cWString(), 1, 1, 1.0));
        ASSERT_TRUE(big.Push(many.back().get()));
    }
    EXPECT_EQ(big.PageCount(), 32);
    EXPECT_EQ(big.Pop(), many.back().get());
}

TEST_F(PageExtras, PoppedPictureIsCentredOnALargerPage)
{
    Block small = SolidBlock(640, 480, kMark);
    std::unique_ptr<cPackAnim> anim(new cPackAnim(cWString(), 640, 480, 1.0));
    ASSERT_NE(anim->PutNewImage(small.get(), 0, 0), 0);
    Block page = SolidBlock(720, 576, kEven);
    ASSERT_TRUE(PutStackImage(anim.get(), page.get()));
    // The margins are (720 - 640) / 2 = 40 and (576 - 480) / 2 = 48. Two opposite corners are
    // checked, each with the pixels just outside it, so an offset or size wrong by one fails.
    EXPECT_EQ(page->rows[48][40], kMark);
    EXPECT_EQ(page->rows[47][40], kEven);
    EXPECT_EQ(page->rows[48][39], kEven);
    EXPECT_EQ(page->rows[48 + 479][40 + 639], kMark);
    EXPECT_EQ(page->rows[48 + 480][40 + 639], kEven);
    EXPECT_EQ(page->rows[48 + 479][40 + 640], kEven);
}

TEST_F(PageExtras, PushThenPopRestoresThePage)
{
    ASSERT_NE(MultiProject_NewEx(6, 4, "P", 25.0, 1.0, 0, 0), nullptr);
    HImage.page->Fill(kOdd);
    // The page is overwritten after each push, so a pop can only succeed from a stored copy, not
    // from a reference to the page.
    ASSERT_EQ(ImageStackPush(), 1);
    HImage.page->Fill(kEven);
    ASSERT_EQ(ImageStackPush(), 1);
    HImage.page->Fill(kMark);
    ASSERT_EQ(ImageStackPop(), 1);
    EXPECT_EQ(HImage.page->rows[3][5], kEven);
    ASSERT_EQ(ImageStackPop(), 1);
    EXPECT_EQ(HImage.page->rows[0][0], kOdd);
    // An empty stack answers 0 and leaves the page alone. This also relies on no earlier test
    // having left a picture on the shared stack.
    EXPECT_EQ(ImageStackPop(), 0);
    EXPECT_EQ(HImage.page->rows[0][0], kOdd);
}

TEST(PageView, FitsWithoutEnlarging)
{
    // Page size, view size, then the size expected. One ratio serves both sides: 4000 x 400 in
    // 1000 x 800 is divided by 4, giving 1000 x 100. For 100000 x 1 the ratio of 1/10000 would
    // leave no height, so it is held at 1.
    struct Case {
        int pw, ph, sw, sh, w, h;
    } const cases[] = {
        {640, 480, 1280, 800, 640, 480},   // smaller: own size
        {2560, 1600, 1280, 800, 1280, 800}, // twice: halved
        {4000, 400, 1000, 800, 1000, 100},  // wide: fitted by width
        {1, 1, 0, 0, 1, 1},                 // no view
        {100000, 1, 10, 10, 10, 1},         // never below one pixel
    };
    for (auto const& c : cases) {
        int w = 0, h = 0;
        PageViewSize(c.pw, c.ph, c.sw, c.sh, &w, &h);
        EXPECT_EQ(w, c.w) << c.pw << "x" << c.ph;
        EXPECT_EQ(h, c.h) << c.pw << "x" << c.ph;
    }
}
