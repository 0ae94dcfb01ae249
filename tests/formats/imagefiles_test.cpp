// Readers, writers and detection of the plain still formats.
#include "formats/alphamode.h"
#include "formats/bmp.h"
#include "formats/formatshooks.h"
#include "formats/imagefilename.h"
#include "formats/imageinfo.h"
#include "formats/loadimage.h"
#include "formats/map8bits.h"
#include "formats/pcx.h"
#include "formats/ppm.h"
#include "formats/rgb8.h"
#include "formats/sixrn.h"
#include "formats/sun.h"
#include "formats/tga.h"
#include "raster/rgbablock.h"

#include "../core/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Deleter that hands the block back to rgbablock_free instead of delete, so a test that leaves
// early through a failed ASSERT still releases its images.
struct BlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockFree>;

// Each value is narrowed to one char, so 128 to 255 keep their bit pattern even where char is
// signed. The length comes from the list and not from a terminator, so zero bytes stay in the
// string.
std::string Bytes(std::initializer_list<int> list)
{
    std::string s;
    for (int v : list)
        s.push_back(char(v));
    return s;
}

// Low byte first: LE16(300) gives 0x2C, 0x01. Bits above the sixteenth are dropped when Bytes
// narrows the high part.
std::string LE16(unsigned v)
{
    return Bytes({int(v & 255), int(v >> 8)});
}
// Low half first, so LE32(0x00112233) is 33 22 11 00. Read as a BMP table entry that is blue 0x33,
// green 0x22, red 0x11, which is why the tables below can be written as 0x00RRGGBB.
std::string LE32(std::uint32_t v)
{
    return LE16(v & 0xffff) + LE16(v >> 16);
}
// High byte first, the order of the Sun header and of the IFF chunk lengths.
std::string BE32(std::uint32_t v)
{
    return Bytes({int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)});
}

// nPixel::Make takes alpha first. At alpha 255 the premultiplied and the straight colour are the
// same, so opaque pixels can be compared without regard to the alpha mode.
Pixel Opaque(unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(255, r, g, b);
}

// A 3 x 2 image of distinct opaque colours.
Block Pattern()
{
    Block b(AllocBlock(3, 2));
    // Entries 0 to 2 are the top row and 3 to 5 the bottom one. No two are equal, so a swapped
    // row, column or channel shows up in a comparison.
    Pixel const colours[6] = {Opaque(255, 0, 0), Opaque(0, 255, 0), Opaque(0, 0, 255),
                              Opaque(255, 255, 255), Opaque(0, 0, 0), Opaque(0x88, 0x88, 0x88)};
    std::memcpy(b->pixels, colours, sizeof colours);
    return b;
}

// A BMP of the given info header fields and body.
std::string Bmp(int width, int height, int bits, int compression, std::string const& table, std::string const& body,
                unsigned used = 0, int planes = 1)
{
    // 14 bytes of file header and 40 of info header come before the table. Anything passed in as
    // table, filler included, moves the pixel offset with it.
    std::uint32_t const offset = 54 + std::uint32_t(table.size());
    // The zeros are, in order, the reserved word, the image size, the two resolutions and the
    // count of important colours. A positive height means that the body starts with the bottom
    // row.
    return "BM" + LE32(offset + std::uint32_t(body.size())) + LE32(0) + LE32(offset) + LE32(40) + LE32(std::uint32_t(width))
           + LE32(std::uint32_t(height)) + LE16(unsigned(planes)) + LE16(unsigned(bits)) + LE32(std::uint32_t(compression))
           + LE32(0) + LE32(0) + LE32(0) + LE32(used) + LE32(0) + table + body;
}

} // namespace

// Pins the value of single pixels in both directions. To a file, NoPreMultiply divides by alpha
// and truncates: 64 * 255 / 128 = 127.5 gives 127, while a channel above its alpha (20 over 10) is
// passed through. From a file, PreMultiply caps a channel at its alpha (150 becomes 100), and
// Guess gives a pixel of alpha 0 its largest channel as alpha (200). The unknown mode 42 changes
// nothing on the way out and acts like Guess on the way in.
TEST(AlphaModes, ConvertersFollowTheirTables)
{
    struct Case {
        bool toFile;
        eAlphaMode mode;
        Pixel in, out;
    } const cases[] = {
        {true, NoPreMultiply, nPixel::Make(128, 64, 64, 64), nPixel::Make(128, 127, 127, 127)},
        {true, NoPreMultiply, 0, 0},
        {true, NoPreMultiply, nPixel::Make(255, 1, 2, 3), nPixel::Make(255, 1, 2, 3)},
        {true, NoPreMultiply, nPixel::Make(10, 20, 0, 0), nPixel::Make(10, 20, 0, 0)},
        {true, BinaryAlpha, nPixel::Make(1, 1, 0, 0), nPixel::Make(255, 1, 0, 0)},
        {true, BinaryAlpha, nPixel::Make(0, 5, 0, 0), 0},
        {true, NoAlpha, nPixel::Make(7, 5, 6, 7), nPixel::Make(255, 5, 6, 7)},
        {true, AlphaOnly, nPixel::Make(7, 5, 6, 7), nPixel::Make(7, 7, 7, 7)},
        {true, eAlphaMode(42), nPixel::Make(7, 50, 6, 7), nPixel::Make(7, 50, 6, 7)},
        {false, NoPreMultiply, nPixel::Make(128, 255, 255, 255), nPixel::Make(128, 128, 128, 128)},
        {false, NoPreMultiply, nPixel::Make(255, 200, 0, 0), nPixel::Make(255, 200, 0, 0)},
        {false, NoPreMultiply, nPixel::Make(0, 200, 0, 0), 0},
        {false, PreMultiply, nPixel::Make(100, 150, 0, 0), nPixel::Make(100, 100, 0, 0)},
        {false, Guess, nPixel::Make(0, 10, 200, 30), nPixel::Make(200, 10, 200, 30)},
        {false, eAlphaMode(42), nPixel::Make(0, 10, 20, 30), nPixel::Make(30, 10, 20, 30)},
        {false, AlphaOnly, nPixel::Make(9, 1, 2, 3), nPixel::Make(9, 9, 9, 9)},
        {false, AlphaOnly, nPixel::Make(255, 1, 2, 3), nPixel::Make(255, 255, 255, 255)},
        {true, AlphaOnly, nPixel::Make(255, 1, 2, 3), nPixel::Make(255, 255, 255, 255)},
    };
    for (Case const& c : cases) {
        // Source and destination are the same pixel, so the converters must also work in place.
        Pixel p = c.in;
        if (c.toFile)
            AlphaChannelModeToFile(&p, &p, 1, c.mode);
        else
            AlphaChannelModeFromFile(&p, &p, 1, c.mode);
        EXPECT_EQ(p, c.out) << (c.toFile ? "to file " : "from file ") << c.mode << " of " << std::hex << c.in;
    }
}

