#include "project/layerrules.h"

#include "project/framedescriptor.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/newlayer.h"

#include "packfixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct Case {
    int start, stop, before, after, frame, fieldOrder;
    int shown;      // 1 when an image is shown
    int image;      // the image shown
    bool swap;
};

constexpr int N = kLayerNone, R = kLayerRepeat, P = kLayerPingPong, H = kLayerHold;

const Case kCases[] = {
    // Inside the range the frame is its own image, whatever the behaviours.
    {10, 13, N, N, 10, 1, 1, 10, false},
    {10, 13, P, P, 12, 1, 1, 12, false},
    // After the range.
    {10, 13, N, R, 14, 1, 1, 10, false},
    {10, 13, N, R, 15, 1, 1, 11, false},
    {10, 13, N, R, 17, 1, 1, 13, false},
    {10, 13, N, P, 14, 1, 1, 12, true},
    {10, 13, N, P, 15, 1, 1, 11, true},
    {10, 13, N, P, 16, 1, 1, 10, false},
    {10, 13, N, P, 17, 1, 1, 11, false},
    {10, 13, N, H, 100, 1, 1, 13, false},
    {10, 13, N, N, 14, 1, 0, 0, false},
    {10, 13, N, 7, 15, 1, 1, 11, false}, // unknown code: repeat
    // Before the range.
    {10, 13, P, N, 9, 1, 1, 11, true},
    {10, 13, P, N, 8, 1, 1, 12, true},
    {10, 13, P, N, 7, 1, 1, 13, false},
    {10, 13, P, N, 6, 1, 1, 12, false},
    {10, 13, P, N, 4, 1, 1, 10, true},
    {10, 13, R, N, 9, 1, 1, 13, false},
    {10, 13, R, N, 8, 1, 1, 12, false},
    {10, 13, R, N, 5, 1, 1, 13, false},
    {10, 13, H, N, -50, 1, 1, 10, false},
    {10, 13, N, H, 9, 1, 0, 0, false},
    // A progressive project never swaps.
    {10, 13, N, P, 14, 0, 1, 12, false},
    {10, 13, P, N, 9, 0, 1, 11, false},
    // A one-frame layer shows its only image on a ping-pong side, never swapped.
    {5, 5, P, P, 9, 1, 1, 5, false},
    {5, 5, P, P, -3, 1, 1, 5, false},
    {5, 5, R, R, 100, 1, 1, 5, false},
    // An empty range (stop before start) shows nothing and divides by nothing.
    {5, 4, R, R, 9, 1, 0, 0, false},
    {5, 4, P, P, 0, 1, 0, 0, false},
    // Far frames do not overflow.
    {0, 9, R, R, INT_MAX, 0, 1, INT_MAX % 10, false},
    {0, 9, H, H, INT_MIN, 0, 1, 0, false},
};

TEST(LayerRules, ImageShownAtAFrame)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.stop << " before " << c.before
                                        << " after " << c.after << " frame " << c.frame);
        int image = -999;
        bool swap = !c.swap;
        EXPECT_EQ(LayerImageAtFrame(c.start, c.stop, c.before, c.after, c.frame, c.fieldOrder,
                                    &image, &swap),
                  c.shown);
        if (c.shown)
            EXPECT_EQ(image, c.image);
        else
            EXPECT_EQ(image, -999);
        EXPECT_EQ(swap, c.swap);
    }
}

TEST(LayerRules, BlendOpacityAndEditableImage)
{
    EXPECT_EQ(LayerBlendOpacity(1.5), 256);
    EXPECT_EQ(LayerBlendOpacity(-0.2), 0);
    EXPECT_EQ(LayerBlendOpacity(0.5), 128);
    EXPECT_EQ(LayerBlendOpacity(0.999), 255);

    EXPECT_TRUE(LayerImageEditable(0, kLayerAnimation, 10, 13, 10));
    EXPECT_FALSE(LayerImageEditable(kLayerLocked, kLayerAnimation, 10, 13, 11));
    EXPECT_FALSE(LayerImageEditable(0, kLayerXSheet, 10, 13, 11));
    EXPECT_FALSE(LayerImageEditable(0, kLayerVideo, 10, 13, 11));
    EXPECT_FALSE(LayerImageEditable(0, kLayerStill, 10, 13, 14));
    EXPECT_TRUE(LayerImageEditable(kLayerHidden, kLayerStill, 10, 13, 13));
}

using FrameDescriptorTest = PackTest;

TEST_F(FrameDescriptorTest, ListsTheVisibleImagesOfAFrameAndTheBackground)
{
    cMultiProject project(8, 8, "frames", 25.0, 1.0, 1, 0);
    cLayer* bottom = project.mCurrentLayer;
    ASSERT_TRUE(bottom->SetRange(bottom->Start(), 3));
    bottom->mDensity = 51;
    cLayer* top = PUNewLayerEx(&project, nullptr, kLayerAnimation);
    top->AddImage(0); // frames 0 and 1
    ASSERT_TRUE(top->SetRange(top->Start(), 1));
    top->mBefore = kLayerNone;
    top->mAfter = kLayerPingPong;
    cLayer* hidden = PUNewLayerEx(&project, nullptr, kLayerStill);
    hidden->mFlags = kLayerHidden;
    ASSERT_TRUE(top->DataID(1).Valid());

    cProxyFrameDescriptor d;
    d.mEntries.Append(cProxyFrameEntry(), 3); // emptied first
    project.mBackgroundFlags = cMultiProject::kBackgroundChecker;
    project.FrameDescriptor(2, d); // the top layer runs back to its image 0
    ASSERT_EQ(d.mEntries.Count(), 2);
    EXPECT_TRUE(d.mEntries[0].mDataID == top->DataID(0));
    EXPECT_EQ(d.mEntries[0].mOpacity, 1.0f);
    EXPECT_EQ(d.mEntries[0].mSwap, 0);
    EXPECT_TRUE(d.mEntries[1].mDataID == bottom->DataID(2));
    EXPECT_EQ(d.mEntries[1].mOpacity, 0.2f);
    EXPECT_EQ(d.mBackground1, kDefaultBackground1);
    EXPECT_EQ(d.mBackground2, kDefaultBackground2);

    project.FrameDescriptor(3, d); // image 1 again, running backwards
    ASSERT_EQ(d.mEntries.Count(), 2);
    EXPECT_TRUE(d.mEntries[0].mDataID == top->DataID(1));
    EXPECT_EQ(d.mEntries[0].mSwap, 1);

    project.mBackgroundFlags = cMultiProject::kBackgroundColour | cMultiProject::kBackgroundChecker;
    project.FrameDescriptor(9, d); // only the top layer shows
    ASSERT_EQ(d.mEntries.Count(), 1);
    EXPECT_EQ(d.mBackground2, kDefaultBackground1);
    project.mBackgroundFlags = 0;
    project.FrameDescriptor(9, d);
    EXPECT_EQ(d.mBackground1, 0u);

    // Display mode 0: the current layer only, nothing when it is hidden; the
    // background stays as it was.
    project.mDisplayMode = 0;
    d.mBackground1 = 7;
    project.FrameDescriptor(2, d);
    ASSERT_EQ(d.mEntries.Count(), 1);
    EXPECT_TRUE(d.mEntries[0].mDataID == bottom->DataID(2));
    EXPECT_EQ(d.mBackground1, 7u);
    bottom->mFlags = kLayerHidden;
    project.FrameDescriptor(2, d);
    EXPECT_EQ(d.mEntries.Count(), 0);
}

} // namespace
