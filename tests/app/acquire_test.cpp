/*
 * Checks where an acquired image ends up and what resizing a page does to its project. Each test
 * starts from an 8 x 4 project whose page and undo buffers hold a known old colour, then calls
 * GereTWainImage or ResizePage. Results are compared as small letter pictures of the page, along
 * with the project count and settings. The code under test works on global state such as HImage,
 * sgAcquireMode and the current project, so the fixture sets it up and tears it down around each
 * test.
 */
#include "app/acquiremode.h"
#include "app/resizepage.h"
#include "app/twainimage.h"
#include "platform/fastsavedir.h"
#include "project/himage.h"
#include "project/imagecachecontrol.h"
#include "project/layer.h"
#include "project/multidisplay.h"
#include "project/multiproject.h"
#include "project/outsidesizes.h"
#include "project/projectchange.h"
#include "project/projectdisplay.h"
#include "raster/rgbablock.h"
#include "tests/core/tempfolder.h"
#include "tests/project/packfixture.h"
#include "tests/support/heard.h"
#include "tests/tools/shippedtexts.h"
#include "tests/tools/toolstate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

constexpr Pixel kRed = nPixel::Make(255, 255, 0, 0);

constexpr Pixel kOld = nPixel::Make(255, 1, 2, 3);

class Acquire : public ::testing::Test {
protected:
    void SetUp() override
    {
        mProject = MultiProject_NewEx(8, 4, "page", 25.0, 1.0, 0, 0);
        ASSERT_NE(mProject, nullptr);
        // Page and undo get a colour that is neither the image's nor the cleared value, so
        // untouched pixels can be told from cleared ones.
        Fill(HImage.page, kOld);
        Fill(HImage.undo, kOld);
        mImage = AllocBlock(4, 4);
        Fill(mImage, kRed);
    }
    void TearDown() override
    {
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        // The shared drawing context names the project just deleted.
        ForgetToolState();
        rgbablock_free(mImage);
        // The mode is a global that the tests change, so it goes back to new project for the next
        // test.
        sgAcquireMode = kAcquireNewProject;
    }
    static void Fill(RGBABlock* b, Pixel p)
    {
        for (int y = 0; y < b->height; ++y)
            for (int x = 0; x < b->width; ++x)
                b->rows[y][x] = p;
    }
    // The page as one letter per pixel: r the image, o the old page, . cleared.
    static std::string Picture(RGBABlock const* b)
    {
        std::string s;
        for (int y = 0; y < b->height; ++y) {
            // Any other colour becomes '?', so a blended or misplaced pixel fails the comparison
            // and shows where it is.
            for (int x = 0; x < b->width; ++x)
                s += b->rows[y][x] == kRed ? 'r' : b->rows[y][x] == kOld ? 'o' : b->rows[y][x] == 0 ? '.' : '?';
            s += '/';
        }
        return s;
    }

    cMultiProject* mProject = nullptr;
    RGBABlock* mImage = nullptr;
};

} // namespace

TEST_F(Acquire, ImageInALayerIsFittedAndCentred)
{
    struct Case {
        eAcquireMode mode;
        int count;
        char const* page;
    };
    // A 4 x 4 image centred on the 8 x 4 page leaves (8 - 4) / 2 = 2 cleared columns on either
    // side. New project mode with count 1 draws into the existing page, unlike count 0 in the next
    // test. An unknown mode must leave the page untouched.
    const Case cases[] = {
        {kAcquireNewLayer, 0, "..rrrr../..rrrr../..rrrr../..rrrr../"},
        {kAcquireNewImage, 0, "..rrrr../..rrrr../..rrrr../..rrrr../"},
        {kAcquireNewProject, 1, "..rrrr../..rrrr../..rrrr../..rrrr../"},
        {eAcquireMode(7), 0, "oooooooo/oooooooo/oooooooo/oooooooo/"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " count " << c.count);
        // Refilled for each case, or the picture left by the previous mode could pass for this
        // one's result.
        Fill(HImage.page, kOld);
        Fill(HImage.undo, kOld);
        sgAcquireMode = c.mode;
        GereTWainImage(mImage, c.count);
        EXPECT_EQ(Picture(HImage.page), c.page);
        EXPECT_EQ(Picture(HImage.undo), c.page);
    }
    // A null image has nothing to compare; the call just has to return.
    GereTWainImage(nullptr, 1);
}

