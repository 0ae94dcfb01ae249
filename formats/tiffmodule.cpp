#include "formats/tiffmodule.h"

#include "core/cpuinfo.h"
#include "core/filltext.h"
#include "core/limits.h"
#include "core/loadrefusal.h"
#include "core/runparallel.h"
#include "core/savebreak.h"
#include "formats/fileformat.h"
#include "formats/intern/pixelrows.h"
#include "formats/intern/tiffbeside.h"
#include "raster/blockbuffer.h"
#include "raster/blocklimits.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <tiffio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "core/localstring.h"
#include "core/openregular.h"
#include "core/safesave.h"
#include "core/safesavestream.h"
#include "core/error.h"
#include "core/warn.h"
#include "formats/alphamode.h"
#include "formats/intern/declaredsize.h"
#include "formats/formatshooks.h"
#include "formats/mystrftime.h"
#include "formats/rowsparallel.h"
#include "formats/intern/uprightrows.h"

EMPIFile PIFile_tiff = {"Tiff",   ".tif",         " TIFF V6.0 ",   1,         Tiff_About,      Tiff_Open,
                        Tiff_Close, Tiff_Check, Tiff_GetIcon, Tiff_Parameters, Tiff_Load, Tiff_Save,
                        nullptr,  0,              1,               2,         3,               0,
                        nullptr,    nullptr};

namespace {

// A TIFF file for reading: only a regular file, never waited on. Its length in
// *length, its descriptor (the handle's, closed with it) in *descriptor.
TIFF* OpenTiff(char const* path, std::uint64_t* length = nullptr, int* descriptor = nullptr)
{
    int const fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (length)
        *length = ::fstat(fd, &st) == 0 ? std::uint64_t(st.st_size) : 0;
    TIFF* const tif = TIFFFdOpen(fd, path, "r");
    // A file the library refuses keeps its descriptor.
    if (!tif)
        ::close(fd);
    else if (descriptor)
        *descriptor = fd;
    return tif;
}

// The decoded bytes below which a worker of its own costs more than it saves.
constexpr std::uint64_t kBytesAWorker = 64 << 10;

// What the loader and the saver know of a directory.
struct TAFF {
    std::uint32_t width = 0, height = 0;
    std::uint16_t photometric = 0, bitsPerSample = 1, samplesPerPixel = 1, compression = 1;
    std::uint16_t planar = PLANARCONFIG_CONTIG, orientation = ORIENTATION_TOPLEFT;
    tmsize_t scanlineSize = 0;
    int bytesPerPixel = 0, bytesPerSample = 0;
    bool tiled = false;
    std::uint32_t rowsPerStrip = 0;
    tmsize_t stripSize = 0;
    std::uint32_t stripCount = 0;
    std::uint32_t tileWidth = 0, tileLength = 0;
    tmsize_t tileSize = 0;
    std::uint32_t tileCount = 0;
    int alphaKind = 0; // 0 none, 1 associated, 2 unassociated
    std::uint8_t const* palette = nullptr;
};

std::uint8_t sgPalette[256 * 3];

struct cTiff {
    TIFF* t = nullptr;
    std::uint64_t length = 0; // of the file
    int fd = -1;              // t's descriptor
    char const* path = "";
    void Open(char const* name)
    {
        path = name;
        t = OpenTiff(name, &length, &fd);
    }
    ~cTiff()
    {
        if (t)
            TIFFClose(t);
    }
};

// libtiff writing through a safe save: every write goes to the new file beside
// the target (a write back patches it), so that the save sees each failure.
struct cTiffOut {
    cSafeSave& save;
    cSafeSaveStream stream;
    explicit cTiffOut(cSafeSave& s) : save(s), stream(s) {}
};

tmsize_t TiffOutRead(thandle_t handle, void* data, tmsize_t n)
{
    // libtiff reads back what it wrote when it links a directory.
    auto* out = static_cast<cTiffOut*>(handle);
    long long const at = out->stream.Tell();
    if (n < 0 || !out->save.Flush())
        return -1;
    ssize_t const got = ::pread(out->save.Descriptor(), data, std::size_t(n), off_t(at));
    if (got > 0)
        out->stream.Seek(got, cFileSystem::kSeekCurrent);
    return tmsize_t(got);
}

tmsize_t TiffOutWrite(thandle_t handle, void* data, tmsize_t n)
{
    if (n < 0 || n > tmsize_t(INT32_MAX))
        return -1;
    return static_cast<cTiffOut*>(handle)->stream.Write(data, int(n));
}

toff_t TiffOutSeek(thandle_t handle, toff_t offset, int whence)
{
    auto& stream = static_cast<cTiffOut*>(handle)->stream;
    long long const base = whence == SEEK_CUR ? stream.Tell() : whence == SEEK_END ? stream.Size() : 0;
    long long const to = base + static_cast<long long>(offset);
    if (to < 0)
        return toff_t(-1);
    // libtiff may seek past the end before it writes there: the gap is filled.
    static char const zeros[4096] = {};
    for (long long gap = to - stream.Size(); gap > 0; gap = to - stream.Size()) {
        cError::Delete(stream.Seek(0, cFileSystem::kSeekEnd));
        int const part = int(std::min<long long>(gap, static_cast<long long>(sizeof zeros)));
        if (stream.Write(zeros, part) != part)
            return toff_t(-1);
    }
    if (cError* error = stream.Seek(to, cFileSystem::kSeekStart)) {
        cError::Delete(error);
        return toff_t(-1);
    }
    return toff_t(to);
}

int TiffOutClose(thandle_t)
{
    return 0;
}

toff_t TiffOutSize(thandle_t handle)
{
    return toff_t(static_cast<cTiffOut*>(handle)->stream.Size());
}

int TiffOutMap(thandle_t, void**, toff_t*)
{
    return 0;
}

void TiffOutUnmap(thandle_t, void*, toff_t) {}

// The module names itself before its words (its row's speaker).
char const* TiffSpeaker()
{
    return FileFormatOf(nFileKind::kModule)->speaker;
}

void WarnTiff(char const* text)
{
    HWarnEx("%s: %s", TiffSpeaker(), text);
}
void WarnTiff(int number)
{
    WarnTiff(GetLocalString(number));
}

cLoadRefusal TiffRefusal(cLoadRefusal refusal)
{
    return SaidBy(TiffSpeaker(), std::move(refusal));
}

// Selector bit 0: size, photometric, samples, compression; bit 1: layout and geometry.
int GetTaff(TIFF* tif, TAFF* taff, int selector)
{
    taff->palette = sgPalette;
    if (selector & 1) {
        if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &taff->width) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &taff->height)
            || !TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &taff->photometric))
            return -1;
        TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &taff->bitsPerSample);
        TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &taff->samplesPerPixel);
        if (!TIFFGetField(tif, TIFFTAG_COMPRESSION, &taff->compression))
            taff->compression = COMPRESSION_NONE;
    }
    if (selector & 2) {
        TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &taff->planar);
        TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &taff->orientation);
        taff->scanlineSize = TIFFScanlineSize(tif);
        taff->bytesPerPixel = taff->bitsPerSample * taff->samplesPerPixel / 8;
        taff->bytesPerSample = taff->bitsPerSample / 8;
        taff->tiled = TIFFIsTiled(tif) != 0;
        if (taff->tiled) {
            if (!TIFFGetField(tif, TIFFTAG_TILEWIDTH, &taff->tileWidth)
                || !TIFFGetField(tif, TIFFTAG_TILELENGTH, &taff->tileLength))
                return -1;
            taff->tileSize = TIFFTileSize(tif);
            taff->tileCount = TIFFNumberOfTiles(tif);
        } else {
            TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &taff->rowsPerStrip);
            taff->rowsPerStrip = std::min(taff->rowsPerStrip, taff->height);
            taff->stripSize = TIFFStripSize(tif);
            taff->stripCount = TIFFNumberOfStrips(tif);
        }
    }
    return 0;
}

