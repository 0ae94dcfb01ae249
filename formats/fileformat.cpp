/*
 * Describes every file format by one row of a constant table: names, extensions, detector,
 * signature, reader, refusals, size bounds, writer and alpha rule. The functions before the table
 * are small adapters that bring the separate format modules to the signatures the rows need. The
 * lookups at the end scan the rows in order and return the first match, so the order of rows and
 * of the words inside a row is part of the behaviour. Features that depend on the movie system or
 * on an outside module go through hooks, which may be null.
 */
#include "formats/fileformat.h"

#include "formats/alphamode.h"
#include "formats/bmp.h"
#include "formats/intern/declaredsize.h"
#include "formats/deep.h"
#include "formats/filereader.h"
#include "formats/formatshooks.h"
#include "formats/gif.h"
#include "formats/ilbm.h"
#include "formats/imagefilename.h"
#include "formats/intern/modeoptions.h"
#include "formats/jpegfile.h"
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
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

#include <strings.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace nFileKind;

// ---- detectors ----

// The IFF form type of the file, "" when it is no IFF form.
std::string FormType(char const* name)
{
    // Only the first 12 bytes are read: the id, the length (which is not checked) and the type.
    // The type keeps its trailing space, so it must be compared as "PBM " and not "PBM".
    cFileReader file(16);
    std::uint8_t head[12];
    if (!file.Open(name) || !file.Read(head, sizeof head) || std::memcmp(head, "FORM", 4) != 0)
        return {};
    return std::string(reinterpret_cast<char const*>(head + 8), 4);
}

// The size from the BMHD chunk of an IFF image; none (0 x 0, which the callers
// refuse as damaged) when there is none.
void WalkBmhd(char const* name, int* width, int* height)
{
    // Steps from chunk to chunk after the 12-byte form head until BMHD turns up or a read fails.
    // The outputs are written only from a whole BMHD, so the caller must set them beforehand.
    cFileReader file(4096);
    std::uint8_t head[12];
    if (!file.Open(name) || !file.Read(head, sizeof head))
        return;
    for (;;) {
        std::uint8_t chunk[8];
        if (!file.Read(chunk, sizeof chunk))
            break;
        if (std::memcmp(chunk, "BMHD", 4) == 0) {
            std::uint8_t bmhd[20];
            if (!file.Read(bmhd, sizeof bmhd))
                break;
            *width = std::int16_t(GetBE16(bmhd));
            *height = std::int16_t(GetBE16(bmhd + 2));
            return;
        }
        // IFF chunks are padded to an even length, so a length of 5 skips 6 bytes. The sum is made
        // in 64 bits, where a length of 0xFFFFFFFF rounds up to 2^32 instead of wrapping to 0.
        if (!file.Skip((std::uint64_t(GetBE32(chunk + 4)) + 1) / 2 * 2))
            break;
    }
}

// A detector of the rows from a test of the kind.
template <bool (*kTest)(char const* path, int* width, int* height)>
eDetected Detect(char const* path, int* width, int* height)
{
    // The test is a template argument, so each instance is a plain function whose address can
    // stand in a constant row.
    return kTest(path, width, height) ? eDetected::kYes : eDetected::kNo;
}

// A DEEP file: its pictures are the movie test's to tell.
eDetected DetectDeep(char const* path, int*, int*)
{
    // The size is left alone, whatever the file holds.
    return FormType(path) == "DEEP" ? eDetected::kMovie : eDetected::kNo;
}

bool IsProject(char const* path, int* width, int* height)
{
    // The form type alone decides. The answer of testDEEP is not looked at, so a project whose
    // size cannot be read still counts as a project.
    if (FormType(path) != "VLMP")
        return false;
    testDEEP(path, width, height);
    return true;
}

bool IsIff(char const* path, int* width, int* height)
{
    std::string const type = FormType(path);
    if (type != "ILBM" && type != "PBM " && type != "RGB8")
        return false;
    WalkBmhd(path, width, height);
    return true;
}

// A name of the kind is a TGA: one that does not read as one is damaged.
bool IsTga(char const* path, int* width, int* height)
{
    // The answer of TestTGA is dropped and the function says yes for any path, so it only makes
    // sense for a row that is asked by extension.
    TestTGA(path, width, height, nullptr);
    return true;
}

