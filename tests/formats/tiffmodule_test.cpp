// The TIFF module: tags, layouts, alpha and icons.
#include "core/cpuinfo.h"
#include "formats/alphamode.h"
#include "formats/formatshooks.h"
#include "formats/tiffmodule.h"

#include "../core/tempfolder.h"
#include "tests/support/heard.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tiffio.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Opens the global PIFile_tiff for the length of one test and closes it again. The alpha modes are
// global too, so the destructor puts back NoPreMultiply for saving and Guess for loading;
// otherwise a test that sets one would change how later tests read and write.
struct Module {
    Module() { Tiff_Open(&PIFile_tiff); }
    ~Module()
    {
        Tiff_Close(&PIFile_tiff);
        SetAlphaSaveMode(NoPreMultiply);
        SetAlphaLoadMode(Guess);
    }
    // The settings lie behind the module's untyped data pointer, so the reference is good only
    // while a Module exists.
    cTiffSettings& Settings() { return static_cast<cTiffData*>(PIFile_tiff.data)->save; }
};

// A layer whose pixels belong to the vector beside it. Moving an Image keeps the vector's buffer,
// so layer.pixels stays right when Pattern returns one; a copy's layer would still point into the
// source's buffer.
struct Image {
    std::vector<std::uint32_t> pixels;
    EMPILayer layer;
    Image(int w, int h, std::uint32_t fill = 0) : pixels(std::size_t(w) * std::size_t(h), fill)
    {
        layer.width = w;
        layer.height = h;
        layer.pixels = pixels.data();
    }
};

// A pattern of opaque colours with transparent and half-transparent pixels.
Image Pattern(int w, int h)
{
    Image im(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The diagonals x + y repeat in fives: alpha 0, then 128, then three of 255. The
            // colours are scaled by alpha, so none exceeds it: at (10, 1) the sum is 11, alpha is
            // 128 and red is 70 * 128 / 255 = 35.
            unsigned const a = (x + y) % 5 == 0 ? 0 : (x + y) % 5 == 1 ? 128 : 255;
            unsigned const r = (x * 7) % 256 * a / 255, g = (y * 13) % 256 * a / 255, b = (x + y) % 256 * a / 255;
            im.pixels[std::size_t(y) * w + x] = nPixel::Make(a, r, g, b);
        }
    return im;
}

// Reads one tag of the first directory through libtiff itself, not through the module under test.
// TIFFGetField writes through an untyped pointer, so T must be the exact type libtiff uses for the
// tag: 16 bits for compression, 32 for rows per strip. A file that does not open and a tag that is
// not set both answer def.
template <class T> T Tag(std::string const& path, ttag_t tag, T def = T())
{
    TIFF* t = TIFFOpen(path.c_str(), "r");
    T v = def;
    if (t) {
        if (!TIFFGetField(t, tag, &v))
            v = def;
        TIFFClose(t);
    }
    return v;
}

std::string Text(std::string const& path, ttag_t tag)
{
    TIFF* t = TIFFOpen(path.c_str(), "r");
    char* v = nullptr;
    // The text belongs to the open handle, so it is copied into the string before TIFFClose. A
    // failed open or an absent tag gives an empty string.
    std::string text = t && TIFFGetField(t, tag, &v) && v ? v : "";
    if (t)
        TIFFClose(t);
    return text;
}

// The kind of the single extra sample, or -1 when the file does not open or does not list exactly
// one. The values array is the handle's own, so it is read before the close.
int ExtraSample(std::string const& path)
{
    TIFF* t = TIFFOpen(path.c_str(), "r");
    std::uint16_t count = 0, *values = nullptr;
    int v = -1;
    if (t && TIFFGetField(t, TIFFTAG_EXTRASAMPLES, &count, &values) && count == 1)
        v = values[0];
    if (t)
        TIFFClose(t);
    return v;
}

} // namespace

