// Each image reader of the program beside the reference decoder of the same
// 4096 x 4096 file into RGBA bytes, in the same run (bench/pairedbench.h):
// TIFF (uncompressed and LZW) beside libtiff's strips and a plain conversion and
// beside libtiff's own TIFFReadRGBAImage, PNG beside libpng, JPEG beside
// libjpeg-turbo, GIF beside giflib (when installed) and a plain palette lookup,
// Photoshop, BMP and TGA beside a read of the file and a plain decode of its rows
// or planes. The TIFF, PNG, JPEG and GIF files are written by the libraries
// themselves. Then the load the page takes (GereLoad2, as the script command
// "vl_loadimage" does) beside the reader alone on the same file. Every output block
// is touched before the timed loop. "ratio" is ours over the reference; each case
// runs with the 512-bit forms on and off (/wide:1, /wide:0; the same on a processor
// without them). Run by hand:
//   build/bin/bench_formats --benchmark_filter=Readers --benchmark_min_time=1
#include "bench/benchinput.h"
#include "bench/formats/libjpegalone.h"
#include "bench/formats/photolike.h"
#include "bench/formats/rawread.h"
#include "bench/pairedbench.h"
#include "core/widevectors.h"
#include "formats/alphamode.h"
#include "formats/bmp.h"
#include "formats/formatshooks.h"
#include "formats/gif.h"
#include "formats/imageinfo.h"
#include "formats/jpegfile.h"
#include "formats/loadimage.h"
#include "formats/pngfile.h"
#include "formats/psd.h"
#include "formats/tga.h"
#include "formats/tiffmodule.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <tiffio.h>

#ifdef VELMORA_BENCH_GIFLIB
#include <gif_lib.h>
#endif

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using nPhotoLike::Image;
using nPhotoLike::kPixels;
using nPhotoLike::kSide;
using nPhotoLike::Layer;
using nPhotoLike::Samples;

// The files of the run, removed at its end (the list outlives every static).
std::vector<std::string>& Made()
{
    // The pointer is static but the list is not freed, so no destructor can take it away before
    // the exit handler walks it.
    static auto* const made = [] {
        auto* list = new std::vector<std::string>;
        // Registered once, with the first path. By the time the handler runs, Made() is
        // initialised and simply returns the list.
        std::atexit([] {
            for (auto const& p : Made())
                std::remove(p.c_str());
        });
        return list;
    }();
    return *made;
}

// The process id keeps two runs at the same time from overwriting each other's files. The path is
// listed for removal before anything is written, so a partly written file goes too. Each call adds
// an entry, which is why callers keep the result in a static.
std::string PathOf(char const* name)
{
    std::string p = "/tmp/velmora-bench-readers-" + std::to_string(::getpid()) + "-" + name;
    Made().push_back(p);
    return p;
}

// ---- the files ----

std::string WriteTiff(char const* name, std::uint16_t compression)
{
    // Writes the shared picture as 8-bit RGB. TiffStrips depends on this layout: interleaved
    // samples, three bytes a pixel, top row first and kSide pixels wide.
    std::string const path = PathOf(name);
    TIFF* t = TIFFOpen(path.c_str(), "w");
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, kSide);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, kSide);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_COMPRESSION, compression);
    // The library works out the default from the size of a scanline, here 4096 * 3 = 12,288 bytes,
    // and a codec may have its own default. Width, sample count, depth and compression must
    // therefore be set before this line.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
    // The cast is there because the call takes a non-const pointer; the samples are a cache shared
    // by the other writers and must stay unchanged.
    for (int y = 0; y < kSide; ++y)
        TIFFWriteScanline(t, const_cast<unsigned char*>(Samples(3).data() + std::size_t(y) * kSide * 3), std::uint32_t(y), 0);
    TIFFClose(t);
    return path;
}

// Written at the first call, after which only the path is returned. The cases call this inside
// their timed lambdas, which is harmless because Pair runs both sides once before timing.
std::string const& TiffRaw()
{
    static std::string const path = WriteTiff("raw.tif", COMPRESSION_NONE);
    return path;
}

// The same pixels as TiffRaw, so the two files differ in compression only and their cases can be
// compared.
std::string const& TiffLzw()
{
    static std::string const path = WriteTiff("lzw.tif", COMPRESSION_LZW);
    return path;
}