bool IsBmp(char const* path, int* width, int* height)
{
    int depth = 0;
    // Here 0 means yes, as with testPCX, TestPhotoshop, TestJPeg and test6Rn, while check_png,
    // IsPPMFile and TestSun answer nonzero for yes. The height is then made positive, except that
    // INT32_MIN, which has no positive counterpart, becomes 0.
    if (testBMP(path, width, height, &depth) != 0)
        return false;
    // Rows stored top first give a negative height.
    *height = *height < 0 ? (*height == INT32_MIN ? 0 : -*height) : *height;
    return true;
}

bool IsPcx(char const* path, int* width, int* height)
{
    int depth = 0;
    return testPCX(path, width, height, &depth) == 0;
}

bool IsPng(char const* path, int* width, int* height)
{
    int depth = 0;
    return check_png(path, width, height, &depth) != 0;
}

bool IsPpm(char const* path, int* width, int* height)
{
    return IsPPMFile(path, width, height) != 0;
}

bool IsPsd(char const* path, int* width, int* height)
{
    int depth = 0;
    return TestPhotoshop(path, width, height, &depth) == 0;
}

bool IsJpeg(char const* path, int* width, int* height)
{
    return TestJPeg(path, width, height) == 0;
}

bool IsSun(char const* path, int* width, int* height)
{
    int depth = 0;
    return TestSun(path, width, height, &depth) != 0;
}

bool IsSixRn(char const* path, int* width, int* height)
{
    return test6Rn(path, width, height) == 0;
}

bool IsModule(char const* path, int* width, int* height)
{
    // Without the hook no file is of this kind; zero and negative answers also mean no.
    auto check = FormatsHooks().pifileCheck;
    return check && check(path, width, height) > 0;
}

// ---- signatures ----

bool Starts(unsigned char const* head, std::size_t n, char const* magic, std::size_t size)
{
    // The length is tested first, so memcmp stays within the n bytes at hand. The size is passed
    // separately because some magics contain a zero byte.
    return n >= size && std::memcmp(head, magic, size) == 0;
}

bool FormOf(unsigned char const* head, std::size_t n, std::initializer_list<char const*> types)
{
    // The type lies in bytes 8 to 11, so fewer than 12 bytes cannot match.
    if (!Starts(head, n, "FORM", 4) || n < 12)
        return false;
    for (char const* type : types)
        if (std::memcmp(head + 8, type, 4) == 0)
            return true;
    return false;
}

bool SignProject(unsigned char const* h, std::size_t n)
{
    return FormOf(h, n, {"VLMP"});
}

bool SignIff(unsigned char const* h, std::size_t n)
{
    return FormOf(h, n, {"ILBM", "PBM ", "RGB8"});
}

bool SignDeep(unsigned char const* h, std::size_t n)
{
    return FormOf(h, n, {"DEEP"});
}

bool SignBmp(unsigned char const* h, std::size_t n)
{
    if (!Starts(h, n, "BM", 2) || n < 16)
        return false;
    // "BM" alone would match ordinary text, so the size of the info header, which follows the
    // 14-byte file header, must be one of the known ones too. Its low 16 bits are enough to tell
    // them apart.
    unsigned const info = unsigned(h[14]) | unsigned(h[15]) << 8;
    return info == 12 || info == 40 || info == 52 || info == 56 || info == 108 || info == 124;
}

bool SignPng(unsigned char const* h, std::size_t n)
{
    // The carriage return, line feed and Ctrl-Z are part of the PNG signature, so all 8 bytes are
    // compared.
    return Starts(h, n, "\x89PNG\r\n\x1a\n", 8);
}

bool SignJpeg(unsigned char const* h, std::size_t n)
{
    return Starts(h, n, "\xff\xd8\xff", 3);
}

bool SignGif(unsigned char const* h, std::size_t n)
{
    // Covers both GIF87a and GIF89a.
    return Starts(h, n, "GIF8", 4);
}

bool SignTiff(unsigned char const* h, std::size_t n)
{
    // Little-endian and big-endian TIFF: the number 42 is stored in the byte order that the first
    // two letters name.
    return Starts(h, n, "II*\0", 4) || Starts(h, n, "MM\0*", 4);
}

bool SignPsd(unsigned char const* h, std::size_t n)
{
    return Starts(h, n, "8BPS", 4);
}

bool SignSun(unsigned char const* h, std::size_t n)
{
    return Starts(h, n, "\x59\xa6\x6a\x95", 4);
}

bool SignFli(unsigned char const* h, std::size_t n)
{
    // The type follows the 32-bit file size: 0xAF11 for FLI, 0xAF12 for FLC. With fewer than 6
    // bytes the type is taken as 0, which matches neither.
    unsigned const type = n >= 6 ? unsigned(h[4]) | unsigned(h[5]) << 8 : 0;
    return type == 0xAF11 || type == 0xAF12;
}

