// Frame sources: kinds by extension and content, numbered stills, FLC movies,
// footage clips.
#include "playback/moviesequence.h"

#include "formats/tga.h"
#include "project/moviesequence.h"
#include "project/multiproject.h"
#include "project/layer.h"
#include "project/sourceclip.h"
#include "core/array.h"
#include "raster/rgbablock.h"

#include "tests/core/tempfolder.h"
#include "tests/playback/flcbuilder.h"
#include "tests/project/editfixture.h"
#include "tests/project/noiseclip.h"
#include "tests/support/savebreakpoll.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Opens frame sources over FLC movies, numbered stills, footage clips and projects, and checks the
// record that comes back and the frames it reads. The files are written to a temporary folder in
// known colours, so one pixel tells which frame was read. A source is opened, read through
// ReadFrameOf in whatever order, and ended through its own mClose, which Close calls unless the
// open gave null. Ownership differs by kind: a footage source takes its clip with it when closed,
// while a project source can outlive its project and must still be closed.
void Close(MovieSequence* s)
{
    if (s)
        s->mClose(s);
}

// frameNNNN.tga, 2 x 2, red = the number.
void WriteStill(TempFolder const& folder, int n)
{
    // The ASSERT below leaves just this helper when it fails; the calling test runs on, without
    // the file.
    RGBABlock image(2, 2, true);
    image.Fill(nPixel::Make(255, unsigned(n), 0, 0));
    char name[32];
    std::snprintf(name, sizeof name, "frame%04d.tga", n);
    ASSERT_NE(SaveTGA24((folder / name).c_str(), &image, 0), 0);
}

// Four frames of 3 x 2 with a palette of black at 0 and red 200 at 1. The first frame sets the
// palette; the next three hold six pixels of index 0, 1 and 0, so frame 1 is black and frame 2 is
// red.
std::string FourFrameFlc()
{
    using namespace nFlcBuilder;
    std::string movie = Header(0xAF12, 4, 3, 2, 8, 40)
                        + Frame({Sub(4, PaletteData({{0, {{0, 0, 0}, {200, 0, 0}}}})), Sub(13, "")});
    for (int n = 0; n < 3; ++n)
        movie += Frame({Sub(16, std::string(6, char(n % 2)))});
    return movie;
}

} // namespace

TEST(MovieSequence, KindsByExtension)
{
    // The names belong to no file: the extension alone decides, in either case. -1 means that it
    // names no movie kind.
    struct Case {
        char const* name;
        int kind;
    } const cases[] = {{"a.FLC", 1002}, {"a.fli", 1002}, {"a.dip", 1001}, {"a.DEEP", 1001}, {"a.gif", 1003},
                       {"a.mov", 1009}, {"a.QT", 1009},  {"a.mpeg", 1009}, {"a.avi", -1},   {"a.tga", -1}};
    for (Case const& c : cases)
        EXPECT_EQ(TestMovieExtension(c.name), c.kind) << c.name;
}

