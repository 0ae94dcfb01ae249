// An owning pointer to an image block.
#pragma once

#include "raster/rgbablock.h"

#include <memory>

struct RGBABlockFree {
    void operator()(RGBABlock* block) const { rgbablock_free(block); }
};
using RGBABlockPtr = std::unique_ptr<RGBABlock, RGBABlockFree>;
