// Files that declare sizes no block can take (small fixtures of a few dozen bytes):
// footage, movies and projects are refused with a warning before anything of that
// size is asked for.
#include "core/filltext.h"
#include "core/limits.h"
#include "core/warn.h"
#include "project/convertproject.h"
#include "project/cropproject.h"
#include "playback/fli.h"
#include "playback/moviesequence.h"
#include "project/outsidesizes.h"
#include "project/projecthooks.h"
#include "project/sourceclip.h"
#include "projectfile/loadproject.h"
#include "project/imagecachecontrol.h"
#include "raster/blocklimits.h"
#include "raster/containermemory.h"
#include "raster/rgbablock.h"

#include "tests/project/editfixture.h"
#include "tests/support/heard.h"
#include "tests/tools/shippedtexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string OversizeFile(char const* name)
{
    return std::string(VELMORA_TEST_DATA) + "/oversize/" + name;
}

class Oversize : public EditTest {
protected:
    // The warnings given since the test began or last cleared them, and the last.
    int Refusals() { return int(mHeard.Said().size()); }
    std::string LastRefusal() { return mHeard.Said().empty() ? std::string() : mHeard.Said().back(); }

    cHeard mHeard;

    void SetUp() override
    {
        EditTest::SetUp();
        cProjectHooks hooks;
        hooks.openMovieSource = OpenMovieSource;
        SetProjectHooks(hooks);
        // A machine of 1 GiB: the 30000 x 30000 BMP (3.6 GB) is beyond it too.
        SetOutsideMemoryLimit(std::uint64_t(1) << 30);
    }
    void TearDown() override
    {
        SetOutsideMemoryLimit(0);
        SetProjectHooks(cProjectHooks());
        EditTest::TearDown();
    }
};

} // namespace

// A clip over the file reads nothing, makes no frame block and warns.
TEST_F(Oversize, FootageDeclaringHugeFramesIsRefused)
{
    struct Case {
        char const* name;
    } const cases[] = {{"huge.gif"}, {"huge.tga"}, {"huge.bmp"}, {"huge.flc"}};
    for (Case const& c : cases) {
        char const* const name = c.name;
        std::string const path = OversizeFile(name);
        mHeard.Clear();
        cPackAnimParent clip(cWString(path.c_str(), cWString::eUTF8), PreMultiply, 0, 0, W, H, nField::kNoFieldOrder,
                             W, H, nField::kNoFieldOrder, 1, false, 0);
        RGBABlock frame(W, H, true);
        EXPECT_EQ(clip.GetImage(0, &frame, -1), 0) << name;
        EXPECT_EQ(clip.mReadBlock, nullptr) << name;
        EXPECT_GE(Refusals(), 1) << name;

        // Opened as a project (a one-layer project over the file), the same: refused
        // with one warning, that of its size when the file's test reports it.
        mHeard.Clear();
        EXPECT_EQ(LoadProjectEx(path.c_str()), nullptr) << name;
        EXPECT_EQ(Refusals(), 1) << name;
    }
}

// However much memory the machine has, footage whose file cannot hold the frames
// it declares opens as nothing, with a warning: no layer that reads as empty.
TEST_F(Oversize, FootageDeclaringHugeFramesIsRefusedOnAnyMachine)
{
    SetOutsideMemoryLimit(std::uint64_t(1) << 40);
    for (char const* name : {"huge.gif", "huge.tga", "huge.bmp", "huge.flc"}) {
        mHeard.Clear();
        MovieSequence* seq = OpenMovieFileSequence(OversizeFile(name).c_str());
        EXPECT_EQ(seq, nullptr) << name;
        if (seq && seq->mClose)
            seq->mClose(seq);
        EXPECT_GE(Refusals(), 1) << name;
    }
}

// A 128-byte FLC declaring 65535 x 65535 opens neither as a movie nor in its reader,
// whose frame buffer takes a byte a pixel.
TEST_F(Oversize, MovieDeclaringHugeFramesDoesNotOpen)
{
    std::string const path = OversizeFile("huge.flc");
    EXPECT_EQ(FliOpenMovie(path.c_str()), nullptr);
    mHeard.Clear();
    EXPECT_EQ(OpenMovieSequence(path.c_str()), nullptr);
    EXPECT_EQ(Refusals(), 1);
}