// The one-pixel calls, whose values the previous test pins, serve as the reference for the row
// converters. Whatever shortcut the row versions take for opaque runs or for threads, the result
// has to match pixel by pixel.
TEST(AlphaModes, RowsConvertEveryPixelAsAlone)
{
    // Mostly opaque rows with translucent pixels here and there, some at the
    // edges of the runs the converters copy; large enough to be split over
    // the processors. Rows are read and written at strides wider than them.
    int const w = 700, h = 400, srcStride = 703, dstStride = 705;
    std::vector<Pixel> src(std::size_t(srcStride) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < srcStride; ++x) {
            // The conditional binds last, so all three tests choose between a varying alpha and
            // 255. Columns 0, 127, 128, 255 and so on always take the varying one: x = 128, y = 5
            // gives alpha 133, x = 1, y = 5 gives 255.
            unsigned const a = (x * 7 + y) % 97 == 0 || x % 128 == 127 || x % 128 == 0 ? (x + y) % 256 : 255;
            src[std::size_t(y) * srcStride + x] = nPixel::Make(a, x & 0xff, y & 0xff, (x * y) & 0xff);
        }
    // Marks the destination before the call. Columns 700 to 704 must still hold it afterwards,
    // which shows that nothing is written between the width and the stride.
    Pixel const untouched = nPixel::Make(1, 2, 3, 4);
    for (eAlphaMode mode : {Guess, PreMultiply, NoPreMultiply, NoAlpha, AlphaOnly, BinaryAlpha}) {
        for (bool toFile : {false, true}) {
            std::vector<Pixel> dst(std::size_t(dstStride) * h, untouched);
            // A fresh copy for each mode and direction, because the conversion in place overwrites
            // its own source.
            std::vector<Pixel> inPlace = src;
            if (toFile) {
                AlphaRowsToFile(src.data(), srcStride, dst.data(), dstStride, w, h, mode);
                AlphaRowsToFile(inPlace.data(), srcStride, inPlace.data(), srcStride, w, h, mode);
            } else {
                AlphaRowsFromFile(src.data(), srcStride, dst.data(), dstStride, w, h, mode);
                AlphaRowsFromFile(inPlace.data(), srcStride, inPlace.data(), srcStride, w, h, mode);
            }
            // Mismatches are counted and checked once, so a broken mode gives one message instead
            // of up to hundreds of thousands.
            int wrong = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < dstStride; ++x) {
                    // Beyond the width the expected value stays the marker; inside it, it is the
                    // source pixel converted alone.
                    Pixel want = untouched;
                    if (x < w) {
                        want = src[std::size_t(y) * srcStride + x];
                        if (toFile)
                            AlphaChannelModeToFile(&want, &want, 1, mode);
                        else
                            AlphaChannelModeFromFile(&want, &want, 1, mode);
                    }
                    wrong += dst[std::size_t(y) * dstStride + x] != want;
                    if (x < w)
                        wrong += inPlace[std::size_t(y) * srcStride + x] != want;
                }
            EXPECT_EQ(wrong, 0) << (toFile ? "to file " : "from file ") << mode;
        }
    }
}

TEST(AlphaModes, PreferencesReadNumbersAndKeepWhatTheyRead)
{
    // Static, so the lambda below can read it without a capture and the test can change the answer
    // between two loads.
    static std::string sgValue;
    cFormatsHooks hooks;
    // Answers with the same text whatever preference is asked for, so one load sets the load mode
    // and the save mode alike. snprintf keeps the answer within the caller's buffer and terminates
    // it.
    hooks.loadPrefString = [](char const*, char const*, char* buffer, char const*, int size) {
        std::snprintf(buffer, std::size_t(size), "%s", sgValue.c_str());
    };
    SetFormatsHooks(hooks);
    // The two modes are shared by the whole program. They are kept here and put back at the end,
    // or the tests that save with the current mode would depend on the order of the run.
    eAlphaMode const load = GetAlphaLoadMode(), save = GetAlphaSaveMode();
    sgValue = "not a number";
    LoadAlphaModePrefs();
    // Text that is no number falls back to Guess for both modes.
    EXPECT_EQ(GetAlphaLoadMode(), Guess);
    EXPECT_EQ(GetAlphaSaveMode(), Guess);
    sgValue = "17";
    LoadAlphaModePrefs();
    // A number is taken as it stands, with no range check that would turn 17 into another mode.
    EXPECT_EQ(GetAlphaLoadMode(), eAlphaMode(17));
    SetFormatsHooks(cFormatsHooks());
    SetAlphaLoadMode(load);
    SetAlphaSaveMode(save);
}

// FaitExtension replaces the extension, while FileNameAddExt leaves a name that already has it in
// another case: x.PNG becomes x.png with the first and stays x.PNG with the second. A dot in a
// folder name does not count, and of several dots the last one decides.
TEST(FileNames, ExtensionsAreEditedWithinTheBuffer)
{
    struct Case {
        char const* name;
        char const* ext;
        char const* made;     // FaitExtension
        char const* added;    // FileNameAddExt
    } const cases[] = {
        {"dir.d/file", ".png", "dir.d/file.png", "dir.d/file.png"},
        {"a.b.c", ".x", "a.b.x", "a.b.x"},
        {"", ".x", ".x", ".x"},
        {"x.PNG", ".png", "x.png", "x.PNG"},
        {"x.jpg", ".png", "x.png", "x.png"},
    };
    for (Case const& c : cases) {
        char made[64], added[64];
        std::strcpy(made, c.name);
        std::strcpy(added, c.name);
        EXPECT_STREQ(FaitExtension(made, sizeof made, c.ext), c.made);
        EXPECT_STREQ(FileNameAddExt(added, sizeof added, c.ext), c.added);
    }
    // A result that does not fit is refused and the name left alone.
    char tight[8] = "abc.d";
    // abc.tiff needs 9 bytes with its terminator and the buffer has 8. abc.tif needs exactly 8, so
    // the pair checks the limit from both sides.
    EXPECT_EQ(FaitExtension(tight, sizeof tight, ".tiff"), nullptr);
    EXPECT_STREQ(tight, "abc.d");
    EXPECT_NE(FaitExtension(tight, sizeof tight, ".tif"), nullptr);
    EXPECT_STREQ(tight, "abc.tif");

    // A two-letter extension is removed and a four-letter one is kept. A dot that opens the name
    // is not the start of an extension, or .abc would be left empty.
    char cut[3][16] = {"image.tiff", "a.bc", ".abc"};
    for (auto& name : cut)
        FileNameRemoveExt(name);
    EXPECT_STREQ(cut[0], "image.tiff");
    EXPECT_STREQ(cut[1], "a");
    EXPECT_STREQ(cut[2], ".abc");
    // What follows the last slash is the name, so a path that ends in one gives an empty string
    // and not a null pointer.
    EXPECT_STREQ(FileNameRemovePath("folder/"), "");
    EXPECT_STREQ(FileNameRemovePath("name"), "name");
    // test_ext answers 0 for a match, ignoring case, and -1 otherwise. It must not be used as a
    // plain true or false.
    EXPECT_EQ(test_ext("notes.TXT", ".txt"), 0);
    EXPECT_EQ(test_ext("a.tx", ".txt"), -1);
    EXPECT_EQ(test_ext("x", ""), 0);
}

