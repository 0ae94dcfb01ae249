// One update of the coordinates panel over a 1920 x 1080 page: colour, position
// and the magnified view, as the main loop asks for it on every pointer move.
#include "platform/eventloop.h"
#include "platform/screen.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"
#include "tools/coordpanel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void CoordUpdate(benchmark::State& state)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!PlatformInit()) {
        state.SkipWithError("no platform");
        return;
    }
    HImage.screen = HOpenScreen(nullptr);
    HResizeScreen(HImage.screen, 1280, 800);
    auto* project = new cMultiProject(1920, 1080, "bench", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(project);
    RGBABlock* page = AllocBlock(1920, 1080);
    for (int i = 0; i < 1920 * 1080; ++i)
        page->pixels[i] = nPixel::Make(255, i & 0xff, (i >> 8) & 0xff, 90);
    HImage.page = page;
    OpenMenuCoord();
    double x = 10.5, y = 7.25;
    for (auto _ : state) {
        ClearRedrawCoordFlag();
        UpdateCoordButton(x, y, 0, 0);
        x = x > 1900 ? 3.5 : x + 13;
        y = y > 1070 ? 1.25 : y + 7;
    }
    CloseCoord();
    HImage.page = nullptr;
    delete page;
    MultiProject_SetCurrentDirect(nullptr);
    delete project;
}

} // namespace

BENCHMARK(CoordUpdate)->Unit(benchmark::kMicrosecond);