TEST_F(Acquire, NewProjectHoldsTheImage)
{
    const int count = cMultiProject::ProjectCount();
    // With count 0 the new project takes the image's 4 x 4 size, so no cleared border appears, and
    // it keeps the 25 frames a second of the project before it.
    GereTWainImage(mImage, 0);
    cMultiProject* made = cMultiProject::Current();
    ASSERT_NE(made, mProject);
    EXPECT_EQ(made->mWidth, 4);
    EXPECT_EQ(made->mHeight, 4);
    EXPECT_EQ(made->mFrameRate, 25.0);
    EXPECT_EQ(Picture(HImage.page), "rrrr/rrrr/rrrr/rrrr/");
    EXPECT_EQ(Picture(HImage.undo), "rrrr/rrrr/rrrr/rrrr/");
    EXPECT_EQ(cMultiProject::ProjectCount(), count + 1);
}

TEST_F(Acquire, ResizeReplacesTheProject)
{
    // A new empty project of the size and the settings takes the old one's place,
    // with its windows.
    MultiDisplay window;
    window.mProject = mProject;
    window.mKind = MultiDisplay::kMaster;
    MultiProject_AddDisplay(&window);
    // A first frame of 3 is set so that the check below proves the value was carried over to the
    // new project.
    EXPECT_TRUE(mProject->SetFirstFrame(3));
    const int count = cMultiProject::ProjectCount();
    EXPECT_EQ(ResizePage(16, 12, 0), 1);
    cMultiProject* made = cMultiProject::Current();
    EXPECT_EQ(cMultiProject::ProjectCount(), count);
    EXPECT_EQ(made->mWidth, 16);
    EXPECT_EQ(made->mHeight, 12);
    EXPECT_STREQ(made->mName, "page");
    EXPECT_EQ(made->mFrameRate, 25.0);
    EXPECT_EQ(made->FirstFrame(), 3);
    EXPECT_EQ(HImage.page->width, 16);
    // Just the first row is compared: 16 cleared pixels and the slash make 17 characters.
    EXPECT_EQ(Picture(HImage.page).substr(0, 17), "................/");
    EXPECT_EQ(window.mProject, made);
    EXPECT_EQ(made->mDisplays, &window);
    // The window is a local variable that the project's display list points to, so it must be
    // unlinked before it goes out of scope.
    MultiProject_RemoveDisplay(&window, 2);
}

