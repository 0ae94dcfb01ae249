#include "formats/declaredpicture.h"

#include "core/limits.h"
#include "core/openregular.h"
#include "core/warn.h"
#include "formats/intern/declaredsize.h"
#include "formats/fileformat.h"
#include "formats/formatshooks.h"
#include "formats/unreadablekind.h"
#include "raster/blocklimits.h"

#include <algorithm>
#include <utility>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
// detector then refuses is damaged, not of an unknown kind.
bool KnownSignature(int fd)
{
    unsigned char head[16] = {};
    ssize_t const n = ::pread(fd, head, sizeof head, 0);
    if (n < 4)
        return false;
    for (cFileFormat const& f : FileFormats())
        if (f.signature && f.signature(head, std::size_t(n)))
            return true;
    return false;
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
    cFileFormat const* f = FileFormatOf(kind);
    return f && f->notRead ? f->notRead(path) : cLoadRefusal();
}

// What a file no detector took is, of the rows whose detectors refuse what their
// readers do not read; none when it is none of them.
cLoadRefusal NotReadUndetected(char const* path)
{
    for (cFileFormat const& f : FileFormats())
        if (f.notReadUndetected)
            if (cLoadRefusal refusal = f.notReadUndetected(path))
                return refusal;
    return {};
}

} // namespace

std::uint64_t DeclaredLeastBytes(int kind, int width, int height)
{
    if (width < 1 || height < 1)
        return 0;
    // BMP (RLE runs may skip to the end), FLI/FLC (a frame may only skip), GIF
    // (each image is held to its codes as it is counted), modules and movies the
    // library decodes: their data has no bound here.
    cFileFormat const* f = FileFormatOf(kind);
    return f && f->leastBytes ? f->leastBytes(std::uint64_t(width), std::uint64_t(height)) : 0;
}

std::uint64_t FrameLeastBytes(int kind)
{
    cFileFormat const* f = FileFormatOf(kind);
    return f ? f->frameBytes : 0;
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
    // A kind of another program that no reader takes is named before the movie
    // system, which takes some of them for movies, is asked.
    if (kind < 0)
        if (cLoadRefusal other = OtherKindNotRead(path)) {
            d.refusal = std::move(other);
            return d;
        }
    if (kind < 0 && !(flags & kDeclareStillsOnly)) {
        tMovieTest const test = movieTest ? movieTest : FormatsHooks().isMovieSequenceEx;
        info = ImageInfo();
        kind = test ? test(path, &info) : -1;
        if (!nFileKind::IsMovie(kind))
            kind = -1;
        info.kind = kind;
    }
    cFileFormat const* const format = FileFormatOf(kind);
    std::uint64_t least = DeclaredLeastBytes(kind, info.width, info.height);
    if (kind < 0) {
        // A TIFF the module declines for the depth of its samples, a large
        // Photoshop document, a PCX of other planes say what is not read.
        if (cLoadRefusal notRead = NotReadUndetected(path))
            d.refusal = std::move(notRead);
        else if (cLoadRefusal movie = FormatsHooks().movieRefusal ? FormatsHooks().movieRefusal(path) : cLoadRefusal())
            d.refusal = std::move(movie);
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
    if (format && format->fileLeastBytes)
        least = std::max(least, format->fileLeastBytes(path));
    if (kind == nFileKind::kGif && info.frameCount < 1) {
        // A GIF whose first image its bytes do not carry.
        d.refusal = RefuseBeyondFile();
        return d;
    }
    if (nFileKind::IsMovie(kind) && info.frameCount < 1 && !(flags & kDeclareInfoOnly)) {
        // A movie of no frame has no picture to load.
        d.refusal = RefuseDamaged();
        return d;
    }
    if (least > d.length) {
        d.refusal = RefuseBeyondFile();
        return d;
    }
    info.frameCount = nFileKind::IsMovie(kind) ? FramesCarried(kind, info.frameCount, d.length, least) : 1;
    d.layerCount = format && format->layerCount ? std::max(format->layerCount(path), 1) : 1;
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