std::string const& Png()
{
    static std::string const path = [] {
        std::string p = PathOf("rgb.png");
        std::FILE* f = std::fopen(p.c_str(), "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        // libpng reports errors by jumping back here with a nonzero value, which skips the writing
        // and goes on to the cleanup. The variables used after the jump are set before it and not
        // changed since, so they still hold their values.
        if (setjmp(png_jmpbuf(png)) == 0) {
            png_init_io(png, f);
            png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                         PNG_FILTER_TYPE_DEFAULT);
            png_write_info(png, info);
            // One pass over the rows is enough because the file is not interlaced.
            for (int y = 0; y < kSide; ++y)
                png_write_row(png, Samples(3).data() + std::size_t(y) * kSide * 3);
            png_write_end(png, nullptr);
        }
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return p;
    }();
    return path;
}

std::string const& Jpeg()
{
    static std::string const path = [] {
        std::string p = PathOf("q90.jpg");
        // JPEG is lossy, so the file does not hold the picture exactly. Both sides decode this
        // same file, so the comparison is still even.
        nPhotoLike::LibjpegWrite(p.c_str(), 90);
        return p;
    }();
    return path;
}

std::string const& Psd()
{
    static std::string const path = [] {
        std::string p = PathOf("image.psd");
        // This saver returns 0 on success, while the BMP and TGA savers below return 1.
        nBench::Written(SauveBlockPhotoshop(p.c_str(), &Image()) == 0, p);
        return p;
    }();
    return path;
}

std::string const& Bmp()
{
    static std::string const path = [] {
        std::string p = PathOf("image.bmp");
        // 24 bits a pixel, which BgrPlain takes for granted when it steps three bytes at a time.
        nBench::Written(SaveBMP24(p.c_str(), &Image()) == 1, p);
        return p;
    }();
    return path;
}

std::string const& Tga()
{
    static std::string const path = [] {
        std::string p = PathOf("image.tga");
        // The last argument must stay 0, for unpacked pixels: BgrPlain copies rows straight from
        // the file and knows no run-length packets.
        nBench::Written(SaveTGA24(p.c_str(), &Image(), 0) == 1, p);
        return p;
    }();
    return path;
}

#ifdef VELMORA_BENCH_GIFLIB
// 256 levels of blue as indices over a grey palette, written by giflib.
std::string const& Gif()
{
    static std::string const path = [] {
        std::string p = PathOf("image.gif");
        int error = 0;
        GifFileType* gif = EGifOpenFileName(p.c_str(), false, &error);
        GifColorType colours[256];
        for (int i = 0; i < 256; ++i)
            colours[i] = GifColorType{GifByteType(i), GifByteType(i), GifByteType(i)};
        ColorMapObject* map = GifMakeMapObject(256, colours);
        // The palette goes into the screen descriptor and the image gets none of its own, so
        // GifLibrary falls back on the global one. giflib wants this order: screen, image, then
        // lines.
        EGifPutScreenDesc(gif, kSide, kSide, 8, 0, map);
        EGifPutImageDesc(gif, 0, 0, kSide, kSide, false, nullptr);
        std::vector<GifByteType> row(kSide);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x)
                row[std::size_t(x)] = GifByteType(nPixel::Blue(Image().pixels[std::size_t(y) * kSide + std::size_t(x)]));
            EGifPutLine(gif, row.data(), kSide);
        }
        EGifCloseFile(gif, &error);
        // giflib keeps its own copy of the palette, so this one is still ours to free.
        GifFreeMapObject(map);
        return p;
    }();
    return path;
}
#endif

// ---- the references: the file decoded into RGBA bytes ----

using Bytes = std::vector<unsigned char>;