TEST_F(Acquire, ResizeConvertsTheProjectScaledOrAtItsPixelSize)
{
    // Scaling may round a channel by a few steps.
    auto NearPicture = [](RGBABlock const* b) {
        std::string s;
        for (int y = 0; y < b->height; ++y) {
            for (int x = 0; x < b->width; ++x) {
                const Pixel p = b->rows[y][x];
                // Allows 3 steps per channel: 252 to 255 for alpha and red, 0 to 3 for green and
                // blue.
                const bool red = nPixel::Alpha(p) >= 252 && nPixel::Red(p) >= 252 && nPixel::Green(p) <= 3 &&
                                 nPixel::Blue(p) <= 3;
                s += red ? 'r' : p == 0 ? '.' : '?';
            }
            s += '/';
        }
        return s;
    };
    // Mode 1 keeps the picture's pixel size, centred; mode 2 scales it to the page.
    struct Case {
        int mode;
        char const* page;
    };
    // The 8 x 4 picture on a 16 x 4 page leaves (16 - 8) / 2 = 4 cleared columns on either side in
    // mode 1. In mode 2 it is stretched to twice its width while the height stays 4.
    const Case cases[] = {
        {1, "....rrrrrrrr..../....rrrrrrrr..../....rrrrrrrr..../....rrrrrrrr..../"},
        {2, "rrrrrrrrrrrrrrrr/rrrrrrrrrrrrrrrr/rrrrrrrrrrrrrrrr/rrrrrrrrrrrrrrrr/"},
    };
    // The layers' images need the image cache, with its files and preferences here.
    TempFolder folder;
    // Both variables must be set before InitCaches, so that the cache works inside the temporary
    // folder.
    ScopedEnv tmp("TMPDIR", folder.Path().c_str());
    ScopedEnv config("XDG_CONFIG_HOME", folder.Path().c_str());
    SetFastSaveDir(nullptr);
    SetCacheMemSize(std::int64_t(1) << 26);
    ASSERT_EQ(InitCaches(), 1);
    ASSERT_EQ(ResizeCache(), 1);
    // Declared after the folder and the environment overrides, so it is destroyed first: the cache
    // file is released while its folder still exists, even when an ASSERT leaves the test early.
    struct CacheEnd {
        ~CacheEnd() { FreeCacheFile(); }
    } end;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.mode);
        cMultiProject* old = cMultiProject::Current();
        Block red(AllocBlock(8, 4));
        Fill(red.get(), kRed);
        // The picture is stored in the layer, not painted on HImage.page, so the result shows that
        // the conversion reads the layers.
        ASSERT_EQ(old->FirstLayer()->Compress(red.get(), 0, nullptr), 1);
        // Differs from the fixture's 25, so the check below cannot pass on a default.
        EXPECT_TRUE(old->mFrameRate.Set(30.0));
        const int count = cMultiProject::ProjectCount();
        ASSERT_EQ(ResizePage(16, 4, c.mode), 1);
        cMultiProject* made = cMultiProject::Current();
        ASSERT_NE(made, old);
        EXPECT_EQ(cMultiProject::ProjectCount(), count); // the old project is closed
        EXPECT_EQ(made->mWidth, 16);
        EXPECT_EQ(made->mHeight, 4);
        EXPECT_EQ(made->mFrameRate, 30.0);
        ASSERT_EQ(HImage.page->width, 16);
        EXPECT_EQ(NearPicture(HImage.page), c.page);
        // Back to the fixture's size for the next case.
        ASSERT_EQ(ResizePage(8, 4, 0), 1);
    }
}

// An image scanned as a new project whose page the memory cannot take: the
// refusal says why, once, and the project stays.
TEST_F(Acquire, ANewProjectTooLargeForTheMemoryIsSaidAndTheProjectStays)
{
    ShippedTexts texts;
    cHeard heard;
    // The limit of 16 MiB lies between the scan, 1024 x 1024 x 4 bytes = 4 MiB, and the page it
    // would need, so the refusal falls on the new project.
    SetOutsideMemoryLimit(std::uint64_t(16) << 20);
    RGBABlock* scan = AllocBlock(1024, 1024); // 4 MiB, a page of it 43
    ASSERT_NE(scan, nullptr);
    int const projects = cMultiProject::ProjectCount();
    GereTWainImage(scan, 0);
    // Reset and freed ahead of the checks, because a failing ASSERT returns at once and would
    // leave the limit in force for later tests.
    SetOutsideMemoryLimit(0);
    rgbablock_free(scan);
    ASSERT_EQ(heard.Said().size(), 1u);
    std::string const& said = heard.Said()[0];
    // rfind with position 0 tests for a prefix; the amounts that follow are not compared.
    EXPECT_EQ(said.rfind("Not enough memory for a page of 1024 × 1024 pixels: ", 0), 0u) << said;
    EXPECT_NE(said.find(" asked, "), std::string::npos) << said;
    EXPECT_EQ(cMultiProject::Current(), mProject);
    EXPECT_EQ(cMultiProject::ProjectCount(), projects);
    EXPECT_EQ(Picture(HImage.page), "oooooooo/oooooooo/oooooooo/oooooooo/");
}
