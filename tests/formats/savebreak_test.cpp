// Every image and movie writer under the user break: it polls the break at
// least once a row, stops when it is raised mid-image, keeps the file that was
// there (its new file removed) and says so once, and nothing else.
#include "formats/alphamode.h"
#include "formats/bmp.h"
#include "formats/deep.h"
#include "formats/deepmovie.h"
#include "formats/formatshooks.h"
#include "formats/gif.h"
#include "formats/ilbm.h"
#include "formats/jpegfile.h"
#include "formats/pcx.h"
#include "formats/pngfile.h"
#include "formats/psd.h"
#include "formats/savesettings.h"
#include "formats/sixrn.h"
#include "formats/sun.h"
#include "formats/tga.h"
#include "formats/tiffmodule.h"
#include "raster/rgbablock.h"

#include "../core/tempfolder.h"
#include "tests/support/savebreakpoll.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBreakWidth = 600, kBreakHeight = 40;

// Lets unique_ptr release a block through rgbablock_free, the counterpart of AllocBlock, instead
// of delete.
struct BreakBlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using BreakBlock = std::unique_ptr<RGBABlock, BreakBlockFree>;

// Noise with some transparency, so that no packing makes the rows small.
BreakBlock BreakNoiseImage()
{
    BreakBlock b(AllocBlock(kBreakWidth, kBreakHeight));
    // A fixed start and unsigned arithmetic that wraps give the same picture on each call, so two
    // saves of it can be compared poll for poll.
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < std::size_t(kBreakWidth) * kBreakHeight; ++i) {
        state = state * 1664525u + 1013904223u;
        // Setting the top bit keeps alpha within 128 to 255. Colours are then scaled by it, so
        // none exceeds alpha: with a = 144, a colour of 255 becomes 144 and one of 100 becomes 56.
        unsigned const a = (state >> 24) | 0x80;
        b->pixels[i] = nPixel::Make(a, ((state >> 16) & 255) * a / 255, ((state >> 8) & 255) * a / 255,
                                    (state & 255) * a / 255);
    }
    return b;
}

// A quantiser that keeps the grey of each pixel's green, for the 8-bit writers.
unsigned char* BreakGreyQuantize(RGBABlock const* image, int, Pixel** palette, int)
{
    std::size_t const total = std::size_t(image->width) * std::size_t(image->height);
    // The index buffer and the palette come from malloc and calloc, so whoever takes them over
    // must release them with free, not delete.
    auto* index = static_cast<unsigned char*>(std::malloc(total + std::size_t(image->width)));
    auto* pal = static_cast<Pixel*>(std::calloc(256, sizeof(Pixel)));
    // Entry 255 stays all zero from calloc, with alpha 0. Indices are capped at 254 below, so no
    // pixel points at it: a green of 255 becomes index 254.
    for (int i = 0; i < 255; ++i)
        pal[i] = nPixel::Make(255, unsigned(i), unsigned(i), unsigned(i));
    for (std::size_t i = 0; i < total; ++i)
        index[i] = (unsigned char)std::min(254u, nPixel::Green(image->pixels[i]));
    *palette = pal;
    return index;
}

// The palette of BreakGreyQuantize without its indices; keep the two alike. The caller gets a
// calloc buffer of 256 entries whatever count it asks for.
Pixel* BreakGreyPalette(RGBABlock const*, int)
{
    auto* pal = static_cast<Pixel*>(std::calloc(256, sizeof(Pixel)));
    for (int i = 0; i < 255; ++i)
        pal[i] = nPixel::Make(255, unsigned(i), unsigned(i), unsigned(i));
    return pal;
}

// One writer under test. The writers disagree on what they return, some 0 and some nonzero for
// success, so write turns each answer into true for saved; a wrong comparison here would turn the
// test of that writer upside down.
struct cWriterCase {
    char const* name;
    char const* file;
    std::function<bool(char const* path, RGBABlock const* image)> write;
    // Rows between two polls: one, or a TIFF strip (at most 8 KB).
    int rowsPerPoll = 1;
};

// Indices for the writers that take them directly. Unlike BreakGreyQuantize this does not cap at
// 254, so it needs a palette with all 256 entries filled, as BreakGreyRamp gives.
std::vector<unsigned char> BreakIndices(RGBABlock const* image)
{
    std::vector<unsigned char> out(std::size_t(image->width) * std::size_t(image->height));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = (unsigned char)nPixel::Green(image->pixels[i]);
    return out;
}

Pixel const* BreakGreyRamp()
{
    // Static storage: the pointer stays valid after the return and must not be freed. Each call
    // writes the same values again.
    static Pixel ramp[256];
    for (int i = 0; i < 256; ++i)
        ramp[i] = nPixel::Make(255, unsigned(i), unsigned(i), unsigned(i));
    return ramp;
}

