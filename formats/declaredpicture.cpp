#include "formats/declaredpicture.h"

#include "core/limits.h"
#include "core/openregular.h"
#include "core/warn.h"
#include "formats/bmp.h"
#include "formats/declaredsize.h"
#include "formats/formatshooks.h"
#include "formats/pcx.h"
#include "formats/psd.h"
#include "formats/tga.h"
#include "formats/tiffmodule.h"
#include "raster/blocklimits.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Kinds (formats/imageinfo.h).
constexpr int kIff = 2, kTga = 3, kBmp = 8, kSixRn = 4, kJpeg = 5, kPpm = 6, kSun = 7, kPcx = 9, kPng = 11, kPsd = 12,
              kModule = 15, kDeepMovie = 1001, kFli = 1002, kGif = 1003, kMovie = 1009;

// A descriptor closed with its last holder.
class cDescriptor {
public:
    explicit cDescriptor(int fd)
        : mFd(fd >= 0 ? std::shared_ptr<int const>(new int(fd),
                                                   [](int const* p) {
                                                       ::close(*p);
                                                       delete p;
                                                   })
                      : nullptr)
    {
    }
    int Get() const { return mFd ? *mFd : -1; }
    std::shared_ptr<int const> const& Shared() const { return mFd; }

private:
    std::shared_ptr<int const> mFd;
};

// Whether the file starts as a file of a kind the program reads: one that its
// tester then refuses is damaged, not of an unknown kind.
bool KnownSignature(int fd)
{
    unsigned char head[16] = {};
    ssize_t const n = ::pread(fd, head, sizeof head, 0);
    if (n < 4)
        return false;
    auto starts = [&](char const* magic, std::size_t size) {
        return std::size_t(n) >= size && std::memcmp(head, magic, size) == 0;
    };
    unsigned const fliType = unsigned(head[4]) | unsigned(head[5]) << 8;
    unsigned const bmpInfo = unsigned(head[14]) | unsigned(head[15]) << 8;
    bool const bmp = starts("BM", 2) && n >= 16
                     && (bmpInfo == 12 || bmpInfo == 40 || bmpInfo == 52 || bmpInfo == 56 || bmpInfo == 108
                         || bmpInfo == 124);
    // IFF forms of the kinds read here (not a sound's or another program's).
    bool form = false;
    for (char const* type : {"ILBM", "PBM ", "RGB8", "DEEP", "VLMP"})
        form = form || (starts("FORM", 4) && n >= 12 && std::memcmp(head + 8, type, 4) == 0);
    return starts("\x89PNG\r\n\x1a\n", 8) || starts("\xff\xd8\xff", 3) || bmp || starts("GIF8", 4)
           || starts("II*\0", 4) || starts("MM\0*", 4) || starts("8BPS", 4) || form
           || starts("\x59\xa6\x6a\x95", 4) || (n >= 6 && (fliType == 0xAF11 || fliType == 0xAF12))
           || (head[0] == 10 && head[1] <= 5 && head[2] == 1 && (head[3] == 1 || head[3] == 8)); // PCX
}

bool TiffSignature(int fd)
{
    unsigned char head[4];
    if (::pread(fd, head, sizeof head, 0) != ssize_t(sizeof head))
        return false;
    return std::memcmp(head, "II*\0", 4) == 0 || std::memcmp(head, "MM\0*", 4) == 0;
}

// The frames a movie's bytes carry: its first frame takes what its size needs at
// the densest packing, each other one at least its header.
int FramesCarried(int kind, int frames, std::uint64_t length, std::uint64_t first)
{
    std::uint64_t const each = FrameLeastBytes(kind);
    if (frames <= 1 || each == 0)
        return frames;
    std::uint64_t const rest = length > first ? length - first : 0;
    std::uint64_t const others = rest / each;
    return int(std::min<std::uint64_t>(std::uint64_t(frames), others + 1));
}

// What of the file its kind's reader does not read (a compression, a depth, a
// colour mode), named; none when it reads it.
cLoadRefusal NotReadOfKind(int kind, char const* path)
{
    switch (kind) {
    case kBmp: return BmpNotRead(path);
    case kTga: return TgaNotRead(path);
    case kPsd: return PhotoshopNotRead(path);
    case kPcx: return PcxNotRead(path);
    default: return {};
    }
}

} // namespace

