// Packing and unpacking 1920 x 1080 frames: the row packer alone, storing a frame into a
// sequence (packing, comparing with the candidate tiles, storing new tiles), reading it
// back and laying it over another frame.
#include "core/wstring.h"
#include "platform/fastsavedir.h"
#include "formats/deeppack.h"
#include "project/imagecache.h"
#include "project/imagecachecontrol.h"
#include "project/packanim.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kW = 1920, kH = 1080;

// A drawing: flat paper with soft strokes (kind 0), or noise (kind 1).
RGBABlock* Frame(int kind, unsigned seed)
{
    RGBABlock* b = AllocBlock(kW, kH);
    std::mt19937 rng(seed);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Pixel p;
            if (kind == 1)
                p = nPixel::Make(255, rng() & 0xff, rng() & 0xff, rng() & 0xff);
            else if ((x / 97 + y / 61 + int(seed)) % 5 == 0)
                p = nPixel::Make(255, unsigned(x & 0xff), unsigned(y & 0xff), 80);
            else
                p = nPixel::Make(255, 240, 236, 220);
            b->pixels[y * kW + x] = p;
        }
    return b;
}

struct Cache {
    Cache()
    {
        SetFastSaveDir(nullptr);
        SetCacheMemSize(int64_t(1) << 30);
        InitCaches();
        ResizeCache();
    }
    ~Cache() { FreeCacheFile(); }
};

void PackRows(benchmark::State& state)
{
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> f(Frame(int(state.range(0)), 1), rgbablock_free);
    std::vector<signed char> out(64 * 257);
    for (auto _ : state) {
        int total = 0;
        for (int y = 0; y < kH; y += 64)
            for (int x = 0; x < kW; x += 64)
                total += DeepPackRect(f->pixels + y * kW + x, out.data(), std::min(64, kW - x), std::min(64, kH - y),
                                      kW - std::min(64, kW - x));
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

// Stores two different frames into one image in turn: every tile is packed and stored.
void StoreFrame(benchmark::State& state)
{
    Cache cache;
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> a(Frame(int(state.range(0)), 1), rgbablock_free);
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> b(Frame(int(state.range(0)), 2), rgbablock_free);
    {
        cPackAnim s(cWString(), kW, kH, 1.0);
        (void)s.PutNewImage(a.get(), 0, 0); // a bench's image: memory holds it
        int i = 0;
        for (auto _ : state)
            benchmark::DoNotOptimize(s.PutImage(++i % 2 ? b.get() : a.get(), 0, 0));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

// Stores the frame the image already holds: packed and compared, nothing stored.
void StoreSameFrame(benchmark::State& state)
{
    Cache cache;
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> a(Frame(int(state.range(0)), 1), rgbablock_free);
    {
        cPackAnim s(cWString(), kW, kH, 1.0);
        (void)s.PutNewImage(a.get(), 0, 0); // a bench's image: memory holds it
        for (auto _ : state)
            benchmark::DoNotOptimize(s.PutImage(a.get(), 0, 0));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

void ReadFrame(benchmark::State& state)
{
    Cache cache;
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> a(Frame(int(state.range(0)), 1), rgbablock_free);
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> back(AllocBlock(kW, kH), rgbablock_free);
    {
        cPackAnim s(cWString(), kW, kH, 1.0);
        (void)s.PutNewImage(a.get(), 0, 0); // a bench's image: memory holds it
        for (auto _ : state)
            benchmark::DoNotOptimize(s.GetImage(back.get(), 0));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

void BlendFrame(benchmark::State& state)
{
    Cache cache;
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> a(Frame(int(state.range(0)), 1), rgbablock_free);
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> back(Frame(0, 3), rgbablock_free);
    {
        cPackAnim s(cWString(), kW, kH, 1.0);
        (void)s.PutNewImage(a.get(), 0, 0); // a bench's image: memory holds it
        for (auto _ : state)
            benchmark::DoNotOptimize(s.BlendImage(back.get(), 0, 200));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

} // namespace

// Argument: 0 a drawing, 1 noise.
BENCHMARK(PackRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreSameFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BlendFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
