#include "raster/gausspairs.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace nGaussPairs;

TEST(GaussPairs, EveryImplementationGivesTheDirectSums)
{
    std::mt19937 rng(31);
    const int strides[] = {1, 2, 4, 32};
    for (int taps = 1; taps <= 41; taps += 4)
        for (int stride : strides) {
            std::vector<unsigned short> w(taps);
            w[0] = 256;
            for (int k = 1; k < taps; ++k)
                w[k] = static_cast<unsigned short>(rng() % 257);
            std::vector<std::int32_t> pairs(PairCount(taps) + 1);
            PackPairs(w.data(), taps, pairs.data());
            const int count = 2 * kBlock;
            const int pad = (2 * PairCount(taps) + 1) * stride;
            std::vector<std::int16_t> line(count + 2 * pad);
            for (auto& v : line)
                v = static_cast<std::int16_t>(rng() % 256);
            const std::int16_t* c = line.data() + pad;
            std::vector<std::int32_t> expected(count);
            for (int e = 0; e < count; ++e) {
                std::int32_t acc = 256 * c[e];
                for (int k = 1; k < taps; ++k)
                    acc += w[k] * (c[e - k * stride] + c[e + k * stride]);
                expected[e] = acc;
            }
            for (eLevel level : {kPlain, kSSE2, kAVX2}) {
                if (!Available(level))
                    continue;
                std::vector<std::int32_t> out(count, -1);
                ConvolvePairsAt(level, out.data(), c, count, stride, pairs.data(), PairCount(taps));
                ASSERT_EQ(out, expected) << "level " << level << " taps " << taps << " stride " << stride;
            }
        }
    EXPECT_TRUE(Available(kPlain));
}
