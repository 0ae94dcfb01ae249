// The image-file parts the shell puts together: the TIFF module behind loading
// and the mode popup, the quantizer behind 8-bit files, layered documents as
// projects, and the hold of the page.
#include "app/formatshooks.h"
#include "app/holdfetch.h"
#include "colour/palette.h"
#include "formats/filemode.h"
#include "formats/formatshooks.h"
#include "formats/gif.h"
#include "formats/hold.h"
#include "formats/loadimage.h"
#include "formats/map8bits.h"
#include "formats/pcx.h"
#include "formats/psd.h"
#include "formats/savesettings.h"
#include "playback/pifile.h"
#include "platform/fastsavedir.h"
#include "project/himage.h"
#include "project/imagecachecontrol.h"
#include "project/layer.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "projectfile/psdload.h"
#include "raster/rgbablock.h"
#include "tools/fillcontext.h"

#include "tests/core/tempfolder.h"
#include "tests/support/heard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tiffio.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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

// A TIFF loaded into a page that held other pixels leaves none of them where the
// image lies: a fourth sample that is no alpha (ExtraSamples "unspecified", as
// some scanners write) reads as an opaque image, every row of the page the file's.
TEST(ImageFileShell, ATiffLoadedIntoThePageLeavesNoneOfItsFormerPixels)
{
    cFormatsHooks const saved = FormatsHooks();
    InstallFormatsHooks();
    TempFolder folder;
    std::string const path = folder / "rgbx.tif";
    std::uint32_t const w = 40, h = 24;
    TIFF* t = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(t, nullptr);
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 4);
    std::uint16_t const unspecified = EXTRASAMPLE_UNSPECIFIED;
    TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &unspecified);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 4u);
    std::vector<std::uint8_t> strip(std::size_t(w) * 4 * 4);
    for (std::uint32_t y0 = 0; y0 < h; y0 += 4) {
        for (std::size_t i = 0; i < strip.size(); i += 4) {
            std::uint32_t const x = std::uint32_t(i / 4) % w;
            strip[i] = std::uint8_t(x * 5);
            strip[i + 1] = std::uint8_t(y0 * 9);
            strip[i + 2] = 77;
            strip[i + 3] = 3; // not alpha
        }
        ASSERT_GT(TIFFWriteEncodedStrip(t, y0 / 4, strip.data(), tmsize_t(strip.size())), 0);
    }
    TIFFClose(t);

    RGBABlock page(int(w), int(h), false);
    page.Fill(nPixel::Make(0x40, 0x10, 0x20, 0x30));
    ASSERT_GE(GereLoad2(path.c_str(), &page, 0), 0);
    int wrong = 0;
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x)
            wrong += page.pixels[y * w + x] != nPixel::Make(255, (x * 5) & 255, (y / 4 * 4 * 9) & 255, 77);
    EXPECT_EQ(wrong, 0);
    SetFormatsHooks(saved);
}

TEST(ImageFileShell, HoldThenFetchRestoresThePage)
{
    TempFolder folder, other;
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
    // The folder of the held file taken away: the next hold makes another where
    // temporary files go now.
    ScopedEnv otherTmp("TMPDIR", other.Path().c_str());
    std::filesystem::remove_all(folder.Path());
    page->Fill(0x05060708);
    ASSERT_EQ(GereDHOLD(), 0);
    page->Clear();
    GereDFETCH();
    EXPECT_EQ(page->pixels[17], 0x05060708u);
    // The held file cut short meanwhile: the fetch says why once, naming it, and
    // the page stays.
    std::filesystem::resize_file(HoldPath(), 20);
    {
        cHeard heard;
        GereDFETCH();
        EXPECT_EQ(heard.Said(), std::vector<std::string>{LoadRefusalText(FetchBlock(page), HoldPath())});
    }
    EXPECT_EQ(page->pixels[17], 0x05060708u);
    RemoveHold();
    HImage.page = old;
    rgbablock_free(page);
}

