// The host of the file-format modules: the TIFF module under mode 15.
#include "playback/pifile.h"

#include "formats/filemode.h"
#include "formats/pifile.h"
#include "raster/rgbablock.h"

#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstring>

TEST(PIFile, TheTiffModuleSavesChecksAndLoads)
{
    TempFolder folder;
    RGBABlock* image = AllocBlock(100, 50);
    ASSERT_NE(image, nullptr);
    image->Fill(nPixel::Make(255, 10, 200, 30));
    EXPECT_EQ(PIFile_FastSaveBlock(16, image, (folder / "x").c_str()), -2);
    ASSERT_EQ(PIFile_FastSaveBlock(15, image, (folder / "pic").c_str()), 0);
    std::string const path = folder / "pic.tif";
    EMPIFile_Info_t info;
    ASSERT_EQ(PIFile_Check(path.c_str(), &info), 15);
    EXPECT_EQ(info.width, 100);
    EXPECT_EQ(info.height, 50);
    EXPECT_EQ(PIFile_Check((folder / "none.tif").c_str(), &info), -1);
    // The icon fits in 64 pixels.
    TIFF* t = TIFFOpen(path.c_str(), "r");
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(TIFFReadDirectory(t));
    std::uint32_t w = 0, h = 0;
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
    TIFFClose(t);
    EXPECT_EQ(w, 64u);
    EXPECT_EQ(h, 32u);
    RGBABlock* back = AllocBlock(100, 50);
    ASSERT_EQ(PIFile_Load(path.c_str(), back), 0);
    EXPECT_EQ(std::memcmp(back->pixels, image->pixels, 100 * 50 * 4), 0);
    rgbablock_free(back);
    rgbablock_free(image);

    EXPECT_STREQ(PIFile_GetExt(15), ".tif");
    EXPECT_EQ(PIFile_GetExt(3), nullptr);
    int mode = 0;
    PIFile_CheckPIName("TIFF lzw", &mode);
    EXPECT_EQ(mode, 15);
    cModeLine lines[3] = {};
    int count = 1;
    PIFile_Initialize(lines, &count, 3);
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(lines[1].text, " TIFF V6.0 ");
    EXPECT_EQ(lines[1].id, 15);
    PIFile_Exit();
}