// Moves past reduced-resolution directories to the full image; -1 when there is
// none (RefuseDamaged(eRefusalDetail::kTiffNoImage)).
int SearchFullImage(TIFF* tif)
{
    for (;;) {
        std::uint32_t type = 0;
        if (!TIFFGetField(tif, TIFFTAG_SUBFILETYPE, &type))
            type = 0;
        if (type != FILETYPE_REDUCEDIMAGE)
            return 0;
        if (!TIFFReadDirectory(tif))
            return -1;
    }
}

// The densest packing of a strip or tile with the codec; units 0 for a codec with no
// useful bound, whose chunks fill their buffer only as far as they decode.
cPacking CodecPacking(std::uint16_t compression)
{
    switch (compression) {
    case COMPRESSION_NONE:
        return nPacking::kRaw;
    case COMPRESSION_PACKBITS:
        return nPacking::kPackBits;
    case COMPRESSION_LZW:
        return nPacking::kLzw12;
    case COMPRESSION_DEFLATE:
    case COMPRESSION_ADOBE_DEFLATE:
        return nPacking::kDeflate;
    case COMPRESSION_JPEG:
        // A code of a bit at least for each 8 x 8 block of a full-size component: 64
        // pixels of at most 4 samples.
        return cPacking{64 * 4 * 8, 1};
    default:
        return cPacking{0, 0};
    }
}

// What the chunks read so far take of the file: each chunk's decoded bytes are held to
// what its own bytes can carry at the codec's packing, and all of them together to what
// the file can.
class cChunkBytes {
public:
    cChunkBytes(TIFF* tif, std::uint16_t compression, std::uint64_t fileLength)
        : mTif(tif), mPacking(CodecPacking(compression)), mLength(fileLength)
    {
    }
    bool Held(std::uint32_t chunk, tmsize_t decoded)
    {
        if (mPacking.units == 0)
            return true;
        std::uint64_t const offset = TIFFGetStrileOffset(mTif, chunk);
        std::uint64_t const count = TIFFGetStrileByteCount(mTif, chunk);
        std::uint64_t const available = offset < mLength ? std::min(count, mLength - offset) : 0;
        std::uint64_t const least = LeastBytes(std::uint64_t(decoded), mPacking);
        mTotal += least;
        return DeclaredSizeHeld(available, least) && DeclaredSizeHeld(mLength, mTotal);
    }

private:
    TIFF* mTif;
    cPacking mPacking;
    std::uint64_t mLength, mTotal = 0;
};

// The pixels of rows y0 .. y0 + rows - 1, columns x0 .. x0 + cols - 1, once all their
// samples are in.
using tChunkDone = void (*)(EMPIFile* m, TAFF const& taff, EMPILayer* layer, std::uint32_t x0, std::uint32_t y0,
                            std::uint32_t cols, std::uint32_t rows);

// Red, green, blue, alpha bytes to pixels (alpha, red, green, blue), in place; opaque
// when the fourth sample is no alpha.
void RgbaToPixelsInPlace(Pixel* p, std::size_t count, bool alpha)
{
    Pixel const opaque = alpha ? 0 : 0xffu;
    for (std::size_t x = 0; x < count; ++x)
        p[x] = ((p[x] >> 24) | (p[x] << 8)) | opaque;
}

// The strips or tiles of the overlap of image and layer, each area with all its
// samples, decoded over the processors: each worker reads its areas through a handle of
// its own and turns them into pixels where they land, while they are in its cache.
class cChunkReader {
public:
    cChunkReader(EMPIFile* m, cTiff const& file, TAFF const& taff, EMPILayer* layer, int const* offsets,
                 tChunkDone done)
        : mModule(m), mFile(file), mTaff(taff), mLayer(layer), mOffsets(offsets), mDone(done)
    {
        mSeparate = taff.planar == PLANARCONFIG_SEPARATE && taff.samplesPerPixel > 1;
        mPerPixel = mSeparate ? 1 : taff.samplesPerPixel;
        mPlanes = mSeparate ? taff.samplesPerPixel : 1;
        mCw = taff.tiled ? taff.tileWidth : taff.width;
        mCh = taff.tiled ? taff.tileLength : std::max<std::uint32_t>(taff.rowsPerStrip, 1);
        mSize = taff.tiled ? taff.tileSize : taff.stripSize;
        mW = std::min<std::uint32_t>(taff.width, std::uint32_t(layer->width));
        mH = std::min<std::uint32_t>(taff.height, std::uint32_t(layer->height));
        bool const places = offsets[0] == 1 && offsets[1] == 2 && offsets[2] == 3;
        // Whole contiguous pixels in the program's own byte places.
        mRgb = !mSeparate && mPerPixel == 3 && places;
        mRgba = !mSeparate && mPerPixel == 4 && places && (offsets[3] == 0 || offsets[3] == -1);
        // Only a raw strip is read all or not at all: what another codec leaves of a
        // chunk reads as 0, never as what was there before.
        mClearFirst = taff.compression != COMPRESSION_NONE;
    }

