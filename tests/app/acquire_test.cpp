#include "app/acquiremode.h"
#include "app/himage.h"
#include "app/resizepage.h"
#include "app/twainimage.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

namespace {

constexpr Pixel kRed = nPixel::Make(255, 255, 0, 0);
constexpr Pixel kOld = nPixel::Make(255, 1, 2, 3);

class Acquire : public ::testing::Test {
protected:
    void SetUp() override
    {
        MultiProject_SetCurrentDirect(&mProject);
        HImage.page = AllocBlock(8, 4);
        HImage.undo = AllocBlock(8, 4);
        Fill(HImage.page, kOld);
        Fill(HImage.undo, kOld);
        mImage = AllocBlock(4, 4);
        Fill(mImage, kRed);
    }
    void TearDown() override
    {
        MultiProject_SetCurrentDirect(nullptr);
        rgbablock_free(HImage.page);
        rgbablock_free(HImage.undo);
        rgbablock_free(mImage);
        HImage.page = HImage.undo = nullptr;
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
            for (int x = 0; x < b->width; ++x)
                s += b->rows[y][x] == kRed ? 'r' : b->rows[y][x] == kOld ? 'o' : b->rows[y][x] == 0 ? '.' : '?';
            s += '/';
        }
        return s;
    }

    cMultiProject mProject{8, 4, "page", 25.0, 1.0, 0, 0};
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
    const Case cases[] = {
        {kAcquireNewLayer, 0, "..rrrr../..rrrr../..rrrr../..rrrr../"},
        {kAcquireNewImage, 0, "..rrrr../..rrrr../..rrrr../..rrrr../"},
        {kAcquireNewProject, 1, "..rrrr../..rrrr../..rrrr../..rrrr../"},
        {eAcquireMode(7), 0, "oooooooo/oooooooo/oooooooo/oooooooo/"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " count " << c.count);
        Fill(HImage.page, kOld);
        Fill(HImage.undo, kOld);
        sgAcquireMode = c.mode;
        GereTWainImage(mImage, c.count);
        EXPECT_EQ(Picture(HImage.page), c.page);
        EXPECT_EQ(Picture(HImage.undo), c.page);
    }
    GereTWainImage(nullptr, 1);
}

TEST_F(Acquire, FailedResizeKeepsTheProject)
{
    for (int mode : {0, 1, 2}) {
        EXPECT_EQ(ResizePage(16, 16, mode), 0);
        EXPECT_EQ(cMultiProject::Current(), &mProject);
        EXPECT_EQ(mProject.mWidth, 8);
    }
    MultiProject_SetCurrentDirect(nullptr);
    EXPECT_EQ(ResizePage(16, 16, 0), 0);
}
