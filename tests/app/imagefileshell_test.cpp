// The image-file parts the shell puts together: the TIFF module behind loading
// and the mode popup, and the hold of the page.
#include "app/formatshooks.h"
#include "app/holdfetch.h"
#include "formats/filemode.h"
#include "formats/hold.h"
#include "formats/loadimage.h"
#include "playback/pifile.h"
#include "project/himage.h"
#include "raster/rgbablock.h"

#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(ImageFileShell, TiffFilesLoadThroughTheModule)
{
    InstallFormatsHooks();
    TempFolder folder;
    RGBABlock* image = AllocBlock(9, 7);
    image->Fill(nPixel::Make(255, 1, 2, 3));
    ASSERT_EQ(PIFile_FastSaveBlock(15, image, (folder / "a").c_str()), 0);
    RGBABlock* back = LoadRGBABlock((folder / "a.tif").c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width, 9);
    EXPECT_EQ(std::memcmp(back->pixels, image->pixels, 9 * 7 * 4), 0);
    rgbablock_free(back);
    rgbablock_free(image);
    Disk_InitializePlugIns();
    SetFileMode(15);
    EXPECT_STREQ(GetFileModeName(), " TIFF V6.0 ");
    char name[64] = "b.png";
    EXPECT_EQ(FaitModeExtension(name, sizeof name), 1);
    EXPECT_STREQ(name, "b.tif");
    SetFileMode(1001);
}

TEST(ImageFileShell, HoldThenFetchRestoresThePage)
{
    TempFolder folder;
    ScopedEnv tmp("TMPDIR", folder.Path().c_str());
    RGBABlock* page = AllocBlock(6, 3);
    page->Fill(0x01020304);
    RGBABlock* old = HImage.page;
    HImage.page = page;
    GereDFETCH(); // nothing held yet
    EXPECT_EQ(page->pixels[0], 0x01020304u);
    ASSERT_EQ(GereDHOLD(), 0);
    page->Clear();
    GereDFETCH();
    EXPECT_EQ(page->pixels[17], 0x01020304u);
    RemoveHold();
    HImage.page = old;
    rgbablock_free(page);
}
