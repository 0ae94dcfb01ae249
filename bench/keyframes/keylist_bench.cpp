// Keyframe lists at the size of a busy filter stack: 20 parameters of 1,000
// keys each over 10,000 frames.
#include "core/fileconfig.h"
#include "keyframes/autokey.h"
#include "keyframes/keyedit.h"
#include "keyframes/keyinterp.h"
#include "keyframes/keylist.h"
#include "keyframes/keysettings.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kParams = 20;
constexpr int kKeys = 1000;
constexpr int kFrames = 10000;

// Smooth scalar keys every 10 frames with random values; every fifth
// parameter a point.
KeyList* BusyList()
{
    KeyList* l = NewKeyList("bench", "Bench");
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> value(-100.0, 100.0);
    for (int id = 1; id <= kParams; ++id) {
        if (id % 5 == 0)
            l->ops.addparams(l, id, "point", kKeyPoint, 0.0, 0.0, 0.0);
        else
            l->ops.addparams(l, id, "scalar", kKeyScalar, 0.0);
    }
    int const saved = AutoCreateKey;
    AutoCreateKey = 1;
    for (int k = 0; k < kKeys; ++k) {
        l->ops.changepos(l, k * 10.0, 0);
        for (int id = 1; id <= kParams; ++id) {
            if (id % 5 == 0)
                l->ops.setval(l, id, value(rng), value(rng), 0.0);
            else
                l->ops.setval(l, id, value(rng));
        }
        l->ops.setmode(l, 0, k % 3 == 0 ? ePathLinear : ePathSmooth);
    }
    AutoCreateKey = saved;
    return l;
}

void BM_StepThroughFrames(benchmark::State& state)
{
    KeyList* l = BusyList();
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f)
            l->ops.changepos(l, f, 1);
        benchmark::ClobberMemory();
    }
    state.counters["frames"] = kFrames;
    FreeKeyList(l);
}
BENCHMARK(BM_StepThroughFrames)->Unit(benchmark::kMillisecond);

void BM_ValueAtRandomPositions(benchmark::State& state)
{
    KeyList* l = BusyList();
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> pos(-10.0, kFrames + 10.0);
    std::uniform_int_distribution<int> id(1, kParams);
    double out[3];
    for (auto _ : state) {
        benchmark::DoNotOptimize(l->ops.getvalpos(l, id(rng), pos(rng), out));
        benchmark::DoNotOptimize(out);
    }
    FreeKeyList(l);
}
BENCHMARK(BM_ValueAtRandomPositions)->Unit(benchmark::kMicrosecond);

// Into a new store (a keyframe file written afresh) and back.
void BM_SaveAndLoad(benchmark::State& state)
{
    KeyList* l = BusyList();
    KeyList* back = BusyList();
    for (auto _ : state) {
        cFileConfig store;
        KeyListSave(l, &store, "Bench");
        KeyListLoad(back, &store, "Bench");
    }
    state.counters["keys"] = l->ops.getnumkeys(l, 0);
    FreeKeyList(l);
    FreeKeyList(back);
}
BENCHMARK(BM_SaveAndLoad)->Unit(benchmark::kMillisecond);

// Saving again into a store that holds the list already: the old entries go first.
void BM_SaveOver(benchmark::State& state)
{
    KeyList* l = BusyList();
    cFileConfig store;
    KeyListSave(l, &store, "Bench");
    for (auto _ : state)
        KeyListSave(l, &store, "Bench");
    FreeKeyList(l);
}
BENCHMARK(BM_SaveOver)->Unit(benchmark::kMillisecond);

} // namespace