TEST(TiffModule, StripsAndTilesFollowTheSizeRules)
{
    // The rows expected are those that fit in 8192 bytes: 100 * 4 = 400 bytes a row gives 20, and
    // 2000 * 3 gives 1. The third case would give 81 and stops at the height of 10. With separate
    // planes a row holds one sample per pixel, so the last case gets 81 despite its four samples.
    struct Case {
        int width, height, samples;
        bool contiguous;
        int rows;
    } const strips[] = {{100, 30, 4, true, 20}, {2000, 30, 3, true, 1}, {100, 10, 1, true, 10}, {100, 300, 4, false, 81}};
    for (Case const& c : strips)
        EXPECT_EQ(ComputeRowsPerStrip(c.width, c.height, c.samples, c.contiguous), c.rows) << c.width;
    // Both sides are multiples of 16, as TIFF asks of tiles, and no case passes 8192 bytes: 48 *
    // 48 * 3 = 6912, and 80 * 80 = 6400 for one plane. A width of 10 still gets a tile 16 wide.
    struct Tile {
        int width, height, samples;
        bool contiguous;
        int tw, tl;
    } const tiles[] = {{40, 40, 4, true, 32, 32}, {500, 500, 3, true, 48, 48}, {500, 500, 4, false, 80, 80}, {10, 70, 4, true, 16, 32}};
    for (Tile const& t : tiles) {
        int tw = 0, tl = 0;
        ComputeTileDims(t.width, t.height, 8, t.samples, t.contiguous, &tw, &tl);
        EXPECT_EQ(tw, t.tw) << t.width;
        EXPECT_EQ(tl, t.tl) << t.width;
    }
}

TEST(TiffModule, AlphaSaveModeChoosesSamplesAndExtraSamples)
{
    Module module;
    TempFolder folder;
    Image im = Pattern(100, 30);
    std::string const path = folder / "a.tif";
    // extra is the ExtraSamples value: 2 for unassociated alpha, 1 for associated, -1 for none.
    // Dropping alpha shortens a row from 400 to 300 bytes, which is why NoAlpha has 27 rows per
    // strip where the others have 20.
    struct Case {
        eAlphaMode mode;
        int samples, extra;
        std::uint32_t rows;
    } const cases[] = {{NoPreMultiply, 4, 2, 20}, {PreMultiply, 4, 1, 20}, {AlphaOnly, 4, 1, 20}, {NoAlpha, 3, -1, 27}};
    for (Case const& c : cases) {
        SetAlphaSaveMode(c.mode);
        ASSERT_EQ(Tiff_Save(&PIFile_tiff, path.c_str(), &im.layer, nullptr), 0);
        EXPECT_EQ(Tag<std::uint16_t>(path, TIFFTAG_SAMPLESPERPIXEL), c.samples) << c.mode;
        EXPECT_EQ(ExtraSample(path), c.extra) << c.mode;
        EXPECT_EQ(Tag<std::uint32_t>(path, TIFFTAG_ROWSPERSTRIP), c.rows);
        EXPECT_EQ(Tag<std::uint16_t>(path, TIFFTAG_COMPRESSION), COMPRESSION_LZW);
        std::string const date = Text(path, TIFFTAG_DATETIME);
        EXPECT_EQ(date.size(), 19u);
        EXPECT_EQ(date[4], ':');
    }
    EMPIFile_Info_t info;
    // The file is now the one of the last case, NoAlpha: three samples of 8 bits make the depth of
    // 24.
    ASSERT_EQ(Tiff_Check(&PIFile_tiff, path.c_str(), &info), 0);
    EXPECT_EQ(info.width, 100);
    EXPECT_EQ(info.height, 30);
    EXPECT_EQ(info.depth, 24);
    EXPECT_STREQ(info.format, "Tiff V6.0");
}

