// Loading and saving 4096 x 4096 images, each beside its reference: reading
// the file whole and one byte-order pass over its pixels.
#include "formats/bmp.h"
#include "formats/loadimage.h"
#include "formats/pcx.h"
#include "formats/sun.h"
#include "formats/tga.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 4096;

RGBABlock& Image()
{
    static RGBABlock* image = [] {
        auto* b = new RGBABlock(kSide, kSide, false);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                b->pixels[std::size_t(y) * kSide + std::size_t(x)] =
                    nPixel::Make(255, unsigned(x / 64), unsigned(y / 64), unsigned((x + y) / 128));
        return b;
    }();
    return *image;
}

// Noise: every pixel differs from the next, so run-length packing finds no runs.
RGBABlock& Noise()
{
    static RGBABlock* image = [] {
        auto* b = new RGBABlock(kSide, kSide, false);
        std::uint32_t seed = 2463534242u;
        for (std::size_t i = 0; i < std::size_t(kSide) * kSide; ++i) {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            b->pixels[i] = (seed & ~Pixel(0xff)) | 0xff;
        }
        return b;
    }();
    return *image;
}

std::string PathOf(char const* name)
{
    return std::string("/tmp/velmora-bench-") + name;
}

using Saver = int (*)(char const*, RGBABlock const*);
int Tga32Rle(char const* path, RGBABlock const* image)
{
    return SaveTGA32(path, image, 1);
}
int Ppm(char const* path, RGBABlock const* image)
{
    std::FILE* f = std::fopen(path, "wb");
    if (!f)
        return 0;
    std::fprintf(f, "P6\n%d %d\n255\n", image->width, image->height);
    std::vector<unsigned char> row(std::size_t(image->width) * 3);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            Pixel const p = image->pixels[std::size_t(y) * std::size_t(image->width) + std::size_t(x)];
            row[3 * std::size_t(x)] = static_cast<unsigned char>(nPixel::Red(p));
            row[3 * std::size_t(x) + 1] = static_cast<unsigned char>(nPixel::Green(p));
            row[3 * std::size_t(x) + 2] = static_cast<unsigned char>(nPixel::Blue(p));
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    return std::fclose(f) == 0;
}

struct Format {
    char const* name;
    Saver save;
    bool noise;
};
// The run-length TGA file is of noise: its packets are all raw, the worst case.
Format const kFormats[] = {{"bmp24.bmp", SaveBMP24, false}, {"tga32.tga", Tga32Rle, true}, {"pcx24.pcx", SavePCX24, false},
                           {"sun24.ras", SaveSun24, false}, {"p.ppm", Ppm, false}};

RGBABlock& ImageOf(int index)
{
    return kFormats[index].noise ? Noise() : Image();
}

std::string const& Saved(int index)
{
    static std::string paths[5];
    if (paths[index].empty()) {
        paths[index] = PathOf(kFormats[index].name);
        kFormats[index].save(paths[index].c_str(), &ImageOf(index));
    }
    return paths[index];
}

void Load(benchmark::State& state, int index)
{
    std::string const& path = Saved(index);
    // Touched before timing, as the reference's buffer is.
    RGBABlock block(kSide, kSide, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(GereLoad2(path.c_str(), &block, -1));
}

// Reading the whole file into a buffer with one read and swapping the bytes of
// every 32-bit word once: the least any loader does.
void Reference(benchmark::State& state, int index)
{
    std::string const& path = Saved(index);
    // The buffer is made and touched before timing: in the loop only the read
    // (one call) and the pass.
    int fd = ::open(path.c_str(), O_RDONLY);
    off_t const size = ::lseek(fd, 0, SEEK_END);
    ::close(fd);
    std::vector<std::uint32_t> words(std::size_t(size) / 4 + 1);
    for (auto _ : state) {
        fd = ::open(path.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, words.data(), std::size_t(size)));
        ::close(fd);
        for (std::uint32_t& w : words)
            w = __builtin_bswap32(w);
        benchmark::DoNotOptimize(words.data());
    }
}

void Save(benchmark::State& state, int index)
{
    std::string const path = PathOf(kFormats[index].name) + ".out";
    for (auto _ : state)
        benchmark::DoNotOptimize(kFormats[index].save(path.c_str(), &ImageOf(index)));
    ::unlink(path.c_str());
}

} // namespace

BENCHMARK_CAPTURE(Load, Bmp24_4096, 0)->Unit(benchmark::kMillisecond)->Name("BM_LoadBmp24_4096");
BENCHMARK_CAPTURE(Reference, Bmp24_4096, 0)->Unit(benchmark::kMillisecond)->Name("BM_ReadBmp24_4096");
BENCHMARK_CAPTURE(Load, Tga32Rle_4096, 1)->Unit(benchmark::kMillisecond)->Name("BM_LoadTga32Rle_4096");
BENCHMARK_CAPTURE(Reference, Tga32Rle_4096, 1)->Unit(benchmark::kMillisecond)->Name("BM_ReadTga32Rle_4096");
BENCHMARK_CAPTURE(Load, Pcx24_4096, 2)->Unit(benchmark::kMillisecond)->Name("BM_LoadPcx24_4096");
BENCHMARK_CAPTURE(Reference, Pcx24_4096, 2)->Unit(benchmark::kMillisecond)->Name("BM_ReadPcx24_4096");
BENCHMARK_CAPTURE(Load, Sun24_4096, 3)->Unit(benchmark::kMillisecond)->Name("BM_LoadSun24_4096");
BENCHMARK_CAPTURE(Reference, Sun24_4096, 3)->Unit(benchmark::kMillisecond)->Name("BM_ReadSun24_4096");
BENCHMARK_CAPTURE(Load, Ppm_4096, 4)->Unit(benchmark::kMillisecond)->Name("BM_LoadPpm_4096");
BENCHMARK_CAPTURE(Reference, Ppm_4096, 4)->Unit(benchmark::kMillisecond)->Name("BM_ReadPpm_4096");
BENCHMARK_CAPTURE(Save, Bmp24_4096, 0)->Unit(benchmark::kMillisecond)->Name("BM_SaveBmp24_4096");
BENCHMARK_CAPTURE(Save, Tga32Rle_4096, 1)->Unit(benchmark::kMillisecond)->Name("BM_SaveTga32Rle_4096");
BENCHMARK_CAPTURE(Save, Pcx24_4096, 2)->Unit(benchmark::kMillisecond)->Name("BM_SavePcx24_4096");
BENCHMARK_CAPTURE(Save, Sun24_4096, 3)->Unit(benchmark::kMillisecond)->Name("BM_SaveSun24_4096");