bool SignPcx(unsigned char const* h, std::size_t n)
{
    // PCX has a one-byte magic, so the next three fields are checked too: version up to 5,
    // run-length encoding, and 1 or 8 bits per plane pixel. A header with encoding 0 does not
    // match.
    return n >= 4 && h[0] == 10 && h[1] <= 5 && h[2] == 1 && (h[3] == 1 || h[3] == 8);
}

// ---- readers ----

cLoadRefusal ReadIff(char const* path, RGBABlock* block)
{
    // Picks the reader by the form type in the file, not by its name. DEEP, project and RGB8 files
    // are handed on by path; ILBM and PBM files are loaded whole and decoded from memory.
    cFileReader file(16);
    if (!file.Open(path))
        return RefuseNotAFile(errno);
    std::uint8_t head[12];
    if (!file.Read(head, sizeof head) || std::memcmp(head, "FORM", 4) != 0)
        return RefuseUnknownKind();
    char const* type = reinterpret_cast<char const*>(head + 8);
    if (std::memcmp(type, "DEEP", 4) == 0 || std::memcmp(type, "VLMP", 4) == 0)
        return LiDeep(path, block);
    if (std::memcmp(type, "RGB8", 4) == 0)
        return LiRGB8(path, block);
    if (std::memcmp(type, "ILBM", 4) != 0 && std::memcmp(type, "PBM ", 4) != 0)
        return RefuseDamaged();
    std::int64_t const length = file.Length();
    // 40 bytes is the form head (12), one chunk head (8) and a BMHD (20). The upper limit keeps
    // length + 256 within an int, which the cast for decompacte relies on.
    if (length < 40 || length > std::int64_t(INT32_MAX) - 256)
        return RefuseDamaged();
    std::vector<unsigned char> data;
    try {
        // resize clears the buffer, so 256 zero bytes follow the file's data; they are not counted
        // in the length given to decompacte.
        data.resize(std::size_t(length) + 256);
    } catch (std::bad_alloc const&) {
        return MemoryRefusal(std::uint64_t(length) + 256);
    }
    // The head has already been read from the file, so it is copied in and reading goes on after
    // it.
    std::memcpy(data.data(), head, sizeof head);
    if (!file.Read(data.data() + sizeof head, std::size_t(length) - sizeof head))
        return RefuseDamaged();
    return decompacte(data.data(), int(length), block);
}

cLoadRefusal ReadPngByMode(char const* path, RGBABlock* block)
{
    // The mode is fetched at the time of the call, since a row's reader takes no options.
    return ReadPng(path, block, GetAlphaLoadMode());
}

// A movie's first image, by the movie system.
cLoadRefusal ReadMovieFirstImage(char const* path, RGBABlock* block)
{
    // The hook is looked up on every call, so a movie system installed later is found without
    // touching the table.
    auto movie = FormatsHooks().loadMovieFirstImage;
    return movie ? movie(path, block) : RefuseUnknownKind();
}

cLoadRefusal ReadByModule(char const* path, RGBABlock* block)
{
    auto load = FormatsHooks().pifileLoad;
    return load ? load(path, block) : RefuseUnknownKind();
}

// ---- what is not read ----

// A TIFF of samples other than 8 bits, which the module declines.
cLoadRefusal TiffNotRead(char const* path)
{
    cTiffDeclared tiff;
    // An empty refusal means there is nothing to say about the file. Files whose tags cannot be
    // read, or that give no positive size, end up there as well.
    if (TiffDeclared(path, &tiff) && tiff.bitsPerSample != 8 && tiff.width > 0 && tiff.height > 0)
        return RefuseUnknownKind(eRefusalDetail::kSampleBits, tiff.bitsPerSample);
    return {};
}

std::uint64_t TiffLeastBytes(char const* path)
{
    cTiffDeclared tiff;
    // 0 sets no lower bound when the tags cannot be read.
    return TiffDeclared(path, &tiff) ? tiff.leastBytes : 0;
}

std::uint64_t TgaFileLeastBytes(char const* path)
{
    return TgaLeastBytes(path);
}

int PsdLayers(char const* path)
{
    return PhotoshopLayerCount(path);
}

// ---- the densest packings ----

