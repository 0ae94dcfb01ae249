// A paper made from the display and switched on: the display window lays its
// grain behind a transparent page, and the saved screen shows it.
#include "pagewindowfixture.h"

#include "app/faitsizeundo.h"
#include "formats/loadimage.h"
#include "platform/screen.h"
#include "platform/screenshot.h"
#include "project/puredraw.h"
#include "raster/byteblock.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/paper.h"
#include "tools/custombrush/paperpanel.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr Pixel kBlack = nPixel::Make(255, 0, 0, 0);
constexpr Pixel kWhite = nPixel::Make(255, 255, 255, 255);

using PaperWindow = PageWindowTest;

TEST_F(PaperWindow, PaperMadeFromTheDisplayShowsBehindATransparentPage)
{
    Calibrate();
    ASSERT_GT(sx, 0.1);
    // Stripes of 8 columns, black then white, make the paper.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            HImage.page->rows[y][x] = (x / 8) % 2 ? kWhite : kBlack;
    FaitSizeUndo(0, 0, 299, 199);
    std::filesystem::remove_all(PaperFolder());
    ASSERT_TRUE(MakePaperFromDisplay("stripes"));
    ASSERT_TRUE(std::filesystem::exists(PaperFolder() + "/stripes.dip"));
    ASSERT_NE(HImage.paper, nullptr); // applied again: the paper is on
    EXPECT_EQ(HImage.ToolCtx.Paper, HImage.paper);
    EXPECT_EQ(HImage.paper->rows[10][4], 0u);
    EXPECT_EQ(HImage.paper->rows[10][12], 255u);

    // A transparent page over a white background, the paper shown.
    for (int i = 0; i < 300 * 200; ++i)
        HImage.page->pixels[i] = 0;
    FaitSizeUndo(0, 0, 299, 199);
    project->mBackgroundFlags = cMultiProject::kBackgroundColour | 0x4000;
    project->mBackground1 = kWhite;
    ASSERT_EQ(PUGenerateDisplay(1), 1);
    HeadlessMouseMove(SX(150), SY(190));
    RunQueued();

    const std::string shot = ::testing::TempDir() + "paper_screen.png";
    ASSERT_TRUE(HSaveScreenPNG(shot.c_str()));
    RGBABlock* screen = LoadRGBABlock(shot.c_str());
    std::remove(shot.c_str());
    ASSERT_NE(screen, nullptr);
    // Grain 0 halves the white, grain 255 keeps it.
    for (int y : {50, 120})
        for (int x = 40; x < 100; x += 8) {
            const int gx = SX(x + 4), gy = SY(y);
            ASSERT_LT(gx, screen->width);
            ASSERT_LT(gy, screen->height);
            const unsigned want = (x / 8) % 2 ? 255u : 127u;
            EXPECT_EQ(nPixel::Red(screen->rows[gy][gx]), want) << x << "," << y;
            ASSERT_NE(HImage.backBuffer, nullptr);
            EXPECT_EQ(nPixel::Red(HImage.backBuffer->rows[y][x + 4]), want) << x << "," << y;
        }
    rgbablock_free(screen);
    FreePapier();
    std::filesystem::remove_all(PaperFolder());
}

} // namespace