// Writes the same image as three frames, so the break can fall between frames as well as inside
// one. A failed frame ends the loop, and a movie that was not created returns false with nothing
// to close.
template <class Create, class Put, class Close>
bool BreakWriteMovie(Create create, Put put, Close close, RGBABlock const* image)
{
    void* movie = create(image);
    if (!movie)
        return false;
    bool ok = true;
    for (int i = 0; ok && i < 3; ++i)
        ok = put(movie, image);
    // close stands on the left of && so that it runs even after a failed frame; the other way
    // round, a broken movie would never be closed.
    return close(movie) && ok;
}

std::vector<cWriterCase> const& BreakWriters()
{
    // Built once, on the first call, and kept for the whole run, so references to its entries stay
    // valid. The test parameter is an index into this list.
    static std::vector<cWriterCase> const cases = {
        {"BMP 24", "a.bmp", [](char const* p, RGBABlock const* im) { return SaveBMP24(p, im) != 0; }},
        {"BMP 8", "a.bmp", [](char const* p, RGBABlock const* im) { return SauveBMP(p, im) == 0; }},
        {"PCX 24", "a.pcx", [](char const* p, RGBABlock const* im) { return SavePCX24(p, im) != 0; }},
        {"PCX 8", "a.pcx",
         [](char const* p, RGBABlock const* im) {
             std::vector<unsigned char> const index = BreakIndices(im);
             return SavePCX8(p, index.data(), im->width, im->height, BreakGreyRamp(), 256) != 0;
         }},
        {"TGA packed", "a.tga", [](char const* p, RGBABlock const* im) { return SaveTGA32(p, im, 1) != 0; }},
        {"TGA 8", "a.tga",
         [](char const* p, RGBABlock const* im) {
             std::vector<unsigned char> const index = BreakIndices(im);
             return SaveTGA8(p, index.data(), im->width, im->height, BreakGreyRamp(), 0) != 0;
         }},
        {"6RN", "a.6rn", [](char const* p, RGBABlock const* im) { return Sauve6rn(p, im) == 0; }},
        {"Sun", "a.ras", [](char const* p, RGBABlock const* im) { return SaveSun24(p, im) != 0; }},
        {"ILBM 24", "a.iff", [](char const* p, RGBABlock const* im) { return SauveIFF24(p, im) == 0; }},
        {"ILBM 8", "a.iff", [](char const* p, RGBABlock const* im) { return SauveIFF8(p, im) == 0; }},
        {"GIF", "a.gif", [](char const* p, RGBABlock const* im) { return SauveGif(p, im) == 0; }},
        {"DEEP", "a.dip", [](char const* p, RGBABlock const* im) { return SauveDeep(p, im) == 0; }},
        {"PSD", "a.psd", [](char const* p, RGBABlock const* im) { return SauveBlockPhotoshop(p, im) == 0; }},
        {"PSD layers", "a.psd",
         [](char const* p, RGBABlock const* im) {
             return SavePhotoshopLayers(
                        p, im->width, im->height, 2,
                        [im](int, RGBABlock* work, cPsdLayerOut&) {
                            // The callback may be given no block, and still answers true. The copy
                            // fits because the document is made with the width and height of im.
                            if (work)
                                std::memcpy(work->pixels, im->pixels,
                                            sizeof(Pixel) * std::size_t(im->width) * std::size_t(im->height));
                            return true;
                        },
                        nullptr, nullptr) == 0;
         }},
        {"JPEG", "a.jpg", [](char const* p, RGBABlock const* im) { return JPegcMain(80, p, im) != 0; }},
        {"PNG interlaced", "a.png",
         [](char const* p, RGBABlock const* im) { return write_png32(p, im, 1, 1, NoPreMultiply) != 0; }},
        {"PNG 8", "a.png",
         [](char const* p, RGBABlock const* im) {
             std::vector<unsigned char> const index = BreakIndices(im);
             return write_png8(p, index.data(), im->width, im->height, BreakGreyRamp(), 256, 0) != 0;
         }},
        {"TIFF", "a.tif",
         [](char const* p, RGBABlock const* im) {
             Tiff_Open(&PIFile_tiff);
             EMPILayer layer;
             layer.width = im->width;
             layer.height = im->height;
             // The layer borrows the pixels of im without copying them, so im must outlive the
             // save.
             layer.pixels = reinterpret_cast<decltype(layer.pixels)>(im->pixels);
             // The result is kept so that Tiff_Close runs on the shared PIFile_tiff after a broken
             // save too, before the next case opens it again.
             int const saved = Tiff_Save(&PIFile_tiff, p, &layer, nullptr);
             Tiff_Close(&PIFile_tiff);
             return saved == 0;
         },
         ComputeRowsPerStrip(kBreakWidth, kBreakHeight, 3, true)},
        {"DEEP movie", "a.dip",
         [](char const* p, RGBABlock const* im) {
             return BreakWriteMovie([p](RGBABlock const* first) { return DeepCreateMovie(p, first, 25.0); },
                               [](void* m, RGBABlock const* f) { return DeepMoviePutFrame(m, f) != 0; },
                               [](void* m) { return DeepCloseWriteMovie(m) != 0; }, im);
         }},
        {"GIF movie", "a.gif",
         [](char const* p, RGBABlock const* im) {
             // Only the size of the first frame is used here; DeepCreateMovie above takes the
             // frame itself.
             return BreakWriteMovie([p](RGBABlock const* f) { return GifCreateMovie(p, f->width, f->height, 25.0); },
                               [](void* m, RGBABlock const* f) { return GifMoviePutFrame(m, f) != 0; },
                               [](void* m) { return GifCloseWriteMovie(m) != 0; }, im);
         }},
    };
    return cases;
}