// Rows of a bit a pixel: the fewest bytes any depth of the kind stores.
std::uint64_t BitRow(std::uint64_t w)
{
    // Rounds up to whole bytes: 8 pixels take 1 byte, 9 take 2. The bounds from here on must not
    // exceed what a valid file can reach, since a value too high would count a good file as too
    // short for its size.
    return (w + 7) / 8;
}

// RGB8: a record of six bytes for a run of 65535 pixels, across rows.
std::uint64_t LeastIff(std::uint64_t w, std::uint64_t h)
{
    // Pixels are counted over the whole image because runs may cross rows: 65535 x 2 pixels need
    // 12 bytes.
    return LeastBytes(Units(w, h), cPacking{65535, 6});
}

// A packet of a byte and one pixel of a byte for 128 pixels.
std::uint64_t LeastTga(std::uint64_t w, std::uint64_t h)
{
    // 640 x 480 is 2400 packets of 128 pixels, so 4800 bytes.
    return LeastBytes(Units(w, h), cPacking{128, 2});
}

// Each row its own runs, six bytes for 65535 pixels.
std::uint64_t LeastSixRn(std::uint64_t w, std::uint64_t h)
{
    // Unlike RGB8, the bound is taken for one row and multiplied by the height, since a run ends
    // with its row.
    return Units(h, LeastBytes(w, cPacking{65535, 6}));
}

// A bit for each block of 8 x 8 of the smallest component (sampled by 4).
std::uint64_t LeastJpeg(std::uint64_t w, std::uint64_t h)
{
    // Sampling by 4 both ways makes one 8 x 8 block cover 32 x 32 pixels. 1024 x 512 pixels give
    // 32 x 16 = 512 blocks, at one bit each 64 bytes.
    return LeastBytes(Units((w + 31) / 32, (h + 31) / 32), cPacking{8, 1});
}

// P4: a bit a pixel, stored whole.
std::uint64_t LeastPpm(std::uint64_t w, std::uint64_t h)
{
    // 640 x 480 needs 80 bytes a row, 38400 in all. The 8-bit kinds need more, so this bound holds
    // for them too.
    return Units(h, BitRow(w));
}

// An escape of three bytes for a run of 256 bytes.
std::uint64_t LeastSun(std::uint64_t w, std::uint64_t h)
{
    // The rows are packed as one stream: 640 x 480 is 38400 bytes before packing, 150 runs of 256,
    // so 450 bytes.
    return LeastBytes(Units(h, BitRow(w)), cPacking{256, 3});
}

// Each line packed on its own, two bytes for a run of 63.
std::uint64_t LeastPcx(std::uint64_t w, std::uint64_t h)
{
    // A line of 504 pixels is 63 bytes before packing, one full run, so 2 bytes.
    return Units(h, LeastBytes(BitRow(w), cPacking{63, 2}));
}

// A filter byte a row, deflated.
std::uint64_t LeastPng(std::uint64_t w, std::uint64_t h)
{
    // A row of 640 pixels counts 81 bytes before deflate, the filter byte included. The rows are
    // deflated as one stream, so the packing is applied to their sum.
    return LeastBytes(Units(h, 1 + BitRow(w)), nPacking::kDeflate);
}

// Packed: two bytes of the row table and each row's runs.
std::uint64_t LeastPsd(std::uint64_t w, std::uint64_t h)
{
    // The 2 bytes of the row table stand outside the packing, so they are added after it and count
    // in full for every row.
    return Units(h, 2 + LeastBytes(BitRow(w), nPacking::kPackBits));
}

// The first frame whole: a control byte and a pixel of 3 bytes for 128 pixels.
std::uint64_t LeastDeep(std::uint64_t w, std::uint64_t h)
{
    // 640 x 480 gives 2400 runs, 9600 bytes. The delta bodies of fibo.cpp stay above this bound:
    // 128 pixels take at least 8 bytes a channel there, 24 for three channels.
    return LeastBytes(Units(w, h), cPacking{128, 4});
}

// ---- writers, by the save settings ----

// Writers that answer 1 for success and 0 for failure, in the rows' terms.
int FromOneZero(int written)
{
    // Rows expect 0 for success and -1 for failure. A writer put into a row without this wrapper,
    // such as SauveBMP, must already answer that way.
    return written ? 0 : -1;
}

int WriteIff(char const* path, RGBABlock const* image)
{
    // Tested before mode 5, so the 32-bit writer is not reached while alpha saving is off.
    // IlbmKeeps must agree with this choice.
    if (IlbmPalMode == 4 || GetAlphaSaveMode() == NoAlpha)
        return SauveIFF24(path, image);
    if (IlbmPalMode == 5)
        return SauveIFF32(path, image);
    return SauveIFF8(path, image);
}