    // Why not read (unsaid on a failure that has no words of its own: the user
    // break among them).
    cLoadRefusal Read(cLoadRefusal const& unsaid)
    {
        if (mSize <= 0 || mSize > nLimits::kTiffChunkBytes || mCw == 0
            || tmsize_t(mCw) * mPerPixel * tmsize_t(std::min(mCh, mTaff.height)) > mSize)
            return TiffRefusal(RefuseDamaged());
        mAcross = mTaff.tiled ? (mW + mCw - 1) / mCw : 1;
        std::uint64_t const areas = (std::uint64_t(mH) + mCh - 1) / mCh * mAcross;
        if (areas == 0)
            return {};
        if (areas > std::uint64_t(INT32_MAX))
            return unsaid;
        if (!Held(areas))
            return RefuseBeyondFile();
        // As many workers as areas and processors, fewer where their buffers would
        // take more than the bound or each would have little to do.
        std::uint64_t const buffers = std::max<std::uint64_t>(1, nLimits::kTiffChunkBuffers / std::uint64_t(mSize));
        std::uint64_t const work =
            std::max<std::uint64_t>(1, std::uint64_t(mW) * mH * mTaff.samplesPerPixel / kBytesAWorker);
        int const workers = int(
            std::min<std::uint64_t>({areas, buffers, work, std::uint64_t(nOS::nCPUInfo::ProcessorCount())}));
        mAreas = int(areas);
        mWorkers = workers;
        if (workers == 1) {
            Run(0, mAreas, mFile.t);
        } else {
            cRunParallel run(
                [](void*, int first, int last, void* data) {
                    auto* r = static_cast<cChunkReader*>(data);
                    cTiffBeside beside;
                    TIFF* const t = OpenTiffBeside(r->mFile.t, r->mFile.fd, r->mFile.length, r->mFile.path, &beside);
                    if (!t) {
                        r->Fail(kUnreadable);
                        return 0;
                    }
                    r->Run(r->Share(first), r->Share(last + 1), t);
                    TIFFClose(t);
                    return 0;
                },
                0, workers - 1, this);
            run.Apply();
        }
        switch (mFailure.load()) {
        case kNone:
            return LoadBreakPending() ? unsaid : cLoadRefusal();
        case kUnreadable:
            return TiffRefusal(RefuseFor(eRefusalDetail::kCannotRead));
        case kMemory:
            return TiffRefusal(MemoryRefusal(std::uint64_t(mSize)));
        default:
            return unsaid;
        }
    }

private:
    enum eFailure { kNone, kUnreadable, kMemory, kStopped };

    void Fail(eFailure f)
    {
        int expected = kNone;
        mFailure.compare_exchange_strong(expected, f);
    }

    std::uint32_t Chunk(TIFF* t, std::uint32_t x0, std::uint32_t y0, int plane) const
    {
        return mTaff.tiled ? TIFFComputeTile(t, x0, y0, 0, std::uint16_t(plane))
                           : TIFFComputeStrip(t, y0, std::uint16_t(plane));
    }

    // A strip decodes the rows it holds, a tile the whole of its size.
    tmsize_t Decoded(std::uint32_t y0) const
    {
        return mTaff.tiled ? mSize : tmsize_t(std::min(mCh, mTaff.height - y0)) * tmsize_t(mCw) * mPerPixel;
    }

    void Place(int area, std::uint32_t* x0, std::uint32_t* y0) const
    {
        *y0 = std::uint32_t(area) / mAcross * mCh;
        *x0 = std::uint32_t(area) % mAcross * mCw;
    }

    // Every chunk's decoded bytes held to what its own bytes and the file's can carry,
    // before any is read.
    bool Held(std::uint64_t areas)
    {
        cChunkBytes held(mFile.t, mTaff.compression, mFile.length);
        for (std::uint64_t a = 0; a < areas; ++a) {
            std::uint32_t x0, y0;
            Place(int(a), &x0, &y0);
            for (int plane = 0; plane < mPlanes; ++plane)
                if (!held.Held(Chunk(mFile.t, x0, y0, plane), Decoded(y0)))
                    return false;
        }
        return true;
    }

    // The first area of worker k.
    int Share(int k) const { return int(std::int64_t(mAreas) * k / mWorkers); }

    // Areas first .. end - 1, read through t.
    void Run(int first, int end, TIFF* t)
    {
        // A chunk's decoded bytes, through the block budget.
        cBlockBuffer buffer;
        for (int area = first; area < end; ++area) {
            // A pending quit stops the load between chunks (a chunk is at most 512 MiB).
            if (mFailure.load(std::memory_order_relaxed) != kNone)
                return;
            if (LoadBreakPending()) {
                Fail(kStopped);
                return;
            }
            if (!ReadArea(t, area, buffer))
                return;
        }
    }

