// Row blend operations on 4096-pixel rows and on 1920x1080 frames (row by row),
// against a plain memcpy of the same bytes.
#include "blend/blendpixels.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<Pixel> Premultiplied(size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<Pixel> v(n);
    for (Pixel& p : v) {
        // At least a third of the pixels are opaque; the others take a random alpha, and colours
        // never exceed it.
        unsigned a = rng() % 3 == 0 ? 255 : rng() % 256;
        p = nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
    }
    return v;
}

using RowFn = std::function<void(const Pixel*, Pixel*, int)>;

// Runs a row operation h times per iteration on rows of w pixels packed without gaps. With h = 1
// it times a single row, with 1920 x 1080 a frame that no longer fits in small caches. dst carries
// its result into the next iteration; only src stays the same.
void RunRows(benchmark::State& state, const RowFn& fn, int w, int h)
{
    const size_t n = size_t(w) * size_t(h);
    const std::vector<Pixel> src = Premultiplied(n, 1);
    std::vector<Pixel> dst = Premultiplied(n, 2);
    for (auto _ : state) {
        for (int y = 0; y < h; ++y)
            fn(src.data() + size_t(y) * w, dst.data() + size_t(y) * w, w);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n * sizeof(Pixel)));
}

void Register()
{
    using S = void (*)(const Pixel*, Pixel*, int);
    using L = void (*)(const Pixel*, Pixel*, int, int);
    // memcpy comes first as the yardstick: it touches the same bytes without any blending.
    std::vector<std::pair<std::string, RowFn>> ops = {
        {"memcpy", [](const Pixel* s, Pixel* d, int n) { std::memcpy(d, s, size_t(n) * sizeof(Pixel)); }},
    };
    // The same function name is given twice on purpose: the types S and L pick its overload
    // without and with an opacity. Each call adds two entries, such as "Blend" and "Blend/op128",
    // the second with the opacity fixed at 128.
    auto add = [&](const std::string& name, S s, L l) {
        ops.emplace_back(name, s);
        ops.emplace_back(name + "/op128", [l](const Pixel* a, Pixel* b, int n) { l(a, b, n, 128); });
    };
    add("Blend", BlendPixels_Blend, BlendPixels_Blend);
    add("Behind", BlendPixels_Behind, BlendPixels_Behind);
    add("Erase", BlendPixels_Erase, BlendPixels_Erase);
    add("Shade", BlendPixels_Shade, BlendPixels_Shade);
    add("Light", BlendPixels_Light, BlendPixels_Light);
    add("Colorize", BlendPixels_Colorize, BlendPixels_Colorize);
    add("Tint", BlendPixels_Tint, BlendPixels_Tint);
    add("Add", BlendPixels_Add, BlendPixels_Add);
    add("Sub", BlendPixels_Sub, BlendPixels_Sub);
    add("Multiply", BlendPixels_Multiply, BlendPixels_Multiply);
    add("Screen", BlendPixels_Screen, BlendPixels_Screen);
    add("Replace", BlendPixels_Replace, BlendPixels_Replace);
    add("Copy", BlendPixels_Copy, BlendPixels_Copy);
    add("ReplaceSet", BlendPixels_ReplaceSet, BlendPixels_ReplaceSet);
    ops.emplace_back("Mix/op256", [](const Pixel* s, Pixel* d, int n) { BlendPixels_Mix(s, d, n, 256); });
    ops.emplace_back("Mix/op128", [](const Pixel* s, Pixel* d, int n) { BlendPixels_Mix(s, d, n, 128); });
    // The destination is passed as second source and as output, so this form also mixes in place.
    ops.emplace_back("Mix3/t128", [](const Pixel* s, Pixel* d, int n) { BlendPixels_Mix(s, d, d, n, 128); });
    // FastBlend takes its arguments in another order, which the lambda adapts to source first,
    // destination second.
    ops.emplace_back("FastBlend", [](const Pixel* s, Pixel* d, int n) { BlendPixels_FastBlend(d, s, d, n); });
    ops.emplace_back("DensityColor", [](const Pixel* s, Pixel* d, int n) {
        BlendPixels_DensityColor(s, d, n, 200, nPixel::Make(255, 10, 200, 30));
    });
    ops.emplace_back("Fade", [](const Pixel*, Pixel* d, int n) { BlendPixels_Fade(d, n, 250); });

    for (const auto& [name, fn] : ops) {
        // A copy to capture by value: the benchmarks run after Register has returned, when ops and
        // the references into it are gone.
        RowFn f = fn;
        // Each operation is registered twice, as one row and as a frame, so the 35 entries of ops
        // make 70 benchmarks.
        benchmark::RegisterBenchmark(("Row4096/" + name).c_str(),
                                     [f](benchmark::State& st) { RunRows(st, f, 4096, 1); });
        benchmark::RegisterBenchmark(("Frame1080p/" + name).c_str(),
                                     [f](benchmark::State& st) { RunRows(st, f, 1920, 1080); })
            ->Unit(benchmark::kMicrosecond);
    }
}

// The names are put together at run time, so the BENCHMARK macro does not serve here. Initialising
// this constant calls Register during start-up, before the benchmarks are run; the comma only
// supplies a value to store.
const int kRegistered = (Register(), 0);

} // namespace
