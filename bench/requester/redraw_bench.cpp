// Redrawing the interface: every requester drawn again, and many small
// refreshes, with 20 overlapping panels on a 1280 x 800 screen.
#include "project/himage.h"
#include "platform/eventloop.h"
#include "platform/screen.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aiopenreq.h"
#include "requester/allochreq.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"
#include "requester/reqrefresh.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

// The callback given to every panel; it does no work of its own.
int Quiet(HReq*, int, void*)
{
    return 1;
}

// The headless screen with 20 panels, each overlapping the ones before it.
std::vector<HReq*> const& Panels()
{
    // Filled by the first call and shared by both benchmarks, so the platform is started and the
    // panels opened just once.
    static std::vector<HReq*> panels;
    if (!panels.empty())
        return panels;
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL reads the driver variables when it starts, so they have to be set before this call.
    PlatformInit();
    HImage.screen = HOpenScreen(nullptr);
    HResizeScreen(HImage.screen, 1280, 800);
    HImage.page = new RGBABlock();
    for (int i = 0; i < 20; ++i) {
        // The last panel opens at (895, 505) and ends at (1215, 745), so all 20 fit the screen.
        HReq* req = AIOpenReq(320, 240, 40 + 45 * i, 30 + 25 * i, 0, "Panel", Quiet);
        for (int b = 0; b < 24; ++b)
            AIAddButton(req, b + 1, 8 + (b % 4) * 76, 8 + (b / 4) * 36, 70, 20, "Button");
        panels.push_back(req);
    }
    return panels;
}

void BM_RedrawAll(benchmark::State& state)
{
    Panels();
    for (auto _ : state) {
        HReq::RedrawAll();
        HScreenFlush();
    }
}
BENCHMARK(BM_RedrawAll)->Unit(benchmark::kMillisecond);

void BM_SmallRefreshes(benchmark::State& state)
{
    std::vector<HReq*> const& panels = Panels();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // The panels take turns, 50 refreshes each, so covered and uncovered ones weigh the
            // same. The rectangles stay inside the 320 x 240 panel.
            HReq* req = panels[std::size_t(i % 20)];
            ReqRefresh(req, 8 + (i * 7) % 280, 20 + (i * 13) % 200, 24, 16);
        }
        // One flush serves the whole batch of 1000 refreshes.
        HScreenFlush();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SmallRefreshes)->Unit(benchmark::kMicrosecond);

} // namespace
