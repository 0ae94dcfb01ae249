#include "project/intern/loadpage.h"

#include "core/wstring.h"
#include "packfixture.h"
#include "project/intern/imagecachepage.h"

#include <memory>

namespace {

using Sequence = std::unique_ptr<cPackAnim>;
using LoadPage = PackTest;

int PagesInUse()
{
    CacheStats const st = GetCacheStats();
    return st.mPages - st.mPooledPages;
}

// Images put while loading have their new tiles copied into the load page, one after
// another and into a new page when full; they read back as stored and give every page
// back once released.
TEST_F(LoadPage, LoadedImagesFillPages)
{
    Sequence s(new cPackAnim(cWString(), 640, 640, 1.0));
    Block a = NoiseBlock(640, 640, 1), b = NoiseBlock(640, 640, 2); // about 1.6 MB packed each
    ASSERT_NE(s->PutNewImage(a.get(), 0, cPackAnim::kPutLoaded), 0);
    int filled = 0;
    ASSERT_NE(::LoadPage(&filled), nullptr);
    EXPECT_GT(filled, 640 * 640 * 4);
    EXPECT_EQ(PagesInUse(), 1);
    ASSERT_NE(s->PutNewImage(b.get(), 1, cPackAnim::kPutLoaded), 0);
    EXPECT_EQ(PagesInUse(), 2);
    cPackAnim::EndRawImages();
    EXPECT_EQ(::LoadPage(&filled), nullptr);

    Block back(AllocBlock(640, 640));
    ASSERT_EQ(s->GetImage(back.get(), 0), 1);
    EXPECT_TRUE(SamePixels(back.get(), a.get()));
    ASSERT_EQ(s->GetImage(back.get(), 1), 1);
    EXPECT_TRUE(SamePixels(back.get(), b.get()));
    s.reset();
    EXPECT_EQ(PagesInUse(), 0);
}

// Where no page can be had the tiles take records of their own.
TEST_F(LoadPage, WithoutPagesTilesAreStoredAlone)
{
    OpenCache(std::int64_t(1) << 20); // less than a page
    Sequence s(new cPackAnim(cWString(), 640, 640, 1.0));
    Block a = NoiseBlock(640, 640, 3);
    ASSERT_NE(s->PutNewImage(a.get(), 0, cPackAnim::kPutLoaded), 0);
    EXPECT_EQ(GetCacheStats().mPages, 0);
    Block back(AllocBlock(640, 640));
    ASSERT_EQ(s->GetImage(back.get(), 0), 1);
    EXPECT_TRUE(SamePixels(back.get(), a.get()));
}

} // namespace
