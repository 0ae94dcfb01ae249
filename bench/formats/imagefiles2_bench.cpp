// DEEP, GIF and Photoshop files of 4096 x 4096 images (GIF decoding beside
// giflib's DGifSlurp when it is installed), and DEEP movie deltas at 1080p. Loads go
// into blocks touched before the timed loop; the DEEP and Photoshop loads are timed
// beside their references in the same run (bench/pairedbench.h).
#include "bench/benchinput.h"
#include "bench/formats/rawread.h"
#include "bench/pairedbench.h"
#include "formats/deep.h"
#include "formats/deepmovie.h"
#include "formats/formatshooks.h"
#include "formats/gif.h"
#include "formats/psd.h"
#include "formats/savesettings.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#ifdef VELMORA_BENCH_GIFLIB
#include <gif_lib.h>
#endif

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using nRawRead::BufferFor;
using nRawRead::RawRead;

// Times saving and loading of DEEP, GIF and Photoshop stills and the writing of DEEP movie frames,
// reported as pixels per second. The stills share one painted picture, which Image() makes on
// first use, and PathOf gives each case its own file in /tmp. Load cases first write the file they
// read, checked with nBench::Written. The DEEP and Photoshop loads hand their timing to
// nBench::Paired, while the others time a plain benchmark loop. GIF files are written only while a
// cGifSettings object is alive, because it installs the quantiser they use.
constexpr int kSide = 4096;

// Soft gradients with some noise: what painted frames look like to the coders.
void Paint(RGBABlock* b, unsigned phase)
{
    // The phase seeds the noise and shifts the red ramp sideways, so two phases give frames that
    // are alike but not equal. Phase 3 against phase 0 changes red in 3 of every 16 columns, and
    // the noise only touches blue.
    unsigned seed = 1 + phase;
    for (int y = 0; y < b->height; ++y)
        for (int x = 0; x < b->width; ++x) {
            // A linear congruential step. Its low bits repeat quickly, so the noise (0 to 3) is
            // taken from bits 28 and 29.
            seed = seed * 1103515245u + 12345u;
            unsigned const n = (seed >> 28) & 3;
            // Division binds before &, so red steps once per 16 pixels. At width 4096 and phase 0
            // it runs from 0 to 255 exactly once.
            b->pixels[std::size_t(y) * std::size_t(b->width) + std::size_t(x)] =
                nPixel::Make(255, unsigned(x + phase) / 16 & 255, unsigned(y / 16) & 255, (unsigned(x + y) / 32 + n) & 255);
        }
}

RGBABlock& Image()
{
    // Held by pointer and not freed, so the picture stays valid until the process ends.
    static RGBABlock* image = [] {
        auto* b = new RGBABlock(kSide, kSide, false);
        Paint(b, 0);
        return b;
    }();
    return *image;
}

std::string PathOf(char const* name)
{
    return std::string("/tmp/velmora-bench2-") + name;
}

// 255 levels of the blue channel as indices: a quantiser that costs nothing.
unsigned char* ByBlue(RGBABlock const* image, int n, Pixel** palette, int)
{
    std::size_t const total = std::size_t(image->width) * std::size_t(image->height);
    // Both arrays come from the C allocator and are handed over to the caller; nothing here keeps
    // or frees them. The index array is one row longer than the picture, and that extra row is
    // left unset.
    auto* index = static_cast<unsigned char*>(std::malloc(total + std::size_t(image->width)));
    // There is room for 256 entries, so n must lie between 1 and 256. Entries from n on stay zero.
    auto* pal = static_cast<Pixel*>(std::calloc(256, sizeof(Pixel)));
    for (int i = 0; i < n; ++i)
        pal[i] = nPixel::Make(255, 0, 0, unsigned(i));
    // Blue is the index itself, capped at the last entry: with n = 16, blue 9 gives 9 and blue 200
    // gives 15.
    for (std::size_t i = 0; i < total; ++i)
        index[i] = (unsigned char)std::min<unsigned>(nPixel::Blue(image->pixels[i]), unsigned(n - 1));
    *palette = pal;
    return index;
}

struct cGifSettings {
    cGifSettings()
    {
        // Starts from default hooks, so installing these replaces the whole set and not just the
        // quantiser.
        cFormatsHooks hooks;
        hooks.getQuantize = ByBlue;
        SetFormatsHooks(hooks);
        GifPalMode = 3;
        GifDitherMode = 0;
        GifNumColor = 256;
    }
    // Puts default hooks back, not the set that was there before. The three Gif values above keep
    // what the constructor gave them.
    ~cGifSettings() { SetFormatsHooks(cFormatsHooks()); }
};

void BM_DeepSave4096(benchmark::State& state)
{
    // Fetched before the loop so that painting the picture is not timed.
    RGBABlock& image = Image();
    std::string const path = PathOf("save.deep");
    for (auto _ : state)
        benchmark::DoNotOptimize(SauveDeep(path.c_str(), &image));
    // One item is one pixel, 16,777,216 per iteration, so the items rate reads as pixels per
    // second.
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_DeepSave4096)->Unit(benchmark::kMillisecond);