TEST(MovieSequence, FlcMoviesOpenByContentWhateverTheCase)
{
    TempFolder folder;
    for (char const* name : {"m.flc", "M.FLC", "clip0001.flc"})
        folder.WriteFile(name, FourFrameFlc());
    folder.WriteFile("junk.avi", "RIFF, then nothing of a movie");
    for (char const* name : {"m.flc", "M.FLC"}) {
        int w = 0, h = 0, n = 0;
        double rate = 0, aspect = 0;
        // The null in the middle and the all-null call further down show that a caller may leave
        // out results it does not want.
        EXPECT_EQ(IsMovieSequenceEx((folder / name).c_str(), &w, &h, &n, nullptr, &rate, &aspect), 1002) << name;
        // Width and height in one number: 3 * 10 + 2.
        EXPECT_EQ(w * 10 + h, 32);
        EXPECT_EQ(n, 4);
        // The 40 in the header is the time of a frame in milliseconds, and 1000 / 40 = 25.
        EXPECT_DOUBLE_EQ(rate, 25.0);
        EXPECT_DOUBLE_EQ(aspect, 1.0);
    }
    // An .avi that no registered format reads is no movie, never 1009.
    EXPECT_EQ(IsMovieSequenceEx((folder / "junk.avi").c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              -1);

    // A numbered name of a movie with several frames opens the movie.
    MovieSequence* s = OpenMovieFileSequence((folder / "clip0001.flc").c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mKind, 1002);
    EXPECT_EQ(s->mFrameCount, 4);
    RGBABlock block(3, 2, true);
    ASSERT_NE(ReadFrameOf(s, 2, &block).read, 0);
    EXPECT_EQ(block.pixels[0], nPixel::Make(255, 200, 0, 0));
    // Reading frame 1 after frame 2 goes backwards, so the source must be able to return to an
    // earlier picture.
    ASSERT_NE(ReadFrameOf(s, 1, &block).read, 0);
    EXPECT_EQ(block.pixels[0], nPixel::Make(255, 0, 0, 0));
    // Frames count from 0, so 4 is one past the last.
    EXPECT_EQ(ReadFrameOf(s, 4, &block).read, 0);
    Close(s);
}

TEST(MovieSequence, NumberedStillsFromTheNamedMember)
{
    TempFolder folder;
    for (int n = 40; n <= 50; ++n)
        WriteStill(folder, n);
    std::string const named = folder / "frame0041.tga";
    MovieSequence* s = OpenMovieFileSequence(named.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mKind, 3);
    // The whole run of files 40 to 50 is found although 41 was named: 50 - 40 + 1 = 11 frames,
    // with the named file at index 41 - 40 = 1.
    EXPECT_EQ(s->mFrameCount, 11);
    EXPECT_EQ(s->mCurrentIndex, 1);
    EXPECT_EQ(s->mWidth, 2);
    EXPECT_EQ(s->mHeight, 2);
    RGBABlock block(2, 2, true);
    ASSERT_NE(ReadFrameOf(s, 5, &block).read, 0);
    // Index 5 is file 40 + 5 = 45, and the red value repeats the file's number.
    EXPECT_EQ(nPixel::Red(block.pixels[3]), 45u);
    EXPECT_EQ(ReadFrameOf(s, 11, &block).read, 0);
    EXPECT_EQ(ReadFrameOf(s, -1, &block).read, 0);
    // A member removed after opening fails its read; the record stays usable.
    std::remove((folder / "frame0043.tga").c_str());
    // Index 3 is file 43, the one just removed. The later indexes do not move up to fill the gap.
    EXPECT_EQ(ReadFrameOf(s, 3, &block).read, 0);
    ASSERT_NE(ReadFrameOf(s, 0, &block).read, 0);
    EXPECT_EQ(nPixel::Red(block.pixels[0]), 40u);
    Close(s);

    // With 1 as second argument the named still stands alone: one frame, index 0, and its red is
    // 41 rather than the 40 of the first file.
    MovieSequence* one = OpenMovieFileSequenceEx(named.c_str(), 1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->mFrameCount, 1);
    EXPECT_EQ(one->mCurrentIndex, 0);
    ASSERT_NE(ReadFrameOf(one, 0, &block).read, 0);
    EXPECT_EQ(nPixel::Red(block.pixels[0]), 41u);
    Close(one);

    // A name with a '%' outside its number.
    RGBABlock image(2, 2, true);
    image.Fill(nPixel::Make(255, 9, 0, 0));
    // If the name went into a printf pattern as it stands, its '%' would be read as a conversion,
    // so both members being found shows that it is kept literal.
    for (char const* name : {"50%_0001.tga", "50%_0002.tga"})
        ASSERT_NE(SaveTGA24((folder / name).c_str(), &image, 0), 0);
    MovieSequence* percent = OpenMovieFileSequence((folder / "50%_0002.tga").c_str());
    ASSERT_NE(percent, nullptr);
    EXPECT_EQ(percent->mFrameCount, 2);
    EXPECT_NE(ReadFrameOf(percent, 0, &block).read, 0);
    Close(percent);

    EXPECT_EQ(OpenMovieFileSequence((folder / "none0001.tga").c_str()), nullptr);
}

TEST(MovieSequence, FootageSourceOwnsItsClip)
{
    // Counted before the clip is made, so the difference shows whether the clip is still alive.
    int const before = cPackAnimParent::ParentList().Count();
    auto* clip = new cPackAnimParent(cWString(L"/nowhere/x0001.tga"), PreMultiply, 0, 3, 8, 8,
                                     nField::eFieldOrder(0), 8, 8, nField::eFieldOrder(0), 4, false, 0);
    MovieSequence* s = MovieParent(clip, 12.5, 2.0, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mFrameCount, 4);
    EXPECT_EQ(s->mWidth, 8);
    EXPECT_DOUBLE_EQ(s->mFrameRate, 12.5);
    EXPECT_DOUBLE_EQ(s->mPixelAspect, 2.0);
    EXPECT_EQ(s->mAlphaMode, int(PreMultiply));
    RGBABlock block(8, 8, true);
    // The path does not exist, so the read fails; the size and the 4 frames above came from the
    // constructor's arguments. A failed read leaves the clip in the list, and closing the source
    // removes it.
    EXPECT_EQ(ReadFrameOf(s, 0, &block).read, 0);
    EXPECT_EQ(cPackAnimParent::ParentList().Count(), before + 1);
    Close(s);
    EXPECT_EQ(cPackAnimParent::ParentList().Count(), before);
}

TEST(MovieSequence, ProjectSourceFollowsItsProjectById)
{
    cMultiProject* project = MultiProject_Alloc(4, 2, "source", 25.0, 1.0, 0, 0);
    ASSERT_NE(project, nullptr);
    // No project is current from here on, so the source has to work from the project it was given.
    MultiProject_SetCurrentDirect(nullptr);
    ASSERT_TRUE(project->mCurrentLayer->SetRange(-5, 10));
    MovieSequence* s = MovieProject(project, 1, 0);
    ASSERT_NE(s, nullptr);
    // The range includes both ends: 10 - (-5) + 1 = 16. Index 0 of the source stands for project
    // frame -5, kept as mFirstNumber.
    EXPECT_EQ(s->mFrameCount, 16);
    EXPECT_EQ(s->mFirstNumber, -5);
    RGBABlock block(4, 2, true);
    EXPECT_NE(ReadFrameOf(s, 0, &block).read, 0);
    // Once the project is gone, reads clear the block and fail.
    ASSERT_EQ(MultiProject_Delete(project), 1);
    // Filled with a colour first, so that the zero found after the failed read proves the block
    // was cleared.
    block.Fill(nPixel::Make(255, 1, 2, 3));
    EXPECT_EQ(ReadFrameOf(s, 0, &block).read, 0);
    EXPECT_EQ(block.pixels[0], 0u);
    Close(s);
}

namespace {

class ProjectSource : public EditTest {
protected:
    void TearDown() override
    {
        EditTest::TearDown();
        // The footage list is reached through static calls and is not part of the fixture, so it
        // is emptied here, once the base class has finished its own teardown.
        cPackAnimParent::DeleteList();
    }
};

} // namespace

// The frames a project hands to the export: one whose layer read a quit cut short
// (a clip frame drawn across the break, its footage's read stopped by it) fails,
// so that nothing of it is written, and once the quit is withdrawn it reads
// whole, as an undisturbed read does.
TEST_F(ProjectSource, AFrameAQuitCutShortFailsToRead)
{
    NoiseClipLayer(mProject, nullptr, 2);
    mProject->mDisplayMode = 1;
    MovieSequence* s = MovieProject(mProject, 1, 0);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->mFrameCount, 2);
    Block want(AllocBlock(W, H)), got(AllocBlock(W, H));
    long whole = 0;
    {
        // With 0 no poll breaks the read, and the object just counts them; that count places the
        // breaks below.
        cScopedSaveBreak never(0);
        ASSERT_NE(ReadFrameOf(s, 1, want.get()).read, 0);
        whole = never.Polls();
    }
    // More than 4 polls keep the two break points apart and inside the read: with 5 they are poll
    // 1 and poll 5 / 2 + 1 = 3.
    ASSERT_GT(whole, 4);
    for (long at : {1L, whole / 2 + 1}) {
        {
            cScopedSaveBreak quit(at);
            EXPECT_EQ(ReadFrameOf(s, 1, got.get()).read, 0) << at;
        }
        // The quit ended with its scope. This read must match the undisturbed one, so nothing half
        // drawn may have been kept from the failed read.
        EXPECT_NE(ReadFrameOf(s, 1, got.get()).read, 0) << at;
        EXPECT_TRUE(SamePixels(got.get(), want.get())) << at;
    }
    Close(s);
}
