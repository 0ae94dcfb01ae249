// Drawing a 720 x 576 frame into a video output's buffer, one to one and
// scaled, as playback does for every frame.
#include "platform/videoout.h"

#include "core/wstring.h"
#include "raster/pivideo.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times StretchVideoBlock on a device whose sink drops what it is given, with two cases that run
// the same setup and differ only in the step they pass, 1.0 or 0.75.
struct NullSink : cVideoOutSink {
    bool Open(int, int, double) override { return true; }
    void Put(Pixel const*) override {}
    void Close() override {}
};

void Stretch(benchmark::State& state, double step)
{
    std::vector<cVideoOutMode> modes = {{720, 576, 72, 72, 25 << 16, 0, "PAL"}};
    cVideoOut device(cWString(L"bench"), modes, std::make_unique<NullSink>());
    PIDisplay* d = device.Record();
    d->OpenDisplay(d, 720, 576);
    std::vector<Pixel> frame(720 * 576, 0x80402010u);
    VideoBlock b{};
    b.width = 720;
    b.height = 576;
    b.bytesPerPixel = 4;
    b.rowBytes = 720 * 4;
    // The block borrows the vector's pixels, so the vector must stay alive and unresized through
    // the loop; rows are packed at 720 * 4 = 2880 bytes.
    b.frame = reinterpret_cast<uint8_t*>(frame.data());
    b.aspect = 1.0;
    for (auto _ : state) {
        d->StretchVideoBlock(d, &b, 0.0, 0.0, 0, 0, 720, 576, step, step);
        benchmark::DoNotOptimize(device.Buffer());
    }
    // Items per second therefore reads as destination pixels, 414,720 for each draw.
    state.SetItemsProcessed(state.iterations() * 720 * 576);
}

void BM_StretchVideoBlock720x576(benchmark::State& state) { Stretch(state, 1.0); }
void BM_StretchVideoBlock720x576Scaled(benchmark::State& state) { Stretch(state, 0.75); }

BENCHMARK(BM_StretchVideoBlock720x576);
BENCHMARK(BM_StretchVideoBlock720x576Scaled);

} // namespace