TEST(Bmp, TwentyFourBitRowsArePaddedAndStoredBottomFirst)
{
    TempFolder folder;
    Block image = Pattern();
    std::string const path = folder / "p.bmp";
    ASSERT_EQ(SaveBMP24(path.c_str(), image.get()), 1);
    std::string const file = folder.ReadFile("p.bmp");
    // A row of 3 pixels is 9 bytes, padded to 12, the next multiple of 4: 54 + 2 * 12 = 78.
    ASSERT_EQ(file.size(), 78u);
    // Bottom row first: white, black, grey, then one pad byte... to 12 bytes.
    EXPECT_EQ(file.substr(54, 12), Bytes({255, 255, 255, 0, 0, 0, 0x88, 0x88, 0x88, 0, 0, 0}));
    // The top row, stored last as blue, green, red: the red pixel is 0, 0, 255.
    EXPECT_EQ(file.substr(66, 9), Bytes({0, 0, 255, 0, 255, 0, 255, 0, 0}));
    int w, h, d;
    // testBMP reports success as 0, whereas SaveBMP24 reports it as 1.
    ASSERT_EQ(testBMP(path.c_str(), &w, &h, &d), 0);
    EXPECT_EQ(d, 24);
    Block back(AllocBlock(3, 2));
    // The readers return a cLoadRefusal, and one equal to a default-constructed value means that
    // nothing was refused. The tests below use the same comparison for success.
    ASSERT_EQ(ReadBMP(path.c_str(), back.get()), cLoadRefusal());
    EXPECT_EQ(std::memcmp(back->pixels, image->pixels, 6 * sizeof(Pixel)), 0);

    // 32 bits keep the premultiplied pixels.
    image->pixels[4] = nPixel::Make(128, 64, 10, 0);
    ASSERT_EQ(SaveBMP32(path.c_str(), image.get()), 1);
    ASSERT_EQ(ReadBMP(path.c_str(), back.get()), cLoadRefusal());
    EXPECT_EQ(std::memcmp(back->pixels, image->pixels, 6 * sizeof(Pixel)), 0);
}

TEST(Bmp, DamagedOrRefusedFilesLoadNothingPastTheirTable)
{
    TempFolder folder;
    // RLE8: a run of 2, a delta over one pixel and one row, the end.
    std::string const table = LE32(0x00112233) + LE32(0x00445566);
    folder.WriteFile("rle.bmp", Bmp(3, 2, 8, 1, table, Bytes({2, 1, 0, 2, 1, 1, 0, 1}), 2));
    Block block(AllocBlock(3, 2));
    // A colour that the file does not contain. The zeros expected below therefore show that the
    // reader cleared the pixels its data skips.
    block->Fill(Opaque(9, 9, 9));
    ASSERT_EQ(ReadBMP((folder / "rle.bmp").c_str(), block.get()), cLoadRefusal());
    // The file's first row is the bottom one, so the run of 2 lands in pixels 3 and 4. The delta
    // then moves to column 3 of the top row, and the end code leaves that row empty.
    EXPECT_EQ(block->pixels[3], Opaque(0x44, 0x55, 0x66));
    EXPECT_EQ(block->pixels[4], Opaque(0x44, 0x55, 0x66));
    EXPECT_EQ(block->pixels[5], 0u); // skipped by the delta
    EXPECT_EQ(block->pixels[0], 0u);

    // A colours-used count of 2^32 - 1 and indices past the table: black, no overrun.
    folder.WriteFile("used.bmp", Bmp(3, 1, 8, 0, table, Bytes({0, 1, 200, 0}), 0xffffffffu));
    // 0xffffffff entries of 4 bytes do not fit a 32-bit size, so the count has to be bounded
    // before it is multiplied. The file holds 2 entries, and index 200 comes out as opaque black.
    ASSERT_EQ(ReadBMP((folder / "used.bmp").c_str(), block.get()), cLoadRefusal());
    EXPECT_EQ(block->pixels[1], Opaque(0x44, 0x55, 0x66));
    EXPECT_EQ(block->pixels[2], Opaque(0, 0, 0));

    // A table that follows a header longer than 40 bytes.
    std::string v5 = Bmp(1, 1, 8, 0, std::string(84, '\0') + table, Bytes({1, 0, 0, 0}), 2);
    // Offset 14 holds the info header's size. With 124 in place of 40 the table starts at 14 + 124
    // = 138, just after the 84 filler bytes. A reader that assumed 40 would take its colours from
    // the filler and find black.
    v5.replace(14, 4, LE32(124));
    folder.WriteFile("v5.bmp", v5);
    ASSERT_EQ(ReadBMP((folder / "v5.bmp").c_str(), block.get()), cLoadRefusal());
    EXPECT_EQ(block->pixels[0], Opaque(0x44, 0x55, 0x66));

    // 1 bit, width 10: bits 7 to 0 of the first byte, 7 and 6 of the second.
    folder.WriteFile("one.bmp", Bmp(10, 1, 1, 0, LE32(0) + LE32(0xffffff), Bytes({0xA5, 0x80, 0, 0})));
    // The used count is left at 0, which stands for the full table of the depth, here 2 entries.
    // The 2 bytes of bits are padded to 4 like any other row.
    Block wide(AllocBlock(10, 1));
    ASSERT_EQ(ReadBMP((folder / "one.bmp").c_str(), wide.get()), cLoadRefusal());
    std::string bits;
    for (int x = 0; x < 10; ++x)
        bits += wide->pixels[x] == Opaque(255, 255, 255) ? '1' : '0';
    EXPECT_EQ(bits, "1010010110");

    // RLE4, two planes, compression 4, a width that no file can hold, a short file.
    struct Refused {
        char const* name;
        std::string bytes;
    } const refused[] = {
        {"rle4.bmp", Bmp(3, 1, 4, 2, table, "xxxx")},
        {"planes.bmp", Bmp(3, 1, 24, 0, "", "xxxxxxxxxxxx", 0, 2)},
        {"c4.bmp", Bmp(3, 1, 24, 4, "", "xxxxxxxxxxxx")},
        {"huge.bmp", Bmp(0x7fffffff, 1, 32, 0, "", "xxxx")},
        {"short.bmp", Bmp(3, 1, 24, 0, "", "xxxxxxxxxxxx").substr(0, 25)},
    };
    // The width 0x7fffffff at 4 bytes a pixel overflows 32 bits, so a row size computed that way
    // would look small. The short file ends after 25 bytes, 11 bytes into its info header. Any
    // refusal will do; its reason is not compared.
    for (Refused const& r : refused) {
        folder.WriteFile(r.name, r.bytes);
        EXPECT_NE(ReadBMP((folder / r.name).c_str(), block.get()), cLoadRefusal()) << r.name;
    }
    // The three outputs may be null, at least for a file refused because its header is cut.
    EXPECT_EQ(testBMP((folder / "short.bmp").c_str(), nullptr, nullptr, nullptr), -1);
}

