#include "project/cropproject.h"

#include "core/localstring.h"
#include "core/localtable.h"
#include "platform/soundsequence.h"
#include "project/layerchange.h"
#include "project/layerrules.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/projecthooks.h"
#include "tests/core/scopedtable.h"
#include "tests/core/tempfolder.h"
#include "tests/platform/wavfile.h"
#include "tests/support/growthtime.h"
#include "tests/project/namedlayers.h"
#include "timingfixture.h"

#include <string>

namespace {

using CropProjectTest = TimingTest;

} // namespace

TEST_F(CropProjectTest, CropMakesANewCurrentProjectOfTheCroppedLayers)
{
    ScopedTable table("$24615 \"Crop of \"\n$28720 \"Untitled\"\n");
    std::strcpy(mProject->mName, "/films/dir/take");
    cLayer* a = Anim("a", 2, 4);
    a->mDensity = 100;
    a->mFlags = kLayerHidden;
    PUChangeCurrentLayer(a, 3);
    TempFolder folder;
    const std::string wav = folder / "s.wav";
    ASSERT_TRUE(WriteWav(wav, 1, 8000, 8, std::vector<int>(80, 128)));
    ASSERT_EQ(nProjectHooks::LPFastLoadSound(mProject, wav.c_str(), 1.5), 1);

    ASSERT_EQ(CropProject(4, 2, 2, 1, 0, nullptr), 1);
    cMultiProject* n = cMultiProject::Current();
    ASSERT_NE(n, mProject);
    EXPECT_STREQ(n->mName, "/films/dir/Crop of take");
    EXPECT_EQ(n->mWidth, 4);
    EXPECT_EQ(n->mHeight, 2);
    EXPECT_FALSE(IsUndoPresent());
    // The same layers in the same order, cropped; the one it was made with is gone.
    ASSERT_EQ(n->mLayerCount, mProject->mLayerCount);
    cLayer* na = n->FirstLayer();
    EXPECT_STREQ(na->mName, "a");
    EXPECT_EQ(na->Start(), 2);
    EXPECT_EQ(na->Stop(), 4);
    EXPECT_EQ(na->mDensity, 100);
    EXPECT_EQ(na->mFlags, kLayerHidden);
    EXPECT_EQ(Frames(na), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(na->mWidth, 4);
    EXPECT_EQ(n->mCurrentLayer, na);
    EXPECT_EQ(n->CurrentFrame(), 3);
    // The sound track comes along from the same file and start.
    ASSERT_NE(n->mSound, nullptr);
    EXPECT_STREQ(n->mSound->fileName, wav.c_str());
    EXPECT_EQ(n->mSoundStart, 1.5);

    // Cropped again: the file name already has the prefix, so a default name.
    ASSERT_EQ(CropProject(2, 2, 0, 0, 0, nullptr), 1);
    EXPECT_EQ(std::string(cMultiProject::Current()->mName).rfind("Untitled", 0), 0u)
        << cMultiProject::Current()->mName;

    // With replace the cropped project closes and the new one takes its name.
    const int open = cMultiProject::ProjectCount();
    std::string name = cMultiProject::Current()->mName;
    ASSERT_EQ(CropProject(1, 1, 0, 0, 1, nullptr), 1);
    EXPECT_EQ(cMultiProject::ProjectCount(), open);
    EXPECT_EQ(cMultiProject::Current()->mName, name);
}

TEST_F(CropProjectTest, SplitDoesNothingAtTheLastFrame)
{
    Anim("a", 0, 9);
    const int open = cMultiProject::ProjectCount();
    EXPECT_EQ(PUSplitProject(9), 0);
    EXPECT_EQ(cMultiProject::ProjectCount(), open);
    EXPECT_EQ(cMultiProject::Current(), mProject);
}

TEST_F(CropProjectTest, SplitOpensTwoHalvesAndDuplicateACopy)
{
    ScopedTable table("$1085 \"A\"\n$1086 \"B\"\n$22140 \"Copy\"\n");
    std::strcpy(mProject->mName, "/films/take.vel");
    Anim("b", 6, 7);
    Anim("a", 0, 9);
    ASSERT_TRUE(mFirst->SetRange(mFirst->Start(), 9));
    const TimingProjectState before = State();
    const int open = cMultiProject::ProjectCount();

    ASSERT_EQ(PUSplitProject(4), 1);
    EXPECT_EQ(cMultiProject::ProjectCount(), open + 2);
    EXPECT_EQ(State(), before); // the source is untouched
    cMultiProject* a = cMultiProject::Current();
    ASSERT_NE(a, mProject);
    EXPECT_STREQ(a->mName, "take A");
    ASSERT_EQ(a->mLayerCount, 2);
    EXPECT_EQ(a->FirstLayer()->Stop(), 4);
    EXPECT_EQ(Frames(a->FirstLayer()), (std::vector<int>{0, 1, 2, 3, 4}));
    cMultiProject* b = MultiProject_TestName("take B", 1);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->mLayerCount, 3); // the still layer spans the split
    EXPECT_EQ(b->FirstLayer()->Start(), 5);
    EXPECT_EQ(Frames(b->FirstLayer()), (std::vector<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(Frames(cMultiProject::NextLayer(b->FirstLayer())), (std::vector<int>{6, 7}));

    ASSERT_EQ(MultiProject_Change(mProject->mID), mProject->mID);
    ASSERT_EQ(PUDuplicateProject(), 1);
    cMultiProject* copy = cMultiProject::Current();
    ASSERT_NE(copy, mProject);
    EXPECT_EQ(cMultiProject::ProjectCount(), open + 3);
    std::swap(mProject, copy);
    EXPECT_EQ(State(), before);
    std::swap(mProject, copy);
}

// Each copy takes its layer's name when it is made: a project of 8n layers named
// as new layers are is cropped in about eight times the time of one of n (a search
// for a free name for each copy took the square of that, or more).
TEST_F(CropProjectTest, AProjectOfManyLayersIsCroppedInLinearTime)
{
    constexpr int n = 150;
    cMultiProject* small = ProjectOfNamedLayers("small", kW, kH, n);
    cMultiProject* large = ProjectOfNamedLayers("large", kW, kH, 8 * n);
    ASSERT_TRUE(small && large);
    auto crop = [](cMultiProject* p) {
        return [p] {
            MultiProject_SetCurrentDirect(p);
            ASSERT_EQ(CropProject(2, 2, 1, 1, 0, nullptr), 1);
            cMultiProject* made = cMultiProject::Current();
            ASSERT_EQ(made->mLayerCount, p->mLayerCount);
            EXPECT_STREQ(made->FirstLayer()->mName, p->FirstLayer()->mName);
            MultiProject_SetCurrentDirect(p);
            MultiProject_Delete(made);
        };
    };
    double tSmall = 0, tLarge = 0;
    nGrowthTime::LeastTimes(crop(small), crop(large), tSmall, tLarge);
    ASSERT_FALSE(HasFailure());
    EXPECT_LT(tLarge, 24 * tSmall) << tSmall << " s for " << n << " layers, " << tLarge << " s for " << 8 * n;
}
