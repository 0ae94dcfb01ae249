// The row composites that copy transparent and opaque stretches instead of mixing them
// give the pixels of the mix over the whole row: stretches of every kind, cut at odd places.
#include "../project/editfixture.h"

#include "display/displaydata.h"
#include "display/generatedisplay.h"
#include "display/hud.h"

#include "blend/blendpixels.h"
#include "blend/pixelmix.h"
#include "project/himage.h"
#include "raster/rgbablock.h"

#include "stretches.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ChunkRuns, PageBetweenBothBuffersAsOneMix)
{
    constexpr int W = 203, H = 9;
    RGBABlock page(W, H, true), front(W, H, true), back(W, H, true), got(W, H, true), want(W, H, true);
    Stretches(&page, 1);
    Stretches(&front, 2);
    Stretches(&back, 3);
    RGBABlock* saved[] = {HImage.page, HImage.frontBuffer, HImage.backBuffer};
    HImage.page = &page;
    HImage.frontBuffer = &front;
    HImage.backBuffer = &back;
    HImage.displayFlags = kDisplayAlways | kDisplayFront | kDisplayBack | kDisplayBoth;
    for (int d : {255, 131}) {
        HImage.density = d;
        HGetDisplayData(0, 0, got.pixels, W, H, 0);
        MixTripleDensity(back.pixels, page.pixels, front.pixels, want.pixels, W, H, 0, 0, 0, 0, d);
        EXPECT_EQ(0, std::memcmp(got.pixels, want.pixels, sizeof(Pixel) * W * H)) << d;
        // A rectangle inside the page, into a padded result.
        std::vector<Pixel> rect(std::size_t(150 + 3) * 4, 0);
        HGetDisplayData(21, 3, rect.data(), 150, 4, 3);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(0, std::memcmp(rect.data() + j * 153, want.pixels + (3 + j) * W + 21, sizeof(Pixel) * 150)) << j;
    }
    HImage.page = saved[0];
    HImage.frontBuffer = saved[1];
    HImage.backBuffer = saved[2];
    HImage.displayFlags = 0;
    HImage.density = 255;
}

// The background colour laid run by run as the runs are made: the whole mix, then the
// colour behind it; opaque back stretches included.
TEST_F(EditTest, ChunkRunsBothBuffersOverTheBackgroundColour)
{
    constexpr int kW = 203, kH = 9;
    RGBABlock page(kW, kH, true), front(kW, kH, true), back(kW, kH, true), got(kW, kH, true), want(kW, kH, true);
    Stretches(&page, 6);
    Stretches(&front, 7);
    Stretches(&back, 8);
    // Whole rows with page and front transparent over an opaque back.
    for (int i = 0; i < 3 * kW; ++i) {
        page.pixels[i] = front.pixels[i] = 0;
        back.pixels[i] |= 0xffu;
    }
    RGBABlock* saved[] = {HImage.page, HImage.frontBuffer, HImage.backBuffer};
    HImage.page = &page;
    HImage.frontBuffer = &front;
    HImage.backBuffer = &back;
    mProject->mBackground1 = nPixel::Make(255, 40, 200, 90);
    for (unsigned paper : {0u, unsigned(kDisplayPaper)})
        for (int d : {255, 77}) {
            HImage.displayFlags = kDisplayAlways | kDisplayFront | kDisplayBack | kDisplayBoth | kDisplayBackground | paper;
            HImage.density = d;
            HGetDisplayData(0, 0, got.pixels, kW, kH, 0);
            MixTripleDensity(back.pixels, page.pixels, front.pixels, want.pixels, kW, kH, 0, 0, 0, 0, d);
            if (!paper)
                AeroAlphaMixColor(mProject->mBackground1, want.pixels, want.pixels, kW, kH, 0, 0);
            EXPECT_EQ(0, std::memcmp(got.pixels, want.pixels, sizeof(Pixel) * kW * kH)) << d << " " << paper;
            std::vector<Pixel> rect(std::size_t(150 + 3) * 4, 0);
            HGetDisplayData(21, 2, rect.data(), 150, 4, 3);
            for (int j = 0; j < 4; ++j)
                EXPECT_EQ(0, std::memcmp(rect.data() + j * 153, want.pixels + (2 + j) * kW + 21, sizeof(Pixel) * 150))
                    << d << " " << paper << " " << j;
        }
    HImage.page = saved[0];
    HImage.frontBuffer = saved[1];
    HImage.backBuffer = saved[2];
    HImage.displayFlags = 0;
    HImage.density = 255;
}

