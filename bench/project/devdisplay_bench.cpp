// Sending a 64 x 64 rectangle of a 1920 x 1080 page to a 720 x 576 display
// device in fit mode, as every brush dab does while output is on: from the
// work block, and from the displayed pixels.
#include "project/displaydevices.h"

#include "core/wstring.h"
#include "platform/videoout.h"
#include "project/imagecachecontrol.h"
#include "project/multiproject.h"
#include "raster/pivideo.h"

#include <benchmark/benchmark.h>

namespace {

struct NullSink : cVideoOutSink {
    bool Open(int, int, double) override { return true; }
    void Put(Pixel const*) override {}
    void Close() override {}
};

void Refresh(benchmark::State& state, int flags)
{
    SetCacheMemSize(std::int64_t(1) << 28);
    InitCaches();
    auto* project = new cMultiProject(1920, 1080, "bench", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(project);
    cVideoOut device(cWString(L"bench"), {{720, 576, 72, 72, 25 << 16, 0, "PAL"}}, std::make_unique<NullSink>());
    InstallDisplayDevice(device.Record());
    EnableDisplayDevice("bench", true);
    DevDisplayEnable(1);
    DevDisplayFitMode(1);
    int i = 0;
    for (auto _ : state) {
        DevDisplay_RefreshArea(640 + (i & 7), 480, 64, 64, flags);
        ++i;
    }
    DevDisplayEnable(0);
    CloseAllDisplayDevices();
    MultiProject_SetCurrentDirect(nullptr);
    delete project;
}

void BM_DevDisplay_RefreshArea64Fitted(benchmark::State& state) { Refresh(state, 0); }
void BM_DevDisplay_RefreshArea64FittedShown(benchmark::State& state) { Refresh(state, kDevDisplayShown); }

BENCHMARK(BM_DevDisplay_RefreshArea64Fitted);
BENCHMARK(BM_DevDisplay_RefreshArea64FittedShown);

} // namespace
