// PNG, JPEG and TIFF files of 4096 x 4096 RGBA images, each beside the codec
// library alone with the same settings (PNG: no interlace, Paeth's filter on
// every row packed as runs; JPEG: quality 90; TIFF: LZW, the same tags and strips)
// working on a buffer already in the file's sample order. The program saves safely, so
// the library's file is written beside the target, flushed and renamed over it too.
#include "bench/benchinput.h"
#include "bench/formats/libjpegalone.h"
#include "bench/formats/photolike.h"
#include "formats/alphamode.h"
#include "formats/jpegfile.h"
#include "formats/pngfile.h"
#include "formats/tiffmodule.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>
#include <tiffio.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using nPhotoLike::Image;
using nPhotoLike::kSide;
using nPhotoLike::Layer;
using nPhotoLike::Samples;

// Times saving and loading through the program's own functions and, next to each, a twin that
// calls the codec library directly. The files live under fixed names in /tmp: the save twins write
// to a temporary name and go through SyncAndRename, while the load benchmarks first write their
// input with the program's own save, so that both twins decode the same kind of file. The TIFF
// benchmarks also depend on the program's global alpha modes, which they set beforehand and put
// back.
std::string PathOf(char const* name)
{
    return std::string("/tmp/velmora-bench-codec-") + name;
}