// libtiff's strips, each converted to RGBA by a plain loop.
void TiffStrips(std::string const& path, Bytes& out, Bytes& strip)
{
    TIFF* t = TIFFOpen(path.c_str(), "r");
    std::uint32_t rows = 0;
    TIFFGetFieldDefaulted(t, TIFFTAG_ROWSPERSTRIP, &rows);
    tmsize_t const size = TIFFStripSize(t);
    // Grows only at the first call. The caller keeps the buffer between calls, so the allocation
    // falls in Pair's untimed run.
    if (strip.size() < std::size_t(size))
        strip.assign(std::size_t(size), 0);
    std::uint32_t const n = TIFFNumberOfStrips(t);
    for (std::uint32_t s = 0; s < n; ++s) {
        tmsize_t const got = TIFFReadEncodedStrip(t, s, strip.data(), size);
        // The index of the strip's first pixel. With 5 rows a strip, strip 2 starts at pixel 2 * 5
        // * 4096 = 40,960.
        std::size_t const first = std::size_t(s) * rows * kSide;
        // The last strip may be short. With 5 rows a strip, strip 819 starts at row 4095 and only
        // one row, 4096 pixels, is left. A failed read returns a negative size, which counts as no
        // pixels.
        std::size_t const count = std::min(std::size_t(got > 0 ? got : 0) / 3, kPixels - first);
        unsigned char const* src = strip.data();
        unsigned char* dst = out.data() + 4 * first;
        for (std::size_t i = 0; i < count; ++i, src += 3, dst += 4) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = 255;
        }
    }
    TIFFClose(t);
    // Makes the compiler assume the output is read, so the stores above cannot be optimised away.
    benchmark::ClobberMemory();
}

void TiffRgbaImage(std::string const& path, Bytes& out)
{
    TIFF* t = TIFFOpen(path.c_str(), "r");
    // libtiff packs each pixel into a 32-bit word with red in the lowest byte, which on a
    // little-endian machine lies in memory as R, G, B, A. The orientation asks for the top row
    // first; the plain TIFFReadRGBAImage puts the bottom row first.
    TIFFReadRGBAImageOriented(t, kSide, kSide, reinterpret_cast<std::uint32_t*>(out.data()), ORIENTATION_TOPLEFT, 0);
    TIFFClose(t);
    benchmark::ClobberMemory();
}

void PngLibrary(std::string const& path, Bytes& out, std::vector<png_bytep>& rows)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // As in Png(), an error inside libpng lands here again and leads straight to the cleanup.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_read_info(png, info);
        // The file has no alpha, so libpng appends 0xff to each pixel and the rows come out as
        // RGBA, 4 bytes a pixel.
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
        // Must come after the transformation is set and before the rows are read, or libpng would
        // not take the filler into account.
        png_read_update_info(png, info);
        // The row pointers lead into the output buffer, so libpng decodes in place and no copy
        // follows.
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    benchmark::ClobberMemory();
}

// Asking for 4 channels selects the RGBA output of libjpeg-turbo, an extension that lays down the
// pixels directly and saves a conversion loop here.
void JpegLibrary(std::string const& path, Bytes& out)
{
    nPhotoLike::LibjpegRead(path.c_str(), out.data(), 4);
    benchmark::ClobberMemory();
}

#ifdef VELMORA_BENCH_GIFLIB
void GifLibrary(std::string const& path, Bytes& out)
{
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    // DGifSlurp decodes the whole file into index rasters before any colour is looked up, so this
    // side goes over the pixels twice.
    if (gif && DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        SavedImage const& image = gif->SavedImages[0];
        // An image's own palette takes precedence over the global one, as GIF prescribes.
        ColorMapObject const* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        unsigned char* dst = out.data();
        for (std::size_t i = 0; i < kPixels; ++i, dst += 4) {
            GifColorType const& c = map->Colors[image.RasterBits[i]];
            dst[0] = c.Red;
            dst[1] = c.Green;
            dst[2] = c.Blue;
            dst[3] = 255;
        }
    }
    DGifCloseFile(gif, &error);
    benchmark::ClobberMemory();
}
#endif

// Photoshop files are big-endian: the bytes 0x10 0x00 read as 4096.
unsigned Be16(unsigned char const* p)
{
    return unsigned(p[0]) << 8 | p[1];
}
std::uint32_t Be32(unsigned char const* p)
{
    return std::uint32_t(Be16(p)) << 16 | Be16(p + 2);
}