// A project whose location chunk says 65535 x 65535: no project, one warning.
TEST_F(Oversize, ProjectDeclaringAHugeFrameIsRefused)
{
    mHeard.Clear();
    EXPECT_EQ(LoadProjectEx(OversizeFile("huge.vlm").c_str()), nullptr);
    EXPECT_EQ(Refusals(), 1);
    // Nor is one made directly at that size.
    EXPECT_EQ(MultiProject_Alloc(65535, 65535, "huge", 25.0, 1.0, 0, 0), nullptr);
}

// On a machine of 24 GiB a block of 30000 x 30000 (3.6 GB) fits, the blocks a
// current page of that size holds do not: the project is refused before its
// work block is made.
TEST_F(Oversize, APageWhoseBlocksTogetherPassTheMemoryIsRefused)
{
    SetOutsideMemoryLimit(std::uint64_t(24) << 30);
    EXPECT_TRUE(BlockSizeAllowed(30000, 30000));
    EXPECT_FALSE(ProjectSizeAllowed(30000, 30000));
    EXPECT_GT(PageHoldBytes(30000, 30000), PageMemoryShare());
    mHeard.Clear();
    EXPECT_EQ(LoadProjectEx(OversizeFile("page30000.vlm").c_str()), nullptr);
    EXPECT_EQ(Refusals(), 1);
    EXPECT_EQ(MultiProject_Alloc(30000, 30000, "huge", 25.0, 1.0, 0, 0), nullptr);
    // The pages the program offers fit with room to spare.
    EXPECT_TRUE(ProjectSizeAllowed(7680, 4320));
    EXPECT_LE(PageHoldBytes(7680, 4320), PageMemoryShare() / 4);
}

TEST_F(Oversize, SequencesAndProjectsAreHeldToMemoryAndCache)
{
    std::uint64_t const limit = OutsideMemoryLimit();
    ASSERT_EQ(limit, std::uint64_t(1) << 30);
    // One frame the rule allows; a count whose records alone pass the memory.
    EXPECT_TRUE(SequenceSizeAllowed(640, 480, 1000));
    EXPECT_FALSE(SequenceSizeAllowed(640, 480, -1));
    EXPECT_FALSE(SequenceSizeAllowed(nLimits::kPageSide + 1, 1, 1));
    EXPECT_FALSE(SequenceSizeAllowed(640, 480, (long long)(limit / 8)));
    // Stored whole, the frames must fit the cache: a million 8000 x 8000 frames (256 TB)
    // do not, though their links would.
    EXPECT_TRUE(SequenceStoreAllowed(640, 480, 10));
    EXPECT_TRUE(SequenceSizeAllowed(8000, 8000, 1000000));
    EXPECT_FALSE(SequenceStoreAllowed(8000, 8000, 1000000));
    EXPECT_GT(CacheCapacityBytes(), std::uint64_t(1) << 30);
    // A project holds several blocks of its size at once.
    EXPECT_TRUE(ProjectSizeAllowed(1920, 1080));
    EXPECT_FALSE(ProjectSizeAllowed(8192, 8192)); // 256 MiB a block, 1 GiB in all
    SetOutsideMemoryLimit(0);
    std::uint64_t const container = ContainerMemoryLimitBytes();
    EXPECT_EQ(OutsideMemoryLimit(), container ? std::min(container, PhysicalMemoryBytes()) : PhysicalMemoryBytes());
}