// What a safe save adds around the library's writes to temp: the file flushed to
// disk, renamed over path, and the folder flushed so that the rename is kept.
void SyncAndRename(std::string const& temp, std::string const& path)
{
    // fsync works on the file and not on the descriptor's own writes, so opening it again for
    // reading is enough to flush what the library wrote and closed. This has to come before the
    // rename, or a crash could leave the final name on a file whose data never reached the disk.
    int const fd = ::open(temp.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    // Replaces the previous iteration's file in one step and uses up temp, so the next iteration
    // creates it anew.
    std::rename(temp.c_str(), path.c_str());
    // Has to be the folder that PathOf puts the files in; the rename is an entry in that folder,
    // and flushing the file alone does not keep it.
    int const dir = ::open("/tmp", O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// ---- PNG ----

void BM_PngSave4096(benchmark::State& state)
{
    std::string const path = PathOf("ours.png");
    for (auto _ : state)
        benchmark::DoNotOptimize(SavePNG32(path.c_str(), &Image()));
}

void PngLibraryWrite(char const* path)
{
    std::FILE* f = std::fopen(path, "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here with a value other than 0. The body is then
    // left out and control goes on to the clean-up below, which both ways share.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        // -1 leaves the level to zlib's default. This, the filter and the strategy have to be set
        // before rows are written, and they must stay equal to the program's own settings for the
        // comparison to hold.
        png_set_compression_level(png, -1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
        png_set_compression_strategy(png, Z_RLE);
        png_write_info(png, info);
        auto const& s = Samples(4);
        std::vector<png_bytep> rows(kSide);
        // libpng takes one pointer for each row, 4096 * 4 = 16384 bytes apart. The cast is only
        // there because its interface isn't const; writing reads the samples.
        for (int y = 0; y < kSide; ++y)
            rows[std::size_t(y)] = const_cast<png_bytep>(s.data() + std::size_t(y) * kSide * 4);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

void BM_PngSave4096_LibraryAlone(benchmark::State& state)
{
    std::string const path = PathOf("lib.png");
    // In the same folder as the target, since a rename cannot cross from one file system to
    // another.
    std::string const temp = path + ".new";
    for (auto _ : state) {
        PngLibraryWrite(temp.c_str());
        SyncAndRename(temp, path);
    }
}

void BM_PngLoad4096(benchmark::State& state)
{
    std::string const path = PathOf("load.png");
    // The input is written before the loop, and its result is checked, so that a failed save isn't
    // timed as a load.
    nBench::Written(SavePNG32(path.c_str(), &Image()) == 1, path);
    RGBABlock block(kSide, kSide, true); // touched before timing, as the twins' buffers are
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadPng(path.c_str(), &block, Guess).why);
}

void BM_PngLoad4096_LibraryAlone(benchmark::State& state)
{
    std::string const path = PathOf("load.png");
    nBench::Written(SavePNG32(path.c_str(), &Image()) == 1, path);
    // The vector sets its bytes to zero, which also maps the memory before timing. rows points
    // into it, so it must not be resized after this.
    std::vector<unsigned char> pixels(std::size_t(kSide) * kSide * 4);
    std::vector<png_bytep> rows(kSide);
    for (int y = 0; y < kSide; ++y)
        rows[std::size_t(y)] = pixels.data() + std::size_t(y) * kSide * 4;
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (setjmp(png_jmpbuf(png)) == 0) {
            png_init_io(png, f);
            // The order matters: the header is read first, the interlace request comes before
            // png_read_update_info, and the image is read last. No conversion is asked for, so the
            // rows come out as stored and fit the buffer only while the file has at most four
            // 8-bit channels.
            png_read_info(png, info);
            png_set_interlace_handling(png);
            png_read_update_info(png, info);
            png_read_image(png, rows.data());
            png_read_end(png, nullptr);
        }
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        benchmark::DoNotOptimize(pixels.data());
    }
}

// ---- JPEG ----

void BM_JpegSave4096(benchmark::State& state)
{
    std::string const path = PathOf("ours.jpg");
    for (auto _ : state)
        benchmark::DoNotOptimize(JPegcMain(90, path.c_str(), &Image()));
}

void BM_JpegSave4096_LibraryAlone(benchmark::State& state)
{
    std::string const path = PathOf("lib.jpg");
    std::string const temp = path + ".new";
    for (auto _ : state) {
        // The quality has to stay the same as in BM_JpegSave4096, because it decides both the work
        // and the size of the file.
        nPhotoLike::LibjpegWrite(temp.c_str(), 90);
        SyncAndRename(temp, path);
    }
}

void BM_JpegLoad4096(benchmark::State& state)
{
    std::string const path = PathOf("load.jpg");
    nBench::Written(JPegcMain(90, path.c_str(), &Image()) == 1, path);
    RGBABlock block(kSide, kSide, true); // touched before timing, as the twins' buffers are
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadJpeg(path.c_str(), &block).why);
}

void BM_JpegLoad4096_LibraryAlone(benchmark::State& state)
{
    std::string const path = PathOf("load.jpg");
    nBench::Written(JPegcMain(90, path.c_str(), &Image()) == 1, path);
    // Three bytes a pixel, as JPEG stores no alpha: 50331648 bytes in all. The 3 given to
    // LibjpegRead must agree with this size.
    std::vector<unsigned char> pixels(std::size_t(kSide) * kSide * 3);
    for (auto _ : state) {
        nPhotoLike::LibjpegRead(path.c_str(), pixels.data(), 3);
        benchmark::DoNotOptimize(pixels.data());
    }
}

// ---- TIFF: LZW, contiguous RGBA strips ----

void BM_TiffSave4096(benchmark::State& state)
{
    Tiff_Open(&PIFile_tiff);
    // Global to the program. Saving premultiplied samples matches the associated alpha that the
    // library twin declares in its tags; the mode is put back after the loop so that later
    // benchmarks don't inherit it.
    SetAlphaSaveMode(PreMultiply);
    std::string const path = PathOf("ours.tif");
    EMPILayer layer = Layer(Image());
    for (auto _ : state)
        benchmark::DoNotOptimize(Tiff_Save(&PIFile_tiff, path.c_str(), &layer, nullptr));
    SetAlphaSaveMode(NoPreMultiply);
}

void BM_TiffSave4096_LibraryAlone(benchmark::State& state)
{
    std::string const path = PathOf("lib.tif");
    std::string const temp = path + ".new";
    auto const& s = Samples(4);
    // Asks the program for its strip height, so that both files are cut into the same strips and
    // LZW starts afresh equally often.
    int const rows = ComputeRowsPerStrip(kSide, kSide, 4, true);
    for (auto _ : state) {
        TIFF* t = TIFFOpen(temp.c_str(), "w");
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, kSide);
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, kSide);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 4);
        // libtiff takes a count and a pointer to 16-bit values for this tag, so the variable's
        // type matters. Associated alpha means that the colours are already multiplied by it.
        std::uint16_t const extra = EXTRASAMPLE_ASSOCALPHA;
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &extra);
        TIFFSetField(t, TIFFTAG_SOFTWARE, "bench");
        TIFFSetField(t, TIFFTAG_DATETIME, "2026:01:01 00:00:00");
        TIFFSetField(t, TIFFTAG_ARTIST, "bench");
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_NONE);
        TIFFSetField(t, TIFFTAG_XRESOLUTION, 1.0f);
        TIFFSetField(t, TIFFTAG_YRESOLUTION, 1.0f);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, rows);
        // y is the first row of a strip, and TIFFComputeStrip turns it into the strip's index:
        // with 16 rows to a strip, y = 32 would be strip 2.
        for (int y = 0; y < kSide; y += rows)
            TIFFWriteEncodedStrip(t, TIFFComputeStrip(t, std::uint32_t(y), 0),
                                  const_cast<unsigned char*>(s.data() + std::size_t(y) * kSide * 4),
                                  tmsize_t(rows) * kSide * 4);
        // Closing writes the file's directory, so it has to happen before the file is flushed and
        // renamed.
        TIFFClose(t);
        SyncAndRename(temp, path);
    }
}