TEST(Tga, RowsPackIntoPacketsOfAtMost124)
{
    TempFolder folder;
    std::string const path = folder / "r.tga";
    // The pixels of a file written: what lies before its extension area and footer.
    auto pixels = [&folder] {
        std::string const file = folder.ReadFile("r.tga");
        // A file shorter than 521 bytes gives an empty string; without the check the unsigned
        // subtraction would wrap round.
        return file.size() >= 495 + 26 ? file.substr(0, file.size() - 495 - 26) : std::string();
    };
    Block same(AllocBlock(300, 1));
    same->Fill(Opaque(1, 2, 3));
    ASSERT_EQ(SaveTGA24(path.c_str(), same.get(), 1), 1);
    std::string file = pixels();
    // Image type 10 is run-length encoded true colour.
    EXPECT_EQ(file[2], 10);
    // 300 = 124 + 124 + 52. A run packet starts with 0x80 plus its length less one, so 124 gives
    // 0xFB and 52 gives 0xB3. One pixel follows as blue, green, red.
    EXPECT_EQ(file.substr(18), Bytes({0xFB, 3, 2, 1, 0xFB, 3, 2, 1, 0xB3, 3, 2, 1}));

    // All different: raw packets of 124, 124 and 52.
    for (int x = 0; x < 300; ++x)
        same->pixels[x] = Opaque(unsigned(x & 255), unsigned(x >> 8), 0);
    ASSERT_EQ(SaveTGA24(path.c_str(), same.get(), 1), 1);
    file = pixels();
    // Header, three packet bytes and 900 bytes of pixels: storing the row raw costs one byte per
    // packet.
    ASSERT_EQ(file.size(), 18u + 3 + 3 * 300);
    EXPECT_EQ(file[18], char(123));
    // A raw packet starts with its length less one. The second packet begins after the first one's
    // byte and its 124 * 3 = 372 bytes, the third after twice that.
    EXPECT_EQ(file[18 + 1 + 372], char(123));
    EXPECT_EQ(file[18 + 2 + 744], char(51));

    // Two equal pixels after a literal stay in it; a third starts a run.
    Block small(AllocBlock(5, 1));
    Pixel const a = Opaque(1, 1, 1), b = Opaque(2, 2, 2);
    Pixel const row[5] = {a, b, b, b, a};
    std::memcpy(small->pixels, row, sizeof row);
    ASSERT_EQ(SaveTGAGrey(path.c_str(), small.get(), 1), 1);
    file = pixels();
    // The file header is followed by 768 bytes, 256 entries of 3, before the packets start. Then
    // come one raw pixel of 1, a run of three 2s (0x80 + 2), and one raw pixel of 1.
    EXPECT_EQ(file.substr(18 + 768), Bytes({0, 1, 0x82, 2, 0, 1}));

    // Compression off: plain rows; and everything reads back.
    Block back(AllocBlock(300, 1));
    // The block still holds the 300 different pixels, so the compressed pass reads back raw
    // packets and the other one plain rows of image type 2.
    for (int compress = 0; compress < 2; ++compress) {
        ASSERT_EQ(SaveTGA32(path.c_str(), same.get(), compress), 1);
        EXPECT_EQ(folder.ReadFile("r.tga")[2], compress ? 10 : 2);
        ASSERT_EQ(ReadTga(path.c_str(), back.get()), cLoadRefusal());
        EXPECT_EQ(std::memcmp(back->pixels, same->pixels, 300 * sizeof(Pixel)), 0);
    }
}

TEST(Tga, WideRowsAndTheSaveModeOfEachSave)
{
    TempFolder folder;
    std::string const path = folder / "w.tga";
    // 20000 different pixels: a row larger than the 64 KiB output buffer.
    Block wide(AllocBlock(20000, 2));
    // Neighbouring pixels differ in the low byte, so no runs form and the rows stay at full size,
    // 80000 bytes each at 32 bits.
    for (int i = 0; i < 40000; ++i)
        wide->pixels[i] = Opaque(unsigned(i & 255), unsigned((i >> 8) & 255), unsigned(i % 7));
    Block back(AllocBlock(20000, 2));
    ASSERT_EQ(SaveBlockTGA(path.c_str(), wide.get()), 1);
    ASSERT_EQ(ReadTga(path.c_str(), back.get()), cLoadRefusal());
    EXPECT_EQ(std::memcmp(back->pixels, wide->pixels, 40000 * sizeof(Pixel)), 0);

    // SetAlphaSaveMode returns the mode it replaces, which is put back at the end. Byte 16 of the
    // header is the depth, so the checks show that SaveBlockTGA looks at the mode on each call: 24
    // bits for NoAlpha, 32 for PreMultiply.
    eAlphaMode const saved = SetAlphaSaveMode(NoAlpha);
    ASSERT_EQ(SaveBlockTGA(path.c_str(), wide.get()), 1);
    EXPECT_EQ(folder.ReadFile("w.tga")[16], 24);
    SetAlphaSaveMode(PreMultiply);
    ASSERT_EQ(SaveBlockTGA(path.c_str(), wide.get()), 1);
    EXPECT_EQ(folder.ReadFile("w.tga")[16], 32);
    SetAlphaSaveMode(saved);
}

TEST(Tga, ReadingChecksMapsDepthsAndPlacesRowsByTheFilesHeight)
{
    TempFolder folder;
    // The id length, the map's first index and the image origin are left at zero. Bit 0x20 of the
    // descriptor means that the first stored row is the top one.
    auto header = [](int mapType, int type, int mapLength, int mapBits, int w, int h, int depth, int descriptor) {
        return Bytes({0, mapType, type}) + LE16(0) + LE16(unsigned(mapLength)) + Bytes({mapBits}) + LE32(0)
               + LE16(unsigned(w)) + LE16(unsigned(h)) + Bytes({depth, descriptor});
    };
    // Bottom-up, 3 rows into a block of 2: the file's top rows land at the top.
    folder.WriteFile("up.tga", header(0, 3, 0, 0, 1, 3, 8, 0) + Bytes({30, 20, 10}));
    Block two(AllocBlock(1, 2));
    ASSERT_EQ(ReadTga((folder / "up.tga").c_str(), two.get()), cLoadRefusal());
    EXPECT_EQ(two->pixels[0], Opaque(10, 10, 10));
    EXPECT_EQ(two->pixels[1], Opaque(20, 20, 20));
    folder.WriteFile("down.tga", header(0, 3, 0, 0, 1, 3, 8, 0x20) + Bytes({30, 20, 10}));
    ASSERT_EQ(ReadTga((folder / "down.tga").c_str(), two.get()), cLoadRefusal());
    EXPECT_EQ(two->pixels[0], Opaque(30, 30, 30));

    // A map of two entries and an index past it.
    folder.WriteFile("map.tga", header(1, 1, 2, 24, 3, 1, 8, 0x20) + Bytes({1, 2, 3, 4, 5, 6}) + Bytes({1, 0, 9}));
    Block three(AllocBlock(3, 1));
    // Index 1 picks the bytes 4, 5, 6, which are blue, green, red. Index 9 lies past the map and
    // gives a fully transparent 0, not the opaque black that the BMP reader gives.
    ASSERT_EQ(ReadTga((folder / "map.tga").c_str(), three.get()), cLoadRefusal());
    EXPECT_EQ(three->pixels[0], Opaque(6, 5, 4));
    EXPECT_EQ(three->pixels[1], Opaque(3, 2, 1));
    EXPECT_EQ(three->pixels[2], 0u);

    // 16 bits: 0x7C00 red, 0x001F blue; a run continuing into the next row.
    folder.WriteFile("16.tga", header(0, 10, 0, 0, 2, 2, 16, 0x20) + Bytes({0x82}) + LE16(0x7C00) + Bytes({0}) + LE16(0x001F));
    Block four(AllocBlock(2, 2));
    // 0x82 is a run of 3 in a row of 2, so its last pixel opens the second row. The packet byte 0
    // then holds one raw pixel. A 5-bit channel of 31 must widen to 255, not to 248.
    ASSERT_EQ(ReadTga((folder / "16.tga").c_str(), four.get()), cLoadRefusal());
    EXPECT_EQ(four->pixels[2], Opaque(255, 0, 0));
    EXPECT_EQ(four->pixels[3], Opaque(0, 0, 255));

    // Depth 12, type 5, a true-colour file of single bytes, a cut packet.
    std::string const refused[] = {header(0, 2, 0, 0, 1, 1, 12, 0) + "xx", header(0, 5, 0, 0, 1, 1, 24, 0) + "xxx",
                                   header(0, 2, 0, 0, 1, 1, 8, 0) + "x", header(0, 10, 0, 0, 4, 1, 24, 0) + "\x83xx"};
    // In the last entry 0x83 announces a run whose colour needs 3 bytes, and 2 are left.
    for (std::string const& r : refused) {
        folder.WriteFile("bad.tga", r);
        EXPECT_NE(ReadTga((folder / "bad.tga").c_str(), four.get()), cLoadRefusal());
    }
}