TEST(TiffModule, EveryLayoutAndCompressionRoundTrips)
{
    Module module;
    TempFolder folder;
    // Stored bytes out and in unchanged: associated alpha both ways.
    SetAlphaSaveMode(PreMultiply);
    SetAlphaLoadMode(PreMultiply);
    // Neither 70 nor 45 is a multiple of 16, so a tiled layout has to cut its last column and row
    // of tiles.
    Image im = Pattern(70, 45);
    for (int layout = 0; layout < 4; ++layout)
        for (int compression = 0; compression < 3; ++compression) {
            module.Settings().layout = layout;
            module.Settings().compression = compression;
            char name[16];
            std::snprintf(name, sizeof name, "l%d%d.tif", layout, compression);
            std::string const path = folder / name;
            ASSERT_EQ(Tiff_Save(&PIFile_tiff, path.c_str(), &im.layer, nullptr), 0) << path;
            // Odd layouts store contiguous samples, even ones separate planes. The even ones need
            // the associated alpha set above, since Tiff_Save refuses separate planes with
            // unassociated alpha.
            EXPECT_EQ(Tag<std::uint16_t>(path, TIFFTAG_PLANARCONFIG), layout % 2 ? PLANARCONFIG_CONTIG : PLANARCONFIG_SEPARATE);
            Image back(70, 45, 0x12345678);
            ASSERT_EQ(Tiff_Load(&PIFile_tiff, path.c_str(), &back.layer), 0) << path;
            EXPECT_EQ(back.pixels, im.pixels) << path;
        }
    // A larger layer keeps what the image does not cover; a smaller one takes the top left.
    std::string const path = folder / "l31.tif";
    Image large(80, 50, 0x55);
    ASSERT_EQ(Tiff_Load(&PIFile_tiff, path.c_str(), &large.layer), 0);
    // Index 79 is the right end of row 0, past the image's 70 columns; 49 * 80 starts row 49,
    // below its 45 rows.
    EXPECT_EQ(large.pixels[79], 0x55u);
    EXPECT_EQ(large.pixels[49 * 80], 0x55u);
    // The same pixel (3, 1) on both sides: each layer steps by its own width, 80 here and 70 in
    // the image.
    EXPECT_EQ(large.pixels[80 + 3], im.pixels[70 + 3]);
    Image small(10, 5);
    ASSERT_EQ(Tiff_Load(&PIFile_tiff, path.c_str(), &small.layer), 0);
    EXPECT_EQ(small.pixels[4 * 10 + 9], im.pixels[4 * 70 + 9]);
}

TEST(TiffModule, SeparatePlanesRefuseUnassociatedAlphaAndKeepTheOldFile)
{
    Module module;
    TempFolder folder;
    std::string const path = folder / "keep.tif";
    folder.WriteFile("keep.tif", "old");
    // This mode and layout 0, separate planes, are the refused pair. Whatever the save does before
    // it refuses, the existing file has to keep its bytes.
    SetAlphaSaveMode(NoPreMultiply);
    module.Settings().layout = 0;
    Image im = Pattern(8, 8);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Tiff_Save(&PIFile_tiff, path.c_str(), &im.layer, nullptr), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Tiff 6.0: "), std::string::npos);
    EXPECT_EQ(folder.ReadFile("keep.tif"), "old");
    EXPECT_EQ(Tiff_Save(&PIFile_tiff, (folder / "none/x.tif").c_str(), &im.layer, nullptr), -1);
}