int WriteTga(char const* path, RGBABlock const* image)
{
    return FromOneZero(SaveBlockTGA(path, image));
}

int WriteJpeg(char const* path, RGBABlock const* image)
{
    return FromOneZero(JPegcMain(gJPegPower, path, image));
}

int WriteSun(char const* path, RGBABlock const* image)
{
    return FromOneZero(SaveSun(path, image));
}

int WritePcx(char const* path, RGBABlock const* image)
{
    return FromOneZero(SauvePCX(path, image));
}

int WritePng(char const* path, RGBABlock const* image)
{
    // The alpha mode is passed on to the writer, which is why PngKeeps looks at alphaSaved as well
    // as at the palette mode.
    return FromOneZero(write_png(path, image, 1, GetAlphaSaveMode()));
}

// ---- what keeps alpha ----

bool AlwaysKept(bool)
{
    // These functions share one signature so that a row can hold any of them; the argument says
    // whether the user's settings save alpha. They read the palette modes when called, so the
    // answer follows a change of the settings.
    return true;
}

bool NeverKept(bool)
{
    return false;
}

bool KeptWhenSaved(bool alphaSaved)
{
    return alphaSaved;
}

bool IlbmKeeps(bool alphaSaved)
{
    // Both conditions are needed: mode 5 selects SauveIFF32 in WriteIff, and that branch is passed
    // over when alpha is not saved.
    return alphaSaved && IlbmPalMode == 5;
}

bool PcxKeeps(bool)
{
    // The argument is ignored because WritePcx does not pass on the alpha mode; PCXPalMode alone
    // decides.
    return PCXPalMode == 5;
}

bool PngKeeps(bool alphaSaved)
{
    return alphaSaved && PNGPalMode == 5;
}

// ---- the rows ----

using namespace nModeOptions;

// Extension and word lists end in a null pointer, and the lookups below follow them without
// testing the list itself. A row with nothing to offer must therefore name this empty list rather
// than leave the field out.
constexpr char const* kNone[] = {nullptr};
constexpr char const* kProjectExt[] = {".vlm", ".qen", nullptr};
constexpr char const* kIffExt[] = {".iff", ".lbm", ".ilbm", nullptr};
// Longer words come first, because the word lookup takes the first one that begins the text. With
// "ilbm" in front, "ilbm12" would match with length 4 and leave "12" behind.
constexpr char const* kIffWords[] = {"ilbm12", "ilbm8", "ilbm", "lbm", "iff", nullptr};
constexpr char const* kTgaExt[] = {".tga", ".vst", nullptr};
constexpr char const* kTgaWords[] = {"tga", "vst", "targa", nullptr};
constexpr char const* kSixRnWords[] = {"rendition", "6rn", nullptr};
constexpr char const* kJpegExt[] = {".jpg", ".jpeg", nullptr};
constexpr char const* kJpegWords[] = {"jpeg", "jpg", "jif", nullptr};
constexpr char const* kPpmExt[] = {".ppm", nullptr};
constexpr char const* kSunExt[] = {".ras", ".sun", nullptr};
// The capitals make no difference, as words are compared without regard to case.
constexpr char const* kSunWords[] = {"Sun", "Ras", nullptr};
constexpr char const* kBmpExt[] = {".bmp", nullptr};
constexpr char const* kBmpWords[] = {"bmp", "windows", nullptr};
constexpr char const* kPcxExt[] = {".pcx", nullptr};
constexpr char const* kPcxWords[] = {"pcx", nullptr};
constexpr char const* kSoftimageExt[] = {".pic", nullptr};
constexpr char const* kPngExt[] = {".png", nullptr};
constexpr char const* kPngWords[] = {"png", nullptr};
constexpr char const* kPsdExt[] = {".psd", nullptr};
constexpr char const* kPsdWords[] = {"psd", "photoshop", nullptr};
constexpr char const* kTiffExt[] = {".tif", ".tiff", nullptr};
constexpr char const* kDeepExt[] = {".dip", ".deep", nullptr};
constexpr char const* kDeepWords[] = {"velmora", "dip", "deep", nullptr};
constexpr char const* kFliExt[] = {".flc", ".fli", nullptr};
constexpr char const* kFliWords[] = {"fli", "flc", nullptr};
constexpr char const* kGifExt[] = {".gif", nullptr};
constexpr char const* kGifWords[] = {"gif", nullptr};
constexpr char const* kAviExt[] = {".avi", nullptr};
constexpr char const* kAviWords[] = {"avi", nullptr};
constexpr char const* kMovieExt[] = {".mov", ".qt", ".pict", nullptr};
constexpr char const* kMovieWords[] = {"mov", "qt", nullptr};
constexpr char const* kCineonExt[] = {".cin", nullptr};
constexpr char const* kMpegExt[] = {".mpg", ".mpeg", nullptr};
constexpr char const* kPelluxExt[] = {".plx", nullptr};
constexpr char const* kVpbExt[] = {".vpb", nullptr};
constexpr char const* kSgiExt[] = {".rgb", nullptr};

