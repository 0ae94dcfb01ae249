// The host of the file-format modules: the TIFF module under mode 15.
#include "playback/pifile.h"

#include "formats/filemode.h"
#include "formats/pifile.h"
#include "formats/tiffmodule.h"
#include "platform/mousechange.h"
#include "platform/quitflag.h"
#include "playback/moduleprocs.h"
#include "raster/rgbablock.h"
#include "requester/workgauge.h"

#include "tests/core/tempfolder.h"
#include "tests/requester/headlessscreen.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstring>
#include <string>

// Saves, checks and loads pictures through the file-format host, with the TIFF module as mode 15,
// and looks at what the host gives a module. The first test runs the real module to a file and
// back. The PIFileHost tests put SpySave in the module's Save slot, so a save ends in gSeen
// instead of a file and shows the pointer, name and icon the host prepared. The last test calls
// the service tables directly.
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
    // The open file stands at its first directory, the picture; this moves on to the second, which
    // holds the icon.
    ASSERT_TRUE(TIFFReadDirectory(t));
    std::uint32_t w = 0, h = 0;
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
    TIFFClose(t);
    EXPECT_EQ(w, 64u);
    EXPECT_EQ(h, 32u);
    RGBABlock* back = AllocBlock(100, 50);
    // A default cLoadRefusal means that nothing was refused, so this is the success case.
    ASSERT_EQ(PIFile_Load(path.c_str(), back), cLoadRefusal());
    EXPECT_EQ(std::memcmp(back->pixels, image->pixels, 100 * 50 * 4), 0);
    rgbablock_free(back);
    rgbablock_free(image);

    EXPECT_STREQ(PIFile_GetExt(15), ".tif");
    EXPECT_EQ(PIFile_GetExt(3), nullptr);
    int mode = 0;
    PIFile_CheckPIName("TIFF lzw", &mode);
    EXPECT_EQ(mode, 15);
    cModeLine lines[3] = {};
    // One line counts as taken already, so the module's line goes to index 1 and count grows to 2;
    // the 3 is the room in the array.
    int count = 1;
    PIFile_Initialize(lines, &count, 3);
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(lines[1].text, " TIFF V6.0 ");
    EXPECT_EQ(lines[1].id, 15);
    // Once per process.
    PIFile_Initialize(lines, &count, 3);
    EXPECT_EQ(count, 2);
    PIFile_Exit();
}

namespace {

// What a module sees during a save.
struct cSeen {
    // -1 differs from the expected pointer 2, so a save that never reached the spy is noticed.
    int pointer = -1;
    std::string name;
    int iconWidth = 0, iconHeight = 0;
    Pixel iconCorner = 0;
    bool gaugeShown = false;
};
// A global, because Save is a plain function pointer with no place for a test's own state.
cSeen gSeen;

int SpySave(EMPIFile* m, char const* path, EMPILayer*, EMPILayer* icon)
{
    // Read first, to show that the host had set the pointer before it called the module.
    gSeen.pointer = VLGetMouse();
    gSeen.name = path;
    gSeen.iconWidth = icon ? icon->width : 0;
    gSeen.iconHeight = icon ? icon->height : 0;
    gSeen.iconCorner = icon ? icon->pixels[std::size_t(icon->width) * std::size_t(icon->height) - 1] : 0;
    // The gauge is opened and left open on purpose, so closing it falls to the host.
    m->callbackProcs->workOn("Saving");
    gSeen.gaugeShown = IsWorkOn();
    // An unusual result, so the tests can tell that the host hands back the module's own answer.
    return 7;
}

class PIFileHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        mSave = PIFile_tiff.Save;
        PIFile_tiff.Save = SpySave;
        gSeen = cSeen();
    }
    void TearDown() override
    {
        // PIFile_tiff is shared by the whole process; without this, later saves would still end in
        // the spy.
        PIFile_tiff.Save = mSave;
        WorkOff();
        CloseHeadlessScreen();
    }
    decltype(PIFile_tiff.Save) mSave = nullptr;
};

} // namespace

TEST_F(PIFileHost, ASaveShowsTheBusyPointerAndClosesTheModulesGauge)
{
    RGBABlock* image = AllocBlock(10, 10);
    ASSERT_NE(image, nullptr);
    MouseChange(0);
    for (char const* name : {"picture", "picture.TIF", "picture.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PIFile_FastSaveBlock(15, image, name), 7);
        EXPECT_EQ(gSeen.pointer, 2);
        EXPECT_TRUE(gSeen.gaugeShown);
        EXPECT_EQ(VLGetMouse(), 0);
        EXPECT_FALSE(IsWorkOn());
    }
    // The last name was picture.png, so its extension was replaced, not added to. An extension
    // that already fits keeps its case, as the next save shows.
    EXPECT_EQ(gSeen.name, "picture.tif");
    PIFile_FastSaveBlock(15, image, "picture.TIF");
    EXPECT_EQ(gSeen.name, "picture.TIF");
    rgbablock_free(image);
}

TEST_F(PIFileHost, TheIconKeepsTheProportionWithinSixtyFourPixels)
{
    struct {
        // The longer side comes down to 64 and the other follows, cut to a whole number but at
        // least 1: 50 x 300 gives 50 * 64 / 300 = 10, and 1000 x 1 keeps one row. Smaller pictures
        // are not enlarged.
        int w, h, iw, ih;
    } const cases[] = {{1000, 500, 64, 32}, {30, 20, 30, 20}, {1000, 1, 64, 1}, {1, 1000, 1, 64}, {50, 300, 10, 64}};
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        RGBABlock* image = AllocBlock(c.w, c.h);
        ASSERT_NE(image, nullptr);
        // Red holds the column: the icon's last pixel shows which column it picked.
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                image->pixels[std::size_t(y) * std::size_t(c.w) + std::size_t(x)] = nPixel::Make(255, unsigned(x % 256), 0, 0);
        EXPECT_EQ(PIFile_FastSaveBlock(15, image, "icon"), 7);
        EXPECT_EQ(gSeen.iconWidth, c.iw);
        EXPECT_EQ(gSeen.iconHeight, c.ih);
        // Icon column i takes picture column i * w / iw. For 1000 wide the last is 63 * 1000 / 64
        // = 984, stored in red as 984 % 256 = 216.
        EXPECT_EQ(nPixel::Red(gSeen.iconCorner), unsigned((c.iw - 1) * c.w / c.iw % 256));
        rgbablock_free(image);
    }
}

TEST(ModuleProcs, TheModulesGetTheHostsServices)
{
    EMPICallbackProcs const* procs = PICallbackProcs();
    EXPECT_EQ(procs->version, 1);
    EXPECT_EQ(procs->userStop(), 0);
    NeedConfirmQuit(true);
    EXPECT_EQ(procs->userStop(), 1);
    // The flag lives outside the test, so it is put back for those that follow.
    NeedConfirmQuit(false);
    EMPILayerProcs const* layers = PILayerProcs();
    EXPECT_EQ(layers->version, 1);
    EMPILayer* layer = layers->newLayer(4, 3);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->width, 4);
    // 11 is the last of the 4 * 3 pixels, so the write needs the whole layer to be there.
    layer->pixels[11] = 7;
    layers->freeLayer(layer);
    layers->freeLayer(nullptr);
    EXPECT_EQ(layers->newLayer(0, 3), nullptr);
    EXPECT_EQ(layers->getLayer(nullptr), 0);
}
