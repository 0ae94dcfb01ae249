// The quantiser on a full-HD picture of smooth shading and fine grain, with
// ImageMagick's "-colors 256" on one thread as the reference.
#include "colour/quantize.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawnp so that the child gets this process's environment. It stands outside the
// unnamed namespace, where it would get internal linkage and no longer name the C library's
// variable.
extern char** environ;

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// Built at the first call and kept until the process ends, so callers share one image and must not
// free it. The fixed seed repeats the same grain sequence at each start.
RGBABlock const& Picture()
{
    static RGBABlock* image = [] {
        auto* block = new RGBABlock(kWidth, kHeight, false);
        std::mt19937 random(7);
        std::normal_distribution<double> grain(0, 6);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                double const u = x / double(kWidth), v = y / double(kHeight);
                double const sky = 1 - v;
                // At the top left corner u = v = 0 and sky = 1, so g is 70 + 110 = 180 and b is 60
                // + 170 + 25 = 255 before the grain.
                double r = 90 + 120 * sky * std::sin(3 * u + 1) * std::sin(3 * u + 1) + 40 * std::sin(17 * u * v);
                double g = 70 + 110 * std::cos(2 * v + u) * std::cos(2 * v + u) + 30 * std::sin(9 * u);
                double b = 60 + 170 * sky * sky + 25 * std::cos(23 * v + 5 * u);
                // Grain can push a channel past either end, as it does for a blue of 255. The
                // clamp comes before the cast because converting a negative double to unsigned is
                // undefined.
                auto byte = [&](double c) { return unsigned(std::clamp(c + grain(random), 0.0, 255.0)); };
                block->pixels[y * kWidth + x] = nPixel::Make(255, byte(r), byte(g), byte(b));
            }
        return block;
    }();
    return *image;
}

void BM_GetQuantizePalette256(benchmark::State& state)
{
    // Fetched before the loop, so that building the picture is not timed.
    RGBABlock const& image = Picture();
    for (auto _ : state) {
        Pixel* palette = GetQuantizePalette(&image, 256);
        benchmark::DoNotOptimize(palette);
        std::free(palette);
    }
}
BENCHMARK(BM_GetQuantizePalette256)->Unit(benchmark::kMillisecond);

void BM_GetQuantize255(benchmark::State& state)
{
    RGBABlock const& image = Picture();
    for (auto _ : state) {
        Pixel* palette = nullptr;
        // Two separate malloc blocks come back, the indices as the result and the palette through
        // the pointer. Both are freed at each pass, inside the timing.
        unsigned char* indices = GetQuantize(&image, 255, &palette, int(state.range(0)));
        benchmark::DoNotOptimize(indices);
        std::free(indices);
        std::free(palette);
    }
}
BENCHMARK(BM_GetQuantize255)->Arg(0)->Arg(1)->ArgName("dither")->Unit(benchmark::kMillisecond);

void BM_FastFloyd(benchmark::State& state)
{
    RGBABlock const& image = Picture();
    // One palette serves all passes, so only the mapping of pixels to it is timed. It came from
    // malloc, hence std::free as the deleter.
    std::unique_ptr<Pixel, void (*)(void*)> palette(GetQuantizePalette(&image, 256), std::free);
    for (auto _ : state) {
        unsigned char* indices = FastFloyd(&image, 256, palette.get(), int(state.range(0)));
        benchmark::DoNotOptimize(indices);
        std::free(indices);
    }
}
BENCHMARK(BM_FastFloyd)->Arg(0)->Arg(1)->ArgName("dither")->Unit(benchmark::kMillisecond);

// ImageMagick's convert on the same picture, one thread, the whole process timed.
void BM_ImageMagickColors256(benchmark::State& state)
{
    // A writable array, because mkdtemp replaces the X characters in place.
    char dir[] = "/tmp/velmora_quantXXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::string const in = std::string(dir) + "/in.ppm", out = std::string(dir) + "/out.png";
    if (std::FILE* f = std::fopen(in.c_str(), "wb")) {
        std::fprintf(f, "P6\n%d %d\n255\n", kWidth, kHeight);
        for (int i = 0; i < kWidth * kHeight; ++i) {
            Pixel const p = Picture().pixels[i];
            unsigned char const rgb[3] = {(unsigned char)nPixel::Red(p), (unsigned char)nPixel::Green(p),
                                          (unsigned char)nPixel::Blue(p)};
            std::fwrite(rgb, 1, 3, f);
        }
        std::fclose(f);
    }
    // The pointers borrow from in and out, which must outlive the loop. The list ends with a null
    // pointer, as the spawn call requires.
    char const* argv[] = {"convert", "-limit", "thread", "1", in.c_str(), "-colors", "256", out.c_str(), nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        // The result is an error number, with 0 for success; errno is not used.
        if (posix_spawnp(&pid, "convert", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
            state.SkipWithError("convert is not installed");
            break;
        }
        int status = 0;
        // Waiting here puts the child's start, reading, quantising and PNG writing into the
        // measured wall time.
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("convert failed");
            break;
        }
    }
    // The folder must be empty before rmdir can remove it. A break above also arrives here.
    std::remove(in.c_str());
    std::remove(out.c_str());
    rmdir(dir);
}
// The count is fixed because the library sizes runs by this process's CPU time, and waiting uses
// hardly any.
BENCHMARK(BM_ImageMagickColors256)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
