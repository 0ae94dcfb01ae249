// The stack's own cost around its filters: ten no-op filters on a 1080p frame
// against one plain frame copy, the watchdog's start and stop, and setting
// 100 keyed numbers for a frame.
#include "core/error.h"
#include "filterstack/filter.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/rendercontext.h"
#include "filterstack/stack.h"
#include "keyframes/autokey.h"
#include "keyframes/keylist.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <cstring>

using namespace nFilterStack;

namespace {

// Isolates what the stack and its parameters cost by giving the filters empty Render methods, so a
// timed stack render holds only the handling around them. The plain frame copy is the yardstick
// for that figure. The watchdog is timed without a stack, and the keyed numbers through RenderTime
// alone, with no rendering.
cAuid const kClass("0d1e5e00-0000-4000-8000-00000000000e", "bench");

// Overrides both forms of Render, so one class can stand for either kind of filter; the flag given
// at construction decides which kind it reports.
class cNoOp : public cFilter {
public:
    cNoOp(cStack* stack, bool inPlace) : cFilter(stack, cWString(L"NoOp"), cWString(L"No Op"), true), mInPlace(inPlace)
    {
    }
    bool IsInPlace() const override { return mInPlace; }
    cAuid ClassAUID() const override { return kClass; }
    cAuid BinAUID() const override { return kClass; }
    void Render(RGBABlock*, cRenderContext const&) override {}
    void Render(RGBABlock const*, RGBABlock*, cRenderContext const&) override {}

private:
    bool mInPlace;
};

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void BM_FrameCopy1080p(benchmark::State& state)
{
    RGBABlock src(kWidth, kHeight, true);
    RGBABlock dst(kWidth, kHeight, true);
    for (auto _ : state) {
        std::memcpy(dst.pixels, src.pixels, size_t(kWidth) * kHeight * sizeof(Pixel));
        // Makes the copied pixels count as used, so the compiler cannot drop the copy.
        benchmark::DoNotOptimize(dst.pixels);
    }
}
BENCHMARK(BM_FrameCopy1080p)->Unit(benchmark::kMillisecond);

// Argument 1: in place; 0: source to destination (the buffers swap).
void BM_StackOverhead1080p(benchmark::State& state)
{
    bool const inPlace = state.range(0) != 0;
    cStack stack(cWString(L"bench"));
    // The filters are added once, ahead of the loop, so building the stack is not part of the
    // figure.
    for (int i = 0; i < 10; ++i)
        stack.AddFilter(new cNoOp(&stack, inPlace));
    RGBABlock src(kWidth, kHeight, true);
    RGBABlock dst(kWidth, kHeight, true);
    for (auto _ : state) {
        // Made anew for each render, so its construction is timed along with the stack.
        cRenderContext context(kWidth, kHeight, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
        cError::Delete(stack.Render(&src, &dst, context));
        benchmark::DoNotOptimize(dst.pixels);
    }
}
BENCHMARK(BM_StackOverhead1080p)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_WatchdogStartStop(benchmark::State& state)
{
    cRenderContext context(16, 16, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    for (auto _ : state) {
        // Declared inside the loop, so creating and destroying the watchdog count as well as Start
        // and Stop.
        cAbortContext watchdog(context);
        watchdog.Start();
        watchdog.Stop();
    }
}
BENCHMARK(BM_WatchdogStartStop)->Unit(benchmark::kMicrosecond);

// 100 keyed numbers, each with keys at 0 and 100.
class cKeyed : public cNoOp {
public:
    explicit cKeyed(cStack* stack) : cNoOp(stack, true)
    {
        for (int i = 0; i < 100; ++i) {
            auto* p = new cParameterDouble(this, cWString(L"Value"), 0.0, false, 0, cParameter::eDisplayDefault,
                                           cWString(), cWString(), 1.0);
            AddParameter(p);
            // The key time has to be set before the call that makes a key there: first the key at
            // 0, then the one at 100 with the value i, so the numbers differ in how far they
            // travel.
            SetKeyTime(0);
            p->KeysStateKButton();
            SetKeyTime(100);
            p->Value(double(i));
        }
    }
};

void BM_RenderTime100Keyed(benchmark::State& state)
{
    // Set before cKeyed is built, because its constructor makes the keys and should do so under
    // the same setting whatever ran earlier in the process.
    AutoCreateKey = 0;
    cStack stack(cWString(L"bench"));
    auto* filter = new cKeyed(&stack);
    stack.AddFilter(filter);
    double t = 0.0;
    for (auto _ : state) {
        filter->RenderTime(t);
        // A new time for each call means the numbers have to be worked out again. The sweep goes
        // 0, 0.7, 1.4 and so on to about 100.1, one call just past the last key, and then restarts
        // at 0.
        t = t >= 100.0 ? 0.0 : t + 0.7;
    }
}
BENCHMARK(BM_RenderTime100Keyed)->Unit(benchmark::kMicrosecond);

} // namespace