TEST(Pcx, BytesFrom63AreEscapedAndPlanesChecked)
{
    TempFolder folder;
    std::string const path = folder / "p.pcx";
    Block one(AllocBlock(1, 1));
    one->pixels[0] = Opaque(62, 63, 200);
    ASSERT_EQ(SavePCX24(path.c_str(), one.get()), 1);
    // PCX marks a count with the two top bits, so 0xC1 means one copy of the next byte. 62 is
    // written bare, while 63 and 200 take the two-byte form. The pixel data start after a header
    // of 128 bytes.
    EXPECT_EQ(folder.ReadFile("p.pcx").substr(128), Bytes({0x3E, 0xC1, 0x3F, 0xC1, 200}));

    // 32 bits: straight colour, clamped for a colour above its alpha.
    one->pixels[0] = nPixel::Make(128, 64, 200, 0);
    ASSERT_EQ(SavePCX32(path.c_str(), one.get()), 1);
    // The planes come as red, green, blue, alpha. Red is 64 * 255 / 128 = 127, and green would be
    // 398, so it is capped at 255.
    EXPECT_EQ(folder.ReadFile("p.pcx").substr(128), Bytes({0xC1, 127, 0xC1, 255, 0, 0xC1, 128}));
    Block back(AllocBlock(1, 1));
    ASSERT_EQ(ReadPCX(path.c_str(), back.get()), cLoadRefusal());
    // Reading multiplies again and truncates: 127 * 128 / 255 = 63.7 gives 63 where 64 was saved.
    // Green returns as 128, its alpha, because of the cap.
    EXPECT_EQ(back->pixels[0], nPixel::Make(128, 63, 128, 0));

    // 8 bits: the palette at the end reads back; a run past the line is cut.
    Pixel palette[256] = {};
    palette[0] = Opaque(1, 2, 3);
    palette[5] = Opaque(4, 5, 6);
    unsigned char const index[3] = {5, 0, 5};
    ASSERT_EQ(SavePCX8(path.c_str(), index, 3, 1, palette, 256), 1);
    Pixel got[256];
    // The return value is the number of entries found, not a success flag.
    ASSERT_EQ(LoadPalettePCX(path.c_str(), got), 256);
    EXPECT_EQ(got[5], Opaque(4, 5, 6));
    std::string file = folder.ReadFile("p.pcx");
    // The three indices are below 63 and take one byte each, so the line occupies exactly the
    // bytes 128 to 130 that are replaced here.
    file.replace(128, 3, Bytes({0xC5, 5, 0}));  // 5 copies into a line of 3, then a new line
    file.insert(131, Bytes({0}));
    // Bytes 10 and 11 hold the last row's number, counted from 0, so 1 stands for two rows.
    file.replace(10, 2, LE16(1));                // two rows
    folder.WriteFile("p.pcx", file);
    Block rows(AllocBlock(3, 2));
    ASSERT_EQ(ReadPCX(path.c_str(), rows.get()), cLoadRefusal());
    // The third pixel is the last one kept from the run of 5. The pixel after it has index 0,
    // which shows that the two surplus copies did not spill into the next row.
    EXPECT_EQ(rows->pixels[2], Opaque(4, 5, 6));
    EXPECT_EQ(rows->pixels[3], Opaque(1, 2, 3));

    // A true-colour file needs no palette tail; two planes or short plane lines are refused.
    std::string const head = Bytes({10, 5, 1, 8}) + LE16(0) + LE16(0) + LE16(1) + LE16(0);
    // Builds a 2 x 1 file with 8 bits per plane. Byte 65 is the number of planes and bytes 66 and
    // 67 the bytes per plane line. The body is all 0x01, below the count marks, so each byte is
    // one sample.
    auto pcx = [&](int planes, unsigned bytesPerLine) {
        std::string h = head + std::string(128 - head.size(), '\0');
        h[65] = char(planes);
        h.replace(66, 2, LE16(bytesPerLine));
        return h + std::string(16, '\x01');
    };
    int w, h, d;
    folder.WriteFile("small.pcx", pcx(3, 2));
    EXPECT_EQ(testPCX((folder / "small.pcx").c_str(), &w, &h, &d), 0);
    Block two(AllocBlock(2, 1));
    EXPECT_EQ(ReadPCX((folder / "small.pcx").c_str(), two.get()), cLoadRefusal());
    EXPECT_EQ(two->pixels[1], Opaque(1, 1, 1));
    folder.WriteFile("planes.pcx", pcx(2, 2));
    EXPECT_NE(ReadPCX((folder / "planes.pcx").c_str(), two.get()), cLoadRefusal());
    // One byte per plane line cannot hold a width of 2.
    folder.WriteFile("line.pcx", pcx(3, 1));
    EXPECT_NE(ReadPCX((folder / "line.pcx").c_str(), two.get()), cLoadRefusal());
    folder.WriteFile("x.pcx2", pcx(3, 2));
    // The content is the same as in small.pcx; the name alone makes testPCX answer -1.
    EXPECT_EQ(testPCX((folder / "x.pcx2").c_str(), &w, &h, &d), -1);
}

TEST(SixRn, RunsStayInTheirRowAndColourIsWrittenStraight)
{
    TempFolder folder;
    std::string const path = folder / "a.6rn";
    Block image(AllocBlock(300, 2));
    image->Fill(Opaque(1, 2, 3));
    // The first pixel of the second row. It has to start a record of its own at offset 1030.
    image->pixels[300] = nPixel::Make(128, 64, 0, 128);
    ASSERT_EQ(Sauve6rn(path.c_str(), image.get()), 0);
    std::string const file = folder.ReadFile("a.6rn");
    // The header stores height and width high byte first, 2 and 0x012C = 300, whereas the run
    // lengths further on are low byte first.
    EXPECT_EQ(file.substr(160, 4), Bytes({0, 2, 1, 0x2C}));
    // A record is 6 bytes: red, green, blue, alpha and a 16-bit count. The first one covers the
    // whole first row.
    EXPECT_EQ(file.substr(1024, 6), Bytes({1, 2, 3, 255, 0x2C, 0x01}));
    EXPECT_EQ(file.substr(1030, 4), Bytes({127, 0, 255, 128})); // straight colour
    int w, h;
    ASSERT_EQ(test6Rn(path.c_str(), &w, &h), 0);
    EXPECT_EQ(w, 300);
    Block back(AllocBlock(300, 2));
    ASSERT_EQ(Li6rn(path.c_str(), back.get()), cLoadRefusal());
    // The stored red is 127, and 127 * 128 / 255 = 63.7 must come back as 64. This reader has to
    // round where the PCX one gives 63.
    EXPECT_EQ(back->pixels[300], image->pixels[300]);
    EXPECT_EQ(back->pixels[599], Opaque(1, 2, 3));

    // A run longer than its row is cut at the row's end.
    std::string cut = file.substr(0, 1024) + Bytes({9, 9, 9, 255}) + LE16(400) + Bytes({7, 7, 7, 255}) + LE16(300);
    folder.WriteFile("cut.6rn", cut);
    // Clears the pixels of the previous load, so the checks below can pass on new data alone.
    back->Clear();
    // The 400 copies fill the row of 300 and the other 100 are dropped; the second record starts
    // on row two. TGA and RGB8 runs, by contrast, carry on into the next row.
    ASSERT_EQ(Li6rn((folder / "cut.6rn").c_str(), back.get()), cLoadRefusal());
    EXPECT_EQ(back->pixels[299], Opaque(9, 9, 9));
    EXPECT_EQ(back->pixels[300], Opaque(7, 7, 7));

    // Version 3 is refused; a save that cannot be written reports -1.
    std::string v3 = file;
    v3[5] = 3;
    folder.WriteFile("v3.6rn", v3);
    EXPECT_EQ(test6Rn((folder / "v3.6rn").c_str(), &w, &h), -1);
    EXPECT_EQ(Sauve6rn((folder / "no/such/folder.6rn").c_str(), image.get()), -1);
}