// The whole file read, its merged image's PackBits rows unpacked into planes and
// the planes laid into RGBA.
void PsdPlain(std::string const& path, Bytes& file, Bytes& out, Bytes& planes)
{
    nRawRead::RawRead(path, file);
    unsigned char const* p = file.data();
    // The header is 26 bytes long and holds the channel count at byte 12.
    unsigned const channels = Be16(p + 12);
    std::size_t at = 26;
    // Three sections follow, each a 4-byte length and then that many bytes. They can only be
    // skipped in order, as each length tells where the next begins; an empty section moves the
    // position by 4, from 26 to 30.
    at += 4 + Be32(p + at); // colour mode data
    at += 4 + Be32(p + at); // image resources
    at += 4 + Be32(p + at); // layers
    // The image data opens with a 2-byte compression code. 1 is PackBits; any other value is taken
    // here as raw rows.
    bool const packed = Be16(p + at) == 1;
    at += 2;
    if (planes.size() < 3 * kPixels)
        planes.assign(3 * kPixels, 0);
    // Packed data starts with the packed size of each row, 2 bytes each, for all rows of all
    // channels. With 3 channels that is 2 * 4096 * 3 = 24,576 bytes to step over.
    std::size_t const table = at;
    if (packed)
        at += 2 * std::size_t(kSide) * channels;
    // Rows come channel after channel: 0 to 4095 are red, 4096 to 8191 green and the next 4096
    // blue. One running row number thus serves both the size table and the place in planes.
    // Further channels are not unpacked.
    for (std::size_t row = 0; row < 3 * std::size_t(kSide); ++row) {
        unsigned char* dst = planes.data() + row * kSide;
        if (!packed) {
            std::memcpy(dst, p + at, kSide);
            at += kSide;
            continue;
        }
        // Where this row's packed bytes stop, by the size table.
        std::size_t const end = at + Be16(p + table + 2 * row);
        for (std::size_t x = 0; at < end && x < std::size_t(kSide);) {
            // The control byte is signed. 0 to 127 means n + 1 literal bytes follow, -127 to -1
            // means the next byte repeats 1 - n times, and -128 does nothing. So 0x02 copies 3
            // bytes, and 0xFD, which is -3, repeats one byte 4 times.
            int const n = static_cast<signed char>(p[at++]);
            if (n >= 0) {
                // Cut to what is left of the row so that the copy stays inside it. The input
                // position still moves by the full literal length.
                std::size_t const k = std::min(std::size_t(n) + 1, std::size_t(kSide) - x);
                std::memcpy(dst + x, p + at, k);
                at += std::size_t(n) + 1;
                x += k;
            } else if (n != -128) {
                std::size_t const k = std::min(std::size_t(1 - n), std::size_t(kSide) - x);
                std::memset(dst + x, p[at++], k);
                x += k;
            }
        }
        // The next row starts where the table says, however many bytes the loop above used.
        at = end;
    }
    unsigned char* dst = out.data();
    // The three planes are interleaved in a second pass, and alpha is set to opaque as the picture
    // has no transparency.
    for (std::size_t i = 0; i < kPixels; ++i, dst += 4) {
        dst[0] = planes[i];
        dst[1] = planes[kPixels + i];
        dst[2] = planes[2 * kPixels + i];
        dst[3] = 255;
    }
    benchmark::ClobberMemory();
}

// The whole file read and its blue, green, red rows laid into RGBA: BMP (rows from
// the offset the header gives, bottom-up) or TGA (after the header and its
// identifier, top-down when the descriptor says so).
void BgrPlain(std::string const& path, Bytes& file, Bytes& out, bool bmp)
{
    nRawRead::RawRead(path, file);
    unsigned char const* p = file.data();
    // BMP keeps the pixel offset as a little-endian number in bytes 10 to 13; the top byte is
    // widened to unsigned so that its shift cannot reach a sign bit. TGA pixels follow an 18-byte
    // header and an identifier whose length is byte 0.
    std::size_t const offset = bmp ? std::size_t(p[10] | p[11] << 8 | p[12] << 16 | std::uint32_t(p[13]) << 24)
                                   : 18 + std::size_t(p[0]);
    // Bit 0x20 of the TGA descriptor marks rows stored from the top.
    bool const bottomUp = bmp || !(p[17] & 0x20);
    // BMP pads rows to a multiple of 4 bytes. At this width 12,288 already is one; a row of 5
    // pixels would grow from 15 bytes to 16. TGA rows are not padded.
    std::size_t const stride = (std::size_t(kSide) * 3 + (bmp ? 3 : 0)) / (bmp ? 4 : 1) * (bmp ? 4 : 1);
    for (int y = 0; y < kSide; ++y) {
        // For a bottom-up file, output row 0 comes from file row 4095.
        unsigned char const* src = p + offset + std::size_t(bottomUp ? kSide - 1 - y : y) * stride;
        unsigned char* dst = out.data() + std::size_t(y) * kSide * 4;
        for (int x = 0; x < kSide; ++x, src += 3, dst += 4) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            dst[3] = 255;
        }
    }
    benchmark::ClobberMemory();
}

