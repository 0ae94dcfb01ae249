/*
 * Checks four convolution modules against symmetric sums written out term by term. In each test
 * random weights are packed for the routine, random samples are laid out with a margin on both
 * sides, and the output must equal the direct result exactly. Weight 0 belongs to the centre
 * sample and is 256; weight k applies to the two samples k strides away, one on either side. The
 * first test compares raw 32-bit sums, the others bytes scaled by the inverse of the weight sum.
 * Levels and forms the machine cannot run are skipped, so a pass covers just those that ran.
 */
#include "raster/gausschain.h"
#include "raster/gausspairs.h"
#include "raster/gaussquads.h"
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
            // The direct sum below uses a literal 256 for the centre, so this weight must stay in
            // step with it.
            w[0] = 256;
            for (int k = 1; k < taps; ++k)
                w[k] = static_cast<unsigned short>(rng() % 257);
            // The extra element keeps the vector non-empty even for a count of 0.
            std::vector<std::int32_t> pairs(PairCount(taps) + 1);
            PackPairs(w.data(), taps, pairs.data());
            const int count = 2 * kBlock;
            // The direct sum reads (taps - 1) * stride elements beyond each end of the outputs, so
            // the margin must be at least that wide.
            const int pad = (2 * PairCount(taps) + 1) * stride;
            std::vector<std::int16_t> line(count + 2 * pad);
            // Samples are byte values held in 16 bits. The largest sum, at 41 taps, is 256 * 255 +
            // 40 * 256 * 510 = 5287680, far inside 32 bits.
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
                // Weights and samples are never negative, so no true sum is -1 and an element left
                // unwritten shows up as a mismatch.
                std::vector<std::int32_t> out(count, -1);
                ConvolvePairsAt(level, out.data(), c, count, stride, pairs.data(), PairCount(taps));
                ASSERT_EQ(out, expected) << "level " << level << " taps " << taps << " stride " << stride;
            }
        }
    // The plain level must exist on any machine; otherwise the loop above could skip all levels
    // and pass without comparing anything.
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
                    // One weight more than there are taps; the last stays 0 and the direct sum
                    // does not read it.
                    std::vector<unsigned short> w(taps + 1, 0);
                    w[0] = 256;
                    std::int64_t sum = 256;
                    for (int k = 1; k < taps; ++k) {
                        w[k] = static_cast<unsigned short>(rng() % 257);
                        // Counted twice because the weight applies on both sides: weights 256, 10,
                        // 20 add up to 256 + 20 + 40 = 316.
                        sum += 2 * w[k];
                    }
                    const int npairs = PairCount(taps);
                    std::vector<std::int32_t> pairs(npairs + 1);
                    PackPairs(w.data(), taps, pairs.data());
                    const int pad = (2 * npairs + 2) * stride;
                    // The output count is rounded up to whole groups of 32 between the margins, so
                    // 100 becomes 128 and a routine may read full vectors past the last output.
                    const int length = pad + (count + 31) / 32 * 32 + pad + 16;
                    // Interleave also reads from one stride further on, so the line has to be
                    // longer than the pairs by at least that stride.
                    std::vector<std::uint8_t> line(length + stride + 16);
                    for (auto& v : line)
                        v = static_cast<std::uint8_t>(rng());
                    std::vector<std::uint32_t> d(length), x(length);
                    // The length passed is a multiple of 16. With strides of 4 and 256 the
                    // rounding changes nothing, since twice the margin is already such a multiple.
                    nGaussRows::Interleave(d.data(), x.data(), line.data(), line.data() + stride, length / 16 * 16);
                    const float inv = 1.0f / float(sum);
                    const std::uint8_t* c = line.data() + pad;
                    // The byte after the last output is a guard: both vectors hold 0xa5 there, and
                    // a write past count would normally break the comparison.
                    std::vector<std::uint8_t> expected(count + 1, 0xa5);
                    for (int e = 0; e < count; ++e) {
                        std::int32_t acc = 256 * c[e];
                        for (int k = 1; k < taps; ++k)
                            acc += w[k] * (c[e - k * stride] + c[e + k * stride]);
                        // The scaled sum is truncated, not rounded: a sum of 1000 with weights
                        // adding to 256 gives 3.9 and so 3. The float multiplication by inv is
                        // part of the expected result, as dividing by the sum could land on the
                        // other side of a whole number.
                        expected[e] = std::uint8_t(int(float(acc) * inv));
                    }
                    for (nGaussRows::eLevel level : {nGaussRows::kAVX2, nGaussRows::kAVX512}) {
                        if (!nGaussRows::Available(level))
                            continue;
                        std::vector<std::uint8_t> out(count + 1, 0xa5);
                        // A null X pointer selects the other way of reading X; both must give the
                        // same bytes.
                        nGaussRows::ConvolveNormaliseAt(level, out.data(), d.data() + pad,
                                                        holdX ? x.data() + pad : nullptr, count, stride, pairs.data(),
                                                        npairs, inv);
                        ASSERT_EQ(out, expected) << "level " << level << " taps " << taps << " stride " << stride
                                                 << " count " << count << " x " << holdX;
                    }
                }
}

