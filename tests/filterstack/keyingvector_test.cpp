// The keying filters' AVX2 loops give the plain loops' pixels, byte for byte.
#include "core/cpuinfo.h"
#include "core/pixel.h"
#include "filterstack/filters/keying/lumarangepixels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace nKeyingVectorTest {

// Every alpha with every colour byte in each channel (bytes above their alpha
// among them), then random pixels with and without valid premultiplication;
// the count leaves a tail after the last block of eight.
std::vector<Pixel> VectorCases()
{
    std::vector<Pixel> v;
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned c = 0; c < 256; ++c) {
            v.push_back(nPixel::Make(a, c, c / 2, 255 - c));
            v.push_back(nPixel::Make(a, 255 - c, c, c * 7 % 256));
        }
    std::mt19937 random(78);
    for (int i = 0; i < 4099; ++i) {
        unsigned const a = random() % 3 == 0 ? 255 : random() % 256;
        v.push_back(i % 2 ? nPixel::Make(a, random() % (a + 1), random() % (a + 1), random() % (a + 1))
                          : Pixel(random()));
    }
    return v;
}

TEST(KeyingVector, LumaRangeMatchesThePlainLoop)
{
    if (!nOS::nCPUInfo::HasAVX2())
        GTEST_SKIP() << "no AVX2";
    std::vector<Pixel> const src = VectorCases();
    std::mt19937 random(7);
    Pixel table[256];
    for (Pixel& e : table)
        e = Pixel(random());
    int const n = int(src.size());
    for (int channel = 1; channel <= 5; ++channel)
        for (bool const replace : {false, true}) {
            std::vector<Pixel> plain(src.size(), 1u), vector(src.size(), 2u);
            nFilterStack::nKeying::LumaRangePixels(src.data(), plain.data(), n, channel, replace, table);
            nFilterStack::nKeying::LumaRangePixelsAVX2(src.data(), vector.data(), n, channel, replace, table);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(vector[size_t(i)], plain[size_t(i)])
                    << std::hex << src[size_t(i)] << std::dec << " channel " << channel << " replace " << replace;
        }
}

} // namespace nKeyingVectorTest