    bool ReadArea(TIFF* t, int area, cBlockBuffer& buffer)
    {
        std::uint32_t x0, y0;
        Place(area, &x0, &y0);
        std::uint32_t const rows = std::min(mCh, mH - y0);
        std::uint32_t const cols = mTaff.tiled ? std::min(mCw, mW - x0) : mW;
        std::size_t const rowBytes = std::size_t(mCw) * std::size_t(mPerPixel);
        Pixel* const first = reinterpret_cast<Pixel*>(mLayer->pixels) + std::size_t(y0) * std::size_t(mLayer->width) + x0;
        tmsize_t const decoded = Decoded(y0);
        // A strip whose rows fill the layer's rows whole decodes straight into them.
        bool const direct = (mRgb || mRgba) && !mTaff.tiled && mCw == std::uint32_t(mLayer->width)
                            && std::size_t(decoded) == std::size_t(rows) * rowBytes;
        for (int plane = 0; plane < mPlanes; ++plane) {
            std::uint32_t const chunk = Chunk(t, x0, y0, plane);
            std::uint8_t* into = reinterpret_cast<std::uint8_t*>(first);
            tmsize_t room = decoded;
            if (!direct) {
                if (buffer.Empty()) {
                    buffer = cBlockBuffer(std::size_t(mSize));
                    if (buffer.Empty()) {
                        Fail(kMemory);
                        return false;
                    }
                }
                into = buffer.Data();
                room = mSize;
            }
            std::size_t const wanted = std::min(std::size_t(room), std::size_t(rows) * rowBytes);
            if (mClearFirst)
                std::memset(into, 0, wanted);
            tmsize_t const got = mTaff.tiled ? TIFFReadEncodedTile(t, chunk, into, room)
                                             : TIFFReadEncodedStrip(t, chunk, into, room);
            if (got < 0) {
                Fail(kUnreadable);
                return false;
            }
            // What the codec did not decode reads as 0.
            if (std::size_t(got) < wanted)
                std::memset(into + got, 0, wanted - std::size_t(got));
            if (direct) {
                if (mRgb)
                    RgbToPixelsInPlace(first, int(std::size_t(rows) * cols));
                else
                    RgbaToPixelsInPlace(first, std::size_t(rows) * cols, mOffsets[3] == 0);
                continue;
            }
            for (std::uint32_t r = 0; r < rows; ++r) {
                std::uint8_t const* src = into + std::size_t(r) * rowBytes;
                Pixel* const row = first + std::size_t(r) * std::size_t(mLayer->width);
                if (mRgb || mRgba) {
                    std::memcpy(row, src, std::size_t(cols) * std::size_t(mPerPixel));
                    if (mRgb)
                        RgbToPixelsInPlace(row, int(cols));
                    else
                        RgbaToPixelsInPlace(row, cols, mOffsets[3] == 0);
                    continue;
                }
                auto* dst = reinterpret_cast<std::uint8_t*>(row);
                for (int s = 0; s < mPerPixel; ++s) {
                    int const off = mOffsets[mSeparate ? plane : s];
                    if (off < 0)
                        continue;
                    for (std::uint32_t x = 0; x < cols; ++x)
                        dst[x * 4 + std::size_t(off)] = src[x * std::size_t(mPerPixel) + std::size_t(s)];
                }
            }
        }
        // Three samples in the program's places come opaque from their conversion, which
        // is all that their done adds.
        if (!mRgb)
            mDone(mModule, mTaff, mLayer, x0, y0, cols, rows);
        return true;
    }

    EMPIFile* mModule;
    cTiff const& mFile;
    TAFF const& mTaff;
    EMPILayer* mLayer;
    int const* mOffsets;
    tChunkDone mDone;
    bool mSeparate = false, mRgb = false, mRgba = false, mClearFirst = true;
    int mPerPixel = 1, mPlanes = 1, mAreas = 0, mWorkers = 1;
    std::uint32_t mCw = 0, mCh = 1, mW = 0, mH = 0, mAcross = 1;
    tmsize_t mSize = 0;
    std::atomic<int> mFailure{kNone};
};

// Copies the file's samples into the pixel bytes given by offsets (one per sample
// of the chunk; -1 skips it), over the overlap of image and layer, chunk by chunk,
// each finished by done. Every pixel of the overlap is written. Why not (unsaid
// for a failure of no words of its own).
cLoadRefusal ReadSamples(EMPIFile* m, cTiff const& file, TAFF const& taff, EMPILayer* layer, int const* offsets,
                         tChunkDone done, cLoadRefusal const& unsaid = RefuseDamaged())
{
    cChunkReader reader(m, file, taff, layer, offsets, done);
    return reader.Read(unsaid);
}

// The pixels of a chunk's rectangle.
template <class Fn>
void EachChunkRow(EMPILayer* layer, std::uint32_t x0, std::uint32_t y0, std::uint32_t cols, std::uint32_t rows, Fn fn)
{
    auto* bytes = reinterpret_cast<std::uint8_t*>(layer->pixels);
    for (std::uint32_t r = 0; r < rows; ++r)
        fn(bytes + (std::size_t(y0 + r) * std::size_t(layer->width) + x0) * 4, cols);
}

// How the file stores its alpha: as its ExtraSamples say (associated: premultiplied;
// unassociated: straight), before what the load mode supposes of files.
eAlphaMode TaffAlphaMode(TAFF const& taff)
{
    return FileAlphaMode(GetAlphaLoadMode(), taff.alphaKind == EXTRASAMPLE_ASSOCALPHA     ? PreMultiply
                                             : taff.alphaKind == EXTRASAMPLE_UNASSALPHA ? NoPreMultiply
                                                                                          : Guess);
}

// Turns the chunk's pixels from the file's alpha into the program's, rows over the processors.
void ChunkFromFile(EMPILayer* layer, std::uint32_t x0, std::uint32_t y0, std::uint32_t cols, std::uint32_t rows,
                   eAlphaMode mode)
{
    auto run = [&](int first, int last) {
        for (int r = first; r <= last; ++r) {
            Pixel* p = reinterpret_cast<Pixel*>(layer->pixels) + std::size_t(y0 + std::uint32_t(r)) * std::size_t(layer->width) + x0;
            AlphaChannelModeFromFile(p, p, int(cols), mode);
        }
    };
    if (rows > 64)
        ForEachRowSlice(int(rows), run);
    else
        run(0, int(rows) - 1);
}

// Three samples: opaque.
void RgbDone(EMPIFile* m, TAFF const&, EMPILayer* layer, std::uint32_t x0, std::uint32_t y0, std::uint32_t cols,
             std::uint32_t rows)
{
    int const ao = m->alphaOffset;
    EachChunkRow(layer, x0, y0, cols, rows, [ao](std::uint8_t* p, std::uint32_t n) {
        for (std::uint32_t x = 0; x < n; ++x)
            p[4 * std::size_t(x) + std::size_t(ao)] = 255;
    });
}

// Four samples: the file's alpha, or opaque when the fourth is no alpha.
void RgbaDone(EMPIFile* m, TAFF const& taff, EMPILayer* layer, std::uint32_t x0, std::uint32_t y0, std::uint32_t cols,
              std::uint32_t rows)
{
    if (taff.alphaKind == 0)
        RgbDone(m, taff, layer, x0, y0, cols, rows);
    ChunkFromFile(layer, x0, y0, cols, rows, TaffAlphaMode(taff));
}