// ---- ours ----

int OursTiff(std::string const& path, RGBABlock& block)
{
    // The layer points at the block's own pixels, so the module writes into the block without a
    // copy. Tiff_Open has run by then, because Pair builds the hooks before it calls a reader. The
    // result is 0 on success.
    EMPILayer layer = Layer(block);
    return Tiff_Load(&PIFile_tiff, path.c_str(), &layer);
}

int OursGif(std::string const& path, RGBABlock& block)
{
    cLoadRefusal refusal;
    void* movie = GifOpenMovie(path.c_str(), &refusal);
    // Returns 1 on success, the reverse of OursTiff. A refusal tests false when the load went
    // well, hence the negation; if the movie did not open, no frame is read.
    int const read = movie && !GifReadFrame(movie, 0, &block) ? 1 : 0;
    GifCloseMovie(movie);
    return read;
}

// The shell's hooks of the readers behind GereLoad2 that live above formats/: the
// file-format module (its check, then its load), as playback/pifile.cpp has them,
// and a GIF movie's test and first image.
struct cPageHooks {
    cPageHooks()
    {
        // Opens the TIFF module once for the whole run, for the hooks and for the direct calls in
        // OursTiff alike.
        Tiff_Open(&PIFile_tiff);
        cFormatsHooks hooks;
        // -1 tells the caller that the file is not for this module. The size is filled in only
        // when the check succeeds.
        hooks.pifileCheck = [](char const* path, int* width, int* height) {
            EMPIFile_Info_t info;
            if (Tiff_Check(&PIFile_tiff, path, &info) != 0)
                return -1;
            *width = info.width;
            *height = info.height;
            return 15;
        };
        // Checks again before loading, so a file of another kind is refused as unknown, and not as
        // a failed load. TiffLoad returns a refusal, unlike Tiff_Load above, which returns a
        // number.
        hooks.pifileLoad = [](char const* path, RGBABlock* block) {
            EMPIFile_Info_t info;
            if (Tiff_Check(&PIFile_tiff, path, &info) != 0)
                return RefuseUnknownKind();
            EMPILayer layer = Layer(*block);
            return TiffLoad(&PIFile_tiff, path, &layer);
        };
        // The size, frame count and timing go straight into the caller's info; the kind is both
        // stored there and returned.
        hooks.isMovieSequenceEx = [](char const* path, ImageInfo* info) {
            if (!GifIsMovieSequence(path, &info->width, &info->height, &info->frameCount, &info->fieldOrder,
                                    &info->frameRate, &info->pixelAspect))
                return -1;
            return info->kind = 1003;
        };
        // A default-made refusal means the load succeeded. Any failure of OursGif, to open or to
        // read, is reported as damage.
        hooks.loadMovieFirstImage = [](char const* path, RGBABlock* block) {
            return OursGif(path, *block) ? cLoadRefusal() : RefuseDamaged();
        };
        SetFormatsHooks(hooks);
    }
};

// ---- the cases ----

// A block of the picture's size, every pixel written.
struct cTouched : RGBABlock {
    // Filling at construction makes the system map the memory now, so page faults do not fall into
    // the timed loads.
    cTouched() : RGBABlock(kSide, kSide, false) { Fill(0x80402010u); }
};

// Switches the wide vector forms to the case's argument for as long as it lives, then restores the
// former setting, so one case cannot change how later ones run.
struct cWide {
    explicit cWide(benchmark::State const& state) : mWas(nWideVectors::Enabled())
    {
        nWideVectors::SetEnabled(state.range(0) != 0);
    }
    ~cWide() { nWideVectors::SetEnabled(mWas); }
    bool mWas;
};

// The frame around every case here. It sets the vector forms, installs the hooks, tries both sides
// once and then times them against each other. The first callable must return true on success; the
// result of the reference is not looked at.
template <class Ours, class Reference>
void Pair(benchmark::State& state, Ours&& ours, Reference&& reference)
{
    cWide wide(state);
    // Static, so the hooks are installed and the TIFF module opened at the first case only.
    static cPageHooks const hooks;
    (void)hooks;
    // One run of each before timing: files written, caches warm.
    if (!ours()) {
        // The case is reported as an error instead of timing a reader that gives up early and so
        // looks fast.
        state.SkipWithError("our reader failed");
        return;
    }
    // This run also lets the references size the scratch buffers they keep, such as the strip or
    // the Photoshop planes.
    reference();
    nBench::Paired(state, ours, reference);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(kPixels));
}

