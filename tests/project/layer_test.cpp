/*
 * Checks how a layer maps project frames to stored images, and how a project names, lists and
 * finds its layers and itself. SetUp() makes a project and sets it as the current one, which calls
 * given a null layer or project fall back on. Pixels go in through Compress() and come back
 * through Edit(), DisplayRead() or the PUCopy and PUBlend calls, all addressed by project frame;
 * Anim() is addressed by image index, which is the frame less the layer's start. Changes to the
 * range have to keep the stop, the image count and the frame limits in step.
 */
#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/layerrules.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"

#include "core/limits.h"
#include "core/localstring.h"
#include "raster/rgbablock.h"

#include "packfixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr int W = 70, H = 4; // two tiles across

RGBABlock Filled(Pixel value)
{
    RGBABlock b(W, H, true);
    b.Fill(value);
    return b;
}

Pixel At(RGBABlock const& b, int x, int y)
{
    // Assumes rows that follow each other without padding, and does not check x and y.
    return b.pixels[y * b.width + x];
}

class LayerTest : public PackTest {
protected:
    void SetUp() override
    {
        PackTest::SetUp();
        mProject = new cMultiProject(W, H, "layers", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(mProject);
    }
    void TearDown() override
    {
        // Layers that a test declares as locals are destroyed before this runs, so they never
        // outlive the project they were made with.
        delete mProject;
        PackTest::TearDown();
    }
    cMultiProject* mProject = nullptr;
};

TEST_F(LayerTest, ReadsAndWritesOnlyWithinTheRange)
{
    cLayer anim(mProject, W, H, 2);
    EXPECT_EQ(anim.mDensity, 255);
    EXPECT_EQ(anim.mReal, 0.5);
    ASSERT_NE(anim.Anim(), nullptr);
    // The single image now sits at frame 5, so frame 4 is just before the range.
    ASSERT_TRUE(anim.SetRange(5, 5));

    RGBABlock red = Filled(nPixel::Make(255, 200, 0, 0));
    // Outside the range: stored nowhere, and the read clears the block.
    EXPECT_EQ(anim.Compress(&red, 4, nullptr), 1);
    EXPECT_FALSE(anim.DataID(4).Valid());
    EXPECT_EQ(anim.Compress(&red, 5, nullptr), 1);
    RGBABlock out = Filled(7);
    EXPECT_EQ(anim.Edit(&out, 4), 1);
    EXPECT_EQ(At(out, 3, 2), 0u);
    EXPECT_EQ(anim.DisplayRead(&out, 5), 1);
    EXPECT_EQ(At(out, 69, 3), nPixel::Make(255, 200, 0, 0));

    // A layer without sequence: cleared and 0, except type 4, which stays.
    cLayer none(mProject, W, H, 3), sheet(mProject, W, H, 4);
    out.Fill(7);
    EXPECT_EQ(sheet.Edit(&out, 0), 0);
    EXPECT_EQ(At(out, 0, 0), 7u);
    EXPECT_EQ(none.Edit(&out, 0), 0);
    EXPECT_EQ(At(out, 0, 0), 0u);
}

TEST_F(LayerTest, ConversionsShareThePixels)
{
    cLayer still(mProject, W, H);
    RGBABlock green = Filled(nPixel::Make(255, 0, 99, 0));
    still.Compress(&green, 0, nullptr);
    // The still now covers 7 - 3 + 1 = 5 frames, so the conversion has to give 5 images that
    // compare equal.
    ASSERT_TRUE(still.SetRange(3, 7));
    EXPECT_EQ(still.ConvertToAnim(), 1);
    EXPECT_EQ(still.mType, 2);
    EXPECT_EQ(still.mStill, nullptr);
    ASSERT_EQ(still.Anim()->Count(), 5);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(still.Anim()->CmpImage(0, i), 1);

    // Back to a still: the first image whatever the frame.
    RGBABlock blue = Filled(nPixel::Make(255, 0, 0, 77));
    // Frame 7 is image 7 - 3 = 4, the last one. Blue is therefore lost on the way back to a still,
    // which keeps image 0, the green one.
    still.Compress(&blue, 7, nullptr);
    EXPECT_EQ(still.ConvertToImage(), 1);
    EXPECT_EQ(still.mType, 1);
    RGBABlock out(W, H, true);
    still.DisplayRead(&out, 7);
    EXPECT_EQ(At(out, 0, 0), nPixel::Make(255, 0, 99, 0));

    // Adopting a sequence sets the range from the start.
    cPackAnim* ten = AnimInitAnimEx("", W, H);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(ten->PutNewImage(nullptr, ten->Count() - 1, 0));
    ASSERT_TRUE(still.SetRange(4, 7));
    // The start of 4 is kept and ten images follow from it, so the stop becomes 4 + 10 - 1 = 13.
    // The layer now holds the sequence itself and not a copy, so the test does not free it.
    EXPECT_TRUE(still.ConvertToAnim(ten));
    EXPECT_EQ(still.Stop(), 13);
    EXPECT_EQ(still.Anim(), ten);
}

TEST_F(LayerTest, RangeEditsAndAnEmptyStillLayer)
{
    cLayer anim(mProject, W, H, 2);
    RGBABlock grey = Filled(nPixel::Make(255, 50, 50, 50));
    anim.Compress(&grey, 0, nullptr);
    EXPECT_EQ(anim.DuplicateImage(0), 1);
    EXPECT_EQ(anim.Stop(), 1);
    EXPECT_EQ(anim.Anim()->CmpImage(0, 1), 1);
    // The duplicate compares equal but has an ID of its own, unlike a copied layer, whose image
    // keeps the ID of the original.
    EXPECT_NE(anim.DataID(0), anim.DataID(1));
    EXPECT_EQ(anim.AddImage(0), 1);
    EXPECT_EQ(anim.Stop(), 2);
    EXPECT_EQ(anim.Anim()->Count(), 3);
    EXPECT_EQ(anim.RemoveImage(2), 1);
    EXPECT_EQ(anim.Anim()->Count(), 2);

    // A still layer from 0 to 0 loses its only frame: stop -1, and it shows
    // nothing at any frame, whatever its behaviours.
    cLayer still(mProject, W, H);
    still.mBefore = kLayerRepeat;
    still.mAfter = kLayerPingPong;
    // A stop one below the start means a range without images. Repeat and ping-pong lead a frame
    // outside the range back to an image inside it, and here there is none to lead to.
    EXPECT_EQ(still.RemoveImage(0), 1);
    EXPECT_EQ(still.Stop(), -1);
    for (int f : {-3, 0, 5})
        EXPECT_EQ(PUIsImageDisplayed(mProject, &still, f, nullptr, nullptr), 0);
}

// The range changes only within the frame numbers a project holds; a change
// past them is refused and leaves the layer as it was, whichever way it comes.
TEST_F(LayerTest, TheRangeStaysWithinTheFramesAProjectHolds)
{
    constexpr long long L = nLimits::kFrameNumber;
    // A range is taken when both ends lie in -L..L and the stop is at least start - 1: 3..2 is an
    // empty range, 5..3 is not a range. L + 1..L has the form of an empty one but starts past the
    // limit. The last two cases need wide arithmetic: the length of the first does not fit in 32
    // bits, and 4294967296 is 2^32, which would turn into a valid 0 if it were narrowed before the
    // check.
    struct Case {
        long long start, stop;
        bool taken;
    } const cases[] = {
        {-L, L, true},          {L, L, true},           {-L, -L, true},     {3, 2, true}, // no image left
        {-L - 1, 0, false},     {0, L + 1, false},      {5, 3, false},      {L + 1, L, false},
        {-2147483647LL, 2147483647LL, false}, {4294967296LL, 4294967296LL, false},
    };
    for (Case const& c : cases) {
        cLayer layer(mProject, W, H);
        // A known range that no case uses, so a refused call that had changed one end would show.
        ASSERT_TRUE(layer.SetRange(7, 9));
        EXPECT_EQ(layer.SetRange(c.start, c.stop), c.taken) << c.start << ".." << c.stop;
        EXPECT_EQ(layer.Start(), c.taken ? c.start : 7) << c.start << ".." << c.stop;
        EXPECT_EQ(layer.Stop(), c.taken ? c.stop : 9) << c.start << ".." << c.stop;
    }

    // At the last frame an image more is refused, the images as they were.
    cLayer anim(mProject, W, H, 2);
    ASSERT_TRUE(anim.SetRange(L, L));
    // One image more would put the stop at L + 1, and so would shifting the range by 1.
    EXPECT_EQ(anim.AddImage(L), 0);
    EXPECT_EQ(anim.DuplicateImage(L), 0);
    EXPECT_FALSE(anim.Shift(1));
    EXPECT_EQ(anim.Stop(), L);
    EXPECT_EQ(anim.Anim()->Count(), 1);
    // A sequence that would reach past it is not adopted and stays the caller's.
    cPackAnim* two = AnimInitAnimEx("", W, H);
    ASSERT_TRUE(two->PutNewImage(nullptr, 0, 0));
    ASSERT_TRUE(two->PutNewImage(nullptr, 1, 0));
    cPackAnim* const own = anim.Anim();
    EXPECT_FALSE(anim.ConvertToAnim(two));
    EXPECT_EQ(anim.Anim(), own);
    EXPECT_EQ(anim.Stop(), L);
    // Two images from L would end at L + 1, hence the refusal above; from L - 1 they end exactly
    // at L. The refused call must have left the sequence intact, since the same pointer is handed
    // over again here.
    EXPECT_TRUE(anim.ConvertToAnim(two, L - 1));
    EXPECT_EQ(anim.Start(), L - 1);
    EXPECT_EQ(anim.Stop(), L);

    // The project's first frame number keeps the same rule, from its making on.
    EXPECT_TRUE(mProject->SetFirstFrame(-L));
    EXPECT_FALSE(mProject->SetFirstFrame(L + 1));
    EXPECT_EQ(mProject->FirstFrame(), -L);
    // The constructor cannot report a refusal, so a first frame past the limit leaves the project
    // at 0.
    cMultiProject beyond(W, H, "beyond", 25.0, 1.0, 0, 2000000000);
    EXPECT_EQ(beyond.FirstFrame(), 0);
}

TEST_F(LayerTest, CopiesAreIndependentButSharePixels)
{
    cLayer original(mProject, W, H);
    std::strcpy(original.mName, "orig");
    RGBABlock grey = Filled(nPixel::Make(255, 50, 50, 50));
    original.Compress(&grey, 0, nullptr);

    cLayer copy(original);
    EXPECT_NE(copy.mID, original.mID);
    EXPECT_STREQ(copy.mName, "orig");
    EXPECT_EQ(copy.DataID(0), original.DataID(0));
    RGBABlock white = Filled(0xffffffffu);
    // Writing to the copy must give it data of its own and leave the shared image of the original
    // alone.
    copy.Compress(&white, 0, nullptr);
    RGBABlock out(W, H, true);
    original.DisplayRead(&out, 0);
    EXPECT_EQ(At(out, 0, 0), nPixel::Make(255, 50, 50, 50));

    cLayer target(mProject, W, H, 2);
    std::strcpy(target.mName, "target");
    const int id = target.mID;
    // Assignment takes over the type and the images but not the identity: ID and name stay, and
    // the sequence of the former type 2 layer is gone.
    target = original;
    EXPECT_EQ(target.mID, id);
    EXPECT_STREQ(target.mName, "target");
    EXPECT_EQ(target.mType, 1);
    EXPECT_EQ(target.Anim(), nullptr);
    target.DisplayRead(&out, 0);
    EXPECT_EQ(At(out, 0, 0), nPixel::Make(255, 50, 50, 50));
}

TEST_F(LayerTest, ProjectsStartWithOneNamedLayerAndTakeTheCurrentBackground)
{
    ASSERT_NE(mProject->mCurrentLayer, nullptr);
    EXPECT_EQ(mProject->mLayerCount, 1);
    const std::string base = GetLocalString(25090);
    EXPECT_EQ(std::string(mProject->mCurrentLayer->mName), base + " 1");
    EXPECT_EQ(mProject->mCurrentLayer->mThumbnail, 1);
    cLayer* second = PUNewLayerEx(mProject, nullptr, 2);
    EXPECT_EQ(std::string(second->mName), base + " 2");
    // A new layer goes to the head of the list, in front of the one the project was made with.
    EXPECT_EQ(mProject->FirstLayer(), second);
    EXPECT_EQ(cMultiProject::NextLayer(second), mProject->mCurrentLayer);
    EXPECT_EQ(mProject->mLayerCount, 2);

    mProject->mBackground1 = 0x11223344u;
    mProject->mBackgroundFlags = 0xffff;
    std::string longName(5000, 'n');
    // The name is cut to 4095 characters and a frame rate of 0 becomes 30. The background colour
    // comes from the current project, but of its flags 0xffff only the bits 0x2004 arrive.
    cMultiProject other(8, 8, longName.c_str(), 0.0, 1.0, 0, 0);
    EXPECT_EQ(std::string(other.mName), longName.substr(0, 4095));
    EXPECT_EQ(other.mFrameRate, 30.0);
    EXPECT_EQ(other.mBackground1, 0x11223344u);
    EXPECT_EQ(other.mBackgroundFlags, 0x2004);

    // Unnamed projects take the first free default name.
    cMultiProject a(8, 8, nullptr, 25.0, 1.0, 0, 0), b(8, 8, "", 25.0, 1.0, 0, 0);
    const std::string def = GetLocalString(28720);
    EXPECT_EQ(std::string(a.mName), def + "-01");
    EXPECT_EQ(std::string(b.mName), def + "-02");
}

TEST_F(LayerTest, FrameRangeAndCopyOfWhatALayerShows)
{
    cLayer* top = PUNewLayerEx(mProject, nullptr, 2);
    ASSERT_TRUE(top->SetRange(-2, 4));
    cLayer* current = mProject->mCurrentLayer;
    ASSERT_TRUE(current->SetRange(1, 9));
    EXPECT_EQ(GetFirstImageNum(), -2);
    EXPECT_EQ(GetLastImageNum(), 9);
    // A hidden layer no longer counts, which leaves the range 1..9 of the other one.
    // PUFirstImage() still answers 0 and follows the layer's start only once mDisplayMode is 0.
    top->mFlags = kLayerHidden;
    EXPECT_EQ(ProjectGetFirstImageNum(mProject), 1);
    EXPECT_EQ(PUFirstImage(mProject), 0);
    EXPECT_EQ(PULastImage(mProject), 9);
    mProject->mDisplayMode = 0;
    EXPECT_EQ(PUFirstImage(mProject), 1);
    EXPECT_EQ(PUGetLayerStop(nullptr), 9);

    RGBABlock narrow(W - 1, H, true);
    narrow.Fill(5);
    EXPECT_EQ(PUCopyProjectLayerImage(mProject, current, 3, &narrow), 0);
    EXPECT_EQ(At(narrow, 0, 0), 5u);
    RGBABlock out = Filled(5);
    // Frame 20 is past the stop of 9. Copying then clears the target, while blending leaves it as
    // it was; both return 1, unlike the refused block of the wrong width.
    EXPECT_EQ(PUCopyProjectLayerImage(mProject, current, 20, &out), 1);
    EXPECT_EQ(At(out, 0, 0), 0u);
    out.Fill(5);
    EXPECT_EQ(PUBlendProjectLayerImage(mProject, current, 20, &out, 1.0), 1);
    EXPECT_EQ(At(out, 0, 0), 5u);

    EXPECT_TRUE(mProject->CurrentImageIsEditable() == false); // current image 0 < start 1
    EXPECT_TRUE(mProject->SetCurrentFrame(1));
    EXPECT_TRUE(mProject->CurrentImageIsEditable());
}

TEST_F(LayerTest, BackwardsImagesOfAnInterlacedProjectExchangeTheirFields)
{
    mProject->mFieldOrder = 1;
    cLayer* layer = mProject->mCurrentLayer;
    layer->ConvertToAnim();
    layer->AddImage(0);
    layer->AddImage(0);
    ASSERT_EQ(layer->Stop(), 2);
    // Images 0, 1, 2 are followed by 1 again, since ping-pong does not show the end image twice;
    // so frame 3 is image 1 on the way back. Reversed playback also reverses the order in time of
    // the two fields, which is why the rows have to change places.
    layer->mAfter = kLayerPingPong;
    // Image 1: even rows 10, odd rows 20.
    RGBABlock rows(W, H, true);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            rows.pixels[y * W + x] = nPixel::Make(255, y % 2 ? 20 : 10, 0, 0);
    layer->Compress(&rows, 1, nullptr);

    RGBABlock out(W, H, true);
    // Frame 3 shows image 1 running backwards.
    bool swap = false;
    int image = -1;
    ASSERT_EQ(PUIsImageDisplayed(mProject, layer, 3, &image, &swap), 1);
    EXPECT_EQ(image, 1);
    EXPECT_TRUE(swap);
    EXPECT_EQ(PUCopyProjectLayerImage(mProject, layer, 3, &out), 1);
    EXPECT_EQ(nPixel::Red(At(out, 5, 0)), 20u);
    EXPECT_EQ(nPixel::Red(At(out, 5, 1)), 10u);
    // Frame 1 reads it as it is.
    PUCopyProjectLayerImage(mProject, layer, 1, &out);
    EXPECT_EQ(nPixel::Red(At(out, 5, 0)), 10u);
}

} // namespace

