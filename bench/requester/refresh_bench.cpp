// Refreshing a requester that lies behind a stack of others: the rectangle is
// cut into the pieces no requester in front covers, each copied to the screen.
#include "platform/eventloop.h"
#include "platform/screen.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/allochreq.h"
#include "requester/depthshow.h"
#include "requester/hmovereq.h"
#include "requester/hreq.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

static void BM_RefreshBehind(benchmark::State& state)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    PlatformInit();
    HImage.screen = HOpenScreen(nullptr);
    HResizeScreen(HImage.screen, 1280, 800);
    HReq* back = AllocHReqPriority(1000, 700, 0, 0);
    HMoveReqEx(back, 20, 20, 1);
    HReqOnEx(back, 1);
    std::vector<HReq*> front;
    for (int i = 0; i < state.range(0); ++i) {
        HReq* r = AllocHReqPriority(120, 90, 0, 0);
        HMoveReqEx(r, 40 + (i * 97) % 900, 40 + (i * 61) % 600, 1);
        HReqOnEx(r, 1);
        front.push_back(r);
    }
    for (auto _ : state)
        back->refreshFunction(back, 0, 0, back->width, back->height);
    state.SetItemsProcessed(state.iterations() * back->width * back->height);
    for (HReq* r : front)
        FreeHReq(r);
    FreeHReq(back);
    HCloseScreen(HImage.screen);
    HImage.screen = nullptr;
}
BENCHMARK(BM_RefreshBehind)->Arg(0)->Arg(8)->Arg(32);