constexpr eRefusalDetail kProjectDetails[] = {eRefusalDetail::kProjectFile, eRefusalDetail::kTemplateFrames};
constexpr eRefusalDetail kBmpDetails[] = {
    eRefusalDetail::kBmpRle4,        eRefusalDetail::kBmpHuffman, eRefusalDetail::kBmpCompression,
    eRefusalDetail::kBmpJpeg,        eRefusalDetail::kBmpPng,     eRefusalDetail::kBmpAlphaFields,
    eRefusalDetail::kBmpRle24,       eRefusalDetail::kBmpHeader,  eRefusalDetail::kBmpPlanes};
constexpr eRefusalDetail kPcxDetails[] = {eRefusalDetail::kPcxUncompressed};
constexpr eRefusalDetail kPsdDetails[] = {eRefusalDetail::kPsdLab, eRefusalDetail::kPsdMultichannel,
                                          eRefusalDetail::kPsdMode, eRefusalDetail::kPsb,
                                          eRefusalDetail::kPsdCompression, eRefusalDetail::kPsdNoMerged};
constexpr eRefusalDetail kTiffDetails[] = {
    eRefusalDetail::kTiffTurned,  eRefusalDetail::kTiffColour,     eRefusalDetail::kTiffCmyk,
    eRefusalDetail::kTiffYCbCr,   eRefusalDetail::kTiffJpegYCbCr,  eRefusalDetail::kTiffSampleBits,
    eRefusalDetail::kTiffSamples, eRefusalDetail::kTiffNoImage,    eRefusalDetail::kTiffGreyPalette};