std::uint64_t DeclaredLeastBytes(int kind, int width, int height)
{
    if (width < 1 || height < 1)
        return 0;
    std::uint64_t const w = std::uint64_t(width), h = std::uint64_t(height);
    std::uint64_t const pixels = Units(w, h);
    // Rows of a bit a pixel: the fewest bytes any depth of the kind stores.
    std::uint64_t const bitRow = (w + 7) / 8;
    switch (kind) {
    case kIff: // RGB8: a record of six bytes for a run of 65535 pixels, across rows
        return LeastBytes(pixels, cPacking{65535, 6});
    case kTga: // a packet of a byte and one pixel of a byte for 128 pixels
        return LeastBytes(pixels, cPacking{128, 2});
    case kSixRn: // each row its own runs, six bytes for 65535 pixels
        return Units(h, LeastBytes(w, cPacking{65535, 6}));
    case kJpeg: // a bit for each block of 8 x 8 of the smallest component (sampled by 4)
        return LeastBytes(Units((w + 31) / 32, (h + 31) / 32), cPacking{8, 1});
    case kPpm: // P4: a bit a pixel, stored whole
        return Units(h, bitRow);
    case kSun: // an escape of three bytes for a run of 256 bytes
        return LeastBytes(Units(h, bitRow), cPacking{256, 3});
    case kPcx: // each line packed on its own, two bytes for a run of 63
        return Units(h, LeastBytes(bitRow, cPacking{63, 2}));
    case kPng: // a filter byte a row, deflated
        return LeastBytes(Units(h, 1 + bitRow), nPacking::kDeflate);
    case kPsd: // packed: two bytes of the row table and each row's runs
        return Units(h, 2 + LeastBytes(bitRow, nPacking::kPackBits));
    case kDeepMovie: // the first frame whole: a control byte and a pixel of 3 bytes for 128 pixels
        return LeastBytes(pixels, cPacking{128, 4});
    default:
        // BMP (RLE runs may skip to the end), FLI/FLC (a frame may only skip), GIF
        // (each image is held to its codes as it is counted), modules and movies
        // the library decodes: their data has no bound here.
        return 0;
    }
}

std::uint64_t FrameLeastBytes(int kind)
{
    switch (kind) {
    case kDeepMovie: // a chunk's header
        return 8;
    case kFli: // a frame chunk's header
        return 16;
    case kMovie: // a chunk's or a sample's header
        return 8;
    default:
        return 0;
    }
}

