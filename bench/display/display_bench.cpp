// The canvas display's pixel paths, each against a memcpy of the same bytes in
// the same run: the ratio is printed per case.
#include "display/displaydata.h"
#include "display/generatedisplay.h"
#include "display/hud.h"
#include "display/lighttable.h"
#include "display/maxizoom.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace {

double Time(std::function<void()> const& run, int runs = 21)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const auto a = std::chrono::steady_clock::now();
        run();
        const auto b = std::chrono::steady_clock::now();
        t.push_back(std::chrono::duration<double, std::milli>(b - a).count());
    }
    std::nth_element(t.begin(), t.begin() + runs / 2, t.end());
    return t[runs / 2];
}

void Report(char const* name, double ms, double copyMs, double limit)
{
    std::printf("%-52s %8.3f ms  memcpy %7.3f ms  ratio %5.2f  (limit %.1f)\n", name, ms, copyMs, ms / copyMs, limit);
}

void Noise(RGBABlock* b, unsigned seed, int alpha)
{
    std::mt19937 rng(seed);
    for (int i = 0; i < b->width * b->height; ++i)
        b->pixels[i] = (rng() & 0xffffff00u) % 0x80000000u | unsigned(alpha);
}

} // namespace

int main()
{
    constexpr int W = 1920, H = 1080;
    cMultiProject* p = new cMultiProject(W, H, "bench", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(p);
    RGBABlock page(W, H, true), work(W, H, true), copy(W, H, true);
    HImage.page = &page;
    HImage.width = W;
    HImage.height = H;
    const std::size_t frameBytes = sizeof(Pixel) * W * H;
    const double frameCopy = Time([&] { std::memcpy(copy.pixels, work.pixels, frameBytes); });

    // Ten layers of 11 frames over the first one, translucent noise.
    cLayer* current = p->mCurrentLayer;
    cLayer* after = current;
    RGBABlock img(W, H, true);
    for (int l = 0; l < 9; ++l) {
        cLayer* layer = PUNewLayerEx(p, after, 2);
        for (int i = 1; i < 11; ++i)
            layer->AddImage(layer->mStop);
        for (int i = 0; i < 11; ++i) {
            Noise(&img, unsigned(l * 100 + i), 128 + l);
            layer->mAnim->PutImage(&img, i, 0);
        }
        layer->mStart = 0;
        layer->mStop = 10;
        layer->mFlags |= 0x2;
        after = layer;
    }
    Noise(&img, 999, 255);
    current->Compress(&img, 0, nullptr);
    current->mStop = 10;
    Report("DUMakeDisplayImageToBlock, 10 layers", Time([&] { DUMakeDisplayImageToBlock(&work, p, 5, 1); }, 5),
           frameCopy, 12);

    // The current layer in the middle; onion skins of 5 + 5 frames on every layer.
    cLayer* middle = current;
    for (int i = 0; i < 5; ++i)
        middle = PUGetNextLayer(p, middle);
    p->mCurrentLayer = middle;
    p->mCurrentImage = 5;
    middle->Edit(&page, 5);
    cPanellighttable* lt = cPanellighttable::Pannel();
    for (int k = 0; k < 20; ++k) {
        lt->mFrameOn[k] = k >= 5 && k <= 14;
        lt->mOpacity[k] = 50;
    }
    lt->mActive = 1;
    lt->mGlobalOpacity = 100;
    lt->mFront = 0;
    Report("DUGenerateDisplay, 5 + 5 onion frames", Time([] { DUGenerateDisplay(); }, 5), frameCopy, 14);
    lt->mPrevColorMode = lt->mNextColorMode = 1;
    Report("DUGenerateDisplay, 5 + 5 tinted onion frames", Time([] { DUGenerateDisplay(); }, 5), frameCopy, 24);
    lt->mActive = 0;
    DUGenerateDisplay();
    std::printf("composition flags 0x%x\n", HImage.displayFlags);
    Report("HGetDisplayData, page with both buffers",
           Time([&] { HGetDisplayData(0, 0, work.pixels, W, H, 0); }), frameCopy, 3);

    // A 1280 x 800 display area over the composite.
    Noise(p->mWork, 5, 255);
    MaxiZoom z;
    z.mProject = p;
    z.reqMode = 1;
    z.MakeHud(1280, 800);
    const std::size_t areaBytes = sizeof(Pixel) * 1280 * 800;
    RGBABlock areaCopy(1280, 800, true);
    const double areaCopyMs = Time([&] { std::memcpy(areaCopy.pixels, z.hud->Drawing()->pixels, areaBytes); });
    auto view = [&](double zoom, double angle) {
        z.SetZoom(zoom);
        z.angle = angle;
        z.RefreshAll();
    };
    auto area = [&] { z.RefreshDisplayArea(0, 0, 1280, 800, 0); };
    view(2, 0);
    Report("resample 1280x800, nearest (zoom 2)", Time(area), areaCopyMs, 2);
    view(1.25, 0);
    Report("resample 1280x800, bilinear (zoom 1.25)", Time(area), areaCopyMs, 6);
    view(1.25, 30);
    Report("resample 1280x800, bilinear (zoom 1.25, rotated 30)", Time(area), areaCopyMs, 6);
    view(0.25, 0);
    Report("resample 1280x800, zoom 0.25 from the reduced image", Time(area), areaCopyMs, 2);
    view(1, 0);
    z.hud->DrawLine(cPoint2D(0, 0), cPoint2D(1900, 1000), 0xffffffffu);
    RGBABlock out(1280, 800, true);
    Report("overlay Validate + copy, whole area", Time([&] {
               z.hud->ImageBlock();
               z.hud->BlitToBlock(&out, 0, 0, 0, 0, 1280, 800);
           }),
           areaCopyMs, 2);
    view(1.25, 0);
    std::printf("%-52s %8.3f ms  (limit 8 ms)\n", "RefreshAll, zoom 1.25", Time([&] { z.RefreshAll(); }));
    MultiProject_SetCurrentDirect(nullptr);
    HImage.page = nullptr;
    return 0;
}