TEST(Sun, EncodedRunsGreyMapsAndRefusals)
{
    TempFolder folder;
    // Eight words of 32 bits make a header of 32 bytes. The map's length is taken from the string,
    // so header and map agree.
    auto sun = [](int w, int h, int depth, std::uint32_t length, int type, int mapType, std::string const& map) {
        return BE32(0x59A66A95) + BE32(std::uint32_t(w)) + BE32(std::uint32_t(h)) + BE32(std::uint32_t(depth)) + BE32(length)
               + BE32(std::uint32_t(type)) + BE32(std::uint32_t(mapType)) + BE32(std::uint32_t(map.size())) + map;
    };
    // 8 bits encoded: 0x80 0x00 is one 0x80; 0x80 3 0x41 four 0x41 running into row 2.
    std::string const data = Bytes({0x80, 0, 0x80, 3, 0x41, 7});
    folder.WriteFile("e.ras", sun(3, 2, 8, std::uint32_t(data.size()), 2, 0, "") + data);
    Block block(AllocBlock(3, 2));
    // The data decode to 6 bytes: 0x80, four times 0x41, and 7. Two rows of 3 pixels and a pad
    // byte would need 8, yet the load is expected to succeed with what is there.
    ASSERT_EQ(ReadSun((folder / "e.ras").c_str(), block.get()), cLoadRefusal());
    // Rows of odd width carry a pad byte: row 1 = 0x80, 0x41, 0x41, pad 0x41.
    EXPECT_EQ(block->pixels[0], Opaque(0x80, 0x80, 0x80));
    EXPECT_EQ(block->pixels[2], Opaque(0x41, 0x41, 0x41));
    EXPECT_EQ(block->pixels[3], Opaque(0x41, 0x41, 0x41));
    EXPECT_EQ(block->pixels[4], Opaque(7, 7, 7));

    // Colour map of 768 bytes; type 3 takes red, green, blue.
    std::string map(768, '\0');
    // The map is stored by channel, 256 reds, then 256 greens, then 256 blues, so the three bytes
    // of entry 1 lie 256 apart.
    map[1] = 10;
    map[256 + 1] = 20;
    map[512 + 1] = 30;
    folder.WriteFile("m.ras", sun(1, 1, 8, 2, 1, 1, map) + Bytes({1, 0}));
    ASSERT_EQ(ReadSun((folder / "m.ras").c_str(), block.get()), cLoadRefusal());
    EXPECT_EQ(block->pixels[0], Opaque(10, 20, 30));
    folder.WriteFile("rgb.ras", sun(1, 1, 24, 4, 3, 0, "") + Bytes({1, 2, 3, 0}));
    ASSERT_EQ(ReadSun((folder / "rgb.ras").c_str(), block.get()), cLoadRefusal());
    EXPECT_EQ(block->pixels[0], Opaque(1, 2, 3));

    // In order: a depth of 1, a file type of 4, one byte of data where four are declared, and a
    // width of 0x40000000, whose 4 bytes a pixel wrap to 0 in 32 bits.
    for (std::string const& bad : {sun(1, 1, 1, 2, 1, 0, "") + "xx", sun(1, 1, 8, 2, 4, 0, "") + "xx",
                                   sun(1, 1, 24, 4, 1, 0, "") + "x", sun(0x40000000, 1, 32, 4, 1, 0, "") + "xxxx"}) {
        folder.WriteFile("bad.ras", bad);
        EXPECT_NE(ReadSun((folder / "bad.ras").c_str(), block.get()), cLoadRefusal());
    }

    // Saving: odd widths carry a pad byte; NoAlpha gives 24 bits, else 32 with alpha first.
    Block image = Pattern();
    std::string const path = folder / "s.ras";
    eAlphaMode const saved = SetAlphaSaveMode(NoAlpha);
    ASSERT_EQ(SaveSun(path.c_str(), image.get()), 1);
    // 3 pixels take 9 bytes, padded to 10 because Sun rows end on an even byte.
    EXPECT_EQ(folder.ReadFile("s.ras").size(), 32u + 2 * 10);
    SetAlphaSaveMode(PreMultiply);
    ASSERT_EQ(SaveSun(path.c_str(), image.get()), 1);
    // The first pixel is red, written as alpha, blue, green, red.
    EXPECT_EQ(folder.ReadFile("s.ras").substr(32, 4), Bytes({255, 0, 0, 255}));
    Block back(AllocBlock(3, 2));
    ASSERT_EQ(ReadSun(path.c_str(), back.get()), cLoadRefusal());
    EXPECT_EQ(std::memcmp(back->pixels, image->pixels, 6 * sizeof(Pixel)), 0);
    SetAlphaSaveMode(saved);
}

TEST(Ppm, HeadersCommentsAndSampleSizes)
{
    TempFolder folder;
    struct Case {
        char const* name;
        std::string bytes;
        int result;
        Pixel first;
    } const cases[] = {
        {"c.ppm", "P6\n# made here\n2 # between\n1\n255\n" + Bytes({1, 2, 3, 4, 5, 6}), 1, Opaque(1, 2, 3)},
        {"m15.ppm", "P6 2 1 15\n" + Bytes({15, 8, 0, 0, 0, 0}), 1, Opaque(255, 136, 0)},
        {"m16.ppm", "P6 2 1 65535\n" + Bytes({0xff, 0xff, 0x80, 0x00, 0, 0, 1, 1, 1, 1, 1, 1}), 1, Opaque(255, 128, 0)},
        {"crlf.ppm", "P6\r\n2 1\r\n255\r\n" + Bytes({1, 2, 3, 4, 5, 6}), 0, 0},
        {"p3.ppm", "P3\n2 1\n255\n1 2 3 4 5 6\n", 0, 0},
        // Shorter than its declared image: refused.
        {"cut.ppm", "P6 2 2 255\n" + Bytes({9, 9, 9, 8}), 0, 0},
    };
    for (Case const& c : cases) {
        folder.WriteFile(c.name, c.bytes);
        Block block(AllocBlock(2, 2));
        // ReadPpm returns a refusal, so its negation is true when the file was accepted. Samples
        // are scaled to 255: 8 of 15 gives 136, and 0x8000 of 65535 gives 127.5, rounded up to
        // 128. The file cut.ppm declares 2 * 2 * 3 = 12 bytes and has 4.
        EXPECT_EQ(!ReadPpm((folder / c.name).c_str(), block.get()), c.result != 0) << c.name;
        if (c.result) {
            EXPECT_EQ(block->pixels[0], c.first) << c.name;
        }
    }
    int w, h;
    EXPECT_EQ(IsPPMFile((folder / "c.ppm").c_str(), &w, &h), 1);
    EXPECT_EQ(w, 2);
    // The same bytes under three names: the extension is matched without regard to case, and .pnm
    // is turned down whatever the content.
    folder.WriteFile("C.PPM", cases[0].bytes);
    folder.WriteFile("c.pnm", cases[0].bytes);
    EXPECT_EQ(IsPPMFile((folder / "C.PPM").c_str(), &w, &h), 1);
    EXPECT_EQ(IsPPMFile((folder / "c.pnm").c_str(), &w, &h), 0);
}