// Beside one read() of the file.
void BM_DeepLoad4096(benchmark::State& state)
{
    std::string const path = PathOf("load.deep");
    // Success is reported differently by each call: SauveDeep gives 0, DeepMoviePutFrame nonzero
    // and DeepCloseWriteMovie 1. Hence the different comparisons passed to Written.
    nBench::Written(SauveDeep(path.c_str(), &Image()) == 0, path);
    RGBABlock block(kSide, kSide, true);
    std::vector<unsigned char> buffer = BufferFor(path);
    nBench::Paired(
        state, [&] { benchmark::DoNotOptimize(LiDeep(path.c_str(), &block)); }, [&] { RawRead(path, buffer); });
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
// UseManualTime reports the time set for each iteration instead of the loop's own clock, which
// suits a case where two things run in turn.
BENCHMARK(BM_DeepLoad4096)->Unit(benchmark::kMillisecond)->UseManualTime();

// A frame coded against the one before and read back.
void BM_DeepMovieDelta1080p(benchmark::State& state)
{
    RGBABlock a(1920, 1080, false), b(1920, 1080, false);
    Paint(&a, 0);
    Paint(&b, 3);
    std::string const path = PathOf("movie.deep");
    void* movie = DeepCreateMovie(path.c_str(), &a, 25.0);
    // The first frame has none before it, so it is put outside the timed loop.
    nBench::Written(DeepMoviePutFrame(movie, &a) != 0, path);
    int n = 0;
    // Begins with b, as a was just written, then alternates. Each timed frame therefore differs
    // from its predecessor; the same frame twice would leave no change to code.
    for (auto _ : state)
        benchmark::DoNotOptimize(DeepMoviePutFrame(movie, (n++ & 1) ? &a : &b));
    nBench::Written(DeepCloseWriteMovie(movie) == 1, path);
    state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}
BENCHMARK(BM_DeepMovieDelta1080p)->Unit(benchmark::kMillisecond);

void BM_GifEncode4096(benchmark::State& state)
{
    cGifSettings settings;
    std::string const path = PathOf("enc.gif");
    for (auto _ : state)
        benchmark::DoNotOptimize(SauveGif(path.c_str(), &Image()));
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_GifEncode4096)->Unit(benchmark::kMillisecond);

std::string const& GifFile()
{
    static std::string const path = [] {
        // Alive only while the file is written; the hooks are back to default before any decoding
        // starts.
        cGifSettings settings;
        std::string p = PathOf("dec.gif");
        nBench::Written(SauveGif(p.c_str(), &Image()) == 0, p);
        return p;
    }();
    return path;
}

void BM_GifDecode4096(benchmark::State& state)
{
    std::string const& path = GifFile();
    RGBABlock block(kSide, kSide, true);
    // Opening and closing are part of each iteration, as they are in the giflib case, so both
    // sides pay for parsing the headers.
    for (auto _ : state) {
        cLoadRefusal refusal;
        void* movie = GifOpenMovie(path.c_str(), &refusal);
        benchmark::DoNotOptimize(GifReadFrame(movie, 0, &block).why);
        GifCloseMovie(movie);
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_GifDecode4096)->Unit(benchmark::kMillisecond);

#ifdef VELMORA_BENCH_GIFLIB
// giflib's whole-file read of the same file, indices only.
void BM_GifDecode4096_giflib(benchmark::State& state)
{
    std::string const& path = GifFile();
    for (auto _ : state) {
        int error = 0;
        GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
        benchmark::DoNotOptimize(DGifSlurp(gif));
        // Also frees the rasters DGifSlurp allocated, so giflib's time includes its allocation and
        // release.
        DGifCloseFile(gif, &error);
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_GifDecode4096_giflib)->Unit(benchmark::kMillisecond);
#endif

void BM_PsdSave4096(benchmark::State& state)
{
    std::string const path = PathOf("save.psd");
    for (auto _ : state)
        benchmark::DoNotOptimize(SauveBlockPhotoshop(path.c_str(), &Image()));
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_PsdSave4096)->Unit(benchmark::kMillisecond);

// Beside one read() of the file and one fill of the block.
void BM_PsdLoad4096(benchmark::State& state)
{
    std::string const path = PathOf("load.psd");
    nBench::Written(SauveBlockPhotoshop(path.c_str(), &Image()) == 0, path);
    // Two blocks, so the reference's fill does not disturb the one being loaded into.
    RGBABlock block(kSide, kSide, true), filled(kSide, kSide, true);
    std::vector<unsigned char> buffer = BufferFor(path);
    Pixel fill = 0;
    nBench::Paired(
        state, [&] { benchmark::DoNotOptimize(ReadPhotoshop(path.c_str(), &block).why); },
        [&] {
            RawRead(path, buffer);
            // A new value each round, and ClobberMemory after it, keep the compiler from dropping
            // the fill as unused.
            filled.Fill(++fill);
            benchmark::ClobberMemory();
        });
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_PsdLoad4096)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