TEST(TiffModule, IconIsTheSecondDirectory)
{
    // Static, because PIFile_tiff is given a pointer to it that can outlast this test.
    static EMPILayerProcs const procs = {
        .newLayer = [](int w, int h) {
            auto* l = new EMPILayer;
            l->width = w;
            l->height = h;
            l->pixels = new std::uint32_t[std::size_t(w) * h]();
            return l;
        },
        .freeLayer = [](EMPILayer* l) {
            delete[] l->pixels;
            delete l;
        }};
    Module module;
    PIFile_tiff.layerProcs = &procs;
    TempFolder folder;
    std::string const path = folder / "icon.tif";
    Image im(20, 10, nPixel::Make(255, 10, 20, 30));
    Image icon(4, 2, nPixel::Make(255, 200, 100, 50));
    ASSERT_EQ(Tiff_Save(&PIFile_tiff, path.c_str(), &im.layer, &icon.layer), 0);
    EMPILayer* got = nullptr;
    int w = 0, h = 0;
    // The width and height answered are those of the main image, 20 x 10, while got is the 4 x 2
    // icon. The caller owns got and gives it back through freeLayer.
    ASSERT_EQ(Tiff_GetIcon(&PIFile_tiff, path.c_str(), &got, &w, &h), 0);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 10);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->width, 4);
    EXPECT_EQ(got->pixels[7], nPixel::Make(255, 200, 100, 50));
    procs.freeLayer(got);
    Image back(20, 10);
    ASSERT_EQ(Tiff_Load(&PIFile_tiff, path.c_str(), &back.layer), 0);
    EXPECT_EQ(back.pixels, im.pixels);

    // A file whose first directory is the reduced image loads from the next one.
    std::string const first = folder / "first.tif";
    TIFF* t = TIFFOpen(first.c_str(), "w");
    ASSERT_NE(t, nullptr);
    // Directory 0 is 2 x 2 and filled with 1, directory 1 is 3 x 3 and filled with 99, so a single
    // pixel tells which one was loaded.
    for (int dir = 0; dir < 2; ++dir) {
        std::uint32_t const side = dir == 0 ? 2 : 3;
        TIFFSetField(t, TIFFTAG_SUBFILETYPE, dir == 0 ? FILETYPE_REDUCEDIMAGE : 0);
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, side);
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, side);
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, side);
        std::uint8_t grey[9];
        std::memset(grey, dir == 0 ? 1 : 99, sizeof grey);
        TIFFWriteEncodedStrip(t, 0, grey, side * side);
        // Ends the current directory and starts an empty one, so each pass has to set its tags
        // again.
        TIFFWriteDirectory(t);
    }
    TIFFClose(t);
    Image g(3, 3);
    ASSERT_EQ(Tiff_Load(&PIFile_tiff, first.c_str(), &g.layer), 0);
    EXPECT_EQ(g.pixels[8], nPixel::Make(255, 99, 99, 99));
}