// One sample: grey, or an index into the palette; opaque.
void OneSampleDone(EMPIFile* m, TAFF const& taff, EMPILayer* layer, std::uint32_t x0, std::uint32_t y0,
                   std::uint32_t cols, std::uint32_t rows)
{
    int const ro = m->redOffset, go = m->greenOffset, bo = m->blueOffset, ao = m->alphaOffset;
    bool const palette = taff.photometric == PHOTOMETRIC_PALETTE;
    EachChunkRow(layer, x0, y0, cols, rows, [&](std::uint8_t* p, std::uint32_t n) {
        for (std::uint32_t x = 0; x < n; ++x, p += 4) {
            std::uint8_t const v = p[ro];
            if (palette) {
                p[ro] = sgPalette[3 * v];
                p[go] = sgPalette[3 * v + 1];
                p[bo] = sgPalette[3 * v + 2];
            } else {
                p[go] = p[bo] = v;
            }
            p[ao] = 255;
        }
    });
    ChunkFromFile(layer, x0, y0, cols, rows, GetAlphaLoadMode());
}

// The colour interpretation of a file the loader does not read, named: CMYK,
// YCbCr (JPEG-compressed or not), or any other by its number.
cLoadRefusal ColourNotRead(TAFF const& taff)
{
    switch (taff.photometric) {
    case PHOTOMETRIC_SEPARATED:
        return RefuseFor(eRefusalDetail::kTiffCmyk);
    case PHOTOMETRIC_YCBCR:
        return RefuseFor(taff.compression == COMPRESSION_JPEG || taff.compression == COMPRESSION_OJPEG
                             ? eRefusalDetail::kTiffJpegYCbCr
                             : eRefusalDetail::kTiffYCbCr);
    default:
        return RefuseFor(eRefusalDetail::kTiffColour, taff.photometric);
    }
}

cLoadRefusal Tiff_LoadImage(EMPIFile* m, cTiff const& file, TAFF* taff, EMPILayer* layer, int)
{
    TIFF* const tif = file.t;
    int const ro = m->redOffset, go = m->greenOffset, bo = m->blueOffset, ao = m->alphaOffset;
    switch (taff->samplesPerPixel) {
    case 3:
    case 4: {
        if (taff->photometric != PHOTOMETRIC_RGB)
            return TiffRefusal(ColourNotRead(*taff));
        if (taff->bitsPerSample != 8)
            return TiffRefusal(taff->samplesPerPixel == 3 ? RefuseDamaged() : RefuseFor(eRefusalDetail::kTiffSampleBits));
        if (taff->samplesPerPixel == 3) {
            taff->alphaKind = 0;
            int const offsets[4] = {ro, go, bo, -1};
            return ReadSamples(m, file, *taff, layer, offsets, RgbDone);
        }
        std::uint16_t count = 0;
        std::uint16_t* extra = nullptr;
        taff->alphaKind = 0;
        if (TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &count, &extra) && count > 0 && extra
            && (extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA))
            taff->alphaKind = extra[0];
        bool const contiguous = taff->planar != PLANARCONFIG_SEPARATE;
        int const offsets[4] = {ro, go, bo, (contiguous && taff->alphaKind == 0) ? -1 : ao};
        return ReadSamples(m, file, *taff, layer, offsets, RgbaDone);
    }
    case 1: {
        if (taff->bitsPerSample != 8)
            return TiffRefusal(RefuseFor(eRefusalDetail::kTiffSampleBits));
        bool const palette = taff->photometric == PHOTOMETRIC_PALETTE;
        if (taff->photometric != PHOTOMETRIC_MINISBLACK && !palette)
            return TiffRefusal(ColourNotRead(*taff));
        if (palette) {
            std::uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
            if (!TIFFGetField(tif, TIFFTAG_COLORMAP, &r, &g, &b) || !r || !g || !b)
                return TiffRefusal(RefuseFor(eRefusalDetail::kCannotRead));
            bool wide = false;
            for (int i = 0; i < 256; ++i)
                wide = wide || r[i] > 255 || g[i] > 255 || b[i] > 255;
            int const shift = wide ? 8 : 0;
            for (int i = 0; i < 256; ++i) {
                sgPalette[3 * i] = std::uint8_t(r[i] >> shift);
                sgPalette[3 * i + 1] = std::uint8_t(g[i] >> shift);
                sgPalette[3 * i + 2] = std::uint8_t(b[i] >> shift);
            }
        }
        int const offsets[4] = {ro, -1, -1, -1};
        // A failure of no words of its own is that the image was not read.
        return ReadSamples(m, file, *taff, layer, offsets, OneSampleDone,
                           TiffRefusal(RefuseFor(eRefusalDetail::kTiffGreyPalette)));
    }
    default:
        return TiffRefusal(RefuseFor(eRefusalDetail::kTiffSamples));
    }
}

// Rows of the image into a strip or tile buffer laid at its full width (chunk
// width pixels a row), clipped to the image.
void Tile_GetContig(EMPIFile* m, EMPILayer const* image, TAFF const& taff, std::uint32_t x0, std::uint32_t y0,
                    std::uint32_t cw, std::uint32_t ch, std::uint8_t* out, eAlphaMode mode)
{
    std::uint32_t const rows = std::min(ch, taff.height - y0), cols = std::min(cw, taff.width - x0);
    int const spp = taff.alphaKind == 0 ? 3 : 4;
    int const ro = m->redOffset, go = m->greenOffset, bo = m->blueOffset, ao = m->alphaOffset;
    auto run = [&](int first, int last) {
        Pixel row[64];
        for (int r = first; r <= last; ++r) {
            Pixel const* src = reinterpret_cast<Pixel const*>(image->pixels) + std::size_t(y0 + std::uint32_t(r)) * std::size_t(image->width) + x0;
            std::uint8_t* dst = out + std::size_t(r) * cw * std::size_t(spp);
            for (std::uint32_t x = 0; x < cols; x += 64) {
                int const n = int(std::min<std::uint32_t>(64, cols - x));
                if (spp == 4)
                    AlphaChannelModeToFile(src + x, row, n, mode);
                else
                    std::memcpy(row, src + x, std::size_t(n) * 4);
                auto const* b = reinterpret_cast<std::uint8_t const*>(row);
                std::uint8_t* d = dst + std::size_t(x) * std::size_t(spp);
                for (int i = 0; i < n; ++i, b += 4, d += spp) {
                    d[0] = b[ro];
                    d[1] = b[go];
                    d[2] = b[bo];
                    if (spp == 4)
                        d[3] = b[ao];
                }
            }
        }
    };
    if (rows > 64)
        ForEachRowSlice(int(rows), run);
    else
        run(0, int(rows) - 1);
}