// The stills' detectors in the order they are asked: those that go by the
// name's extension first, then the forms, then those that go by the content.
cFileFormat const kFormats[] = {
    {.kind = kTga, .modeName = " TGA 32", .saverName = "TGA", .browserName = "Targa", .extensions = kTgaExt,
     .words = kTgaWords, .stills = true, .detect = Detect<IsTga>, .byExtension = true, .read = ReadTga,
     .notRead = TgaNotRead, .leastBytes = LeastTga, .fileLeastBytes = TgaFileLeastBytes, .writer = eWriter::kHere,
     .write = WriteTga, .keepsAlpha = KeptWhenSaved, .modeText = "tga ", .reply = ReplyTga, .scanOptions = ScanTga,
     .options = eModeOptions::kTga, .atOnce = true},
    {.kind = kBmp, .modeName = " BMP", .saverName = "BMP", .browserName = "BMP", .extensions = kBmpExt,
     .words = kBmpWords, .stills = true, .detect = Detect<IsBmp>, .byExtension = true, .signature = SignBmp,
     .read = ReadBMP, .notRead = BmpNotRead, .details = kBmpDetails, .fileLeastBytes = BmpLeastBytes,
     .writer = eWriter::kHere, .write = SauveBMP, .keepsAlpha = NeverKept, .modeText = "bmp ", .reply = ReplyBmp, .scanOptions = ScanBmp,
     .atOnce = true},
    {.kind = kPcx, .modeName = " PCX", .saverName = "PCX", .browserName = "PCX", .extensions = kPcxExt,
     .words = kPcxWords, .stills = true, .detect = Detect<IsPcx>, .byExtension = true, .signature = SignPcx,
     .read = ReadPCX, .notRead = PcxNotRead, .notReadUndetected = PcxNotRead, .details = kPcxDetails,
     .leastBytes = LeastPcx,
     .writer = eWriter::kHere, .write = WritePcx, .keepsAlpha = PcxKeeps, .modeText = "pcx ", .reply = ReplyPcx, .scanOptions = ScanPcx,
     .atOnce = true},
    {.kind = kPng, .modeName = " PNG ", .saverName = "PNG", .browserName = "PNG", .extensions = kPngExt,
     .words = kPngWords, .stills = true, .detect = Detect<IsPng>, .byExtension = true, .signature = SignPng,
     .read = ReadPngByMode, .leastBytes = LeastPng, .writer = eWriter::kHere, .write = WritePng,
     .keepsAlpha = PngKeeps, .modeText = "png ", .reply = ReplyPng, .scanOptions = ScanPng, .atOnce = true},
    {.kind = kPpm, .extensions = kPpmExt, .words = kNone, .stills = true, .detect = Detect<IsPpm>,
     .byExtension = true, .read = ReadPpm, .notReadUndetected = PnmNotRead, .leastBytes = LeastPpm, .atOnce = true},
    {.kind = kPsd, .modeName = " PSD ", .saverName = "PSD", .browserName = "Photoshop PSD", .extensions = kPsdExt,
     .words = kPsdWords, .stills = true, .detect = Detect<IsPsd>, .byExtension = true, .signature = SignPsd,
     .read = ReadPhotoshop, .notRead = PhotoshopNotRead, .notReadUndetected = PhotoshopNotRead,
     .details = kPsdDetails, .leastBytes = LeastPsd, .layerCount = PsdLayers, .writer = eWriter::kHere,
     .write = SauveBlockPhotoshop, .keepsAlpha = NeverKept, .modeText = "psd"},
    // A DEEP file's first picture (a movie's first frame among them) in any of its
    // compressions, which its movie reader does not all read.
    {.kind = kDeep, .modeName = " DEEP ", .saverName = "DEEP", .browserName = "DEEP", .extensions = kDeepExt,
     .words = kDeepWords, .stills = true, .detect = DetectDeep, .signature = SignDeep, .read = LiDeep,
     .leastBytes = LeastDeep, .frameBytes = 8, .writer = eWriter::kHere, .write = SauveDeep,
     .keepsAlpha = AlwaysKept, .modeText = "deep"},
    {.kind = kProject, .browserName = "Project", .extensions = kProjectExt, .words = kNone, .stills = true,
     .detect = Detect<IsProject>, .signature = SignProject, .details = kProjectDetails},
    {.kind = kIff, .modeName = " ILBM", .saverName = "ILBM", .browserName = "IFF", .extensions = kIffExt,
     .words = kIffWords, .stills = true, .detect = Detect<IsIff>, .signature = SignIff, .read = ReadIff,
     .leastBytes = LeastIff, .writer = eWriter::kHere, .write = WriteIff, .keepsAlpha = IlbmKeeps,
     .modeText = "ilbm ", .reply = ReplyIlbm, .scanOptions = ScanIlbm},
    {.kind = kJpeg, .modeName = " JPEG ", .saverName = "JPG", .browserName = "JPEG", .extensions = kJpegExt,
     .words = kJpegWords, .stills = true, .detect = Detect<IsJpeg>, .signature = SignJpeg, .read = ReadJpeg,
     .leastBytes = LeastJpeg, .writer = eWriter::kHere, .write = WriteJpeg, .keepsAlpha = NeverKept,
     .modeText = "jpeg ", .reply = ReplyJpeg, .scanOptions = ScanJpeg, .atOnce = true},
    {.kind = kSun, .modeName = " SUN RASTER ", .saverName = "SUNRASTER", .browserName = "SUNRASTER",
     .extensions = kSunExt, .words = kSunWords, .stills = true, .detect = Detect<IsSun>, .signature = SignSun,
     .read = ReadSun, .leastBytes = LeastSun, .writer = eWriter::kHere, .write = WriteSun,
     .keepsAlpha = KeptWhenSaved, .modeText = "sun", .scanOptions = ScanSun},
    {.kind = kSixRn, .extensions = kNone, .words = kSixRnWords, .detect = Detect<IsSixRn>, .read = Li6rn,
     .leastBytes = LeastSixRn, .writer = eWriter::kHere, .write = Sauve6rn, .keepsAlpha = AlwaysKept},
    {.kind = kModule, .saverName = "TIFF", .browserName = "TIFF", .extensions = kTiffExt, .savesExtension = false,
     .words = kNone, .stills = true, .detect = Detect<IsModule>, .signature = SignTiff, .read = ReadByModule,
     .notReadUndetected = TiffNotRead, .details = kTiffDetails, .speaker = "Tiff 6.0",
     .fileLeastBytes = TiffLeastBytes, .writer = eWriter::kModule, .options = eModeOptions::kModule},
    {.kind = kSoftimage, .modeName = " SOFTIMAGE ", .browserName = "Softimage", .extensions = kSoftimageExt,
     .savesExtension = false, .words = kNone, .writer = eWriter::kModule, .options = eModeOptions::kModule},
    {.kind = kFli, .modeName = " FLC ", .saverName = "FLC", .browserName = "FLC \\ FLI", .extensions = kFliExt,
     .words = kFliWords, .signature = SignFli, .read = ReadMovieFirstImage, .frameBytes = 16,
     .writer = eWriter::kMovies, .keepsAlpha = NeverKept, .modeText = "flc ", .reply = ReplyFli, .scanOptions = ScanFli},
    {.kind = kGif, .modeName = " GIF", .saverName = "GIF", .browserName = "GIF", .extensions = kGifExt,
     .words = kGifWords, .signature = SignGif, .read = ReadMovieFirstImage, .writer = eWriter::kHere,
     .write = SauveGif, .keepsAlpha = AlwaysKept, .modeText = "gif ", .reply = ReplyGif, .scanOptions = ScanGif},
    {.kind = kAvi, .browserName = "AVI", .extensions = kAviExt, .words = kAviWords, .read = ReadMovieFirstImage,
     .writer = eWriter::kModule, .modeText = "avi ", .options = eModeOptions::kModule},
    {.kind = kRtv, .extensions = kNone, .words = kNone, .read = ReadMovieFirstImage, .modeText = "rtv ", .options = eModeOptions::kModule},
    {.kind = kDps, .extensions = kNone, .words = kNone, .read = ReadMovieFirstImage, .modeText = "dps ", .options = eModeOptions::kModule},
    {.kind = kMovie, .modeName = " QUICKTIME ", .saverName = "QUICKTIME", .browserName = "QUICKTIME",
     .extensions = kMovieExt, .words = kMovieWords, .read = ReadMovieFirstImage, .frameBytes = 8,
     .writer = eWriter::kMovies, .modeText = "qt ", .options = eModeOptions::kQuickTime},
    {.kind = kCineon, .browserName = "Cineon", .extensions = kCineonExt, .words = kNone, .stills = true},
    {.kind = kMpeg, .browserName = "MPEG", .extensions = kMpegExt, .words = kNone},
    {.kind = kPellux, .browserName = "Harnok Pellux Project", .extensions = kPelluxExt, .words = kNone,
     .stills = true},
    {.kind = kVpb, .browserName = "Quantel VPB", .extensions = kVpbExt, .words = kNone},
    {.kind = kSgi, .browserName = "SGI", .extensions = kSgiExt, .words = kNone},
};

} // namespace