namespace {

struct cFree {
    void operator()(void* p) const { std::free(p); }
};

// Eight by four pixels of three colours.
std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> ThreeColours()
{
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> image(AllocBlock(8, 4), rgbablock_free);
    Pixel const colours[3] = {nPixel::Make(255, 200, 20, 20), nPixel::Make(255, 20, 180, 40),
                              nPixel::Make(255, 32, 40, 220)};
    for (int i = 0; i < 32; ++i)
        image->pixels[i] = colours[(i / 3) % 3];
    return image;
}

// Palettes are computed at 6 bits a channel: within 3 of each colour.
bool Near(Pixel a, Pixel b)
{
    auto close = [](unsigned x, unsigned y) { return (x > y ? x - y : y - x) <= 3; };
    return nPixel::Alpha(a) == nPixel::Alpha(b) && close(nPixel::Red(a), nPixel::Red(b))
           && close(nPixel::Green(a), nPixel::Green(b)) && close(nPixel::Blue(a), nPixel::Blue(b));
}

} // namespace

TEST(ImageFileShell, EightBitMappingsGoThroughTheQuantizer)
{
    InstallFormatsHooks();
    auto image = ThreeColours();
    // Without a current palette the first mode has nothing to map to.
    Pixel spare[256] = {};
    Pixel* current = GetCurrentPalettePtr();
    bool const hasCurrent = current != nullptr;
    if (!current)
        current = spare;
    Pixel const saved[3] = {current[0], current[1], current[2]};
    current[0] = image->pixels[0];
    current[1] = image->pixels[3];
    current[2] = image->pixels[6];
    Pixel given[256] = {};
    std::copy_n(current, 3, given);
    struct {
        int mode, dither;
        Pixel const* palette;
    } const cases[] = {{1, 0, nullptr}, {1, 1, nullptr}, {2, 0, given}, {2, 1, nullptr}, {3, 0, nullptr},
                       {3, 1, nullptr}};
    for (auto const& c : cases) {
        if (c.mode == 1 && !hasCurrent)
            continue;
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " dither " << c.dither);
        Pixel* palette = nullptr;
        std::unique_ptr<unsigned char, cFree> index(FaitMap8bits(image.get(), &palette, 255, c.palette, 256, c.mode, c.dither));
        std::unique_ptr<Pixel, cFree> keep(palette);
        ASSERT_NE(index, nullptr);
        ASSERT_NE(palette, nullptr);
        for (int i = 0; i < 32; ++i)
            ASSERT_TRUE(Near(palette[index.get()[i]], image->pixels[i])) << i;
    }
    std::copy_n(saved, 3, current);

    // The PCX writer's default: a palette computed from the image.
    TempFolder folder;
    ASSERT_EQ(PCXPalMode, 3);
    std::string const path = folder / "a.pcx";
    ASSERT_EQ(SauvePCX(path.c_str(), image.get()), 1);
    RGBABlock back(8, 4, true);
    ASSERT_EQ(ReadPCX(path.c_str(), &back), cLoadRefusal());
    for (int i = 0; i < 32; ++i)
        EXPECT_TRUE(Near(back.pixels[i], image->pixels[i])) << i;
}

