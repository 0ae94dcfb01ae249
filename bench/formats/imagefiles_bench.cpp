// Loading and saving 4096 x 4096 images in the formats of the program's own code,
// each beside its reference in the same run (bench/pairedbench.h): a load beside one
// read() of the whole file into a buffer touched before (for run-length packed files,
// of an unpacked file of the same pixels: the bytes the loader has to produce), a save
// beside writing as many bytes beside the file, flushed to disk and renamed over it, as
// a safe save does (every saver here saves safely: both sides flush).
// Loads go into a block touched before the timed loop. Run by hand:
//   build/bin/bench_formats --benchmark_filter=Stills --benchmark_min_time=2
#include "bench/formats/rawread.h"
#include "bench/pairedbench.h"
#include "formats/bmp.h"
#include "formats/ilbm.h"
#include "formats/loadimage.h"
#include "formats/pcx.h"
#include "formats/sixrn.h"
#include "formats/sun.h"
#include "formats/tga.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using nRawRead::RawRead;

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
int Tga24(char const* path, RGBABlock const* image)
{
    return SaveTGA24(path, image, 0);
}
int Tga32(char const* path, RGBABlock const* image)
{
    return SaveTGA32(path, image, 0);
}
int Tga32Rle(char const* path, RGBABlock const* image)
{
    return SaveTGA32(path, image, 1);
}
int Ilbm24(char const* path, RGBABlock const* image)
{
    return SauveIFF24(path, image);
}
// The program writes no PPM files: the bench writes one to load.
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
    bool noise;      // the noise image, else the gradients
    bool ours;       // the program's own saver (else the bench's, and no save case)
    bool runLength;  // pixels stored run-length packed
    int pixelBytes;  // bytes a pixel when unpacked
};
// The run-length TGA file is of noise: its packets are all raw, the worst case.
Format const kFormats[] = {
    {"bmp24.bmp", SaveBMP24, false, true, false, 3}, {"bmp32.bmp", SaveBMP32, false, true, false, 4},
    {"tga24.tga", Tga24, false, true, false, 3},     {"tga32.tga", Tga32, false, true, false, 4},
    {"sun24.ras", SaveSun24, false, true, false, 3}, {"sun32.ras", SaveSun32, false, true, false, 4},
    {"p.ppm", Ppm, false, false, false, 3},          {"tga32rle.tga", Tga32Rle, true, true, true, 4},
    {"pcx24.pcx", SavePCX24, false, true, true, 3},  {"ilbm24.iff", Ilbm24, false, true, true, 3},
    {"image.6rn", Sauve6rn, false, true, true, 4},
};
constexpr int kCount = int(sizeof kFormats / sizeof kFormats[0]);

RGBABlock& ImageOf(int index)
{
    return kFormats[index].noise ? Noise() : Image();
}

std::string const& Saved(int index)
{
    static std::string paths[kCount];
    if (paths[index].empty()) {
        paths[index] = PathOf(kFormats[index].name);
        kFormats[index].save(paths[index].c_str(), &ImageOf(index));
    }
    return paths[index];
}

std::size_t FileSize(std::string const& path)
{
    int const fd = ::open(path.c_str(), O_RDONLY);
    off_t const size = fd < 0 ? 0 : ::lseek(fd, 0, SEEK_END);
    if (fd >= 0)
        ::close(fd);
    return size > 0 ? std::size_t(size) : 0;
}

// The file a load is timed against: the saved file itself, or for a run-length packed
// one an unpacked file of the same pixels, pixelBytes a pixel, written once.
std::string const& ReadReference(int index)
{
    static std::string paths[kCount];
    if (paths[index].empty()) {
        std::string const& saved = Saved(index);
        if (!kFormats[index].runLength) {
            paths[index] = saved;
        } else {
            paths[index] = saved + ".unpacked";
            RGBABlock const& image = ImageOf(index);
            int const bytes = kFormats[index].pixelBytes;
            std::vector<unsigned char> row(std::size_t(kSide) * std::size_t(bytes));
            std::FILE* f = std::fopen(paths[index].c_str(), "wb");
            for (int y = 0; f && y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x)
                    std::memcpy(row.data() + std::size_t(x) * std::size_t(bytes),
                                image.pixels + std::size_t(y) * kSide + std::size_t(x), std::size_t(bytes));
                std::fwrite(row.data(), 1, row.size(), f);
            }
            if (f)
                std::fclose(f);
        }
    }
    return paths[index];
}

// The bytes written beside the file, flushed, closed and renamed over it, the folder
// flushed: what a safe save does around its writes.
void RawWrite(std::string const& path, std::vector<unsigned char> const& bytes)
{
    std::string const temp = path + ".raw";
    int const fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t const n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    ::fsync(fd);
    ::close(fd);
    std::rename(temp.c_str(), path.c_str());
    int const dir = ::open("/tmp", O_RDONLY | O_DIRECTORY);
    ::fsync(dir);
    ::close(dir);
}

void Load(benchmark::State& state, int index)
{
    std::string const& path = Saved(index);
    std::string const& reference = ReadReference(index);
    RGBABlock block(kSide, kSide, true);
    std::vector<unsigned char> buffer(FileSize(reference), 1);
    nBench::Paired(
        state, [&] { benchmark::DoNotOptimize(GereLoad2(path.c_str(), &block, -1)); },
        [&] { RawRead(reference, buffer); });
    state.counters["file_MiB"] = double(FileSize(path)) / (1 << 20);
    state.counters["ref_MiB"] = double(buffer.size()) / (1 << 20);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(buffer.size()));
}

void Save(benchmark::State& state, int index)
{
    std::string const path = PathOf(kFormats[index].name) + ".out";
    std::string const raw = PathOf(kFormats[index].name) + ".rawout";
    std::vector<unsigned char> bytes(FileSize(Saved(index)), 7);
    nBench::Paired(
        state, [&] { benchmark::DoNotOptimize(kFormats[index].save(path.c_str(), &ImageOf(index))); },
        [&] { RawWrite(raw, bytes); });
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
    ::unlink(path.c_str());
    ::unlink(raw.c_str());
}

std::string CaseName(char const* what, int index)
{
    std::string name = kFormats[index].name;
    name = name.substr(0, name.find('.'));
    return std::string("BM_Stills") + what + "_" + name + (kFormats[index].runLength ? "_rle" : "");
}

int const kRegistered = [] {
    for (int i = 0; i < kCount; ++i) {
        benchmark::RegisterBenchmark(CaseName("Load", i).c_str(), Load, i)->Unit(benchmark::kMillisecond)->UseManualTime();
        if (kFormats[i].ours)
            benchmark::RegisterBenchmark(CaseName("Save", i).c_str(), Save, i)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
    }
    return kCount;
}();

} // namespace