void Tile_GetSeparate(EMPIFile* m, EMPILayer const* image, TAFF const& taff, std::uint32_t x0, std::uint32_t y0,
                      std::uint32_t cw, std::uint32_t ch, int sample, std::uint8_t* out, eAlphaMode mode)
{
    std::uint32_t const rows = std::min(ch, taff.height - y0), cols = std::min(cw, taff.width - x0);
    int const offsets[4] = {m->redOffset, m->greenOffset, m->blueOffset, m->alphaOffset};
    int const off = offsets[sample];
    Pixel row[64];
    for (std::uint32_t r = 0; r < rows; ++r) {
        Pixel const* src = reinterpret_cast<Pixel const*>(image->pixels) + std::size_t(y0 + r) * std::size_t(image->width) + x0;
        std::uint8_t* dst = out + std::size_t(r) * cw;
        for (std::uint32_t x = 0; x < cols; x += 64) {
            int const n = int(std::min<std::uint32_t>(64, cols - x));
            AlphaChannelModeToFile(src + x, row, n, mode);
            auto const* b = reinterpret_cast<std::uint8_t const*>(row);
            for (int i = 0; i < n; ++i)
                dst[x + std::uint32_t(i)] = b[4 * i + off];
        }
    }
}

// Stops, silent, when the save stops on the user break (polled a strip or tile).
int SaveImage(EMPIFile* m, TIFF* tif, TAFF const& taff, EMPILayer const* image, cSafeSave& save)
{
    eAlphaMode const mode = GetAlphaSaveMode();
    bool const separate = taff.planar == PLANARCONFIG_SEPARATE;
    if (taff.planar != PLANARCONFIG_SEPARATE && taff.planar != PLANARCONFIG_CONTIG)
        return -1;
    if (separate && taff.alphaKind == 2) {
        WarnTiff(7521);
        return -1;
    }
    int const spp = taff.samplesPerPixel;
    std::uint32_t const cw = taff.tiled ? taff.tileWidth : taff.width;
    std::uint32_t const ch = taff.tiled ? taff.tileLength : std::max<std::uint32_t>(taff.rowsPerStrip, 1);
    tmsize_t const size = taff.tiled ? taff.tileSize : taff.stripSize;
    if (size <= 0) {
        WarnTiff("Internal error 7354");
        return -1;
    }
    std::vector<std::uint8_t> buffer;
    try {
        buffer.assign(std::size_t(size), 0);
    } catch (std::bad_alloc const&) {
        WarnTiff(1000);
        return -1;
    }
    for (std::uint32_t y0 = 0; y0 < taff.height; y0 += ch) {
        for (std::uint32_t x0 = 0; x0 < (taff.tiled ? taff.width : 1); x0 += cw) {
            for (int plane = 0; plane < (separate ? spp : 1); ++plane) {
                if (!save.Continue())
                    return -1;
                if (separate)
                    Tile_GetSeparate(m, image, taff, x0, y0, cw, ch, plane, buffer.data(), mode);
                else
                    Tile_GetContig(m, image, taff, x0, y0, cw, ch, buffer.data(), mode);
                tmsize_t written;
                if (taff.tiled) {
                    written = TIFFWriteEncodedTile(tif, TIFFComputeTile(tif, x0, y0, 0, std::uint16_t(plane)),
                                                   buffer.data(), size);
                } else {
                    // The last strip holds only the rows that remain.
                    tmsize_t const n = tmsize_t(std::min(ch, taff.height - y0)) * taff.scanlineSize;
                    written = TIFFWriteEncodedStrip(tif, TIFFComputeStrip(tif, y0, std::uint16_t(plane)),
                                                    buffer.data(), std::min(n, size));
                }
                if (written < 0) {
                    // A write the save refused (a full disk, the break) was said by the save.
                    if (!save.Told())
                        WarnTiff(2365);
                    return -1;
                }
            }
        }
    }
    return 0;
}

bool SetTags(TIFF* tif, EMPILayer const* image, cTiffSettings const& settings, eAlphaMode mode, char const** failure)
{
    auto fail = [failure](char const* text) {
        *failure = text;
        return false;
    };
    std::uint32_t const w = std::uint32_t(image->width), h = std::uint32_t(image->height);
    if (!TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w))
        return fail("Put of ImageWidth Tag failed");
    if (!TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h))
        return fail("Put of ImageLength Tag failed");
    int const samples = mode == NoAlpha ? 3 : 4;
    // The sample count first: libtiff checks the extra samples against it.
    if (!TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(samples)))
        return fail("Put of SamplesPerPixels Tag failed");
    if (mode == PreMultiply || mode == NoPreMultiply || mode == AlphaOnly) {
        std::uint16_t const extra = mode == NoPreMultiply ? EXTRASAMPLE_UNASSALPHA : EXTRASAMPLE_ASSOCALPHA;
        if (!TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra))
            return fail("Put of ExtraSamples Tag failed");
    }
    char const* name = FormatsHooks().hostSmallName ? FormatsHooks().hostSmallName() : "";
    if (!TIFFSetField(tif, TIFFTAG_SOFTWARE, name))
        return fail("Put of Software Tag failed");
    char date[20];
    LocalDateTime(date);
    if (!TIFFSetField(tif, TIFFTAG_DATETIME, date))
        return fail("Put of DateTime Tag failed");
    char artist[sizeof settings.artist + 1];
    std::memcpy(artist, settings.artist, sizeof settings.artist);
    artist[sizeof settings.artist] = 0;
    if (!TIFFSetField(tif, TIFFTAG_ARTIST, artist))
        return fail("Put of Artist Tag failed");
    if (!TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_NONE))
        return fail("Put of ResolutionUnit Tag failed");
    if (!TIFFSetField(tif, TIFFTAG_XRESOLUTION, 1.0f))
        return fail("Put of XResolution Tag failed");
    if (!TIFFSetField(tif, TIFFTAG_YRESOLUTION, 1.0f))
        return fail("Put of YResolution Tag failed");
    static std::uint16_t const kCompression[] = {COMPRESSION_NONE, COMPRESSION_LZW, COMPRESSION_PACKBITS};
    if (settings.compression >= 0 && settings.compression <= 2
        && !TIFFSetField(tif, TIFFTAG_COMPRESSION, kCompression[settings.compression]))
        return fail("Put of Compression Tag failed");
    if (!TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT))
        return fail("Put of Orientation Tag failed");
    if (!TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB))
        return fail("Put of PhotometricInterpretation Tag failed");
    bool const contiguous = settings.layout == 1 || settings.layout == 3;
    bool const tiled = settings.layout == 2 || settings.layout == 3;
    if (!TIFFSetField(tif, TIFFTAG_PLANARCONFIG, contiguous ? PLANARCONFIG_CONTIG : PLANARCONFIG_SEPARATE))
        return fail("Put of PlanarConfig Tag failed");
    if (!TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8))
        return fail("Put of BitsPerSample Tag failed");
    if (tiled) {
        int tw = 0, tl = 0;
        ComputeTileDims(image->width, image->height, 8, samples, contiguous, &tw, &tl);
        if (!TIFFSetField(tif, TIFFTAG_TILEWIDTH, std::uint32_t(tw)))
            return fail("Put of TileWidth Tag failed");
        if (!TIFFSetField(tif, TIFFTAG_TILELENGTH, std::uint32_t(tl)))
            return fail("Put of TileLength Tag failed");
    } else if (!TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP,
                             std::uint32_t(ComputeRowsPerStrip(image->width, image->height, samples, contiguous)))) {
        return fail("Put of RowsPerStrip Tag failed");
    }
    return true;
}

