#include <gtest/gtest.h>

#include <vector>

#include "raster/streamrows.h"

namespace {

// Rows of every width up to a few vectors, to destinations at every offset from a 16-byte
// boundary: each row copied whole, nothing beside it touched.
TEST(StreamRows, CopiesEveryRowWholeAtAnyAlignment)
{
    constexpr Pixel kMark = 0xdeadbeefu;
    for (int offset = 0; offset < 4; ++offset)
        for (int w : {0, 1, 3, 4, 5, 15, 16, 17, 19, 33, 64, 67}) {
            const int h = 3, srcStride = w + 2, dstStride = w + 5;
            std::vector<Pixel> src(std::size_t(srcStride) * h);
            for (std::size_t i = 0; i < src.size(); ++i)
                src[i] = Pixel(0x01020304u * (i + 1));
            alignas(16) static Pixel dst[4 + 3 * 72 + 8];
            std::fill(std::begin(dst), std::end(dst), kMark);
            StreamRows(dst + offset, dstStride, src.data(), srcStride, w, h);
            for (int i = 0; i < int(std::size(dst)); ++i) {
                const int at = i - offset, y = at / dstStride, x = at % dstStride;
                const bool inside = at >= 0 && y < h && x < w;
                ASSERT_EQ(dst[i], inside ? src[std::size_t(y) * srcStride + x] : kMark)
                    << "offset " << offset << " width " << w << " at " << i;
            }
        }
}

} // namespace