TEST(TiffModule, OptionsReachTheSaverAndDamageIsRefused)
{
    Module module;
    // Without a requester nothing changes; the settings start as LZW contiguous strips.
    EXPECT_EQ(Tiff_Parameters(&PIFile_tiff), 0);
    EXPECT_EQ(module.Settings().compression, 1);
    EXPECT_EQ(module.Settings().layout, 1);
    // The compression chosen in the requester is the one the next save writes.
    cFormatsHooks hooks;
    // Takes the place of the requester: it gets the setting by pointer, and 2 comes out in the
    // file as PackBits.
    hooks.tiffOptions = [](int* compression) { *compression = 2; };
    SetFormatsHooks(hooks);
    Tiff_Parameters(&PIFile_tiff);
    // The hooks are shared by the whole program, so the empty set goes back before the next
    // assertion that could end the test.
    SetFormatsHooks(cFormatsHooks());
    TempFolder folder;
    Image opaque(5, 5, nPixel::Make(255, 1, 2, 3));
    ASSERT_EQ(Tiff_Save(&PIFile_tiff, (folder / "p.tif").c_str(), &opaque.layer, nullptr), 0);
    EXPECT_EQ(Tag<std::uint16_t>(folder / "p.tif", TIFFTAG_COMPRESSION), COMPRESSION_PACKBITS);

    // One directory entry, ImageWidth, and nothing else.
    unsigned char const bad[] = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0, 1, 4, 0, 1, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0};
    folder.WriteFile("bad.tif", std::string(reinterpret_cast<char const*>(bad), sizeof bad));
    Image im(4, 4);
    EMPIFile_Info_t info;
    EXPECT_EQ(Tiff_Check(&PIFile_tiff, (folder / "bad.tif").c_str(), &info), -1);
    // The refusals below may print to stderr; that text is held back until the end of the test and
    // dropped.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Tiff_Load(&PIFile_tiff, (folder / "bad.tif").c_str(), &im.layer), -1);
    EXPECT_EQ(Tiff_Load(&PIFile_tiff, (folder / "missing.tif").c_str(), &im.layer), -1);
    // Its icon: the refusal as a value, saying nothing; the module says it once.
    {
        cHeard heard;
        EMPILayer* icon = nullptr;
        int w = 0, h = 0;
        cLoadRefusal const refusal = TiffGetIcon(&PIFile_tiff, (folder / "bad.tif").c_str(), &icon, &w, &h);
        EXPECT_EQ(refusal.detail, eRefusalDetail::kTiffNoImage);
        EXPECT_EQ(icon, nullptr);
        EXPECT_TRUE(heard.Said().empty());
        EXPECT_EQ(Tiff_GetIcon(&PIFile_tiff, (folder / "bad.tif").c_str(), &icon, &w, &h), -1);
        EXPECT_EQ(heard.Said(), std::vector<std::string>{LoadRefusalText(refusal)});
        // A file without an icon is refused nothing.
        heard.Clear();
        // A default cLoadRefusal means nothing was refused. TiffGetIcon still fills in the size
        // here, while Tiff_GetIcon answers -1 for the same file without a message.
        EXPECT_EQ(TiffGetIcon(&PIFile_tiff, (folder / "p.tif").c_str(), &icon, &w, &h), cLoadRefusal());
        EXPECT_EQ(icon, nullptr);
        EXPECT_EQ(w, 5);
        EXPECT_EQ(Tiff_GetIcon(&PIFile_tiff, (folder / "p.tif").c_str(), &icon, &w, &h), -1);
        EXPECT_TRUE(heard.Said().empty());
    }
    testing::internal::GetCapturedStderr();
}

namespace {

// A new JPEG TIFF, RGB, 16 pixels wide.
TIFF* NewJpegTiff(std::string const& path, std::uint32_t rows, std::uint32_t rowsPerStrip)
{
    // The caller owns the handle and must close it; null means the file could not be created.
    TIFF* t = TIFFOpen(path.c_str(), "w");
    if (!t)
        return nullptr;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 16u);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, rows);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    return t;
}

// A JPEG TIFF of one strip of rows x 16 pixels of one colour (libtiff's own coder).
void WriteJpegStrip(std::string const& path, std::uint32_t rows, std::uint8_t const rgb[3])
{
    TIFF* t = NewJpegTiff(path, rows, rows);
    ASSERT_NE(t, nullptr);
    std::vector<std::uint8_t> pixels(16 * std::size_t(rows) * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = rgb[i % 3];
    EXPECT_GT(TIFFWriteEncodedStrip(t, 0, pixels.data(), tmsize_t(pixels.size())), 0);
    TIFFClose(t);
}

} // namespace

// A strip whose codec decodes fewer rows than the strip holds (a JPEG stream
// shorter than its strip): the rows it leaves read as nothing decoded, never
// as what the strip before left in the reader's buffer.
TEST(TiffModule, RowsACodecLeavesAreNotAnEarlierStrips)
{
    Module module;
    TempFolder folder;
    // The colours lie far apart, so the limits of 200 and 100 below hold despite the loss of JPEG
    // coding.
    std::uint8_t const red[3] = {250, 0, 0}, blue[3] = {0, 0, 250};
    // Two strips of 16 rows: the first red, the second only 8 rows of blue.
    WriteJpegStrip(folder / "red.tif", 16, red);
    WriteJpegStrip(folder / "blue.tif", 8, blue);
    std::vector<std::uint8_t> strips[2];
    // The coder's tables, which both files share (the same quality).
    std::vector<std::uint8_t> tables;
    char const* const parts[2] = {"red.tif", "blue.tif"};
    for (int i = 0; i < 2; ++i) {
        TIFF* t = TIFFOpen((folder / parts[i]).c_str(), "r");
        ASSERT_NE(t, nullptr);
        // Offset and byte count place the coded strip within the file, so that its bytes can be
        // cut out below without decoding them.
        std::uint64_t const at = TIFFGetStrileOffset(t, 0), n = TIFFGetStrileByteCount(t, 0);
        std::uint32_t count = 0;
        void* data = nullptr;
        ASSERT_TRUE(TIFFGetField(t, TIFFTAG_JPEGTABLES, &count, &data) && data);
        // data belongs to the handle, so the tables are copied before the close.
        std::vector<std::uint8_t> const own(static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + count);
        if (i == 0)
            tables = own;
        // The combined file has a single JPEGTables tag for both strips, which works only when the
        // two sets of tables are equal.
        EXPECT_EQ(own, tables);
        TIFFClose(t);
        std::string const bytes = folder.ReadFile(parts[i]);
        ASSERT_LE(at + n, bytes.size());
        strips[i].assign(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + n));
    }
    std::string const path = folder / "short.tif";
    // 32 rows in strips of 16 make two strips. The second gets a stream of only 8 rows, so rows 16
    // to 23 have data and rows 24 to 31 have none.
    TIFF* t = NewJpegTiff(path, 32, 16);
    ASSERT_NE(t, nullptr);
    // libtiff accepts this tag only once the JPEG codec is chosen, which NewJpegTiff has done. The
    // strips were coded without tables of their own and need these to decode.
    TIFFSetField(t, TIFFTAG_JPEGTABLES, std::uint32_t(tables.size()), tables.data());
    for (std::uint32_t s = 0; s < 2; ++s)
        ASSERT_EQ(TIFFWriteRawStrip(t, s, strips[s].data(), tmsize_t(strips[s].size())), tmsize_t(strips[s].size()));
    TIFFClose(t);

    Image im(16, 32);
    testing::internal::CaptureStderr();
    int const loaded = Tiff_Load(&PIFile_tiff, path.c_str(), &im.layer);
    // The capture ends before the assertion, so a failed load shows its message and leaves no
    // capture open.
    std::string const said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(loaded, 0) << said;
    auto pixel = [&im](int x, int y) { return im.pixels[std::size_t(y) * 16 + std::size_t(x)]; };
    EXPECT_GT(nPixel::Red(pixel(3, 4)), 200u);
    EXPECT_GT(nPixel::Blue(pixel(3, 20)), 200u);
    // Rows 24 to 31: no red of the first strip.
    for (int y = 24; y < 32; ++y)
        EXPECT_LT(nPixel::Red(pixel(3, y)), 100u) << y;
}

namespace {

// One variant of a 509 x 383 file, written by libtiff.
struct Variant {
    char const* name;
    std::uint16_t samples, photometric, compression, planar;
    std::uint32_t rowsPerStrip; // 0: tiles of 16 x 16
    bool reducedFirst;          // the full image in the second directory
};

// Both are prime, so tiles and every strip height above 1 leave a remainder: 509 = 31 * 16 + 13
// and 383 = 54 * 7 + 5.
constexpr std::uint32_t kW = 509, kH = 383;

// Sample s of pixel (x, y) as stored: alpha last, the colours within it (associated).
std::uint8_t Stored(Variant const& v, std::uint32_t x, std::uint32_t y, int s)
{
    // Depends on position and sample alone, so WriteVariant and Want arrive at the same bytes
    // independently.
    auto raw = [x, y](int k) { return std::uint8_t((x * 37 + y * 11 + std::uint32_t(k) * 71 + (x * y) % 13) & 255); };
    if (v.samples < 4)
        return raw(s);
    // Alpha is at least 128 and the colours are scaled to stay within it. At (1, 0) raw(3) is 37 +
    // 213 = 250, so alpha is 250 and sample 0 is 37 * 250 / 255 = 36.
    unsigned const a = raw(3) | 0x80u;
    return std::uint8_t(s == 3 ? a : raw(s) * a / 255);
}

// The pixel the file holds at (x, y).
Pixel Want(Variant const& v, std::uint32_t x, std::uint32_t y)
{
    if (v.samples == 1) {
        unsigned const g = Stored(v, x, y, 0);
        // The colour map of WriteVariant runs backwards, so index 10 shows as 245.
        unsigned const c = v.photometric == PHOTOMETRIC_PALETTE ? 255 - g : g;
        return nPixel::Make(255, c, c, c);
    }
    return nPixel::Make(v.samples == 4 ? Stored(v, x, y, 3) : 255, Stored(v, x, y, 0), Stored(v, x, y, 1),
                        Stored(v, x, y, 2));
}

void WriteVariant(std::string const& path, Variant const& v)
{
    TIFF* t = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(t, nullptr);
    // A 2 x 2 image of two one-row strips comes first; TIFFWriteDirectory then ends its directory,
    // and the tags after it go into the second.
    if (v.reducedFirst) {
        TIFFSetField(t, TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 2u);
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, 2u);
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 1u);
        std::uint8_t small[2] = {9, 9};
        TIFFWriteEncodedStrip(t, 0, small, 2);
        TIFFWriteEncodedStrip(t, 1, small, 2);
        TIFFWriteDirectory(t);
    }
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, kW);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, kH);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, v.samples);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, v.photometric);
    TIFFSetField(t, TIFFTAG_COMPRESSION, v.compression);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, v.planar);
    if (v.samples == 4) {
        std::uint16_t const extra = EXTRASAMPLE_ASSOCALPHA;
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    std::vector<std::uint16_t> map(256);
    // Map entries have 16 bits, and 257 spreads 0..255 over 0..65535: index 10 holds 245 * 257 =
    // 62965, whose high byte is 245.
    for (int i = 0; i < 256; ++i)
        map[std::size_t(i)] = std::uint16_t((255 - i) * 257);
    if (v.photometric == PHOTOMETRIC_PALETTE)
        TIFFSetField(t, TIFFTAG_COLORMAP, map.data(), map.data(), map.data());
    // Separate planes take one pass per sample with one byte per pixel; contiguous samples take a
    // single pass with all of them together.
    int const planes = v.planar == PLANARCONFIG_SEPARATE ? v.samples : 1;
    int const per = v.planar == PLANARCONFIG_SEPARATE ? 1 : v.samples;
    bool const tiled = v.rowsPerStrip == 0;
    // A strip is treated as a chunk of full width, so the x0 loop below runs once for strips.
    std::uint32_t const cw = tiled ? 16 : kW, ch = tiled ? 16 : v.rowsPerStrip;
    if (tiled) {
        TIFFSetField(t, TIFFTAG_TILEWIDTH, cw);
        TIFFSetField(t, TIFFTAG_TILELENGTH, ch);
    } else {
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, ch);
    }
    std::vector<std::uint8_t> chunk(std::size_t(cw) * ch * std::size_t(per));
    for (int p = 0; p < planes; ++p)
        for (std::uint32_t y0 = 0; y0 < kH; y0 += ch)
            for (std::uint32_t x0 = 0; x0 < kW; x0 += cw) {
                // The last strip is cut to the rows left: with 7 per strip, the one at row 378 has
                // 5. A tile is written whole, and Stored also fills the part past the edges, with
                // bytes the reader must leave out.
                std::uint32_t const rows = tiled ? ch : std::min(ch, kH - y0);
                for (std::uint32_t y = 0; y < rows; ++y)
                    for (std::uint32_t x = 0; x < cw; ++x)
                        for (int s = 0; s < per; ++s)
                            chunk[(y * cw + x) * std::size_t(per) + std::size_t(s)] =
                                Stored(v, x0 + x, y0 + y, planes > 1 ? p : s);
                tmsize_t const bytes = tmsize_t(rows) * cw * per;
                if (tiled)
                    TIFFWriteEncodedTile(t, TIFFComputeTile(t, x0, y0, 0, std::uint16_t(p)), chunk.data(), bytes);
                else
                    TIFFWriteEncodedStrip(t, TIFFComputeStrip(t, y0, std::uint16_t(p)), chunk.data(), bytes);
            }
    TIFFClose(t);
}

} // namespace