namespace {

TEST_F(LayerTest, FindingProjects)
{
    auto* other = new cMultiProject(8, 8, "Other", 25.0, 1.0, 0, 0);
    // The project made last comes first, and an index outside the list gives null.
    EXPECT_EQ(PUEnumProjects(0), other);
    EXPECT_EQ(PUEnumProjects(1), mProject);
    EXPECT_EQ(PUEnumProjects(2), nullptr);
    EXPECT_EQ(PUEnumProjects(-1), nullptr);
    // ID 0 stands for the current project, which is still mProject: making another one does not
    // change it.
    EXPECT_EQ(PUFindProjectFromID(0), mProject);
    EXPECT_EQ(PUFindProjectFromID(other->mID), other);
    EXPECT_EQ(PUFindProjectFromID(12), nullptr);
    EXPECT_EQ(PUGetProjectID(nullptr), mProject->mID);
    // The comparison ignores case. The current project is found only with 1 as the second
    // argument; with 0 its name counts as free.
    EXPECT_EQ(MultiProject_TestName("OTHER", 0), other);
    EXPECT_EQ(MultiProject_TestName("layers", 0), nullptr);
    EXPECT_EQ(MultiProject_TestName("Layers", 1), mProject);
    // The refused call must leave mProject alive, because TearDown() deletes it. The accepted one
    // frees the other project, so that pointer must not be used afterwards.
    EXPECT_EQ(MultiProject_Delete(mProject), 0);
    EXPECT_EQ(MultiProject_Delete(other), 1);
    EXPECT_EQ(cMultiProject::ProjectCount(), 1);
}

} // namespace
