// The canvas display's pixel paths, each against a memcpy of the same bytes timed
// just before it: the ratio is printed per case (medians). An optional argument sets
// the number of processors the parallel runner uses.
#include "core/textnumber.h"
#include "display/displaydata.h"
#include "display/generatedisplay.h"
#include "display/hud.h"
#include "display/lighttable.h"
#include "display/maxizoom.h"
#include "core/cpuinfo.h"
#include "platform/fastsavedir.h"
#include "project/himage.h"
#include "project/imagecachecontrol.h"
#include "project/layer.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace {

struct Timing {
    double median, min;
};

Timing Measure(std::function<void()> const& run, int runs = 21)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const auto a = std::chrono::steady_clock::now();
        run();
        const auto b = std::chrono::steady_clock::now();
        t.push_back(std::chrono::duration<double, std::milli>(b - a).count());
    }
    const double fastest = *std::min_element(t.begin(), t.end());
    std::nth_element(t.begin(), t.begin() + runs / 2, t.end());
    return {t[runs / 2], fastest};
}

double Time(std::function<void()> const& run, int runs = 21)
{
    return Measure(run, runs).median;
}

// The case and its reference run in turns, each timed on its own: the medians of both and
// of the ratios of the pairs.
struct PairTiming {
    double median, reference, ratio;
};

PairTiming MeasurePairs(std::function<void()> const& run, std::function<void()> const& reference, int runs = 41)
{
    std::vector<double> a, b, r;
    auto time = [](std::function<void()> const& f) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    };
    for (int i = 0; i < runs; ++i) {
        const double x = i % 2 ? time(run) : 0, y = time(reference), z = i % 2 ? 0 : time(run);
        a.push_back(x + z);
        b.push_back(y);
        r.push_back((x + z) / y);
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return {median(a), median(b), median(r)};
}

// The case's median (and fastest run) against the median memcpy.
void Report(char const* name, Timing t, double copyMs, double limit)
{
    std::printf("%-52s %8.3f ms (min %7.3f)  memcpy %7.3f ms  ratio %6.2f  (limit %.1f)\n", name, t.median, t.min,
                copyMs, t.median / copyMs, limit);
}

void Noise(RGBABlock* b, unsigned seed, int alpha)
{
    std::mt19937 rng(seed);
    for (int i = 0; i < b->width * b->height; ++i)
        b->pixels[i] = (rng() & 0xffffff00u) % 0x80000000u | unsigned(alpha);
}

// A drawing of layer l at frame i: translucent premultiplied patches of 16 x 16 over a
// rectangle that moves with the frame (about 40 % of the picture), the rest transparent.
void Drawing(RGBABlock* b, int l, int i)
{
    b->Clear();
    const int x0 = 80 + 24 * i, y0 = 30 + 40 * l;
    for (int y = y0; y < std::min(b->height, y0 + 640); ++y)
        for (int x = x0; x < std::min(b->width, x0 + 1280); ++x) {
            const int k = (x / 16 + y / 16 + i + l) % 7;
            const unsigned a = 96 + 20 * unsigned(k);
            b->pixels[std::size_t(y) * b->width + x] = nPixel::Make(a, a * unsigned(k + 1) / 8, a / 2, a * unsigned(7 - k) / 8);
        }
}