// The order of a directory listing is not specified. The test expects one name or none, so it
// needs no sorting; a comparison with several names would.
std::vector<std::string> BreakNames(std::string const& folder)
{
    std::vector<std::string> names;
    for (auto const& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Runs the test once for each index into BreakWriters. The hooks and palette modes it sets are
// global to the program, so they have to be put back before other tests run.
class SaveBreak : public ::testing::TestWithParam<std::size_t> {
protected:
    void SetUp() override
    {
        cFormatsHooks hooks;
        hooks.getQuantize = BreakGreyQuantize;
        hooks.getQuantizePalette = BreakGreyPalette;
        SetFormatsHooks(hooks);
        // Taken before the modes are overwritten below. TearDown restores by position, so a mode
        // added here needs its place there as well.
        mModes = {BMPPalMode, IlbmPalMode, GifPalMode, GifNumColor};
        BMPPalMode = IlbmPalMode = GifPalMode = 3;
        GifNumColor = 256;
    }
    void TearDown() override
    {
        // Puts in empty hooks, not the ones that were set before SetUp.
        SetFormatsHooks(cFormatsHooks());
        BMPPalMode = mModes[0];
        IlbmPalMode = mModes[1];
        GifPalMode = mModes[2];
        GifNumColor = mModes[3];
    }
    std::vector<int> mModes;
};

} // namespace

// Saves three times: unbroken to count the polls, then broken half way over an old file, then
// broken half way under a free name. The count of the first save sets the break point of the
// others, which holds because image and settings stay the same.
TEST_P(SaveBreak, StopsMidImageKeepsTheOldFileAndSaysSoOnce)
{
    cWriterCase const& c = BreakWriters()[GetParam()];
    SCOPED_TRACE(c.name);
    BreakBlock const image = BreakNoiseImage();
    TempFolder folder;
    std::string const path = folder / c.file;

    // Unbroken, the save polls at least once a row (a strip).
    long polls = 0;
    {
        // With 0 the break is counted but not raised. The braces end each cScopedSaveBreak before
        // the next begins, so the count is copied out to polls.
        cScopedSaveBreak never(0);
        ASSERT_TRUE(c.write(path.c_str(), image.get()));
        polls = never.Polls();
        EXPECT_TRUE(never.Warnings().empty());
    }
    // Forty rows polled one by one ask for at least 40 polls; with four rows to a poll it would be
    // 10. The division rounds down, which leaves a short last strip out of the demand.
    EXPECT_GE(polls, kBreakHeight / c.rowsPerPoll);
    // Checking the whole folder, not just the path, also catches a temporary file left beside the
    // saved one.
    EXPECT_EQ(BreakNames(folder.Path()), std::vector<std::string>{c.file});

    // Raised half way: the file that was there stays, the new one is gone.
    folder.WriteFile(c.file, "the file that was there");
    {
        // polls / 2 must not come to 0, the value that stands for no break. With 40 polls the
        // break comes at 20, and the save must end with fewer than 28.
        cScopedSaveBreak half(polls / 2);
        EXPECT_FALSE(c.write(path.c_str(), image.get()));
        EXPECT_EQ(half.Warnings().size(), 1u);
        // Once raised, the save asks no more than a few times.
        EXPECT_LT(half.Polls(), polls / 2 + 8);
    }
    // The content shows that the old file was neither replaced nor cut short; the listing after it
    // shows that the unfinished new one was removed.
    EXPECT_EQ(folder.ReadFile(c.file), "the file that was there");
    EXPECT_EQ(BreakNames(folder.Path()), std::vector<std::string>{c.file});

    // A new name: nothing is left behind.
    std::filesystem::remove(path);
    {
        cScopedSaveBreak half(polls / 2);
        EXPECT_FALSE(c.write(path.c_str(), image.get()));
        EXPECT_EQ(half.Warnings().size(), 1u);
    }
    EXPECT_TRUE(BreakNames(folder.Path()).empty());
}

// The range leaves out its end, so the indices run from 0 to size() - 1 and a writer added to the
// list is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Writers, SaveBreak, ::testing::Range(std::size_t(0), BreakWriters().size()),
                         [](::testing::TestParamInfo<std::size_t> const& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and each must be unique: "BMP 24" becomes BMP_24, so two
                             // writers may not differ in punctuation alone.
                             std::string name = BreakWriters()[info.param].name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });
