// Image files whose header declares far more than their bytes can hold: every reader
// refuses them, saying so, before anything of the declared size is touched (the memory
// a load takes is the growth of the peak resident size of a child process that loads
// into a block of the declared size), while flat images, the densest that writers
// make, still load.
#include "core/localstring.h"
#include "core/localtable.h"
#include "core/warn.h"
#include "formats/alphamode.h"
#include "formats/bmp.h"
#include "formats/deep.h"
#include "formats/deepmovie.h"
#include "formats/formatshooks.h"
#include "formats/intern/declaredsize.h"
#include "formats/gif.h"
#include "formats/ilbm.h"
#include "formats/jpegfile.h"
#include "formats/loadimage.h"
#include "formats/pcx.h"
#include "formats/pngfile.h"
#include "formats/ppm.h"
#include "formats/psd.h"
#include "formats/rgb8.h"
#include "formats/savesettings.h"
#include "formats/sixrn.h"
#include "formats/sun.h"
#include "formats/tga.h"
#include "formats/tiffmodule.h"
#include "raster/rgbablock.h"

#include "../core/tempfolder.h"
#include "tests/support/heard.h"
#include "tests/support/peakmemory.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nDeclaredSizeTest {

// The deleter pairs AllocBlock with rgbablock_free, so a Block gives its pixels back on every way
// out of a test, a failed ASSERT included.
struct BlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockFree>;

// Reads a file into a block; why not.
using tLoad = std::function<cLoadRefusal(char const* path, RGBABlock* block)>;

// High byte first; bits above the low 16 are dropped. Be16(20000) gives 4e 20, and Be32 builds on
// it with the upper half in front.
std::string Be16(unsigned v)
{
    return {char(v >> 8), char(v)};
}
std::string Be32(std::uint32_t v)
{
    return Be16(v >> 16) + Be16(v & 0xffff);
}
// Low byte first, the mirror of Be16: Le16(20000) gives 20 4e.
std::string Le16(unsigned v)
{
    return {char(v), char(v >> 8)};
}
std::string Le32(std::uint32_t v)
{
    return Le16(v & 0xffff) + Le16(v >> 16);
}
// The length counts the body alone: an odd body is followed by one zero byte that the length
// leaves out, so that the next chunk starts at an even offset. The id must have four characters.
std::string Chunk(char const* id, std::string const& body)
{
    return std::string(id, 4) + Be32(std::uint32_t(body.size())) + body + (body.size() % 2 ? std::string(1, 0) : "");
}
// The length covers the four type bytes and the chunks, but not FORM and the length field itself.
std::string Form(char const* type, std::string const& chunks)
{
    return "FORM" + Be32(std::uint32_t(4 + chunks.size())) + std::string(type, 4) + chunks;
}

// What a load answered, what it took and how much it said.
struct cLoadRun {
    // Stays false when no block of the declared size could be had, so that a load never tried is
    // not taken for one that answered kNone.
    bool ran = false;
    eLoadRefusal why = eLoadRefusal::kNone; // the load's refusal
    std::size_t said = 0;                   // the warnings given
    std::uint64_t grownKb = 0;              // the peak resident size over the size before the load
};

// A load into a block of w x h made beforehand (its pages not yet written; one of each
// size serves every load that fails), with the program's texts, in the child process
// that runs the loads.
cLoadRun Measure(std::string const& path, int w, int h, tLoad const& load)
{
    // Static, so that the blocks outlive the call. The map is keyed by both sides; the huge cases
    // use two sizes only, J x J and S x S, and thus share two blocks.
    static std::map<std::pair<int, int>, Block> blocks;
    cLoadRun run;
    // A new size makes an empty entry, filled below. If the allocation fails the entry stays empty
    // and the next call of that size tries again.
    Block& block = blocks[{w, h}];
    if (!block)
        block.reset(AllocBlock(w, h));
    if (!block)
        return run;
    // Made before the peak is taken, so that what the listener itself needs is not counted as
    // growth.
    cHeard heard;
    // The size before the load is taken here, after the block exists; nothing but the load may
    // come between this line and GrownKb, or its memory would be charged to the reader.
    nPeakMemory::cPeak const peak;
    run.why = load(path.c_str(), block.get()).why;
    run.grownKb = peak.GrownKb();
    run.said = heard.Said().size();
    run.ran = true;
    return run;
}

Block Flat(int w, int h, Pixel colour)
{
    Block b(AllocBlock(w, h));
    b->Fill(colour);
    return b;
}

// A JPEG written by libjpeg: progressive and with optimal tables when asked, so that a
// flat image takes a bit a block.
bool WriteJpeg(std::string const& path, RGBABlock const* block, bool progressive)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // Nothing of libjpeg exists yet, so there is nothing to destroy on this way out.
    if (!f)
        return false;
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = JDIMENSION(block->width);
    c.image_height = JDIMENSION(block->height);
    c.input_components = 4;
    // Four bytes a pixel, read in the order alpha, red, green, blue, so that rows go in without a
    // conversion; the alpha is not stored. It must be set before jpeg_set_defaults, which chooses
    // the colour space of the file from it.
    c.in_color_space = JCS_EXT_ARGB;
    jpeg_set_defaults(&c);
    // Both kinds get optimal tables; the argument decides about the progressive scans only.
    c.optimize_coding = TRUE;
    if (progressive)
        jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        // jpeg_write_scanlines advances next_scanline, which ends the loop and also picks the row.
        // The offset is computed as size_t, so that it does not wrap for large blocks.
        JSAMPROW row = reinterpret_cast<JSAMPROW>(block->pixels + std::size_t(c.next_scanline) * block->width);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    // Output is buffered by stdio, so the result of fclose tells whether the last bytes were
    // written.
    return std::fclose(f) == 0;
}

// A small real JPEG whose frame header is made to declare w x h.
std::string DeclaringJpeg(TempFolder const& folder, bool progressive, unsigned w, unsigned h)
{
    Block small = Flat(8, 8, nPixel::Make(255, 90, 90, 90));
    std::string const path = folder / "small.jpg";
    EXPECT_TRUE(WriteJpeg(path, small.get(), progressive));
    std::string bytes = folder.ReadFile("small.jpg");
    // The marker differs by kind: ff c0 opens the frame header of a baseline file, ff c2 that of a
    // progressive one.
    std::size_t const sof = bytes.find(progressive ? "\xff\xc2" : "\xff\xc0");
    EXPECT_NE(sof, std::string::npos);
    // After the marker come two bytes of length and one of precision, so the sides start at 5, the
    // height before the width. The scan data stay those of 8 x 8 pixels.
    bytes.replace(sof + 5, 4, Be16(h) + Be16(w));
    return bytes;
}

// A 2 x 2 PNG whose header declares w x h (its check sum made right again).
std::string DeclaringPng(TempFolder const& folder, std::uint32_t w, std::uint32_t h)
{
    Block small = Flat(2, 2, nPixel::Make(255, 1, 2, 3));
    EXPECT_EQ(SavePNG32((folder / "small.png").c_str(), small.get()), 1);
    std::string bytes = folder.ReadFile("small.png");
    // The sides follow 8 bytes of signature, 4 of chunk length and 4 of chunk type: 8 + 4 + 4 =
    // 16.
    bytes.replace(16, 8, Be32(w) + Be32(h));
    // The sum covers the chunk's type and its 13 bytes of data, 17 bytes from offset 12, and is
    // stored right behind them at 12 + 17 = 29. With it made right, only the declared size is
    // wrong.
    std::uint32_t const crc = std::uint32_t(crc32(0, reinterpret_cast<unsigned char const*>(bytes.data()) + 12, 17));
    bytes.replace(29, 4, Be32(crc));
    return bytes;
}

// A grey TIFF of one strip, its data the given bytes.
std::string DeclaringTiff(unsigned compression, std::uint32_t w, std::uint32_t h, std::string const& data)
{
    // Type 4 is a 32-bit value and type 3 a 16-bit one. The entries stand in rising order of tag,
    // as TIFF demands; a new one has to keep that order.
    struct Entry {
        unsigned tag, type;
        std::uint32_t value;
    } const entries[] = {{256, 4, w}, {257, 4, h}, {258, 3, 8}, {259, 3, compression}, {262, 3, 1},
                         {273, 4, 0}, {277, 3, 1}, {278, 4, h}, {279, 4, std::uint32_t(data.size())}};
    std::uint32_t const count = sizeof entries / sizeof entries[0];
    // Header, entry count, entries and the closing zero offset: 8 + 2 + 12 * 9 + 4 = 122, where
    // the strip starts. It follows the number of entries by itself.
    std::uint32_t const dataAt = 8 + 2 + 12 * count + 4;
    std::string t = "II*" + std::string(1, 0) + Le32(8) + Le16(count);
    for (Entry const& e : entries) {
        // The strip's offset depends on the size of the table, so its entry holds 0 there and gets
        // the real value here.
        std::uint32_t const v = e.tag == 273 ? dataAt : e.value;
        // Each entry has one value, kept in the entry itself. A 16-bit value takes the first two
        // of the four bytes and zeros fill the rest, which keeps every entry at 12 bytes.
        t += Le16(e.tag) + Le16(e.type) + Le32(1) + (e.type == 3 ? Le16(v) + Le16(0) : Le32(v));
    }
    return t + Le32(0) + data;
}

// Loads straight into the block, as the layer borrows its pixels. The module is a global: it is
// opened and closed here only if nobody holds it open, so a test that opened it keeps its module
// and settings across the call.
cLoadRefusal LoadTiff(char const* path, RGBABlock* block)
{
    EMPILayer layer;
    layer.width = block->width;
    layer.height = block->height;
    layer.pixels = reinterpret_cast<std::uint32_t*>(block->pixels);
    bool const opened = !PIFile_tiff.data;
    if (opened)
        Tiff_Open(&PIFile_tiff);
    cLoadRefusal result = TiffLoad(&PIFile_tiff, path, &layer);
    if (opened)
        Tiff_Close(&PIFile_tiff);
    return result;
}

// The refusal may come from opening or from reading the first frame, and either is the answer. The
// movie is closed whatever the frame gave; after a failed opening there is none to close.
cLoadRefusal LoadGif(char const* path, RGBABlock* block)
{
    cLoadRefusal opened;
    void* movie = GifOpenMovie(path, &opened);
    if (!movie)
        return opened;
    cLoadRefusal read = GifReadFrame(movie, 0, block);
    GifCloseMovie(movie);
    return read;
}

// The same path as LoadGif, through the movie functions of DEEP, so that their own check of the
// size is reached as well as LiDeep's.
cLoadRefusal LoadDeepMovie(char const* path, RGBABlock* block)
{
    cLoadRefusal opened;
    deepMovie* movie = DeepOpenMovie(path, &opened);
    if (!movie)
        return opened;
    cLoadRefusal read = DeepReadFrame(movie, 0, block);
    DeepCloseMovie(movie);
    return read;
}

// Saves a flat image as a GIF of one colour.
bool SaveFlatGif(char const* path, RGBABlock const* flat)
{
    cFormatsHooks hooks;
    // Stands in for a real quantizer and is right for flat images only: calloc leaves every index
    // at 0, and palette entry 0 takes the colour of the first pixel.
    hooks.getQuantize = [](RGBABlock const* image, int, Pixel** palette, int) {
        auto* index = static_cast<unsigned char*>(std::calloc(std::size_t(image->width) * (std::size_t(image->height) + 1), 1));
        *palette = static_cast<Pixel*>(std::calloc(256, sizeof(Pixel)));
        (*palette)[0] = image->pixels[0];
        return index;
    };
    SetFormatsHooks(hooks);
    // The palette and dither modes are globals; they are kept here and put back after the save, so
    // that other tests do not inherit the values set below.
    int const mode = GifPalMode, dither = GifDitherMode;
    GifPalMode = 3;
    GifDitherMode = 0;
    bool const saved = SauveGif(path, flat) == 0;
    GifPalMode = mode;
    GifDitherMode = dither;
    // The hooks are reset to an empty set, not to whatever was set before the call.
    SetFormatsHooks(cFormatsHooks());
    return saved;
}

// The front end, into a block of the caller's size.
cLoadRefusal FrontEnd(char const* path, RGBABlock* block)
{
    // The first test knows this function by its address and expects one warning from it, so a case
    // must name it directly: wrapped in a lambda it would be counted among the silent readers.
    return LoadImageInto(path, block);
}

std::string DeepHeader(unsigned w, unsigned h, unsigned compression)
{
    // A count of four, then four pairs of type and depth, 8 bits each: 4 + 4 * 4 = 20 bytes,
    // describing pixels of 32 bits.
    std::string dpel = Be32(4);
    for (unsigned type = 1; type <= 4; ++type)
        dpel += Be16(type) + Be16(8);
    return Chunk("DGBL", Be16(w) + Be16(h) + Be16(compression) + std::string(2, 1)) +
           Chunk("DLOC", Be16(w) + Be16(h) + Be32(0)) + Chunk("DPEL", dpel);
}


// The files are written first, a child process then loads them and only records what happened, and
// the parent checks the records, since an expectation that failed in the child would not be
// counted here.
TEST(DeclaredSize, FewBytesDeclaringHugeImagesAreRefusedBeforeTheirMemoryIsTouched)
{
    TempFolder folder;
    // A JPEG of the largest page side, 20000 x 20000 for the others; smaller under the
    // sanitizers, whose shadow of a block made and freed counts an eighth of it.
#ifdef VELMORA_TEST_SANITIZED
    constexpr unsigned S = 4000, J = 4000;
#else
    // At four bytes a pixel, S makes a block of 1,600,000,000 bytes and J one of 4,294,705,156,
    // just under 2^32. S also has to fit the 16-bit size fields that several of the headers have.
    constexpr unsigned S = 20000, J = 32767;
#endif
    std::string const zeros(200, 0);
    std::string pcx(128, 0);
    pcx.replace(0, 4, std::string("\x0a\x05\x01\x08", 4));
    // PCX stores the last column and row, hence S - 1. Three planes of S bytes a row make
    // 1,200,000,000 bytes, while the 160 bytes of ff that follow in the case are 80 runs of 63, or
    // 5040 bytes.
    pcx.replace(8, 4, Le16(S - 1) + Le16(S - 1));
    pcx[65] = 3;
    pcx.replace(66, 2, Le16(S));
    std::string sixrn(1024, 0);
    sixrn.replace(0, 6, Be32(59520) + Be16(2));
    sixrn.replace(160, 4, Be16(S) + Be16(S));
    // Ends before the compression word, which each case adds: 0 for raw rows, 1 for runs. Runs
    // begin with a 2-byte length for each row of each channel, here 3 * 20000 * 2 = 120,000 bytes
    // against the 200 present.
    std::string const psdHead = "8BPS" + Be16(1) + std::string(6, 0) + Be16(3) + Be32(S) + Be32(S) + Be16(8) + Be16(3) +
                                Be32(0) + Be32(0) + Be32(0);
    std::string const tgaHead = std::string(2, 0) + "%" + std::string(9, 0) + Le16(S) + Le16(S) + std::string("\x18\x00", 2);
    std::string const gifImage = "," + Le16(0) + Le16(0) + Le16(S) + Le16(S) + std::string(1, 0);
    std::string const bmhd = Be16(S) + Be16(S) + Be32(0) + std::string("\x18\x00\x01\x00", 4) + std::string(10, 0);
    // The two copies differ in byte 2 alone: 10 for runs, 2 for raw pixels. The 280 bytes of ff in
    // the run case are 70 packets of 128 pixels, 8960 of the 400 million declared.
    std::string tgaRle = tgaHead, tgaRaw = tgaHead;
    tgaRle[2] = 10;
    tgaRaw[2] = 2;
    struct Case {
        char const* name;
        std::string bytes;
        // Must equal the sides in the header: Measure makes the block from them, and the memory
        // limit below is reckoned from them.
        unsigned w, h;
        tLoad load;
        eLoadRefusal why = eLoadRefusal::kBeyondFile;
    } const cases[] = {
        {"big.jpg", DeclaringJpeg(folder, false, J, J), J, J, FrontEnd},
        {"bigp.jpg", DeclaringJpeg(folder, true, J, J), J, J, FrontEnd},
        {"big.png", DeclaringPng(folder, S, S), S, S, [](char const* p, RGBABlock* b) { return ReadPng(p, b, Guess); }},
        {"big.gif", "GIF89a" + Le16(S) + Le16(S) + std::string("\x80\x00\x00\x00\x00\x00\xff\xff\xff", 9) + gifImage +
                        std::string("\x02\x14", 2) + std::string(20, 'x') + std::string("\x00\x3b", 2),
         S, S, LoadGif},
        {"big.psd", psdHead + Be16(0) + zeros, S, S, FrontEnd},
        // Its table of row lengths does not fit in the file: damaged.
        {"bigrle.psd", psdHead + Be16(1) + zeros, S, S, ReadPhotoshop, eLoadRefusal::kDamaged},
        {"big.pcx", pcx + std::string(160, char(0xff)), S, S, FrontEnd},
        {"big.tga", tgaRle + std::string(280, char(0xff)), S, S, ReadTga},
        {"bigraw.tga", tgaRaw + zeros, S, S, ReadTga},
        {"big.ras", Be32(0x59a66a95) + Be32(S) + Be32(S) + Be32(24) + Be32(270) + Be32(2) + Be32(0) + Be32(0) +
                        std::string(270, char(0x80)),
         S, S, ReadSun},
        {"bigraw.ras", Be32(0x59a66a95) + Be32(S) + Be32(S) + Be32(24) + Be32(270) + Be32(1) + Be32(0) + Be32(0) + zeros,
         S, S, ReadSun},
        {"big.tif", DeclaringTiff(1, S, S, zeros), S, S, LoadTiff},
        {"bigzip.tif", DeclaringTiff(8, S, S, std::string("\x78\x9c", 2) + zeros), S, S, LoadTiff},
        {"biglzw.tif", DeclaringTiff(5, S, S, std::string(1, char(0x80)) + zeros), S, S, LoadTiff},
        {"big.ppm", "P6\n" + std::to_string(S) + " " + std::to_string(S) + "\n255\n" + zeros, S, S, ReadPpm},
        {"bigraw.bmp", "BM" + Le32(254) + Le32(0) + Le32(54) + Le32(40) + Le32(S) + Le32(S) + Le16(1) + Le16(24) +
                           Le32(0) + Le32(0) + std::string(16, 0) + zeros,
         S, S, ReadBMP},
        {"big.iff", Form("ILBM", Chunk("BMHD", bmhd) + Chunk("BODY", zeros)), S, S, FrontEnd},
        {"big.rgb8", Form("RGB8", Chunk("BMHD", bmhd) + Chunk("BODY", zeros)), S, S,
         LiRGB8},
        {"big.6rn", sixrn + zeros, S, S, Li6rn},
        {"big.deep", Form("DEEP", DeepHeader(S, S, 1) + Chunk("DBOD", zeros)), S, S, LiDeep},
        {"bigfibo.deep", Form("DEEP", DeepHeader(S, S, 5) + Chunk("VLDC", std::string(32, 0)) + Chunk("DBOD", zeros)),
         S, S, LiDeep},
        {"bigmovie.deep", Form("DEEP", DeepHeader(S, S, 1) + Chunk("NIMA", Be32(2)) + Chunk("DBOD", zeros)), S, S,
         LoadDeepMovie},
    };
    constexpr std::size_t kCases = sizeof cases / sizeof cases[0];
    for (Case const& c : cases) {
        // Guards the premise that the files are tiny; the 6rn one already takes 1024 + 200 = 1224
        // bytes.
        ASSERT_LT(c.bytes.size(), 1400u) << c.name;
        folder.WriteFile(c.name, c.bytes);
    }
    // Every load in one child process, the peak reset before each.
    struct cRuns {
        // Plain values without pointers, so the records mean the same in the parent as in the
        // child that made them.
        cLoadRun runs[kCases];
    };
    nPeakMemory::cMeasured<cRuns> const all = nPeakMemory::InChild<cRuns>(
        [] {},
        [&] {
            cRuns r;
            for (std::size_t i = 0; i < kCases; ++i)
                r.runs[i] = Measure(folder / cases[i].name, int(cases[i].w), int(cases[i].h), cases[i].load);
            return r;
        });
    ASSERT_TRUE(all.ran);
    for (std::size_t i = 0; i < kCases; ++i) {
        Case const& c = cases[i];
        cLoadRun const& run = all.result.runs[i];
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(run.ran);
        EXPECT_EQ(run.why, c.why) << LoadRefusalName(run.why);
        // A reader gives its refusal and says nothing; the front end says it once.
        auto const* const load = c.load.target<cLoadRefusal (*)(char const*, RGBABlock*)>();
        // target gives a pointer only if the case holds a plain function of exactly this type; for
        // a lambda, as the PNG case has, it is null, so it is tested before it is followed.
        EXPECT_EQ(run.said, load && *load == &FrontEnd ? 1u : 0u);
        // The row buffers of the declared width at most.
        EXPECT_LT(run.grownKb, (24u << 10) + nPeakMemory::ShadowKb(std::uint64_t(c.w) * c.h * sizeof(Pixel)));
    }
}