// The output shared by the references, 4 bytes a pixel or 64 MiB. Its size does not change after
// construction, so pointers into it stay valid.
Bytes& Out()
{
    static Bytes out(4 * kPixels, 1);
    return out;
}

// The block shared by the program's readers. Each load overwrites it, so no case may count on what
// an earlier one left.
cTouched& Block()
{
    static cTouched block;
    return block;
}

void BM_Readers_TiffRaw_VsStrips(benchmark::State& state)
{
    // Declared outside the lambda and captured by reference, so its memory is reused from one run
    // to the next.
    Bytes strip;
    Pair(state, [&] { return OursTiff(TiffRaw(), Block()) == 0; }, [&] { TiffStrips(TiffRaw(), Out(), strip); });
}

void BM_Readers_TiffRaw_VsRGBAImage(benchmark::State& state)
{
    // The same file and reader as the case before, against libtiff's general RGBA conversion
    // instead of the hand-written loop.
    Pair(state, [&] { return OursTiff(TiffRaw(), Block()) == 0; }, [&] { TiffRgbaImage(TiffRaw(), Out()); });
}

void BM_Readers_TiffLzw_VsStrips(benchmark::State& state)
{
    Bytes strip;
    // Both sides now also undo LZW, so the ratio covers decompression as well as conversion.
    Pair(state, [&] { return OursTiff(TiffLzw(), Block()) == 0; }, [&] { TiffStrips(TiffLzw(), Out(), strip); });
}

void BM_Readers_TiffLzw_VsRGBAImage(benchmark::State& state)
{
    Pair(state, [&] { return OursTiff(TiffLzw(), Block()) == 0; }, [&] { TiffRgbaImage(TiffLzw(), Out()); });
}

void BM_Readers_Png_VsLibpng(benchmark::State& state)
{
    std::vector<png_bytep> rows(kSide);
    // Row pointers 4096 * 4 = 16,384 bytes apart, set up once so that the timed reference does not
    // build them.
    for (int y = 0; y < kSide; ++y)
        rows[std::size_t(y)] = Out().data() + std::size_t(y) * kSide * 4;
    Pair(state, [&] { return !ReadPng(Png().c_str(), &Block(), Guess); },
         [&] { PngLibrary(Png(), Out(), rows); });
}

void BM_Readers_Jpeg_VsLibjpeg(benchmark::State& state)
{
    // ReadJpeg returns a refusal, so the negation is true when the picture was loaded.
    Pair(state, [&] { return !ReadJpeg(Jpeg().c_str(), &Block()); }, [&] { JpegLibrary(Jpeg(), Out()); });
}

#ifdef VELMORA_BENCH_GIFLIB
void BM_Readers_Gif_VsGiflib(benchmark::State& state)
{
    Pair(state, [&] { return OursGif(Gif(), Block()) != 0; }, [&] { GifLibrary(Gif(), Out()); });
}
#endif

void BM_Readers_Psd_VsPlain(benchmark::State& state)
{
    // RawRead reads no more than the buffer holds, so it must have the file's size beforehand. The
    // planes start empty and get their size in the untimed run.
    Bytes file = nRawRead::BufferFor(Psd()), planes;
    Pair(state, [&] { return !ReadPhotoshop(Psd().c_str(), &Block()); },
         [&] { PsdPlain(Psd(), file, Out(), planes); });
}

void BM_Readers_Bmp_VsPlain(benchmark::State& state)
{
    Bytes file = nRawRead::BufferFor(Bmp());
    // The final true makes BgrPlain read the BMP header; the TGA case below passes false.
    Pair(state, [&] { return !ReadBMP(Bmp().c_str(), &Block()); },
         [&] { BgrPlain(Bmp(), file, Out(), true); });
}

void BM_Readers_Tga_VsPlain(benchmark::State& state)
{
    Bytes file = nRawRead::BufferFor(Tga());
    Pair(state, [&] { return !ReadTga(Tga().c_str(), &Block()); },
         [&] { BgrPlain(Tga(), file, Out(), false); });
}