TEST(ImageFileShell, AGifGlobalPaletteHoldsTheColoursOfEveryFrame)
{
    InstallFormatsHooks();
    int const mode = GifPalMode;
    GifPalMode = 2;
    // The first frame red and green, the second blue and yellow.
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> frames[2] = {{AllocBlock(6, 2), rgbablock_free},
                                                                 {AllocBlock(6, 2), rgbablock_free}};
    for (int i = 0; i < 12; ++i) {
        frames[0]->pixels[i] = i % 2 ? nPixel::Make(255, 228, 0, 0) : nPixel::Make(255, 0, 228, 0);
        frames[1]->pixels[i] = i % 3 ? nPixel::Make(255, 0, 0, 228) : nPixel::Make(255, 228, 228, 0);
    }
    TempFolder folder;
    std::string const path = folder / "g.gif";
    void* movie = GifCreateMovie(path.c_str(), 6, 2, 25.0);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(GifMovieCreateGlobalPalette(movie, frames[0].get(), 0, 2), 1);
    EXPECT_EQ(GifMovieCreateGlobalPalette(movie, frames[1].get(), 1, 2), 1);
    EXPECT_EQ(GifMoviePutFrame(movie, frames[0].get()), 1);
    EXPECT_EQ(GifMoviePutFrame(movie, frames[1].get()), 1);
    EXPECT_EQ(GifCloseWriteMovie(movie), 1);
    GifPalMode = mode;

    cLoadRefusal opened;
    void* in = GifOpenMovie(path.c_str(), &opened);
    ASSERT_NE(in, nullptr);
    RGBABlock back(6, 2, true);
    for (int f = 0; f < 2; ++f) {
        ASSERT_EQ(GifReadFrame(in, f, &back), cLoadRefusal());
        for (int i = 0; i < 12; ++i)
            EXPECT_TRUE(Near(back.pixels[i], frames[f]->pixels[i])) << f << " " << i;
    }
    GifCloseMovie(in);
}

TEST(ImageFileShell, LayeredDocumentsOpenAsProjects)
{
    InstallFormatsHooks();
    TempFolder folder;
    // The layers' images need the image cache, with its files here.
    ScopedEnv tmp("TMPDIR", folder.Path().c_str());
    SetFastSaveDir(nullptr);
    SetCacheMemSize(std::int64_t(1) << 26);
    ASSERT_EQ(InitCaches(), 1);
    ASSERT_EQ(ResizeCache(), 1);
    struct CacheEnd {
        ~CacheEnd() { FreeCacheFile(); }
    } end;
    std::string const path = folder / "l.psd";
    Pixel const colours[2] = {nPixel::Make(255, 10, 20, 30), nPixel::Make(255, 200, 100, 50)};
    ASSERT_EQ(SavePhotoshopLayers(
                  path.c_str(), 5, 3, 2,
                  [&](int i, RGBABlock* work, cPsdLayerOut& out) {
                      out.name = i ? "Top" : "Bottom";
                      if (work)
                          work->Fill(colours[i]);
                      return true;
                  },
                  [&](RGBABlock* work) { work->Fill(colours[1]); }, [](int, int) {}),
              0);
    cMultiProject* before = cMultiProject::Current();
    ASSERT_EQ(LoadPhotoshopProject(path.c_str(), 1), 0);
    cMultiProject* project = cMultiProject::Current();
    ASSERT_NE(project, before);
    EXPECT_EQ(project->mWidth, 5);
    ASSERT_EQ(project->mLayerCount, 2);
    cLayer* top = PUGetFirstLayer(project);
    EXPECT_STREQ(top->mName, "Top");
    EXPECT_STREQ(cMultiProject::NextLayer(top)->mName, "Bottom");
    // Each holds its pixels.
    RGBABlock* read = AllocBlock(5, 3);
    ASSERT_EQ(top->DisplayRead(read, top->Start()), 1);
    EXPECT_EQ(read->pixels[14], colours[1]);
    ASSERT_EQ(cMultiProject::NextLayer(top)->DisplayRead(read, top->Start()), 1);
    EXPECT_EQ(read->pixels[0], colours[0]);
    rgbablock_free(read);
    // The opened project is current: put the previous one back before deleting it.
    // Opening it gave it the page buffers and the drawing context; they follow too.
    MultiProject_SetCurrentDirect(before);
    EXPECT_EQ(MultiProject_Delete(project), 1);
    if (!before)
        MultiProject_FreePageBuffers();
    FillDefaultToolContext(&HImage.ToolCtx);
}