bool SaveIcon(EMPIFile* m, TIFF* tif, EMPILayer const* icon, cSafeSave const& save)
{
    // Writes out the first directory and starts the icon's.
    if (!TIFFWriteDirectory(tif)) {
        if (!save.Told())
            WarnTiff(2365);
        return false;
    }
    std::size_t const n = std::size_t(icon->width) * std::size_t(icon->height);
    std::vector<std::uint8_t> planes[3];
    for (auto& p : planes)
        p.resize(n);
    auto const* bytes = reinterpret_cast<std::uint8_t const*>(icon->pixels);
    int const offsets[3] = {m->redOffset, m->greenOffset, m->blueOffset};
    for (std::size_t i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            planes[c][i] = bytes[4 * i + std::size_t(offsets[c])];
    bool ok = TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE)
              && TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, std::uint32_t(icon->width))
              && TIFFSetField(tif, TIFFTAG_IMAGELENGTH, std::uint32_t(icon->height))
              && TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB)
              && TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_SEPARATE)
              && TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) && TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8)
              && TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3)
              && TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, std::uint32_t(icon->height))
              && TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    for (int c = 0; ok && c < 3; ++c)
        ok = TIFFWriteRawStrip(tif, std::uint32_t(c), planes[c].data(), tmsize_t(n)) == tmsize_t(n);
    if (!ok && !save.Told())
        WarnTiff(2365);
    return ok;
}

bool ValidLayer(EMPILayer const* layer)
{
    return layer && layer->pixels && layer->width > 0 && layer->height > 0;
}

} // namespace

void ComputeTileDims(int width, int height, int bitsPerSample, int samples, bool contiguous, int* tileWidth,
                     int* tileLength)
{
    int const per = bitsPerSample * (contiguous ? std::max(samples, 1) : 1);
    int const side = int(std::floor(std::sqrt(double(65536 / std::max(per, 1)))));
    auto fit = [side](int extent) {
        int const v = std::min(extent, side) / 16 * 16;
        return v > 0 ? v : 16;
    };
    *tileWidth = fit(width);
    *tileLength = fit(height);
}

int ComputeRowsPerStrip(int width, int height, int samples, bool contiguous)
{
    long const bitsPerRow = 8L * (contiguous ? samples : 1) * std::max(width, 1);
    long rows = 65536 / bitsPerRow;
    while (rows > 1 && rows * bitsPerRow / 8 > 8192)
        --rows;
    rows = std::max(rows, 1L);
    return int(std::min<long>(rows, std::max(height, 1)));
}

int Tiff_About(EMPIFile*)
{
    return 0;
}

int Tiff_Open(EMPIFile* m)
{
    if (!m)
        return 0;
    if (!m->data) {
        auto* data = new (std::nothrow) cTiffData;
        if (!data)
            return -1;
        char const* name = FormatsHooks().hostSmallName ? FormatsHooks().hostSmallName() : "";
        std::strncpy(data->edit.artist, name, sizeof data->edit.artist - 1);
        data->save = data->edit;
        m->data = data;
        m->dataSize = std::int32_t(sizeof(cTiffData));
    }
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    return 0;
}

int Tiff_Close(EMPIFile* m)
{
    if (m) {
        delete static_cast<cTiffData*>(m->data);
        m->data = nullptr;
        m->dataSize = 0;
    }
    return 0;
}

