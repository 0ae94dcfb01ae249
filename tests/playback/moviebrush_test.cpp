// The custom brush as a frame source: its frames copied to the top left of each
// block, a reference held while the source is open.
#include "playback/moviesequence.h"

#include "project/moviesequence.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/brushimage.h"
#include "tools/newtool.h"

#include "tests/project/packfixture.h"

#include <gtest/gtest.h>

namespace {

cb_ImageAnim* gBrush = nullptr;

void* BrushOf(NewTool*)
{
    return gBrush;
}

class MovieBrushTest : public PackTest {
protected:
    void TearDown() override
    {
        cb_FreeAnim(gBrush);
        gBrush = nullptr;
        PackTest::TearDown();
    }
    NewTool mTool{};
};

// A sequence brush of 4 x 3 whose frame n is solid red n + 1.
cb_ImageAnim* SequenceBrush(int frames)
{
    cb_ImageAnim* brush = cb_NewAnim(4, 3, 2.0, 1);
    if (!brush)
        return nullptr;
    brush->FrameRate = 12.5;
    for (int n = 0; n < frames; ++n) {
        RGBABlock* image = cb_GetImage(brush, -1);
        if (!image)
            return brush;
        image->Fill(nPixel::Make(255, unsigned(n + 1), 0, 0));
        if (!cb_PutImage(brush))
            return brush;
    }
    return brush;
}

} // namespace

TEST_F(MovieBrushTest, FramesOfTheToolsBrushOnTheTopLeftOfEachBlock)
{
    gBrush = SequenceBrush(3);
    ASSERT_NE(gBrush, nullptr);
    ASSERT_EQ(cb_GetSizeAnim(gBrush), 3);
    mTool.GetAnim = BrushOf;
    MovieSequence* s = MovieBrush(nullptr, &mTool, 0, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(gBrush->RefCount, 2);
    EXPECT_EQ(s->mWidth, 4);
    EXPECT_EQ(s->mHeight, 3);
    EXPECT_EQ(s->mFrameCount, 3);
    EXPECT_EQ(s->mFrameRate, 12.5);
    EXPECT_EQ(s->mPixelAspect, 2.0);

    // A block larger than the brush keeps what lies outside it.
    RGBABlock block(6, 5, true);
    Pixel const outside = nPixel::Make(255, 0, 0, 9);
    for (int n : {2, 0, 1}) {
        block.Fill(outside);
        ASSERT_TRUE(ReadMovieFrame(s, n, &block)) << n;
        EXPECT_EQ(block.rows[0][0], nPixel::Make(255, unsigned(n + 1), 0, 0)) << n;
        EXPECT_EQ(block.rows[2][3], nPixel::Make(255, unsigned(n + 1), 0, 0)) << n;
        EXPECT_EQ(block.rows[3][0], outside) << n;
        EXPECT_EQ(block.rows[0][4], outside) << n;
    }
    s->mClose(s);
    EXPECT_EQ(gBrush->RefCount, 1);
}

TEST_F(MovieBrushTest, NoBrushGivesNoSource)
{
    EXPECT_EQ(MovieBrush(nullptr, &mTool, 0, 0), nullptr); // no animation slot
    mTool.GetAnim = BrushOf;
    EXPECT_EQ(MovieBrush(nullptr, &mTool, 0, 0), nullptr); // the slot answers none
    EXPECT_EQ(MovieBrush(nullptr, static_cast<NewTool*>(nullptr), 0, 0), nullptr);
    EXPECT_EQ(MovieBrush(nullptr, static_cast<ToolContext*>(nullptr), 0, 0), nullptr);
}
