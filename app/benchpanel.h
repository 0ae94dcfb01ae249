// The benchmark panel "Bench": one line per benchmark (its name, "Apply" and
// its last result), "All", the processor count of the parallel runs, and
// saving the results as a configuration file.
#pragma once

class cWString;
struct HReq;

struct BenchEntry {
    char const* name;
    void (*function)(char* result); // writes at most kBenchResultSize bytes
    char* result;                   // the last result (new[]), null until run
};

constexpr int kBenchCount = 23;
// The benchmarks in panel order, ended by a row of nulls.
extern BenchEntry BenchList[kBenchCount + 1];

// Opens the panel (or brings the open one to the front); null when it cannot
// be opened or was closed before this returns.
HReq* BenchPanel();
int AIBenchMsg(HReq* req, int message, void* data);

// Runs row k and keeps its result; the panel, when open, shows it.
void RunBench(int k);
// The processor count the panel sets (at least 1).
void SetBenchProcessorCount(int count);
// Writes section "BenchMark": one key per row that has a result, in table
// order, then "CPU". False (nothing replaced) when the file cannot be written.
[[nodiscard]] bool SaveBenchResults(cWString const& path);
