// The blocks the harnesses read files into, held to the program's rule for
// outside sizes (raster/blocklimits.h) on a machine of a harness's size.
#pragma once

#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

#include <cstdint>
#include <memory>

// The memory the rule grants in a harness: every image it allows decodes in well
// under a second under the sanitizers, and stays far below libFuzzer's malloc
// limit (2 GB), so that an allocation made past the rule is a finding.
constexpr std::uint64_t kFuzzOutsideMemory = std::uint64_t(16) << 20;

// Set before the first input, in every harness that includes this header.
inline bool const gFuzzOutsideMemory = (SetOutsideMemoryLimit(kFuzzOutsideMemory), true);

struct cFuzzBlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using tFuzzBlock = std::unique_ptr<RGBABlock, cFuzzBlockFree>;

// The block for a file that declares w x h: of that size when the rule allows
// it, else a small page, of which the reader fills what it holds.
inline tFuzzBlock FuzzBlock(int w, int h)
{
    RGBABlock* block = AllocOutsideBlock(w, h);
    return tFuzzBlock(block ? block : AllocBlock(64, 64));
}
