#include "tests/project/editfixture.h"

#include "layerpanel/lpiconcache.h"
#include "raster/blockcopy.h"
#include "tests/project/noiseclip.h"
#include "tests/support/savebreakpoll.h"

#include <gtest/gtest.h>

namespace {

using namespace nLayerPanel;

class IconCache : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        ClearIconCache();
        mBudget = IconCacheBudget();
    }
    void TearDown() override
    {
        ClearIconCache();
        SetIconCacheBudget(mBudget);
        EditTest::TearDown();
        cPackAnimParent::DeleteList();
    }
    static Pixel Centre(RGBABlock const* icon) { return icon->pixels[(icon->height / 2) * icon->width + icon->width / 2]; }
    std::size_t mBudget = 0;
};

TEST(IconSizes, LongerSideWithThePixelAspect)
{
    struct Case {
        int w, h;
        double ratio;
        int iw, ih;
    } const cases[] = {
        {16, 8, 1.0, 40, 20}, {8, 16, 1.0, 20, 40}, {16, 8, 2.0, 40, 40}, {720, 576, 1.0 / 1.0926, 40, 29},
        {1000, 1, 1.0, 40, 1}, {0, 0, 0.0, 40, 40}, {16, 8, -1.0, 40, 20},
    };
    for (auto const& c : cases) {
        int iw = 0, ih = 0;
        IconSize(c.w, c.h, c.ratio, 40, &iw, &ih);
        EXPECT_EQ(iw, c.iw) << c.w << "x" << c.h << " " << c.ratio;
        EXPECT_EQ(ih, c.ih) << c.w << "x" << c.h << " " << c.ratio;
    }
}

// A strip drawn again reads nothing; images sharing pixels share an icon; new
// pixels give a new icon.
TEST_F(IconCache, IconsFollowThePixelsOfTheImages)
{
    cLayer* l = AnimLayer(nullptr, 3, 10, 5); // frames 5 to 7
    ASSERT_EQ(l->mAnim->DuplicateImage(2), 1); // frame 8 shares frame 7's pixels
    ASSERT_TRUE(l->SetRange(l->Start(), l->Stop() + 1));
    long const before = IconCacheMade();
    for (int pass = 0; pass < 2; ++pass)
        for (int f = 0; f <= 20; ++f) // out of range: clamped to the ends
            ASSERT_NE(CachedLayerIcon(l, f, 40), nullptr);
    EXPECT_EQ(IconCacheMade() - before, 3);
    RGBABlock const* icon = CachedLayerIcon(l, 6, 40);
    EXPECT_EQ(icon->width, 40);
    EXPECT_EQ(icon->height, 20);
    EXPECT_EQ(Centre(icon), Colour(11));

    l->Compress(SolidBlock(W, H, Colour(50)).get(), 6, nullptr);
    EXPECT_EQ(Centre(CachedLayerIcon(l, 6, 40)), Colour(50));
    EXPECT_EQ(IconCacheMade() - before, 4);
    EXPECT_EQ(Centre(CachedLayerIcon(l, 5, 40)), Colour(10));
    EXPECT_EQ(IconCacheMade() - before, 4);

    EXPECT_EQ(CachedLayerIcon(nullptr, 0, 40), nullptr);
    cLayer* none = PUNewLayerEx(mProject, nullptr, 4);
    EXPECT_EQ(CachedLayerIcon(none, 0, 40), nullptr);
}

TEST_F(IconCache, StaysWithinItsBudgetOldestFirst)
{
    cLayer* l = AnimLayer(nullptr, 10, 1);
    std::size_t const one = 40 * 20 * 4;
    SetIconCacheBudget(3 * one);
    for (int f = 0; f < 10; ++f)
        ASSERT_NE(CachedLayerIcon(l, f, 40), nullptr);
    EXPECT_EQ(IconCacheCount(), 3);
    EXPECT_EQ(IconCacheBytes(), 3 * one);
    long made = IconCacheMade();
    CachedLayerIcon(l, 7, 40); // the oldest kept, now the most recent
    CachedLayerIcon(l, 0, 40); // made again, dropping 8
    EXPECT_EQ(IconCacheMade() - made, 1);
    made = IconCacheMade();
    CachedLayerIcon(l, 7, 40);
    EXPECT_EQ(IconCacheMade(), made);
    CachedLayerIcon(l, 8, 40);
    EXPECT_EQ(IconCacheMade() - made, 1);

    SetIconCacheBudget(1); // below one icon: the latest one stays usable
    EXPECT_EQ(IconCacheCount(), 1);
    EXPECT_EQ(Centre(CachedLayerIcon(l, 2, 40)), Colour(3));
    EXPECT_EQ(IconCacheCount(), 1);
}

} // namespace

// The icon of a clip frame whose footage read a quit stopped is not kept: the
// next draw, once the quit is withdrawn, makes it whole, as an undisturbed read
// of the same footage does.
TEST_F(IconCache, AnIconAQuitCutShortIsNotKept)
{
    cLayer* l = NoiseClipLayer(mProject, nullptr, 2);
    cLayer* calm = NoiseClipLayer(mProject, nullptr, 2); // the same footage, a clip of its own
    ASSERT_FALSE(l->DataID(1) == calm->DataID(1));
    RGBABlock const* icon = CachedLayerIcon(calm, 1, 40);
    ASSERT_NE(icon, nullptr);
    Block want(AllocBlock(icon->width, icon->height));
    HCopyBlock(icon, 0, 0, want.get(), 0, 0, icon->width, icon->height);
    int const count = IconCacheCount();
    {
        cScopedSaveBreak quit(1);
        EXPECT_EQ(CachedLayerIcon(l, 1, 40), nullptr);
        EXPECT_GE(quit.Polls(), 1);
    }
    EXPECT_EQ(IconCacheCount(), count);
    icon = CachedLayerIcon(l, 1, 40);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(SamePixels(icon, want.get()));
    EXPECT_EQ(IconCacheCount(), count + 1);
}