void BM_TiffLoad4096(benchmark::State& state)
{
    Tiff_Open(&PIFile_tiff);
    SetAlphaSaveMode(PreMultiply);
    // The load mode is set to match the way the file was just saved, so the loader is told the
    // kind of alpha and doesn't have to guess it. Both modes go back after the loop.
    SetAlphaLoadMode(PreMultiply);
    std::string const path = PathOf("load.tif");
    EMPILayer image = Layer(Image());
    Tiff_Save(&PIFile_tiff, path.c_str(), &image, nullptr);
    RGBABlock block(kSide, kSide, true); // touched before timing, as the twins' buffers are
    EMPILayer layer = Layer(block);
    for (auto _ : state)
        benchmark::DoNotOptimize(Tiff_Load(&PIFile_tiff, path.c_str(), &layer));
    SetAlphaSaveMode(NoPreMultiply);
    SetAlphaLoadMode(Guess);
}

void BM_TiffLoad4096_LibraryAlone(benchmark::State& state)
{
    Tiff_Open(&PIFile_tiff);
    SetAlphaSaveMode(PreMultiply);
    std::string const path = PathOf("load.tif");
    EMPILayer image = Layer(Image());
    Tiff_Save(&PIFile_tiff, path.c_str(), &image, nullptr);
    // Put back before the loop, since the library calls below don't go through the program's alpha
    // modes.
    SetAlphaSaveMode(NoPreMultiply);
    std::vector<unsigned char> pixels(std::size_t(kSide) * kSide * 4);
    for (auto _ : state) {
        TIFF* t = TIFFOpen(path.c_str(), "r");
        // The decoded size of a full strip, which is also the distance between strips in the
        // buffer: strip i starts at i * strip. A shorter last strip fills only its own rows.
        tmsize_t const strip = TIFFStripSize(t);
        std::uint32_t const n = TIFFNumberOfStrips(t);
        for (std::uint32_t i = 0; i < n; ++i)
            TIFFReadEncodedStrip(t, i, pixels.data() + std::size_t(i) * std::size_t(strip), strip);
        TIFFClose(t);
        benchmark::DoNotOptimize(pixels.data());
    }
}

} // namespace

// The load benchmarks write their own input, so they can be listed before the saves or run alone
// with a filter.
BENCHMARK(BM_PngLoad4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngLoad4096_LibraryAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngSave4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngSave4096_LibraryAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegLoad4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegLoad4096_LibraryAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegSave4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegSave4096_LibraryAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TiffLoad4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TiffLoad4096_LibraryAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TiffSave4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TiffSave4096_LibraryAlone)->Unit(benchmark::kMillisecond);