// The counterpart of the refusals: a limit set too tight would turn away honest files, and flat
// images come nearest to it. Each case is saved, loaded into a fresh block and compared.
TEST(DeclaredSize, FlatImagesTheDensestWritersMakeStillLoad)
{
    TempFolder folder;
    constexpr int W = 512, H = 384;
    Pixel const colour = nPixel::Make(255, 40, 120, 200);
    Block flat = Flat(W, H, colour);
    // Kept open for the whole test, because the lambda below writes its setting into the module's
    // data; LoadTiff finds it open and leaves it so.
    Tiff_Open(&PIFile_tiff);
    auto tiff = [&](char const* p, int compression) {
        // The setting stays in the module, so it is written before every save. These numbers are
        // the module's own, not the values of the compression tag that DeclaringTiff writes.
        static_cast<cTiffData*>(PIFile_tiff.data)->save.compression = compression;
        EMPILayer layer;
        layer.width = W;
        layer.height = H;
        layer.pixels = reinterpret_cast<std::uint32_t*>(flat->pixels);
        return Tiff_Save(&PIFile_tiff, p, &layer, nullptr) == 0;
    };
    struct Case {
        char const* name;
        // The savers disagree on success, some answering 1 and others 0; each lambda turns its
        // saver's answer into true for saved.
        std::function<bool(char const*)> write;
        tLoad load;
        // Zero except for the three JPEG cases, whose coding is lossy.
        int tolerance; // of each channel
    } const cases[] = {
        {"q0.jpg", [&](char const* p) { return JPegcMain(0, p, flat.get()) == 1; }, FrontEnd, 32},
        {"opt.jpg", [&](char const* p) { return WriteJpeg(p, flat.get(), false); }, FrontEnd, 4},
        {"prog.jpg", [&](char const* p) { return WriteJpeg(p, flat.get(), true); }, FrontEnd, 4},
        {"f.png", [&](char const* p) { return SavePNG32(p, flat.get()) == 1; }, FrontEnd, 0},
        {"f.gif", [&](char const* p) { return SaveFlatGif(p, flat.get()); }, LoadGif, 0},
        {"f.tga", [&](char const* p) { return SaveTGA24(p, flat.get(), 1) == 1; }, FrontEnd, 0},
        {"f.pcx", [&](char const* p) { return SavePCX24(p, flat.get()) == 1; }, FrontEnd, 0},
        {"f.bmp", [&](char const* p) { return SaveBMP24(p, flat.get()) == 1; }, FrontEnd, 0},
        {"f.ras", [&](char const* p) { return SaveSun24(p, flat.get()) == 1; }, FrontEnd, 0},
        {"f.psd", [&](char const* p) { return SauveBlockPhotoshop(p, flat.get()) == 0; }, FrontEnd, 0},
        {"lzw.tif", [&](char const* p) { return tiff(p, 1); }, LoadTiff, 0},
        {"bits.tif", [&](char const* p) { return tiff(p, 2); }, LoadTiff, 0},
        {"f.iff", [&](char const* p) { return SauveIFF24(p, flat.get()) == 0; }, FrontEnd, 0},
        {"f.6rn", [&](char const* p) { return Sauve6rn(p, flat.get()) == 0; }, FrontEnd, 0},
        {"f.deep", [&](char const* p) { return SauveDeep(p, flat.get()) == 0; }, LiDeep, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const path = folder / c.name;
        ASSERT_TRUE(c.write(path.c_str()));
        Block back(AllocBlock(W, H));
        ASSERT_EQ(c.load(path.c_str(), back.get()), cLoadRefusal());
        // The first pixel, the last, and one inside: 512 * 384 / 2 + 77 = 98381, column 77 of row
        // 192. All four channels are compared, alpha too.
        for (std::size_t i : {std::size_t(0), std::size_t(W) * H / 2 + 77, std::size_t(W) * H - 1})
            for (int shift = 0; shift < 32; shift += 8)
                EXPECT_NEAR(int((back->pixels[i] >> shift) & 255), int((colour >> shift) & 255), c.tolerance) << i;
    }
    Tiff_Close(&PIFile_tiff);
    // A raw file holding exactly its declared pixels loads.
    folder.WriteFile("exact.ppm", "P6 3 2 255\n" + std::string(18, char(7)));
    // 3 * 2 pixels of 3 bytes are exactly the 18 bytes given, so a check that asked for even one
    // byte more would refuse it. The last pixel shows that the data were read to the end.
    Block back(AllocBlock(3, 2));
    EXPECT_EQ(FrontEnd((folder / "exact.ppm").c_str(), back.get()), cLoadRefusal());
    EXPECT_EQ(back->pixels[5], nPixel::Make(255, 7, 7, 7));
}

// Deflate yields at most 1032 bytes from one, so 1033 need two; PackBits yields 128 from two, so
// 129 need 2.02, rounded up to 3. Products beyond 64 bits stay at the maximum: 2^40 * 2^40 would
// wrap to 0 and pass for a size that any file holds. Equal sizes count as held.
TEST(DeclaredSize, LeastBytesRoundUpAndSaturate)
{
    EXPECT_EQ(LeastBytes(0, nPacking::kDeflate), 0u);
    EXPECT_EQ(LeastBytes(1032, nPacking::kDeflate), 1u);
    EXPECT_EQ(LeastBytes(1033, nPacking::kDeflate), 2u);
    EXPECT_EQ(LeastBytes(129, nPacking::kPackBits), 3u);
    EXPECT_EQ(LeastBytes(~std::uint64_t(0), cPacking{1, 3}), ~std::uint64_t(0));
    EXPECT_EQ(Units(std::uint64_t(1) << 40, std::uint64_t(1) << 40), ~std::uint64_t(0));
    EXPECT_TRUE(DeclaredSizeHeld(10, 10));
}

} // namespace nDeclaredSizeTest
