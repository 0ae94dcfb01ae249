// The image cache of the harnesses that keep images: a memory part of the given
// size, its file in the temporary folder.
#pragma once

#include "project/imagecachecontrol.h"

#include <cstdint>
#include <cstdlib>

inline void FuzzImageCache(std::int64_t bytes)
{
    SetCacheMemSize(bytes);
    if (InitCaches() != 1 || ResizeCache() != 1)
        std::abort();
}
