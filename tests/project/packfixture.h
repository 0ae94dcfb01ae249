// An image cache of its own for tests of packed sequences, and test pictures.
#pragma once

#include "../core/tempfolder.h"
#include "platform/fastsavedir.h"
#include "project/imagecache.h"
#include "project/imagecachecontrol.h"
#include "project/packanim.h"
#include "project/intern/tilelink.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>

struct BlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockFree>;

// A picture that packs badly: every pixel differs from its neighbours.
inline Block NoiseBlock(int w, int h, unsigned seed)
{
    Block b(AllocBlock(w, h));
    std::mt19937 rng(seed);
    for (int i = 0; i < w * h; ++i)
        b->pixels[i] = nPixel::Make(255, rng() & 0xff, rng() & 0xff, rng() & 0xff);
    return b;
}

inline Block SolidBlock(int w, int h, Pixel p)
{
    Block b(AllocBlock(w, h));
    b->Fill(p);
    return b;
}

inline bool SamePixels(RGBABlock const* a, RGBABlock const* b)
{
    if (a->width != b->width || a->height != b->height)
        return false;
    for (int i = 0; i < a->width * a->height; ++i)
        if (a->pixels[i] != b->pixels[i])
            return false;
    return true;
}

// A new image cache of cacheBytes of memory, the old one closed.
inline void OpenTestCache(std::int64_t cacheBytes)
{
    FreeCacheFile();
    SetFastSaveDir(nullptr);
    SetCacheMemSize(cacheBytes);
    ASSERT_EQ(InitCaches(), 1);
    ASSERT_EQ(ResizeCache(), 1);
}

// A cache of cacheBytes of memory (all records stay in memory by default).
class PackTest : public ::testing::Test {
protected:
    void SetUp() override { OpenCache(std::int64_t(1) << 30); }
    void OpenCache(std::int64_t cacheBytes) { OpenTestCache(cacheBytes); }
    void TearDown() override
    {
        // Every test releases what it stored.
        EXPECT_EQ(TilesInUse(), 0);
        cPackAnim::EndRawImages();
        FreeCacheFile();
        SetFastSaveDir(nullptr);
    }

    TempFolder mFolder;
    ScopedEnv mTmp{"TMPDIR", mFolder.Path().c_str()};
};
