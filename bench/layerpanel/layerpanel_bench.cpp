// The layer panel at the size of a long project: 100 layers over 1,000 (and
// 100,000) frames in a 1600 x 900 panel, headless. Thumbnail strips and drag
// steps run on a second project of 100 animation layers of 1,000 images each;
// each is paired in the same run with a reference: the strip drawn from a cold
// icon cache, icons made the old way (the whole image read, then reduced).
#include "keyframes/filter16.h"
#include "keyframes/keylist.h"
#include "keyframes/keyrecords.h"
#include "formats/layericonratio.h"
#include "layerpanel/lpdrag.h"
#include "layerpanel/lpiconcache.h"
#include "layerpanel/lpleftcolumn.h"
#include "layerpanel/lppanel.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/lptimelines.h"
#include "layerpanel/paneldata.h"
#include "platform/eventloop.h"
#include "platform/fastsavedir.h"
#include "platform/screen.h"
#include "project/himage.h"
#include "project/imagecache.h"
#include "project/imagecachecontrol.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "project/projectchange.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

cMultiProject* gProject = nullptr;
cMultiProject* gStrips = nullptr;

// Once: the window system headless, a project of 100 still layers, the panel open.
void Setup()
{
    if (gProject)
        return;
    char folder[] = "/tmp/lpbenchXXXXXX";
    if (char* made = ::mkdtemp(folder))
        ::setenv("XDG_CONFIG_HOME", made, 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    PlatformInit();
    SetFastSaveDir(nullptr);
    SetCacheMemSize(std::int64_t(1) << 30);
    InitCaches();
    HImage.screen = HOpenScreen(nullptr);
    HResizeScreen(HImage.screen, 1700, 1000);
    gProject = MultiProject_NewEx(64, 48, "bench", 25.0, 1.0, 0, 0);
    LPAllocPanelData(gProject);
    for (int i = 0; i < 99; ++i)
        PUNewLayerEx(gProject, nullptr, kLayerStill);
    nLayerPanel::State().windowW = 1600;
    nLayerPanel::State().windowH = 900;
    LPOpenLayerPanel();
}

void SetFrames(int frames)
{
    for (cLayer* l = gProject->FirstLayer(); l; l = cMultiProject::NextLayer(l)) {
        (void)l->SetRange(0, frames - 1); // within the limits
    }
    LPPanelData(gProject)->ratio = 1.0;
    LPPanelData(gProject)->axisScroll = 0;
}

void BM_TraceLayers(benchmark::State& state)
{
    Setup();
    SetFrames(static_cast<int>(state.range(0)));
    HReq* req = nLayerPanel::State().req;
    for (auto _ : state) {
        TraceLayers(req, 3);
        TraceTimeButton(req);
    }
}
BENCHMARK(BM_TraceLayers)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_KeyRow(benchmark::State& state)
{
    Setup();
    SetFrames(10000);
    KeyList* list = NewKeyList("bench", "Bench");
    list->ops.addparams(list, 1, "a", kKeyScalar, 0.0);
    for (int k = 0; k < 10000; ++k) {
        list->ops.changepos(list, k, 0);
        list->ops.addkey(list, 1);
    }
    Filter16_ChangeKeyList(list, {}, {}, {}, {});
    LPPanelData(gProject)->ratio = 0.001;
    cLayer* const saved = gProject->mCurrentLayer;
    gProject->mCurrentLayer = gProject->FirstLayer(); // the top row, in view
    HReq* req = nLayerPanel::State().req;
    for (auto _ : state)
        benchmark::DoNotOptimize(TraceLayerTimeLine(req, gProject->mCurrentLayer));
    gProject->mCurrentLayer = saved;
    Filter16_ChangeKeyList(nullptr, {}, {}, {}, {});
    FreeKeyList(list);
}
BENCHMARK(BM_KeyRow)->Unit(benchmark::kMillisecond);


struct BlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockFree>;

// Makes a project current with the panel on it.
void Use(cMultiProject* project)
{
    MultiProject_SetCurrentDirect(project);
    LPSetPanelData(project);
    LPPanelData(project)->ratio = 1.0;
    LPPanelData(project)->axisScroll = 0;
    LPPanelData(project)->rowScroll = 0;
}

// Once: 100 animation layers of `frames` images of w x h, each image its own
// pixels, rows showing thumbnail strips.
cMultiProject* AnimProject(int w, int h, int layers, int frames)
{
    cMultiProject* project = MultiProject_NewEx(w, h, "strips", 25.0, 1.0, 0, 0);
    LPAllocPanelData(project);
    Block block(AllocBlock(w, h));
    for (int i = 0; i < layers; ++i) {
        cLayer* l = PUNewLayerEx(project, nullptr, kLayerAnimation);
        for (int f = 0; f < frames; ++f) {
            block->Fill(nPixel::Make(255, (f * 7 + i) & 0xff, (f * 3) & 0xff, i & 0xff));
            // A bench's small images: memory holds them.
            if (f == 0)
                (void)l->mAnim->PutImage(block.get(), 0, 0);
            else
                (void)l->mAnim->PutNewImage(block.get(), f - 1, 0);
        }
        (void)l->SetRange(0, frames - 1); // within the limits
        l->mThumbnail = 1;
    }
    return project;
}

void SetupStrips()
{
    Setup();
    if (!gStrips)
        gStrips = AnimProject(64, 48, 100, 1000);
    Use(gStrips);
}

// Whole panel with strips, icons cached (arg 1) or from a cold cache (arg 0, the
// reference: every icon made during the draw).
void BM_TraceLayersStrips(benchmark::State& state)
{
    SetupStrips();
    HReq* req = nLayerPanel::State().req;
    bool const warm = state.range(0) != 0;
    TraceLayers(req, 3);
    long made = 0;
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            nLayerPanel::ClearIconCache();
            state.ResumeTiming();
        }
        long const before = nLayerPanel::IconCacheMade();
        TraceLayers(req, 3);
        TraceTimeButton(req);
        made += nLayerPanel::IconCacheMade() - before;
    }
    state.counters["icons_made"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    state.counters["cache_kb"] = static_cast<double>(nLayerPanel::IconCacheBytes()) / 1024.0;
    Use(gProject);
}
BENCHMARK(BM_TraceLayersStrips)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One icon of a 1920 x 1080 image made on a cache miss (arg 1), against the
// reference of reading the whole image and reducing it (arg 0).
void BM_FirstIcon(benchmark::State& state)
{
    Setup();
    static cMultiProject* hd = nullptr;
    if (!hd)
        hd = AnimProject(1920, 1080, 1, 16);
    Use(hd);
    cLayer* l = hd->FirstLayer();
    bool const cached = state.range(0) != 0;
    int f = 0;
    for (auto _ : state) {
        if (cached) {
            state.PauseTiming();
            nLayerPanel::ClearIconCache();
            state.ResumeTiming();
            benchmark::DoNotOptimize(nLayerPanel::CachedLayerIcon(l, f, 40));
        } else {
            Block image(AllocBlock(l->mWidth, l->mHeight));
            l->DisplayRead(image.get(), f);
            Block icon(FaitLayerIconSizeRatio(image.get(), 40, hd->mPixelRatio, false));
            benchmark::DoNotOptimize(icon.get());
        }
        f = (f + 1) % 16;
    }
    Use(gProject);
}
BENCHMARK(BM_FirstIcon)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// One pointer step of a drag over the strips project: sliding the top layer
// alone (arg 0) or all 100 layers selected (arg 1), and selecting images on
// the current layer (arg 2, the row header showing the image under the pointer).
void BM_DragStep(benchmark::State& state)
{
    SetupStrips();
    HReq* req = nLayerPanel::State().req;
    TraceLayers(req, 3);
    cLayer* top = gStrips->FirstLayer();
    gStrips->mCurrentLayer = top;
    int const mode = static_cast<int>(state.range(0));
    LPInitSelection(mode == 1 ? nLayerPanel::kSelLayers : nLayerPanel::kSelNone);
    if (mode == 1)
        for (cLayer* l = gStrips->FirstLayer(); l; l = cMultiProject::NextLayer(l))
            l->mSelected = 1;
    cDragLayerFonc* drag = mode == 2 ? InitImageSelectDrag(top, 200, 0) : InitSlideDrag(top, 200, 10);
    int step = 0;
    for (auto _ : state) {
        drag->move(drag, 200 + 40 * (step % 8), 10, 1, 0);
        ++step;
    }
    LPFreeDrag(drag);
    LPInitSelection(nLayerPanel::kSelNone);
    Use(gProject);
}
BENCHMARK(BM_DragStep)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
