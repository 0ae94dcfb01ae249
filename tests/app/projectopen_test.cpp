// Opening files as the user does (LoadProject with the shell's hooks): project
// files come back as they were saved, still images and movies become one-layer
// projects of their size and frame count.
#include "app/filehisto.h"
#include "core/filesystempath.h"
#include "core/mbstring.h"
#include "core/wstring.h"
#include "formats/deepmovie.h"
#include "formats/pngfile.h"
#include "platform/quitflag.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/packanim.h"
#include "project/projectchange.h"
#include "projectfile/loadproject.h"
#include "projectfile/projectsave.h"
#include "raster/rgbablock.h"

#include "tests/project/packfixture.h"
#include "tests/tools/toolstate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A test starts with an empty file history and an 8 x 6 project as the current one, then loads
// files through Open, which checks the project that became current and hands back a count for the
// test to compare. Pixels are checked by reading the layer into a block and comparing it with the
// noise that was written. The projects, page buffers, tool state, history and Final outlive a
// test, so TearDown resets them.
class ProjectOpen : public PackTest {
protected:
    void SetUp() override
    {
        PackTest::SetUp();
        FileHistoClear();
        ASSERT_NE(MultiProject_NewEx(8, 6, "start", 25.0, 1.0, 0, 0), nullptr);
    }
    void TearDown() override
    {
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        // The shared drawing context names the project just deleted.
        ForgetToolState();
        FileHistoClear();
        Final = 0;
        PackTest::TearDown();
    }
    // Loads the file as the current project; its only layer's image count.
    int Open(std::string const& path, int w, int h)
    {
        EXPECT_EQ(LoadProject(path.c_str()), 1) << path;
        cMultiProject* p = cMultiProject::Current();
        EXPECT_EQ(p->mWidth, w) << path;
        EXPECT_EQ(p->mHeight, h) << path;
        EXPECT_EQ(p->mLayerCount, 1) << path;
        // Entry 0 of the history must be the file just loaded, also when the same test opened
        // another before it.
        EXPECT_EQ(std::string(cMBString(FileHistoEnum(0), cWString::eUTF8).Chars()), path);
        cLayer* l = PUGetFirstLayer(p);
        // A layer without mAnim, or of an mType other than 2, counts as 0: a loaded PNG gives 1,
        // but the project saved with a plain frame gives 0.
        return l && l->mType == 2 && l->mAnim ? l->mAnim->Count() : 0;
    }
};

TEST_F(ProjectOpen, StillsAndMoviesBecomeOneLayerProjects)
{
    Block frame = NoiseBlock(7, 5, 3);
    std::string const png = mFolder / "still.png";
    ASSERT_GE(SavePNG32(png.c_str(), frame.get()), 0);
    EXPECT_EQ(Open(png, 7, 5), 1);

    std::string const deep = mFolder / "movie.dip";
    void* movie = DeepCreateMovieEx(deep.c_str(), frame.get(), 25.0, 32, 1.0, 0);
    ASSERT_NE(movie, nullptr);
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(DeepMoviePutFrame(movie, NoiseBlock(7, 5, unsigned(10 + i)).get()), 0);
    ASSERT_EQ(DeepCloseWriteMovie(movie), 1);
    EXPECT_EQ(Open(deep, 7, 5), 3);
    // The layer shows the movie's frames.
    Block read(AllocBlock(7, 5));
    ASSERT_EQ(PUGetFirstLayer(cMultiProject::Current())->DisplayRead(read.get(), 1), 1);
    // Frames count from 0 and frame i was made with seed 10 + i, so frame 1 must match seed 11; a
    // mix-up of frames would show.
    EXPECT_TRUE(SamePixels(read.get(), NoiseBlock(7, 5, 11).get()));

    // Where ImageMagick's convert is not installed, the GIF part is skipped and the test can still
    // pass.
    if (std::system("command -v convert >/dev/null 2>&1") == 0) {
        std::string const gif = mFolder / "anim.gif";
        std::string const make = "convert -size 9x4 xc:red xc:blue xc:green -loop 0 '" + gif + "'";
        ASSERT_EQ(std::system(make.c_str()), 0);
        EXPECT_EQ(Open(gif, 9, 4), 3);
    }
}

TEST_F(ProjectOpen, SavedProjectOpensAgain)
{
    cMultiProject* p = cMultiProject::Current();
    Block frame = NoiseBlock(8, 6, 4);
    ASSERT_EQ(p->mCurrentLayer->Compress(frame.get(), 0, nullptr), 1);
    std::string const path = mFolder / "shot.vlm";
    ASSERT_EQ(SaveProject(cFileSystemPath(cWString(path.c_str(), cWString::eUTF8))), 1);
    EXPECT_STREQ(p->mName, path.c_str());
    EXPECT_EQ(Open(path, 8, 6), 0);
    cMultiProject* q = cMultiProject::Current();
    // The load must make another project, not refill the one that was saved.
    EXPECT_NE(q, p);
    Block read(AllocBlock(8, 6));
    ASSERT_EQ(q->mCurrentLayer->DisplayRead(read.get(), 0), 1);
    EXPECT_TRUE(SamePixels(read.get(), frame.get()));
}

} // namespace