TEST(ChunkRuns, OverlayDrawingOverTheImageAsOneBlend)
{
    constexpr int W = 203, H = 9;
    // Stretches of up to 40 pixels, and of up to 300 (transparent ones passed over 32
    // pixels at a time).
    for (int longest : {40, 300}) {
        cHud hud(W, H);
        Stretches(hud.ImageBlock(), 4);
        Stretches(hud.DrawingToChange(), 5, longest);
        RGBABlock got(W, H, true), want(W, H, true);
        BlendPixels_FastBlend(hud.ImageBlock()->pixels, hud.Drawing()->pixels, want.pixels, W * H);
        hud.BlitToBlock(&got, 0, 0, 0, 0, W, H);
        EXPECT_EQ(0, std::memcmp(got.pixels, want.pixels, sizeof(Pixel) * W * H)) << longest;
        // A part of it composed again after a change.
        hud.ImageBlock(17, 2, 101, 5)->pixels[3 * W + 50] = nPixel::Make(255, 1, 2, 3);
        BlendPixels_FastBlend(hud.ImageBlock()->pixels, hud.Drawing()->pixels, want.pixels, W * H);
        hud.BlitToBlock(&got, 0, 0, 0, 0, W, H);
        EXPECT_EQ(0, std::memcmp(got.pixels, want.pixels, sizeof(Pixel) * W * H)) << longest;
        // Columns 20 to 119 changed and copied, to another place: composed straight into it.
        hud.ImageBlock(20, 0, 100, H)->pixels[4 * W + 60] = nPixel::Make(255, 9, 8, 7);
        BlendPixels_FastBlend(hud.ImageBlock()->pixels, hud.Drawing()->pixels, want.pixels, W * H);
        RGBABlock part(110, H + 1, true);
        hud.BlitToBlock(&part, 20, 0, 5, 1, 100, H);
        for (int j = 0; j < H; ++j)
            EXPECT_EQ(0, std::memcmp(part.pixels + (j + 1) * 110 + 5, want.pixels + j * W + 20, sizeof(Pixel) * 100))
                << longest << " " << j;
    }
}

// Marks drawn, drawn into directly or cleared after a composition show in the next one,
// whole or of a part: where each row of the drawing holds something is found again after
// every change.
TEST(ChunkRuns, OverlayMarksChangedBetweenCompositions)
{
    constexpr int W = 150, H = 40;
    cHud hud(W, H);
    RGBABlock* image = hud.ImageBlock();
    Stretches(image, 9);
    RGBABlock got(W, H, true), want(W, H, true);
    auto check = [&](char const* what) {
        BlendPixels_FastBlend(image->pixels, hud.Drawing()->pixels, want.pixels, W * H);
        hud.BlitToBlock(&got, 0, 0, 0, 0, W, H);
        EXPECT_EQ(0, std::memcmp(got.pixels, want.pixels, sizeof(Pixel) * W * H)) << what;
    };
    check("nothing drawn");
    hud.DoLine(3, 5, 140, 30, nPixel::Make(160, 150, 20, 90));
    check("a line");
    hud.ImageBlock();
    image->pixels[17 * W + 70] = nPixel::Make(255, 1, 2, 3);
    check("the image changed under it");
    hud.DoLine(120, 2, 10, 38, nPixel::Make(255, 0, 250, 0));
    check("a second line");
    hud.ImageBlock(60, 10, 30, 10)->pixels[15 * W + 75] = nPixel::Make(255, 4, 5, 6);
    check("a part of the image changed");
    hud.DrawingToChange()->pixels[7 * W + 149] = nPixel::Make(90, 80, 70, 60);
    hud.ImageBlock();
    check("drawn into directly");
    hud.Clear();
    check("cleared");
}

} // namespace