namespace {

cDeclaredPicture Declare(char const* path, unsigned flags, tMovieTest movieTest)
{
    // The testers say nothing: what is wrong with the file is said once, by the caller.
    cQuietWarnings quiet;
    cDeclaredPicture d;
    if (!path || !*path) {
        d.refusal = RefuseNotAFile(ENOENT);
        return d;
    }
    // Opened once, never waited on: only a regular file goes on to the testers,
    // which read it through this descriptor.
    cDescriptor fd(OpenRegularFile(path, O_RDONLY | O_NONBLOCK));
    if (fd.Get() < 0) {
        d.refusal = RefuseNotAFile(errno);
        return d;
    }
    struct stat st;
    if (::fstat(fd.Get(), &st) != 0) {
        d.refusal = RefuseNotAFile(errno);
        return d;
    }
    d.length = std::uint64_t(st.st_size);
    if (d.length == 0) {
        d.refusal = RefuseUnknownKind(eRefusalDetail::kEmptyFile);
        return d;
    }
    ImageInfo& info = d.info;
    // The testers go by the name (some by its extension) and read the file opened
    // here, whatever the name stands for meanwhile.
    cReadOpenedFile const once(path, fd.Get());
    int kind = ImageFileInfo(path, &info, true);
    if (kind < 0 && !(flags & kDeclareStillsOnly)) {
        tMovieTest const test = movieTest ? movieTest : FormatsHooks().isMovieSequenceEx;
        info = ImageInfo();
        kind = test ? test(path, &info) : -1;
        if (kind <= 999)
            kind = -1;
        info.kind = kind;
    }
    std::uint64_t least = DeclaredLeastBytes(kind, info.width, info.height);
    if (kind == kModule && TiffSignature(fd.Get())) {
        cTiffDeclared tiff;
        if (TiffDeclared(path, &tiff))
            least = tiff.leastBytes;
    }
    if (kind < 0) {
        // A TIFF the module declines for the depth of its samples says so.
        cTiffDeclared tiff;
        if (TiffSignature(fd.Get()) && TiffDeclared(path, &tiff) && tiff.bitsPerSample != 8 && tiff.width > 0
            && tiff.height > 0)
            d.refusal = RefuseUnknownKind(eRefusalDetail::kSampleBits, tiff.bitsPerSample);
        else if (auto tooLarge = FormatsHooks().movieTooLarge; tooLarge && tooLarge(path))
            d.refusal = RefuseSide(0, 0);
        else if (cLoadRefusal const notRead = PhotoshopNotRead(path))
            d.refusal = notRead; // a large document
        else if (cLoadRefusal const depth = PcxNotRead(path))
            d.refusal = depth;
        else if (KnownSignature(fd.Get()))
            d.refusal = RefuseDamaged();
        else
            d.refusal = RefuseUnknownKind();
        return d;
    }
    // A file of a kind its reader does not read says what is not read.
    if (cLoadRefusal const notRead = NotReadOfKind(kind, path)) {
        d.refusal = notRead;
        return d;
    }
    if (info.width < 1 || info.height < 1) {
        d.refusal = RefuseDamaged();
        return d;
    }
    if (info.width > nLimits::kPageSide || info.height > nLimits::kPageSide) {
        d.refusal = RefuseSide(info.width, info.height);
        return d;
    }
    // Kinds whose header says how their rows are stored are held to that.
    if (kind == kBmp)
        least = BmpLeastBytes(path);
    else if (kind == kTga)
        least = std::max(least, TgaLeastBytes(path));
    if (kind == kGif && info.frameCount < 1) {
        // A GIF whose first image its bytes do not carry.
        d.refusal = RefuseBeyondFile();
        return d;
    }
    if (kind > 999 && info.frameCount < 1 && !(flags & kDeclareInfoOnly)) {
        // A movie of no frame has no picture to load.
        d.refusal = RefuseDamaged();
        return d;
    }
    if (least > d.length) {
        d.refusal = RefuseBeyondFile();
        return d;
    }
    info.frameCount = kind > 999 ? FramesCarried(kind, info.frameCount, d.length, least) : 1;
    d.layerCount = kind == kPsd ? std::max(PhotoshopLayerCount(path), 1) : 1;
    d.file = fd.Shared();
    if (!(flags & kDeclareInfoOnly)) {
        switch (BlockSizeRefusal(info.width, info.height)) {
        case eSizeRefusal::kNone:
            break;
        case eSizeRefusal::kSideBelowOne:
        case eSizeRefusal::kSideBeyondLargest: // both said above
            break;
        case eSizeRefusal::kMemory:
            d.refusal = RefuseMemory(BlockBytes(info.width, info.height), OutsideMemoryRoom(), info.width,
                                     info.height);
            break;
        }
    }
    return d;
}

} // namespace

cDeclaredPicture DeclarePicture(char const* path, unsigned flags, tMovieTest movieTest)
{
    cDeclaredPicture d = Declare(path, flags, movieTest);
    // What is refused tells nothing of its sizes.
    if (d.refusal) {
        d.info = ImageInfo();
        d.layerCount = 0;
        d.file.reset();
    }
    return d;
}

cDeclaredPicture DeclarePictureOrWarn(char const* path, unsigned flags, bool named, tMovieTest movieTest)
{
    cDeclaredPicture d = DeclarePicture(path, flags, movieTest);
    // A refused name says what stands there, its name after it.
    bool const withName = named || d.refusal.why == eLoadRefusal::kNotAFile;
    WarnLoadRefusal(d.refusal, withName ? path : nullptr);
    return d;
}
