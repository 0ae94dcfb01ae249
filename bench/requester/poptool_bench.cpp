// A popup menu is rebuilt at every opening: 2,000 lines in three levels (10
// menus of 10 sub-menus of 20 lines) added in a scrambled order, sorted,
// turned into a tree and sized.
#include "requester/popup.h"
#include "requester/popupdir.h"
#include "requester/popuplayout.h"
#include "requester/poptool.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kTop = 10, kMiddle = 10, kLeaves = 20;

struct cLine {
    std::string top, middle, leaf;
    int id;
};

// Each number n is split into its place in the three levels: 1234 becomes Menu 6, Group 1, Command
// number 14.
std::vector<cLine> Lines()
{
    std::vector<cLine> lines;
    char text[64];
    // 7919 shares no factor with 2000, so every n from 0 to 1999 comes up exactly once; i = 1
    // gives 1919. The largest product, 1999 * 7919, still fits an int.
    for (int i = 0; i < kTop * kMiddle * kLeaves; ++i) {
        // A scrambled order, so that sorting has work to do.
        int const n = (i * 7919) % (kTop * kMiddle * kLeaves);
        cLine line;
        std::snprintf(text, sizeof text, "Menu %d", n / (kMiddle * kLeaves));
        line.top = text;
        std::snprintf(text, sizeof text, "Group %d", (n / kLeaves) % kMiddle);
        line.middle = text;
        std::snprintf(text, sizeof text, "Command number %d", n % kLeaves);
        line.leaf = text;
        line.id = n;
        lines.push_back(line);
    }
    return lines;
}

void Add(PopTool& pop, std::vector<cLine> const& lines)
{
    // The path is state held by the PopTool, so each line pushes its two levels and pops both
    // again. With a pop missing, the next line would land one level too deep.
    for (cLine const& l : lines) {
        pop.PushPath(l.top.c_str());
        pop.PushPath(l.middle.c_str());
        pop.AddLine(l.leaf.c_str(), l.id, 0, nullptr);
        pop.PopPath();
        pop.PopPath();
    }
}

// Sizes every menu of the tree as its opening would.
int Size(Pop const* pop)
{
    // The summed area gives the callers a value to pass to DoNotOptimize, so the layout work is
    // kept.
    int area = 0;
    cPopLayout const lay = PopUpLayout(pop, kPopAtPointer, 0, 0, 0, 800);
    area += lay.width * lay.height;
    // An entry with null text ends the array; entries with a sub-menu are sized recursively.
    for (int i = 0; pop[i].text; ++i)
        if (pop[i].sub)
            area += Size(pop[i].sub);
    return area;
}

void BM_PopToolAdd(benchmark::State& state)
{
    std::vector<cLine> const lines = Lines();
    for (auto _ : state) {
        PopTool pop;
        Add(pop, lines);
        benchmark::DoNotOptimize(pop.GetList());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(lines.size()));
}
BENCHMARK(BM_PopToolAdd);

void BM_PopToolSort(benchmark::State& state)
{
    std::vector<cLine> const lines = Lines();
    for (auto _ : state) {
        // Sorting changes the tool in place, so each iteration needs a freshly filled one, added
        // with the clock stopped. Its destruction at the end of the body is timed.
        state.PauseTiming();
        PopTool pop;
        Add(pop, lines);
        state.ResumeTiming();
        pop.Sort();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(lines.size()));
}
BENCHMARK(BM_PopToolSort);

void BM_PopToolGetPop(benchmark::State& state)
{
    PopTool pop;
    Add(pop, Lines());
    pop.Sort();
    for (auto _ : state) {
        // This tree belongs to the caller, so every iteration frees it, and that cost is part of
        // the time.
        Pop* tree = PopToolGetPopAlloc(&pop);
        benchmark::DoNotOptimize(tree);
        FreePopDir(tree);
    }
    state.SetItemsProcessed(state.iterations() * pop.Count());
}
BENCHMARK(BM_PopToolGetPop);

void BM_PopToolSizing(benchmark::State& state)
{
    PopTool pop;
    Add(pop, Lines());
    pop.Sort();
    // Built once before the loop, so only the sizing is timed; pop stays alive as long as the tree
    // is used.
    Pop* tree = pop.GetPop();
    for (auto _ : state)
        benchmark::DoNotOptimize(Size(tree));
    state.SetItemsProcessed(state.iterations() * pop.Count());
}
BENCHMARK(BM_PopToolSizing);

// Everything an opening does before the menu is drawn.
void BM_PopToolWhole(benchmark::State& state)
{
    std::vector<cLine> const lines = Lines();
    for (auto _ : state) {
        PopTool pop;
        Add(pop, lines);
        pop.Sort();
        benchmark::DoNotOptimize(Size(pop.GetPop()));
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(lines.size()));
}
BENCHMARK(BM_PopToolWhole);

} // namespace