// The page's load beside the reader alone into a block of its own.
template <class Reader>
void PageVsReader(benchmark::State& state, std::string const& path, Reader&& reader)
{
    // Each reader passed in is a lambda of its own type, so each page case gets its own instance
    // of this function and its own page, kept until the program ends.
    static cTouched page;
    // Here the reference is the program's own reader, so the ratio shows what the front end adds:
    // near 1 means next to nothing. A negative result of GereLoad2 is a failure.
    Pair(state, [&] { return GereLoad2(path.c_str(), &page, 0) >= 0; }, [&] { benchmark::DoNotOptimize(reader()); });
}

void BM_Readers_Page_TiffRaw(benchmark::State& state)
{
    // The front end reaches TIFF through the hooks of cPageHooks, which check the file before
    // loading; the reader alone skips that check.
    PageVsReader(state, TiffRaw(), [] { return OursTiff(TiffRaw(), Block()); });
}

void BM_Readers_Page_TiffLzw(benchmark::State& state)
{
    PageVsReader(state, TiffLzw(), [] { return OursTiff(TiffLzw(), Block()); });
}

void BM_Readers_Page_Png(benchmark::State& state)
{
    // Uses the alpha mode currently set, where the libpng case passes the fixed Guess.
    PageVsReader(state, Png(), [] { return ReadPng(Png().c_str(), &Block(), GetAlphaLoadMode()).why; });
}

void BM_Readers_Page_Jpeg(benchmark::State& state)
{
    PageVsReader(state, Jpeg(), [] { return ReadJpeg(Jpeg().c_str(), &Block()).why; });
}

#ifdef VELMORA_BENCH_GIFLIB
void BM_Readers_Page_Gif(benchmark::State& state)
{
    // The page's GIF hook ends in OursGif too, so the two sides differ only in what comes before
    // it.
    PageVsReader(state, Gif(), [] { return OursGif(Gif(), Block()); });
}
#endif

void BM_Readers_Page_Psd(benchmark::State& state)
{
    // The refusal's reason is returned to give DoNotOptimize a plain value to hold on to.
    PageVsReader(state, Psd(), [] { return ReadPhotoshop(Psd().c_str(), &Block()).why; });
}

void BM_Readers_Page_Bmp(benchmark::State& state)
{
    PageVsReader(state, Bmp(), [] { return ReadBMP(Bmp().c_str(), &Block()).why; });
}

void BM_Readers_Page_Tga(benchmark::State& state)
{
    PageVsReader(state, Tga(), [] { return ReadTga(Tga().c_str(), &Block()).why; });
}

// Registers a case twice, with the wide forms on and then off; cWide reads the argument as
// range(0). Manual time is needed because Pair times both sides through Paired.
#define VELMORA_READERS_CASE(name) \
    BENCHMARK(name)->ArgName("wide")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()

// A case runs only if it is listed here. First come the readers beside their references.
VELMORA_READERS_CASE(BM_Readers_TiffRaw_VsStrips);
VELMORA_READERS_CASE(BM_Readers_TiffRaw_VsRGBAImage);
VELMORA_READERS_CASE(BM_Readers_TiffLzw_VsStrips);
VELMORA_READERS_CASE(BM_Readers_TiffLzw_VsRGBAImage);
VELMORA_READERS_CASE(BM_Readers_Png_VsLibpng);
VELMORA_READERS_CASE(BM_Readers_Jpeg_VsLibjpeg);
#ifdef VELMORA_BENCH_GIFLIB
// Under the same condition as the case itself, which does not exist without giflib.
VELMORA_READERS_CASE(BM_Readers_Gif_VsGiflib);
#endif
VELMORA_READERS_CASE(BM_Readers_Psd_VsPlain);
VELMORA_READERS_CASE(BM_Readers_Bmp_VsPlain);
VELMORA_READERS_CASE(BM_Readers_Tga_VsPlain);
// From here on the page's load beside the reader alone.
VELMORA_READERS_CASE(BM_Readers_Page_TiffRaw);
VELMORA_READERS_CASE(BM_Readers_Page_TiffLzw);
VELMORA_READERS_CASE(BM_Readers_Page_Png);
VELMORA_READERS_CASE(BM_Readers_Page_Jpeg);
#ifdef VELMORA_BENCH_GIFLIB
VELMORA_READERS_CASE(BM_Readers_Page_Gif);
#endif
VELMORA_READERS_CASE(BM_Readers_Page_Psd);
VELMORA_READERS_CASE(BM_Readers_Page_Bmp);
VELMORA_READERS_CASE(BM_Readers_Page_Tga);

} // namespace