namespace gaussquadstest {

// The direct sum of the kernel around c[e], normalised as the blur does.
std::uint8_t DirectByte(const std::uint8_t* c, std::ptrdiff_t e, std::ptrdiff_t stride,
                        const std::vector<unsigned short>& w, float inv)
{
    // Needs (w.size() - 1) * stride readable bytes on both sides of c[e]. At 201 taps the sum can
    // reach 256 * 255 + 200 * 255 * 510 = 26075280, which still fits 32 bits.
    std::int32_t acc = 256 * c[e];
    // The index is cast to a signed type before multiplying, because unsigned arithmetic would
    // turn the backward offsets into huge positive ones.
    for (std::size_t k = 1; k < w.size(); ++k)
        acc += w[k] * (c[e - std::ptrdiff_t(k) * stride] + c[e + std::ptrdiff_t(k) * stride]);
    // Sums above 2^24 may already round when converted to float, so a routine has to convert,
    // multiply and truncate in this same order to match.
    return std::uint8_t(int(float(acc) * inv));
}

std::vector<unsigned short> RandomWeights(std::mt19937& rng, int taps, std::int64_t* sum)
{
    std::vector<unsigned short> w(taps);
    w[0] = 256;
    *sum = 256;
    for (int k = 1; k < taps; ++k) {
        // Extremes included: weights of 0 and 255, the largest a tap other than the centre has.
        const unsigned v = rng() % 4;
        // About a quarter of the taps get 0, a quarter 255, and the rest some value from 0 to 255.
        w[k] = static_cast<unsigned short>(v == 0 ? 0 : v == 1 ? 255 : rng() % 256);
        *sum += 2 * w[k];
    }
    return w;
}

// Random weights of `taps` taps (RandomWeights) as quads, with their sum and its inverse.
struct cQuadKernel {
    // One side of the symmetric kernel, centre first.
    std::vector<unsigned short> w;
    // The centre once plus the other weights twice.
    std::int64_t sum = 0;
    std::vector<std::uint32_t> quads;
    // Stays 0 until the sum is known; RandomQuadKernel sets it last.
    float inv = 0;
};

cQuadKernel RandomQuadKernel(std::mt19937& rng, int taps)
{
    cQuadKernel k;
    k.w = RandomWeights(rng, taps, &k.sum);
    k.quads.resize(nGaussQuads::QuadCount(taps) + 1);
    nGaussQuads::PackQuads(k.w.data(), taps, k.quads.data());
    k.inv = 1.0f / float(k.sum);
    return k;
}

} // namespace gaussquadstest