TEST(Rgb8, LongRunsCarryIntoTheNextRow)
{
    TempFolder folder;
    // The header declares an image of 200 x 2, wider than the block of 150 used below.
    std::string const bmhd = "BMHD" + BE32(20) + Bytes({0, 200, 0, 2}) + std::string(16, '\0');
    // After a colour, a count byte of 0 means that a 16-bit count follows, high byte first: 0x012C
    // = 300. The chunk lengths are 0 here, and the reader is expected to load the file all the
    // same.
    std::string const body = "BODY" + BE32(0) + Bytes({10, 20, 30, 0, 0x01, 0x2C}) + Bytes({1, 2, 3, 100});
    folder.WriteFile("r.iff", "FORM" + BE32(0) + "RGB8" + bmhd + body);
    Block block(AllocBlock(150, 2));
    // The run of 300 fills the 200 pixels of row 1 and leaves 100 for row 2, then 100 of the
    // second colour complete it. Runs are counted over the file's 200 columns and the block keeps
    // the first 150. Counting over the block's width would change colour elsewhere.
    ASSERT_EQ(LiRGB8((folder / "r.iff").c_str(), block.get()), cLoadRefusal());
    EXPECT_EQ(block->pixels[149], Opaque(10, 20, 30));
    EXPECT_EQ(block->pixels[150 + 99], Opaque(10, 20, 30)); // row 2 starts with the 100 carried
    EXPECT_EQ(block->pixels[150 + 100], Opaque(1, 2, 3));
    // Without the BMHD chunk there is no image size, so the load has to be refused.
    folder.WriteFile("nobmhd.iff", "FORM" + BE32(0) + "RGB8" + body);
    EXPECT_NE(LiRGB8((folder / "nobmhd.iff").c_str(), block.get()), cLoadRefusal());
}