// Every entry that makes a page passes one place, which says why it refuses a size:
// a side beyond the largest (a 10 x 32768 page is 1.3 MB: memory is not the
// reason), or the memory.
TEST_F(Oversize, EveryEntryThatMakesAPageSaysWhyItRefusesIt)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    struct Entry {
        char const* what;
        bool (*make)(cMultiProject* current, int w, int h);
    } const entries[] = {
        {"a new project (vl_projectnew, the new-project and start panels, footage, scans, vl_resizepage 0)",
         [](cMultiProject*, int w, int h) {
             return MultiProject_NewEx(w, h, "new", 25.0, 1.0, 0, 0) != nullptr;
         }},
        {"a project read from a file", [](cMultiProject*, int w, int h) {
             return MultiProject_Alloc(w, h, "file", 25.0, 1.0, 0, 0) != nullptr;
         }},
        {"a converted project (the modify-project panel, vl_resizepage 1 and 2)",
         [](cMultiProject* current, int w, int h) {
             return ConvertProject(current, w, h, nField::kNoFieldOrder, 25.0, false, false, 1.0, false, 0,
                                   true) != nullptr;
         }},
        {"a cropped project (the crop tool, a selection's crop)",
         [](cMultiProject*, int w, int h) { return CropProject(w, h, 0, 0, 0, nullptr) != 0; }},
    };
    struct Size {
        int w, h;
        eSizeRefusal why;
    } const sizes[] = {
        {10, nLimits::kPageSide + 1, eSizeRefusal::kSideBeyondLargest},
        {nLimits::kPageSide + 1, nLimits::kPageSide + 1, eSizeRefusal::kSideBeyondLargest},
        {8192, 8192, eSizeRefusal::kMemory}, // 256 MiB a block, beyond a machine of 1 GiB
    };
    for (Entry const& e : entries) {
        for (Size const& z : sizes) {
            mHeard.Clear();
            EXPECT_FALSE(e.make(mProject, z.w, z.h)) << e.what << ", " << z.w << " x " << z.h;
            EXPECT_EQ(Refusals(), 1) << e.what << ", " << z.w << " x " << z.h;
            EXPECT_EQ(LastRefusal(), LoadRefusalText(PageRefusal(z.why, z.w, z.h))) << e.what;
            EXPECT_EQ(cMultiProject::Current(), mProject) << e.what;
            EXPECT_EQ(cMultiProject::ProjectCount(), 1) << e.what;
        }
    }
    EXPECT_NE(LoadRefusalText(PageRefusal(eSizeRefusal::kSideBeyondLargest, 10, 32768)), GetLocalString(1000));
}

// A project that is not current counts at what it holds (its display block), not
// at a page's share; the blocks of a current page count once, for the largest.
// Projects are made until the share is reached, then refused with a text that
// says closing one makes room, and closing one does.
TEST_F(Oversize, OpenProjectsCountAtWhatTheyHold)
{
    ShippedTexts texts;
    SetOutsideMemoryLimit(std::uint64_t(256) << 20);
    constexpr int kSide = 1000;
    std::uint64_t const before = ProjectsHoldBytes();
    std::vector<cMultiProject*> made;
    mHeard.Clear();
    for (int i = 0; i < 64 && Refusals() == 0; ++i) {
        if (cMultiProject* p = MultiProject_Alloc(kSide, kSide, "held", 25.0, 1.0, 0, 0))
            made.push_back(p);
        // Each new one adds its display block; the current page's blocks are the
        // largest's, counted once.
        std::uint64_t const page = PageWorkBytes(kSide, kSide) - PageWorkBytes(W, H);
        if (!made.empty()) {
            EXPECT_EQ(ProjectsHoldBytes(), before + page + made.size() * ProjectKeepBytes(kSide, kSide)) << i;
        }
    }
    // 4 MiB each beside 39 MiB of a current page, within a share of 128 MiB.
    EXPECT_GE(made.size(), 10u);
    EXPECT_LE(made.size(), 28u);
    EXPECT_EQ(Refusals(), 1);
    EXPECT_EQ(LastRefusal(), LoadRefusalText(PageRefusal(eSizeRefusal::kMemory, kSide, kSide)));
    EXPECT_NE(LastRefusal(), FillText(GetLocalString(70201), {kSide, kSide}));
    EXPECT_LE(ProjectsHoldBytes(), PageMemoryShare());
    EXPECT_FALSE(ProjectSizeAllowed(kSide, kSide));
    MultiProject_Delete(made.back());
    made.pop_back();
    EXPECT_TRUE(ProjectSizeAllowed(kSide, kSide));
    for (cMultiProject* p : made)
        MultiProject_Delete(p);
    EXPECT_EQ(ProjectsHoldBytes(), before);
}