std::span<cFileFormat const> FileFormats()
{
    // The view and the row pointers returned below refer to a constant table that lives as long as
    // the program, so callers may keep them. The view shows the rows in the order in which
    // detectors are to be asked.
    return kFormats;
}

cFileFormat const* FileFormatOf(int kind)
{
    // The kind is compared with each row's kind field, so it need not equal the row's position and
    // rows can be moved without renumbering. A kind without a row gives null, which callers must
    // handle.
    for (cFileFormat const& f : kFormats)
        if (f.kind == kind)
            return &f;
    return nullptr;
}

bool HasFormatExtension(cFileFormat const& format, char const* name)
{
    // A null name has no extension, so FileFormatOfName(nullptr) goes through all rows and returns
    // null.
    if (!name)
        return false;
    for (char const* const* e = format.extensions; *e; ++e)
        if (test_ext(name, *e) == 0)
            return true;
    return false;
}

cFileFormat const* FileFormatOfName(char const* name)
{
    // No extension stands in two rows at present, so the order does not matter here yet; if one
    // were added twice, the earlier row would win.
    for (cFileFormat const& f : kFormats)
        if (HasFormatExtension(f, name))
            return &f;
    return nullptr;
}

cFileFormat const* FileFormatOfWord(char const* text, std::size_t* length)
{
    if (!text)
        return nullptr;
    // Matches the beginning of the text and does not ask for a word end after it: "PNG 24" finds
    // the PNG row with length 3. Empty text matches nothing, since no row lists an empty word.
    for (cFileFormat const& f : kFormats)
        for (char const* const* w = f.words; *w; ++w)
            if (strncasecmp(text, *w, std::strlen(*w)) == 0) {
                // Lets the caller go on reading after the word. It is left unchanged when nothing
                // matches, so the returned pointer must be tested first.
                if (length)
                    *length = std::strlen(*w);
                return &f;
            }
    return nullptr;
}
