// The image front end (GereLoad2) loading a 4096 x 4096 Photoshop file into a page
// touched before the timed loop, timed in the same run (bench/pairedbench.h) beside
// one read() of the file plus one fill of a block of the page's size, and beside a
// load of the same file into a new block of its own (LoadRGBABlock, allocation and
// freeing included). The "ratio" counter is the load over its reference. Run by hand:
//   build/bin/bench_formats --benchmark_filter=FrontEnd --benchmark_min_time=2
#include "bench/benchinput.h"
#include "bench/formats/rawread.h"
#include "bench/pairedbench.h"
#include "formats/loadimage.h"
#include "formats/psd.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 4096;

// The file, written once per run: soft gradients, as painted pages are.
std::string const& File()
{
    static std::string const path = [] {
        std::string p = "/tmp/velmora-bench-frontend-" + std::to_string(::getpid()) + ".psd";
        RGBABlock image(kSide, kSide, false);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                image.pixels[std::size_t(y) * kSide + std::size_t(x)] =
                    nPixel::Make(255, unsigned(x / 16) & 255, unsigned(y / 16) & 255, unsigned(x + y) / 32 & 255);
        nBench::Written(SauveBlockPhotoshop(p.c_str(), &image) == 0, p);
        std::atexit([] { std::remove(File().c_str()); });
        return p;
    }();
    return path;
}

// A block of the page's size, every pixel written.
struct cTouched : RGBABlock {
    cTouched() : RGBABlock(kSide, kSide, false) { Fill(0x80402010u); }
};

void RawReadAndFill(std::string const& path, std::vector<unsigned char>& buffer, RGBABlock& block, Pixel& fill)
{
    nRawRead::RawRead(path, buffer);
    block.Fill(++fill);
    benchmark::ClobberMemory();
}

void BM_FrontEndPsdIntoPage_VsReadAndFill(benchmark::State& state)
{
    std::string const& path = File();
    cTouched page, filled;
    std::vector<unsigned char> buffer = nRawRead::BufferFor(path);
    Pixel fill = 0;
    // One load before timing, as a page that was loaded into before.
    if (GereLoad2(path.c_str(), &page, -1) < 0) {
        state.SkipWithError("the file cannot be loaded");
        return;
    }
    nBench::Paired(
        state, [&] { benchmark::DoNotOptimize(GereLoad2(path.c_str(), &page, -1)); },
        [&] { RawReadAndFill(path, buffer, filled, fill); });
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_FrontEndPsdIntoPage_VsReadAndFill)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_FrontEndPsdIntoPage_VsNewBlock(benchmark::State& state)
{
    std::string const& path = File();
    cTouched page;
    if (GereLoad2(path.c_str(), &page, -1) < 0) {
        state.SkipWithError("the file cannot be loaded");
        return;
    }
    nBench::Paired(
        state, [&] { benchmark::DoNotOptimize(GereLoad2(path.c_str(), &page, -1)); },
        [&] {
            RGBABlock* block = LoadRGBABlock(path.c_str());
            benchmark::DoNotOptimize(block);
            rgbablock_free(block);
        });
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_FrontEndPsdIntoPage_VsNewBlock)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