// Files of many strips or tiles, of every layout, codec and kind of sample, as
// libtiff writes them, read on one processor and on several (each its own share
// of the chunks through a handle of its own) to the pixels they hold.
TEST(TiffModule, ManyChunksReadOnAnyNumberOfProcessors)
{
    Module module;
    SetAlphaLoadMode(PreMultiply);
    TempFolder folder;
    Variant const variants[] = {
        {"raw rows", 3, PHOTOMETRIC_RGB, COMPRESSION_NONE, PLANARCONFIG_CONTIG, 1, false},
        {"raw strips", 3, PHOTOMETRIC_RGB, COMPRESSION_NONE, PLANARCONFIG_CONTIG, 7, false},
        {"lzw", 3, PHOTOMETRIC_RGB, COMPRESSION_LZW, PLANARCONFIG_CONTIG, 5, false},
        {"deflate rgba", 4, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE, PLANARCONFIG_CONTIG, 3, false},
        {"raw rgba", 4, PHOTOMETRIC_RGB, COMPRESSION_NONE, PLANARCONFIG_CONTIG, 2, false},
        {"packbits tiles", 3, PHOTOMETRIC_RGB, COMPRESSION_PACKBITS, PLANARCONFIG_CONTIG, 0, false},
        {"separate", 3, PHOTOMETRIC_RGB, COMPRESSION_LZW, PLANARCONFIG_SEPARATE, 4, false},
        {"separate rgba tiles", 4, PHOTOMETRIC_RGB, COMPRESSION_NONE, PLANARCONFIG_SEPARATE, 0, false},
        {"grey", 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_LZW, PLANARCONFIG_CONTIG, 2, false},
        {"palette", 1, PHOTOMETRIC_PALETTE, COMPRESSION_NONE, PLANARCONFIG_CONTIG, 1, false},
        {"second directory", 3, PHOTOMETRIC_RGB, COMPRESSION_NONE, PLANARCONFIG_CONTIG, 1, true},
    };
    std::vector<std::uint32_t> want(std::size_t(kW) * kH);
    for (Variant const& v : variants) {
        SCOPED_TRACE(v.name);
        std::string const path = folder / "v.tif";
        WriteVariant(path, v);
        for (std::uint32_t y = 0; y < kH; ++y)
            for (std::uint32_t x = 0; x < kW; ++x)
                want[y * kW + x] = Want(v, x, y);
        for (int processors : {1, 4}) {
            nOS::nCPUInfo::SetFakeProcessorCount(processors);
            // Every pixel wanted has an alpha of 128 or more, so none equals the fill and a chunk
            // that was not read shows up.
            Image got(int(kW), int(kH), 0x5a5a5a5a);
            SCOPED_TRACE(processors);
            int const loaded = Tiff_Load(&PIFile_tiff, path.c_str(), &got.layer);
            // Put back before the assertion, which may end the test and would leave the fake count
            // to later tests.
            nOS::nCPUInfo::SetFakeProcessorCount(0);
            ASSERT_EQ(loaded, 0) << processors;
            EXPECT_EQ(got.pixels, want) << processors << " processors";
        }
    }
}
