// The files a benchmark reads, written before its timing: one that cannot be
// written ends the run, whose timings would measure nothing.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace nBench {

inline void Written(bool written, std::string const& what)
{
    if (written)
        return;
    std::fprintf(stderr, "the benchmark's input %s cannot be written\n", what.c_str());
    std::abort();
}

} // namespace nBench