std::size_t Differ(RGBABlock const* a, RGBABlock const* b)
{
    std::size_t n = 0;
    for (int i = 0; i < a->width * a->height; ++i)
        n += a->pixels[i] != b->pixels[i];
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        nOS::nCPUInfo::SetFakeProcessorCount(TextInt(argv[1]));
    // Layer images live in the image cache, in memory.
    SetFastSaveDir(nullptr);
    SetCacheMemSize(std::int64_t(256) << 20);
    if (InitCaches() != 1 || ResizeCache() != 1) {
        std::fprintf(stderr, "no image cache\n");
        return 1;
    }
    constexpr int W = 1920, H = 1080;
    cMultiProject* p = new cMultiProject(W, H, "bench", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(p);
    RGBABlock page(W, H, true), work(W, H, true), copy(W, H, true);
    HImage.page = &page;
    HImage.width = W;
    HImage.height = H;
    const std::size_t frameBytes = sizeof(Pixel) * W * H;
    auto frameCopy = [&] { return Time([&] { std::memcpy(copy.pixels, work.pixels, frameBytes); }); };

    // Ten visible layers: an opaque bottom one and nine animation layers of 11 frames of
    // translucent drawings over it.
    cLayer* current = p->mCurrentLayer;
    RGBABlock img(W, H, true);
    for (int l = 0; l < 9; ++l) {
        cLayer* layer = PUNewLayerEx(p, nullptr, kLayerAnimation); // on top
        for (int i = 1; i < 11; ++i)
            layer->AddImage(layer->Stop());
        for (int i = 0; i < 11; ++i) {
            Drawing(&img, l, i);
            if (layer->mAnim->PutImage(&img, i, 0) != 1) {
                std::fprintf(stderr, "a layer image was not stored\n");
                return 1;
            }
        }
        (void)layer->SetRange(0, 10); // within the limits
    }
    Noise(&img, 999, 255);
    current->Compress(&img, 0, nullptr);
    (void)current->SetRange(current->Start(), 10); // within the limits
    // The composite must differ from the bottom layer alone wherever a drawing lies.
    DUMakeDisplayImageToBlock(&work, p, 5, 1);
    std::printf("pixels changed by the nine upper layers: %zu of %d\n", Differ(&work, &img), W * H);
    {
        const double c = frameCopy();
        Report("DUMakeDisplayImageToBlock, 10 layers", Measure([&] { DUMakeDisplayImageToBlock(&work, p, 5, 1); }), c,
               12);
    }

    // The current layer in the middle, onion skin of 5 + 5 frames on it.
    cLayer* middle = current;
    for (int i = 0; i < 5; ++i)
        middle = PUGetPrevLayer(p, middle);
    middle->mFlags |= kLayerLightTable;
    p->mCurrentLayer = middle;
    (void)p->SetCurrentFrame(5); // a frame a project holds
    middle->Edit(&page, 5);
    cPanellighttable* lt = cPanellighttable::Pannel();
    for (int k = 0; k < 20; ++k) {
        lt->mFrameOn[k] = k >= 5 && k <= 14;
        lt->mOpacity[k] = 50;
    }
    lt->mActive = 1;
    lt->mGlobalOpacity = 100;
    lt->mFront = 0;
    lt->mPrevColorMode = lt->mNextColorMode = 0;
    DUGenerateDisplay();
    RGBABlock plain(W, H, true);
    std::memcpy(plain.pixels, HImage.backBuffer->pixels, frameBytes);
    {
        const double c = frameCopy();
        Report("DUGenerateDisplay, 5 + 5 onion frames", Measure([] { DUGenerateDisplay(); }), c, 14);
    }
    lt->mPrevColorMode = lt->mNextColorMode = 1;
    lt->mPrevColor = nPixel::Make(255, 255, 0, 0);
    lt->mNextColor = nPixel::Make(255, 0, 0, 255);
    DUGenerateDisplay();
    std::printf("back buffer pixels changed by the tint: %zu\n", Differ(&plain, HImage.backBuffer));
    {
        const double c = frameCopy();
        Report("DUGenerateDisplay, 5 + 5 tinted onion frames", Measure([] { DUGenerateDisplay(); }), c, 24);
    }
    lt->mActive = 0;
    DUGenerateDisplay();
    std::printf("composition flags 0x%x\n", HImage.displayFlags);
    {
        const double c = frameCopy();
        Report("HGetDisplayData, page with both buffers", Measure([&] { HGetDisplayData(0, 0, work.pixels, W, H, 0); }),
               c, 3);
    }

    // A 1280 x 800 display area over the composite.
    Noise(p->mWork, 5, 255);
    MaxiZoom z;
    z.mProject = p;
    z.reqMode = 1;
    z.MakeHud(1280, 800);
    const std::size_t areaBytes = sizeof(Pixel) * 1280 * 800;
    RGBABlock areaCopy(1280, 800, true);
    auto areaCopyMs = [&] { return Time([&] { std::memcpy(areaCopy.pixels, z.hud->Drawing()->pixels, areaBytes); }); };
    auto view = [&](double zoom, double angle) {
        (void)z.SetZoom(zoom); // the bench's factors: finite and positive
        z.angle = angle;
        z.RefreshAll();
    };
    auto area = [&] { z.RefreshDisplayArea(0, 0, 1280, 800, 0); };
    view(2, 0);
    Report("resample 1280x800, nearest (zoom 2)", Measure(area), areaCopyMs(), 2);
    view(1.25, 0);
    Report("resample 1280x800, bilinear (zoom 1.25)", Measure(area), areaCopyMs(), 6);
    view(1.25, 30);
    Report("resample 1280x800, bilinear (zoom 1.25, rotated 30)", Measure(area), areaCopyMs(), 6);
    view(0.25, 0);
    Report("resample 1280x800, zoom 0.25 from the reduced image", Measure(area), areaCopyMs(), 2);
    view(1, 0);
    z.hud->DrawLine(cPoint2D(0, 0), cPoint2D(1900, 1000), 0xffffffffu);
    RGBABlock out(1280, 800, true);
    {
        const PairTiming t = MeasurePairs(
            [&] {
                z.hud->ImageBlock();
                z.hud->BlitToBlock(&out, 0, 0, 0, 0, 1280, 800);
            },
            [&] { std::memcpy(areaCopy.pixels, z.hud->Drawing()->pixels, areaBytes); });
        std::printf("%-52s %8.3f ms  memcpy %7.3f ms  ratio %6.2f  (limit 2.0; pairs in turn)\n",
                    "overlay Validate + copy, whole area", t.median, t.reference, t.ratio);
    }
    view(1.25, 0);
    nOS::nCPUInfo::SetFakeProcessorCount(2);
    std::printf("%-52s %8.3f ms  (limit 8 ms)\n", "RefreshAll, zoom 1.25, 2 processors", Time([&] { z.RefreshAll(); }));
    MultiProject_SetCurrentDirect(nullptr);
    HImage.page = nullptr;
    FreeCacheFile();
    return 0;
}
