// String copy and compare: the operations configuration files, paths and
// localisation tables run most.
#include "core/mbstring.h"
#include "core/wstring.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Keeps the pool alive so that runs measure block reuse, not pool set-up.
const cWString sgKeepPool(L"keep");

// Repeats a to z, so 8 gives "abcdefgh" and 60 ends in h. No character is zero, so c_str() passes
// on the full length.
std::wstring Text(int n)
{
    std::wstring s;
    for (int i = 0; i < n; ++i)
        s += wchar_t(L'a' + i % 26);
    return s;
}

void BM_CopyConstruct(benchmark::State& state)
{
    cWString source(Text(int(state.range(0))).c_str());
    for (auto _ : state) {
        // The copy dies at the end of each pass, so its destruction is timed too.
        cWString copy(source);
        benchmark::DoNotOptimize(copy.Chars());
    }
}
BENCHMARK(BM_CopyConstruct)->Arg(8)->Arg(60)->Arg(1000);

void BM_AssignReusingStorage(benchmark::State& state)
{
    cWString source(Text(int(state.range(0))).c_str());
    // Target lives across the passes and already has the source's length, so no pass needs it to
    // grow.
    cWString target(Text(int(state.range(0))).c_str());
    for (auto _ : state) {
        target = source;
        benchmark::DoNotOptimize(target.Chars());
    }
}
BENCHMARK(BM_AssignReusingStorage)->Arg(8)->Arg(60)->Arg(1000);

void BM_Append(benchmark::State& state)
{
    cWString piece(L"segment/");
    for (auto _ : state) {
        // Starting empty at each pass keeps the cost of growth in the figure; 32 pieces of 8
        // characters end at 256.
        cWString s;
        for (int i = 0; i < state.range(0); ++i)
            s += piece;
        benchmark::DoNotOptimize(s.Chars());
    }
}
BENCHMARK(BM_Append)->Arg(4)->Arg(32);

void BM_Compare(benchmark::State& state)
{
    std::wstring text = Text(int(state.range(0)));
    cWString a(text.c_str());
    // Only the last character differs, "abcdefgh" against "abcdefg!", so a comparison from the
    // front must run to the end. The argument must be at least 1 for back().
    text.back() = L'!';
    cWString b(text.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(Compare(a, b));
}
BENCHMARK(BM_Compare)->Arg(8)->Arg(60)->Arg(1000);

void BM_ICompare(benchmark::State& state)
{
    std::wstring text = Text(int(state.range(0)));
    cWString a(text.c_str());
    for (wchar_t& c : text)
        c = wchar_t(c - 32);
    cWString b(text.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(ICompare(a, b));
}
BENCHMARK(BM_ICompare)->Arg(8)->Arg(60)->Arg(1000);

void BM_FromLatin9(benchmark::State& state)
{
    std::string text(size_t(state.range(0)), 'x');
    for (auto _ : state) {
        cWString s(text.c_str(), cWString::eDefault);
        benchmark::DoNotOptimize(s.Chars());
    }
}
BENCHMARK(BM_FromLatin9)->Arg(8)->Arg(60);

void BM_ToUTF8(benchmark::State& state)
{
    // Letters a to z take one byte each in UTF-8, so longer sequences are not measured.
    cWString s(Text(int(state.range(0))).c_str());
    for (auto _ : state) {
        cMBString mb(s, cWString::eUTF8);
        benchmark::DoNotOptimize(mb.Chars());
    }
}
BENCHMARK(BM_ToUTF8)->Arg(8)->Arg(60);

} // namespace