TEST(ImageInfo, KindsComeFromExtensionsAndContent)
{
    TempFolder folder;
    Block image = Pattern();
    ASSERT_EQ(SaveBMP24((folder / "a.bmp").c_str(), image.get()), 1);
    ASSERT_EQ(Sauve6rn((folder / "b.data").c_str(), image.get()), 0);
    ASSERT_EQ(SaveSun24((folder / "c").c_str(), image.get()), 1);
    // The bytes that open a JPEG, under a Targa name.
    folder.WriteFile("photo.tga", "\xff\xd8\xff\xe0 not a targa");
    ASSERT_EQ(SaveBMP24((folder / "bmp.data").c_str(), image.get()), 1);
    struct Case {
        char const* name;
        int kind, width, height;
    } const cases[] = {
        {"a.bmp", 8, 3, 2}, {"b.data", 4, 3, 2}, {"c", 7, 3, 2}, {"photo.tga", 3, 0, 0}, {"bmp.data", -1, 0, 0},
        {"missing.bmp", -1, 0, 0},
    };
    for (Case const& c : cases) {
        ImageInfo info;
        // The 6rn and Sun files are recognised by content, with a foreign extension or none,
        // whereas a BMP named .data is not. In photo.tga the opening bytes win over the name, and
        // the size stays 0 x 0 because no image follows.
        EXPECT_EQ(ImageFileInfo((folder / c.name).c_str(), &info, false), c.kind) << c.name;
        EXPECT_EQ(info.width, c.width) << c.name;
        EXPECT_EQ(info.height, c.height) << c.name;
    }
    // A recognised kind is not enough: when the content does not decode, the answer is a null
    // pointer.
    EXPECT_EQ(LoadRGBABlock((folder / "photo.tga").c_str()), nullptr);
    // The caller owns the block that LoadRGBABlock returns, so it goes straight into a Block.
    Block loaded(LoadRGBABlock((folder / "b.data").c_str()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(std::memcmp(loaded->pixels, image->pixels, 6 * sizeof(Pixel)), 0);

    // Three answers are possible: -1 for an extension such as .txt, 1 for a known image extension
    // in any case, and 0 for an unknown one.
    EXPECT_EQ(IsExtentionImageFile("notes.TXT"), -1);
    EXPECT_EQ(IsExtentionImageFile("a.Tif"), 1);
    EXPECT_EQ(IsExtentionImageFile("a.xyz"), 0);
}

TEST(LoadFrontEnd, LargerBlocksAreClearedAndPalettesBounded)
{
    TempFolder folder;
    Block image = Pattern();
    std::string const path = folder / "p.bmp";
    ASSERT_EQ(SaveBMP24(path.c_str(), image.get()), 1);
    Block big(AllocBlock(4, 4)), small(AllocBlock(2, 2));
    big->Fill(Opaque(9, 9, 9));
    small->Fill(Opaque(9, 9, 9));
    ASSERT_EQ(GereLoad2(path.c_str(), big.get(), -1), 0);
    // The image is 3 wide and the block 4, so pixel 3 lies to the right of the image and must be
    // cleared. Pixel 4 starts the block's second row and holds the image's fourth colour, white.
    EXPECT_EQ(big->pixels[3], 0u);
    EXPECT_EQ(big->pixels[4], Opaque(255, 255, 255));
    ASSERT_EQ(GereLoad2(path.c_str(), small.get(), -1), 0);
    // A smaller block keeps the top left part of the image, at its original scale.
    EXPECT_EQ(small->pixels[1], Opaque(0, 255, 0));
    EXPECT_EQ(GereLoad2((folder / "none.bmp").c_str(), small.get(), -1), -1);

    // A load that fails, into a block larger or smaller than the image it
    // declares, leaves every pixel of the block as it was.
    std::string const bmp = folder.ReadFile("p.bmp");
    // The last 4 bytes belong to the top row, since BMP rows are stored from the bottom. A reader
    // that wrote straight into the block would already have placed the bottom row when it met the
    // end.
    folder.WriteFile("cut.bmp", bmp.substr(0, bmp.size() - 4));
    folder.WriteFile("header.bmp", bmp.substr(0, 30));
    folder.WriteFile("noise.bmp", "BM\x13\x07 not a bitmap after all");
    // Two links that point at each other: the name exists in the folder, but opening it fails.
    ASSERT_EQ(::symlink("loop2.bmp", (folder / "loop1.bmp").c_str()), 0);
    ASSERT_EQ(::symlink("loop1.bmp", (folder / "loop2.bmp").c_str()), 0);
    for (char const* name : {"none.bmp", "cut.bmp", "header.bmp", "noise.bmp", "loop1.bmp"}) {
        for (RGBABlock* target : {big.get(), small.get()}) {
            // Filled again before each load, so a pixel changed by an earlier failure cannot be
            // mistaken for one of this load.
            target->Fill(Opaque(9, 9, 9));
            EXPECT_EQ(GereLoad2((folder / name).c_str(), target, -1), -1) << name;
            int const n = target->width * target->height;
            EXPECT_EQ(std::count(target->pixels, target->pixels + n, Opaque(9, 9, 9)), n)
                << name << " into " << target->width << " x " << target->height;
        }
    }

    // Palette text: the value forms, and a block of 2 entries takes 2.
    folder.WriteFile("p.pal", "  [Palette]\nRGB=1.0 0.5 0.0\nRGB16=65535 32768 0\nRGB8=300 0 0\nnoise\nRGB8=1 2 3\n[End]\nRGB8=4 4 4\n");
    Block palette(AllocBlock(16, 64));
    // Four lines count: noise is skipped and what follows [End] is ignored. 0.5 gives 127, as
    // 127.5 is truncated, 32768 of 65535 gives 128, and 300 keeps its low byte, 300 - 256 = 44.
    ASSERT_EQ(LoadPalette16((folder / "p.pal").c_str(), palette.get()), 4);
    EXPECT_EQ(palette->pixels[0], Opaque(255, 127, 0));
    EXPECT_EQ(palette->pixels[1], Opaque(255, 128, 0));
    EXPECT_EQ(palette->pixels[2], Opaque(44, 0, 0));
    Block tiny(AllocBlock(2, 1));
    // The result is the number of entries stored, bounded by the block's 2 pixels, not the number
    // found in the file.
    EXPECT_EQ(LoadPalette16((folder / "p.pal").c_str(), tiny.get()), 2);
    // A PCX palette of 256 entries into a block of 2.
    Pixel entries[256] = {};
    entries[1] = Opaque(7, 8, 9);
    unsigned char const index[1] = {0};
    ASSERT_EQ(SavePCX8((folder / "p.pcx").c_str(), index, 1, 1, entries, 256), 1);
    EXPECT_EQ(LoadPalette16((folder / "p.pcx").c_str(), tiny.get()), 2);
    EXPECT_EQ(tiny->pixels[1], Opaque(7, 8, 9));
    // The header line must be among the first 49 lines.
    folder.WriteFile("late.pal", std::string(49, '\n') + "[Palette]\nRGB8=1 2 3\n");
    EXPECT_EQ(LoadPalette16((folder / "late.pal").c_str(), palette.get()), 0);
}

TEST(Map8bits, TransparentPixelsTakeTheLastEntry)
{
    // A mapping that answers index 1 everywhere and an adaptive palette of grey.
    cFormatsHooks hooks;
    // The index map and the palette come from malloc and calloc because they end up with the
    // caller of FaitMap8bits, which releases both with free.
    hooks.getQuantize = [](RGBABlock const* image, int, Pixel** palette, int) {
        std::size_t const n = std::size_t(image->width) * std::size_t(image->height);
        auto* index = static_cast<unsigned char*>(std::malloc(n));
        std::memset(index, 1, n);
        *palette = static_cast<Pixel*>(std::calloc(256, sizeof(Pixel)));
        (*palette)[1] = Opaque(50, 50, 50);
        return index;
    };
    hooks.transparencyEntry = [] { return Opaque(1, 2, 3); };
    SetFormatsHooks(hooks);
    Block image(AllocBlock(3, 1));
    // Alpha 4 still counts as transparent and alpha 5 does not. The third pixel is left as
    // AllocBlock made it and is expected to be transparent too.
    image->pixels[0] = nPixel::Make(4, 4, 4, 4);
    image->pixels[1] = nPixel::Make(5, 5, 5, 5);
    Pixel* palette = nullptr;
    // The third argument is the last palette entry, 255 here and 15 further down. Transparent
    // pixels are sent to it, and its colour comes from the transparencyEntry hook.
    unsigned char* index = FaitMap8bits(image.get(), &palette, 255, nullptr, 0, 3, 0);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index[0], 255);
    EXPECT_EQ(index[1], 1);
    EXPECT_EQ(index[2], 255);
    EXPECT_EQ(palette[255], Opaque(1, 2, 3));
    std::free(index);
    std::free(palette);
    // Mode 2 without a palette maps as mode 3; mode 4 and the cube's dither 3 fail.
    palette = nullptr;
    index = FaitMap8bits(image.get(), &palette, 15, nullptr, 16, 2, 0);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(palette[15], Opaque(1, 2, 3));
    std::free(index);
    std::free(palette);
    // Set to null so that the check after the two refused calls shows that neither of them stored
    // a palette.
    palette = nullptr;
    EXPECT_EQ(FaitMap8bits(image.get(), &palette, 255, nullptr, 256, 4, 0), nullptr);
    EXPECT_EQ(FaitMap8bits(image.get(), &palette, 255, nullptr, 256, 0, 3), nullptr);
    EXPECT_EQ(palette, nullptr);
    // The hooks are shared by the whole program; the default ones are put back so that later tests
    // do not call these lambdas.
    SetFormatsHooks(cFormatsHooks());
}

TEST(Map8bits, PixelsMapTheColourTheyShowOverTheBackground)
{
    // A quantiser that keeps each colour it is given, in the order met.
    cFormatsHooks hooks;
    hooks.getQuantize = [](RGBABlock const* image, int, Pixel** palette, int) {
        std::size_t const n = std::size_t(image->width) * std::size_t(image->height);
        auto* index = static_cast<unsigned char*>(std::malloc(n));
        auto* pal = static_cast<Pixel*>(std::calloc(256, sizeof(Pixel)));
        int used = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // Looks the colour up among those already stored and appends it if it is new. As no
            // colour is merged or rounded, palette[index[i]] shows exactly what FaitMap8bits
            // passed on for a pixel.
            int k = 0;
            while (k < used && pal[k] != image->pixels[i])
                ++k;
            if (k == used)
                pal[used++] = image->pixels[i];
            index[i] = (unsigned char)k;
        }
        *palette = pal;
        return index;
    };
    hooks.background = [] { return Opaque(10, 200, 30); };
    SetFormatsHooks(hooks);
    Block image(AllocBlock(4, 1));
    image->pixels[0] = Opaque(100, 100, 100);
    image->pixels[1] = nPixel::Make(128, 100, 100, 100); // light grey at half
    image->pixels[2] = nPixel::Make(4, 4, 4, 4);         // transparent
    image->pixels[3] = nPixel::Make(5, 5, 5, 5);         // barely there: over the background
    Pixel* palette = nullptr;
    unsigned char* index = FaitMap8bits(image.get(), &palette, 255, nullptr, 256, 3, 0);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(palette[index[0]], Opaque(100, 100, 100));
    // 100 + 10 * 127 / 255, 100 + 200 * 127 / 255, 100 + 30 * 127 / 255: never darker than shown.
    Pixel const half = palette[index[1]];
    // The pixels are premultiplied, so the colour is added whole and the background is scaled by
    // 255 less alpha. Green comes to 100 + 99.6; the tolerance of 1 accepts it rounded or
    // truncated.
    EXPECT_NEAR(int(nPixel::Red(half)), 105, 1);
    EXPECT_NEAR(int(nPixel::Green(half)), 200, 1);
    EXPECT_NEAR(int(nPixel::Blue(half)), 115, 1);
    // Alpha 4 goes to the last entry and is not blended.
    EXPECT_EQ(index[2], 255);
    Pixel const faint = palette[index[3]];
    // One step of alpha higher, the pixel is blended: 5 + 200 * 250 / 255 = 201, almost the
    // background's green.
    EXPECT_NEAR(int(nPixel::Green(faint)), 5 + 200 * 250 / 255, 1);
    std::free(index);
    std::free(palette);
    SetFormatsHooks(cFormatsHooks());
}
