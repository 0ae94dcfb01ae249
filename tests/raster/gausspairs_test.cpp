#include "raster/gausspairs.h"
#include "raster/gaussrows.h"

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

// The row convolution's forms, from pairs made by Interleave, against the direct sums
// normalised as the blur does; counts that end inside a block and both ways of reading X.
TEST(GaussRows, EveryFormGivesTheDirectBytes)
{
    if (!nGaussRows::Available())
        GTEST_SKIP() << "no AVX2";
    std::mt19937 rng(7);
    for (int taps : {2, 3, 5, 8, 21, 41})
        for (int stride : {4, 256})
            for (int count : {32, 100, 256})
                for (bool holdX : {false, true}) {
                    std::vector<unsigned short> w(taps + 1, 0);
                    w[0] = 256;
                    std::int64_t sum = 256;
                    for (int k = 1; k < taps; ++k) {
                        w[k] = static_cast<unsigned short>(rng() % 257);
                        sum += 2 * w[k];
                    }
                    const int npairs = PairCount(taps);
                    std::vector<std::int32_t> pairs(npairs + 1);
                    PackPairs(w.data(), taps, pairs.data());
                    const int pad = (2 * npairs + 2) * stride;
                    const int length = pad + (count + 31) / 32 * 32 + pad + 16;
                    std::vector<std::uint8_t> line(length + stride + 16);
                    for (auto& v : line)
                        v = static_cast<std::uint8_t>(rng());
                    std::vector<std::uint32_t> d(length), x(length);
                    nGaussRows::Interleave(d.data(), x.data(), line.data(), line.data() + stride, length / 16 * 16);
                    const float inv = 1.0f / float(sum);
                    const std::uint8_t* c = line.data() + pad;
                    std::vector<std::uint8_t> expected(count + 1, 0xa5);
                    for (int e = 0; e < count; ++e) {
                        std::int32_t acc = 256 * c[e];
                        for (int k = 1; k < taps; ++k)
                            acc += w[k] * (c[e - k * stride] + c[e + k * stride]);
                        expected[e] = std::uint8_t(int(float(acc) * inv));
                    }
                    for (nGaussRows::eLevel level : {nGaussRows::kAVX2, nGaussRows::kAVX512}) {
                        if (!nGaussRows::Available(level))
                            continue;
                        std::vector<std::uint8_t> out(count + 1, 0xa5);
                        nGaussRows::ConvolveNormaliseAt(level, out.data(), d.data() + pad,
                                                        holdX ? x.data() + pad : nullptr, count, stride, pairs.data(),
                                                        npairs, inv);
                        ASSERT_EQ(out, expected) << "level " << level << " taps " << taps << " stride " << stride
                                                 << " count " << count << " x " << holdX;
                    }
                }
}