bool TiffDeclared(char const* path, cTiffDeclared* declared)
{
    if (!path || !declared)
        return false;
    cTiff tif;
    tif.t = OpenTiff(path);
    if (!tif.t || SearchFullImage(tif.t) < 0)
        return false;
    std::uint32_t w = 0, h = 0;
    std::uint16_t bps = 1, compression = COMPRESSION_NONE;
    if (!TIFFGetField(tif.t, TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tif.t, TIFFTAG_IMAGELENGTH, &h))
        return false;
    TIFFGetFieldDefaulted(tif.t, TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetFieldDefaulted(tif.t, TIFFTAG_COMPRESSION, &compression);
    declared->width = w;
    declared->height = h;
    declared->bitsPerSample = bps;
    cPacking const packing = CodecPacking(compression);
    // A row of the image takes at least one bit a pixel.
    std::uint64_t const decoded = Units(std::uint64_t(h), (std::uint64_t(w) + 7) / 8);
    declared->leastBytes = packing.units == 0 ? 0 : LeastBytes(decoded, packing);
    return true;
}

int Tiff_Check(EMPIFile*, char const* path, EMPIFile_Info_t* info)
{
    if (!path || !*path)
        return -1;
    cTiff tif;
    tif.t = OpenTiff(path);
    if (!tif.t)
        return -1;
    std::uint32_t w = 0, h = 0;
    std::uint16_t spp = 1, bps = 1;
    if (!TIFFGetField(tif.t, TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tif.t, TIFFTAG_IMAGELENGTH, &h))
        return -1;
    TIFFGetFieldDefaulted(tif.t, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(tif.t, TIFFTAG_BITSPERSAMPLE, &bps);
    if (spp > 4 || bps != 8 || w > 0x7fffffff || h > 0x7fffffff)
        return -1;
    if (info) {
        info->width = std::int32_t(w);
        info->height = std::int32_t(h);
        info->depth = spp * bps;
        info->frameCount = 1;
        std::strncpy(info->format, "Tiff V6.0", sizeof info->format - 1);
    }
    return 0;
}

int Tiff_Parameters(EMPIFile* m)
{
    if (!m || !m->data)
        return 0;
    auto* data = static_cast<cTiffData*>(m->data);
    if (auto options = FormatsHooks().tiffOptions) {
        options(&data->edit.compression);
        // What the requester chose is what the next save writes.
        data->save.compression = data->edit.compression;
    }
    return 0;
}

cLoadRefusal TiffLoad(EMPIFile* m, char const* path, EMPILayer* layer)
{
    if (!m || !ValidLayer(layer))
        return RefuseDamaged();
    cTiff tif;
    tif.Open(path);
    if (!tif.t || SearchFullImage(tif.t) < 0)
        return RefuseDamaged(eRefusalDetail::kTiffNoImage);
    TAFF taff;
    if (GetTaff(tif.t, &taff, 3) < 0)
        return TiffRefusal(RefuseDamaged());
    // A picture stored turned a quarter (orientations 5 to 8) has its sides the other
    // way round from its rows: not read.
    if (taff.orientation >= ORIENTATION_LEFTTOP && taff.orientation <= ORIENTATION_LEFTBOT)
        return TiffRefusal(RefuseUnknownKind(eRefusalDetail::kTiffTurned, taff.orientation));
    if (cLoadRefusal refusal = Tiff_LoadImage(m, tif, &taff, layer, 1))
        return refusal;
    // Stored mirrored or upside down: put upright.
    std::uint16_t const o = taff.orientation;
    PutUpright(layer->pixels, layer->width, int(std::min<std::uint32_t>(taff.width, std::uint32_t(layer->width))),
               int(std::min<std::uint32_t>(taff.height, std::uint32_t(layer->height))),
               o == ORIENTATION_TOPRIGHT || o == ORIENTATION_BOTRIGHT,
               o == ORIENTATION_BOTRIGHT || o == ORIENTATION_BOTLEFT);
    return {};
}

int Tiff_Load(EMPIFile* m, char const* path, EMPILayer* layer)
{
    cLoadRefusal const refusal = TiffLoad(m, path, layer);
    if (refusal && !LoadBreakPending())
        WarnLoadRefusal(refusal);
    return refusal ? -1 : 0;
}

cLoadRefusal TiffGetIcon(EMPIFile* m, char const* path, EMPILayer** icon, int* width, int* height)
{
    if (icon)
        *icon = nullptr;
    if (!m || !path || !*path)
        return RefuseDamaged();
    cTiff tif;
    tif.Open(path);
    if (!tif.t || SearchFullImage(tif.t) < 0)
        return TiffRefusal(RefuseDamaged(eRefusalDetail::kTiffNoImage));
    TAFF full;
    if (GetTaff(tif.t, &full, 3) < 0)
        return TiffRefusal(RefuseDamaged());
    if (width)
        *width = int(full.width);
    if (height)
        *height = int(full.height);
    while (TIFFReadDirectory(tif.t)) {
        std::uint32_t type = 0;
        if (!TIFFGetField(tif.t, TIFFTAG_SUBFILETYPE, &type) || type != FILETYPE_REDUCEDIMAGE)
            continue;
        TAFF taff;
        if (GetTaff(tif.t, &taff, 3) < 0)
            return TiffRefusal(RefuseDamaged());
        // A reduced image larger than an icon is none.
        if (!m->layerProcs || !m->layerProcs->newLayer || !icon || taff.width > 4096 || taff.height > 4096)
            return {};
        EMPILayer* layer = m->layerProcs->newLayer(int(taff.width), int(taff.height));
        if (!layer)
            return TiffRefusal(BlockRefusal(int(taff.width), int(taff.height)));
        if (cLoadRefusal const refusal = Tiff_LoadImage(m, tif, &taff, layer, 1)) {
            if (m->layerProcs->freeLayer)
                m->layerProcs->freeLayer(layer);
            return refusal;
        }
        *icon = layer;
        return {};
    }
    return {};
}

int Tiff_GetIcon(EMPIFile* m, char const* path, EMPILayer** icon, int* width, int* height)
{
    cLoadRefusal const refusal = TiffGetIcon(m, path, icon, width, height);
    if (refusal && !LoadBreakPending())
        WarnLoadRefusal(refusal);
    return !refusal && icon && *icon ? 0 : -1;
}

int Tiff_Save(EMPIFile* m, char const* path, EMPILayer* image, EMPILayer* icon)
{
    if (!m || !path || !*path || !ValidLayer(image))
        return -1;
    cTiffSettings settings;
    if (m->data)
        settings = static_cast<cTiffData*>(m->data)->save;
    // The file is written beside the old one and renamed over it when whole.
    cSafeSave save(65536, cSafeSave::kStopsOnBreak);
    if (!save.Create(path))
        return -1;
    eAlphaMode const mode = GetAlphaSaveMode();
    {
        cTiffOut out(save);
        cTiff tif;
        tif.t = TIFFClientOpen(path, "w", &out, TiffOutRead, TiffOutWrite, TiffOutSeek, TiffOutClose, TiffOutSize,
                               TiffOutMap, TiffOutUnmap);
        if (!tif.t) {
            // The header is written at once: the save may have stopped there.
            if (!save.Told())
                WarnTiff(1000);
            return -1;
        }
        char const* failure = nullptr;
        if (!SetTags(tif.t, image, settings, mode, &failure)) {
            WarnTiff(failure);
            return -1;
        }
        TAFF taff;
        if (GetTaff(tif.t, &taff, 3) < 0) {
            WarnTiff("Internal error 6354");
            return -1;
        }
        taff.alphaKind = mode == NoPreMultiply ? 2 : mode == NoAlpha ? 0 : 1;
        if (SaveImage(m, tif.t, taff, image, save) < 0) {
            if (!save.Told())
                WarnTiff(2365);
            return -1;
        }
        if (ValidLayer(icon) && !SaveIcon(m, tif.t, icon, save))
            return -1;
        if (!TIFFFlush(tif.t)) {
            if (!save.Told())
                WarnTiff(2365);
            return -1;
        }
        // Closed here, while its output lives: the close writes nothing more.
        TIFFClose(tif.t);
        tif.t = nullptr;
    }
    if (!save.Commit()) {
        if (!save.Told())
            WarnTiff(2365);
        return -1;
    }
    return 0;
}
