// The filter preview laid into the page's surroundings.
#include "projectfile/previewicon.h"

#include "raster/byteblock.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

namespace {

TEST(PreviewIcon, WithoutSurroundingsOnlyTheAlphaIsFilled)
{
    RGBABlock icon(2, 1, true);
    icon.pixels[0] = nPixel::Make(0, 0, 0, 0);
    icon.pixels[1] = nPixel::Make(128, 10, 20, 30);
    MergePreviewIcon(&icon, 1, cPreviewSurround{});
    EXPECT_EQ(icon.pixels[0], nPixel::Make(255, 0, 0, 0));
    EXPECT_EQ(icon.pixels[1], nPixel::Make(255, 10, 20, 30));
}

TEST(PreviewIcon, SelectionShowsThePageOutsideAndTheBackBehind)
{
    // A 4 x 2 page seen through a 2 x 1 icon: icon pixel x samples page column 2x.
    RGBABlock page(4, 2, true), back(4, 2, true);
    page.Fill(nPixel::Make(255, 200, 0, 0));
    back.Fill(nPixel::Make(255, 0, 0, 100));
    ByteBlock mask(4, 2, true);
    mask.samples[2] = 255; // icon pixel 1 selected, icon pixel 0 not
    cPreviewSurround s;
    s.page = &page;
    s.width = 4;
    s.height = 2;
    s.selection = &mask;
    s.back = &back;
    s.flags = 0x100;
    RGBABlock icon(2, 1, true);
    icon.pixels[0] = nPixel::Make(255, 0, 255, 0);
    icon.pixels[1] = nPixel::Make(0, 0, 0, 0);
    MergePreviewIcon(&icon, 0, s);
    EXPECT_EQ(icon.pixels[0], nPixel::Make(255, 200, 0, 0)) << "outside: the page";
    EXPECT_EQ(icon.pixels[1], nPixel::Make(255, 0, 0, 100)) << "clear: the back buffer";

    // A back buffer of another size is left out rather than read past.
    RGBABlock small(1, 1, true);
    s.back = &small;
    s.selection = nullptr;
    icon.pixels[1] = 0;
    MergePreviewIcon(&icon, 0, s);
    EXPECT_EQ(icon.pixels[1], 0u);
}

} // namespace
