// The layer panel at the size of a long project: 100 layers over 1,000 (and
// 100,000) frames in a 1600 x 900 panel, headless.
#include "keyframes/filter16.h"
#include "keyframes/keylist.h"
#include "keyframes/keyrecords.h"
#include "layerpanel/lpleftcolumn.h"
#include "layerpanel/lppanel.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/lptimelines.h"
#include "layerpanel/paneldata.h"
#include "platform/eventloop.h"
#include "platform/screen.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/projectchange.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

cMultiProject* gProject = nullptr;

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
    HImage.screen = HOpenScreen(nullptr);
    HResizeScreen(HImage.screen, 1700, 1000);
    gProject = MultiProject_NewEx(64, 48, "bench", 25.0, 1.0, 0, 0);
    LPAllocPanelData(gProject);
    for (int i = 0; i < 99; ++i)
        PUNewLayerEx(gProject, nullptr, 1);
    nLayerPanel::State().windowW = 1600;
    nLayerPanel::State().windowH = 900;
    LPOpenLayerPanel();
}

void SetFrames(int frames)
{
    for (cLayer* l = gProject->FirstLayer(); l; l = cMultiProject::NextLayer(l)) {
        l->mStart = 0;
        l->mStop = frames - 1;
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

} // namespace