// Both convolutions of the quad form against the direct sums: radii whose centre falls
// on each byte of a quad, counts that end inside a block, extreme samples and weights.
TEST(GaussQuads, LinesAndRowsGiveTheDirectBytes)
{
    using namespace gaussquadstest;
    for (nGaussQuads::eForm form : {nGaussQuads::k512, nGaussQuads::k256}) {
        if (!nGaussQuads::Runs(form))
            continue;
        // Seeded again for each form, so both forms see the same weights and samples.
        std::mt19937 rng(11);
        for (int taps : {1, 2, 3, 4, 5, 6, 9, 21, 40, 201}) {
            const cQuadKernel kernel = RandomQuadKernel(rng, taps);
            const std::vector<unsigned short>& w = kernel.w;
            const std::vector<std::uint32_t>& quads = kernel.quads;
            const std::int64_t sum = kernel.sum;
            const float inv = kernel.inv;
            const int r = taps - 1;
            for (int count : {16, 100, 256}) {
                // About a third of the samples are forced to 0 or 255, the rest are arbitrary
                // bytes.
                auto sample = [&] { return std::uint8_t(rng() % 3 == 0 ? (rng() & 1) * 255 : rng()); };
                // A line of pixels: 4 bytes apart, r + 4 pixels each side and room for the reads.
                const int pad = 4 * (r + 4);
                std::vector<std::uint8_t> line(pad + count + 64 + pad + 128);
                for (auto& v : line)
                    v = sample();
                const std::uint8_t* c = line.data() + pad;
                // Enough quads for the outputs rounded up to 64, plus 16 more elements for each
                // quad of the kernel.
                const int held = (count + 63) / 64 * 64 + 16 * nGaussQuads::QuadCount(taps);
                std::vector<std::uint32_t> q(held);
                // The quads start at the leftmost sample the first output needs, r pixels before
                // c, so ConvolveLine gets q.data() without an offset.
                nGaussQuads::LineQuads(form, q.data(), c - 4 * r, held);
                std::vector<std::uint8_t> out(count + 1, 0xa5), expected(count + 1, 0xa5);
                for (int e = 0; e < count; ++e)
                    expected[e] = DirectByte(c, e, 4, w, inv);
                nGaussQuads::ConvolveLine(form, out.data(), q.data(), count, 4, quads.data(), taps, sum, inv);
                ASSERT_EQ(out, expected) << "line: form " << form << " taps " << taps << " count " << count;

                // Rows of `width` bytes, r rows each side and 3 more below for the last quads;
                // rows four apart are summed in groups of 4 down to 1.
                for (int height : {5, 25}) {
                    // A quad of rows starting at row j takes rows j to j + 3, so the last three
                    // rows start none. With height 5 and 3 taps, r is 2: 12 rows give 9 rows of
                    // quads, which is height + 2 * r.
                    const int width = 256, rows = height + 2 * r + 3;
                    const int elems = (count + 63) / 64 * 64;
                    std::vector<std::uint8_t> image(std::size_t(rows) * width);
                    for (auto& v : image)
                        v = sample();
                    std::vector<std::uint32_t> rq(std::size_t(rows - 3) * elems);
                    for (int j = 0; j + 3 < rows; ++j) {
                        const std::uint8_t* a = image.data() + std::size_t(j) * width;
                        nGaussQuads::RowQuads(form, rq.data() + std::size_t(j) * elems, a, a + width, a + 2 * width,
                                              a + 3 * width, elems);
                    }
                    // Both images start as 0xa5, and where count is below the width the rest of
                    // each row must still hold it afterwards.
                    std::vector<std::uint8_t> block(std::size_t(height) * width, 0xa5), want(block);
                    // Output row y is centred on image row y + r, so its kernel begins at row y of
                    // the quads.
                    for (int y = 0; y < height; ++y)
                        for (int e = 0; e < count; ++e)
                            want[std::size_t(y) * width + e] =
                                DirectByte(image.data(), std::ptrdiff_t(y + r) * width + e, width, w, inv);
                    nGaussQuads::ConvolveRows(form, block.data(), width, rq.data(), count, height, elems, quads.data(),
                                              taps, sum, inv);
                    ASSERT_EQ(block, want) << "rows: form " << form << " taps " << taps << " count " << count
                                           << " height " << height;
                }
            }
        }
    }
}

// The chain against the direct sums for every kernel length it takes (the centre on each
// byte of a quad), lines that end inside a vector of outputs or span many blocks of steps,
// extreme samples and weights; nothing is written past the line.
TEST(GaussChain, LinesGiveTheDirectBytes)
{
    using namespace gaussquadstest;
    if (!nGaussChain::Takes(1))
        GTEST_SKIP() << "no 512-bit byte dot products";
    std::mt19937 rng(23);
    // Tap counts rise by one, so the limit is approached through each length in turn and the
    // centre moves through the bytes of a quad.
    for (int taps = 1; nGaussQuads::QuadCount(taps) <= nGaussChain::kMostQuads; ++taps) {
        ASSERT_TRUE(nGaussChain::Takes(taps));
        const cQuadKernel k = RandomQuadKernel(rng, taps);
        const int r = taps - 1;
        for (int count : {4, 16, 52, 256, 1500}) {
            const int pad = 4 * r + 64;
            std::vector<std::uint8_t> line(pad + count + pad);
            for (auto& v : line)
                v = std::uint8_t(rng() % 3 == 0 ? (rng() & 1) * 255 : rng());
            const std::uint8_t* c = line.data() + pad;
            // Sixteen guard bytes follow the line and must come back unchanged.
            std::vector<std::uint8_t> out(count + 16, 0xa5), expected(count + 16, 0xa5);
            for (int e = 0; e < count; ++e)
                expected[e] = DirectByte(c, e, 4, k.w, k.inv);
            // The chain reads the samples directly from c, with no separate step to prepare quads
            // of them.
            nGaussChain::Line(out.data(), c, count, k.quads.data(), taps, k.sum, k.inv);
            ASSERT_EQ(out, expected) << "taps " << taps << " count " << count;
        }
    }
    // Taps count the centre and one side, so this many span 8 * kMostQuads - 1 samples, more than
    // kMostQuads quads of four can hold.
    EXPECT_FALSE(nGaussChain::Takes(4 * nGaussChain::kMostQuads));
}
